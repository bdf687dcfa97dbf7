// The Cantabro test sheets: one for each trial gradation and one for the decided mix.
#include "document/lumivex.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/laboratorysheets.h"
#include "reports/testsheets/testsheetparts.h"

#include <algorithm>

namespace zv::reports {

using document::TIKantaburoSiken;
using document::TIKantaburoSikenData;

namespace {

// Which sheet: a trial gradation's or the decided mix's.
struct Sheet {
    const TIKantaburoSiken &test;
    bool decided;
    int N;
    bool Teion;
    const document::Texts<document::AggregateColumns> &haigo;
    bool full() const { return decided || test.Yousiki == 1; }
    int blocksPerPage() const { return full() ? 5 : 6; }
};

const document::Texts<document::AggregateColumns> &noProportions()
{
    static const document::Texts<document::AggregateColumns> none{};
    return none;
}

bool validTrial(int N)
{
    return N >= 0 && N < document::TrialCount;
}

Sheet trialSheet(ReportRun &r, int N, bool Teion)
{
    auto &rec = r.Doc.IHaigosekkei;
    return {rec.KantaburoSiken[std::size_t(N)], false, N, Teion, rec.KotsuzaiHaigoritsu[std::size_t(N)]};
}

Sheet decidedSheet(ReportRun &r, bool Teion)
{
    auto &rec = r.Doc.IHaigosekkei;
    return {rec.TeionKantaburoSiken, true, 0, Teion, rec.SaiyoHaigoritu};
}

QString title(const Sheet &sh)
{
    QString t = sh.Teion ? QStringLiteral("低温カンタブロ試験") : QStringLiteral("カンタブロ試験");
    if (sh.decided)
        return t + QStringLiteral("（決定配合）");
    static const char *suffix[] = {"（下方粒度）", "（中央粒度）", "（上方粒度）"};
    if (sh.N >= 0 && sh.N <= 2)
        t += QString::fromUtf8(suffix[sh.N]);
    return t;
}

// The conditions block has a row for the specimens' curing temperature only for a
// low-temperature test that gives one.
bool coreRow(const ReportRun &r, const Sheet &sh)
{
    return r.Doc.Teion && !sh.test.CoreOndo.isEmpty();
}

void fullTable(const Sheet &sh, SheetSurface &sheet)
{
    // Column captions: number, name, second line, unit.
    struct Head {
        double L, R;
        const char *number, *name, *second, *unit;
    };
    static const Head heads[] = {
        {5.4, 6.9, "①", "供試体体積", "", "㎝3"},   {6.9, 8.4, "②", "理論密度", "", "g/㎝3"},
        {8.4, 9.9, "③", "空中質量", "", "ｇ"},      {9.9, 11.4, "④", "密　度", "③／①", "g/㎝3"},
        {11.4, 12.9, "⑤", "空隙率", "", "％"},      {12.9, 14.4, "⑥", "試験後", "空中質量", "ｇ"},
        {14.4, 15.9, "⑦", "損失量", "注-１", "％"},
    };
    sheet.setFontSize(8);
    sheet.wrappedText(QStringLiteral("試料番号"), Align::Centre, {0.9, 6.8, 1.9, 8.4}, 1);
    // The unit at the size the caption fits at.
    const double binderSize =
        fitText(sheet, QStringLiteral("バインダー量"), {1.9, 6.8, 3.4, 8.0}, Align::Centre, 10, 1.5);
    sheet.text(QStringLiteral("（％）"), Align::Centre, {1.9, 8.0, 3.4, 8.4}, Pt{binderSize});
    sheet.text(QStringLiteral("供試体寸法"), Align::Centre, {3.4, 6.8, 5.4, 7.2});
    sheet.text(QStringLiteral("高さ"), Align::Centre, {3.4, 7.2, 4.4, 7.6});
    sheet.text(QStringLiteral("直径"), Align::Centre, {4.4, 7.2, 5.4, 7.6});
    sheet.text(QStringLiteral("㎝"), Align::Centre, {3.4, 8.0, 4.4, 8.4});
    sheet.text(QStringLiteral("㎝"), Align::Centre, {4.4, 8.0, 5.4, 8.4});
    sheet.setFontSize(9);
    for (const Head &h : heads) {
        sheet.text(QString::fromUtf8(h.number), Align::Centre, {h.L, 6.8, h.R, 7.2});
        sheet.text(QString::fromUtf8(h.unit), Align::Centre, {h.L, 8.0, h.R, 8.4});
        fitText(sheet, QString::fromUtf8(h.name), {h.L, 7.2, h.R, 7.6}, Align::Centre, 9, 1.4);
        fitText(sheet, QString::fromUtf8(h.second), {h.L, 7.6, h.R, 8.0}, Align::Centre, 9, 1.4);
    }
    // The void ratio's formula at the size its first line fits at.
    sheet.text(QStringLiteral("(1-④/②)\\\\×100"), Align::Centre, {11.4, 7.6, 12.9, 8.1},
               Pt{sheet.fitFontSize(QStringLiteral("（①-④/②）"), 1.4)});

    // Pens: the decided mix's sheet keeps the grid pen throughout; the trial sheet's
    // later rules and guides take their own.
    auto pen = [&](PenWidths w) {
        if (!sh.decided)
            sheet.setPenWidth(w);
    };
    sheet.line(3.4, 7.2, 15.9, 7.2);
    sheet.line(3.4, 6.8, 3.4, 17.4);
    sheet.line(4.4, 7.2, 4.4, 17.4);
    sheet.line(5.4, 6.8, 5.4, 17.4);
    for (double y : {8.4, 10.2, 12.0, 13.8, 15.6})
        sheet.line(0.9, y, 15.9, y);
    for (int k = 0; k < 5; ++k) {
        const double t = 8.4 + 1.8 * k;
        pen(pens::Rule);
        sheet.line(1.9, t, 1.9, t + 1.5);
        sheet.line(0.9, t + 1.5, 15.9, t + 1.5);
        pen(pens::Dots);
        testsheets::SpecimenGuides(sheet, t, 0.3, {{0.9, 1.9}, {3.4, 6.9}, {8.4, 11.4}, {12.9, 15.9}});
    }
    pen(pens::Rule);
    for (double x : {6.9, 8.4, 9.9, 11.4, 12.9, 14.4})
        sheet.line(x, 6.8, x, 17.4);
    sheet.setFontSize(8);
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 5; ++j)
            sheet.text(QString::number(j + 1), Align::Centre,
                       {0.9, 8.4 + 1.8 * k + 0.3 * j, 1.9, 8.7 + 1.8 * k + 0.3 * j});
    fitText(sheet, QStringLiteral("　注-1　⑦＝(③-⑥)／③×100"), {8.6, 17.9, 15.9, 18.3}, Align::Left, sh.decided ? 9 : 10,
            7.3);
}

void shortTable(SheetSurface &sheet)
{
    for (double dx : {0.0, 7.5}) {
        sheet.setFontSize(9);
        sheet.wrappedText(QStringLiteral("試料番号"), Align::Centre, {0.9 + dx, 6.8, 1.9 + dx, 8.4}, 1);
        // The unit at the size the caption fits at.
        const double binderSize =
            fitText(sheet, QStringLiteral("バインダー量"), {1.9 + dx, 6.8, 3.4 + dx, 8.0}, Align::Centre, 9, 1.5);
        sheet.text(QStringLiteral("（％）"), Align::Centre, {1.9 + dx, 8.0, 3.4 + dx, 8.4}, Pt{binderSize});
        struct Head {
            double L, R;
            const char *number, *name, *unit;
        };
        static const Head heads[] = {{3.4, 5.1, "①", "試験前供\\\\試体質量", "（ｇ）"},
                                     {5.1, 6.8, "②", "試験後供\\\\試体質量", "（ｇ）"},
                                     {6.8, 8.4, "③", "損失率\\\\注-1", "（％）"}};
        for (const Head &h : heads) {
            sheet.text(QString::fromUtf8(h.number), Align::Centre, {h.L + dx, 6.8, h.R + dx, 7.2});
            sheet.text(QString::fromUtf8(h.name), Align::Centre, {h.L + dx, 7.2, h.R + dx, 8.0});
            sheet.text(QString::fromUtf8(h.unit), Align::Centre, {h.L + dx, 8.0, h.R + dx, 8.4});
        }
    }
    sheet.line(3.4, 7.2, 8.4, 7.2);
    sheet.line(10.9, 7.2, 15.9, 7.2);
    for (double y : {8.4, 11.4, 14.4})
        sheet.line(0.9, y, 15.9, y);
    for (double x : {1.9, 3.4, 5.1, 6.8, 8.4, 9.4, 10.9, 12.6, 14.3})
        sheet.line(x, 6.8, x, 17.4);
    for (int row = 0; row < 3; ++row) {
        const double t = 8.4 + 3 * row;
        sheet.setPenWidth(pens::Rule);
        sheet.text(QStringLiteral("平均"), Align::Centre, {0.9, t + 2.5, 1.9, t + 3.0});
        sheet.text(QStringLiteral("平均"), Align::Centre, {8.4, t + 2.5, 9.4, t + 3.0});
        sheet.line(0.9, t + 2.5, 15.9, t + 2.5);
        sheet.setPenWidth(pens::Dots);
        testsheets::SpecimenGuides(sheet, t, 0.5, {{0.9, 1.9}, {3.4, 8.4}, {8.4, 9.4}, {10.9, 15.9}});
    }
    sheet.setPenWidth(pens::Rule);
    sheet.setFontSize(8);
    for (int row = 0; row < 3; ++row)
        for (int j = 0; j < 5; ++j)
            for (double dx : {0.0, 7.5})
                sheet.text(QString::number(j + 1), Align::Centre,
                           {0.9 + dx, 8.4 + 3 * row + 0.5 * j, 1.9 + dx, 8.9 + 3 * row + 0.5 * j});
    fitText(sheet, QStringLiteral("　注-1　③＝(①-②)／①×100"), {8.6, 17.9, 15.9, 18.3}, Align::Left, 10, 7.3);
    // The percent sign from the size the caption before it fits at.
    const double minSize =
        fitText(sheet, QStringLiteral("最小バインダー量"), {8.5, 22.6, 14.1, 23.2}, Align::Left, 10, 3.6);
    fitText(sheet, QStringLiteral("％"), {13.1, 23.2, 15.5, 23.8}, Align::Left, minSize, 1.4);
}

void form(ReportRun &r, const Sheet &sh, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    testsheets::StartForm(r);
    sheet.line(-0.2, 0.5, 16.7, 0.5);
    testsheets::HeaderBoxes(sheet);
    sheet.rect({0.9, 4.6, 15.9, 6.4});
    sheet.rect({0.9, 6.8, 15.9, 24.0});
    sheet.rect({8.5, 17.4, 15.9, 20.4});
    sheet.line(0.9, 17.4, 15.9, 17.4);
    s.setPenWidth(pens::MediumGrid);
    testsheets::HeaderGrid(r, sheet);
    sheet.line(0.9, 5.8, 15.9, 5.8);
    for (double x : {3.2, 8.5, 10.8})
        sheet.line(x, 4.6, x, 6.4);
    sheet.line(1.9, 6.8, 1.9, 8.4);

    sheet.text(title(sh), Align::SpreadInMargin, {2.9, -0.5, 13.9, 0.5}, Pt{15});
    testsheets::HeaderCaptions(sheet);
    testsheets::MaterialCaptions(sheet);
    // Both lines at the size the first fits at.
    s.setFontSize(sh.decided ? 9 : 10);
    sheet.text(QStringLiteral("バインダーの\\\\加熱温度"), Align::Spread, {1.0, 4.65, 3.1, 5.15},
               Pt{s.fitFontSize(QStringLiteral("バインダーの"), 2.0)});
    fitText(sheet, QStringLiteral("混合温度"), {1.0, 5.2, 3.1, 5.8}, Align::Spread, 10, 2.0);
    fitText(sheet, QStringLiteral("転圧回数"), {1.0, 5.8, 3.1, 6.4}, Align::Spread, 10, 2.0);
    QStringList right{QStringLiteral("回転数"), QStringLiteral("用　途")};
    if (coreRow(r, sh))
        right.prepend(QStringLiteral("供試体養生温度"));
    for (int i = 0; i < right.size(); ++i)
        fitText(sheet, right[i], {8.6, 4.6 + 0.6 * i, 10.7, 5.2 + 0.6 * i}, Align::Spread, 10, 2.0);
    fitText(sheet, QStringLiteral("【備考】"), {8.6, 17.4, 10.1, 17.9}, Align::Spread, 10, 1.4);
    testsheets::MaterialRows(r, sheet, sh.haigo);

    if (sh.full())
        fullTable(sh, sheet);
    else
        shortTable(sheet);
}

void header(ReportRun &r, const Sheet &sh, SheetSurface &sheet)
{
    const TIKantaburoSiken &t = sh.test;
    auto unit = [](const QString &v, const char *u) { return v.isEmpty() ? v : v + QString::fromUtf8(u); };
    sheet.setFontSize(10);
    sheet.text(r.Doc.PrintName, Align::Left, {3.6, 1.4, 8.5, 2.0});
    sheet.text(TestDateText(t.Hiduke), Align::Left, {11.2, 1.4, 15.9, 2.0});
    sheet.text(t.BinderName, Align::Left, {3.6, 2.0, 8.6, 2.6});
    sheet.text(t.Sikensya, Align::Left, {11.2, 2.0, 15.9, 2.6});
    sheet.text(unit(t.KanetuOndo, "℃"), Align::Centre, {3.3, 4.6, 8.6, 5.2});
    sheet.text(unit(t.KongoOndo, "℃"), Align::Centre, {3.3, 5.2, 8.6, 5.8});
    sheet.text(unit(t.Tukikatame, "回"), Align::Centre, {3.3, 5.8, 8.6, 6.4});
    double y = 4.6;
    if (coreRow(r, sh)) {
        sheet.text(unit(t.CoreOndo, "℃"), Align::Centre, {10.9, y, 15.9, y + 0.6});
        y += 0.6;
    }
    sheet.text(unit(t.Kaiten, "回"), Align::Centre, {10.9, y, 15.9, y + 0.6});
    sheet.text(t.Youto, Align::Left, {10.9, y + 0.6, 15.9, y + 1.2});
}

// The remark box holds five lines, from 18.3 cm, 0.4 cm apart; the decided mix's sheet
// prints no remark.
constexpr int kRemarkBoxLines = 5;

QStringList remarkLines(const Sheet &sh)
{
    return sh.decided ? QStringList() : TestRemarkLines(sh.test.Bikou);
}

// The lines the remark box (8.5 to 15.9 cm across) holds, each kept clear of its right
// rule.  Returns what of its lines the box does not hold even at its smallest size.
QStringList remarks(const Sheet &sh, SheetSurface &sheet)
{
    if (sh.decided)
        return {};
    return PrintRemarkBoxLines(sheet, remarkLines(sh), kRemarkBoxLines, {8.6, 18.3, 15.9, 18.7}, 15.8, 10);
}

// What the box does not hold (`overflow`, the rest of its own lines, then the lines
// after them), on framed pages after the sheet's last, under a caption that names the
// sheet; a line wider than the frame goes on on the next lines.
void remarkContinued(ReportRun &r, const Sheet &sh, SheetSurface &sheet, double Y, const QStringList &overflow)
{
    const QStringList lines = remarkLines(sh);
    if (overflow.isEmpty() && lines.size() <= kRemarkBoxLines)
        return;
    const QStringList rest =
        QStringList{title(sh) + QStringLiteral("　【備考】（続き）")} + overflow + lines.mid(kRemarkBoxLines);
    PrintRemarkFlow(r, sheet, Y, rest, 0, 0.9, 15.9, 0.5 - Y, 0.5 - Y, 10, RemarkOverflow::Wrap);
}

// A specimen value as the renderer ends right-aligned values, fitted from 8 pt to
// `width`.
void specimen(SheetSurface &sheet, const QString &v, double width, const Box &box)
{
    if (!v.isEmpty())
        fitText(sheet, sheet.rightEdgeText(v), box, Align::Right, 8, width);
}

void fullBlock(const Sheet &sh, const TIKantaburoSikenData &row, int k, SheetSurface &sheet)
{
    // The own preview's boxes, and the decided mix's on both renderers, begin at the
    // column's rule; the preview component's trial sheet begins 0.4 cm left of it.
    const double shift = sh.decided ? 0.4 : sheet.perRenderer(0.0, 0.4);
    const double top = 8.4 + 1.8 * k;
    sheet.setFontSize(8);
    sheet.text(sh.decided ? row.AsRyo : sheet.rightEdgeText(row.AsRyo), Align::Centre,
               {1.9, top + 0.6, 3.2, top + 0.9});
    struct Cell {
        document::Texts<document::SpecimenCount> TIKantaburoSikenData::*values;
        double x1, x2, width;
    };
    static const Cell cells[] = {
        {&TIKantaburoSikenData::Takasa, 3.0, 4.3, 0.9},       {&TIKantaburoSikenData::Chokkei, 4.0, 5.3, 0.9},
        {&TIKantaburoSikenData::Yoseki, 5.0, 6.7, 1.3},       {&TIKantaburoSikenData::KuchuJyuryo, 8.0, 9.7, 1.3},
        {&TIKantaburoSikenData::Mitudo, 9.5, 11.2, 1.3},      {&TIKantaburoSikenData::SikengoKuchu, 12.5, 14.2, 1.3},
        {&TIKantaburoSikenData::Sonsituryo, 14.0, 15.7, 1.3},
    };
    for (int j = 0; j < document::SpecimenCount; ++j)
        for (const Cell &c : cells)
            specimen(sheet, (row.*c.values)[std::size_t(j)], c.width,
                     {c.x1 + shift, top + 0.3 * j, c.x2, top + 0.3 * (j + 1)});
    struct Result {
        QString TIKantaburoSikenData::*value;
        double x1, x2;
    };
    static const Result results[] = {{&TIKantaburoSikenData::RironMitudo, 6.5, 8.2},
                                     {&TIKantaburoSikenData::HeikinMitudo, 9.5, 11.2},
                                     {&TIKantaburoSikenData::Kugekiritu, 11.0, 12.7},
                                     {&TIKantaburoSikenData::HeikinSonsituryo, 14.0, 15.7}};
    for (const Result &c : results)
        sheet.text(sheet.rightEdgeText(row.*c.value), Align::Right, {c.x1 + shift, top + 1.5, c.x2, top + 1.8});
}

void shortBlock(const TIKantaburoSikenData &row, int k, SheetSurface &sheet)
{
    const double dx = k < 3 ? 0.0 : 7.5;
    const double top = 8.4 + 3 * (k % 3);
    sheet.setFontSize(8);
    sheet.text(row.AsRyo, Align::Centre, {1.9 + dx, top + 1.0, 3.3 + dx, top + 1.5});
    // The value boxes begin at x1 on the preview component, at x1Own on the own preview.
    struct Cell {
        document::Texts<document::SpecimenCount> TIKantaburoSikenData::*values;
        double x1, x1Own, x2;
    };
    static const Cell cells[] = {{&TIKantaburoSikenData::KuchuJyuryo, 3.0, 3.4, 4.8},
                                 {&TIKantaburoSikenData::SikengoKuchu, 4.7, 5.1, 6.5},
                                 {&TIKantaburoSikenData::Sonsituryo, 6.5, 6.8, 8.1}};
    for (int j = 0; j < document::SpecimenCount; ++j)
        for (const Cell &c : cells)
            specimen(sheet, (row.*c.values)[std::size_t(j)], 1.3,
                     {sheet.perRenderer(c.x1, c.x1Own) + dx, top + 0.5 * j, c.x2 + dx, top + 0.5 * (j + 1)});
    sheet.text(sheet.rightEdgeText(row.HeikinSonsituryo), Align::Right,
               {sheet.perRenderer(6.5, 6.8) + dx, top + 2.5, 8.1 + dx, top + 3.0});
}

void data(ReportRun &r, const Sheet &sh, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    header(r, sh, sheet);
    const QStringList overflow = remarks(sh, sheet);
    int k = 0;
    for (const TIKantaburoSikenData &row : sh.test.SikenData) {
        if (row.AsRyo.isEmpty())
            continue;
        if (k == sh.blocksPerPage()) {
            testsheets::ContinuationPageWithFrame(r);
            form(r, sh, X, Y);
            header(r, sh, sheet);
            k = 0;
        }
        if (sh.full())
            fullBlock(sh, row, k, sheet);
        else
            shortBlock(row, k, sheet);
        ++k;
    }
    remarkContinued(r, sh, sheet, Y, overflow);
}

} // namespace

void PrintHaisuiseiKantaburoSikenForm(ReportRun &r, int N, double X, double Y, bool Teion)
{
    if (validTrial(N)) {
        form(r, trialSheet(r, N, Teion), X, Y);
        return;
    }
    // No gradation: the blank form with its general title.
    TIKantaburoSiken none;
    form(r, Sheet{none, false, N, Teion, noProportions()}, X, Y);
}

void PrintHaisuiseiKantaburoSikenData(ReportRun &r, int N, double X, double Y, bool Teion)
{
    if (validTrial(N))
        data(r, trialSheet(r, N, Teion), X, Y);
}

void PrintHaisuiseiTeionKantaburoSikenForm(ReportRun &r, double X, double Y, bool Teion)
{
    // The decided mix's test is always printed in the full table (the print command
    // records that choice in the design, see markPrintedForms).
    form(r, decidedSheet(r, Teion), X, Y);
}

void PrintHaisuiseiTeionKantaburoSikenData(ReportRun &r, double X, double Y, bool Teion)
{
    data(r, decidedSheet(r, Teion), X, Y);
}

} // namespace zv::reports
