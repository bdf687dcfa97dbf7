#include "qclink/clientsignals.h"

#include "platform/runending.h"

#include <ibase.h>

#include <cstdio>

namespace zv::qclink {

namespace {

// The client asks before a shutdown; a non-zero answer declines it.  Only the shutdown of
// its signal handler is declined: the one at the process's exit detaches what is left.
int declineSignalShutdown(const int reason, const int /*mask*/, void * /*arg*/)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

void endAttachments()
{
    // Waits at most two seconds for the client's threads.
    fb_shutdown(2000, fb_shutrsn_app_stopped);
}

} // namespace

void leaveSignalsToProgram()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ISC_STATUS_ARRAY status;
    if (fb_shutdown_callback(status, declineSignalShutdown, fb_shut_confirmation, nullptr) != 0)
        std::fprintf(stderr, "Zelvaria: the database client does not leave the end signals to the program.\n");
    platform::atForcedEnd(endAttachments);
}

} // namespace zv::qclink
