#include "labtests/forms/marshallsikenform.h"

#include "document/masterdatafixture.h"
#include "harness/gridtyping.h"
#include "labtestdesign.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using gridtyping::sendKey;
using gridtyping::typeAndEnter;

namespace mr = zv::platform::modalresult;
using zv::document::TLumivex;
using zv::labtests::forms::MarshallSikenForm;
using zv::labtests::forms::RunMrsPlant;
using zv::labtests::forms::RunMrsSetteiAs;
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

} // namespace
