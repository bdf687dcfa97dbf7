#pragma once

namespace zv::app {

// Puts in place what the program's forms and logic reach through services at run time:
// font substitutions, Qt's Japanese translations, the random seed, the widget dialogs,
// the printer metrics, the own preview's printers and the master-data import; the end of
// the run on SIGTERM, SIGINT and SIGHUP (platform/runending.h); and removes
// the private temporary folders of copies of the program that ended.  Called once by
// main() after the application object exists.
void installStartupServices();

} // namespace zv::app
