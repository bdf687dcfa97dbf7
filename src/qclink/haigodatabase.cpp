#include "qclink/haigodatabase.h"

#include "platform/codepage.h"
#include "platform/privatefolder.h"
#include "qclink/busywait.h"
#include "qclink/dbconnection.h"
#include "qclink/dblocation.h"
#include "support/usersettings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>
#include <optional>

namespace zv::qclink {

namespace {

// Where a material table keeps the fields that the row's columns fill.
struct MaterialTable {
    QString table;
    qsizetype recordSize;
    qsizetype nameOffset;
    qsizetype dateOffset;
};

const MaterialTable kAsfalt{QStringLiteral("REKISEIZAIHAIGOU"), kAsfaltRecordSize, 522, 0};
const MaterialTable kKaisituzai{QStringLiteral("KAISITUZAIHAIGOU"), kKaisituzaiRecordSize, 0, 251};
const MaterialTable kTenkazai{QStringLiteral("SAISEITENKAZAIHAIGOU"), kTenkazaiRecordSize, 0, 217};
const MaterialTable kIsiko{QStringLiteral("ISIKOHAIGOU"), kIsikoRecordSize, 0, 439};
const MaterialTable kGanryo{QStringLiteral("GANRYOUHAIGOU"), kGanryoRecordSize, 0, 388};
const MaterialTable kSinkotuzai{QStringLiteral("SINKOTUZAIHAIGOU"), kSinkotuzaiRecordSize, 0, 340};

// The private copy of the sibling database that the reads attach to: attaching writes
// to a database file (its header, at the least), and the sibling product's file must
// stay as it is; a copy is also readable while another program has the file open.  The
// copy is taken again whenever the file differs in size or time from the one copied, or
// its folder (the program's private temporary folder) was removed meanwhile.
class ReadingCopy {
public:
    QString pathFor(const QString &source)
    {
        const QFileInfo info(source);
        // A missing file is attached as it is, which fails (and creates nothing).
        if (!info.isFile())
            return source;
        const QString canonical = info.canonicalFilePath();
        // A file changed shortly before its copy was taken may change again within the
        // resolution of its time stamp: such a copy is not trusted for later reads.
        if (m_dir && canonical == m_source && info.size() == m_size && info.lastModified() == m_modified &&
            m_modified.msecsTo(m_copied) > kSettledMs && QFileInfo::exists(m_copy))
            return m_copy;
        if (!m_dir || !m_dir->isValid()) {
            m_dir.reset();
            m_copy.clear();
            m_dir = std::make_unique<platform::PrivateTempFolder>();
        }
        if (!m_dir->isValid())
            throw platform::Error(
                QStringLiteral("配合設計47のデータベースを読み込むための一時フォルダを作成できません。"));
        if (!m_copy.isEmpty())
            QFile::remove(m_copy);
        m_copy = m_dir->filePath(QStringLiteral("HAIGOURW47-%1.FDB").arg(++m_count));
        m_copied = QDateTime::currentDateTime();
        retryWhileInUse(source, [&] { copy(source, m_copy); });
        m_source = canonical;
        m_size = info.size();
        m_modified = info.lastModified();
        return m_copy;
    }

private:
    static void copy(const QString &source, const QString &target)
    {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw FileInUse(source);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::Error(QStringLiteral("配合設計47のデータベースの写しを作成できません。"));
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 got = in.read(buffer.data(), buffer.size());
            if (got < 0)
                throw FileInUse(source);
            if (got == 0)
                break;
            if (out.write(buffer.constData(), got) != got)
                throw platform::Error(QStringLiteral("配合設計47のデータベースの写しを作成できません。"));
        }
    }

    std::unique_ptr<platform::PrivateTempFolder> m_dir;
    QString m_source;
    QString m_copy;
    qint64 m_size = -1;
    QDateTime m_modified;
    QDateTime m_copied;
    int m_count = 0;
    static constexpr qint64 kSettledMs = 2000;
};

// The file the reads attach to: a file on a database server is read through the server
// itself (the server keeps it; there is no file here to copy), a local one through the
// private copy.
QString readingCopy()
{
    static ReadingCopy copy;
    const QString path = support::GetHaigoDBFileName();
    return isServerPath(path) ? path : copy.pathFor(path);
}

// Every read: an attachment for reading and a read-only transaction.
std::unique_ptr<DbConnection> openForReading()
{
    return OpenDbConnection(readingCopy(), Database::Use::Reading);
}

const QString kName = QStringLiteral("ZAIRYONAME");
const QString kDate = QStringLiteral("SHIKENBI");

QStringList listNames(const QString &table)
{
    QStringList names;
    auto c = openForReading();
    c->query.SQL << QStringLiteral("select distinct ZAIRYONAME from ") + table;
    for (c->query.open(); !c->query.eof(); c->query.next())
        names << c->query.text(kName);
    c->query.close();
    FreeDbConnection(c);
    return names;
}

QStringList listMaterials(const QString &table, std::optional<int> kind = std::nullopt)
{
    QStringList entries;
    auto c = openForReading();
    if (kind) {
        c->query.SQL << QStringLiteral("select * from ") + table +
                            QStringLiteral(" where KUBUN=:A ORDER BY ZAIRYONAME, SHIKENBI");
        c->query.setInteger(QStringLiteral("A"), *kind);
    } else {
        c->query.SQL << QStringLiteral("select * from ") + table + QStringLiteral(" ORDER BY ZAIRYONAME, SHIKENBI");
    }
    for (c->query.open(); !c->query.eof(); c->query.next())
        entries << c->query.text(kName) + QLatin1Char(':') +
                       platform::formatDate(QStringLiteral("yyyy/mm/dd"), c->query.dateTime(kDate));
    c->query.close();
    FreeDbConnection(c);
    return entries;
}

// The test date of an entry: the text read as a short date, the day at 00:00.
platform::DateTime entryDate(const QString &DStr)
{
    QDate date;
    if (!platform::tryParseShortDate(DStr.trimmed(), date))
        throw platform::Error(QStringLiteral("'%1' は正しい日付ではありません。").arg(DStr));
    return platform::dateTimeOf(date);
}

// The record bytes of the first row of an open query: the name and, when the table has
// one, the date from the row's columns, then the BLOB over them.
QByteArray recordOfRow(Query &q, qsizetype recordSize, qsizetype nameOffset, std::optional<qsizetype> dateOffset,
                       const QString &blobColumn)
{
    QByteArray record(recordSize, '\0');
    putPackedText(record, nameOffset, 32, q.bytes(kName));
    if (dateOffset)
        putPackedDate(record, *dateOffset, std::trunc(q.dateTime(kDate)));
    const QByteArray blob = q.blob(blobColumn, recordSize);
    std::copy(blob.begin(), blob.end(), record.begin());
    return record;
}

// The record of a material: the first row of the name on that day (and of that kind),
// else the latest row of the name.  Empty bytes when nothing was read.
QByteArray readMaterial(const MaterialTable &t, const QString &S, const QString &DStr,
                        std::optional<int> kind = std::nullopt)
{
    if (S.isEmpty() || DStr.isEmpty())
        return QByteArray();
    const platform::DateTime day = entryDate(DStr);
    auto c = openForReading();
    Query &q = c->query;
    // The whole day: a test row may carry a time of day.
    q.SQL << QStringLiteral("select * from ") + t.table +
                 QStringLiteral(" where ZAIRYONAME=:A and SHIKENBI>=:B and SHIKENBI<:D") +
                 (kind ? QStringLiteral(" and KUBUN=:C") : QString()) + QStringLiteral(" order by SHIKENBI");
    q.setText(QStringLiteral("A"), S);
    q.setDateTime(QStringLiteral("B"), day);
    q.setDateTime(QStringLiteral("D"), day + 1);
    if (kind)
        q.setInteger(QStringLiteral("C"), *kind);
    q.open();
    if (q.eof()) {
        q.close();
        q.SQL = QStringList{QStringLiteral("select * from ") + t.table +
                            QStringLiteral(" where ZAIRYONAME=:A order by SHIKENBI DESC")};
        q.clearParams();
        q.setText(QStringLiteral("A"), S);
        q.open();
    }
    QByteArray record;
    if (!q.eof())
        record = recordOfRow(q, t.recordSize, t.nameOffset, t.dateOffset, QStringLiteral("DATA"));
    q.close();
    FreeDbConnection(c);
    return record;
}

QByteArray readStandard(const QString &table, qsizetype recordSize, const QString &S)
{
    if (S.isEmpty())
        return QByteArray();
    auto c = openForReading();
    Query &q = c->query;
    q.SQL << QStringLiteral("select * from ") + table + QStringLiteral(" where ZAIRYONAME=:A");
    q.setText(QStringLiteral("A"), S);
    q.open();
    QByteArray record;
    if (!q.eof())
        record = recordOfRow(q, recordSize, 0, std::nullopt, QStringLiteral("KIKAKU"));
    q.close();
    FreeDbConnection(c);
    return record;
}

} // namespace

QStringList RKMakeList()
{
    return listNames(QStringLiteral("HAIGORYUDO"));
}

QStringList KKMakeList()
{
    return listNames(QStringLiteral("KONGOUKIKAKU"));
}

QStringList ASMakeList()
{
    return listMaterials(kAsfalt.table);
}

QStringList KaiMakeList()
{
    return listMaterials(kKaisituzai.table);
}

QStringList SaitenMakeList()
{
    return listMaterials(kTenkazai.table);
}

QStringList IShikoMakeList()
{
    return listMaterials(kIsiko.table);
}

QStringList GanryoMakeList()
{
    return listMaterials(kGanryo.table);
}

QStringList KotsuzaiMakeList(int N)
{
    return listMaterials(kSinkotuzai.table, N);
}

TAllData ReadAsfaltData(const QString &S, const QString &DStr)
{
    return unpackAsfalt(readMaterial(kAsfalt, S, DStr));
}

TKaiAllData ReadKaisituzaiData(const QString &S, const QString &DStr)
{
    return unpackKaisituzai(readMaterial(kKaisituzai, S, DStr));
}

TTenAllData ReadTenkazaiData(const QString &S, const QString &DStr)
{
    return unpackTenkazai(readMaterial(kTenkazai, S, DStr));
}

TShikoAllData ReadIsikoData(const QString &S, const QString &DStr)
{
    return unpackIsiko(readMaterial(kIsiko, S, DStr));
}

TGanAllData ReadGanryoData(const QString &S, const QString &DStr)
{
    return unpackGanryo(readMaterial(kGanryo, S, DStr));
}

TDataAll ReadSinkotuzaiData(const QString &S, const QString &DStr, int Mode)
{
    return unpackSinkotuzai(readMaterial(kSinkotuzai, S, DStr, Mode));
}

TIRyudoKikaku ReadRyudoKikakuData(const QString &S)
{
    return unpackRyudoKikaku(readStandard(QStringLiteral("HAIGORYUDO"), kRyudoKikakuRecordSize, S));
}

TIKongoukikaku ReadKongouKikakuData(const QString &S)
{
    return unpackKongouKikaku(readStandard(QStringLiteral("KONGOUKIKAKU"), kKongouKikakuRecordSize, S));
}

} // namespace zv::qclink
