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
namespace qclinkserver {

inline const QString kJobRoutine = QStringLiteral("fbServerJob");
inline const QString kCopyRounds = QStringLiteral("copy");
inline const QString kPlainRounds = QStringLiteral("plain");
inline const QString kUpkeep = QStringLiteral("upkeep");

// The names the rounds leave registered.
inline QString sharedMixName(int i)
{
    return QStringLiteral("共通%1").arg(i % 5);
}
inline QString plainRowName(int i)
{
    return QStringLiteral("品管%1").arg(i);
}

} // namespace qclinkserver
