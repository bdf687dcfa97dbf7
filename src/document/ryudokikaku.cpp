#include "document/ryudokikaku.h"

#include "platform/error.h"
#include "platform/xmldocument.h"
#include "support/typednumbers.h"
#include "support/xmlchildren.h"

#include <QRegularExpression>

#include <optional>

namespace zv::document {

namespace {

const QString kName = QStringLiteral("規格名");
const QString kLimits = QStringLiteral("規格値");

constexpr int kSieves = support::FuruiCount;
constexpr int kPan = support::FuruiCount;

QDomElement requiredChild(const QDomElement &parent, const QString &name)
{
    const QDomElement child = parent.firstChildElement(name);
    if (child.isNull())
        throw platform::Error(QStringLiteral("粒度規格に要素「%1」がありません。").arg(name));
    return child;
}

// The sieve whose limit an element of "規格値" holds.  The lenient sieve lookup reads
// every text without digits as 0 and so as the pan; only the pan's own label may name
// the pan here, so that an unrelated element never becomes the pan's limit.
std::optional<int> sieveOfElement(const QString &tag)
{
    const std::optional<int> sieve = support::GetFuruiIndex(tag);
    if (sieve == kPan) {
        const QString label = tag.startsWith(u'F') ? tag.mid(1) : tag;
        if (label != support::GetFuruiName(kPan))
            return std::nullopt;
    }
    return sieve;
}

// One default standard: its limits at the sieves 53.0, 37.5, 31.5, 26.5, 19.0, 13.2,
// 4.75, 2.36, 0.600, 0.300, 0.150 and 0.075 mm; every other sieve stays empty.
constexpr int kDefaultSieves[12] = {4, 5, 6, 7, 8, 9, 11, 12, 14, 16, 17, 18};

struct DefaultStandard {
    const char16_t *name;
    const char16_t *limits[12];
};

const DefaultStandard kDefaults[] = {
    {u"[00]標準", {u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"-"}},
    {u"[01]粗粒度アスコン(20)",
     {u"", u"", u"", u"100", u"95_100", u"70_90", u"35_55", u"20_35", u"11_23", u"5_16", u"4_12", u"2_7"}},
    {u"[02]密粒度アスコン(20)",
     {u"", u"", u"", u"100", u"95_100", u"75_90", u"45_65", u"35_50", u"18_30", u"10_21", u"6_16", u"4_8"}},
    {u"[02]密粒度アスコン(13)",
     {u"", u"", u"", u"", u"100", u"95_100", u"55_70", u"35_50", u"18_30", u"10_21", u"6_16", u"4_8"}},
    {u"[03]細粒度アスコン(13)",
     {u"", u"", u"", u"", u"100", u"95_100", u"65_80", u"50_65", u"25_40", u"12_27", u"8_20", u"4_10"}},
    {u"[04]密粒度Ｇアスコン(13)",
     {u"", u"", u"", u"", u"100", u"95_100", u"35_55", u"30_45", u"20_40", u"15_30", u"5_15", u"4_10"}},
    {u"[05]密粒度アスコン(20F)",
     {u"", u"", u"", u"100", u"95_100", u"75_95", u"52_72", u"40_60", u"25_45", u"16_33", u"8_21", u"6_11"}},
    {u"[05]密粒度アスコン(13F)",
     {u"", u"", u"", u"", u"100", u"95_100", u"52_72", u"40_60", u"25_45", u"16_33", u"8_21", u"6_11"}},
    {u"[06]細粒度Ｇアスコン(13F)",
     {u"", u"", u"", u"", u"100", u"95_100", u"60_80", u"45_65", u"40_60", u"20_45", u"10_25", u"8_13"}},
    {u"[07]細粒度アスコン(13F)",
     {u"", u"", u"", u"", u"100", u"95_100", u"75_90", u"65_80", u"40_65", u"20_45", u"15_30", u"8_15"}},
    {u"[08]密粒度アスコン(13F)",
     {u"", u"", u"", u"", u"100", u"95_100", u"45_65", u"30_45", u"25_40", u"20_40", u"10_25", u"8_12"}},
    {u"[09]開粒度アスコン(13)",
     {u"", u"", u"", u"", u"100", u"95_100", u"23_45", u"15_30", u"8_20", u"4_15", u"4_10", u"2_7"}},
};

// One bound of a range typed with another separator than "_": a number by the typed-number
// rule, without a sign (a "-" there is the separator).
std::optional<QString> unsignedBound(const QString &S)
{
    const support::TypedNumber r = support::ReadTypedNumber(S, support::Commas::Refused);
    if (!r.isNumber() || r.text.startsWith(u'+') || r.text.startsWith(u'-'))
        return std::nullopt;
    return r.text;
}

} // namespace

std::optional<QString> TRyudoKikaku::TypedLimit(const QString &S)
{
    // A sieve used without a limit; the input method types the mark full-width.
    const QString text = S.trimmed();
    if (text == u"-" || text == u"－")
        return QStringLiteral("-");
    // A number, or a range with "_" (either bound may be open, not both).
    const support::TypedRange range =
        support::ReadTypedRange(text, support::Commas::Refused, support::RangeBounds::OneMayBeOpen);
    if (!range.isRefused())
        return range.text;
    if (text.contains(u'_') || text.contains(QChar(0xFF3F)))
        return std::nullopt;
    // Another separator between two numbers; the first "-" after a digit is the
    // separator, so "11-35" is a range and "-5" stays a number.
    static const QRegularExpression other(QStringLiteral("^([^-~～〜－]+)[-~～〜－](.+)$"));
    const QRegularExpressionMatch m = other.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<QString> lower = unsignedBound(m.captured(1));
    const std::optional<QString> upper = unsignedBound(m.captured(2));
    if (!lower || !upper)
        return std::nullopt;
    return *lower + QLatin1Char('_') + *upper;
}

const MasterKind &TRyudoKikaku::Kind()
{
    static const MasterKind kind{QStringLiteral(".K01"), QStringLiteral("粒度規格"), QStringLiteral("Shift_JIS"),
                                 QStringLiteral("粒度規格ファイル")};
    return kind;
}

TRyudoKikaku::TRyudoKikaku() : MasterObject(Kind()) {}

void TRyudoKikaku::Clear()
{
    m_name.clear();
    Kikakuchi.fill(QString());
}

void TRyudoKikaku::SaveToXML(QDomElement ND) const
{
    support::AddChildText(ND, kName, m_name);
    QDomElement limits = platform::appendChildElement(ND, kLimits);
    for (int s = 0; s < kSieves; ++s) {
        const QString &limit = Kikakuchi[static_cast<size_t>(s)];
        if (!limit.isEmpty())
            support::AddChildText(limits, QLatin1Char('F') + support::GetFuruiName(s + 1), limit);
    }
}

void TRyudoKikaku::LoadFromXML(const QDomElement &ND)
{
    const QDomElement nameElement = requiredChild(ND, kName);
    const QDomElement limitsElement = requiredChild(ND, kLimits);
    // Everything is read before anything is assigned, so a refused element changes nothing.
    std::array<QString, kSieves> limits;
    for (const QDomElement &child : platform::childElements(limitsElement)) {
        if (const std::optional<int> sieve = sieveOfElement(child.tagName()))
            limits[static_cast<size_t>(*sieve - 1)] = platform::elementText(child);
    }
    m_name = platform::elementText(nameElement);
    Kikakuchi = limits;
}

void TRyudoKikaku::MakedefaultData(bool keepExisting)
{
    for (const DefaultStandard &d : kDefaults) {
        if (keepExisting && masterFileExists(Kind(), QString::fromUtf16(d.name)))
            continue;
        Clear();
        assignName(QString::fromUtf16(d.name));
        for (int k = 0; k < 12; ++k)
            Kikakuchi[static_cast<size_t>(kDefaultSieves[k] - 1)] = QString::fromUtf16(d.limits[k]);
        PutData();
    }
}

QStringList TRyudoKikaku::DefaultNames()
{
    QStringList names;
    for (const DefaultStandard &d : kDefaults)
        names << QString::fromUtf16(d.name);
    return names;
}

void TRyudoKikaku::GetFuruiList(QStringList &ST) const
{
    ST.clear();
    for (int s = 0; s < kSieves; ++s)
        if (!Kikakuchi[static_cast<size_t>(s)].isEmpty())
            ST << support::GetFuruiName(s + 1);
}

QStringList TRyudoKikaku::GetFuruiList() const
{
    QStringList list;
    GetFuruiList(list);
    return list;
}

int TRyudoKikaku::FuruiCount() const
{
    int count = 0;
    for (const QString &limit : Kikakuchi)
        if (!limit.isEmpty())
            ++count;
    return count;
}

} // namespace zv::document
