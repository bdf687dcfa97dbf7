#pragma once

#include "document/designrecord.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {
class TLumivex;
}

namespace zv::labtests {

// The binder density the laboratory sheets use: the binder's test value "密度", from the
// after-mixing set ("混合後") when the design holds a recycled aggregate, else from the
// fresh-binder set ("新アス").  The text as the binder file holds it.
QString BinderDensityText(const document::TLumivex &doc);

// The stored values the theoretical maximum density needs that are no number
// (support::IsUnreadableNumber), each as support::UnreadableValue: the binder density,
// the modifier's density and content when the design has one, the adopted densities and
// the proportions (of each trial gradation, and adopted) of the named aggregates; empty
// when every one reads.  Such a value gives no theoretical density (0) rather than one
// worked out with 0, and the worksheet rows that follow from it stay empty.
QStringList RironMitudoUnreadable(const document::TLumivex &doc);
// RironMitudoUnreadable as one message (support::UnreadableValuesMessage); "" when
// every one reads.
QString RironMitudoNotice(const document::TLumivex &doc);
// Shows RironMitudoNotice in a message box when it is not empty: the sheets that show
// the theoretical density call it when they are shown.
void tellRironMitudoNotice(const document::TLumivex &doc);

// One line of the theoretical-density worksheet: name, mass in percent of the mix and
// volume, each as the text the calculation wrote (empty when it wrote nothing).
struct RironMitudoRow {
    QString name;
    QString mass;
    QString volume;
};

// The worksheet of one theoretical maximum density: the binder, the modifier when the
// design has one, the thirteen aggregate columns, and the result.
struct RironMitudoWorksheet {
    RironMitudoRow binder;
    bool hasModifier = false;
    RironMitudoRow modifier;
    std::array<RironMitudoRow, document::AggregateColumns> aggregates;
    // 100 / total volume, not rounded; 0 when it cannot be computed.
    double result = 0;
};

// The theoretical maximum density (g/cm³) of trial gradation N (0 lower, 1 middle,
// 2 upper) at binder content AsRyo (percent of the mix), with its worksheet.
//
// Each value is written as text with its decimals and later steps read the text back:
//  - binder: without a modifier mass AsRyo and volume AsRyo / ρb, both "0.0" when the
//    design holds a recycled aggregate, else "0.000"; with a modifier its mass
//    m = RK3(AsRyo × KaisituzaiKonNyuRitu / 100) is taken off the binder first
//    ("0.000"), and the modifier's volume is m over its test value "密度";
//  - each named aggregate i: mass RK1(P × (100 − AsRyo) / 100) with P its proportion in
//    gradation N, volume RK3(mass / SaiyoMitsudo[i]) ("0.000" without a density);
//  - the rounding remainder 100 − (AsRyo + the aggregate masses) goes to the aggregate of
//    the largest proportion (the first of equal ones, column 0 when none is positive);
//  - result = 100 / the sum of the volumes.
// The result is 0 when it cannot be computed: N outside 0 to 2, a total volume that is
// not positive, or a part with a positive mass whose density is not positive (its
// volume would be missing from the total, and the density far too high).
// Every call works on a worksheet of its own, so nothing of an earlier call (another
// gradation, a design with a modifier) reaches the result.
RironMitudoWorksheet RironMitudoKeisan(const document::TLumivex &doc, double AsRyo, int N);

// RironMitudoKeisan(doc, AsRyo, N).result.
double GetRironMitudo(const document::TLumivex &doc, double AsRyo, int N);

// The same worksheet for the decided mix: the adopted aggregate proportions
// SaiyoHaigoritu in place of those of a trial gradation (the low-temperature Cantabro
// test is made on the decided mix).
RironMitudoWorksheet RironMitudoKeisanSaiyo(const document::TLumivex &doc, double AsRyo);
// RironMitudoKeisanSaiyo(doc, AsRyo).result.
double GetRironMitudoEx(const document::TLumivex &doc, double AsRyo);

} // namespace zv::labtests
