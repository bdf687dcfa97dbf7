#pragma once

namespace zv::testing {

// Stops the database engine's threads and waits until they have left the process.  The
// client's shutdown returns when its threads have finished their work, while each may
// still be ending; the leak checker that stops every thread at the program's end must not
// meet one half gone (its tracer crashes on it).
void endEngineThreadsBeforeLeakCheck();

} // namespace zv::testing
