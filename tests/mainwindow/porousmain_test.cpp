#include "mainwindowfixture.h"

#include "document/asfalt.h"
#include "document/ryudokikaku.h"
#include "document/shinkotsuzai.h"
#include "mainwindow/settingsvalues.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace zv::document;
using zv::mainwindow::PorousMainLogic;
using zv::support::ReadRegString;
using zv::support::RegValueExists;
using zv::support::WriteRegString;

// The data folder at start: "RW58FilePath" wins (a trailing "/" added when missing),
// else "HaigoDataPath47", which is then remembered as "RW58FilePath" (even when empty),
// else the documents folder.  A setting naming a folder on a database server counts as
// empty.
TEST(PorousMainStart, DataFolderDecision)
{
    const QString documents = zv::support::GetSpecialFolder(zv::support::CSIDL_PERSONAL) + QLatin1Char('/');
    struct Case {
        const char *name;
        std::optional<QString> rw58;
        std::optional<QString> haigo47;
        QString dataPath;
        QString rw58After;
    };
    const Case cases[] = {
        {"first start", std::nullopt, std::nullopt, documents, QString()},
        {"rw58 without slash", QStringLiteral("/data/rw"), QStringLiteral("/data/h47/"), QStringLiteral("/data/rw/"),
         QStringLiteral("/data/rw")},
        {"rw58 with slash", QStringLiteral("/data/rw/"), std::nullopt, QStringLiteral("/data/rw/"),
         QStringLiteral("/data/rw/")},
        {"rw58 empty, haigo47 set", QString(), QStringLiteral("/data/h47"), QStringLiteral("/data/h47/"),
         QStringLiteral("/data/h47/")},
        {"both empty", QString(), QString(), documents, QString()},
        // A folder on a database server is no data folder: it counts as unset and stays.
        {"rw58 empty, haigo47 on a server", QString(), QStringLiteral("dbhost/3050:/srv/haigo"), documents, QString()},
        {"rw58 on a server", QStringLiteral("dbhost:/srv/data"), QStringLiteral("/data/h47"), documents,
         QStringLiteral("dbhost:/srv/data")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zv::testing::IsolatedSettings settings;
        if (c.rw58)
            WriteRegString(QStringLiteral("RW58FilePath"), *c.rw58);
        if (c.haigo47)
            WriteRegString(QStringLiteral("HaigoDataPath47"), *c.haigo47);
        DesignSession session;
        PorousMainLogic main(session);
        main.FormCreate();
        EXPECT_EQ(DataPath, c.dataPath);
        EXPECT_TRUE(RegValueExists(QStringLiteral("RW58FilePath")));
        EXPECT_EQ(ReadRegString(QStringLiteral("RW58FilePath")), c.rw58After);
        EXPECT_EQ(session.CurrentDoc, &main.CurrentDoc());
        // The cleared design is shown: targets "20", every report part selected.
        EXPECT_EQ(main.editText(3), QStringLiteral("20"));
        EXPECT_TRUE(std::all_of(session.PrintCheck.begin(), session.PrintCheck.end(), [](bool f) { return f; }));
    }
    DataPath.clear();
}

// A stored data folder that no longer exists is said once at the first showing, naming
// it; an existing one says nothing.
TEST(PorousMainStart, MissingStoredDataFolderIsSaidOnce)
{
    zv::testing::TempDataFolder existing;
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone);
        zv::testing::IsolatedSettings settings;
        const QString folder = gone ? existing.filePath(QStringLiteral("外付けドライブ/配合")) : existing.path();
        WriteRegString(QStringLiteral("RW58FilePath"), folder);
        zv::platform::ScriptedDialogs dialogs;
        DesignSession session;
        PorousMainLogic main(session);
        main.FormCreate();
        main.FormShow();
        if (gone) {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("「%1/」がありません").arg(folder)))
                << dialogs.calls()[0].text.toStdString();
        } else {
            EXPECT_TRUE(dialogs.calls().isEmpty());
        }
    }
    DataPath.clear();
}

// A first start on an installation without a documents folder creates it, so the first
// save works; opening the environment settings before the next start does not move the
// data folder to the folder the program was started from.
TEST(PorousMainStart, MissingDocumentsFolderIsCreatedAndTheLaunchFolderNeverAdopted)
{
    zv::testing::IsolatedSettings settings;
    const QString documents = zv::support::GetSpecialFolder(zv::support::CSIDL_PERSONAL);
    QDir(documents).removeRecursively();
    ASSERT_FALSE(QDir(documents).exists());
    zv::testing::TempDataFolder launch;
    const QString started = QDir::currentPath();
    QDir::setCurrent(launch.path());
    {
        DesignSession session;
        PorousMainLogic main(session);
        main.FormCreate();
        EXPECT_TRUE(QDir(documents).exists());
        EXPECT_EQ(DataPath, documents + QLatin1Char('/'));
        main.setComboText(1, QStringLiteral("最初の設計"));
        main.saveCommand();
        EXPECT_TRUE(QFile::exists(documents + QStringLiteral("/最初の設計.KGoz")));

        zv::mainwindow::writeAbsentDefaults(zv::mainwindow::defaultwriter::SettingsForm); // the settings form
        EXPECT_EQ(ReadRegString(QStringLiteral("HaigoDataPath47")), documents + QLatin1Char('/'));
    }
    {
        DesignSession session;
        PorousMainLogic next(session);
        next.FormCreate();
        EXPECT_EQ(DataPath, documents + QLatin1Char('/'));
    }
    QDir::setCurrent(started);
    QFile::remove(documents + QStringLiteral("/最初の設計.KGoz"));
    DataPath.clear();
}

TEST(PorousMainStart, PathAndPlacement)
{
    EXPECT_EQ(PorousMainLogic::PathENMake(QString()), QString());
    EXPECT_EQ(PorousMainLogic::PathENMake(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(PorousMainLogic::PathENMake(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));

    // Centred by the work area's right and bottom edges.
    EXPECT_EQ(PorousMainLogic::windowPosition(QRect(0, 0, 1920, 1040), QSize(485, 612)), QPoint(717, 214));
    EXPECT_EQ(PorousMainLogic::windowPosition(QRect(0, 0, 1025, 769), QSize(485, 612)), QPoint(270, 78));
}

using PorousMainTest = MainWindowTest;

// The first showing: the caption with the version, the inputs of a new design and the
// defaults of absent settings; a value that exists, even empty, is kept.
TEST_F(PorousMainTest, FirstShowing)
{
    TRyudoKikaku standard;
    standard.assignName(QStringLiteral("[00]標準"));
    standard.PutData();
    writePlant(QStringLiteral("第二"), false);
    writePlant(QStringLiteral("第一"), true);
    WriteRegString(QStringLiteral("HaigouSetteisyo"), QString());
    WriteRegString(QStringLiteral("SeirekiHyouki"), QStringLiteral("1"));

    // What ClearInput leaves alone.
    doc().Asfalt.assignName(QStringLiteral("ストアス"));
    session.PrintCheck[4] = false;
    main->setComboText(5, QStringLiteral("ストアス:2020/01/10"));
    main->setEditText(1, QStringLiteral("印刷"));
    main->setCheckBox1(true);

    EXPECT_EQ(main->caption(), QStringLiteral("Zelvaria(国交省)ver."));
    main->FormShow();
    EXPECT_EQ(main->caption(),
              QStringLiteral("Zelvaria(国土交通省タイプ) ver.") +
                  zv::support::GetVerInfoValue(QCoreApplication::applicationFilePath(), QStringLiteral("FileVersion")));
    for (int i = 1; i <= 17; ++i) {
        if (i < 2 || i > 4) {
            EXPECT_EQ(main->comboText(i), QString()) << "ComboBox" << i;
        }
    }
    EXPECT_EQ(main->comboText(2), QStringLiteral("[00]標準"));
    EXPECT_EQ(main->comboText(3), QString()); // no mixture standard file
    EXPECT_EQ(main->comboText(4), QStringLiteral("第一"));
    EXPECT_EQ(doc().Plant.PlantName(), QStringLiteral("第一"));
    EXPECT_EQ(main->editText(1), QString());
    EXPECT_EQ(main->editText(2),
              zv::platform::formatDate(QStringLiteral("yyyy/mm/dd"), zv::platform::dateTimeOf(QDate::currentDate())));
    EXPECT_EQ(main->editText(3), QStringLiteral("17"));
    EXPECT_EQ(main->editText(4), QStringLiteral("20"));
    EXPECT_FALSE(main->checkBox1());
    EXPECT_EQ(doc().Asfalt.ZairyoName(), QStringLiteral("ストアス"));
    EXPECT_FALSE(session.PrintCheck[4]);

    EXPECT_EQ(ReadRegString(QStringLiteral("KagamiHoukokusya")), QStringLiteral("True"));
    EXPECT_EQ(ReadRegString(QStringLiteral("HaisuiKakuShikenHiduke")), QStringLiteral("True"));
    EXPECT_EQ(ReadRegString(QStringLiteral("HaisuiseiKagamiTsukiHiniti")), QStringLiteral("False"));
    EXPECT_EQ(ReadRegString(QStringLiteral("HaigouSetteisyo")), QString());
    EXPECT_EQ(ReadRegString(QStringLiteral("SeirekiHyouki")), QStringLiteral("1"));
}

// The print flags: character i + 1 "f" clears flag i; any other character and a text
// too short set it.  Storing writes all 31 flags back as "t"/"f".
TEST_F(PorousMainTest, PrintFlagsBetweenDocumentAndWindow)
{
    struct Case {
        QString stored;
        QString afterRoundTrip;
    };
    const QString allSet(31, QLatin1Char('t'));
    const Case cases[] = {
        {QString(), allSet},
        {QStringLiteral("tf"), QStringLiteral("tf") + QString(29, QLatin1Char('t'))},
        {QStringLiteral("fxF?"), QStringLiteral("fttt") + QString(27, QLatin1Char('t'))},
        {QString(31, QLatin1Char('f')), QString(31, QLatin1Char('f'))},
        {QString(40, QLatin1Char('f')), QString(31, QLatin1Char('f'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        TLumivex d;
        d.IChoicePrintData = c.stored;
        main->ShowDocument(d);
        EXPECT_EQ(session.PrintCheck[0], c.afterRoundTrip.at(0) == QLatin1Char('t'));
        EXPECT_EQ(session.PrintCheck[1], c.afterRoundTrip.at(1) == QLatin1Char('t'));
        main->StoreDocument(d);
        EXPECT_EQ(d.IChoicePrintData, c.afterRoundTrip);
    }
}

// The head of a design in the window and back: the date box (a design without a date
// shows an empty box; an empty or invalid box stores no date), the name assigned without
// loading, the materials as "name:date" (never taken back from their boxes) and the
// company details from the settings.
TEST_F(PorousMainTest, ShowAndStoreTheHead)
{
    writeMaterial<TAsfalt>(QStringLiteral("ストアス"), day(2020, 1, 10), QStringLiteral("ストアス印刷"));
    writeMaterial<TShinkotsuzai>(QStringLiteral("6号砕石"), day(2021, 3, 5), QString());
    TLumivex saved;
    saved.PrintName = QStringLiteral("ファイルの印刷名");
    saved.assignGozaiName(QStringLiteral("既存"));
    saved.PutData(QStringLiteral("既存"));

    TLumivex d;
    d.assignGozaiName(QStringLiteral("排水13"));
    d.PrintName = QStringLiteral("排水性13");
    d.MKugeki = QStringLiteral("18");
    d.M236mm = QStringLiteral("15.5");
    d.Teion = true;
    d.Asfalt.loadDatedSet(QStringLiteral("ストアス"), day(2020, 1, 10));
    d.Shinkotsuzai[3].loadDatedSet(QStringLiteral("6号砕石"), day(2021, 3, 5));
    main->ShowDocument(d);
    EXPECT_EQ(main->comboText(1), QStringLiteral("排水13"));
    EXPECT_EQ(session.mixtureName, QStringLiteral("排水13"));
    EXPECT_EQ(main->editText(1), QStringLiteral("排水性13"));
    EXPECT_EQ(main->editText(2), QString());
    EXPECT_TRUE(main->checkBox1());
    EXPECT_EQ(main->editText(3), QStringLiteral("18"));
    EXPECT_EQ(main->editText(4), QStringLiteral("15.5"));
    EXPECT_EQ(main->comboText(5), QStringLiteral("ストアス:2020/01/10"));
    EXPECT_EQ(main->comboText(14), QStringLiteral("6号砕石:2021/03/05"));
    EXPECT_EQ(main->comboText(6), QString());

    d.Hiduke = day(2024, 2, 29);
    main->ShowDocument(d);
    EXPECT_EQ(main->editText(2), QStringLiteral("2024/02/29"));

    WriteRegString(QStringLiteral("LicName"), QStringLiteral("会社"));
    WriteRegString(QStringLiteral("LicFax"), QStringLiteral("03-0000"));
    main->setComboText(1, QStringLiteral("既存"));
    main->setComboText(5, QStringLiteral("ほかの:2000/01/01"));
    main->setComboText(14, QString());
    for (const auto &[typed, stored] : {std::pair{"2025/12/31", day(2025, 12, 31)}, std::pair{"", 0.0},
                                        std::pair{"2025/02/30", 0.0}, std::pair{"令和7年", 0.0}}) {
        SCOPED_TRACE(typed);
        main->setEditText(2, QString::fromUtf8(typed));
        main->StoreDocument(d);
        EXPECT_EQ(d.Hiduke, stored);
    }
    EXPECT_EQ(d.GozaiName(), QStringLiteral("既存"));
    EXPECT_EQ(d.PrintName, QStringLiteral("排水性13")); // the file of that name was not loaded
    EXPECT_EQ(d.Asfalt.ZairyoName(), QStringLiteral("ストアス"));
    EXPECT_EQ(d.Shinkotsuzai[3].ZairyoName(), QStringLiteral("6号砕石"));
    EXPECT_EQ(d.IComInfo.ICompName, QStringLiteral("会社"));
    EXPECT_EQ(d.IComInfo.IFacsimile, QStringLiteral("03-0000"));
    EXPECT_EQ(d.IComInfo.IPhone, QString());
}

} // namespace
