#include "labtests/forms/kantaburosikenkekkaform.h"

#include "document/masterdatafixture.h"
#include "harness/gridtyping.h"
#include "labtestdesign.h"
#include "labtests/forms/kantaburosikenform.h"
#include "labtests/forms/mitudosikenform.h"
#include "labtests/rironmitudo.h"
#include "platform/forms/modalform.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "support/textvalues.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

namespace mr = zv::platform::modalresult;
using gridtyping::typeAndEnter;
using zv::document::TLumivex;
using zv::labtests::forms::TFormHaisuiseiKantaburoSiken;
using zv::labtests::forms::TFormHaisuiseiKantaburoSikenKekka;
using zv::labtests::forms::TFormHaisuiseiMitudoSiken;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;

using DensityCantabroFormTest = MasterDataTest;

void click(QWidget &form, const char *name)
{
    auto *b = form.findChild<QPushButton *>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// The whole step for the middle gradation: its density test and its Cantabro test are
// entered on their sheets, the results come back into the step's grid, the user adopts
// the density test's void ratios and "次へ >" stores remark, choice and region.
TEST_F(DensityCantabroFormTest, SheetsResultsAndNext)
{
    TLumivex doc = labTestDesign();
    doc.MKugeki = QStringLiteral("20");
    auto &rec = doc.IHaigosekkei;
    rec.DareSiken[1].SaitekiAsRyo = QStringLiteral("5.0");
    // The density test's void ratios of three binder contents (4.7, 5.0, 5.3, proposed
    // around the optimum): 35 − 3 × binder content, given by one specimen each (6.35 cm
    // high, 10.16 cm across: 514.8 cm³) whose mass gives that density, since the density
    // sheet computes its blocks before they are stored.
    const char *voids[] = {"20.9", "20.0", "19.1"};
    for (int i = 0; i < 3; ++i) {
        auto &block = rec.MitudoSiken_Data[1][i];
        const double theory = zv::support::RoundKeta(3, zv::labtests::GetRironMitudo(doc, 4.7 + 0.3 * i, 1));
        const double density = theory * (1 - QString::fromLatin1(voids[i]).toDouble() / 100);
        block.HeikinAtsu[0] = QStringLiteral("6.35");
        block.SuiChu[0] = QStringLiteral("10.16");
        block.KuChu[0] = QString::number(density * 514.8, 'f', 1);
        block.KugekiRitsu = QString::fromLatin1(voids[i]);
    }

    ScriptedModals modals;
    // The step.
    modals.push([&](QDialog &dialog) {
        dialog.show();
        auto &step = static_cast<TFormHaisuiseiKantaburoSikenKekka &>(dialog);
        EXPECT_EQ(step.windowTitle(), QStringLiteral("密度試験及びカンタブロ試験"));
        EXPECT_TRUE(step.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))
                        ->toPlainText()
                        .startsWith(QStringLiteral("　ダレ試験で求められた")));
        click(step, "BitBtn6"); // "②カンタブロ試験" of the middle gradation
        const StringGrid &g = step.resultView(1).grid();
        EXPECT_EQ(g.cell(0, 1), QStringLiteral("4.7"));
        EXPECT_EQ(g.cell(1, 1), QString());
        EXPECT_EQ(g.cell(2, 1), QStringLiteral("4.8"));
        EXPECT_EQ(step.resultView(0).grid().cell(0, 1), QString());

        click(step, "BitBtn5"); // "①密度試験" of the middle gradation
        step.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->click();
        EXPECT_EQ(rec.KantaburoSikenkekka_MitudoSikenKugekiCheck, QStringLiteral("密度試験"));
        EXPECT_EQ(g.cell(1, 1), QStringLiteral("20.9"));
        click(step, "BitBtn1");
        return dialog.result();
    });
    // The Cantabro sheet, with pages 0 to 2 proposed around the optimum.
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto &sheet = static_cast<TFormHaisuiseiKantaburoSiken &>(dialog);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("カンタブロ試験　（中央粒度）"));
        auto &view = sheet.SS1View();
        const StringGrid &g = view.grid();
        EXPECT_EQ(g.cell(1, 3), QStringLiteral("4.7"));
        EXPECT_EQ(g.cell(1, 15), QStringLiteral("5.3"));
        EXPECT_EQ(g.cell(5, 6), QStringLiteral("2.496"));
        EXPECT_FALSE(g.isColHidden(2)); // style "２"
        typeAndEnter(view, 6, 1, QStringLiteral("1050.0"));
        typeAndEnter(view, 9, 1, QStringLiteral("1000.0"));
        click(sheet, "BitBtn1");
        return dialog.result();
    });
    // The density sheet of the same gradation, stored as it is.
    modals.push([](QDialog &dialog) {
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("密度試験　（中央粒度）"));
        click(dialog, "BitBtn1");
        return dialog.result();
    });

    TFormHaisuiseiKantaburoSikenKekka step(&doc);
    EXPECT_EQ(step.showModal(), mr::Ok);
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(modals.shown(),
              (QStringList{QStringLiteral("FormHaisuiseiKantaburoSikenKekka"),
                           QStringLiteral("FormHaisuiseiKantaburoSiken"), QStringLiteral("FormHaisuiseiMitudoSiken")}));
    EXPECT_EQ(rec.KantaburoSiken[1].SikenData[0].HeikinSonsituryo, QStringLiteral("4.8"));
    EXPECT_EQ(rec.MitudoSiken_Data[1][0].AsRyo, QStringLiteral("4.7"));
    EXPECT_TRUE(rec.KantaburoSikenkekkaBikou.endsWith(QStringLiteral("カンタブロ試験結果を下記に表します。\t")));
    EXPECT_EQ(rec.DareRyoikiAs[1], (zv::document::Texts<3>{"5.3", "5.0", "4.7"}));
    EXPECT_EQ(rec.DareRyoikiKugeki[1], (zv::document::Texts<3>{"19.0", "20.0", "21.0"}));
    EXPECT_EQ(rec.DareRyoikiAs[0], (zv::document::Texts<3>{}));
}

// "< 戻る" and closing the window leave the design as it was.
TEST_F(DensityCantabroFormTest, BackAndCloseStoreNothing)
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.KantaburoSiken[2].SikenData[0].AsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.KantaburoSiken[2].SikenData[0].Kugekiritu = QStringLiteral("19.0");
    const auto before = doc.IHaigosekkei;
    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->setPlainText(QStringLiteral("変更"));
        click(dialog, "BitBtn2");
        return dialog.result();
    });
    modals.push(mr::Cancel);
    for (int expected : {mr::Yes, mr::Cancel}) {
        TFormHaisuiseiKantaburoSikenKekka step(&doc);
        EXPECT_EQ(step.showModal(), expected);
        EXPECT_EQ(step.resultView(2).grid().cell(1, 1), QStringLiteral("19.0"));
    }
    EXPECT_EQ(doc.IHaigosekkei, before);
}

} // namespace
