/*
 * Tests how the program's data folder is chosen, stored, probed, filled and copied. A test writes
 * settings and scratch folders, drives the logic classes directly or the real forms through
 * scripted dialogs, and then checks the settings, DataPath, the current directory and the disk.
 * The setting RW58FilePath links the parts: confirming a form stores it, and
 * useDataFolderFromSettings turns it into DataPath. The plain mode takes one folder from an edit
 * field, while the year and plant mode picks root/year/plant. DataPath, the current directory and
 * the logic behind dataSetForm() are shared by the whole process, so the fixtures put them back
 * after a test.
 */
#include "mainwindow/datafolder.h"
#include "mainwindow/forms/datafolderforms.h"

#include "document/datapath.h"
#include "document/kongoukikaku.h"
#include "document/ryudokikaku.h"
#include "harness/testenv.h"
#include "platform/datafiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"
#include "qclink/dblocation.h"
#include "support/usersettings.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::mainwindow;
using zv::document::DataPath;
using zv::mainwindow::forms::chooseDataFolder;
using zv::platform::ScriptedDialogs;
using zv::platform::forms::ScriptedModals;
using zv::support::ReadRegString;
using zv::support::WriteRegString;
using zv::testing::IsolatedSettings;
using zv::testing::readBytes;
using zv::testing::TempDataFolder;
using zv::testing::writeBytes;

// The message both browseCommand and okCommand show when a folder fails the write probe.
const QString kRefused = QStringLiteral("このフォルダは設定できません");

// Own settings, a scratch folder, and DataPath and the current directory restored.
class DataFolderTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the values saved here are those in force
    // just before this test. A fatal failure here skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        m_dataPath = DataPath;
        m_current = QDir::currentPath();
    }
    // TearDown runs before the fixture's members are destroyed, so the current directory has
    // already left the scratch folder when scratch goes away.
    void TearDown() override
    {
        DataPath = m_dataPath;
        QDir::setCurrent(m_current);
    }
    // Creates the folder together with missing parents and returns its path without a trailing
    // separator. Tests that expect a stored folder therefore append QDir::separator() themselves.
    QString folder(const QString &name) const
    {
        const QString path = scratch.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // The entry the write probe is expected to use. Tests check that it is gone after a successful
    // probe, or create it beforehand to make the probe fail.
    QString probeFile(const QString &dir) const { return QDir(dir).filePath(QStringLiteral("tmp.dat")); }

    IsolatedSettings settings;
    TempDataFolder scratch;

private:
    QString m_dataPath;
    QString m_current;
};

// An empty path must stay empty: with a separator added, "no folder" would become the root
// directory. "/data" becomes "/data/", and a path that already ends in the separator is left
// alone.
TEST(PathENMake, AddsOneTrailingSeparator)
{
    const QString sep = QDir::separator();
    EXPECT_EQ(PathENMake(QString()), QString());
    EXPECT_EQ(PathENMake(QStringLiteral("/data")), QStringLiteral("/data") + sep);
    EXPECT_EQ(PathENMake(QStringLiteral("/data") + sep), QStringLiteral("/data") + sep);
}

// A folder counts as writable when a probe file can really be written into it, so the result has
// to come from the write itself and not from the existence of "tmp.dat".
TEST_F(DataFolderTest, ProbeTellsWritableFoldersAndLeavesNoProbeFile)
{
    const QString writable = folder(QStringLiteral("writable"));
    // A folder whose "tmp.dat" is a folder: the probe cannot be written, although a
    // "tmp.dat" exists afterwards.
    const QString blocked = folder(QStringLiteral("blocked"));
    QDir().mkpath(probeFile(blocked));
    const QString plainFile = scratch.filePath(QStringLiteral("plain.txt"));
    ASSERT_TRUE(writeBytes(plainFile, "x"));

    // The two writable rows differ just in the trailing separator, which must not matter. The
    // refused ones cover a missing folder, a plain file, a path below a plain file, a folder whose
    // probe name is taken, and an empty path.
    const struct {
        QString folder;
        bool writable;
    } cases[] = {
        {writable, true},
        {writable + QDir::separator(), true},
        {scratch.filePath(QStringLiteral("missing")), false},
        {plainFile, false},
        {plainFile + QStringLiteral("/sub"), false},
        {blocked, false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(probeFolderWritable(c.folder), c.writable);
    }
    // Checked after the loop because the same folder is probed twice there, and neither round may
    // leave its file.
    EXPECT_FALSE(QFileInfo::exists(probeFile(writable)));
    EXPECT_TRUE(QFileInfo(probeFile(blocked)).isDir()); // someone else's entry stays
    EXPECT_EQ(readBytes(plainFile), QByteArray("x"));
}

// The edit field changes only when the chosen folder passes the probe. A refused folder and a
// cancelled dialog both return false and keep the earlier text.
TEST_F(DataFolderTest, BrowseTakesOnlyAWritableFolder)
{
    ScriptedDialogs dialogs;
    const QString good = folder(QStringLiteral("good"));
    SetDataPathLogic logic;
    logic.edit1 = QStringLiteral("/before/");

    // The scripted answer plays the folder picked by the user. One browse then makes two recorded
    // calls: the folder dialog, opened at the current text of the edit field, and the refusal
    // message.
    dialogs.answerText(scratch.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(logic.browseCommand());
    EXPECT_EQ(logic.edit1, QStringLiteral("/before/"));
    // Fatal on a wrong count, since the next lines index the calls with at(0) and at(1).
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls().at(0).caption, QStringLiteral("データの保存先"));
    EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("/before/"));
    EXPECT_EQ(dialogs.calls().at(1).text, kRefused);

    // No value stands for a cancelled folder dialog, which must leave the field as it was.
    dialogs.answerText(std::nullopt);
    EXPECT_FALSE(logic.browseCommand());
    EXPECT_EQ(logic.edit1, QStringLiteral("/before/"));

    dialogs.answerText(good);
    EXPECT_TRUE(logic.browseCommand());
    // The picked path comes without a trailing separator and is put into the field with one, the
    // same form that okCommand stores.
    EXPECT_EQ(logic.edit1, good + QDir::separator());
    EXPECT_FALSE(QFileInfo::exists(probeFile(good)));
}

// OK is the step that writes the setting. A refusal has to leave the earlier value "/old/" in
// place, so a bad entry does not cost the user a working folder.
TEST_F(DataFolderTest, OkStoresAWritableFolderWithATrailingSeparator)
{
    ScriptedDialogs dialogs;
    const QString good = folder(QStringLiteral("good"));
    WriteRegString(QStringLiteral("RW58FilePath"), QStringLiteral("/old/"));
    SetDataPathLogic logic;

    // Typed folders are probed too: an unwritable, a missing or an empty one is refused.
    for (const QString &typed : {scratch.filePath(QStringLiteral("missing")), QString()}) {
        logic.edit1 = typed;
        EXPECT_FALSE(logic.okCommand());
        EXPECT_EQ(dialogs.calls().last().text, kRefused);
        EXPECT_EQ(ReadRegString(QStringLiteral("RW58FilePath")), QStringLiteral("/old/"));
    }

    logic.edit1 = good;
    EXPECT_TRUE(logic.okCommand());
    EXPECT_EQ(ReadRegString(QStringLiteral("RW58FilePath")), good + QDir::separator());

    // A relative folder is taken against the current directory.
    QDir::setCurrent(scratch.path());
    // With the scratch folder as current directory, "good" is stored as the absolute scratch path
    // plus "good" and a separator. Stored as typed, it would point elsewhere as soon as the
    // current directory changed.
    logic.edit1 = QStringLiteral("good");
    EXPECT_TRUE(logic.okCommand());
    EXPECT_EQ(ReadRegString(QStringLiteral("RW58FilePath")), good + QDir::separator());
}

// The folder form proposes the stored folder, else the data folder in use, and the
// current folder only while there is none.
TEST_F(DataFolderTest, FolderFormStartsAtTheStoredFolderOrTheDataFolder)
{
    SetDataPathLogic logic;
    // The current directory and the data folder are different folders here, so the test can tell
    // which of the two the form proposes.
    QDir::setCurrent(folder(QStringLiteral("launch")));
    DataPath = PathENMake(folder(QStringLiteral("documents")));
    logic.FormShow();
    EXPECT_EQ(logic.edit1, DataPath);
    DataPath.clear();
    logic.FormShow();
    // Both sides are made canonical because the system may report the current directory with
    // symbolic links resolved, while the scratch path still contains them.
    EXPECT_EQ(QDir(logic.edit1).canonicalPath(), QDir(scratch.filePath(QStringLiteral("launch"))).canonicalPath());
    // A stored value now exists, so it is proposed ahead of the current directory, and it gains
    // the separator it was stored without.
    WriteRegString(QStringLiteral("RW58FilePath"), QStringLiteral("/data/designs"));
    logic.FormShow();
    EXPECT_EQ(logic.edit1, QStringLiteral("/data/designs") + QDir::separator());
}

// The whole command in the plain mode: only "True" opens the year and plant form; OK
// makes the folder the data folder and the current directory and writes the default
// standards it lacks; standards the user edited there stay as they are.
TEST_F(DataFolderTest, PlainModeWritesTheMissingDefaultStandardsIntoTheChosenFolder)
{
    const QString chosen = folder(QStringLiteral("chosen"));
    const QString old = PathENMake(folder(QStringLiteral("old")));
    // PutData writes into the folder DataPath names, so DataPath points to the chosen folder while
    // the two edited standards are saved. It goes back to the old folder before the command runs,
    // which leaves the switch to the command.
    DataPath = PathENMake(chosen);
    zv::document::TRyudoKikaku edited;
    edited.assignName(QStringLiteral("[00]標準"));
    // A recognisable value in a single field. If the command wrote its default over this file, the
    // text would be gone when the standard is read again below.
    edited.Kikakuchi[11] = QStringLiteral("利用者の値");
    edited.PutData();
    zv::document::TKongouKikaku editedMixture;
    editedMixture.assignName(QStringLiteral("[05]密粒度アスコン(13F)"));
    editedMixture.Kikakuti2[1] = QStringLiteral("利用者の値");
    editedMixture.PutData();
    DataPath = old;

    // The comparison with "True" is exact: a missing setting and the spellings "true" and "TRUE"
    // all lead to the plain form. The "<absent>" round comes first, while nothing has been written
    // yet.
    for (const QString &mode : {QStringLiteral("<absent>"), QStringLiteral("true"), QStringLiteral("TRUE")}) {
        SCOPED_TRACE(mode.toStdString());
        if (mode != QStringLiteral("<absent>"))
            WriteRegString(QStringLiteral("PlantKankyouBetsu"), mode);
        // A new object for each round, so that shown() lists just the form opened in that round.
        ScriptedModals modals;
        modals.push(mr::Cancel);
        EXPECT_FALSE(chooseDataFolder());
        EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("FormSetHaigoDataPaht")});
        EXPECT_EQ(DataPath, old);
    }

    ScriptedModals modals;
    // Plays the user inside the open form. Selecting everything first makes insert() replace the
    // proposed folder; otherwise the chosen path would be added to the text already there.
    modals.push([&](QDialog &dialog) {
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        edit->selectAll();
        edit->insert(chosen);
        dialog.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        return dialog.result();
    });
    EXPECT_TRUE(chooseDataFolder());

    const QString expected = chosen + QDir::separator();
    EXPECT_EQ(ReadRegString(QStringLiteral("RW58FilePath")), expected);
    EXPECT_EQ(DataPath, expected);
    EXPECT_EQ(QDir::currentPath(), QDir(chosen).canonicalPath());
    // The lists cover whatever lies in the folder, so the standards edited beforehand are counted
    // too, next to the defaults the command added.
    const QStringList gradations = zv::platform::listFileStems(chosen, QStringLiteral(".K01"));
    const QStringList mixtures = zv::platform::listFileStems(chosen, QStringLiteral(".K02"));
    EXPECT_EQ(gradations.size(), 12);
    EXPECT_EQ(mixtures.size(), 15);
    EXPECT_TRUE(gradations.contains(QStringLiteral("[09]開粒度アスコン(13)")));
    EXPECT_TRUE(mixtures.contains(QStringLiteral("[12]アスファルト安定処理")));
    EXPECT_FALSE(QFileInfo::exists(probeFile(chosen)));

    // Fresh objects load from DataPath, which is the chosen folder by now, so they show what is on
    // disk and not what the edited objects still hold in memory.
    zv::document::TRyudoKikaku standard;
    standard.setKikakuName(QStringLiteral("[00]標準"));
    EXPECT_EQ(standard.Kikakuchi[11], QStringLiteral("利用者の値"));
    zv::document::TKongouKikaku mixture;
    mixture.setKikakumei(QStringLiteral("[05]密粒度アスコン(13F)"));
    EXPECT_EQ(mixture.Kikakuti2[1], QStringLiteral("利用者の値"));
    // Nothing may land in the previous folder: the command has to switch DataPath before it writes
    // the defaults.
    EXPECT_TRUE(zv::platform::listFileStems(old, QStringLiteral(".K01")).isEmpty());
}

// --- the year and plant folders ---

class DataSetTest : public DataFolderTest {
protected:
    // The base set-up comes first because settings and paths must be in place before the root is
    // looked up. The root is then removed, so a test starts without years or plants.
    void SetUp() override
    {
        DataFolderTest::SetUp();
        root = DataSetLogic::GetDataRootFolder();
        QDir(root).removeRecursively();
    }
    // dataSetForm() hands out one object that outlives the test. Replacing it with a new one keeps
    // a selected year or plant from reaching the next test.
    void TearDown() override
    {
        QDir(root).removeRecursively();
        dataSetForm() = DataSetLogic();
        DataFolderTest::TearDown();
    }
    // Without a plant this is the year folder. For example, path("R07", "A") gives root/R07/A,
    // without a trailing separator, which is also how the plant is stored in the settings.
    QString path(const QString &year, const QString &plant = QString()) const
    {
        QString p = PathENMake(root) + year;
        if (!plant.isEmpty())
            p = PathENMake(p) + plant;
        return p;
    }
    // Creates the year folder as well when it is missing.
    void makePlant(const QString &year, const QString &plant) const { QDir().mkpath(path(year, plant)); }

    QString root;
};

// SetUp has removed the root, so finding it again after a DataSetLogic is constructed shows that
// the construction creates it.
TEST_F(DataSetTest, RootLivesInTheDocumentsFolderAndIsCreated)
{
    EXPECT_EQ(root, zv::support::GetSpecialFolder(zv::support::CSIDL_PERSONAL) + QDir::separator() +
                        QStringLiteral("KELVORO"));
    DataSetLogic logic;
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_EQ(logic.Label2, root);
}

// The list has three outcomes: no year gives an error, a year without plants gives another, and
// otherwise the remembered entries are selected where they still exist.
TEST_F(DataSetTest, ShowItemListSelectsTheRememberedYearAndPlantOrTheFirst)
{
    ScriptedDialogs dialogs;
    DataSetLogic logic;
    logic.ShowItemList();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("年度データが未登録です"));
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("注意"));
    EXPECT_EQ(dialogs.calls().last().kind, QStringLiteral("error"));

    // R07 is the only year and so it is selected, yet it has no plant. The year path must be set
    // even though the plant error is shown.
    QDir().mkpath(path(QStringLiteral("R07")));
    logic.ShowItemList();
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("プラントデータが未登録です"));
    EXPECT_EQ(logic.SentakuNendoPath, path(QStringLiteral("R07")));

    makePlant(QStringLiteral("R05"), QStringLiteral("本社"));
    makePlant(QStringLiteral("R06"), QStringLiteral("A工場"));
    makePlant(QStringLiteral("R06"), QStringLiteral("B工場"));
    // First row: both names exist and are taken. Second: the plant is gone, so the first plant of
    // R06, A工場, is selected. Third: the year H30 is gone, so the first year R05 is selected with
    // its only plant 本社.
    const struct {
        QString year, plant;
        QString selectedYear, selectedPlant;
    } cases[] = {
        {QStringLiteral("R06"), QStringLiteral("B工場"), QStringLiteral("R06"), QStringLiteral("B工場")},
        {QStringLiteral("R06"), QStringLiteral("消えた工場"), QStringLiteral("R06"), QStringLiteral("A工場")},
        {QStringLiteral("H30"), QStringLiteral("本社"), QStringLiteral("R05"), QStringLiteral("本社")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.year + QLatin1Char('/') + c.plant).toStdString());
        WriteRegString(QStringLiteral("選択年度"), c.year);
        WriteRegString(QStringLiteral("選択プラント"), c.plant);
        logic.ShowItemList();
        EXPECT_EQ(logic.years(), (QStringList{QStringLiteral("R05"), QStringLiteral("R06"), QStringLiteral("R07")}));
        EXPECT_EQ(logic.selectedYear(), c.selectedYear);
        EXPECT_EQ(logic.selectedPlant(), c.selectedPlant);
        EXPECT_EQ(logic.SentakuPlantPath, path(c.selectedYear, c.selectedPlant));
        EXPECT_EQ(logic.Label2, logic.SentakuPlantPath);
    }
}

// Runs the year and plant mode through the real form: a year alone is not enough, and a plant is
// stored and then taken over as the data folder.
TEST_F(DataSetTest, SetStoresThePlantFolderAndTheCommandMakesItTheDataFolder)
{
    ScriptedDialogs dialogs;
    makePlant(QStringLiteral("R06"), QStringLiteral("A工場"));
    makePlant(QStringLiteral("R07"), QStringLiteral("B工場"));
    makePlant(QStringLiteral("R07"), QStringLiteral("C工場"));
    WriteRegString(QStringLiteral("PlantKankyouBetsu"), QStringLiteral("True"));

    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto &form = static_cast<zv::mainwindow::forms::TfHaisuiDataSetForm &>(dialog);
        // The years are listed as R06, R07, so index 1 is R07. The plants listed afterwards must
        // belong to that year.
        form.logic().clickYear(1);
        EXPECT_EQ(form.logic().plants(), (QStringList{QStringLiteral("B工場"), QStringLiteral("C工場")}));
        // A year clicked without a plant: "設定" asks for a plant and stores nothing.
        dialog.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
        // The form stays open after the refused attempt, so the same step can go on to pick a
        // plant.
        EXPECT_TRUE(dialog.isVisible());
        // Index 1 of B工場, C工場 is C工場. It is deliberately not the first entry, which the list could
        // have selected on its own.
        form.logic().clickPlant(1);
        dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click(); // 保存
        return dialog.result();
    });
    EXPECT_TRUE(chooseDataFolder());
    EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("fHaisuiDataSetForm")});
    // The single recorded call is the request for a plant; saving itself shows no message.
    EXPECT_EQ(dialogs.calls().size(), 1);

    const QString plant = path(QStringLiteral("R07"), QStringLiteral("C工場"));
    EXPECT_EQ(ReadRegString(QStringLiteral("選択年度")), QStringLiteral("R07"));
    EXPECT_EQ(ReadRegString(QStringLiteral("選択プラント")), QStringLiteral("C工場"));
    // The three settings receive the same plant folder without a trailing separator. The separator
    // appears only in DataPath.
    for (const char *name : {"HaigoDataPath47", "rw47passdata", "RW58FilePath"})
        EXPECT_EQ(ReadRegString(QString::fromUtf8(name)), plant) << name;
    EXPECT_EQ(DataPath, plant + QDir::separator());
    EXPECT_EQ(QDir::currentPath(), QDir(plant).canonicalPath());
    // No default standards in this mode, and no probe left behind.
    EXPECT_TRUE(QDir(plant).isEmpty());

    // Cancelling still reads the data folder from the settings again.
    WriteRegString(QStringLiteral("RW58FilePath"), path(QStringLiteral("R06"), QStringLiteral("A工場")));
    // The setting was changed just before, so the new DataPath shows that the command reads it
    // even after a cancel. The database setting rw47passdata must keep the plant confirmed
    // earlier.
    modals.push(mr::Cancel);
    EXPECT_FALSE(chooseDataFolder());
    EXPECT_EQ(DataPath, path(QStringLiteral("R06"), QStringLiteral("A工場")) + QDir::separator());
    EXPECT_EQ(ReadRegString(QStringLiteral("rw47passdata")), plant);
}

// A database folder on a server stays a server folder: the form shows it as it is, and
// confirming a plant (by "設定" and by the command's OK) moves the data folder only; a
// local database folder follows the plant as before.
TEST_F(DataSetTest, ConfirmingAPlantKeepsADatabaseFolderOnAServer)
{
    makePlant(QStringLiteral("R07"), QStringLiteral("A工場"));
    WriteRegString(QStringLiteral("PlantKankyouBetsu"), QStringLiteral("True"));
    const QString plant = path(QStringLiteral("R07"), QStringLiteral("A工場"));
    // One round: the two database folders stored beforehand and the lines the form should show for
    // them. An empty list means that the label is hidden.
    struct Case {
        const char *what;
        QString qcFolder;
        QString haigoFolder;
        QStringList shown;
    };
    // A local path that differs from the plant folder, so a setting that follows the plant is
    // visibly changed. The folder itself is not created.
    const QString local = PathENMake(root) + QStringLiteral("以前の工場");
    const Case cases[] = {
        {"both on a server",
         QStringLiteral("dbhost/3050:/srv/qc"),
         QStringLiteral("dbhost:/srv/haigo"),
         {QStringLiteral("合材データ（RW47.FDB）：サーバー dbhost/3050:/srv/qc"),
          QStringLiteral("配合設計データ（HAIGOURW47.FDB）：サーバー dbhost:/srv/haigo")}},
        {"quality control on a server",
         QStringLiteral("192.168.1.20:/data/qc"),
         local,
         {QStringLiteral("合材データ（RW47.FDB）：サーバー 192.168.1.20:/data/qc")}},
        {"both local", local, local, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set again in each round, because the confirmation in the round before has replaced local
        // values with the plant folder.
        WriteRegString(QStringLiteral("rw47passdata"), c.qcFolder);
        WriteRegString(QStringLiteral("HaigoDataPath47"), c.haigoFolder);
        WriteRegString(QStringLiteral("RW58FilePath"), local);
        const auto expected = [&](const QString &setting) {
            return zv::qclink::isServerPath(setting) ? setting : plant;
        };

        ScriptedModals modals;
        modals.push([&](QDialog &dialog) {
            dialog.show();
            auto *shown = dialog.findChild<QLabel *>(QStringLiteral("ServerFoldersLabel"));
            // This lambda returns a value, and gtest's ASSERT macros work only in functions
            // returning void. Hence an EXPECT followed by an if, which keeps a missing label from
            // being dereferenced.
            EXPECT_NE(shown, nullptr);
            if (shown) {
                EXPECT_EQ(shown->text(), c.shown.join(QLatin1Char('\n')));
                // isVisible() is true only while the parents are visible too, so the dialog has to
                // be shown before this check.
                EXPECT_EQ(shown->isVisible(), !c.shown.isEmpty());
            }
            // No year or plant is clicked in this step: the form opens with the only pair, R07 and
            // A工場, already selected.
            dialog.findChild<QPushButton *>(QStringLiteral("Button3"))->click(); // 設定
            return dialog.result();
        });
        EXPECT_TRUE(chooseDataFolder());
        EXPECT_EQ(ReadRegString(QStringLiteral("rw47passdata")), expected(c.qcFolder));
        EXPECT_EQ(ReadRegString(QStringLiteral("HaigoDataPath47")), expected(c.haigoFolder));
        EXPECT_EQ(ReadRegString(QStringLiteral("RW58FilePath")), plant);
        EXPECT_EQ(DataPath, plant + QDir::separator());

        // The data folder named by a server path is never taken: the one in use stays.
        WriteRegString(QStringLiteral("RW58FilePath"), QStringLiteral("dbhost/3050:/srv/qc"));
        useDataFolderFromSettings();
        EXPECT_EQ(DataPath, plant + QDir::separator());
    }
}

// Walks through one root from creation to deletion. Later steps rely on the folders and the
// selection left by earlier ones, so their order matters.
TEST_F(DataSetTest, CreateAndDeleteYearsAndPlants)
{
    ScriptedDialogs dialogs;
    DataSetLogic logic;
    EXPECT_TRUE(logic.createYear(QStringLiteral("R07")));
    // An empty name is refused without a message, while "../外", which would lie outside the root,
    // is refused with one. That is why a single call is recorded after both.
    EXPECT_FALSE(logic.createYear(QString()));
    EXPECT_FALSE(logic.createYear(QStringLiteral("../外")));
    EXPECT_EQ(dialogs.calls().size(), 1); // the refused name
    EXPECT_FALSE(QFileInfo::exists(PathENMake(root) + QStringLiteral("../外")));
    EXPECT_EQ(logic.years(), QStringList{QStringLiteral("R07")});

    // Creating a year does not select it, so a plant has no parent folder until a year is clicked.
    EXPECT_FALSE(logic.createPlant(QStringLiteral("工場"))); // no year selected yet
    logic.clickYear(0);
    EXPECT_TRUE(logic.createPlant(QStringLiteral("工場")));
    EXPECT_TRUE(logic.createPlant(QStringLiteral("使用中")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("R07"), QStringLiteral("工場"))).isDir());
    // R08 is added but R07 remains selected. The second attempt to create 工場 below is therefore a
    // duplicate within R07.
    EXPECT_TRUE(logic.createYear(QStringLiteral("R08")));

    // A year or a plant that exists already: the user is told, nothing is created.
    const qsizetype told = dialogs.calls().size();
    EXPECT_FALSE(logic.createYear(QStringLiteral("R07")));
    EXPECT_FALSE(logic.createPlant(QStringLiteral("工場")));
    ASSERT_EQ(dialogs.calls().size(), told + 2);
    EXPECT_EQ(dialogs.calls()[told].text, QStringLiteral("年度「R07」は既に登録されています。"));
    EXPECT_EQ(dialogs.calls()[told + 1].text, QStringLiteral("プラント「工場」は既に登録されています。"));
    EXPECT_EQ(logic.years(), (QStringList{QStringLiteral("R07"), QStringLiteral("R08")}));

    // What counts as in use is read from these two settings, not from the entry highlighted in the
    // list.
    WriteRegString(QStringLiteral("選択年度"), QStringLiteral("R07"));
    WriteRegString(QStringLiteral("選択プラント"), QStringLiteral("使用中"));
    logic.ShowItemList();

    // The plant and the year in use stay.
    logic.clickPlant(static_cast<int>(logic.plants().indexOf(QStringLiteral("使用中"))));
    logic.deletePlantCommand();
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("使用中のプラントは削除できません"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("R07"), QStringLiteral("使用中"))));
    // R07 is still the remembered year, so it is refused by that rule before its contents matter.
    logic.deleteYearCommand();
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("使用中の年度は削除できません"));

    // An empty plant folder goes; a year that still holds plants is refused and stays.
    logic.clickPlant(static_cast<int>(logic.plants().indexOf(QStringLiteral("工場"))));
    logic.deletePlantCommand();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("R07"), QStringLiteral("工場"))));
    EXPECT_EQ(logic.plants(), QStringList{QStringLiteral("使用中")});

    // Moves "in use" over to R08. R07, at index 0, is then no longer protected by that rule, and
    // the error comes from the plant it still holds.
    WriteRegString(QStringLiteral("選択年度"), QStringLiteral("R08"));
    logic.clickYear(0);
    EXPECT_THROW(logic.deleteYearCommand(), zv::platform::Error);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("R07"), QStringLiteral("使用中"))));

    // Points the settings back to R07 so that R08, index 1 and without plants, may be deleted.
    WriteRegString(QStringLiteral("選択年度"), QStringLiteral("R07"));
    logic.clickYear(1);
    logic.deleteYearCommand();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("R08"))));
}

// Handing over merges a plant into an existing one: files with the same name are replaced, missing
// files and subfolders are added, and files found only in the target stay.
TEST_F(DataSetTest, HandOverCopiesPlantFoldersIntoTheSelectedYear)
{
    const QString source = path(QStringLiteral("R06"), QStringLiteral("A工場"));
    QDir().mkpath(source + QStringLiteral("/sub"));
    ASSERT_TRUE(writeBytes(source + QStringLiteral("/P1.K03"), "new plant"));
    ASSERT_TRUE(writeBytes(source + QStringLiteral("/sub/s.txt"), "nested"));
    makePlant(QStringLiteral("R06"), QStringLiteral("B工場"));
    const QString target = path(QStringLiteral("R07"), QStringLiteral("A工場"));
    QDir().mkpath(target);
    ASSERT_TRUE(writeBytes(target + QStringLiteral("/P1.K03"), "old plant"));
    ASSERT_TRUE(writeBytes(target + QStringLiteral("/only.txt"), "kept"));

    ScriptedDialogs dialogs;
    DataSetLogic logic;
    logic.ShowItemList();
    // The index is looked up by name, because the row of a year depends on which other years
    // exist.
    logic.clickYear(static_cast<int>(logic.years().indexOf(QStringLiteral("R07"))));
    logic.handOverPlants(QStringLiteral("R06"), {QStringLiteral("A工場"), QStringLiteral("B工場")});

    EXPECT_EQ(readBytes(target + QStringLiteral("/P1.K03")), QByteArray("new plant"));
    EXPECT_EQ(readBytes(target + QStringLiteral("/sub/s.txt")), QByteArray("nested"));
    EXPECT_EQ(readBytes(target + QStringLiteral("/only.txt")), QByteArray("kept"));
    // B工場 is empty in R06 and still appears in R07: its folder is created, and the plant list is
    // brought up to date without another ShowItemList.
    EXPECT_EQ(logic.plants(), (QStringList{QStringLiteral("A工場"), QStringLiteral("B工場")}));

    // The same year on both sides is refused before anything is copied.
    logic.clickYear(static_cast<int>(logic.years().indexOf(QStringLiteral("R06"))));
    EXPECT_THROW(logic.handOverPlants(QStringLiteral("R06"), {QStringLiteral("A工場")}), zv::platform::Error);
    EXPECT_EQ(readBytes(source + QStringLiteral("/P1.K03")), QByteArray("new plant"));
}

// The form's commands reach the logic: "年度作成" and "プラント作成" through the name form,
// "プラント情報の引き継ぎ" through the hand-over form with "すべて".
TEST_F(DataSetTest, FormCreatesFoldersAndHandsOverThroughItsSmallForms)
{
    ScriptedDialogs dialogs;
    makePlant(QStringLiteral("R06"), QStringLiteral("A工場"));
    makePlant(QStringLiteral("R06"), QStringLiteral("B工場"));
    ASSERT_TRUE(writeBytes(path(QStringLiteral("R06"), QStringLiteral("B工場")) + QStringLiteral("/P.K03"), "b"));

    // Builds the step for a name form: type the name, then confirm. The inner lambda copies the
    // name because it runs later, when the call that made it has returned.
    const auto typeName = [](const QString &name) {
        return [name](QDialog &dialog) {
            dialog.show();
            dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(name);
            dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            return dialog.result();
        };
    };
    ScriptedModals modals;
    // Steps are used in the order the forms open. This one belongs to the main form and is still
    // running while its buttons open the small forms, which take the steps pushed after it.
    modals.push([](QDialog &dialog) {
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click(); // 年度作成
        auto *years = dialog.findChild<QListWidget *>(QStringLiteral("ListBox1"));
        // Selecting the row in the widget has to reach the logic. Otherwise the next button would
        // have no year in which to create the plant.
        years->setCurrentRow(1);                                             // R07, as the user clicks it
        dialog.findChild<QPushButton *>(QStringLiteral("Button2"))->click(); // プラント作成
        dialog.findChild<QAction *>(QStringLiteral("HandOverAction"))->trigger();
        auto *plants = dialog.findChild<QListWidget *>(QStringLiteral("ListBox2"));
        QStringList shown;
        for (int i = 0; i < plants->count(); ++i)
            shown << plants->item(i)->text();
        // 新工場 comes from the name form, the other two from the hand-over, so the list must have
        // been refreshed after both.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("A工場"), QStringLiteral("B工場"), QStringLiteral("新工場")}));
        dialog.findChild<QPushButton *>(QStringLiteral("Button4"))->click(); // 閉じる
        return dialog.result();
    });
    modals.push(typeName(QStringLiteral("R07")));
    modals.push(typeName(QStringLiteral("新工場")));
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto *years = dialog.findChild<zv::platform::forms::DropDownComboBox *>(QStringLiteral("ComboBox1"));
        // The year list is filled when the box is about to drop down, so the signal is sent by
        // hand before the entries are counted: R06 and the newly created R07.
        emit years->aboutToDropDown();
        EXPECT_EQ(years->count(), 2);
        // Qt sends activated() for a user's choice and not for a change of index made by code, so
        // the test emits it itself.
        emit years->activated(0);                                            // R06
        dialog.findChild<QPushButton *>(QStringLiteral("Button3"))->click(); // すべて
        dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click(); // プラント選択
        return dialog.result();
    });
    zv::mainwindow::forms::TfHaisuiDataSetForm form(dataSetForm());
    // Closing the form reports Cancel, although the folders made meanwhile remain.
    EXPECT_EQ(form.showModal(), mr::Cancel);
    // No step left over means that the two name forms and the hand-over form were really opened.
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(readBytes(path(QStringLiteral("R07"), QStringLiteral("B工場")) + QStringLiteral("/P.K03")),
              QByteArray("b"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("R07"), QStringLiteral("新工場"))).isDir());
}

// The source with a trailing separator is still the same folder, and a target inside the source
// would become part of what is being copied. Both are refused before the target is created, and a
// missing source is an error too.
TEST_F(DataFolderTest, CopyRefusesToCopyAFolderIntoItself)
{
    const QString a = folder(QStringLiteral("a"));
    EXPECT_THROW(copyFolderTree(a, a + QDir::separator()), zv::platform::Error);
    EXPECT_THROW(copyFolderTree(a, a + QStringLiteral("/inner")), zv::platform::Error);
    EXPECT_THROW(copyFolderTree(scratch.filePath(QStringLiteral("missing")), a), zv::platform::Error);
    EXPECT_FALSE(QFileInfo::exists(a + QStringLiteral("/inner")));
}

// A lock file or the temporary of a cut-off save copied into another year would stay
// there for good (and a copied lock would hold up the first save of its file).  A
// person's own files beside the data files are copied, whatever their names look like.
TEST_F(DataFolderTest, CopyLeavesLockFilesAndTemporariesOfDataFilesBehind)
{
    const QString from = folder(QStringLiteral("from"));
    const QString to = scratch.filePath(QStringLiteral("to"));
    // Left behind are the lock "P.K03.lock" and names made of a data file plus ".zvtmp~" and a
    // suffix. "notes.txt.zvtmp~AbCdE" is copied because notes.txt is not a data file, and
    // "P.K03.AbCdEf" because it lacks that marker.
    for (const char *name : {"P.K03", "P.K03.lock", "P.K03.zvtmp~AbCdE", "D.KGoz.zvtmp~GhIjK", "notes.txt.zvtmp~AbCdE",
                             "P.K03.AbCdEf", "P.K03.backup"})
        ASSERT_TRUE(writeBytes(from + QLatin1Char('/') + QLatin1String(name), name));

    copyFolderTree(from, to);

    QStringList copied = QDir(to).entryList(QDir::Files);
    // The sort is case-sensitive, which puts "notes" after the names starting with a capital P.
    copied.sort();
    EXPECT_EQ(copied, (QStringList{"P.K03", "P.K03.AbCdEf", "P.K03.backup", "notes.txt.zvtmp~AbCdE"}));
}

// A copy of a data folder syncs every file before it takes its name, and each folder of
// the copy once, after the last file: a disk does not wait at every file for its folder.
TEST_F(DataFolderTest, CopySyncsEachFileAndEachFolderOnceAtTheEnd)
{
    const QString from = folder(QStringLiteral("from"));
    ASSERT_TRUE(QDir(from).mkpath(QStringLiteral("sub/deeper")));
    QStringList files;
    // Two files per round and one in the deepest folder make 25 files spread over three folders,
    // enough to reveal a folder synced once per file.
    for (int i = 0; i < 12; ++i)
        files << QStringLiteral("設計%1.KGoz").arg(i) << QStringLiteral("sub/材料%1.Z01").arg(i);
    files << QStringLiteral("sub/deeper/P.K03");
    for (const QString &name : files)
        ASSERT_TRUE(writeBytes(from + QLatin1Char('/') + name, name.toUtf8()));
    const QString to = scratch.filePath(QStringLiteral("copies/to"));
    // The parent of the copy exists beforehand, so the copy creates only "to" and the folders
    // below it.
    ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("copies"))));

    std::vector<std::pair<zv::platform::SyncKind, QString>> syncs;
    // The observer is called for the whole process and refers to the local vector. The previous
    // one is kept and put back right after the copy, before the vector goes out of scope.
    const zv::platform::SyncObserver before =
        zv::platform::setSyncObserver([&syncs](zv::platform::SyncKind kind, const QByteArray &path) {
            syncs.emplace_back(kind, QFile::decodeName(path));
        });
    copyFolderTree(from, to);
    zv::platform::setSyncObserver(before);

    for (const QString &name : files)
        EXPECT_EQ(readBytes(to + QLatin1Char('/') + name), name.toUtf8()) << name.toStdString();
    QStringList fileSyncs;
    QStringList folderSyncs;
    std::size_t lastFile = 0;
    for (std::size_t i = 0; i < syncs.size(); ++i) {
        if (syncs[i].first == zv::platform::SyncKind::File) {
            fileSyncs << syncs[i].second;
            lastFile = i;
        } else {
            // Cleaned so that a trailing slash or a "." in a reported path does not make equal
            // folders look different.
            folderSyncs << QDir::cleanPath(syncs[i].second);
        }
    }
    EXPECT_EQ(fileSyncs.size(), files.size());
    EXPECT_EQ(folderSyncs.size(), syncs.size() - fileSyncs.size());
    // With 25 files the last file sync must be at index 24, and the folder syncs follow from index
    // 25. A folder synced earlier would sit inside this range.
    for (std::size_t i = 0; i <= lastFile; ++i)
        EXPECT_EQ(syncs[i].first, zv::platform::SyncKind::File) << "a folder synced before the last file";
    folderSyncs.sort();
    // The reported paths are compared in canonical form, since the temporary folder may be reached
    // through a symbolic link.
    const QString base = QFileInfo(to).canonicalFilePath();
    // The parent is expected as well, because the new entry "to" is recorded in it. Comparing
    // whole sorted lists also catches a folder that was synced twice.
    QStringList expected = {QFileInfo(base).absolutePath(), base, base + QStringLiteral("/sub"),
                            base + QStringLiteral("/sub/deeper")};
    expected.sort();
    EXPECT_EQ(folderSyncs, expected) << "each folder once, and the parent of the copy made";
}

// Choosing a data folder opens it: stale temporaries of cut-off saves go.
TEST_F(DataFolderTest, TakingTheFolderFromTheSettingsTidiesIt)
{
    const QString data = folder(QStringLiteral("data"));
    ASSERT_TRUE(writeBytes(data + QStringLiteral("/D.KGoz.zvtmp~AbCdE"), "cut off"));
    // The file is opened because setFileTime() works only on an open file. Its time is moved back
    // one day to make it look abandoned.
    QFile stale(data + QStringLiteral("/D.KGoz.zvtmp~AbCdE"));
    ASSERT_TRUE(stale.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stale.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    stale.close();
    // The same kind of name but a current time: another save may still be writing this file, so
    // the age decides and not the name alone.
    ASSERT_TRUE(writeBytes(data + QStringLiteral("/E.KGoz.zvtmp~GhIjK"), "being written"));

    WriteRegString(QStringLiteral("RW58FilePath"), data);
    useDataFolderFromSettings();

    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/D.KGoz.zvtmp~AbCdE")));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/E.KGoz.zvtmp~GhIjK")));
}

// toggleAll looks at the first entry alone and gives the opposite of its state to the whole list.
TEST_F(DataSetTest, AllTogglesFromTheFirstEntry)
{
    makePlant(QStringLiteral("R06"), QStringLiteral("A"));
    makePlant(QStringLiteral("R06"), QStringLiteral("B"));
    makePlant(QStringLiteral("R06"), QStringLiteral("C"));
    HandOverPlantLogic logic;
    logic.toggleAll(); // an empty list: nothing
    // The years are read from disk when the list drops down, and the plants become available once
    // a year is chosen.
    logic.dropDownYears();
    EXPECT_EQ(logic.yearItems(), QStringList{QStringLiteral("R06")});
    logic.chooseYear(QStringLiteral("R06"));

    // Only B is selected and the first entry A is not, so the toggle selects A, B and C.
    logic.setSelected(1, true);
    logic.toggleAll();
    EXPECT_EQ(logic.selectedPlants(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // C is deselected but A is still selected, so the toggle clears the list instead of completing
    // it.
    logic.setSelected(2, false);
    logic.toggleAll();
    EXPECT_TRUE(logic.selectedPlants().isEmpty());
}

} // namespace
