#pragma once

#include "mixrecord.h"
#include "qclink/qcgozaidef.h"

#include <QString>

// The child routine kJobRoutine of the server tests (harness/childprocess.h): it waits
// for the start signal so that the children's work overlaps and ends with 0 when all
// went as expected, 1 (the reason on standard error) otherwise.  Its arguments are the
// job, the folder on the server ("127.0.0.1/<port>:<folder>") and the job's own:
//
//   kCopyRounds   folder prefix rounds: a copy of the program, through its own commands.
//                 Each round opens the mix registration (the schema upkeep), registers
//                 the mix "<prefix><round>" and the shared mix "共通<round % 5>" (answering
//                 Yes to the overwrite question), finds both listed, then deletes the
//                 mix of the round before and finds it gone.
//   kPlainRounds  folder rounds: a plain client of the database standing in for the
//                 quality-control program, on GOUZAITOUROKU only: each round inserts the
//                 row "品管<round>", finds it, deletes the row of the round before and
//                 finds it gone.
//   kUpkeep       folder: opens the mix registration (creates the database when missing).
//   kStandards    folder prefix count: a copy of the program handing gradation standards
//                 over: for each i below count it adds "<prefix><i>" and the shared
//                 standard sharedStandardName(i) when missing (PutDataIfMissing), then
//                 saves the shared one again with the limits standardLimits(prefix, i)
//                 (PutData2).
namespace qclinkserver {

inline const QString kJobRoutine = QStringLiteral("fbServerJob");
inline const QString kCopyRounds = QStringLiteral("copy");
inline const QString kPlainRounds = QStringLiteral("plain");
inline const QString kUpkeep = QStringLiteral("upkeep");
inline const QString kStandards = QStringLiteral("standards");

// The names the rounds leave registered.
inline QString sharedMixName(int i)
{
    return QStringLiteral("共通%1").arg(i % 5);
}
inline QString sharedStandardName(int i)
{
    return QStringLiteral("[%1]共通規格").arg(i);
}
// A standard range text naming who saved it.
inline QString standardText(const QString &prefix, int i)
{
    return QStringLiteral("%1%2\t").arg(prefix).arg(i);
}
inline QString plainRowName(int i)
{
    return QStringLiteral("品管%1").arg(i);
}

} // namespace qclinkserver
