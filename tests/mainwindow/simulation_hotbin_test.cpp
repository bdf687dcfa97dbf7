#include "mainwindow/simulation_hotbin.h"
#include "mainwindow/step16_hotbinhaigo.h"

#include "mainwindow/forms/simulation_hotbinform.h"
#include "mainwindow/forms/step16_hotbinhaigoform.h"

#include "document/datapath.h"
#include "labtests/simfiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/randomsource.h"
#include "stepformfixture.h"
#include "support/sievetable.h"
#include "support/typednumbers.h"

#include "harness/gridtyping.h"
#include "platform/forms/stringgridview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <vector>

namespace {

using zv::mainwindow::HotBinHaigoSimulation;
using zv::platform::StringGrid;

// Draws the middle of every range.
class MiddleRandom : public zv::platform::RandomSource {
public:
    double next() override { return 0.5; }
};

// Sieve indices with a limit: 19.0, 13.2, 4.75, 2.36 and 0.075 mm (the pan has none).
constexpr int k19 = 8, k13 = 9, k475 = 11, k236 = 12, k0075 = 18;

std::array<QString, 6> sixBins()
{
    return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
            QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
}

// A plant with a gap in its bin names: "1号ビン", none, "3号ビン", a blank name.
class HotBinSimulationTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        // DataPath ends with its separator: file names are appended to it.
        zv::document::DataPath = folder.path() + QLatin1Char('/');
        zv::document::session().mixtureName = QStringLiteral("ABC");
        for (int k : {k19, k13, k475, k236, k0075})
            doc.RKikaku.Kikakuchi[static_cast<size_t>(k - 1)] = QStringLiteral("10_20");
        doc.Plant.BinName[0] = {QStringLiteral("1号ビン"), QString(), QStringLiteral("3号ビン"),
                                QStringLiteral(" "),       QString(), QString()};
    }
    void TearDown() override
    {
        zv::document::DataPath.clear();
        zv::document::session().mixtureName.clear();
        StepFormTest::TearDown();
    }
    QTemporaryDir folder;
    MiddleRandom middle;
    zv::platform::ScopedRandomSource scopedRandom{middle};
};

TEST_F(HotBinSimulationTest, LayoutFollowsTheStandardAndTheNamedBins)
{
    HotBinHaigoSimulation sim;
    EXPECT_EQ(sim.SS1().colCount(), 7);
    EXPECT_EQ(sim.SS1().rowCount(), 21);
    sim.formShown(doc);
    const StringGrid &g = sim.SS1();
    EXPECT_EQ(sim.ComboBox1, QStringLiteral("ABC"));
    EXPECT_EQ(g.colCount(), 3);
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(1, 0), QStringLiteral("1号ビン"));
    EXPECT_EQ(g.cell(2, 0), QStringLiteral("3号ビン"));
    EXPECT_EQ(g.cell(0, 1), zv::support::GetFuruiName(k19));
    EXPECT_EQ(g.cell(0, 5), zv::support::GetFuruiName(k0075));
    EXPECT_EQ(sim.binOfColumn(2), 3);
    const std::array<bool, 6> ticked{true, false, true, false, false, false};
    EXPECT_EQ(sim.CheckBox, ticked);
    // Merely showing creates the range file of the mixture name.
    EXPECT_EQ(zv::labtests::MakeSimList(), QStringList{QStringLiteral("ABC")});

    doc.Plant.BinName[0] = sixBins();
    sim.formShown(doc);
    EXPECT_EQ(sim.SS1().colCount(), 7);
}

// Lines are keyed by sieve index and grid column; sieves without a limit and columns
// beyond the named bins keep their lines.
TEST_F(HotBinSimulationTest, FileBlockByIndexOfTheSieve)
{
    QStringList lines(zv::labtests::SimDataLineCount);
    lines[HotBinHaigoSimulation::fileLine(k13, 1)] = QStringLiteral("95_100");
    lines[HotBinHaigoSimulation::fileLine(k13, 2)] = QStringLiteral("80");
    lines[HotBinHaigoSimulation::fileLine(1, 1)] = QStringLiteral("unlimited");
    lines[HotBinHaigoSimulation::fileLine(k13, 5)] = QStringLiteral("beyond");
    lines[141] = QStringLiteral("cantabro");
    lines[250] = QStringLiteral("permeability");
    zv::labtests::WriteSimDataFile(QStringLiteral("ABC"), lines);
    EXPECT_EQ(HotBinHaigoSimulation::fileLine(1, 1), 142);
    EXPECT_EQ(HotBinHaigoSimulation::fileLine(18, 6), 249);

    HotBinHaigoSimulation sim;
    sim.formShown(doc);
    EXPECT_EQ(sim.SS1().cell(1, 2), QStringLiteral("95_100"));
    EXPECT_EQ(sim.SS1().cell(2, 2), QStringLiteral("80"));
    sim.SS1().setCell(2, 2, QStringLiteral("70_75"));
    sim.SS1().setCell(1, 5, QStringLiteral("1"));
    sim.PutSimData(QStringLiteral("ABC"));

    const QStringList saved = zv::labtests::ReadSimDataFile(QStringLiteral("ABC"));
    EXPECT_EQ(saved.at(HotBinHaigoSimulation::fileLine(k13, 2)), QStringLiteral("70_75"));
    EXPECT_EQ(saved.at(HotBinHaigoSimulation::fileLine(k0075, 1)), QStringLiteral("1"));
    EXPECT_EQ(saved.at(HotBinHaigoSimulation::fileLine(1, 1)), QStringLiteral("unlimited"));
    EXPECT_EQ(saved.at(HotBinHaigoSimulation::fileLine(k13, 5)), QStringLiteral("beyond"));
    EXPECT_EQ(saved.at(141), QStringLiteral("cantabro"));
    EXPECT_EQ(saved.at(250), QStringLiteral("permeability"));
}

// Each column follows the check box of its own bin, also after a gap in the bin names;
// an empty range keeps the step's cell.
TEST_F(HotBinSimulationTest, ExecuteFillsTheTickedBinsOfTheStep)
{
    HotBinHaigoSimulation sim;
    sim.formShown(doc);
    for (int j = 1; j <= 5; ++j) {
        sim.SS1().setCell(1, j, QStringLiteral("90_100"));
        sim.SS1().setCell(2, j, QStringLiteral("30"));
    }
    sim.SS1().setCell(1, 3, QString());
    StringGrid step(13, 8);
    for (int r = 3; r < 8; ++r)
        for (int c = 3; c < 13; ++c)
            step.setCell(c, r, QStringLiteral("old"));
    int keisan = 0;
    sim.Execute(step, [&keisan] { ++keisan; });
    EXPECT_EQ(keisan, 1);
    EXPECT_EQ(step.cell(3, 3), QStringLiteral("95.0"));
    EXPECT_EQ(step.cell(3, 5), QStringLiteral("old"));
    EXPECT_EQ(step.cell(4, 7), QStringLiteral("30.0"));
    EXPECT_EQ(step.cell(5, 3), QStringLiteral("old"));
    EXPECT_EQ(zv::labtests::ReadSimDataFile(QStringLiteral("ABC")).at(HotBinHaigoSimulation::fileLine(k19, 2)),
              QStringLiteral("30"));

    // Unticking bin 3 (the grid's second column) leaves the step's column 4 alone.
    sim.CheckBox[2] = false;
    step.setCell(4, 3, QStringLiteral("old"));
    sim.Execute(step, [] {});
    EXPECT_EQ(step.cell(4, 3), QStringLiteral("old"));
    EXPECT_EQ(step.cell(3, 3), QStringLiteral("95.0"));
}

std::vector<QString> cellTexts(const StringGrid &g)
{
    std::vector<QString> all;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            all.push_back(g.cell(c, r));
    return all;
}

// The step holds the passing percentages of both bins: "実行" with every range empty
// changes none of them, nor the combined gradation; one range replaces its own cell, and
// the combined gradation follows it.
TEST_F(HotBinSimulationTest, EmptyRangesKeepTheStepsPassingPercentages)
{
    auto &rec = doc.IHaigosekkei;
    rec.HotBinName[0] = QStringLiteral("1号ビン");
    rec.HotBinHaigoritu[0] = QStringLiteral("60");
    rec.HotBinName[2] = QStringLiteral("3号ビン");
    rec.HotBinHaigoritu[2] = QStringLiteral("40");
    const int sieves[] = {k19, k13, k475, k236, k0075};
    const char *bin1[] = {"100", "95.0", "40.0", "20.0", "3.0"};
    const char *bin3[] = {"100", "100", "60.0", "35.0", "6.0"};
    for (int j = 0; j < 5; ++j) {
        rec.HotBinRyudo[0][static_cast<size_t>(sieves[j] - 1)] = QString::fromLatin1(bin1[j]);
        rec.HotBinRyudo[2][static_cast<size_t>(sieves[j] - 1)] = QString::fromLatin1(bin3[j]);
    }
    zv::mainwindow::HotBinHaigoLogic step;
    step.CopyToForm(doc);
    step.keisan();
    const auto ss1 = cellTexts(step.SS1());
    const auto ss2 = cellTexts(step.SS2());
    ASSERT_EQ(step.SS1().cell(3, 4), QStringLiteral("95.0"));
    // The combined passing at 4.75 mm: 0.6 × 40 + 0.4 × 60.
    ASSERT_EQ(step.SS2().cell(2, 4), QStringLiteral("48.0"));

    HotBinHaigoSimulation sim;
    sim.formShown(doc);
    ASSERT_EQ(sim.CheckBox[0], true);
    sim.Execute(step.SS1(), [&step] { step.keisan(); });
    EXPECT_EQ(cellTexts(step.SS1()), ss1);
    EXPECT_EQ(cellTexts(step.SS2()), ss2);

    sim.SS1().setCell(1, 3, QStringLiteral("50"));
    sim.Execute(step.SS1(), [&step] { step.keisan(); });
    EXPECT_EQ(step.SS1().cell(3, 5), QStringLiteral("50.0"));
    EXPECT_EQ(step.SS2().cell(2, 4), QStringLiteral("54.0"));
    step.SS1().setCell(3, 5, QString::fromLatin1(bin1[2]));
    step.keisan();
    EXPECT_EQ(cellTexts(step.SS1()), ss1);
    EXPECT_EQ(cellTexts(step.SS2()), ss2);
}

TEST_F(HotBinSimulationTest, AllSixBinsFillSixColumns)
{
    doc.Plant.BinName[0] = sixBins();
    HotBinHaigoSimulation sim;
    sim.formShown(doc);
    for (int c = 1; c <= 6; ++c)
        sim.SS1().setCell(c, 1, QString::number(10 * c));
    StringGrid step(13, 8);
    sim.Execute(step, {});
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(step.cell(c + 2, 3), QString::number(10 * c) + QStringLiteral(".0"));
    EXPECT_EQ(step.cell(9, 3), QString());
}

// The range cells take each side of a range by the typed-number rule: a comma typed for
// a decimal point is refused naming the cell, which keeps its range; full-width digits
// are taken.  "実行" refuses a range it cannot draw from (an open side, a text loaded
// from the range file that is no number) before anything is saved or written into the
// step: the step never receives the open bound as a value.
TEST_F(HotBinSimulationTest, RangesAreTypedNumbers)
{
    using zv::support::Commas;
    using zv::support::RangeBounds;
    using zv::support::TypedRangeMessage;
    zv::platform::ScriptedDialogs dialogs;
    zv::mainwindow::forms::TFormHaisuiseiHotBinHaigoSim form;
    form.open();
    auto *view = form.findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS1"));
    ASSERT_NE(view, nullptr);
    StringGrid &grid = view->grid();
    const QString name13 = QStringLiteral("1号ビン（%1）").arg(zv::support::GetFuruiName(k13));
    struct Case {
        const char *typed;
        const char *kept; // the cell afterwards
        bool refused;
    };
    const Case cases[] = {
        {"97,5_99", "95_100", true}, {"97_99,5", "95_100", true},   {"1,5", "95_100", true},
        {"9e1", "95_100", true},     {"９７_９９", "97_99", false}, {" 98 ", "98", false},
        {"97_", "95_100", true},     {"1_2_3", "95_100", true},     {"＿", "95_100", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        grid.setCell(1, 2, QStringLiteral("95_100"));
        const auto before = dialogs.calls().size();
        const QString typed = QString::fromUtf8(c.typed);
        gridtyping::typeAndEnter(*view, 1, 2, typed);
        EXPECT_EQ(grid.cell(1, 2), QString::fromUtf8(c.kept));
        if (c.refused) {
            ASSERT_EQ(dialogs.calls().size(), before + 1);
            EXPECT_EQ(dialogs.calls().back().text,
                      TypedRangeMessage(typed, name13, Commas::Refused, RangeBounds::Both));
        } else {
            EXPECT_EQ(dialogs.calls().size(), before);
        }
    }

    HotBinHaigoSimulation sim;
    sim.formShown(doc);
    for (int j = 1; j <= 5; ++j)
        sim.SS1().setCell(1, j, QStringLiteral("90_100"));
    StringGrid step(13, 8);
    step.setCell(3, 3, QStringLiteral("old"));
    const QStringList unreadable{QStringLiteral("97_"), QStringLiteral("_99"), QStringLiteral("1_2_3"),
                                 QStringLiteral("abc"), QStringLiteral("97,5_99")};
    for (const QString &range : unreadable) {
        SCOPED_TRACE(range.toStdString());
        sim.SS1().setCell(1, 4, range); // as a range file may hold it
        int keisan = 0;
        try {
            sim.Execute(step, [&keisan] { ++keisan; });
            ADD_FAILURE() << "not refused";
        } catch (const zv::platform::Error &e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("1号ビン（%1）に入力された").arg(zv::support::GetFuruiName(k236))))
                << e.message().toStdString();
        }
        EXPECT_EQ(keisan, 0);
        EXPECT_EQ(step.cell(3, 3), QStringLiteral("old"));
        EXPECT_EQ(zv::labtests::ReadSimDataFile(QStringLiteral("ABC")).at(HotBinHaigoSimulation::fileLine(k19, 1)),
                  QString()); // nothing saved
    }
    sim.SS1().setCell(1, 4, QStringLiteral("１０_２０"));
    sim.Execute(step, {});
    EXPECT_EQ(step.cell(3, 3), QStringLiteral("95.0"));
    EXPECT_EQ(step.cell(3, 6), QStringLiteral("15.0"));
}

// A click delivered through the window under the button, where a modal form blocks
// every window that is not its own or its child.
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

// The step's button opens the one simulation form of the run, which takes typing and
// clicks while the step is shown modally; "実行" fills the step and recomputes it, and
// leaving the step closes the form.
TEST_F(HotBinSimulationTest, StepOpensFillsAndClosesTheForm)
{
    using zv::mainwindow::forms::TFormHaisuiseiHotbinHaigo;
    namespace mr = zv::platform::modalresult;
    TFormHaisuiseiHotbinHaigo form;
    zv::mainwindow::forms::attachHotBinSimulation(form);
    zv::platform::forms::ScriptedModals modals;
    bool shown = false;
    modals.push([&](QDialog &dialog) {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        form.findChild<QAbstractButton *>(QStringLiteral("BitBtn4"))->click();
        auto *sim = zv::mainwindow::forms::hotBinSimulationForm();
        EXPECT_NE(sim, nullptr);
        if (sim) {
            shown = sim->isVisible();
            auto *grid = sim->findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS1"));
            EXPECT_NE(grid, nullptr);
            if (grid)
                gridtyping::typeAndEnter(*grid, 1, 1, QStringLiteral("42"));
            clickThroughWindow(sim->findChild<QAbstractButton *>(QStringLiteral("BitBtn1")));
            EXPECT_EQ(form.logic().SS1().cell(3, 3), QStringLiteral("42.0"));
        }
        form.findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
        return dialog.result();
    });
    EXPECT_EQ(form.showModal(), mr::Yes);
    EXPECT_TRUE(shown);
    ASSERT_NE(zv::mainwindow::forms::hotBinSimulationForm(), nullptr);
    EXPECT_FALSE(zv::mainwindow::forms::hotBinSimulationForm()->isVisible());
    zv::mainwindow::forms::releaseHotBinSimulationForm();
}

} // namespace
