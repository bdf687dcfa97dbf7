// The drain-down test sheet of a trial gradation.
#include "document/lumivex.h"
#include "labtests/dareshiken.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/daregraph.h"
#include "reports/testsheets/laboratorysheets.h"
#include "reports/testsheets/testsheetparts.h"

#include <algorithm>
#include <cmath>

namespace zv::reports {

namespace {

constexpr double kColumn = 2.083; // width of a value column
constexpr int kBlocksPerPage = 5;
// The remark box's lines; the drain-down form tells the user that further lines are
// not printed.
constexpr int kRemarkLines = labtests::DareShikenLogic::PrintedRemarkLines;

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

void header(ReportRun &r, int N, SheetSurface &sheet)
{
    const document::TIDareSiken *D = test(r, N);
    fitText(sheet, r.Doc.PrintName, {3.6, 1.4, 8.5, 2.0}, Align::Left, 10, 4.8);
    sheet.setFontSize(10);
    if (D) {
        auto unit = [](const QString &v, const char *u) { return v.isEmpty() ? v : v + QString::fromUtf8(u); };
        sheet.text(TestDateText(D->Hiduke), Align::Left, {11.2, 1.4, 15.9, 2.0});
        sheet.text(D->BinderName, Align::Left, {3.6, 2.0, 8.6, 2.6});
        sheet.text(D->Sikensya, Align::Left, {11.2, 2.0, 15.9, 2.6});
        sheet.text(unit(D->KanetuOndo, "℃"), Align::Centre, {2.9, 4.6, 5.9, 5.2});
        sheet.text(unit(D->KongoOndo, "℃"), Align::Centre, {3.3, 5.2, 8.6, 5.8});
        sheet.text(unit(D->YoujoOndo, "℃"), Align::Centre, {7.9, 4.6, 10.9, 5.2});
        sheet.text(unit(D->YoujoJikan, "時間"), Align::Centre, {12.9, 4.6, 15.9, 5.2});
        sheet.text(D->Youto, Align::Left, {10.9, 5.2, 15.9, 5.8});
        sheet.text(D->SaitekiAsRyo, Align::Right, {10.5, 22.6, 12.5, 23.2}, Pt{12});
    }
    ReportRun onSheet{sheet, r.Doc, r.Ctx};
    DrawDareGraph(onSheet, N, 1.4, 17.0, 8.3, 23.6);
    sheet.setFontSize(8);
    sheet.wrappedText(QStringLiteral("ダ　　レ　　量　　"), Align::Centre, {1.1, 17.0, 1.4, 23.8}, 1);
    sheet.text(QStringLiteral("　　バインダー量"), Align::Centre, {1.4, 23.6, 8.3, 24.0});
    sheet.setFontSize(10);
}

// At most five lines; a remark whose last line lacks its tab keeps that line.
void remarks(ReportRun &r, int N, SheetSurface &sheet)
{
    const document::TIDareSiken *D = test(r, N);
    if (!D)
        return;
    // The remark box runs from 8.5 to 15.9 cm across; each line is kept clear of its
    // right rule.
    // The sheet has no continuation pages: lines past the box's are marked, not printed.
    PrintRemarkBoxLines(sheet, TestRemarkLines(D->Bikou), kRemarkLines, {8.6, 17.7, 15.9, 18.1}, 15.8, 10,
                        RemarkRest::Cut);
}

// A block of five specimens.  The values end at the column's right edge as the
// renderer ends right-aligned values; the preview component's box begins 0.4 cm left
// of the column's rule, the own preview's at the rule.
void block(const document::TIDareSikenData &row, int slot, SheetSurface &sheet)
{
    const double t = 7.8 + 1.8 * slot;
    sheet.setFontSize(8);
    sheet.text(row.AsRyo, Align::Centre, {1.9, t + 0.6, 3.4, t + 0.9});
    sheet.text(sheet.rightEdgeText(row.Dare[5]), Align::Right, {13.815, t + 1.5, 15.698, t + 1.8});
    for (int k = 0; k < 5; ++k) {
        const double y1 = t + 0.3 * k, y2 = t + 0.3 * (k + 1);
        sheet.text(QString::number(k + 1), Align::Centre, {0.9, y1, 1.9, y2});
        for (int c = 1; c <= 6; ++c) {
            const QString v = sheet.rightEdgeText((row.*kColumns[c - 1].values)[std::size_t(k)]);
            if (v.isEmpty())
                continue;
            const double x1 = sheet.perRenderer(3.0 + kColumn * (c - 1), colL(c));
            fitText(sheet, v, {x1, y1, 3.2 + kColumn * c, y2}, Align::Right, 8, 1.3);
        }
    }
    sheet.setFontSize(10);
}

} // namespace

void PrintHaisuiseiDareSikenForm(ReportRun &r, int N, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    testsheets::StartForm(r);
    testsheets::HeaderBoxes(sheet);
    sheet.rect({0.9, 4.6, 15.9, 5.8});
    sheet.rect({0.9, 6.2, 15.9, 24.0});
    sheet.rect({8.5, 16.8, 15.9, 19.8});
    sheet.line(8.5, 23.2, 15.5, 23.2);
    sheet.line(0.9, 16.8, 15.9, 16.8);
    s.setPenWidth(pens::Divider);
    sheet.line(-0.2, 0.5, 16.7, 0.5);

    s.setPenWidth(pens::Grid);
    testsheets::HeaderGrid(r, sheet);
    for (double x : {3.2, 5.9, 7.9, 10.8, 12.9})
        sheet.line(x, 4.6, x, 5.2);
    for (double x : {3.2, 8.5, 10.8})
        sheet.line(x, 5.2, x, 5.8);
    for (double y : {7.8, 9.6, 11.4, 13.2, 15.0})
        sheet.line(0.9, y, 15.9, y);
    sheet.line(3.4, 6.6, 15.9, 6.6);
    sheet.line(3.4, 6.2, 3.4, 16.8);
    sheet.line(1.9, 6.2, 1.9, 7.8);
    for (int c = 1; c <= 6; ++c)
        sheet.line(colR(c), 6.2, colR(c), 16.8);
    for (int b = 0; b < kBlocksPerPage; ++b) {
        const double t = 7.8 + 1.8 * b;
        sheet.line(1.9, t, 1.9, t + 1.5);
        sheet.line(0.9, t + 1.5, 15.9, t + 1.5);
        // Each guide line sets its dots itself: the own preview's line routine leaves the
        // pen solid after every line.
        testsheets::SpecimenGuides(sheet, t, 0.3, {{0.9, 1.9}, {3.4, 15.9}});
    }

    sheet.text(title(N), Align::SpreadInMargin, {2.9, -0.5, 13.9, 0.5}, Pt{15});

    testsheets::MaterialCaptions(sheet);
    testsheets::HeaderCaptions(sheet);
    fitText(sheet, QStringLiteral("バインダーの"), {1.0, 4.6, 3.1, 4.9}, Align::Spread, 8, 1.8);
    fitText(sheet, QStringLiteral("加熱温度"), {1.0, 4.9, 3.1, 5.2}, Align::Spread, 8, 1.8);
    fitText(sheet, QStringLiteral("混合温度"), {1.0, 5.2, 3.1, 5.8}, Align::Spread, 10, 2.1);
    fitText(sheet, QStringLiteral("養生温度"), {6.0, 4.6, 7.8, 5.2}, Align::Spread, 10, 1.8);
    fitText(sheet, QStringLiteral("養生時間"), {10.9, 4.6, 12.8, 5.2}, Align::Spread, 10, 1.8);
    fitText(sheet, QStringLiteral("用　途"), {8.6, 5.2, 10.7, 5.8}, Align::Spread, 10, 2.1);
    // The percent sign from the size the caption before it fits at.
    const double maxSize =
        fitText(sheet, QStringLiteral("最大バインダー量"), {8.5, 22.0, 14.1, 22.6}, Align::Left, 10, 3.6);
    fitText(sheet, QStringLiteral("％"), {13.1, 22.6, 15.5, 23.2}, Align::Left, maxSize, 1.4);
    sheet.setFontSize(9);
    sheet.wrappedText(QStringLiteral("試料番号"), Align::Centre, {0.9, 6.2, 1.9, 7.8}, 1);
    fitText(sheet, QStringLiteral("バインダー量"), {1.9, 6.3, 3.4, 7.4}, Align::Centre, 10, 1.5);
    sheet.text(QStringLiteral("（％）"), Align::Centre, {1.9, 7.4, 3.4, 7.8});
    fitText(sheet, QStringLiteral("【備考】"), {8.6, 16.8, 10.1, 17.3}, Align::Spread, 9, 1.4);
    fitText(sheet, QStringLiteral("　注-1　⑥＝⑤／③×１００"), {8.6, 17.3, 15.9, 17.7}, Align::Left, 10, 7.3);

    // Each column's caption: number, three lines (the second at the size the first fits
    // at) and unit.
    for (int c = 1; c <= 6; ++c) {
        const ValueColumn &col = kColumns[c - 1];
        const double L = colL(c), R = colR(c);
        sheet.text(QString::fromUtf8(col.number), Align::Centre, {L, 6.2, R, 6.6});
        sheet.text(QString::fromUtf8(col.unit), Align::Centre, {L, 7.5, R, 7.8});
        const double lineSize =
            fitText(sheet, QString::fromUtf8(col.line1), {L + 0.1, 6.6, R - 0.1, 6.9}, Align::Spread, 8, 1.8);
        sheet.text(QString::fromUtf8(col.line2), Align::Spread, {L + 0.1, 6.9, R - 0.1, 7.2}, Pt{lineSize});
        fitText(sheet, QString::fromUtf8(col.line3), {L, 7.2, R, 7.5}, Align::Centre, 9, 2.0);
    }

    static const document::Texts<document::AggregateColumns> none{};
    testsheets::MaterialRows(
        r, sheet, N >= 0 && N < document::TrialCount ? r.Doc.IHaigosekkei.KotsuzaiHaigoritsu[std::size_t(N)] : none);
}

void PrintHaisuiseiDareSikenData(ReportRun &r, int N, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    s.setFontName(r.Ctx.Fontmei);
    header(r, N, sheet);
    remarks(r, N, sheet);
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
            header(r, N, sheet);
            slot = 0;
        }
        block(row, slot, sheet);
        ++slot;
    }
}

} // namespace zv::reports
