#pragma once

#include <QString>

namespace zv::document {

// The data folder: design files, master-data files and simulation files live directly
// in it.  It always ends with the path separator ("/"), so a file of the folder is
// DataPath followed by the file name.  Set by the main window when it starts and when
// the user chooses another folder; empty until then.
extern QString DataPath;

} // namespace zv::document
