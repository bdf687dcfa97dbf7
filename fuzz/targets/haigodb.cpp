// The sibling mix-design database "HAIGOURW47.FDB" as the registration forms import from
// it: its listing (names and test dates of the material rows, names of the standards)
// and the rows the import then reads.  The file is created once per process with the
// tables and columns of that program; each input replaces its rows with rows read from
// the input, one after another:
//   table  one byte: the five material tables, the new aggregates, the gradation and the
//          mixture standards;
//   name   a length byte and code page 932 bytes as the other program wrote them (255:
//          NULL, more than the column holds is cut);
//   date   a byte (0: NULL) and three bytes of days around 1899-12-30 plus a fraction of a
//          day, anywhere between the years 1 and 9999;
//   kind   one byte (the new aggregates' KUBUN; 255: NULL);
//   BLOB   a length of two bytes (little-endian) and bytes (all ones: NULL).
// Every form imports every entry its list offers ("配合設計47データ転送(&E)"; an entry that
// cannot be read is named to the user and the others go on), and every file an import
// wrote must load through its form.
#include "fbfuzz.h"
#include "fuzzenv.h"
#include "mastertarget.h"

#include "document/kongoukikakuformlogic.h"
#include "document/kotsuzaiformlogic.h"
#include "document/ryudokikakuformlogic.h"
#include "document/zairyoformlogic.h"
#include "platform/error.h"
#include "qclink/fbclient.h"
#include "qclink/haigodatabase.h"
#include "qclink/haigoimportsource.h"
#include "support/usersettings.h"

using namespace zv;

namespace {

const QStringList kTables = {QStringLiteral("REKISEIZAIHAIGOU"),     QStringLiteral("KAISITUZAIHAIGOU"),
                             QStringLiteral("SAISEITENKAZAIHAIGOU"), QStringLiteral("ISIKOHAIGOU"),
                             QStringLiteral("GANRYOUHAIGOU"),        QStringLiteral("SINKOTUZAIHAIGOU"),
                             QStringLiteral("HAIGORYUDO"),           QStringLiteral("KONGOUKIKAKU")};
constexpr int kAggregates = 5;
constexpr int kFirstStandard = 6;
constexpr int kMaxRows = 24;

// The database of the process, created on first use.
QString databaseFile()
{
    static const QString file = [] {
        const QString path = fuzz::lastingFolder(QStringLiteral("haigo")) + QStringLiteral("/HAIGOURW47.FDB");
        QFile::remove(path);
        qclink::Database::create(path, 4096, QStringLiteral("SJIS_0208"));
        QStringList create;
        for (int t = 0; t < kAggregates; ++t)
            create << QStringLiteral("create table %1 (ZAIRYONAME VARCHAR(128), SHIKENBI Timestamp, "
                                     "DATA Blob Sub_Type 0, KIKAKU Blob Sub_Type 0)")
                          .arg(kTables[t]);
        create << QStringLiteral("create table SINKOTUZAIHAIGOU (ZAIRYONAME VARCHAR(128), SHIKENBI Timestamp, "
                                 "DATA Blob Sub_Type 0, RYUDONAME VARCHAR(128), KUBUN Integer)")
               << QStringLiteral("create table HAIGORYUDO (ZAIRYONAME VARCHAR(128), KIKAKU Blob Sub_Type 0)")
               << QStringLiteral("create table KONGOUKIKAKU (ZAIRYONAME VARCHAR(128), KIKAKU Blob Sub_Type 0)");
        fuzz::runStatements(path, create);
        return path;
    }();
    return file;
}

// Replaces the rows of every table with those of the input.  False when the database
// took them not (a value the column cannot hold): the input says nothing then.
bool fillRows(const uint8_t *data, size_t size)
{
    QStringList clear;
    for (const QString &t : kTables)
        clear << QStringLiteral("delete from ") + t;
    fuzz::runStatements(databaseFile(), clear);

    fuzz::RowBytes in(data, size);
    return fuzz::insertRows(databaseFile(), in, kMaxRows, [&](qclink::Query &q) {
        const int table = in.byte() % static_cast<int>(kTables.size());
        std::optional<QByteArray> name = in.bytes();
        if (name)
            name->truncate(128);
        const int dateMode = in.byte();
        const int days = (in.byte() | in.byte() << 8 | in.byte() << 16) % 3652059 - 693593;
        const double date = days + in.byte() / 256.0;
        const int kind = in.byte();
        const std::optional<QByteArray> blob = in.bytes(2);
        if (table >= kFirstStandard) {
            q.SQL =
                QStringList{QStringLiteral("insert into %1 (ZAIRYONAME, KIKAKU) values (:A, :B)").arg(kTables[table])};
        } else {
            const bool aggregate = table == kAggregates;
            q.SQL = QStringList{QStringLiteral("insert into %1 (ZAIRYONAME, SHIKENBI, DATA%2) values (:A, :C, :B%3)")
                                    .arg(kTables[table], aggregate ? QStringLiteral(", KUBUN") : QString(),
                                         aggregate ? QStringLiteral(", :D") : QString())};
            dateMode == 0 ? q.setNull(QStringLiteral("C")) : q.setDateTime(QStringLiteral("C"), date);
            if (aggregate)
                kind == 255 ? q.setNull(QStringLiteral("D")) : q.setInteger(QStringLiteral("D"), kind % 4);
        }
        fuzz::bindTextBytes(q, QStringLiteral("A"), name);
        blob ? q.setBlob(QStringLiteral("B"), *blob) : q.setNull(QStringLiteral("B"));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    const QString folder = QFileInfo(databaseFile()).absolutePath() + QLatin1Char('/');
    support::WriteRegString(QStringLiteral("HaigoDataPath47"), folder);
    if (!fillRows(data, size))
        return 0;
    // The listing the picker shows: every entry ticked.
    qclink::HaigoImportSource source([](const QStringList &entries) { return std::optional<QStringList>(entries); });
    fuzz::importAndReload<document::AsfaltFormLogic>(source);
    fuzz::importAndReload<document::KaishitsuzaiFormLogic>(source);
    fuzz::importAndReload<document::TenkazaiFormLogic>(source);
    fuzz::importAndReload<document::IshikoFormLogic>(source);
    fuzz::importAndReload<document::GanryoFormLogic>(source);
    fuzz::importAndReload<document::ShinkotsuzaiFormLogic>(source);
    fuzz::importAndReload<document::RyudoKikakuFormLogic>(source);
    fuzz::importAndReload<document::KongouKikakuFormLogic>(source);
    return 0;
}
