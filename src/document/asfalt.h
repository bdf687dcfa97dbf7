#pragma once

#include "document/zairyo.h"

namespace zv::document {

// The binder (asphalt), a ".Z01" file with the root "アスファルト".  "規格値" holds the
// eighteen standard values by their item names; each "試験値" holds the group "新アス"
// (fresh binder) and the group "混合後" (after mixing), each with the same eighteen names.
//
// Loading differs from the other materials: a name without a file changes nothing, and
// with Hiduke 0 the latest dated set is chosen (see TZairyo).
class TAsfalt : public TZairyo {
public:
    static const MasterKind &Kind();
    // "針入度", "軟化点", ... "曲げスティフネス": the element of item i.
    static const std::array<QString, 18> &itemNames();

    TAsfalt();

    std::array<QString, 18> Kikakuchi{};
    // [0] fresh binder ("新アス"), [1] after mixing ("混合後").
    std::array<std::array<QString, 18>, 2> Shikenchi{};

protected:
    void clearValues() override;
    void saveStandard(QDomElement standard) const override;
    void loadStandard(const QDomElement &standard) override;
    void saveMeasured(QDomElement set) const override;
    void loadMeasured(const QDomElement &set) override;

public:
    bool operator==(const TAsfalt &) const = default;
};

} // namespace zv::document
