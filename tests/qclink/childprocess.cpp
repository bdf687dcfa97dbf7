/*
 * Runs both ends of a two-process test. The parent's constructor starts this same program with a
 * folder and a job; in the child, runChild() announces its home folder, hands the job to runJob()
 * and ends the process with the job's result. The two ends talk through the child's standard
 * streams: the parent reads lines until one matches, and ends a held connection by closing the
 * child's input. Lines that do not match are dropped, so waitUntilStarted() has to come before
 * waitForLine(), or the home folder is never learnt and not removed.
 */
#include "childprocess.h"

#include "harness/childprocess.h"
#include "harness/testenv.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "qclink/dbconnection.h"
#include "qclink/dekidm.h"
#include "qclink/fbclient.h"
#include "qclink/qcdatabase.h"
#include "qclink/qcgozaidef.h"
#include "support/usersettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace qclinktest {

namespace {

const char *const kChildRoutineName = "qclinkJob";
const QByteArray kStarted = "started ";

int runJob(const QString &folder, const QStringList &job)
{
    using namespace zv::qclink;
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), folder);
    // The user of this copy presses "再試行" whenever the file is still in use.
    zv::platform::ScriptedDialogs dialogs;
    for (int i = 0; i < 20; ++i)
        dialogs.answerButton(zv::platform::modalresult::Retry);
    // QStringList::value() gives an empty string for a missing argument, so an empty job falls
    // through all the comparisons to "unknown job" instead of reading past the list.
    if (job.value(0) == QLatin1String("upkeep")) {
        dekiDm().CheckTables(mixRegistrationTables());
        return 0;
    }
    if (job.value(0) == QLatin1String("register")) {
        const int rounds = job.value(1).toInt();
        const QString prefix = job.value(2);
        for (int i = 0; i < rounds; ++i) {
            QcGozaiDef def;
            def.GouzaiData.GozaiName = prefix + QString::number(i);
            def.GouzaiData.PrintName = QStringLiteral("印刷");
            def.GouzaiData.RyudoKIkakumei = QStringLiteral("規格");
            def.GouzaiData.Kosyu = QStringLiteral("安定処理");
            if (!def.RegisterMix())
                throw std::runtime_error("the mix was not written");
            if (!QcGozaiDef::MakeList().contains(def.GouzaiData.GozaiName))
                throw std::runtime_error("the mix is not listed");
        }
        return 0;
    }
    if (job.value(0) == QLatin1String("announce")) {
        // The notice of the first attachment around the upkeep, which creates the file,
        // and a listing after it.
        QStringList told;
        int attachments = 0;
        setFirstAttachmentNotice([&](bool starting) {
            told << QStringLiteral("%1 after %2").arg(starting ? "start" : "end").arg(attachments);
        });
        // Creating the file counts like attaching to it. The notice reads the same counter by
        // reference, so "start after 0" means it was told before either had happened.
        struct Count : DbTraceSink {
            int &n;
            explicit Count(int &n) : n(n) {}
            void attached(const QString &) override { ++n; }
            void created(const QString &) override { ++n; }
            void statement(const QString &) override {}
        } count(attachments);
        DbTraceSink *const previous = setDbTraceSink(&count);
        dekiDm().CheckTables(mixRegistrationTables());
        QcGozaiDef::MakeList();
        setDbTraceSink(previous);
        std::printf("%s; %d in all\n", told.join(QStringLiteral(", ")).toUtf8().constData(), attachments);
        std::fflush(stdout);
        return 0;
    }
    if (job.value(0) == QLatin1String("hold")) {
        auto c = OpenDbConnection(job.size() > 1 ? job.value(1) : requireQcDatabase());
        std::printf("holding\n");
        // Standard output to a pipe is buffered in blocks: without the flush the parent would wait
        // for "holding" while this process already blocks on its input.
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        FreeDbConnection(c);
        return 0;
    }
    std::fprintf(stderr, "unknown job\n");
    return 1;
}

// The child's routine (arguments: the folder, then the job).  It ends the process at
// once, as a copy of the program that is killed would: the engine is not shut down and
// the parent removes the child's home folder, named on the line "started <home>".
int runChild(const QStringList &arguments)
{
    std::printf("%s%s\n", kStarted.constData(), zv::testing::sandboxHome().toLocal8Bit().constData());
    std::fflush(stdout);
    // Stays 1 when the job throws, so an exception and a failed job look the same to the parent.
    int code = 1;
    try {
        code = runJob(arguments.value(0), arguments.mid(1));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    std::fflush(stderr);
    // _Exit() runs no destructors and flushes no streams, hence the explicit flushes before it and
    // in the jobs that print.
    std::_Exit(code);
}

const zv::testing::ChildRoutineEntry s_childEntry(kChildRoutineName, &runChild);

} // namespace

ChildProcess::ChildProcess(const QString &folder, const QStringList &job, const QString &lockFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!lockFolder.isEmpty()) {
        QDir().mkpath(lockFolder);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
        env.insert(QStringLiteral("FIREBIRD_TMP"), lockFolder);
    }
    m_process.setProcessEnvironment(env);
    // The folder goes first and the job after it, as runChild() takes them apart: "register", "3",
    // "M" arrive as folder, "register", "3", "M".
    m_process.start(
        QCoreApplication::applicationFilePath(),
        zv::testing::childRoutineArguments(QString::fromLatin1(kChildRoutineName), QStringList{folder} + job));
}

ChildProcess::~ChildProcess()
{
    if (running())
        kill();
    // An empty path means the current folder to QDir, so without this check a child that never
    // announced its home would cost the parent its working folder.
    if (!m_home.isEmpty())
        QDir(m_home).removeRecursively();
}

bool ChildProcess::waitUntilStarted(int timeoutMs)
{
    const QByteArray line = nextLineStartingWith(kStarted, timeoutMs);
    if (line.isEmpty())
        return false;
    m_home = QString::fromLocal8Bit(line.mid(kStarted.size()));
    return true;
}

bool ChildProcess::waitForLine(const QByteArray &line, int timeoutMs)
{
    return nextLineStartingWith(line, timeoutMs) == line;
}

QByteArray ChildProcess::nextLineStartingWith(const QByteArray &start, int timeoutMs)
{
    // Other lines (none are expected before the job's own) are passed over.
    for (;;) {
        while (!m_process.canReadLine()) {
            // The time limit applies to each wait, not to the whole search, so output that
            // trickles in can stretch the total. A child that ends without a full line also makes
            // this fail.
            if (!m_process.waitForReadyRead(timeoutMs)) {
                std::fprintf(stderr, "child: %s\n", m_process.readAllStandardError().constData());
                return QByteArray();
            }
        }
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith(start))
            return line;
    }
}

int ChildProcess::release()
{
    m_process.closeWriteChannel();
    return finish();
}

bool ChildProcess::running()
{
    // Takes note of an end that has happened.
    m_process.waitForFinished(0);
    return m_process.state() != QProcess::NotRunning;
}

bool ChildProcess::waitForEnd(int timeoutMs)
{
    m_process.waitForFinished(timeoutMs);
    return m_process.state() == QProcess::NotRunning;
}

void ChildProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

int ChildProcess::finish(int timeoutMs)
{
    // waitForFinished() also returns false for a process that has already ended; the state is
    // checked first so that such a child keeps its real exit code.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs)) {
        kill();
        return -1;
    }
    const QByteArray err = m_process.readAllStandardError();
    if (!err.isEmpty())
        std::fprintf(stderr, "child: %s\n", err.constData());
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

} // namespace qclinktest
