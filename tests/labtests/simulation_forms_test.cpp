#include "labtests/forms/simulationforms.h"

#include "document/designsession.h"
#include "harness/gridtyping.h"
#include "labtestdesign.h"
#include "labtests/dareshiken.h"
#include "labtests/forms/dareshikenform.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/simfiles.h"
#include "platform/forms/stringgridview.h"
#include "simulation_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace {

using zv::document::TLumivex;
using zv::labtests::KantaburoRangeSimulation;
using zv::labtests::MitudoSikenLogic;
using zv::labtests::ReadSimDataFile;
using zv::labtests::forms::TfMrsSim2;
using zv::labtests::forms::TFormHaisuiseiMrsSim;
using zv::platform::StringGrid;
using zv::platform::forms::StringGridView;

class SimulationFormsTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        before = zv::labtests::densitySheetSimulations();
        beforeMarshall = zv::labtests::marshallSheetSimulations();
        beforeCantabro = zv::labtests::cantabroSheetSimulation();
        zv::labtests::forms::installSimulations();
    }
    void TearDown() override
    {
        zv::labtests::forms::releaseSimulationForms();
        zv::labtests::setDensitySheetSimulations(before);
        zv::labtests::setMarshallSheetSimulations(beforeMarshall);
        zv::labtests::setCantabroSheetSimulation(beforeCantabro);
        zv::labtests::forms::TfDareShiken::setSimulationOpener(nullptr);
        SimulationTest::TearDown();
    }
    template <class Form> Form *shownForm()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<Form *>(w); form && form->isVisible())
                return form;
        return nullptr;
    }
    zv::labtests::DensitySheetSimulations *before = nullptr;
    zv::labtests::MarshallSheetSimulations *beforeMarshall = nullptr;
    zv::labtests::CantabroSheetSimulation *beforeCantabro = nullptr;
};

// The density sheet's buttons open the installed forms for its gradation; the range form
// fills the sheet, and both forms close with the sheet.
TEST_F(SimulationFormsTest, DensitySheetOpensAndClosesBothForms)
{
    TLumivex doc = labTestDesign();
    zv::document::session().mixtureName = QStringLiteral("ABC");
    MitudoSikenLogic sheet(&doc);
    sheet.Open(2);
    sheet.formShown();
    sheet.SS1().setCell(2, 6, QStringLiteral("5.0"));
    sheet.SS1().setCell(9, 9, QStringLiteral("2.485"));

    sheet.simulation1Command();
    TFormHaisuiseiMrsSim *range = shownForm<TFormHaisuiseiMrsSim>();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->logic().ComboBox1, QStringLiteral("ABC"));
    EXPECT_FALSE(range->logic().SS1().isRowHidden(28));
    EXPECT_TRUE(range->logic().SS1().isRowHidden(18));
    range->logic().SS1().setCell(4, 28, QStringLiteral("1000"));
    range->logic().SS1().setCell(5, 28, QStringLiteral("10.16"));
    range->logic().Execute();
    EXPECT_EQ(sheet.SS1().cell(4, 4), QStringLiteral("1000.0"));

    sheet.simulation2Command();
    TfMrsSim2 *target = shownForm<TfMrsSim2>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->logic().ID, 2);
    EXPECT_TRUE(target->logic().SS8.isChecked(1, 1));

    sheet.formClosed();
    EXPECT_FALSE(range->isVisible());
    EXPECT_FALSE(target->isVisible());
    EXPECT_FALSE(range->logic().SS1().isColHidden(3)); // shown again on close
    EXPECT_FALSE(range->logic().hasTarget());
    EXPECT_FALSE(target->logic().hasTarget());
}

// The drain-down sheet's "シミュレーション" creates the form for its gradation, which fills
// that sheet; closing the sheet deletes the form.
TEST_F(SimulationFormsTest, DrainDownSheetOwnsItsSimulationForm)
{
    TLumivex doc = labTestDesign();
    zv::document::session().CurrentDoc = &doc;
    zv::document::session().mixtureName = QStringLiteral("ABC");
    QPointer<zv::labtests::forms::TFormHaisuiseiDareSikenSim> form;
    {
        zv::labtests::forms::TfDareShiken sheet;
        sheet.setNumber(2);
        sheet.show();
        auto *button = sheet.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(button->isEnabled());
        button->click();
        form = sheet.findChild<zv::labtests::forms::TFormHaisuiseiDareSikenSim *>();
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->logic().ComboBox1, QStringLiteral("ABC3"));
        form->logic().SS1().setCell(2, 1, QStringLiteral("4.5"));
        form->logic().Execute();
        EXPECT_EQ(sheet.logic().grid().cell(1, 2), QStringLiteral("4.5"));
        sheet.done(0);
        EXPECT_TRUE(form.isNull());
    }
    zv::document::session().CurrentDoc = nullptr;
}

// The Cantabro sheet's button shows the one form for the sheet's gradation and style;
// the sheet's closing closes it and ends its hold on the sheet.
TEST_F(SimulationFormsTest, CantabroSheetOpensAndClosesItsForm)
{
    TLumivex doc = labTestDesign();
    zv::document::session().mixtureName = QStringLiteral("ABC");
    zv::labtests::KantaburoSikenLogic sheet(&doc);
    sheet.FormClear();
    sheet.Number = 1;
    sheet.RadioGroup1 = 1;
    sheet.simulationCommand();
    auto *form = shownForm<zv::labtests::forms::TFormHaisuiseiKantaburoSikenSim>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("カンタブロ試験シミュレーション設定"));
    EXPECT_EQ(form->logic().ComboBox1, QStringLiteral("ABC2"));
    EXPECT_FALSE(form->logic().SS1().isColHidden(5));
    EXPECT_TRUE(form->logic().hasTarget());

    sheet.formClosed();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->logic().hasTarget());
}

// Ranges typed into the Cantabro form and closed with "閉じる" are kept for the run:
// the form opened again shows them (the file still holds only what was saved), and "実行"
// saves them.  The form opens at its first columns whatever was current when it closed,
// and its "理論密度" column, filled from the sheet, takes no typing.  Another gradation
// shows its own ranges.
TEST_F(SimulationFormsTest, CantabroFormKeepsTypedRangesAndOpensAtItsFirstColumn)
{
    TLumivex doc = labTestDesign();
    zv::document::session().mixtureName = QStringLiteral("ABC");
    zv::labtests::KantaburoSikenLogic sheet(&doc);
    sheet.FormClear();
    sheet.RadioGroup1 = 1;
    sheet.SS1().setCell(5, 6, QStringLiteral("2.480"));
    sheet.simulationCommand();
    auto *form = shownForm<zv::labtests::forms::TFormHaisuiseiKantaburoSikenSim>();
    ASSERT_NE(form, nullptr);
    form->resize(300, form->height()); // narrower than the grid: it scrolls sideways
    auto *view = form->findChild<StringGridView *>(QStringLiteral("SS1"));
    ASSERT_NE(view, nullptr);
    StringGrid &g = form->logic().SS1();
    EXPECT_EQ(g.cell(5, 1), QStringLiteral("2.480"));

    gridtyping::typeAndEnter(*view, 2, 1, QStringLiteral("4.4_5.0"));
    gridtyping::typeAndEnter(*view, 7, 1, QStringLiteral("15_20"));
    // The theoretical density takes no key: no editor opens and the cell stays.
    view->setFocus();
    g.setCurrentCell(5, 1);
    gridtyping::sendKey(view, Qt::Key_9, QStringLiteral("9"));
    EXPECT_EQ(view->viewport()->findChild<QLineEdit *>(), nullptr);
    EXPECT_EQ(g.cell(5, 1), QStringLiteral("2.480"));
    g.setCurrentCell(7, 3);
    view->scrollTo(g.index(3, 7));
    EXPECT_GT(view->horizontalScrollBar()->value(), 0);

    form->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
    EXPECT_FALSE(form->isVisible());
    const int line = KantaburoRangeSimulation::fileLine(2, 1);
    EXPECT_EQ(ReadSimDataFile(QStringLiteral("ABC1")).at(line), QString()) << "closing saves nothing";

    sheet.simulationCommand();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("4.4_5.0"));
    EXPECT_EQ(g.cell(7, 1), QStringLiteral("15_20"));
    EXPECT_EQ(gridtyping::currentCell(*view), QStringLiteral("2,1"));
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->minimum());

    // Another gradation has ranges of its own.
    form->close();
    sheet.Number = 1;
    sheet.simulationCommand();
    EXPECT_EQ(form->logic().ComboBox1, QStringLiteral("ABC2"));
    EXPECT_EQ(g.cell(2, 1), QString());
    form->close();

    sheet.Number = 0;
    sheet.simulationCommand();
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("4.4_5.0"));
    form->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click(); // 実行
    EXPECT_EQ(ReadSimDataFile(QStringLiteral("ABC1")).at(line), QStringLiteral("4.4_5.0"));
    EXPECT_EQ(sheet.SS1().cell(1, 3), QStringLiteral("4.7")); // the middle of 4.4_5.0
    sheet.formClosed();
}

} // namespace
