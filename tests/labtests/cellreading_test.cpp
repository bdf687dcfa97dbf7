#include "labtests/kantaburosiken.h"
#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"

#include "document/masterdatafixture.h"
#include "labtestdesign.h"

#include <QAbstractItemModel>

#include <functional>

// What a cell of the Cantabro and permeability sheets takes when typed, and what their
// calculations read from it when a design holds it as stored: every input cell kind
// (numbers, masses and flow volumes with thousands commas) against the texts users type
// and older versions stored.  A calculation reads a stored text as a number exactly when
// the cell takes that text typed (and stores it in the form the calculation reads), so a
// value the sheet lets through is never left unread and one it refuses is never read as 0;
// an exponent alone is read stored and refused typed.
namespace {

namespace kb = zv::labtests::kantaburo;
using zv::document::TLumivex;
using zv::labtests::KantaburoSikenLogic;
using zv::labtests::TousuiSiken2Logic;
using zv::labtests::TousuiSikenLogic;
using zv::platform::StringGrid;

using CellReadingTest = MasterDataTest;

// The texts and whether a number cell (no comma) and a mass cell (thousands commas)
// take them.  Empty is no value: taken, and read as missing.  A lone "-", which typing
// refuses, is a stored value that is no number like "x" (named, what follows kept).  An exponent
// is the one difference: typing refuses it, a stored one reads as the number it writes
// (every stored-number reader does, "1e1" is 10).
struct Text {
    const char *text;
    bool number;         // a number cell takes it
    bool mass;           // a mass or flow-volume cell takes it
    bool stored = false; // read as a number when stored though no cell takes it typed
};
const Text kTexts[] = {
    {"10.16", true, true},     {"1019.0", true, true},    {"１０．１６", true, true}, {" 6.31 ", true, true},
    {"1,019.0", false, true},  {"12,345.6", false, true}, {"1,03", false, false},     {"10.16 cm", false, false},
    {"985.3 g", false, false}, {"97_99", false, false},   {"1000_", false, false},    {"abc", false, false},
    {"1.0.2", false, false},   {"x", false, false},       {"-", false, false},        {"1e1", false, false, true},
    {"+5.0", true, true},
};

// One input cell of a sheet: its place, whether it takes thousands commas, and the
// cells the sheet's calculation finds holding no number.
struct Cell {
    const char *name;
    int col, row;
    bool mass;
};

// Types `text` into the cell as the grid view hands a typed text to the grid; true when
// the cell took it.
bool typeInto(StringGrid &grid, int col, int row, const QString &text)
{
    return grid.setData(grid.index(row, col), text, Qt::EditRole);
}

void expectTypedAndStoredAgree(const char *sheet, StringGrid &grid, const std::vector<Cell> &cells,
                               const std::function<QList<QPoint>()> &unreadableCells)
{
    for (const Cell &c : cells) {
        for (const Text &t : kTexts) {
            SCOPED_TRACE(std::string(sheet) + " / " + c.name + " / \"" + t.text + "\"");
            const QString text = QString::fromUtf8(t.text);
            const bool expected = c.mass ? t.mass : t.number;
            const QString before = grid.cell(c.col, c.row);
            EXPECT_EQ(typeInto(grid, c.col, c.row, text), expected);
            if (expected)
                EXPECT_FALSE(unreadableCells().contains(QPoint(c.col, c.row))) << grid.cell(c.col, c.row).toStdString();
            else
                EXPECT_EQ(grid.cell(c.col, c.row), before);
            // The same text as an older design stored it.
            grid.setCell(c.col, c.row, text);
            EXPECT_EQ(!unreadableCells().contains(QPoint(c.col, c.row)), expected || t.stored);
            grid.setCell(c.col, c.row, before);
        }
        for (const char *none : {""}) {
            SCOPED_TRACE(std::string(sheet) + " / " + c.name + " / \"" + none + "\"");
            grid.setCell(c.col, c.row, QString::fromLatin1(none));
            EXPECT_FALSE(unreadableCells().contains(QPoint(c.col, c.row)));
        }
    }
}

TEST_F(CellReadingTest, EachInputCellReadsStoredWhatItTakesTyped)
{
    TLumivex doc = labTestDesign();
    {
        KantaburoSikenLogic sheet(&doc);
        sheet.Number = 0;
        sheet.formShown();
        StringGrid &g = sheet.SS1();
        const int row = kb::firstSpecimenRow(0);
        g.setCell(kb::colAsRyo, kb::binderRow(0), QStringLiteral("5.0"));
        g.setCell(kb::colTakasa, row, QStringLiteral("6.31"));
        g.setCell(kb::colChokkei, row, QStringLiteral("10.16"));
        g.setCell(kb::colKuchuJyuryo, row, QStringLiteral("1019.0"));
        g.setCell(kb::colSikengoKuchu, row, QStringLiteral("880.0"));
        expectTypedAndStoredAgree("Cantabro", g,
                                  {{"height", kb::colTakasa, row, false},
                                   {"diameter", kb::colChokkei, row, false},
                                   {"mass in air", kb::colKuchuJyuryo, row, true},
                                   {"mass after the test", kb::colSikengoKuchu, row, true}},
                                  [&g] { return zv::labtests::KantaburoUnreadableCells(g); });
    }
    {
        using R = TousuiSikenLogic;
        TousuiSikenLogic sheet(&doc);
        sheet.formShown();
        StringGrid &g = sheet.SS1();
        const int col = R::FirstSpecimenCol;
        std::vector<Cell> cells;
        const struct {
            const char *name;
            int row;
            const char *value;
        } inputs[] = {{"thickness", R::RowThickness, "5.0"},  {"diameter", R::RowDiameter, "10.0"},
                      {"water head", R::RowWaterHead, "2.0"}, {"time", R::RowTime, "15"},
                      {"overflow", R::RowOverflow, "300"},    {"correction", R::RowCorrection, "0.8"}};
        for (const auto &in : inputs) {
            g.setCell(col, in.row, QString::fromLatin1(in.value));
            cells.push_back({in.name, col, in.row, sheet.massRow(in.row)});
        }
        expectTypedAndStoredAgree("permeability", g, cells, [&sheet] { return sheet.unreadableCells(); });
    }
    {
        using R = TousuiSiken2Logic;
        TousuiSiken2Logic sheet(&doc);
        sheet.formShown();
        StringGrid &g = sheet.SS1();
        const int col = R::FirstSpecimenCol;
        std::vector<Cell> cells;
        const struct {
            const char *name;
            int row;
            const char *value;
        } inputs[] = {{"thickness", R::RowThickness, "5.0"},      {"diameter", R::RowDiameter, "10.0"},
                      {"mass in air", R::RowMassInAir, "1100.0"}, {"mass in water", R::RowMassInWater, "700.0"},
                      {"water head", R::RowWaterHead, "2.0"},     {"time", R::RowTime, "15"},
                      {"overflow", R::RowOverflow, "300"},        {"correction", R::RowCorrection, "0.8"}};
        for (const auto &in : inputs) {
            g.setCell(col, in.row, QString::fromLatin1(in.value));
            cells.push_back({in.name, col, in.row, sheet.massRow(in.row)});
        }
        expectTypedAndStoredAgree("second permeability", g, cells, [&sheet] { return sheet.unreadableCells(); });
    }
}

} // namespace
