/*
 * Draws the pieces that the laboratory trial sheets have in common and turns the user's date
 * settings into the printed test date. StartForm and ContinuationPageWithFrame set pen and font on
 * the report's own surface; the box, caption and grid helpers then draw on the surface they are
 * given with whatever pen is current. The grid and the materials text both take their columns from
 * MaterialColumnWidth, so a change there moves lines and text together.
 */
#include "reports/testsheets/testsheetparts.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/testsheets/laboratorysheets.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>

namespace zv::reports {

// Any stored text other than exactly "True" hides the date.
bool TestDateShown()
{
    return support::ReadRegString(QStringLiteral("HaisuiKakuShikenHiduke")) == QLatin1String("True");
}

// A date not above zero counts as not entered and gives an empty text, as does a hidden date.
// Style "0" writes the era year, "1" the Western year, and any other value leaves the whole text
// to DateToWarekiStr.
QString TestDateText(platform::DateTime Hiduke)
{
    if (!TestDateShown() || !(Hiduke > 0))
        return {};
    const QString style = support::ReadRegString(QStringLiteral("SeirekiHyouki"));
    const QString monthDay = platform::formatDate(QStringLiteral("m"), Hiduke) + QStringLiteral("月") +
                             platform::formatDate(QStringLiteral("d"), Hiduke) + QStringLiteral("日");
    if (style == QLatin1String("0"))
        return platform::formatDate(QStringLiteral("ggge"), Hiduke) + QStringLiteral("年") + monthDay;
    if (style == QLatin1String("1"))
        return platform::formatDate(QStringLiteral("yyyy"), Hiduke) + QStringLiteral("年") + monthDay;
    return support::DateToWarekiStr(Hiduke);
}

QStringList TestRemarkLines(const QString &Bikou)
{
    return document::RemarkLines(Bikou);
}

namespace testsheets {

double MaterialColumnWidth(const ReportRun &r)
{
    // 13.5 cm is the room from x 2.4 to the frame at 15.9. Up to six materials get 2.25 cm each;
    // nine would get 1.5 cm.
    return 13.5 / std::max(GetKotuCount(r), 6);
}

void StartForm(ReportRun &r)
{
    SheetSurface &s = r.PL;
    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    s.setPenStyle(platform::PenStyle::Solid);
    s.setPenWidth(pens::Frame);
}

void HeaderBoxes(SheetSurface &sheet)
{
    sheet.rect({0.9, 1.4, 15.9, 2.6});
    sheet.rect({0.9, 3.0, 15.9, 4.2});
}

void HeaderCaptions(SheetSurface &sheet)
{
    fitText(sheet, QStringLiteral("混合物の種類"), {1.0, 1.4, 3.1, 2.0}, Align::Spread, 10, 2.1);
    fitText(sheet, QStringLiteral("バインダーの種類"), {1.0, 2.0, 3.1, 2.6}, Align::Spread, 10, 2.1);
    // The same switch empties TestDateText, so caption and value disappear together while the box
    // stays.
    if (TestDateShown())
        fitText(sheet, QStringLiteral("試験年月日"), {8.6, 1.4, 10.7, 2.0}, Align::Spread, 10, 2.1);
    fitText(sheet, QStringLiteral("試験者氏名"), {8.6, 2.0, 10.7, 2.6}, Align::Spread, 10, 2.1);
}

void MaterialCaptions(SheetSurface &sheet)
{
    const double size = fitText(sheet, QStringLiteral("材料名"), {0.9, 3.0, 2.4, 3.6}, Align::Centre, 10, 1.4);
    sheet.text(QStringLiteral("配合率"), Align::Centre, {0.9, 3.6, 2.4, 4.2}, Pt{size});
}

void DottedLine(SheetSurface &s, double x1, double y1, double x2, double y2)
{
    s.setPenStyle(platform::PenStyle::Dot);
    s.line(x1, y1, x2, y2);
    // The earlier pen style is not saved: a caller that drew with another one must set it again.
    s.setPenStyle(platform::PenStyle::Solid);
}

void SpecimenGuides(SheetSurface &s, double top, double step, std::initializer_list<std::pair<double, double>> spans)
{
    for (int j = 1; j <= 4; ++j) {
        const double y = top + step * j;
        for (const auto &[from, to] : spans)
            DottedLine(s, from, y, to, y);
    }
}

void HeaderGrid(const ReportRun &r, SheetSurface &sheet)
{
    sheet.line(0.9, 2.0, 15.9, 2.0);
    for (double x : {3.2, 8.5, 10.8})
        sheet.line(x, 1.4, x, 2.6);
    sheet.line(0.9, 3.6, 15.9, 3.6);
    const double w = MaterialColumnWidth(r);
    const int columns = std::max(GetKotuCount(r), 6);
    // The line at k = 0 parts the captions from the first material. The right edge at 15.9 belongs
    // to HeaderBoxes, so the loop stops one short of it.
    for (int k = 0; k < columns; ++k)
        sheet.line(2.4 + k * w, 3.0, 2.4 + k * w, 4.2);
    sheet.line(0.9, 5.2, 15.9, 5.2);
}

void MaterialRows(ReportRun &r, SheetSurface &sheet, const document::Texts<document::AggregateColumns> &Haigo)
{
    const double w = MaterialColumnWidth(r);
    // The cap keeps the index inside Haigo when there are more materials than it has columns.
    const int count = std::min(GetKotuCount(r), document::AggregateColumns);
    sheet.setFontSize(10);
    for (int i = 0; i < count; ++i)
        sheet.text(Haigo[std::size_t(i)], Align::Centre, {2.4 + i * w, 3.6, 2.4 + (i + 1) * w, 4.2});
    const document::TLumivex &d = r.Doc;
    const document::TZairyo *order[] = {&d.Ishiko[0],       &d.Ishiko[1],       &d.Ganryo,          &d.Shinkotsuzai[4],
                                        &d.Shinkotsuzai[5], &d.Shinkotsuzai[6], &d.Shinkotsuzai[0], &d.Shinkotsuzai[1],
                                        &d.Shinkotsuzai[2], &d.Shinkotsuzai[3]};
    int v = 0;
    // Unnamed materials are skipped without leaving a gap, so the name in column v stands above
    // Haigo[v]. The order of this list therefore decides which proportion a name is read with.
    for (const document::TZairyo *m : order) {
        // The test is on ZairyoName but the text drawn is PrintName, so a named material with an
        // empty print name still takes up a column.
        if (m->ZairyoName().isEmpty())
            continue;
        // Fitted from the 10 pt set above, not below 6 pt.
        const double size = std::max(sheet.fitFontSize(m->PrintName, w), 6.0);
        sheet.text(m->PrintName, Align::Centre, {2.4 + v * w, 3.0, 2.4 + (v + 1) * w, 3.6}, Pt{size});
        ++v;
    }
}

void ContinuationPageWithFrame(ReportRun &r)
{
    SheetSurface &s = r.PL;
    s.newPage();
    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(12);
    // Style and colour are reset too, since the values printed before the page break may have left
    // others set.
    s.setFontStyle({});
    s.setFontColor(platform::clBlack);
    s.setPenStyle(platform::PenStyle::Solid);
    s.setPenWidth(pens::Frame);
    s.rect(0, 0, 16.9, 25.9);
}

} // namespace testsheets

} // namespace zv::reports
