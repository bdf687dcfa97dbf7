#include "labtests/rironmitudo.h"

#include "document/lumivex.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <algorithm>
#include <iterator>

namespace zv::labtests {

using support::FormatFloat;
using support::RoundKeta;
using support::SafeStrToFloat;

namespace {

const QString kDensity = QStringLiteral("密度");

// The index of the item "密度" in a material's table of item names.
template <std::size_t N> std::size_t densityItem(const std::array<QString, N> &names)
{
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

double num(const QString &text)
{
    return SafeStrToFloat(text);
}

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
    for (int i = 0; i < document::AggregateColumns; ++i)
        if (!rec.KotsuzaiName[i].isEmpty() && support::IsUnreadableNumber(rec.SaiyoMitsudo[i]))
            unreadable << support::UnreadableValue(QStringLiteral("骨材「%1」の採用密度").arg(rec.KotsuzaiName[i]),
                                                   rec.SaiyoMitsudo[i]);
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

    // Binder, less the modifier mixed into it.
    const double rhoB = num(BinderDensityText(doc));
    double m = 0;
    if (rhoB != 0) {
        m = RoundKeta(3, AsRyo * num(rec.KaisituzaiKonNyuRitu) / 100);
        if (modifier) {
            ws.binder.mass = F3(RoundKeta(3, AsRyo - m));
            ws.binder.volume = F3(RoundKeta(3, (AsRyo - m) / rhoB));
        } else if (recycled) {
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
        const double rhoM = num(doc.Kai.Shikenchi[item]);
        ws.hasModifier = true;
        ws.modifier.name = doc.Kai.ZairyoName();
        ws.modifier.mass = F3(m);
        ws.modifier.volume = F3(rhoM > 0 ? RoundKeta(3, m / rhoM) : 0.0);
        missingDensity = missingDensity || (m > 0 && !(rhoM > 0));
    }

    // Aggregates: their share of the rest of the mix.
    double sum = AsRyo;
    for (int i = 0; i < document::AggregateColumns; ++i) {
        RironMitudoRow &row = ws.aggregates[i];
        row.name = rec.KotsuzaiName[i];
        if (row.name.isEmpty())
            continue;
        const double P = num(proportions[i]);
        const double rho = num(rec.SaiyoMitsudo[i]);
        row.mass = F1(RoundKeta(1, P * (100 - AsRyo) / 100));
        row.volume = F3(rho > 0 ? RoundKeta(3, num(row.mass) / rho) : 0.0);
        sum += num(row.mass);
    }

    // The rounding remainder goes to the aggregate of the largest proportion.
    int k = 0;
    double largest = 0;
    for (int i = 0; i < document::AggregateColumns; ++i) {
        const double P = num(proportions[i]);
        if (P > largest) {
            largest = P;
            k = i;
        }
    }
    {
        RironMitudoRow &row = ws.aggregates[k];
        const double rho = num(rec.SaiyoMitsudo[k]);
        row.mass = F1(RoundKeta(1, num(row.mass) + 100 - sum));
        row.volume = rho != 0 ? F3(RoundKeta(3, num(row.mass) / rho)) : QString();
    }
    for (int i = 0; i < document::AggregateColumns; ++i) {
        const RironMitudoRow &row = ws.aggregates[i];
        if (num(row.mass) > 0 && !(num(rec.SaiyoMitsudo[i]) > 0))
            missingDensity = true;
    }

    double V = num(ws.binder.volume) + num(ws.modifier.volume);
    for (const RironMitudoRow &row : ws.aggregates)
        V += num(row.volume);
    if (V > 0 && !missingDensity)
        ws.result = 100 / V;
    return ws;
}

} // namespace

RironMitudoWorksheet RironMitudoKeisan(const document::TLumivex &doc, double AsRyo, int N)
{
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
