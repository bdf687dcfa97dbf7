#pragma once

#include "document/zairyoitems.h"

namespace zv::document {

// The recycling additive, a ".Z03" file with the root "再生添加剤": five items under
// "規格値" and under each "試験値" ("密度" ... "薄膜加熱粘性比").
class TTenkazai : public TItemZairyo<5> {
public:
    static const MasterKind &Kind();
    static const std::array<QString, 5> &itemNames();

    TTenkazai();

public:
    bool operator==(const TTenkazai &) const = default;
};

} // namespace zv::document
