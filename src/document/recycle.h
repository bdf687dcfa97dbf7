#pragma once

#include "document/kotsuzai.h"

namespace zv::document {

// The recycled aggregate, a ".Z07" file with the root "再生骨材" (layout in TKotsuzai).
// "規格値" holds, after "粒度規格名" and "粒度", four items ("旧アス含有率" ... "洗い損失量");
// each "試験値" the same four after its "粒度".  Clear keeps Kubun.
class TRecycle : public TKotsuzai {
public:
    static const MasterKind &Kind();
    static const std::array<QString, 4> &itemNames();

    TRecycle();

    std::array<QString, 4> Kikakuchi{};
    std::array<QString, 4> Shikenchi{};

protected:
    void clearValues() override;
    void saveStandard(QDomElement standard) const override;
    void loadStandard(const QDomElement &standard) override;
    void saveMeasured(QDomElement set) const override;
    void loadMeasured(const QDomElement &set) override;

public:
    bool operator==(const TRecycle &) const = default;
};

} // namespace zv::document
