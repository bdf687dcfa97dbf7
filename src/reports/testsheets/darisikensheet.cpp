// The drain-down test sheet of a trial gradation.
#include "document/lumivex.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/daregraph.h"
#include "reports/testsheets/laboratorysheets.h"
#include "reports/testsheets/testsheetparts.h"

#include <algorithm>
#include <cmath>

namespace zv::reports {

using testsheets::At;

namespace {

constexpr PenWidths kFrame = pens::Frame;
constexpr PenWidths kTitleRule = pens::Divider;
constexpr PenWidths kGrid = pens::Grid;

constexpr double kColumn = 2.083; // width of a value column
constexpr int kBlocksPerPage = 5;
constexpr int kRemarkLines = 5;

double colL(int c)
{
    return 3.4 + kColumn * (c - 1);
}
double colR(int c)
{
    return 3.4 + kColumn * c;
}

struct ValueColumn {
    const char *number;
    const char *line1;
    const char *line2;
    const char *line3;
    const char *unit;
    document::Texts<6> document::TIDareSikenData::*values;
};

const ValueColumn kColumns[] = {
    {"①", "試験前の", "容器質量", "", "(ｇ)", &document::TIDareSikenData::Ukezara},
    {"②", "容器質量", "＋試料質量", "", "(ｇ)", &document::TIDareSikenData::UkePlusSiryo},
    {"③", "試料質量", "", "③＝②－①", "(ｇ)", &document::TIDareSikenData::Siryo},
    {"④", "試験後の", "容器質量", "", "(ｇ)", &document::TIDareSikenData::Bat},
    {"⑤", "残留試料質量", "", "⑤＝④－①", "(ｇ)", &document::TIDareSikenData::Zanryu},
    {"⑥", "ｱｽﾌｧﾙﾄ・ﾓﾙﾀﾙ", "ダレ量", "注-１", "(％)", &document::TIDareSikenData::Dare},
};

QString title(int N)
{
    switch (N) {
    case 0:
        return QStringLiteral("ダレ試験（下方粒度）");
    case 1:
        return QStringLiteral("ダレ試験（中央粒度）");
    case 2:
        return QStringLiteral("ダレ試験（上方粒度）");
    default:
        return QStringLiteral("ダレ試験");
    }
}

const document::TIDareSiken *test(const ReportRun &r, int N)
{
    if (N < 0 || N >= document::TrialCount)
        return nullptr;
    return &r.Doc.IHaigosekkei.DareSiken[std::size_t(N)];
}

// A value as stored; the preview component writes it with one trailing blank, which
// keeps a right-aligned number clear of the column rule.
QString stored(const ReportRun &r, const QString &v)
{
    return r.PL.isOwnPreview() || v.isEmpty() ? v : v + QLatin1Char(' ');
}

void header(ReportRun &r, int N, const At &a)
{
    SheetSurface &s = r.PL;
    const document::TIDareSiken *D = test(r, N);
    a.fitted(r.Doc.PrintName, Align::Left, 3.6, 1.4, 8.5, 2.0, 10, 4.8);
    s.setFontSize(10);
    if (D) {
        auto unit = [](const QString &v, const char *u) { return v.isEmpty() ? v : v + QString::fromUtf8(u); };
        a.text(TestDateText(D->Hiduke), Align::Left, 11.2, 1.4, 15.9, 2.0);
        a.text(D->BinderName, Align::Left, 3.6, 2.0, 8.6, 2.6);
        a.text(D->Sikensya, Align::Left, 11.2, 2.0, 15.9, 2.6);
        a.text(unit(D->KanetuOndo, "℃"), Align::Centre, 2.9, 4.6, 5.9, 5.2);
        a.text(unit(D->KongoOndo, "℃"), Align::Centre, 3.3, 5.2, 8.6, 5.8);
        a.text(unit(D->YoujoOndo, "℃"), Align::Centre, 7.9, 4.6, 10.9, 5.2);
        a.text(unit(D->YoujoJikan, "時間"), Align::Centre, 12.9, 4.6, 15.9, 5.2);
        a.text(D->Youto, Align::Left, 10.9, 5.2, 15.9, 5.8);
        s.setFontSize(12);
        a.text(D->SaitekiAsRyo, Align::Right, 10.5, 22.6, 12.5, 23.2);
    }
    s.setFontSize(10);
    DrawDareGraph(r, N, a.X + 1.4, a.Y + 17.0, a.X + 8.3, a.Y + 23.6);
    s.setFontSize(8);
    a.vertical(QStringLiteral("ダ　　レ　　量　　"), Align::Centre, 1.1, 17.0, 1.4, 23.8);
    a.text(QStringLiteral("　　バインダー量"), Align::Centre, 1.4, 23.6, 8.3, 24.0);
    s.setFontSize(10);
}

// At most five lines; a remark whose last line lacks its tab keeps that line.
void remarks(ReportRun &r, int N, const At &a)
{
    const document::TIDareSiken *D = test(r, N);
    if (!D)
        return;
    r.PL.setFontSize(10);
    const QStringList lines = TestRemarkLines(D->Bikou);
    for (int i = 0; i < std::min<int>(int(lines.size()), kRemarkLines); ++i)
        a.text(lines[i], Align::Left, 8.6, 17.7 + 0.4 * i, 15.9, 18.1 + 0.4 * i);
}

void block(ReportRun &r, const document::TIDareSikenData &row, int slot, const At &a)
{
    SheetSurface &s = r.PL;
    const bool own = s.isOwnPreview();
    const double t = 7.8 + 1.8 * slot;
    s.setFontSize(8);
    a.text(row.AsRyo, Align::Centre, 1.9, t + 0.6, 3.4, t + 0.9);
    a.text(stored(r, row.Dare[5]), Align::Right, 13.815, t + 1.5, 15.698, t + 1.8);
    for (int k = 0; k < 5; ++k) {
        const double y1 = t + 0.3 * k, y2 = t + 0.3 * (k + 1);
        s.setFontSize(8);
        a.text(QString::number(k + 1), Align::Centre, 0.9, y1, 1.9, y2);
        for (int c = 1; c <= 6; ++c) {
            const QString v = stored(r, (row.*kColumns[c - 1].values)[std::size_t(k)]);
            if (v.isEmpty())
                continue;
            s.setFontSize(8);
            s.setFontSize(s.fitFontSize(v, 1.3));
            // The own preview's box starts at the column's rule.
            const double x1 = own ? colL(c) : 3.0 + kColumn * (c - 1);
            a.text(v, Align::Right, x1, y1, 3.2 + kColumn * c, y2);
            s.setFontSize(8);
        }
    }
    s.setFontSize(10);
}

} // namespace

void PrintHaisuiseiDareSikenForm(ReportRun &r, int N, double X, double Y)
{
    SheetSurface &s = r.PL;
    const At a{s, X, Y};
    s.setFontName(r.Ctx.Fontmei);
    s.setPenStyle(platform::PenStyle::Solid);

    s.setPenWidth(kFrame);
    a.rect(0.9, 1.4, 15.9, 2.6);
    a.rect(0.9, 3.0, 15.9, 4.2);
    a.rect(0.9, 4.6, 15.9, 5.8);
    a.rect(0.9, 6.2, 15.9, 24.0);
    a.rect(8.5, 16.8, 15.9, 19.8);
    a.line(8.5, 23.2, 15.5, 23.2);
    a.line(0.9, 16.8, 15.9, 16.8);
    s.setPenWidth(kTitleRule);
    a.line(-0.2, 0.5, 16.7, 0.5);

    s.setPenWidth(kGrid);
    testsheets::HeaderGrid(r, a);
    for (double x : {3.2, 5.9, 7.9, 10.8, 12.9})
        a.line(x, 4.6, x, 5.2);
    for (double x : {3.2, 8.5, 10.8})
        a.line(x, 5.2, x, 5.8);
    for (double y : {7.8, 9.6, 11.4, 13.2, 15.0})
        a.line(0.9, y, 15.9, y);
    a.line(3.4, 6.6, 15.9, 6.6);
    a.line(3.4, 6.2, 3.4, 16.8);
    a.line(1.9, 6.2, 1.9, 7.8);
    for (int c = 1; c <= 6; ++c)
        a.line(colR(c), 6.2, colR(c), 16.8);
    for (int b = 0; b < kBlocksPerPage; ++b) {
        const double t = 7.8 + 1.8 * b;
        a.line(1.9, t, 1.9, t + 1.5);
        a.line(0.9, t + 1.5, 15.9, t + 1.5);
        for (int j = 1; j <= 4; ++j) {
            s.setPenStyle(platform::PenStyle::Dot);
            a.line(0.9, t + 0.3 * j, 1.9, t + 0.3 * j);
            a.line(3.4, t + 0.3 * j, 15.9, t + 0.3 * j);
            s.setPenStyle(platform::PenStyle::Solid);
        }
    }

    s.setFontSize(15);
    a.text(title(N), Align::SpreadInMargin, 2.9, -0.5, 13.9, 0.5);

    a.fitted(QStringLiteral("材料名"), Align::Centre, 0.9, 3.0, 2.4, 3.6, 10, 1.4);
    a.text(QStringLiteral("配合率"), Align::Centre, 0.9, 3.6, 2.4, 4.2);
    a.fitted(QStringLiteral("混合物の種類"), Align::Spread, 1.0, 1.4, 3.1, 2.0, 10, 2.1);
    a.fitted(QStringLiteral("バインダーの種類"), Align::Spread, 1.0, 2.0, 3.1, 2.6, 10, 2.1);
    if (TestDateShown())
        a.fitted(QStringLiteral("試験年月日"), Align::Spread, 8.6, 1.4, 10.7, 2.0, 10, 2.1);
    a.fitted(QStringLiteral("試験者氏名"), Align::Spread, 8.6, 2.0, 10.7, 2.6, 10, 2.1);
    a.fitted(QStringLiteral("バインダーの"), Align::Spread, 1.0, 4.6, 3.1, 4.9, 8, 1.8);
    a.fitted(QStringLiteral("加熱温度"), Align::Spread, 1.0, 4.9, 3.1, 5.2, 8, 1.8);
    a.fitted(QStringLiteral("混合温度"), Align::Spread, 1.0, 5.2, 3.1, 5.8, 10, 2.1);
    a.fitted(QStringLiteral("養生温度"), Align::Spread, 6.0, 4.6, 7.8, 5.2, 10, 1.8);
    a.fitted(QStringLiteral("養生時間"), Align::Spread, 10.9, 4.6, 12.8, 5.2, 10, 1.8);
    a.fitted(QStringLiteral("用　途"), Align::Spread, 8.6, 5.2, 10.7, 5.8, 10, 2.1);
    a.fitted(QStringLiteral("最大バインダー量"), Align::Left, 8.5, 22.0, 14.1, 22.6, 10, 3.6);
    s.setFontSize(s.fitFontSize(QStringLiteral("％"), 1.4));
    a.text(QStringLiteral("％"), Align::Left, 13.1, 22.6, 15.5, 23.2);
    s.setFontSize(9);
    a.vertical(QStringLiteral("試料番号"), Align::Centre, 0.9, 6.2, 1.9, 7.8);
    a.fitted(QStringLiteral("バインダー量"), Align::Centre, 1.9, 6.3, 3.4, 7.4, 10, 1.5);
    s.setFontSize(9);
    a.text(QStringLiteral("（％）"), Align::Centre, 1.9, 7.4, 3.4, 7.8);
    a.fitted(QStringLiteral("【備考】"), Align::Spread, 8.6, 16.8, 10.1, 17.3, 9, 1.4);
    a.fitted(QStringLiteral("　注-1　⑥＝⑤／③×１００"), Align::Left, 8.6, 17.3, 15.9, 17.7, 10, 7.3);

    for (int c = 1; c <= 6; ++c) {
        const ValueColumn &col = kColumns[c - 1];
        const double L = colL(c), R = colR(c);
        s.setFontSize(9);
        a.text(QString::fromUtf8(col.number), Align::Centre, L, 6.2, R, 6.6);
        a.text(QString::fromUtf8(col.unit), Align::Centre, L, 7.5, R, 7.8);
        a.fitted(QString::fromUtf8(col.line1), Align::Spread, L + 0.1, 6.6, R - 0.1, 6.9, 8, 1.8);
        a.text(QString::fromUtf8(col.line2), Align::Spread, L + 0.1, 6.9, R - 0.1, 7.2);
        a.fitted(QString::fromUtf8(col.line3), Align::Centre, L, 7.2, R, 7.5, 9, 2.0);
        s.setFontSize(9);
    }

    static const document::Texts<document::AggregateColumns> none{};
    testsheets::MaterialRows(
        r, a, N >= 0 && N < document::TrialCount ? r.Doc.IHaigosekkei.KotsuzaiHaigoritsu[std::size_t(N)] : none);
}

void PrintHaisuiseiDareSikenData(ReportRun &r, int N, double X, double Y)
{
    SheetSurface &s = r.PL;
    const At a{s, X, Y};
    s.setFontName(r.Ctx.Fontmei);
    header(r, N, a);
    remarks(r, N, a);
    const document::TIDareSiken *D = test(r, N);
    if (!D)
        return;
    int slot = 0;
    for (const document::TIDareSikenData &row : D->SikenData) {
        if (row.AsRyo.isEmpty())
            continue;
        if (slot >= kBlocksPerPage) {
            // The continuation page repeats the form, the header and the graph; it has
            // no page frame and no remarks.
            s.newPage();
            PrintHaisuiseiDareSikenForm(r, N, X, Y);
            header(r, N, a);
            slot = 0;
        }
        block(r, row, slot, a);
        ++slot;
    }
}

} // namespace zv::reports
