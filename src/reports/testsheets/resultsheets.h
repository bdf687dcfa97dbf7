#pragma once

#include "reports/reportcontext.h"

#include <QString>

// The test-result chapter of the laboratory mix design: the drain-down result list, the
// void ratio and Cantabro table, the correlation and decision-basis diagrams, the
// decided mix and the result statements.  Each is drawn at (X, Y) cm with the section
// number N1 and, where it prints one, the table number N2 and figure number N3.
namespace zv::reports {

void PrintHaisuiseiSikenKekkaDare(ReportRun &r, int N1, int N2, int N3, double X, double Y);
void PrintHaisuiseiSikenKekkakantaburo(ReportRun &r, int N1, int N2, int N3, double X, double Y);
// Y is passed by reference as the driver passes it; it is not changed.
void PrintHaisuiseiSikenKekkakantaburoGraph(ReportRun &r, int N1, int N2, int N3, double X, double &Y);
void PrintHaisuiseiSikenKekkaKetteiKonkyozu(ReportRun &r, int N1, int N2, int N3, double X, double Y);
void PrintHaisuiseiSikenKekkaKetteiHaigo(ReportRun &r, int N1, int N2, int N3, double X, double Y);

void PrintHaisuiseiSikenKekkaTeionKantaburo(ReportRun &r, int N1, int N2, double X, double Y);
void PrintHaisuiseiSikenKekkaTousui(ReportRun &r, int N1, int N2, double X, double Y);
void PrintHaisuiseiSikenKekkaWheelTracking(ReportRun &r, int N1, double X, double Y);
void PrintHaisuiseiSikenKekkaLabeling(ReportRun &r, int N1, double X, double Y);
void PrintHaisuiseiSintoSuiSiken(ReportRun &r, int N1, double X, double Y);
void PrintHaisuiseiSikenKekkaSonota(ReportRun &r, int N1, int N2, double X, double Y);

// Lines of a section's remark that fit before what follows it.  A longer remark pushes
// the rest of its section down 0.4 cm a line (RemarkPush; the section heights add it)
// and goes on on framed pages where it passes the page's end.
inline constexpr int KantaburoKekkaRemarkRoom = 6; // above the Cantabro result table
inline constexpr int CorrelationRemarkRoom = 3;    // above the first correlation diagram
inline constexpr int DecisionRemarkRoom = 4;       // above the decision-basis diagram
inline constexpr int SummaryRemarkRoom = 4;        // above the summary's result line
// The decided-mix section ends with its remark and the tests listed under it; its
// nominal height holds ten of these lines.
inline constexpr int KetteiHaigoRemarkRoom = 10;
int KetteiHaigoRemarkLines(const ReportRun &r);

// The mean permeability coefficient at 15 °C written as a mantissa ("0.00") and a power
// of ten: 0.03 gives "3.00" and "-2", 25 gives "2.50" and "1", exactly 1 "10.00" and
// "-1" (a mantissa of 10 is not renormalised).  Both empty for an empty, unreadable,
// zero or negative value.
struct K15Text {
    QString mantissa;
    QString exponent;
};
K15Text K15MantissaExponent(const QString &K15Heikin);

} // namespace zv::reports
