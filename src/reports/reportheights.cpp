#include "reports/reportheights.h"

#include "document/lumivex.h"
#include "reports/design/genbasheets.h"
#include "reports/design/goseiryudosheet.h"
#include "reports/design/zairyoseijosheet.h"
#include "reports/sheetroutines.h"

#include <algorithm>

namespace zv::reports {

double GetHaisuiseiKagamiHeight(ReportRun &, double F)
{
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
double GetHaisuiseiSikenKekkaKantaburoHeight(ReportRun &, double F)
{
    return F + 11;
}
double GetHaisuiseiSikenKekkaKantaburoGraphHeight(ReportRun &, double F)
{
    return F + 25;
}
double GetHaisuiseiSikenKekkaKetteiKonkyozuHeight(ReportRun &, double F)
{
    return F + 11;
}
double GetHaisuiseiSikenKekkaKetteiHaigoHeight(ReportRun &, double F)
{
    return F + 7.5;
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
double GetHaisuiseiSikenKekkaSonotaHeight(ReportRun &, double F)
{
    return F + 3.5;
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
    return F + 4 + 0.8 * SiteMixBodyRows(r);
}

double GetHaisuiseiKotuzaiSeijoHeight(ReportRun &r, double F)
{
    // The table, the chart and the remark lines under it as the sheet draws them.
    return SitunaiHaigoBottom(r, F);
}

int CountSiteMixRows(const ReportRun &r)
{
    int n = 0;
    const auto &rows = r.Doc.IHaigosekkei.GenbaHaigoHyo;
    for (int i = 0; i < 15; ++i)
        if (!rows[static_cast<std::size_t>(i)].Name.isEmpty())
            ++n;
    return n < 1 ? 1 : n;
}

} // namespace zv::reports
