#pragma once

#include <QString>

namespace zv::support {

// Replaces every half-width character that has a full-width counterpart in the
// Japanese character set: ASCII digits and letters, ASCII and half-width punctuation
// ("\" becomes the full-width yen sign "￥", "~" the overline "￣", "-" "－", "|" "｜")
// and half-width katakana.  A half-width voiced mark "ﾞ" after ｶ to ﾄ or ﾊ to ﾎ merges
// into the voiced kana (ｶﾞ → ガ), a semi-voiced mark "ﾟ" after ﾊ to ﾎ into the
// semi-voiced one (ﾊﾟ → パ); after any other kana the mark becomes the full-width
// "゛" or "゜" after it (ｳﾞ → ウ゛, ｶﾟ → カ゜).  A lone mark and every other character
// stay as they are.
QString HanToZen(const QString &S);

} // namespace zv::support
