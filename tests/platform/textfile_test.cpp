/*
 * Exercises writing a list of lines to a text file and reading it back, checking raw bytes as well
 * as decoded lines. Writing uses code page 932 unless an encoding is passed; reading is never told
 * the encoding and must find it from the byte-order mark, falling back to code page 932. Each test
 * works in its own temporary folder, and failures are expected as thrown errors.
 */
#include "platform/error.h"
#include "platform/textfile.h"

#include "harness/testenv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using zv::platform::Error;
using zv::platform::readTextFile;
using zv::platform::TextEncoding;
using zv::platform::writeTextFile;
using zv::testing::readBytes;
using zv::testing::TempDataFolder;
using zv::testing::writeBytes;

// Settings files are code page 932 without a mark, CR LF after every line, empty lines
// kept; a character code page 932 does not hold becomes "?", as Windows writes it.
TEST(TextFile, WritesCodePage932WithCrLfAfterEveryLine)
{
    TempDataFolder dir;
    const QString path = dir.filePath(QString::fromUtf16(u"髙橋配合.HGsm"));
    writeTextFile(
        path, {QStringLiteral("1045_1050"), QString(), QString::fromUtf16(u"髙\u301C①"), QString::fromUtf16(u"x¥")});
    EXPECT_EQ(readBytes(path), QByteArray("1045_1050\r\n\r\n\xFB\xFC\x81\x60\x87\x40\r\nx?\r\n"));

    // Not a pure round trip: U+301C is written as 81 60, which reads back as U+FF5E, and the yen
    // sign has already become "?".
    const auto back = readTextFile(path);
    EXPECT_EQ(back.encoding, TextEncoding::Cp932);
    EXPECT_EQ(back.lines, (QStringList{QStringLiteral("1045_1050"), QString(), QString::fromUtf16(u"髙～①"),
                                       QStringLiteral("x?")}));

    // No lines means a file of zero bytes, not a lone CR LF, which would read back as one empty
    // line.
    writeTextFile(path, {});
    EXPECT_EQ(readBytes(path), QByteArray());
    EXPECT_TRUE(readTextFile(path).lines.isEmpty());
}

TEST(TextFile, ReadsLinesByMarkThenCodePage932)
{
    // The lengths are given because the bytes contain NULs, at which a plain literal would end.
    // Splitting at byte 0x0A before decoding would cut 上 (U+4E0A) in half.
    const QByteArray utf16le("\xFF\xFE\x0A\x4E\r\0\n\0\x0B\x4E\r\0\n\0", 14); // 上 CR LF 下 CR LF: 上 holds byte 0x0A
    const QByteArray utf16be("\xFE\xFF\x4E\x0A\0\n\x4E\x0B", 8);
    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList lines;
        TextEncoding encoding;
    };
    // A line end closes a line and opens none: two CR LF give two empty lines, not three, while
    // text after the last one still counts as a line. Without a mark, even pure ASCII is reported
    // as code page 932.
    const Case cases[] = {
        {"UTF-16 LE", utf16le, {QString::fromUtf16(u"上"), QString::fromUtf16(u"下")}, TextEncoding::Utf16LE},
        {"UTF-16 BE, LF, no last ending",
         utf16be,
         {QString::fromUtf16(u"上"), QString::fromUtf16(u"下")},
         TextEncoding::Utf16BE},
        {"UTF-8",
         QByteArray("\xEF\xBB\xBF"
                    "a\r\n\xE9\xAB\x99\r\n"),
         {"a", QString::fromUtf16(u"髙")},
         TextEncoding::Utf8},
        {"CR, LF and CR LF mixed", QByteArray("a\rb\nc\r\n\r\nd"), {"a", "b", "c", "", "d"}, TextEncoding::Cp932},
        {"only line ends", QByteArray("\r\n\r\n"), {"", ""}, TextEncoding::Cp932},
    };
    TempDataFolder dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeBytes(dir.filePath("t.txt"), c.bytes));
        const auto contents = readTextFile(dir.filePath("t.txt"));
        EXPECT_EQ(contents.lines, c.lines);
        EXPECT_EQ(contents.encoding, c.encoding);
    }
}

TEST(TextFile, UnicodeEncodingsRoundTripWithTheirMark)
{
    TempDataFolder dir;
    // 𠮷 takes a surrogate pair in UTF-16, and U+301C must stay itself here, unlike in code page
    // 932.
    const QStringList lines{QString::fromUtf16(u"𠮷\u301C"), QStringLiteral("x")};
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        writeTextFile(dir.filePath("u.txt"), lines, e);
        const auto back = readTextFile(dir.filePath("u.txt"));
        EXPECT_EQ(back.lines, lines);
        EXPECT_EQ(back.encoding, e);
    }
}

TEST(TextFile, FailuresAreReported)
{
    TempDataFolder dir;
    EXPECT_THROW(readTextFile(dir.filePath("missing.HGsm")), Error);
    // The parent folder does not exist, and writing must fail instead of creating it.
    EXPECT_THROW(writeTextFile(dir.filePath("missing/x.HGsm"), {"a"}), Error);
    // Bytes that are not text in the file's encoding: a lone lead byte of code page 932,
    // UTF-16 cut in the middle of a character.
    const QByteArray broken[] = {QByteArray("a\r\n\x81\r\n"), QByteArray::fromHex("fffe610062")};
    // The second sample is the mark, 61 00 for "a", then a single byte 62.
    for (const QByteArray &bad : broken) {
        SCOPED_TRACE(bad.toHex().toStdString());
        ASSERT_TRUE(writeBytes(dir.filePath("bad.HGsm"), bad));
        EXPECT_THROW(readTextFile(dir.filePath("bad.HGsm")), Error);
    }
}

} // namespace
