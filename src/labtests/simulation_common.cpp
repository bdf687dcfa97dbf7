/*
 * Turns settings texts and sheet cells into values for the simulations, with fallbacks for empty
 * cells, unreadable counts and missing lines.
 */
#include "labtests/simulation_common.h"

#include "support/textvalues.h"

#include <QStringList>

namespace zv::labtests::simulation {

double drawOr(const QString &S, double whenEmpty)
{
    if (S.trimmed().isEmpty())
        return whenEmpty;
    return support::RandomInRange(S);
}

std::optional<double> sheetValue(const platform::StoredNumber &read)
{
    if (read.isEmpty())
        return 0.0;
    return read.number();
}

int specimenCount(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // An empty text or "2.5" fails toInt and gives 3, whereas "0" becomes 1 and "9" becomes 5.
    if (!ok)
        return 3;
    return n < 1 ? 1 : (n > 5 ? 5 : n);
}

QString lineAt(const QStringList &lines, int index)
{
    // The lower bound also covers the -1 that fileLine returns for unstored cells.
    return index >= 0 && index < lines.size() ? lines.at(index) : QString();
}

} // namespace zv::labtests::simulation
