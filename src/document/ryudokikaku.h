#pragma once

#include "document/masterobject.h"
#include "support/sievetable.h"

#include <array>
#include <optional>

namespace zv::document {

// A gradation standard: for every sieve of the sieve table the permitted range of the
// passing percentage of a mix, kept as a ".K01" file (root "粒度規格", a new file in
// "Shift_JIS").  Each limit is a text: empty (the sieve is not part of the standard),
// "-" (the sieve is used without a limit), a single value ("100") or a range
// "lower_upper" ("95_100").  Which of them count as used sieves is up to the callers.
//
// File layout (also inside the design file's element "粒度規格"):
//   "規格名"
//   "規格値" / "F" + sieve label   one element per non-empty limit, coarse to fine
//                                  ("F13.2", ..., "F受皿"); empty limits have none
class TRyudoKikaku : public MasterObject {
public:
    static const MasterKind &Kind();

    TRyudoKikaku();

    // The standard's name, the file stem ("規格名").
    const QString &KikakuName() const { return name(); }
    // Loads the standard of that name.  Nothing changes when it has no file or the file
    // has no root element "粒度規格".
    void setKikakuName(const QString &Value) { loadByName(Value, true); }
    void loadName(const QString &value) override { setKikakuName(value); }

    // The limit of sieve index s + 1 in entry s: 106.0 mm first, the pan last.
    std::array<QString, support::FuruiCount> Kikakuchi;

    // A limit as typed into the form, as it is stored: empty, "-", a number and a range
    // with "_" ("95_100", "_35", "11_"), each number by the typed-number rule
    // (support/typednumbers.h: full-width digits, point and range mark taken in their
    // half-width forms, "１００" as "100", "９０＿１００" as "90_100"; no exponent, no
    // comma); a range of two numbers typed with "-", "~", "～" or "〜" ("11-35",
    // "11 ～ 35") is stored with "_" ("11_35"), the one separator the readers of ranges
    // know.  A leading "-" is a sign ("-5" is a number).  Nothing for any other text
    // ("1e3", "_", "11_35_40").
    static std::optional<QString> TypedLimit(const QString &S);

    // The name and all nineteen limits become empty.
    void Clear() override;
    void SaveToXML(QDomElement ND) const override;
    // Requires "規格名" and "規格値" (platform::Error, object unchanged, when one is
    // missing).  Every limit is emptied, then each child of "規格値" whose name is "F"
    // and a sieve label fills the limit of that sieve; other children are ignored.
    void LoadFromXML(const QDomElement &ND) override;

    // Writes the twelve default standards ("[00]標準" to "[09]開粒度アスコン(13)")
    // through this object, replacing files of the same names; afterwards the object
    // holds the last of them.  With keepExisting, a standard whose file exists is left
    // as it is (the user may have edited it) and only the missing ones are written.
    void MakedefaultData(bool keepExisting = false);
    // The names of the twelve default standards, in the order they are written.
    static QStringList DefaultNames();

    // The labels of the sieves with a non-empty limit, coarse to fine.
    void GetFuruiList(QStringList &ST) const;
    QStringList GetFuruiList() const;
    // The number of non-empty limits.
    int FuruiCount() const;

public:
    bool operator==(const TRyudoKikaku &) const = default;
};

} // namespace zv::document
