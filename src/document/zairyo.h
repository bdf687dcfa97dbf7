#pragma once

#include "document/masterobject.h"
#include "platform/datetime.h"
#include "support/xmlchildren.h"

#include <QDomElement>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// Materials with dated test values: the binder, modifier, recycling additive, stone
// powder, pigment, new aggregate and recycled aggregate.  A material file keeps the
// header and the standard values of the material once and any number of dated sets of
// measured values; the object holds the header, the standard values and exactly one
// dated set, the one of its test date Hiduke.
//
// File layout (also inside the material's element of the design file), root the
// material word of the kind ("アスファルト", "改質剤", ...):
//   "データ名", "印刷名", "産地", "納入者"   the header
//   "区分"                                 the aggregates only: Kubun
//   "規格値"                               the standard values
//   "試験値" ...                           one dated set each: "試験日" (yyyy/mm/dd),
//                                          then the measured values
// Readers find every child by its name, so the order of elements does not matter.
namespace zv::document {

class TZairyo : public MasterObject {
public:
    // The material's name, the file stem ("データ名").
    const QString &ZairyoName() const { return name(); }
    // Loads the file of that name and in it the dated set of Hiduke (else the latest).
    // Afterwards the name is the file's "データ名" and Hiduke the date of the set
    // chosen.  A name without a file changes nothing for the binder and raises
    // platform::Error for the six others; a file that cannot be read, or whose chosen
    // set has no date, raises platform::Error and leaves the object as it was.
    void setZairyoName(const QString &Value);
    void loadName(const QString &value) override { setZairyoName(value); }
    // Loads the dated set of `date` of the material `name` (else the latest set), as
    // setZairyoName after Hiduke := date, except that for the binder the date 0 too means
    // the set "1899/12/30" rather than the latest one.  For a choice of name and date.
    void loadDatedSet(const QString &name, platform::DateTime date);
    // The same, only for a set of that very date, as chosen from a list of the file's
    // dates: false, with the object unchanged, when the material has no file or the file
    // no set of that date (another copy of the program removed it since the list was made).
    bool loadDatedSetIfThere(const QString &name, platform::DateTime date);

    QString PrintName; // name printed in reports ("印刷名")
    QString Sanchi;    // origin: quarry, refinery ("産地")
    QString Nonyusya;  // supplier ("納入者")
    // Test date of the dated set held ("試験日"); 0 for none.
    platform::DateTime Hiduke = 0;

    // Every text empty and Hiduke 0 (the aggregates keep Hiduke, see their classes).
    void Clear() override;

    // Writes the object into ND (a file's root element, or the material's element of the
    // design file): the header and the standard values are updated in place (appended
    // when missing) and the dated set of the object's test date is replaced by a new
    // "試験値" at the end; every other dated set stays untouched.  Every set of that date
    // is replaced, so the element holds exactly one afterwards.
    void SaveToXML(QDomElement ND) const final;
    // Reads the header and the standard values of ND and picks one dated set:
    //   - the binder: with Hiduke > 0 the last set of its date; with Hiduke 0, or when no
    //     set has that date, the set with the greatest "試験日" text (the first of equal
    //     ones);
    //   - the six others: the first set of the date of Hiduke (Hiduke 0 is
    //     "1899/12/30"), else the first set with the greatest "試験日" text.
    // An element without any dated set gives empty measured values and Hiduke 0.
    // Throws platform::Error, leaving the object unchanged, when the chosen set's
    // "試験日" is not a date.
    void LoadFromXML(const QDomElement &ND) final;

    // The "試験日" texts of the object's own file, in file order.  When there is no file,
    // SL is left as it was.
    void MakeHidukeList(QStringList &SL) const;
    // One entry per dated set of every file of the kind: the file's stem, ":" and the
    // set's "試験日", files in the data folder's order, dates in file order.  A file that
    // cannot be read is left out (reportSkippedMasterFile).  The dates of each file are
    // kept from the last time it was read or written and read again only when the file's
    // state (platform::FileState) changed since, so a list of files nobody changed reads
    // none of them.
    void MakeZairyoHidukeList(QStringList &SL) const;
    QStringList MakeZairyoHidukeList() const;
    // Removes the dated set of the object's test date (the last one of that date) from
    // its file, only when the file holds more than one set.  True when a set was
    // removed; the file is rewritten only then (under its lock, as PutData).  Throws
    // platform::Error when the file does not exist.
    bool DeleteOneData() const { return deleteSet(SetCheck::None) == Deletion::Deleted; }
    // The same, unless the sets of the object's test date changed on disk since this
    // object last read or wrote its file (another copy of the program saved them
    // meanwhile): then nothing is removed (ChangedElsewhere), so that the caller can ask
    // before removing values the user never saw (saveAskingWhenChanged).  A file the
    // object did not read counts as unchanged.  Missing: the file holds no set of the
    // date (another copy removed it); NoneDeleted: it is the file's only set.
    Deletion DeleteOneDataUnlessChanged() const { return deleteSet(SetCheck::AsKnown); }
    // The delete the user agreed to after DeleteOneDataUnlessChanged found the sets of the
    // date changed (changedElsewhereDeleteQuestion): under the file's lock, and only while
    // they are as they were when that question was asked; changed again meanwhile,
    // nothing is removed and the result is ChangedElsewhere again (about the sets as they
    // are now), so that the caller asks again.  Missing and NoneDeleted as above.
    Deletion DeleteOneDataAsAsked() const { return deleteSet(SetCheck::AsAsked); }

    // The test date as the file writes it: Hiduke as "yyyy/mm/dd" ("1899/12/30" for 0).
    QString HidukeText() const;

    // The "試験日" texts of the dated sets in the file of `name`, in file order; nothing
    // when the file does not exist.  Kept as MakeZairyoHidukeList keeps them.
    static std::optional<QStringList> testDatesOf(const MasterKind &kind, const QString &name);

protected:
    // `binderRules` selects the binder's way of loading (see setZairyoName and
    // LoadFromXML).
    TZairyo(const MasterKind &kind, bool binderRules);

    // Saving loads an existing file and updates it, its other dated sets kept.
    bool updatesFileInPlace() const final { return true; }
    // A material file's parts: the header and standard values (part ""), and the sets of
    // each test date (part "試験日:" + the date).  A save replaces the header and the sets
    // of its own date only, so another copy's sets of other dates are no conflict.
    FileStamp stampOf(const QString &path, const QByteArray &bytes, const platform::XmlDocument *parsed) const final;
    // The dated sets are read in part: only their "試験日" until one is loaded.
    const platform::PartialReading *partialReading() const final;
    // Reads whole the dated set LoadFromXML picks.
    void readWholeWhatLoads(platform::XmlDocument &doc) const final;
    // Keeps the file's test dates for the lists (testDatesOf, MakeZairyoHidukeList).
    void contentSeen(const QString &path, const platform::FileState &state, const QDomElement &root,
                     bool written) const final;
    QStringList replacedParts() const final;
    // Adding a set of a new date to a material's file is no conflict: only a set of the
    // same date, which the save would replace, is another's.
    QStringList partsOfAnUnreadFile() const final;
    // The set of the object's test date of the file of its name.
    void loadStoredCounterpart() final { loadDatedSet(m_name, Hiduke); }
    TZairyo(const TZairyo &) = default;
    TZairyo &operator=(const TZairyo &) = default;

    // The class's own fields.  The writers set texts in place (NeedChildNode), so they
    // serve a new element and an existing one alike; the readers take each value by its
    // element name, an absent element giving an empty text, and never throw.
    virtual void clearValues() = 0;
    virtual void saveHeaderExtras(QDomElement ND) const;
    virtual void loadHeaderExtras(const QDomElement &ND);
    // Children of "規格値".
    virtual void saveStandard(QDomElement standard) const = 0;
    virtual void loadStandard(const QDomElement &standard) = 0;
    // Children of a "試験値" after its "試験日"; `set` is null when the element holds no
    // dated set.
    virtual void saveMeasured(QDomElement set) const = 0;
    virtual void loadMeasured(const QDomElement &set) = 0;

private:
    // The dated set LoadFromXML loads of the element ND (null when it holds none).
    QDomElement chosenSet(const QDomElement &ND) const;
    // DeleteOneData, DeleteOneDataUnlessChanged and DeleteOneDataAsAsked: what the sets
    // of the date are compared with before they are removed.
    enum class SetCheck { None, AsKnown, AsAsked };
    Deletion deleteSet(SetCheck check) const;
    // loadDatedSet: false when the name has no file (nothing changed).
    bool loadSet(const QString &name, platform::DateTime date);

    bool m_binderRules;
    bool m_exactDate = false;    // while loadDatedSet runs
    bool m_onlyThatDate = false; // while loadDatedSetIfThere runs

public:
    bool operator==(const TZairyo &) const = default;
};

// Element routines shared by the material classes.
namespace zairyo {

// Sets the text of the child `name` of parent, appending the child when missing.
void setChildText(QDomElement parent, const QString &name, const QString &text);

template <std::size_t N>
void setChildTexts(QDomElement parent, const std::array<QString, N> &names, const std::array<QString, N> &values)
{
    for (std::size_t i = 0; i < N; ++i)
        setChildText(parent, names[i], values[i]);
}

template <std::size_t N>
void getChildTexts(const QDomElement &parent, const std::array<QString, N> &names, std::array<QString, N> &values)
{
    for (std::size_t i = 0; i < N; ++i)
        values[i] = support::GetChildText(parent, names[i]);
}

// A gradation of nineteen entries, entry k - 1 for sieve index k.
using Gradation = std::array<QString, 19>;

// The element name of a sieve: "F" followed by its label ("F13.2", "F受皿").
QString sieveElementName(int sieveIndex);
// The child "粒度" of parent holding the given entries of a gradation (stone powder and
// pigment: a fixed set of sieves), each set in place.
void saveFixedGradation(QDomElement parent, const Gradation &values, const std::vector<int> &entries);
// The given entries of a gradation from the child "粒度" of parent; every entry is
// emptied first.
Gradation loadFixedGradation(const QDomElement &parent, const std::vector<int> &entries);
// A new child "粒度" at the end of parent, replacing any earlier one, with one element
// per non-empty entry, coarse to fine (new and recycled aggregates).
void saveSieveGradation(QDomElement parent, const Gradation &values);
// Every entry named by the children of parent's "粒度" (their names read by
// GetFuruiIndex); the others empty.  Children that name no sieve are ignored.
Gradation loadSieveGradation(const QDomElement &parent);

} // namespace zairyo

} // namespace zv::document
