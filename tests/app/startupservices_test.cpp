#include "startupservices.h"

#include "document/datapath.h"
#include "harness/testenv.h"
#include "mainwindow/forms/porousmainform.h"
#include "ownpreview/ownprinter.h"
#include "platform/dialogs.h"
#include "support/usersettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>

namespace {

// Start-up runs with the system's temporary folder pointed at a folder of the test, so it
// clears nothing of other programs running on the machine.
class StartupServices : public ::testing::Test {
protected:
    StartupServices() : m_before(qgetenv("TMPDIR")) { qputenv("TMPDIR", temp.path().toLocal8Bit()); }
    ~StartupServices() override { qputenv("TMPDIR", m_before); }

    zv::testing::TempDataFolder temp;

private:
    QByteArray m_before;
};

// Start-up puts the own preview's printer service in place, so the own preview prints
// on the printer of the print settings instead of finding no printer at all.
TEST_F(StartupServices, InstallTheOwnPreviewsPrinters)
{
    zv::ownpreview::setOwnPrinter(nullptr);
    zv::platform::DialogService *before = zv::platform::setDialogService(nullptr);
    zv::app::installStartupServices();
    EXPECT_NE(zv::ownpreview::ownPrinter(), nullptr);
    zv::platform::setDialogService(before);
    zv::ownpreview::setOwnPrinter(nullptr);
}

// Start-up takes the signals of a logout, a shutdown and a terminal, so that they end the
// run as if its windows were closed, not the database client or the system's default.
TEST_F(StartupServices, CatchTheEndSignals)
{
    zv::platform::DialogService *before = zv::platform::setDialogService(nullptr);
    zv::app::installStartupServices();
    zv::platform::setDialogService(before);
    zv::ownpreview::setOwnPrinter(nullptr);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action = {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_NE(action.sa_handler, SIG_DFL) << signal;
        EXPECT_NE(action.sa_handler, SIG_IGN) << signal;
    }
}

// Start-up removes the private folder a killed copy of the program left long ago, with
// the copy of the database in it, and nothing else of the temporary folder.
TEST_F(StartupServices, RemoveWhatKilledCopiesLeftInTheTemporaryFolder)
{
    const QString leftover = temp.filePath(QCoreApplication::applicationName() + QStringLiteral("-a1B2c3"));
    const QString other = temp.filePath(QStringLiteral("other-a1B2c3"));
    for (const QString &folder : {leftover, other}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(zv::testing::writeBytes(folder + QStringLiteral("/HAIGOURW47-1.FDB"), "copy"));
        std::filesystem::last_write_time(folder.toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    }
    zv::platform::DialogService *before = zv::platform::setDialogService(nullptr);
    zv::app::installStartupServices();
    zv::platform::setDialogService(before);
    zv::ownpreview::setOwnPrinter(nullptr);
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/HAIGOURW47-1.FDB")));
}

// Start-up as main() runs it: the services, then the main window, which decides the data
// folder.  A sibling database folder on a server (the way several copies share it) is no
// folder of this machine, so the documents folder is taken, and the setting stays.
TEST_F(StartupServices, NeverTakeAFolderOnADatabaseServerForTheDataFolder)
{
    zv::testing::IsolatedSettings settings;
    const QString server = QStringLiteral("dbhost/3050:/srv/haigo");
    zv::support::WriteRegString(QStringLiteral("HaigoDataPath47"), server);
    zv::platform::DialogService *before = zv::platform::setDialogService(nullptr);
    zv::app::installStartupServices();
    {
        zv::mainwindow::forms::TfPorousMain window;
        EXPECT_EQ(zv::document::DataPath,
                  zv::support::GetSpecialFolder(zv::support::CSIDL_PERSONAL) + QLatin1Char('/'));
        EXPECT_EQ(zv::support::ReadRegString(QStringLiteral("RW58FilePath")), QString());
        EXPECT_EQ(zv::support::ReadRegString(QStringLiteral("HaigoDataPath47")), server);
    }
    zv::platform::setDialogService(before);
    zv::ownpreview::setOwnPrinter(nullptr);
    zv::document::DataPath.clear();
    QDir::setCurrent(zv::testing::sandboxHome());
}

} // namespace
