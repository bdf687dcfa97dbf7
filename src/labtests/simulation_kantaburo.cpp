#include "labtests/simulation_kantaburo.h"

#include "labtests/kantaburosiken.h"
#include "labtests/numbercells.h"
#include "labtests/simfiles.h"
#include "labtests/simulation_common.h"
#include "support/textvalues.h"

#include <numbers>
#include <optional>

namespace zv::labtests {

using platform::FormatFloat;
using support::RandomInRange;
using support::RoundKeta;
namespace k = kantaburo;

KantaburoRangeSimulation::KantaburoRangeSimulation() : m_ss1(ColCount, RowCount)
{
    m_ss1.setFixedRows(1);
    m_ss1.setFixedCols(1);
    // The user types or pastes the ranges; the check boxes take no text.
    m_ss1.setEditable(true);
    m_ss1.setCellEditable(QRect(1, 0, 1, RowCount), false);
    // The theoretical density is the sheet's, filled in when the form is shown.
    m_ss1.setCellEditable(QRect(5, 0, 1, RowCount), false);
    for (int r = 1; r < RowCount; ++r)
        m_ss1.addCheckBox(1, r, true);
    checkNumberCells(m_ss1, [this](int col, int row) { return cellKind(col, row); });
}

support::CellKind KantaburoRangeSimulation::cellKind(int col, int) const
{
    if (col == 5)
        return numberKind(false);
    return rangeKind(col == 3 && !(m_target && m_target->styleTwo()));
}

int KantaburoRangeSimulation::fileLine(int c, int r)
{
    if (c < 2 || c > 7 || r < 1 || r > 10)
        return -1;
    return 82 + 6 * (r - 1) + (c - 2);
}

void KantaburoRangeSimulation::GetSimData(const QString &S)
{
    if (S.isEmpty())
        return;
    const QStringList lines = ReadSimDataForForm(S);
    const platform::StringGrid::UpdateBatch batch(m_ss1);
    for (int r = 1; r <= 10; ++r)
        for (int c = 2; c <= 7; ++c)
            m_ss1.setCell(c, r, simulation::lineAt(lines, fileLine(c, r)));
}

void KantaburoRangeSimulation::PutSimData(const QString &S)
{
    if (S.isEmpty())
        return;
    QStringList lines = ReadSimDataFile(S);
    for (int r = 1; r <= 10; ++r)
        for (int c = 2; c <= 7; ++c)
            lines[fileLine(c, r)] = m_ss1.cell(c, r);
    WriteSimDataFile(S, lines);
}

void KantaburoRangeSimulation::setTarget(KantaburoSikenLogic &sheet)
{
    m_target = &sheet;
    Number = sheet.Number;
}

void KantaburoRangeSimulation::formShown()
{
    const platform::StringGrid::UpdateBatch batch(m_ss1);
    m_ss1.setDefaultAlignment(platform::StringGrid::Align::Center);
    for (int r = 1; r <= 10; ++r) {
        m_ss1.setCell(0, r, QString::number(r));
        m_ss1.setChecked(1, r, true);
    }
    m_ss1.setCell(2, 0, QStringLiteral("ﾊﾞｲﾝﾀﾞ量"));
    m_ss1.setCell(5, 0, QStringLiteral("理論密度"));
    m_ss1.setCell(6, 0, QStringLiteral("空隙率"));
    m_ss1.setCell(7, 0, QStringLiteral("損失率"));
    // Without a mixture name there is no file to load: the digit alone would name one
    // that every unnamed mixture shares.
    ComboBox1 = DefaultSimName().isEmpty() ? QString() : TrialSimName(Number);
    GetSimData(ComboBox1);
    if (m_target)
        for (int i = 0; i < 10; ++i)
            m_ss1.setCell(5, i + 1, m_target->SS1().cell(k::colRironMitudo, k::resultRow(i)));
    ApplyStyle();
    // Typing starts at the binder content of the first row, whichever cell was current
    // when the form was last closed.
    m_ss1.setCurrentCell(2, 1);
}

void KantaburoRangeSimulation::ApplyStyle()
{
    const bool two = m_target && m_target->styleTwo();
    m_ss1.setCell(3, 0, two ? QStringLiteral("高さ") : QStringLiteral("試験前質量"));
    m_ss1.setCell(4, 0, two ? QStringLiteral("直径") : QStringLiteral("損失率"));
    for (int c = 5; c <= 7; ++c) {
        m_ss1.setColHidden(c, !two);
        if (two)
            m_ss1.setColWidth(c, 70);
    }
}

void KantaburoRangeSimulation::Execute()
{
    takeCellsAsTyped(m_ss1, [this](int col, int row) { return cellKind(col, row); });
    PutSimData(ComboBox1);
    if (!m_target)
        return;
    const bool two = m_target->styleTwo();
    for (int r = 1; r <= 10; ++r)
        if (!m_ss1.cell(2, r).trimmed().isEmpty() && m_ss1.isChecked(1, r))
            generateRow(r, two);
    // The sheet's own recalculation: keisan, DrawGraph, and the cells that hold no number
    // named, those the drawing could not work anything out from among them.
    m_target->editingDone();
}

void KantaburoRangeSimulation::generateRow(int r, bool styleTwo)
{
    platform::StringGrid &g = m_target->SS1();
    const int page = r - 1;
    const int n = simulation::specimenCount(Edit1);
    // A cell as the sheet reads it (a thousands comma in the masses); one that is no
    // number gives nothing, and what would follow from it keeps what the sheet holds.
    const auto sheetNum = [&g](int c, int row) {
        const bool mass = c == k::colKuchuJyuryo || c == k::colSikengoKuchu;
        return simulation::sheetValue(platform::ReadStoredNumber(
            g.cell(c, row), mass ? platform::StoredCommas::Thousands : platform::StoredCommas::Refused));
    };
    const auto positive = [](const std::optional<double> &v) { return v.has_value() && *v > 0; };
    const auto range = [this, r](int c) { return m_ss1.cell(c, r).trimmed(); };
    const auto put = [&g](int c, int row, const char *pattern, double v) {
        g.setCell(c, row, FormatFloat(QString::fromLatin1(pattern), v));
    };

    put(k::colAsRyo, k::binderRow(page), "0.0", RandomInRange(range(2)));
    if (!range(5).isEmpty())
        put(k::colRironMitudo, k::resultRow(page), "0.000", RandomInRange(range(5)));
    // The theoretical density as the sheet now holds it (its own where column 5 is empty).
    const std::optional<double> riron = sheetNum(k::colRironMitudo, k::resultRow(page));

    // The mass after the test from a drawn loss rate and the mass before it as the sheet
    // holds it; without a mass before there is nothing to work it out from, and a
    // measured mass after the test stays.
    const auto putMassAfter = [&](int R, const QString &lossRange) {
        const double loss = RandomInRange(lossRange);
        const std::optional<double> before = sheetNum(k::colKuchuJyuryo, R);
        if (positive(before))
            put(k::colSikengoKuchu, R, "0.0", *before * (1 - loss / 100));
    };

    for (int s = 1; s <= 5; ++s) {
        const int R = k::firstSpecimenRow(page) + s - 1;
        if (s > n) {
            for (int c = 2; c <= 10; ++c)
                g.setCell(c, R, QString());
            continue;
        }
        if (styleTwo) {
            if (!range(3).isEmpty())
                put(k::colTakasa, R, "0.00", RandomInRange(range(3)));
            if (!range(4).isEmpty())
                put(k::colChokkei, R, "0.00", RandomInRange(range(4)));
            // The volume of the height and diameter the sheet now holds, as its keisan
            // works it out, so that a drawn height alone updates it too.
            const std::optional<double> D = sheetNum(k::colChokkei, R);
            const std::optional<double> H = sheetNum(k::colTakasa, R);
            const double V = positive(D) && positive(H)
                                 ? RoundKeta(1, *H * RoundKeta(2, std::numbers::pi * (*D / 2) * (*D / 2)))
                                 : 0;
            if (V > 0 && (!range(3).isEmpty() || !range(4).isEmpty()))
                put(k::colYoseki, R, "0.0", V);
            // The mass before the test from the density of a drawn void ratio; it needs a
            // volume and a theoretical density, else the measured mass stays.
            if (!range(6).isEmpty()) {
                const double voids = RandomInRange(range(6));
                const double density = riron ? *riron * (1 - voids / 100) : 0;
                if (density > 0 && V > 0) {
                    put(k::colMitudo, R, "0.000", density);
                    // The density as written, a number.
                    put(k::colKuchuJyuryo, R, "0.0", sheetNum(k::colMitudo, R).value_or(0) * V);
                }
            }
            if (!range(7).isEmpty())
                putMassAfter(R, range(7));
        } else {
            if (!range(3).isEmpty())
                put(k::colKuchuJyuryo, R, "0.0", RandomInRange(range(3)));
            if (!range(4).isEmpty())
                putMassAfter(R, range(4));
        }
    }
}

} // namespace zv::labtests
