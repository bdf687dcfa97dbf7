#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace zv::testing {

// Makes the process `p` starts next end with the test program, however that ends: an
// abort, an uncaught exception or a signal runs no destructor that could stop it, and a
// server left running holds its port and folder for good.  The kernel kills the child
// when the thread that started it ends, so start it from the main thread (or one that
// outlives it).  A child whose parent is already gone when it gets here ends at once.
inline void endWithParent(QProcess &p)
{
    const pid_t parent = ::getpid();
    p.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
}

} // namespace zv::testing
