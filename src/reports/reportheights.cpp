#include "reports/reportheights.h"

#include "document/lumivex.h"
#include "reports/sheetroutines.h"

namespace zv::reports {

double GetHaisuiseiKagamiHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiSokatuhyoHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiChartHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiGoseiRyudoHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiDareSikenHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiSikenKekkaDareHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiRironMitudoHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiMitudoSikenHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiKantaburoSikenHeight(ReportRun &, double F) { return F + 25.5; }
double GetHaisuiseiSikenKekkaKantaburoHeight(ReportRun &, double F) { return F + 11; }
double GetHaisuiseiSikenKekkaKantaburoGraphHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiSikenKekkaKetteiKonkyozuHeight(ReportRun &, double F) { return F + 11; }
double GetHaisuiseiSikenKekkaKetteiHaigoHeight(ReportRun &, double F) { return F + 7.5; }
double GetHaisuiseiKetteiHaigorituHeight(ReportRun &, double F) { return F + 20; }
double GetHaisuiseiSetteiAsSitunaiHaigoHeight(ReportRun &, double F) { return F + 4; }
double GetHaisuiseiSetteiAsMrsHeight(ReportRun &, double F) { return F + 25; }
double GetHaisuiseiTousuiSikenHeight(ReportRun &, double F) { return F + 25.5; }
double GetHaisuiseiSikenKekkaTeionKantaburoHeight(ReportRun &, double F) { return F + 3; }
double GetHaisuiseiSikenKekkaTousuiHeight(ReportRun &, double F) { return F + 3.5; }
double GetHaisuiseiSikenKekkaWheelTrackingHeight(ReportRun &, double F) { return F + 3.5; }
double GetHaisuiseiSikenKekkaLabelingHeight(ReportRun &, double F) { return F + 3.5; }
double GetHaisuiseiSikenKekkaSonotaHeight(ReportRun &, double F) { return F + 3.5; }
double GetHaisuiseiHotBinSeijoheight(ReportRun &, double F) { return F + 23; }
double GetHaisuiseiPlantMrsHeight(ReportRun &, double F) { return F + 25; }

double GetHaisuiseiGenbaHaigoHeight(ReportRun &r, double F)
{
    return F + 4 + 0.8 * CountSiteMixRows(r);
}

double GetHaisuiseiKotuzaiSeijoHeight(ReportRun &r, double F)
{
    // The table ends at B = 2.4 + 0.4 (S + 13) for S sieve rows; the figure and its
    // chart follow down to B + 9.0, then one 0.4 cm line per remark line (each line of
    // the stored remark is ended by a TAB).
    const int sieves = GetFuruiCount(r);
    const double tableBottom = 2.4 + 0.4 * (sieves + 13);
    const int remarkLines = static_cast<int>(r.Doc.IHaigosekkei.SiyouZairyoBikou.count(QLatin1Char('\t')));
    return F + tableBottom + 9.0 + 0.4 * remarkLines;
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
