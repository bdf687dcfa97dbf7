#include "document/masterobject.h"

#include "document/datapath.h"
#include "platform/datafiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/filenames.h"
#include "support/xmlchildren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <utility>

namespace zv::document {

QString masterFilePath(const MasterKind &kind, const QString &name)
{
    return platform::resolveDataFile(DataPath, name, kind.extension);
}

bool masterFileExists(const MasterKind &kind, const QString &name)
{
    if (!platform::isSafeFileNameComponent(name))
        return false;
    return QFileInfo(masterFilePath(kind, name)).isFile();
}

QStringList masterNames(const MasterKind &kind)
{
    if (!DataPath.isEmpty())
        QDir::setCurrent(DataPath);
    return platform::listFileStems(DataPath, kind.extension);
}

QStringList masterFileNames(const MasterKind &kind)
{
    if (!DataPath.isEmpty())
        QDir::setCurrent(DataPath);
    return platform::listFileNames(DataPath, kind.extension);
}

std::optional<platform::XmlDocument> loadMasterFile(const MasterKind &kind, const QString &name)
{
    if (!masterFileExists(kind, name))
        return std::nullopt;
    return platform::XmlDocument::load(masterFilePath(kind, name));
}

QString masterFileFilter(const MasterKind &kind)
{
    return QStringLiteral("%1 (*%2 *%3)").arg(kind.fileCaption, kind.extension, kind.extension.toLower());
}

void reportSkippedMasterFile(const MasterKind &kind, const QString &name, const QString &reason)
{
    // The path as listed: a name that cannot be a file name has no resolved path.
    const QString path = QDir(DataPath).filePath(name + kind.extension);
    static QSet<QString> reported;
    if (reported.contains(path))
        return;
    reported.insert(path);
    platform::dialogs().message(platform::MessageKind::Warning, QString(),
                                QStringLiteral("ファイル「%1」を読めないため、一覧と検索から外しました。\n\n%2")
                                    .arg(QDir::toNativeSeparators(path), reason),
                                platform::MessageButtons::Ok);
}

MasterObject::~MasterObject() = default;

void MasterObject::MakeList(QStringList &SL) const
{
    SL = masterNames(*m_kind);
}

void MasterObject::DeleteData() const
{
    if (m_name.isEmpty())
        return;
    const QString path = filePath();
    if (!QFileInfo(path).isFile())
        return;
    platform::removeFile(path);
    m_known = {};
}

MasterObject::Deletion MasterObject::deleteFile(bool asAsked) const
{
    if (m_name.isEmpty())
        return Deletion::Missing;
    const QString path = filePath();
    // Read, check and delete are one step against other copies saving the file meanwhile.
    const platform::DataFileLock lock(path);
    if (!QFileInfo(path).isFile())
        return Deletion::Missing;
    const KnownContent &base = deletionBase(asAsked);
    if (base.isOf(path)) {
        const QByteArray bytes = platform::readFileBytes(path);
        if (changedSince(base, path, bytes, nullptr, replacedParts(), {})) {
            rememberAsked(path, bytes);
            return Deletion::ChangedElsewhere;
        }
    }
    platform::removeFile(path);
    m_known = {};
    m_asked = {};
    return Deletion::Deleted;
}

void MasterObject::takeFileStampOf(const MasterObject &shown, const MasterObject &stored, bool asShown)
{
    const QString path = shown.filePath();
    if (asShown && stored.m_known.isOf(path)) {
        m_known = stored.m_known;
        return;
    }
    const QByteArray bytes = stored.m_known.isOf(path) ? stored.m_known.bytes : platform::readFileBytes(path);
    m_known = shown.contentAsShown(path, bytes);
}

KnownContent MasterObject::contentAsShown(const QString &path, const QByteArray &stored) const
{
    if (!updatesFileInPlace()) {
        platform::XmlDocument doc(m_kind->encoding);
        SaveToXML(support::NeedChildNode(doc.dom(), m_kind->rootElement));
        return KnownContent{path, doc.toBytes()};
    }
    platform::XmlDocument doc = platform::XmlDocument::fromBytes(stored, QString(), path);
    const QDomElement root = doc.documentElement();
    if (root.isNull() || root.tagName() != m_kind->rootElement)
        return {};
    SaveToXML(root);
    return KnownContent{path, doc.toBytes()};
}

namespace {

// The file a kind updated in place (a material) was last read from, or written to by
// "削除" of a dated set, as parsed, while its state says it is unchanged: choosing one
// test date after another of a material reads and parses its file once, and a save or
// a delete after a load parses nothing.  One file only, and one so large that holding
// its document long would weigh on the program only from a delete to the load after
// it.  Loads only read it; a routine that changes it takes it out first (takeKeptParse).
struct ParsedFile {
    QString path;
    platform::FileState state;
    QByteArray bytes;
    std::optional<platform::XmlDocument> doc;
    bool written = false; // content this copy wrote under the file's lock
};

constexpr qsizetype kLargestKeptFile = 8 * 1024 * 1024;

ParsedFile &lastParsed()
{
    static ParsedFile kept;
    return kept;
}

// Keeps a parse of a file: always content this copy wrote under the file's lock (every
// save of the program renames a new file into place, which the state shows); content
// read only when the file is not too large and its state can tell a later change.
void keepParsed(ParsedFile &&file)
{
    if (file.doc &&
        (file.written || (file.bytes.size() <= kLargestKeptFile && !platform::changedTooRecentlyToTrust(file.state))))
        lastParsed() = std::move(file);
}

} // namespace

bool MasterObject::loadByName(const QString &name, bool rootMayBeMissing)
{
    if (!masterFileExists(*m_kind, name))
        return false;
    const QString path = masterFilePath(*m_kind, name);
    // Taken before the read: a change while the file is read shows as a changed state.
    const platform::FileState state = platform::fileState(path);
    ParsedFile &kept = lastParsed();
    ParsedFile read;
    const bool reuse = updatesFileInPlace() && kept.doc && kept.path == path && kept.state == state;
    if (reuse && kept.bytes.size() > kLargestKeptFile) {
        // A file too large to hold long, kept by a delete for the set shown next: it
        // serves this load only.
        read = std::exchange(kept, ParsedFile{});
    } else if (!reuse) {
        read.path = path;
        read.state = state;
        read.bytes = platform::readFileBytes(path);
        read.doc = parseFile(read.bytes, path);
    }
    ParsedFile &file = read.doc ? read : kept;
    const QByteArray bytes = file.bytes;
    const QDomElement root = file.doc->documentElement();
    if (root.isNull() || root.tagName() != m_kind->rootElement) {
        if (rootMayBeMissing)
            return true;
        throw platform::Error(
            QStringLiteral("ファイル「%1」に要素「%2」がありません。").arg(path, m_kind->rootElement));
    }
    readWholeWhatLoads(*file.doc);
    LoadFromXML(root);
    m_known = KnownContent{path, bytes};
    // A kept parse of content this copy wrote is as trusted as when it was written.
    contentSeen(path, state, root, reuse && file.written);
    if (!reuse && updatesFileInPlace())
        keepParsed(std::move(read));
    return true;
}

std::optional<platform::XmlDocument> MasterObject::takeKeptParse(const QString &path, const platform::FileState &state,
                                                                 QByteArray &bytes)
{
    ParsedFile &kept = lastParsed();
    if (!kept.doc || kept.path != path || kept.state != state)
        return std::nullopt;
    ParsedFile taken = std::exchange(kept, ParsedFile{});
    bytes = std::move(taken.bytes);
    return std::move(taken.doc);
}

platform::XmlDocument MasterObject::takeOrParse(const QString &path, platform::FileState &state,
                                                QByteArray &bytes) const
{
    // Taken before any read: a change while the file is read shows as a changed state.
    state = platform::fileState(path);
    if (std::optional<platform::XmlDocument> kept = takeKeptParse(path, state, bytes))
        return std::move(*kept);
    bytes = platform::readFileBytes(path);
    return parseFile(bytes, path);
}

void MasterObject::keepParse(const QString &path, const platform::FileState &state, const QByteArray &bytes,
                             platform::XmlDocument &&doc, bool written)
{
    keepParsed(ParsedFile{path, state, bytes, std::move(doc), written});
}

FileStamp MasterObject::stampOf(const QString &path, const QByteArray &bytes, const platform::XmlDocument *) const
{
    return wholeFileStamp(path, bytes);
}

void MasterObject::contentSeen(const QString &, const platform::FileState &, const QDomElement &, bool) const {}

void MasterObject::readWholeWhatLoads(platform::XmlDocument &) const {}

platform::XmlDocument MasterObject::parseFile(const QByteArray &bytes, const QString &path) const
{
    if (const platform::PartialReading *partial = partialReading())
        return platform::XmlDocument::fromBytes(bytes, QString(), path, *partial);
    return platform::XmlDocument::fromBytes(bytes, QString(), path);
}

platform::FileState MasterObject::rememberWritten(const QString &path, const QByteArray &bytes,
                                                  const QDomElement &root) const
{
    m_known = KnownContent{path, bytes};
    m_asked = {};
    const platform::FileState state = platform::fileState(path);
    contentSeen(path, state, root, true);
    return state;
}

bool MasterObject::changedSince(const KnownContent &base, const QString &path, const std::optional<QByteArray> &bytes,
                                const platform::XmlDocument *parsed, const QStringList &knownParts,
                                const QStringList &unreadParts) const
{
    // A file this object did not read is compared as if it had found none there.  The
    // parts are fingerprinted only when the file is not as the object knows it.
    const bool known = base.isOf(path);
    const bool asKnown = known ? bytes && *bytes == base.bytes : !bytes;
    if (asKnown)
        return false;
    const FileStamp before = known ? stampOf(path, base.bytes) : FileStamp{path, {}};
    const FileStamp now = bytes ? stampOf(path, *bytes, parsed) : FileStamp{path, {}};
    return partsDiffer(before, now, known ? knownParts : unreadParts);
}

MasterObject::Write MasterObject::writeFile(bool unlessChanged, bool unlessHeld) const
{
    if (m_name.isEmpty())
        return Write::AlreadyHeld;
    const QString path = filePath();
    // Read, check and write are one step against other copies of the program saving the
    // same file: what they saved in between is either kept (another material's test
    // date) or found as a change.
    const platform::DataFileLock lock(path);
    std::optional<QByteArray> bytes;
    std::optional<platform::XmlDocument> existing;
    platform::FileState state;
    if ((unlessChanged || unlessHeld || updatesFileInPlace()) && QFileInfo(path).isFile()) {
        if (updatesFileInPlace()) {
            // Changed below, so no longer kept.
            bytes.emplace();
            existing = takeOrParse(path, state, *bytes);
        } else {
            state = platform::fileState(path);
            bytes = platform::readFileBytes(path);
        }
    }
    if (unlessChanged &&
        changedSinceKnown(path, bytes, existing ? &*existing : nullptr, replacedParts(), partsOfAnUnreadFile())) {
        if (existing) // unchanged: the overwrite the user may choose parses nothing
            keepParse(path, state, *bytes, std::move(*existing), false);
        return Write::ChangedElsewhere;
    }
    platform::XmlDocument doc = existing ? std::move(*existing) : platform::XmlDocument(m_kind->encoding);
    SaveToXML(support::NeedChildNode(doc.dom(), m_kind->rootElement));
    const QByteArray written = doc.toBytes();
    if (unlessHeld && bytes && written == *bytes) {
        // The file holds it already: known as if just read, and left alone.
        m_known = KnownContent{path, *bytes};
        m_asked = {};
        contentSeen(path, state, doc.documentElement(), false);
        if (updatesFileInPlace())
            keepParse(path, state, *bytes, std::move(doc), false);
        return Write::AlreadyHeld;
    }
    platform::writeFileAtomically(path, written);
    rememberWritten(path, written, doc.documentElement());
    return Write::Written;
}

} // namespace zv::document
