#include "qclink/haigodatabase.h"

#include "platform/codepage.h"
#include "qclink/dbconnection.h"
#include "support/usersettings.h"

#include <cmath>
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

const QString kName = QStringLiteral("ZAIRYONAME");
const QString kDate = QStringLiteral("SHIKENBI");

QStringList listNames(const QString &table)
{
    QStringList names;
    auto c = OpenDbConnection(support::GetHaigoDBFileName());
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
    auto c = OpenDbConnection(support::GetHaigoDBFileName());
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
    auto c = OpenDbConnection(support::GetHaigoDBFileName());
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
    auto c = OpenDbConnection(support::GetHaigoDBFileName());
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
