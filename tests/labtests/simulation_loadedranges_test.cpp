// Ranges loaded from a simulation's settings file are not checked as they are loaded (an
// earlier version wrote them unchecked, and the file stays readable); "実行" reads them
// as typed ones.  An open range "1000_" would draw values of the order of 1.0E12: it
// refuses the run with a message naming the cell, before anything is saved or drawn.

#include "document/designsession.h"
#include "draindown_fixture.h"
#include "labtestdesign.h"
#include "labtests/dareshiken.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/numbercells.h"
#include "labtests/simfiles.h"
#include "labtests/simulation_dare.h"
#include "labtests/simulation_kantaburo.h"
#include "labtests/simulation_marshall.h"
#include "labtests/simulation_tousui.h"
#include "labtests/tousuisiken.h"
#include "platform/error.h"
#include "simulation_fixture.h"
#include "support/typednumbers.h"

#include <functional>
#include <memory>

namespace {

using zv::document::TLumivex;
using zv::platform::StringGrid;
using zv::support::Commas;
using zv::support::RangeBounds;
using zv::support::TypedRangeMessage;

// One simulation shown with the settings file `file`, whose line `line` holds the loaded
// text; it shows that text in cell (col, row) of its grid.
struct Loaded {
    const char *name;
    const char *file;
    int line;
    int col, row;
    Commas commas;
};

// A simulation with its target sheet, shown (the settings loaded): its grid, its "実行",
// and a snapshot of the target sheet's cells.
struct Shown {
    std::shared_ptr<void> keep;
    StringGrid *grid;
    std::function<void()> execute;
    std::function<QStringList()> sheet;
};

QStringList cellsOf(const StringGrid &g)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            out << g.cell(c, r);
    return out;
}

class LoadedRangesTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        zv::document::session().mixtureName = QStringLiteral("ABC");
    }

    Shown show(const std::string &name)
    {
        if (name == "drain-down") {
            struct Both {
                RecordingSheetGraph chart;
                zv::labtests::DareShikenLogic sheet{chart};
                zv::labtests::DareRangeSimulation sim;
            };
            auto b = std::make_shared<Both>();
            b->sheet.FormClear();
            b->sheet.Number = 1;
            b->sim.setTarget(b->sheet);
            b->sim.formShown();
            return {b, &b->sim.SS1(), [b] { b->sim.Execute(); }, [b] { return cellsOf(b->sheet.grid()); }};
        }
        if (name == "Cantabro") {
            struct Both {
                TLumivex doc = labTestDesign();
                zv::labtests::KantaburoSikenLogic sheet{&doc};
                zv::labtests::KantaburoRangeSimulation sim;
            };
            auto b = std::make_shared<Both>();
            b->sheet.FormClear();
            b->sheet.Number = 2;
            b->sim.setTarget(b->sheet);
            b->sim.formShown();
            return {b, &b->sim.SS1(), [b] { b->sim.Execute(); }, [b] { return cellsOf(b->sheet.SS1()); }};
        }
        if (name == "Marshall") {
            struct Both {
                TLumivex doc = labTestDesign();
                zv::labtests::MarshallSikenLogic sheet{zv::labtests::MarshallSheetKind::SetteiAs, &doc};
                zv::labtests::MrsRangeSimulation sim;
            };
            auto b = std::make_shared<Both>();
            b->sheet.formShown();
            b->sim.formShown();
            zv::labtests::PrepareMarshallRangeSimulationGrid(b->sim.SS1(), zv::labtests::MarshallSheetKind::SetteiAs);
            b->sim.setTarget(b->sheet);
            return {b, &b->sim.SS1(), [b] { b->sim.Execute(); }, [b] { return cellsOf(b->sheet.SS1()); }};
        }
        struct Both {
            TLumivex doc = labTestDesign();
            zv::labtests::TousuiSikenLogic sheet{&doc};
            zv::labtests::TFormHaisuiseiTousuiSikenSimLogic sim{sheet};
        };
        auto b = std::make_shared<Both>();
        b->sheet.formShown();
        b->sim.formShown();
        return {b, &b->sim.SS1(), [b] { b->sim.Execute(); }, [b] { return cellsOf(b->sheet.SS1()); }};
    }
};

TEST_F(LoadedRangesTest, ExecuteRefusesALoadedRangeItCannotDrawFrom)
{
    const Loaded cases[] = {
        {"drain-down", "ABC2", 42 + 1, 3, 1, Commas::Thousands}, // the container's mass
        {"Cantabro", "ABC3", 82 + 1, 3, 1, Commas::Thousands},   // the mass before the test
        {"Marshall", "ABC", 6 * 3 + 1, 4, 4, Commas::Thousands}, // the mass in air
        {"permeability", "ABC", 249 + 1, 1, 1, Commas::Refused}, // the thickness
    };
    const char *texts[] = {"1000_", "_1000", "1,0_2", "1e3"};
    for (const Loaded &c : cases) {
        for (const char *text : texts) {
            const QString loaded = QString::fromUtf8(text);
            SCOPED_TRACE(std::string(c.name) + " <- " + text);
            QStringList lines(zv::labtests::SimDataLineCount);
            lines[c.line] = loaded;
            zv::labtests::WriteSimDataFile(QString::fromLatin1(c.file), lines);

            const Shown shown = show(c.name);
            ASSERT_EQ(shown.grid->cell(c.col, c.row), loaded); // loaded as it was written
            const QStringList before = shown.sheet();
            QString message;
            try {
                shown.execute();
            } catch (const zv::platform::Error &e) {
                message = e.message();
            }
            const QString cellName = c.col == 1 && std::string(c.name) == "permeability"
                                         ? shown.grid->cell(0, c.row).trimmed()
                                         : zv::labtests::headedCellName(*shown.grid, c.col, c.row);
            EXPECT_EQ(message, TypedRangeMessage(loaded, cellName, c.commas, RangeBounds::Both, false));
            EXPECT_EQ(shown.sheet(), before);                                             // nothing drawn
            EXPECT_EQ(zv::labtests::ReadSimDataFile(QString::fromLatin1(c.file)), lines); // nothing saved
        }
    }
}

// The message as the user reads it for the drain-down simulation's container mass.
TEST_F(LoadedRangesTest, TheMessageNamesTheCell)
{
    QStringList lines(zv::labtests::SimDataLineCount);
    lines[42 + 4 + 1] = QStringLiteral("1000_"); // row 2
    zv::labtests::WriteSimDataFile(QStringLiteral("ABC2"), lines);
    const Shown shown = show("drain-down");
    try {
        shown.execute();
        ADD_FAILURE() << "not refused";
    } catch (const zv::platform::Error &e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("試験前の容器質量（2行目）に入力された「1000_」は数値としても範囲としても読めません。\n"
                           "値はこの範囲の中から決めるため、下限と上限の両方が要ります。")))
            << e.message().toStdString();
    }
}

} // namespace
