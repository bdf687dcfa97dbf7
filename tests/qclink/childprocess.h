#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// This test program started once more as a child process (a routine of
// harness/childprocess.h) that does one job on the quality-control database in a
// folder, so that a test can kill it half-way or run two copies of the program against
// one file.  The child shares the parent's lock folder of the database engine (as copies
// of the program on one machine do) unless it is given one of its own: a child killed
// while the engine holds one of the locks of that folder leaves it held for every later
// process, which would stop the test.  It sets "rw47passdata" to the folder in its own
// settings, does the job instead of the tests (answering "再試行" whenever it finds the
// file in use) and ends with exit code 0 when the job succeeded, 1 (message on standard
// error) when it failed.
//
// Jobs:
//   "upkeep"                the schema upkeep of the mix registration (creates the file)
//   "register <n> <prefix>" n rounds of: register the mix "<prefix><round>", then list
//                           the mixes and check that it is there
//   "announce"              the upkeep (creating the file) and a listing with a notice of
//                           the first attachment installed: writes when it was told,
//                           "start after 0, end after 1; <n> in all"
//   "hold [path]"           opens a connection to the database (or the file at path),
//                           writes "holding" and keeps it until its standard input ends
//                           (release())
namespace qclinktest {

class ChildProcess {
public:
    ChildProcess(const QString &folder, const QStringList &job, const QString &lockFolder = QString());
    // Kills a child still running and removes its private home folder.
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Waits until the child is about to start its job; false when it ended before.
    bool waitUntilStarted(int timeoutMs = 60000);
    // Waits for the next line of the child's output; true when it is `line`.
    bool waitForLine(const QByteArray &line, int timeoutMs = 60000);
    // Ends the child's standard input and waits for its end (finish()).
    int release();
    bool running();
    // Waits at most timeoutMs for the end of the child; true when it ended.
    bool waitForEnd(int timeoutMs);
    // Ends the child at once (SIGKILL) and waits for it.
    void kill();
    // Waits for the end of the child (at most timeoutMs) and gives its exit code, -1 when
    // it did not end normally; its standard error goes to the test's output.
    int finish(int timeoutMs = 60000);

private:
    // The next line of the output that starts so; empty when the child ended first.
    QByteArray nextLineStartingWith(const QByteArray &start, int timeoutMs);

    QProcess m_process;
    QString m_home;
};

} // namespace qclinktest
