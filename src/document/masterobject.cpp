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

namespace {

// The file a kind updated in place (a material) was last read from, as parsed, while its
// state says it is unchanged: choosing one test date after another of a material reads
// and parses its file once.  One file only, and not one so large that holding its
// document long would weigh on the program.  Only read from: LoadFromXML changes nothing.
struct ParsedFile {
    QString path;
    platform::FileState state;
    QByteArray bytes;
    std::optional<platform::XmlDocument> doc;
};

constexpr qsizetype kLargestKeptFile = 8 * 1024 * 1024;

ParsedFile &lastParsed()
{
    static ParsedFile kept;
    return kept;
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
    if (!reuse) {
        read.path = path;
        read.state = state;
        read.bytes = platform::readFileBytes(path);
        read.doc = platform::XmlDocument::fromBytes(read.bytes, QString(), path);
    }
    const ParsedFile &file = reuse ? kept : read;
    const QByteArray bytes = file.bytes;
    const QDomElement root = file.doc->documentElement();
    if (root.isNull() || root.tagName() != m_kind->rootElement) {
        if (rootMayBeMissing)
            return true;
        throw platform::Error(
            QStringLiteral("ファイル「%1」に要素「%2」がありません。").arg(path, m_kind->rootElement));
    }
    LoadFromXML(root);
    m_known = KnownContent{path, bytes};
    contentSeen(path, state, root, false);
    if (!reuse && updatesFileInPlace() && bytes.size() <= kLargestKeptFile &&
        !platform::changedTooRecentlyToTrust(state))
        kept = std::move(read);
    return true;
}

FileStamp MasterObject::stampOf(const QString &path, const QByteArray &bytes, const platform::XmlDocument *) const
{
    return wholeFileStamp(path, bytes);
}

void MasterObject::contentSeen(const QString &, const platform::FileState &, const QDomElement &, bool) const {}

void MasterObject::rememberWritten(const QString &path, const QByteArray &bytes, const QDomElement &root) const
{
    m_known = KnownContent{path, bytes};
    contentSeen(path, platform::fileState(path), root, true);
}

bool MasterObject::writeFile(bool unlessChanged) const
{
    if (m_name.isEmpty())
        return true;
    const QString path = filePath();
    // Read, check and write are one step against other copies of the program saving the
    // same file: what they saved in between is either kept (another material's test
    // date) or found as a change.
    const platform::DataFileLock lock(path);
    std::optional<QByteArray> bytes;
    if ((unlessChanged || updatesFileInPlace()) && QFileInfo(path).isFile())
        bytes = platform::readFileBytes(path);
    std::optional<platform::XmlDocument> existing;
    if (bytes && updatesFileInPlace())
        existing = platform::XmlDocument::fromBytes(*bytes, QString(), path);
    if (unlessChanged) {
        // A file this object did not read is compared as if it had found none there.  The
        // parts are fingerprinted only when the file is not as the object knows it.
        const bool known = m_known.isOf(path);
        const bool asKnown = known ? bytes && *bytes == m_known.bytes : !bytes;
        if (!asKnown) {
            const FileStamp before = known ? stampOf(path, m_known.bytes) : FileStamp{path, {}};
            const FileStamp now = bytes ? stampOf(path, *bytes, existing ? &*existing : nullptr) : FileStamp{path, {}};
            if (partsDiffer(before, now, known ? replacedParts() : partsOfAnUnreadFile()))
                return false;
        }
    }
    platform::XmlDocument doc = existing ? std::move(*existing) : platform::XmlDocument(m_kind->encoding);
    SaveToXML(support::NeedChildNode(doc.dom(), m_kind->rootElement));
    const QByteArray written = doc.toBytes();
    platform::writeFileAtomically(path, written);
    rememberWritten(path, written, doc.documentElement());
    return true;
}

} // namespace zv::document
