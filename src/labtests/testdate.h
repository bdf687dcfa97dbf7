#pragma once

#include "platform/datetime.h"

#include <QString>

namespace zv::labtests {

// The test date typed into a sheet's "試験年月日" box, as the sheet stores it: 0 for a box
// that is empty or holds only blanks, else the date typed as yyyy/mm/dd ("-" may stand
// for "/").  Any other text is refused with platform::Error naming it; every sheet reads
// its date before it stores anything, so a refused date stores nothing.
platform::DateTime TestDateFromText(const QString &text);

} // namespace zv::labtests
