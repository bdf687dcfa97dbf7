#pragma once

namespace zv::ownpreview::forms {

// Installs the own preview's printer service over the system's printers (the printer
// chosen by name, portrait, printing each page at the printable area's corner).  Without an installed printer it
// reports none.  Call once at start.
void installOwnPrinter();

} // namespace zv::ownpreview::forms
