#include "labtests/dareshiken.h"

#include "document/asfalt.h"
#include "document/lumivex.h"
#include "document/remarks.h"
#include "document/shimei.h"
#include "labtests/daremarkers.h"
#include "labtests/numbercells.h"
#include "labtests/testdate.h"
#include "platform/error.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace zv::labtests {

using platform::FormatFloat;
using platform::StringGrid;
using support::CleanStrToFloat;
using support::TMGraph;

namespace {

constexpr platform::BgrColor kLightGreen = platform::gridcolor::rgb(128, 255, 128);
constexpr platform::BgrColor kPaleCyan = platform::gridcolor::rgb(196, 255, 255);

// DareSiken[N] of a design (const or not); a wrong index is a programming error.
template <class Doc> auto &recordOf(Doc &GZ, int N)
{
    if (N < 0 || N >= document::TrialCount)
        throw std::out_of_range("drain-down sheet: gradation index out of range");
    return GZ.IHaigosekkei.DareSiken[size_t(N)];
}

// The six texts of one grid column (specimens 0 to 4, then the mean) in the record.
using Column6 = document::Texts<6> document::TIDareSikenData::*;
constexpr std::pair<int, Column6> kRecordColumns[] = {
    {DareShikenLogic::ColUkezara, &document::TIDareSikenData::Ukezara},
    {DareShikenLogic::ColUkePlusSiryo, &document::TIDareSikenData::UkePlusSiryo},
    {DareShikenLogic::ColSiryo, &document::TIDareSikenData::Siryo},
    {DareShikenLogic::ColBat, &document::TIDareSikenData::Bat},
    {DareShikenLogic::ColZanryu, &document::TIDareSikenData::Zanryu},
    {DareShikenLogic::ColDare, &document::TIDareSikenData::Dare},
};

bool onlyLeftButton(const support::TShiftState &s)
{
    return s.Left && !s.Right && !s.Middle && !s.Shift && !s.Ctrl && !s.Alt;
}

} // namespace

QString DareShikenLogic::remarkCaption()
{
    return QStringLiteral("【備考】（報告書に印刷されるのは%1行までです）").arg(PrintedRemarkLines);
}

DareShikenLogic::DareShikenLogic(SheetGraph &graph, QObject *parent)
    : QObject(parent), m_graph(graph), m_grid(ColCount, RowCount)
{
    m_grid.setFixedRows(2);
    m_grid.setFixedCols(1);
    m_grid.setEditable(true);
    m_grid.setDefaultRowHeight(18);
    m_grid.setAlignmentProvider(
        [](int, int row) { return row < 2 ? StringGrid::Align::Center : StringGrid::Align::Right; });
    MakeSS();
    // The caption "平均" of each page's mean row is the only text the user can type over;
    // the masses ① to ⑤ can pass a thousand grams, the binder content and the loss rate
    // cannot.
    checkNumberCells(m_grid, [](int col, int row) {
        if (col == ColAsRyo && row >= firstRow(0) && row == averageRow((row - firstRow(0)) / 6))
            return support::CellKind::Text;
        return numberKind(col >= ColUkezara && col <= ColZanryu);
    });
}

DareShikenLogic::~DareShikenLogic() = default;

double DareShikenLogic::num(int col, int row) const
{
    return CleanStrToFloat(m_grid.cell(col, row));
}

bool DareShikenLogic::given(int col, int row) const
{
    // A text that holds no number ("abc", "1319,9" with a comma for the point) is no
    // value: a result is not worked out from it as from 0.
    return platform::ReadLenientNumber(m_grid.cell(col, row)).isNumber();
}

void DareShikenLogic::FormShow(const document::TLumivex &GZ)
{
    FormClear();
    DareLoadFromDoc(GZ, Number);
    DrawGraph();
}

void DareShikenLogic::FormClear()
{
    m_boxes = DareShikenBoxes{};
    m_zeroMass.clear();
    m_markedPoints.clear();
    m_grid.clearTexts(
        QRect(m_grid.fixedCols(), m_grid.fixedRows(), ColCount - m_grid.fixedCols(), RowCount - m_grid.fixedRows()));
    MakeSS();
    emit boxesChanged();
}

void DareShikenLogic::MakeSS()
{
    StringGrid::UpdateBatch batch(m_grid);
    m_grid.setColWidth(ColNo, 20);
    for (int c = ColUkezara; c <= ColDare; ++c)
        m_grid.setColWidth(c, 85);
    for (int r = 2; r < RowCount; ++r)
        m_grid.setCell(ColNo, r, QString::number(r - 1));

    m_grid.mergeCells(ColNo, 0, 1, 2);
    m_grid.mergeCells(ColAsRyo, 0, 1, 2);
    m_grid.setCell(ColAsRyo, 0, QStringLiteral("\r\rﾊﾞｲﾝﾀﾞ量"));
    static const char16_t *const numbers[] = {u"①", u"②", u"③", u"④", u"⑤", u"⑥"};
    static const char16_t *const headings[] = {u"試験前容器", u"容器+試料", u"試料質量",
                                               u"試験後容器", u"残留質量",  u"損失率"};
    for (int k = 0; k < 6; ++k) {
        m_grid.setCell(ColUkezara + k, 0, QString::fromUtf16(numbers[k]));
        m_grid.setCell(ColUkezara + k, 1, QString::fromUtf16(headings[k]));
    }
    m_grid.setRowHeight(1, 35);

    for (int i = 0; i < PageCount; ++i) {
        const int first = firstRow(i), avg = averageRow(i);
        m_grid.mergeCells(ColAsRyo, first, 1, SpecimenCount);
        m_grid.setCell(ColAsRyo, avg, QStringLiteral("平均"));
        m_grid.setColor(ColAsRyo, first, kLightGreen);
        m_grid.setColor(QRect(ColUkezara, avg, 6, 1), kLightGreen);
        for (int r = first; r < avg; ++r) {
            m_grid.setColor(ColSiryo, r, kPaleCyan);
            m_grid.setColor(ColZanryu, r, kPaleCyan);
            m_grid.setColor(ColDare, r, kPaleCyan);
        }
        // Typing and the clipboard commands reach the measured cells and the binder
        // content only: the computed columns and the mean row are the sheet's own.
        for (int c : {int(ColSiryo), int(ColZanryu), int(ColDare)})
            m_grid.setCellEditable(QRect(c, first, 1, SpecimenCount), false);
        m_grid.setCellEditable(QRect(ColAsRyo, avg, ColCount - ColAsRyo, 1), false);
    }
}

void DareShikenLogic::Keisan()
{
    StringGrid::UpdateBatch batch(m_grid);
    m_zeroMass.clear();
    const auto filled = [this](int col, int row) { return given(col, row); };
    for (int i = 0; i < PageCount; ++i) {
        for (int j = 0; j < SpecimenCount; ++j) {
            const int r = firstRow(i) + j;
            // Each computed cell is written from its inputs only when all of them are
            // given, and emptied otherwise: a deleted mass must not leave a result
            // behind, nor may a missing one count as 0.
            const bool mass = filled(ColUkezara, r) && filled(ColUkePlusSiryo, r);
            m_grid.setCell(ColSiryo, r,
                           mass ? FormatFloat(QStringLiteral("%1.1f"), num(ColUkePlusSiryo, r) - num(ColUkezara, r))
                                : QString());
            const bool residue = filled(ColUkezara, r) && filled(ColBat, r);
            m_grid.setCell(ColZanryu, r,
                           residue ? FormatFloat(QStringLiteral("%1.1f"), num(ColBat, r) - num(ColUkezara, r))
                                   : QString());
            if (!mass || !residue) {
                m_grid.setCell(ColDare, r, QString());
                continue;
            }
            // The mass as the cell shows it: a difference below 0.05 reads 0 and cannot
            // be divided by.
            const double sample = num(ColSiryo, r);
            if (sample == 0) {
                m_grid.setCell(ColDare, r, QString());
                m_zeroMass.push_back(DareZeroMass{i, j});
                continue;
            }
            m_grid.setCell(ColDare, r, FormatFloat(QStringLiteral("%1.2f"), num(ColZanryu, r) / sample * 100));
        }
    }

    // The mean of each page over the specimens that have a positive sample mass and a
    // loss rate: a row left empty between entered ones does not count, and an entered row
    // below it is not left out.  A page without any has an empty mean row.
    for (int i = 0; i < PageCount; ++i) {
        int n = 0;
        double s = 0;
        for (int j = 0; j < SpecimenCount; ++j) {
            const int r = firstRow(i) + j;
            if (num(ColSiryo, r) > 0 && filled(ColDare, r)) {
                ++n;
                s += num(ColDare, r);
            }
        }
        const int avg = averageRow(i);
        for (int c = ColUkezara; c < ColDare; ++c)
            m_grid.setCell(c, avg, QString());
        m_grid.setCell(ColDare, avg, n > 0 ? FormatFloat(QStringLiteral("%1.2f"), s / n) : QString());
    }
    emit calculated();
}

void DareShikenLogic::DrawGraph()
{
    TMGraph &g = graph();
    g.ErVLine = true;

    // The pages that have a binder content, in chart order; the markers move with them.
    const std::vector<MeasuredPoint> pts = measuredPoints();
    followMeasuredPoints(pts);
    const int count = int(pts.size());
    g.SetDataCount(count);

    double maxY = 0, minY = 1000;
    for (const MeasuredPoint &p : pts) {
        maxY = std::max(maxY, p.Y);
        minY = std::min(minY, p.Y);
    }

    if (count > 0) {
        g.YMax = maxY + 1;
        g.YMin = minY - 1 > 0 ? minY - 1 : 0;
        g.XMax = pts.back().X + 0.5;
        g.XMin = pts.front().X - 0.5;
        g.SetOverRange(false);
    }
    for (int i = 0; i < count; ++i) {
        g.PVal[size_t(i)] = support::TGraphPoint{pts[size_t(i)].X, pts[size_t(i)].Y};
        if (m_tvalPosX[size_t(i)] > 0) {
            g.TVal[size_t(i)].X = m_tvalPosX[size_t(i)];
        } else {
            m_tvalPosX[size_t(i)] = pts[size_t(i)].X;
            g.TVal[size_t(i)].X = pts[size_t(i)].X;
        }
        if (m_tvalPosY[size_t(i)] > 0) {
            g.TVal[size_t(i)].Y = m_tvalPosY[size_t(i)];
        } else {
            m_tvalPosY[size_t(i)] = pts[size_t(i)].Y;
            g.TVal[size_t(i)].Y = pts[size_t(i)].Y;
        }
    }
    g.SetDataCount(count);
    g.CrossStrPos = 1;
    g.CrossStr = QStringLiteral("ダレ");

    platform::Canvas &cv = m_graph.canvas();
    if (count > 0) {
        g.LagCheck = false;
        try {
            g.DrawLines(cv, m_graph.clientRect());
        } catch (const std::exception &) {
            // A chart that cannot be drawn leaves the sheet usable.
        }
    } else {
        // No page to plot: the chart is emptied rather than left showing former points.
        cv.setBrush(platform::CanvasBrush{platform::clWhite, platform::BrushStyle::Solid});
        cv.fillRect(m_graph.clientRect());
    }

    if (g.CrossPosX[Intersection] > 0) {
        m_boxes.SaitekiAsRyo = FormatFloat(QStringLiteral("%1.1f"), double(g.CrossPosX[Intersection]) / 10000.0);
        emit boxesChanged();
    }
}

std::vector<MeasuredPoint> DareShikenLogic::measuredPoints() const
{
    std::vector<MeasuredPoint> pts;
    for (int i = 0; i < PageCount; ++i)
        if (DarePlotted(m_grid.cell(ColAsRyo, firstRow(i)), m_grid.cell(ColDare, averageRow(i))))
            pts.push_back(MeasuredPoint{i, num(ColAsRyo, firstRow(i)), num(ColDare, averageRow(i))});
    sortForChart(pts);
    return pts;
}

void DareShikenLogic::followMeasuredPoints(const std::vector<MeasuredPoint> &points)
{
    moveMarkers(m_tvalPosX, m_tvalPosY, m_markedPoints, points);
    m_markedPoints = points;
}

void DareShikenLogic::Recalc()
{
    Keisan();
    DrawGraph();
}

void DareShikenLogic::DareLoadFromDoc(const document::TLumivex &GZ, int N)
{
    const document::TIDareSiken &D = recordOf(GZ, N);
    m_boxes.Hiduke = D.Hiduke != 0 ? platform::formatDate(QStringLiteral("yyyy/mm/dd"), D.Hiduke) : QString();
    m_boxes.Sikensya = D.Sikensya;
    m_boxes.BinderName = D.BinderName;
    m_boxes.KanetuOndo = D.KanetuOndo;
    m_boxes.KongoOndo = D.KongoOndo;
    m_boxes.YoujoOndo = D.YoujoOndo;
    m_boxes.Youto = D.Youto;
    m_boxes.YoujoJikan = D.YoujoJikan;
    // The stored optimum is shown; DrawGraph replaces it by the intersection when one is
    // placed, so a value typed by hand is not lost at the next showing.
    m_boxes.SaitekiAsRyo = D.SaitekiAsRyo;

    {
        StringGrid::UpdateBatch batch(m_grid);
        for (int i = 0; i < PageCount; ++i) {
            const document::TIDareSikenData &P = D.SikenData[size_t(i)];
            m_grid.setCell(ColAsRyo, firstRow(i), P.AsRyo);
            for (const auto &[col, member] : kRecordColumns)
                for (int j = 0; j < 6; ++j)
                    m_grid.setCell(col, firstRow(i) + j, (P.*member)[size_t(j)]);
        }
    }
    for (int i = 0; i < PageCount; ++i) {
        m_tvalPosX[size_t(i)] = D.GraphPosX[size_t(i)];
        m_tvalPosY[size_t(i)] = D.GraphPosY[size_t(i)];
    }
    // The markers of a test written when a page whose values are no number had one too
    // are taken to their pages.
    m_markedPoints = DareMarkedPoints(D);
    TMGraph &g = graph();
    for (int k = 0; k < document::TangentCount; ++k) {
        g.CrossPosX[size_t(k)] = TMGraph::ToCrossPos(D.LinePosX[size_t(k)]);
        g.CrossPosY[size_t(k)] = TMGraph::ToCrossPos(D.LinePosY[size_t(k)]);
    }
    m_boxes.Bikou = document::RemarkLines(D.Bikou);
    emit boxesChanged();
}

void DareShikenLogic::DareSaveToDoc(document::TLumivex &GZ, int N)
{
    document::TIDareSiken &D = recordOf(GZ, N);
    copyMarkers();
    // A grid changed without a redraw since: the markers still go with their points.
    followMeasuredPoints(measuredPoints());
    D.Hiduke = TestDateFromText(m_boxes.Hiduke);
    D.Sikensya = m_boxes.Sikensya;
    D.BinderName = m_boxes.BinderName;
    D.KanetuOndo = m_boxes.KanetuOndo;
    D.KongoOndo = m_boxes.KongoOndo;
    D.YoujoOndo = m_boxes.YoujoOndo;
    D.Youto = m_boxes.Youto;
    D.YoujoJikan = m_boxes.YoujoJikan;
    D.SaitekiAsRyo = m_boxes.SaitekiAsRyo;
    for (int i = 0; i < PageCount; ++i) {
        document::TIDareSikenData &P = D.SikenData[size_t(i)];
        P.AsRyo = m_grid.cell(ColAsRyo, firstRow(i));
        for (const auto &[col, member] : kRecordColumns)
            for (int j = 0; j < 6; ++j)
                (P.*member)[size_t(j)] = m_grid.cell(col, firstRow(i) + j);
        D.GraphPosX[size_t(i)] = m_tvalPosX[size_t(i)];
        D.GraphPosY[size_t(i)] = m_tvalPosY[size_t(i)];
    }
    const TMGraph &g = graph();
    for (int k = 0; k < document::TangentCount; ++k) {
        D.LinePosX[size_t(k)] = double(g.CrossPosX[size_t(k)]) / 10000.0;
        D.LinePosY[size_t(k)] = double(g.CrossPosY[size_t(k)]) / 10000.0;
    }
    D.Bikou = document::RemarkText(m_boxes.Bikou);
}

void DareShikenLogic::NextCommand(document::TLumivex &GZ)
{
    // An unreadable date, an optimum binder content the typed-number rule refuses and a
    // wrong index fail before the tester file is written.
    TestDateFromText(m_boxes.Hiduke);
    const QString optimum =
        support::TypedNumberText(m_boxes.SaitekiAsRyo, QStringLiteral("最適アスファルト量"), support::Commas::Refused);
    recordOf(GZ, Number);
    if (optimum != m_boxes.SaitekiAsRyo) {
        m_boxes.SaitekiAsRyo = optimum;
        emit boxesChanged();
    }
    // The tester's file is written only when it does not hold the tester yet: passing the
    // sheet again with the same tester leaves it alone.
    document::TShimei tester;
    tester.setShimei(m_boxes.Sikensya);
    tester.PutDataIfChanged();
    DareSaveToDoc(GZ, Number);
}

QString DareShikenLogic::statusText() const
{
    QStringList parts;
    if (!m_zeroMass.empty()) {
        QStringList where;
        for (const DareZeroMass &z : m_zeroMass)
            where << QStringLiteral("%1ページの%2番").arg(z.page + 1).arg(z.specimen + 1);
        parts << QStringLiteral("試料質量が0のため損失率を計算できません：%1").arg(where.join(QStringLiteral("、")));
    }
    const QStringList values = unreadableValues();
    if (!values.isEmpty())
        parts
            << QStringLiteral("数値として読めない値は計算に使っていません：%1").arg(values.join(QStringLiteral("、")));
    return parts.join(QStringLiteral("　"));
}

QStringList DareShikenLogic::unreadableValues() const
{
    QStringList values;
    const auto add = [&](int col, int row, const QString &what) {
        const QString &text = m_grid.cell(col, row);
        if (platform::ReadLenientNumber(text).isNoNumber())
            values << support::UnreadableValue(what, text);
    };
    for (int i = 0; i < PageCount; ++i) {
        add(ColAsRyo, firstRow(i), QStringLiteral("%1ページのバインダ量").arg(i + 1));
        for (int j = 0; j < SpecimenCount; ++j)
            for (int col : {int(ColUkezara), int(ColUkePlusSiryo), int(ColBat)})
                add(col, firstRow(i) + j,
                    QStringLiteral("%1ページ%2番の%3").arg(i + 1).arg(j + 1).arg(m_grid.cell(col, 1).trimmed()));
        add(ColDare, averageRow(i), QStringLiteral("%1ページの損失率の平均").arg(i + 1));
    }
    return values;
}

QString DareShikenLogic::unreadableMessage() const
{
    const QStringList values = unreadableValues();
    if (values.isEmpty())
        return QString();
    return support::UnreadableValuesMessage(values) + QLatin1Char('\n') +
           QStringLiteral("これらの値から求める試料質量、残留質量、損失率は空欄のままにし、"
                          "バインダ量か損失率の平均が読めないページはグラフに描いていません。");
}

void DareShikenLogic::showPage(int p)
{
    const int row = pageTopRow(std::clamp(p, 1, PageCount));
    m_grid.setCurrentCell(ColAsRyo, row);
}

QStringList DareShikenLogic::testerNames()
{
    return document::TShimei().MakeList();
}

QStringList DareShikenLogic::binderNames()
{
    return document::TAsfalt().MakeList();
}

void DareShikenLogic::testerChosen(const QString &name)
{
    m_boxes.Sikensya = name;
    emit boxesChanged();
}

void DareShikenLogic::copyMarkers()
{
    const TMGraph &g = graph();
    for (int i = 0; i < TMGraph::MaxPoints; ++i) {
        if (i < g.DataCount()) {
            m_tvalPosX[size_t(i)] = g.TVal[size_t(i)].X;
            m_tvalPosY[size_t(i)] = g.TVal[size_t(i)].Y;
        } else {
            m_tvalPosX[size_t(i)] = 0;
            m_tvalPosY[size_t(i)] = 0;
        }
    }
}

bool DareShikenLogic::tangentMode() const
{
    return m_graph.graph().LineMode;
}

void DareShikenLogic::tangentButton(int point)
{
    copyMarkers();
    TMGraph &g = graph();
    if (!g.LineMode) {
        m_cpos = std::clamp(point, 0, 2);
        g.LineMode = true;
    } else {
        g.LineMode = false;
    }
    emit tangentModeChanged();
}

bool DareShikenLogic::tangentButtonBold(int point) const
{
    return tangentMode() && m_cpos == point;
}

bool DareShikenLogic::tangentButtonEnabled(int point) const
{
    return !tangentMode() || m_cpos == point;
}

void DareShikenLogic::clearTangents()
{
    TMGraph &g = graph();
    g.CrossPosX.fill(0);
    g.CrossPosY.fill(0);
    DrawGraph();
}

void DareShikenLogic::placeTangentPoint(int x, int y)
{
    TMGraph &g = graph();
    platform::Canvas &cv = m_graph.canvas();
    g.CrossPosX[size_t(m_cpos)] = TMGraph::ToCrossPos(g.PX(cv, x));
    g.CrossPosY[size_t(m_cpos)] = TMGraph::ToCrossPos(g.PY(cv, y));
}

void DareShikenLogic::graphMouseMove(support::TShiftState shift, int x, int y)
{
    if (!onlyLeftButton(shift) || !tangentMode())
        return;
    placeTangentPoint(x, y);
    DrawGraph();
    platform::Canvas &cv = m_graph.canvas();
    cv.setBrushColor(platform::clBlue);
    cv.ellipse(x - 1, y - 1, x + 1, y + 1);
    cv.setBrushColor(platform::clWhite);
    graph().DrawCrossLine(cv, m_graph.clientRect());
}

void DareShikenLogic::graphMouseUp(support::TMouseButton, support::TShiftState, int x, int y)
{
    if (!tangentMode())
        return;
    placeTangentPoint(x, y);
    DrawGraph();
}

void DareShikenLogic::graphDblClick()
{
    TMGraph &g = graph();
    for (int i = 0; i < g.DataCount(); ++i) {
        m_tvalPosX[size_t(i)] = g.PVal[size_t(i)].X;
        m_tvalPosY[size_t(i)] = g.PVal[size_t(i)].Y;
        g.TVal[size_t(i)] = g.PVal[size_t(i)];
    }
    copyMarkers();
    DrawGraph();
}

} // namespace zv::labtests
