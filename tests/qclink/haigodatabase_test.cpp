/*
 * Checks how material and standard records are read from a mix-design database, using a database
 * file built for the test. The tests pack records by hand at byte offsets, insert them as rows
 * through the fixture and then call the free read and list functions, which find the file through
 * a setting rather than a parameter. The first tests compare whole records, the next ones cover
 * short or missing records and the choice of a row by name, day and kind, and the last ones cover
 * lists, bad input, shared access and unreadable files. Each test gets its own fixture object, so
 * rows added in one test are not expected in another.
 */
#include "childprocess.h"
#include "haigofixture.h"

#include "qclink/haigodatabase.h"
#include "qclink/haigoimportsource.h"

#include "support/usersettings.h"
#include <functional>

#include <QDir>

using namespace zv::qclink;

namespace {

// Dates of the tests, days since 1899-12-30.
constexpr double k20230501 = 45047;
constexpr double k20240110 = 45301;
// The whole part is the day and the fraction the time: 45292 is 2024/01/01, so 64 days later, in a
// leap year, gives 45356 for 2024/03/05.
constexpr double k20240305 = 45356;
constexpr double k20240601 = 45444;
constexpr double k20250101 = 45658;

// Counterpart of PackedBytes::texts, which writes the prefix followed by the index. Because the
// index is part of each text, a reader with a wrong stride or a swapped half fails at a definite
// element. N comes from the array in the result type, so a count that differs from the number of
// texts packed shows up as well.
template <std::size_t N>
void expectNumbered(const std::array<QString, N> &texts, const QString &prefix, const char *field)
{
    for (std::size_t i = 0; i < N; ++i)
        EXPECT_EQ(texts[i], prefix + QString::number(i)) << field << "[" << i << "]";
}

// The four names that open the standard part of a material at 0, 33, 66 and 99.
void putNames(PackedBytes &p, qsizetype offset, const QString &name)
{
    // Each name takes 33 bytes, one for the length and 32 for the text, which gives the steps of
    // 33. Only the first name varies; the other three are fixed, and the tests compare against
    // these same literals. They include characters such as ① and 髙 that code page 932 has but JIS
    // X 0208 lacks.
    p.text(offset, 32, name);
    p.text(offset + 33, 32, QStringLiteral("印刷用①"));
    p.text(offset + 66, 32, QStringLiteral("産地～北"));
    p.text(offset + 99, 32, QStringLiteral("髙島商事"));
}

// Gives each test a database with empty tables and points the readers at its folder.
class HaigoTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the folder it provides is used below. The setting must
        // name the folder that holds HAIGOURW47.FDB, since the readers are given no path; two
        // later tests overwrite it to send them elsewhere.
        DatabaseTest::SetUp();
        // The folder given with its trailing separator.
        zv::support::WriteRegString(QStringLiteral("HaigoDataPath47"), folder.path());
        db.emplace(folder.filePath(QStringLiteral("HAIGOURW47.FDB")));
    }

    // Optional because the path is known only once SetUp runs; the constructor creates the file
    // and its tables.
    std::optional<HaigoFixtureDatabase> db;
};

// The binder record starts with its test part, unlike the other materials, whose four names come
// first.
TEST_F(HaigoTest, BinderRecordIsReadFieldByField)
{
    // The test part is 8 bytes of date, 4 of flag and 30 texts of 17 bytes, so it ends at 12 + 510
    // = 522. The standard part adds four names of 33 bytes and 30 more texts: 522 + 132 + 510 =
    // 1164. Bytes no field sets keep the filler 0xCC.
    PackedBytes p(1164);
    p.date(0, k20240305 + 0.5);
    p.int32(8, -2);
    p.texts(12, 15, 16, QStringLiteral("新"));
    // The second row of the two-dimensional array follows the first directly: 15 texts of 17 bytes
    // put it at 12 + 255 = 267.
    p.texts(12 + 15 * 17, 15, 16, QStringLiteral("混①"));
    putNames(p, 522, QStringLiteral("ストアス６０／８０髙"));
    p.texts(654, 15, 16, QStringLiteral("規"));
    p.texts(654 + 15 * 17, 15, 16, QStringLiteral("規二"));
    // The row's own name and date differ from the record's: a whole record wins.
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("行の名前"), k20240305, p.bytes);

    // The lookup uses the row's name and day, while the values expected below are those packed in
    // the record, including its half day.
    const TAllData d = ReadAsfaltData(QStringLiteral("行の名前"), QStringLiteral("2024/03/05"));
    EXPECT_DOUBLE_EQ(d.Data.Hiduke, k20240305 + 0.5);
    EXPECT_EQ(d.Data.Flg, -2);
    expectNumbered(d.Data.Sikenti[0], QStringLiteral("新"), "Sikenti[0]");
    expectNumbered(d.Data.Sikenti[1], QStringLiteral("混①"), "Sikenti[1]");
    EXPECT_EQ(d.Kikaku.AsfaltName, QStringLiteral("ストアス６０／８０髙"));
    EXPECT_EQ(d.Kikaku.PrintName, QStringLiteral("印刷用①"));
    EXPECT_EQ(d.Kikaku.Santi, QStringLiteral("産地～北"));
    EXPECT_EQ(d.Kikaku.Nonyusya, QStringLiteral("髙島商事"));
    expectNumbered(d.Kikaku.Kikakuti[0], QStringLiteral("規"), "Kikakuti[0]");
    expectNumbered(d.Kikaku.Kikakuti[1], QStringLiteral("規二"), "Kikakuti[1]");
}

TEST_F(HaigoTest, ModifierAndRecyclingAdditiveRecordsAreReadFieldByField)
{
    // The standard part runs to 132 + 7 * 17 = 251. The test part follows with the date at 251,
    // the flag at 259 and seven texts from 263, ending at 382.
    PackedBytes kai(382);
    putNames(kai, 0, QStringLiteral("改質材Ⅱ型"));
    kai.texts(132, 7, 16, QStringLiteral("規"));
    kai.date(251, k20240110);
    kai.int32(259, 7);
    kai.texts(263, 7, 16, QStringLiteral("試"));
    db->addMaterial(QStringLiteral("KAISITUZAIHAIGOU"), QStringLiteral("改質材Ⅱ型"), k20240110, kai.bytes);

    const TKaiAllData k = ReadKaisituzaiData(QStringLiteral("改質材Ⅱ型"), QStringLiteral("2024/01/10"));
    EXPECT_EQ(k.Kikaku.kaisituName, QStringLiteral("改質材Ⅱ型"));
    EXPECT_EQ(k.Kikaku.PrintName, QStringLiteral("印刷用①"));
    EXPECT_EQ(k.Kikaku.Santi, QStringLiteral("産地～北"));
    EXPECT_EQ(k.Kikaku.Nonyusya, QStringLiteral("髙島商事"));
    expectNumbered(k.Kikaku.Kikakuti, QStringLiteral("規"), "Kikakuti");
    EXPECT_DOUBLE_EQ(k.Data.Hiduke, k20240110);
    EXPECT_EQ(k.Data.Flg, 7);
    expectNumbered(k.Data.Sikenti, QStringLiteral("試"), "Sikenti");

    // Same order as the modifier but with five texts in each part: 132 + 5 * 17 = 217 for the
    // date, 229 for the tested values, 229 + 85 = 314 for the end.
    PackedBytes ten(314);
    putNames(ten, 0, QStringLiteral("再生添加剤"));
    ten.texts(132, 5, 16, QStringLiteral("規"));
    ten.date(217, k20240110);
    ten.int32(225, 1);
    ten.texts(229, 5, 16, QStringLiteral("試"));
    db->addMaterial(QStringLiteral("SAISEITENKAZAIHAIGOU"), QStringLiteral("再生添加剤"), k20240110, ten.bytes);

    const TTenAllData t = ReadTenkazaiData(QStringLiteral("再生添加剤"), QStringLiteral("2024/01/10"));
    EXPECT_EQ(t.Kikaku.TenkaName, QStringLiteral("再生添加剤"));
    EXPECT_EQ(t.Kikaku.Nonyusya, QStringLiteral("髙島商事"));
    expectNumbered(t.Kikaku.Kikakuti, QStringLiteral("規"), "Kikakuti");
    EXPECT_DOUBLE_EQ(t.Data.Hiduke, k20240110);
    EXPECT_EQ(t.Data.Flg, 1);
    expectNumbered(t.Data.Sikenti, QStringLiteral("試"), "Sikenti");
}

TEST_F(HaigoTest, StonePowderAndPigmentRecordsAreReadFieldByField)
{
    // Both parts carry 19 further texts of capacity 8, nine bytes each. The standard part is
    // therefore 132 + 8 * 17 + 19 * 9 = 439 bytes, and the test part 12 + 136 + 171 = 319,
    // together 758.
    PackedBytes ishi(758);
    putNames(ishi, 0, QStringLiteral("石粉"));
    ishi.texts(132, 8, 16, QStringLiteral("規"));
    // The two Ryudo arrays have the same shape, so they get different prefixes, K and 通; reading
    // one in place of the other would otherwise go unnoticed.
    ishi.texts(268, 19, 8, QStringLiteral("K"));
    ishi.date(439, k20240601);
    ishi.int32(447, 3);
    ishi.texts(451, 8, 16, QStringLiteral("試"));
    ishi.texts(587, 19, 8, QStringLiteral("通"));
    db->addMaterial(QStringLiteral("ISIKOHAIGOU"), QStringLiteral("石粉"), k20240601, ishi.bytes);

    const TShikoAllData s = ReadIsikoData(QStringLiteral("石粉"), QStringLiteral("2024/06/01"));
    EXPECT_EQ(s.Kikaku.ISikoName, QStringLiteral("石粉"));
    EXPECT_EQ(s.Kikaku.Santi, QStringLiteral("産地～北"));
    expectNumbered(s.Kikaku.Kikakuti, QStringLiteral("規"), "Kikakuti");
    expectNumbered(s.Kikaku.Ryudo, QStringLiteral("K"), "Ryudo (standard)");
    EXPECT_DOUBLE_EQ(s.Data.Hiduke, k20240601);
    EXPECT_EQ(s.Data.Flg, 3);
    expectNumbered(s.Data.Sikenti, QStringLiteral("試"), "Sikenti");
    expectNumbered(s.Data.Ryudo, QStringLiteral("通"), "Ryudo (tested)");

    // As for stone powder, but with five values of capacity 16 instead of eight: the test part
    // starts at 217 + 171 = 388 and the record ends at 485 + 171 = 656.
    PackedBytes gan(656);
    putNames(gan, 0, QStringLiteral("顔料赤"));
    gan.texts(132, 5, 16, QStringLiteral("規"));
    gan.texts(217, 19, 8, QStringLiteral("K"));
    gan.date(388, k20240601);
    gan.int32(396, 4);
    gan.texts(400, 5, 16, QStringLiteral("試"));
    gan.texts(485, 19, 8, QStringLiteral("通"));
    db->addMaterial(QStringLiteral("GANRYOUHAIGOU"), QStringLiteral("顔料赤"), k20240601, gan.bytes);

    const TGanAllData g = ReadGanryoData(QStringLiteral("顔料赤"), QStringLiteral("2024/06/01"));
    EXPECT_EQ(g.Kikaku.GanryoName, QStringLiteral("顔料赤"));
    EXPECT_EQ(g.Kikaku.PrintName, QStringLiteral("印刷用①"));
    expectNumbered(g.Kikaku.kikakuti, QStringLiteral("規"), "kikakuti");
    expectNumbered(g.Kikaku.Ryudo, QStringLiteral("K"), "Ryudo (standard)");
    EXPECT_DOUBLE_EQ(g.Data.Hiduke, k20240601);
    EXPECT_EQ(g.Data.Flg, 4);
    expectNumbered(g.Data.Sikenti, QStringLiteral("試"), "Sikenti");
    expectNumbered(g.Data.Ryudo, QStringLiteral("通"), "Ryudo (tested)");
}

TEST_F(HaigoTest, NewAggregateRecordIsReadWithBothTestParts)
{
    // One standard part of 340 bytes is followed by two test parts of 199 bytes each, at 340 and
    // 539. A test part is date, flag, 19 texts of seven bytes and six texts of nine: 12 + 133 + 54
    // = 199.
    PackedBytes p(738);
    putNames(p, 0, QStringLiteral("６号砕石"));
    p.text(132, 32, QStringLiteral("単粒度砕石Ｓ－１３（６号）"));
    p.texts(165, 19, 8, QStringLiteral("規"));
    // This kind lies inside the record and is separate from the KUBUN column. The row is stored
    // with 0 and the record with 1, so the 1 expected below can only come from the record.
    p.int32(336, 1);
    p.date(340, k20240110);
    p.int32(348, 5);
    p.texts(352, 19, 6, QStringLiteral("①"));
    p.texts(485, 6, 8, QStringLiteral("試"));
    p.date(539, k20230501);
    p.int32(547, 6);
    p.texts(551, 19, 6, QStringLiteral("②"));
    p.texts(684, 6, 8, QStringLiteral("再"));
    db->addMaterial(QStringLiteral("SINKOTUZAIHAIGOU"), QStringLiteral("６号砕石"), k20240110, p.bytes, 0);

    const TDataAll d = ReadSinkotuzaiData(QStringLiteral("６号砕石"), QStringLiteral("2024/01/10"), 0);
    EXPECT_EQ(d.Kikaku.SinkotuName, QStringLiteral("６号砕石"));
    EXPECT_EQ(d.Kikaku.Nonyusya, QStringLiteral("髙島商事"));
    EXPECT_EQ(d.Kikaku.RKName, QStringLiteral("単粒度砕石Ｓ－１３（６号）"));
    expectNumbered(d.Kikaku.Ryudo, QStringLiteral("規"), "Ryudo (standard)");
    EXPECT_EQ(d.Kikaku.kubun, 1);
    EXPECT_DOUBLE_EQ(d.Data[0].Hiduke, k20240110);
    EXPECT_EQ(d.Data[0].Flg, 5);
    expectNumbered(d.Data[0].Ryudo, QStringLiteral("①"), "Data[0].Ryudo");
    expectNumbered(d.Data[0].Sikenti, QStringLiteral("試"), "Data[0].Sikenti");
    // The second part has its own, earlier date; the row is found by the date in its SHIKENBI
    // column, which here equals that of the first part.
    EXPECT_DOUBLE_EQ(d.Data[1].Hiduke, k20230501);
    EXPECT_EQ(d.Data[1].Flg, 6);
    expectNumbered(d.Data[1].Ryudo, QStringLiteral("②"), "Data[1].Ryudo");
    expectNumbered(d.Data[1].Sikenti, QStringLiteral("再"), "Data[1].Sikenti");
}

TEST_F(HaigoTest, StandardRecordsAreReadFieldByField)
{
    // One name and 19 texts of 17 bytes: 33 + 323 = 356. Standards are looked up by name alone,
    // without a date.
    PackedBytes rk(356);
    rk.text(0, 32, QStringLiteral("[01]ポーラスアスファルト(13)"));
    rk.texts(33, 19, 16, QStringLiteral("95_100/"));
    db->addStandard(QStringLiteral("HAIGORYUDO"), QStringLiteral("ポーラス"), rk.bytes);

    const TIRyudoKikaku r = ReadRyudoKikakuData(QStringLiteral("ポーラス"));
    EXPECT_EQ(r.RyudoKikakuName, QStringLiteral("[01]ポーラスアスファルト(13)"));
    expectNumbered(r.kikakuti, QStringLiteral("95_100/"), "kikakuti");

    // Two rows of nine texts start at 33 and 186, and seven more texts start at 339, ending at
    // 458.
    PackedBytes kk(458);
    kk.text(0, 32, QStringLiteral("混合物規格①"));
    kk.texts(33, 9, 16, QStringLiteral("細"));
    kk.texts(33 + 9 * 17, 9, 16, QStringLiteral("粗"));
    kk.texts(339, 7, 16, QStringLiteral("マ"));
    db->addStandard(QStringLiteral("KONGOUKIKAKU"), QStringLiteral("混合物規格①"), kk.bytes);

    const TIKongoukikaku k = ReadKongouKikakuData(QStringLiteral("混合物規格①"));
    EXPECT_EQ(k.KikakuName, QStringLiteral("混合物規格①"));
    expectNumbered(k.Kikakuti1[0], QStringLiteral("細"), "Kikakuti1[0]");
    expectNumbered(k.Kikakuti1[1], QStringLiteral("粗"), "Kikakuti1[1]");
    expectNumbered(k.Kikakuti2, QStringLiteral("マ"), "Kikakuti2");

    // A standard without a record keeps the row's name.
    db->addStandard(QStringLiteral("HAIGORYUDO"), QStringLiteral("空の規格"), std::nullopt);
    // The row exists but its KIKAKU is NULL, so the name is all there is to return. In contrast,
    // the last check of this test asks for a name without any row and gets an empty result, not an
    // error.
    const TIRyudoKikaku empty = ReadRyudoKikakuData(QStringLiteral("空の規格"));
    EXPECT_EQ(empty.RyudoKikakuName, QStringLiteral("空の規格"));
    EXPECT_TRUE(empty.kikakuti[0].isEmpty());
    EXPECT_EQ(ReadKongouKikakuData(QStringLiteral("ない規格")).KikakuName, QString());
}

TEST_F(HaigoTest, ShortRecordFillsOnlyWhatItReaches)
{
    // A binder record of 522 bytes holds the test part only.
    PackedBytes full(1164);
    // The full record is packed first and cut on insertion, so the names written at 522 never
    // reach the database.
    full.date(0, k20240305);
    full.int32(8, 0);
    // One run of 30 texts spans both rows of the array. Index 29 is row 1, column 14, and takes
    // bytes 505 to 521, the very last of the shortened record.
    full.texts(12, 30, 16, QStringLiteral("値"));
    putNames(full, 522, QStringLiteral("記録の名前"));
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("行の名前①"), k20240305 + 0.25,
                    full.bytes.left(522));

    const TAllData d = ReadAsfaltData(QStringLiteral("行の名前①"), QStringLiteral("2024/03/05"));
    EXPECT_DOUBLE_EQ(d.Data.Hiduke, k20240305) << "the record's own date";
    EXPECT_EQ(d.Data.Sikenti[1][14], QStringLiteral("値29"));
    EXPECT_EQ(d.Kikaku.AsfaltName, QStringLiteral("行の名前①")) << "the row's name where the record does not reach";
    EXPECT_TRUE(d.Kikaku.PrintName.isEmpty());
    EXPECT_TRUE(d.Kikaku.Santi.isEmpty());
    EXPECT_TRUE(d.Kikaku.Nonyusya.isEmpty());
    EXPECT_TRUE(d.Kikaku.Kikakuti[0][0].isEmpty());

    // A modifier record of 100 bytes: its name from the record, its date from the row
    // (the day only).
    PackedBytes kai(382);
    // Of the 100 bytes the first three names use 0 to 98. Byte 99 is the length byte of the fourth
    // name, whose text is gone, so that field comes out empty. The date at 251 is out of reach and
    // is taken from the row without its 0.75.
    putNames(kai, 0, QStringLiteral("記録の改質材"));
    db->addMaterial(QStringLiteral("KAISITUZAIHAIGOU"), QStringLiteral("改質材"), k20240601 + 0.75,
                    kai.bytes.left(100));
    const TKaiAllData k = ReadKaisituzaiData(QStringLiteral("改質材"), QStringLiteral("2024/06/01"));
    EXPECT_EQ(k.Kikaku.kaisituName, QStringLiteral("記録の改質材"));
    EXPECT_EQ(k.Kikaku.Santi, QStringLiteral("産地～北"));
    EXPECT_TRUE(k.Kikaku.Nonyusya.isEmpty()) << "cut by the record's end";
    EXPECT_DOUBLE_EQ(k.Data.Hiduke, k20240601);

    // A record longer than its size is read up to its size.
    PackedBytes longer(2000);
    // The record proper has 314 bytes; the other 1686 are filler that must not disturb the fields
    // before them.
    longer.date(217, k20240110);
    longer.texts(0, 4, 32, QStringLiteral("名"));
    db->addMaterial(QStringLiteral("SAISEITENKAZAIHAIGOU"), QStringLiteral("長い"), k20240110, longer.bytes);
    const TTenAllData t = ReadTenkazaiData(QStringLiteral("長い"), QStringLiteral("2024/01/10"));
    EXPECT_EQ(t.Kikaku.TenkaName, QStringLiteral("名0"));
    EXPECT_DOUBLE_EQ(t.Data.Hiduke, k20240110);
}

TEST_F(HaigoTest, MissingRecordKeepsTheRowsNameCutOnACharacter)
{
    // 33 bytes of name: the last double-byte character does not fit and is left out
    // whole.
    const QString longName = QStringLiteral("A") + QString(16, QChar(0x9AD9));
    db->addMaterial(QStringLiteral("GANRYOUHAIGOU"), longName, k20240110 + 0.5, std::nullopt);
    const TGanAllData g = ReadGanryoData(longName, QStringLiteral("2024/01/10"));
    EXPECT_EQ(g.Kikaku.GanryoName, QStringLiteral("A") + QString(15, QChar(0x9AD9)));
    EXPECT_DOUBLE_EQ(g.Data.Hiduke, k20240110);
    EXPECT_TRUE(g.Kikaku.PrintName.isEmpty());
    EXPECT_TRUE(g.Data.Sikenti[0].isEmpty());
}

// A binder record that tells which row it came from.
QByteArray taggedBinder(const QString &tag)
{
    // Filled with zeros instead of the usual filler, so that every text except the tag has length
    // 0. Offset 12 is the first tested value, Sikenti[0][0], which the callers compare.
    PackedBytes p(1164, '\0');
    p.text(12, 16, tag);
    return p.bytes;
}

// Shows the two steps of the lookup: a row of the requested day wins, and without one the newest
// row of the same name is used.
TEST_F(HaigoTest, RowOfTheDayElseTheLatestTestOfTheName)
{
    const QString name = QStringLiteral("ストアス");
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), name, k20240110 + 10.0 / 24, taggedBinder("A"));
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), name, k20230501, taggedBinder("B"));
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), name, k20240601, taggedBinder("C"));
    // The newest row of all, but under another name; the fallback must not pick it.
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("別の名前"), k20250101, taggedBinder("D"));

    // 2020/01/01 matches no row and so falls back to C, the latest of the name. An unknown name
    // has nothing to fall back to and yields an empty record. The second case shows that
    // surrounding blanks and single-digit months and days are accepted.
    const struct {
        QString name;
        QString date;
        QString tag;
    } cases[] = {
        {name, QStringLiteral("2023/05/01"), QStringLiteral("B")},
        {name, QStringLiteral(" 2023/5/1 "), QStringLiteral("B")},
        {name, QStringLiteral("2024/01/10"), QStringLiteral("A")}, // the row at 10:00 is of that day
        {name, QStringLiteral("2020/01/01"), QStringLiteral("C")},
        {QStringLiteral("ない名前"), QStringLiteral("2023/05/01"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.name + QLatin1Char(' ') + c.date).toStdString());
        EXPECT_EQ(ReadAsfaltData(c.name, c.date).Data.Sikenti[0][0], c.tag);
    }
}

// The kind narrows the search for a row of the day, but not the fallback to the latest row.
TEST_F(HaigoTest, NewAggregateKindCountsOnlyForTheExactDay)
{
    PackedBytes coarse(738, '\0');
    coarse.text(0, 32, QStringLiteral("粗"));
    PackedBytes fine(738, '\0');
    fine.text(0, 32, QStringLiteral("細"));
    const QString name = QStringLiteral("砕石");
    db->addMaterial(QStringLiteral("SINKOTUZAIHAIGOU"), name, k20240110, coarse.bytes, 0);
    db->addMaterial(QStringLiteral("SINKOTUZAIHAIGOU"), name, k20230501 + 0.625, fine.bytes, 1); // at 15:00

    // The fallback alone would give 粗, the later row, so getting 細 proves that the day and kind 1
    // were matched, with the 15:00 of the row ignored.
    EXPECT_EQ(ReadSinkotuzaiData(name, QStringLiteral("2023/05/01"), 1).Kikaku.SinkotuName, QStringLiteral("細"));
    EXPECT_EQ(ReadSinkotuzaiData(name, QStringLiteral("2024/01/10"), 0).Kikaku.SinkotuName, QStringLiteral("粗"));
    // No coarse row on that day: the latest row of the name, of either kind.
    EXPECT_EQ(ReadSinkotuzaiData(name, QStringLiteral("2023/05/01"), 0).Kikaku.SinkotuName, QStringLiteral("粗"));

    // Here the kind is a strict filter: each list holds only its own rows. An entry is the name, a
    // colon and the day, without the time.
    EXPECT_EQ(KotsuzaiMakeList(0), QStringList{QStringLiteral("砕石:2024/01/10")});
    EXPECT_EQ(KotsuzaiMakeList(1), QStringList{QStringLiteral("砕石:2023/05/01")});
}

TEST_F(HaigoTest, ListsGiveOneEntryPerRow)
{
    // The rows are added out of name order and one name occurs twice, so the checks below show
    // both ordering and repetition.
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("い髙"), k20240601 + 0.5, std::nullopt);
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("あ①"), k20240110, std::nullopt);
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("い髙"), k20230501, std::nullopt);
    db->addMaterial(QStringLiteral("ISIKOHAIGOU"), QStringLiteral("石粉～"), k20250101, std::nullopt);

    // The name that sorts first is required in front although it was added second. The order of
    // the two entries for い髙 is left open, which is why the list is sorted before it is compared
    // as a whole.
    QStringList binders = ASMakeList();
    EXPECT_EQ(binders.value(0), QStringLiteral("あ①:2024/01/10"));
    binders.sort();
    EXPECT_EQ(binders, (QStringList{QStringLiteral("あ①:2024/01/10"), QStringLiteral("い髙:2023/05/01"),
                                    QStringLiteral("い髙:2024/06/01")}));
    EXPECT_EQ(IShikoMakeList(), QStringList{QStringLiteral("石粉～:2025/01/01")});
    // Rows in the binder and stone powder tables must not show up in the lists of other materials.
    EXPECT_TRUE(KaiMakeList().isEmpty());
    EXPECT_TRUE(SaitenMakeList().isEmpty());
    EXPECT_TRUE(GanryoMakeList().isEmpty());

    // A standard's entry has no date to tell equal names apart, so the two rows of 規格① give a
    // single entry.
    db->addStandard(QStringLiteral("HAIGORYUDO"), QStringLiteral("規格①"), std::nullopt);
    db->addStandard(QStringLiteral("HAIGORYUDO"), QStringLiteral("規格①"), std::nullopt);
    db->addStandard(QStringLiteral("HAIGORYUDO"), QStringLiteral("規格②"), std::nullopt);
    QStringList standards = RKMakeList();
    standards.sort();
    EXPECT_EQ(standards, (QStringList{QStringLiteral("規格①"), QStringLiteral("規格②")}));
    EXPECT_TRUE(KKMakeList().isEmpty());
}

TEST_F(HaigoTest, NothingIsReadWithoutNameOrDate)
{
    // This row would match the name and day asked for below, so the empty results come from the
    // missing argument and not from a missing row.
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("名前"), k20240110, taggedBinder("A"));
    // Created after the insert, so that only the reads below could add events to it.
    TraceRecorder trace;
    EXPECT_TRUE(ReadAsfaltData(QString(), QStringLiteral("2024/01/10")).Data.Sikenti[0][0].isEmpty());
    // An empty date does not fall back to the latest row, as a valid date without a match does.
    EXPECT_TRUE(ReadAsfaltData(QStringLiteral("名前"), QString()).Data.Sikenti[0][0].isEmpty());
    EXPECT_TRUE(ReadRyudoKikakuData(QString()).RyudoKikakuName.isEmpty());
    EXPECT_TRUE(trace.events.isEmpty());
}

// The first text has the right shape but no such month or day; the others are not dates at all. No
// row is needed, since the text itself must be refused.
TEST_F(HaigoTest, DateTextThatIsNoDateIsAnError)
{
    for (const QString &text : {QStringLiteral("2024/13/45"), QStringLiteral("abc"), QStringLiteral("名前")}) {
        try {
            // Returning normally leads to the failure on the next line. The handler for
            // DatabaseError has to stay in front of the one for Error, or a database error that is
            // also a platform error would pass as the expected one.
            ReadAsfaltData(QStringLiteral("名前"), text);
            ADD_FAILURE() << text.toStdString();
        } catch (const DatabaseError &) {
            ADD_FAILURE() << "not a database error";
        } catch (const zv::platform::Error &e) {
            // The message has to quote the rejected text, so that the user can see which input was
            // meant.
            EXPECT_TRUE(e.message().contains(text)) << e.what();
        }
    }
}

TEST_F(HaigoTest, ReadingWritesNothingToTheFileAndWorksWhileAnotherProgramHoldsIt)
{
    const QString path = file(QStringLiteral("HAIGOURW47.FDB"));
    db->addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("名前"), k20240110, taggedBinder("A"));
    db->addStandard(QStringLiteral("HAIGORYUDO"), QStringLiteral("規格"), std::nullopt);
    // Taken after the inserts, as these do change the file, and before the first read.
    const QByteArray before = zv::testing::readBytes(path);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(ASMakeList(), QStringList{QStringLiteral("名前:2024/01/10")});
    EXPECT_EQ(ReadAsfaltData(QStringLiteral("名前"), QStringLiteral("2024/01/10")).Data.Sikenti[0][0],
              QStringLiteral("A"));
    EXPECT_EQ(RKMakeList(), QStringList{QStringLiteral("規格")});
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole file twice.
    EXPECT_TRUE(zv::testing::readBytes(path) == before) << "not a byte of the file changed";

    // The sibling product has the file open.
    qclinktest::ChildProcess sibling(folderPath(), {QStringLiteral("hold"), path});
    ASSERT_TRUE(sibling.waitUntilStarted());
    // Reading starts only after the child has reported that it holds the file; otherwise the reads
    // could be over before it is opened and the test would show nothing.
    ASSERT_TRUE(sibling.waitForLine("holding"));
    // The table exists but has no rows, which gives an empty list rather than an error.
    EXPECT_EQ(IShikoMakeList(), QStringList());
    EXPECT_EQ(ReadAsfaltData(QStringLiteral("名前"), QStringLiteral("2024/01/10")).Data.Sikenti[0][0],
              QStringLiteral("A"));
    EXPECT_EQ(sibling.release(), 0);
}

// The import source wraps the same kind of reads as the free functions but must turn their
// failures into a message for the user.
TEST_F(HaigoTest, ImportToldInJapaneseWhyAFileCannotBeRead)
{
    const QString damaged = file(QStringLiteral("damaged"));
    ASSERT_TRUE(QDir().mkpath(damaged));
    // The file has the expected name but 16384 equal bytes instead of a database, so it is found
    // and then fails to open.
    ASSERT_TRUE(zv::testing::writeBytes(damaged + QStringLiteral("/HAIGOURW47.FDB"), QByteArray(16384, '\x11')));
    zv::support::WriteRegString(QStringLiteral("HaigoDataPath47"), damaged);
    zv::qclink::HaigoImportSource source({});
    // A list and a single record are both tried, since each entry point has to convert the error.
    for (const auto &read : std::initializer_list<std::function<void()>>{
             [&] { source.ASMakeList(); },
             [&] { source.readBinder(QStringLiteral("名前"), QStringLiteral("2024/01/10")); }}) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError &e) {
            ADD_FAILURE() << "the client's own text: " << e.what();
        } catch (const zv::platform::Error &e) {
            // Only the start is compared; the reason follows after the opening bracket and may
            // vary.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("配合設計47のデータベースを読み込めませんでした（")))
                << e.what();
        }
    }
}

// Called directly, the free functions let DatabaseError through, unlike the import source in the
// test before.
TEST_F(HaigoTest, MissingDatabaseIsAnErrorAndIsNotCreated)
{
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("empty"))));
    zv::support::WriteRegString(QStringLiteral("HaigoDataPath47"), file(QStringLiteral("empty")));
    // Both a list and a record are asked for, as each has to open the file. The check for the file
    // comes last, because opening is the step that could have created it.
    EXPECT_THROW(ASMakeList(), DatabaseError);
    EXPECT_THROW(ReadRyudoKikakuData(QStringLiteral("x")), DatabaseError);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("empty/HAIGOURW47.FDB"))));
}

} // namespace
