/*
 * Supplies the pigment's file kind, item names and gradation entries, which its constructor hands
 * to the shared graded-item base. The statics are built on first use, so they are ready whenever
 * an object is constructed.
 */
#include "document/ganryo.h"

namespace zv::document {

const MasterKind &TGanryo::Kind()
{
    static const MasterKind kind{QStringLiteral(".Z05"), QStringLiteral("顔料"), QStringLiteral("UTF-16"),
                                 QStringLiteral("顔料ファイル")};
    return kind;
}

const std::array<QString, 5> &TGanryo::itemNames()
{
    static const std::array<QString, 5> names{QStringLiteral("密度"), QStringLiteral("かさ密度"), QStringLiteral("ph"),
                                              QStringLiteral("平均粒子径"), QStringLiteral("水分")};
    return names;
}

const std::vector<int> &TGanryo::gradationEntries()
{
    static const std::vector<int> entries{15, 16, 17};
    return entries;
}

TGanryo::TGanryo() : TGradedItemZairyo<5>(Kind(), itemNames(), gradationEntries()) {}

} // namespace zv::document
