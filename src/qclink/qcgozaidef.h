#pragma once

#include "qclink/fbclient.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The mixes registered for quality control: table GOUZAITOUROKU, one row per mix (the
// mix name GOUZAIMEI, by which rows are found, PRINTMEI, RYUDOKIKAKU, KOUSYUMEI and the
// packed record TGouzaiD in the BLOB DATA), and table GOUZAINARABI, the display order
// of the mixes (SORTID from 0, NAME).  The quality-control program reads the record, so
// its layout is fixed to the byte.
namespace zv::qclink {

// The record, 44,849 bytes, its text fields packed one after another (offsets in
// brackets; "text n" takes n + 1 bytes, see packedfields.h).  Arrays are stored with
// the last index running fastest.
struct TGouzaiD {
    QString GozaiName;      // [0]     text 128: mix name
    QString PrintName;      // [129]   text 128: print name
    QString RyudoKIkakumei; // [258]   text 128: name of the gradation standard
    QString Kosyu;          // [387]   text 128: work type
    QString Ruiseki;        // [516]   text 16: "cbChecked" or "cbUnChecked"
    // [533] 7 x text 128: reference density ranges: 容積補正率, 含水量, 実際密度,
    // 理論最大密度, 空隙率, 安定度, フロー値.
    std::array<QString, 7> kijyunmitudo{};
    // [1436] 14 columns x 3 x text 128: hot-bin proportions; [c][0] the column's name,
    // [c][1] aggregate proportion, [c][2] total proportion.
    std::array<std::array<QString, 3>, 14> HotBin{};
    // [6854] 12 columns x 21 x text 128: gradation range of each bin and the target
    // gradation; [c][0] the column's name, [c][k + 1] the value at sieve k (0 = 106.0 mm
    // to 17 = 0.075 mm); [c][19] and [c][20] are not used.
    std::array<std::array<QString, 21>, 12> kakubin{};
    // [39362] 11 columns x 2 x text 128: mass range of each bin; [c][0] the column's
    // name, [c][1] the range.
    std::array<std::array<QString, 2>, 11> kakubinSituryou{};
    // [42200] 19 x text 128: the limits of the gradation standard, 106.0 mm to the pan.
    std::array<QString, 19> FKikaku{};
    QString KJisaiMitudo; // [44651] text 32: standard range of the actual density
    QString KKugekiritu;  // [44684] text 32: of the void ratio
    QString KHouwado;     // [44717] text 32: of the degree of saturation
    QString KAnteido;     // [44750] text 32: of the stability
    QString KFuro;        // [44783] text 32: of the flow value
    QString KTukikatame;  // [44816] text 32: number of compaction blows

    bool operator==(const TGouzaiD &) const = default;
};

constexpr qsizetype kGouzaiDSize = 44849;

// The record's bytes; a text longer than its field is cut to the field's capacity in
// bytes without splitting a double-byte character.
QByteArray packGouzaiD(const TGouzaiD &record);
// Lays stored bytes over a record: every field the bytes reach is replaced, the others
// are kept (see PackedReader for damaged fields).  Bytes past the record's size are
// ignored.
void overlayGouzaiD(TGouzaiD &record, QByteArrayView bytes);
// The record as it reads back after being stored: every text cut to its field.
TGouzaiD fittedGouzaiD(const TGouzaiD &record);

// Throws platform::Error naming the field when a text of the record holds a character
// that code page 932 cannot hold.
void checkGouzaiDTexts(const TGouzaiD &record);

// What a registration shows while it writes (the saving notice of the main window).
// Nothing is shown while none is installed.  Returns the one installed before.
using SavingNotice = std::function<void()>;
SavingNotice setSavingNotice(SavingNotice notice);

// Every database operation works out the database path anew and opens its own
// connection, which it releases (commits) at its end; an operation left by an error
// writes nothing.  Database errors are raised as DatabaseError.  A name that code page
// 932 cannot hold is refused with platform::Error naming its field before anything is
// sent, by reading and deleting as by writing: the client would send its character as
// "?" and so reach another mix or standard.
class QcGozaiDef {
public:
    // Makes sure the quality-control file and its tables GOUZAITOUROKU, GOUZAINARABI
    // and HOTBINHAIGORITU exist (creating what is missing).
    QcGozaiDef();

    TGouzaiD GouzaiData;

    // Empties every text of the record.
    void DBClear();
    // Keeps GozaiName and the six standard ranges (KJisaiMitudo to KTukikatame),
    // empties every other text and sets Ruiseki to "cbUnChecked".
    void OneClear();

    // Loads the mix named GozaiName.  Stored: the record is emptied, the names come from
    // the row's columns and then the stored record is laid over it, so the names it
    // holds win and what a short record does not reach is empty.
    // Not stored: GozaiName, PrintName and RyudoKIkakumei are kept and the rest is
    // cleared as by OneClear.  True when the mix is stored.
    bool GetData();
    // Stores the record under GozaiName, after cutting every text to its field (the
    // record then holds what was stored).  Refuses with platform::Error, writing
    // nothing, when GozaiName, PrintName, RyudoKIkakumei or Kosyu is empty (tested in
    // that order) or a text holds a character that code page 932 cannot hold.  A mix of that name is overwritten only
    // when the user answers Yes to "データを上書き保存しますか？".  The saving notice is shown before writing. Returns
    // true when it wrote.  No connection is open while the question or the notice is
    // shown: the existence of the mix is checked again on the connection that writes.
    bool PutData();
    // "登録": PutData and, when it writes, the mix GozaiName moved to the end of the
    // display order, in one transaction: a failure anywhere writes nothing.  Answered
    // No to the overwrite question, neither the mix nor the order is written.  Returns
    // true when the mix was written.
    bool RegisterMix();
    // "削除": the mix GozaiName leaves the display order (the others numbered again from
    // 0) and its rows are deleted, in one transaction.
    void DeleteMix();
    // Deletes the rows of the mix named GozaiName.
    void DeleteData();
    // The distinct names of the registered mixes, in the order the database returns them.
    static QStringList GetGouzaimei();
    // One name per registered row, ordered by name.
    static QStringList MakeList();
    // The same on a query of a transaction the caller holds.
    static QStringList readNames(Query &q);

    // FKikaku := the limits of the standard named RyudoKIkakumei (GetRyudoKikaku) or S
    // (GetRyudokikaku2) in table RYUDOKIKAKU; all nineteen empty when none is stored.
    void GetRyudoKikaku();
    void GetRyudokikaku2(const QString &S);

    // --- display order (GOUZAINARABI) ---
    // Appends the names in SORTID order to SL, which keeps what it held.
    static void MakeListNarabi(QStringList &SL);
    // Deletes every row of the display order.
    static void DeleteGouzaiNarabi();
    // Gives the name S the position ID: a new row, or every row of that name updated.
    static void PutData2(const QString &S, int ID);
    // After a mix was saved: the mix S goes to the end of the display order and the
    // others keep their order, all numbered from 0.  One transaction of a few
    // statements however long the order: the rows after S move up one, S's row goes
    // and comes back at the end.  An order that another program left untidy (gaps,
    // a number twice, rows without a number, S twice) is written again whole, its
    // names once each in their order.
    static void MoveToEndOfNarabi(const QString &S);
    // After a mix was deleted: S leaves the display order and the rows after it move
    // up one (an untidy order is written again whole, as above).  One transaction, so
    // a failure half-way loses nothing.
    static void RemoveFromNarabi(const QString &S);

private:
    // The checks of PutData; the record is then cut to its fields.
    void checkForWriting();
    // PutData, and with moveToEndOfOrder RegisterMix.
    bool storeMix(bool moveToEndOfOrder);
    // Whether a row of the mix GozaiName exists, read on the caller's transaction.
    bool mixStored(Query &q) const;
    // Writes the record on the caller's transaction: an update of the mix's rows when it
    // exists, else a new row.
    void writeMix(Query &q, bool exists);
};

} // namespace zv::qclink
