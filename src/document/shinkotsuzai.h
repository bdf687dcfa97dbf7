#pragma once

#include "document/kotsuzai.h"

namespace zv::document {

// The new aggregate, a ".Z06" file with the root "新骨材" (layout in TKotsuzai).  Each
// "試験値" holds, after its "粒度", seven items ("見掛密度" ... "細長扁平"); there are no
// standard items.  Clear sets Kubun to 0 (coarse).
class TShinkotsuzai : public TKotsuzai {
public:
    static const MasterKind &Kind();
    static const std::array<QString, 7> &itemNames();

    TShinkotsuzai();

    std::array<QString, 7> Shikenchi{};

protected:
    void clearValues() override;
    void saveMeasured(QDomElement set) const override;
    void loadMeasured(const QDomElement &set) override;

public:
    bool operator==(const TShinkotsuzai &) const = default;
};

} // namespace zv::document
