#pragma once

#include "qclink/haigorecords.h"

#include <QString>
#include <QStringList>

// Reading materials and standards from the sibling mix-design product's database
// (support::GetHaigoDBFileName, worked out anew by every call).  The database is only
// read.  A local file is never attached itself: every call reads a private copy of the
// file (taken again when the file changed), on a connection of its own.  A file on a
// database server (dblocation.h) is read through the server, in a read-only transaction
// of an attachment that cleans up nothing.  A file that cannot be read
// for the copy is waited for and then offered for retry (retryWhileInUse).  Failures of
// the database (file missing, attachment refused) are raised as DatabaseError.
//
// A material may have several rows, one per test date (SHIKENBI); a standard is listed
// once per distinct name.
namespace zv::qclink {

// The distinct names of the gradation standards (table HAIGORYUDO) and of the mixture
// standards (KONGOUKIKAKU), in the order the database returns them.
QStringList RKMakeList();
QStringList KKMakeList();

// One entry per row of a material table, in name order: the name, ":" and the test
// date as "yyyy/mm/dd".  Binder, modifier, recycling additive, stone powder, pigment,
// and new aggregate of one kind (0 coarse, 1 fine).
QStringList ASMakeList();
QStringList KaiMakeList();
QStringList SaitenMakeList();
QStringList IShikoMakeList();
QStringList GanryoMakeList();
QStringList KotsuzaiMakeList(int N);

// The record of a material, given its name S and the test date DStr of its entry.
// The first row of that name tested on that day (at any time of day; for the new
// aggregate, of its kind Mode) is read; only when that day has none, the latest row of
// the name, whatever its date and kind.  From the row, the record's name field gets ZAIRYONAME (cut to 32 bytes on a
// character boundary) and its test date the day of SHIKENBI; then the BLOB DATA is laid
// over the record from its first byte, at most the record's size, so a complete BLOB
// replaces both and a short one leaves the rest of the record empty.
// An empty record when S or DStr is empty (nothing is read) or no row of the name
// exists.  Throws platform::Error when DStr is not a date.
TAllData ReadAsfaltData(const QString &S, const QString &DStr);
TKaiAllData ReadKaisituzaiData(const QString &S, const QString &DStr);
TTenAllData ReadTenkazaiData(const QString &S, const QString &DStr);
TShikoAllData ReadIsikoData(const QString &S, const QString &DStr);
TGanAllData ReadGanryoData(const QString &S, const QString &DStr);
TDataAll ReadSinkotuzaiData(const QString &S, const QString &DStr, int Mode);

// The record of a standard of that name (the first row of the name): its name field
// from ZAIRYONAME, then the BLOB KIKAKU laid over it.  An empty record when S is empty
// or no row of the name exists.
TIRyudoKikaku ReadRyudoKikakuData(const QString &S);
TIKongoukikaku ReadKongouKikakuData(const QString &S);

} // namespace zv::qclink
