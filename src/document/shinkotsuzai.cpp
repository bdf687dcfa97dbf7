/*
 * Extends the aggregate base with seven measured texts; each override runs the base's step first
 * and then treats Shikenchi.
 */
#include "document/shinkotsuzai.h"

namespace zv::document {

const MasterKind &TShinkotsuzai::Kind()
{
    static const MasterKind kind{QStringLiteral(".Z06"), QStringLiteral("新骨材"), QStringLiteral("UTF-16"),
                                 QStringLiteral("新骨材ファイル")};
    return kind;
}

const std::array<QString, 7> &TShinkotsuzai::itemNames()
{
    // Position i names Shikenchi[i], so "吸水率" is Shikenchi[3]; a changed order would put values
    // under other indexes.
    static const std::array<QString, 7> names{
        QStringLiteral("見掛密度"),   QStringLiteral("表乾密度"), QStringLiteral("かさ密度"), QStringLiteral("吸水率"),
        QStringLiteral("安定性損失"), QStringLiteral("ロス減量"), QStringLiteral("細長扁平")};
    return names;
}

TShinkotsuzai::TShinkotsuzai() : TKotsuzai(Kind(), true) {}

void TShinkotsuzai::clearValues()
{
    TKotsuzai::clearValues();
    Shikenchi.fill(QString());
}

void TShinkotsuzai::saveMeasured(QDomElement set) const
{
    TKotsuzai::saveMeasured(set);
    zairyo::setChildTexts(set, itemNames(), Shikenchi);
}

void TShinkotsuzai::loadMeasured(const QDomElement &set)
{
    TKotsuzai::loadMeasured(set);
    // A null set, from an element without dated sets, leaves all seven texts empty.
    zairyo::getChildTexts(set, itemNames(), Shikenchi);
}

} // namespace zv::document
