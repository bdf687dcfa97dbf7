/*
 * Maps the asphalt record's value arrays to and from XML child elements. Position is the only
 * link: entry i of an array goes under itemNames()[i], for the standard values and both measured
 * groups alike. Each save override has a mirroring load override, so the two must change together.
 */
#include "document/asfalt.h"

namespace zv::document {

namespace {
// Saving and loading share these tags; after a change, groups in existing files would no longer be
// found.
const QString kFresh = QStringLiteral("新アス");
const QString kMixed = QStringLiteral("混合後");
} // namespace

const MasterKind &TAsfalt::Kind()
{
    static const MasterKind kind{QStringLiteral(".Z01"), QStringLiteral("アスファルト"), QStringLiteral("UTF-16"),
                                 QStringLiteral("アスファルトファイル")};
    return kind;
}

const std::array<QString, 18> &TAsfalt::itemNames()
{
    // Order matters: 軟化点 at index 1 names Kikakuchi[1] and Shikenchi[g][1], so reordering would
    // load stored values into other entries.
    static const std::array<QString, 18> names{
        QStringLiteral("針入度"),           QStringLiteral("軟化点"),       QStringLiteral("伸度"),
        QStringLiteral("蒸発後の針入度比"), QStringLiteral("薄膜加熱減量"), QStringLiteral("薄膜加熱針入度"),
        QStringLiteral("可溶分"),           QStringLiteral("引火点"),       QStringLiteral("密度"),
        QStringLiteral("混合粘度"),         QStringLiteral("締固粘度"),     QStringLiteral("タフネス"),
        QStringLiteral("テナシティ"),       QStringLiteral("設計針入度"),   QStringLiteral("フラース脆化点"),
        QStringLiteral("曲げ変動係数"),     QStringLiteral("曲げ仕事量"),   QStringLiteral("曲げスティフネス")};
    return names;
}

TAsfalt::TAsfalt() : TZairyo(Kind(), true) {}

void TAsfalt::clearValues()
{
    Kikakuchi.fill(QString());
    for (auto &group : Shikenchi)
        group.fill(QString());
}

void TAsfalt::saveStandard(QDomElement standard) const
{
    zairyo::setChildTexts(standard, itemNames(), Kikakuchi);
}

void TAsfalt::loadStandard(const QDomElement &standard)
{
    zairyo::getChildTexts(standard, itemNames(), Kikakuchi);
}

// Copies of a QDomElement share one node, so writing through the by-value parameter changes the
// caller's document.
void TAsfalt::saveMeasured(QDomElement set) const
{
    zairyo::setChildTexts(support::NeedChildNode(set, kFresh), itemNames(), Shikenchi[0]);
    zairyo::setChildTexts(support::NeedChildNode(set, kMixed), itemNames(), Shikenchi[1]);
}

void TAsfalt::loadMeasured(const QDomElement &set)
{
    zairyo::getChildTexts(set.firstChildElement(kFresh), itemNames(), Shikenchi[0]);
    zairyo::getChildTexts(set.firstChildElement(kMixed), itemNames(), Shikenchi[1]);
}

} // namespace zv::document
