#pragma once

#include "platform/stringgrid.h"
#include "support/typednumbers.h"

#include <QString>

namespace zv::labtests {

class TousuiSikenLogic;
class TousuiSiken2Logic;

// The range simulations of the two permeability sheets ("シミュレーション設定") without
// widgets: one range text per measured quantity in column 1 of SS1 (2 columns; row 0
// the heading "設定範囲", column 0 the captions; number cells of numbercells.h named by
// their caption), the water temperature in Edit1 and its
// correction factor in Edit2 (range texts too).  "実行" saves, draws the three specimens
// of the sheet, computes their flow volume from the drawn coefficient K15 and lets the
// sheet recompute.
//
// Neither form has a name box: the settings belong to the mixture name (the second
// sheet's to the mixture name followed by "現場透水"), in lines 250 to 249 + rows of the
// range file and the two lines after them for Edit1 and Edit2.  Without a mixture name
// nothing is loaded or saved, but "実行" still generates.
//
// A range that is empty leaves the sheet's cell as it is (the sheet's own value is read
// back).  The flow volume is worked out from the drawn K15 only: without a K15 range the
// measured volume stays, so a run with every range empty changes no measured value; with
// one, a volume that cannot be computed (a thickness or correction factor of 0) is
// emptied, so the sheet never shows a volume that does not belong to the cells beside it.
class TousuiRangeSimulationBase {
public:
    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    QString Edit1; // water temperature range
    QString Edit2; // correction factor range

    // The range-file line of settings row r, of Edit1 (r = rows) and Edit2 (rows + 1).
    int fileLine(int r) const { return 249 + r; }
    int rangeRows() const { return m_ss1.rowCount() - 1; }

    // The simulation name: the mixture name (the second sheet: followed by "現場透水");
    // empty when there is no mixture name.
    virtual QString simName() const = 0;
    void GetSimData();
    void PutSimData();
    // Shown: the captions, every cell centred, then the settings of simName().
    void formShown();
    // "実行": saves, then generates into the sheet and runs its Keisan; a quantity of the
    // sheet that is no number gives no area or flow volume worked out from it, and the
    // sheet's message (unreadableMessage) names such cells after the run.  A water
    // temperature or correction factor the typed-number rule refuses (either side of a
    // range) is refused with platform::Error naming its box ("水温(℃)", "水温の補正係数")
    // before anything is saved or drawn; taken, the boxes keep their plain form.
    void Execute();

    virtual ~TousuiRangeSimulationBase() = default;

protected:
    explicit TousuiRangeSimulationBase(int rows);
    virtual void MakeSS() = 0;
    virtual void generate() = 0;
    // Whether settings row r is the range of a mass, which takes a thousands comma.
    virtual bool massRow(int) const { return false; }
    // Writes draw(range) with `pattern` into (col, row) of `grid`; an empty range keeps
    // the cell.
    static void drawInto(platform::StringGrid &grid, int col, int row, const QString &range, const QString &pattern);
    // A settings cell: a range, of masses on a mass row; named by the caption of its row.
    support::CellKind cellKind(int row) const;
    QString cellName(int row) const;

    platform::StringGrid m_ss1;
};

// The permeability sheet's simulation (5 settings rows: thickness, diameter, water head,
// measuring time, K15).
class TFormHaisuiseiTousuiSikenSimLogic : public TousuiRangeSimulationBase {
public:
    explicit TFormHaisuiseiTousuiSikenSimLogic(TousuiSikenLogic &sheet);
    QString simName() const override;

protected:
    void MakeSS() override;
    void generate() override;

private:
    TousuiSikenLogic &m_sheet;
};

// The second permeability sheet's simulation (7 settings rows: thickness, diameter, mass
// in air, mass in water, water head, measuring time, K15).
class TFormHaisuiseiTousuiSikenSim2Logic : public TousuiRangeSimulationBase {
public:
    explicit TFormHaisuiseiTousuiSikenSim2Logic(TousuiSiken2Logic &sheet);
    QString simName() const override;

protected:
    void MakeSS() override;
    void generate() override;
    bool massRow(int r) const override { return r == 3 || r == 4; }

private:
    TousuiSiken2Logic &m_sheet;
};

} // namespace zv::labtests
