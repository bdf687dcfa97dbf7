/*
 * Decides when the pages of a test grid are computed, and words what the user is told about cells
 * and stored results. Two snapshots of the grid drive it: one taken at showing tells what changed
 * in the whole visit, the other is renewed after each calculation and tells which pages were typed
 * since. shown() has to run first, because it takes both. The calculations then write on the
 * sheet's grid, while survey() runs the same block calculation on a copy just to collect findings.
 * For the notice, StoredFactorNotes() searches for the factor or density that the stored results
 * would fit.
 */
#include "labtests/marshallvisit.h"

#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <cmath>
#include <optional>
#include <vector>

namespace zv::labtests {

using namespace marshallblock;
using platform::StringGrid;

MarshallSheetVisit::MarshallSheetVisit(StringGrid &grid, MarshallHeader &header, int blocks,
                                       std::function<QString(int col, int row)> cellName)
    : m_grid(grid), m_header(header), m_blocks(blocks), m_cellName(std::move(cellName))
{}

void MarshallSheetVisit::shown(const MarshallBlockOptions &options, const QString &methodNote, const QStringList &notes)
{
    m_methodNote = methodNote;
    m_shownNotes = notes;
    // Rebuilt at every showing: calculateTyped() writes these texts back by position, so entries
    // of an earlier showing would land on the wrong pages.
    m_held.clear();
    for (int b = 0; b < m_blocks; ++b)
        m_held += HideResultsWithoutTheory(m_grid, b);
    // What the sheet shows is what the visit compares with: results hidden beside an
    // empty theoretical density are not typed.
    m_visit.take(m_grid);
    // Both snapshots start out equal, so no page counts as typed until one of its cells differs
    // from what was shown.
    m_calculated.take(m_grid);
    MarshallFindings findings;
    survey(options, std::vector<bool>(std::size_t(m_blocks), true), findings);
    findUnreadableReadCells(findings);
    updateNotice(findings, options.caliper);
}

void MarshallSheetVisit::findUnreadableReadCells(MarshallFindings &findings) const
{
    // A cell that the block calculation has already reported is skipped, so the message names it
    // once.
    for (const QPoint &cell : m_alsoRead)
        if (support::SheetCellHoldsNoNumber(m_grid.cell(cell.x(), cell.y())) && !findings.unreadable.contains(cell))
            findings.unreadable.append(cell);
}

void MarshallSheetVisit::survey(const MarshallBlockOptions &options, const std::vector<bool> &pages,
                                MarshallFindings &findings) const
{
    // What a calculation would meet, found on a copy: the cells it could not use and the
    // volumes it would keep, named before the user asks for one.
    StringGrid copy(m_grid.colCount(), m_grid.rowCount());
    // KeisanMarshallBlock works on the grid it is given, so it gets a copy of the texts and the
    // stored results on the sheet stay as they are.
    for (int r = 0; r < m_grid.rowCount(); ++r)
        for (int c = 0; c < m_grid.colCount(); ++c)
            copy.setCell(c, r, m_grid.cell(c, r));
    // changedInVisit() still compares the sheet's own grid with its snapshot, so what a
    // calculation writes into the copy does not count as a change.
    for (int b = 0; b < m_blocks; ++b)
        if (pages[std::size_t(b)])
            KeisanMarshallBlock(copy, b, options, changedInVisit(), &findings);
}

MarshallFindings MarshallSheetVisit::calculate(const MarshallBlockOptions &options, bool typedOnly)
{
    std::vector<bool> untyped(std::size_t(m_blocks), false);
    MarshallFindings findings;
    {
        const StringGrid::UpdateBatch batch(m_grid);
        for (int b = 0; b < m_blocks; ++b) {
            // m_calculated is not renewed until the loop has ended, so every page is judged
            // against the grid as the previous calculation left it.
            if (!typedOnly || pageTyped(b))
                KeisanMarshallBlock(m_grid, b, options, changedInVisit(), &findings);
            else
                untyped[std::size_t(b)] = true;
        }
    }
    // Has to follow the loop: pageTyped() compares result columns too, so without a new snapshot
    // the results just written would mark their pages as typed.
    m_calculated.take(m_grid);
    // The pages left as they are still name what they hold that cannot be used.
    if (typedOnly)
        survey(options, untyped, findings);
    // Runs after the survey, so that cells found by either pass are not added again.
    findUnreadableReadCells(findings);
    return findings;
}

MarshallFindings MarshallSheetVisit::calculateAll(const MarshallBlockOptions &options)
{
    MarshallFindings findings = calculate(options, false);
    // What showing found of the stored results is not true of computed pages.
    m_shownNotes.clear();
    // Written after the calculation, so the stored-factor check inside it sees the new results and
    // not the old ones.
    updateNotice(findings, options.caliper);
    return findings;
}

// Leaves the notice under the header alone; the caller gets the findings and has to tell the user.
MarshallFindings MarshallSheetVisit::calculateTyped(const MarshallBlockOptions &options)
{
    MarshallFindings findings = calculate(options, true);
    const ChangedCells changed = changedInVisit();
    const StringGrid::UpdateBatch batch(m_grid);
    for (const HeldCell &h : m_held) {
        // The integer division turns a grid row into its page: rows HeadingRows up to HeadingRows
        // + RowsPerBlock - 1 give 0, and the next row gives 1.
        const int block = (h.row - HeadingRows) / RowsPerBlock;
        // A held text goes back only if the inputs of its page are unchanged in the visit and the
        // cell is still empty, so a result computed meanwhile is not overwritten.
        if (!BlockInputsChanged(block, changed) && m_grid.cell(h.col, h.row).isEmpty())
            m_grid.setCell(h.col, h.row, h.text);
    }
    return findings;
}

bool MarshallSheetVisit::pageTyped(int block) const
{
    if (m_calculated.changed(m_grid, colAsRyo, binderRow(block)))
        return true;
    // Inputs and results are compared alike, so typing over a result also marks the page. Column 0
    // is left out.
    for (int r = firstSpecimenRow(block); r <= averageRow(block); ++r)
        for (int c = 1; c < m_grid.colCount(); ++c)
            if (m_calculated.changed(m_grid, c, r))
                return true;
    return false;
}

ChangedCells MarshallSheetVisit::changedInVisit() const
{
    // The function reads the grid when it is called, not when it is made, so it follows later
    // edits. It holds this object and must not outlive it.
    return [this](int col, int row) { return m_visit.changed(m_grid, col, row); };
}

QString MarshallSheetVisit::unusableMessage(const MarshallFindings &findings) const
{
    QStringList parts;
    if (const QString text = UnreadableCellsMessage(m_grid, findings.unreadable, m_cellName); !text.isEmpty())
        parts << text;
    if (!findings.negative.isEmpty()) {
        QStringList values;
        // The values quoted are those on the grid now, so the message has to be built before the
        // named cells are edited again.
        for (const QPoint &cell : findings.negative)
            values << support::UnreadableValue(m_cellName(cell.x(), cell.y()), m_grid.cell(cell.x(), cell.y()));
        parts << QStringLiteral("次の測定値は0より小さいため、計算に使っていません。測定した値に直してください。\n") +
                     values.join(QLatin1Char('\n'));
    }
    return parts.join(QLatin1Char('\n'));
}

void MarshallSheetVisit::tellUnusable(const MarshallFindings &findings) const
{
    const QString text = unusableMessage(findings);
    if (!text.isEmpty())
        platform::showInformation(text);
}

void MarshallSheetVisit::updateNotice(const MarshallFindings &findings, bool caliper)
{
    QStringList kept;
    for (int r : findings.keptVolumes)
        kept << m_cellName(colYoseki, r);
    // A copy, so the lines added below do not pile up in m_shownNotes from one notice to the next.
    QStringList lines = m_shownNotes;
    lines += StoredFactorNotes(m_grid, m_blocks, m_header);
    if (const QString text = SheetNoticeText(m_methodNote, caliper, kept, unusableMessage(findings)); !text.isEmpty())
        lines.prepend(text);
    // With no lines the joined text is empty, which replaces the notice of an earlier calculation.
    m_header.setSheetNotice(lines.join(QLatin1Char('\n')));
}

namespace {

std::optional<double> number(const QString &text)
{
    return platform::StoredNumberValue(text, platform::StoredCommas::Refused);
}

// The decimals a stored number is written with.
int decimalsOf(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // Trailing zeros count: "0.870" has 5 characters with the point at 1, giving 5 - 1 - 1 = 3.
    return point < 0 ? 0 : int(t.size() - point - 1);
}

// One stored result and the input it was worked out from.
struct Pair {
    // The ring reading for a stability, or binder content × mean density for an asphalt volume
    // ratio.
    double input;
    double stored;
};

// The values of a factor, at `decimals` decimals, that give every stored result of
// `pairs` as `result` writes it (with `resultDecimals`), searched around `estimate`;
// the smallest and the largest, or nothing when none does.
template <typename Result>
std::optional<std::pair<double, double>> agreeingFactors(const QList<Pair> &pairs, double estimate, int decimals,
                                                         int resultDecimals, Result result)
{
    // The search moves in units of the last decimal, 400 each way. With 4 decimals and an estimate
    // of 0.87 the centre is 8700 and the factors tried run from 0.8300 to 0.9100. For a reading of
    // 500 stored as 435.00, 0.8700 agrees and 0.8701 gives 435.05, which does not.
    const double step = std::pow(10.0, -decimals);
    const double centre = std::round(estimate / step);
    const double tolerance = 0.5 * std::pow(10.0, -resultDecimals);
    std::optional<std::pair<double, double>> found;
    for (int k = -400; k <= 400; ++k) {
        const double f = (centre + k) * step;
        // One of the callers divides by the factor, so zero and negative values are passed over.
        if (!(f > 0))
            continue;
        bool all = true;
        for (const Pair &p : pairs)
            all = all && std::fabs(support::RoundKeta(resultDecimals, result(f, p.input)) - p.stored) < tolerance;
        if (!all)
            continue;
        // k rises, so the first hit is the smallest factor and the last one to overwrite `second`
        // is the largest.
        if (!found)
            found = std::pair{f, f};
        found->second = f;
    }
    return found;
}

QString factorText(const std::optional<std::pair<double, double>> &range, int decimals)
{
    const auto text = [decimals](double v) { return QString::number(v, 'f', decimals); };
    // The empty text makes the caller write that no factor agrees.
    if (!range)
        return QString();
    if (text(range->first) == text(range->second))
        return text(range->first);
    return text(range->first) + QStringLiteral("～") + text(range->second);
}

} // namespace

QStringList StoredFactorNotes(const StringGrid &g, int blocks, const MarshallHeader &header)
{
    QStringList notes;
    const double B = header.B();
    const double A = header.A();
    if (B > 0) {
        QList<Pair> pairs;
        bool differs = false;
        for (int b = 0; b < blocks; ++b) {
            for (int r = firstSpecimenRow(b); r < firstSpecimenRow(b) + document::SpecimenCount; ++r) {
                const auto reading = number(g.cell(colRikikei, r));
                const auto stability = number(g.cell(colAnteido, r));
                // The reading must be above 0 because the estimate below divides by it.
                if (!reading || !stability || !(*reading > 0))
                    continue;
                pairs.append({*reading, *stability});
                // With B=0.87 a reading of 500 gives 435.00; a stored 430.00 is 5 away, far over
                // half of the second decimal. `differs` can be true only once a pair was added, so
                // pairs.first() exists below.
                differs = differs || std::fabs(support::RoundKeta(2, B * *reading) - *stability) >= 0.005;
            }
        }
        if (differs) {
            // At least 4 decimals, and more when the box itself is written with more.
            const int decimals = std::max(4, decimalsOf(header.Edit2));
            const auto range = agreeingFactors(pairs, pairs.first().stored / pairs.first().input, decimals, 2,
                                               [](double f, double reading) { return f * reading; });
            const QString agreeing = factorText(range, decimals);
            notes << QStringLiteral("保存されている安定度は、表示している力計の係数 B=%1 で計算した値ではありません%2。"
                                    "保存された値のまま表示しています。「再計算」すると B=%1 で計算し直します。")
                         .arg(header.Edit2.trimmed(),
                              agreeing.isEmpty()
                                  ? QStringLiteral("（どの係数で計算した値とも一致しません）")
                                  : QStringLiteral("（係数 %1 で計算した値と一致します）").arg(agreeing));
        }
    }
    if (A > 0) {
        QList<Pair> pairs;
        bool differs = false;
        for (int b = 0; b < blocks; ++b) {
            const int m = averageRow(b);
            const auto binder = number(g.cell(colAsRyo, binderRow(b)));
            const auto density = number(g.cell(colJitsumitsu, m));
            const auto ratio = number(g.cell(colAsYoseki, m));
            if (!binder || !density || !ratio || !(*ratio > 0))
                continue;
            pairs.append({*binder * *density, *ratio});
            // Content 5.0 and density 1.950 make 9.75; with A=1.030 the ratio is 9.5, so a stored
            // 9.4 differs. The search then starts at 9.75 / 9.4, about 1.037, and finds 1.032 to
            // 1.042 in agreement.
            differs = differs || std::fabs(support::RoundKeta(1, *binder * *density / A) - *ratio) >= 0.05;
        }
        if (differs) {
            const int decimals = std::max(3, decimalsOf(header.Edit1));
            const auto range = agreeingFactors(pairs, pairs.first().input / pairs.first().stored, decimals, 1,
                                               [](double f, double product) { return product / f; });
            const QString agreeing = factorText(range, decimals);
            notes << QStringLiteral("保存されているアス容積率は、表示しているアスファルトの密度 A=%1 で計算した値では"
                                    "ありません%2。アス容積率・骨材間隙率・飽和度は保存された値のまま表示しています。"
                                    "「再計算」すると A=%1 で計算し直します。")
                         .arg(header.Edit1.trimmed(),
                              agreeing.isEmpty()
                                  ? QStringLiteral("（どの密度で計算した値とも一致しません）")
                                  : QStringLiteral("（密度 %1 で計算した値と一致します）").arg(agreeing));
        }
    }
    return notes;
}

} // namespace zv::labtests
