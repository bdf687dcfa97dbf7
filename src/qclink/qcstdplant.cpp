/*
 * Loads one plant from the table PLANT into PlantData. The constructor has the tables checked
 * first; GetDefaultPlantData then gathers the plant names, reads each plant's text columns, lays
 * its packed record over them with overlayPlant and normalises two numbers. During a load
 * PlantData is assigned only once the search has ended.
 */
#include "qclink/qcstdplant.h"

#include "qclink/dbconnection.h"
#include "qclink/dekidm.h"
#include "qclink/packedfields.h"
#include "qclink/qcdatabase.h"
#include "support/typednumbers.h"
#include "support/usersettings.h"

#include <optional>

namespace zv::qclink {

namespace {

constexpr int kText = 32;
constexpr int kBin = 12;

QString columnText(const Query &q, const QString &column)
{
    return decodeCp932Lenient(cutCp932(q.bytes(column), kText));
}

} // namespace

void overlayPlant(TIPlant &record, QByteArrayView bytes)
{
    // Taking the smaller size keeps first() within its precondition when the stored bytes are
    // shorter than the record.
    PackedReader r(bytes.first(std::min(bytes.size(), kPlantRecordSize)));
    r.text(record.PlantName, kText);
    r.text(record.Batch, kText);
    r.text(record.Rikikei, kText);
    r.text(record.SyokiKeiryo, kText);
    for (auto &row : record.BinName)
        r.texts(row, kBin);
    r.text(record.Hyojun, kText);
    // Five texts of 33 bytes and twelve of 13 give 165 + 156 = 321, so a changed field width needs
    // a matching kPlantRecordSize.
    Q_ASSERT(r.position() == kPlantRecordSize);
}

QcStdPlant::QcStdPlant()
{
    dekiDm().CheckTables(plantTables());
}

void QcStdPlant::Clear()
{
    PlantData = TIPlant();
}

void QcStdPlant::GetDefaultPlantData()
{
    auto c = OpenDbConnection(requireQcDatabase());
    Query &q = c->query;
    // The names are gathered before any plant is read, because the same query object then carries
    // the second statement.
    QStringList names;
    q.SQL << QStringLiteral("select distinct PLANTMEI from PLANT");
    for (q.open(); !q.eof(); q.next())
        names << q.text(QStringLiteral("PLANTMEI"));
    q.close();

    std::optional<TIPlant> found;
    q.SQL = QStringList{QStringLiteral("select * from PLANT where PLANTMEI=:A")};
    for (const QString &name : std::as_const(names)) {
        q.setText(QStringLiteral("A"), name);
        q.open();
        if (!q.eof()) {
            TIPlant plant;
            plant.PlantName = columnText(q, QStringLiteral("PLANTMEI"));
            plant.Batch = columnText(q, QStringLiteral("BATCH"));
            plant.Rikikei = columnText(q, QStringLiteral("RIKIKEI"));
            plant.Hyojun = columnText(q, QStringLiteral("HYOUJYUN"));
            plant.SyokiKeiryo = columnText(q, QStringLiteral("SYOKIKEIRYOU"));
            // Laid over after the columns, so that a field the record reaches wins, including the
            // Hyojun that ends the search below.
            overlayPlant(plant, q.blob(QStringLiteral("DATA"), kPlantRecordSize));
            // The numbers in the form the plant form stores ("１．５" as "1.5").
            plant.Batch = support::ImportedNumberText(plant.Batch, support::Commas::Thousands);
            plant.Rikikei = support::ImportedNumberText(plant.Rikikei, support::Commas::Refused);
            found = plant;
        }
        q.close();
        if (found && found->Hyojun == QLatin1String("cbChecked"))
            break;
    }
    FreeDbConnection(c);
    if (found)
        PlantData = *found;
}

} // namespace zv::qclink
