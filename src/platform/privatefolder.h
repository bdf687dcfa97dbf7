#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

// Work files that belong to one copy of the program alone (the private copy of a database
// that an import reads) live in a folder of that copy in the system's temporary folder,
// "<temp>/<application name>-XXXXXX".  The folder goes with its object; a copy of the
// program that is killed or crashes cannot remove it, so every such folder holds a lock
// file "owner.lock" naming its copy (process number and program) for as long as the copy
// runs, and the next start of the program removes the folders whose copy ended
// (removeLeftoverPrivateFolders).
namespace zv::platform {

class PrivateTempFolder {
public:
    // Makes the folder and takes its lock; isValid() tells whether both succeeded.
    PrivateTempFolder();
    // Removes the folder with everything in it.
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder &) = delete;
    PrivateTempFolder &operator=(const PrivateTempFolder &) = delete;

    // True while the folder exists and is this copy's (false too when something else
    // removed it meanwhile: a new object is then needed).
    bool isValid() const;
    QString path() const;
    QString filePath(const QString &name) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QLockFile> m_owner; // released before the folder goes
};

// Removes, with everything in them, the private folders of copies of the program that
// ended: folders of this user in the temporary folder named as PrivateTempFolder names
// them whose lock names a process that no longer runs this program (a process number
// taken over by another program counts as ended), or is ownerless (removeOwnerlessLock,
// platform/fileio.h), or is missing while nothing in the folder changed for ten minutes
// (a copy ended between making the folder and its lock, or a copy of a version that kept
// no lock).  The folder of a copy that runs is never touched, this one's included.
// Returns the number of folders removed.
int removeLeftoverPrivateFolders();

} // namespace zv::platform
