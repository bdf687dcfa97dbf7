#pragma once

#include "document/designrecord.h"
#include "reports/reportcontext.h"
#include "reports/sheetsurface.h"

#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

// Pieces the laboratory test sheets share: drawing at offsets from the sheet's corner,
// and the materials block.
namespace zv::reports::testsheets {

struct At {
    SheetSurface &s;
    double X;
    double Y;

    void text(const QString &t, Align mode, double x1, double y1, double x2, double y2) const
    {
        s.text(t, mode, X + x1, Y + y1, X + x2, Y + y2);
    }
    // A caption one character under the other (wrapped on the preview component, a
    // vertical text box on the own preview).
    void vertical(const QString &t, Align mode, double x1, double y1, double x2, double y2) const
    {
        s.wrappedText(t, mode, X + x1, Y + y1, X + x2, Y + y2, 1);
    }
    // The text at the size that fits `width`, starting from `from` points.
    void fitted(const QString &t, Align mode, double x1, double y1, double x2, double y2, double from,
                double width) const
    {
        s.setFontSize(from);
        s.setFontSize(s.fitFontSize(t, width));
        text(t, mode, x1, y1, x2, y2);
    }
    void line(double x1, double y1, double x2, double y2) const { s.line(X + x1, Y + y1, X + x2, Y + y2); }
    void rect(double x1, double y1, double x2, double y2) const { s.rect(X + x1, Y + y1, X + x2, Y + y2); }
    // A dotted line; the pen is solid again afterwards.
    void dotted(double x1, double y1, double x2, double y2) const
    {
        s.setPenStyle(platform::PenStyle::Dot);
        line(x1, y1, x2, y2);
        s.setPenStyle(platform::PenStyle::Solid);
    }
};

// The materials block of a trial sheet: the named materials' print names in the rows
// y 3.0 to 3.6 and the proportions Haigo[0 .. GetKotuCount - 1] in y 3.6 to 4.2, in
// columns of 13.5 / max(GetKotuCount, 6) cm from x 2.4.  Names fitted from 10 pt, not
// below 6 pt.
void MaterialRows(ReportRun &r, const At &a, const document::Texts<document::AggregateColumns> &Haigo);
// The width of a material column.
double MaterialColumnWidth(const ReportRun &r);
// The grid of the header boxes the trial sheets share, in the current pen: the rule
// under the mixture row and its three dividers (y 1.4 to 2.6), the rule between the
// materials' names and proportions, the materials' column lines (y 3.0 to 4.2) and the
// rule under the first condition row (y 5.2).
void HeaderGrid(const ReportRun &r, const At &a);

// The page a value routine continues on: a new page in the report font, 12 pt, regular,
// black, with the page frame at the frame pen.
void ContinuationPageWithFrame(ReportRun &r);

// The points of a test chart in ascending X (the pairs' first), by the exchange scheme
// of the test forms: for each position i, every other position j whose X is greater is
// swapped with i.  Equal X keep the order this scheme gives them.
template <typename Pair> void ExchangeSortByX(std::vector<Pair> &p)
{
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && p[j].first > p[i].first)
                std::swap(p[i], p[j]);
}

} // namespace zv::reports::testsheets
