/*
 * Gives the item base the modifier's file kind and its seven item names; there is no gradation
 * here.
 */
#include "document/kaishitsuzai.h"

namespace zv::document {

const MasterKind &TKaishitsuzai::Kind()
{
    static const MasterKind kind{QStringLiteral(".Z02"), QStringLiteral("改質剤"), QStringLiteral("UTF-16"),
                                 QStringLiteral("改質剤ファイル")};
    return kind;
}

const std::array<QString, 7> &TKaishitsuzai::itemNames()
{
    // Element names are case-sensitive: "pH" here is not the same name as the pigment's "ph".
    static const std::array<QString, 7> names{
        QStringLiteral("全固形分"), QStringLiteral("BF粘度"), QStringLiteral("結合スチレン量"), QStringLiteral("pH"),
        QStringLiteral("凝固形分"), QStringLiteral("密度"),   QStringLiteral("混合後密度")};
    return names;
}

TKaishitsuzai::TKaishitsuzai() : TItemZairyo<7>(Kind(), itemNames()) {}

} // namespace zv::document
