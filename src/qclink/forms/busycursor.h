#pragma once

namespace zv::qclink::forms {

// Installs the busy cursor (the wait cursor over every window of the program) as the
// indication of database work (setBusyIndicator, qclink/busywait.h): it shows while a
// connection is open or an opening's attachments are shared, never while a form or a
// question waits for the user.  Call it after the QApplication exists; calling it again
// installs the same.
void installBusyCursor();

} // namespace zv::qclink::forms
