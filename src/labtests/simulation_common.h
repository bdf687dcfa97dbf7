#pragma once

// The simulation forms keep their logic in labtests/simulation_*.h (no widgets) and
// their thin, non-blocking forms in labtests/forms/simulationforms.h, which installs them
// behind the sheets' simulation hooks (installSimulations); without them a sheet's
// simulation buttons open nothing.  Settings files go only through labtests/simfiles.h;
// random values come from platform::randomSource(), which tests script.

#include "platform/numberformat.h"

#include <QString>
#include <QStringList>

#include <optional>

// Small helpers shared by the simulation forms' logic.
namespace zv::labtests::simulation {

// A value drawn inside the range text S (support::RandomInRange).  An empty text gives
// `whenEmpty` instead: an empty range would draw from an open range (values of the order
// of 1.0E12), which no measured cell of a sheet can take.
double drawOr(const QString &S, double whenEmpty);
// A value a simulation reads from its sheet, as read by the sheet's own reader (Read):
// an empty cell 0, as the sheet's calculation takes it; a number its value; a text that
// is no number (a lone "-" included) nothing, so that nothing is worked out from it (the
// sheet names such cells when it calculates).
std::optional<double> sheetValue(const platform::StoredNumber &read);
// The number of specimens from its text, kept to 1..5 (3 when it is no number).
int specimenCount(const QString &text);
// Item `index` of `lines`, or an empty text where `lines` is shorter.
QString lineAt(const QStringList &lines, int index);

} // namespace zv::labtests::simulation
