#include "labtests/simulation_tousui.h"

#include "document/lumivex.h"
#include "labtests/numbercells.h"
#include "labtests/simfiles.h"
#include "labtests/simulation_common.h"
#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/numberformat.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <QStringList>

#include <numbers>
#include <optional>

namespace zv::labtests {

using platform::FormatFloat;
using support::RandomInRange;

namespace {

// Q = K15 × h × A × t / (f × L) into (col, row), from a K15 drawn in its range and the
// other quantities as the sheet then holds them.  Without a K15 range nothing is drawn
// and the measured flow volume stays; with one, a volume that cannot be computed (a
// thickness or correction factor of 0) is emptied rather than left beside the cells it
// no longer matches.
// A quantity that is no number (nothing) draws nothing either: the flow volume keeps what
// the sheet holds, and the sheet names the cell.
void putFlowVolume(platform::StringGrid &g, int col, int row, const QString &k15Range, std::optional<double> h,
                   std::optional<double> A, std::optional<double> t, std::optional<double> f, std::optional<double> L)
{
    if (k15Range.trimmed().isEmpty() || !h || !A || !t || !f || !L)
        return;
    if (*f * *L == 0) {
        g.setCell(col, row, QString());
        return;
    }
    const double k15 = RandomInRange(k15Range);
    g.setCell(col, row, FormatFloat(QStringLiteral("0"), k15 * *h * *A * *t / (*f * *L)));
}

// A cell of a specimen column as the sheet reads it (no row the simulation reads takes a
// comma): empty 0, no number nothing.
std::optional<double> sheetCell(const platform::StringGrid &g, int col, int row)
{
    return simulation::sheetValue(platform::ReadStoredNumber(g.cell(col, row)));
}

// The cells the sheet cannot read after a run, named as the sheet names them when it is
// shown: the results of their specimens were kept.
void tellUnreadable(const PermeabilitySheet &sheet)
{
    if (const QString message = sheet.unreadableMessage(); !message.isEmpty())
        platform::showInformation(message);
}

} // namespace

TousuiRangeSimulationBase::TousuiRangeSimulationBase(int rows) : m_ss1(2, rows + 1)
{
    m_ss1.setFixedRows(1);
    m_ss1.setFixedCols(1);
    m_ss1.setEditable(true); // the ranges of column 1
    checkNumberCells(
        m_ss1, [this](int, int row) { return cellKind(row); }, [this](int, int row) { return cellName(row); });
}

support::CellKind TousuiRangeSimulationBase::cellKind(int row) const
{
    return rangeKind(massRow(row));
}

QString TousuiRangeSimulationBase::cellName(int row) const
{
    return m_ss1.cell(0, row).trimmed();
}

void TousuiRangeSimulationBase::drawInto(platform::StringGrid &grid, int col, int row, const QString &range,
                                         const QString &pattern)
{
    if (range.trimmed().isEmpty())
        return;
    grid.setCell(col, row, FormatFloat(pattern, RandomInRange(range)));
}

void TousuiRangeSimulationBase::GetSimData()
{
    const QString S = simName();
    if (S.isEmpty())
        return;
    CheckSimDataFile(S);
    const QStringList lines = ReadSimDataForForm(S);
    const int n = rangeRows();
    for (int r = 1; r <= n; ++r)
        m_ss1.setCell(1, r, simulation::lineAt(lines, fileLine(r)));
    Edit1 = simulation::lineAt(lines, fileLine(n + 1));
    Edit2 = simulation::lineAt(lines, fileLine(n + 2));
}

void TousuiRangeSimulationBase::PutSimData()
{
    const QString S = simName();
    if (S.isEmpty())
        return;
    QStringList lines = ReadSimDataFile(S);
    const int n = rangeRows();
    for (int r = 1; r <= n; ++r)
        lines[fileLine(r)] = m_ss1.cell(1, r);
    lines[fileLine(n + 1)] = Edit1;
    lines[fileLine(n + 2)] = Edit2;
    WriteSimDataFile(S, lines);
}

void TousuiRangeSimulationBase::formShown()
{
    MakeSS();
    m_ss1.setAlignment(QRect(0, 0, m_ss1.colCount(), m_ss1.rowCount()), platform::StringGrid::Align::Center);
    GetSimData();
}

void TousuiRangeSimulationBase::Execute()
{
    // The water temperature and its correction factor are ranges like the grid's cells,
    // checked before anything is saved or drawn and kept in their plain form.
    const auto take = [](QString &box, const QString &name) {
        return support::TypedRangeText(box, name, support::Commas::Refused, support::RangeBounds::Both);
    };
    // The grid's ranges too: those loaded from the settings file were never checked.
    takeCellsAsTyped(
        m_ss1, [this](int, int row) { return cellKind(row); }, [this](int, int row) { return cellName(row); });
    const QString temperature = take(Edit1, QStringLiteral("水温(℃)"));
    const QString factor = take(Edit2, QStringLiteral("水温の補正係数"));
    Edit1 = temperature;
    Edit2 = factor;
    PutSimData();
    generate();
}

TFormHaisuiseiTousuiSikenSimLogic::TFormHaisuiseiTousuiSikenSimLogic(TousuiSikenLogic &sheet)
    : TousuiRangeSimulationBase(5), m_sheet(sheet)
{
    MakeSS();
}

QString TFormHaisuiseiTousuiSikenSimLogic::simName() const
{
    return DefaultSimName();
}

void TFormHaisuiseiTousuiSikenSimLogic::MakeSS()
{
    const QString captions[] = {QStringLiteral("供試体厚さ(cm)"), QStringLiteral("供試体直径(cm)"),
                                QStringLiteral("水頭(cm)"), QStringLiteral("測定時間(s)"),
                                QStringLiteral("K15範囲(cm/s)")};
    for (int r = 1; r <= 5; ++r)
        m_ss1.setCell(0, r, captions[r - 1]);
    m_ss1.setCell(1, 0, QStringLiteral("設定範囲"));
}

void TFormHaisuiseiTousuiSikenSimLogic::generate()
{
    using L = TousuiSikenLogic;
    platform::StringGrid &g = m_sheet.SS1();
    const auto range = [this](int r) { return m_ss1.cell(1, r); };
    const QString keta = m_sheet.doc().IHaigosekkei.TousuiSiken.DanmenKeta.trimmed();
    const QString areaPattern = keta == QLatin1String("0")   ? QStringLiteral("0")
                                : keta == QLatin1String("2") ? QStringLiteral("0.00")
                                                             : QStringLiteral("0.0");
    for (int c = L::FirstSpecimenCol; c < L::FirstSpecimenCol + 3; ++c) {
        const auto num = [&g, c](int row) { return sheetCell(g, c, row); };
        drawInto(g, c, L::RowThickness, range(1), QStringLiteral("0.00"));
        drawInto(g, c, L::RowDiameter, range(2), QStringLiteral("0.00"));
        // A diameter that is no number gives no area, nor a flow volume worked out with
        // the area the sheet held.
        const std::optional<double> D = num(L::RowDiameter);
        if (D)
            g.setCell(c, L::RowArea, FormatFloat(areaPattern, std::numbers::pi * *D * *D / 4));
        drawInto(g, c, L::RowWaterHead, range(3), QStringLiteral("0.0"));
        drawInto(g, c, L::RowTime, range(4), QStringLiteral("0"));
        drawInto(g, c, L::RowWaterTemperature, Edit1, QStringLiteral("0"));
        drawInto(g, c, L::RowCorrection, Edit2, QStringLiteral("0.000"));
        putFlowVolume(g, c, L::RowOverflow, range(5), num(L::RowWaterHead), D ? num(L::RowArea) : std::nullopt,
                      num(L::RowTime), num(L::RowCorrection), num(L::RowThickness));
    }
    m_sheet.Keisan();
    tellUnreadable(m_sheet);
}

TFormHaisuiseiTousuiSikenSim2Logic::TFormHaisuiseiTousuiSikenSim2Logic(TousuiSiken2Logic &sheet)
    : TousuiRangeSimulationBase(7), m_sheet(sheet)
{
    MakeSS();
}

QString TFormHaisuiseiTousuiSikenSim2Logic::simName() const
{
    return DefaultSimName().isEmpty() ? QString() : SecondPermeabilitySimName();
}

void TFormHaisuiseiTousuiSikenSim2Logic::MakeSS()
{
    const QString captions[] = {QStringLiteral("供試体厚さ(cm)"), QStringLiteral("供試体直径(cm)"),
                                QStringLiteral("空中重量"),       QStringLiteral("水中重量"),
                                QStringLiteral("水頭(cm)"),       QStringLiteral("測定時間(s)"),
                                QStringLiteral("K15範囲(cm/s)")};
    for (int r = 1; r <= 7; ++r)
        m_ss1.setCell(0, r, captions[r - 1]);
    m_ss1.setCell(1, 0, QStringLiteral("設定範囲"));
}

void TFormHaisuiseiTousuiSikenSim2Logic::generate()
{
    using L = TousuiSiken2Logic;
    platform::StringGrid &g = m_sheet.SS1();
    const auto range = [this](int r) { return m_ss1.cell(1, r); };
    const QString twoDecimals = QStringLiteral("0.00");
    for (int c = L::FirstSpecimenCol; c < L::FirstSpecimenCol + 3; ++c) {
        const auto num = [&g, c](int row) { return sheetCell(g, c, row); };
        drawInto(g, c, L::RowThickness, range(1), twoDecimals);
        drawInto(g, c, L::RowDiameter, range(2), twoDecimals);
        drawInto(g, c, L::RowMassInAir, range(3), twoDecimals);
        drawInto(g, c, L::RowMassInWater, range(4), twoDecimals);
        drawInto(g, c, L::RowWaterHead, range(5), twoDecimals);
        drawInto(g, c, L::RowTime, range(6), twoDecimals);
        drawInto(g, c, L::RowWaterTemperature, Edit1, QStringLiteral("0"));
        drawInto(g, c, L::RowCorrection, Edit2, QStringLiteral("0.000"));
        // The area as the sheet's own calculation rounds it (it writes it into RowArea).
        const std::optional<double> D = num(L::RowDiameter);
        const std::optional<double> A =
            D ? std::optional<double>(support::RoundKeta(2, (*D / 2) * (*D / 2) * std::numbers::pi)) : std::nullopt;
        putFlowVolume(g, c, L::RowOverflow, range(7), num(L::RowWaterHead), A, num(L::RowTime), num(L::RowCorrection),
                      num(L::RowThickness));
    }
    m_sheet.Keisan();
    tellUnreadable(m_sheet);
}

} // namespace zv::labtests
