/*
 * Gives the graded-item base what sets stone powder apart: its file kind, seven item names and
 * four gradation entries.
 */
#include "document/ishiko.h"

namespace zv::document {

const MasterKind &TIshiko::Kind()
{
    static const MasterKind kind{QStringLiteral(".Z04"), QStringLiteral("石粉"), QStringLiteral("UTF-16"),
                                 QStringLiteral("石粉ファイル")};
    return kind;
}

const std::array<QString, 7> &TIshiko::itemNames()
{
    static const std::array<QString, 7> names{
        QStringLiteral("密度"),     QStringLiteral("水分"),       QStringLiteral("PI"),      QStringLiteral("加熱質量"),
        QStringLiteral("フロー値"), QStringLiteral("吸水膨張率"), QStringLiteral("剥離試験")};
    return names;
}

const std::vector<int> &TIshiko::gradationEntries()
{
    // The entries are not contiguous: 14 is skipped, so position 1 in this list means entry 15,
    // not 14.
    static const std::vector<int> entries{13, 15, 16, 17};
    return entries;
}

TIshiko::TIshiko() : TGradedItemZairyo<7>(Kind(), itemNames(), gradationEntries()) {}

} // namespace zv::document
