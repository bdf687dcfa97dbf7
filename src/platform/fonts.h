#pragma once

#include <QString>
#include <QStringList>

namespace zv::platform {

// Families of the installed Japanese faces that stand in for the Windows fonts.
inline const QString kGothicFamily = QStringLiteral("IPAGothic");
inline const QString kProportionalGothicFamily = QStringLiteral("IPAPGothic");
inline const QString kMinchoFamily = QStringLiteral("IPAMincho");
inline const QString kProportionalMinchoFamily = QStringLiteral("IPAPMincho");

// Maps the Windows font names used by forms and printed sheets ("ＭＳ ゴシック",
// "ＭＳ 明朝", "Tahoma", ...) onto the installed Japanese faces, so that a QFont made
// from such a name draws Japanese text with the right metrics.  Call once at start.
void installFontSubstitutions();

// The Windows font names that installFontSubstitutions() maps.
QStringList substitutedFontNames();

} // namespace zv::platform
