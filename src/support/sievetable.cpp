#include "support/sievetable.h"

#include "support/textvalues.h"

#include <algorithm>

namespace zv::support {

namespace {

struct Sieve {
    const char16_t *label;
    double size;
};

constexpr Sieve Sieves[FuruiCount] = {
    {u"106.0", 106.0}, {u"75.0", 75.0},  {u"63.0", 63.0},   {u"53.0", 53.0}, {u"37.5", 37.5},
    {u"31.5", 31.5},   {u"26.5", 26.5},  {u"19.0", 19.0},   {u"13.2", 13.2}, {u"9.5", 9.5},
    {u"4.75", 4.75},   {u"2.36", 2.36},  {u"1.18", 1.18},   {u"0.600", 0.6}, {u"0.425", 0.425},
    {u"0.300", 0.3},   {u"0.150", 0.15}, {u"0.075", 0.075}, {u"受皿", 0.0},
};

bool inTable(int index)
{
    return index >= 1 && index <= FuruiCount;
}

// A sieve label or element name read leniently: its characters "-", "." and "0" to "9"
// in order, every other one dropped ("2.36mm" is 2.36), 0 when that is no number.
// Labels are names, not stored numbers, and element names written by older versions
// may carry more than the label.
double labelValue(const QString &S)
{
    QString kept;
    kept.reserve(S.size());
    for (const QChar c : S) {
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            kept += c;
    }
    return SafeStrToFloat(kept);
}

} // namespace

QString GetFuruiName(int Index)
{
    return inTable(Index) ? QString::fromUtf16(Sieves[Index - 1].label) : QString();
}

double GetFuruiSize(int Index)
{
    return inTable(Index) ? Sieves[Index - 1].size : 0.0;
}

std::optional<int> GetFuruiIndex(const QString &S)
{
    // The labels as the lenient reading sees them, so that a label and a text that
    // reads the same always meet.
    static const std::array<double, FuruiCount> labelValues = [] {
        std::array<double, FuruiCount> values{};
        for (int i = 0; i < FuruiCount; ++i)
            values[static_cast<size_t>(i)] = labelValue(QString::fromUtf16(Sieves[i].label));
        return values;
    }();

    const double value = labelValue(S.startsWith(u'F') ? S.mid(1) : S);
    for (int i = 0; i < FuruiCount; ++i) {
        if (labelValues[static_cast<size_t>(i)] == value)
            return i + 1;
    }
    return std::nullopt;
}

std::vector<bool> SievesWithoutCombinedGradation(int Rows, const std::function<bool(int)> &AnyValueAt)
{
    std::vector<bool> without(static_cast<size_t>(std::max(Rows, 0)), false);
    bool valueAbove = false;
    for (int r = 0; r < Rows; ++r) {
        const bool any = AnyValueAt(r);
        without[static_cast<size_t>(r)] = valueAbove && !any;
        valueAbove = valueAbove || any;
    }
    return without;
}

} // namespace zv::support
