#include "platform/settings.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

namespace zv::platform {

namespace {

// File layout: a header line naming the key, then one "name=value" line per value,
// UTF-8.  Backslash escapes keep every text on one line: \\ \n \r \t \0, and in names
// also \= (and a leading \[ \; so that a name never looks like a header or a comment).
const QString kHeader = QStringLiteral("[Software\\kelvoro]");

void appendEscaped(QString &out, const QString &text, bool isName)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\0':
            out += QLatin1String("\\0");
            break;
        case u'=':
            if (isName)
                out += QLatin1Char('\\');
            out += c;
            break;
        case u'[':
        case u';':
            if (isName && i == 0)
                out += QLatin1Char('\\');
            out += c;
            break;
        default:
            out += c;
        }
    }
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar e = text.at(++i);
        switch (e.unicode()) {
        case u'n':
            out += QLatin1Char('\n');
            break;
        case u'r':
            out += QLatin1Char('\r');
            break;
        case u't':
            out += QLatin1Char('\t');
            break;
        case u'0':
            out += QChar(u'\0');
            break;
        default:
            out += e;
        }
    }
    return out;
}

// Index of the first "=" that is not escaped, -1 when there is none.
qsizetype separatorOf(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('\\'))
            ++i;
        else if (line.at(i) == QLatin1Char('='))
            return i;
    }
    return -1;
}

} // namespace

SettingsStore &SettingsStore::instance()
{
    static SettingsStore store(defaultFilePath());
    return store;
}

QString SettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kelvoro/settings.ini");
}

SettingsStore::SettingsStore(QString filePath) : m_filePath(std::move(filePath))
{
    load();
}

void SettingsStore::setFilePath(const QString &filePath)
{
    // Writes held back by a batch belong to the file they were made for.
    flushPending();
    m_filePath = filePath;
    load();
}

int SettingsStore::slotOf(const QString &name)
{
    const auto known = m_bySpelling.constFind(name);
    if (known != m_bySpelling.cend())
        return known.value();
    const QString folded = name.toCaseFolded();
    int slot = m_byFoldedName.value(folded, -1);
    if (slot < 0) {
        slot = int(m_entries.size());
        m_entries.push_back(Entry{name, QString(), false});
        m_byFoldedName.insert(folded, slot);
    }
    m_bySpelling.insert(name, slot);
    return slot;
}

QString SettingsStore::read(const QString &name)
{
    return m_entries[size_t(slotOf(name))].value;
}

bool SettingsStore::exists(const QString &name)
{
    return m_entries[size_t(slotOf(name))].present;
}

bool SettingsStore::write(const QString &name, const QString &value)
{
    // Another running copy of the program may have written since we loaded; take its
    // values in first so that this write does not undo them.  Within a batch only the
    // first write does: a reload would drop the values held back since.
    if (m_pending.empty())
        reloadIfChangedOnDisk();
    assign(name, value);
    ++s_generation;
    if (m_batchDepth > 0) {
        m_pending.emplace_back(name, value);
        return true;
    }
    return save();
}

void SettingsStore::assign(const QString &name, const QString &value)
{
    Entry &e = m_entries[size_t(slotOf(name))];
    if (!e.present)
        e.name = name;
    e.value = value;
    e.present = true;
}

SettingsStore::Batch::Batch(SettingsStore &store) : m_store(store)
{
    ++m_store.m_batchDepth;
}

SettingsStore::Batch::~Batch()
{
    m_store.endBatch();
}

void SettingsStore::endBatch()
{
    if (--m_batchDepth == 0)
        flushPending();
}

void SettingsStore::flushPending()
{
    if (m_pending.empty())
        return;
    if (reloadIfChangedOnDisk()) {
        // The batch's values go over what the other copy wrote.
        for (const auto &[name, value] : m_pending)
            assign(name, value);
        ++s_generation;
    }
    m_pending.clear();
    save();
}

void SettingsStore::load()
{
    m_entries.clear();
    m_byFoldedName.clear();
    m_bySpelling.clear();
    ++s_generation;

    QFile file(m_filePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            // A file edited by hand may end its lines with CR LF; a CR of a value itself
            // is always written escaped.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.isEmpty() || line.front() == QLatin1Char('[') || line.front() == QLatin1Char(';'))
                continue;
            const qsizetype eq = separatorOf(line);
            if (eq < 0)
                continue;
            const QString name = unescape(line.first(eq));
            Entry &e = m_entries[size_t(slotOf(name))];
            e.name = name;
            e.value = unescape(line.sliced(eq + 1));
            e.present = true;
        }
    }
    rememberFileState();
}

void SettingsStore::rememberFileState()
{
    const QFileInfo info(m_filePath);
    m_fileTime = info.exists() ? info.lastModified() : QDateTime();
    m_fileSize = info.exists() ? info.size() : -1;
}

bool SettingsStore::reloadIfChangedOnDisk()
{
    const QFileInfo info(m_filePath);
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (time == m_fileTime && size == m_fileSize)
        return false;
    load();
    return true;
}

bool SettingsStore::save()
{
    QString text = kHeader + QLatin1Char('\n');
    for (const Entry &e : m_entries) {
        if (!e.present)
            continue;
        appendEscaped(text, e.name, true);
        text += QLatin1Char('=');
        appendEscaped(text, e.value, false);
        text += QLatin1Char('\n');
    }
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // Written whole or not at all, as every data file: a disk without room for all of it
    // leaves the file as it was.
    QString failure;
    try {
        writeFileAtomically(m_filePath, text.toUtf8());
    } catch (const Error &e) {
        failure = e.message();
    }
    rememberFileState();
    if (!failure.isEmpty())
        tellWriteFailure(failure);
    return failure.isEmpty();
}

void SettingsStore::tellWriteFailure(const QString &message) const
{
    // Told as any file that cannot be saved, in a message box; this may run as a batch
    // ends (in a destructor), so nothing is thrown from here.  Without a dialog service
    // (a test or a fuzz target that installed none) there is no one to tell.
    if (!dialogServiceInstalled())
        return;
    try {
        showError(message +
                  QStringLiteral("\n変更した設定はこのプログラムを終了するまで使われますが、次の起動には残りません。"));
    } catch (const std::exception &) {
        // a scripted dialog service that cannot answer: the value stays in memory anyway
    }
}

} // namespace zv::platform
