#include "mainwindow/step10_setteiassitunai.h"

#include "document/lumivex.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <optional>
#include <vector>

namespace zv::mainwindow {

namespace {

using document::TLumivex;
using platform::StringGrid;
using support::RoundKeta;

constexpr int kFirstAggregateRow = 2;
constexpr int kLastAggregateRow = 11;
constexpr int kNameCol = 2, kOuterCol = 3, kOuterBinderCol = 4, kInnerCol = 5, kInnerBinderCol = 6, kKCol = 7,
              kDensityCol = 8;
// The binder's test value "密度" among its eighteen items, fresh-binder series.
constexpr size_t kBinderDensityItem = 8;
// The Windows colour "MoneyGreen" ($BBGGRR) of the binder's content cells.
constexpr platform::BgrColor kMoneyGreen = 0xC0DCC0;

double num(const QString &text)
{
    return support::SafeStrToFloat(text);
}

QString fmt(const char *pattern, double v)
{
    return platform::FormatFloat(QString::fromLatin1(pattern), v);
}

// A named row of the table: its row, the stored text of its density and that text's
// value (0 when it is empty or no number).
struct NamedRow {
    int row = 0;
    QString text;
    double density = 0;
    bool unreadable = false;
};

// The named row `row` of material `name` with its stored density `text`; a density that
// is no number is added to `unreadable`.
NamedRow namedRow(int row, const QString &name, const QString &text, QStringList &unreadable)
{
    NamedRow n{row, text, num(text), support::IsUnreadableNumber(text)};
    if (n.unreadable)
        unreadable << support::UnreadableValue(QStringLiteral("%1の密度").arg(name), text);
    return n;
}

QString kOf(double inner, double density)
{
    return fmt("0.000", density > 0 ? RoundKeta(3, inner / density) : 0.0);
}

} // namespace

SetteiAsSitunaiLogic::SetteiAsSitunaiLogic()
{
    m_ss1.setEditable(false);
    m_ss1.setFixedCols(1);
    m_ss1.setFixedRows(1);
    m_ss1.setDefaultRowHeight(19);
    m_ss1.setColWidth(0, 1);
    for (int c = 1; c <= 8; ++c)
        m_ss1.setColWidth(c, 68);
    m_ss1.setColHidden(1, true); // the check boxes of column 1 take no part
    for (int r = kFirstAggregateRow; r <= 9; ++r)
        m_ss1.addCheckBox(1, r);
    const char *headings[] = {"固定", "材料＼配合", "外割(%)", "含有ｱｽ量", "内割(%)", "含有ｱｽ量", "(K)", "密度"};
    for (int c = 1; c <= 8; ++c)
        m_ss1.setCell(c, 1, QString::fromUtf8(headings[c - 1]));
    m_ss1.setColor(QRect(1, 1, 8, 1), platform::clAqua);
    m_ss1.setColor(QRect(kOuterCol, BinderRow, 1, 4), kMoneyGreen);
    m_ss1.setColor(QRect(kInnerCol, BinderRow, 1, 4), kMoneyGreen);
    m_ss1.setColor(QRect(kOuterBinderCol, 10, 1, 6), kMoneyGreen);
    m_ss1.setColor(QRect(kInnerBinderCol, 10, 1, 6), kMoneyGreen);
    m_ss1.setAlignmentProvider([](int col, int row) {
        if (row < 2 || col < kNameCol)
            return StringGrid::Align::Center;
        return col == kNameCol ? StringGrid::Align::Left : StringGrid::Align::Right;
    });
}

void SetteiAsSitunaiLogic::Keisan(TLumivex &GZ)
{
    auto &rec = GZ.IHaigosekkei;
    StringGrid::UpdateBatch batch(m_ss1);
    m_ss1.clearTexts(QRect(2, 2, m_ss1.colCount() - 2, m_ss1.rowCount() - 2));
    QStringList unreadable;

    const double A = num(rec.KetteiHaigoAs);
    m_edit1 = rec.KetteiHaigoAs;
    rec.SekkeiAsRyo = rec.KetteiHaigoAs;
    // The binder and modifier contents follow from the binder content and the modifier
    // rate: one of them that is no number is named and leaves them, and the stored
    // modifier proportion, as they are rather than worked out from 0.
    if (support::IsUnreadableNumber(rec.KetteiHaigoAs))
        unreadable << support::UnreadableValue(QStringLiteral("設定アス量"), rec.KetteiHaigoAs);
    if (support::IsUnreadableNumber(rec.KaisituzaiKonNyuRitu))
        unreadable << support::UnreadableValue(QStringLiteral("改質剤混入率"), rec.KaisituzaiKonNyuRitu);
    const bool contentsKnown = unreadable.isEmpty();
    if (contentsKnown)
        rec.KaisituzaiHaigoRitu = fmt("0.000", num(rec.KaisituzaiKonNyuRitu) * A / 100);
    const double M = num(rec.KaisituzaiHaigoRitu);
    const bool modifier = !GZ.Kai.ZairyoName().isEmpty();
    // The mix outside the binder: 0 or less when the binder content leaves no aggregate.
    const double q = 1 - A / 100;

    // The named rows in the order they were filled, with their densities.  A stored
    // proportion or density that is no number is named and leaves out of the table what
    // follows from it: a sum without that material would be a wrong total.
    std::vector<NamedRow> named;
    bool proportionUnread = false;
    double S = 0;
    std::optional<int> largest;
    double largestOuter = 0;
    int r = kFirstAggregateRow;
    for (const QString &name : KotsuzaiHaigouritsuLogic::MaterialNames(GZ)) {
        if (r > kLastAggregateRow)
            break;
        m_ss1.setCell(kNameCol, r, name);
        QString density;
        for (size_t k = 0; k < rec.KotsuzaiName.size(); ++k) {
            if (rec.KotsuzaiName[k] != name)
                continue;
            m_ss1.setCell(kOuterCol, r, rec.SaiyoHaigoritu[k]);
            density = rec.SaiyoMitsudo[k];
        }
        if (support::IsUnreadableNumber(m_ss1.cell(kOuterCol, r))) {
            unreadable << support::UnreadableValue(QStringLiteral("%1の配合率").arg(name), m_ss1.cell(kOuterCol, r));
            proportionUnread = true;
        }
        const double outer = num(m_ss1.cell(kOuterCol, r));
        S += outer;
        if (!largest || outer > largestOuter) {
            largest = r;
            largestOuter = outer;
        }
        named.push_back(namedRow(r, name, density, unreadable));
        ++r;
    }

    if (!GZ.Asfalt.ZairyoName().isEmpty()) {
        m_ss1.setCell(kNameCol, BinderRow, GZ.Asfalt.ZairyoName());
        if (!contentsKnown) {
            // The binder's contents stay empty.
        } else if (modifier) {
            if (q > 0) {
                const double P = RoundKeta(3, A / q);
                m_ss1.setCell(kOuterBinderCol, BinderRow, fmt("0.000", P - M / q));
            }
            m_ss1.setCell(kInnerBinderCol, BinderRow, fmt("0.000", A - M));
        } else {
            if (q > 0)
                m_ss1.setCell(kOuterBinderCol, BinderRow, fmt("0.00", RoundKeta(2, (A - M) / q)));
            m_ss1.setCell(kInnerBinderCol, BinderRow, fmt("0.00", A - M));
        }
        S += num(m_ss1.cell(kOuterBinderCol, BinderRow));
        named.push_back(
            namedRow(BinderRow, GZ.Asfalt.ZairyoName(), GZ.Asfalt.Shikenchi[0][kBinderDensityItem], unreadable));
    }
    if (!GZ.Ten.ZairyoName().isEmpty()) {
        m_ss1.setCell(kNameCol, AdditiveRow, GZ.Ten.ZairyoName());
        named.push_back(namedRow(AdditiveRow, GZ.Ten.ZairyoName(), GZ.Ten.Shikenchi[0], unreadable));
    }
    if (modifier) {
        m_ss1.setCell(kNameCol, ModifierRow, GZ.Kai.ZairyoName());
        if (contentsKnown) {
            if (q > 0)
                m_ss1.setCell(kOuterBinderCol, ModifierRow, fmt("0.000", M / q));
            m_ss1.setCell(kInnerBinderCol, ModifierRow, rec.KaisituzaiHaigoRitu);
        }
        S += num(m_ss1.cell(kOuterBinderCol, ModifierRow));
        named.push_back(namedRow(ModifierRow, GZ.Kai.ZairyoName(), GZ.Kai.Shikenchi[5], unreadable));
    }
    // Without adopted proportions (step 9 passed without any: every named aggregate's
    // outer proportion empty or 0) there is no mix to work a density out from: the
    // largest row would take the whole remainder and the density be that of one material.
    double aggregatesOuter = 0;
    bool aggregates = false;
    for (const NamedRow &n : named) {
        if (n.row <= kLastAggregateRow) {
            aggregates = true;
            aggregatesOuter += num(m_ss1.cell(kOuterCol, n.row));
        }
    }
    const bool noProportions = aggregates && !proportionUnread && aggregatesOuter == 0;
    m_notice = support::UnreadableValuesMessage(unreadable);
    m_keepsStoredDensity = !m_notice.isEmpty();
    if (noProportions) {
        if (!m_notice.isEmpty())
            m_notice += QLatin1Char('\n');
        m_notice += QStringLiteral("骨材配合率の決定で採用する配合率が入力されていないため、"
                                   "骨材の内割と理論最大密度は求めていません。");
    }
    if (!proportionUnread && contentsKnown)
        m_ss1.setCell(kOuterCol, TotalRow, modifier ? fmt("0.000", RoundKeta(3, S)) : fmt("0.00", RoundKeta(2, S)));

    const double total = num(m_ss1.cell(kOuterCol, TotalRow));
    const auto inner = [&](int row) {
        return num(m_ss1.cell(row <= kLastAggregateRow ? kInnerCol : kInnerBinderCol, row));
    };
    // Without the outer total no inner proportion of an aggregate, and so no K of one;
    // without the contents none of the binder or the modifier (the additive has none).
    const auto innerKnown = [&](int row) {
        if (row == AdditiveRow)
            return true;
        return contentsKnown && (row > kLastAggregateRow || (!proportionUnread && !noProportions));
    };
    double T = 0;
    for (const NamedRow &n : named) {
        if (n.row <= kLastAggregateRow && innerKnown(n.row)) {
            const double outer = num(m_ss1.cell(kOuterCol, n.row));
            m_ss1.setCell(kInnerCol, n.row, fmt("0.0", total != 0 ? RoundKeta(1, outer / total * 100) : 0.0));
        }
        if (n.unreadable) {
            m_ss1.setCell(kDensityCol, n.row, n.text);
        } else {
            if (innerKnown(n.row))
                m_ss1.setCell(kKCol, n.row, kOf(inner(n.row), n.density));
            m_ss1.setCell(kDensityCol, n.row, fmt("0.000", n.density));
        }
        T += inner(n.row);
    }
    bool volumeMissing = false;
    for (const NamedRow &n : named) {
        if (n.row == largest && innerKnown(n.row)) {
            m_ss1.setCell(kInnerCol, n.row, fmt("0.0", inner(n.row) + (100 - T)));
            m_ss1.setCell(kKCol, n.row, n.density > 0 && !n.unreadable ? kOf(inner(n.row), n.density) : QString());
        }
        if (inner(n.row) > 0 && !(n.density > 0))
            volumeMissing = true;
    }

    double sumK = 0;
    for (const NamedRow &n : named)
        sumK += num(m_ss1.cell(kKCol, n.row));
    m_ss1.setCell(kInnerBinderCol, TotalRow, QStringLiteral("ΣＫ＝"));
    // ΣK leaves out the volume of a material with a share in the mix and no density: it is
    // shown only when every such volume is in it.
    const bool complete = !volumeMissing && m_notice.isEmpty();
    if (complete)
        m_ss1.setCell(kKCol, TotalRow, fmt("0.000", RoundKeta(3, sumK)));
    const bool densityKnown = sumK != 0 && q > 0 && complete;
    m_edit2 = densityKnown ? fmt("0.000", RoundKeta(3, 100 / sumK)) : QString();
}

void SetteiAsSitunaiLogic::CopyFromForm(TLumivex &GZ) const
{
    const QString density = support::TypedNumberText(m_edit2, QStringLiteral("理論最大密度"));
    auto &rec = GZ.IHaigosekkei;
    // A density the table could not work out for a stored value that is no number (named
    // in the notice), and that the user did not type, leaves the stored one.
    if (!(density.isEmpty() && m_keepsStoredDensity))
        rec.RironSaidaiMitsudo[3] = density;
    for (int i = 0; i <= kLastAggregateRow - kFirstAggregateRow; ++i) {
        const int row = i + kFirstAggregateRow;
        // An inner proportion the table could not work out leaves the stored one.
        if (!m_ss1.cell(kNameCol, row).isEmpty() && !m_ss1.cell(kInnerCol, row).isEmpty())
            rec.SaiyoHaigorituUti[static_cast<size_t>(i)] = m_ss1.cell(kInnerCol, row);
    }
}

} // namespace zv::mainwindow
