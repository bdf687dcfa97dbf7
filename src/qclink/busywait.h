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

// How an operation waits: `attempts` tries in a row, about `interval` between two of
// them, spent by `sleep` (empty: the thread sleeps).  Tests install a sleep that only
// counts.  Each wait is spread by a random part, from half the interval to one and a
// half (platform::randomSource()): two programs that collided do not try again in step
// and collide once more.
struct BusyWait {
    int attempts = 40;
    std::chrono::milliseconds interval{100};
    std::function<void(std::chrono::milliseconds)> sleep;
};
// Installs the waiting of every later operation; returns the one before.
BusyWait setBusyWait(BusyWait wait);

// True for the engine's refusal of a file that another process has open exclusively.
bool isDatabaseInUse(const DatabaseError &error);

// Runs attempt, a whole writing operation that writes nothing when it fails.  When it
// runs into a write of another program's transaction (an update conflict, a deadlock or
// a lock conflict, its own transaction rolled back; not a statement that waited its whole
// lock timeout, lockTimeoutSeconds), it waits and runs again, up to
// BusyWait::attempts tries; after the last it throws platform::Error saying in Japanese
// that nothing was written because another program was writing the same data (the
// client's text on the lines below).  Every other error goes to the caller at once.
void retryAfterWriteConflicts(const std::function<void()> &attempt);

// What shows the user that the program works on a database: the busy cursor, which the
// forms install (qclink/forms/busycursor.h); nothing is shown while none is installed.
// Called with true when the work begins and false when it ends.  Returns the one
// installed before.
using BusyIndicator = std::function<void(bool busy)>;
BusyIndicator setBusyIndicator(BusyIndicator indicator);

// Shows the busy indication while it lives: while a connection is open or being opened
// (dbconnection.h), while an AttachmentScope lives and around a whole schema upkeep.
// Nested ones add nothing.  A question asked meanwhile (retryWhileInUse) is shown without
// it, and the forms and messages of a command are shown when no connection is open.
class BusyIndication {
public:
    BusyIndication();
    ~BusyIndication();
    BusyIndication(const BusyIndication &) = delete;
    BusyIndication &operator=(const BusyIndication &) = delete;
};

// Runs attempt until it returns without a FileInUse or an in-use DatabaseError (other
// errors go straight to the caller).  After every round of BusyWait::attempts tries the
// user is asked, naming the file, whether to retry (another round) or cancel, which
// throws platform::Error saying that the operation stopped because the file is in use.
void retryWhileInUse(const QString &file, const std::function<void()> &attempt);

} // namespace zv::qclink
