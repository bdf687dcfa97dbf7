// Every grid of the wizard steps, the simulations and the master and link forms that
// takes a paste reads it by the rule of its cells: a number cell takes a number only
// (full-width digits as half-width), a range cell a range with both bounds, an open-range
// cell one whose bound may be open, each with thousands commas only where its values are
// masses, a limit cell of a standard a range that may be open or "-", and a text cell
// anything.  A refused paste leaves the cell as it was.

#include "document/kongoukikakuformlogic.h"
#include "document/plantformlogic.h"
#include "document/ryudokikakuformlogic.h"
#include "labtests/marshallsheet.h"
#include "labtests/mitudosiken.h"
#include "labtests/simulation_dare.h"
#include "labtests/simulation_kantaburo.h"
#include "labtests/simulation_marshall.h"
#include "mainwindow/simulation_hotbin.h"
#include "mainwindow/step16_hotbinhaigo.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"
#include "mainwindow/step89_ketteihaigo.h"
#include "qclink/astensoulogic.h"
#include "qclink/binresetlogic.h"

#include "stepformfixture.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

using zv::platform::StringGrid;

enum class Kind { Number, NumberWithThousands, Range, RangeWithThousands, OpenRange, Limit, Text };

// The pasted texts and what each kind of cell keeps of them (nullptr: refused); a text
// cell keeps any text as pasted.
struct Pasted {
    const char *text;
    // As kept by a cell of each kind, in the order of Kind.
    const char *number, *numberWithThousands, *range, *rangeWithThousands, *openRange, *limit;
};
const char *const no = nullptr;
const Pasted kPasted[] = {
    {"６０", "60", "60", "60", "60", "60", "60"},
    {"60,5", no, no, no, no, no, no},
    {"60_5", no, no, "60_5", "60_5", "60_5", "60_5"},
    {"1e1", no, no, no, no, no, no},
    {"1000_", no, no, no, no, "1000_", "1000_"},
    {" 12.5 ", "12.5", "12.5", "12.5", "12.5", "12.5", "12.5"},
    {"12.5", "12.5", "12.5", "12.5", "12.5", "12.5", "12.5"},
    {"１２．５", "12.5", "12.5", "12.5", "12.5", "12.5", "12.5"},
    {"1,234.5", no, "1234.5", no, "1234.5", no, no},
    {"1,200_1,300", no, no, no, "1200_1300", no, no},
    {"150_160", no, no, "150_160", "150_160", "150_160", "150_160"},
    {"１５０＿１６０", no, no, "150_160", "150_160", "150_160", "150_160"},
    {"150_", no, no, no, no, "150_", "150_"},
    {"_160", no, no, no, no, "_160", "_160"},
    {"_", no, no, no, no, no, no},
    {"1_2_3", no, no, no, no, no, no},
    {"-", no, no, no, no, no, "-"},
    {"1e3", no, no, no, no, no, no},
    {"abc", no, no, no, no, no, no},
};

const char *expected(const Pasted &p, Kind kind)
{
    switch (kind) {
    case Kind::Number:
        return p.number;
    case Kind::NumberWithThousands:
        return p.numberWithThousands;
    case Kind::Range:
        return p.range;
    case Kind::RangeWithThousands:
        return p.rangeWithThousands;
    case Kind::OpenRange:
        return p.openRange;
    case Kind::Limit:
        return p.limit;
    case Kind::Text:
        return p.text;
    }
    return nullptr;
}

// A grid that takes pastes, one of its input cells and that cell's kind.  The object
// owning the grid lives as long as the entry.
struct PasteCell {
    const char *name;
    std::shared_ptr<void> owner;
    StringGrid *grid;
    int col, row;
    Kind kind;
};

template <class Logic, class... Args> std::shared_ptr<Logic> make(Args &&...args)
{
    return std::make_shared<Logic>(std::forward<Args>(args)...);
}

class PastedCellsTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        // A standard with two sieves, one plant bin and one aggregate: step 16 shows one
        // bin column with its proportion and two sieve rows.
        doc.RKikaku.Kikakuchi[8] = QStringLiteral("90_100");
        doc.RKikaku.Kikakuchi[11] = QStringLiteral("10_25");
        doc.Plant.BinName[0][0] = QStringLiteral("1号ビン");
    }

    // Each entry is an input family with the kind its stored data keeps there.
    std::vector<PasteCell> cells()
    {
        std::vector<PasteCell> out;
        auto step1 = make<zv::mainwindow::KotsuzaiHaigouritsuLogic>();
        out.push_back({"step 1 proportion", step1, &step1->SS1(), 1, 1, Kind::Number});
        auto step9 = make<zv::mainwindow::SaiyoHaigorituLogic>();
        out.push_back({"step 9 proportion", step9, &step9->SS1(), 1, 1, Kind::Number});
        auto step16 = make<zv::mainwindow::HotBinHaigoLogic>();
        step16->CopyToForm(doc);
        out.push_back({"step 16 proportion", step16, &step16->SS1(), 3, 2, Kind::Number});
        out.push_back({"step 16 passing", step16, &step16->SS1(), 3, 4, Kind::Number});
        auto hotBinSim = make<zv::mainwindow::HotBinHaigoSimulation>();
        out.push_back({"hot-bin simulation", hotBinSim, &hotBinSim->SS1(), 1, 1, Kind::Range});
        auto dare = make<zv::labtests::DareRangeSimulation>();
        out.push_back({"drain-down simulation", dare, &dare->SS1(), 3, 1, Kind::RangeWithThousands});
        out.push_back({"drain-down simulation, binder", dare, &dare->SS1(), 2, 1, Kind::Range});
        auto cantabro = make<zv::labtests::KantaburoRangeSimulation>();
        out.push_back({"Cantabro simulation", cantabro, &cantabro->SS1(), 2, 1, Kind::Range});
        out.push_back({"Cantabro simulation, mass", cantabro, &cantabro->SS1(), 3, 1, Kind::RangeWithThousands});
        auto marshall = make<zv::labtests::MrsRangeSimulation>();
        out.push_back({"Marshall simulation", marshall, &marshall->SS1(), 4, 1, Kind::RangeWithThousands});
        out.push_back({"Marshall simulation, binder", marshall, &marshall->SS1(), 3, 1, Kind::Range});
        auto density = make<zv::labtests::MitudoSikenLogic>(&doc);
        out.push_back({"density sheet, specimen", density, &density->SS1(), zv::labtests::marshallblock::colKyositaiNo,
                       zv::labtests::marshallblock::HeadingRows, Kind::Text});
        out.push_back({"density sheet, height", density, &density->SS1(), zv::labtests::marshallblock::colHeikinAtsu,
                       zv::labtests::marshallblock::HeadingRows, Kind::Number});
        out.push_back({"density sheet, mass in air", density, &density->SS1(), zv::labtests::marshallblock::colKuChu,
                       zv::labtests::marshallblock::HeadingRows, Kind::NumberWithThousands});
        auto header = make<zv::labtests::MarshallHeader>();
        out.push_back({"Marshall temperatures", header, &header->SS2(), 1, 1, Kind::OpenRange});
        out.push_back({"Marshall set temperatures", header, &header->SS2(), 2, 2, Kind::OpenRange});
        auto gradation = make<zv::document::RyudoKikakuFormLogic>();
        out.push_back({"gradation standard", gradation, &gradation->SS(), 1, 5, Kind::Limit});
        auto mixture = make<zv::document::KongouKikakuFormLogic>();
        out.push_back({"mixture standard, aggregates", mixture, &mixture->SS1(), 2, 4, Kind::Limit});
        out.push_back({"mixture standard, Marshall", mixture, &mixture->SS2(), 1, 4, Kind::Limit});
        auto plant = make<zv::document::PlantFormLogic>();
        out.push_back({"plant bin name", plant, &plant->SS1(), 1, 1, Kind::Text});
        out.push_back({"plant size range", plant, &plant->SS1(), 2, 1, Kind::Text});
        auto binReset = make<zv::qclink::BinResetLogic>();
        out.push_back({"link bin names", binReset, &binReset->Ad1(), 1, 1, Kind::Text});
        auto transfer = make<zv::qclink::AsTensouLogic>();
        out.push_back({"link transfer list", transfer, &transfer->Ad1(), 1, 1, Kind::Text});
        return out;
    }
};

TEST_F(PastedCellsTest, EveryGridReadsAPasteByTheKindOfItsCell)
{
    for (const Pasted &p : kPasted) {
        for (const PasteCell &c : cells()) {
            SCOPED_TRACE(std::string(c.name) + " <- " + p.text);
            StringGrid &g = *c.grid;
            ASSERT_TRUE(g.takesClipboardInput(c.col, c.row));
            g.setCell(c.col, c.row, QStringLiteral("9.9"));
            QSignalSpy refused(&g, &StringGrid::inputRefused);
            g.setCurrentCell(c.col, c.row);
            g.pasteText(QString::fromUtf8(p.text));
            const char *kept = expected(p, c.kind);
            EXPECT_EQ(g.cell(c.col, c.row), kept ? QString::fromUtf8(kept) : QStringLiteral("9.9"));
            EXPECT_EQ(refused.count(), kept ? 0 : 1);
        }
    }
}

// The refusal names the cell as the form shows it.
TEST_F(PastedCellsTest, ARefusalNamesTheCell)
{
    zv::mainwindow::HotBinHaigoLogic step16;
    step16.CopyToForm(doc);
    zv::document::KongouKikakuFormLogic mixture;
    struct Case {
        StringGrid *grid;
        int col, row;
        const char *start;
    } cases[] = {
        {&step16.SS1(), 3, 2, "1号ビン（配合率%）に入力された「60,5」は数値として読めないため、入力を取り消しました。"},
        {&step16.SS1(), 3, 4, "1号ビン（2.36）に入力された「60,5」"},
        {&mixture.SS1(), 2, 4, "粗骨材（吸水率）の規格値「60,5」は数値としても範囲としても読めないため"},
        {&mixture.SS2(), 1, 4, "マーシャル試験（安定度）の規格値「60,5」"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        QSignalSpy refused(c.grid, &StringGrid::inputRefused);
        c.grid->setCurrentCell(c.col, c.row);
        c.grid->pasteText(QStringLiteral("60,5"));
        ASSERT_EQ(refused.count(), 1);
        const QString message = refused[0][2].toString();
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.start))) << message.toStdString();
    }
}

} // namespace
