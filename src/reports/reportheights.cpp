/*
 * Tells the layout how far down the page a section reaches, as F plus a height in centimetres.
 * Many heights are constants; the others grow with the remarks, the site mix rows or what the
 * sheet itself draws. The layout asks before drawing to decide on a page break and again
 * afterwards to move on, so the routines only compute and leave the run as it is.
 */
#include "reports/reportheights.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "reports/design/genbasheets.h"
#include "reports/design/goseiryudosheet.h"
#include "reports/design/zairyoseijosheet.h"
#include "reports/sheetroutines.h"
#include "reports/testsheets/resultsheets.h"

#include <algorithm>

namespace zv::reports {

namespace {

// How far a section's remark pushes what follows it in the section.
double remarkPush(const QString &remark, int room)
{
    return RemarkPush(document::RemarkLines(remark).size(), room);
}

} // namespace

double GetHaisuiseiKagamiHeight(ReportRun &, double F)
{
    // 25 is the most that fits from the top of a page: 0.5 + 25 + 0.5 = 26, the page's limit.
    return F + 25;
}
double GetHaisuiseiSokatuhyoHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiChartHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiGoseiRyudoHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiDareSikenHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiSikenKekkaDareHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiRironMitudoHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiMitudoSikenHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiKantaburoSikenHeight(ReportRun &, double F)
{
    return F + 25.5;
}
double GetHaisuiseiSikenKekkaKantaburoHeight(ReportRun &r, double F)
{
    // The fixed part covers the table; a remark adds its push so that the next section on the page
    // starts below it.
    return F + 11 + remarkPush(r.Doc.IHaigosekkei.KantaburoSikenkekkaBikou, KantaburoKekkaRemarkRoom);
}
double GetHaisuiseiSikenKekkaKantaburoGraphHeight(ReportRun &r, double F)
{
    return F + 25 + remarkPush(r.Doc.IHaigosekkei.SoukanzuBikou, CorrelationRemarkRoom);
}
double GetHaisuiseiSikenKekkaKetteiKonkyozuHeight(ReportRun &r, double F)
{
    return F + 11 + remarkPush(r.Doc.IHaigosekkei.KonkyozuBikou, DecisionRemarkRoom);
}
double GetHaisuiseiSikenKekkaKetteiHaigoHeight(ReportRun &r, double F)
{
    // The sheet supplies its own remark line count here, so RemarkPush is called directly instead
    // of through remarkPush.
    return F + 7.5 + RemarkPush(KetteiHaigoRemarkLines(r), KetteiHaigoRemarkRoom);
}
double GetHaisuiseiKetteiHaigorituHeight(ReportRun &r, double F)
{
    // 20 cm, or what the sheet draws when its calculation table makes it longer.
    return F + std::max(20.0, KetteiHaigorituDrawnHeight(r));
}
double GetHaisuiseiSetteiAsSitunaiHaigoHeight(ReportRun &, double F)
{
    return F + 4;
}
double GetHaisuiseiSetteiAsMrsHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiTousuiSikenHeight(ReportRun &, double F)
{
    return F + 25.5;
}
double GetHaisuiseiSikenKekkaTeionKantaburoHeight(ReportRun &, double F)
{
    return F + 3;
}
double GetHaisuiseiSikenKekkaTousuiHeight(ReportRun &, double F)
{
    return F + 3.5;
}
double GetHaisuiseiSikenKekkaWheelTrackingHeight(ReportRun &, double F)
{
    return F + 3.5;
}
double GetHaisuiseiSikenKekkaLabelingHeight(ReportRun &, double F)
{
    return F + 3.5;
}
double GetHaisuiseiSikenKekkaSonotaHeight(ReportRun &r, double F)
{
    return F + 3.5 + remarkPush(r.Doc.IHaigosekkei.SikenKekkaMatomeBikou, SummaryRemarkRoom);
}
double GetHaisuiseiHotBinSeijoheight(ReportRun &, double F)
{
    return F + 23;
}
double GetHaisuiseiSaitekiAsfaltRyoHeight(ReportRun &, double F)
{
    return F + 1.6;
}
double GetHaisuiseiPlantMrsHeight(ReportRun &, double F)
{
    return F + 25;
}

double GetHaisuiseiGenbaHaigoHeight(ReportRun &r, double F)
{
    // With 10 body rows the table reserves 4 + 8 = 12 cm.
    return F + 4 + 0.8 * SiteMixBodyRows(r);
}

// F goes into SitunaiHaigoBottom, whose result is already a position on the page, so F must not be
// added again.
double GetHaisuiseiKotuzaiSeijoHeight(ReportRun &r, double F)
{
    // The table, the chart and the remark lines under it as the sheet draws them.
    return SitunaiHaigoBottom(r, F);
}

int CountSiteMixRows(const ReportRun &r)
{
    // Blank rows are skipped and do not end the count: names in rows 0, 1 and 4 give 3. An empty
    // table still counts as one row.
    int n = 0;
    const auto &rows = r.Doc.IHaigosekkei.GenbaHaigoHyo;
    for (int i = 0; i < 15; ++i)
        if (!rows[static_cast<std::size_t>(i)].Name.isEmpty())
            ++n;
    return n < 1 ? 1 : n;
}

} // namespace zv::reports
