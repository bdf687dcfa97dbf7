#pragma once

#include "document/zairyoitems.h"

namespace zv::document {

// The pigment, a ".Z05" file with the root "顔料".  "規格値" and each "試験値" hold "粒度"
// with the 0.300, 0.150 and 0.075 mm sieves ("F0.300" ... "F0.075": gradation entries 15,
// 16 and 17), then five items ("密度" ... "水分").  Loading empties every other gradation
// entry.
class TGanryo : public TGradedItemZairyo<5> {
public:
    static const MasterKind &Kind();
    static const std::array<QString, 5> &itemNames();
    // The gradation entries kept in the file.
    static const std::vector<int> &gradationEntries();

    TGanryo();

public:
    bool operator==(const TGanryo &) const = default;
};

} // namespace zv::document
