/*
 * Converts half-width text to full-width in one pass over the string. HanToZen sorts each UTF-16
 * unit by its range: letters and digits are shifted by a fixed distance, punctuation goes through
 * symbolToFull, half-width katakana through the kKana table, and everything else is copied
 * unchanged. A katakana and the sound mark after it can merge into one character, so the result
 * may be shorter than the input.
 */
#include "support/fullwidth.h"

#include <iterator>

namespace zv::support {

namespace {

// The full-width counterpart of an ASCII punctuation character; 0 for any other.
char16_t symbolToFull(char16_t c)
{
    // A table rather than a shift, because the space, both quotes, the backquote, the backslash
    // and the tilde have counterparts outside the fixed distance that holds for the other
    // characters.
    switch (c) {
    case u' ':
        return u'\u3000';
    case u'!':
        return u'！';
    case u'"':
        return u'\u201D'; // ”
    case u'#':
        return u'＃';
    case u'$':
        return u'＄';
    case u'%':
        return u'％';
    case u'&':
        return u'＆';
    case u'\'':
        return u'\u2019'; // ’
    case u'(':
        return u'（';
    case u')':
        return u'）';
    case u'=':
        return u'＝';
    case u'`':
        return u'\u2018'; // ‘
    case u'|':
        return u'｜';
    case u'-':
        return u'\uFF0D'; // －
    case u'^':
        return u'＾';
    case u'\\':
        return u'\uFFE5'; // ￥
    case u'~':
        return u'\uFFE3'; // ￣
    case u'{':
        return u'｛';
    case u'@':
        return u'＠';
    case u'[':
        return u'［';
    case u'+':
        return u'＋';
    case u'*':
        return u'＊';
    case u'}':
        return u'｝';
    case u';':
        return u'；';
    case u':':
        return u'：';
    case u']':
        return u'］';
    case u'<':
        return u'＜';
    case u'>':
        return u'＞';
    case u'?':
        return u'？';
    case u'_':
        return u'＿';
    case u',':
        return u'，';
    case u'.':
        return u'．';
    case u'/':
        return u'／';
    default:
        return 0;
    }
}

// The first code is also the base for indexes into kKana. The two sound marks follow directly
// after the last table entry and have none of their own.
constexpr char16_t kHalfFirst = 0xFF61;      // ｡
constexpr char16_t kHalfVoiced = 0xFF9E;     // ﾞ
constexpr char16_t kHalfSemiVoiced = 0xFF9F; // ﾟ

// Which sound marks a kana can absorb: none, the voiced one, or both.
enum Merge : char { None, Voiced, VoicedAndSemi };

struct Kana {
    char16_t full;
    Merge merge;
};

// Half-width forms U+FF61 (｡) to U+FF9D (ﾝ) and their full-width counterparts.
const Kana kKana[] = {
    {u'。', None},          {u'「', None},          {u'」', None},          {u'、', None},
    {u'・', None}, // ｡ ｢ ｣ ､ ･
    {u'ヲ', None},          {u'ァ', None},          {u'ィ', None},          {u'ゥ', None},
    {u'ェ', None},          {u'ォ', None},          {u'ャ', None},          {u'ュ', None},
    {u'ョ', None},          {u'ッ', None},          {u'ー', None},          {u'ア', None},
    {u'イ', None},          {u'ウ', None},          {u'エ', None},          {u'オ', None},
    {u'カ', Voiced},        {u'キ', Voiced},        {u'ク', Voiced},        {u'ケ', Voiced},
    {u'コ', Voiced},        {u'サ', Voiced},        {u'シ', Voiced},        {u'ス', Voiced},
    {u'セ', Voiced},        {u'ソ', Voiced},        {u'タ', Voiced},        {u'チ', Voiced},
    {u'ツ', Voiced},        {u'テ', Voiced},        {u'ト', Voiced},        {u'ナ', None},
    {u'ニ', None},          {u'ヌ', None},          {u'ネ', None},          {u'ノ', None},
    {u'ハ', VoicedAndSemi}, {u'ヒ', VoicedAndSemi}, {u'フ', VoicedAndSemi}, {u'ヘ', VoicedAndSemi},
    {u'ホ', VoicedAndSemi}, {u'マ', None},          {u'ミ', None},          {u'ム', None},
    {u'メ', None},          {u'モ', None},          {u'ヤ', None},          {u'ユ', None},
    {u'ヨ', None},          {u'ラ', None},          {u'リ', None},          {u'ル', None},
    {u'レ', None},          {u'ロ', None},          {u'ワ', None},          {u'ン', None},
};
// The table is indexed by code distance, so it needs exactly 61 entries. This catches a missing
// entry but not two swapped ones.
static_assert(std::size(kKana) == 0xFF9D - 0xFF61 + 1);

// ｦ to ﾝ without the prolonged sound mark ｰ, which is punctuation: a mark after
// punctuation is left alone.
bool isKana(char16_t c)
{
    return c >= 0xFF66 && c <= 0xFF9D && c != 0xFF70;
}

} // namespace

QString HanToZen(const QString &S)
{
    QString out;
    out.reserve(S.size());
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = S.at(i).unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
            // Letters keep the same distance as digits: 'A' is 0x41 - 0x30 + 0xFF10 = 0xFF21, the
            // full-width Ａ.
            out += QChar(char16_t(c - u'0' + u'０'));
            continue;
        }
        if (c >= 0x20 && c < 0x7F) {
            const char16_t full = symbolToFull(c);
            out += QChar(full ? full : c);
            continue;
        }
        if (c >= kHalfFirst && c < kHalfVoiced) {
            const Kana &k = kKana[c - kHalfFirst];
            // 0 at the end of the string matches neither mark, so a final kana is converted on its
            // own.
            const char16_t mark = i + 1 < n ? S.at(i + 1).unicode() : 0;
            if (mark == kHalfVoiced && k.merge != None) {
                // In Unicode the voiced form follows its base kana and the semi-voiced form comes
                // after that: ハ U+30CF, バ U+30D0, パ U+30D1. ウ is marked None because the code
                // after it is a different kana, so ｳﾞ becomes ウ゛.
                out += QChar(char16_t(k.full + 1));
                // The mark has been used up; without this step it would be output a second time.
                ++i;
            } else if (mark == kHalfSemiVoiced && k.merge == VoicedAndSemi) {
                out += QChar(char16_t(k.full + 2));
                ++i;
            } else if ((mark == kHalfVoiced || mark == kHalfSemiVoiced) && isKana(c)) {
                // Kana without that form: the kana, then the full-width mark.
                out += QChar(k.full);
                out += QChar(mark == kHalfVoiced ? u'゛' : u'゜');
                ++i;
            } else {
                // Also reached by punctuation before a sound mark. The mark is not consumed, so
                // the next round copies it in half width: ｰﾞ becomes ーﾞ.
                out += QChar(k.full);
            }
            continue;
        }
        // Control characters, text already in full width, kanji and sound marks with no kana
        // before them end up here. Surrogate pairs stay intact because both halves are copied in
        // order.
        out += QChar(c);
    }
    return out;
}

} // namespace zv::support
