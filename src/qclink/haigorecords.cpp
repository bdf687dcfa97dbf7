#include "qclink/haigorecords.h"

#include "qclink/fbclient.h"
#include "qclink/packedfields.h"

namespace zv::qclink {

namespace {

// Name, name for printing, place of origin and supplier: the four texts of 32 that
// open every material's standard part.
struct MaterialNames {
    QString name, printName, origin, supplier;
};

MaterialNames readNames(PackedReader &r)
{
    MaterialNames n;
    r.text(n.name, 32);
    r.text(n.printName, 32);
    r.text(n.origin, 32);
    r.text(n.supplier, 32);
    return n;
}

} // namespace

TAllData unpackAsfalt(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TAllData d;
    d.Data.Hiduke = r.date();
    d.Data.Flg = r.int32();
    for (auto &row : d.Data.Sikenti)
        r.texts(row, 16);
    const MaterialNames n = readNames(r);
    d.Kikaku.AsfaltName = n.name;
    d.Kikaku.PrintName = n.printName;
    d.Kikaku.Santi = n.origin;
    d.Kikaku.Nonyusya = n.supplier;
    for (auto &row : d.Kikaku.Kikakuti)
        r.texts(row, 16);
    Q_ASSERT(r.position() == kAsfaltRecordSize);
    return d;
}

TKaiAllData unpackKaisituzai(QByteArrayView bytes)
{
    PackedReader r(bytes);
    TKaiAllData d;
    const MaterialNames n = readNames(r);
    d.Kikaku.kaisituName = n.name;
    d.Kikaku.PrintName = n.printName;
    d.Kikaku.Santi = n.origin;
    d.Kikaku.Nonyusya = n.supplier;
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
    const MaterialNames n = readNames(r);
    d.Kikaku.TenkaName = n.name;
    d.Kikaku.PrintName = n.printName;
    d.Kikaku.Santi = n.origin;
    d.Kikaku.Nonyusya = n.supplier;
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
    const MaterialNames n = readNames(r);
    d.Kikaku.ISikoName = n.name;
    d.Kikaku.PrintName = n.printName;
    d.Kikaku.Santi = n.origin;
    d.Kikaku.Nonyusya = n.supplier;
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
    const MaterialNames n = readNames(r);
    d.Kikaku.GanryoName = n.name;
    d.Kikaku.PrintName = n.printName;
    d.Kikaku.Santi = n.origin;
    d.Kikaku.Nonyusya = n.supplier;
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
    const MaterialNames n = readNames(r);
    d.Kikaku.SinkotuName = n.name;
    d.Kikaku.PrintName = n.printName;
    d.Kikaku.Santi = n.origin;
    d.Kikaku.Nonyusya = n.supplier;
    r.text(d.Kikaku.RKName, 32);
    r.texts(d.Kikaku.Ryudo, 8);
    d.Kikaku.kubun = r.int32();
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
    record[offset] = char(text.size());
    std::copy(text.begin(), text.end(), record.begin() + offset + 1);
}

void putPackedDate(QByteArray &record, qsizetype offset, platform::DateTime value)
{
    Q_ASSERT(offset >= 0 && offset + 8 <= record.size());
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        record[offset + i] = char((bits >> (8 * i)) & 0xFF);
}

} // namespace zv::qclink
