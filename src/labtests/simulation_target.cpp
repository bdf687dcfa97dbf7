#include "labtests/simulation_target.h"

#include "document/lumivex.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/numbercells.h"
#include "labtests/rironmitudo.h"
#include "labtests/simfiles.h"
#include "labtests/simulation_common.h"
#include "platform/dialogs.h"
#include "platform/randomsource.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace zv::labtests {

using platform::FormatFloat;
using platform::StringGrid;
using support::CleanStrToFloat;
using support::RoundKeta;

namespace {

// A cell of the target or scatter grid as "実行" has taken it (takeCellsAsTyped): empty,
// or a number in its plain form.
double num(const StringGrid &g, int c, int r)
{
    return CleanStrToFloat(g.cell(c, r));
}

// A cell of the target grid before "実行" has taken it (a settings file's value, which
// may be no number): empty 0, a number its value, no number nothing, so that nothing
// shown beside it is worked out from it ("実行" names it).
std::optional<double> cellValue(const StringGrid &g, int c, int r)
{
    return simulation::sheetValue(platform::ReadLenientNumber(g.cell(c, r)));
}

// A range cell of the scatter grid in its plain form ("1,000_1,100" as "1000_1100"), as
// "実行" would take it; nothing when typing would refuse it (a settings file's "1000_",
// whose open bound would give values of the order of 1.0E12).  Empty stays empty.
std::optional<QString> takenRange(const QString &text, bool mass)
{
    QString plain = text;
    if (!support::TakeTypedRange(plain, mass ? support::Commas::Thousands : support::Commas::Refused,
                                 support::RangeBounds::Both))
        return std::nullopt;
    return plain;
}

// Whether a target, range or scatter cell holds anything to generate from.
bool given(const StringGrid &g, int c, int r)
{
    return !g.cell(c, r).trimmed().isEmpty();
}

// Whether row `row` of the target grid T and the scatter grid S draws any specimen value
// (a target mean, a mass or a diameter range); the scatters alone draw nothing.
bool generatesSpecimens(const StringGrid &T, const StringGrid &S, int row, bool marshall)
{
    for (int c : {3, 5})
        if (given(T, c, row))
            return true;
    if (marshall && (given(T, 7, row) || given(T, 8, row)))
        return true;
    return given(S, 3, row) || given(S, 4, row);
}

double fresh()
{
    return platform::randomSource().next();
}

// x when it is a finite number, else 0 (a division that failed).
double finite(double x)
{
    return std::isfinite(x) ? x : 0;
}

void prepareScatterGrid(StringGrid &g)
{
    g.setFixedRows(1);
    for (int r = 1; r < g.rowCount(); ++r) {
        g.addCheckBox(1, r, false);
        g.setCell(2, r, QStringLiteral("密度試験%1").arg(r));
    }
    g.setCell(2, 0, QStringLiteral("試験番号"));
    g.setCell(3, 0, QStringLiteral("空中重量範囲"));
    g.setCell(4, 0, QStringLiteral("供試体直径"));
    g.setCell(5, 0, QStringLiteral("実際密度\nのばらつき\n(±)"));
    g.setCell(6, 0, QStringLiteral("安定度\nのばらつき\n(±)"));
    g.setCell(7, 0, QStringLiteral("フロー値\nのばらつき\n(±)"));
    g.setCell(8, 0, QStringLiteral("連続空隙\n率のばら\nつき(±)"));
    g.setColHidden(6, true);
    g.setColHidden(7, true);
}

void paintComputed(StringGrid &g)
{
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c : {6, 9, 10})
            g.setColor(c, r, platform::gridcolor::rgb(127, 157, 185));
}

// The user types or pastes ranges, scatters and targets; the row names, the check
// boxes and the computed columns take no input.
void markInputCells(StringGrid &g, std::initializer_list<int> noInputCols)
{
    g.setEditable(true);
    for (int c : noInputCols)
        g.setCellEditable(QRect(c, 0, 1, g.rowCount()), false);
}

// The scatter grids hold the ranges of the mass in air (column 3, which takes a thousands
// comma) and of the diameter (column 4), then the scatters, numbers; the targets (binder
// content, density, ratios, stability, flow, thickness) are numbers without commas.
support::CellKind scatterKind(int col, int)
{
    return col <= 4 ? rangeKind(col == 3) : numberKind(false);
}

} // namespace

struct TargetSimulation::Sums {
    double density = 0;
    double voids = 0;
    double stability = 0;
    double flow = 0;
};

TargetSimulation::TargetSimulation()
    : SS1(9, 5), SS2(11, 10), SS3(11, 10), SS4(11, 10), SS5(11, 5), SS6(9, 10), SS7(9, 10), SS8(9, 10)
{
    for (StringGrid *g : {&SS6, &SS7, &SS8})
        prepareScatterGrid(*g);
    SS1.setFixedRows(1);
    const QString marshallRows[] = {QStringLiteral("標準試験"), QStringLiteral("水浸試験"), QStringLiteral("ﾌﾟﾗﾝﾄ標準"),
                                    QStringLiteral("ﾌﾟﾗﾝﾄ水浸")};
    const QString ss1Headings[] = {QStringLiteral("試験番号"),
                                   QStringLiteral("空中質量\n範囲"),
                                   QStringLiteral("供試体直径"),
                                   QStringLiteral("実際密度\nのばらつき\n(±)"),
                                   QStringLiteral("安定度の\nばらつき\n(±)"),
                                   QStringLiteral("フロー値\nのばらつき\n(±)"),
                                   QStringLiteral("連続空隙\n率のばらつき\n(±)")};
    for (int c = 2; c <= 8; ++c)
        SS1.setCell(c, 0, ss1Headings[c - 2]);
    for (int r = 1; r <= 4; ++r) {
        SS1.addCheckBox(1, r, false);
        SS1.setCell(2, r, marshallRows[r - 1]);
        SS5.setCell(1, r, marshallRows[r - 1]);
    }
    const QString densityHeadings[] = {QStringLiteral("試験番号"),     QStringLiteral("アス量"),
                                       QStringLiteral("実際密度"),     QStringLiteral("空隙率"),
                                       QStringLiteral("連続空\n隙率"), QStringLiteral("飽和度"),
                                       QStringLiteral("安定度"),       QStringLiteral("フロー値"),
                                       QStringLiteral("S/F"),          QStringLiteral("推定供\n試体厚")};
    for (StringGrid *g : {&SS2, &SS3, &SS4}) {
        g->setFixedRows(1);
        for (int c = 1; c <= 10; ++c)
            g->setCell(c, 0, densityHeadings[c - 1]);
        for (int c : {1, 7, 8, 9})
            g->setColHidden(c, true);
        paintComputed(*g);
    }
    const QString marshallHeadings[] = {
        QStringLiteral("試験区分"), QStringLiteral("アス量"),  QStringLiteral("実際密度"), QStringLiteral("空隙率"),
        QStringLiteral("連続空隙"), QStringLiteral("飽和度"),  QStringLiteral("安定度"),   QStringLiteral("フロー値"),
        QStringLiteral("Ｓ／Ｆ"),   QStringLiteral("推定厚さ")};
    SS5.setFixedRows(1);
    for (int c = 1; c <= 10; ++c)
        SS5.setCell(c, 0, marshallHeadings[c - 1]);
    const int widths[] = {40, 60, 60, 60, 50, 50, 60, 50};
    for (int c = 2; c <= 9; ++c)
        SS5.setColWidth(c, widths[c - 2]);
    paintComputed(SS5);
    for (StringGrid *g : {&SS1, &SS2, &SS3, &SS4, &SS5, &SS6, &SS7, &SS8})
        g->setDefaultAlignment(StringGrid::Align::Center);
    // Heading rows high enough for their lines: three in the scatter grids, two in the
    // target grids.
    for (StringGrid *g : {&SS1, &SS6, &SS7, &SS8})
        g->setRowHeight(0, 48);
    for (StringGrid *g : {&SS2, &SS3, &SS4, &SS5})
        g->setRowHeight(0, 36);
    for (StringGrid *g : {&SS1, &SS6, &SS7, &SS8})
        markInputCells(*g, {0, 1, 2});
    for (StringGrid *g : {&SS2, &SS3, &SS4, &SS5})
        markInputCells(*g, {0, 1, 6, 9, 10});
    // A cell is named by its column's heading and its row's name ("密度試験1",
    // "標準試験"), which the target grids of the density sheet share with their scatter
    // grids.
    for (int id = 0; id <= 3; ++id) {
        checkNumberCells(scatterGrid(id), scatterKind, scatterCellName(id));
        checkNumberCells(targetGrid(id), {}, targetCellName(id));
    }
}

CellName TargetSimulation::scatterCellName(int id)
{
    StringGrid &S = scatterGrid(id);
    return headingAndRowName(S, S, 2);
}

CellName TargetSimulation::targetCellName(int id)
{
    return id <= 2 ? headingAndRowName(targetGrid(id), scatterGrid(id), 2) : headingAndRowName(SS5, SS5, 1);
}

StringGrid &TargetSimulation::targetGrid(int id)
{
    switch (id) {
    case 0:
        return SS2;
    case 1:
        return SS3;
    case 2:
        return SS4;
    default:
        return SS5;
    }
}

StringGrid &TargetSimulation::scatterGrid(int id)
{
    switch (id) {
    case 0:
        return SS6;
    case 1:
        return SS7;
    case 2:
        return SS8;
    default:
        return SS1;
    }
}

void TargetSimulation::forEachStoredCell(const std::function<void(StringGrid &, int, int, int)> &f)
{
    StringGrid *scatter[] = {&SS6, &SS7, &SS8};
    StringGrid *target[] = {&SS2, &SS3, &SS4};
    for (int k = 0; k < 3; ++k) {
        for (int r = 1; r <= 9; ++r) {
            for (int c = 3; c <= 5; ++c)
                f(*scatter[k], c, r, 27 * k + 3 * (r - 1) + (c - 3));
            f(*scatter[k], 8, r, 599 + 9 * k + r);
            for (int c = 2; c <= 9; ++c)
                f(*target[k], c, r, 100 * (k + 1) + 8 * (r - 1) + (c - 2));
        }
    }
    for (int r = 1; r <= 4; ++r) {
        for (int c = 2; c <= 9; ++c)
            f(SS5, c, r, 400 + 8 * (r - 1) + (c - 2));
        for (int c = 3; c <= 7; ++c)
            f(SS1, c, r, 500 + 5 * (r - 1) + (c - 3));
        f(SS1, 8, r, 626 + r);
    }
}

void TargetSimulation::GetSimData(const QString &S, const document::TLumivex &doc)
{
    if (S.isEmpty())
        return;
    const bool existed = CheckSimDataFile2(S);
    const QStringList lines = ReadSimDataFile2(S);
    forEachStoredCell(
        [&lines](StringGrid &g, int c, int r, int line) { g.setCell(c, r, simulation::lineAt(lines, line)); });
    if (!existed) {
        FillDefaults(doc);
        PutSimData(S);
    }
    Recalc(doc);
}

void TargetSimulation::PutSimData(const QString &S)
{
    if (S.isEmpty())
        return;
    QStringList lines = ReadSimDataFile2(S);
    forEachStoredCell([&lines](StringGrid &g, int c, int r, int line) { lines[line] = g.cell(c, r); });
    WriteSimDataFile2(S, lines);
}

void TargetSimulation::FormClear()
{
    for (StringGrid *g : {&SS1, &SS6, &SS7, &SS8}) {
        g->clearTexts(QRect(3, 1, 6, g->rowCount() - 1));
        for (int r = 1; r < g->rowCount(); ++r)
            g->addCheckBox(1, r, false);
    }
    for (StringGrid *g : {&SS2, &SS3, &SS4, &SS5})
        g->clearTexts(QRect(2, 1, 9, g->rowCount() - 1));
}

void TargetSimulation::FillDefaults(const document::TLumivex &doc)
{
    const auto &rec = doc.IHaigosekkei;
    static const QString gradations[3] = {QStringLiteral("下方粒度"), QStringLiteral("中央粒度"),
                                          QStringLiteral("上方粒度")};
    QStringList unreadable;
    // A stored value read as its number; one that is no number is named and gives no
    // default (an empty cell), rather than binder contents around 0 % or a density of 0.
    const auto read = [&unreadable](const QString &text, const QString &what) -> std::optional<double> {
        const platform::StoredNumber n = platform::ReadLenientNumber(text);
        if (n.isNoNumber())
            unreadable << support::UnreadableValue(what, text);
        return n.number();
    };
    // The bulk density at a target void ratio: empty without a theoretical density.
    const auto bulk = [](double voids, double riron) {
        return riron > 0 ? FormatFloat(QStringLiteral("0.000"), (1 - voids / 100) * riron) : QString();
    };
    for (int g = 0; g < 3; ++g) {
        StringGrid &T = targetGrid(g);
        const std::optional<double> optimum = read(
            rec.DareSiken[g].SaitekiAsRyo, QStringLiteral("ダレ試験（%1）の最適アスファルト量").arg(gradations[g]));
        for (int k = 0; k < 3; ++k) {
            if (!optimum) {
                T.setCell(2, k + 1, QString());
                T.setCell(3, k + 1, QString());
                continue;
            }
            const double as = *optimum + 0.3 * (k - 1);
            T.setCell(2, k + 1, FormatFloat(QStringLiteral("0.0"), as));
            // The binder content as just written, a number.
            const double riron = GetRironMitudo(doc, CleanStrToFloat(T.cell(2, k + 1)), g);
            const std::optional<double> voids = cellValue(T, 4, k + 1);
            T.setCell(3, k + 1, voids ? bulk(*voids, riron) : QString());
        }
    }
    const std::optional<double> riron =
        read(rec.RironSaidaiMitsudo[3], QStringLiteral("設定アス量における理論最大密度"));
    const std::optional<double> decided = read(rec.KetteiHaigoAs, QStringLiteral("決定アスファルト量"));
    for (int r = 1; r <= 4; ++r) {
        SS5.setCell(2, r, decided ? FormatFloat(QStringLiteral("0.0"), *decided) : QString());
        const std::optional<double> voids = cellValue(SS5, 4, r);
        SS5.setCell(3, r, voids ? bulk(*voids, riron.value_or(0)) : QString());
    }
    if (!unreadable.isEmpty())
        platform::showInformation(support::UnreadableValuesMessage(unreadable));
}

void TargetSimulation::Recalc(const document::TLumivex &doc)
{
    // The binder density of the design; one that is no number gives no saturation nor
    // thickness, as none does (the sheet that opens the simulation names it).
    const double rhoB = platform::ReadLenientNumber(BinderDensityText(doc)).number().value_or(0);
    for (int id = 0; id <= 3; ++id) {
        StringGrid &T = targetGrid(id);
        const StringGrid &S = scatterGrid(id);
        const int rows = id == 3 ? 4 : 9;
        for (int r = 1; r <= rows; ++r) {
            if (id == 3) {
                // Stability-to-flow ratio; empty without a flow value to divide by, or
                // beside a stability or flow value that is no number.
                const std::optional<double> flow = cellValue(T, 8, r);
                const std::optional<double> stability = cellValue(T, 7, r);
                T.setCell(9, r,
                          T.cell(8, r).isEmpty() || !flow || *flow == 0 || !stability
                              ? QString()
                              : FormatFloat(QStringLiteral("0.00"), RoundKeta(2, *stability / *flow)));
            }
            const std::optional<double> P = cellValue(T, 2, r);
            const std::optional<double> rho = cellValue(T, 3, r);
            const std::optional<double> voids = cellValue(T, 4, r);
            if (rhoB == 0 || !P || *P == 0 || !rho || !voids) {
                T.setCell(6, r, QString());
                T.setCell(10, r, QString());
                continue;
            }
            const double va = *rho * *P / rhoB;
            T.setCell(6, r,
                      *voids + va == 0 ? QString()
                                       : FormatFloat(QStringLiteral("0.0"), RoundKeta(1, va / (*voids + va) * 100)));

            const std::optional<QString> mass = takenRange(S.cell(3, r), true);
            const std::optional<QString> diameter = takenRange(S.cell(4, r), false);
            if (!mass || mass->isEmpty() || !diameter || *rho == 0) {
                T.setCell(10, r, QString());
                continue;
            }
            // Both ranges as typing takes them: their bounds are numbers (an empty
            // diameter gives open bounds, and a thickness of 0.00, as it always did).
            const double dlo = support::GetRangeLower(*diameter);
            const double dhi = support::GetRangeUpper(*diameter);
            const double vmax = RoundKeta(1, support::GetRangeUpper(*mass) / *rho);
            const double tmax = dlo == 0 ? 0 : RoundKeta(2, vmax / (dlo * dlo * std::numbers::pi / 4));
            const double vmin = RoundKeta(1, support::GetRangeLower(*mass) / *rho);
            const double tmin = dhi == 0 ? 0 : RoundKeta(2, vmin / (dhi * dhi * std::numbers::pi / 4));
            const QString hi = FormatFloat(QStringLiteral("0.00"), tmax);
            T.setCell(10, r, tmin != tmax ? FormatFloat(QStringLiteral("0.00"), tmin) + QLatin1Char('_') + hi : hi);
        }
    }
}

void TargetSimulation::shown(const document::TLumivex &doc)
{
    SpinEdit1 = QStringLiteral("3");
    FormClear();
    ComboBox1 = DefaultSimName();
    GetSimData(ComboBox1, doc);
    if (ID <= 2) {
        for (int r = 1; r <= 3; ++r)
            scatterGrid(ID).setChecked(1, r, true);
    } else {
        const int first = 2 * (ID - 3) + 1;
        SS1.setChecked(1, first, true);
        SS1.setChecked(1, first + 1, true);
    }
    Recalc(doc);
}

void TargetSimulation::formShown(MitudoSikenLogic &sheet)
{
    ID = sheet.Number;
    m_sheet = &sheet.SS1();
    m_doc = &sheet.doc();
    m_keisan = [&sheet] { sheet.Keisan(); };
    shown(sheet.doc());
}

void TargetSimulation::formShown(MarshallSikenLogic &sheet)
{
    ID = sheet.simulationId();
    m_sheet = &sheet.SS1();
    m_doc = &sheet.doc();
    m_keisan = [&sheet] { sheet.Keisan(); };
    shown(sheet.doc());
}

void TargetSimulation::clearTarget()
{
    m_sheet = nullptr;
    m_doc = nullptr;
    m_keisan = nullptr;
}

void TargetSimulation::generateSpecimen(StringGrid &g, int R, int j, int n, const StringGrid &T, const StringGrid &S,
                                        int row, Sums &sums, bool marshall)
{
    const bool last = j == n;
    // A cell of the sheet as the sheet reads it (a thousands comma in the mass); one that
    // is no number gives nothing, and what would follow from it keeps what the sheet
    // holds (the sheet's calculation names it).
    const auto sheetNum = [&g, R](int c) {
        return simulation::sheetValue(platform::ReadStoredNumber(
            g.cell(c, R), c == 4 ? platform::StoredCommas::Thousands : platform::StoredCommas::Refused));
    };

    // The bulk density around its target; without a target none is drawn.
    const bool density = given(T, 3, row);
    double D = 0;
    if (density) {
        const double t3 = num(T, 3, row);
        const double s = num(S, 5, row);
        if (last) {
            D = t3 * n - sums.density;
        } else {
            D = RoundKeta(3, (t3 - s) + fresh() * 2 * s);
            sums.density += D;
        }
    }
    // The mass and the diameter as written, so that the sheet's recomputed density meets
    // the target; without a range the sheet's own are used.
    if (given(S, 3, row))
        g.setCell(4, R, FormatFloat(QStringLiteral("0.0"), RoundKeta(1, support::RandomInRangeStr(S.cell(3, row)))));
    if (given(S, 4, row))
        g.setCell(5, R, FormatFloat(QStringLiteral("0.00"), RoundKeta(2, support::RandomInRangeStr(S.cell(4, row)))));
    const std::optional<double> M = sheetNum(4);
    const std::optional<double> d = sheetNum(5);

    // The height that gives the drawn density; the volume the second mass in water is
    // worked out from: that of the drawn density, else the one the sheet computes from
    // its height and diameter.
    double V = 0;
    if (density) {
        if (M && d) {
            const double A = RoundKeta(1, *d * *d / 4 * std::numbers::pi);
            const double h = D <= 0 || A <= 0 ? 0 : RoundKeta(2, finite(*M / D / A));
            if (h > 0)
                g.setCell(3, R, FormatFloat(QStringLiteral("0.00"), h));
        }
        V = D <= 0 || !M ? 0 : RoundKeta(1, finite(*M / D));
    } else if (const std::optional<double> height = sheetNum(3); height && d) {
        V = RoundKeta(1, *height * RoundKeta(2, (*d / 2) * (*d / 2) * std::numbers::pi));
    }

    if (given(T, 5, row)) {
        const double t5 = num(T, 5, row);
        const double c = num(S, 8, row);
        double C = 0;
        if (last) {
            C = RoundKeta(1, t5 * n - sums.voids);
        } else {
            C = RoundKeta(1, (t5 - c) + fresh() * std::abs(2 * c));
            sums.voids += C;
        }
        if (M && *M > 0 && V > 0)
            g.setCell(17, R, FormatFloat(QStringLiteral("0.0"), RoundKeta(1, (*M - V) + V * C / 100)));
    }
    if (!marshall)
        return;

    if (given(T, 7, row)) {
        const double t7 = num(T, 7, row);
        const double s7 = num(S, 6, row);
        double X = 0;
        if (last) {
            X = t7 * n - sums.stability;
        } else {
            X = RoundKeta(2, (t7 - s7) + fresh() * 2 * s7);
            sums.stability += X;
        }
        // A factor that is no number gives no reading: the cell keeps what it holds and
        // the user is told after the run.
        const QString &factor = m_doc->Plant.Rikikei;
        if (support::IsUnreadableNumber(factor)) {
            m_factorUnreadable = true;
        } else {
            // Checked just above: a number, or empty or "-" for no factor (a reading of 0,
            // as ever).
            const double k = CleanStrToFloat(factor);
            g.setCell(14, R, FormatFloat(QStringLiteral("0"), k == 0 ? 0 : RoundKeta(0, X / k)));
        }
    }
    if (given(T, 8, row)) {
        const double t8 = num(T, 8, row);
        const double s8 = num(S, 7, row);
        double F = 0;
        if (last) {
            F = t8 * n - sums.flow;
        } else {
            F = RoundKeta(0, (t8 - s8) + fresh() * 2 * s8);
            sums.flow += F;
        }
        g.setCell(16, R, FormatFloat(QStringLiteral("0"), F));
    }
}

void TargetSimulation::Simulate()
{
    if (!hasTarget() || ID < 0 || ID > 4)
        return;
    StringGrid &g = *m_sheet;
    const int n = support::TypedCountOf(SpinEdit1, QStringLiteral("供試体数"), MinSpecimens, MaxSpecimens).value_or(0);
    StringGrid &T = targetGrid(ID);
    StringGrid &S = scatterGrid(ID);
    // The tab's cells as they would be taken typed: a settings file may hold what typing
    // refuses ("1000_" would draw masses from 0 to 1000).  The first refused cell is
    // named and the sheet is left as it is; the cells taken are drawn from in the form
    // they were taken in ("1,000_1,100" as "1000_1100").
    takeCellsAsTyped(S, scatterKind, scatterCellName(ID));
    takeCellsAsTyped(T, {}, targetCellName(ID));
    const bool marshall = ID >= 3;
    const int blocks = marshall ? 2 : 9;
    m_factorUnreadable = false;
    for (int b = 0; b < blocks; ++b) {
        const int row = marshall ? 2 * (ID - 3) + b + 1 : b + 1;
        if (!S.isChecked(1, row))
            continue;
        // The binder content and the theoretical density that follows from it only where
        // a binder content is given: the block's own stay otherwise.
        if (given(T, 2, row)) {
            g.setCell(2, 6 * b + 6, FormatFloat(QStringLiteral("0.0"), num(T, 2, row)));
            // The binder content as just written, a number.
            const double as = platform::SafeStrToFloat(g.cell(2, 6 * b + 6));
            if (!marshall && as > 0)
                g.setCell(9, 6 * b + 9, FormatFloat(QStringLiteral("0.000"), GetRironMitudo(*m_doc, as, ID)));
        }
        // A row with nothing to draw its specimens from leaves them as they are, those
        // past the count included.
        if (!generatesSpecimens(T, S, row, marshall))
            continue;
        Sums sums;
        for (int j = 1; j <= 5; ++j) {
            const int R = 6 * b + 3 + j;
            if (j > n) {
                for (int c = 3; c < g.colCount(); ++c)
                    g.setCell(c, R, QString());
                continue;
            }
            generateSpecimen(g, R, j, n, T, S, row, sums, marshall);
        }
    }
    m_keisan();
    if (m_factorUnreadable)
        platform::showInformation(support::UnreadableValuesMessage({support::UnreadableValue(
            QStringLiteral("プラント「%1」の力計の係数").arg(m_doc->Plant.PlantName()), m_doc->Plant.Rikikei)}));
}

} // namespace zv::labtests
