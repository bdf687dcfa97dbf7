#include "labtests/forms/tousuisikenform.h"

#include "harness/gridtyping.h"
#include "permeabilityfixture.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "platform/placement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace {

namespace mr = zv::platform::modalresult;
using zv::labtests::PermeabilitySheet;
using zv::labtests::forms::PermeabilitySheetForm;
using zv::labtests::forms::TfHaisuiseiTousuiSiken2;
using zv::labtests::forms::TFormHaisuiseiTousuiSiken;
using zv::platform::forms::ScriptedModals;

using PermeabilityFormTest = PermeabilityTest;

// A step that finds the set binder content in Edit1, which takes no typing (it is filled
// again at every showing), types a thickness and presses a button.
ScriptedModals::Step typeAndPress(const char *thickness, const char *button)
{
    return [thickness, button](QDialog &dialog) {
        dialog.show();
        auto *binder = dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        EXPECT_TRUE(binder->isReadOnly());
        EXPECT_EQ(binder->text(), QStringLiteral("4.8"));
        PermeabilitySheet &sheet = static_cast<PermeabilitySheetForm &>(dialog).sheet();
        sheet.SS1().setCell(sheet.firstSpecimenCol(), 1, QString::fromLatin1(thickness));
        dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        return dialog.result();
    };
}

// "次へ＞" stores the sheet into its test and closes with OK; "＜戻る" closes with Yes and
// stores nothing but the area decimals, which every calculation writes.
TEST_F(PermeabilityFormTest, NextStoresAndBackDoesNot)
{
    doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("4.8");
    ScriptedModals modals;
    modals.push(typeAndPress("5.1", "BitBtn2"));
    modals.push(typeAndPress("5.2", "BitBtn1"));
    modals.push(typeAndPress("5.3", "BitBtn1"));
    {
        TFormHaisuiseiTousuiSiken back;
        EXPECT_EQ(back.showModal(), mr::Yes);
    }
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.Asryo, QString());
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.HeikinAtu[0], QString());
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.DanmenKeta, QStringLiteral("1"));
    {
        TFormHaisuiseiTousuiSiken next;
        EXPECT_EQ(next.showModal(), mr::Ok);
    }
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.Asryo, QStringLiteral("4.8"));
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.HeikinAtu[0], QStringLiteral("5.2"));
    {
        TfHaisuiseiTousuiSiken2 next2;
        EXPECT_EQ(next2.showModal(), mr::Ok);
        EXPECT_EQ(modals.shown().last(), QStringLiteral("fHaisuiseiTousuiSiken2"));
    }
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken2.Asryo, QStringLiteral("4.8"));
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken2.HeikinAtu[0], QStringLiteral("5.3"));
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.HeikinAtu[0], QStringLiteral("5.2"));
}

// A stored cell that holds no number is named when the form is shown and again at
// "次へ＞", which stores it as it stands.
TEST_F(PermeabilityFormTest, CellsThatHoldNoNumberAreNamedWhenShownAndAtNext)
{
    doc.IHaigosekkei.TousuiSiken.HeikinAtu[1] = QStringLiteral("5.0 cm");
    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        return dialog.result();
    });
    TFormHaisuiseiTousuiSiken form;
    EXPECT_EQ(form.showModal(), mr::Ok);
    ASSERT_EQ(dialogs.calls().size(), 2);
    for (const auto &call : dialogs.calls())
        EXPECT_TRUE(call.text.contains(QStringLiteral("①供試体の平均厚さ（供試体2）「5.0 cm」")))
            << call.text.toStdString();
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.HeikinAtu[1], QStringLiteral("5.0 cm"));
}

// The simulation form is created when the sheet is shown, shown by "シミュレーション"
// without blocking, and released when the sheet closes; without one installed the button
// does nothing.
TEST_F(PermeabilityFormTest, SimulationFormLivesWhileTheSheetIsShown)
{
    PermeabilitySheet *given = nullptr;
    QPointer<QWidget> created;
    TFormHaisuiseiTousuiSiken::setSimulationFactory([&](PermeabilitySheet &sheet, QWidget *owner) {
        given = &sheet;
        created = new QWidget(owner, Qt::Window);
        return created.data();
    });
    ScriptedModals modals;
    bool shownBySheet = false;
    modals.push([&](QDialog &dialog) {
        dialog.show();
        auto &form = static_cast<TFormHaisuiseiTousuiSiken &>(dialog);
        EXPECT_EQ(form.simulationForm(), created.data());
        EXPECT_FALSE(created->isVisible());
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        shownBySheet = created->isVisible();
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
        return dialog.result();
    });
    TFormHaisuiseiTousuiSiken form;
    EXPECT_EQ(form.showModal(), mr::Yes);
    EXPECT_EQ(given, &form.sheet());
    EXPECT_TRUE(shownBySheet);
    EXPECT_TRUE(created.isNull());
    EXPECT_EQ(form.simulationForm(), nullptr);
    TFormHaisuiseiTousuiSiken::setSimulationFactory({});

    TfHaisuiseiTousuiSiken2 second;
    modals.push([](QDialog &dialog) {
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        return mr::Cancel;
    });
    EXPECT_EQ(second.showModal(), mr::Cancel);
    EXPECT_EQ(second.simulationForm(), nullptr);
}

// "試験者" takes the name of the tester form closed with OK.
TEST_F(PermeabilityFormTest, TesterButtonTakesTheChosenName)
{
    ScriptedModals modals;
    QString shownInBox;
    modals.push([&](QDialog &dialog) {
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        shownInBox = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText();
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        return dialog.result();
    });
    modals.push([](QDialog &dialog) { // the tester form
        dialog.show();
        dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("髙橋"));
        dialog.findChild<QPushButton *>(QStringLiteral("AdoptButton"))->click();
        return dialog.result();
    });
    TfHaisuiseiTousuiSiken2 form;
    EXPECT_EQ(form.showModal(), mr::Ok);
    EXPECT_EQ(modals.shown(), (QStringList{"fHaisuiseiTousuiSiken2", "fShimei"}));
    EXPECT_EQ(shownInBox, QStringLiteral("髙橋"));
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken2.Sikensya, QStringLiteral("髙橋"));
}

// The up-down of the area decimals recomputes the sheet and follows the design.
TEST_F(PermeabilityFormTest, UpDownChangesTheAreaDecimals)
{
    doc.IHaigosekkei.TousuiSiken.HeikinChokkei[1] = QStringLiteral("10.0");
    doc.IHaigosekkei.TousuiSiken.DanmenKeta = QStringLiteral("2");
    TFormHaisuiseiTousuiSiken form;
    auto *upDown = form.findChild<QSpinBox *>(QStringLiteral("UpDown1"));
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(upDown->value(), 2);
    form.show();
    EXPECT_EQ(form.logic().SS1().cell(3, 3), QStringLiteral("78.54"));
    upDown->setValue(1);
    EXPECT_EQ(form.logic().SS1().cell(3, 3), QStringLiteral("78.5"));
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.DanmenKeta, QStringLiteral("1"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edit3"))->text(), QString());
    form.hide();
}

// Enter moves down the specimen's column over the computed rows, so the inputs of a
// specimen are typed one after the other.
TEST_F(PermeabilityFormTest, EnterMovesToTheNextInputRow)
{
    using Logic = zv::labtests::TousuiSikenLogic;
    TFormHaisuiseiTousuiSiken form;
    form.show();
    auto &view = form.SS1View();
    view.grid().setCurrentCell(3, Logic::RowThickness);
    for (const char *value : {"5.0", "10.0", "20"})
        gridtyping::typeAndEnter(view, QString::fromLatin1(value));
    EXPECT_EQ(form.logic().SS1().cell(3, Logic::RowThickness), QStringLiteral("5.0"));
    EXPECT_EQ(form.logic().SS1().cell(3, Logic::RowDiameter), QStringLiteral("10.0"));
    EXPECT_EQ(form.logic().SS1().cell(3, Logic::RowArea), QStringLiteral("78.5")); // computed, passed over
    EXPECT_EQ(form.logic().SS1().cell(3, Logic::RowWaterHead), QStringLiteral("20"));
    EXPECT_EQ(gridtyping::currentCell(view), QStringLiteral("3,%1").arg(Logic::RowTime));
    form.hide();
}

// Closed by its close box or by Escape after something was typed, the sheet asks whether
// to keep it: Yes stores what "次へ＞" stores, No discards it, Cancel leaves the sheet open.
// A sheet without changes closes without a question.
TEST_F(PermeabilityFormTest, ClosingWithChangesAsksWhetherToKeepThem)
{
    struct Case {
        int answer; // None: no question expected
        bool typed;
        bool escape;
        bool closed;
        QString stored; // the thickness of specimen 1
    };
    const Case cases[] = {
        {mr::Yes, true, false, true, QStringLiteral("5.2")},
        {mr::Yes, true, true, true, QStringLiteral("5.2")},
        {mr::No, true, false, true, QString()},
        {mr::Cancel, true, true, false, QString()},
        {mr::None, false, true, true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer * 10 + int(c.escape));
        doc.IHaigosekkei.TousuiSiken.HeikinAtu[0].clear();
        zv::platform::ScriptedDialogs dialogs;
        if (c.answer != mr::None)
            dialogs.answerButton(c.answer);
        TFormHaisuiseiTousuiSiken sheet;
        sheet.show();
        if (c.typed)
            sheet.sheet().SS1().setCell(sheet.sheet().firstSpecimenCol(), 1, QStringLiteral("5.2"));
        if (c.escape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&sheet, &escape);
        } else {
            sheet.close();
        }
        EXPECT_EQ(dialogs.calls().size(), c.answer == mr::None ? 0 : 1);
        if (!dialogs.calls().isEmpty()) {
            EXPECT_EQ(dialogs.calls().front().text, QStringLiteral("変更を保存しますか？"));
        }
        EXPECT_EQ(sheet.isVisible(), !c.closed);
        EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.HeikinAtu[0], c.stored);
        sheet.hide();
    }
}

// Shown, the sheet stands level with the main window's top, against its right edge; it
// does not move back there when it is activated again.
TEST_F(PermeabilityFormTest, PlacedAgainstTheMainWindow)
{
    const QRect mainFrame(20, 40, 760, 540); // inside the offscreen 800 x 600 screen
    zv::document::session().mainWindowFrame = mainFrame;
    TfHaisuiseiTousuiSiken2 form;
    form.show();
    EXPECT_EQ(form.frameGeometry().topLeft(), zv::platform::topRightOf(mainFrame, form.frameGeometry().size()));
    form.move(3, 4);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(3, 4));
    EXPECT_TRUE(form.SS1View().grid().cell(2, 1) == QStringLiteral("供試体平均厚さ cm"));
    form.hide();
}

} // namespace
