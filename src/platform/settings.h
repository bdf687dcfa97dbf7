#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace zv::platform {

// The per-user settings of the program: string values under one key, kept in a small
// text file under the user's configuration folder.
//
// Value names are compared without regard to letter case ("RoundON" and "roundon" name
// one value; the file keeps the spelling of the first write).  Values are stored and
// returned verbatim; an absent value reads as the empty text.  The whole file is held
// in memory, so a read is a hash lookup; a write updates memory first (the next read
// sees it) and then rewrites the file through a temporary file renamed into place.
// A command that writes many values holds a Batch meanwhile: its writes update memory
// only, and the file is rewritten once when the batch ends.
//
// The store is used from the user-interface thread only.
class SettingsStore {
public:
    // The store of the program, on the default file (see defaultFilePath()).
    static SettingsStore &instance();

    // <config folder>/kelvoro/settings.ini
    static QString defaultFilePath();

    explicit SettingsStore(QString filePath);

    QString filePath() const { return m_filePath; }
    // Forgets the values in memory and reads them from another file (which need not exist).
    void setFilePath(const QString &filePath);

    QString read(const QString &name);
    bool exists(const QString &name);
    // False when the file could not be written; the value is kept in memory anyway, and
    // the user is told in a message box (platform::dialogs(); nothing without a dialog
    // service) as for any file that cannot be saved.  Within a batch the file is written
    // when the batch ends, and the result is true; a failure then is told the same way.
    bool write(const QString &name, const QString &value);

    // The writes while a Batch lives (batches nest: the outermost counts) are written to
    // the file together when it ends.  Values another copy of the program wrote to the
    // file meanwhile are taken in first, as by a single write, and the batch's own
    // values are put over them.
    class Batch {
    public:
        explicit Batch(SettingsStore &store = instance());
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        SettingsStore &m_store;
    };

    // Increased by every write and every reload, so that a caller may keep a value it
    // derived from a setting until the generation changes.
    static quint64 generation() { return s_generation; }

private:
    struct Entry {
        QString name; // spelling of the first write, for the file
        QString value;
        bool present = false;
    };

    int slotOf(const QString &name);
    void assign(const QString &name, const QString &value);
    void endBatch();
    // Writes the values a batch held back (after taking in another copy's).
    void flushPending();
    void load();
    // True when the file changed since it was read or written, and was read again.
    bool reloadIfChangedOnDisk();
    // Writes the file; a failure is told (tellWriteFailure).
    bool save();
    void tellWriteFailure(const QString &message) const;
    void rememberFileState();

    QString m_filePath;
    std::vector<Entry> m_entries;
    QHash<QString, int> m_byFoldedName;
    // Every spelling asked for so far, to its slot: a repeated read needs no case folding.
    QHash<QString, int> m_bySpelling;
    QDateTime m_fileTime;
    qint64 m_fileSize = -1;
    // The open batches and the writes they hold back, in order.
    int m_batchDepth = 0;
    std::vector<std::pair<QString, QString>> m_pending;

    static inline quint64 s_generation = 0;
};

} // namespace zv::platform
