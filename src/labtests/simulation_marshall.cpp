#include "labtests/simulation_marshall.h"

#include "document/designsession.h"
#include "document/lumivex.h"
#include "labtests/marshallsheet.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/numbercells.h"
#include "labtests/simfiles.h"
#include "labtests/simulation_common.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <numbers>
#include <optional>

namespace zv::labtests {

using platform::FormatFloat;
using platform::SafeStrToFloat;
using simulation::drawOr;
using support::RandomInRange;

MrsRangeSimulation::MrsRangeSimulation() : m_ss1(ColCount, RowCount)
{
    m_ss1.setFixedRows(1);
    m_ss1.setFixedCols(1);
    m_ss1.setRowHeight(0, 40);
    // The user types or pastes the ranges of columns 3 to 8; column 1 holds the check
    // boxes and column 2 the row names.
    m_ss1.setEditable(true);
    m_ss1.setCellEditable(QRect(1, 0, 2, RowCount), false);
    checkNumberCells(m_ss1, cellKind);
}

support::CellKind MrsRangeSimulation::cellKind(int col, int)
{
    return rangeKind(col == 4 || col == 5);
}

int MrsRangeSimulation::fileLine(int c, int r)
{
    if (c < 3 || c > 8)
        return -1;
    if (r >= 1 && r <= 7)
        return 6 * (r - 1) + (c - 3);
    if (r >= 8 && r <= 37)
        return 301 + 6 * (r - 8) + (c - 3);
    return -1;
}

void MrsRangeSimulation::GetSimData(const QString &S)
{
    if (S.isEmpty())
        return;
    CheckSimDataFile(S);
    const QStringList lines = ReadSimDataForForm(S);
    const platform::StringGrid::UpdateBatch batch(m_ss1);
    for (int r = 1; r <= 37; ++r) {
        for (int c = 3; c <= 8; ++c)
            m_ss1.setCell(c, r, simulation::lineAt(lines, fileLine(c, r)));
        if (m_ss1.cell(3, r).isEmpty())
            m_ss1.setCell(3, r, QStringLiteral("1.0"));
    }
}

void MrsRangeSimulation::PutSimData(const QString &S)
{
    if (S.isEmpty())
        return;
    QStringList lines = ReadSimDataFile(S);
    for (int r = 1; r <= 37; ++r)
        for (int c = 3; c <= 8; ++c)
            lines[fileLine(c, r)] = m_ss1.cell(c, r);
    WriteSimDataFile(S, lines);
}

void MrsRangeSimulation::FormClear()
{
    m_ss1.clearTexts(QRect(3, 1, 6, 37));
}

void MrsRangeSimulation::SetColumn5Heading(const document::TLumivex &doc)
{
    m_ss1.setCell(
        5, 0, doc.IHaigosekkei.Mrs_Nogisu ? QStringLiteral("供試体直径") : QStringLiteral("空中重量と表乾重量の差"));
}

void MrsRangeSimulation::formShown()
{
    m_ss1.setRowHeight(0, 40);
    ComboBox1 = DefaultSimName();
    GetSimData(ComboBox1);
}

void MrsRangeSimulation::formClosed()
{
    for (int c : {3, 7, 8})
        m_ss1.setColHidden(c, false);
}

void MrsRangeSimulation::setTarget(MitudoSikenLogic &sheet)
{
    m_target = Target{};
    m_target.grid = &sheet.SS1();
    m_target.doc = &sheet.doc();
    m_target.caliper = [&sheet] { return sheet.CheckBox1(); };
    m_target.density = true;
    m_target.cellName = [&sheet](int col, int row) { return headedCellName(sheet.SS1(), col, row); };
    m_target.firstRow = 8 + 10 * sheet.Number;
    m_target.blocks = MitudoSikenLogic::BlockCount;
    m_target.keisan = [&sheet] { sheet.Keisan(); };
}

void MrsRangeSimulation::setTarget(MarshallSikenLogic &sheet)
{
    m_target = Target{};
    m_target.grid = &sheet.SS1();
    m_target.doc = &sheet.doc();
    m_target.caliper = [&sheet] { return sheet.CheckBox1(); };
    m_target.density = false;
    m_target.firstRow = sheet.kind() == MarshallSheetKind::SetteiAs ? 4 : 6;
    m_target.blocks = MarshallSikenLogic::BlockCount;
    m_target.keisan = [&sheet] { sheet.Keisan(); };
}

void MrsRangeSimulation::clearTarget()
{
    m_target = Target{};
}

void MrsRangeSimulation::Execute()
{
    if (!hasTarget())
        return;
    takeCellsAsTyped(m_ss1, cellKind);
    m_factorUnreadable = false;
    QStringList unreadable;
    for (int b = 0; b < m_target.blocks; ++b) {
        const int r = m_target.firstRow + b;
        if (r < 4 || r > 37 || !m_ss1.isChecked(1, r) || m_ss1.isRowHidden(r))
            continue;
        // A row without a range to draw from (the thickness factor alone draws nothing)
        // leaves its block as measured, the specimens past the count included.
        bool ranges = false;
        for (int c = 4; c <= 8; ++c)
            ranges = ranges || !m_ss1.cell(c, r).trimmed().isEmpty();
        if (!ranges)
            continue;
        if (m_target.density) {
            // A density block is tested at its binder content: without one (empty or 0)
            // nothing is drawn; one that is no number draws nothing either, and is named.
            const int row = 6 * b + 6;
            const QString &text = m_target.grid->cell(2, row);
            const platform::StoredNumber binder = platform::ReadStoredNumber(text);
            if (binder.isNoNumber()) {
                unreadable << support::UnreadableValue(m_target.cellName(2, row), text);
                continue;
            }
            if (binder.number().value_or(0) == 0)
                continue;
        }
        generateRow(r, b);
        m_target.keisan();
    }
    if (m_factorUnreadable) {
        const document::TPlant &plant = m_target.doc->Plant;
        unreadable << support::UnreadableValue(QStringLiteral("プラント「%1」の力計の係数").arg(plant.PlantName()),
                                               plant.Rikikei);
    }
    if (!unreadable.isEmpty())
        platform::showInformation(support::UnreadableValuesMessage(unreadable));
}

void MrsRangeSimulation::generateRow(int r, int b)
{
    platform::StringGrid &g = *m_target.grid;
    const int n = simulation::specimenCount(Edit1);
    const bool caliper = m_target.caliper();
    // A cell of the sheet as the sheet reads it (a thousands comma in its masses); one
    // that is no number gives nothing, and what would follow from it keeps what the sheet
    // holds (the sheet's calculation names it).
    const auto sheetNum = [&g, caliper](int c, int row) {
        const bool mass = marshallblock::cellKind(c, row, caliper) == support::CellKind::NumberWithThousands;
        return simulation::sheetValue(platform::ReadStoredNumber(
            g.cell(c, row), mass ? platform::StoredCommas::Thousands : platform::StoredCommas::Refused));
    };
    const auto positive = [](const std::optional<double> &v) { return v.has_value() && *v > 0; };
    const auto range = [this, r](int c) { return m_ss1.cell(c, r).trimmed(); };
    const std::optional<double> rironMitudo = sheetNum(9, 6 * b + 9);

    for (int j = 1; j <= 5; ++j) {
        const int R = 6 * b + 3 + j;
        if (j > n) {
            for (int c : {3, 4, 5, 6, 7, 8, 14, 15, 16})
                g.setCell(c, R, QString());
            continue;
        }
        if (!range(4).isEmpty())
            g.setCell(4, R, FormatFloat(QStringLiteral("0.0"), RandomInRange(range(4))));
        const std::optional<double> M = sheetNum(4, R);

        // A cell whose range is empty, or that would be worked out from nothing (no mass,
        // no diameter, no void ratio), keeps what the sheet holds: an empty range must
        // not overwrite a measured value with 0.
        if (caliper) {
            if (!range(5).isEmpty())
                g.setCell(5, R, FormatFloat(QStringLiteral("0.00"), RandomInRange(range(5))));
            const std::optional<double> D = sheetNum(5, R);
            if (positive(D))
                g.setCell(6, R, FormatFloat(QStringLiteral("0.00"), std::numbers::pi * (*D / 2) * (*D / 2)));
        } else if (!range(5).isEmpty()) {
            // The surface-dry mass is the mass in air plus the drawn difference; without a
            // mass there is no surface-dry mass to work out.
            const double difference = RandomInRange(range(5));
            if (positive(M))
                g.setCell(6, R, FormatFloat(QStringLiteral("0.0"), *M + difference));
        }

        // The volume from the mass and the bulk density of a drawn void ratio; the void
        // ratio is drawn whether or not there is a theoretical density to apply it to.
        std::optional<double> rho;
        if (!range(6).isEmpty()) {
            const double voids = RandomInRange(range(6));
            if (rironMitudo)
                rho = *rironMitudo * (1 - voids / 100);
        }
        const double V = positive(rho) && positive(M) ? *M / *rho : 0;

        if (V > 0 && caliper) {
            const std::optional<double> A = sheetNum(6, R);
            if (positive(A)) {
                const double h = range(3).isEmpty() ? V / *A : RandomInRange(range(3)) * V / *A;
                g.setCell(3, R, FormatFloat(QStringLiteral("0.00"), h));
            }
        } else if (V > 0) {
            g.setCell(3, R, FormatFloat(QStringLiteral("0.00"), drawOr(range(3), 1.0) * V / StandardArea));
            const std::optional<double> surfaceDry = sheetNum(6, R);
            if (positive(surfaceDry))
                g.setCell(5, R, FormatFloat(QStringLiteral("0.0"), *surfaceDry - V));
        }

        if (!range(7).isEmpty()) {
            // A factor that is no number gives no reading: the cell keeps what it holds
            // and the user is told after the run.
            const QString &factor = m_target.doc->Plant.Rikikei;
            if (support::IsUnreadableNumber(factor)) {
                m_factorUnreadable = true;
            } else {
                const double k = SafeStrToFloat(factor);
                const double reading = k > 0 ? RandomInRange(range(7)) / k : 0;
                g.setCell(14, R, FormatFloat(k == 1 ? QStringLiteral("0.00") : QStringLiteral("0"), reading));
            }
        }
        if (!range(8).isEmpty())
            g.setCell(16, R, FormatFloat(QStringLiteral("0"), RandomInRange(range(8))));
    }
}

} // namespace zv::labtests
