// The laboratory permeability test sheet of the decided mix.
#include "document/lumivex.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/laboratorysheets.h"
#include "reports/testsheets/resultsheets.h"
#include "reports/testsheets/testsheetparts.h"

namespace zv::reports {

using document::TITousuiSiken;

namespace {

// One row of the results table. raised is a small exponent for the unit, an empty string where
// there is none, and must not be null because the form reads its first character. values points to
// the member holding the row's three specimen texts, and is null for the mean, which has a single
// value.
struct Row {
    const char *caption;
    const char *unit;
    const char *raised;
    document::Texts<document::PermeabilitySpecimens> TITousuiSiken::*values;
};

// A row's place here is its printed number, and the captions refer to those numbers: Ｋ15＝⑪×⑧
// multiplies rows 11 and 8. Moving or adding a row means changing the captions as well as the row
// limits 7, 12 and 13 used in the two routines below.
const Row kRows[] = {
    {"供試体の平均厚さ", "㎝", "", &TITousuiSiken::HeikinAtu},
    {"供試体の平均直径", "㎝", "", &TITousuiSiken::HeikinChokkei},
    {"供試体の断面積", "㎝", "2", &TITousuiSiken::Danmenseki},
    {"水　頭", "㎝", "", &TITousuiSiken::WaterHead},
    {"測定時間", "ｓ", "", &TITousuiSiken::SokuteiJikan},
    {"越流量", "㎝", "3", &TITousuiSiken::EtuRyuRyo},
    {"水　温", "℃", "", &TITousuiSiken::Suion},
    {"⑦の補正係数", "", "", &TITousuiSiken::Hoseikeisu},
    {"①／④", "", "", &TITousuiSiken::keisan1},
    {"⑥／（③×⑤）", "", "", &TITousuiSiken::keisan2},
    {"Ｋ＝⑨×⑩", "㎝/s", "", &TITousuiSiken::K},
    {"Ｋ15＝⑪×⑧", "㎝/s", "", &TITousuiSiken::K15},
    {"Ｋ15の平均値", "㎝/s", "", nullptr},
};

// i counts from 1. Row 1 starts at 5.0 and row 13 at 14.6, so the last row ends at 15.4, where the
// form draws its closing rule.
double rowTop(int i)
{
    return 5.0 + 0.8 * (i - 1);
}

} // namespace

// Draws only the fixed parts; PrintHaisuiseiTousuiSikenData fills in the values and must be given
// the same X and Y. Both place their rows through rowTop. Pen widths are set on s but apply to the
// lines drawn through sheet, so each line takes the width set last before it.
void PrintHaisuiseiTousuiSikenForm(ReportRun &r, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    testsheets::StartForm(r);
    sheet.rect({0.9, 2.0, 15.9, 3.2});
    sheet.rect({0.9, 4.2, 15.9, 24.0});
    sheet.line(0.9, 15.4, 15.9, 15.4);
    s.setPenWidth(pens::Divider);
    sheet.line(-0.2, 0.5, 16.7, 0.5);
    sheet.line(0.9, 5.0, 15.9, 5.0);
    s.setPenWidth(pens::MediumGrid);
    for (double x : {3.2, 8.5, 10.8})
        sheet.line(x, 2.0, x, 3.2);
    sheet.line(0.9, 2.6, 15.9, 2.6);
    sheet.line(1.9, 5.0, 1.9, 15.4);
    for (double x : {5.9, 6.9})
        sheet.line(x, 4.2, x, 15.4);
    // These two dividers stop at 14.6, above row 13, which leaves one wide cell for the mean of
    // the three specimens.
    for (double x : {9.9, 12.9})
        sheet.line(x, 4.2, x, 14.6);
    for (int i = 1; i <= 13; ++i)
        sheet.line(0.9, 5.0 + 0.8 * i, 15.9, 5.0 + 0.8 * i);

    sheet.text(QStringLiteral("室内透水試験"), Align::SpreadInMargin, {2.9, -0.5, 13.9, 0.5}, Pt{15});
    sheet.text(QStringLiteral("供試体の番号"), Align::SpreadInMargin, {0.9, 4.2, 5.9, 5.0});
    sheet.text(QStringLiteral("１"), Align::Centre, {6.9, 4.2, 9.9, 5.0});
    sheet.text(QStringLiteral("２"), Align::Centre, {9.9, 4.2, 12.9, 5.0});
    sheet.text(QStringLiteral("３"), Align::Centre, {12.9, 4.2, 15.9, 5.0});
    for (int i = 1; i <= 13; ++i) {
        const Row &row = kRows[i - 1];
        const double t = rowTop(i), b = t + 0.8;
        // U+2460 is ① and the circled numbers follow it in order, so i = 13 gives ⑬.
        sheet.text(QString(QChar(0x2460 + i - 1)), Align::Centre, {0.9, t, 1.9, b});
        sheet.text(QString::fromUtf8(row.caption), Align::Centre, {1.9, t, 5.9, b});
        sheet.text(QString::fromUtf8(row.unit), Align::Centre, {5.9, t, 6.9, b});
        // The exponent goes in the upper right quarter of the unit cell: for row 3, x 6.4 to 6.9
        // and y 6.6 to 7.0, which makes ㎝ read as square centimetres.
        if (*row.raised)
            sheet.text(QString::fromUtf8(row.raised), Align::Centre, {6.4, t, 6.9, t + 0.4}, Pt{6});
    }
    fitText(sheet, QStringLiteral("混合物の種類"), {1.0, 2.0, 3.1, 2.6}, Align::Spread, 10, 2.1);
    fitText(sheet, QStringLiteral("バインダ量"), {1.0, 2.6, 3.1, 3.2}, Align::Spread, 10, 2.1);
    if (TestDateShown())
        fitText(sheet, QStringLiteral("試験年月日"), {8.6, 2.0, 10.7, 2.6}, Align::Spread, 10, 2.1);
    fitText(sheet, QStringLiteral("試験者氏名"), {8.6, 2.6, 10.7, 3.2}, Align::Spread, 10, 2.1);
}

void PrintHaisuiseiTousuiSikenData(ReportRun &r, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    const TITousuiSiken &t = r.Doc.IHaigosekkei.TousuiSiken;
    s.setFontName(r.Ctx.Fontmei);
    fitText(sheet, r.Doc.PrintName, {3.6, 2.0, 8.5, 2.6}, Align::Left, 10, 4.8);
    s.setFontSize(10);
    sheet.text(TestDateText(t.Hiduke), Align::Left, {11.2, 2.0, 15.9, 2.6});
    sheet.text(t.Asryo, Align::Left, {3.6, 2.6, 8.6, 3.2});
    sheet.text(t.Sikensya, Align::Left, {11.2, 2.6, 15.9, 3.2});

    // Stops before row 13, whose values pointer is null and must not be applied to t.
    for (int i = 1; i <= 12; ++i) {
        const auto &values = t.*kRows[i - 1].values;
        const double top = rowTop(i), bottom = top + 0.8;
        for (int sp = 0; sp < document::PermeabilitySpecimens; ++sp) {
            const QString &v = values[std::size_t(sp)];
            if (v.isEmpty())
                continue;
            s.setFontSize(10);
            const double x = 6.9 + 3 * sp;
            // Rows 1 to 7 end 0.6 cm short of the cell's right edge. Rows 8 to 12, the correction
            // factor and the calculated figures, hand the full 3 cm cell to PrintStringKetaSoroe.
            if (i <= 7)
                sheet.text(v, Align::Right, {x, top, x + 2.4, bottom});
            else
                PrintStringKetaSoroe(sheet, {x, top, x + 3.0, bottom}, v);
        }
    }

    // The mean coefficient at 15 °C as mantissa × 10 to a raised power.
    const K15Text k = K15MantissaExponent(t.K15Heikin);
    // The mantissa text ends at x 12.9 and the exponent starts there, higher up and smaller, so
    // the two read as one number: a mean of 0.03 gives "3.00 × 10" with a raised "-2".
    sheet.text(s.rightEdgeText(k.mantissa + QStringLiteral(" × 10")), Align::Right, {9.9, 14.6, 12.9, 15.4}, Pt{13});
    sheet.text(k.exponent, Align::Left, {12.9, 14.68, 13.3, 14.92}, Pt{8});
    s.setFontSize(10);
}

} // namespace zv::reports
