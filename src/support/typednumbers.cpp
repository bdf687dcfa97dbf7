/*
 * Reads numbers, counts and ranges as the user types them and gives either their plain half-width
 * form or a reason for refusing them. ReadTypedNumber is the base on which the count and range
 * readers build, and the message functions repeat the reading to find the reason. The box
 * functions throw platform::Error on a refused text, while the Take functions report the refusal
 * and leave the caller's text alone. CheckTypedNumbers installs TakeTypedCell as a grid's input
 * check. No state is kept between calls.
 */
#include "support/typednumbers.h"

#include "platform/error.h"
#include "platform/numberformat.h"
#include "platform/stringgrid.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace zv::support {

namespace {

// ASCII digits only; QChar::isDigit would also accept the decimal digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether S (half-width, no blanks around) is a plain decimal number: an optional sign,
// digits with at most one point, at least one digit.
bool isPlainDecimal(QStringView S)
{
    qsizetype i = 0;
    if (i < S.size() && (S[i] == u'+' || S[i] == u'-'))
        ++i;
    int digits = 0, points = 0;
    for (; i < S.size(); ++i) {
        if (isDigit(S[i]))
            ++digits;
        else if (S[i] == u'.' && points == 0)
            ++points;
        else
            return false;
    }
    // Turns away a sign or a point standing alone, such as "-", "." or "+.".
    return digits > 0;
}

TypedNumber refused(QStringView typed, QString reason)
{
    TypedNumber r;
    r.kind = TypedNumber::Kind::Refused;
    // The view is copied, so the result may outlive the text it was read from.
    r.text = typed.toString();
    r.reason = std::move(reason);
    return r;
}

} // namespace

TypedNumber ReadTypedNumber(QStringView typed, Commas commas)
{
    QString text = platform::HalfWidthNumberText(typed);
    // A default TypedNumber is Empty with "" as its text, so a blank input is no error.
    if (text.isEmpty())
        return {};
    // Commas are looked at before the general shape, so that the user gets the reason about commas
    // rather than the one for any unreadable text.
    if (text.contains(u',')) {
        if (commas == Commas::Refused)
            return refused(typed,
                           QStringLiteral("この欄ではカンマ「,」は使えません。小数点は「.」で入力してください。"));
        if (!platform::ThousandsGrouped(text, true))
            return refused(typed, QStringLiteral("カンマ「,」は3桁ごとの区切り（1,319.9 など）にだけ使えます。"
                                                 "小数点は「.」で入力してください。"));
        // Only after the grouping test: dropping the comma from "1319,9" unchecked would make it
        // 13199.
        text.remove(u',');
    }
    double value = 0;
    // The shape is tested before the conversion, so "1e3" is refused whatever notations the
    // converter takes. The converter can still refuse a text of the right shape.
    if (!isPlainDecimal(text) || !platform::TryStrToFloat(text, value))
        return refused(typed, QStringLiteral("数値は数字と小数点「.」で入力してください（12.5 など）。"
                                             "値がないときは空欄にしてください。"));
    TypedNumber r;
    r.kind = TypedNumber::Kind::Number;
    r.text = text;
    r.value = value;
    return r;
}

QString TypedNumberMessage(const QString &typed, const QString &inputName, Commas commas, bool undone)
{
    const TypedNumber r = ReadTypedNumber(typed, commas);
    if (!r.isRefused())
        return QString();
    const QString first = undone
                              ? QStringLiteral("%1に入力された「%2」は数値として読めないため、入力を取り消しました。")
                              : QStringLiteral("%1に入力された「%2」は数値として読めません。");
    return first.arg(inputName, typed) + u'\n' + r.reason;
}

std::optional<double> TypedNumberOf(const QString &typed, const QString &inputName, Commas commas)
{
    const TypedNumber r = ReadTypedNumber(typed, commas);
    // The message is built by reading the text a second time, so it must get the same commas
    // argument; with a different one it might find nothing to refuse and come out empty.
    if (r.isRefused())
        throw platform::Error(TypedNumberMessage(typed, inputName, commas, false));
    if (r.isEmpty())
        return std::nullopt;
    return r.value;
}

double TypedNumberOr(const QString &typed, const QString &inputName, Commas commas, double fallback)
{
    // The fallback stands in for an empty box only; a refused text still throws.
    return TypedNumberOf(typed, inputName, commas).value_or(fallback);
}

QString TypedNumberText(const QString &typed, const QString &inputName, Commas commas)
{
    const TypedNumber r = ReadTypedNumber(typed, commas);
    if (r.isRefused())
        throw platform::Error(TypedNumberMessage(typed, inputName, commas, false));
    // An empty box needs no branch of its own, as the text of an Empty result is "".
    return r.text;
}

QString TypedOrStoredText(const QString &box, const QString &stored, const QString &inputName, Commas commas)
{
    // The comparison is exact: a stored "5.0 %" left alone passes unread, but once edited to "5.1
    // %" it is read by the typing rule and throws.
    return box == stored ? stored : TypedNumberText(box, inputName, commas);
}

QString ImportedNumberText(const QString &text, Commas commas)
{
    const TypedNumber r = ReadTypedNumber(text, commas);
    // Blanks alone read as Empty, not as a number, so they too come back unchanged instead of as
    // "".
    return r.isNumber() ? r.text : text;
}

namespace {

// A whole number from Min to Max, or nothing.
std::optional<int> countValue(const TypedNumber &r, int min, int max)
{
    // The limits are compared as doubles before the conversion, so the cast to int cannot
    // overflow. "12.0" counts as 12, while "12.5" fails the floor test.
    if (!r.isNumber() || r.value != std::floor(r.value) || r.value < min || r.value > max)
        return std::nullopt;
    return int(r.value);
}

} // namespace

QString TypedCountMessage(const QString &typed, const QString &inputName, int min, int max, bool undone)
{
    const TypedNumber r = ReadTypedNumber(typed, Commas::Refused);
    if (r.isEmpty())
        return QString();
    // A text that is no number gets the number rule's reason; the message about whole numbers is
    // kept for numbers that miss it, such as "2.5", or "11" where 1 to 10 is asked.
    if (r.isRefused())
        return TypedNumberMessage(typed, inputName, Commas::Refused, undone);
    if (countValue(r, min, max))
        return QString();
    const QString first = undone ? QStringLiteral("%1に入力された「%2」は使えないため、入力を取り消しました。")
                                 : QStringLiteral("%1に入力された「%2」は使えません。");
    return first.arg(inputName, typed) + u'\n' +
           QStringLiteral("%1から%2までの整数で入力してください。").arg(QString::number(min), QString::number(max));
}

std::optional<int> TypedCountOf(const QString &typed, const QString &inputName, int min, int max)
{
    const TypedNumber r = ReadTypedNumber(typed, Commas::Refused);
    if (r.isEmpty())
        return std::nullopt;
    if (const std::optional<int> n = countValue(r, min, max))
        return n;
    // Reached for a refused text or a number that is no valid count, the two cases in which
    // TypedCountMessage is not empty.
    throw platform::Error(TypedCountMessage(typed, inputName, min, max, false));
}

bool CommasGroupThousands(QStringView S)
{
    // Two indexes narrow the view without copying it; for a text of spaces only they meet, and the
    // slice is empty.
    qsizetype begin = 0, end = S.size();
    while (begin < end && S[begin] == u' ')
        ++begin;
    while (end > begin && S[end - 1] == u' ')
        --end;
    return platform::ThousandsGrouped(S.sliced(begin, end - begin), false);
}

namespace {

// The range mark as the input method may type it ("９７＿９９") in its half-width form.
QString halfWidthRangeMark(QStringView typed)
{
    // Done before a text is split, since ReadTypedNumber sees the sides only after the cut and
    // could not help to find it.
    QString text = typed.toString();
    text.replace(QChar(0xFF3F), u'_');
    return text;
}

TypedRange refusedRange(QStringView typed, QString reason)
{
    TypedRange r;
    r.kind = TypedRange::Kind::Refused;
    r.text = typed.toString();
    r.reason = std::move(reason);
    return r;
}

QString rangeShapeReason(RangeBounds bounds)
{
    return bounds == RangeBounds::Both
               ? QStringLiteral("範囲は下限と上限を「_」でつないで（97_99 など）、"
                                "固定の値は数値一つで（99 など）入力してください。値がないときは空欄にしてください。")
               : QStringLiteral("範囲は下限と上限を「_」でつないで（95_100 など）入力してください。"
                                "下限だけ、上限だけのときは「95_」「_100」のように片側を空けます。");
}

// The range a text "centre±half width" stands for, in the form ranges are typed
// ("170±5" as "165_175", "0.50±0.05" as "0.45_0.55"); "" when Typed is not two numbers
// around one "±".
QString plusMinusAsRange(QStringView typed, Commas commas)
{
    const QStringList parts = typed.toString().split(QChar(0x00B1));
    // No "±" gives one part and two of them give three; neither can be shown as a range.
    if (parts.size() != 2)
        return QString();
    const TypedNumber centre = ReadTypedNumber(parts[0], commas);
    const TypedNumber half = ReadTypedNumber(parts[1], commas);
    // A negative half width would put the larger bound first in the suggested range.
    if (!centre.isNumber() || !half.isNumber() || half.value < 0)
        return QString();
    const auto decimals = [](const QString &text) {
        const qsizetype point = text.indexOf(u'.');
        return point < 0 ? 0 : int(text.size() - point - 1);
    };
    // The finer of the two texts sets the decimals: "170±0.5" has 0 and 1, so both bounds get one
    // and the result is "169.5_170.5". The fixed count also keeps binary residue of the sum out of
    // the text.
    const int d = std::max(decimals(centre.text), decimals(half.text));
    return QString::number(centre.value - half.value, 'f', d) + u'_' +
           QString::number(centre.value + half.value, 'f', d);
}

} // namespace

bool TakeTypedNumber(QString &text, Commas commas)
{
    // The sides are copies, so returning halfway leaves the caller's text whole even if earlier
    // sides were already rewritten. A text without the mark is one side.
    QStringList sides = halfWidthRangeMark(text).split(u'_');
    for (QString &side : sides) {
        const TypedNumber r = ReadTypedNumber(side, commas);
        if (r.isRefused())
            return false;
        side = r.text;
    }
    text = sides.join(u'_');
    return true;
}

TypedRange ReadTypedRange(QStringView typed, Commas commas, RangeBounds bounds)
{
    const QStringList sides = halfWidthRangeMark(typed).split(u'_');
    if (sides.size() > 2)
        return refusedRange(typed, QStringLiteral("「_」は範囲の下限と上限の間に一つだけ入力できます。") +
                                       rangeShapeReason(bounds));
    // split gives at least one side and the test above allows two at most, so the indexes fit.
    // With a single side read[1] stays Empty.
    std::array<TypedNumber, 2> read;
    for (qsizetype i = 0; i < sides.size(); ++i) {
        read[size_t(i)] = ReadTypedNumber(sides[i], commas);
        if (read[size_t(i)].isRefused()) {
            // Tried only for a text without "_" that the number rule has refused. "170±5" then
            // gets "165_175" as its example; any other text gets the reason of its first refused
            // side.
            const QString range = sides.size() == 1 ? plusMinusAsRange(sides[0], commas) : QString();
            if (!range.isEmpty())
                return refusedRange(
                    typed,
                    QStringLiteral("範囲は下限と上限を「_」でつないで「%1」のように入力してください。").arg(range));
            return refusedRange(typed, read[size_t(i)].reason);
        }
    }
    TypedRange r;
    // A value alone is taken under either kind of bounds, as it leaves no side open.
    if (sides.size() == 1) {
        if (read[0].isEmpty())
            return r;
        r.kind = TypedRange::Kind::Taken;
        r.text = read[0].text;
        return r;
    }
    const bool open = read[0].isEmpty() || read[1].isEmpty();
    // "_" alone is refused under both kinds of bounds, "95_" and "_100" only where both bounds are
    // needed.
    if ((read[0].isEmpty() && read[1].isEmpty()) || (open && bounds == RangeBounds::Both)) {
        // The extra sentence is for a range with exactly one side missing; for "_" alone the
        // advice on the shape is enough.
        const QString both = bounds == RangeBounds::Both && !(read[0].isEmpty() && read[1].isEmpty())
                                 ? QStringLiteral("値はこの範囲の中から決めるため、下限と上限の両方が要ります。")
                                 : QString();
        return refusedRange(typed, both + rangeShapeReason(bounds));
    }
    r.kind = TypedRange::Kind::Taken;
    // The bounds are neither compared nor put in order: "99_97" is kept as typed, so readers of
    // the text must accept either order.
    r.text = read[0].text + u'_' + read[1].text;
    return r;
}

QString TypedRangeMessage(const QString &typed, const QString &inputName, Commas commas, RangeBounds bounds,
                          bool undone)
{
    const TypedRange r = ReadTypedRange(typed, commas, bounds);
    if (!r.isRefused())
        return QString();
    const QString first =
        undone ? QStringLiteral("%1に入力された「%2」は数値としても範囲としても読めないため、入力を取り消しました。")
               : QStringLiteral("%1に入力された「%2」は数値としても範囲としても読めません。");
    return first.arg(inputName, typed) + u'\n' + r.reason;
}

QString TypedRangeText(const QString &typed, const QString &inputName, Commas commas, RangeBounds bounds)
{
    const TypedRange r = ReadTypedRange(typed, commas, bounds);
    if (r.isRefused())
        throw platform::Error(TypedRangeMessage(typed, inputName, commas, bounds, false));
    return r.text;
}

bool TakeTypedRange(QString &text, Commas commas, RangeBounds bounds)
{
    // On success an empty text counts as taken, and Text becomes "" even if it held blanks.
    const TypedRange r = ReadTypedRange(text, commas, bounds);
    if (r.isRefused())
        return false;
    text = r.text;
    return true;
}

QString TakeTypedCell(QString &text, CellKind kind, const std::function<QString()> &cellName, bool undone)
{
    const Commas commas = kind == CellKind::NumberWithThousands || kind == CellKind::RangeWithThousands ||
                                  kind == CellKind::OpenRangeWithThousands
                              ? Commas::Thousands
                              : Commas::Refused;
    const QString typed = text;
    switch (kind) {
    case CellKind::Text:
        // Free text is not even folded to half-width.
        return QString();
    case CellKind::Number:
    case CellKind::NumberWithThousands: {
        const TypedNumber r = ReadTypedNumber(typed, commas);
        // cellName is called only on a refusal, so accepted cells never pay for building a name.
        if (r.isRefused())
            return TypedNumberMessage(typed, cellName(), commas, undone);
        text = r.text;
        return QString();
    }
    case CellKind::Range:
    case CellKind::RangeWithThousands:
    case CellKind::OpenRange:
    case CellKind::OpenRangeWithThousands: {
        const RangeBounds bounds = kind == CellKind::Range || kind == CellKind::RangeWithThousands
                                       ? RangeBounds::Both
                                       : RangeBounds::OneMayBeOpen;
        return TakeTypedRange(text, commas, bounds) ? QString()
                                                    : TypedRangeMessage(typed, cellName(), commas, bounds, undone);
    }
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum.
    return QString();
}

void CheckTypedNumbers(platform::StringGrid &grid, std::function<QString(int col, int row)> cellName,
                       std::function<CellKind(int col, int row)> cellKind)
{
    // The check owns both functions from here on, so whatever they refer to must live as long as
    // the grid may call it. An empty kind function is allowed for, but name must be callable: an
    // empty std::function would throw at the first refusal.
    grid.setInputCheck([name = std::move(cellName), kind = std::move(cellKind)](int col, int row, QString &text) {
        return TakeTypedCell(text, kind ? kind(col, row) : CellKind::Number, [&] { return name(col, row); });
    });
}

} // namespace zv::support
