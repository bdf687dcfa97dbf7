#pragma once

#include "platform/error.h"

#include <QString>

#include <chrono>
#include <functional>

// Waiting for a database file that another program holds.  The embedded engine shares a
// file between processes, but a program running the engine in its exclusive mode (or an
// older copy of this one) keeps every other process out while it has the file open.
// Such a refusal is not a fault of the file: the operation waits a little, tries again
// and finally asks the user whether to try once more or give up.
namespace zv::qclink {

class DatabaseError;

// Thrown by an attempt when the file it needs is held by another program.
class FileInUse : public platform::Error {
public:
    using platform::Error::Error;
};

// How an operation waits: `attempts` tries in a row, `interval` between two of them,
// spent by `sleep` (empty: the thread sleeps).  Tests install a sleep that only counts.
struct BusyWait {
    int attempts = 40;
    std::chrono::milliseconds interval{100};
    std::function<void(std::chrono::milliseconds)> sleep;
};
// Installs the waiting of every later operation; returns the one before.
BusyWait setBusyWait(BusyWait wait);

// True for the engine's refusal of a file that another process has open exclusively.
bool isDatabaseInUse(const DatabaseError &error);

// For an operation that ran into a write of another program's transaction (an update
// conflict or a lock conflict, its own transaction rolled back): counts the try and, while
// tries remain (BusyWait::attempts), waits and returns true for the caller to run the
// whole operation again.  False for every other error.
bool waitAfterWriteConflict(const DatabaseError &error, int &tries);
// After the last try of an operation that ran into writes of another program: throws
// platform::Error saying in Japanese that nothing was written because another program
// was writing the same data (the client's text on the lines below).  Any other error is
// thrown again as it is.
[[noreturn]] void giveUpAfterWriteConflict(const DatabaseError &error);

// Runs attempt until it returns without a FileInUse or an in-use DatabaseError (other
// errors go straight to the caller).  After every round of BusyWait::attempts tries the
// user is asked, naming the file, whether to retry (another round) or cancel, which
// throws platform::Error saying that the operation stopped because the file is in use.
void retryWhileInUse(const QString &file, const std::function<void()> &attempt);

} // namespace zv::qclink
