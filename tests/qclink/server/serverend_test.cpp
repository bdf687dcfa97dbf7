// A private server does not outlive the program that started it, however the program
// ends: a child copy of the test program starts one and then aborts, throws an exception
// nobody catches, or is killed, and afterwards no process of the server's folder runs.
#include "privatefirebird.h"

#include "harness/childprocess.h"
#include "harness/testenv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

const QString kRoutine = QStringLiteral("privateServerThenEnd");

// The child: starts a server, says where its folder is ("root <folder>" and "home
// <folder>" lines on standard output), waits for a line on standard input and then ends
// as its argument says: "abort", "throw" or "wait" (to be killed).  3 with the reason
// when no server could be started.
int privateServerThenEnd(const QStringList &arguments)
{
    auto *fb = new PrivateFirebird; // never deleted: the program ends without it
    const QString why = fb->start();
    if (!why.isEmpty()) {
        std::printf("skip %s\n", why.toUtf8().constData());
        return 3;
    }
    std::printf("root %s\nhome %s\n", fb->root().toUtf8().constData(), zv::testing::sandboxHome().toUtf8().constData());
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 4;
    const QString how = arguments.value(0);
    if (how == QLatin1String("abort"))
        std::abort();
    if (how == QLatin1String("throw"))
        throw std::runtime_error("nobody catches this");
    for (;;)
        QThread::sleep(1);
}

const zv::testing::ChildRoutineEntry s_entry("privateServerThenEnd", &privateServerThenEnd);

// The processes (not zombies) whose environment names `root` as their FIREBIRD folder.
QList<qint64> processesOf(const QString &root)
{
    const QByteArray variable = QByteArrayLiteral("FIREBIRD=") + QFile::encodeName(root);
    QList<qint64> out;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        if (environ.readAll().split('\0').contains(variable))
            out << pid;
    }
    return out;
}

TEST(PrivateServerEnd, TheServerEndsWithTheProgramHoweverItEnds)
{
    for (const char *how : {"abort", "throw", "wait"}) {
        SCOPED_TRACE(how);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    zv::testing::childRoutineArguments(kRoutine, {QString::fromLatin1(how)}));
        ASSERT_TRUE(child.waitForStarted(30000));
        // The server answers within two minutes, else the child says why not.
        QString root;
        QString home;
        QString said;
        const QDeadlineTimer started(240000);
        while (home.isEmpty() && !started.hasExpired() &&
               (child.state() != QProcess::NotRunning || child.canReadLine())) {
            if (!child.canReadLine()) {
                child.waitForReadyRead(1000);
                continue;
            }
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            said += line + QLatin1Char('\n');
            if (line.startsWith(QLatin1String("skip ")))
                GTEST_SKIP() << "no private Firebird server: " << line.mid(5).toStdString();
            if (line.startsWith(QLatin1String("root ")))
                root = line.mid(5);
            if (line.startsWith(QLatin1String("home ")))
                home = line.mid(5);
        }
        ASSERT_FALSE(root.isEmpty()) << said.toStdString() << child.readAllStandardError().toStdString();
        ASSERT_FALSE(processesOf(root).isEmpty()) << "the server was not seen running";
        if (QString::fromLatin1(how) == QLatin1String("wait"))
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        else
            child.write("end\n");
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        // The kernel ends the server as soon as the child is gone; a busy machine may
        // take a moment to show it.
        QList<qint64> left;
        const QDeadlineTimer ended(30000);
        while (!(left = processesOf(root)).isEmpty() && !ended.hasExpired())
            QThread::msleep(100);
        EXPECT_TRUE(left.isEmpty()) << "the server outlived its program";
        for (const qint64 pid : left)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        // What the child could not remove.
        QDir(root).removeRecursively();
        QDir(home).removeRecursively();
    }
}

} // namespace
