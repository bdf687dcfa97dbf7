#pragma once

#include <QString>
#include <QStringList>

namespace zv::document {

// The data folder: design files, master-data files and simulation files live directly
// in it.  It always ends with the path separator ("/"), so a file of the folder is
// DataPath followed by the file name.  Set by the main window when it starts and when
// the user chooses another folder; empty until then.
extern QString DataPath;

// The extensions of the files the program keeps in the data folder: designs, master
// data and simulation settings.
const QStringList &dataFileExtensions();

// A data folder is opened: temporaries of saves that were cut off and lock files left
// behind by copies of the program that were ended are removed, as far as they are stale
// (platform::removeStaleWorkFiles); those of a copy saving right now stay.
void tidyDataFolder(const QString &folder);

} // namespace zv::document
