#pragma once

#include "document/designrecord.h"
#include "labtests/chartmarkers.h"
#include "labtests/kantaburomarkers.h"
#include "platform/recordingcanvas.h"
#include "platform/stringgrid.h"
#include "support/mgraph.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace zv::document {
class TLumivex;
}

namespace zv::labtests {

class KantaburoSikenLogic;

// The Cantabro simulation form, which fills the sheet's grid with generated values and
// then runs the sheet's keisan and DrawGraph.  It lives in a higher layer, which
// installs it; without it the sheet's simulation button opens nothing.
class CantabroSheetSimulation {
public:
    virtual ~CantabroSheetSimulation();
    // Shown without blocking; it reads the sheet's Number.
    virtual void show(KantaburoSikenLogic &sheet) = 0;
    // The form closes with the sheet.
    virtual void close() = 0;
};

// The installed simulation form (nullptr when none).  Returns the one before.
CantabroSheetSimulation *cantabroSheetSimulation();
CantabroSheetSimulation *setCantabroSheetSimulation(CantabroSheetSimulation *simulation);

// The grid of the Cantabro sheet: page i (i = 0 to 9, shown as page i + 1) has its five
// specimen rows 6i + 1 to 6i + 5 and its result row 6i + 6; the binder content sits in
// column 1 of row 6i + 3.  Row 0 and column 0 are headings.
namespace kantaburo {
inline constexpr int ColCount = 11;
inline constexpr int RowCount = 61;
inline constexpr int PageCount = document::TestPageCount;
constexpr int firstSpecimenRow(int page)
{
    return 6 * page + 1;
}
constexpr int binderRow(int page)
{
    return 6 * page + 3;
}
constexpr int resultRow(int page)
{
    return 6 * page + 6;
}

enum Column : int {
    colAsRyo = 1,        // binder content (row 6i + 3)
    colTakasa = 2,       // height (cm)
    colChokkei = 3,      // diameter (cm)
    colYoseki = 4,       // volume
    colRironMitudo = 5,  // theoretical maximum density (result row)
    colKuchuJyuryo = 6,  // mass in air before the test (g)
    colMitudo = 7,       // density; the mean in the result row
    colKugekiritu = 8,   // air-void ratio (result row)
    colSikengoKuchu = 9, // mass in air after the test (g)
    colSonsituryo = 10,  // abrasion loss (%); the mean in the result row
};
} // namespace kantaburo

// Recomputes the ten pages of a Cantabro grid from its cell texts.  A cell is given when
// it holds a number (platform::ReadStoredNumber; the masses before and after the test
// with thousands commas, as those cells take them when typed, so "1,019.0" is 1019),
// missing when it is empty, and every rounding is RoundKeta.  Per
// specimen row:
//  - volume, when height and diameter are given: area RK2(π × (diameter / 2)²), volume
//    RK1(height × area), "0.0";
//  - density, when mass in air and volume are given: RK3(mass / volume), "0.000";
//  - loss, when mass in air and mass after the test are given:
//    RK1((mass − after) / mass × 100), "0.0".
// Per result row:
//  - mean density: RK3 of the mean of the density cells that hold a number, "0.000";
//  - air-void ratio, when mean density and theoretical density are given:
//    RK1((1 − mean / theoretical) × 100), "0.0";
//  - mean loss: RK1 of the mean of the loss cells that hold a number, "0.0".
// A value whose inputs are not all given, or which is not greater than 0 (a failed
// division, a mass after the test above the mass before), empties its cell: a result
// left from earlier inputs would no longer match the cells beside it, and a missing
// input is not read as 0.  A row of `givenVolumes` (a specimen of the density test whose
// volume was found by weighing in water, so no diameter was measured) keeps the volume it
// was given while it has no diameter.  An input that is no number (support::
// SheetCellHoldsNoNumber: an older file's "985.3 g", "6.31 cm", a lone "-") is not read
// as 0: every value that follows from it keeps what it holds, and the cell goes into
// `unreadable`, in the order the calculation reads the cells.
void KeisanKantaburo(platform::StringGrid &grid, const std::vector<int> &givenVolumes = {},
                     QList<QPoint> *unreadable = nullptr);
// The cells KeisanKantaburo would find holding no number, the grid left as it is.
QList<QPoint> KantaburoUnreadableCells(const platform::StringGrid &grid, const std::vector<int> &givenVolumes = {});

// The chart of the Cantabro sheet, mean loss over binder content.  It is never shown;
// drawing it on its own recording canvas still places the markers and gives the break
// point (the minimum binder content).
class KantaburoGraph : public support::TMGraph {
public:
    KantaburoGraph();
    platform::RecordingCanvas &Canvas() { return m_canvas; }
    platform::CanvasRect ClientRect() const { return m_canvas.bounds(); }

protected:
    platform::Canvas *OwnCanvas() override { return &m_canvas; }

private:
    platform::RecordingCanvas m_canvas;
};

// The Cantabro test sheet without widgets.  It records a Cantabro abrasion test: up to
// ten binder contents of five specimens each (height, diameter, mass in air before and
// after the test) and computes volumes, densities, losses and per binder content the
// mean density, the air-void ratio and the mean loss.
//
// Two modes, chosen by Teion before the sheet is shown: a trial gradation (Teion false,
// Number 0 lower, 1 middle, 2 upper) edits KantaburoSiken[Number], remark included; the
// decided mix (Teion true, wizard step 13) edits TeionKantaburoSiken and has no remark.
//
// The sheet recomputes (keisan, DrawGraph) when a cell edit ends, after the grid's cut,
// paste and delete commands and after Enter has filled theoretical densities; showing
// it and typing alone recompute nothing.  Only "次へ＞" writes to the design.  Every cell
// below the headings is a number cell (numbercells.h).  The stored cells that hold no
// number (unreadableCells) are named in a message when the sheet is shown, at "次へ＞",
// and after a calculation that meets one not named before.
class KantaburoSikenLogic : public QObject {
    Q_OBJECT
public:
    enum class GridCommand { Copy, Cut, Paste, Delete };

    // Works on `doc`; nullptr: the open design of the session (document::session()) at
    // the time of each use.
    explicit KantaburoSikenLogic(document::TLumivex *doc = nullptr, QObject *parent = nullptr);
    ~KantaburoSikenLogic() override;

    // The design the sheet reads and writes.  Throws std::logic_error without one.
    document::TLumivex &doc() const;
    // KantaburoSiken[Number], or TeionKantaburoSiken in decided-mix mode.  Throws
    // std::logic_error for a Number outside 0 to 2 in trial-gradation mode.
    document::TIKantaburoSiken &record() const;

    // Set by the opener before the sheet is shown.
    int Number = 0;
    bool Teion = false;
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The header boxes as texts: Edit1 "試験年月日", ComboBox1 the tester, ComboBox2
    // "バインダー名", Edit2 "ﾊﾞｲﾝﾀﾞ加熱温度", Edit3 "混合温度", Edit4 "回転数", Edit9
    // "転圧回数", Edit8 "供試体養生温度", Edit5 "用途", Edit7 the minimum binder content
    // (hidden); RadioGroup1 the style (0 "１", 1 "２"); Memo1 the remark's lines.
    QString Edit1, Edit2, Edit3, Edit4, Edit5, Edit7, Edit8, Edit9;
    QString ComboBox1, ComboBox2;
    int RadioGroup1 = 0;
    QStringList Memo1;
    // The page box (1 to 10).
    int page() const { return m_page; }

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    KantaburoGraph &MGraph1() { return m_graph; }
    const KantaburoGraph &MGraph1() const { return m_graph; }
    // The sheet's copy of the markers' positions; 0 means no position.
    std::array<double, document::MarkerCount> TvalPosX{};
    std::array<double, document::MarkerCount> TvalPosY{};
    // The tangent point the mouse places (0 tangent 1, 1 the intersection, 2 tangent 2).
    int cpos = 0;

    // What the form shows besides the boxes.
    bool lowerPanelVisible() const { return !Teion; } // remark panel
    int formHeight() const { return Teion ? 450 : 600; }
    bool edit8Visible() const { return m_edit8Visible; } // "供試体養生温度"
    bool styleTwo() const { return RadioGroup1 == 1; }   // the column labels ① to ⑦
    // The grid row brought to the top by the page box (-1: none asked for yet).
    int topRow() const { return m_topRow; }

    // Empties the boxes and the memo, the binder contents and columns 2 to 10 of every
    // row, then MakeSS.
    void FormClear();
    // Headings, alignment, merged cells and colours of SS1.
    void MakeSS();
    // Style "２" shows the columns of height, diameter, volume, theoretical density,
    // density and air-void ratio; style "１" hides them.
    void ApplyStyle();
    void keisan() { KeisanKantaburo(m_ss1, m_givenVolumes); }
    // The cells that hold no number: those the calculation cannot read
    // (KantaburoUnreadableCells) and the binder contents, which the chart cannot place
    // (KantaburoLossPlotted), in the order of the grid's rows.
    QList<QPoint> unreadableCells() const;
    // The message naming them as the grid's headings and rows name them (headedCellName,
    // support::UnreadableValuesMessage); "" when every cell reads.
    QString unreadableMessage() const;
    // Draws the hidden chart from the grid: the pages whose binder content and mean loss
    // are numbers (KantaburoLossPlotted), mean loss over binder content sorted by binder
    // content (a page whose loss was not measured, or whose binder content or loss was
    // stored as no number, has no point and no marker, and the lines go past it); the
    // markers at the stored positions (the measured point where none is stored), each
    // moved by the change of its page's point since the last drawing or loading
    // (chartmarkers.h); the break point labelled as the minimum binder content, whose
    // binder content goes into Edit7.
    void DrawGraph();
    // Writes the theoretical maximum density ("0.000") into the result row of every page
    // whose binder content is greater than 0 (the decided mix's in decided-mix mode, the
    // trial gradation's otherwise).  Returns the number of pages written.
    int SetRironMitudo();
    double GetRironMitudoEx(double AsRyo, int N) const;

    // The test record into the sheet.  In trial-gradation mode with the design's
    // MitudoSiken_Check set, the binder contents and the specimens' height, diameter,
    // volume, mass and density and the result rows' mean density, theoretical density
    // and air-void ratio come from the density test of the same gradation.  The
    // record's markers belong to the record's points (KantaburoMarkedPoints, which takes
    // an older test's markers to their pages): a binder content taken from the density
    // test moves its marker with it.
    void KantaburoLoadFromDoc();
    // The sheet into the test record of the mode (the remark in trial-gradation mode
    // only), after taking the markers' positions from the chart and moving them with
    // their points when the grid changed since the last drawing.  A test date that is
    // no date is refused with platform::Error before anything is stored.
    void KantaburoSaveToDoc();
    // TvalPosX/Y := the chart's markers in use, 0 for the others.
    void copyMarkers();
    using Markers = std::array<double, document::MarkerCount>;
    // The chart's markers in use, 0 for the others.
    std::pair<Markers, Markers> chartMarkers() const;

    // Events of the form.
    // FormClear, KantaburoLoadFromDoc, then the theoretical density's notice and the
    // cells that hold no number told.
    void formShown();
    void editingDone(); // a cell edit ended: keisan, DrawGraph
    // Enter in SS1: SetRironMitudo, then keisan and DrawGraph when a page got one, so the
    // air-void ratio always belongs to the theoretical density beside it.
    void enterPressed();
    // The page box: the page's first row to the top, its binder content current.
    void pageChanged(int page);
    void styleChanged(int index);
    // "次へ＞", before the modal result OK: the cells that hold no number told, then
    // KantaburoSaveToDoc.
    void nextCommand();
    // After a command of the pop-up menu: cut, paste and delete recompute.
    void gridCommandDone(GridCommand command);
    QString copyCommand();
    QString cutCommand();
    void pasteCommand(const QString &clipboard);
    void deleteCommand();
    void simulationCommand();
    void formClosed();
    QStringList testerItems() const;
    QStringList binderItems() const;

    // The chart's tangent handling (its controls are hidden on this sheet).
    // A tangent button (point 0, 1 or 2): after the marker copy, switches the tangent
    // mode on for that point, or off when it is on.
    void tangentCommand(int point);
    // Places the point of the tangent mode at values (X, Y) and redraws.
    void placeTangentPoint(double X, double Y);
    void clearTangentsCommand(); // the three points := 0, DrawGraph
    void graphDoubleClicked();   // markers back on the measured points

signals:
    // Boxes, memo, caption, style or page changed by the logic.
    void changed();

private:
    // The pages whose binder content and mean loss are numbers, in chart order, as the
    // chart reads them.
    std::vector<MeasuredPoint> measuredPoints() const;
    // Moves the markers with the pages' points since m_markedPoints and takes the
    // present points as m_markedPoints.
    void followMeasuredPoints(const std::vector<MeasuredPoint> &points);
    // keisan, DrawGraph, and the cells that hold no number named when one of them was
    // not named before.
    void recalculate();
    QString messageNaming(const QList<QPoint> &cells) const;
    void tellUnreadable(const QList<QPoint> &cells);

    document::TLumivex *m_doc;
    platform::StringGrid m_ss1{kantaburo::ColCount, kantaburo::RowCount};
    KantaburoGraph m_graph;
    QString m_caption;
    bool m_edit8Visible = false;
    int m_page = 1;
    int m_topRow = -1;
    // The measured points the markers were placed on (the last drawn or loaded).
    std::vector<MeasuredPoint> m_markedPoints;
    // The markers of an older test (a marker for every page with a binder content) as
    // the design held them, and as the loading placed them on the chart: while nothing
    // moved them they are stored back as they were read, in the layout they were
    // written in.
    Markers m_readMarkersX{}, m_readMarkersY{};
    std::optional<std::pair<Markers, Markers>> m_placedMarkers;
    // Rows taken from density specimens weighed in water: their volume, no diameter.
    std::vector<int> m_givenVolumes;
    // The cells that hold no number last named.
    QList<QPoint> m_told;
};

} // namespace zv::labtests
