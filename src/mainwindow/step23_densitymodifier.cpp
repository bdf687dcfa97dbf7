/*
 * Builds the list of named materials with their densities, shows it in the grid under the selected
 * rule, and reads the adopted column back into the design by position. The grid carries the
 * densities between the two, so CopyToForm has to run before CopyFromForm. Aggregates go through
 * AdoptedDensity; other materials keep their stored text. The modifier content at the end is a
 * separate step with a single box.
 */
#include "mainwindow/step23_densitymodifier.h"

#include "document/lumivex.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <algorithm>
#include <vector>

namespace zv::mainwindow {

namespace {

using document::TLumivex;
using platform::StringGrid;

constexpr int kHeadingRows = 2;
constexpr int kAdoptedCol = 5;
const QString kNone = QStringLiteral("-");

// One row of the grid: the name and the five cells after it, and the stored values of
// the material that are no number and that the adopted density would need.
struct Row {
    QString name;
    QString cells[5];
    QStringList unreadable;
};

const QString kCellNames[4] = {QStringLiteral("見掛密度"), QStringLiteral("表乾密度"), QStringLiteral("かさ密度"),
                               QStringLiteral("吸水率")};

QString threeDecimals(double v)
{
    return platform::FormatFloat(QStringLiteral("0.000"), v);
}

Row aggregateRow(const document::TShinkotsuzai &a, SaiyoMitsudoLogic::Kind kind, int rule)
{
    Row row{a.ZairyoName(), {a.Shikenchi[0], a.Shikenchi[1], a.Shikenchi[2], a.Shikenchi[3], QString()}, {}};
    if (row.cells[3].isEmpty())
        row.cells[3] = kNone;
    row.cells[4] =
        SaiyoMitsudoLogic::AdoptedDensity(kind, rule, row.cells[0], row.cells[1], row.cells[2], row.cells[3]);
    // An empty adopted density is the sign that a needed value could not be read. As long as there
    // is one, an unreadable cell that the rule skips, such as the bulk density under rule 0, is
    // not reported.
    if (row.cells[4].isEmpty()) {
        for (int c = 0; c < 4; ++c)
            if (support::IsUnreadableNumber(row.cells[c]))
                row.unreadable << support::UnreadableValue(QStringLiteral("%1の%2").arg(row.name, kCellNames[c]),
                                                           row.cells[c]);
    }
    return row;
}

Row densityRow(const QString &name, const QString &density)
{
    // The stored text is adopted as it stands, neither rounded nor formatted. When it is no number
    // it is reported but still shown, whereas an aggregate's adopted cell is left empty.
    Row row{name, {kNone, kNone, kNone, kNone, density}, {}};
    if (support::IsUnreadableNumber(density))
        row.unreadable << support::UnreadableValue(QStringLiteral("%1の密度").arg(name), density);
    return row;
}

std::vector<Row> rows(const TLumivex &GZ, int rule)
{
    using Kind = SaiyoMitsudoLogic::Kind;
    // The order of these pushes fixes the index of each SaiyoMitsudo entry, and unnamed materials
    // take no place: with one powder and no pigment, the first named fine aggregate becomes entry
    // 1.
    std::vector<Row> all;
    for (const auto &powder : GZ.Ishiko)
        if (!powder.ZairyoName().isEmpty())
            all.push_back(densityRow(powder.ZairyoName(), powder.Shikenchi[0]));
    if (!GZ.Ganryo.ZairyoName().isEmpty())
        all.push_back(densityRow(GZ.Ganryo.ZairyoName(), GZ.Ganryo.Shikenchi[0]));
    for (int i : {4, 5, 6, 0, 1, 2, 3}) {
        const auto &aggregate = GZ.Shinkotsuzai[static_cast<size_t>(i)];
        if (!aggregate.ZairyoName().isEmpty())
            all.push_back(aggregateRow(aggregate, i >= 4 ? Kind::Fine : Kind::Coarse, rule));
    }
    if (!GZ.Ten.ZairyoName().isEmpty())
        all.push_back(densityRow(GZ.Ten.ZairyoName(), GZ.Ten.Shikenchi[0]));
    // This density comes from Shikenchi[5]; the other single-density materials use Shikenchi[0].
    if (!GZ.Kai.ZairyoName().isEmpty())
        all.push_back(densityRow(GZ.Kai.ZairyoName(), GZ.Kai.Shikenchi[5]));
    return all;
}

} // namespace

QStringList SaiyoMitsudoLogic::RuleItems()
{
    return {QStringLiteral("細・粗骨材の見掛け密度と表乾密度の平均値"),
            QStringLiteral("粗骨材のみ見掛け密度と表乾密度の平均値"), QStringLiteral("細・粗骨材は、見掛け密度を使用"),
            QStringLiteral("粗骨材のみ見掛け密度とかさ密度の平均値")};
}

SaiyoMitsudoLogic::SaiyoMitsudoLogic()
{
    m_ss1.setFixedCols(0);
    m_ss1.setFixedRows(kHeadingRows);
    m_ss1.setEditable(false);
    m_ss1.setColWidth(0, 130);
    for (int c = 1; c < m_ss1.colCount(); ++c)
        m_ss1.setColWidth(c, 60);
    m_ss1.mergeCells(0, 0, 1, 2);
    m_ss1.setCell(0, 0, QStringLiteral("材料名"));
    m_ss1.mergeCells(1, 0, 3, 1);
    m_ss1.setCell(1, 0, QStringLiteral("密度"));
    m_ss1.setCell(1, 1, QStringLiteral("見掛"));
    m_ss1.setCell(2, 1, QStringLiteral("表乾"));
    m_ss1.setCell(3, 1, QStringLiteral("かさ"));
    m_ss1.mergeCells(4, 0, 1, 2);
    m_ss1.setCell(4, 0, QStringLiteral("吸水率"));
    m_ss1.mergeCells(5, 0, 1, 2);
    m_ss1.setCell(5, 0, QStringLiteral("採用密度"));
    m_ss1.setAlignmentProvider(
        [](int, int row) { return row < kHeadingRows ? StringGrid::Align::Center : StringGrid::Align::Left; });
}

void SaiyoMitsudoLogic::CopyToForm(const TLumivex &GZ)
{
    // A stored 7 selects rule 3; a stored -5 becomes -1, under which AdoptedDensity falls through
    // to the apparent density.
    m_rule = std::clamp(GZ.IHaigosekkei.SaiyoMitsudoJoken, -1, RuleCount - 1);
    fill(GZ);
}

void SaiyoMitsudoLogic::fill(const TLumivex &GZ)
{
    const std::vector<Row> all = rows(GZ, m_rule);
    StringGrid::UpdateBatch batch(m_ss1);
    m_notice.clear();
    QStringList unreadable;
    for (const Row &row : all)
        unreadable << row.unreadable;
    m_notice = support::UnreadableValuesMessage(unreadable);
    // One row stays below the headings even without materials: none give 3 rows, five give 7. The
    // clearing that follows blanks that row, since the loop then writes nothing.
    m_ss1.setRowCount(kHeadingRows + std::max<int>(1, static_cast<int>(all.size())));
    m_ss1.clearTexts(QRect(0, kHeadingRows, m_ss1.colCount(), m_ss1.rowCount() - kHeadingRows));
    for (size_t k = 0; k < all.size(); ++k) {
        const int r = kHeadingRows + static_cast<int>(k);
        m_ss1.setCell(0, r, all[k].name);
        for (int c = 1; c <= kAdoptedCol; ++c)
            m_ss1.setCell(c, r, all[k].cells[c - 1]);
    }
}

void SaiyoMitsudoLogic::CopyFromForm(TLumivex &GZ) const
{
    auto &rec = GZ.IHaigosekkei;
    rec.SaiyoMitsudoJoken = m_rule;
    // Runs over every stored entry, not just the materials shown, so that densities from an
    // earlier, longer list do not remain after the last material.
    for (size_t k = 0; k < rec.SaiyoMitsudo.size(); ++k)
        rec.SaiyoMitsudo[k] = m_ss1.cell(kAdoptedCol, kHeadingRows + static_cast<int>(k));
}

void SaiyoMitsudoLogic::RuleChosen(int index, TLumivex &GZ)
{
    // CopyToForm takes the rule from the design, so the index is stored first; otherwise the grid
    // would be filled under the old rule.
    GZ.IHaigosekkei.SaiyoMitsudoJoken = index;
    CopyToForm(GZ);
    CopyFromForm(GZ);
}

QString SaiyoMitsudoLogic::AdoptedDensity(Kind kind, int rule, const QString &apparent, const QString &saturated,
                                          const QString &bulk, const QString &absorption)
{
    // A value the rule needs that is no number gives no density rather than one worked
    // out from 0.
    const auto unreadable = [](const QString &text) { return support::IsUnreadableNumber(text); };
    const double a = support::SafeStrToFloat(apparent);
    const double s = support::SafeStrToFloat(saturated);
    const double b = support::SafeStrToFloat(bulk);
    const double w = support::SafeStrToFloat(absorption);
    if (unreadable(apparent) || unreadable(absorption))
        return QString();
    // Exactly 1.5 still adopts the apparent density. An unreadable saturated or bulk density does
    // not empty the result here, as neither is needed.
    if (w <= 1.5)
        return threeDecimals(a);
    // With apparent 2.700, saturated 2.650, bulk 2.600 and absorption 2.0, rule 0 gives 2.675 for
    // both kinds. Rule 1 gives 2.675 for coarse but 2.700 for fine, and rule 3 gives 2.650 for
    // coarse.
    const bool meanOfSaturated = kind == Kind::Fine ? rule == 0 : rule == 0 || rule == 1;
    if (meanOfSaturated)
        return unreadable(saturated) ? QString() : threeDecimals(support::RoundKeta(3, (a + s) / 2));
    if (kind == Kind::Coarse && rule == 3)
        return unreadable(bulk) ? QString() : threeDecimals(support::RoundKeta(3, (a + b) / 2));
    return threeDecimals(a);
}

void KaishitsuzaiKonnyuritsuLogic::CopyToForm(const TLumivex &GZ)
{
    m_edit1.clear();
    m_edit1 = GZ.IHaigosekkei.KaisituzaiKonNyuRitu;
}

void KaishitsuzaiKonnyuritsuLogic::CopyFromForm(TLumivex &GZ) const
{
    // What was typed is checked; the stored text left as it was goes back unchanged (an
    // older file's "6.0 %" is named where a calculation reads it, and is no reason to
    // hold the user at this step).
    QString &stored = GZ.IHaigosekkei.KaisituzaiKonNyuRitu;
    // The assignment happens only once the call has returned, so a refused text leaves the stored
    // one untouched.
    stored = support::TypedOrStoredText(m_edit1, stored, QStringLiteral("改質剤混入率"));
}

} // namespace zv::mainwindow
