#pragma once

// The Firebird client library has a handler of its own for SIGINT and SIGTERM, put in
// place at its first use: it shuts every attachment of the process down and leaves the
// program running with a dead link, whose every later command fails as a lost
// connection.  The program ends its run itself on these signals (platform/runending.h,
// caught from start-up on, before the client's first use), closing its forms and
// detaching as they end.
namespace zv::qclink {

// Declines the client's shutdown on a signal, whatever the order in which the handlers
// came (the link keeps working until the program detaches), and has a forced end of the
// run (platform::atForcedEnd) end the client's attachments, so that a server sees them
// go.  Called once at start-up.
void leaveSignalsToProgram();

} // namespace zv::qclink
