#pragma once

#include "platform/datetime.h"
#include "reports/reportcontext.h"

#include <QString>
#include <QStringList>

// The laboratory test sheets of the three trial gradations and of the decided mix: the
// drain-down, density, Cantabro and permeability test records.  Each is a blank form and
// a value routine drawn at the same corner (X, Y) cm; N is the trial gradation (0 lower,
// 1 middle, 2 upper).  The value routines of the drain-down, density and Cantabro sheets
// start further pages themselves when a test holds more binder contents than one page.
namespace zv::reports {

// Drain-down test: five binder contents a page; a continuation page repeats the form,
// the header and the graph, not the remarks, and draws no page frame.
void PrintHaisuiseiDareSikenForm(ReportRun &r, int N, double X, double Y);
void PrintHaisuiseiDareSikenData(ReportRun &r, int N, double X, double Y);

// Density test: the twelve-column form (1) and the fifteen-column form with the
// continuous and closed voids (2); five binder contents a page, a continuation page
// framed.  Each page is headed by the volume method its own binder contents' values
// show (the caliper's diameter and area, or the masses in water and surface-dry), by
// Mrs_Nogisu when they show none; a page weighed in water takes the twelve-column form,
// as it has no continuous voids.
void PrintHaisuiseiMitudoSikenForm1(ReportRun &r, int N, double X, double Y);
void PrintHaisuiseiMitudoSikenData1(ReportRun &r, int N, double X, double Y);
void PrintHaisuiseiMitudoSikenForm2(ReportRun &r, int N, double X, double Y);
void PrintHaisuiseiMitudoSikenData2(ReportRun &r, int N, double X, double Y);

// Cantabro test of a trial gradation: the full table (Yousiki 1, five binder contents a
// page) or the short one (six a page).  Teion chooses the low-temperature title.
void PrintHaisuiseiKantaburoSikenForm(ReportRun &r, int N, double X, double Y, bool Teion);
void PrintHaisuiseiKantaburoSikenData(ReportRun &r, int N, double X, double Y, bool Teion);

// Cantabro test of the decided mix: always the full table (the report drivers record
// that in the design, reports::markPrintedForms).
void PrintHaisuiseiTeionKantaburoSikenForm(ReportRun &r, double X, double Y, bool Teion);
void PrintHaisuiseiTeionKantaburoSikenData(ReportRun &r, double X, double Y, bool Teion);

// Laboratory permeability test of the decided mix, one page.
void PrintHaisuiseiTousuiSikenForm(ReportRun &r, double X, double Y);
void PrintHaisuiseiTousuiSikenData(ReportRun &r, double X, double Y);

// The test date of a test sheet: empty unless the setting "HaisuiKakuShikenHiduke"
// reads exactly "True" and the date is set; then by "SeirekiHyouki" exactly "0" the era
// date, exactly "1" the western date, anything else the western date with the era year.
bool TestDateShown();
QString TestDateText(platform::DateTime Hiduke);

// The remark lines a test sheet prints: every line of the remark, the text after the
// last tab included.
QStringList TestRemarkLines(const QString &Bikou);

} // namespace zv::reports
