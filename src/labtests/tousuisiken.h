#pragma once

#include "labtests/permeabilitysheet.h"

namespace zv::labtests {

// The permeability test sheet ("排水性アスファルト混合物の透水試験", wizard step 12)
// without widgets: three specimens of the porous mix at the set binder content, their
// coefficients of permeability K and K15 (corrected to 15 °C) and the mean K15.  Its data
// are the design record's TousuiSiken.
//
// SS1 is 5 columns by 14 rows: column 0 a one-pixel heading column, column 1 the row
// captions, columns 2 to 4 the specimens; row 0 an empty heading row.  Entered rows: 1
// thickness, 2 diameter, 4 water head, 5 measuring time, 6 overflow volume, 7 water
// temperature, 8 correction factor for that temperature (typed, the sheet holds no
// table).  Computed rows: 3 cross-section area, 9 = 1 / 4, 10 = 6 / (3 × 5), 11 K = 9 × 10,
// 12 K15 = 11 × 8, and 13 the mean K15 in one cell merged over the specimen columns.
//
// UpDown1 (1 or 2, label "断面積桁数") is the number of decimals of the area; every
// Keisan stores it in the design's DanmenKeta at once, whether or not the step is left
// with "次へ＞", since the simulation form reads it there.
class TousuiSikenLogic : public PermeabilitySheet {
    Q_OBJECT
public:
    static constexpr int ColCount = 5;
    static constexpr int RowCount = 14;
    static constexpr int FirstSpecimenCol = 2;
    enum Row : int {
        RowThickness = 1,
        RowDiameter = 2,
        RowArea = 3,
        RowWaterHead = 4,
        RowTime = 5,
        RowOverflow = 6,
        RowWaterTemperature = 7,
        RowCorrection = 8,
        RowHeightByHead = 9,
        RowFlowByAreaTime = 10,
        RowK = 11,
        RowK15 = 12,
        RowMean = 13,
    };

    // Works on `doc`; nullptr: the session's open design at the time of each use.
    // UpDown1 starts from the design's DanmenKeta when it holds one.
    explicit TousuiSikenLogic(document::TLumivex *doc = nullptr, QObject *parent = nullptr);
    ~TousuiSikenLogic() override;

    int firstSpecimenCol() const override { return FirstSpecimenCol; }
    int meanRow() const override { return RowMean; }
    bool massRow(int row) const override { return row == RowOverflow; }
    QList<int> inputRows() const override
    {
        return {RowThickness, RowDiameter, RowWaterHead, RowTime, RowOverflow, RowCorrection};
    }
    int k15Row() const override { return RowK15; }

    // The decimals of the area, 1 or 2.
    int UpDown1() const { return m_upDown1; }
    // Sets the position (kept within 1 to 2) and recomputes, as the up-down does.
    void setUpDown1(int position);

    void MakeSS() override;
    // Empties Edit1 to Edit4, the tester and every specimen cell of rows 1 to 13.
    void FormClear() override;
    // Edit1 := the design's set binder content SekkeiAsRyo (not the stored Asryo); the
    // date, the tester, the mean, rows 1 to 12 and UpDown1 from TousuiSiken; then Keisan.
    void CopyToForm() override;
    // Asryo, Hiduke, Sikensya, K15Heikin, rows 1 to 12 and DanmenKeta into TousuiSiken.
    void CopyFromForm() override;
    void Keisan() override;

    // MakeSS; FormClear; DanmenKeta := "1" when empty; CopyToForm; the cells that hold
    // no number told (unreadableMessage).
    void formShown() override;

    // The position UpDown1 takes for a stored DanmenKeta: "1" and "2" as they are; a
    // text that is no whole number or is below 1 gives 1, above 2 gives 2.
    static int positionOf(const QString &danmenKeta);

private:
    int m_upDown1 = 1;
};

} // namespace zv::labtests
