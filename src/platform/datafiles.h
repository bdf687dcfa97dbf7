#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

namespace zv::platform {

// What the file system tells of a file or folder without reading it: enough to see that
// it was changed, replaced (a save renames a new file into place) or removed since it
// was last looked at.  Times in nanoseconds since the epoch.
struct FileState {
    bool exists = false;
    bool isFolder = false;
    qint64 size = 0;
    qint64 modified = 0; // last change of the content
    qint64 changed = 0;  // last change of the content or of the entry (mode, links, times)
    quint64 inode = 0;
    quint64 device = 0;

    bool operator==(const FileState &) const = default;
};

// The state of `path` now (exists false when there is nothing or it cannot be looked at).
FileState fileState(const QString &path);
// True when a change made a moment after the state was taken could leave the state as it
// is: the file system keeps times only to a tick (a few milliseconds, two seconds on
// some shares), so content read within a tick of its last change may be changed again
// under the same time.  Such a state must not vouch for content kept from it.
bool changedTooRecentlyToTrust(const FileState &state);

// Files of the data folder.  Data folders are often copied from Windows, where file
// names do not depend on letter case: "Plant1.k03" is the file "Plant1.K03".

// The order in which the data folder lists its files: names compared character by
// character after upper-casing each character, ties (names that differ only in case)
// broken by the exact characters, so the order is stable.  Negative, 0 or positive.
int compareFileNamesIgnoringCase(QStringView a, QStringView b);

// The stems of the files in `folder` whose names end with `extension` (".K01"),
// matched without regard to case, in the order above.  A file named only the
// extension (an empty stem) is left out.  A missing folder lists nothing.
QStringList listFileStems(const QString &folder, const QString &extension);
// The same as the files' names ("A.k01"), in the same order.
QStringList listFileNames(const QString &folder, const QString &extension);

// Every file name of `folder` (hidden ones too, no folders), in no particular order.
// A folder is read once and its names kept as long as the folder's own state (its time
// changes whenever a file is added, removed or renamed in it) says nothing changed, so
// that the lists and look-ups of one command, and of commands while the folder stays as
// it is, read it once: listFileStems, listFileNames and resolveDataFile's case-blind
// look-up share it, and so does the search for stale work files (fileio.h).
QStringList listFolderFiles(const QString &folder);

// The path of the file `name` + `extension` in `folder` (which ends with "/"): an
// existing file whose name matches without regard to case when there is one (the first
// in the order above if several do), else folder + name + extension, the path a new
// file gets.  Throws Error with the program's message when `name` cannot be part of a
// path (isSafeFileNameComponent), so no name reaches outside the folder.
QString resolveDataFile(const QString &folder, const QString &name, const QString &extension);

} // namespace zv::platform
