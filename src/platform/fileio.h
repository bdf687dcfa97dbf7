#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

class QLockFile;

#include <functional>

namespace zv::platform {

// What was being done to a file when it failed; it picks the message's first sentence.
enum class FileAction { Read, Write, Remove };

// The message for a failed file operation, all in Japanese: what failed, on which file,
// and why.  `code` is the system's error number (errno) of the failing call, 0 when not
// known; the reason is taken from it (disk full, no permission, folder missing,
// read-only, ...) and, where it tells nothing, from the state of the file's folder.
QString fileErrorMessage(FileAction action, const QString &path, int code);
// Why a file operation failed, as one Japanese sentence (the second part of
// fileErrorMessage).
QString fileFailureReason(FileAction action, const QString &path, int code);

// The whole content of a file; raises Error with fileErrorMessage when the file cannot
// be opened or read.
QByteArray readFileBytes(const QString &path);

// Writes bytes as the whole new content of a file through a temporary file that is
// renamed into place, so a failure never leaves a half-written file; raises Error with
// fileErrorMessage when it fails (the old file is then left as it was, byte for byte).
// The temporary ("<file>.zvtmp~XXXXX", made anew beside the file) is written with the
// system's own calls, every one checked, so a write that runs short of room (a full disk
// or quota, a file-size limit: told as a full disk) fails however little was missing;
// it is synced to the disk before the rename, which happens only when all of it was
// written, and takes over the old file's permissions.  A file its owner may not write
// (read-only, chmod a-w), or this user may not write, is refused and stays as it is, as
// the system refuses writing into it.  A chain of symbolic links is followed to the file
// at its end, which gets the new content; every link stays a link.  The folder is synced
// after the rename.  Every file the program writes goes through here (through
// XmlDocument::save, writeTextFile, the settings store and the exports).  Afterwards
// stale temporaries of files with the same extension in that folder are removed
// (removeStaleWorkFiles), by the first save of that kind into the folder and then at
// most once a minute.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// The folders of files written by a command that writes many (the copy of a data folder),
// each synced once when the command is done rather than after each file: every file is
// still synced before its rename.  The folders are synced by syncAll() or when the object
// ends, also after a failure (what was written by then lasts).
class DeferredFolderSyncs {
public:
    DeferredFolderSyncs();
    ~DeferredFolderSyncs();
    DeferredFolderSyncs(const DeferredFolderSyncs &) = delete;
    DeferredFolderSyncs &operator=(const DeferredFolderSyncs &) = delete;

    // A folder to sync (a folder the command made, so that its entry in its parent lasts:
    // add the parent).  The encoded form is the file system's name.
    void add(const QString &folder);
    void add(const QByteArray &encodedFolder);
    void syncAll();

private:
    QSet<QByteArray> m_folders;
};

// writeFileAtomically with the sync of the file's folder left to `folderSyncs`.
void writeFileAtomically(const QString &path, const QByteArray &bytes, DeferredFolderSyncs &folderSyncs);

// Removes a file; raises Error with fileErrorMessage when it cannot.
void removeFile(const QString &path);

// For tests: a function asked before each read, write and removal of the routines above,
// and before a DataFileLock makes its lock file (as a write of the lock file), with the
// action and path; an error number other than 0 makes the operation fail with it, as a
// full disk or a refused write would.  An empty function (the default) injects nothing.
// Returns the one before.
using FileFaultInjector = std::function<int(FileAction action, const QString &path)>;
FileFaultInjector setFileFaultInjector(FileFaultInjector injector);

// For tests: a function told of every sync the writer makes, after it was made: the file
// (the temporary, before its rename) or the folder, as the file system names it.  An empty
// function (the default) is told nothing.  Returns the one before.
enum class SyncKind { File, Folder };
using SyncObserver = std::function<void(SyncKind kind, const QByteArray &path)>;
SyncObserver setSyncObserver(SyncObserver observer);

// --- work files beside the data files ---
//
// The atomic writer's temporary is a named file beside its target, "<target>.zvtmp~XXXXX"
// (the program's mark and five letters or digits), and a copy of the program that is
// ended between writing and renaming leaves it behind.  Only names with that mark count:
// a file a person keeps beside a data file ("<file>.backup", "<file>.old123") is no
// temporary, whatever its shape.  A lock file "<target>.lock" guards a file while one copy
// of the program reads and rewrites it.  Neither is a data file: listings leave them
// out and copies of a folder skip them.

// True for the name of a temporary or lock file of a data file whose name ends with one
// of `extensions` (".K03"; compared without regard to case, as the data folder does).
bool isWorkFileName(QStringView name, const QStringList &extensions);

// Removes from `folder` the temporaries and lock files of data files ending with one of
// `extensions` that are stale: last written longer ago than a save of another running
// copy can take (ten minutes), so a temporary that a second copy of the program is
// writing right now is never taken from under it.  Files that cannot be removed stay.
// Returns the number removed.
int removeStaleWorkFiles(const QString &folder, const QStringList &extensions);

// A lock file still empty five seconds after it was last written has no owner: a copy of
// the program writes its process number and program name into a lock at once after
// making it, so a lock that stays empty was left by a copy ended in between, and no later
// copy could ever tell that its maker ended.  Removes such a lock so that the next try
// takes it.  Copies removing it at once take turns (a second lock, "<lock>.rmlock"), each
// looking again under that turn, so a lock another copy made anew meanwhile is never
// removed; nor is a lock whose maker still holds it open (a copy that was only slow to
// write its name).  True when it was removed.  Every lock of the program (data files, the
// quality-control database's creation, private folders) follows this rule.
bool removeOwnerlessLock(const QString &lockPath);

// Why a lock file could not be made, as one Japanese sentence.  QLockFile tells no reason
// (with a full disk it makes the file and then fails to write its owner into it), so the
// reason is taken from `code`, the error number after the attempt, when that tells a full
// disk or quota (ENOSPC, EDQUOT), and otherwise from the state of the lock's folder:
// missing, read-only, full (no free block), not writable.
QString lockFailureReason(const QString &lockPath, int code);

// Holds the lock file of a data file while it lives, so that one copy of the program at a
// time reads and rewrites that file (another copy saving the same file meanwhile would
// otherwise lose one of the two changes).  Waits a few seconds for another copy to
// finish; a lock left by a copy that ended without removing it (its process is gone, the
// lock is older than any save takes, or it is ownerless: removeOwnerlessLock) is taken
// over.  Throws Error with a Japanese
// message when the lock cannot be taken: in use, or the lock file cannot be made and why
// (lockFailureReason).  Hold it only around the read and the write.
class DataFileLock {
public:
    explicit DataFileLock(const QString &path);
    ~DataFileLock();
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    // The lock file of a data file: path + ".lock".
    static QString lockPath(const QString &path);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace zv::platform
