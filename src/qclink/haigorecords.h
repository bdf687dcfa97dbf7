#pragma once

#include "document/masterimport.h"
#include "platform/datetime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// The packed records of the sibling mix-design product's database: one record per
// material or standard, kept as a BLOB of sub-type 0.  Fields follow each other without
// gaps and all numbers are little-endian:
//   text N   N + 1 bytes: a length byte L, then N bytes of which the first L are the
//            text in code page 932 (the rest has no meaning)
//   date     8 bytes, a double counting days since 1899-12-30
//   int32    4 bytes, a signed integer
// An array of rows of texts is stored row by row.  The records are decoded into plain
// structures with the texts as QString, which the import maps onto master data.
namespace zv::qclink {

using TextRow5 = std::array<QString, 5>;
using TextRow6 = std::array<QString, 6>;
using TextRow7 = std::array<QString, 7>;
using TextRow8 = std::array<QString, 8>;
using TextRow15 = std::array<QString, 15>;
// One text per sieve of the sieve table, 106.0 mm first, the pan last.
using SieveTexts = std::array<QString, 19>;

// --- binder (table REKISEIZAIHAIGOU), 1164 bytes: test part at 0, standard part at 522 ---

struct TIAsfaltData {
    platform::DateTime Hiduke = 0;      // 0    date
    qint32 Flg = 0;                     // 8    int32
    std::array<TextRow15, 2> Sikenti{}; // 12   2 x 15 x text 16: fresh binder, after mixing
};
struct TIAsfaltKikaku {
    QString AsfaltName;                  // 522  text 32
    QString PrintName;                   // 555  text 32
    QString Santi;                       // 588  text 32 (place of origin)
    QString Nonyusya;                    // 621  text 32 (supplier)
    std::array<TextRow15, 2> Kikakuti{}; // 654  2 x 15 x text 16
};
struct TAllData {
    TIAsfaltData Data;
    TIAsfaltKikaku Kikaku;
};

// --- modifier (KAISITUZAIHAIGOU), 382 bytes: standard part at 0, test part at 251 ---

struct TIKaisituzaiKikaku {
    QString kaisituName; // 0    text 32
    QString PrintName;   // 33
    QString Santi;       // 66
    QString Nonyusya;    // 99
    TextRow7 Kikakuti{}; // 132  7 x text 16
};
struct TIKaisituzaiData {
    platform::DateTime Hiduke = 0; // 251
    qint32 Flg = 0;                // 259
    TextRow7 Sikenti{};            // 263  7 x text 16
};
struct TKaiAllData {
    TIKaisituzaiKikaku Kikaku;
    TIKaisituzaiData Data;
};

// --- recycling additive (SAISEITENKAZAIHAIGOU), 314 bytes: standard at 0, test at 217 ---

struct TITenkazaiKikaku {
    QString TenkaName;   // 0    text 32
    QString PrintName;   // 33
    QString Santi;       // 66
    QString Nonyusya;    // 99
    TextRow5 Kikakuti{}; // 132  5 x text 16
};
struct TiTenkazaiData {
    platform::DateTime Hiduke = 0; // 217
    qint32 Flg = 0;                // 225
    TextRow5 Sikenti{};            // 229  5 x text 16
};
struct TTenAllData {
    TITenkazaiKikaku Kikaku;
    TiTenkazaiData Data;
};

// --- stone powder (ISIKOHAIGOU), 758 bytes: standard part at 0, test part at 439 ---

struct TIIsikokikaku {
    QString ISikoName;   // 0    text 32
    QString PrintName;   // 33
    QString Santi;       // 66
    QString Nonyusya;    // 99
    TextRow8 Kikakuti{}; // 132  8 x text 16
    SieveTexts Ryudo{};  // 268  19 x text 8: standard gradation
};
struct TIIsikoData {
    platform::DateTime Hiduke = 0; // 439
    qint32 Flg = 0;                // 447
    TextRow8 Sikenti{};            // 451  8 x text 16
    SieveTexts Ryudo{};            // 587  19 x text 8: tested gradation
};
struct TShikoAllData {
    TIIsikokikaku Kikaku;
    TIIsikoData Data;
};

// --- pigment (GANRYOUHAIGOU), 656 bytes: standard part at 0, test part at 388 ---

struct TIGanryoKikaku {
    QString GanryoName;  // 0    text 32
    QString PrintName;   // 33
    QString Santi;       // 66
    QString Nonyusya;    // 99
    TextRow5 kikakuti{}; // 132  5 x text 16
    SieveTexts Ryudo{};  // 217  19 x text 8: standard gradation
};
struct TIGanryoData {
    platform::DateTime Hiduke = 0; // 388
    qint32 Flg = 0;                // 396
    TextRow5 Sikenti{};            // 400  5 x text 16
    SieveTexts Ryudo{};            // 485  19 x text 8: tested gradation
};
struct TGanAllData {
    TIGanryoKikaku Kikaku;
    TIGanryoData Data;
};

// --- new aggregate (SINKOTUZAIHAIGOU), 738 bytes: standard part at 0, two test parts
// of one layout at 340 and 539 ---

struct TISinkotuzaiKikaku {
    QString SinkotuName; // 0    text 32
    QString PrintName;   // 33
    QString Santi;       // 66
    QString Nonyusya;    // 99
    QString RKName;      // 132  text 32: the aggregate's gradation standard
    SieveTexts Ryudo{};  // 165  19 x text 8: standard gradation
    qint32 kubun = 0;    // 336  int32: aggregate kind
};
struct TISinkotuzaiData {
    platform::DateTime Hiduke = 0; // +0
    qint32 Flg = 0;                // +8
    SieveTexts Ryudo{};            // +12  19 x text 6: tested gradation
    TextRow6 Sikenti{};            // +145 6 x text 8
};
struct TDataAll {
    TISinkotuzaiKikaku Kikaku;
    std::array<TISinkotuzaiData, 2> Data{};
};

// --- standards (tables HAIGORYUDO, 356 bytes, and KONGOUKIKAKU, 458 bytes) ---

// RyudoKikakuName text 32 at 0; kikakuti 19 x text 16 at 33.
using TIRyudoKikaku = document::GradationStandardRecord;
// KikakuName text 32 at 0; Kikakuti1 2 x 9 x text 16 at 33; Kikakuti2 7 x text 16 at 339.
using TIKongoukikaku = document::MixtureStandardRecord;

// The size of each record in bytes.
constexpr qsizetype kAsfaltRecordSize = 1164;
constexpr qsizetype kKaisituzaiRecordSize = 382;
constexpr qsizetype kTenkazaiRecordSize = 314;
constexpr qsizetype kIsikoRecordSize = 758;
constexpr qsizetype kGanryoRecordSize = 656;
constexpr qsizetype kSinkotuzaiRecordSize = 738;
constexpr qsizetype kRyudoKikakuRecordSize = 356;
constexpr qsizetype kKongouKikakuRecordSize = 458;

// Decoding a record from its bytes.  Bytes beyond the end of `bytes` read as zero (an
// empty text, a zero number), so a short or damaged record never reads outside what it
// holds.  A length byte above its field's capacity is taken as the capacity; a text
// also ends at a zero byte (never part of code page 932 text: it is where a short
// record, laid over an empty one, ended inside the text); bytes that are not code page
// 932 become U+FFFD; a date that is not a finite number reads as 0 (no date).
TAllData unpackAsfalt(QByteArrayView bytes);
TKaiAllData unpackKaisituzai(QByteArrayView bytes);
TTenAllData unpackTenkazai(QByteArrayView bytes);
TShikoAllData unpackIsiko(QByteArrayView bytes);
TGanAllData unpackGanryo(QByteArrayView bytes);
TDataAll unpackSinkotuzai(QByteArrayView bytes);
TIRyudoKikaku unpackRyudoKikaku(QByteArrayView bytes);
TIKongoukikaku unpackKongouKikaku(QByteArrayView bytes);

// Writing single fields into the bytes of a record (which must be large enough):
// a text field of the given capacity from code page 932 bytes, cut to the capacity
// without splitting a double-byte character, and a date field.
void putPackedText(QByteArray &record, qsizetype offset, int capacity, const QByteArray &cp932);
void putPackedDate(QByteArray &record, qsizetype offset, platform::DateTime value);

} // namespace zv::qclink
