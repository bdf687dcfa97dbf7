#pragma once

#include "document/zairyo.h"

namespace zv::document {

// What the new and the recycled aggregate share: the name of their gradation standard
// RKName, their own gradation limits RyudoK, the aggregate kind Kubun and the tested
// gradation RyudoD.  A gradation is written as "粒度" with one "F" element per non-empty
// entry, coarse to fine ("F13.2", "F受皿"); loading empties every entry that has no
// element.
//
// File layout besides the common header: "区分" (Kubun as a decimal integer);
// "規格値" / "粒度規格名", "粒度" (RyudoK); "試験値" / "粒度" (RyudoD); then the class's
// items.
class TKotsuzai : public TZairyo {
public:
    // The gradation standard a new aggregate starts with.
    static QString defaultStandardName() { return QStringLiteral("[00]標準"); }

    QString RKName;             // name of the gradation standard ("粒度規格名")
    zairyo::Gradation RyudoK{}; // gradation limits
    int Kubun = 0;              // 0 coarse ("粗骨材"), 1 fine ("細骨材")
    zairyo::Gradation RyudoD{}; // tested gradation (percent passing)

    // Every text empty and RKName "[00]標準"; the test date stays (a new aggregate is
    // often entered on the date of the one before).  Kubun: see the classes.
    void Clear() override;

protected:
    TKotsuzai(const MasterKind &kind, bool clearResetsKubun);

    void clearValues() override;
    void saveHeaderExtras(QDomElement ND) const override;
    void loadHeaderExtras(const QDomElement &ND) override;
    void saveStandard(QDomElement standard) const override;
    void loadStandard(const QDomElement &standard) override;
    void saveMeasured(QDomElement set) const override;
    void loadMeasured(const QDomElement &set) override;

private:
    bool m_clearResetsKubun;

public:
    bool operator==(const TKotsuzai &) const = default;
};

} // namespace zv::document
