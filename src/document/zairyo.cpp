#include "document/zairyo.h"

#include "document/datapath.h"
#include "platform/datafiles.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/filenames.h"
#include "platform/xmldocument.h"
#include "support/sievetable.h"
#include "support/textvalues.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QTextStream>

namespace zv::document {

namespace {

const QString kDataName = QStringLiteral("データ名");
const QString kPrintName = QStringLiteral("印刷名");
const QString kSanchi = QStringLiteral("産地");
const QString kNonyusya = QStringLiteral("納入者");
const QString kStandard = QStringLiteral("規格値");
const QString kSet = QStringLiteral("試験値");
const QString kSetDate = QStringLiteral("試験日");
const QString kGradation = QStringLiteral("粒度");

QString setDate(const QDomElement &set)
{
    return support::GetChildText(set, kSetDate);
}

QList<QDomElement> datedSets(const QDomElement &ND)
{
    QList<QDomElement> sets;
    for (QDomElement e = ND.firstChildElement(kSet); !e.isNull(); e = e.nextSiblingElement(kSet))
        sets << e;
    return sets;
}

// The error of a name whose file the material needs and the data folder does not hold.
platform::Error missingFileError(const MasterKind &kind, const QString &name)
{
    if (name.isEmpty())
        return platform::Error(QStringLiteral("%1の材料名が入力されていません。").arg(kind.rootElement));
    if (!platform::isSafeFileNameComponent(name))
        return platform::Error(platform::unsafeFileNameMessage(name));
    return platform::Error(QStringLiteral("%1「%2」のファイルがありません。").arg(kind.rootElement, name));
}

// The root element of a material file, refused when it is not the kind's.
QDomElement rootOf(const platform::XmlDocument &doc, const MasterKind &kind, const QString &name)
{
    const QDomElement root = doc.documentElement();
    if (root.isNull() || root.tagName() != kind.rootElement)
        throw platform::Error(QStringLiteral("ファイル「%1」に要素「%2」がありません。")
                                  .arg(masterFilePath(kind, name), kind.rootElement));
    return root;
}

} // namespace

TZairyo::TZairyo(const MasterKind &kind, bool binderRules) : MasterObject(kind), m_binderRules(binderRules) {}

void TZairyo::setZairyoName(const QString &Value)
{
    if (!loadByName(Value) && !m_binderRules)
        throw missingFileError(kind(), Value);
}

namespace {

// Thrown by LoadFromXML through loadByName when loadDatedSetIfThere finds no set of its
// date: the object is left as it was.
struct NoSetOfThatDate {};

} // namespace

bool TZairyo::loadSet(const QString &name, platform::DateTime date)
{
    const platform::DateTime before = Hiduke;
    Hiduke = date;
    m_exactDate = true;
    bool loaded = false;
    try {
        loaded = loadByName(name);
    } catch (...) {
        m_exactDate = false;
        Hiduke = before;
        throw;
    }
    m_exactDate = false;
    if (!loaded)
        Hiduke = before;
    return loaded;
}

void TZairyo::loadDatedSet(const QString &name, platform::DateTime date)
{
    if (!loadSet(name, date) && !m_binderRules)
        throw missingFileError(kind(), name);
}

bool TZairyo::loadDatedSetIfThere(const QString &name, platform::DateTime date)
{
    if (!masterFileExists(kind(), name))
        return false;
    m_onlyThatDate = true;
    try {
        const bool loaded = loadSet(name, date);
        m_onlyThatDate = false;
        return loaded;
    } catch (const NoSetOfThatDate &) {
        m_onlyThatDate = false;
        return false;
    } catch (...) {
        m_onlyThatDate = false;
        throw;
    }
}

void TZairyo::Clear()
{
    m_name.clear();
    PrintName.clear();
    Sanchi.clear();
    Nonyusya.clear();
    Hiduke = 0;
    clearValues();
}

QString TZairyo::HidukeText() const
{
    return platform::formatDate(QStringLiteral("yyyy/mm/dd"), Hiduke);
}

void TZairyo::saveHeaderExtras(QDomElement) const {}

void TZairyo::loadHeaderExtras(const QDomElement &) {}

void TZairyo::SaveToXML(QDomElement ND) const
{
    const QString D = HidukeText();
    if (D.isEmpty())
        throw platform::Error(
            QStringLiteral("%1「%2」の試験日が正しくないため保存できません。").arg(kind().rootElement, m_name));
    for (QDomElement &stale : datedSets(ND))
        if (setDate(stale) == D)
            ND.removeChild(stale);

    zairyo::setChildText(ND, kDataName, m_name);
    zairyo::setChildText(ND, kPrintName, PrintName);
    zairyo::setChildText(ND, kSanchi, Sanchi);
    zairyo::setChildText(ND, kNonyusya, Nonyusya);
    saveHeaderExtras(ND);
    saveStandard(support::NeedChildNode(ND, kStandard));

    QDomElement set = platform::appendChildElement(ND, kSet);
    support::AddChildText(set, kSetDate, D);
    saveMeasured(set);
}

QDomElement TZairyo::chosenSet(const QDomElement &ND) const
{
    // The binder looks for the last set of its date (none while Hiduke is 0), the others
    // stop at the first; failing that, the first of the greatest date texts, which in the
    // yyyy/mm/dd form is the latest date.
    const QString wanted = m_binderRules && !m_exactDate && !(Hiduke > 0) ? QString() : HidukeText();
    QDomElement chosen;
    QDomElement greatest;
    QString greatestText;
    for (const QDomElement &set : datedSets(ND)) {
        const QString T = setDate(set);
        if (T == wanted) {
            chosen = set;
            if (!m_binderRules)
                break;
        } else if (T > greatestText) {
            greatest = set;
            greatestText = T;
        }
    }
    return chosen.isNull() ? greatest : chosen;
}

void TZairyo::LoadFromXML(const QDomElement &ND)
{
    const QDomElement chosen = chosenSet(ND);
    if (m_onlyThatDate && (chosen.isNull() || setDate(chosen) != HidukeText()))
        throw NoSetOfThatDate{};

    // Checked before anything is assigned, so a refused element changes nothing.
    platform::DateTime date = 0;
    if (!chosen.isNull()) {
        const QString T = setDate(chosen);
        if (!support::IsDateStr(T))
            throw platform::Error(QStringLiteral("%1「%2」の試験日「%3」は日付ではありません。")
                                      .arg(kind().rootElement, support::GetChildText(ND, kDataName), T));
        date = support::SafeStrToDate(T);
    }

    m_name = support::GetChildText(ND, kDataName);
    PrintName = support::GetChildText(ND, kPrintName);
    Sanchi = support::GetChildText(ND, kSanchi);
    Nonyusya = support::GetChildText(ND, kNonyusya);
    loadHeaderExtras(ND);
    loadStandard(ND.firstChildElement(kStandard));
    Hiduke = date;
    loadMeasured(chosen);
}

namespace {

const QString kSetPart = QStringLiteral("試験日:");

// An element's content as compact text, for its fingerprint.
QByteArray compactText(const QDomNode &node)
{
    QString text;
    QTextStream stream(&text);
    node.save(stream, -1);
    return text.toUtf8();
}

} // namespace

FileStamp TZairyo::stampOf(const QString &path, const QByteArray &bytes, const platform::XmlDocument *parsed) const
{
    // Every set is compared whole: a document read in part is read again.
    std::optional<platform::XmlDocument> read;
    if (!parsed || parsed->hasPartlyRead())
        parsed = &read.emplace(platform::XmlDocument::fromBytes(bytes, QString(), path));
    const QDomElement root = parsed->documentElement();
    // The header is the root element without its dated sets: its own tag and attributes,
    // then every other child in file order.
    QByteArray header = compactText(root.cloneNode(false));
    QMap<QString, QByteArray> sets;
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement e = child.toElement();
        if (!e.isNull() && e.tagName() == kSet)
            sets[setDate(e)] += compactText(e);
        else
            header += compactText(child);
    }
    FileStamp stamp{path, {}};
    stamp.parts.insert(QString(), fingerprint(header));
    for (auto it = sets.cbegin(); it != sets.cend(); ++it)
        stamp.parts.insert(kSetPart + it.key(), fingerprint(it.value()));
    return stamp;
}

namespace {

// The test dates of the material files as last read or written, each under the state its
// file had then.  One table for every kind: a path names its kind by its extension.
struct KnownDates {
    platform::FileState state;
    QStringList dates;
};

QHash<QString, KnownDates> &knownDates()
{
    static QHash<QString, KnownDates> known;
    return known;
}

// The dated sets of a file are read in part: their dates only, until one is loaded.
const platform::PartialReading &setsReadInPart()
{
    static const platform::PartialReading partial{kSet, kSetDate};
    return partial;
}

QStringList datesIn(const QDomElement &root)
{
    QStringList dates;
    for (const QDomElement &set : datedSets(root))
        dates << setDate(set);
    return dates;
}

// Keeps the dates of a file's content under the state it had.  Content read within a
// moment of its file's last change is not kept (the file could change again under the
// same state); content this copy wrote under the file's lock is, since every save of the
// program renames a new file into place, which the state shows.
void keepDates(const QString &path, const platform::FileState &state, QStringList dates, bool written)
{
    if (!state.exists || (!written && platform::changedTooRecentlyToTrust(state)))
        knownDates().remove(path);
    else
        knownDates().insert(path, KnownDates{state, std::move(dates)});
}

// The dates of the material file at `path` (of the material `name`), read only when the
// file changed since they were kept; nothing when there is no file.
std::optional<QStringList> datesOfFile(const MasterKind &kind, const QString &path, const QString &name)
{
    const platform::FileState state = platform::fileState(path);
    if (!state.exists || state.isFolder) {
        knownDates().remove(path);
        return std::nullopt;
    }
    const auto kept = knownDates().constFind(path);
    if (kept != knownDates().cend() && kept->state == state)
        return kept->dates;
    const platform::XmlDocument doc =
        platform::XmlDocument::fromBytes(platform::readFileBytes(path), QString(), path, setsReadInPart());
    QStringList dates = datesIn(rootOf(doc, kind, name));
    keepDates(path, state, dates, false);
    return dates;
}

} // namespace

const platform::PartialReading *TZairyo::partialReading() const
{
    return &setsReadInPart();
}

void TZairyo::readWholeWhatLoads(platform::XmlDocument &doc) const
{
    doc.readWhole(chosenSet(doc.documentElement()));
}

void TZairyo::contentSeen(const QString &path, const platform::FileState &state, const QDomElement &root,
                          bool written) const
{
    keepDates(path, state, datesIn(root), written);
}

QStringList TZairyo::replacedParts() const
{
    return {QString(), kSetPart + HidukeText()};
}

QStringList TZairyo::partsOfAnUnreadFile() const
{
    return {kSetPart + HidukeText()};
}

std::optional<QStringList> TZairyo::testDatesOf(const MasterKind &kind, const QString &name)
{
    if (!platform::isSafeFileNameComponent(name))
        return std::nullopt;
    return datesOfFile(kind, masterFilePath(kind, name), name);
}

void TZairyo::MakeHidukeList(QStringList &SL) const
{
    if (std::optional<QStringList> dates = testDatesOf(kind(), m_name))
        SL = std::move(*dates);
}

void TZairyo::MakeZairyoHidukeList(QStringList &SL) const
{
    SL = MakeZairyoHidukeList();
}

QStringList TZairyo::MakeZairyoHidukeList() const
{
    // Each file's dates are read from that file itself, whatever "データ名" it holds.  A
    // file that cannot be read is left out of the list.
    const QString extension = kind().extension;
    QStringList entries;
    QSet<QString> listed;
    for (const QString &file : masterFileNames(kind())) {
        const QString stem = file.chopped(extension.size());
        const QString path = DataPath + file;
        listed.insert(path);
        std::optional<QStringList> dates;
        try {
            dates = datesOfFile(kind(), path, stem);
        } catch (const platform::Error &e) {
            reportSkippedMasterFile(kind(), stem, e.message());
            continue;
        }
        if (!dates)
            continue; // removed meanwhile
        for (const QString &date : *dates)
            entries << stem + QLatin1Char(':') + date;
    }
    // What was kept of files of the kind no longer in the folder goes.
    knownDates().removeIf([&](const QHash<QString, KnownDates>::iterator &it) {
        const QString &path = it.key();
        return path.startsWith(DataPath) && path.size() > extension.size() &&
               platform::compareFileNamesIgnoringCase(QStringView(path).last(extension.size()), extension) == 0 &&
               !path.mid(DataPath.size()).contains(QLatin1Char('/')) && !listed.contains(path);
    });
    return entries;
}

TZairyo::Deletion TZairyo::deleteSet(SetCheck check) const
{
    // One step against other copies of the program saving the file meanwhile.
    const QString path = filePath();
    const platform::DataFileLock lock(path);
    if (!masterFileExists(kind(), m_name))
        throw missingFileError(kind(), m_name);
    platform::FileState state;
    QByteArray bytes;
    std::optional<platform::XmlDocument> doc = takeOrParse(path, state, bytes);
    QDomElement root = rootOf(*doc, kind(), m_name);
    const QString D = HidukeText();
    const QList<QDomElement> sets = datedSets(root);
    QDomElement last;
    for (const QDomElement &set : sets)
        if (setDate(set) == D)
            last = set;
    if (sets.size() <= 1 || last.isNull()) {
        keepParse(path, state, bytes, std::move(*doc), false);
        return last.isNull() ? Deletion::Missing : Deletion::NoneDeleted;
    }
    if (check != SetCheck::None &&
        changedSince(deletionBase(check == SetCheck::AsAsked), path, bytes, &*doc, {kSetPart + D}, {})) {
        // What the question before a delete over the change is about.
        rememberAsked(path, bytes);
        keepParse(path, state, bytes, std::move(*doc), false);
        return Deletion::ChangedElsewhere;
    }
    root.removeChild(last);
    const QByteArray written = doc->toBytes();
    platform::writeFileAtomically(path, written);
    const platform::FileState after = rememberWritten(path, written, root);
    // The document is now the parse of what was written (a parsed file less one element),
    // so the set the form shows next loads without parsing the file again.
    keepParse(path, after, written, std::move(*doc), true);
    return Deletion::Deleted;
}

namespace zairyo {

void setChildText(QDomElement parent, const QString &name, const QString &text)
{
    platform::setElementText(support::NeedChildNode(parent, name), text);
}

QString sieveElementName(int sieveIndex)
{
    return QLatin1Char('F') + support::GetFuruiName(sieveIndex);
}

void saveFixedGradation(QDomElement parent, const Gradation &values, const std::vector<int> &entries)
{
    QDomElement gradation = support::NeedChildNode(parent, kGradation);
    for (const int e : entries)
        setChildText(gradation, sieveElementName(e + 1), values[static_cast<std::size_t>(e)]);
}

Gradation loadFixedGradation(const QDomElement &parent, const std::vector<int> &entries)
{
    Gradation values{};
    const QDomElement gradation = parent.firstChildElement(kGradation);
    for (const int e : entries)
        values[static_cast<std::size_t>(e)] = support::GetChildText(gradation, sieveElementName(e + 1));
    return values;
}

void saveSieveGradation(QDomElement parent, const Gradation &values)
{
    for (QDomElement old = parent.firstChildElement(kGradation); !old.isNull();
         old = parent.firstChildElement(kGradation))
        parent.removeChild(old);
    QDomElement gradation = platform::appendChildElement(parent, kGradation);
    for (int k = 1; k <= support::FuruiCount; ++k) {
        const QString &value = values[static_cast<std::size_t>(k - 1)];
        if (!value.isEmpty())
            support::AddChildText(gradation, sieveElementName(k), value);
    }
}

Gradation loadSieveGradation(const QDomElement &parent)
{
    Gradation values{};
    for (const QDomElement &child : platform::childElements(parent.firstChildElement(kGradation))) {
        const std::optional<int> k = support::GetFuruiIndex(child.tagName());
        if (k && *k >= 1 && *k <= support::FuruiCount)
            values[static_cast<std::size_t>(*k - 1)] = platform::elementText(child);
    }
    return values;
}

} // namespace zairyo

} // namespace zv::document
