#pragma once

#include "document/zairyoitems.h"

namespace zv::document {

// The stone powder (filler), a ".Z04" file with the root "石粉".  "規格値" and each
// "試験値" hold "粒度" with the 0.600, 0.300, 0.150 and 0.075 mm sieves ("F0.600" ...
// "F0.075": gradation entries 13, 15, 16 and 17), then seven items ("密度" ... "剥離試験").
// Loading empties every other gradation entry.
class TIshiko : public TGradedItemZairyo<7> {
public:
    static const MasterKind &Kind();
    static const std::array<QString, 7> &itemNames();
    // The gradation entries kept in the file.
    static const std::vector<int> &gradationEntries();

    TIshiko();

public:
    bool operator==(const TIshiko &) const = default;
};

} // namespace zv::document
