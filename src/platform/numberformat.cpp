/*
 * Converts between doubles, ints and text. FormatFloat has layoutOf split the pattern and
 * shortestDecimal supply the digits, rounds in decimal and sets the result between prefix and
 * suffix. For reading, TryStrToFloat checks the syntax itself and leaves the conversion to
 * std::from_chars. ReadStoredNumber and ReadLenientNumber hand it plain ASCII directly; other
 * texts they first bring to half-width form, and commas must pass ThousandsGrouped before they are
 * removed. No state is kept between calls, and the Try functions leave their output argument
 * untouched when they return false.
 */
#include "platform/numberformat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace zv::platform {

namespace {

// A non-negative value as decimal digits: value = 0.digits × 10^point, digits without
// leading zeros (a zero value has no digits).
struct Decimal {
    // The shortest form of a double has at most 17 significant digits, so the array has room to
    // spare.
    char digits[40];
    int count = 0;
    int point = 0;
};

// The shortest decimal form that reads back as the value.
Decimal shortestDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0)
        return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    // d[.ddd]e±xx
    const char *p = buf;
    // Leaves p on the e: 12.5 comes as 1.25e+01 and gives the digits 125.
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            d.digits[d.count++] = *p;
    }
    int exponent = 0;
    // std::from_chars accepts no plus sign, so it is skipped; a minus is read with the digits.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    // One more than the exponent, as the scientific form has a digit before its point and 0.digits
    // has none: 12.5 has exponent 1 and point 2, 0.05 has -2 and -1.
    d.point = exponent + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// Cuts the digits to at most `decimals` decimals, an exact half away from zero.
void roundToDecimals(Decimal &d, int decimals)
{
    // The number of digits that stay. 2.675 has the digits 2675 and point 1, so two decimals keep
    // 3; the 5 behind them rounds up and 268 remains.
    const int keep = d.point + decimals;
    if (keep >= d.count)
        return;
    // The value is below a tenth of the last shown place, so it is zero: 0.06 without decimals has
    // keep -1. With keep 0 the first digit still decides, and 0.5 becomes 1.
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        // Nines that carry are cut off, since places past count read as zeros: 1.996 to two
        // decimals keeps 199 and ends as the single digit 2.
        while (i >= 0 && d.digits[i] == '9')
            --i;
        if (i < 0) {
            // 0.999.. → 1.000..: a new leading digit one place further left.
            d.digits[0] = '1';
            d.count = 1;
            ++d.point;
            return;
        }
        ++d.digits[i];
        d.count = i + 1;
    }
    // FormatFloat takes the number of decimals from count, so a zero left at the end would be
    // shown even where the pattern has a #.
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

// The prefix and suffix are views into the pattern, so a layout must not outlive that string.
struct NumberLayout {
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    int width = 0; // C style only
    QStringView prefix;
    QStringView suffix;
    bool shortest = false;
};

// Tries the C style at the first percent sign and otherwise goes by the placeholders, so the sign
// in "0.0%" is plain text after the number.
NumberLayout layoutOf(QStringView pattern)
{
    NumberLayout l;
    const qsizetype percent = pattern.indexOf(QLatin1Char('%'));
    if (percent >= 0) {
        // %[width][.decimals]f
        qsizetype i = percent + 1;
        int width = 0;
        // The caps here and on the decimals prevent an int overflow; digits beyond them are still
        // consumed, so that the f is found.
        while (i < pattern.size() && pattern[i].isDigit() && pattern[i].unicode() < 128)
            width = std::min(width * 10 + (pattern[i++].unicode() - '0'), 1000);
        // Six without a point, as in printf, but none when a point has no digits after it.
        int decimals = 6;
        if (i < pattern.size() && pattern[i] == QLatin1Char('.')) {
            ++i;
            decimals = 0;
            while (i < pattern.size() && pattern[i].isDigit() && pattern[i].unicode() < 128)
                decimals = std::min(decimals * 10 + (pattern[i++].unicode() - '0'), 30);
        }
        if (i < pattern.size() && pattern[i] == QLatin1Char('f')) {
            l.width = width;
            l.minDecimals = l.maxDecimals = decimals;
            l.prefix = pattern.first(percent);
            l.suffix = pattern.sliced(i + 1);
            return l;
        }
    }

    auto isPlaceholder = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };
    qsizetype first = -1, last = -1;
    // Characters between the first and last placeholder that are neither placeholder nor point are
    // not copied to the result: "#,##0" shows 1234 as "1234".
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (isPlaceholder(pattern[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        l.shortest = true;
        l.prefix = pattern;
        return l;
    }
    // A "." right before the first or after the last placeholder belongs to the number.
    if (first > 0 && pattern[first - 1] == QLatin1Char('.'))
        --first;
    if (last + 1 < pattern.size() && pattern[last + 1] == QLatin1Char('.'))
        ++last;
    const QStringView body = pattern.sliced(first, last - first + 1);
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    const QStringView integer = dot < 0 ? body : body.first(dot);
    const QStringView fraction = dot < 0 ? QStringView() : body.sliced(dot + 1);

    // Counting starts at the first 0: "##0" asks for one digit, "0##" for three and "#" for none.
    l.minIntegerDigits = 0;
    bool zeroSeen = false;
    for (QChar c : integer) {
        zeroSeen = zeroSeen || c == QLatin1Char('0');
        if (zeroSeen && isPlaceholder(c))
            ++l.minIntegerDigits;
    }
    for (qsizetype i = 0; i < fraction.size(); ++i) {
        if (!isPlaceholder(fraction[i]))
            continue;
        // The last 0 sets the minimum, so "0.#0" shows two decimals at least.
        ++l.maxDecimals;
        if (fraction[i] == QLatin1Char('0'))
            l.minDecimals = l.maxDecimals;
    }
    l.prefix = pattern.first(first);
    l.suffix = pattern.sliced(last + 1);
    return l;
}

} // namespace

QString FormatFloat(const QString &pattern, double value)
{
    // shortestDecimal relies on this check: "inf" has no exponent to parse.
    if (!std::isfinite(value))
        return QString();
    const NumberLayout l = layoutOf(pattern);
    Decimal d = shortestDecimal(std::fabs(value));

    char out[128];
    int n = 0;
    if (l.shortest) {
        const auto res = std::to_chars(out, out + sizeof out, value == 0 ? 0.0 : value);
        return l.prefix.toString() + QLatin1String(out, res.ptr - out);
    }

    roundToDecimals(d, l.maxDecimals);
    // Tested after rounding, because -0.001 with "0.00" has no digits left and shows as "0.00".
    if (d.count > 0 && value < 0)
        out[n++] = '-';

    // Integer part: digits before the point, at least minIntegerDigits of them.
    const int integerDigits = std::max(d.point, 0);
    const int integerWidth = std::max(integerDigits, l.minIntegerDigits);
    // Digits beyond the buffer only happen for huge values with few decimals.
    std::string big;
    char *p = out + n;
    // An upper bound for sign, whole part, point and decimals; 1e300 with "0.00" needs 304
    // characters.
    const int needed = n + integerWidth + 1 + l.maxDecimals;
    if (needed > int(sizeof out)) {
        big.resize(size_t(needed));
        std::copy(out, out + n, big.begin());
        p = big.data() + n;
    }
    char *const start = p - n;
    for (int i = integerWidth; i > integerDigits; --i)
        *p++ = '0';
    // 1200 has the digits 12 and point 4, so two places are filled with zeros.
    for (int i = 0; i < integerDigits; ++i)
        *p++ = i < d.count ? d.digits[i] : '0';

    // Fraction: digits after the point up to the last significant one (the digits
    // end with a non-zero digit and were rounded to maxDecimals), at least minDecimals.
    const int decimals = std::max(l.minDecimals, std::min(l.maxDecimals, d.count > 0 ? d.count - d.point : 0));
    if (decimals > 0) {
        *p++ = '.';
        for (int k = 0; k < decimals; ++k) {
            // Negative for zeros right after the point: 0.05 has the digit 5 and point -1, so
            // index -1 gives 0 and index 0 the 5.
            const int index = d.point + k; // index into digits
            *p++ = index >= 0 && index < d.count ? d.digits[index] : '0';
        }
    }

    QString text;
    const int length = int(p - start);
    text.reserve(l.prefix.size() + std::max(length, l.width) + l.suffix.size());
    text += l.prefix;
    // The sign counts towards the width, prefix and suffix do not: "%6.1f" of -2.5 starts with two
    // blanks.
    for (int i = length; i < l.width; ++i)
        text += QLatin1Char(' ');
    text += QLatin1String(start, length);
    text += l.suffix;
    return text;
}

bool TryStrToFloat(QStringView text, double &value)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;

    char small[64];
    std::string large;
    char *buf = small;
    // Each character of the text adds at most one to buf, so this length suffices.
    if (end - begin >= qsizetype(sizeof small)) {
        large.resize(size_t(end - begin) + 1);
        buf = large.data();
    }
    int n = 0;
    qsizetype i = begin;
    // Gives 0 past the end, which matches none of the tests, so the scan needs no bounds checks of
    // its own.
    auto at = [&](qsizetype k) { return k < end ? text[k].unicode() : char16_t(0); };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };

    if (at(i) == u'+' || at(i) == u'-') {
        if (at(i) == u'-')
            buf[n++] = '-';
        ++i;
    }
    int mantissaDigits = 0;
    int significantIntegerDigits = 0; // integer digits after leading zeros
    int leadingFractionZeros = 0;     // zeros right after "." before any other digit
    bool nonZeroSeen = false;
    while (isDigit(at(i))) {
        nonZeroSeen = nonZeroSeen || at(i) != u'0';
        if (nonZeroSeen)
            ++significantIntegerDigits;
        buf[n++] = char(at(i++));
        ++mantissaDigits;
    }
    if (at(i) == u'.') {
        buf[n++] = '.';
        ++i;
        while (isDigit(at(i))) {
            if (!nonZeroSeen && at(i) == u'0')
                ++leadingFractionZeros;
            nonZeroSeen = nonZeroSeen || at(i) != u'0';
            buf[n++] = char(at(i++));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    long exponentSign = 1, exponent = 0;
    if (at(i) == u'e' || at(i) == u'E') {
        buf[n++] = 'e';
        ++i;
        if (at(i) == u'+' || at(i) == u'-') {
            if (at(i) == u'-') {
                buf[n++] = '-';
                exponentSign = -1;
            }
            ++i;
        }
        if (!isDigit(at(i)))
            return false;
        while (isDigit(at(i))) {
            // Capped against overflow; buf keeps all the digits, and this number serves the range
            // decision below.
            exponent = std::min(exponent * 10 + (at(i) - u'0'), 100000L);
            buf[n++] = char(at(i++));
        }
    }
    if (i != end)
        return false;

    double result = 0;
    const auto res = std::from_chars(buf, buf + n, result);
    // std::from_chars reports too large and too small with the same code. The power of ten of the
    // first significant digit tells them apart: "1e400" gives 400, "0.001e-400" gives -3 - 400 =
    // -403.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large is refused; too small (the first significant digit far right of
        // the point) is a zero.
        const long magnitude =
            (significantIntegerDigits > 0 ? significantIntegerDigits - 1 : -(leadingFractionZeros + 1)) +
            exponentSign * exponent;
        if (!nonZeroSeen || magnitude < 0) {
            value = buf[0] == '-' ? -0.0 : 0.0;
            return true;
        }
        return false;
    }
    if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

namespace {

// QChar::isDigit would also accept full-width digits and those of other scripts.
bool isDigitChar(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNumberBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

// The half-width form of a character a number may be written with on a Japanese
// keyboard; every other character as it is.
QChar halfWidthNumberChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19) // ０-９
        return QChar(char16_t(u'0' + (u - 0xFF10)));
    switch (u) {
    case 0xFF0E: // ．
        return u'.';
    case 0xFF0C: // ，
        return u',';
    case 0xFF0B: // ＋
        return u'+';
    case 0xFF0D: // －
    case 0x2212: // − (minus sign)
        return u'-';
    default:
        return c;
    }
}

// Whether Text can be read without HalfWidthNumberText: nothing but ASCII, no tab and
// no comma.  Nearly every stored number is such a text.
bool plainAscii(QStringView text)
{
    // TryStrToFloat strips spaces but no tabs, and a comma needs the check of its groups first.
    for (const QChar c : text)
        if (c.unicode() >= 0x80 || c == u'\t' || c == u',')
            return false;
    return true;
}

} // namespace

QString HalfWidthNumberText(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isNumberBlank(text[begin]))
        ++begin;
    while (end > begin && isNumberBlank(text[end - 1]))
        --end;
    QString r;
    r.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i)
        r += halfWidthNumberChar(text[i]);
    return r;
}

bool ThousandsGrouped(QStringView S, bool noLeadingZero)
{
    if (!S.contains(u','))
        return true;
    qsizetype i = 0;
    const qsizetype end = S.size();
    if (i < end && (S[i] == u'+' || S[i] == u'-'))
        ++i;
    const qsizetype leadStart = i;
    while (i < end && isDigitChar(S[i]))
        ++i;
    const qsizetype lead = i - leadStart;
    if (lead < 1 || lead > 3)
        return false;
    if (noLeadingZero && S[leadStart] == u'0')
        return false;
    // A fourth digit ends the loop and fails at the return: "1,2345" stops at the 5.
    while (i < end && S[i] == u',') {
        ++i;
        for (int k = 0; k < 3; ++k, ++i)
            if (i >= end || !isDigitChar(S[i]))
                return false;
    }
    if (i < end && S[i] == u'.') {
        ++i;
        while (i < end && isDigitChar(S[i]))
            ++i;
    }
    return i == end;
}

StoredNumber ReadStoredNumber(QStringView text, StoredCommas commas)
{
    double v = 0;
    if (plainAscii(text)) {
        if (text.trimmed().isEmpty())
            return {};
        return TryStrToFloat(text, v) ? StoredNumber::of(v) : StoredNumber::noNumber();
    }
    QString plain = HalfWidthNumberText(text);
    if (plain.isEmpty())
        return {};
    if (plain.contains(u',')) {
        if (commas == StoredCommas::Refused || !ThousandsGrouped(plain, true))
            return StoredNumber::noNumber();
        plain.remove(u',');
    }
    return plainAscii(plain) && TryStrToFloat(plain, v) ? StoredNumber::of(v) : StoredNumber::noNumber();
}

std::optional<double> StoredNumberValue(QStringView text, StoredCommas commas)
{
    return ReadStoredNumber(text, commas).number();
}

double SafeStrToFloat(QStringView text)
{
    return ReadStoredNumber(text).number().value_or(0);
}

StoredNumber ReadLenientNumber(QStringView text)
{
    double v = 0;
    if (plainAscii(text)) {
        if (text.trimmed().isEmpty())
            return {};
        // A failure is not final: "12.5 %" is plain ASCII too and goes on to the scan.
        if (TryStrToFloat(text, v))
            return StoredNumber::of(v);
    }
    const QString plain = HalfWidthNumberText(text);
    if (plain.isEmpty())
        return {};
    const StoredNumber r = StoredNumber::noNumber();

    const auto at = [&](qsizetype i) { return i < plain.size() ? plain[i] : QChar(); };
    // i - 1 can be -1, and at checks the upper bound only.
    const auto digitAt = [&](qsizetype i) { return i >= 0 && isDigitChar(at(i)); };
    QString kept;
    kept.reserve(plain.size());
    bool droppedSinceKept = false; // a dropped character other than a blank after a kept one
    bool commas = false;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (isDigitChar(c) || c == u'-' || c == u'.' || c == u',') {
            // The plus in "5+3" sets the flag, so the 3 ends the reading; a blank does not, so "1
            // 234" becomes 1234.
            if (droppedSinceKept)
                return r;
            kept += c;
            commas = commas || c == u',';
            continue;
        }
        // "e" or "E" after a digit (or a digit and a point) and before an optional sign and
        // a digit is an exponent: it belongs to the number.
        if ((c == u'e' || c == u'E') && !droppedSinceKept &&
            (digitAt(i - 1) || (i >= 2 && plain[i - 1] == u'.' && digitAt(i - 2)))) {
            // For "1.5E-2 %" d is the place of the 2, and the loop goes on there. In "5em" no
            // digit follows, so the e is dropped like other letters.
            const qsizetype d = (at(i + 1) == u'+' || at(i + 1) == u'-') ? i + 2 : i + 1;
            if (digitAt(d)) {
                kept += u'e';
                if (at(i + 1) == u'-')
                    kept += u'-';
                i = d - 1;
                continue;
            }
        }
        if (!kept.isEmpty() && !c.isSpace())
            droppedSinceKept = true;
    }
    if (kept.isEmpty())
        return r;
    if (commas) {
        // ThousandsGrouped takes no exponent, so "1,000e3" is no number.
        if (!ThousandsGrouped(kept, true))
            return r;
        kept.remove(u',');
    }
    return TryStrToFloat(kept, v) ? StoredNumber::of(v) : r;
}

bool TryStrToInt(QStringView text, int &value)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == QLatin1Char('+') || text[begin] == QLatin1Char('-'))) {
        negative = text[begin] == QLatin1Char('-');
        ++begin;
    }
    if (begin == end)
        return false;
    if (text[begin] == QLatin1Char('$')) {
        // Hexadecimal: up to 32 bits, taken as the bit pattern of an int ("$FFFFFFFF"
        // is -1), as colour values are written.
        if (++begin == end)
            return false;
        std::uint64_t h = 0;
        for (qsizetype i = begin; i < end; ++i) {
            const char16_t c = text[i].unicode();
            const int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                          : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                          : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                                     : -1;
            if (d < 0)
                return false;
            h = h * 16 + std::uint64_t(d);
            // Checked after each digit, so h * 16 stays far below 64 bits; leading zeros do not
            // count against the limit.
            if (h > 0xFFFFFFFFu)
                return false;
        }
        // The negation wraps within 32 bits: "-$1" is -1.
        const std::uint32_t bits = negative ? 0u - std::uint32_t(h) : std::uint32_t(h);
        value = std::bit_cast<std::int32_t>(bits);
        return true;
    }
    long long v = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // Lets 2147483648 pass for now, because with a minus it is in range; without one it is
        // refused below.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return false;
    value = int(v);
    return true;
}

} // namespace zv::platform
