/*
 * Turns fixed-size byte records of materials and standards into structures, and writes single text
 * or date fields into such records. Each unpack function walks one PackedReader from the first
 * byte to the last, so the order and widths of its calls are the record layout: a call moved,
 * dropped or given another width shifts what is read after it. The put functions keep no position
 * and work at the caller's offset.
 */
#include "qclink/haigorecords.h"

#include "qclink/fbclient.h"
#include "qclink/packedfields.h"

namespace zv::qclink {

namespace {

// Name, name for printing, place of origin and supplier: the four texts of 32 that
// open every material's standard part (the name's field is named after the kind).
template <class Kikaku> void readNames(PackedReader &r, Kikaku &k, QString Kikaku::*name)
{
    r.text(k.*name, 32);
    r.text(k.PrintName, 32);
    r.text(k.Santi, 32);
    r.text(k.Nonyusya, 32);
}

} // namespace

TAllData unpackAsfalt(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TAllData d;
    // The test part comes first here, unlike in the other materials: 8 + 4 + 2 x 15 x 17 = 522
    // bytes precede the names.
    d.Data.Hiduke = r.date();
    d.Data.Flg = r.int32();
    for (auto &row : d.Data.Sikenti)
        r.texts(row, 16);
    readNames(r, d.Kikaku, &TIAsfaltKikaku::AsfaltName);
    for (auto &row : d.Kikaku.Kikakuti)
        r.texts(row, 16);
    // Checks the calls above, not the input: the reader moves on by a field's full width even past
    // the end of the bytes, so a short record passes too.
    Q_ASSERT(r.position() == kAsfaltRecordSize);
    return d;
}

TKaiAllData unpackKaisituzai(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TKaiAllData d;
    readNames(r, d.Kikaku, &TIKaisituzaiKikaku::kaisituName);
    r.texts(d.Kikaku.Kikakuti, 16);
    d.Data.Hiduke = r.date();
    d.Data.Flg = r.int32();
    r.texts(d.Data.Sikenti, 16);
    Q_ASSERT(r.position() == kKaisituzaiRecordSize);
    return d;
}

TTenAllData unpackTenkazai(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TTenAllData d;
    readNames(r, d.Kikaku, &TITenkazaiKikaku::TenkaName);
    r.texts(d.Kikaku.Kikakuti, 16);
    d.Data.Hiduke = r.date();
    d.Data.Flg = r.int32();
    r.texts(d.Data.Sikenti, 16);
    Q_ASSERT(r.position() == kTenkazaiRecordSize);
    return d;
}

TShikoAllData unpackIsiko(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TShikoAllData d;
    readNames(r, d.Kikaku, &TIIsikokikaku::ISikoName);
    r.texts(d.Kikaku.Kikakuti, 16);
    r.texts(d.Kikaku.Ryudo, 8);
    d.Data.Hiduke = r.date();
    d.Data.Flg = r.int32();
    r.texts(d.Data.Sikenti, 16);
    r.texts(d.Data.Ryudo, 8);
    Q_ASSERT(r.position() == kIsikoRecordSize);
    return d;
}

TGanAllData unpackGanryo(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TGanAllData d;
    readNames(r, d.Kikaku, &TIGanryoKikaku::GanryoName);
    r.texts(d.Kikaku.kikakuti, 16);
    r.texts(d.Kikaku.Ryudo, 8);
    d.Data.Hiduke = r.date();
    d.Data.Flg = r.int32();
    r.texts(d.Data.Sikenti, 16);
    r.texts(d.Data.Ryudo, 8);
    Q_ASSERT(r.position() == kGanryoRecordSize);
    return d;
}

TDataAll unpackSinkotuzai(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TDataAll d;
    readNames(r, d.Kikaku, &TISinkotuzaiKikaku::SinkotuName);
    r.text(d.Kikaku.RKName, 32);
    r.texts(d.Kikaku.Ryudo, 8);
    d.Kikaku.kubun = r.int32();
    // The gradation precedes the test values here, and both are narrower than elsewhere: 12 + 19 x
    // 7 + 6 x 9 = 199 bytes a part, so 340 + 2 x 199 = 738.
    for (TISinkotuzaiData &part : d.Data) {
        part.Hiduke = r.date();
        part.Flg = r.int32();
        r.texts(part.Ryudo, 6);
        r.texts(part.Sikenti, 8);
    }
    Q_ASSERT(r.position() == kSinkotuzaiRecordSize);
    return d;
}

TIRyudoKikaku unpackRyudoKikaku(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TIRyudoKikaku d;
    r.text(d.RyudoKikakuName, 32);
    r.texts(d.kikakuti, 16);
    Q_ASSERT(r.position() == kRyudoKikakuRecordSize);
    return d;
}

TIKongoukikaku unpackKongouKikaku(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TIKongoukikaku d;
    r.text(d.KikakuName, 32);
    for (auto &row : d.Kikakuti1)
        r.texts(row, 16);
    r.texts(d.Kikakuti2, 16);
    Q_ASSERT(r.position() == kKongouKikakuRecordSize);
    return d;
}

void putPackedText(QByteArray &record, qsizetype offset, int capacity, const QByteArray &cp932)
{
    Q_ASSERT(offset >= 0 && offset + capacity + 1 <= record.size());
    const QByteArray text = cutCp932(cp932, capacity);
    // Only the length byte and the text are written; what follows in the field keeps its old
    // bytes, which the length excludes.
    record[offset] = char(text.size());
    std::copy(text.begin(), text.end(), record.begin() + offset + 1);
}

void putPackedDate(QByteArray &record, qsizetype offset, platform::DateTime value)
{
    Q_ASSERT(offset >= 0 && offset + 8 <= record.size());
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Shifting puts the low byte first whatever the machine's byte order: 1.0, bits
    // 0x3FF0000000000000, becomes six zero bytes, then F0 and 3F.
    for (int i = 0; i < 8; ++i)
        record[offset + i] = char((bits >> (8 * i)) & 0xFF);
}

} // namespace zv::qclink
