#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zv::platform {

// Code page 932: the Windows "ANSI code page" of a Japanese system and what a
// "Shift_JIS" file declaration means here (ICU's "windows-31j", never the strict
// SHIFT_JIS of glibc).

// Bytes of code page 932 as text.  Throws Error for bytes that are not code page 932.
QString decodeCp932(QByteArrayView bytes);

// The character code page 932 holds for a character that Unicode holds twice
// (U+301C WAVE DASH -> U+FF5E, U+2212 -> U+FF0D, U+2016 -> U+2225, U+00A2/U+00A3/U+00AC ->
// U+FFE0/U+FFE1/U+FFE2, U+2014 -> U+2015); any other character is returned unchanged.
char16_t cp932PreferredForm(char16_t c);

// True when code page 932 holds the code point itself, so that writing and reading it
// back gives the same character.  The characters that cp932PreferredForm changes do not
// (they come back as their twins), nor do characters outside the Basic Multilingual
// Plane.
bool cp932RoundTrips(char32_t codePoint);

// What encodeCp932 writes for a character that code page 932 does not hold.
enum class Cp932Unmappable {
    // "?", as Windows writes text in the ANSI code page; a duplicated character is first
    // mapped to its code page 932 form, so it is written as that twin.
    QuestionMark,
    // An XML numeric character reference "&#NNNN;" for every character that would not
    // read back unchanged, the duplicated ones included (for element text and attribute
    // values, so that a file gives back exactly the text it was saved with).
    CharacterReference,
};

// Text as code page 932 bytes; characters that code page 932 cannot give back are
// written as `unmappable` says.
QByteArray encodeCp932(QStringView text, Cp932Unmappable unmappable = Cp932Unmappable::QuestionMark);

} // namespace zv::platform
