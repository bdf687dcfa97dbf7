#pragma once

#include <QString>

// The program's settings (string values under "\Software\kelvoro", kept by the
// platform's settings store) and the file locations built from them.
namespace zv::support {

// The value Name; the empty text when it does not exist.  Names ignore letter case.
QString ReadRegString(const QString &Name);
// Creates or replaces the value Name.  A value that cannot be stored on disk is still
// seen by later reads of this run, and the user is told that the settings file could
// not be saved (platform::SettingsStore::write).
void WriteRegString(const QString &Name, const QString &Value);
// True when the value Name was ever written, even with the empty text.
bool RegValueExists(const QString &Name);

// "rw47passdata", the separator and "RW47.FDB"; a folder that ends with the separator
// gets no second one.
QString GetQCDBFileName();
// "HaigoDataPath47" with one separator and "HAIGOURW47.FDB"; the empty text when the
// setting is empty (no database folder chosen).
QString GetHaigoDBFileName();

// The folder number of the user's documents folder.
constexpr int CSIDL_PERSONAL = 5;

// The path of a shell folder, without a trailing separator.  Only the documents
// folder is known (the home folder stands in when the system names none); any other
// number gives the empty text.
QString GetSpecialFolder(int CSIDL);

} // namespace zv::support
