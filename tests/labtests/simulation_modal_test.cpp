#include "labtests/forms/simulationforms.h"

#include "document/designsession.h"
#include "harness/gridtyping.h"
#include "labtestdesign.h"
#include "labtests/dareshiken.h"
#include "labtests/forms/dareshikenform.h"
#include "labtests/forms/kantaburosikenform.h"
#include "labtests/forms/marshallsikenform.h"
#include "labtests/forms/mitudosikenform.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "simulation_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QWindow>

// The simulation forms driven through their widgets while the sheet that opened them is
// shown modally, as the user meets them.
namespace {

using zv::document::TLumivex;
using zv::labtests::forms::TfMrsSim2;
using zv::labtests::forms::TFormHaisuiseiKantaburoSikenSim;
using zv::labtests::forms::TFormHaisuiseiMitudoSiken;
using zv::labtests::forms::TFormHaisuiseiMrsPlant;
using zv::labtests::forms::TFormHaisuiseiMrsSim;
using zv::platform::forms::StringGridView;

// A click delivered as the window system delivers it: to the window under the button,
// where a modal form blocks every window that is not its own or its child.
void clickThroughWindow(QWidget *button)
{
    QWidget *top = button->window();
    QWindow *window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF local = button->mapTo(top, button->rect().center());
    const QPointF global = button->mapToGlobal(button->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
}

template <class Form> Form *shownForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

QStringList popupItems(const StringGridView &view, bool visibleOnly)
{
    QStringList items;
    for (QAction *a : view.popupMenu()->actions())
        if (!visibleOnly || a->isVisible())
            items << a->text();
    return items;
}

class SimulationModalTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        before = zv::labtests::densitySheetSimulations();
        beforeMarshall = zv::labtests::marshallSheetSimulations();
        beforeCantabro = zv::labtests::cantabroSheetSimulation();
        zv::labtests::forms::installSimulations();
        zv::document::session().mixtureName = QStringLiteral("ABC");
        zv::document::session().mainWindowFrame = QRect(40, 30, 485, 400);
    }
    void TearDown() override
    {
        zv::labtests::forms::releaseSimulationForms();
        zv::labtests::setDensitySheetSimulations(before);
        zv::labtests::setMarshallSheetSimulations(beforeMarshall);
        zv::labtests::setCantabroSheetSimulation(beforeCantabro);
        zv::document::session().CurrentDoc = nullptr;
        zv::document::session().mainWindowFrame = QRect();
        SimulationTest::TearDown();
    }
    zv::labtests::DensitySheetSimulations *before = nullptr;
    zv::labtests::MarshallSheetSimulations *beforeMarshall = nullptr;
    zv::labtests::CantabroSheetSimulation *beforeCantabro = nullptr;
};

// The density sheet is modal; both of its simulation forms still take clicks and keys,
// fill the sheet and close with it, and outlive it.
TEST_F(SimulationModalTest, DensitySheetFormsTakeInputWhileTheSheetIsModal)
{
    TLumivex doc = labTestDesign();
    QPointer<TFormHaisuiseiMrsSim> range;
    QPointer<TfMrsSim2> target;
    {
        TFormHaisuiseiMitudoSiken sheet(&doc);
        sheet.logic().Open(0);
        sheet.setWindowModality(Qt::ApplicationModal);
        sheet.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &sheet);
        sheet.logic().SS1().setCell(2, 6, QStringLiteral("5.0"));
        sheet.logic().SS1().setCell(9, 9, QStringLiteral("2.485"));

        sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click(); // the modal sheet itself
        range = shownForm<TFormHaisuiseiMrsSim>();
        ASSERT_TRUE(range);
        // Placed level with the main window's top.
        EXPECT_EQ(range->frameGeometry().top(), 30);
        auto *grid = range->findChild<StringGridView *>(QStringLiteral("SS1"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(popupItems(*grid, true), (QStringList{QStringLiteral("コピー(&C)"), QStringLiteral("切り取り(&X)"),
                                                        QStringLiteral("貼り付け(&V)")}));
        EXPECT_EQ(popupItems(*grid, false).last(), QStringLiteral("削除(&D)"));
        // The ranges are typed.
        gridtyping::typeAndEnter(*grid, 4, 8, QStringLiteral("1000"));
        gridtyping::typeAndEnter(*grid, 5, 8, QStringLiteral("10.16"));
        EXPECT_EQ(range->logic().SS1().cell(4, 8), QStringLiteral("1000"));
        clickThroughWindow(range->findChild<QPushButton *>(QStringLiteral("BitBtn1")));
        EXPECT_EQ(sheet.logic().SS1().cell(4, 4), QStringLiteral("1000.0"));
        EXPECT_EQ(sheet.logic().SS1().cell(5, 4), QStringLiteral("10.16"));

        sheet.findChild<QPushButton *>(QStringLiteral("BitBtn5"))->click(); // the modal sheet itself
        target = shownForm<TfMrsSim2>();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->frameGeometry().top(), 30);
        auto &t = target->logic();
        t.SS6.setCell(3, 1, QStringLiteral("1010"));
        t.SS6.setCell(4, 1, QStringLiteral("10.16"));
        clickThroughWindow(target->findChild<QPushButton *>(QStringLiteral("BitBtn1")));
        EXPECT_EQ(sheet.logic().SS1().cell(4, 4), QStringLiteral("1010.0"));

        sheet.close();
        EXPECT_FALSE(range->isVisible());
        EXPECT_FALSE(target->isVisible());
    }
    // The sheet is gone; the forms of the whole run are not.
    ASSERT_TRUE(range);
    ASSERT_TRUE(target);
    EXPECT_EQ(range->parentWidget(), nullptr);
    EXPECT_FALSE(range->logic().hasTarget());
}

// The target form: Enter in a target grid recomputes its computed columns, "コンパクト"
// hides the tabs and the status bar and toggles the height between 470 and 150, and the
// pop-up menus of SS1 and SS2 hold the clipboard items.
TEST_F(SimulationModalTest, TargetFormEnterRecomputesAndCompactToggles)
{
    TLumivex doc = labTestDesign();
    TFormHaisuiseiMitudoSiken sheet(&doc);
    sheet.logic().Open(0);
    sheet.setWindowModality(Qt::ApplicationModal);
    sheet.show();
    sheet.findChild<QPushButton *>(QStringLiteral("BitBtn5"))->click(); // the modal sheet itself
    TfMrsSim2 *target = shownForm<TfMrsSim2>();
    ASSERT_NE(target, nullptr);
    auto &t = target->logic();

    auto *ss2 = target->findChild<StringGridView *>(QStringLiteral("SS2"));
    ASSERT_NE(ss2, nullptr);
    gridtyping::typeAndEnter(*ss2, 2, 1, QStringLiteral("5.0"));
    gridtyping::typeAndEnter(*ss2, 3, 1, QStringLiteral("2.000"));
    gridtyping::typeAndEnter(*ss2, 4, 1, QStringLiteral("20.0"));
    // VA = 2.000 × 5.0 / 1.03 = 9.71; saturation 9.71 / (20.0 + 9.71) × 100
    EXPECT_EQ(t.SS2.cell(6, 1), QStringLiteral("32.7"));
    gridtyping::typeAndEnter(*ss2, 4, 1, QStringLiteral("10.0"));
    EXPECT_EQ(t.SS2.cell(6, 1), QStringLiteral("49.3"));

    EXPECT_EQ(popupItems(*ss2, true), (QStringList{QStringLiteral("コピー(&C)"), QStringLiteral("切り取り(&X)"),
                                                   QStringLiteral("貼り付け(&V)")}));
    auto *ss1 = target->findChild<StringGridView *>(QStringLiteral("SS1"));
    ASSERT_NE(ss1, nullptr);
    EXPECT_EQ(popupItems(*ss1, true).size(), 4);
    EXPECT_TRUE(target->findChild<StringGridView *>(QStringLiteral("SS3"))->popupMenu()->isEmpty());

    EXPECT_EQ(target->height(), TfMrsSim2::FullHeight);
    auto *compact = target->findChild<QPushButton *>(QStringLiteral("BitBtn4"));
    clickThroughWindow(compact);
    EXPECT_TRUE(target->isCompact());
    EXPECT_FALSE(target->findChild<QTabWidget *>()->isVisible());
    EXPECT_FALSE(target->findChild<QStatusBar *>()->isVisible());
    EXPECT_EQ(target->height(), TfMrsSim2::CompactHeight);
    clickThroughWindow(compact);
    EXPECT_FALSE(target->isCompact());
    EXPECT_EQ(target->height(), TfMrsSim2::FullHeight);
    sheet.close();
}

// The plant Marshall sheet: the range form's column-5 heading follows the caliper
// method of the design whenever the form becomes active.
TEST_F(SimulationModalTest, MarshallRangeHeadingFollowsTheCaliperMethod)
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.Mrs_Nogisu = false;
    zv::document::session().CurrentDoc = &doc;
    TFormHaisuiseiMrsPlant sheet;
    sheet.setWindowModality(Qt::ApplicationModal);
    sheet.show();
    sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click(); // the modal sheet itself
    TFormHaisuiseiMrsSim *range = shownForm<TFormHaisuiseiMrsSim>();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->logic().SS1().cell(5, 0), QStringLiteral("空中重量と表乾重量の差"));
    doc.IHaigosekkei.Mrs_Nogisu = true;
    range->activated();
    EXPECT_EQ(range->logic().SS1().cell(5, 0), QStringLiteral("供試体直径"));
    sheet.close();
    EXPECT_FALSE(range->isVisible());
}

// The Cantabro sheet is modal; its simulation form takes the click on "実行".
TEST_F(SimulationModalTest, CantabroFormTakesInputWhileTheSheetIsModal)
{
    TLumivex doc = labTestDesign();
    zv::labtests::forms::TFormHaisuiseiKantaburoSiken sheet(&doc);
    sheet.logic().FormClear();
    sheet.logic().Number = 0;
    sheet.logic().RadioGroup1 = 1;
    sheet.setWindowModality(Qt::ApplicationModal);
    sheet.show();
    sheet.logic().simulationCommand();
    auto *form = shownForm<TFormHaisuiseiKantaburoSikenSim>();
    ASSERT_NE(form, nullptr);
    auto *grid = form->findChild<StringGridView *>(QStringLiteral("SS1"));
    ASSERT_NE(grid, nullptr);
    gridtyping::typeAndEnter(*grid, 2, 1, QStringLiteral("4.5"));
    clickThroughWindow(form->findChild<QPushButton *>(QStringLiteral("BitBtn1")));
    EXPECT_EQ(sheet.logic().SS1().cell(1, 3), QStringLiteral("4.5"));
    sheet.close();
    EXPECT_FALSE(form->isVisible());
}

// A simulation form opened from a sheet and closed with nothing typed or run leaves the
// sheet as it was: closing the sheet asks nothing (the Marshall sheet's range simulation
// and the low-temperature Cantabro simulation).
TEST_F(SimulationModalTest, ASimulationOpenedAndClosedLeavesItsSheetUnchanged)
{
    TLumivex doc = labTestDesign();
    zv::platform::ScriptedDialogs dialogs;
    {
        zv::labtests::forms::TFormHaisuiseiMrsSetteiAs sheet(&doc, nullptr);
        sheet.setWindowModality(Qt::ApplicationModal);
        sheet.show();
        sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click(); // ｼﾐｭﾚｰｼｮﾝ1
        auto *form = shownForm<TFormHaisuiseiMrsSim>();
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(sheet.holdsChanges());
        form->close();
        EXPECT_FALSE(sheet.holdsChanges());
        sheet.close();
        EXPECT_FALSE(sheet.isVisible());
    }
    {
        zv::labtests::forms::TFormHaisuiseiKantaburoSiken sheet(&doc);
        sheet.logic().Teion = true;
        sheet.setWindowModality(Qt::ApplicationModal);
        sheet.show();
        sheet.findChild<QPushButton *>(QStringLiteral("BitBtn7"))->click(); // シミュレーション
        auto *form = shownForm<TFormHaisuiseiKantaburoSikenSim>();
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(sheet.holdsChanges());
        form->close();
        sheet.close();
        EXPECT_FALSE(sheet.isVisible());
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.calls().value(0).text.toStdString();
}

} // namespace

namespace {

// Without a mixture name nothing is loaded or saved, but "実行" still generates from the
// cells shown.
TEST_F(SimulationModalTest, DrainDownFormWithoutAMixtureNameGeneratesFromTheCellsShown)
{
    TLumivex doc = labTestDesign();
    zv::document::session().CurrentDoc = &doc;
    zv::document::session().mixtureName.clear();
    zv::labtests::forms::TfDareShiken sheet;
    sheet.setNumber(0);
    sheet.setWindowModality(Qt::ApplicationModal);
    sheet.show();
    sheet.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    auto *form = sheet.findChild<zv::labtests::forms::TFormHaisuiseiDareSikenSim *>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->logic().ComboBox1, QString());
    auto *grid = form->findChild<StringGridView *>(QStringLiteral("SS1"));
    ASSERT_NE(grid, nullptr);
    gridtyping::typeAndEnter(*grid, 2, 1, QStringLiteral("4.5"));
    gridtyping::typeAndEnter(*grid, 3, 1, QStringLiteral("200"));
    gridtyping::typeAndEnter(*grid, 4, 1, QStringLiteral("1000"));
    gridtyping::typeAndEnter(*grid, 5, 1, QStringLiteral("0.2"));
    clickThroughWindow(form->findChild<QPushButton *>(QStringLiteral("BitBtn1")));
    EXPECT_EQ(sheet.logic().grid().cell(1, 2), QStringLiteral("4.5"));
    EXPECT_EQ(sheet.logic().grid().cell(2, 2), QStringLiteral("200.0"));
    sheet.close();
}

} // namespace
