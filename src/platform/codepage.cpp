#include "platform/codepage.h"

#include "platform/error.h"

#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <bitset>
#include <memory>

namespace zv::platform {

namespace {

struct ConverterCloser {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// A converter is not safe to share between threads; each thread keeps its own, set to
// stop at the first byte or character that has no mapping, so nothing is guessed.
UConverter *cp932Converter()
{
    thread_local ConverterPtr converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status) || !c)
            throw Error(QStringLiteral("文字コード変換（windows-31j）を準備できません。"));
        ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        return c;
    }();
    ucnv_reset(converter.get());
    return converter.get();
}

// The characters of the Basic Multilingual Plane that code page 932 maps both ways.
const std::bitset<0x10000> &roundTripSet()
{
    static const std::bitset<0x10000> set = [] {
        std::bitset<0x10000> bits;
        UErrorCode status = U_ZERO_ERROR;
        USet *us = uset_openEmpty();
        ucnv_getUnicodeSet(cp932Converter(), us, UCNV_ROUNDTRIP_SET, &status);
        if (U_SUCCESS(status)) {
            const int32_t ranges = uset_getItemCount(us);
            for (int32_t i = 0; i < ranges; ++i) {
                UChar32 start = 0;
                UChar32 end = 0;
                UErrorCode itemStatus = U_ZERO_ERROR;
                if (uset_getItem(us, i, &start, &end, nullptr, 0, &itemStatus) != 0)
                    continue; // a string item, not a range
                for (UChar32 c = start; c <= end && c < 0x10000; ++c)
                    bits.set(static_cast<size_t>(c));
            }
        }
        uset_close(us);
        return bits;
    }();
    return set;
}

void appendCharacterReference(std::u16string &out, char32_t codePoint)
{
    out += u"&#";
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + codePoint % 10);
        codePoint /= 10;
    } while (codePoint != 0);
    while (n > 0)
        out += digits[--n];
    out += u';';
}

} // namespace

QString decodeCp932(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    UConverter *conv = cp932Converter();
    // Every code page 932 character is one or two bytes and one UTF-16 unit.
    QString text(bytes.size(), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar *>(text.data()), static_cast<int32_t>(text.size()),
                                    bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        throw Error(QStringLiteral("Shift_JIS（コードページ932）として読めないバイト列があります。"));
    text.truncate(n);
    return text;
}

char16_t cp932PreferredForm(char16_t c)
{
    switch (c) {
    case 0x301C: // WAVE DASH
        return 0xFF5E;
    case 0x2212: // MINUS SIGN
        return 0xFF0D;
    case 0x2016: // DOUBLE VERTICAL LINE
        return 0x2225;
    case 0x00A2: // CENT SIGN
        return 0xFFE0;
    case 0x00A3: // POUND SIGN
        return 0xFFE1;
    case 0x00AC: // NOT SIGN
        return 0xFFE2;
    case 0x2014: // EM DASH
        return 0x2015;
    default:
        return c;
    }
}

bool cp932RoundTrips(char32_t codePoint)
{
    return codePoint < 0x10000 && roundTripSet().test(codePoint);
}

QByteArray encodeCp932(QStringView text, Cp932Unmappable unmappable)
{
    if (text.isEmpty())
        return QByteArray();
    const auto &encodable = roundTripSet();

    // First the text as it will be encoded, with every character that code page 932
    // cannot give back replaced, so the conversion below cannot fail.  References keep
    // the duplicated characters as they are; "?" text takes their code page 932 twins.
    const bool references = unmappable == Cp932Unmappable::CharacterReference;
    std::u16string mapped;
    mapped.reserve(static_cast<size_t>(text.size()));
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = references ? text[i].unicode() : cp932PreferredForm(text[i].unicode());
        if (encodable.test(c)) {
            mapped += c;
            continue;
        }
        char32_t codePoint = c;
        if (QChar::isHighSurrogate(c) && i + 1 < len && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
        }
        if (references && !QChar::isSurrogate(codePoint))
            appendCharacterReference(mapped, codePoint);
        else
            mapped += u'?';
    }

    QByteArray out(static_cast<qsizetype>(mapped.size()) * 2 + 4, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n =
        ucnv_fromUChars(cp932Converter(), out.data(), static_cast<int32_t>(out.size()),
                        reinterpret_cast<const UChar *>(mapped.data()), static_cast<int32_t>(mapped.size()), &status);
    if (U_FAILURE(status))
        throw Error(QStringLiteral("Shift_JIS（コードページ932）に変換できません。"));
    out.truncate(n);
    return out;
}

} // namespace zv::platform
