/*
 * Draws one section of the report: a table of material properties, a chart of gradation curves
 * below it and the remark below that. The drawing routine first collects a column of texts for
 * each named material, then prints those columns into a grid whose height follows the number of
 * sieves in the standard. The chart goes back to the document itself, through a row number for
 * each material. Table, captions and figure title are drawn through a surface shifted to the
 * section's origin, while chart and remark use sheet positions. The routine that reports the
 * section's end uses the same table height and remark offset, so both must change together.
 */
#include "reports/design/zairyoseijosheet.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "reports/design/gradationparts.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "support/textvalues.h"

#include <algorithm>
#include <cmath>

namespace zv::reports {

using namespace gradation_detail;

namespace {

// A remark line whose bottom would pass this goes to a new page.
constexpr double kRemarkPageEnd = PageFrameBottom - 0.1;

// The chart of the preview component ends at most 8.6 cm below the table (the
// whole-centimetre shift rule), the own preview's at 8.0; the remark follows at 9.0.
constexpr double kChartBottom = 8.6;
constexpr double kRemarkTop = 9.0;

// The sieve rows of the table: at least one (a standard without a listed sieve leaves
// one blank row).
int sieveRows(const SieveColumns &cols)
{
    return std::max(1, cols.count());
}

double tableBottom(const SieveColumns &cols)
{
    return 2.4 + 0.4 * (sieveRows(cols) + 13);
}

// The texts of rows F .. F+12 of one material column.
struct ColumnValues {
    QString name;
    // Points into the document and owns nothing, so the document must outlive the column.
    const Gradation *ryudo = nullptr;
    // Index i is printed in table row F + i: 0 to 2 the densities, 3 to 10 the test values, 11 and
    // 12 origin and supplier. An entry left empty comes out as a dash.
    std::array<QString, 13> rows;
    double row10Size = 8; // the size row F+10 starts from
};

QString orDash(const QString &v)
{
    return v.isEmpty() ? QStringLiteral("-") : v;
}

// The chart's material rows: 0 .. 6 the new aggregates, 7 and 8 the stone powders, 9 the
// pigment, 10 none.
const Gradation *chartGradation(const document::TLumivex &doc, int row)
{
    // The second stone powder is row 8, Ishiko[1]. A null result makes the caller feed dashes to
    // the chart.
    if (row >= 0 && row <= 6)
        return &doc.Shinkotsuzai[std::size_t(row)].RyudoD;
    if (row == 7 || row == 8)
        return &doc.Ishiko[std::size_t(row - 7)].RyudoD;
    if (row == 9)
        return &doc.Ganryo.RyudoD;
    return nullptr;
}

} // namespace

// Adds up the remark lines as if they all stood on one page; the jump back to the top of a new
// page is not followed here. Three lines end at Y + B + 9.0 + 1.2.
double SitunaiHaigoBottom(const ReportRun &r, double Y)
{
    const SieveColumns cols(r.Doc.RKikaku);
    const double B = tableBottom(cols);
    const auto lines = document::RemarkLines(r.Doc.IHaigosekkei.SiyouZairyoBikou).size();
    if (lines == 0)
        return Y + B + kChartBottom;
    return Y + B + kRemarkTop + 0.4 * double(lines);
}

void PrintHaisuiseiSitunaiHaigo(ReportRun &r, int N1, int N2, int N3, double X, double Y)
{
    SheetSurface &s = r.PL;
    const document::TLumivex &doc = r.Doc;
    const double x0 = X - 0.5;
    // The table and its captions in their own coordinates.
    OffsetSurface t(s, x0, Y);

    const SieveColumns cols(doc.RKikaku);
    const int F = sieveRows(cols);
    const double B = tableBottom(cols);
    // Row 0 is the first sieve row, and rowTop(F + 13) equals B, the bottom of the frame.
    auto rowTop = [](int row) { return 2.4 + 0.4 * row; };
    // A cell of a row from x1 to x2.
    auto cell = [&](double x1, int row, double x2) { return Box{x1, rowTop(row), x2, rowTop(row) + 0.4}; };

    s.setFontName(r.Ctx.Fontmei);
    t.setFontSize(10);
    t.text(QString::number(N1) + QStringLiteral("） 骨材性状"), Align::Left, {0.7, 0, 3.5, 0.4});
    t.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　使用材料の物理性状"), Align::Centre,
           {0, 0.4, 17.0, 0.8});

    // The grid.
    t.setPenWidth(pens::Frame);
    t.rect(1.2, 1.2, 16.5, B);
    t.setPenWidth(pens::Divider);
    t.line(3.9, 1.2, 3.9, B);
    t.line(1.2, 2.4, 16.5, 2.4);
    t.line(1.2, rowTop(F + 10), 16.5, rowTop(F + 10));
    t.setPenWidth(pens::FineGrid);
    t.line(1.2, 1.2, 3.9, 2.4);
    t.line(3.9, 1.6, 16.5, 1.6);
    // Lines between sieves and between densities start at 1.9, leaving the strip from 1.2 free for
    // the upright caption. No line is drawn at F + 12, because origin and supplier share one label
    // cell.
    for (int i = 1; i <= F + 11; ++i) {
        const bool inner = i < F || i == F + 1 || i == F + 2;
        t.line(inner ? 1.9 : 1.2, rowTop(i), 16.5, rowTop(i));
    }
    t.line(1.9, 2.4, 1.9, rowTop(F + 3));
    // At least five columns share the 12.6 cm right of the labels: five are 2.52 cm wide, seven
    // 1.8 cm.
    const int K = std::max(GetKotuCount(r), 5);
    const double w = 12.6 / K;
    for (int i = 1; i <= K; ++i)
        t.line(3.9 + i * w, 1.6, 3.9 + i * w, B);

    // Labels.
    {
        FontSizeGuard keep(t);
        const QString group = QStringLiteral("通過重量百分率％");
        // The caption runs down the strip, so its size is fitted to the height of the sieve rows,
        // 0.4 × F.
        t.setFontSize(t.fitFontSize(group, 0.4 * F));
        t.wrappedText(group, Align::Centre, {1.2, 2.4, 1.9, rowTop(F)}, 1);
    }
    t.setFontSize(10);
    t.text(QStringLiteral("項  目"), Align::Left, {1.2, 1.8, 3.9, 2.2});
    t.text(QStringLiteral("骨  材"), Align::Right, {1.2, 1.3, 3.9, 1.7});
    t.text(QStringLiteral("産地・納入者"), Align::Centre, {1.2, rowTop(F + 11), 3.9, B});
    // This switch changes the second density label and blanks the third; the aggregates' third
    // density below must turn into a dash with it.
    const bool pma = OvenDryDensities();
    const QString densityLabels[3] = {QStringLiteral("見掛"), pma ? QStringLiteral("絶乾") : QStringLiteral("表乾"),
                                      pma ? QString() : QStringLiteral("かさ")};
    for (int i = 0; i < 3; ++i)
        t.text(densityLabels[i], Align::Spread, {2.0, rowTop(F + i), 3.8, rowTop(F + i) + 0.4});
    const char *testLabels[8] = {"吸水率(％)",     "最大密度",   "抽出アス量(％)",       "旧アス針入度",
                                 "洗い損失量(％)", "安定性(％)", "ロサンゼルス減量(％)", "細長扁平石含有量(％)"};
    for (int i = 0; i < 8; ++i)
        fitText(t, QString::fromUtf8(testLabels[i]), cell(1.25, F + 3 + i, 3.85), Align::Spread, 10, 2.7);
    int row = 0;
    // e indexes the gradation entries and row counts the printed lines. They differ when the
    // standard leaves out a sieve, so the value loop below has to walk the same list in the same
    // order.
    for (int e : cols) {
        fitText(t, support::GetFuruiName(e + 1), cell(2.0, row, 3.8), Align::Centre, 10, 1.8);
        ++row;
    }

    // The material columns.
    std::vector<ColumnValues> columns;
    auto addStonePowder = [&](const document::TIshiko &m) {
        if (m.ZairyoName().isEmpty())
            return;
        ColumnValues c{m.PrintName, &m.RyudoD, {}, 8};
        // Assigning the braced list resets the entries it does not name, so origin and supplier
        // must be set after it. The moisture entry carries its prefix and therefore never turns
        // into a dash.
        c.rows = {m.Shikenchi[0], QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("(水分)") + m.Shikenchi[1]};
        c.rows[11] = m.Sanchi;
        c.rows[12] = m.Nonyusya;
        columns.push_back(c);
    };
    addStonePowder(doc.Ishiko[0]);
    addStonePowder(doc.Ishiko[1]);
    if (!doc.Ganryo.ZairyoName().isEmpty()) {
        const document::TGanryo &m = doc.Ganryo;
        ColumnValues c{m.PrintName, &m.RyudoD, {}, 8};
        // The pigment's second test value belongs to the third density row, not to the second.
        c.rows = {m.Shikenchi[0], QStringLiteral("-"), m.Shikenchi[1]};
        c.rows[11] = m.Sanchi;
        c.rows[12] = m.Nonyusya;
        columns.push_back(c);
    }
    // Columns run 4, 5, 6 and then 0 to 3, unlike the chart, which takes the aggregates in index
    // order.
    for (int i : {4, 5, 6, 0, 1, 2, 3}) {
        const document::TShinkotsuzai &m = doc.Shinkotsuzai[std::size_t(i)];
        if (m.ZairyoName().isEmpty())
            continue;
        ColumnValues c{m.PrintName, &m.RyudoD, {}, 10};
        // The four empty entries, rows 4 to 7, are printed as dashes.
        c.rows = {m.Shikenchi[0], m.Shikenchi[1], pma ? QStringLiteral("-") : m.Shikenchi[2],
                  m.Shikenchi[3], QString(),      QString(),
                  QString(),      QString(),      m.Shikenchi[4],
                  m.Shikenchi[5], m.Shikenchi[6], m.Sanchi,
                  m.Nonyusya};
        columns.push_back(c);
    }
    // Columns past K are not drawn, and grid columns without a material stay blank.
    for (std::size_t j = 0; j < columns.size() && int(j) < K; ++j) {
        const ColumnValues &c = columns[j];
        const double L = 3.9 + j * w;
        const double Rt = L + w;
        fitText(t, c.name, {L, 1.6, Rt, 2.4}, Align::Centre, 10, w - 0.1);
        int k = 0;
        for (int e : cols) {
            const QString &v = (*c.ryudo)[std::size_t(e)];
            // A missing sieve value leaves its cell blank, whereas a missing property gets a dash.
            if (!v.isEmpty())
                fitText(t, v, cell(L, k, Rt), Align::Centre, 10, w - 0.1);
            ++k;
        }
        for (int i = 0; i < 10; ++i)
            fitText(t, orDash(c.rows[std::size_t(i)]), cell(L, F + i, Rt), Align::Centre, 10, w - 0.1);
        fitText(t, orDash(c.rows[10]), cell(L, F + 10, Rt), Align::Centre, c.row10Size, w);
        for (int i = 11; i <= 12; ++i)
            fitText(t, orDash(c.rows[std::size_t(i)]), cell(L, F + i, Rt), Align::Centre, 8, w);
    }
    // The heading spans all columns in use, powders and pigment included. Three of five columns
    // end at 3.9 + 3 × 2.52 = 11.46.
    const int J = std::min(int(columns.size()), K);
    if (J > 0) {
        t.line(3.9 + J * w, 1.2, 3.9 + J * w, 1.6);
        fitText(t, QStringLiteral("新骨材"), {3.9, 1.2, 3.9 + J * w, 1.6}, Align::Centre, 10, w - 0.1);
    }

    // The figure.
    s.setPenColor(platform::clBlack);
    s.setFontSize(10);
    t.text(QStringLiteral("図－") + QString::number(N3) + QStringLiteral("　使用材料の粒度曲線図"), Align::Centre,
           {2.0, B + 0.5, 15.8, B + 1.0});
    // The preview component's chart is placed on the paper by whole centimetres of the
    // shifts; the own preview's lies where the rest of the sheet lies.
    const double a = std::trunc((support::SafeStrToInt(r.Ctx.ShiftRight) + 20) / 10.0);
    const double b = std::trunc((support::SafeStrToInt(r.Ctx.ShiftDown) + 20) / 10.0);
    // The order here is top, left, right, bottom, unlike the x, y pairs given to deviceRect.
    const std::array<float, 4> paperCm{float(Y + B + 1.0 + b), float(x0 + 1.0 + a), float(x0 + 14.5 + a),
                                       float(Y + B + 7.6 + b)};
    const ChartTarget target{paperCm, s.deviceRect(x0 + 2.0, Y + B + 1.0, x0 + 15.8, Y + B + 8.0)};
    s.setPenStyle(platform::PenStyle::Solid);
    auto curve = [&](int material, bool noFill) {
        const Gradation *g = chartGradation(doc, material);
        const support::RyudoData data =
            chartData(doc, PanEntry, [&](int e) { return g ? (*g)[std::size_t(e)] : QStringLiteral("-"); });
        drawBandChart(s, data, target, noFill, pens::Divider, platform::clBlack);
        s.setFontColor(platform::clBlack);
        s.setFontSize(10);
    };
    // The only pass with noFill false comes first, so whatever it paints lies beneath the curves.
    // The loop then draws this powder again along with the others.
    curve(7, false);
    for (int m = 0; m <= 10; ++m)
        curve(m, true);

    // The remark, continued on a new framed page where a line would pass the page's end.
    s.setFontSize(10);
    const QStringList lines = document::RemarkLines(doc.IHaigosekkei.SiyouZairyoBikou);
    double y = Y + B + kRemarkTop;
    for (const QString &l : lines) {
        // Uses sheet positions, since y starts again at 0.5 on a new page whatever Y was. The font
        // size is set again after the page frame is drawn.
        if (y + 0.4 > kRemarkPageEnd) {
            s.newPage();
            DrawPageFrame(r);
            s.setFontSize(10);
            y = 0.5;
        }
        s.text(l, Align::Left, x0 + 1.0, y, remarkRight(), y + 0.4);
        y += 0.4;
    }
}

} // namespace zv::reports
