/*
 * Works out the theoretical maximum density of an asphalt mix from the masses and volumes of its
 * parts. The public calculation functions choose a set of aggregate proportions and hand it to
 * keisan, which fills the binder, modifier and aggregate rows in turn and divides 100 by the
 * summed volumes. Rows hold rounded text that later steps read back, so a changed format or
 * rounding changes the result. RironMitudoUnreadable walks the stored inputs separately to name
 * those that are no number, so an input added to keisan needs its check there too.
 */
#include "labtests/rironmitudo.h"

#include "document/lumivex.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace zv::labtests {

using support::FormatFloat;
using support::RoundKeta;

namespace {

const QString kDensity = QStringLiteral("密度");

// The index of the item "密度" in a material's table of item names.
template <std::size_t N> std::size_t densityItem(const std::array<QString, N> &names)
{
    // The names must contain the item: without a match this gives N, one past the last index.
    return std::size_t(std::distance(names.begin(), std::find(names.begin(), names.end(), kDensity)));
}

QString F1(double v)
{
    return FormatFloat(QStringLiteral("0.0"), v);
}

QString F3(double v)
{
    return FormatFloat(QStringLiteral("0.000"), v);
}

// A stored value the worksheet reads: its number, 0 when it is empty or the table's "-"
// (no value); nothing when it is no number (support::IsUnreadableNumber), which gives no
// theoretical density.
std::optional<double> stored(const QString &text)
{
    if (support::IsUnreadableNumber(text))
        return std::nullopt;
    return support::StoredNumberValue(text).value_or(0);
}

// A text the worksheet wrote itself (a number, or empty for 0).
double own(const QString &text)
{
    return support::StoredNumberValue(text).value_or(0);
}

const QString kGradationNames[document::TrialCount] = {QStringLiteral("下方粒度"), QStringLiteral("中央粒度"),
                                                       QStringLiteral("上方粒度")};

} // namespace

QString BinderDensityText(const document::TLumivex &doc)
{
    static const std::size_t item = densityItem(document::TAsfalt::itemNames());
    return doc.Asfalt.Shikenchi[doc.RCheck() ? 1 : 0][item];
}

QStringList RironMitudoUnreadable(const document::TLumivex &doc)
{
    QStringList unreadable;
    const QString binder = BinderDensityText(doc);
    if (support::IsUnreadableNumber(binder))
        unreadable << support::UnreadableValue(
            QStringLiteral("アスファルト「%1」の%2")
                .arg(doc.Asfalt.ZairyoName(), doc.RCheck() ? QStringLiteral("混合後密度") : kDensity),
            binder);
    if (!doc.Kai.ZairyoName().isEmpty()) {
        static const std::size_t item = densityItem(document::TKaishitsuzai::itemNames());
        if (support::IsUnreadableNumber(doc.Kai.Shikenchi[item]))
            unreadable << support::UnreadableValue(QStringLiteral("改質剤「%1」の密度").arg(doc.Kai.ZairyoName()),
                                                   doc.Kai.Shikenchi[item]);
    }
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    // The content matters only when a modifier is named; keisan takes it as 0 otherwise.
    if (!doc.Kai.ZairyoName().isEmpty() && support::IsUnreadableNumber(rec.KaisituzaiKonNyuRitu))
        unreadable << support::UnreadableValue(QStringLiteral("改質剤「%1」の混入率").arg(doc.Kai.ZairyoName()),
                                               rec.KaisituzaiKonNyuRitu);
    for (int i = 0; i < document::AggregateColumns; ++i) {
        if (rec.KotsuzaiName[i].isEmpty())
            continue;
        if (support::IsUnreadableNumber(rec.SaiyoMitsudo[i]))
            unreadable << support::UnreadableValue(QStringLiteral("骨材「%1」の採用密度").arg(rec.KotsuzaiName[i]),
                                                   rec.SaiyoMitsudo[i]);
        // All trial gradations and the adopted proportions are checked together, so the list can
        // name a value that one particular calculation does not use.
        for (int g = 0; g < document::TrialCount; ++g)
            if (support::IsUnreadableNumber(rec.KotsuzaiHaigoritsu[g][i]))
                unreadable << support::UnreadableValue(
                    QStringLiteral("骨材「%1」の配合率（%2）").arg(rec.KotsuzaiName[i], kGradationNames[g]),
                    rec.KotsuzaiHaigoritsu[g][i]);
        if (support::IsUnreadableNumber(rec.SaiyoHaigoritu[i]))
            unreadable << support::UnreadableValue(QStringLiteral("骨材「%1」の採用配合率").arg(rec.KotsuzaiName[i]),
                                                   rec.SaiyoHaigoritu[i]);
    }
    return unreadable;
}

QString RironMitudoNotice(const document::TLumivex &doc)
{
    return support::UnreadableValuesMessage(RironMitudoUnreadable(doc));
}

void tellRironMitudoNotice(const document::TLumivex &doc)
{
    const QString notice = RironMitudoNotice(doc);
    if (!notice.isEmpty())
        platform::showInformation(notice);
}

namespace {

// The worksheet for the aggregate proportions `proportions` (one per aggregate column).
RironMitudoWorksheet keisan(const document::TLumivex &doc, double AsRyo,
                            const document::Texts<document::AggregateColumns> &proportions)
{
    RironMitudoWorksheet ws;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    const bool recycled = doc.RCheck();
    const bool modifier = !doc.Kai.ZairyoName().isEmpty();
    // A part that has mass in the mix but no density to give its volume.
    bool missingDensity = false;

    // A stored value that is no number gives no result, and nothing in the worksheet
    // that follows from it (RironMitudoUnreadable names it).
    bool unreadable = false;
    // Reads one input and remembers a failure for the whole worksheet, so the rows that do not
    // depend on it are still filled while the result stays 0.
    const auto read = [&unreadable](const QString &text) {
        const std::optional<double> v = stored(text);
        unreadable = unreadable || !v;
        return v;
    };

    // Binder, less the modifier mixed into it.
    const std::optional<double> rhoBRead = read(BinderDensityText(doc));
    const double rhoB = rhoBRead.value_or(0);
    const std::optional<double> ratio = modifier ? read(rec.KaisituzaiKonNyuRitu) : std::optional<double>(0.0);
    double m = 0;
    // Without a binder density m stays 0 and the binder row empty; the check below then sees the
    // whole of AsRyo as mass without a volume. With AsRyo 5 and a content of 12, m is 0.6 and the
    // binder keeps 4.4.
    if (rhoB != 0 && ratio) {
        m = RoundKeta(3, AsRyo * *ratio / 100);
        if (modifier) {
            ws.binder.mass = F3(RoundKeta(3, AsRyo - m));
            ws.binder.volume = F3(RoundKeta(3, (AsRyo - m) / rhoB));
        } else if (recycled) {
            // One decimal here feeds the total as well: 5 / 1.03 counts as 4.9, not 4.854. The
            // modifier case is tested first, so a recycled mix with a modifier keeps three
            // decimals.
            ws.binder.mass = F1(RoundKeta(1, AsRyo));
            ws.binder.volume = F1(RoundKeta(1, AsRyo / rhoB));
        } else {
            ws.binder.mass = F3(RoundKeta(3, AsRyo));
            ws.binder.volume = F3(RoundKeta(3, AsRyo / rhoB));
        }
    }
    if (modifier ? AsRyo - m > 0 : AsRyo > 0)
        missingDensity = missingDensity || !(rhoB > 0);

    if (modifier) {
        static const std::size_t item = densityItem(document::TKaishitsuzai::itemNames());
        const std::optional<double> rhoMRead = read(doc.Kai.Shikenchi[item]);
        const double rhoM = rhoMRead.value_or(0);
        ws.hasModifier = true;
        ws.modifier.name = doc.Kai.ZairyoName();
        // An unreadable content leaves mass and volume empty; an unreadable density leaves only
        // the volume empty, whereas a density of 0 writes "0.000".
        if (ratio) {
            ws.modifier.mass = F3(m);
            if (rhoMRead)
                ws.modifier.volume = F3(rhoM > 0 ? RoundKeta(3, m / rhoM) : 0.0);
        }
        missingDensity = missingDensity || (m > 0 && !(rhoM > 0));
    }

    // Aggregates: their share of the rest of the mix.
    double sum = AsRyo;
    for (int i = 0; i < document::AggregateColumns; ++i) {
        RironMitudoRow &row = ws.aggregates[i];
        row.name = rec.KotsuzaiName[i];
        if (row.name.isEmpty())
            continue;
        const std::optional<double> P = read(proportions[i]);
        const std::optional<double> rhoRead = read(rec.SaiyoMitsudo[i]);
        if (!P)
            continue;
        const double rho = rhoRead.value_or(0);
        // A proportion of 60 at AsRyo 5 gives 60 × 95 / 100 = 57.0. The volume and the sum use
        // this rounded text, not the exact product.
        row.mass = F1(RoundKeta(1, *P * (100 - AsRyo) / 100));
        if (rhoRead)
            row.volume = F3(rho > 0 ? RoundKeta(3, own(row.mass) / rho) : 0.0);
        sum += own(row.mass);
    }

    // The rounding remainder goes to the aggregate of the largest proportion.
    int k = 0;
    // Starting at 0 with a strict comparison keeps the first of equal proportions and passes over
    // empty, negative and unreadable ones.
    double largest = 0;
    for (int i = 0; i < document::AggregateColumns; ++i) {
        const double P = stored(proportions[i]).value_or(0);
        if (P > largest) {
            largest = P;
            k = i;
        }
    }
    if (stored(proportions[k])) {
        RironMitudoRow &row = ws.aggregates[k];
        const double rho = stored(rec.SaiyoMitsudo[k]).value_or(0);
        // Proportions 33.3, 33.3 and 33.4 at AsRyo 5 give 31.6, 31.6 and 31.7, with the binder
        // 99.9 in all; the third aggregate becomes 31.8. Proportions that do not total 100 have
        // their whole difference put here too.
        row.mass = F1(RoundKeta(1, own(row.mass) + 100 - sum));
        // The volume has to be worked out again from the corrected mass; without a density it is
        // cleared.
        row.volume = rho != 0 ? F3(RoundKeta(3, own(row.mass) / rho)) : QString();
    }
    // Densities are checked only after the remainder is placed, because that step can give mass to
    // a column that had none: with no positive proportion, column 0 receives 100 − AsRyo.
    for (int i = 0; i < document::AggregateColumns; ++i) {
        const RironMitudoRow &row = ws.aggregates[i];
        if (own(row.mass) > 0 && !(stored(rec.SaiyoMitsudo[i]).value_or(0) > 0))
            missingDensity = true;
    }

    // Rows left empty count as 0 here, which is why the flags below must also be clear before a
    // result is given. A total volume of 40 gives 2.5.
    double V = own(ws.binder.volume) + own(ws.modifier.volume);
    for (const RironMitudoRow &row : ws.aggregates)
        V += own(row.volume);
    if (V > 0 && !missingDensity && !unreadable)
        ws.result = 100 / V;
    return ws;
}

} // namespace

RironMitudoWorksheet RironMitudoKeisan(const document::TLumivex &doc, double AsRyo, int N)
{
    // N indexes the gradation array below, so a value outside it returns an empty worksheet whose
    // result is 0.
    if (N < 0 || N >= document::TrialCount)
        return {};
    return keisan(doc, AsRyo, doc.IHaigosekkei.KotsuzaiHaigoritsu[N]);
}

RironMitudoWorksheet RironMitudoKeisanSaiyo(const document::TLumivex &doc, double AsRyo)
{
    return keisan(doc, AsRyo, doc.IHaigosekkei.SaiyoHaigoritu);
}

double GetRironMitudoEx(const document::TLumivex &doc, double AsRyo)
{
    return RironMitudoKeisanSaiyo(doc, AsRyo).result;
}

double GetRironMitudo(const document::TLumivex &doc, double AsRyo, int N)
{
    return RironMitudoKeisan(doc, AsRyo, N).result;
}

} // namespace zv::labtests
