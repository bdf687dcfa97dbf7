#pragma once

#include <QString>

namespace zv::mainwindow {

// The idle viewer ("fView"): created at start-up and shown by no command.  Its button
// shows the data folder's stone-powder file "isiko1.Z04" as an XML document.

// The file's name within the data folder.
QString IdleViewerFileName();
// The text of that document as the viewer shows it.  Throws platform::Error with a
// Japanese message when the file is missing, unreadable or not XML.
QString IdleViewerText();

} // namespace zv::mainwindow
