/*
 * Adds four text items to the standard and the measured values that TKotsuzai clears, saves and
 * loads. Each override runs the base step first and then handles its own array, Kikakuchi for the
 * standard and Shikenchi for a measured set.
 */
#include "document/recycle.h"

namespace zv::document {

const MasterKind &TRecycle::Kind()
{
    static const MasterKind kind{QStringLiteral(".Z07"), QStringLiteral("再生骨材"), QStringLiteral("UTF-16"),
                                 QStringLiteral("再生骨材ファイル")};
    return kind;
}

// The position of a name is the index into both arrays, so entry 2 of either belongs to "密度".
// Reordering the names would change which element each index is read from and written to.
const std::array<QString, 4> &TRecycle::itemNames()
{
    static const std::array<QString, 4> names{QStringLiteral("旧アス含有率"), QStringLiteral("旧アス針入度"),
                                              QStringLiteral("密度"), QStringLiteral("洗い損失量")};
    return names;
}

TRecycle::TRecycle() : TKotsuzai(Kind(), false) {}

void TRecycle::clearValues()
{
    TKotsuzai::clearValues();
    Kikakuchi.fill(QString());
    Shikenchi.fill(QString());
}

void TRecycle::saveStandard(QDomElement standard) const
{
    TKotsuzai::saveStandard(standard);
    zairyo::setChildTexts(standard, itemNames(), Kikakuchi);
}

void TRecycle::loadStandard(const QDomElement &standard)
{
    TKotsuzai::loadStandard(standard);
    zairyo::getChildTexts(standard, itemNames(), Kikakuchi);
}

void TRecycle::saveMeasured(QDomElement set) const
{
    TKotsuzai::saveMeasured(set);
    zairyo::setChildTexts(set, itemNames(), Shikenchi);
}

void TRecycle::loadMeasured(const QDomElement &set)
{
    TKotsuzai::loadMeasured(set);
    zairyo::getChildTexts(set, itemNames(), Shikenchi);
}

} // namespace zv::document
