#pragma once

#include "document/masterobject.h"

namespace zv::document {

// A tester: the person who carried out a laboratory test, kept as a ".K04" file with the
// root "試験者" holding "氏名" and "ふりがな".  The test sheets list the testers of the
// data folder in their tester boxes and register a newly typed name.
class TShimei : public MasterObject {
public:
    static const MasterKind &Kind();

    TShimei();

    // The tester's name, the file stem ("氏名").
    const QString &Shimei() const { return name(); }
    // Loads the tester of that name.  Without a file the name becomes Value and the
    // reading empty.
    void setShimei(const QString &Value);
    void loadName(const QString &value) override { setShimei(value); }

    // The reading of the name in kana ("ふりがな").
    QString Furigana;

    void Clear() override;
    // Sets "氏名" and "ふりがな" of ND, appending each only when ND has none yet, so an
    // updated file never holds two names.
    void AddXML(QDomElement ND) const;
    void SaveToXML(QDomElement ND) const override { AddXML(ND); }
    void LoadFromXML(const QDomElement &ND) override;

protected:
    // PutData updates an existing file in place (other content kept), else writes a new
    // one.
    bool updatesFileInPlace() const override { return true; }
};

} // namespace zv::document
