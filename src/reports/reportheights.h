#pragma once

#include "reports/reportcontext.h"

// The nominal heights of the report's sections.  Each routine takes the running
// position F (cm) and returns F + h, h being the height the section reserves on its
// page.  Both report drivers place sections by these heights.
namespace zv::reports {

double GetHaisuiseiKagamiHeight(ReportRun &r, double F);                   // cover, 25
double GetHaisuiseiSokatuhyoHeight(ReportRun &r, double F);                // summary table, 25
double GetHaisuiseiChartHeight(ReportRun &r, double F);                    // flow sheet, 25
double GetHaisuiseiGoseiRyudoHeight(ReportRun &r, double F);               // proportions table and its chart, 25
double GetHaisuiseiDareSikenHeight(ReportRun &r, double F);                // drain-down sheet, 25
double GetHaisuiseiSikenKekkaDareHeight(ReportRun &r, double F);           // drain-down result list, 25
double GetHaisuiseiRironMitudoHeight(ReportRun &r, double F);              // theoretical densities, 25
double GetHaisuiseiMitudoSikenHeight(ReportRun &r, double F);              // density sheet, 25
double GetHaisuiseiKantaburoSikenHeight(ReportRun &r, double F);           // Cantabro sheets, 25.5
double GetHaisuiseiSikenKekkaKantaburoHeight(ReportRun &r, double F);      // void ratio and Cantabro table, 11
double GetHaisuiseiSikenKekkaKantaburoGraphHeight(ReportRun &r, double F); // correlation diagrams, 25
double GetHaisuiseiSikenKekkaKetteiKonkyozuHeight(ReportRun &r, double F); // decision basis, 11
double GetHaisuiseiSikenKekkaKetteiHaigoHeight(ReportRun &r, double F);    // decided mix table, 7.5
double GetHaisuiseiKetteiHaigorituHeight(ReportRun &r, double F);          // decided proportions, at least 20
double GetHaisuiseiSetteiAsSitunaiHaigoHeight(ReportRun &r, double F);     // density at the set binder, 4
double GetHaisuiseiSetteiAsMrsHeight(ReportRun &r, double F);              // Marshall of the decided mix, 25
double GetHaisuiseiTousuiSikenHeight(ReportRun &r, double F);              // permeability sheet, 25.5
double GetHaisuiseiSikenKekkaTeionKantaburoHeight(ReportRun &r, double F); // Cantabro statement, 3
double GetHaisuiseiSikenKekkaTousuiHeight(ReportRun &r, double F);         // permeability statement, 3.5
double GetHaisuiseiSikenKekkaWheelTrackingHeight(ReportRun &r, double F);  // wheel-tracking statement, 3.5
double GetHaisuiseiSikenKekkaLabelingHeight(ReportRun &r, double F);       // ravelling / in-situ statement, 3.5
double GetHaisuiseiSikenKekkaSonotaHeight(ReportRun &r, double F);         // summary statement, 3.5
double GetHaisuiseiHotBinSeijoheight(ReportRun &r, double F);              // hot-bin sheet, 23
double GetHaisuiseiPlantMrsHeight(ReportRun &r, double F);                 // Marshall of the plant mix, 25
double GetHaisuiseiGenbaHaigoHeight(ReportRun &r, double F);               // final site mix, 4 + 0.8 x body rows
double GetHaisuiseiSaitekiAsfaltRyoHeight(ReportRun &r, double F); // optimum binder line, 1.6; no section uses it

// The physical-properties sheet of the materials: the height it really draws, its
// chart and the remark lines under it, so that a short section after it never lands
// on top of it.
double GetHaisuiseiKotuzaiSeijoHeight(ReportRun &r, double F);

// Named entries among the first 15 rows of the site mix table; at least 1.
int CountSiteMixRows(const ReportRun &r);

} // namespace zv::reports
