#pragma once

// Two copies of the program may work on one data folder (a shared folder, the program
// started twice).  Three rules keep their saves from losing each other's work:
// - a save that reads, checks and rewrites a file holds "<file>.lock" meanwhile
//   (platform::DataFileLock, platform/fileio.h); reads alone take no lock;
// - a save writes only when the parts it replaces are as this copy read them (the
//   FileStamp below), otherwise it asks before overwriting (saveAskingWhenChanged); a
//   file this copy did not read (a new design or plant given the name of an existing
//   one) counts as changed; a delete likewise, and the delete the user then agrees to
//   is checked again under the lock against what the question was about, so a change
//   made while the question was open is asked about again (MasterObject::
//   DeleteDataAsAsked, TZairyo::DeleteOneDataAsAsked);
// - temporaries and lock files left by an ended copy are removed when they are stale,
//   on opening a data folder (document::tidyDataFolder) and on saving into it (the first
//   save of a kind, then at most once a minute), and are never listed as data files.

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace zv::document {

// What this copy of the program last read from, or wrote to, a data file, so that a save
// can tell whether another copy (the program started twice, a colleague on a shared
// folder) changed the file meanwhile.  The content is kept as fingerprints of its parts:
// the whole file under the part "", or, for a material, its header under "" and the sets
// of each test date under their own part, since a set of another date saved by another
// copy is kept by a save and is no conflict.
struct FileStamp {
    QString path;                    // empty: nothing is known of the file
    QMap<QString, QByteArray> parts; // part -> fingerprint of its content; none: no file

    bool isOf(const QString &file) const { return !path.isEmpty() && path == file; }
};

// What an object knows of its file, held so that it does not count when two objects are
// compared for their content: two designs that would write the same file are equal
// whatever each read.
struct KnownStamp {
    FileStamp stamp;
    friend bool operator==(const KnownStamp &, const KnownStamp &) { return true; }
};

// What an object last read from, or wrote to, its file: the path and the bytes, held as
// KnownStamp is.  A save compares the file's bytes with them and fingerprints the parts
// (FileStamp) only when they differ, so that reading and writing a file fingerprint
// nothing and parse it no more than once.
struct KnownContent {
    QString path; // empty: nothing is known of the file
    QByteArray bytes;

    bool isOf(const QString &file) const { return !path.isEmpty() && path == file; }
    friend bool operator==(const KnownContent &, const KnownContent &) { return true; }
};

// The fingerprint of some content (SHA-256).
QByteArray fingerprint(QByteArrayView content);
// The stamp of a file's whole content.
FileStamp wholeFileStamp(const QString &path, QByteArrayView content);
// True when one of the parts `keys` differs between the two stamps (a part one of them
// lacks differs from any the other has).
bool partsDiffer(const FileStamp &before, const FileStamp &now, const QStringList &keys);

// The question when a file changed since this copy read it: "他で変更されています。上書きしますか？".
QString changedElsewhereQuestion();
// The question before a delete would remove values another copy changed since this copy
// read them: "他で変更されています。削除しますか？".
QString changedElsewhereDeleteQuestion();
// The question when a new object (or one read from another file) is saved under the
// name of a file it never read: "「name」はすでにあります。置き換えますか？".
QString nameTakenQuestion(const QString &name);

// Where the values the user typed stay after a save that failed.
enum class TypedValuesKept {
    InForm,       // the form that saves stays open with them ("フォーム")
    InOpenDesign, // the design open in the main window holds them, unsaved
};

// The message of a save of `path` that failed with `failure` (what failed, on which file,
// why and what to do): the failure and a last line of what stays, "「<file>」の内容は
// そのままです。" (or, when there was no file, that none was made) and where the typed
// values are, "入力した値はフォームに残っています。".  A failed save changes nothing of
// the file: it is written whole or not at all (platform::writeFileAtomically).
QString failedSaveMessage(const QString &failure, const QString &path, bool fileWasThere, TypedValuesKept kept);

// A save that may find its file changed by another copy of the program: `tryWrite`
// writes unless the file changed since it was read (then it returns false and writes
// nothing); the user is then asked `question` (changedElsewhereQuestion, or
// nameTakenQuestion for a file the object never read), and Yes runs `overwrite`, No
// keeps the file there.  True when the file was written.  A save that fails raises its
// platform::Error again with what stays (failedSaveMessage for `path`).
bool saveAskingWhenChanged(const QString &path, TypedValuesKept kept, const std::function<bool()> &tryWrite,
                           const std::function<void()> &overwrite,
                           const QString &question = changedElsewhereQuestion());

} // namespace zv::document
