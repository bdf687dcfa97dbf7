#include "labtests/kantaburosiken.h"

#include "document/asfalt.h"
#include "document/designsession.h"
#include "document/lumivex.h"
#include "document/remarks.h"
#include "document/shimei.h"
#include "labtests/marshallsheet.h"
#include "labtests/numbercells.h"
#include "labtests/rironmitudo.h"
#include "labtests/testdate.h"
#include "platform/datetime.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <QPoint>

#include <algorithm>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace zv::labtests {

using namespace kantaburo;
using platform::StringGrid;
using support::FormatFloat;
using support::RoundKeta;
using support::SafeStrToFloat;

namespace {

CantabroSheetSimulation *g_simulation = nullptr;

constexpr platform::BgrColor kLightGreen = platform::gridcolor::rgb(164, 240, 177);

// The columns that style "１" hides.
constexpr int kStyleTwoColumns[] = {colTakasa, colChokkei, colYoseki, colRironMitudo, colMitudo, colKugekiritu};

double num(const StringGrid &g, int col, int row)
{
    return SafeStrToFloat(g.cell(col, row));
}

// A computed value: written when greater than 0, else the cell is emptied.
void put(StringGrid &g, int col, int row, double value, const QString &format)
{
    g.setCell(col, row, value > 0 ? FormatFloat(format, value) : QString());
}

// The quotient, or 0 when the division fails.
double quotient(double a, double b)
{
    return b != 0 ? a / b : 0.0;
}

// The masses before and after the test can pass a thousand grams: they take a thousands
// comma, as the cells take them when typed; no other cell does.
bool massColumn(int col)
{
    return col == colKuchuJyuryo || col == colSikengoKuchu;
}

platform::StoredCommas commasOf(int col)
{
    return massColumn(col) ? platform::StoredCommas::Thousands : platform::StoredCommas::Refused;
}

// One cell as the calculation reads it: a number, missing (empty) or unreadable (a text
// that is no number, the lone "-" included: support::SheetCellHoldsNoNumber).
struct Cell {
    enum class State { Given, Missing, Unreadable };
    State state = State::Missing;
    double v = 0;
    bool given() const { return state == State::Given; }
    bool unreadable() const { return state == State::Unreadable; }
};

// Reads the cells of a grid for KeisanKantaburo and notes those that hold no number.
class PagesCalc {
public:
    PagesCalc(StringGrid &g, QList<QPoint> *unreadable) : m_g(g), m_unreadable(unreadable) {}

    // The cell as its column reads it; one that is no number goes into the findings.
    Cell read(int col, int row) const
    {
        const QString &text = m_g.cell(col, row);
        Cell c;
        if (const platform::StoredNumber n = platform::ReadStoredNumber(text, commasOf(col)); n.isNumber()) {
            c.state = Cell::State::Given;
            c.v = *n.number();
        } else if (support::SheetCellHoldsNoNumber(text, commasOf(col))) {
            c.state = Cell::State::Unreadable;
            if (m_unreadable && !m_unreadable->contains(QPoint(col, row)))
                *m_unreadable << QPoint(col, row);
        }
        return c;
    }

    // The mean of the specimen cells of a column that hold a number, into the result
    // row (emptied when none does); kept when one of them is no number.
    void mean(int col, int page, int decimals, const QString &format)
    {
        int n = 0;
        double sum = 0;
        bool unreadable = false;
        for (int j = 0; j < document::SpecimenCount; ++j) {
            const Cell c = read(col, firstSpecimenRow(page) + j);
            unreadable = unreadable || c.unreadable();
            if (c.given()) {
                sum += c.v;
                ++n;
            }
        }
        if (!unreadable)
            put(m_g, col, resultRow(page), n > 0 ? RoundKeta(decimals, sum / n) : 0.0, format);
    }

private:
    StringGrid &m_g;
    QList<QPoint> *m_unreadable;
};

const QString &F1()
{
    static const QString f = QStringLiteral("0.0");
    return f;
}

const QString &F3()
{
    static const QString f = QStringLiteral("0.000");
    return f;
}

} // namespace

CantabroSheetSimulation::~CantabroSheetSimulation() = default;

CantabroSheetSimulation *cantabroSheetSimulation()
{
    return g_simulation;
}

CantabroSheetSimulation *setCantabroSheetSimulation(CantabroSheetSimulation *simulation)
{
    CantabroSheetSimulation *before = g_simulation;
    g_simulation = simulation;
    return before;
}

void KeisanKantaburo(StringGrid &g, const std::vector<int> &givenVolumes, QList<QPoint> *unreadable)
{
    // Every computed cell is written from its inputs only when all of them are given, and
    // emptied otherwise, so that a deleted value leaves no result behind and a missing
    // one is not read as 0.  One that is no number is not read at all: what follows from
    // it stays as it is.
    const StringGrid::UpdateBatch batch(g);
    PagesCalc calc(g, unreadable);
    for (int i = 0; i < PageCount; ++i) {
        for (int j = 0; j < document::SpecimenCount; ++j) {
            const int r = firstSpecimenRow(i) + j;
            const Cell height = calc.read(colTakasa, r);
            const Cell diameter = calc.read(colChokkei, r);
            const bool givenVolume = std::find(givenVolumes.begin(), givenVolumes.end(), r) != givenVolumes.end();
            if (height.unreadable() || diameter.unreadable()) {
                // The volume stays.
            } else if (height.given() && diameter.given()) {
                const double d = diameter.v;
                const double A = RoundKeta(2, std::numbers::pi * (d / 2) * (d / 2));
                put(g, colYoseki, r, RoundKeta(1, height.v * A), F1());
            } else if (!(givenVolume && diameter.state == Cell::State::Missing)) {
                put(g, colYoseki, r, 0, F1());
            }
            const Cell mass = calc.read(colKuchuJyuryo, r);
            const Cell volume = calc.read(colYoseki, r);
            if (!mass.unreadable() && !volume.unreadable())
                put(g, colMitudo, r, mass.given() && volume.given() ? RoundKeta(3, quotient(mass.v, volume.v)) : 0.0,
                    F3());
            const Cell after = calc.read(colSikengoKuchu, r);
            if (!mass.unreadable() && !after.unreadable())
                put(g, colSonsituryo, r,
                    mass.given() && after.given() ? RoundKeta(1, quotient(mass.v - after.v, mass.v) * 100) : 0.0, F1());
        }
        const int res = resultRow(i);
        calc.mean(colMitudo, i, 3, F3());
        const Cell meanDensity = calc.read(colMitudo, res);
        const Cell theoretical = calc.read(colRironMitudo, res);
        if (!meanDensity.unreadable() && !theoretical.unreadable()) {
            double VV = 0;
            if (meanDensity.given() && theoretical.given() && theoretical.v != 0)
                VV = RoundKeta(1, (1 - meanDensity.v / theoretical.v) * 100);
            put(g, colKugekiritu, res, VV, F1());
        }
        calc.mean(colSonsituryo, i, 1, F1());
    }
}

QList<QPoint> KantaburoUnreadableCells(const StringGrid &grid, const std::vector<int> &givenVolumes)
{
    StringGrid scratch(grid.colCount(), grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            scratch.setCell(c, r, grid.cell(c, r));
    QList<QPoint> cells;
    KeisanKantaburo(scratch, givenVolumes, &cells);
    return cells;
}

KantaburoGraph::KantaburoGraph() : m_canvas(96, 96, platform::CanvasRect{0, 0, 275, 155})
{
    SetBoundsRect(QRect(0, 0, 275, 155));
}

KantaburoSikenLogic::KantaburoSikenLogic(document::TLumivex *doc, QObject *parent) : QObject(parent), m_doc(doc)
{
    m_ss1.setFixedRows(1);
    m_ss1.setFixedCols(1);
    m_ss1.setEditable(true);
    m_ss1.setDefaultRowHeight(20);
    m_ss1.setRowHeight(0, 40);
    const int widths[ColCount] = {40, 55, 55, 55, 55, 72, 55, 55, 55, 75, 55};
    for (int c = 0; c < ColCount; ++c)
        m_ss1.setColWidth(c, widths[c]);
    MakeSS();
    // The masses before and after the test can pass a thousand grams.
    checkNumberCells(m_ss1, [](int col, int) {
        return numberKind(col == kantaburo::colKuchuJyuryo || col == kantaburo::colSikengoKuchu);
    });
}

KantaburoSikenLogic::~KantaburoSikenLogic() = default;

document::TLumivex &KantaburoSikenLogic::doc() const
{
    document::TLumivex *d = m_doc ? m_doc : document::session().CurrentDoc;
    if (!d)
        throw std::logic_error("Cantabro test sheet without a design");
    return *d;
}

document::TIKantaburoSiken &KantaburoSikenLogic::record() const
{
    document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    if (Teion)
        return rec.TeionKantaburoSiken;
    if (Number < 0 || Number >= document::TrialCount)
        throw std::logic_error("Cantabro test sheet of no trial gradation");
    return rec.KantaburoSiken[Number];
}

void KantaburoSikenLogic::setCaption(const QString &caption)
{
    m_caption = caption;
    emit changed();
}

void KantaburoSikenLogic::FormClear()
{
    for (QString *e : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit7, &Edit8, &Edit9, &ComboBox1, &ComboBox2})
        e->clear();
    Memo1.clear();
    m_markedPoints.clear();
    {
        const StringGrid::UpdateBatch batch(m_ss1);
        for (int i = 0; i < PageCount; ++i)
            m_ss1.setCell(colAsRyo, binderRow(i), QString());
        m_ss1.clearTexts(QRect(colTakasa, 1, ColCount - colTakasa, RowCount - 1));
    }
    MakeSS();
    emit changed();
}

void KantaburoSikenLogic::MakeSS()
{
    StringGrid &g = m_ss1;
    const StringGrid::UpdateBatch batch(g);
    g.setAlignment(QRect(0, 0, ColCount, RowCount), StringGrid::Align::Center);
    g.setCell(colAsRyo, 0, QStringLiteral("ﾊﾞｲﾝﾀﾞｰ\n\r量"));
    const QString headings[] = {QStringLiteral("高さ"),     QStringLiteral("直径"),       QStringLiteral("容積"),
                                QStringLiteral("理論密度"), QStringLiteral("空中重量"),   QStringLiteral("密度"),
                                QStringLiteral("空隙率"),   QStringLiteral("試験後空中"), QStringLiteral("損失量")};
    for (int c = colTakasa; c < ColCount; ++c)
        g.setCell(c, 0, headings[c - colTakasa]);
    for (int i = 0; i < PageCount; ++i) {
        const int first = firstSpecimenRow(i);
        g.mergeCells(colAsRyo, first, 1, 2);
        g.mergeCells(colAsRyo, first + 3, 1, 2);
        g.mergeCells(colRironMitudo, first, 1, document::SpecimenCount);
        g.mergeCells(colKugekiritu, first, 1, document::SpecimenCount);
        g.setColor(colAsRyo, binderRow(i), kLightGreen);
        g.setColor(QRect(colAsRyo, resultRow(i), ColCount - colAsRyo, 1), kLightGreen);
        // Typing and the clipboard commands reach the measured cells, the binder content
        // and the stored theoretical density of the result row only: never the merged
        // empty cells, the computed columns or the rest of the result row.
        g.setCellEditable(QRect(colAsRyo, first, 1, document::SpecimenCount + 1), false);
        g.setCellEditable(colAsRyo, binderRow(i), true);
        for (int c : {int(colYoseki), int(colRironMitudo), int(colMitudo), int(colKugekiritu), int(colSonsituryo)})
            g.setCellEditable(QRect(c, first, 1, document::SpecimenCount), false);
        g.setCellEditable(QRect(colAsRyo, resultRow(i), ColCount - colAsRyo, 1), false);
        g.setCellEditable(colRironMitudo, resultRow(i), true);
        g.setClipboardInput(QRect(colRironMitudo, resultRow(i), 1, 1), false);
    }
}

void KantaburoSikenLogic::ApplyStyle()
{
    const StringGrid::UpdateBatch batch(m_ss1);
    for (int c : kStyleTwoColumns) {
        m_ss1.setColHidden(c, !styleTwo());
        if (styleTwo())
            m_ss1.setColWidth(c, c == colRironMitudo ? 70 : 55);
    }
    emit changed();
}

void KantaburoSikenLogic::DrawGraph()
{
    KantaburoGraph &G = m_graph;
    G.ErVLine = true;

    // The pages with a binder content; the markers move with them.
    const std::vector<MeasuredPoint> points = measuredPoints();
    followMeasuredPoints(points);
    const int count = int(points.size());
    G.SetDataCount(count);
    if (count > 0) {
        double largest = 0;
        double smallest = 1000;
        for (const MeasuredPoint &p : points) {
            largest = std::max(largest, p.Y);
            smallest = std::min(smallest, p.Y);
        }
        G.YMax = largest + 1;
        G.YMin = smallest - 1 > 0 ? smallest - 1 : 0;
        G.XMax = points.back().X + 0.2;
        G.XMin = points.front().X - 0.2;
    }
    G.SetOverRange(false);
    for (int i = 0; i < count; ++i) {
        G.PVal[i] = {points[i].X, points[i].Y};
        if (TvalPosX[i] > 0)
            G.TVal[i].X = TvalPosX[i];
        else
            G.TVal[i].X = TvalPosX[i] = points[i].X;
        if (TvalPosY[i] > 0)
            G.TVal[i].Y = TvalPosY[i];
        else
            G.TVal[i].Y = TvalPosY[i] = points[i].Y;
    }
    G.CrossStrPos = 1;
    G.CrossStr = QStringLiteral("カンタブロ");
    if (count > 0) {
        G.LagCheck = false;
        G.Canvas().clearOps();
        try {
            G.DrawLines(G.Canvas(), G.ClientRect());
        } catch (const std::exception &) {
            // The chart is never shown; a drawing error must not stop the sheet.
        }
    }
    if (G.CrossPosX[1] > 0) {
        Edit7 = FormatFloat(F1(), double(G.CrossPosX[1]) / 10000);
        emit changed();
    }
}

std::vector<MeasuredPoint> KantaburoSikenLogic::measuredPoints() const
{
    std::vector<MeasuredPoint> points;
    for (int i = 0; i < PageCount && int(points.size()) < support::TMGraph::MaxPoints; ++i)
        if (KantaburoLossPlotted(m_ss1.cell(colAsRyo, binderRow(i)), m_ss1.cell(colSonsituryo, resultRow(i))))
            points.push_back(
                KantaburoChartPoint(i, m_ss1.cell(colAsRyo, binderRow(i)), m_ss1.cell(colSonsituryo, resultRow(i))));
    sortForChart(points);
    return points;
}

void KantaburoSikenLogic::followMeasuredPoints(const std::vector<MeasuredPoint> &points)
{
    moveMarkers(TvalPosX, TvalPosY, m_markedPoints, points);
    m_markedPoints = points;
}

int KantaburoSikenLogic::SetRironMitudo()
{
    const document::TLumivex &d = doc();
    int written = 0;
    const StringGrid::UpdateBatch batch(m_ss1);
    for (int i = 0; i < PageCount; ++i) {
        const double asRyo = num(m_ss1, colAsRyo, binderRow(i));
        if (!(asRyo > 0))
            continue;
        const double rho = Teion ? GetRironMitudoEx(asRyo, Number) : GetRironMitudo(d, asRyo, Number);
        m_ss1.setCell(colRironMitudo, resultRow(i), FormatFloat(F3(), rho));
        ++written;
    }
    return written;
}

double KantaburoSikenLogic::GetRironMitudoEx(double AsRyo, int /*N*/) const
{
    return labtests::GetRironMitudoEx(doc(), AsRyo);
}

void KantaburoSikenLogic::KantaburoLoadFromDoc()
{
    const document::TLumivex &d = doc();
    const document::TIKantaburoSiken &rec = record();
    m_edit8Visible = Teion || d.Teion;

    Edit1 = rec.Hiduke != 0 ? platform::formatDate(QStringLiteral("yyyy/mm/dd"), rec.Hiduke) : QString();
    ComboBox1 = rec.Sikensya;
    ComboBox2 = rec.BinderName;
    Edit2 = rec.KanetuOndo;
    Edit3 = rec.KongoOndo;
    Edit4 = rec.Kaiten;
    Edit9 = rec.Tukikatame;
    Edit8 = rec.CoreOndo;
    Edit5 = rec.Youto;
    Edit7 = rec.SaisyoAsRyo;
    RadioGroup1 = rec.Yousiki;

    const bool fromDensityTest = !Teion && d.IHaigosekkei.MitudoSiken_Check;
    m_givenVolumes.clear();
    {
        StringGrid &g = m_ss1;
        const StringGrid::UpdateBatch batch(g);
        for (int i = 0; i < PageCount; ++i) {
            const document::TIKantaburoSikenData &p = rec.SikenData[i];
            const int res = resultRow(i);
            g.setCell(colAsRyo, binderRow(i), p.AsRyo);
            for (int j = 0; j < document::SpecimenCount; ++j) {
                const int r = firstSpecimenRow(i) + j;
                g.setCell(colTakasa, r, p.Takasa[j]);
                g.setCell(colChokkei, r, p.Chokkei[j]);
                g.setCell(colYoseki, r, p.Yoseki[j]);
                g.setCell(colKuchuJyuryo, r, p.KuchuJyuryo[j]);
                g.setCell(colMitudo, r, p.Mitudo[j]);
                g.setCell(colSikengoKuchu, r, p.SikengoKuchu[j]);
                g.setCell(colSonsituryo, r, p.Sonsituryo[j]);
            }
            g.setCell(colMitudo, res, p.HeikinMitudo);
            g.setCell(colRironMitudo, res, p.RironMitudo);
            g.setCell(colKugekiritu, res, p.Kugekiritu);
            g.setCell(colSonsituryo, res, p.HeikinSonsituryo);
            if (!fromDensityTest)
                continue;
            // The specimens of the density test of the same gradation.  A specimen
            // measured by caliper gives its diameter; one weighed in water has its mass
            // in water in that column and no diameter, so it gives only its volume.
            const document::TImrsData &m = d.IHaigosekkei.MitudoSiken_Data[Number][i];
            g.setCell(colAsRyo, binderRow(i), m.AsRyo);
            for (int j = 0; j < document::SpecimenCount; ++j) {
                const int r = firstSpecimenRow(i) + j;
                const bool water = StoredSpecimenVolumeMethod(m, j) == VolumeMethod::Water;
                if (water)
                    m_givenVolumes.push_back(r);
                g.setCell(colTakasa, r, m.HeikinAtsu[j]);
                g.setCell(colChokkei, r, water ? QString() : m.SuiChu[j]);
                g.setCell(colYoseki, r, m.Yoseki[j]);
                g.setCell(colKuchuJyuryo, r, m.KuChu[j]);
                g.setCell(colMitudo, r, m.Jitsumitsu[j]);
            }
            g.setCell(colMitudo, res, m.HeikinMitsudo);
            g.setCell(colRironMitudo, res, m.RironMitsudo);
            g.setCell(colKugekiritu, res, m.KugekiRitsu);
        }
    }

    // The stored markers with the points they were placed on: the drawing below takes
    // each to its page's point in the grid, also those of an older test, which kept one
    // for every page with a binder content.
    TvalPosX = rec.GraphPosX;
    TvalPosY = rec.GraphPosY;
    m_markedPoints = KantaburoMarkedPoints(rec);
    // Markers that belong to other pages than the chart's points are an older test's
    // layout (a marker in a slot past the chart's points, or one on the point of a page
    // the chart does not plot).
    const bool olderLayout = m_markedPoints != KantaburoChartPoints(rec);
    for (int k = 0; k < document::TangentCount; ++k) {
        m_graph.CrossPosX[k] = support::TMGraph::ToCrossPos(rec.LinePosX[k]);
        m_graph.CrossPosY[k] = support::TMGraph::ToCrossPos(rec.LinePosY[k]);
    }
    // Loaded in both modes; the decided mix's sheet does not show it and never stores it.
    Memo1 = document::RemarkLines(rec.Bikou);

    ApplyStyle();
    DrawGraph();
    m_readMarkersX = rec.GraphPosX;
    m_readMarkersY = rec.GraphPosY;
    m_placedMarkers.reset();
    if (olderLayout)
        m_placedMarkers = chartMarkers();
    emit changed();
}

std::pair<KantaburoSikenLogic::Markers, KantaburoSikenLogic::Markers> KantaburoSikenLogic::chartMarkers() const
{
    std::pair<Markers, Markers> markers{};
    for (int i = 0; i < document::MarkerCount; ++i) {
        const bool used = i < m_graph.DataCount();
        markers.first[i] = used ? m_graph.TVal[i].X : 0.0;
        markers.second[i] = used ? m_graph.TVal[i].Y : 0.0;
    }
    return markers;
}

void KantaburoSikenLogic::copyMarkers()
{
    std::tie(TvalPosX, TvalPosY) = chartMarkers();
}

void KantaburoSikenLogic::KantaburoSaveToDoc()
{
    // Read first: a date that cannot be read stores nothing.
    const platform::DateTime date = TestDateFromText(Edit1);
    document::TIKantaburoSiken &rec = record();
    copyMarkers();
    // A grid changed without a redraw since: the markers still go with their points.
    followMeasuredPoints(measuredPoints());

    rec.Hiduke = date;
    rec.Sikensya = ComboBox1;
    rec.BinderName = ComboBox2;
    rec.KanetuOndo = Edit2;
    rec.KongoOndo = Edit3;
    rec.CoreOndo = Edit8;
    rec.Kaiten = Edit4;
    rec.Youto = Edit5;
    rec.SaisyoAsRyo = Edit7;
    rec.Tukikatame = Edit9;

    const StringGrid &g = m_ss1;
    for (int i = 0; i < PageCount; ++i) {
        document::TIKantaburoSikenData &p = rec.SikenData[i];
        const int res = resultRow(i);
        p.AsRyo = g.cell(colAsRyo, binderRow(i));
        for (int j = 0; j < document::SpecimenCount; ++j) {
            const int r = firstSpecimenRow(i) + j;
            p.Takasa[j] = g.cell(colTakasa, r);
            p.Chokkei[j] = g.cell(colChokkei, r);
            p.Yoseki[j] = g.cell(colYoseki, r);
            p.KuchuJyuryo[j] = g.cell(colKuchuJyuryo, r);
            p.Mitudo[j] = g.cell(colMitudo, r);
            p.SikengoKuchu[j] = g.cell(colSikengoKuchu, r);
            p.Sonsituryo[j] = g.cell(colSonsituryo, r);
        }
        p.HeikinMitudo = g.cell(colMitudo, res);
        p.RironMitudo = g.cell(colRironMitudo, res);
        p.Kugekiritu = g.cell(colKugekiritu, res);
        p.HeikinSonsituryo = g.cell(colSonsituryo, res);
    }
    const bool markersAsRead = m_placedMarkers && *m_placedMarkers == std::pair(TvalPosX, TvalPosY);
    rec.GraphPosX = markersAsRead ? m_readMarkersX : TvalPosX;
    rec.GraphPosY = markersAsRead ? m_readMarkersY : TvalPosY;
    rec.Yousiki = RadioGroup1;
    for (int k = 0; k < document::TangentCount; ++k) {
        rec.LinePosX[k] = double(m_graph.CrossPosX[k]) / 10000;
        rec.LinePosY[k] = double(m_graph.CrossPosY[k]) / 10000;
    }
    if (!Teion)
        rec.Bikou = document::RemarkText(Memo1);
}

QList<QPoint> KantaburoSikenLogic::unreadableCells() const
{
    QList<QPoint> cells = KantaburoUnreadableCells(m_ss1, m_givenVolumes);
    for (int i = 0; i < PageCount; ++i)
        if (support::SheetCellHoldsNoNumber(m_ss1.cell(colAsRyo, binderRow(i))))
            cells << QPoint(colAsRyo, binderRow(i));
    std::stable_sort(cells.begin(), cells.end(), [](const QPoint &a, const QPoint &b) { return a.y() < b.y(); });
    return cells;
}

QString KantaburoSikenLogic::unreadableMessage() const
{
    return messageNaming(unreadableCells());
}

QString KantaburoSikenLogic::messageNaming(const QList<QPoint> &cells) const
{
    return UnreadableCellsMessage(m_ss1, cells, [this](int col, int row) { return headedCellName(m_ss1, col, row); });
}

void KantaburoSikenLogic::tellUnreadable(const QList<QPoint> &cells)
{
    m_told = cells;
    const QString text = messageNaming(cells);
    if (!text.isEmpty())
        platform::showInformation(text);
}

void KantaburoSikenLogic::recalculate()
{
    keisan();
    DrawGraph();
    // The cells a calculation meets are those named when the sheet was shown, or fewer
    // once the user has typed numbers over them (typing takes numbers only): they are
    // named again only when one was not named before.
    const QList<QPoint> cells = unreadableCells();
    if (std::any_of(cells.begin(), cells.end(), [this](const QPoint &c) { return !m_told.contains(c); }))
        tellUnreadable(cells);
}

void KantaburoSikenLogic::formShown()
{
    FormClear();
    KantaburoLoadFromDoc();
    tellRironMitudoNotice(doc());
    tellUnreadable(unreadableCells());
}

void KantaburoSikenLogic::nextCommand()
{
    tellUnreadable(unreadableCells());
    KantaburoSaveToDoc();
}

void KantaburoSikenLogic::editingDone()
{
    recalculate();
}

void KantaburoSikenLogic::enterPressed()
{
    if (SetRironMitudo() > 0)
        recalculate();
}

void KantaburoSikenLogic::pageChanged(int page)
{
    m_page = std::clamp(page, 1, PageCount);
    m_topRow = 6 * m_page - 5;
    m_ss1.setCurrentCell(colAsRyo, 6 * m_page - 3);
    emit changed();
}

void KantaburoSikenLogic::styleChanged(int index)
{
    RadioGroup1 = index;
    ApplyStyle();
}

void KantaburoSikenLogic::gridCommandDone(GridCommand command)
{
    if (command == GridCommand::Copy)
        return;
    recalculate();
}

QString KantaburoSikenLogic::copyCommand()
{
    const QString text = m_ss1.selectionText();
    gridCommandDone(GridCommand::Copy);
    return text;
}

QString KantaburoSikenLogic::cutCommand()
{
    const QString text = m_ss1.cutSelection();
    gridCommandDone(GridCommand::Cut);
    return text;
}

void KantaburoSikenLogic::pasteCommand(const QString &clipboard)
{
    m_ss1.pasteAtEverySelectedCell(clipboard);
    gridCommandDone(GridCommand::Paste);
}

void KantaburoSikenLogic::deleteCommand()
{
    m_ss1.clearSelectionCells();
    gridCommandDone(GridCommand::Delete);
}

void KantaburoSikenLogic::simulationCommand()
{
    if (CantabroSheetSimulation *sim = cantabroSheetSimulation())
        sim->show(*this);
}

void KantaburoSikenLogic::formClosed()
{
    if (CantabroSheetSimulation *sim = cantabroSheetSimulation())
        sim->close();
}

QStringList KantaburoSikenLogic::testerItems() const
{
    return document::TShimei().MakeList();
}

QStringList KantaburoSikenLogic::binderItems() const
{
    return document::TAsfalt().MakeList();
}

void KantaburoSikenLogic::tangentCommand(int point)
{
    copyMarkers();
    if (!m_graph.LineMode) {
        cpos = std::clamp(point, 0, document::TangentCount - 1);
        m_graph.LineMode = true;
    } else {
        m_graph.LineMode = false;
    }
}

void KantaburoSikenLogic::placeTangentPoint(double X, double Y)
{
    if (!m_graph.LineMode)
        return;
    m_graph.CrossPosX[cpos] = support::TMGraph::ToCrossPos(X);
    m_graph.CrossPosY[cpos] = support::TMGraph::ToCrossPos(Y);
    DrawGraph();
}

void KantaburoSikenLogic::clearTangentsCommand()
{
    m_graph.CrossPosX.fill(0);
    m_graph.CrossPosY.fill(0);
    DrawGraph();
}

void KantaburoSikenLogic::graphDoubleClicked()
{
    for (int i = 0; i < m_graph.DataCount(); ++i) {
        TvalPosX[i] = m_graph.PVal[i].X;
        TvalPosY[i] = m_graph.PVal[i].Y;
        m_graph.TVal[i] = m_graph.PVal[i];
    }
    copyMarkers();
    DrawGraph();
}

} // namespace zv::labtests
