#pragma once

namespace zv::qclink::forms {

// Installs the busy cursor (the wait cursor over every window of the program) as the
// indication of database work (setBusyIndicator, qclink/busywait.h): it shows while a
// connection is open, while an opening's attachments are shared and while 合材データ
// opens (from reading the design to the form's first paint), never while a form or a
// question waits for the user.  Each change is passed to the window system at once
// (platform/forms/windowsystem.h): the thread blocks in the database right after, and
// the cursor must show meanwhile.  Call it after the QApplication exists; calling it
// again installs the same.
void installBusyCursor();

} // namespace zv::qclink::forms
