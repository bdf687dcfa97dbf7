/*
 * Gives the aggregate classes their shared reset and their part of the XML file. The save hooks
 * write into the element they are handed, and the matching load hooks read the same child names
 * back. Clear wraps the base reset so that the date, and the kind if asked for, survive it.
 */
#include "document/kotsuzai.h"

#include "support/textvalues.h"

#include <cmath>
#include <limits>

namespace zv::document {

namespace {

const QString kKubun = QStringLiteral("区分");
const QString kStandardName = QStringLiteral("粒度規格名");

// The whole part of the number in a text; 0 when there is none or it does not fit.
int wholePart(const QString &text)
{
    const double value = std::trunc(support::CleanStrToFloat(text));
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. A value of 1.9 gives 1, and -1.9 gives -1.
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

} // namespace

TKotsuzai::TKotsuzai(const MasterKind &kind, bool clearResetsKubun)
    : TZairyo(kind, false), m_clearResetsKubun(clearResetsKubun)
{}

void TKotsuzai::Clear()
{
    // Taken before the base reset and put back after it, so nothing that reset does to them lasts.
    const platform::DateTime date = Hiduke;
    const int kubun = Kubun;
    TZairyo::Clear();
    Hiduke = date;
    Kubun = m_clearResetsKubun ? 0 : kubun;
    RKName = defaultStandardName();
}

void TKotsuzai::clearValues()
{
    RKName.clear();
    RyudoK.fill(QString());
    RyudoD.fill(QString());
}

void TKotsuzai::saveHeaderExtras(QDomElement ND) const
{
    zairyo::setChildText(ND, kKubun, QString::number(Kubun));
}

void TKotsuzai::loadHeaderExtras(const QDomElement &ND)
{
    Kubun = wholePart(support::GetChildText(ND, kKubun));
}

void TKotsuzai::saveStandard(QDomElement standard) const
{
    zairyo::setChildText(standard, kStandardName, RKName);
    zairyo::saveSieveGradation(standard, RyudoK);
}

void TKotsuzai::loadStandard(const QDomElement &standard)
{
    RKName = support::GetChildText(standard, kStandardName);
    RyudoK = zairyo::loadSieveGradation(standard);
}

void TKotsuzai::saveMeasured(QDomElement set) const
{
    zairyo::saveSieveGradation(set, RyudoD);
}

void TKotsuzai::loadMeasured(const QDomElement &set)
{
    RyudoD = zairyo::loadSieveGradation(set);
}

} // namespace zv::document
