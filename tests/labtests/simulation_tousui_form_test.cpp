/*
 * Drives the two permeability sheets as dialogs and checks that each brings up its own simulation
 * form. A scripted handler is queued before showModal and stands in for the user: it shows the
 * sheet, works its widgets and returns the modal result. The first test follows a full pass, from
 * a settings file through the form and the sheet's cells back to the file; the second checks just
 * the form's type. The fixture installs the simulations before each test and removes them
 * afterwards.
 */
#include "labtests/forms/simulationforms.h"
#include "labtests/forms/tousuisikenform.h"
#include "labtests/simfiles.h"

#include "harness/gridtyping.h"
#include "permeabilityfixture.h"
#include "platform/modalresult.h"
#include "simulation_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {

namespace mr = zv::platform::modalresult;
using zv::labtests::TousuiSikenLogic;
using zv::labtests::forms::TfHaisuiseiTousuiSiken2;
using zv::labtests::forms::TFormHaisuiseiTousuiSiken;
using zv::labtests::forms::TFormHaisuiseiTousuiSikenSim;
using zv::labtests::forms::TFormHaisuiseiTousuiSikenSim2;
using zv::platform::forms::ScriptedModals;

class TousuiSimulationFormTest : public PermeabilityTest {
protected:
    void SetUp() override
    {
        PermeabilityTest::SetUp();
        zv::document::DataPath = folder.path() + QLatin1Char('/');
        zv::labtests::forms::installSimulations();
    }
    void TearDown() override
    {
        zv::labtests::forms::releaseSimulationForms();
        // The factories are set through static functions, so they belong to the classes and would
        // carry over into later tests in the same process unless emptied here.
        TFormHaisuiseiTousuiSiken::setSimulationFactory({});
        TfHaisuiseiTousuiSiken2::setSimulationFactory({});
        PermeabilityTest::TearDown();
    }
    CyclingRandom middle{{0.5}};
    // Must stay declared after middle: members are built in order and destroyed in reverse, so the
    // source it refers to outlives it.
    zv::platform::ScopedRandomSource scopedRandom{middle};
};

// The installed form loads the mixture name's settings when the sheet's button shows it,
// takes typed ranges and clicks while the sheet is modal, fills the sheet with "OK" and
// goes with the sheet.
TEST_F(TousuiSimulationFormTest, FirstSheetShowsFillsAndReleasesItsForm)
{
    zv::document::session().mixtureName = QStringLiteral("ABC");
    QStringList lines(zv::labtests::SimDataLineCount);
    const char *ranges[] = {"5", "10", "30", "20", "0.01", "15", "1"};
    for (int i = 0; i < 7; ++i)
        lines[250 + i] = QString::fromUtf8(ranges[i]);
    zv::labtests::WriteSimDataFile(QStringLiteral("ABC"), lines);

    // Declared outside the handler because it is checked after showModal returns; QPointer turns
    // null once the form is deleted.
    QPointer<TFormHaisuiseiTousuiSikenSim> sim;
    ScriptedModals modals;
    modals.push([&](QDialog &dialog) {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        auto &form = static_cast<TFormHaisuiseiTousuiSiken &>(dialog);
        sim = qobject_cast<TFormHaisuiseiTousuiSikenSim *>(form.simulationForm());
        // EXPECT with an explicit return, since ASSERT cannot be used in a lambda that returns a
        // value.
        EXPECT_NE(sim, nullptr);
        if (!sim)
            return mr::Cancel;
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        EXPECT_TRUE(sim->isVisible());
        EXPECT_EQ(sim->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("15"));
        EXPECT_EQ(sim->logic().SS1().cell(1, 5), QStringLiteral("0.01"));
        // Differs in text from the "1" in the file, so the final check can tell a saved value from
        // the seeded one.
        sim->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("1.000"));
        auto *grid = sim->findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS1"));
        EXPECT_NE(grid, nullptr);
        if (grid)
            gridtyping::typeAndEnter(*grid, 1, 1, QStringLiteral("6"));
        QPushButton *ok = sim->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        // The event goes to the form's window, so the button's centre is mapped to the form's
        // coordinates.
        const QPointF local = ok->mapTo(sim, ok->rect().center());
        const QPointF global = ok->mapToGlobal(ok->rect().center());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, local, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(sim->windowHandle(), &click); // as the window system delivers it
        }
        EXPECT_EQ(form.logic().SS1().cell(2, TousuiSikenLogic::RowThickness), QStringLiteral("6.00"));
        EXPECT_EQ(form.logic().SS1().cell(4, TousuiSikenLogic::RowCorrection), QStringLiteral("1.000"));
        // With thickness 6 the volume is about 0.01 × 30 × 78.54 × 20 / (1 × 6) = 78.5.
        EXPECT_FALSE(form.logic().SS1().cell(4, TousuiSikenLogic::RowOverflow).isEmpty());
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
        return dialog.result();
    });
    TFormHaisuiseiTousuiSiken form;
    EXPECT_EQ(form.showModal(), mr::Yes);
    EXPECT_TRUE(sim.isNull());
    EXPECT_EQ(zv::labtests::ReadSimDataFile(QStringLiteral("ABC")).at(256), QStringLiteral("1.000"));
}

TEST_F(TousuiSimulationFormTest, SecondSheetGetsTheSecondForm)
{
    ScriptedModals modals;
    // Starts false, so the test also fails if the handler never runs.
    bool second = false;
    modals.push([&](QDialog &dialog) {
        dialog.show();
        second = qobject_cast<TFormHaisuiseiTousuiSikenSim2 *>(
                     static_cast<TfHaisuiseiTousuiSiken2 &>(dialog).simulationForm()) != nullptr;
        return mr::Cancel;
    });
    TfHaisuiseiTousuiSiken2 form;
    form.showModal();
    EXPECT_TRUE(second);
}

} // namespace
