/*
 * Draws the test result sections of an asphalt mix design report: the drain-down and Cantabro
 * tables, the correlation and decision charts, the decided mix, the short single-test statements
 * and the closing summary. Each Print function works through an OffsetSurface, directly or by way
 * of statement(), so its boxes are centimetres from the section's corner. Pens, fonts and brushes
 * are set on the shared surface underneath and stay set for whatever is drawn next, which is why
 * many steps end by restoring them. Where fixed content follows a remark, the remark is printed
 * first and the height it returns moves that content down.
 */
#include "reports/testsheets/resultsheets.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "reports/charts/chartcommon.h"
#include "reports/charts/correlationchart.h"
#include "reports/charts/decisionchart.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/daregraph.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>

namespace zv::reports {

using support::FormatFloat;
using support::SafeStrToFloat;

namespace {

// Colours are stored blue-green-red, so the low byte is the red part: 0x0000FF is red, and the
// 0x00FFFF used for a legend mark further down is yellow.
constexpr platform::BgrColor clRed = 0x0000FF;
constexpr platform::BgrColor clBlackText = 0x000000;

// Remark lines start 1.5 cm (or 1 cm from X + 0.5) right of the section and end at the
// page frame, so a long line is squeezed inside the page instead of running off it.
// The edge is measured from the section; the chart sheets, drawn from X + 0.5, take it
// 0.5 cm less.
constexpr double kRemarkRight = 16.5;

// These three take the level colours from the chart module instead of repeating their values, so a
// change there reaches the legends drawn here as well.
platform::BgrColor lowerColor()
{
    return charts_detail::KahouColor();
}
platform::BgrColor middleColor()
{
    return charts_detail::ChuouColor();
}
platform::BgrColor upperColor()
{
    return charts_detail::JouhouColor();
}

// The device rectangle of a chart in the box b of the sheet: on the preview component
// the box goes onto the paper moved by the report origin the print settings give.
platform::CanvasRect chartRect(const ReportRun &r, SheetSurface &sheet, const Box &b)
{
    // Needed for charts that paint straight on the canvas and so bypass the offsets of the sheet;
    // the sheet itself turns its own centimetre box into device coordinates.
    return sheet.chartRect(b, PaperOriginX(r.Ctx), PaperOriginY(r.Ctx));
}

// A section's title, IntToStr(N1) followed by the title text, left in its box in the
// report font at 10 pt, the size the section goes on with.
void sectionTitle(ReportRun &r, SheetSurface &sheet, int N1, const QString &title, const Box &box)
{
    // The font is set on the run's surface while the text goes through the offset one. Callers
    // rely on both font and size staying in force afterwards, so a section that changes the size
    // has to do so after its title.
    r.PL.setFontName(r.Ctx.Fontmei);
    r.PL.setFontSize(10);
    sheet.text(QString::number(N1) + title, Align::Left, box);
}

// The tests the decided-mix section lists under its remark, for the flags set; none
// without a remark.
QStringList decidedMixTests(const ReportRun &r)
{
    // Both the printing of the decided-mix section and the line count in KetteiHaigoRemarkLines
    // use this list, so a test added here is counted and printed alike.
    QStringList tests;
    if (r.Doc.IHaigosekkei.KetteihaigoBikou.isEmpty())
        return tests;
    const auto &flags = r.Ctx.PrintCheck;
    if (flags[9])
        tests << QStringLiteral("・マーシャル安定度試験");
    if (flags[10])
        tests << (r.Doc.Teion ? QStringLiteral("・低温カンタブロ試験") : QStringLiteral("・カンタブロ試験"));
    if (flags[11])
        tests << QStringLiteral("・室内透水試験");
    if (flags[12])
        tests << QStringLiteral("・ホイールトラッキング試験");
    if (flags[13])
        tests << QStringLiteral("・ラベリング試験");
    return tests;
}

// Rows shown of a test: every row up to the last filled one, so a filled row after an
// empty one is not dropped.
template <typename Rows> int rowsUpToLastFilled(const Rows &rows)
{
    // With binder contents "4.0", "", "5.0", "" the result is 3: the gap in the middle counts, the
    // empty tail does not. No filled row gives 0.
    int n = 0;
    for (int k = 0; k < int(rows.size()); ++k)
        if (!rows[std::size_t(k)].AsRyo.isEmpty())
            n = k + 1;
    return n;
}

// The index is the gradation number used throughout: 0 lower, 1 middle, 2 upper. The test arrays
// of the record are read with the same index, so the order here must not change on its own.
const QString kGradation[3] = {QStringLiteral("下方粒度"), QStringLiteral("中央粒度"), QStringLiteral("上方粒度")};

} // namespace

// N1 numbers the section, N2 the table and N3 the first of three figures, which take N3, N3 + 1
// and N3 + 2; the caller has to continue its figure count after them.
void PrintHaisuiseiSikenKekkaDare(ReportRun &r, int N1, int N2, int N3, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    const auto &tests = r.Doc.IHaigosekkei.DareSiken;

    sectionTitle(r, sheet, N1, QStringLiteral("）ダレ試験結果一覧表"), {0.5, 0, 15.5, 0.4});
    sheet.text(QStringLiteral("ダレ試験の結果は以下の図表の通りである"), Align::Left, {1.5, 0.8, 15.5, 1.2});
    sheet.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　ダレ試験結果"), Align::Centre,
               {1.5, 1.6, 15.5, 2.0});

    // The grid has fixed bands: the head down to the double rule at 3.55 and 3.65, the test rows
    // from 3.6 to 6.6, and the optimum binder content from 6.6 to 7.2. The three gradation columns
    // are 2.5 wide and start at 5.7, 8.2 and 10.7.
    s.setPenWidth(pens::Frame);
    sheet.rect({3.2, 2.4, 13.2, 7.2});
    s.setPenWidth(pens::MediumGrid);
    sheet.line(4.4, 3.55, 4.4, 6.6);
    sheet.line(5.7, 2.4, 5.7, 7.2);
    sheet.line(8.2, 3.0, 8.2, 7.2);
    sheet.line(10.7, 3.0, 10.7, 7.2);
    sheet.line(3.2, 3.55, 13.2, 3.55);
    sheet.line(3.2, 3.65, 13.2, 3.65);
    sheet.line(5.7, 3.0, 13.2, 3.0);
    sheet.line(3.2, 6.6, 13.2, 6.6);

    // The rows: the binder contents of the gradation with the most rows (the first of
    // equal ones) and the mean drain-down of every gradation at the same row index.  A
    // gradation's rows count up to its last filled one.
    int n = 0, k = 0;
    // Finds both the row count n and the gradation k whose binder contents label the rows. The
    // strict comparison keeps the earlier gradation on a tie: counts of 5, 5 and 4 give n = 5 and
    // k = 0.
    for (int g = 0; g < 3; ++g) {
        const int c = std::max(rowsUpToLastFilled(tests[std::size_t(g)].SikenData), 0);
        if (c > n) {
            n = c;
            k = g;
        }
    }
    // The rows share the 3.0 cm body evenly: 5 rows are 0.6 high, and the rule under the last one
    // lands on 6.6, where the optimum row begins. The test for n avoids dividing by zero; the
    // fallback height is then not used, as no row is drawn.
    const double h = n > 0 ? 3.0 / n : 0.6;
    for (int i = 0; i < n; ++i) {
        const double top = 3.6 + i * h;
        sheet.line(4.4, top + h, 13.2, top + h);
        sheet.text(tests[std::size_t(k)].SikenData[std::size_t(i)].AsRyo, Align::Centre, {4.4, top, 5.7, top + h});
        // Runs over all three gradations for every row up to n, also for those with fewer filled
        // rows, so each SikenData must hold at least n entries.
        for (int g = 0; g < 3; ++g)
            sheet.text(tests[std::size_t(g)].SikenData[std::size_t(i)].Dare[5], Align::Centre,
                       {5.7 + 2.5 * g, top, 8.2 + 2.5 * g, top + h});
    }
    for (int g = 0; g < 3; ++g)
        sheet.text(tests[std::size_t(g)].SaitekiAsRyo, Align::Centre, {5.7 + 2.5 * g, 6.6, 8.2 + 2.5 * g, 7.2});

    sheet.text(QStringLiteral("ダレ量（％）"), Align::Spread, {8.3, 2.4, 10.6, 3.0});
    for (int g = 0; g < 3; ++g)
        sheet.text(kGradation[g], Align::Spread, {5.8 + 2.5 * g, 3.0, 8.1 + 2.5 * g, 3.6});
    sheet.wrappedText(QStringLiteral("バインダ丨量"), Align::Spread, {3.2, 3.8, 4.4, 6.0});
    sheet.text(QStringLiteral("（％）"), Align::Centre, {3.2, 6.0, 4.4, 6.5});
    fitText(sheet, QStringLiteral("最適バインダー量(%)"), {3.2, 6.6, 5.8, 7.2}, Align::Centre, 10, 2.5);

    // DrawDareGraph draws through the surface of the run it is given. A run built around the
    // offset surface lets its boxes be measured from the section like the captions; it shares the
    // document and context of r.
    ReportRun onSheet{sheet, r.Doc, r.Ctx};
    for (int g = 0; g < 3; ++g) {
        // The figures repeat every 5.8 cm, with captions at 7.6, 13.4 and 19.2. Each slot holds
        // 0.6 of caption, 4.8 of graph and 0.4 of axis title, so the last one ends at 25.0.
        const double t = 7.6 + 5.8 * g;
        sheet.text(QStringLiteral("図－") + QString::number(N3 + g) + QStringLiteral("　") + kGradation[g],
                   Align::Centre, {3.2, t, 13.2, t + 0.6});
        DrawDareGraph(onSheet, g, 3.2, t + 0.6, 12.5, t + 5.4);
        sheet.wrappedText(QStringLiteral("ダレ量"), Align::Centre, {2.7, t + 0.6, 3.0, t + 5.4}, 1);
        sheet.text(QStringLiteral("バインダー量"), Align::Centre, {3.2, t + 5.4, 12.5, t + 5.8});
    }
}

// Prints the void ratio and Cantabro loss of the three gradations in one table. Teion only
// switches the wording to the low-temperature test; the same KantaburoSiken data is read either
// way. There is no figure, so the third number is unused.
void PrintHaisuiseiSikenKekkakantaburo(ReportRun &r, int N1, int N2, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface head(s, X, Y);
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    const bool teion = r.Doc.Teion;

    sectionTitle(r, head, N1,
                 teion ? QStringLiteral("）低温カンタブロ試験結果及び空隙率")
                       : QStringLiteral("）カンタブロ試験結果及び空隙率"),
                 {0.5, 0, 15.5, 0.4});
    // The table and its caption below the remark.
    OffsetSurface sheet(head, 0,
                        PrintRemarkThenRest(r, head, Y, document::RemarkLines(rec.KantaburoSikenkekkaBikou), 1.5,
                                            kRemarkRight, 0.6, KantaburoKekkaRemarkRoom, 10.4, 10));
    // From here on, boxes are measured on the surface moved down by the remark. The 10.4 handed to
    // PrintRemarkThenRest equals the bottom edge of the table frame below, and the two should be
    // changed together; the other sections with a remark above fixed content keep the same
    // pairing.
    sheet.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　空隙率測定及び") +
                   (teion ? QStringLiteral("低温カンタブロ試験") : QStringLiteral("カンタブロ試験")) +
                   QStringLiteral("結果"),
               Align::Centre, {1.5, 3.0, 15.5, 3.4});

    s.setPenWidth(pens::Frame);
    sheet.rect({3.2, 3.8, 13.2, 10.4});
    s.setPenWidth(pens::Divider);
    sheet.line(3.2, 4.4, 13.2, 4.4);
    for (double x : {7.4, 10.3, 4.5})
        sheet.line(x, 3.8, x, 10.4);
    // The own preview draws the head's rule over the value columns again, thin, and
    // leaves the grid pen after the table.
    const bool thinHeadRule = s.perRenderer(false, true);
    if (thinHeadRule) {
        s.setPenWidth(pens::Grid);
        sheet.line(4.5, 4.4, 13.2, 4.4);
    }

    // Rows up to the last filled one of the gradation with the most.
    int n = 0;
    for (const document::TIKantaburoSiken &t : rec.KantaburoSiken)
        n = std::max(n, rowsUpToLastFilled(t.SikenData));
    // Each gradation gets a 2 cm band below the head at 4.4, and its n rows divide that band. With
    // n = 4 a row is 0.5 high, and row 2 of the middle gradation starts at 4.4 + (1 * 4 + 2) * 0.5
    // = 7.4.
    const double h = n > 0 ? 2.0 / n : 0.4;
    const double L = 4.4;
    // Chooses the source of the void ratio column: the density test records when the setting names
    // that test, otherwise the value stored with the Cantabro row itself.
    const bool densityVoids = rec.KantaburoSikenkekka_MitudoSikenKugekiCheck == QStringLiteral("密度試験");
    // The preview component's value boxes reach 0.3 cm further each way.
    const double voidLeft = s.perRenderer(7.1, 7.4), voidRight = s.perRenderer(9.4, 9.1);
    const double lossLeft = s.perRenderer(10.0, 10.3), lossRight = s.perRenderer(12.3, 12.0);
    s.setFontSize(8);
    for (int i = 0; i < n; ++i) {
        // The rule under the last row is the border between bands, so it is drawn heavy at 6.4 and
        // 8.4, since n * h is 2; the third band ends on the frame. Earlier rows get a grid rule in
        // each band. With no rows the loop is skipped and the band borders are not drawn either.
        if (i == n - 1) {
            s.setPenWidth(pens::HeavyRule);
            sheet.line(3.2, L + n * h, 13.2, L + n * h);
            sheet.line(3.2, L + 2 * n * h, 13.2, L + 2 * n * h);
        } else {
            s.setPenWidth(pens::MediumGrid);
            for (int g = 0; g < 3; ++g)
                sheet.line(4.5, L + (g * n + i + 1) * h, 13.2, L + (g * n + i + 1) * h);
        }
        for (int g = 0; g < 3; ++g) {
            const double top = L + (g * n + i) * h;
            const document::TIKantaburoSikenData &row = rec.KantaburoSiken[std::size_t(g)].SikenData[std::size_t(i)];
            const QString voids =
                densityVoids ? rec.MitudoSiken_Data[std::size_t(g)][std::size_t(i)].KugekiRitsu : row.Kugekiritu;
            sheet.text(row.AsRyo, Align::Right, {4.5, top, 6.2, top + h});
            if (!voids.isEmpty())
                sheet.text(s.rightEdgeText(voids), Align::Right, {voidLeft, top, voidRight, top + h});
            if (!row.HeikinSonsituryo.isEmpty())
                sheet.text(s.rightEdgeText(row.HeikinSonsituryo), Align::Right, {lossLeft, top, lossRight, top + h});
        }
    }
    if (thinHeadRule)
        s.setPenWidth(pens::Grid);
    // The size goes down to 7 for the column heads and back to 8 for the gradation names, which
    // stand in the same 2 cm bands as the rows.
    s.setFontSize(7);
    sheet.text(QStringLiteral("バインダー量\\\\（％）"), Align::Centre, {4.6, 3.8, 7.3, 4.4});
    sheet.text(QStringLiteral("空隙率\\\\（％）"), Align::Centre, {7.5, 3.8, 10.2, 4.4});
    sheet.text(QStringLiteral("カンタブロ損失率\\\\（％）"), Align::Centre, {10.4, 3.8, 13.1, 4.4});
    s.setFontSize(8);
    for (int g = 0; g < 3; ++g)
        sheet.wrappedText(kGradation[g], Align::Centre, {3.2, 4.4 + 2 * g, 4.5, 6.4 + 2 * g}, 1);
}
// Prints three correlation charts one below the other, numbered from N3, with a legend at the
// right of each. Legend and chart share a pitch of 6.5 cm, so a change to it has to be made in
// every term that uses 6.5, including the total height given with the remark.
void PrintHaisuiseiSikenKekkakantaburoGraph(ReportRun &r, int N1, int, int N3, double X, double &Y)
{
    SheetSurface &s = r.PL;
    const document::TLumivex &doc = r.Doc;
    // The sheet is drawn 0.5 cm right of the section.
    OffsetSurface head(s, X + 0.5, Y);

    sectionTitle(r, head, N1,
                 doc.Teion ? QStringLiteral("）ダレ試験・低温カンタブロ試験及び空隙率における相関図")
                           : QStringLiteral("）ダレ試験・カンタブロ試験及び空隙率における相関図"),
                 {0, 0, 15, 0.4});
    // The three diagrams below the remark.
    OffsetSurface sheet(head, 0,
                        PrintRemarkThenRest(r, head, Y, document::RemarkLines(doc.IHaigosekkei.SoukanzuBikou), 1,
                                            kRemarkRight - 0.5, 0.6, CorrelationRemarkRoom, 8.5 + 6.5 * 2, 10));

    // The legend beside each chart: seven rows of captions, three marks, three lines.
    const double T = SafeStrToFloat(doc.MKugeki);
    s.setPenWidth(pens::Frame);
    for (int k = 0; k < 3; ++k)
        sheet.rect({13.2, 2.6 + 6.5 * k, 15.8, 5.2 + 6.5 * k});
    s.setFontSize(7);
    // The target void ratio and target ± 1 of the level lines; a target that is no number
    // names the lines without a value (the charts draw none).
    const bool noTarget = support::IsUnreadableNumber(doc.MKugeki);
    // A target of 20 gives the captions 21.0%, 20.0% and 19.0%. The check is made on the stored
    // text, because the converted number alone would not tell an unreadable target from a real
    // value.
    const auto level = [&](double v) {
        return noTarget ? QStringLiteral("　空隙率")
                        : QStringLiteral("　空隙率 ") + FormatFloat(QStringLiteral("0.0"), v) + QStringLiteral("%");
    };
    // The order fixes which symbol each caption belongs to. Caption rows are 0.3 high with their
    // middles from 2.95 down, so rows 0 to 2 meet the circles, row 3 the square centred on 3.85,
    // and rows 4 to 6 the lines at 4.15, 4.45 and 4.75.
    const QString rows[7] = {QStringLiteral("　空隙率"),
                             QStringLiteral("　ﾊﾞｲﾝﾀﾞｰ量"),
                             QStringLiteral("　ダレ損失量"),
                             QStringLiteral("　ｶﾝﾀﾌﾞﾛ損失量"),
                             level(T + 1),
                             level(T),
                             level(T - 1)};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 7; ++i) {
            const double y0 = 2.8 + 6.5 * k + 0.3 * i;
            sheet.text(rows[i], Align::Left, {13.8, y0, 16, y0 + 0.3});
        }
    const platform::BgrColor fills[3] = {platform::clWhite, clRed, 0x00FFFF};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            s.setBrushColor(fills[i]);
            sheet.circle(13.5, 2.95 + 0.3 * i + 6.5 * k, 0.09);
        }
    // Puts the brush back from the last circle's yellow; the squares would otherwise be filled
    // with it.
    s.setBrushColor(platform::clWhite);
    for (int k = 0; k < 3; ++k)
        sheet.rect({13.4, 3.75 + 6.5 * k, 13.6, 3.95 + 6.5 * k});
    // Runs from upper to lower to match the captions, which go from the target plus 1 down to the
    // target minus 1.
    const platform::BgrColor lines[3] = {upperColor(), middleColor(), lowerColor()};
    for (int i = 0; i < 3; ++i) {
        s.setPenColor(lines[i]);
        for (int k = 0; k < 3; ++k)
            sheet.line(13.4, 4.15 + 0.3 * i + 6.5 * k, 13.9, 4.15 + 0.3 * i + 6.5 * k);
    }
    // The pen still has the lower level's colour after the loop and would tint the lines drawn
    // next.
    s.setPenColor(clBlackText);

    s.setFontSize(10);
    s.setPenWidth(pens::Frame);
    static const QString captions[3] = {QStringLiteral("　下方粒度　相関図"), QStringLiteral("　中央粒度　相関図"),
                                        QStringLiteral("　上方粒度　相関図")};
    const int bairitu = support::SafeStrToInt(doc.IHaigosekkei.DareRyoikiKugekiBairitu);
    for (int k = 0; k < 3; ++k) {
        const double d = 6.5 * k;
        sheet.text(QStringLiteral("図－") + QString::number(N3 + k) + captions[k], Align::Centre,
                   {2.7, 2.0 + d, 12.7, 2.6 + d});
        sheet.wrappedText(QStringLiteral("ダレ量"), Align::Centre, {14, 3.6 + d, 14.5, 8.6 + d}, 1);
        sheet.wrappedText(QStringLiteral("空隙率"), Align::Centre, {14.5, 3.6 + d, 15, 8.6 + d}, 1);
        sheet.wrappedText(QStringLiteral("カンタブロ損失量"), Align::Centre, {1.2, 3.6 + d, 1.5, 6.6 + d}, 1);
        sheet.text(QStringLiteral("（％）"), Align::Centre, {0, 7.6 + d, 2.7, 8.0 + d});
        sheet.text(QStringLiteral("（％）"), Align::Centre, {13, 7.6 + d, 15.5, 8.0 + d});
        // The chart gets the raw canvas, so its box goes through chartRect, which also carries the
        // shift caused by the remark.
        DrawKonkyozu(doc, s.canvas(), k, bairitu, chartRect(r, sheet, {1.7, 2.6 + d, 12, 8.1 + d}));
        sheet.text(QStringLiteral("バインダー量（％）"), Align::Centre, {2.7, 8.1 + d, 12, 8.5 + d});
    }
}

// Prints the one decision chart with its legend. The chart numbers follow the usual order, but no
// table is printed, so the second number is unused.
void PrintHaisuiseiSikenKekkaKetteiKonkyozu(ReportRun &r, int N1, int, int N3, double X, double Y)
{
    SheetSurface &s = r.PL;
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    // The sheet is drawn 0.5 cm right of the section.
    OffsetSurface head(s, X + 0.5, Y);

    sectionTitle(r, head, N1, QStringLiteral("）最適アスファルト量及び粒度の決定根拠図"), {0, 0, 15, 0.4});
    // The diagram below the remark.
    OffsetSurface sheet(head, 0,
                        PrintRemarkThenRest(r, head, Y, document::RemarkLines(rec.KonkyozuBikou), 1, kRemarkRight - 0.5,
                                            0.6, DecisionRemarkRoom, 10.8, 10));
    sheet.text(QStringLiteral("図－") + QString::number(N3) + QStringLiteral("　決定根拠図"), Align::Centre,
               {1, 2.2, 14, 2.8});

    // The legend: the three void levels in their colours, in a frame.
    s.setPenWidth(pens::Frame);
    s.setFontSize(6);
    // Here the order is lower, middle, upper, the reverse of the correlation legend, because it
    // follows the index of the void levels in DareRyoikiKugeki.
    const platform::BgrColor colors[3] = {lowerColor(), middleColor(), upperColor()};
    for (int L = 0; L < 3; ++L) {
        sheet.text(QStringLiteral("空隙") + rec.DareRyoikiKugeki[0][std::size_t(L)] + QStringLiteral("％"),
                   Align::Right, {13.5, 2.8 + 0.4 * L, 15, 3.2 + 0.4 * L});
        s.setPenColor(colors[L]);
        // Each line sits at the middle of its 0.4 cm caption row: 3.0, 3.4 and 3.8.
        sheet.line(15.1, 3.0 + 0.4 * L, 15.9, 3.0 + 0.4 * L);
    }
    // Black has to return before the frame is drawn, or the frame would take the colour of the
    // upper level.
    s.setPenColor(clBlackText);
    sheet.rect({13.7, 2.8, 16, 4.0});
    s.setFontSize(10);

    // The stored decision is drawn; the texts the chart hands back are not kept.
    QString asRyo = rec.KetteiHaigoAs;
    QString tuuka = rec.KetteiHaigoTuuka;
    DrawDareRyoiki(r.Doc, s.canvas(), chartRect(r, sheet, {1, 2.8, 13.5, 9.8}), SafeStrToFloat(rec.KetteiHaigoKugeki),
                   asRyo, tuuka, rec.DareRyoikiGraphType, true);

    sheet.wrappedText(QStringLiteral("バインダ丨量"), Align::Centre, {0, 4.8, 1, 7.8}, 1);
    sheet.text(QStringLiteral("(%)"), Align::Centre, {0, 7.8, 1, 8.2});
    sheet.text(QStringLiteral("2.36㎜通過質量百分率　(%)"), Align::Centre, {2, 9.8, 14, 10.8});
}

// Prints the decided binder content, void ratio and 2.36 mm passing as a table, then the free
// remark and the list of tests. Captions and values are separate arrays paired by index, so they
// must be reordered together.
void PrintHaisuiseiSikenKekkaKetteiHaigo(ReportRun &r, int N1, int N2, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;

    sectionTitle(r, sheet, N1, QStringLiteral("）決定配合"), {0.5, 0, 15.5, 0.4});
    sheet.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　決定配合"), Align::Centre,
               {1.5, 0.6, 12.5, 1.0});

    s.setPenColor(clBlackText);
    s.setFontSize(12);
    const QString captions[3] = {QStringLiteral("バインダー量（％）"), QStringLiteral("空隙率（％）"),
                                 QStringLiteral("2.36㎜通過百分率（％）")};
    const QString values[3] = {rec.KetteiHaigoAs, rec.KetteiHaigoKugeki, rec.KetteiHaigoTuuka};
    for (int i = 0; i < 3; ++i) {
        const double y = 1.2 + 0.6 * i;
        sheet.text(captions[i], Align::Centre, {2.5, y, 7.5, y + 0.6});
        sheet.text(values[i], Align::Centre, {7.5, y, 15.5, y + 0.6});
    }
    s.setPenWidth(pens::Frame);
    sheet.rect({2.5, 1.2, 12.5, 3.0});
    s.setPenWidth(pens::Divider);
    sheet.line(7.5, 1.2, 7.5, 3.0);
    sheet.line(2.5, 1.8, 12.5, 1.8);
    sheet.line(2.5, 2.4, 12.5, 2.4);

    // The remark and the tests under it, continued on framed pages past the page's end.
    const double y = PrintRemarkFlow(r, sheet, Y, document::RemarkLines(rec.KetteihaigoBikou), 0, 1.5, kRemarkRight,
                                     3.2, RemarkPageEnd - Y, 10);
    // The tests start at the height the remark's flow returned, so the two calls cannot be
    // swapped. They are indented 2 cm further than the remark. RemarkPageEnd is measured on the
    // page, and subtracting Y turns it into a height from the section.
    PrintRemarkFlow(r, sheet, Y, decidedMixTests(r), 0, 3.5, kRemarkRight, y, RemarkPageEnd - Y, 10);
}

// Adds up the lines of the two flows that PrintHaisuiseiSikenKekkaKetteiHaigo prints, using the
// same sources, and has to follow any change to what that function lists.
int KetteiHaigoRemarkLines(const ReportRun &r)
{
    return int(document::RemarkLines(r.Doc.IHaigosekkei.KetteihaigoBikou).size() + decidedMixTests(r).size());
}

namespace {

// Heading, sentence and the result line of a statement d cm below the section; the
// limit in red when given.
void statement(ReportRun &r, int N1, double X, double Y, double d, const QString &heading, const QString &sentence,
               const QString &result, double resultRight, const QString &limit, double limitLeft)
{
    SheetSurface &s = r.PL;
    // Adding d to the origin lets all statements share one set of boxes, whether they start at the
    // section's top or 0.5 cm below it.
    OffsetSurface sheet(s, X, Y + d);
    sectionTitle(r, sheet, N1, heading, {0.5, 0, 15.5, 0.4});
    sheet.text(sentence, Align::Left, {1.5, 0.8, 15.5, 1.2});
    sheet.text(result, Align::Left, {2.5, 2.0, resultRight, 3.0}, Pt{13});
    if (!limit.isEmpty()) {
        // The font colour is shared state, so it goes back to black at once; otherwise the
        // following sections would print in red.
        s.setFontColor(clRed);
        sheet.text(limit, Align::Left, {limitLeft, 2.0, 16.5, 3.0}, Pt{11});
        s.setFontColor(clBlackText);
    }
}

// A test's limit as the statements print it: "（規格値＝" + the limit + the rest; nothing
// without a limit.
QString limitText(const QString &limit, const QString &rest)
{
    // The rest brings the unit and the closing bracket: "3000" with "回/㎜以上）" becomes
    // "（規格値＝3000回/㎜以上）". An empty result makes statement() leave the limit out.
    return limit.isEmpty() ? QString() : QStringLiteral("（規格値＝") + limit + rest;
}

} // namespace

// Splits the mean coefficient into a mantissa with two decimals and a power of ten, so that the
// exponent can be printed raised. For example, 0.034 is multiplied by ten twice and gives "3.40"
// and "-2".
K15Text K15MantissaExponent(const QString &K15Heikin)
{
    double v = SafeStrToFloat(K15Heikin);
    // Zero or a negative number would never reach 1 in the loop below, so both return empty texts
    // here. Written as a negation, the test also catches a value that is not a number.
    if (!(v > 0))
        return {};
    int e = 0;
    if (v < 1) {
        while (v < 1) {
            v *= 10;
            ++e;
        }
        return {FormatFloat(QStringLiteral("0.00"), support::RoundKeta(2, v)), QString::number(-e)};
    }
    // This loop divides until v is no longer above 1, one step past the wanted mantissa, which the
    // return undoes with v * 10 and e - 1. For 25 it passes 2.5 and stops at 0.25 with e = 2,
    // giving "2.50" and "1".
    while (v > 1) {
        v /= 10;
        ++e;
    }
    return {FormatFloat(QStringLiteral("0.00"), support::RoundKeta(2, v * 10)), QString::number(e - 1)};
}

void PrintHaisuiseiSikenKekkaTeionKantaburo(ReportRun &r, int N1, int, double X, double Y)
{
    // Teion affects only the heading and the sentence; the loss is taken from the first row of
    // TeionKantaburoSiken in both cases.
    const bool teion = r.Doc.Teion;
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    statement(r, N1, X, Y, 0,
              teion ? QStringLiteral("）決定配合における低温カンタブロ試験")
                    : QStringLiteral("）決定配合におけるカンタブロ試験"),
              teion ? QStringLiteral("決定配合において低温カンタブロ試験を行った。結果は以下に示す通りである。")
                    : QStringLiteral("決定配合においてカンタブロ試験を行った。結果は以下に示す通りである。"),
              QStringLiteral("カンタブロ損失量＝　") + rec.TeionKantaburoSiken.SikenData[0].HeikinSonsituryo +
                  QStringLiteral("％"),
              16.5, rec.LabelingSikenKikaku.isEmpty() ? QString() : QStringLiteral("（規格値＝20％以下）"), 9.5);
}

void PrintHaisuiseiSikenKekkaTousui(ReportRun &r, int N1, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    // Only the heading and the sentence come from statement(); the result is passed empty because
    // a raised exponent needs separate boxes. Those are measured from Y itself, so their top of
    // 2.5 is the usual 2.0 plus the 0.5 offset given here.
    statement(r, N1, X, Y, 0.5, QStringLiteral("）決定配合における透水試験"),
              QStringLiteral("決定配合において室内透水試験を行った。結果は以下に示す通りである。"), QString(), 0,
              QString(), 0);
    // The mean coefficient as mantissa × 10 to a raised power, the limit likewise.
    const K15Text k = K15MantissaExponent(r.Doc.IHaigosekkei.TousuiSiken.K15Heikin);
    s.setFontSize(13);
    sheet.text(QStringLiteral("透水係数Ｋ15平均値＝"), Align::Left, {2.5, 2.5, 9.0, 3.5});
    // Right-aligned to 9.9, where the exponent's box begins, so the power follows the 10 directly
    // for any mantissa. The exponent's box is half as high and its type smaller, which raises it.
    sheet.text(s.rightEdgeText(k.mantissa + QStringLiteral(" × 10")), Align::Right, {6.9, 2.5, 9.9, 3.5});
    sheet.text(k.exponent, Align::Left, {9.9, 2.5, 10.3, 3.0}, Pt{8});
    s.setFontColor(clRed);
    s.setFontSize(11);
    sheet.text(QStringLiteral("（規格値＝1.0×10"), Align::Right, {9.9, 2.5, 13.9, 3.5});
    sheet.text(QStringLiteral("-2"), Align::Left, {13.9, 2.5, 14.3, 3.0}, Pt{8});
    sheet.text(QStringLiteral("以上）"), Align::Left, {14.3, 2.5, 16.5, 3.5});
    s.setFontColor(clBlackText);
    // The sizes above were set on the shared surface, not per text, so the section size of 10 is
    // restored here along with the black font.
    s.setFontSize(10);
}

void PrintHaisuiseiSikenKekkaWheelTracking(ReportRun &r, int N1, double X, double Y)
{
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    // The wording depends on the kind of limit: "程度" prints it as an approximate value, anything
    // else as a minimum. Without a limit the kind has no effect.
    const QString limit =
        limitText(rec.WheelTrackingSikenKikaku, rec.WheelTrackingSikenKikakuType == QStringLiteral("程度")
                                                    ? QStringLiteral("回/㎜程度）")
                                                    : QStringLiteral("回/㎜以上）"));
    statement(r, N1, X, Y, 0.5, QStringLiteral("）決定配合におけるホイールトラッキング試験"),
              QStringLiteral("決定配合において動的安定度の測定を行った。結果は以下の通りである。"),
              QStringLiteral("動的安定度（DS）＝　") + rec.WheelTrackingSiken + QStringLiteral("回/㎜"), 12.5, limit,
              10.0);
}

void PrintHaisuiseiSikenKekkaLabeling(ReportRun &r, int N1, double X, double Y)
{
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    // The limit is worded as a maximum here, and only the measured value is printed when none is
    // stored.
    statement(r, N1, X, Y, 0.5, QStringLiteral("）決定配合におけるラベリング試験"),
              QStringLiteral("決定配合においてラベリング試験を行った。結果は以下の通りである。"),
              QStringLiteral("すりへり量＝　") + rec.LabelingSiken + QStringLiteral("c㎡"), 16.5,
              limitText(rec.LabelingSikenKikaku, QStringLiteral("c㎡以下）")), 8.5);
}

void PrintHaisuiseiSintoSuiSiken(ReportRun &r, int N1, double X, double Y)
{
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    statement(r, N1, X, Y, 0.5, QStringLiteral("）決定配合における浸透水量試験"),
              QStringLiteral("決定配合において浸透水量試験を行った。結果は以下の通りである。"),
              QStringLiteral("浸透水量＝　") + rec.SinTousuiryou + QStringLiteral("ml"), 16.5,
              limitText(rec.SinTousuiryouKikaku, QStringLiteral("ml/15sec）")), 8.5);
}

// Closes the results with the remark and the decided mix in one sentence. It reads the same three
// stored values as the decided-mix table, so the two sections agree.
void PrintHaisuiseiSikenKekkaSonota(ReportRun &r, int N1, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface head(s, X, Y);
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    sectionTitle(r, head, N1, QStringLiteral("）まとめ"), {0.5, 0.5, 15.5, 0.9});
    // The result line and the closing sentence below the remark.
    OffsetSurface sheet(head, 0,
                        PrintRemarkThenRest(r, head, Y, document::RemarkLines(rec.SikenKekkaMatomeBikou), 1.5,
                                            kRemarkRight, 1.2, SummaryRemarkRoom, 4.7, 10));
    sheet.text(QStringLiteral("空隙率＝") + rec.KetteiHaigoKugeki + QStringLiteral("％　2.36㎜通過百分率＝") +
                   rec.KetteiHaigoTuuka + QStringLiteral("％　バインダー量＝") + rec.KetteiHaigoAs +
                   QStringLiteral("％"),
               Align::Left, {1.5, 2.9, 16.5, 4.3}, Pt{13});
    sheet.text(QStringLiteral("を本混合物の室内決定配合とし、結果をもとに現場配合試験を行います。"), Align::Left,
               {1.5, 4.3, 15.5, 4.7});
}

} // namespace zv::reports
