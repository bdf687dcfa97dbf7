/*
 * Runs named routines of the test program in child processes started from the same executable.
 * ChildRoutineEntry objects fill one shared table; the parent puts a routine's name behind the
 * option prefix, and runChildRoutineIfAsked in the child strips the prefix and looks the name up.
 * The start is coordinated through a file: its path travels in an environment variable, and
 * waitForStartSignal polls until it exists.
 */
#include "childprocess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace zv::testing {

namespace {

const QString kChildOption = QStringLiteral("--zv-child=");
const QString kStartFileVariable = QStringLiteral("ZV_CHILD_START_FILE");

QMap<QString, ChildRoutine> &routines()
{
    // Built on first use, so entries that are static objects in other source files can register in
    // whatever order those files are initialised.
    static QMap<QString, ChildRoutine> map;
    return map;
}

} // namespace

ChildRoutineEntry::ChildRoutineEntry(const char *name, ChildRoutine routine)
{
    routines().insert(QString::fromUtf8(name), routine);
}

std::optional<int> runChildRoutineIfAsked(int argc, char **argv)
{
    if (argc < 2)
        return std::nullopt;
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (!first.startsWith(kChildOption))
        return std::nullopt;
    const ChildRoutine routine = routines().value(first.mid(kChildOption.size()));
    if (!routine)
        return 2;
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return routine(arguments);
}

QStringList childRoutineArguments(const QString &name, const QStringList &arguments)
{
    return QStringList{kChildOption + name} + arguments;
}

QList<ChildResult> runChildrenTogether(const QString &name, const QList<QStringList> &argumentLists, int timeoutMs)
{
    QTemporaryDir signalDir;
    const QString startFile = signalDir.filePath(QStringLiteral("start"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kStartFileVariable, startFile);

    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &arguments : argumentLists) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(), childRoutineArguments(name, arguments));
        process->waitForStarted();
        processes.push_back(std::move(process));
    }
    // The file's existence is the whole signal, so it stays empty. It is created only after the
    // loop has waited for each start.
    QFile(startFile).open(QIODevice::WriteOnly);

    // One deadline covers all children: with 1000 ms and a first child that takes 700, the second
    // gets at most 300.
    const QDeadlineTimer deadline(timeoutMs);
    QList<ChildResult> results;
    for (const auto &process : processes) {
        ChildResult result;
        // The state is asked first because waitForFinished() returns false for a process that has
        // already ended.
        const bool ended = process->state() == QProcess::NotRunning ||
                           process->waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        if (!ended) {
            process->kill();
            process->waitForFinished();
        }
        result.output = QString::fromLocal8Bit(process->readAll());
        if (ended && process->exitStatus() == QProcess::NormalExit)
            result.exitCode = process->exitCode();
        results << result;
    }
    return results;
}

bool waitForStartSignal()
{
    const QString startFile = qEnvironmentVariable(kStartFileVariable.toLatin1().constData());
    const QDeadlineTimer deadline(60 * 1000);
    // Without the variable the path is empty, and the routine gets false at once instead of after
    // a minute.
    while (!startFile.isEmpty() && !deadline.hasExpired()) {
        if (QFile::exists(startFile))
            return true;
        QThread::msleep(2);
    }
    return false;
}

} // namespace zv::testing
