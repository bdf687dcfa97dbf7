#pragma once

#include "document/masterobject.h"

#include <array>

namespace zv::document {

// A mixture standard: the limits that the aggregates and the Marshall test results of a
// mix must meet, kept as a ".K02" file (root "混合物規格").  Every limit is a text:
// empty, "-", a single value or a range "lower_upper".
//
// File layout (also inside the design file's element "混合物規格"):
//   "規格名"
//   "規格値" / "骨材規格" / "細骨材"         seven aggregate limits Kikakuti1[0]
//                        / "粗骨材"         seven aggregate limits Kikakuti1[1]
//                        / "マーシャル試験" seven Marshall limits Kikakuti2
class TKongouKikaku : public MasterObject {
public:
    static const MasterKind &Kind();

    // Element names of the limits, index j of Kikakuti1[i][j] and of Kikakuti2[j].
    static const std::array<QString, 7> &aggregateItemNames(); // "見掛密度" ... "細長扁平石含有量"
    static const std::array<QString, 7> &marshallItemNames();  // "実際密度" ... "残留安定度"

    TKongouKikaku();

    // The standard's name, the file stem ("規格名").
    const QString &Kikakumei() const { return name(); }
    // Loads the standard of that name; nothing changes when it has no file.
    void setKikakumei(const QString &Value) { loadByName(Value); }
    void loadName(const QString &value) override { setKikakumei(value); }

    // [0] fine aggregate, [1] coarse aggregate.
    std::array<std::array<QString, 7>, 2> Kikakuti1;
    std::array<QString, 7> Kikakuti2;

    // The name and all twenty-one limits become empty.
    void Clear() override;
    void SaveToXML(QDomElement ND) const override;
    // Refuses (platform::Error, object unchanged) an element without "規格値",
    // "骨材規格", "細骨材", "粗骨材" or "マーシャル試験" (inside "骨材規格").  A missing
    // limit reads as empty.
    void LoadFromXML(const QDomElement &ND) override;

    // Writes the fifteen default standards ("[00]標準" to "[12]アスファルト安定処理")
    // through this object, replacing files of the same names; afterwards the object
    // holds the last of them.  The program runs it on the registration form's working
    // standard.  With keepExisting, a standard whose file exists is left as it is (the
    // user may have edited it) and only the missing ones are written.
    void MakeDefaultData(bool keepExisting = false);
    // The names of the fifteen default standards, in the order they are written.
    static QStringList DefaultNames();

public:
    bool operator==(const TKongouKikaku &) const = default;
};

} // namespace zv::document
