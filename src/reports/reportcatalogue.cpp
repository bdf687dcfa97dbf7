/*
 * Holds the report's contents as a table: a row carries a selection flag, a kind and its sheets,
 * and a sheet carries a height routine, a draw routine and the steps its numbers take afterwards.
 * The draw routines are thin adapters that pass the running place on in the form each sheet
 * routine takes. The order of the push_back calls is the print order, so numbering and page breaks
 * depend on it. The table is built once and then only read, while rowSelected decides for each run
 * which rows print.
 */
#include "reports/reportcatalogue.h"

#include "document/lumivex.h"
#include "reports/design/flowchart.h"
#include "reports/design/genbasheets.h"
#include "reports/design/goseiryudosheet.h"
#include "reports/design/kagami.h"
#include "reports/design/marshallsheet.h"
#include "reports/design/rironmitudosheet.h"
#include "reports/design/sokatuhyo.h"
#include "reports/design/zairyoseijosheet.h"
#include "reports/reportheights.h"
#include "reports/testsheets/laboratorysheets.h"
#include "reports/testsheets/resultsheets.h"

namespace zv::reports {

namespace {

using P = SectionSheet::Placement;

// Each sheet's draw routine calls the sheet with the arguments it takes, e.g.
//   void drawDareSiken(ReportRun &r, SectionPlace &p)
//   { PrintHaisuiseiDareSikenForm(r, p.N, p.X, p.Y); PrintHaisuiseiDareSikenData(r, p.N, p.X, p.Y); }
// and is named in its row below.

void drawKagami(ReportRun &r, SectionPlace &)
{
    // The place goes unused because whole pages draw at fixed positions; the parameter is there
    // only to fit DrawRoutine.
    PrintHaisuiseiKagami(r);
}

void drawSokatuHyo(ReportRun &r, SectionPlace &)
{
    PrintHaisuiseiSokatuHyo(r);
}

void drawChart(ReportRun &r, SectionPlace &)
{
    PrintHaisuiseiChart(r);
}

// Form and data get the same N, X and Y; if one of them differed, the values would no longer match
// the form they are drawn on.
void drawDareSiken(ReportRun &r, SectionPlace &p)
{
    PrintHaisuiseiDareSikenForm(r, p.N, p.X, p.Y);
    PrintHaisuiseiDareSikenData(r, p.N, p.X, p.Y);
}

// The fifteen-column form when the design measures continuous voids.
void drawMitudoSiken(ReportRun &r, SectionPlace &p)
{
    // Form and data are switched together. Both variants share one height routine in the
    // catalogue, so the choice does not move the sections that follow.
    if (r.Doc.IHaigosekkei.Mrs_Renzoku) {
        PrintHaisuiseiMitudoSikenForm2(r, p.N, p.X, p.Y);
        PrintHaisuiseiMitudoSikenData2(r, p.N, p.X, p.Y);
    } else {
        PrintHaisuiseiMitudoSikenForm1(r, p.N, p.X, p.Y);
        PrintHaisuiseiMitudoSikenData1(r, p.N, p.X, p.Y);
    }
}

void drawKantaburoSiken(ReportRun &r, SectionPlace &p)
{
    PrintHaisuiseiKantaburoSikenForm(r, p.N, p.X, p.Y, r.Doc.Teion);
    PrintHaisuiseiKantaburoSikenData(r, p.N, p.X, p.Y, r.Doc.Teion);
}

// Takes no N, since its row is not repeated per gradation.
void drawTousuiSiken(ReportRun &r, SectionPlace &p)
{
    PrintHaisuiseiTousuiSikenForm(r, p.X, p.Y);
    PrintHaisuiseiTousuiSikenData(r, p.X, p.Y);
}

void drawTeionKantaburoSiken(ReportRun &r, SectionPlace &p)
{
    PrintHaisuiseiTeionKantaburoSikenForm(r, p.X, p.Y, r.Doc.Teion);
    PrintHaisuiseiTeionKantaburoSikenData(r, p.X, p.Y, r.Doc.Teion);
}

// The defaults describe a sheet that is fitted to the page and leaves N1, N2 and N3 alone. The
// layout may call the height routine three times for one sheet, so h has to give the same answer
// for the same run and F.
SectionSheet sheet(HeightRoutine h, DrawRoutine d, CounterSteps after = {}, P placement = P::Fit)
{
    SectionSheet s;
    s.height = h;
    s.draw = d;
    s.after = after;
    s.placement = placement;
    return s;
}

// The caption bytes are decoded as UTF-8, so the literals must reach the program in that encoding.
// The optional fields keep their defaults here and are set through rows.back(), which is why such
// a line has to stay directly behind its own push_back.
SectionRow row(int number, int flag, const char *caption, SectionKind kind, std::vector<SectionSheet> sheets = {})
{
    SectionRow r;
    r.number = number;
    r.flag = flag;
    r.caption = QString::fromUtf8(caption);
    r.kind = kind;
    r.sheets = std::move(sheets);
    return r;
}

// The steps in braces are added after a sheet is drawn, so a sheet gets the numbers as its
// predecessors left them. With every row selected, row 5 gets 1/1/1 and leaves 2/2/2; the table of
// row 6 then gets 2/2/2, its chart 2/3/2, and row 7 begins at 3/4/3. Number and flag are
// independent: row 4 has flag 2, row 9 has flag 24.
std::vector<SectionRow> makeCatalogue()
{
    using K = SectionKind;
    std::vector<SectionRow> rows;
    // Whole pages at fixed positions.
    rows.push_back(row(1, 1, "鑑", K::WholePage, {sheet(GetHaisuiseiKagamiHeight, drawKagami)}));
    // 20 is the flag of the summary table in the next row; if that flag changes, this value must
    // change with it.
    rows.back().bareBreakWhenFlag = 20;
    rows.push_back(row(2, 20, "総括表", K::WholePage, {sheet(GetHaisuiseiSokatuhyoHeight, drawSokatuHyo)}));
    // After a bare break no font has been set up for the page, so without this the summary table
    // would start with whatever font was set last.
    rows.back().resetFont = true;
    // The closing break opens a page even if no further row is selected; such a page holds only
    // its frame and is reported by frameOnlyPages.
    rows.push_back(row(3, 23, "フローシート", K::WholePage, {sheet(GetHaisuiseiChartHeight, drawChart)}));

    // The laboratory chapter.
    rows.push_back(row(4, 2, "１．室内配合試験", K::FirstChapter));
    rows.push_back(
        row(5, 3, "骨材性状", K::Sheets,
            {sheet(GetHaisuiseiKotuzaiSeijoHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSitunaiHaigo(r, p.N1, p.N2, p.N3, p.X, p.Y); },
                   {1, 1, 1})}));
    // The proportions table, a forced page break, then its chart on the new page.
    rows.push_back(
        row(6, 4, "3粒度の骨材配合率及び合成粒度", K::Sheets,
            {sheet(
                 GetHaisuiseiGoseiRyudoHeight,
                 [](ReportRun &r, SectionPlace &p) { PrintHaisuiSeiGoseiRyudo(r, p.N1, p.N2, p.N3, p.X, p.Y); },
                 {0, 1, 0}, P::FitThenNewPage),
             sheet(
                 GetHaisuiseiGoseiRyudoHeight,
                 [](ReportRun &r, SectionPlace &p) { PrintHaisuiSeiGoseiRyudoGraph(r, p.N1, p.N2, p.N3, p.X, p.Y); },
                 {1, 1, 1}, P::Here)}));
    rows.push_back(row(7, 5, "各粒度におけるダレ試験", K::Sheets, {sheet(GetHaisuiseiDareSikenHeight, drawDareSiken)}));
    // Each of the three sheets gets a page of its own: from Y = 0.5 the first ends at 0.5 + 25 +
    // 0.5 = 26, which still fits, and from Y = 26 the next one must break.
    rows.back().perGradation = true;
    rows.push_back(
        row(8, 6, "ダレ試験結果一覧表", K::Sheets,
            {sheet(GetHaisuiseiSikenKekkaDareHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSikenKekkaDare(r, p.N1, p.N2, p.N3, p.X, p.Y); },
                   {1, 1, 3})}));
    // No N3 is passed to this sheet, and accordingly N3 does not step.
    rows.push_back(row(
        9, 24, "理論最大密度の計算", K::Sheets,
        {sheet(GetHaisuiseiRironMitudoHeight,
               [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiRironMitudo(r, p.N1, p.N2, p.X, p.Y); }, {1, 1, 0})}));
    // Form 2 and data 2 when the design measures continuous voids, else form 1 and data 1.
    rows.push_back(row(10, 25, "3粒度の密度試験", K::Sheets, {sheet(GetHaisuiseiMitudoSikenHeight, drawMitudoSiken)}));
    rows.back().perGradation = true;
    // Form and data with the design's Teion.
    rows.push_back(
        row(11, 26, "3粒度のカンタブロ試験", K::Sheets, {sheet(GetHaisuiseiKantaburoSikenHeight, drawKantaburoSiken)}));
    // At 25.5 cm a sheet overshoots even from the top of a page (0.5 + 25.5 + 0.5 = 26.5 > 26), so
    // each of the three turns starts a new page.
    rows.back().perGradation = true;
    // N3 is passed but not advanced, so the diagrams of row 13 receive the same figure number and
    // then move it on by three.
    rows.push_back(row(
        12, 27, "カンタブロ試験結果及び空隙率", K::Sheets,
        {sheet(GetHaisuiseiSikenKekkaKantaburoHeight,
               [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSikenKekkakantaburo(r, p.N1, p.N2, p.N3, p.X, p.Y); },
               {1, 1, 0})}));
    rows.push_back(row(13, 28, "ダレ・カンタブロ試験及び空隙率の相関図", K::Sheets,
                       {sheet(GetHaisuiseiSikenKekkaKantaburoGraphHeight,
                              [](ReportRun &r, SectionPlace &p) {
                                  PrintHaisuiseiSikenKekkakantaburoGraph(r, p.N1, p.N2, p.N3, p.X, p.Y);
                              },
                              {1, 0, 3})}));
    rows.push_back(row(14, 29, "最適アスファルト量と粒度の決定根拠図", K::Sheets,
                       {sheet(GetHaisuiseiSikenKekkaKetteiKonkyozuHeight,
                              [](ReportRun &r, SectionPlace &p) {
                                  PrintHaisuiseiSikenKekkaKetteiKonkyozu(r, p.N1, p.N2, p.N3, p.X, p.Y);
                              },
                              {1, 0, 1})}));
    rows.push_back(row(15, 7, "決定配合", K::Sheets,
                       {sheet(GetHaisuiseiSikenKekkaKetteiHaigoHeight,
                              [](ReportRun &r, SectionPlace &p) {
                                  PrintHaisuiseiSikenKekkaKetteiHaigo(r, p.N1, p.N2, p.N3, p.X, p.Y);
                              },
                              {1, 1, 0})}));
    rows.push_back(
        row(16, 22, "決定配合における合成粒度", K::Sheets,
            {sheet(GetHaisuiseiKetteiHaigorituHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiKetteiHaigoritu(r, p.N1, p.N2, p.N3, p.X, p.Y); },
                   {1, 1, 1})}));
    rows.push_back(
        row(17, 30, "決定配合における理論最大密度の計算", K::Sheets,
            {sheet(GetHaisuiseiSetteiAsSitunaiHaigoHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSetteiAsSitunaiHaigo(r, p.N1, p.N2, p.X, p.Y); },
                   {1, 1, 0})}));
    rows.push_back(row(18, 9, "設定ﾊﾞｲﾝﾀﾞｰ量におけるﾏｰｼｬﾙ試験性状値", K::Sheets,
                       {sheet(GetHaisuiseiSetteiAsMrsHeight, [](ReportRun &r, SectionPlace &p) {
                           PrintHaisuiseiSetteiAsMrs(r, p.N1, p.N2, p.N3, p.X, p.Y);
                       })}));
    // The permeability sheet, then the Cantabro sheet of the decided mix (form and data
    // 0 with the design's Teion), each placed on its own.
    rows.push_back(row(19, BackDataFlag, "バックデータ(低温カンタブロ・透水性)", K::Sheets,
                       {sheet(GetHaisuiseiTousuiSikenHeight, drawTousuiSiken),
                        sheet(GetHaisuiseiKantaburoSikenHeight, drawTeionKantaburoSiken)}));
    rows.push_back(row(
        20, 10, "決定配合におけるカンタブロ試験", K::Sheets,
        {sheet(GetHaisuiseiSikenKekkaTeionKantaburoHeight,
               [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSikenKekkaTeionKantaburo(r, p.N1, p.N2, p.X, p.Y); },
               {1, 1, 0})}));
    rows.push_back(
        row(21, 11, "決定配合における透水試験", K::Sheets,
            {sheet(GetHaisuiseiSikenKekkaTousuiHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSikenKekkaTousui(r, p.N1, p.N2, p.X, p.Y); },
                   {1, 1, 0})}));
    rows.push_back(
        row(22, 12, "決定配合におけるﾎｲｰﾙﾄﾗｯｷﾝｸﾞ試験", K::Sheets,
            {sheet(GetHaisuiseiSikenKekkaWheelTrackingHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSikenKekkaWheelTracking(r, p.N1, p.X, p.Y); },
                   {1, 0, 0})}));
    rows.push_back(
        row(23, 13, "決定配合におけるﾗﾍﾞﾘﾝｸﾞ試験", K::Sheets,
            {sheet(GetHaisuiseiSikenKekkaLabelingHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSikenKekkaLabeling(r, p.N1, p.X, p.Y); },
                   {1, 0, 0})}));
    // The flag is negative and no PrintCheck index; rowSelected looks at the design instead. The
    // height is the 3.5 cm routine shared with the row before.
    rows.push_back(
        row(24, InSituPermeability, "現場透水量試験", K::Sheets,
            {sheet(GetHaisuiseiSikenKekkaLabelingHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSintoSuiSiken(r, p.N1, p.X, p.Y); }, {1, 0, 0})}));
    rows.push_back(
        row(25, 14, "まとめ", K::Sheets,
            {sheet(GetHaisuiseiSikenKekkaSonotaHeight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiSikenKekkaSonota(r, p.N1, p.N2, p.X, p.Y); },
                   {1, 0, 0})}));

    // The site chapter.
    rows.push_back(row(26, 15, "２．現場配合試験", K::SecondChapter));
    // Under the chapter heading Y is 0.5 + 1.5 = 2.0, and 2.0 + 23 + 0.5 = 25.5 keeps this sheet
    // on the heading's page. When the heading is not selected the counters are not reset, and the
    // numbers go on from the first chapter.
    rows.push_back(
        row(27, 16, "ホットビンの性状と合成粒度", K::Sheets,
            {sheet(GetHaisuiseiHotBinSeijoheight,
                   [](ReportRun &r, SectionPlace &p) { PrintHaisuiseiHotBinSeijo(r, p.N1, p.N2, p.N3, p.X, p.Y); },
                   {1, 1, 0})}));
    rows.push_back(row(28, 18, "設定アス量におけるマーシャル性状値", K::Sheets,
                       {sheet(GetHaisuiseiPlantMrsHeight, [](ReportRun &r, SectionPlace &p) {
                           PrintHaisuiseiPlantMrs(r, p.N1, p.N2, p.X, p.Y);
                       })}));
    // PrintHaisuiseiGenbaHaigo with Mode 1, the final site mix table.
    rows.push_back(row(29, 19, "最終現場配合表", K::Sheets,
                       {sheet(GetHaisuiseiGenbaHaigoHeight, [](ReportRun &r, SectionPlace &p) {
                           PrintHaisuiseiGenbaHaigo(r, p.N1, p.N2, 1, p.X, p.Y);
                       })}));
    return rows;
}

} // namespace

const std::vector<SectionRow> &reportCatalogue()
{
    // Built on the first call and kept until the program ends, so a layout may hold a reference to
    // the rows instead of a copy.
    static const std::vector<SectionRow> rows = makeCatalogue();
    return rows;
}

bool rowSelected(const SectionRow &row, const ReportRun &r)
{
    // This test has to come before the range check, which would reject the negative flag and drop
    // the row even when the design asks for it.
    if (row.flag == InSituPermeability)
        return r.Doc.IHaigosekkei.SinTousuiryouSikenFlg;
    // A flag outside the selection counts as not selected. The sign is checked before the cast,
    // since a negative value would turn into a huge index.
    if (row.flag < 0 || row.flag >= static_cast<int>(r.Ctx.PrintCheck.size()))
        return false;
    return r.Ctx.PrintCheck[static_cast<std::size_t>(row.flag)];
}

} // namespace zv::reports
