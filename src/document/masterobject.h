#pragma once

#include "document/filestamp.h"
#include "platform/datafiles.h"
#include "platform/error.h"
#include "platform/filenames.h"
#include "platform/xmldocument.h"

#include <QDomElement>
#include <QString>
#include <QStringList>

#include <optional>

// Master data: the reusable objects a design picks from (gradation and mixture
// standards, plants, materials, testers).  Every master object is one XML file of its
// own in the data folder (DataPath, document/datapath.h), named after the object: the
// object's name is the file's stem and the extension tells its kind.  The same object
// is written into, and read from, an element of the design file by the same two
// routines that serve its own file (SaveToXML and LoadFromXML).
//
// How to add a kind of master data:
//   1. Describe it with a MasterKind (extension, root element, encoding of a new file,
//      what the open dialog calls its files).
//   2. Derive a class from MasterObject.  The name lives in the base (name()); give the
//      class its own name property as the file's name property: a getter returning
//      name() and a setter that loads, usually
//          void setKikakuName(const QString &value) { loadByName(value); }
//      (loadByName changes nothing when the file does not exist), and loadName
//      forwarding to that setter, so that the registration forms can load by name.
//   3. Implement Clear, SaveToXML (append the children to an empty element) and
//      LoadFromXML (read the children of an element).  LoadFromXML must read and check
//      everything first and assign last, so that a file it refuses (by throwing
//      platform::Error) leaves the object as it was.
//   4. PutData writes a new document by default; a kind whose existing file is updated
//      in place overrides updatesFileInPlace.
//   MakeList, DeleteData and the file paths come from the base.
//
// Errors: a file that cannot be read or written, a broken file, a missing root element
// and a name that cannot be a file name (isSafeFileNameComponent) raise platform::Error
// with a Japanese message; nothing is shown from here.
namespace zv::document {

// One kind of master data file.
struct MasterKind {
    QString extension;   // with its dot: ".K04"
    QString rootElement; // "試験者"
    QString encoding;    // of a new file: "UTF-16" or "Shift_JIS"
    QString fileCaption; // the file type in the open dialog: "試験者ファイル"
};

// DataPath + name + extension, an existing file found without regard to letter case.
// Throws platform::Error when the name cannot be a file name.
QString masterFilePath(const MasterKind &kind, const QString &name);
// True when the data folder holds the file of this name (false for a name that cannot
// be a file name).
bool masterFileExists(const MasterKind &kind, const QString &name);
// The names (file stems) of every file of the kind's extension in the data folder, in
// the data folder's listing order.  Makes the data folder the process's current
// directory, as the program's other file commands expect.
QStringList masterNames(const MasterKind &kind);
// The same as the files' names in the data folder ("A.z01"), the extension as the file
// has it.
QStringList masterFileNames(const MasterKind &kind);
// The file of a name: nothing when there is none; throws platform::Error when it cannot
// be read or is not well-formed XML.
std::optional<platform::XmlDocument> loadMasterFile(const MasterKind &kind, const QString &name);
// The open-dialog filter of the kind: "試験者ファイル (*.K04 *.k04)".
QString masterFileFilter(const MasterKind &kind);

// Lists and look-ups that read every file of a kind skip a file that cannot be read, so
// that one broken file does not stop a command that is not about it; only the file the
// user opens reports its error.  This tells the user which file was skipped and why (a
// warning through platform::dialogs()), the first time that file is skipped in this run
// of the program; later skips of it are silent.
void reportSkippedMasterFile(const MasterKind &kind, const QString &name, const QString &reason);

// The base of every master-data class.
class MasterObject {
public:
    explicit MasterObject(const MasterKind &kind) : m_kind(&kind) {}
    virtual ~MasterObject();

    const MasterKind &kind() const { return *m_kind; }

    // The object's name: the stem of its file.
    const QString &name() const { return m_name; }
    // Sets the name without loading anything (a form writing its name box back).
    void assignName(const QString &name) { m_name = name; }

    // The name property's write: loads the file of that name as the class does (the
    // class's own setter, e.g. setShimei).
    virtual void loadName(const QString &value) = 0;

    // Empties the object.
    virtual void Clear() = 0;
    // Appends the object's children to ND (an element of a new file or of the design
    // file).
    virtual void SaveToXML(QDomElement ND) const = 0;
    // Reads the object's fields from the children of ND.  Throws platform::Error for an
    // element it cannot read, leaving the object unchanged.
    virtual void LoadFromXML(const QDomElement &ND) = 0;

    // Writes the object's file; nothing when the name is empty.  The read (of a kind
    // updated in place) and the write run under the file's lock (platform::DataFileLock).
    void PutData() const { writeFile(false); }
    // The same, unless the file changed on disk since this object last read or wrote it
    // (another copy of the program saved it meanwhile): then nothing is written and the
    // result is false, so that the caller can ask (saveAskingWhenChanged).  A file this
    // object never read or wrote counts as changed when it exists (for a material: when
    // it holds a set of the object's test date).
    bool PutDataUnlessChanged() const { return writeFile(true) != Write::ChangedElsewhere; }
    // PutData, except that a file that already holds what the save would write is left
    // as it is (neither written nor synced again).  True when the file was written.
    bool PutDataIfChanged() const { return writeFile(false, true) == Write::Written; }
    // A form showing another object's content (the design's copy, an object of this
    // object's class) saves and deletes against what that copy shows, so that stored values
    // that differ from it are not replaced or removed unasked, however the copy came to the
    // design (read from the file, or from the design's own file long after):
    //   - a copy that read the file of its name: what it read;
    //   - else, a file that holds what the copy shows (a material: the header, standard
    //     values and set of the copy's test date): the file as it is now;
    //   - else the file as it would be holding what the copy shows, so that a save or
    //     delete finds the stored values changed (a material's set of the copy's date
    //     changed or removed, or its header) and asks first;
    //   - nothing known (no file of the name, or one that cannot be read).
    template <class Object> void takeFileStamp(const Object &shown);
    // A new object: nothing of any file was read.
    void forgetFileStamp() { m_known = {}; }
    // True when the object read or wrote the file of its present name (false for a new
    // object, or one read from a file of another name).
    bool readItsFile() const { return m_known.isOf(filePath()); }
    // Fills SL with the names of every file of this kind (masterNames).
    void MakeList(QStringList &SL) const;
    QStringList MakeList() const { return masterNames(*m_kind); }
    // Deletes the object's file (and forgets what it read of it); a missing file is no
    // error, an empty name deletes nothing.
    void DeleteData() const;
    // What a delete unless changed did.
    enum class Deletion {
        Deleted,          // removed
        NoneDeleted,      // kept by a rule of the kind (a material's only dated set)
        Missing,          // nothing to remove: the file (or a material's set) is not there
        ChangedElsewhere, // kept: another copy changed what would be removed
    };
    // The same under the file's lock, unless what the object last read or wrote of the
    // file changed on disk meanwhile (another copy of the program saved it): then nothing is
    // deleted (ChangedElsewhere), so that the caller can ask before removing values the
    // user never saw.  The parts compared are those a save replaces (replacedParts: for
    // a material its header and the set of its test date).  A file the object did not read
    // counts as unchanged.  An empty name or a missing file deletes nothing (Missing).
    Deletion DeleteDataUnlessChanged() const { return deleteFile(false); }
    // The delete the user agreed to after DeleteDataUnlessChanged found the file changed
    // (changedElsewhereDeleteQuestion): under the file's lock, and only while the file is
    // as it was when that question was asked; changed again meanwhile (another copy saved
    // it while the question was open), nothing is deleted and the result is
    // ChangedElsewhere again, about the file as it is now, so that the caller asks again.
    // Without such a question it is DeleteDataUnlessChanged.
    Deletion DeleteDataAsAsked() const { return deleteFile(true); }

    // The object's file: DataPath + name + extension (masterFilePath).
    QString filePath() const { return masterFilePath(*m_kind, m_name); }

protected:
    MasterObject(const MasterObject &) = default;
    MasterObject &operator=(const MasterObject &) = default;

    // Loads the file of `name`: false, with the object unchanged, when there is none;
    // otherwise LoadFromXML on the file's root element (so the name becomes the one the
    // file holds).  A file whose root element is not the kind's raises platform::Error,
    // or, with rootMayBeMissing, is read as holding nothing (returns true, unchanged).
    bool loadByName(const QString &name, bool rootMayBeMissing = false);
    // True for a kind whose existing file is loaded and its root element updated by
    // SaveToXML, keeping whatever else it holds; otherwise a save writes a new document
    // (version "1.0", the kind's encoding) that replaces the file.
    virtual bool updatesFileInPlace() const { return false; }
    // The stamp of a file's content as read or written: by default the whole file is one
    // part.  `parsed`, when given, is that content already read as a document.  Throws
    // platform::Error for content the kind cannot read.  A save asks for it only when the
    // file's bytes are no longer those the object read or wrote.
    virtual FileStamp stampOf(const QString &path, const QByteArray &bytes,
                              const platform::XmlDocument *parsed = nullptr) const;
    // The parts of the file a save of the object as it is now replaces.
    virtual QStringList replacedParts() const { return {QString()}; }
    // Of those, the parts that make a save ask when the object read nothing of the file
    // (it was made with "新規", or named after a file it never loaded): by default all of
    // them, so that a file of the name is not replaced unseen.  A kind that adds to a
    // file names only what would replace content already there.
    virtual QStringList partsOfAnUnreadFile() const { return replacedParts(); }
    // Remembers the content a routine of the class wrote to the object's file (its root
    // element `root`), under the file's lock.  Returns the file's state after the write.
    platform::FileState rememberWritten(const QString &path, const QByteArray &bytes, const QDomElement &root) const;
    // A kind updated in place keeps the parse of the file it last loaded (one file), so
    // that the next command on that file does not parse it again.  takeKeptParse hands
    // that document over, with the bytes it was parsed from, when it is of `path` and the
    // file's state is still `state` (taken under the file's lock, before any read); it is
    // then no longer kept, so the caller may change it.  keepParse keeps a document that
    // is the parse of `bytes`, the file's content in `state`: read (as loadByName keeps
    // it), or `written` by this copy under the file's lock.
    static std::optional<platform::XmlDocument> takeKeptParse(const QString &path, const platform::FileState &state,
                                                              QByteArray &bytes);
    static void keepParse(const QString &path, const platform::FileState &state, const QByteArray &bytes,
                          platform::XmlDocument &&doc, bool written);
    // The object's existing file to change, under its lock: the kept parse while the file
    // is as the last load or delete left it (a save or delete after a load parses
    // nothing), else the file read and parsed; with the file's state and bytes.
    platform::XmlDocument takeOrParse(const QString &path, platform::FileState &state, QByteArray &bytes) const;
    // A kind whose files hold many parts of which a load reads few names the children of
    // the root it reads in part (platform::PartialReading); none by default.
    virtual const platform::PartialReading *partialReading() const { return nullptr; }
    // Before LoadFromXML on a document read in part: reads whole the children it reads.
    virtual void readWholeWhatLoads(platform::XmlDocument &doc) const;
    // True when one of the parts a change replaces is no longer in the file at `path`
    // (its content `bytes`, none when there is no file; `parsed` their parse when at
    // hand) as this object last read or wrote it: `knownParts` of a file it read,
    // `unreadParts` of one it did not (compared as if it had found no file).  The parts
    // are fingerprinted only when the bytes are not those the object knows.
    bool changedSinceKnown(const QString &path, const std::optional<QByteArray> &bytes,
                           const platform::XmlDocument *parsed, const QStringList &knownParts,
                           const QStringList &unreadParts) const
    {
        return changedSince(m_known, path, bytes, parsed, knownParts, unreadParts);
    }
    // The same against `base`, some content of the file (none known when it is of another
    // path).
    bool changedSince(const KnownContent &base, const QString &path, const std::optional<QByteArray> &bytes,
                      const platform::XmlDocument *parsed, const QStringList &knownParts,
                      const QStringList &unreadParts) const;
    // What a delete compares the file with: with `asAsked`, the content a delete unless
    // changed found changed and asked about (rememberAsked), when it is of this object's
    // file; otherwise what the object last read or wrote.
    const KnownContent &deletionBase(bool asAsked) const
    {
        return asAsked && m_asked.isOf(filePath()) ? m_asked : m_known;
    }
    // Remembers the content of the file a delete found changed, which the question
    // before the delete is about (DeleteDataAsAsked).
    void rememberAsked(const QString &path, const QByteArray &bytes) const { m_asked = KnownContent{path, bytes}; }
    // A file's bytes parsed as the kind reads them (partialReading).
    platform::XmlDocument parseFile(const QByteArray &bytes, const QString &path) const;
    // Loads, into this copy of a design's object, what the file of its name holds in the
    // object's place (takeFileStamp): by default the file of the name; a material the set
    // of its test date.
    virtual void loadStoredCounterpart() { loadName(m_name); }
    // Told of the root element of the object's file whenever it was read (`state` taken
    // before the read) or written (`state` taken after the write, under the file's lock,
    // `written` true), so that a kind can keep what lists of its files need.  Nothing by
    // default.
    virtual void contentSeen(const QString &path, const platform::FileState &state, const QDomElement &root,
                             bool written) const;

    QString m_name;

private:
    // PutData, PutDataUnlessChanged and PutDataIfChanged.
    enum class Write { Written, AlreadyHeld, ChangedElsewhere };
    Write writeFile(bool unlessChanged, bool unlessHeld = false) const;
    // DeleteDataUnlessChanged and DeleteDataAsAsked.
    Deletion deleteFile(bool asAsked) const;
    // What takeFileStamp knows of a file whose content differs from the object: the file
    // (its bytes `stored`) as it would be holding the object.
    KnownContent contentAsShown(const QString &path, const QByteArray &stored) const;
    // takeFileStamp after the copy of the design's object, `stored`, loaded what the
    // file holds (`asShown`: it equals the design's object).
    void takeFileStampOf(const MasterObject &shown, const MasterObject &stored, bool asShown);

    const MasterKind *m_kind;     // a kind lives as long as the program
    mutable KnownContent m_known; // a save changes what the object knows of its file
    mutable KnownContent m_asked; // the file's content a delete found changed and asked about

public:
    // Equal content: the same kind, name and fields (what each read of its file does not
    // count), so that both write the same.  Each class defaults its own.
    bool operator==(const MasterObject &) const = default;
};

template <class Object> void MasterObject::takeFileStamp(const Object &shown)
{
    const MasterObject &design = shown;
    m_known = {};
    if (!platform::isSafeFileNameComponent(design.name()))
        return; // no name (an empty slot), or none a file can have
    if (design.readItsFile()) {
        m_known = design.m_known;
        return;
    }
    if (!masterFileExists(design.kind(), design.name()))
        return;
    try {
        // What the file holds in the design object's place, read into a copy of it (so
        // that what the file does not hold compares equal).
        Object stored(shown);
        MasterObject &read = stored;
        read.loadStoredCounterpart();
        takeFileStampOf(design, read, stored == shown);
    } catch (const platform::Error &) {
        m_known = {}; // a file that cannot be read: a save asks as for a file never read
    }
}

} // namespace zv::document
