#include "labtests/simulation_dare.h"

#include "labtests/dareshiken.h"
#include "labtests/numbercells.h"
#include "labtests/simfiles.h"
#include "labtests/simulation_common.h"
#include "support/textvalues.h"

#include <optional>

namespace zv::labtests {

using platform::FormatFloat;
using support::RandomInRange;

namespace {

QString two(const char16_t *a, const char16_t *b)
{
    return QString::fromUtf16(a) + QStringLiteral("\n\r") + QString::fromUtf16(b);
}

} // namespace

DareRangeSimulation::DareRangeSimulation() : m_ss1(ColCount, RowCount)
{
    m_ss1.setFixedRows(1);
    m_ss1.setFixedCols(1);
    m_ss1.setRowHeight(0, 40);
    // The user types or pastes the ranges; the check boxes take no text.
    m_ss1.setEditable(true);
    m_ss1.setCellEditable(QRect(1, 0, 1, RowCount), false);
    for (int r = 1; r < RowCount; ++r)
        m_ss1.addCheckBox(1, r, false);
    checkNumberCells(m_ss1, cellKind);
}

support::CellKind DareRangeSimulation::cellKind(int col, int)
{
    return rangeKind(col == 3 || col == 4);
}

int DareRangeSimulation::fileLine(int c, int r)
{
    if (c < 2 || c > 5 || r < 1 || r > 10)
        return -1;
    return 42 + 4 * (r - 1) + (c - 2);
}

void DareRangeSimulation::GetSimData(const QString &S)
{
    if (S.isEmpty())
        return;
    const QStringList lines = ReadSimDataForForm(S);
    const platform::StringGrid::UpdateBatch batch(m_ss1);
    for (int r = 1; r <= 10; ++r) {
        for (int c = 2; c <= 5; ++c)
            m_ss1.setCell(c, r, simulation::lineAt(lines, fileLine(c, r)));
        m_ss1.setChecked(1, r, true);
    }
}

void DareRangeSimulation::PutSimData(const QString &S)
{
    if (S.isEmpty())
        return;
    QStringList lines = ReadSimDataFile(S);
    for (int r = 1; r <= 10; ++r)
        for (int c = 2; c <= 5; ++c)
            lines[fileLine(c, r)] = m_ss1.cell(c, r);
    WriteSimDataFile(S, lines);
}

void DareRangeSimulation::formShown()
{
    const platform::StringGrid::UpdateBatch batch(m_ss1);
    m_ss1.setRowHeight(0, 40);
    for (int r = 1; r <= 10; ++r) {
        m_ss1.setCell(0, r, QString::number(r));
        m_ss1.setChecked(1, r, false);
    }
    m_ss1.setCell(2, 0, QStringLiteral("アス量"));
    m_ss1.setCell(3, 0, two(u"試験前の", u"容器質量"));
    m_ss1.setCell(4, 0, QStringLiteral("試験質量"));
    m_ss1.setCell(5, 0, QStringLiteral("損失量"));
    // Without a mixture name there is no file to load: the digit alone would name one
    // that every unnamed mixture shares.
    ComboBox1 = DefaultSimName().isEmpty() ? QString() : TrialSimName(m_target ? m_target->Number : 0);
    GetSimData(ComboBox1);
    // Without a name nothing is loaded, but the rows are ticked as a load ticks them, so
    // that "実行" generates from the ranges the user types.
    if (ComboBox1.isEmpty())
        for (int r = 1; r <= 10; ++r)
            m_ss1.setChecked(1, r, true);
}

void DareRangeSimulation::Execute()
{
    takeCellsAsTyped(m_ss1, cellKind);
    PutSimData(ComboBox1);
    if (!m_target)
        return;
    for (int r = 1; r <= 10; ++r)
        if (!m_ss1.cell(2, r).trimmed().isEmpty() && m_ss1.isChecked(1, r))
            generateRow(r);
    m_target->Keisan();
    m_target->DrawGraph();
}

void DareRangeSimulation::generateRow(int r)
{
    platform::StringGrid &g = m_target->grid();
    const int page = r - 1;
    const int n = simulation::specimenCount(Edit1);
    // A mass as the sheet reads it (a unit after it taken); one that is no number gives
    // nothing, and the masses that follow from it keep what the sheet holds (the sheet's
    // status line names it after its calculation).
    const auto sheetNum = [&g](int c, int row) {
        return simulation::sheetValue(platform::ReadLenientNumber(g.cell(c, row)));
    };
    const auto range = [this, r](int c) { return m_ss1.cell(c, r).trimmed(); };

    // The binder-content cell is merged over the page's specimen rows; its text lives in
    // the top-left cell.
    g.setCell(DareShikenLogic::ColAsRyo, DareShikenLogic::firstRow(page),
              FormatFloat(QStringLiteral("0.0"), RandomInRange(range(2))));

    for (int s = 1; s <= n; ++s) {
        const int R = DareShikenLogic::firstRow(page) + s - 1;
        if (!range(3).isEmpty())
            g.setCell(DareShikenLogic::ColUkezara, R, FormatFloat(QStringLiteral("0.0"), RandomInRange(range(3))));
        if (!range(4).isEmpty()) {
            const double sample = RandomInRange(range(4));
            if (const std::optional<double> container = sheetNum(DareShikenLogic::ColUkezara, R))
                g.setCell(DareShikenLogic::ColUkePlusSiryo, R, FormatFloat(QStringLiteral("0.0"), *container + sample));
        }
        const std::optional<double> plus = sheetNum(DareShikenLogic::ColUkePlusSiryo, R);
        const std::optional<double> container = sheetNum(DareShikenLogic::ColUkezara, R);
        if (!plus || !container)
            continue;
        const double m = *plus - *container;
        g.setCell(DareShikenLogic::ColSiryo, R, FormatFloat(QStringLiteral("0.0"), m));
        // Without a loss range there is nothing to draw the container after the test
        // from: an open range would give values of the order of 1.0E12.
        if (m > 0 && !range(5).isEmpty()) {
            const double L = RandomInRange(range(5));
            // The sample mass as written just above, a number.
            const double m4 = sheetNum(DareShikenLogic::ColSiryo, R).value_or(0);
            g.setCell(DareShikenLogic::ColBat, R, FormatFloat(QStringLiteral("0.0"), *plus - m4 * (1 - L / 100)));
        }
    }
}

} // namespace zv::labtests
