// The program ends when the system tells it to (SIGTERM at a logout or a shutdown,
// SIGINT, SIGHUP), also after the database link has been used, whose client library
// catches SIGINT and SIGTERM itself: a copy of the program holding the registration form
// "合材データ" open through a private server, sent the signal, ends as if its windows were
// closed without questions, and the server no longer lists its attachment.
#include "../mixrecord.h"
#include "privatefirebird.h"

#include "harness/childprocess.h"
#include "harness/testenv.h"
#include "platform/error.h"
#include "platform/forms/application.h"
#include "platform/forms/widgetdialogs.h"
#include "platform/modalresult.h"
#include "platform/runending.h"
#include "qclink/clientsignals.h"
#include "qclink/dbconnection.h"
#include "qclink/forms/gozaidefform.h"
#include "qclink/qcgozaidef.h"
#include "support/usersettings.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace zv::qclink;

namespace {

const QString kRoutine = QStringLiteral("endOnSignal");
const QString kUnregistered = QStringLiteral("未登録の合材");
const QString kWrittenAfter = QStringLiteral("信号の後の合材");

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The child, a copy of the program with its start-up's signal handling: arguments are
// the folder on the server, the state to wait in and the grace of a forced end in ms.
//   form     the registration form open, a name and a print name typed and not
//            registered, while a connection of the link is held (as a command holds one)
//   closed   the form opened and closed again, the program idle in its event loop
//   blocked  a command that holds a connection and never returns to the event loop
//   working  a command that goes on after the signal: it reads on the connection it
//            held and registers the mix kWrittenAfter, then says "command ok" (or
//            "command failed" and why)
// It says "home <folder>", then "ready" when it waits; its exit code is the event loop's.
int endOnSignal(const QStringList &arguments)
{
    const QString folder = arguments.value(0);
    const QString state = arguments.value(1);
    const std::chrono::milliseconds grace{arguments.value(2).toInt()};
    say(QStringLiteral("home ") + zv::testing::sandboxHome());
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), folder);
    // The program's main window stays open after the form closes.
    QApplication::setQuitOnLastWindowClosed(false);
    zv::platform::forms::installWidgetDialogs();
    zv::platform::catchEndingSignals(
        [](int signal) { zv::platform::forms::endRunWithoutQuestions(zv::platform::endingExitCode(signal)); }, grace);
    leaveSignalsToProgram();
    const QString qc = folder + QStringLiteral("/RW47.FDB");

    QTimer::singleShot(0, [&] {
        HaisuiseiGozaiDefLogic logic; // the schema upkeep: the client is in use from here
        forms::TfHaisuiseiGozaiDef form(logic);
        if (state == QLatin1String("closed")) {
            QTimer::singleShot(0, &form, [&form] { form.setModalResult(zv::platform::modalresult::Cancel); });
            form.showModal();
            say(QStringLiteral("ready"));
            return;
        }
        auto held = OpenDbConnection(qc);
        if (state == QLatin1String("working")) {
            say(QStringLiteral("ready"));
            while (!zv::platform::runEnding())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Time for the client's own handling of the signal, had it been left to it.
            std::this_thread::sleep_for(std::chrono::seconds(2));
            try {
                held->query.SQL << QStringLiteral("select count(*) from GOUZAITOUROKU");
                held->query.open();
                FreeDbConnection(held);
                QcGozaiDef def;
                def.GouzaiData = mixNamed(kWrittenAfter);
                say(def.RegisterMix() ? QStringLiteral("command ok") : QStringLiteral("command failed: not written"));
            } catch (const zv::platform::Error &e) {
                say(QStringLiteral("command failed: ") + e.message());
            }
            return;
        }
        if (state == QLatin1String("blocked")) {
            say(QStringLiteral("ready"));
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        QTimer::singleShot(0, &form, [&form] {
            form.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(kUnregistered);
            form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("未登録の印刷名"));
            say(QStringLiteral("ready"));
        });
        const int result = form.showModal();
        FreeDbConnection(held);
        say(QStringLiteral("closed %1").arg(result));
    });
    return QCoreApplication::exec();
}

const zv::testing::ChildRoutineEntry s_entry("endOnSignal", &endOnSignal);

class SignalEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString reason = fb.start();
        if (!reason.isEmpty())
            GTEST_SKIP() << "no private Firebird server: " << reason.toStdString();
        const QString local = fb.dataFolder() + QLatin1Char('/') +
                              QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(QDir().mkpath(local));
        serverFolder = fb.server() + QLatin1Char(':') + local;
        zv::support::WriteRegString(QStringLiteral("rw47passdata"), serverFolder);
        qc = serverFolder + QStringLiteral("/RW47.FDB");
    }

    // The server's attachments of a process.
    qint64 attachmentsOf(qint64 pid) const
    {
        auto c = OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = :A");
        c->query.setInteger(QStringLiteral("A"), pid);
        c->query.open();
        const qint64 n = c->query.integer(0);
        FreeDbConnection(c);
        return n;
    }

    struct Ended {
        qint64 pid = 0;
        int exitCode = -1;
        bool normalExit = false;
        QString output; // what came after "ready"
        qint64 attachmentsBefore = -1;
    };

    // Starts the child in `state`, sends `signal` once it is ready and waits for its end
    // (a minute at most: a child that does not end fails the test).
    Ended signalChild(const QString &state, int signal, int graceMs)
    {
        Ended out;
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    zv::testing::childRoutineArguments(kRoutine, {serverFolder, state, QString::number(graceMs)}));
        EXPECT_TRUE(child.waitForStarted(30000));
        QString home;
        bool ready = false;
        QString said;
        const QDeadlineTimer started(120000);
        while (!ready && !started.hasExpired() && (child.state() != QProcess::NotRunning || child.canReadLine())) {
            if (!child.canReadLine()) {
                child.waitForReadyRead(1000);
                continue;
            }
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            said += line + QLatin1Char('\n');
            if (line.startsWith(QLatin1String("home ")))
                home = line.mid(5);
            ready = line == QLatin1String("ready");
        }
        EXPECT_TRUE(ready) << said.toStdString() << child.readAll().toStdString();
        out.pid = child.processId();
        if (ready) {
            out.attachmentsBefore = attachmentsOf(out.pid);
            ::kill(pid_t(child.processId()), signal);
        }
        if (!child.waitForFinished(60000)) {
            ADD_FAILURE() << "still running a minute after the signal";
            child.kill();
            child.waitForFinished(10000);
        }
        out.normalExit = child.exitStatus() == QProcess::NormalExit;
        out.exitCode = child.exitCode();
        out.output = QString::fromUtf8(child.readAll());
        if (!home.isEmpty())
            QDir(home).removeRecursively();
        return out;
    }

    // Whether the server lists no attachment of the process any more (it may take a
    // moment to notice a connection closed).
    bool attachmentsGone(qint64 pid) const
    {
        const QDeadlineTimer deadline(30000);
        while (attachmentsOf(pid) != 0) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    zv::testing::IsolatedSettings settings;
    PrivateFirebird fb;
    QString serverFolder;
    QString qc;
};

TEST_F(SignalEndTest, AnEndSignalEndsTheProgramAsIfItsWindowsWereClosed)
{
    const struct {
        const char *state;
        int signal;
        qint64 attachments; // of the child while it waits
    } cases[] = {
        {"form", SIGTERM, 1},
        {"form", SIGHUP, 1},
        {"closed", SIGINT, 0},
        {"closed", SIGTERM, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.signal));
        // A grace far beyond the test's patience: the end seen is the program's own.
        const Ended ended = signalChild(QString::fromLatin1(c.state), c.signal, 600000);
        EXPECT_GE(ended.attachmentsBefore, c.attachments);
        EXPECT_TRUE(ended.normalExit) << ended.output.toStdString();
        EXPECT_EQ(ended.exitCode, zv::platform::endingExitCode(c.signal)) << ended.output.toStdString();
        EXPECT_FALSE(ended.output.contains(QStringLiteral("ending it now"))) << ended.output.toStdString();
        if (QLatin1String(c.state) == QLatin1String("form")) {
            // The form closed as by its close box; its connection was released on the way.
            EXPECT_TRUE(ended.output.contains(QStringLiteral("closed %1").arg(zv::platform::modalresult::Cancel)))
                << ended.output.toStdString();
        }
        EXPECT_TRUE(attachmentsGone(ended.pid));
    }
    // What was typed and not registered stays unregistered.
    EXPECT_FALSE(QcGozaiDef::MakeList().contains(kUnregistered));
}

TEST_F(SignalEndTest, ACommandRunningWhenTheSignalComesFinishesWithAWorkingLink)
{
    const Ended ended = signalChild(QStringLiteral("working"), SIGTERM, 600000);
    EXPECT_TRUE(ended.output.contains(QLatin1String("command ok"))) << ended.output.toStdString();
    EXPECT_EQ(ended.exitCode, zv::platform::endingExitCode(SIGTERM)) << ended.output.toStdString();
    EXPECT_TRUE(attachmentsGone(ended.pid));
    EXPECT_TRUE(QcGozaiDef::MakeList().contains(kWrittenAfter));
}

TEST_F(SignalEndTest, ACommandThatDoesNotReturnIsEndedAfterTheGraceWithItsAttachments)
{
    const Ended ended = signalChild(QStringLiteral("blocked"), SIGTERM, 2000);
    EXPECT_GE(ended.attachmentsBefore, 1);
    EXPECT_TRUE(ended.normalExit) << ended.output.toStdString();
    EXPECT_EQ(ended.exitCode, zv::platform::endingExitCode(SIGTERM)) << ended.output.toStdString();
    EXPECT_TRUE(ended.output.contains(QStringLiteral("ending it now"))) << ended.output.toStdString();
    EXPECT_TRUE(attachmentsGone(ended.pid));
}

} // namespace
