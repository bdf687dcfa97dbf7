/*
 * Chooses, stores and puts into use the folder that holds the design data. The setting
 * RW58FilePath is the common state: the folder form and the data-set form write it after a trial
 * write, and useDataFolderFromSettings makes it the current directory and document::DataPath. The
 * data-set form works on a tree of year folders with plant folders below the data root and
 * remembers the chosen names in two more settings. The hand-over form collects the plants of one
 * year, and DataSetLogic::handOverPlants copies plants into the selected year. Failed folder
 * operations throw platform::Error, while refused choices show a message and return.
 */
#include "mainwindow/datafolder.h"

#include "document/datapath.h"
#include "document/kongoukikaku.h"
#include "document/ryudokikaku.h"
#include "platform/datafiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/filenames.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "qclink/dblocation.h"
#include "support/usersettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace zv::mainwindow {

using support::ReadRegString;
using support::WriteRegString;

namespace {

const QString &refusedFolderMessage()
{
    static const QString text = QStringLiteral("このフォルダは設定できません");
    return text;
}

const QString &cautionCaption()
{
    static const QString text = QStringLiteral("注意");
    return text;
}

// An empty folder gives the bare name, since PathENMake adds no separator to an empty text.
QString joinPath(const QString &folder, const QString &name)
{
    return PathENMake(folder) + name;
}

// The absolute, cleaned form of a folder path, without a trailing separator (except for
// the root itself); symbolic links resolved when the folder exists.
QString normalFolder(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath is empty for a path that does not exist, as a copy target may not; the
    // absolute path serves then. Both sides of a comparison must pass through here, or two
    // spellings of one folder would look different.
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

bool isInside(const QString &inner, const QString &outer)
{
    // The closing slash keeps "/a/bc" from counting as inside "/a/b". Both paths must come from
    // normalFolder, which uses forward slashes, and a folder does not count as inside itself.
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix);
}

// The database folders the data-set form stores along with the data folder: a local
// folder follows the chosen plant, a folder on a database server stays as it is (the
// form offers no way to choose one, and a plant folder in its place would silently
// move the shared database to this machine).
const QString kQcFolder = QStringLiteral("rw47passdata");
const QString kHaigoFolder = QStringLiteral("HaigoDataPath47");

void writeDatabaseFolder(const QString &name, const QString &plantFolder)
{
    if (!qclink::isServerPath(ReadRegString(name)))
        WriteRegString(name, plantFolder);
}

// The index of `name` in `items`, or -1.
int indexOfName(const QStringList &items, const QString &name)
{
    // An empty name stands for no selection and is not searched for.
    return name.isEmpty() ? -1 : static_cast<int>(items.indexOf(name));
}

} // namespace

// --- file-system operations ---

QString PathENMake(const QString &S)
{
    // An empty path stays empty, because a lone separator would name the root folder. Callers
    // depend on this when they test the result with isEmpty to see whether a folder is set.
    if (S.isEmpty() || S.endsWith(QDir::separator()))
        return S;
    return S + QDir::separator();
}

// A path on a database server reads as empty here, so callers treat it like a folder that was not
// set.
QString localFolderSetting(const QString &name)
{
    const QString value = ReadRegString(name);
    return qclink::isServerPath(value) ? QString() : value;
}

bool probeFolderWritable(const QString &folder)
{
    // An empty folder would put the probe file into the current directory and test that one
    // instead.
    if (folder.isEmpty())
        return false;
    const QString probe = PathENMake(folder) + QStringLiteral("tmp.dat");
    bool written = false;
    try {
        platform::writeTextFile(probe, {QStringLiteral("test")});
        written = true;
    } catch (const std::exception &) {
        // a folder that cannot be written fails the probe
    }
    // Only a probe this call wrote counts (a folder or a file of that name that was there
    // before proves nothing), and only that one is removed again.
    const bool ok = written && QFileInfo(probe).isFile();
    if (written)
        QFile::remove(probe);
    return ok;
}

QStringList ListFolderNames(const QString &folder)
{
    // QDir takes an empty path as the current directory, whose subfolders would then be listed as
    // years or plants. A folder that does not exist gives an empty list.
    if (folder.isEmpty())
        return {};
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return platform::compareFileNamesIgnoringCase(a, b) < 0; });
    return names;
}

// mkpath also makes missing parent folders and succeeds when the folder is already there, so
// callers may use this for a folder that exists.
void createFolder(const QString &path)
{
    if (path.isEmpty() || !QDir().mkpath(path))
        throw platform::Error(QStringLiteral("フォルダ「%1」を作成できません。").arg(path));
}

void deleteEmptyFolder(const QString &path)
{
    const QDir dir(path);
    if (!dir.exists())
        throw platform::Error(QStringLiteral("フォルダ「%1」がありません。").arg(path));
    // Hidden and system entries are asked for explicitly, since a folder holding only those would
    // otherwise look empty. rmdir below removes only an empty folder, so an entry added after this
    // test makes it fail and is not lost.
    if (!dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw platform::Error(QStringLiteral("フォルダ「%1」は空ではないため削除できません。").arg(path));
    if (!QDir().rmdir(path))
        throw platform::Error(QStringLiteral("フォルダ「%1」を削除できません。").arg(path));
}

// Copies the folders and data files below source into target, which may already exist; nothing
// found there is deleted. An exception partway leaves the files copied so far in place.
void copyFolderTree(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isDir())
        throw platform::Error(QStringLiteral("フォルダ「%1」がありません。").arg(source));
    // The tests for the same folder and for a target inside the source compare normalised paths.
    // An existing target inside the source would be listed as part of its own contents.
    const QString from = normalFolder(source);
    const QString to = normalFolder(target);
    if (from == to)
        throw platform::Error(QStringLiteral("コピー元とコピー先が同じフォルダです。\n%1").arg(source));
    if (isInside(to, from))
        throw platform::Error(QStringLiteral("コピー先がコピー元のフォルダの中にあります。\n%1").arg(target));

    // Everything is listed before anything is written.
    QStringList folders;
    QStringList files;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(from);
    while (it.hasNext()) {
        it.next();
        // Paths are kept relative so that they can be attached to the target: "D:/a/b/c.dat" below
        // "D:/a" becomes "b/c.dat".
        const QString relative = base.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            folders.append(relative);
        else if (!platform::isWorkFileName(it.fileName(), document::dataFileExtensions()))
            files.append(relative); // a lock or a cut-off save's temporary is no data
    }
    // Each file is synced before it takes its name; each folder once, when every file is
    // written (also after a failure), so that a copy of many files does not wait for the
    // disk at every file.  A folder made here is synced in its parent too.
    platform::DeferredFolderSyncs folderSyncs;
    // Must be asked before createFolder, after which the folder exists in either case.
    const bool targetMade = !QFileInfo(target).isDir();
    createFolder(target);
    const QDir out(target);
    if (targetMade)
        folderSyncs.add(QFileInfo(out.absolutePath()).absolutePath());
    // All folders come before the files, so each file finds its folder ready, and folders without
    // files are copied too.
    for (const QString &relative : folders) {
        const QString folder = out.filePath(relative);
        if (QFileInfo(folder).isDir())
            continue;
        createFolder(folder);
        folderSyncs.add(QFileInfo(folder).absolutePath());
        folderSyncs.add(folder);
    }
    for (const QString &relative : files)
        platform::writeFileAtomically(out.filePath(relative), platform::readFileBytes(base.filePath(relative)),
                                      folderSyncs);
}

// Puts the stored folder into use. If the setting is empty or names a server, the current
// directory and DataPath stay as they were. The current directory belongs to the whole process, so
// relative paths resolve against the data folder from then on.
void useDataFolderFromSettings()
{
    const QString folder = PathENMake(localFolderSetting(QStringLiteral("RW58FilePath")));
    if (folder.isEmpty())
        return;
    QDir::setCurrent(folder);
    document::DataPath = folder;
    document::tidyDataFolder(folder);
}

void applyChosenDataFolder()
{
    // The switch comes first because the two calls that write the default standards are given no
    // folder.
    useDataFolderFromSettings();
    if (ReadRegString(QStringLiteral("RW58FilePath")).isEmpty())
        return;
    // A user's edits of the default standards stay: only missing files are written.
    document::TRyudoKikaku gradation;
    gradation.MakedefaultData(true);
    document::TKongouKikaku mixture;
    mixture.MakeDefaultData(true);
}

// --- the folder form ---

void SetDataPathLogic::FormShow()
{
    // Falls back from the stored folder to the one in use, and from that to the current directory,
    // so the field has a proposal to start from.
    edit1 = PathENMake(ReadRegString(QStringLiteral("RW58FilePath")));
    if (edit1.isEmpty())
        edit1 = document::DataPath;
    if (edit1.isEmpty())
        edit1 = QDir::toNativeSeparators(QDir::currentPath());
}

// Changes only the text of the form; the setting is written by okCommand. After a cancelled dialog
// or a refused folder edit1 keeps its former value.
bool SetDataPathLogic::browseCommand()
{
    const std::optional<QString> chosen = platform::dialogs().browseFolder(QStringLiteral("データの保存先"), edit1);
    if (!chosen || chosen->isEmpty())
        return false;
    // The separators are converted first because PathENMake looks for the native one. On Windows
    // "C:/data/" would otherwise end in both kinds.
    const QString folder = PathENMake(QDir::toNativeSeparators(*chosen));
    if (!probeFolderWritable(folder)) {
        platform::showError(refusedFolderMessage());
        return false;
    }
    edit1 = folder;
    return true;
}

bool SetDataPathLogic::okCommand()
{
    if (edit1.isEmpty()) {
        platform::showError(refusedFolderMessage());
        return false;
    }
    // Makes a relative entry absolute against the current directory and resolves "." and "..".
    // cleanPath drops a trailing separator, which PathENMake puts back.
    const QString folder = PathENMake(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(edit1).absoluteFilePath())));
    // Tested again even after browseCommand, since edit1 may hold a text that did not come from
    // the dialog.
    if (!probeFolderWritable(folder)) {
        platform::showError(refusedFolderMessage());
        return false;
    }
    // Only stores the folder. It takes effect when useDataFolderFromSettings or
    // applyChosenDataFolder runs.
    WriteRegString(QStringLiteral("RW58FilePath"), folder);
    return true;
}

// --- the data-set form ---

QString DataSetLogic::GetDataRootFolder()
{
    return joinPath(support::GetSpecialFolder(support::CSIDL_PERSONAL), QStringLiteral("KELVORO"));
}

DataSetLogic::DataSetLogic()
{
    QDir().mkpath(root()); // a root that cannot be made lists no years
    Label2 = root();
}

// Call before a command that finishCommand will close. finishCommand(true) stores Label2 as the
// data folder, so Label2 must start from the present setting; otherwise a command that chooses no
// plant would store whatever it held last, such as the data root set by the constructor.
void DataSetLogic::prepareForCommand()
{
    Label2 = PathENMake(ReadRegString(QStringLiteral("RW58FilePath")));
}

// Stores Label2 when ok is true and Label2 is not empty. The settings are applied in either case,
// because setCommand may already have written a new folder.
void DataSetLogic::finishCommand(bool ok)
{
    if (ok && !Label2.isEmpty()) {
        const platform::SettingsStore::Batch batch;
        writeDatabaseFolder(kQcFolder, Label2);
        WriteRegString(QStringLiteral("RW58FilePath"), Label2);
    }
    useDataFolderFromSettings();
}

// Gives a line for each database setting that names a server, which choosing a plant leaves alone;
// with local folders the list is empty.
QStringList DataSetLogic::serverFolders() const
{
    QStringList lines;
    const std::pair<QString, QString> shown[] = {
        {kQcFolder, QStringLiteral("合材データ（RW47.FDB）")},
        {kHaigoFolder, QStringLiteral("配合設計データ（HAIGOURW47.FDB）")},
    };
    for (const auto &[name, what] : shown) {
        const QString value = ReadRegString(name);
        if (qclink::isServerPath(value))
            lines << QStringLiteral("%1：サーバー %2").arg(what, value);
    }
    return lines;
}

QString DataSetLogic::selectedYear() const
{
    return m_yearIndex >= 0 ? m_years.at(m_yearIndex) : QString();
}

QString DataSetLogic::selectedPlant() const
{
    return m_plantIndex >= 0 ? m_plants.at(m_plantIndex) : QString();
}

void DataSetLogic::fillYears()
{
    // The selection is kept by name because positions shift. With 2022 and 2024 listed and 2024
    // chosen, adding 2023 moves the choice from index 1 to 2. A name that is gone gives -1.
    const QString keep = selectedYear();
    m_years = ListFolderNames(root());
    m_yearIndex = indexOfName(m_years, keep);
}

void DataSetLogic::fillPlants(const QString &yearFolder)
{
    const QString keep = selectedPlant();
    m_plants = ListFolderNames(yearFolder);
    m_plantIndex = indexOfName(m_plants, keep);
}

// Reads the tree from disk and returns the selection to the stored year and plant, dropping any
// clicks not yet set. Without years or plants it reports this and leaves Label2 unchanged.
void DataSetLogic::ShowItemList()
{
    m_years = ListFolderNames(root());
    m_yearIndex = -1;
    if (m_years.isEmpty()) {
        m_plants.clear();
        m_plantIndex = -1;
        platform::showError(QStringLiteral("年度データが未登録です"), cautionCaption());
        return;
    }
    // indexOfName gives -1 for a stored year that no longer exists, and max turns that into 0, the
    // first year. The list is known not to be empty here; the plant below is found the same way.
    m_yearIndex = std::max(indexOfName(m_years, ReadRegString(QStringLiteral("選択年度"))), 0);
    SentakuNendoPath = joinPath(root(), m_years.at(m_yearIndex));

    m_plants = ListFolderNames(SentakuNendoPath);
    m_plantIndex = -1;
    if (m_plants.isEmpty()) {
        platform::showError(QStringLiteral("プラントデータが未登録です"), cautionCaption());
        return;
    }
    m_plantIndex = std::max(indexOfName(m_plants, ReadRegString(QStringLiteral("選択プラント"))), 0);
    SentakuPlantPath = joinPath(SentakuNendoPath, m_plants.at(m_plantIndex));
    Label2 = SentakuPlantPath;
}

void DataSetLogic::clickYear(int index)
{
    if (index < 0 || index >= m_years.size())
        return;
    m_yearIndex = index;
    SentakuNendoPath = joinPath(root(), m_years.at(index));
    // Cleared before the refill, since fillPlants would otherwise keep a plant of the same name
    // from the year selected before.
    m_plantIndex = -1;
    fillPlants(SentakuNendoPath);
}

// Marks the plant only. Label2 and the settings follow when setCommand runs.
void DataSetLogic::clickPlant(int index)
{
    if (index < 0 || index >= m_plants.size())
        return;
    m_plantIndex = index;
    SentakuPlantPath = joinPath(SentakuNendoPath, m_plants.at(index));
}

namespace {

// A typed year or plant name becomes a folder name: refused when it cannot be one.
bool acceptFolderName(const QString &name)
{
    // An empty name is refused without a message, an unsuitable one with a message.
    if (name.isEmpty())
        return false;
    if (!platform::isSafeFileNameComponent(name)) {
        platform::showError(platform::unsafeFileNameMessage(name));
        return false;
    }
    return true;
}

} // namespace

bool DataSetLogic::createYear(const QString &name)
{
    if (!acceptFolderName(name))
        return false;
    const QString folder = joinPath(root(), name);
    if (QFileInfo(folder).isDir()) {
        platform::showInformation(QStringLiteral("年度「%1」は既に登録されています。").arg(name), cautionCaption());
        return false;
    }
    createFolder(folder);
    // The new year appears in the list but is not selected; the former selection stays.
    fillYears();
    return true;
}

bool DataSetLogic::createPlant(const QString &name)
{
    if (!acceptFolderName(name))
        return false;
    // A plant folder lies inside a year folder, so a year has to be selected first.
    if (m_yearIndex < 0 || SentakuNendoPath.isEmpty()) {
        platform::showError(QStringLiteral("年度データが未登録です"), cautionCaption());
        return false;
    }
    const QString folder = joinPath(SentakuNendoPath, name);
    if (QFileInfo(folder).isDir()) {
        platform::showInformation(QStringLiteral("プラント「%1」は既に登録されています。").arg(name), cautionCaption());
        return false;
    }
    createFolder(folder);
    fillPlants(SentakuNendoPath);
    return true;
}

bool DataSetLogic::setCommand()
{
    // The index is tested as well as the path because clickYear resets the index but leaves the
    // path of the plant chosen before.
    if (m_plantIndex < 0 || SentakuPlantPath.isEmpty()) {
        platform::showError(QStringLiteral("プラントを選択してください。"), cautionCaption());
        return false;
    }
    // The trial write comes before the first setting is changed, so a refused folder leaves the
    // earlier choice complete.
    if (!probeFolderWritable(SentakuPlantPath)) {
        platform::showError(refusedFolderMessage());
        return false;
    }
    const platform::SettingsStore::Batch batch;
    // The names are the last parts of the paths. This works because joinPath adds no separator at
    // the end; with one, fileName would be empty.
    WriteRegString(QStringLiteral("選択年度"), QFileInfo(SentakuNendoPath).fileName());
    WriteRegString(QStringLiteral("選択プラント"), QFileInfo(SentakuPlantPath).fileName());
    writeDatabaseFolder(kHaigoFolder, SentakuPlantPath);
    writeDatabaseFolder(kQcFolder, SentakuPlantPath);
    WriteRegString(QStringLiteral("RW58FilePath"), SentakuPlantPath);
    // Must follow the writes: it reads the selection back from the settings and sets Label2 to the
    // new plant, which finishCommand then stores.
    ShowItemList();
    return true;
}

void DataSetLogic::deleteYearCommand()
{
    if (m_yearIndex < 0)
        return;
    const QString year = selectedYear();
    if (year == ReadRegString(QStringLiteral("選択年度")))
        platform::showError(QStringLiteral("使用中の年度は削除できません"), cautionCaption());
    else
        deleteEmptyFolder(joinPath(root(), year));
    ShowItemList();
}

void DataSetLogic::deletePlantCommand()
{
    if (m_yearIndex < 0 || m_plantIndex < 0)
        return;
    const QString year = selectedYear();
    const QString plant = selectedPlant();
    // Year and plant must both match, since a plant of the same name in another year is a
    // different folder and may be deleted.
    if (year == ReadRegString(QStringLiteral("選択年度")) && plant == ReadRegString(QStringLiteral("選択プラント")))
        platform::showError(QStringLiteral("使用中のプラントは削除できません"), cautionCaption());
    else
        deleteEmptyFolder(joinPath(SentakuNendoPath, plant));
    fillPlants(joinPath(root(), year));
}

// Copies the named plants from sourceYear into the selected year. A plant already there is added
// to, not emptied first. Taking the selected year itself as source ends in the same-folder error
// of copyFolderTree.
void DataSetLogic::handOverPlants(const QString &sourceYear, const QStringList &plants)
{
    if (m_yearIndex < 0 || SentakuNendoPath.isEmpty()) {
        platform::showError(QStringLiteral("年度データが未登録です"), cautionCaption());
        return;
    }
    const QString targetYear = joinPath(root(), selectedYear());
    try {
        for (const QString &plant : plants) {
            createFolder(joinPath(SentakuNendoPath, plant));
            copyFolderTree(joinPath(joinPath(root(), sourceYear), plant), joinPath(targetYear, plant));
        }
    } catch (...) {
        fillPlants(targetYear); // the plants copied before the failure are listed
        throw;
    }
    fillPlants(targetYear);
}

DataSetLogic &dataSetForm()
{
    // Built at the first call, which also makes the data root, and kept until the program ends, so
    // lists and selection last from one use to the next.
    static DataSetLogic logic;
    return logic;
}

// --- the hand-over form ---

void HandOverPlantLogic::dropDownYears()
{
    // Read again at each call, so years added meanwhile appear.
    m_yearItems = ListFolderNames(DataSetLogic::GetDataRootFolder());
}

void HandOverPlantLogic::chooseYear(const QString &year)
{
    m_year = year;
    // An empty year must not reach joinPath: the result would be the data root, and the years
    // would be offered as plants.
    m_plantItems = year.isEmpty() ? QStringList() : ListFolderNames(joinPath(DataSetLogic::GetDataRootFolder(), year));
    // One flag per plant at the same index, all off. Both lists have to be replaced together,
    // since selectedPlants reads them in parallel.
    m_selected.assign(static_cast<size_t>(m_plantItems.size()), false);
}

void HandOverPlantLogic::toggleAll()
{
    if (m_selected.empty())
        return;
    // The first plant decides for all: on, off, off becomes all off, and off, on, on becomes all
    // on. An empty list has no first entry and is left above.
    const bool select = !m_selected.front();
    std::fill(m_selected.begin(), m_selected.end(), select);
}

QStringList HandOverPlantLogic::selectedPlants() const
{
    QStringList plants;
    for (qsizetype i = 0; i < m_plantItems.size(); ++i)
        if (m_selected[static_cast<size_t>(i)])
            plants << m_plantItems.at(i);
    return plants;
}

} // namespace zv::mainwindow
