/*
 * Checks how a plant's packed record is decoded and how the default plant is chosen from the PLANT
 * table. plantBytes builds a record, insertPlant stores it beside column values that differ from
 * it, and GetDefaultPlantData must load the right row into PlantData. Among the rows in name order
 * the first marked cbChecked wins, or the last row if none is marked. The columns supply the
 * values and the record replaces those it is long enough to reach. A QcStdPlant has to be
 * constructed before insertPlant is called, because nothing else in these tests makes the table.
 */
#include "haigofixture.h"
#include "qcdatabasefixture.h"

#include "qclink/qcstdplant.h"

#include <optional>

using namespace zv::qclink;

namespace {

using BinNames = std::array<QString, 6>;

// A plant record written field by field at the offsets of its description.
QByteArray plantBytes(const QString &name, const BinNames &bins, const QString &hyojun,
                      const BinNames &ranges = BinNames{}, const QString &batch = QStringLiteral("3000"),
                      const QString &factor = QStringLiteral("1.25"))
{
    // The last field starts at 288 and takes 32 bytes, and one more byte follows it: 288 + 32 + 1
    // = 321. One such byte follows every field, so the starts step by 33 for the 32-byte texts and
    // by 13 for the 12-byte ones.
    PackedBytes p(321);
    p.text(0, 32, name);
    p.text(33, 32, batch);
    p.text(66, 32, factor);
    p.text(99, 32, QStringLiteral("1"));
    // Names and ranges are two parallel tables. The sixth name starts at 132 + 65 = 197 and ends
    // before 210, where the ranges begin; the sixth range starts at 275 and ends before the mark
    // at 288.
    for (int j = 0; j < 6; ++j) {
        p.text(132 + 13 * j, 12, bins[size_t(j)]);
        p.text(210 + 13 * j, 12, ranges[size_t(j)]);
    }
    p.text(288, 32, hyojun);
    return p.bytes;
}

// At most four characters each, so that even at two bytes a character they fit the 12 bytes of a
// bin field uncut.
const BinNames kBins{QStringLiteral("1号ビン"), QStringLiteral("2号①"), QStringLiteral("髙ビン"),
                     QStringLiteral("4～5"),    QStringLiteral("5号"),  QStringLiteral("6号ビン")};

class QcStdPlantTest : public QcDatabaseTest {
protected:
    // A PLANT row written by hand; no data gives a NULL BLOB.
    void insertPlant(const QString &name, const QString &hyoujyun, const std::optional<QByteArray> &data)
    {
        auto c = OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("insert into PLANT (PLANTMEI, BATCH, RIKIKEI, HYOUJYUN, SYOKIKEIRYOU, DATA) "
                                       "values (:A, :B, :C, :D, :E, :F)");
        c->query.setText(QStringLiteral("A"), name);
        // The column texts differ from the defaults of plantBytes ("3000", "1.25", "1"), so a test
        // can tell whether a loaded value came from the column or from the record.
        c->query.setText(QStringLiteral("B"), QStringLiteral("列のバッチ"));
        c->query.setText(QStringLiteral("C"), QStringLiteral("列の係数"));
        c->query.setText(QStringLiteral("D"), hyoujyun);
        c->query.setText(QStringLiteral("E"), QStringLiteral("0"));
        // The NULL comes from leaving F unset; binding an empty array would be a different case.
        if (data)
            c->query.setBlob(QStringLiteral("F"), *data);
        c->query.execute();
        FreeDbConnection(c);
    }
};

TEST(PlantRecord, FieldsAreReadAtTheirDocumentedOffsets)
{
    // The fifth range is empty and the sixth is not, so a reader that skipped empty entries would
    // be caught.
    const BinNames ranges{
        QStringLiteral("20-13"), QStringLiteral("13-5"), QStringLiteral("5-2.5"), QStringLiteral("2.5-0"), QString(),
        QStringLiteral("①")};
    TIPlant p;
    overlayPlant(p, plantBytes(QStringLiteral("第一プラント髙"), kBins, QStringLiteral("cbChecked"), ranges));
    EXPECT_EQ(p.PlantName, QStringLiteral("第一プラント髙"));
    EXPECT_EQ(p.Batch, QStringLiteral("3000"));
    EXPECT_EQ(p.Rikikei, QStringLiteral("1.25"));
    EXPECT_EQ(p.SyokiKeiryo, QStringLiteral("1"));
    EXPECT_EQ(p.BinName[0], kBins);
    EXPECT_EQ(p.BinName[1], ranges);
    EXPECT_EQ(p.Hyojun, QStringLiteral("cbChecked"));

    // A record cut inside the bin names replaces what it reaches.
    TIPlant q;
    q.Hyojun = QStringLiteral("前");
    // The cut is at 132 + 26 = 158 bytes, just past the second bin name. The third name stays
    // empty as in a new TIPlant, and the mark at 288 is out of reach, so the earlier Hyojun must
    // survive.
    overlayPlant(q, plantBytes(QStringLiteral("短"), kBins, QStringLiteral("cbChecked")).first(132 + 13 * 2));
    EXPECT_EQ(q.BinName[0][1], kBins[1]);
    EXPECT_EQ(q.BinName[0][2], QString());
    EXPECT_EQ(q.Hyojun, QStringLiteral("前"));
}

TEST_F(QcStdPlantTest, StandardPlantIsFoundAmongSeveral)
{
    // Rows are given out of name order where the order matters: in the first case C and B are both
    // marked and C is inserted first, yet B is expected.
    const struct {
        const char *what;
        // name, HYOUJYUN column, Hyojun of the record (nothing: no record)
        std::vector<std::tuple<QString, QString, std::optional<QString>>> rows;
        QString loaded;
    } cases[] = {
        {"the first marked in name order",
         {{QStringLiteral("C工場"), QString(), QStringLiteral("cbChecked")},
          {QStringLiteral("A工場"), QString(), QStringLiteral("cbUnChecked")},
          {QStringLiteral("B工場"), QString(), QStringLiteral("cbChecked")}},
         QStringLiteral("B工場")},
        {"none marked: the last",
         {{QStringLiteral("A工場"), QString(), QString()}, {QStringLiteral("B工場"), QString(), QStringLiteral("x")}},
         QStringLiteral("B工場")},
        {"the record decides, not the column",
         {{QStringLiteral("A工場"), QStringLiteral("cbChecked"), QStringLiteral("cbUnChecked")},
          {QStringLiteral("B工場"), QString(), QStringLiteral("cbChecked")},
          {QStringLiteral("C工場"), QString(), QString()}},
         QStringLiteral("B工場")},
        {"exactly cbChecked",
         {{QStringLiteral("A工場"), QString(), QStringLiteral("cbchecked")},
          {QStringLiteral("B工場"), QString(), QStringLiteral("cbChecked ")},
          {QStringLiteral("C工場"), QString(), QString()}},
         QStringLiteral("C工場")},
        {"a record too short to hold the mark leaves the column's",
         {{QStringLiteral("A工場"), QStringLiteral("cbChecked"), std::nullopt},
          {QStringLiteral("B工場"), QString(), QStringLiteral("cbChecked")}},
         QStringLiteral("A工場")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no database file, so the rows of the case before cannot be picked;
        // the QcStdPlant built next must come before the inserts.
        QFile::remove(qc);
        QcStdPlant plant;
        for (const auto &[name, column, mark] : c.rows)
            insertPlant(name, column,
                        mark ? std::optional(plantBytes(name + QStringLiteral("の記録"), kBins, *mark)) : std::nullopt);
        plant.GetDefaultPlantData();
        // Only the start is compared, because the name is "B工場の記録" when the record supplies it but
        // plain "A工場" when the row has no record.
        EXPECT_TRUE(plant.PlantData.PlantName.startsWith(c.loaded)) << plant.PlantData.PlantName.toStdString();
    }
}

TEST_F(QcStdPlantTest, BinNamesKeepTheirPositions)
{
    QcStdPlant plant;
    BinNames bins = kBins;
    // An empty name in the middle must stay an empty slot; closing the gap would move the fifth
    // and sixth bins to the wrong positions.
    bins[3].clear();
    insertPlant(QStringLiteral("標準工場"), QString(),
                plantBytes(QStringLiteral("標準工場①"), bins, QStringLiteral("cbChecked")));
    plant.GetDefaultPlantData();
    EXPECT_EQ(plant.BinNames(), bins);
    EXPECT_EQ(plant.PlantData.PlantName, QStringLiteral("標準工場①")) << "the record's name wins";
    EXPECT_EQ(plant.PlantData.Batch, QStringLiteral("3000"));
    EXPECT_EQ(plant.PlantData.SyokiKeiryo, QStringLiteral("1"));

    plant.Clear();
    EXPECT_EQ(plant.PlantData, TIPlant());
}

TEST_F(QcStdPlantTest, NoPlantsLeavesTheRecordAsItWas)
{
    QcStdPlant plant;
    // A value set beforehand shows that loading from an empty table does not clear the record.
    plant.PlantData.BinName[0][0] = QStringLiteral("前のビン");
    plant.GetDefaultPlantData();
    EXPECT_EQ(plant.PlantData.BinName[0][0], QStringLiteral("前のビン"));
}

TEST_F(QcStdPlantTest, ShortRecordShowsNothingOfThePlantBefore)
{
    QcStdPlant plant;
    // This plant comes first in name order and has a full set of bins but no mark, so the load
    // goes on to B. Bins left over from A would show up in the comparison below.
    insertPlant(QStringLiteral("A工場"), QString(), plantBytes(QStringLiteral("A工場"), kBins, QString()));
    // The last plant's record ends after its name: the rest comes from its columns or
    // stays empty.
    insertPlant(QStringLiteral("B工場") + QString(20, QChar(u'髙')), QString(),
                plantBytes(QStringLiteral("B記録"), kBins, QString()).first(33));
    plant.GetDefaultPlantData();
    TIPlant expected;
    expected.PlantName = QStringLiteral("B記録");
    expected.Batch = QStringLiteral("列のバッチ");
    expected.Rikikei = QStringLiteral("列の係数");
    expected.SyokiKeiryo = QStringLiteral("0");
    EXPECT_EQ(plant.PlantData, expected);

    // Without a record the name is the column's, cut to 32 bytes between characters.
    run(qc, {QStringLiteral("update PLANT set DATA = null")});
    // The same object loads again, so the name "B記録" from the first load must give way too. In the
    // column's name "B工場" takes 1 + 4 = 5 bytes and thirteen 髙 take 26, which makes 31; a
    // fourteenth would reach 33 and is dropped whole instead of being split.
    plant.GetDefaultPlantData();
    EXPECT_EQ(plant.PlantData.PlantName, QStringLiteral("B工場") + QString(13, QChar(u'髙')));
    EXPECT_EQ(plant.BinNames(), BinNames{});
}

// The batch mass and the factor come in the form the plant form stores them: typed
// full-width or with thousands commas they are plain numbers; a text that is no number
// stays as the other program wrote it.
TEST_F(QcStdPlantTest, NumbersOfThePlantAreStoredPlain)
{
    // The comma decides two of the cases: "3,000" loses it and becomes 3000, while "1,5" is kept
    // as written and is not turned into 15 or 1.5.
    const struct {
        QString batch, factor;
        QString storedBatch, storedFactor;
    } cases[] = {
        {QStringLiteral("３０００"), QStringLiteral("１．５"), QStringLiteral("3000"), QStringLiteral("1.5")},
        {QStringLiteral("3,000"), QStringLiteral(" 0.98 "), QStringLiteral("3000"), QStringLiteral("0.98")},
        {QStringLiteral("3000"), QStringLiteral("1,5"), QStringLiteral("3000"), QStringLiteral("1,5")},
        {QStringLiteral("約3t"), QString(), QStringLiteral("約3t"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.factor.toStdString());
        QFile::remove(qc);
        QcStdPlant plant;
        insertPlant(
            QStringLiteral("工場"), QString(),
            plantBytes(QStringLiteral("工場"), kBins, QStringLiteral("cbChecked"), BinNames{}, c.batch, c.factor));
        plant.GetDefaultPlantData();
        EXPECT_EQ(plant.PlantData.Batch, c.storedBatch);
        EXPECT_EQ(plant.PlantData.Rikikei, c.storedFactor);
    }
}

} // namespace
