/*
 * Checks the packing and unpacking of mix-design records on byte arrays alone, without a database.
 * The tests build the bytes of a record, some of them deliberately damaged or cut short, and pass
 * them to the unpack functions; the last test goes the other way and writes fields before reading
 * them back. Together they fix the layout of a text field, a length byte followed by a fixed
 * capacity, and the byte order of numbers.
 */
#include "haigofixture.h"

#include "qclink/haigorecords.h"

using namespace zv::qclink;

namespace {

QByteArray sjis(const QString &text)
{
    return zv::platform::encodeCp932(text);
}

TEST(PackedRecords, TextFieldsTakeTheirLengthByteWithinTheirCapacity)
{
    const QString sixteen(16, QChar(0x9AD9)); // 32 bytes
    // The length byte and the content are set independently, so they can contradict each other.
    // The reader takes the smaller of length and capacity: 200 becomes 32, which drops the x. A
    // length of 3 over two double-byte characters leaves half of the second, which becomes U+FFFD.
    const struct {
        const char *what;
        quint8 length;
        QByteArray content;
        QString expected;
    } cases[] = {
        {"length 0 before other bytes", 0, QByteArray("garbage"), QString()},
        {"32 bytes of double-byte text", 32, sjis(sixteen), sixteen},
        {"only the first L bytes", 2, sjis(QStringLiteral("①②③")), QStringLiteral("①")},
        {"length above the capacity", 200, sjis(sixteen + QStringLiteral("x")), sixteen},
        {"a character cut by the length", 3, sjis(QStringLiteral("あい")), QStringLiteral("あ\uFFFD")},
        {"bytes that are no text", 3, QByteArray("A\x80Z"), QStringLiteral("A\uFFFDZ")},
        {"a zero byte ends the text", 4, QByteArray("AB\0C", 4), QStringLiteral("AB")},
        {"half-width katakana and tilde", 3, sjis(QStringLiteral("ｱ～")), QStringLiteral("ｱ～")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PackedBytes p(kRyudoKikakuRecordSize);
        p.raw(0, c.length, c.content);
        // Must come after raw: the 33 bytes of the overlong case spill onto byte 33, the length
        // byte of this field, and this call sets it again.
        p.text(33, 16, QStringLiteral("next"));
        const TIRyudoKikaku r = unpackRyudoKikaku(p.bytes);
        EXPECT_EQ(r.RyudoKikakuName, c.expected);
        EXPECT_EQ(r.kikakuti[0], QStringLiteral("next")) << "the field after it stays in place";
    }
}

TEST(PackedRecords, NumbersAreLittleEndian)
{
    QByteArray bytes(kKaisituzaiRecordSize, '\0');
    // 45000.25 as a double and -2 as a 32-bit integer, byte by byte.
    const QByteArray date("\x00\x00\x00\x00\x08\xF9\xE5\x40", 8);
    const QByteArray flag("\xFE\xFF\xFF\xFF", 4);
    // The date sits at 132 + 7 * 17 = 251 and the flag right after its eight bytes. Spelling the
    // bytes out checks the order without relying on the helpers that write it.
    bytes.replace(251, 8, date);
    bytes.replace(259, 4, flag);
    const TKaiAllData d = unpackKaisituzai(bytes);
    EXPECT_DOUBLE_EQ(d.Data.Hiduke, 45000.25);
    EXPECT_EQ(d.Data.Flg, -2);
}

TEST(PackedRecords, ShortOrDamagedBytesNeverReadBeyondTheirEnd)
{
    // Nothing at all: an empty record.
    const TAllData empty = unpackAsfalt(QByteArray());
    EXPECT_EQ(empty.Data.Hiduke, 0);
    EXPECT_TRUE(empty.Kikaku.AsfaltName.isEmpty());

    // Bytes ending inside a text: the text holds what is there.
    QByteArray cut(kRyudoKikakuRecordSize, '\0');
    // The length claims ten bytes, but the view passed below ends after five: the length byte and
    // the four bytes of 規格.
    cut[0] = char(10);
    cut.replace(1, 4, sjis(QStringLiteral("規格")));
    const TIRyudoKikaku r = unpackRyudoKikaku(QByteArrayView(cut).first(5));
    EXPECT_EQ(r.RyudoKikakuName, QStringLiteral("規格"));
    EXPECT_TRUE(r.kikakuti[18].isEmpty());

    // Every byte 0xFF: lengths above every capacity, dates that are no number.
    const QByteArray damaged(kSinkotuzaiRecordSize, char(0xFF));
    // With all bits set the dates are NaN and are read as 0, while the integer is -1. The length
    // 255 is limited to the capacity, and each 0xFF byte turns into one replacement character,
    // hence 32 and 8 of them.
    const TDataAll d = unpackSinkotuzai(damaged);
    EXPECT_EQ(d.Data[0].Hiduke, 0);
    EXPECT_EQ(d.Data[1].Hiduke, 0);
    EXPECT_EQ(d.Kikaku.kubun, -1);
    EXPECT_EQ(d.Kikaku.SinkotuName, QString(32, QChar::ReplacementCharacter));
    EXPECT_EQ(d.Data[1].Sikenti[5], QString(8, QChar::ReplacementCharacter));

    // No values are compared; the calls only have to return. 33 bytes are exactly one name field,
    // and 457 is one byte less than a full mixture standard.
    for (qsizetype n : {qsizetype(1), qsizetype(33), qsizetype(457)}) {
        const QByteArray part(n, char(0x20));
        unpackKongouKikaku(part);
        unpackGanryo(part);
        unpackIsiko(part);
        unpackTenkazai(part);
    }
}

TEST(PackedRecords, WrittenNamesAreCutOnCharacterBoundaries)
{
    // A name field takes 32 bytes. Seventeen two-byte characters lose the last one, and A followed
    // by sixteen keeps fifteen, 31 bytes, rather than half a character.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QString(16, QChar(0x9AD9)), QString(16, QChar(0x9AD9))},
        {QString(17, QChar(0x3042)), QString(16, QChar(0x3042))},
        {QStringLiteral("A") + QString(16, QChar(0x2460)), QStringLiteral("A") + QString(15, QChar(0x2460))},
        {QString(40, QLatin1Char('x')), QString(32, QLatin1Char('x'))},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The filler makes a write beyond the field visible: length byte and text take bytes 0 to
        // 32, so byte 33 must still be 0xCC.
        QByteArray record(kRyudoKikakuRecordSize, char(0xCC));
        putPackedText(record, 0, 32, sjis(c.name));
        EXPECT_EQ(unpackRyudoKikaku(record).RyudoKikakuName, c.expected);
        EXPECT_EQ(record[33], char(0xCC)) << "nothing written past the field";
    }
    QByteArray record(kKaisituzaiRecordSize, '\0');
    // Expects the same eight bytes that the reading test above decodes to 45000.25, so writer and
    // reader agree on the format.
    putPackedDate(record, 251, 45000.25);
    EXPECT_EQ(record.mid(251, 8), QByteArray("\x00\x00\x00\x00\x08\xF9\xE5\x40", 8));
}

} // namespace
