#include "labtests/forms/marshallsikenform.h"
#include "labtests/forms/mitudosikenform.h"

#include "document/masterdatafixture.h"
#include "harness/gridtyping.h"
#include "labtestdesign.h"
#include "marshallpage.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

using gridtyping::sendKey;
using gridtyping::typeAndEnter;

namespace mr = zv::platform::modalresult;
using zv::document::TImrsData;
using zv::document::TLumivex;
using zv::labtests::MarshallHeader;
using zv::labtests::MarshallSheetKind;
using zv::labtests::MarshallSikenLogic;
using zv::labtests::forms::MarshallSikenForm;
using zv::labtests::forms::RunMrsPlant;
using zv::labtests::forms::RunMrsSetteiAs;
using zv::platform::ScriptedDialogs;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;

using MarshallFormTest = MasterDataTest;

QString boxText(QWidget &form, const char *name)
{
    return form.findChild<QLineEdit *>(QString::fromLatin1(name))->text();
}

// A design whose Marshall pages (standard `standard`, immersed standard + 1) hold one
// specimen each: the standard one without its mass in air yet, 6.35 cm high and 10.16 cm
// across with a reading of 10 (stability 15.00), the immersed one complete with a
// reading of 8 (stability 12.00).
TLumivex designWithSpecimens(int standard)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    rec.SekkeiAsRyo = QStringLiteral("5.0");
    rec.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    rec.Mrs_Nogisu = true;
    auto &s = rec.Mrs_Data[standard];
    s.HeikinAtsu[0] = QStringLiteral("6.35");
    s.SuiChu[0] = QStringLiteral("10.16");
    s.Rikikei[0] = QStringLiteral("10");
    auto &i = rec.Mrs_Data[standard + 1];
    i.HeikinAtsu[0] = QStringLiteral("6.35");
    i.KuChu[0] = QStringLiteral("1020.5");
    i.SuiChu[0] = QStringLiteral("10.16");
    i.Rikikei[0] = QStringLiteral("8");
    return doc;
}

int standardPage(MarshallSheetKind kind)
{
    return kind == MarshallSheetKind::SetteiAs ? 3 : 5;
}

const char *kindName(MarshallSheetKind kind)
{
    return kind == MarshallSheetKind::SetteiAs ? "step 11" : "step 18";
}

int runSheet(MarshallSheetKind kind, TLumivex &doc)
{
    return kind == MarshallSheetKind::SetteiAs ? RunMrsSetteiAs(&doc) : RunMrsPlant(&doc);
}

// designWithSpecimens with the standard specimen complete and readings of 178 and 160,
// its two pages computed ("再計算") and stored by the sheet of `kind` with the plant's
// factor 0.0312 (5.55 and 4.99 kN).
TLumivex designStoredWithFactor(MarshallSheetKind kind)
{
    const int standard = standardPage(kind);
    TLumivex doc = designWithSpecimens(standard);
    auto &rec = doc.IHaigosekkei;
    doc.Plant.Rikikei = QStringLiteral("0.0312");
    rec.Mrs_Data[standard].KuChu[0] = QStringLiteral("1020.5");
    rec.Mrs_Data[standard].Rikikei[0] = QStringLiteral("178");
    rec.Mrs_Data[standard + 1].Rikikei[0] = QStringLiteral("160");
    MarshallSikenLogic sheet(kind, &doc);
    sheet.formShown();
    sheet.recalcCommand();
    sheet.nextCommand();
    EXPECT_EQ(rec.Mrs_Data[standard].Anteido[0], QStringLiteral("5.55"));
    EXPECT_EQ(rec.Mrs_Data[standard + 1].HeikinAnteido, QStringLiteral("4.99"));
    return doc;
}

// The plant's proving ring recalibrated after the test (0.0312, now 0.04): shown, either
// sheet shows B = 0.04 and where it comes from, keeps the stabilities of the test and the
// residual stability of its means, and says under the header that they are not those of
// 0.04 but agree with 0.0312; "次へ＞" stores the pages as they were.  Shown again,
// "再計算" computes both pages with 0.04, and that is stored.
TEST_F(MarshallFormTest, ARingRecalibratedAfterTheTestKeepsItsStabilitiesUntilRecalculated)
{
    for (MarshallSheetKind kind : {MarshallSheetKind::SetteiAs, MarshallSheetKind::Plant}) {
        SCOPED_TRACE(kindName(kind));
        TLumivex doc = designStoredWithFactor(kind);
        doc.Plant.Rikikei = QStringLiteral("0.04");
        const int standard = standardPage(kind);
        const auto before = doc.IHaigosekkei.Mrs_Data;
        ScriptedDialogs dialogs;
        ScriptedModals modals;
        modals.push([](QDialog &dialog) {
            dialog.show();
            auto &form = static_cast<MarshallSikenForm &>(dialog);
            EXPECT_EQ(boxText(form, "Edit2"), QStringLiteral("0.04"));
            EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("SourceB"))->text(),
                      QStringLiteral("プラントの力計の係数"));
            EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("SourceA"))->text(),
                      QStringLiteral("バインダーの試験値（新アス）"));
            auto *notice = form.findChild<QLabel *>(QStringLiteral("FactorNotice"));
            EXPECT_TRUE(notice->isVisibleTo(&form));
            EXPECT_TRUE(notice->text().contains(
                QStringLiteral("保存されている安定度は、表示している力計の係数 B=0.04 で計算した値ではありません"
                               "（係数 0.0312 で計算した値と一致します）。")))
                << notice->text().toStdString();
            const StringGrid &g = form.logic().SS1();
            EXPECT_EQ(g.cell(14, 4), QStringLiteral("178"));
            EXPECT_EQ(g.cell(15, 4), QStringLiteral("5.55"));
            EXPECT_EQ(g.cell(15, 9), QStringLiteral("5.55"));
            EXPECT_EQ(g.cell(15, 10), QStringLiteral("4.99"));
            EXPECT_EQ(boxText(form, "Edit5"), QStringLiteral("89.9"));
            form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            return dialog.result();
        });
        EXPECT_EQ(runSheet(kind, doc), mr::Ok);
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_EQ(doc.IHaigosekkei.Mrs_Data, before);

        modals.push([](QDialog &dialog) {
            dialog.show();
            auto &form = static_cast<MarshallSikenForm &>(dialog);
            form.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
            const StringGrid &g = form.logic().SS1();
            EXPECT_EQ(g.cell(15, 4), QStringLiteral("7.12"));  // 0.04 × 178
            EXPECT_EQ(g.cell(15, 10), QStringLiteral("6.40")); // 0.04 × 160
            EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("FactorNotice"))->isVisibleTo(&form));
            form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            return dialog.result();
        });
        EXPECT_EQ(runSheet(kind, doc), mr::Ok);
        EXPECT_EQ(modals.pendingSteps(), 0);
        const auto &rec = doc.IHaigosekkei;
        EXPECT_EQ(rec.Mrs_Data[standard].HeikinAnteido, QStringLiteral("7.12"));
        EXPECT_EQ(rec.Mrs_Data[standard + 1].HeikinAnteido, QStringLiteral("6.40"));
        expectMarshallPageAgrees(doc, standard, 1.03, 0.04);
        expectMarshallPageAgrees(doc, standard + 1, 1.03, 0.04);
    }
}

// A plant factor that is not set, is no number or is not above 0 computes no stability:
// the sheet says so under its header, a calculation leaves the stabilities and the
// residual stability empty, "次へ＞" tells that the stabilities of the readings are
// stored empty, and no 0.00 is stored; the readings themselves are kept.
TEST_F(MarshallFormTest, AFactorThatCannotBeUsedIsToldAndStoresNoStability)
{
    const struct {
        const char16_t *factor;
        const char16_t *notice;
    } cases[] = {
        {u"", u"プラントに力計の係数（B）が設定されていません。"},
        {u"abc", u"プラントの力計の係数（B）「abc」は数値として読めません。"},
        {u"0,04", u"プラントの力計の係数（B）「0,04」は数値として読めません。"},
        {u"0", u"プラントの力計の係数（B）「0」は0より大きい値ではありません。"},
    };
    for (MarshallSheetKind kind : {MarshallSheetKind::SetteiAs, MarshallSheetKind::Plant}) {
        for (const auto &c : cases) {
            const QString notice = QString::fromUtf16(c.notice);
            SCOPED_TRACE(testing::Message()
                         << kindName(kind) << ", B = " << QString::fromUtf16(c.factor).toStdString());
            TLumivex doc = designStoredWithFactor(kind);
            doc.Plant.Rikikei = QString::fromUtf16(c.factor);
            ScriptedDialogs dialogs;
            ScriptedModals modals;
            modals.push([&notice, &dialogs](QDialog &dialog) {
                dialog.show();
                auto &form = static_cast<MarshallSikenForm &>(dialog);
                auto *label = form.findChild<QLabel *>(QStringLiteral("FactorNotice"));
                EXPECT_TRUE(label->isVisibleTo(&form));
                EXPECT_TRUE(label->text().startsWith(notice)) << label->text().toStdString();
                // Shown, the stabilities of the factor the test was made with stay; a
                // calculation has no factor to compute them with.
                const StringGrid &g = form.logic().SS1();
                EXPECT_EQ(g.cell(15, 4), QStringLiteral("5.55"));
                form.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
                for (int row : {4, 9, 10, 15})
                    EXPECT_EQ(g.cell(15, row), QString()) << row;
                EXPECT_EQ(boxText(form, "Edit5"), QString());
                EXPECT_TRUE(dialogs.calls().isEmpty());
                form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
                return dialog.result();
            });
            EXPECT_EQ(runSheet(kind, doc), mr::Ok);
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("warning"));
            EXPECT_TRUE(dialogs.calls()[0].text.startsWith(notice)) << dialogs.calls()[0].text.toStdString();
            EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("安定度は空欄のまま保存します")));
            const auto &rec = doc.IHaigosekkei;
            const int standard = standardPage(kind);
            for (int p : {standard, standard + 1}) {
                EXPECT_EQ(rec.Mrs_Data[p].Anteido[0], QString()) << p;
                EXPECT_EQ(rec.Mrs_Data[p].HeikinAnteido, QString()) << p;
                expectMarshallPageAgrees(doc, p, 1.03, 0);
            }
            EXPECT_EQ(rec.Mrs_Data[standard].Rikikei[0], QStringLiteral("178"));
            EXPECT_EQ(rec.Mrs_Data[standard].Jitsumitsu[0], QStringLiteral("1.982"));
        }
    }
}

// Ctrl+V of one reading and of a block of specimen values: step 11 recomputes at once,
// step 18 only on Enter, "再計算" or "次へ＞", which stores the pasted readings with the
// stabilities and densities they give, never those of the values pasted over.
TEST_F(MarshallFormTest, PastedValuesAreStoredComputed)
{
    for (MarshallSheetKind kind : {MarshallSheetKind::SetteiAs, MarshallSheetKind::Plant}) {
        SCOPED_TRACE(kindName(kind));
        TLumivex doc = designStoredWithFactor(kind);
        const bool recomputes = kind == MarshallSheetKind::SetteiAs;
        ScriptedModals modals;
        modals.push([recomputes](QDialog &dialog) {
            dialog.show();
            auto &form = static_cast<MarshallSikenForm &>(dialog);
            StringGridView &view = form.SS1View();
            StringGrid &g = form.logic().SS1();
            view.setFocus();
            const auto paste = [&view, &g](int col, int row, const QString &text) {
                QGuiApplication::clipboard()->setText(text);
                g.setCurrentCell(col, row);
                gridtyping::sendKey(&view, Qt::Key_V, Qt::ControlModifier);
            };
            paste(14, 4, QStringLiteral("200"));
            EXPECT_EQ(g.cell(14, 4), QStringLiteral("200"));
            EXPECT_EQ(g.cell(15, 4), recomputes ? QStringLiteral("6.24") : QStringLiteral("5.55"));
            paste(3, 5, QStringLiteral("6.33\t1015.2\t10.16\n6.37\t1018.0\t10.16"));
            EXPECT_EQ(g.cell(4, 6), QStringLiteral("1018.0"));
            EXPECT_EQ(g.cell(8, 5), recomputes ? QStringLiteral("1.978") : QString()); // 1015.2 / 513.2
            form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            return dialog.result();
        });
        EXPECT_EQ(runSheet(kind, doc), mr::Ok);
        EXPECT_EQ(modals.pendingSteps(), 0);
        const TImrsData &stored = doc.IHaigosekkei.Mrs_Data[standardPage(kind)];
        EXPECT_EQ(stored.Rikikei[0], QStringLiteral("200"));
        EXPECT_EQ(stored.Anteido[0], QStringLiteral("6.24")); // 0.0312 × 200
        EXPECT_EQ(stored.KuChu[2], QStringLiteral("1018.0"));
        EXPECT_EQ(stored.Jitsumitsu[1], QStringLiteral("1.978"));
        expectMarshallPageAgrees(doc, standardPage(kind), 1.03, 0.0312);
    }
}

// The temperatures of the Marshall header on the density sheet, step 11 and step 18:
// each of the four is a number or a range with one bound open, typed half- or
// full-width and kept half-width, as the design stores and the report prints them
// ("150～160", "150以上", "160以下").  A text that is neither is refused with a message
// naming the cell, which keeps what it held; a tolerance "170±5" is shown the range it
// stands for.  "次へ＞" stores each cell in its own field.
TEST_F(MarshallFormTest, TemperatureCellsTakeNumbersAndRangesOnEverySheet)
{
    using zv::support::CellKind;
    struct HeaderCell {
        int col;
        int row;
        CellKind kind;
        const char16_t *name; // as the refusal names it
    };
    const HeaderCell cells[] = {
        {0, 0, CellKind::Text, nullptr},
        {1, 0, CellKind::Text, nullptr},
        {2, 0, CellKind::Text, nullptr},
        {0, 1, CellKind::Text, nullptr},
        {0, 2, CellKind::Text, nullptr},
        {1, 1, CellKind::OpenRange, u"混合物温度（混合時）"},
        {2, 1, CellKind::OpenRange, u"設定温度（混合時）"},
        {1, 2, CellKind::OpenRange, u"混合物温度（締固め時）"},
        {2, 2, CellKind::OpenRange, u"設定温度（締固め時）"},
    };
    const struct {
        const char16_t *typed;
        const char16_t *kept; // nullptr: refused
        const char16_t *hint; // in the refusal
    } texts[] = {
        {u"150_160", u"150_160", nullptr},
        {u"150_", u"150_", nullptr},
        {u"_160", u"_160", nullptr},
        {u"１５０＿１６０", u"150_160", nullptr},
        {u"＿１６０", u"_160", nullptr},
        {u"160_150", u"160_150", nullptr},
        {u"155", u"155", nullptr},
        {u"１５５．５", u"155.5", nullptr},
        {u"abc", nullptr, nullptr},
        {u"1_2_3", nullptr, nullptr},
        {u"_", nullptr, nullptr},
        {u"150,5", nullptr, nullptr},
        {u"170±5", nullptr, u"「165_175」"},
        {u"１７０±５", nullptr, u"「165_175」"},
    };
    const struct {
        const char *name;
        std::function<int(TLumivex &)> run;
    } sheets[] = {
        {"density", [](TLumivex &doc) { return zv::labtests::forms::RunDensityTest(1, &doc); }},
        {"step 11", [](TLumivex &doc) { return RunMrsSetteiAs(&doc); }},
        {"step 18", [](TLumivex &doc) { return RunMrsPlant(&doc); }},
    };
    for (const auto &sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        TLumivex doc = designWithSpecimens(5);
        ScriptedModals modals;
        modals.push([&cells, &texts](QDialog &dialog) {
            dialog.show();
            auto *view = dialog.findChild<StringGridView *>(QStringLiteral("SS2"));
            StringGrid &g = view->grid();
            const QString headings[] = {g.cell(1, 0), g.cell(2, 0), g.cell(0, 1), g.cell(0, 2)};
            for (const HeaderCell &cell : cells) {
                SCOPED_TRACE(testing::Message() << "cell " << cell.col << "," << cell.row);
                EXPECT_EQ(MarshallHeader::temperatureCellKind(cell.col, cell.row), cell.kind);
                EXPECT_EQ(g.isFixed(cell.col, cell.row), cell.kind == CellKind::Text);
                if (cell.kind == CellKind::Text)
                    continue;
                for (const auto &t : texts) {
                    const QString typed = QString::fromUtf16(t.typed);
                    SCOPED_TRACE(typed.toStdString());
                    g.setCell(cell.col, cell.row, QStringLiteral("150"));
                    ScriptedDialogs dialogs;
                    typeAndEnter(*view, cell.col, cell.row, typed);
                    if (t.kept) {
                        EXPECT_TRUE(dialogs.calls().isEmpty());
                        EXPECT_EQ(g.cell(cell.col, cell.row), QString::fromUtf16(t.kept));
                        continue;
                    }
                    EXPECT_EQ(g.cell(cell.col, cell.row), QStringLiteral("150"));
                    EXPECT_EQ(dialogs.calls().size(), 1);
                    if (dialogs.calls().isEmpty())
                        continue;
                    const QString &text = dialogs.calls()[0].text;
                    EXPECT_TRUE(text.startsWith(QString::fromUtf16(cell.name) + QStringLiteral("に入力された「") +
                                                typed + QStringLiteral("」は数値としても範囲としても読めないため")))
                        << text.toStdString();
                    if (t.hint) {
                        EXPECT_TRUE(text.contains(QString::fromUtf16(t.hint))) << text.toStdString();
                    }
                }
            }
            EXPECT_EQ(g.cell(1, 0), headings[0]);
            EXPECT_EQ(g.cell(0, 2), headings[3]);

            typeAndEnter(*view, 1, 1, QStringLiteral("１５０＿１６０"));
            typeAndEnter(*view, 2, 1, QStringLiteral("165_"));
            typeAndEnter(*view, 1, 2, QStringLiteral("_145"));
            typeAndEnter(*view, 2, 2, QStringLiteral("１４０"));
            dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            return dialog.result();
        });
        EXPECT_EQ(sheet.run(doc), mr::Ok);
        EXPECT_EQ(modals.pendingSteps(), 0);
        const auto &rec = doc.IHaigosekkei;
        EXPECT_EQ(rec.Mrs_KongoOndo[0], QStringLiteral("150_160"));
        EXPECT_EQ(rec.Mrs_KongoOndo[1], QStringLiteral("165_"));
        EXPECT_EQ(rec.Mrs_SimeOndo[0], QStringLiteral("_145"));
        EXPECT_EQ(rec.Mrs_SimeOndo[1], QStringLiteral("140"));
    }
}

// Step 11: a value typed into the grid and Enter recompute the sheet and the residual
// stability; the binder density and the proving-ring factor only show the design's;
// hiding the residual panel still computes it; "次へ＞" stores the pages and the header.
TEST_F(MarshallFormTest, SetBinderContentTypeEnterAndNext)
{
    TLumivex doc = designWithSpecimens(3);
    auto &rec = doc.IHaigosekkei;

    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto &form = static_cast<MarshallSikenForm &>(dialog);
        EXPECT_EQ(form.objectName(), QStringLiteral("FormHaisuiseiMrsSetteiAs"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("マーシャル安定度試験"));
        EXPECT_EQ(boxText(form, "Edit1"), QStringLiteral("1.03"));
        EXPECT_EQ(boxText(form, "Edit4"), QStringLiteral("60±1"));
        // Nothing is computed when shown: the pages hold readings but no stabilities yet.
        EXPECT_EQ(boxText(form, "Edit5"), QString());
        EXPECT_TRUE(form.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isChecked());
        auto *panel = form.findChild<QFrame *>(QStringLiteral("Panel2"));
        EXPECT_TRUE(panel->isVisibleTo(&form));

        StringGridView &view = form.SS1View();
        const StringGrid &g = view.grid();
        EXPECT_EQ(g.cell(2, 6), QStringLiteral("5.0"));
        EXPECT_EQ(g.cell(2, 12), QStringLiteral("5.0"));
        EXPECT_EQ(g.cell(9, 15), QStringLiteral("2.485"));
        view.setFocus();
        view.grid().setCurrentCell(4, 4);
        typeAndEnter(view, QStringLiteral("1020.5"));
        EXPECT_EQ(g.cell(4, 4), QStringLiteral("1020.5"));
        EXPECT_EQ(g.cell(7, 4), QStringLiteral("514.8"));
        EXPECT_EQ(g.cell(8, 4), QStringLiteral("1.982"));
        EXPECT_EQ(g.cell(15, 9), QStringLiteral("15.00"));
        EXPECT_EQ(g.cell(15, 15), QStringLiteral("12.00"));
        EXPECT_EQ(boxText(form, "Edit5"), QStringLiteral("80.0"));

        // The binder density and the proving-ring factor are the design's, which keeps
        // neither of them: they take no typing, and the stabilities stay the plant
        // factor's.
        for (const char *name : {"Edit1", "Edit2"})
            EXPECT_TRUE(form.findChild<QLineEdit *>(QString::fromLatin1(name))->isReadOnly()) << name;
        auto *factor = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
        factor->setFocus();
        gridtyping::sendKey(factor, Qt::Key_Backspace);
        gridtyping::sendKey(factor, '2', QStringLiteral("2"));
        gridtyping::sendKey(factor, Qt::Key_Return);
        EXPECT_EQ(factor->text(), QStringLiteral("1.5"));

        // The panel hides, the residual stability is computed all the same.
        form.findChild<QCheckBox *>(QStringLiteral("CheckBox3"))->click();
        EXPECT_FALSE(panel->isVisibleTo(&form));
        EXPECT_EQ(g.cell(15, 9), QStringLiteral("15.00"));
        EXPECT_EQ(factor->text(), QStringLiteral("1.5"));
        EXPECT_EQ(boxText(form, "Edit5"), QStringLiteral("80.0"));

        form.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("50"));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        return dialog.result();
    });
    EXPECT_EQ(RunMrsSetteiAs(&doc), mr::Ok);
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(rec.Mrs_Data[3].AsRyo, QStringLiteral("5.0"));
    EXPECT_EQ(rec.Mrs_Data[3].KuChu[0], QStringLiteral("1020.5"));
    EXPECT_EQ(rec.Mrs_Data[3].Jitsumitsu[0], QStringLiteral("1.982"));
    EXPECT_EQ(rec.Mrs_Data[3].HeikinAnteido, QStringLiteral("15.00")); // 1.5 × 10
    EXPECT_EQ(rec.Mrs_Data[4].HeikinAnteido, QStringLiteral("12.00"));
    EXPECT_EQ(doc.Plant.Rikikei, QStringLiteral("1.5"));
    EXPECT_EQ(rec.Mrs_Simekatame, QStringLiteral("50"));
    EXPECT_EQ(rec.Mrs_SikenOndo, QStringLiteral("60±1"));
    EXPECT_TRUE(rec.Mrs_Nogisu);
    EXPECT_TRUE(rec.ZanryuAnteidoHide);
}

// Step 18: the header only shows the design's values, the binder density and the
// proving-ring factor as well: the stabilities it stores are the plant factor's, which
// the design keeps; "次へ＞" stores the temperatures and the pages.  The grid's delete
// does not recompute here.
TEST_F(MarshallFormTest, PlantStoresTemperaturesAndPages)
{
    TLumivex doc = designWithSpecimens(5);
    auto &rec = doc.IHaigosekkei;
    rec.Mrs_Simekatame = QStringLiteral("50");

    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto &form = static_cast<MarshallSikenForm &>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("マーシャル試験"));
        // Binder density, factor, blows, test temperature and tester are shown from the
        // design and not stored: they take no typing.
        EXPECT_FALSE(form.logic().storesTestConditions());
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4"})
            EXPECT_TRUE(form.findChild<QLineEdit *>(QString::fromLatin1(name))->isReadOnly()) << name;
        auto *factor = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
        EXPECT_EQ(factor->text(), QStringLiteral("1.5"));
        factor->setFocus();
        gridtyping::sendKey(factor, Qt::Key_Backspace);
        gridtyping::sendKey(factor, '2', QStringLiteral("2"));
        EXPECT_EQ(factor->text(), QStringLiteral("1.5"));
        auto *tester = form.findChild<zv::platform::forms::DropDownComboBox *>(QStringLiteral("ComboBox1"));
        EXPECT_TRUE(tester->isReadOnly());
        EXPECT_TRUE(tester->lineEdit()->isReadOnly());
        EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled());
        const QString testerShown = tester->currentText();
        gridtyping::sendKey(tester, Qt::Key_Down);
        gridtyping::sendKey(tester, 'x', QStringLiteral("x"));
        EXPECT_EQ(tester->currentText(), testerShown);
        StringGrid &g = form.logic().SS1();
        g.setCell(4, 4, QStringLiteral("1020.5"));
        g.setCurrentCell(1, 5);
        form.SS1View().runClipboardCommand(StringGridView::ClipboardCommand::Delete);
        EXPECT_EQ(g.cell(8, 4), QString());

        form.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("75"));
        form.logic().header().SS2().setCell(1, 2, QStringLiteral("148"));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        EXPECT_EQ(g.cell(8, 4), QStringLiteral("1.982"));
        EXPECT_EQ(boxText(form, "Edit5"), QStringLiteral("80.0"));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        return dialog.result();
    });
    EXPECT_EQ(RunMrsPlant(&doc), mr::Ok);
    EXPECT_EQ(rec.Mrs_Simekatame, QStringLiteral("50"));
    EXPECT_EQ(rec.Mrs_SikenOndo, QString());
    EXPECT_EQ(rec.Mrs_SimeOndo[0], QStringLiteral("148"));
    EXPECT_EQ(rec.Mrs_Data[5].HeikinAnteido, QStringLiteral("15.00")); // 1.5 × 10
    EXPECT_EQ(rec.Mrs_Data[6].Anteido[0], QStringLiteral("12.00"));
    EXPECT_EQ(doc.Plant.Rikikei, QStringLiteral("1.5"));
    EXPECT_EQ(rec.Mrs_Data[3].AsRyo, QString());
}

// "＜戻る" and closing the window store nothing on either sheet.
TEST_F(MarshallFormTest, BackAndCloseStoreNothing)
{
    TLumivex doc = designWithSpecimens(3);
    doc.IHaigosekkei.Mrs_Data[5] = doc.IHaigosekkei.Mrs_Data[3];
    doc.IHaigosekkei.Mrs_Data[6] = doc.IHaigosekkei.Mrs_Data[4];
    const auto before = doc.IHaigosekkei;
    ScriptedModals modals;
    modals.push(ScriptedModals::clickButton(QStringLiteral("BitBtn2")));
    modals.push(mr::Cancel);
    modals.push(ScriptedModals::clickButton(QStringLiteral("BitBtn2")));
    modals.push(mr::Cancel);
    EXPECT_EQ(RunMrsSetteiAs(&doc), mr::Yes);
    EXPECT_EQ(RunMrsSetteiAs(&doc), mr::Cancel);
    EXPECT_EQ(RunMrsPlant(&doc), mr::Yes);
    EXPECT_EQ(RunMrsPlant(&doc), mr::Cancel);
    EXPECT_EQ(doc.IHaigosekkei, before);
    EXPECT_EQ(modals.shown(), (QStringList{"FormHaisuiseiMrsSetteiAs", "FormHaisuiseiMrsSetteiAs",
                                           "FormHaisuiseiMrsPlant", "FormHaisuiseiMrsPlant"}));
}

// Both Marshall sheets closed by the close box or Escape ask "変更を保存しますか？" only
// when something was typed; opened and closed untouched, they close without a question.
TEST_F(MarshallFormTest, CloseAsksOnlyAfterAChange)
{
    struct Case {
        bool plant;
        bool typed;
        bool escape;
    };
    const Case cases[] = {
        {false, false, false}, {false, false, true}, {true, false, false},
        {true, false, true},   {false, true, false}, {true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.plant ? "plant" : "set binder") + (c.typed ? " typed" : "") +
                     (c.escape ? " escape" : " close box"));
        TLumivex doc = designWithSpecimens(c.plant ? 5 : 3);
        zv::platform::ScriptedDialogs dialogs;
        dialogs.answerButton(mr::No);
        ScriptedModals modals;
        modals.push([&c](QDialog &dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&dialog, &activate);
            if (c.typed) {
                auto *grid = dialog.findChild<StringGridView *>(QStringLiteral("SS1"));
                typeAndEnter(*grid, 4, 5, QStringLiteral("1011.1"));
            }
            if (c.escape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(&dialog, &escape);
            } else {
                dialog.close();
            }
            EXPECT_FALSE(dialog.isVisible());
            return dialog.result();
        });
        if (c.plant)
            RunMrsPlant(&doc);
        else
            RunMrsSetteiAs(&doc);
        EXPECT_EQ(dialogs.calls().size(), c.typed ? 1 : 0);
        if (!dialogs.calls().isEmpty()) {
            EXPECT_EQ(dialogs.calls().front().text, QStringLiteral("変更を保存しますか？"));
        }
    }
}

// The three sheets with the pages they show and store, as the tables below run them: the
// density sheet (middle gradation, its first two blocks), step 11 and step 18.
struct SheetUnderTest {
    const char *name;
    std::function<int(TLumivex &)> run;
    std::function<TImrsData &(TLumivex &, int block)> block;
    bool marshall; // a Marshall sheet, with the residual stability Edit5
};

const SheetUnderTest kSheets[] = {
    {"density", [](TLumivex &doc) { return zv::labtests::forms::RunDensityTest(1, &doc); },
     [](TLumivex &doc, int b) -> TImrsData & { return doc.IHaigosekkei.MitudoSiken_Data[1][b]; }, false},
    {"step 11", [](TLumivex &doc) { return RunMrsSetteiAs(&doc); },
     [](TLumivex &doc, int b) -> TImrsData & { return doc.IHaigosekkei.Mrs_Data[3 + b]; }, true},
    {"step 18", [](TLumivex &doc) { return RunMrsPlant(&doc); },
     [](TLumivex &doc, int b) -> TImrsData & { return doc.IHaigosekkei.Mrs_Data[5 + b]; }, true},
};

// One specimen at 5.0 % binder with the results of the binder density 1.03 and the
// factor 0.0312 (theoretical density 2.485).  Weighed in water: 580.0 g in water and
// 1100.3 g surface-dry give 520.3 cm³ and 1.961; by caliper 10.16 cm across give
// 81.07 cm² and 514.8 cm³ and 1.982.
void fillBlock(TImrsData &d, bool water, const char *reading, const char *stability)
{
    d = TImrsData();
    d.AsRyo = QStringLiteral("5.0");
    d.HeikinAtsu[0] = QStringLiteral("6.35");
    d.KuChu[0] = QStringLiteral("1020.5");
    d.SuiChu[0] = water ? QStringLiteral("580.0") : QStringLiteral("10.16");
    d.Hyokan[0] = water ? QStringLiteral("1100.3") : QStringLiteral("81.07");
    d.Yoseki[0] = water ? QStringLiteral("520.3") : QStringLiteral("514.8");
    d.Jitsumitsu[0] = water ? QStringLiteral("1.961") : QStringLiteral("1.982");
    d.HeikinMitsudo = d.Jitsumitsu[0];
    d.KugekiRitsu = water ? QStringLiteral("21.1") : QStringLiteral("20.2");
    d.AsYosekiRitsu = water ? QStringLiteral("9.5") : QStringLiteral("9.6");
    d.KangekiRitsu = water ? QStringLiteral("30.6") : QStringLiteral("29.8");
    d.Howado = water ? QStringLiteral("31.0") : QStringLiteral("32.2");
    d.Rikikei[0] = QString::fromLatin1(reading);
    d.Anteido[0] = QString::fromLatin1(stability);
    d.HeikinAnteido = d.Anteido[0];
}

// The design of the tables: both blocks of `sheet` filled (readings 178 and 160), the
// plant's factor now 0.04 and the binder density 1.05.
TLumivex designForSheet(const SheetUnderTest &sheet, bool water)
{
    TLumivex doc = designWithSpecimens(3);
    doc.IHaigosekkei.Mrs_Data[3] = TImrsData();
    doc.IHaigosekkei.Mrs_Data[4] = TImrsData();
    fillBlock(sheet.block(doc, 0), water, "178", "5.55");
    fillBlock(sheet.block(doc, 1), water, "160", "4.99");
    doc.Plant.Rikikei = QStringLiteral("0.04");
    doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.05");
    return doc;
}

// Shown, each sheet computes nothing: a page typed by weighing in water while the
// design's flag asks for the caliper method (step 11 has set it since; the density sheet
// and step 11 measure by caliper) is shown by its own method, with the headings of the
// masses, and keeps every value, also the stabilities of the factor 0.0312 and the
// asphalt volume ratio, VMA and saturation of the binder density 1.03 the test was made
// with; the line under the header says that they are not those of 0.04 and 1.05 shown,
// and which values they agree with.  "＜戻る" then stores nothing.
TEST_F(MarshallFormTest, ShowingRewritesNothingMeasured)
{
    for (const SheetUnderTest &sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        TLumivex doc = designForSheet(sheet, true);
        doc.IHaigosekkei.Mrs_Nogisu = true;
        const auto before = doc.IHaigosekkei;
        ScriptedModals modals;
        modals.push([&sheet](QDialog &dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&dialog, &activate);
            const StringGrid &g = dialog.findChild<StringGridView *>(QStringLiteral("SS1"))->grid();
            EXPECT_EQ(g.cell(5, 1), QStringLiteral("水中\r\n重量"));
            EXPECT_EQ(g.cell(6, 1), QStringLiteral("表乾\r\n重量"));
            auto *notice = dialog.findChild<QLabel *>(QStringLiteral("FactorNotice"));
            EXPECT_TRUE(notice->isVisibleTo(&dialog));
            EXPECT_TRUE(notice->text().contains(QStringLiteral("水中重量で容積を求めて表示・計算します")))
                << notice->text().toStdString();
            const struct {
                int col;
                int row;
                const char *text;
            } cells[] = {
                {3, 4, "6.35"},  {4, 4, "1020.5"},  {5, 4, "580.0"},  {6, 4, "1100.3"}, {7, 4, "520.3"},
                {8, 4, "1.961"}, {8, 9, "1.961"},   {11, 9, "21.1"},  {14, 4, "178"},   {15, 4, "5.55"},
                {15, 9, "5.55"}, {15, 10, "4.99"},  {15, 15, "4.99"}, {10, 9, "9.5"},   {12, 9, "30.6"},
                {13, 9, "31.0"}, {6, 10, "1100.3"},
            };
            for (const char *line : {"B=0.04 で計算した値ではありません（係数 0.0312 で計算した値と一致します）",
                                     "A=1.05 で計算した値ではありません（密度 1.027～1.037 で計算した値と一致します）"})
                EXPECT_TRUE(notice->text().contains(QString::fromUtf8(line))) << notice->text().toStdString();
            for (const auto &c : cells)
                EXPECT_EQ(g.cell(c.col, c.row), QString::fromLatin1(c.text)) << c.col << "," << c.row;
            if (sheet.marshall) {
                EXPECT_EQ(boxText(dialog, "Edit5"), QStringLiteral("89.9"));
            }
            dialog.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
            return dialog.result();
        });
        EXPECT_EQ(sheet.run(doc), mr::Yes);
        EXPECT_EQ(modals.pendingSteps(), 0);
        EXPECT_EQ(doc.IHaigosekkei, before);
    }
}

// "次へ＞" alone stores the pages as they are shown: pages holding a stale density 2.000
// and the stabilities and asphalt volume ratio of the factor and binder density of the
// test keep them.  "再計算" first computes the pages whole from their own measurements by
// the method they were typed with (step 18 without the design's caliper flag weighs in
// water), with the factor 0.04 and the binder density 1.05 shown, and "次へ＞" stores
// them so.  Nothing is told.
TEST_F(MarshallFormTest, NextStoresWhatIsShownAndRecalcComputesThePagesWhole)
{
    const struct {
        int sheet;
        bool water;
        bool recalc;
        const char *density;
        const char *ratio;
    } cases[] = {
        {0, false, false, "2.000", "9.6"}, {1, false, false, "2.000", "9.6"}, {2, false, false, "2.000", "9.6"},
        {2, true, false, "2.000", "9.5"},  {0, false, true, "1.982", "9.4"},  {1, false, true, "1.982", "9.4"},
        {2, false, true, "1.982", "9.4"},  {2, true, true, "1.961", "9.3"},   {1, true, true, "1.961", "9.3"},
    };
    for (const auto &c : cases) {
        const SheetUnderTest &sheet = kSheets[c.sheet];
        SCOPED_TRACE(testing::Message() << sheet.name << (c.water ? ", weighed in water" : "")
                                        << (c.recalc ? ", 再計算" : ""));
        TLumivex doc = designForSheet(sheet, c.water);
        auto &rec = doc.IHaigosekkei;
        rec.Mrs_Nogisu = !c.water;
        for (int b : {0, 1}) {
            sheet.block(doc, b).Jitsumitsu[0] = QStringLiteral("2.000");
            sheet.block(doc, b).HeikinMitsudo = QStringLiteral("2.000");
        }
        const TImrsData before[] = {sheet.block(doc, 0), sheet.block(doc, 1)};
        ScriptedDialogs dialogs;
        ScriptedModals modals;
        modals.push([&c](QDialog &dialog) {
            dialog.show();
            if (c.recalc)
                dialog.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
            dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            return dialog.result();
        });
        EXPECT_EQ(sheet.run(doc), mr::Ok);
        EXPECT_TRUE(dialogs.calls().isEmpty());
        for (int b : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "block " << b);
            const TImrsData &stored = sheet.block(doc, b);
            EXPECT_EQ(stored.Jitsumitsu[0], QString::fromLatin1(c.density));
            EXPECT_EQ(stored.HeikinMitsudo, QString::fromLatin1(c.density));
            EXPECT_EQ(stored.AsYosekiRitsu, QString::fromLatin1(c.ratio));
            for (int j = 0; j < 5; ++j) {
                EXPECT_EQ(stored.KuChu[j], before[b].KuChu[j]);
                EXPECT_EQ(stored.SuiChu[j], before[b].SuiChu[j]);
                EXPECT_EQ(stored.Hyokan[j], before[b].Hyokan[j]);
            }
            if (c.recalc) {
                EXPECT_EQ(stored.HeikinAnteido, b == 0 ? QStringLiteral("7.12") : QStringLiteral("6.40"));
                const QString theory = sheet.marshall ? rec.RironSaidaiMitsudo[3] : stored.RironMitsudo;
                expectStoredBlockAgrees(stored, theory, {1.05, 0.04, !c.water, rec.Mrs_Renzoku, c.sheet == 1});
            } else {
                // The density sheet works its theoretical density out again when shown.
                TImrsData expected = before[b];
                expected.RironMitsudo = stored.RironMitsudo;
                EXPECT_EQ(stored, expected);
            }
        }
    }
}

// A binder density that is not set, is no number or is not above 0 gives no asphalt
// volume ratio and so no VMA and no saturation: each sheet says why under its header, a
// calculation empties those cells, "次へ＞" tells that they are stored empty; the
// stabilities and densities are computed as ever.
TEST_F(MarshallFormTest, ABinderDensityThatCannotBeUsedIsTold)
{
    const struct {
        const char16_t *density;
        const char16_t *notice;
    } cases[] = {
        {u"", u"バインダーの試験値（新アス）にアスファルトの密度（A）が設定されていません。"},
        {u"abc", u"バインダーの試験値（新アス）のアスファルトの密度（A）「abc」は数値として読めません。"},
        {u"0", u"バインダーの試験値（新アス）のアスファルトの密度（A）「0」は0より大きい値ではありません。"},
    };
    for (const SheetUnderTest &sheet : kSheets) {
        for (const auto &c : cases) {
            const QString notice = QString::fromUtf16(c.notice);
            SCOPED_TRACE(testing::Message() << sheet.name << ", A = " << QString::fromUtf16(c.density).toStdString());
            TLumivex doc = designForSheet(sheet, false);
            doc.Asfalt.Shikenchi[0][8] = QString::fromUtf16(c.density);
            // The density sheet also computes theoretical densities with A: opened with an
            // A that is no number, it names that value at once as every sheet does that
            // computes them.
            const qsizetype onShow = !sheet.marshall && QString::fromUtf16(c.density) == QStringLiteral("abc") ? 1 : 0;
            ScriptedDialogs dialogs;
            ScriptedModals modals;
            modals.push([&notice, &dialogs, onShow](QDialog &dialog) {
                dialog.show();
                EXPECT_EQ(dialogs.calls().size(), onShow);
                if (onShow) {
                    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("「abc」")))
                        << dialogs.calls()[0].text.toStdString();
                }
                auto *label = dialog.findChild<QLabel *>(QStringLiteral("FactorNotice"));
                EXPECT_TRUE(label->isVisibleTo(&dialog));
                EXPECT_TRUE(label->text().startsWith(notice)) << label->text().toStdString();
                // Shown, the page keeps what it holds; a calculation has no binder
                // density to compute the asphalt volume ratio with.
                const StringGrid &g = dialog.findChild<StringGridView *>(QStringLiteral("SS1"))->grid();
                EXPECT_EQ(g.cell(10, 9), QStringLiteral("9.6"));
                dialog.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
                for (int col : {10, 12, 13})
                    EXPECT_EQ(g.cell(col, 9), QString()) << col;
                EXPECT_EQ(g.cell(15, 9), QStringLiteral("7.12"));
                dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
                return dialog.result();
            });
            EXPECT_EQ(sheet.run(doc), mr::Ok);
            ASSERT_EQ(dialogs.calls().size(), onShow + 1);
            const auto &warning = dialogs.calls().back();
            EXPECT_EQ(warning.kind, QStringLiteral("warning"));
            EXPECT_TRUE(warning.text.startsWith(notice)) << warning.text.toStdString();
            EXPECT_TRUE(warning.text.contains(QStringLiteral("アス容積率・骨材間隙率・飽和度は空欄のまま保存します")));
            const TImrsData &stored = sheet.block(doc, 0);
            EXPECT_EQ(stored.HeikinMitsudo, QStringLiteral("1.982"));
            // The density sheet computes its theoretical densities with the binder
            // density too, so there the voids stay empty as well.
            EXPECT_EQ(stored.KugekiRitsu, sheet.marshall ? QStringLiteral("20.2") : QString());
            EXPECT_EQ(stored.HeikinAnteido, QStringLiteral("7.12"));
            for (const QString *v : {&stored.AsYosekiRitsu, &stored.KangekiRitsu, &stored.Howado})
                EXPECT_EQ(*v, QString());
        }
    }
}

} // namespace

namespace {

// A mass typed otherwise (1100.0, Enter: the page is computed with it), then typed back
// as it was (1020.5, left with Tab, no calculation) and "次へ＞" at once, with real key
// events on each sheet: the page stored holds the results of 1020.5, as before, and not
// those of 1100.0 that the sheet computed in between.
TEST_F(MarshallFormTest, AMassTypedAndTypedBackStoresTheResultsOfTheMassAsItIs)
{
    for (const SheetUnderTest &sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        TLumivex doc = designForSheet(sheet, false);
        doc.Plant.Rikikei = QStringLiteral("0.0312");
        doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.03");
        // The pages as the sheet computes them, so that they agree with what it shows.
        {
            ScriptedModals modals;
            modals.push([](QDialog &dialog) {
                dialog.show();
                dialog.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
                dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
                return dialog.result();
            });
            ASSERT_EQ(sheet.run(doc), mr::Ok);
        }
        const TImrsData before = sheet.block(doc, 0);
        ASSERT_EQ(before.KuChu[0], QStringLiteral("1020.5"));
        ASSERT_EQ(before.Jitsumitsu[0], QStringLiteral("1.982"));
        ScriptedDialogs dialogs;
        ScriptedModals modals;
        modals.push([](QDialog &dialog) {
            dialog.show();
            auto &view = *dialog.findChild<StringGridView *>(QStringLiteral("SS1"));
            typeAndEnter(view, 4, 4, QStringLiteral("1100.0"));
            EXPECT_EQ(view.grid().cell(8, 4), QStringLiteral("2.137"));
            gridtyping::typeAndTab(view, 4, 4, QStringLiteral("1020.5"));
            EXPECT_EQ(view.grid().cell(4, 4), QStringLiteral("1020.5"));
            EXPECT_EQ(view.grid().cell(8, 4), QStringLiteral("2.137"));
            dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            return dialog.result();
        });
        EXPECT_EQ(sheet.run(doc), mr::Ok);
        EXPECT_EQ(modals.pendingSteps(), 0);
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_EQ(sheet.block(doc, 0), before);
    }
}

} // namespace
