/*
 * Supplies the additive's file kind and five item names, which the constructor hands to
 * TItemZairyo<5>.
 */
#include "document/tenkazai.h"

namespace zv::document {

const MasterKind &TTenkazai::Kind()
{
    static const MasterKind kind{QStringLiteral(".Z03"), QStringLiteral("再生添加剤"), QStringLiteral("UTF-16"),
                                 QStringLiteral("再生添加剤ファイル")};
    return kind;
}

const std::array<QString, 5> &TTenkazai::itemNames()
{
    static const std::array<QString, 5> names{QStringLiteral("密度"), QStringLiteral("動粘度"),
                                              QStringLiteral("引火点"), QStringLiteral("薄膜加熱変化率"),
                                              QStringLiteral("薄膜加熱粘性比")};
    return names;
}

// Both arguments are function-local statics, built on first call, so they exist even for an object
// constructed during static initialisation.
TTenkazai::TTenkazai() : TItemZairyo<5>(Kind(), itemNames()) {}

} // namespace zv::document
