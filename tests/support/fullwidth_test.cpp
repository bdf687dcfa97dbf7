#include "support/fullwidth.h"

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <vector>

namespace {

using zv::support::HanToZen;

TEST(HanToZen, ConvertsDigitsLettersKanaAndMarks)
{
    const struct {
        const char16_t *in;
        const char16_t *out;
    } cases[] = {
        {u"2022", u"２０２２"},
        {u"AZaz09", u"ＡＺａｚ０９"},
        {u"R5.4.1", u"Ｒ５．４．１"},
        {u"ｶﾞ", u"ガ"},
        {u"ﾄﾞ", u"ド"},
        {u"ﾊﾞ", u"バ"},
        {u"ﾊﾟ", u"パ"},
        {u"ﾎﾟ", u"ポ"},
        {u"ｳﾞ", u"ウ゛"},
        {u"ﾝﾞ", u"ン゛"},
        {u"ｱﾟ", u"ア゜"},
        {u"ｶﾟ", u"カ゜"}, // no semi-voiced form: the mark stays a character of its own
        {u"ﾀﾟﾞ", u"タ゜ﾞ"},
        {u"ﾞ", u"ﾞ"},
        {u"ﾟｱ", u"ﾟア"},
        {u"ｰﾞ", u"ーﾞ"}, // a mark after punctuation is not taken
        {u"｡ﾟ", u"。ﾟ"},
        {u"ｶ", u"カ"},
        {u"ｶ1", u"カ１"},
        {u"ｱｽﾌｧﾙﾄ", u"アスファルト"},
        {u"\\100", u"￥１００"},
        {u"~|-", u"￣｜－"},
        {u"表5ソ\\", u"表５ソ￥"},
        {u"令和６年", u"令和６年"},
        {u"\t\x01\x7f\x80\xa0\xfd\xff", u"\t\x01\x7f\x80\xa0\xfd\xff"},
        {u"😀ｱ", u"😀ア"},
        {u"", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HanToZen(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

// Decodes code page 932 bytes with ICU.
QString fromCp932(const std::vector<char> &bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(ucnv_open("windows-31j", &status), &ucnv_close);
    EXPECT_TRUE(U_SUCCESS(status));
    std::vector<UChar> out(bytes.size() * 2 + 4);
    const int32_t n =
        ucnv_toUChars(conv.get(), out.data(), int32_t(out.size()), bytes.data(), int32_t(bytes.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    return QString::fromUtf16(out.data(), n);
}

QString fromCp932Code(unsigned code)
{
    return code > 0xFF ? fromCp932({char(code >> 8), char(code & 0xFF)}) : fromCp932({char(code)});
}

// JIS X 0208 row/cell to the two code page 932 bytes.
unsigned jisToCp932(unsigned jis)
{
    const unsigned row = jis >> 8, cell = jis & 0xFF;
    const unsigned lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
    const unsigned trail = (row & 1) ? cell + 0x1F + (cell >= 0x60 ? 1 : 0) : cell + 0x7E;
    return lead << 8 | trail;
}

// The single-byte character set and what each byte becomes, written as code page 932
// codes; both sides are decoded by ICU, so the Unicode tables are checked against the
// code page itself.
TEST(HanToZen, AgreesWithTheCodePageTables)
{
    const unsigned symbols[][2] = {
        {0x20, 0x8140}, {0x21, 0x8149}, {0x22, 0x8168}, {0x23, 0x8194}, {0x24, 0x8190}, {0x25, 0x8193}, {0x26, 0x8195},
        {0x27, 0x8166}, {0x28, 0x8169}, {0x29, 0x816A}, {0x3D, 0x8181}, {0x60, 0x8165}, {0x7C, 0x8162}, {0x2D, 0x817C},
        {0x5E, 0x814F}, {0x5C, 0x818F}, {0x7E, 0x8150}, {0x7B, 0x816F}, {0x40, 0x8197}, {0x5B, 0x816D}, {0x2B, 0x817B},
        {0x2A, 0x8196}, {0x7D, 0x8170}, {0x3B, 0x8147}, {0x3A, 0x8146}, {0x5D, 0x816E}, {0x3C, 0x8183}, {0x3E, 0x8184},
        {0x3F, 0x8148}, {0x5F, 0x8151}, {0xA4, 0x8141}, {0xA1, 0x8142}, {0xA5, 0x8145}, {0x2C, 0x8143}, {0x2E, 0x8144},
        {0x2F, 0x815E}, {0xB0, 0x815B}, {0xA2, 0x8175}, {0xA3, 0x8176},
    };
    for (const auto &[byte, full] : symbols)
        EXPECT_EQ(HanToZen(fromCp932Code(byte)), fromCp932Code(full)) << std::hex << byte;

    for (unsigned c = '0'; c <= 'z'; ++c) {
        if (std::isalnum(int(c))) {
            EXPECT_EQ(HanToZen(fromCp932Code(c)), fromCp932Code(jisToCp932(0x2300 + c))) << char(c);
        }
    }

    // Kana bytes 0xA6 to 0xAF and 0xB1 to 0xDD with their row-5 cells; the flag says
    // whether a voiced mark merges.
    struct KanaByte {
        unsigned byte, cell;
        bool voiced;
    };
    std::vector<KanaByte> all = {{0xA6, 0x72, false}, {0xA7, 0x21, false}, {0xA8, 0x23, false}, {0xA9, 0x25, false},
                                 {0xAA, 0x27, false}, {0xAB, 0x29, false}, {0xAC, 0x63, false}, {0xAD, 0x65, false},
                                 {0xAE, 0x67, false}, {0xAF, 0x43, false}, {0xB1, 0x22, false}, {0xB2, 0x24, false},
                                 {0xB3, 0x26, false}, {0xB4, 0x28, false}, {0xB5, 0x2A, false}, {0xDC, 0x6F, false},
                                 {0xDD, 0x73, false}};
    const unsigned voicedRows[] = {0x2B, 0x2D, 0x2F, 0x31, 0x33, 0x35, 0x37, 0x39,
                                   0x3B, 0x3D, 0x3F, 0x41, 0x44, 0x46, 0x48}; // ｶ to ﾄ
    for (unsigned i = 0; i < 15; ++i)
        all.push_back({0xB6 + i, voicedRows[i], true});
    for (unsigned i = 0; i < 5; ++i) {
        all.push_back({0xC5 + i, 0x4A + i, false});    // ﾅ to ﾉ
        all.push_back({0xCA + i, 0x4F + 3 * i, true}); // ﾊ to ﾎ
        all.push_back({0xCF + i, 0x5E + i, false});    // ﾏ to ﾓ
        all.push_back({0xD7 + i, 0x69 + i, false});    // ﾗ to ﾛ
    }
    for (unsigned i = 0; i < 3; ++i)
        all.push_back({0xD4 + i, 0x64 + 2 * i, false}); // ﾔ ﾕ ﾖ
    ASSERT_EQ(all.size(), 55u);

    const QString voicedMark = fromCp932Code(jisToCp932(0x212B));
    const QString semiMark = fromCp932Code(jisToCp932(0x212C));
    for (const auto &k : all) {
        const QString half = fromCp932Code(k.byte);
        const unsigned jis = 0x2500 + k.cell;
        EXPECT_EQ(HanToZen(half), fromCp932Code(jisToCp932(jis))) << std::hex << k.byte;
        EXPECT_EQ(HanToZen(half + fromCp932Code(0xDE)),
                  k.voiced ? fromCp932Code(jisToCp932(jis + 1)) : fromCp932Code(jisToCp932(jis)) + voicedMark)
            << std::hex << k.byte;
        const bool semiVoiced = k.byte >= 0xCA && k.byte <= 0xCE;
        EXPECT_EQ(HanToZen(half + fromCp932Code(0xDF)),
                  semiVoiced ? fromCp932Code(jisToCp932(jis + 2)) : fromCp932Code(jisToCp932(jis)) + semiMark)
            << std::hex << k.byte;
    }

    // Characters whose second byte is 0x5C pass unchanged ("表" 0x955C, "ソ" 0x835C).
    EXPECT_EQ(HanToZen(fromCp932({char(0x95), 0x5C, char(0x83), 0x5C, 0x5C})),
              fromCp932({char(0x95), 0x5C, char(0x83), 0x5C, char(0x81), char(0x8F)}));
}

} // namespace
