/*
 * Turns stored texts into numbers, dates and range bounds, and rounds, draws and splits them. The
 * number readers take the result of a platform reader and fall back to 0, or to plus or minus
 * OpenBound for range sides, so a malformed text flows on as an ordinary value. GetRangeLower and
 * GetRangeUpper cut the text by the same helper, and RandomInRange draws between their two
 * results. RoundKeta asks a cached setting how to treat ties, whereas StrToRoundNum sends ties to
 * the even neighbour whatever that setting says.
 */
#include "support/textvalues.h"

#include "platform/randomsource.h"
#include "platform/settings.h"
#include "support/usersettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <limits>

namespace zv::support {

namespace {

// "RoundON" is read on every rounding; the answer is kept until a setting changes.
bool tiesToEven()
{
    // All bits set stands for "nothing read yet", so that the first call goes to the settings.
    static quint64 generation = ~quint64(0);
    static bool even = false;
    const quint64 now = platform::SettingsStore::generation();
    if (now != generation) {
        even = ReadRegString(QStringLiteral("RoundON")) == QLatin1String("TRUE");
        // Taken again after the read, so that a generation moved on by the read itself does not
        // force another one at the next call.
        generation = platform::SettingsStore::generation();
    }
    return even;
}

} // namespace

int SafeStrToInt(const QString &S)
{
    int v = 0;
    return platform::TryStrToInt(platform::HalfWidthNumberText(S), v) ? v : 0;
}

double CleanStrToFloat(const QString &S)
{
    return platform::ReadLenientNumber(S).number().value_or(0);
}

bool IsUnreadableNumber(const QString &text, StoredCommas commas)
{
    if (!platform::ReadStoredNumber(text, commas).isNoNumber())
        return false;
    // Folded to half-width before the comparison, so that one test covers both forms of the lone
    // dash.
    const QString plain = platform::HalfWidthNumberText(text);
    return plain != QLatin1String("-");
}

bool SheetCellHoldsNoNumber(const QString &text, StoredCommas commas)
{
    return platform::ReadStoredNumber(text, commas).isNoNumber();
}

QString UnreadableValue(const QString &what, const QString &text)
{
    // Both texts go into one arg call, which substitutes in a single pass: a "%2" inside the first
    // text stays as it is, where chained calls would replace it.
    return QStringLiteral("%1「%2」").arg(what, text);
}

QString UnreadableValuesMessage(const QStringList &values)
{
    if (values.isEmpty())
        return QString();
    return QStringLiteral("次の値は数値として読めないため、計算に使っていません。"
                          "登録されている値を数値（1.03 など）に直してください。\n") +
           values.join(QLatin1Char('\n'));
}

qint64 StrToRoundNum(const QString &S)
{
    const platform::StoredNumber n = platform::ReadStoredNumber(S);
    const double v = n.number().value_or(0);
    // Scaled by 10000, the limit gives 9.2e18, just under the qint64 maximum of about 9.22e18, so
    // the digit loops below cannot overflow. The comparison is negated so that a NaN is turned
    // away too.
    if (!n.isNumber() || !(std::fabs(v) < 9.2e14))
        return 0;
    // Rounded on the digits of the value's shortest decimal form (the digits as typed),
    // so that a half written in the text is a tie: it goes to the even neighbour.
    char digits[400]; // the longest fixed form, of the smallest subnormal, has 326
    // The sign is left out here and put back at the end, so the loops meet digits and the point
    // only.
    const auto res = std::to_chars(digits, digits + sizeof digits, std::fabs(v), std::chars_format::fixed);
    if (res.ec != std::errc())
        return 0;
    const char *p = digits;
    qint64 units = 0;
    for (; p < res.ptr && *p != '.'; ++p)
        units = units * 10 + (*p - '0');
    if (p < res.ptr)
        ++p; // "."
    // Missing decimals count as 0: "2.5" has 2 after the whole part and ends as 25000.
    for (int k = 0; k < 4; ++k)
        units = units * 10 + (p < res.ptr ? *p++ - '0' : 0);
    // "0.00025" leaves units at 2 with a lone 5 behind it, a tie, and stays 2; "0.00015" goes from
    // the odd 1 to 2; "0.000251" has a digit beyond the half and becomes 3.
    if (p < res.ptr) {
        const char first = *p++;
        bool beyondHalf = false;
        for (; p < res.ptr; ++p)
            beyondHalf = beyondHalf || *p != '0';
        if (first > '5' || (first == '5' && (beyondHalf || units % 2 == 1)))
            ++units;
    }
    return v < 0 ? -units : units;
}

bool IsTrueStr(const QString &S)
{
    return S == QLatin1String("True") || S == QLatin1String("TRUE");
}

double RoundKeta(int Keta, double X)
{
    if (!std::isfinite(X))
        return 0;
    // 10^Keta in single precision; the usual counts come from a table.
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    // Powers of ten up to 10^10 are exact in a float, since 5^10 is below 2^24; beyond the table
    // the power is itself rounded.
    const float P = Keta >= 0 && Keta <= 10 ? kPowers[Keta] : std::pow(10.0f, float(Keta));
    // Without a usable power (a Keta of 39 overflows a float) X comes back unrounded, with -0
    // turned into 0.
    if (!std::isfinite(P) || P == 0)
        return X == 0 ? 0.0 : X;
    const long double a = std::fabs(static_cast<long double>(X)) * P;
    long double m;
    if (tiesToEven()) {
        // rint follows the current rounding mode; the default one sends ties to even.
        m = std::rint(a);
    } else {
        // h holds a + 0.5 to four decimals, so that a fraction from 0.49995 rounds up.
        const long double h = std::rint((a + 0.5L) * 10000.0L);
        // For a = 2.49996, h is 29999.6 rounded to 30000, which gives 3; for a = 2.4999, h is
        // 29999, which gives 2.
        m = std::floor(h / 10000.0L);
    }
    // m beyond the double range (a huge X with several decimals) is divided back in
    // extended precision, so that a finite X never turns into infinity.
    const double result =
        m <= static_cast<long double>(std::numeric_limits<double>::max()) ? double(m) / double(P) : double(m / P);
    // Keeps a small negative X, such as -0.001 at two decimals, from coming back as -0.
    if (result == 0)
        return 0.0;
    return X < 0 ? -result : result;
}

DateTime SafeStrToDate(const QString &S)
{
    QDate d;
    return platform::tryParseShortDate(S, d) ? platform::dateTimeOf(d) : 0.0;
}

bool IsDateStr(const QString &S)
{
    QDate d;
    return platform::tryParseShortDate(S, d);
}

QString HyphenToSlash(const QString &S)
{
    QString r = S;
    return r.replace(QLatin1Char('-'), QLatin1Char('/'));
}

DateTime SafeStrToDate2(const QString &S)
{
    return SafeStrToDate(HyphenToSlash(S));
}

QString DateToWarekiStr(DateTime D)
{
    return platform::formatDate(QStringLiteral("yyyy年(ggge年)m月d日"), D);
}

QString GetYoubiStr(DateTime D)
{
    return platform::formatDate(QStringLiteral("ddd"), D);
}

double RangeStrToFloat(const QString &S)
{
    // The high fallback loses in std::min and wins in std::max: "12_abc" has the lower bound 12
    // and an open upper one.
    return platform::StoredNumberValue(S).value_or(OpenBound);
}

namespace {

// The flag tells "5" from "5_": both have "5" as lower and an empty upper, but the first is a
// fixed value and the second is open above.
struct RangeSides {
    bool split = false;
    QString lower; // text before the first "_", or all of S
    QString upper; // text after it
};

RangeSides sidesOf(const QString &S)
{
    const qsizetype p = S.indexOf(QLatin1Char('_'));
    if (p < 0)
        return RangeSides{false, S, QString()};
    return RangeSides{true, S.first(p), S.sliced(p + 1)};
}

} // namespace

double GetRangeUpper(const QString &S)
{
    if (S.isEmpty())
        return OpenBound;
    const RangeSides r = sidesOf(S);
    if (!r.split)
        return RangeStrToFloat(S);
    if (r.lower.isEmpty())
        return r.upper.isEmpty() ? OpenBound : RangeStrToFloat(r.upper);
    if (r.upper.isEmpty())
        return OpenBound;
    return std::max(RangeStrToFloat(r.lower), RangeStrToFloat(r.upper));
}

double GetRangeLower(const QString &S)
{
    if (S.isEmpty())
        return -OpenBound;
    const RangeSides r = sidesOf(S);
    if (!r.split) {
        // A single number is both bounds at once. A text that is no number opens downwards here
        // and upwards in GetRangeUpper.
        return platform::StoredNumberValue(S).value_or(-OpenBound);
    }
    if (r.lower.isEmpty())
        return -OpenBound;
    if (r.upper.isEmpty())
        return RangeStrToFloat(r.lower);
    return std::min(RangeStrToFloat(r.lower), RangeStrToFloat(r.upper));
}

double RandomInRange(const QString &S)
{
    const double lower = GetRangeLower(S);
    const double upper = GetRangeUpper(S);
    // With equal bounds the result is that value, yet a number is still drawn and the source moves
    // on.
    return lower + platform::randomSource().next() * (upper - lower);
}

double RandomInRangeStr(const QString &S)
{
    // Empty in two cases, no "_" at all and a "_" in first place; GetStrAfter then gives all of S
    // or the rest.
    const QString before = GetStrBefore(S, QStringLiteral("_"));
    if (before.isEmpty())
        return SafeStrToFloat(GetStrAfter(S, QStringLiteral("_")));
    const double a = SafeStrToFloat(before);
    // A non-empty "before" proves that a "_" follows it, so the slice starts inside S or at its
    // end.
    const double b = SafeStrToFloat(S.sliced(before.size() + 1));
    return std::min(a, b) + platform::randomSource().next() * std::fabs(b - a);
}

QString GetItemStr(const QString &S, const QString &Sep, int N)
{
    if (N < 1)
        return QString();
    if (Sep.isEmpty())
        return N == 1 ? S : QString();
    qsizetype from = 0;
    for (int field = 1; field < N; ++field) {
        const qsizetype at = S.indexOf(Sep, from);
        if (at < 0)
            return QString();
        // After a trailing separator this equals S.size(); the next search finds nothing and the
        // slice below is the empty last field.
        from = at + Sep.size();
    }
    const qsizetype end = S.indexOf(Sep, from);
    return S.sliced(from, (end < 0 ? S.size() : end) - from);
}

QString GetStrBefore(const QString &S, const QString &Sep)
{
    if (Sep.isEmpty())
        return QString();
    const qsizetype at = S.indexOf(Sep);
    return at < 0 ? QString() : S.first(at);
}

QString GetStrAfter(const QString &S, const QString &Sep)
{
    if (Sep.isEmpty())
        return S;
    const qsizetype at = S.indexOf(Sep);
    // One unit is skipped whatever the length of Sep: "a--b" cut at "--" gives "-b".
    return at < 0 ? S : S.sliced(at + 1);
}

QString LeftChars(const QString &S, qsizetype Units)
{
    if (S.size() <= Units)
        return S;
    if (Units <= 0)
        return QString();
    // The two returns above guarantee 0 < Units < S.size(), which both index accesses need.
    return S.first(S[Units - 1].isHighSurrogate() && S[Units].isLowSurrogate() ? Units - 1 : Units);
}

QString GetVerInfoValue(const QString &FileName, const QString &Key)
{
    if (Key != QLatin1String("FileVersion") || !QCoreApplication::instance())
        return QString();
    const QFileInfo file(FileName);
    const QFileInfo self(QCoreApplication::applicationFilePath());
    // Canonical paths make a link to the program equal to the program itself. They are empty for a
    // missing file, hence the test for existence first.
    if (!file.exists() || file.canonicalFilePath() != self.canonicalFilePath())
        return QString();
    return QCoreApplication::applicationVersion();
}

} // namespace zv::support
