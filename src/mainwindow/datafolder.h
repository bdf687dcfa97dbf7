#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Choosing the data folder ("データの保存先(&P)") in its two modes, without widgets:
//
// - the setting "PlantKankyouBetsu" is not exactly "True": the folder form ("データパスの
//   設定", SetDataPathLogic) takes any folder that passes the write probe; afterwards
//   the folder becomes the data folder and the current directory, and the default
//   gradation and mixture standards it lacks are written into it (applyChosenDataFolder);
// - it is exactly "True": the data-set form ("データ選択", DataSetLogic) keeps one folder
//   per year and plant under the user's documents folder (GetDataRootFolder), and the
//   chosen plant folder becomes the data folder; no standards are written.
//
// A folder that cannot be written is refused with "このフォルダは設定できません" and no
// setting changes.  A setting that names a folder on a database server
// (qclink::isServerPath: "host:/folder", "host/port:/folder") is never taken for the
// data folder, and the data-set form keeps such a database folder as it is.
namespace zv::mainwindow {

// --- file-system operations ---

// The folder with a trailing path separator; the empty text stays empty.
QString PathENMake(const QString &S);

// The value of a data folder setting, empty when it names a folder on a database server
// (no folder of this machine).
QString localFolderSetting(const QString &name);

// True when a file can be written into the folder: "tmp.dat" holding the line "test" is
// written and must exist afterwards.  The probe file is removed again in every case.  A
// folder that does not exist fails.
bool probeFolderWritable(const QString &folder);

// The names (without path) of the folders directly inside `folder`, in the order the
// data folder lists its files (platform::compareFileNamesIgnoringCase).  Hidden folders
// are left out; a missing folder lists nothing.
QStringList ListFolderNames(const QString &folder);

// Creates the folder with every missing parent.  Throws platform::Error when it fails.
void createFolder(const QString &path);

// Deletes a folder that holds nothing.  Throws platform::Error, leaving the folder as it
// is, when it still holds entries or cannot be deleted.
void deleteEmptyFolder(const QString &path);

// Copies the folder `source` with all its files and sub-folders into `target` (created
// when missing), replacing files of the same names; files only in `target` stay.  Lock
// files and temporaries of cut-off saves of data files are not copied.  Throws
// platform::Error when source and target are the same folder, when one lies inside the
// other, when the source does not exist, or when a file cannot be copied (what was
// copied before stays).  Each file is written as every save is, synced before its rename;
// each folder is synced once at the end (platform::DeferredFolderSyncs).
void copyFolderTree(const QString &source, const QString &target);

// Makes PathENMake of the setting "RW58FilePath" the current directory and the data
// folder DataPath, and tidies it (document::tidyDataFolder).  Nothing happens when the
// setting is empty or names a folder on a database server.
void useDataFolderFromSettings();

// After the folder form closed with OK: the chosen folder becomes the current directory
// and DataPath, and those of the twelve default gradation standards and fifteen default
// mixture standards that the folder lacks are written into it; a file of the same name
// (perhaps edited by the user) stays as it is.  The open design is not touched (the
// standards are written through objects of their own).
void applyChosenDataFolder();

// The folder form "データパスの設定" (Edit1, "参照", "OK").
class SetDataPathLogic {
public:
    // On showing: Edit1 := PathENMake of "RW58FilePath", or the data folder in use when
    // that is empty (never the folder the program was started from; the current folder
    // only while there is no data folder at all).
    void FormShow();
    // "参照": the folder-browse dialog ("データの保存先") starting at Edit1.  A chosen folder
    // that passes the probe goes into Edit1 with a trailing separator; one that fails is
    // refused with a message and Edit1 stays.  True when Edit1 changed.
    bool browseCommand();
    // "OK": the folder in Edit1 (made absolute against the current directory) must be
    // writable; it is stored in "RW58FilePath" with a trailing separator and the form
    // closes (true).  An empty or unwritable folder is refused with a message, nothing is
    // stored and the form stays open (false).
    bool okCommand();

    QString edit1;
};

// The data-set form "データ選択": year folders under the data root, plant folders under
// each year.  The form lives for the whole run, so SentakuNendoPath and SentakuPlantPath
// keep their values between showings.
class DataSetLogic {
public:
    // The user's documents folder + "KELVORO".
    static QString GetDataRootFolder();

    // Creates the data root when it is missing; Label2 := the root.
    DataSetLogic();

    // Before the command shows the form: Label2 := PathENMake of "RW58FilePath".
    void prepareForCommand();
    // After the form closed: with OK, Label2 is written to "rw47passdata" (unless that
    // names a folder on a database server, which stays) and "RW58FilePath"; in every
    // case the data folder is then read again from the settings
    // (useDataFolderFromSettings).
    void finishCommand(bool ok);

    // Fills both lists and selects the remembered year ("選択年度") and plant ("選択プラント"),
    // or the first of each when none matches; Label2 := the selected plant's folder.  Tells
    // the user when there is no year ("年度データが未登録です") or no plant in the year
    // ("プラントデータが未登録です") and stops there.
    void ShowItemList();

    // Clicking a year: SentakuNendoPath and the plant list follow; SentakuPlantPath stays
    // until a plant is clicked.
    void clickYear(int index);
    void clickPlant(int index);

    // "年度作成" / "プラント作成" with the name typed in the name form.  An empty name does
    // nothing; a name that cannot be a folder name is refused with a message.  A plant
    // needs a selected year.  A year or plant that exists already is not created again:
    // the user is told so.  True when a folder was created.
    bool createYear(const QString &name);
    bool createPlant(const QString &name);

    // "設定" (and "保存"): stores the selection ("選択年度", "選択プラント", "HaigoDataPath47",
    // "rw47passdata", "RW58FilePath"; a database folder on a server stays) and refills
    // the lists; true when the form closes with OK.  Without a selected plant, or when
    // its folder cannot be written, the user is told, nothing is stored and the form
    // stays open.
    bool setCommand();

    // "年度削除": deletes the selected year's folder when it is empty and not the year in
    // use ("使用中の年度は削除できません"), then ShowItemList.  A folder that is not empty
    // raises platform::Error and stays.
    void deleteYearCommand();
    // "プラント削除": deletes the selected plant's folder when it is empty and not the plant
    // in use ("使用中のプラントは削除できません"); then the plant list is filled again.
    void deletePlantCommand();

    // "プラント情報の引き継ぎ" after the hand-over form closed with OK: for every plant P,
    // the folder P of `sourceYear` is copied with everything in it into the selected
    // year, replacing files.  Copying a year onto itself raises platform::Error and stops.
    void handOverPlants(const QString &sourceYear, const QStringList &plants);

    const QStringList &years() const { return m_years; }   // ListBox1
    const QStringList &plants() const { return m_plants; } // ListBox2
    int yearIndex() const { return m_yearIndex; }          // -1: none selected
    int plantIndex() const { return m_plantIndex; }        // -1: none selected
    QString selectedYear() const;
    QString selectedPlant() const;
    // The database folders that stay on their server whatever plant is chosen, one line
    // each as the form shows them ("合材データ（RW47.FDB）：サーバー host/3050:/data");
    // empty when both are local.
    QStringList serverFolders() const;

    QString Label2;           // the chosen folder as shown
    QString SentakuNendoPath; // root + separator + selected year
    QString SentakuPlantPath; // year folder + separator + selected plant

private:
    void fillYears();
    void fillPlants(const QString &yearFolder);
    QString root() const { return GetDataRootFolder(); }

    QStringList m_years;
    QStringList m_plants;
    int m_yearIndex = -1;
    int m_plantIndex = -1;
};

// The data-set form's state for the run of the program (created on first use).
DataSetLogic &dataSetForm();

// The hand-over form "引き継ぐプラントの選択": a year of the data root (ComboBox1) and the
// plants of that year (ListBox1, several selectable).
class HandOverPlantLogic {
public:
    // Dropping down the year box lists the year folders of the data root.
    void dropDownYears();
    // Choosing a year lists its plant folders, none selected.
    void chooseYear(const QString &year);
    // "すべて": every entry takes the opposite of the first entry's selection.
    void toggleAll();

    const QStringList &yearItems() const { return m_yearItems; }
    const QString &year() const { return m_year; }
    const QStringList &plantItems() const { return m_plantItems; }
    bool isSelected(int index) const { return m_selected.at(static_cast<size_t>(index)); }
    void setSelected(int index, bool selected) { m_selected.at(static_cast<size_t>(index)) = selected; }
    QStringList selectedPlants() const;

private:
    QStringList m_yearItems;
    QString m_year;
    QStringList m_plantItems;
    std::vector<bool> m_selected;
};

} // namespace zv::mainwindow
