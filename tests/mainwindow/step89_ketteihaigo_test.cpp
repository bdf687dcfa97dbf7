#include "mainwindow/forms/step89_ketteihaigoforms.h"
#include "mainwindow/step16_hotbinhaigo.h"
#include "mainwindow/step89_ketteihaigo.h"

#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "stepformfixture.h"
#include "support/gradationchart.h"
#include "support/textvalues.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::session;
using zv::mainwindow::HotBinHaigoLogic;
using zv::mainwindow::KetteiHaigoLogic;
using zv::mainwindow::SaiyoHaigorituLogic;
using zv::mainwindow::forms::TFormHaisuiseiKetteiHaigo;
using zv::mainwindow::forms::TFormHaisuiseiSaiyohaigoritu;
using zv::platform::CanvasRect;
using zv::platform::RecordingCanvas;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;
using zv::support::FD;

class KetteiHaigoTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        auto &rec = doc.IHaigosekkei;
        rec.KetteiHaigoAs = QStringLiteral("4.8");
        rec.KetteiHaigoKugeki = QStringLiteral("20.1");
        rec.KetteiHaigoTuuka = QStringLiteral("14.5");
        session().PrintCheck.fill(false);
    }
    void TearDown() override
    {
        session().PrintCheck.fill(false);
        StepFormTest::TearDown();
    }
};

TEST_F(KetteiHaigoTest, ShowsTheDecidedMixTheFlagsAndTheRemark)
{
    KetteiHaigoLogic cleared;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cleared.checkBox(i), i < 4) << i;
    EXPECT_TRUE(cleared.memoLines().isEmpty());

    // The design's flags win over the initial ticks; an empty remark shows the defaults.
    KetteiHaigoLogic logic;
    session().PrintCheck[8] = true;
    session().PrintCheck[14] = true;
    logic.CopyToForm(doc, session().PrintCheck);
    EXPECT_EQ(logic.Edit1(), QStringLiteral("4.8"));
    EXPECT_EQ(logic.Edit2(), QStringLiteral("20.1"));
    EXPECT_EQ(logic.Edit3(), QStringLiteral("14.5"));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(logic.checkBox(i)) << i;
    EXPECT_EQ(logic.memoLines(), KetteiHaigoLogic::DefaultMemoLines());
    EXPECT_EQ(logic.memoLines().value(1), QStringLiteral("を行います。"));

    session().PrintCheck[10] = true;
    session().PrintCheck[13] = true;
    doc.IHaigosekkei.KetteihaigoBikou = QStringLiteral("一行目\t\t三行目\t");
    logic.CopyToForm(doc, session().PrintCheck);
    EXPECT_FALSE(logic.checkBox(0));
    EXPECT_TRUE(logic.checkBox(1));
    EXPECT_TRUE(logic.checkBox(4));
    EXPECT_EQ(logic.memoLines(), (QStringList{"一行目", "", "三行目"}));
}

// "次へ >" stores the remark and flags 9 to 13 only (never the boxes of the decided mix,
// never another flag); "< 戻る" stores nothing.
TEST_F(KetteiHaigoTest, NextStoresRemarkAndFlagsBackStoresNothing)
{
    session().PrintCheck[8] = true;
    session().PrintCheck[14] = true;
    const auto edit = [](QDialog &f) {
        f.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("9.9"));
        f.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->setChecked(true);
        f.findChild<QCheckBox *>(QStringLiteral("CheckBox5"))->setChecked(true);
        f.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->setPlainText(QStringLiteral("決定\n確認"));
    };
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn2"), edit));
    {
        TFormHaisuiseiKetteiHaigo form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    EXPECT_TRUE(doc.IHaigosekkei.KetteihaigoBikou.isEmpty());
    EXPECT_FALSE(session().PrintCheck[10]);

    modals.push(pressAfter(QStringLiteral("BitBtn1"), edit));
    {
        TFormHaisuiseiKetteiHaigo form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(doc.IHaigosekkei.KetteihaigoBikou, QStringLiteral("決定\t確認\t"));
    EXPECT_EQ(doc.IHaigosekkei.KetteiHaigoAs, QStringLiteral("4.8"));
    const bool expected[] = {true, false, true, false, false, true, true};
    for (int i = 8; i <= 14; ++i)
        EXPECT_EQ(session().PrintCheck[static_cast<size_t>(i)], expected[i - 8]) << i;

    // The default lines, restored by the button and stored by next.
    modals.push(pressAfter(QStringLiteral("BitBtn1"),
                           [](QDialog &f) { f.findChild<QAbstractButton *>(QStringLiteral("BitBtn3"))->click(); }));
    {
        TFormHaisuiseiKetteiHaigo form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(doc.IHaigosekkei.KetteihaigoBikou,
              KetteiHaigoLogic::DefaultMemoLines().join(QChar(u'\t')) + QChar(u'\t'));
    EXPECT_EQ(modals.pendingSteps(), 0);
}

// Sieve entries (index − 1) with a limit: 13.2, 4.75, 2.36 and 0.075 mm.
constexpr int k13 = 8, k95 = 9, k475 = 10, k236 = 11, k0075 = 17, kPan = 18;
constexpr int k19 = 7, k03 = 15; // limited only where a test adds a limit

// Stone powder 1 tested at 0.075 mm only (100 % above), a sand, a coarse aggregate with an
// empty and a malformed cell below its tested values, and a stale proportion in column 13.
class SaiyoHaigorituTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        auto &limits = doc.RKikaku.Kikakuchi;
        limits[k13] = QStringLiteral("90_100");
        limits[k475] = QStringLiteral("20_40");
        limits[k236] = QStringLiteral(" 15_30");
        limits[k0075] = QStringLiteral("3_7");
        doc.Ishiko[0].assignName(QStringLiteral("石粉"));
        doc.Ishiko[0].RyudoD[k0075] = QStringLiteral("80");
        auto &sand = doc.Shinkotsuzai[4];
        sand.assignName(QStringLiteral("細砂"));
        sand.RyudoD[k475] = QStringLiteral("100");
        sand.RyudoD[k236] = QStringLiteral("90");
        sand.RyudoD[k0075] = QStringLiteral("5");
        auto &coarse = doc.Shinkotsuzai[0];
        coarse.assignName(QStringLiteral("6号砕石"));
        coarse.RyudoD[k13] = QStringLiteral("96");
        coarse.RyudoD[k95] = QStringLiteral("50"); // no limit: not shown
        coarse.RyudoD[k475] = QStringLiteral("10");
        coarse.RyudoD[k0075] = QString();
        auto &rec = doc.IHaigosekkei;
        rec.SaiyoHaigoritu = {"5", "20.04", "75"};
        rec.SaiyoHaigoritu[12] = QStringLiteral("9");
        rec.KetteiHaigoTuuka = QStringLiteral("23.5");
        rec.SaiyoGoseiRyudo.fill(QStringLiteral("old"));
    }
};

TEST_F(SaiyoHaigorituTest, GridsCombinedGradationAndStorage)
{
    SaiyoHaigorituLogic logic;
    logic.MakeSS(doc);
    const auto &ss1 = logic.SS1();
    const auto &ss2 = logic.SS2();
    EXPECT_EQ(logic.Edit1(), QStringLiteral("23.5"));
    EXPECT_EQ(ss1.cell(1, 0), QStringLiteral("石粉"));
    EXPECT_EQ(ss1.cell(3, 0), QStringLiteral("6号砕石"));
    EXPECT_FALSE(ss1.isColHidden(3));
    EXPECT_TRUE(ss1.isColHidden(4));
    EXPECT_EQ(ss1.cell(0, k236 + 2), QStringLiteral("2.36"));
    EXPECT_FALSE(ss1.isRowHidden(k236 + 2));
    EXPECT_TRUE(ss1.isRowHidden(k95 + 2));
    EXPECT_EQ(ss1.cell(3, k95 + 2), QString()); // sieves without a limit stay empty
    EXPECT_EQ(ss1.color(2, 1), zv::platform::clAqua);
    EXPECT_EQ(ss2.cell(2, k236 + 1), QStringLiteral("23.5"));
    EXPECT_EQ(ss2.cell(2, k13 + 1), QStringLiteral("-"));
    EXPECT_TRUE(ss2.isRowHidden(kPan + 1));

    logic.Keisan();
    EXPECT_EQ(ss1.cell(1, 1), QStringLiteral("5.0"));
    EXPECT_EQ(ss1.cell(2, 1), QStringLiteral("20.0"));
    EXPECT_EQ(ss1.cell(3, 1), QStringLiteral("75.0"));
    EXPECT_EQ(ss1.cell(13, 1), QStringLiteral("9")); // hidden: neither rounded nor counted
    // 13.2: 5 + 20 + 75 × 0.96; 4.75: 5 + 20 + 7.5; 2.36: 5 + 18 + 0 (empty below a
    // tested value); 0.075: 4 + 1 + 0 (empty below a tested value).
    const std::pair<int, const char *> sums[] = {{k13, "97.0"},  {k95, ""},      {k475, "32.5"},
                                                 {k236, "23.0"}, {k0075, "5.0"}, {kPan, ""}};
    for (const auto &[entry, sum] : sums)
        EXPECT_EQ(ss2.cell(1, entry + 1), QString::fromUtf8(sum)) << entry;

    logic.CopyFromForm(doc);
    const auto &rec = doc.IHaigosekkei;
    EXPECT_EQ(rec.SaiyoHaigoritu[1], QStringLiteral("20.0"));
    EXPECT_EQ(rec.SaiyoHaigoritu[3], QString());
    EXPECT_EQ(rec.SaiyoHaigoritu[12], QStringLiteral("9"));
    EXPECT_EQ(rec.SaiyoGoseiRyudo[k475], QStringLiteral("32.5"));
    EXPECT_EQ(rec.SaiyoGoseiRyudo[k95], QString());
    EXPECT_EQ(rec.SaiyoGoseiRyudo[kPan], QStringLiteral("old"));
}

// Stored values that are no number: a proportion "x" was rounded into "0.0", stored on
// "次へ >", and counted 0 in every combined gradation; a gradation "x" counted 0.  Now
// the proportion stays "x" and every combined gradation keeps what was stored, a
// gradation value that is no number keeps its sieve's, and the step names them when it
// shows.  A gradation "96 %" reads as 96, as step 1 reads it.
TEST_F(SaiyoHaigorituTest, ValuesThatAreNoNumberKeepTheStoredCombinedGradation)
{
    auto &rec = doc.IHaigosekkei;
    doc.Shinkotsuzai[0].RyudoD[k0075] = QStringLiteral("x");
    doc.Shinkotsuzai[0].RyudoD[k13] = QStringLiteral("96 %");
    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn1")));
    {
        zv::mainwindow::forms::TFormHaisuiseiSaiyohaigoritu form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("6号砕石の0.075mmふるいの通過質量百分率「x」")))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_EQ(rec.SaiyoGoseiRyudo[k0075], QStringLiteral("old"));
    EXPECT_EQ(rec.SaiyoGoseiRyudo[k13], QStringLiteral("97.0"));
    EXPECT_EQ(rec.SaiyoGoseiRyudo[k475], QStringLiteral("32.5"));

    rec.SaiyoGoseiRyudo.fill(QStringLiteral("old"));
    doc.Shinkotsuzai[0].RyudoD[k0075].clear();
    rec.SaiyoHaigoritu[1] = QStringLiteral("x");
    SaiyoHaigorituLogic logic;
    logic.MakeSS(doc);
    logic.Keisan();
    EXPECT_EQ(logic.notice(),
              zv::support::UnreadableValuesMessage({QStringLiteral("細砂の配合率「x」")}) +
                  QStringLiteral("\nこれらの値を使う合成粒度は計算し直さず、登録されている値のままにしています。"));
    logic.CopyFromForm(doc);
    EXPECT_EQ(rec.SaiyoHaigoritu[1], QStringLiteral("x"));
    for (int entry : {k13, k475, k236, k0075})
        EXPECT_EQ(rec.SaiyoGoseiRyudo[static_cast<size_t>(entry)], QStringLiteral("old")) << entry;
}

// A limit added to the standard for a sieve that no material has a value for gets no
// combined gradation: an empty cell, stored empty, and an empty target in the hot-bin
// step, which shows the adopted gradation.  Sieves above every value still count 100 %,
// and a single value at the sieve gives it its combined gradation again.
TEST_F(SaiyoHaigorituTest, ASieveWithoutMaterialValuesHasNoCombinedGradation)
{
    struct Case {
        const char *name;
        int addedLimit;
        int material; // column whose value at the added sieve is set (0: none)
        const char *value;
        const char *combined; // at the added sieve
    };
    const Case cases[] = {
        {"9.5 without values", k95, 3, "", ""},
        {"9.5 with 6号砕石 at 50", k95, 3, "50", "62.5"}, // 5 + 20 + 37.5
        {"19.0 above every value", k19, 0, "", "100.0"},
        {"0.300 without values", k03, 0, "", ""},
        {"0.300 with 石粉 at 100", k03, 1, "100", "5.0"}, // 5 + 0 + 0 below tested values
    };
    const std::pair<int, const char *> others[] = {{k13, "97.0"}, {k475, "32.5"}, {k236, "23.0"}, {k0075, "5.0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = zv::document::TLumivex{};
        SetUp();
        doc.RKikaku.Kikakuchi[static_cast<size_t>(c.addedLimit)] = QStringLiteral("35_60");
        doc.Shinkotsuzai[0].RyudoD[k95].clear();
        if (c.material == 1)
            doc.Ishiko[0].RyudoD[static_cast<size_t>(c.addedLimit)] = QString::fromUtf8(c.value);
        if (c.material == 3)
            doc.Shinkotsuzai[0].RyudoD[static_cast<size_t>(c.addedLimit)] = QString::fromUtf8(c.value);
        SaiyoHaigorituLogic logic;
        logic.MakeSS(doc);
        logic.Keisan();
        EXPECT_EQ(logic.SS2().cell(1, c.addedLimit + 1), QString::fromUtf8(c.combined));
        for (const auto &[entry, sum] : others)
            EXPECT_EQ(logic.SS2().cell(1, entry + 1), QString::fromUtf8(sum)) << entry;

        logic.CopyFromForm(doc);
        EXPECT_EQ(doc.IHaigosekkei.SaiyoGoseiRyudo[static_cast<size_t>(c.addedLimit)], QString::fromUtf8(c.combined));
        EXPECT_EQ(doc.IHaigosekkei.SaiyoGoseiRyudo[k475], QStringLiteral("32.5"));

        // The hot-bin step takes the adopted gradation as its target (目標粒度).
        HotBinHaigoLogic hotBins;
        hotBins.CopyToForm(doc);
        const QString label = zv::support::GetFuruiName(c.addedLimit + 1);
        int shown = 0;
        for (int r = 0; r < hotBins.SS2().rowCount(); ++r) {
            if (hotBins.SS2().cell(1, r) != label)
                continue;
            ++shown;
            EXPECT_EQ(hotBins.SS2().cell(3, r), QString::fromUtf8(c.combined));
        }
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(SaiyoHaigorituTest, ChartDrawsBandTargetAndCombinedGradation)
{
    SaiyoHaigorituLogic logic;
    logic.MakeSS(doc);
    logic.Keisan();
    const CanvasRect rect{0, 0, 595, 314};
    RecordingCanvas drawn(96, 96, rect);
    logic.DrawGraph(drawn, rect);

    RecordingCanvas expected(96, 96, rect);
    const auto draw = [&](std::array<const char *, 4> texts, bool noFill) {
        std::array<FD, 20> data{};
        const int sieves[] = {k13 + 1, k475 + 1, k236 + 1, k0075 + 1};
        for (int i = 0; i < 4; ++i)
            data[static_cast<size_t>(i)] = FD{sieves[i], QString::fromUtf8(texts[static_cast<size_t>(i)])};
        expected.setPenStyle(zv::platform::PenStyle::Solid);
        zv::support::DrawRyudoChartCanvas({data}, expected, rect, noFill, 1, 1.0);
    };
    draw({"90_100", "20_40", " 15_30", "3_7"}, false);
    draw({"-", "-", "23.5", "-"}, true);
    draw({"97.0", "32.5", "23.0", "5.0"}, true);
    EXPECT_EQ(drawnOps(drawn), drawnOps(expected));
}

// Typing recalculates only when Enter or an arrow key is released (or after a pop-up
// command), and "次へ >" stores what the grids show.
TEST_F(SaiyoHaigorituTest, FormRecalculatesOnTheListedKeysOnly)
{
    ScriptedModals modals;
    QStringList seen;
    modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) {
        auto &form = static_cast<TFormHaisuiseiSaiyohaigoritu &>(f);
        auto *ss1 = f.findChild<StringGridView *>(QStringLiteral("SS1"));
        seen << form.logic().SS2().cell(1, k475 + 1);
        form.logic().SS1().setCell(3, 1, QStringLiteral("65"));
        emit ss1->keyReleased(Qt::Key_A);
        emit ss1->cellClicked(2, 3);
        seen << form.logic().SS2().cell(1, k475 + 1);
        emit ss1->keyReleased(Qt::Key_Down);
        seen << form.logic().SS2().cell(1, k475 + 1) << form.logic().SS1().cell(3, 1);
    }));
    TFormHaisuiseiSaiyohaigoritu form;
    EXPECT_EQ(form.showModal(), mr::Ok);
    EXPECT_EQ(seen, (QStringList{"32.5", "32.5", "31.5", "65.0"}));
    EXPECT_EQ(doc.IHaigosekkei.SaiyoHaigoritu[2], QStringLiteral("65.0"));
    EXPECT_EQ(doc.IHaigosekkei.SaiyoGoseiRyudo[k475], QStringLiteral("31.5"));
    EXPECT_FALSE(form.picture().isNull());
}

TEST(SaiyoHaigoritu, KeysThatRecalculate)
{
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Left), int(Qt::Key_Up), int(Qt::Key_Right),
                    int(Qt::Key_Down)})
        EXPECT_TRUE(SaiyoHaigorituLogic::RecalculatesOnKey(key)) << key;
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_5), int(Qt::Key_Home), int(Qt::Key_Escape)})
        EXPECT_FALSE(SaiyoHaigorituLogic::RecalculatesOnKey(key)) << key;
}

} // namespace
