#pragma once

#include "labtests/chartmarkers.h"
#include "labtests/sheetgraph.h"
#include "platform/stringgrid.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace zv::document {
class TLumivex;
}

// The drain-down test sheet of one trial gradation, without widgets: ten pages of five
// specimens (one binder content each) in a grid, the calculation of sample mass, residue
// and loss rate with the mean loss rate of each page, the chart of the mean loss rate
// against the binder content with its draggable markers and the two tangents whose
// intersection gives the optimum binder content, and the copy to and from
// DareSiken[Number] of the design record.
namespace zv::labtests {

// The boxes of the sheet above the grid, as texts the way they are shown.
struct DareShikenBoxes {
    QString Hiduke;       // Edit1 "試験年月日" (yyyy/mm/dd)
    QString Sikensya;     // ComboBox1, the tester
    QString BinderName;   // ComboBox2 "バインダー名"
    QString KanetuOndo;   // Edit2 "バインダー加熱温度"
    QString KongoOndo;    // Edit3 "混合温度"
    QString YoujoOndo;    // Edit4 "養生温度"
    QString Youto;        // Edit5 "用途"
    QString YoujoJikan;   // Edit6 "養生時間"
    QString SaitekiAsRyo; // Edit7 "最適アスファルト量"
    QStringList Bikou;    // Memo1 "【備考】", one entry per line
};

// A specimen whose loss rate cannot be computed because its sample mass reads 0.
struct DareZeroMass {
    int page = 0;     // 0 to 9
    int specimen = 0; // 0 to 4
    bool operator==(const DareZeroMass &) const = default;
};

class DareShikenLogic : public QObject {
    Q_OBJECT
public:
    // The grid SS1: 8 columns, 62 rows, rows 0 and 1 headings.
    static constexpr int ColCount = 8;
    static constexpr int RowCount = 62;
    static constexpr int PageCount = 10;
    static constexpr int SpecimenCount = 5;
    enum Column : int {
        ColNo = 0,           // row numbers
        ColAsRyo = 1,        // binder content (merged over the five specimen rows)
        ColUkezara = 2,      // container before the test
        ColUkePlusSiryo = 3, // container plus sample
        ColSiryo = 4,        // sample mass (computed)
        ColBat = 5,          // container after the test
        ColZanryu = 6,       // residue mass (computed)
        ColDare = 7,         // loss rate in percent (computed)
    };
    // Lines of the remark the report's drain-down sheet prints (its remark box); the
    // memo keeps any number, the further lines are kept but not printed.
    static constexpr int PrintedRemarkLines = 5;
    // The memo's caption, which tells the user how many of its lines are printed.
    static QString remarkCaption();

    // The points of the tangent construction that the three tangent buttons place.
    enum TangentPoint : int { Tangent1 = 0, Intersection = 1, Tangent2 = 2 };

    // Rows of page i (0 to 9): specimens firstRow(i) to firstRow(i) + 4, then the mean.
    static constexpr int firstRow(int page) { return 6 * page + 2; }
    static constexpr int averageRow(int page) { return 6 * page + 7; }
    // The first specimen row of page p as the page box counts (1 to 10).
    static constexpr int pageTopRow(int p) { return 6 * p - 4; }

    explicit DareShikenLogic(SheetGraph &graph, QObject *parent = nullptr);
    ~DareShikenLogic() override;

    // The gradation: 0 lower, 1 middle, 2 upper; set by the opener before showing.
    int Number = 0;

    platform::StringGrid &grid() { return m_grid; }
    const platform::StringGrid &grid() const { return m_grid; }
    DareShikenBoxes &boxes() { return m_boxes; }
    const DareShikenBoxes &boxes() const { return m_boxes; }
    support::TMGraph &graph() { return m_graph.graph(); }
    SheetGraph &sheetGraph() { return m_graph; }

    // What showing the sheet does: FormClear, DareLoadFromDoc(GZ, Number), DrawGraph.
    // Nothing is recomputed: the grid shows the stored texts until the first edit.
    void FormShow(const document::TLumivex &GZ);
    // Empties the boxes and every cell that is not a heading, then MakeSS.
    void FormClear();
    // Headings, merged cells, sizes, colours and alignment of the grid.
    void MakeSS();

    // Recomputes the specimens and the page means.  A computed cell is empty while an
    // input of its formula is empty or no value (given) (sample mass: both containers
    // before; residue: the containers before and after; loss rate: both), and a page
    // mean is that of the loss rates of the specimens with a positive sample mass, empty
    // without any.  A specimen whose sample mass reads 0 gets no loss rate and is listed
    // in zeroMass(); the others are computed all the same.
    void Keisan();
    // Plots the mean loss rate of every page with a binder content against it (not a page
    // whose binder content or mean is no number, daremarkers.h) and shows
    // the intersection's binder content in Edit7.  A page whose point changed since the
    // last drawing (or since loading) has its marker moved by the same change
    // (chartmarkers.h).
    void DrawGraph();
    // What an edit of the grid does: Keisan, then DrawGraph.
    void Recalc();

    // DareSiken[N] into the sheet; its points are the ones its markers were placed on.
    void DareLoadFromDoc(const document::TLumivex &GZ, int N);
    // The sheet into DareSiken[N]: the markers where the chart has them, moved with their
    // points as DrawGraph moves them when the grid changed since the last drawing.
    void DareSaveToDoc(document::TLumivex &GZ, int N);
    // "次へ >": registers the tester (its file written only when it does not hold the
    // tester already), then stores the sheet in DareSiken[Number].  A test
    // date that is typed but is no date is refused with platform::Error before anything
    // is written; so is a tester name that cannot be a file name.
    void NextCommand(document::TLumivex &GZ);

    // The specimens the last Keisan could not divide by their sample mass, and the
    // status-bar text telling the user about them and about the cells that hold no
    // number ("" when there are none).
    const std::vector<DareZeroMass> &zeroMass() const { return m_zeroMass; }
    QString statusText() const;
    // The cells that hold a text that is no number (platform::ReadLenientNumber: "x",
    // "98,5", a lone "-"): the binder contents, the masses typed per specimen and the
    // page means, as support::UnreadableValue ("3ページのバインダ量「x」").  Nothing is
    // worked out from them: what follows from a mass stays empty, and a page whose binder
    // content or mean is one has no point on the chart (daremarkers.h).
    QStringList unreadableValues() const;
    // The message naming them (support::UnreadableValuesMessage); "" when every cell
    // reads.  The form shows it when the sheet is shown.
    QString unreadableMessage() const;

    // The page box: the current cell goes to column 1 of the page's first specimen row.
    void showPage(int p);

    // The tester's box list, the binder box list (names of the data folder's files), and
    // the name taken from the tester form.
    static QStringList testerNames();
    static QStringList binderNames();
    void testerChosen(const QString &name);

    // --- chart ---
    // The sheet's copy of the marker positions (0 = none), indexed like the plotted
    // points in order of binder content.
    const std::array<double, 10> &TvalPosX() const { return m_tvalPosX; }
    const std::array<double, 10> &TvalPosY() const { return m_tvalPosY; }
    // Takes the markers' present places as the sheet's copy; a dragged marker keeps its
    // place only after this (a tangent button, storing the sheet).
    void copyMarkers();
    // The three tangent buttons ("交点の設定" point 1, "接線１の設定" point 0,
    // "接線２の設定" point 2): the first press starts placing that point with the mouse,
    // the second ends it.  While one places, the others are disabled.
    void tangentButton(int point);
    bool tangentMode() const;
    int cpos() const { return m_cpos; }
    bool tangentButtonBold(int point) const;
    bool tangentButtonEnabled(int point) const;
    // "接線のクリア": removes the three points (Edit7 keeps its text).
    void clearTangents();
    // Mouse events of the graph, in its client coordinates.
    void graphMouseMove(support::TShiftState shift, int x, int y);
    void graphMouseUp(support::TMouseButton button, support::TShiftState shift, int x, int y);
    // Double click: every marker back on its measured point.
    void graphDblClick();

signals:
    // The logic wrote into the boxes (loading, the optimum from the chart, the tester).
    void boxesChanged();
    // The tangent mode or its point changed.
    void tangentModeChanged();
    // Keisan ran (after an edit or from a simulation form): zeroMass() is new.
    void calculated();

private:
    // The cell read leniently (support::CleanStrToFloat): a unit after the number is
    // ignored and thousands commas dropped ("104.5 g" is 104.5, "1,319.9" 1319.9); 0 for a
    // text that holds no number ("abc", "1319,9" with a comma for the point), which given()
    // does not count as a value (it came from a file: typing refuses it).
    double num(int col, int row) const;
    bool given(int col, int row) const;
    void placeTangentPoint(int x, int y);
    // The pages with a binder content, in chart order.
    std::vector<MeasuredPoint> measuredPoints() const;
    // Moves the markers with the pages' points since m_markedPoints (chartmarkers.h) and
    // takes the present points as m_markedPoints.
    void followMeasuredPoints(const std::vector<MeasuredPoint> &points);

    SheetGraph &m_graph;
    platform::StringGrid m_grid;
    DareShikenBoxes m_boxes;
    std::array<double, 10> m_tvalPosX{};
    std::array<double, 10> m_tvalPosY{};
    int m_cpos = 0;
    std::vector<DareZeroMass> m_zeroMass;
    // The measured points the markers were placed on (the last drawn or loaded).
    std::vector<MeasuredPoint> m_markedPoints;
};

} // namespace zv::labtests
