#include "document/designrecord.h"

#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/numberformat.h"
#include "platform/xmldocument.h"
#include "support/sievetable.h"
#include "support/textvalues.h"
#include "support/xmlchildren.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

// The element "配合データ" is described once, shape by shape, by function templates
// that take a visitor: Writer appends the elements in file order, Reader reads them
// back.  The record is `const` for the writer and mutable for the reader, so the same
// description serves both directions and the two cannot drift apart.
//
// Reading rules (Reader):
//  - group: a child element that holds others; when the file lacks it, everything
//    under it keeps its value;
//  - a text inside a group that is there reads as empty when missing (the writer
//    leaves out the empty entries of several lists);
//  - a gradation list inside a group that is there is read by sieve label: entries
//    without a child become empty, children that name no sieve of the list are ignored.
namespace zv::document {

namespace {

using platform::Error;
using support::GetChildText;

QString numbered(QStringView word, int n)
{
    return word.toString() + QString::number(n);
}

// "空隙率A1": a word, a letter and a number.
QString numbered(QStringView word, QStringView letter, int n)
{
    QString name = word.toString();
    name += letter;
    return name + QString::number(n);
}

// A chart position as plain decimal text with up to 15 significant digits.  No
// exponent is ever written: the reader keeps only digits, "-" and ".", so "1E-5"
// would read back as a different number.
QString positionText(double x)
{
    if (!std::isfinite(x) || x == 0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const char *p = buf;
    const char *const end = res.ptr;
    QString out;
    if (*p == '-') {
        out += QLatin1Char('-');
        ++p;
    }
    QByteArray digits; // significant digits, the first before the point
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    int exponent = 0;
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    const int pointAt = exponent + 1; // digits before the decimal point
    if (pointAt <= 0) {
        out += QStringLiteral("0.");
        out += QString(-pointAt, QLatin1Char('0'));
        out += QLatin1String(digits);
    } else if (pointAt >= digits.size()) {
        out += QLatin1String(digits);
        out += QString(pointAt - digits.size(), QLatin1Char('0'));
    } else {
        out += QLatin1String(digits.left(pointAt));
        out += QLatin1Char('.');
        out += QLatin1String(digits.mid(pointAt));
    }
    return out;
}

QString dateText(DateTime d)
{
    return platform::formatDate(QStringLiteral("yyyy/mm/dd"), d);
}

// How a flag is read back from its word.
enum class FlagRead {
    TrueWordSets,   // true only when the text is the word for true
    FalseWordClears // true unless the text is the word for false (a missing element sets it)
};

class Writer {
public:
    explicit Writer(QDomElement root) : m_cur(std::move(root)) {}

    bool has(QStringView) const { return true; }

    void text(QStringView name, const QString &value) { support::AddChildText(m_cur, name.toString(), value); }
    // Written only when not empty.
    void textIfSet(QStringView name, const QString &value)
    {
        if (!value.isEmpty())
            text(name, value);
    }
    void date(QStringView name, DateTime value) { text(name, dateText(value)); }
    void position(QStringView name, double value) { text(name, positionText(value)); }
    void integer(QStringView name, int value) { text(name, QString::number(value)); }
    void wholePart(QStringView name, int value) { integer(name, value); }
    void flag(QStringView name, bool value, QStringView trueWord, QStringView falseWord, FlagRead)
    {
        text(name, (value ? trueWord : falseWord).toString());
    }
    // An integer kept as one of two words: 1 as `wordForOne`, anything else as `wordForZero`.
    void oneOrZero(QStringView name, int value, QStringView wordForOne, QStringView wordForZero)
    {
        text(name, (value == 1 ? wordForOne : wordForZero).toString());
    }
    // An element the file carries empty and nothing reads.
    void placeholder(QStringView name) { platform::appendChildElement(m_cur, name.toString()); }

    template <class F> void group(QStringView name, F &&fill)
    {
        QDomElement parent = m_cur;
        m_cur = platform::appendChildElement(parent, name.toString());
        fill();
        m_cur = parent;
    }
    template <class F> void requiredGroup(QStringView name, F &&fill) { group(name, fill); }

    // Entries first..last of a per-sieve list, each as "F" followed by the label of
    // sieve index entry + labelShift.
    void sieves(const Texts<SieveEntries> &values, int first, int last, int labelShift, bool writeEmpty)
    {
        for (int s = first; s <= last; ++s) {
            const QString &v = values[size_t(s)];
            if (writeEmpty || !v.isEmpty())
                text(QString(QLatin1Char('F') + support::GetFuruiName(s + labelShift)), v);
        }
    }

private:
    QDomElement m_cur;
};

class Reader {
public:
    explicit Reader(QDomElement root) : m_cur(std::move(root)) {}

    bool has(QStringView name) const { return !m_cur.firstChildElement(name.toString()).isNull(); }

    void text(QStringView name, QString &value) { value = childText(name); }
    void textIfSet(QStringView name, QString &value) { text(name, value); }
    void date(QStringView name, DateTime &value) { value = support::SafeStrToDate(childText(name)); }
    void position(QStringView name, double &value) { value = support::CleanStrToFloat(childText(name)); }
    // A whole number (full-width digits taken); a missing, empty or malformed text keeps
    // the value.
    void integer(QStringView name, int &value)
    {
        int v = 0;
        if (platform::TryStrToInt(platform::HalfWidthNumberText(childText(name)), v))
            value = v;
    }
    // The integer part of the lenient reading (0 for a missing or malformed text).
    void wholePart(QStringView name, int &value)
    {
        const double v = support::CleanStrToFloat(childText(name));
        constexpr double lo = std::numeric_limits<int>::min();
        constexpr double hi = std::numeric_limits<int>::max();
        value = static_cast<int>(std::trunc(std::clamp(v, lo, hi)));
    }
    void flag(QStringView name, bool &value, QStringView trueWord, QStringView falseWord, FlagRead how)
    {
        const QString t = childText(name);
        value = how == FlagRead::TrueWordSets ? t == trueWord : t != falseWord;
    }
    void oneOrZero(QStringView name, int &value, QStringView, QStringView wordForZero)
    {
        value = childText(name) == wordForZero ? 0 : 1;
    }
    void placeholder(QStringView) {}

    template <class F> void group(QStringView name, F &&fill)
    {
        const QDomElement child = m_cur.firstChildElement(name.toString());
        if (child.isNull())
            return;
        enter(child, fill);
    }
    template <class F> void requiredGroup(QStringView name, F &&fill)
    {
        const QDomElement child = m_cur.firstChildElement(name.toString());
        if (child.isNull()) {
            const QString where = m_cur.tagName();
            throw Error(QStringLiteral("設計データの「%1」に要素「%2」がありません。").arg(where, name.toString()));
        }
        enter(child, fill);
    }

    void sieves(Texts<SieveEntries> &values, int first, int last, int labelShift, bool)
    {
        for (int s = first; s <= last; ++s)
            values[size_t(s)].clear();
        for (const QDomElement &child : platform::childElements(m_cur)) {
            const std::optional<int> index = support::GetFuruiIndex(child.tagName());
            if (!index)
                continue;
            const int s = *index - labelShift;
            if (s >= first && s <= last)
                values[size_t(s)] = platform::elementText(child);
        }
    }

private:
    QString childText(QStringView name) const { return GetChildText(m_cur, name.toString()); }

    template <class F> void enter(const QDomElement &child, F &fill)
    {
        QDomElement parent = m_cur;
        m_cur = child;
        fill();
        m_cur = parent;
    }

    QDomElement m_cur;
};

// --- shapes ----------------------------------------------------------------------------
// `R` is a record type, const for the writer.

template <class Io, class L> void aggregateList(Io &io, L &values, int firstNumber, bool allEntries)
{
    for (int k = 0; k < AggregateColumns; ++k) {
        if (allEntries)
            io.text(numbered(u"K", k + firstNumber), values[size_t(k)]);
        else
            io.textIfSet(numbered(u"K", k + firstNumber), values[size_t(k)]);
    }
}

// A Marshall page; a density page keeps its theoretical maximum density as well.
template <class Io, class R> void marshallPage(Io &io, R &p, bool densityPage)
{
    io.text(u"アス量", p.AsRyo);
    io.text(u"平均密度", p.HeikinMitsudo);
    if (densityPage)
        io.text(u"理論最大密度", p.RironMitsudo);
    io.text(u"アス容積率", p.AsYosekiRitsu);
    io.text(u"空隙率", p.KugekiRitsu);
    io.text(u"間隙率", p.KangekiRitsu);
    io.text(u"飽和度", p.Howado);
    io.text(u"平均安定度", p.HeikinAnteido);
    io.text(u"平均フロー", p.HeikinFllow);
    io.text(u"平均連続空隙率", p.HeikinRenzokuKugekiRitsu);
    io.text(u"平均単独空隙率", p.HeikinTandokuKugekiRitsu);
    for (size_t i = 0; i < SpecimenCount; ++i) {
        io.group(numbered(u"試料", int(i) + 1), [&] {
            io.text(u"供試体番号", p.KyositaiNo[i]);
            io.text(u"平均厚", p.HeikinAtsu[i]);
            io.text(u"空中重量", p.KuChu[i]);
            io.text(u"水中重量", p.SuiChu[i]);
            io.text(u"表乾重量", p.Hyokan[i]);
            io.text(u"容積", p.Yoseki[i]);
            io.text(u"実際密度", p.Jitsumitsu[i]);
            io.text(u"力計の読み", p.Rikikei[i]);
            io.text(u"安定度", p.Anteido[i]);
            io.text(u"フロー値", p.Fllow[i]);
            io.text(u"水中重量2", p.Ex1[i]);
            io.text(u"連続空隙率", p.Ex2[i]);
            io.text(u"独立空隙率", p.Ex3[i]);
        });
    }
}

// The point markers and tangent points of a test chart, X and Y alternately.
template <class Io, class R> void chartPositions(Io &io, R &t)
{
    for (size_t n = 0; n < MarkerCount; ++n) {
        io.position(numbered(u"グラフ座標X", int(n) + 1), t.GraphPosX[n]);
        io.position(numbered(u"グラフ座標Y", int(n) + 1), t.GraphPosY[n]);
    }
    for (size_t n = 0; n < TangentCount; ++n) {
        io.position(numbered(u"接線座標X", int(n) + 1), t.LinePosX[n]);
        io.position(numbered(u"接線座標Y", int(n) + 1), t.LinePosY[n]);
    }
}

template <class Io, class R> void drainDownTest(Io &io, R &t)
{
    io.date(u"試験日", t.Hiduke);
    io.text(u"試験者", t.Sikensya);
    io.text(u"バインダー名", t.BinderName);
    io.text(u"加熱温度", t.KanetuOndo);
    io.text(u"混合温度", t.KongoOndo);
    io.text(u"養生温度", t.YoujoOndo);
    io.text(u"養生時間", t.YoujoJikan);
    io.text(u"用途", t.Youto);
    io.text(u"最適アス量", t.SaitekiAsRyo);
    chartPositions(io, t);
    for (size_t n = 0; n < TestPageCount; ++n) {
        auto &page = t.SikenData[n];
        io.group(numbered(u"データ", int(n) + 1), [&] {
            io.text(u"アス量", page.AsRyo);
            for (size_t i = 0; i < 6; ++i) {
                const QString name = i < SpecimenCount ? numbered(u"試料", int(i) + 1) : QStringLiteral("平均");
                io.group(name, [&] {
                    io.text(u"受け皿質量", page.Ukezara[i]);
                    io.text(u"受け皿と試料質量", page.UkePlusSiryo[i]);
                    io.text(u"試料質量", page.Siryo[i]);
                    io.text(u"試験後バット質量", page.Bat[i]);
                    io.text(u"残留試料質量", page.Zanryu[i]);
                    io.text(u"ダレ量", page.Dare[i]);
                });
            }
        });
    }
    io.text(u"備考", t.Bikou);
}

// A Cantabro test; the low-temperature test does not keep its sheet layout.
template <class Io, class R> void cantabroTest(Io &io, R &t, bool keepsLayout)
{
    io.date(u"試験日", t.Hiduke);
    io.text(u"試験者", t.Sikensya);
    io.text(u"バインダー名", t.BinderName);
    io.text(u"加熱温度", t.KanetuOndo);
    io.text(u"混合温度", t.KongoOndo);
    io.text(u"コア温度", t.CoreOndo);
    io.text(u"回転数", t.Kaiten);
    io.text(u"突固回数", t.Tukikatame);
    io.text(u"用途", t.Youto);
    io.text(u"最小アス量", t.SaisyoAsRyo);
    if (keepsLayout)
        io.wholePart(u"様式", t.Yousiki);
    chartPositions(io, t);
    for (size_t n = 0; n < TestPageCount; ++n) {
        auto &page = t.SikenData[n];
        io.group(numbered(u"データ", int(n) + 1), [&] {
            io.text(u"アス量", page.AsRyo);
            for (size_t i = 0; i < SpecimenCount; ++i) {
                io.group(numbered(u"試料", int(i) + 1), [&] {
                    io.text(u"高さ", page.Takasa[i]);
                    io.text(u"直径", page.Chokkei[i]);
                    io.text(u"容積", page.Yoseki[i]);
                    io.text(u"空中質量", page.KuchuJyuryo[i]);
                    io.text(u"密度", page.Mitudo[i]);
                    io.text(u"試験後空中質量", page.SikengoKuchu[i]);
                    io.text(u"損失量", page.Sonsituryo[i]);
                });
            }
            io.group(u"平均", [&] {
                io.text(u"理論密度", page.RironMitudo);
                io.text(u"実際密度", page.HeikinMitudo);
                io.text(u"空隙率", page.Kugekiritu);
                io.text(u"損失量", page.HeikinSonsituryo);
            });
        });
    }
    io.text(u"備考", t.Bikou);
}

// What both permeability tests write first for a specimen, and last.
template <class Io, class R> void permeabilitySpecimenHead(Io &io, R &t, size_t i)
{
    io.text(u"平均厚", t.HeikinAtu[i]);
    io.text(u"平均直径", t.HeikinChokkei[i]);
    io.text(u"断面積", t.Danmenseki[i]);
}
template <class Io, class R> void permeabilitySpecimenTail(Io &io, R &t, size_t i)
{
    io.text(u"水頭", t.WaterHead[i]);
    io.text(u"測定時間", t.SokuteiJikan[i]);
    io.text(u"越流量", t.EtuRyuRyo[i]);
    io.text(u"水温", t.Suion[i]);
    io.text(u"補正係数", t.Hoseikeisu[i]);
    io.text(u"計算1", t.keisan1[i]);
    io.text(u"計算2", t.keisan2[i]);
    io.text(u"K", t.K[i]);
    io.text(u"K15", t.K15[i]);
}

template <class Io, class R> void permeabilityTest(Io &io, R &t)
{
    io.date(u"試験日", t.Hiduke);
    io.text(u"試験者", t.Sikensya);
    io.text(u"バインダ量", t.Asryo);
    for (size_t i = 0; i < PermeabilitySpecimens; ++i) {
        io.group(numbered(u"データ", int(i) + 1), [&] {
            permeabilitySpecimenHead(io, t, i);
            permeabilitySpecimenTail(io, t, i);
        });
    }
    io.text(u"K15平均", t.K15Heikin);
    io.text(u"断面積桁数", t.DanmenKeta);
}

template <class Io, class R> void permeabilityTest2(Io &io, R &t)
{
    io.date(u"試験日", t.Hiduke);
    io.text(u"試験者", t.Sikensya);
    io.text(u"バインダ量", t.Asryo);
    for (size_t i = 0; i < PermeabilitySpecimens; ++i) {
        io.group(numbered(u"データ", int(i) + 1), [&] {
            permeabilitySpecimenHead(io, t, i);
            io.text(u"空中重量", t.Kuucyu[i]);
            io.text(u"水中重量", t.Suicyu[i]);
            io.text(u"容積ノギス", t.YousekiNogisu[i]);
            io.text(u"容積水中", t.YousekiSuicyu[i]);
            io.text(u"実際密度ノギス", t.JitumituNogisu[i]);
            io.text(u"理論密度", t.RionMax[i]);
            io.text(u"連続空隙率", t.RenzokuKugeki[i]);
            io.text(u"独立空隙率", t.DokurituKugeki[i]);
            permeabilitySpecimenTail(io, t, i);
        });
    }
    io.text(u"K15平均", t.K15Heikin);
}

// The wheel-tracking test: the file carries the sheet's layout empty and keeps only the
// three results under "平均".
template <class Io, class R> void wheelTracking(Io &io, R &rec)
{
    for (const char16_t *name : {u"試験日", u"試験者", u"基準密度", u"作製場所", u"換算係数"})
        io.placeholder(name);
    io.group(u"試験条件", [&] {
        for (const char16_t *name : {u"上載荷重", u"試験温度", u"接地圧", u"走行回数", u"走行方式", u"換算係数"})
            io.placeholder(name);
    });
    for (int n = 1; n <= 3; ++n) {
        io.group(numbered(u"データ", n), [&] {
            for (const char16_t *name : {u"密度", u"締固度", u"変形量d30", u"変形量d45", u"変形量d60", u"変形量の差",
                                         u"動的安定度", u"平均値との差の平方", u"圧密変形量d0", u"時間変形量曲線形状"})
                io.placeholder(name);
        });
    }
    io.group(u"平均", [&] {
        for (const char16_t *name : {u"密度", u"締固度", u"変形量の差", u"平均動的安定度", u"標準偏差", u"変動係数"})
            io.placeholder(name);
        io.text(u"圧密変形量", rec.WheelTrackingSiken);
        io.text(u"圧密変形量規格", rec.WheelTrackingSikenKikaku);
        io.text(u"規格種類", rec.WheelTrackingSikenKikakuType);
    });
}

template <class Io, class Rows> void siteMixRows(Io &io, Rows &rows)
{
    for (size_t n = 0; n < SiteMixRows; ++n) {
        auto &row = rows[n];
        io.group(numbered(u"データ", int(n) + 1), [&] {
            io.text(u"ビンまたは材料名", row.Name);
            io.text(u"配合A", row.HaigoA);
            io.text(u"配合B", row.HaigoB);
            io.text(u"混合物配合", row.KongoHaigo);
            io.text(u"計量重量", row.Keiryo);
            io.text(u"記録重量", row.Kiroku);
            io.text(u"計量順", row.KeiryoJun);
        });
    }
}

constexpr const char16_t *kTrialGroups[TrialCount] = {u"配合A", u"配合B", u"配合C"};
constexpr const char16_t *kTrialLetters[TrialCount] = {u"A", u"B", u"C"};

// The whole element, in file order.
template <class Io, class R> void designRecord(Io &io, R &rec)
{
    // A file without "骨材名" has an older layout: the parts up to the drain-down tests
    // are left as they are.
    if (io.has(u"骨材名")) {
        io.group(u"骨材名", [&] { aggregateList(io, rec.KotsuzaiName, 1, false); });
        for (size_t g = 0; g < TrialCount; ++g) {
            io.requiredGroup(kTrialGroups[g], [&] {
                io.requiredGroup(u"骨材配合率", [&] { aggregateList(io, rec.KotsuzaiHaigoritsu[g], 1, false); });
                // Entry s is named after sieve index s (not s + 1), as the files have
                // always held it; entry 0 is not kept.
                io.requiredGroup(u"合成粒度", [&] { io.sieves(rec.GoseiRyudo[g], 1, SieveEntries - 1, 0, false); });
            });
        }

        io.text(u"使用材料備考", rec.SiyouZairyoBikou);
        io.text(u"合成粒度備考", rec.KotuzaiHaigobikou);
        io.text(u"合成粒度ダレ備考", rec.KotuzaiHaigobikouDareJoken);
        io.text(u"カンタブロ試験結果備考", rec.KantaburoSikenkekkaBikou);
        io.text(u"カンタブロ試験結果採用空隙率", rec.KantaburoSikenkekka_MitudoSikenKugekiCheck);
        io.text(u"相関図備考", rec.SoukanzuBikou);
        io.text(u"決定根拠図備考", rec.KonkyozuBikou);
        io.text(u"決定配合備考", rec.KetteihaigoBikou);
        io.text(u"試験結果まとめ備考", rec.SikenKekkaMatomeBikou);

        io.group(u"採用密度", [&] {
            io.integer(u"採用条件", rec.SaiyoMitsudoJoken);
            aggregateList(io, rec.SaiyoMitsudo, 0, false); // numbered from K0
        });

        io.group(u"ダレ領域", [&] {
            io.text(u"グラフの空隙倍率", rec.DareRyoikiKugekiBairitu);
            io.text(u"グラフのダレ倍率", rec.DareRyoikiDareBairitu);
            for (size_t g = 0; g < TrialCount; ++g) {
                for (size_t i = 0; i < 3; ++i)
                    io.text(numbered(u"空隙率", kTrialLetters[g], int(i) + 1), rec.DareRyoikiKugeki[g][i]);
                for (size_t i = 0; i < 3; ++i)
                    io.text(numbered(u"バインダ量", kTrialLetters[g], int(i) + 1), rec.DareRyoikiAs[g][i]);
            }
            io.group(u"決定配合", [&] {
                io.text(u"空隙率", rec.KetteiHaigoKugeki);
                io.text(u"P2.36", rec.KetteiHaigoTuuka);
                io.text(u"バインダ量", rec.KetteiHaigoAs);
            });
            io.integer(u"ダレ領域グラフ種類", rec.DareRyoikiGraphType);
        });

        io.group(u"マーシャル試験", [&] {
            io.text(u"試験者", rec.Mrs_Sikensya);
            io.text(u"締固回数", rec.Mrs_Simekatame);
            io.text(u"試験温度", rec.Mrs_SikenOndo);
            // These labels pair the temperatures otherwise than the test sheets show
            // them; files have always been written and read so.
            io.group(u"混合物温度", [&] {
                io.text(u"混合時", rec.Mrs_KongoOndo[0]);
                io.text(u"締固時", rec.Mrs_KongoOndo[1]);
            });
            io.group(u"設定温度", [&] {
                io.text(u"混合時", rec.Mrs_SimeOndo[0]);
                io.text(u"締固時", rec.Mrs_SimeOndo[1]);
            });
            io.flag(u"ノギス法", rec.Mrs_Nogisu, u"使用する", u"使用しない", FlagRead::TrueWordSets);
            io.flag(u"連続空隙率", rec.Mrs_Renzoku, u"使用する", u"使用しない", FlagRead::TrueWordSets);
            io.flag(u"残留安定度表示", rec.ZanryuAnteidoHide, u"非表示", u"表示", FlagRead::FalseWordClears);
            io.text(u"通過率", rec.Mrs_236mmTukaritu);
            io.group(u"理論最大密度", [&] {
                for (size_t g = 0; g < TrialCount; ++g)
                    io.text(kTrialGroups[g], rec.RironSaidaiMitsudo[g]);
            });
            io.group(u"試験結果", [&] {
                constexpr const char16_t *pages[MarshallPageCount] = {
                    u"配合A", u"配合B", u"配合C", u"設定アス標準", u"設定アス水浸", u"プラント標準", u"プラント水浸"};
                for (size_t n = 0; n < MarshallPageCount; ++n)
                    io.group(pages[n], [&] { marshallPage(io, rec.Mrs_Data[n], false); });
            });
        });

        io.group(u"採用骨材配合率", [&] { aggregateList(io, rec.SaiyoHaigoritu, 1, true); });
        io.group(u"採用骨材配合率内割", [&] { aggregateList(io, rec.SaiyoHaigorituUti, 1, true); });
        io.group(u"採用合成粒度", [&] { io.sieves(rec.SaiyoGoseiRyudo, 1, SieveEntries - 1, 0, true); });

        for (size_t g = 0; g < TrialCount; ++g)
            io.group(numbered(u"ダレ試験", int(g) + 1), [&] { drainDownTest(io, rec.DareSiken[g]); });
    }

    for (size_t g = 0; g < TrialCount; ++g)
        io.group(numbered(u"カンタブロ試験", int(g) + 1), [&] { cantabroTest(io, rec.KantaburoSiken[g], true); });
    io.group(u"低温カンタブロ試験", [&] { cantabroTest(io, rec.TeionKantaburoSiken, false); });

    io.group(u"透水試験", [&] { permeabilityTest(io, rec.TousuiSiken); });
    io.group(u"透水試験2", [&] { permeabilityTest2(io, rec.TousuiSiken2); });
    io.group(u"ホイールトラッキング試験", [&] { wheelTracking(io, rec); });

    io.text(u"ラベリング試験", rec.LabelingSiken);
    io.text(u"ラベリング試験規格", rec.LabelingSikenKikaku);
    io.text(u"設計アス量", rec.SekkeiAsRyo);
    io.text(u"改質剤混入率", rec.KaisituzaiKonNyuRitu);
    io.text(u"改質剤配合率", rec.KaisituzaiHaigoRitu);
    io.text(u"設計アス理論最大密度", rec.RironSaidaiMitsudo[3]);
    io.flag(u"浸透水量試験印刷", rec.SinTousuiryouSikenFlg, u"True", u"False", FlagRead::TrueWordSets);
    io.text(u"浸透水量試験試験値", rec.SinTousuiryou);
    io.text(u"浸透水量試験規格値", rec.SinTousuiryouKikaku);

    io.group(u"ホットビン配合率", [&] {
        for (size_t b = 0; b < HotBinCount; ++b) {
            io.group(numbered(u"データ", int(b) + 1), [&] {
                io.text(u"ビン名", rec.HotBinName[b]);
                io.text(u"配合率", rec.HotBinHaigoritu[b]);
                io.group(u"粒度", [&] { io.sieves(rec.HotBinRyudo[b], 0, SieveEntries - 1, 1, false); });
            });
        }
        io.group(u"合成粒度", [&] { io.sieves(rec.HotBinGoseiRyudo, 0, SieveEntries - 1, 1, false); });
    });

    io.group(u"現場配合表", [&] {
        io.oneOrZero(u"再生骨材だけで累積", rec.GenbaHaigoHyoSaiseiRuiseki, u"累積しない", u"累積する");
        io.oneOrZero(u"アスファルトを累積", rec.GenbaHaigoHyoAsfaltRuiseki, u"累積しない", u"累積する");
        siteMixRows(io, rec.GenbaHaigoHyo);
    });
    io.group(u"最終現場配合表", [&] {
        io.integer(u"ビンの計量精度", rec.SaisyuGenbaHaigoHyoKeiryoKeta);
        siteMixRows(io, rec.SaisyuGenbaHaigoHyo);
    });

    io.group(u"密度試験", [&] {
        io.flag(u"カンタブロ流用", rec.MitudoSiken_Check, u"する", u"しない", FlagRead::TrueWordSets);
        constexpr const char16_t *trials[TrialCount] = {u"下方粒度", u"中央粒度", u"上方粒度"};
        for (size_t g = 0; g < TrialCount; ++g) {
            io.group(trials[g], [&] {
                for (size_t n = 0; n < TestPageCount; ++n)
                    io.group(numbered(u"データ", int(n) + 1),
                             [&] { marshallPage(io, rec.MitudoSiken_Data[g][n], true); });
            });
        }
    });
}

} // namespace

void HaigoDataSaveToXML(const TIHaigoSekkei &rec, QDomElement N1)
{
    if (N1.isNull())
        return;
    Writer writer(std::move(N1));
    designRecord(writer, rec);
}

void HaigoDataLoadFromXML(TIHaigoSekkei &rec, const QDomElement &N1)
{
    if (N1.isNull())
        return;
    // Read into a copy and assign at the end, so that a refused element changes nothing.
    TIHaigoSekkei work = rec;
    Reader reader(N1);
    designRecord(reader, work);
    rec = std::move(work);
}

} // namespace zv::document
