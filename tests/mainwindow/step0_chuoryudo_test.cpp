#include "document/remarks.h"
#include "mainwindow/forms/step0_chuoryudoform.h"
#include "mainwindow/step0_chuoryudo.h"

#include "stepformfixture.h"
#include "support/gradationchart.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::MemoLines;
using zv::document::MemoPlainText;
using zv::document::RemarkLines;
using zv::document::RemarkText;
using zv::mainwindow::ChuoRyudoLogic;
using zv::mainwindow::forms::TfChuoRyudo;
using zv::platform::CanvasRect;
using zv::platform::RecordingCanvas;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;
using zv::support::FD;

// Sieve entries (index − 1) the standard of the fixture limits: 19.0, 13.2, 4.75, 2.36,
// 0.075 mm and the pan; 0.600 mm holds blanks only, which still count as a limit.
constexpr int k19 = 7, k13 = 8, k475 = 10, k236 = 11, k06 = 13, k0075 = 17, kPan = 18;

class ChuoRyudoTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        auto &limits = doc.RKikaku.Kikakuchi;
        limits[k19] = QStringLiteral("100");
        limits[k13] = QStringLiteral("95_100");
        limits[k475] = QStringLiteral("20_40");
        limits[k236] = QStringLiteral("15_30");
        limits[k06] = QStringLiteral("  ");
        limits[k0075] = QStringLiteral("3_7");
        limits[kPan] = QStringLiteral("-");

        // Slots 1 and 3 of the new aggregates, stone powder 2 and the pigment.
        auto &a1 = doc.Shinkotsuzai[0];
        a1.assignName(QStringLiteral("6号砕石"));
        a1.RyudoD[k19] = QStringLiteral("100");
        a1.RyudoD[k13] = QStringLiteral("97.3");
        a1.RyudoD[k475] = QStringLiteral("5.1");
        a1.RyudoD[k236] = QString(); // not tested at a sieve of the standard
        a1.RyudoD[k0075] = QStringLiteral("0.4");
        a1.RyudoD[9] = QStringLiteral("50"); // 9.5 mm, not a sieve of the standard
        a1.RyudoD[kPan] = QStringLiteral("0.2");
        auto &a3 = doc.Shinkotsuzai[2];
        a3.assignName(QStringLiteral("粗目砂"));
        a3.RyudoD[k475] = QStringLiteral("100");
        a3.RyudoD[k236] = QStringLiteral("92.25");
        a3.RyudoD[k0075] = QStringLiteral("3.4");
        doc.Ishiko[1].assignName(QStringLiteral("石粉B"));
        doc.Ishiko[1].RyudoD[k06] = QStringLiteral("100");
        doc.Ishiko[1].RyudoD[k0075] = QStringLiteral("85.5");
        doc.Ganryo.assignName(QStringLiteral("顔料R"));
        doc.Ganryo.RyudoD[k0075] = QStringLiteral("99");
    }
};

TEST_F(ChuoRyudoTest, GridShowsTheNamedMaterialsInSlotOrderOverTheSievesOfTheStandard)
{
    ChuoRyudoLogic logic;
    logic.CopyToForm(doc);
    const StringGrid &ss = logic.SS1();

    ASSERT_EQ(ss.colCount(), 5);
    EXPECT_EQ(ss.rowCount(), 19);
    const QStringList names{QString(), QStringLiteral("6号砕石"), QStringLiteral("粗目砂"), QStringLiteral("石粉B"),
                            QStringLiteral("顔料R")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(ss.cell(c, 0), names[c]);
    EXPECT_EQ(ss.cell(0, 1), QStringLiteral("106.0"));
    EXPECT_EQ(ss.cell(0, 18), QStringLiteral("0.075"));

    // Row r is sieve r; rows of sieves without a limit are hidden, their texts kept.
    for (int r = 1; r <= 18; ++r) {
        const bool used =
            r - 1 == k19 || r - 1 == k13 || r - 1 == k475 || r - 1 == k236 || r - 1 == k06 || r - 1 == k0075;
        EXPECT_EQ(ss.isRowHidden(r), !used) << r;
    }
    EXPECT_EQ(ss.cell(1, k13 + 1), QStringLiteral("97.3"));
    EXPECT_EQ(ss.cell(1, k236 + 1), QString()); // empty at a sieve of the standard
    EXPECT_EQ(ss.cell(1, 10), QStringLiteral("50"));
    EXPECT_EQ(ss.cell(2, k236 + 1), QStringLiteral("92.25"));
    EXPECT_EQ(ss.cell(3, k06 + 1), QStringLiteral("100"));
    EXPECT_EQ(ss.cell(4, k0075 + 1), QStringLiteral("99"));

    // Without any material only the label column remains.
    zv::document::TLumivex empty;
    empty.RKikaku = doc.RKikaku;
    logic.CopyToForm(empty);
    EXPECT_EQ(ss.colCount(), 1);
    EXPECT_EQ(ss.cell(0, k475 + 1), QStringLiteral("4.75"));
}

TEST(StepRemark, LinesOfARemarkAndBack)
{
    struct Case {
        QString remark;
        QStringList lines;
        QString storedAgain;
    };
    const Case cases[] = {
        {QString(), {}, QString()},
        {QStringLiteral("一行目\t二行目\t"),
         {QStringLiteral("一行目"), QStringLiteral("二行目")},
         QStringLiteral("一行目\t二行目\t")},
        {QStringLiteral("\t"), {QString()}, QStringLiteral("\t")},
        {QStringLiteral("a\t\tb\t"), {QStringLiteral("a"), QString(), QStringLiteral("b")}, QStringLiteral("a\t\tb\t")},
        // Text after the last tab is kept as a line and gets its tab when stored again.
        {QStringLiteral("a\tb"), {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\tb\t")},
        {QStringLiteral("only"), {QStringLiteral("only")}, QStringLiteral("only\t")},
    };
    for (const Case &c : cases) {
        const QStringList lines = RemarkLines(c.remark);
        EXPECT_EQ(lines, c.lines) << c.remark.toStdString();
        // Through a memo and back, as a step form shows and stores it.
        EXPECT_EQ(RemarkText(MemoLines(MemoPlainText(lines))), c.storedAgain) << c.remark.toStdString();
    }
    // What the user types: a final line break ends the last line, CR LF counts as one.
    EXPECT_EQ(MemoLines(QStringLiteral("a\r\nb\n")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(MemoLines(QStringLiteral("a\n\n")), (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_TRUE(MemoLines(QString()).isEmpty());
}

TEST(ChuoRyudoRemark, DefaultRemarkNamesTheThreeTrialGradations)
{
    const QString second = QStringLiteral("の配合設定粒度を設定する。その場合も石粉の使用量は５％固定として行う。");
    struct Case {
        QString m236;
        QString firstLineEnd;
    };
    const Case cases[] = {
        {QStringLiteral("20"), QStringLiteral("３種類（17.0％,20.0％,23.0％）")},
        {QStringLiteral("18.25"), QStringLiteral("３種類（15.3％,18.3％,21.3％）")},
        {QStringLiteral("20 %"), QStringLiteral("３種類（17.0％,20.0％,23.0％）")},
        {QStringLiteral("２０"), QStringLiteral("３種類（17.0％,20.0％,23.0％）")},
    };
    for (const Case &c : cases) {
        const QStringList lines = ChuoRyudoLogic::DefaultRemark(c.m236);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("　上記の骨材を使用し、2.36mmフルイの通過量を３％刻みで")));
        EXPECT_TRUE(lines[0].endsWith(c.firstLineEnd)) << lines[0].toStdString();
        EXPECT_EQ(lines[1], second);
    }
    EXPECT_EQ(ChuoRyudoLogic::DefaultRemark(QString()),
              (QStringList{QStringLiteral("　上記の骨材を使用し、2.36mmフルイの通過量を３％刻みで３種類の配合設定粒度"),
                           QStringLiteral("を設定する。その場合も石粉の使用量は５％固定として行う。")}));
    // A target that is no number names no trial gradations worked out from 0 (-3.0 %,
    // 0.0 %, 3.0 %): the general text, and the restore button names the target.
    for (const char *noNumber : {"2,0", "abc", "受皿"}) {
        SCOPED_TRACE(noNumber);
        EXPECT_EQ(ChuoRyudoLogic::DefaultRemark(QString::fromUtf8(noNumber)), ChuoRyudoLogic::DefaultRemark(QString()));
        zv::document::TLumivex design;
        design.M236mm = QString::fromUtf8(noNumber);
        ChuoRyudoLogic logic;
        const QString notice = logic.RestoreDefaultRemark(design);
        EXPECT_EQ(logic.memoLines(), ChuoRyudoLogic::DefaultRemark(QString()));
        EXPECT_TRUE(notice.contains(QStringLiteral("目標2.36㎜通過率「") + design.M236mm + u'」'))
            << notice.toStdString();
    }
    zv::document::TLumivex design;
    for (const char *readable : {"20", "20 %", ""}) {
        design.M236mm = QString::fromUtf8(readable);
        ChuoRyudoLogic logic;
        EXPECT_EQ(logic.RestoreDefaultRemark(design), QString()) << readable;
    }
}

QPlainTextEdit *memoOf(QDialog &form)
{
    return form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
}

// The remark reaches the design only with "次へ>": the default shown for an empty remark
// as well as an edit or the restored default; "<戻る" and closing leave it as it was.
TEST_F(ChuoRyudoTest, RemarkIsStoredOnlyByTheNextButton)
{
    auto &remark = doc.IHaigosekkei.SiyouZairyoBikou;
    doc.M236mm = QStringLiteral("20");
    ScriptedModals modals;
    QStringList shown;
    const auto show = [&](ScriptedModals::Step step) {
        TfChuoRyudo form;
        modals.push(std::move(step));
        return form.showModal();
    };

    // An empty remark shows the default, which is stored on next.
    ASSERT_EQ(
        show(pressAfter(QStringLiteral("Button1"), [&](QDialog &f) { shown = MemoLines(memoOf(f)->toPlainText()); })),
        mr::Yes);
    EXPECT_EQ(shown, ChuoRyudoLogic::DefaultRemarkShown());
    EXPECT_EQ(remark, QString());
    ASSERT_EQ(show(pressAfter(QStringLiteral("Button2"))), mr::Ok);
    EXPECT_EQ(remark, RemarkText(ChuoRyudoLogic::DefaultRemarkShown()));
    EXPECT_TRUE(remark.contains(QStringLiteral("2.36mmのフルイの通貨量")));

    // An edit discarded by the back button, and by closing the window.
    remark = QStringLiteral("既存\t");
    ASSERT_EQ(show(pressAfter(QStringLiteral("Button1"),
                              [](QDialog &f) { memoOf(f)->setPlainText(QStringLiteral("変更")); })),
              mr::Yes);
    EXPECT_EQ(remark, QStringLiteral("既存\t"));
    modals.push(mr::Cancel);
    {
        TfChuoRyudo form;
        EXPECT_EQ(form.showModal(), mr::Cancel);
    }
    EXPECT_EQ(remark, QStringLiteral("既存\t"));

    // The restore button fills the memo with the default for the target; next stores it.
    ASSERT_EQ(show(pressAfter(QStringLiteral("Button2"),
                              [](QDialog &f) { f.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click(); })),
              mr::Ok);
    EXPECT_EQ(remark, RemarkText(ChuoRyudoLogic::DefaultRemark(QStringLiteral("20"))));

    // Typed lines are stored each with its tab; an emptied memo stores the empty text.
    ASSERT_EQ(show(pressAfter(QStringLiteral("Button2"),
                              [](QDialog &f) { memoOf(f)->setPlainText(QStringLiteral("一\n\n三")); })),
              mr::Ok);
    EXPECT_EQ(remark, QStringLiteral("一\t\t三\t"));
    ASSERT_EQ(show(pressAfter(QStringLiteral("Button2"), [](QDialog &f) { memoOf(f)->clear(); })), mr::Ok);
    EXPECT_EQ(remark, QString());
    EXPECT_EQ(modals.pendingSteps(), 0);
}

// The chart draws every slot's tested gradation over the sieves with a limit (the pan
// included), the text as stored, a slot without a name with empty texts: the same as
// the chart routine drawing the hand-made data below.
TEST_F(ChuoRyudoTest, ChartDrawsEverySlotOverTheSievesOfTheStandard)
{
    const CanvasRect rect{0, 0, 529, 225};
    RecordingCanvas drawn(96, 96, rect);
    drawn.setFontColor(zv::platform::clRed); // each curve sets black
    ChuoRyudoLogic::DrawChart(doc, drawn, rect);

    const auto curve = [](QStringList values) {
        const int sieves[] = {k19 + 1, k13 + 1, k475 + 1, k236 + 1, k06 + 1, k0075 + 1, kPan + 1};
        std::array<FD, 20> data{};
        for (int i = 0; i < 7; ++i)
            data[static_cast<size_t>(i)] = FD{sieves[i], values.value(i)};
        return data;
    };
    const QStringList empty{"", "", "", "", "", "", ""};
    const std::array<QStringList, 10> slotValues{QStringList{"100", "97.3", "5.1", "", "", "0.4", "0.2"},
                                                 empty,
                                                 QStringList{"", "", "100", "92.25", "", "3.4", ""},
                                                 empty,
                                                 empty,
                                                 empty,
                                                 empty,
                                                 empty,
                                                 QStringList{"", "", "", "", "100", "85.5", ""},
                                                 QStringList{"", "", "", "", "", "99", ""}};
    RecordingCanvas expected(96, 96, rect);
    expected.setFontColor(zv::platform::clBlack);
    zv::support::DrawRyudoKikakuChart(curve(slotValues[0]), expected, rect, false, 1, zv::platform::clBlack, 1.0);
    for (const QStringList &slot : slotValues)
        zv::support::DrawRyudoKikakuChart(curve(slot), expected, rect, true, 1, zv::platform::clBlack, 1.0);

    EXPECT_EQ(drawnOps(drawn), drawnOps(expected));
    // Four named slots draw a curve, the first twice (it also comes with the frame).
    EXPECT_EQ(drawn.ops(zv::platform::CanvasOp::Polygon).size(), 5u);
    EXPECT_EQ(drawn.ops(zv::platform::CanvasOp::FillRect).size(), 1u);
}

} // namespace
