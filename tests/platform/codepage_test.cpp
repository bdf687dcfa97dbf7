#include "platform/codepage.h"
#include "platform/error.h"

#include <gtest/gtest.h>

namespace {

using zv::platform::Cp932Unmappable;
using zv::platform::decodeCp932;
using zv::platform::encodeCp932;
using zv::platform::Error;

// Code page 932 as Windows maps it, not the strict Shift_JIS: 0x5C and 0x7E stay ASCII,
// the NEC and IBM extensions read, and a character with two codes is written with the
// one Windows writes.
TEST(CodePage932, MapsAsWindowsDoes)
{
    struct Case {
        QByteArray bytes;
        const char16_t *text;
        QByteArray written; // what encoding the text gives back
    };
    const Case cases[] = {
        {QByteArray("\\~"), u"\\~", QByteArray("\\~")},
        {QByteArray("\xB1\xDE"), u"ｱﾞ", QByteArray("\xB1\xDE")},                 // half-width katakana
        {QByteArray("\x81\x60"), u"～", QByteArray("\x81\x60")},                 // U+FF5E, not the wave dash
        {QByteArray("\x87\x40\x87\x90"), u"①≒", QByteArray("\x87\x40\x81\xE0")}, // NEC row 13
        {QByteArray("\xEE\xE0"), u"髙", QByteArray("\xFB\xFC")},                 // NEC-selected IBM extension
        {QByteArray("\xFA\x40"), u"ⅰ", QByteArray("\xFA\x40")},                  // IBM extension
        {QByteArray("\xF0\x40"), u"\uE000", QByteArray("\xF0\x40")},             // user-defined area
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(decodeCp932(c.bytes), QString::fromUtf16(c.text));
        EXPECT_EQ(encodeCp932(QString::fromUtf16(c.text)), c.written);
    }
}

TEST(CodePage932, UnmappableCharactersAndBrokenBytes)
{
    const QString text = QString::fromUtf16(u"a¥𠮷\u301Cb");
    EXPECT_EQ(encodeCp932(text), QByteArray("a??\x81\x60"
                                            "b"));
    // With references, a character that would read back as its code page 932 twin is
    // referred to as well, so the text comes back exactly.
    EXPECT_EQ(encodeCp932(text, Cp932Unmappable::CharacterReference), QByteArray("a&#165;&#134071;&#12316;b"));
    EXPECT_EQ(
        encodeCp932(QString::fromUtf16(u"\u2212\u2016\u00A2\u00A3\u00AC\u2014～"), Cp932Unmappable::CharacterReference),
        QByteArray("&#8722;&#8214;&#162;&#163;&#172;&#8212;\x81\x60"));
    // A lone surrogate has no code point to refer to.
    EXPECT_EQ(encodeCp932(QString(QChar(0xD800)), Cp932Unmappable::CharacterReference), QByteArray("?"));

    for (const QByteArray &bad : {QByteArray("\x81"), QByteArray("a\x81\x20"), QByteArray("\xA0")})
        EXPECT_THROW(decodeCp932(bad), Error) << bad.toHex().toStdString();
}

} // namespace
