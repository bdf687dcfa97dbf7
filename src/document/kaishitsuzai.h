#pragma once

#include "document/zairyoitems.h"

namespace zv::document {

// The modifier, a ".Z02" file with the root "改質剤": seven items under "規格値" and under
// each "試験値" ("全固形分" ... "混合後密度").
class TKaishitsuzai : public TItemZairyo<7> {
public:
    static const MasterKind &Kind();
    static const std::array<QString, 7> &itemNames();

    TKaishitsuzai();

public:
    bool operator==(const TKaishitsuzai &) const = default;
};

} // namespace zv::document
