#pragma once

#include "labtests/permeabilitysheet.h"

namespace zv::labtests {

// The permeability test sheet with void ratios ("透水性アスファルト混合物の透水試験"), shown
// at wizard step 12 instead of the first sheet when the main window's CheckBox2 is
// ticked.  Besides K and K15 of three specimens it computes each specimen's volume by
// caliper and by immersion, its bulk density, void ratio and continuous and closed void
// ratios.  Its data are the design record's TousuiSiken2.
//
// SS1 is 7 columns by 23 rows: column 0 a one-pixel heading column, column 1 the row
// numbers, column 2 the captions, column 3 the formulas, columns 4 to 6 the specimens
// (headed "1", "2", "3").  Row 9 always shows the theoretical maximum density at the set
// binder content (RironSaidaiMitsudo[3]), never the stored RionMax; row 22 is the mean
// K15 in one cell merged over the specimen columns.  The area has two decimals, 1 / 13
// and 15 / (3 × 14) four (the first sheet: the chosen decimals and three).
class TousuiSiken2Logic : public PermeabilitySheet {
    Q_OBJECT
public:
    static constexpr int ColCount = 7;
    static constexpr int RowCount = 23;
    static constexpr int FirstSpecimenCol = 4;
    enum Row : int {
        RowThickness = 1,
        RowDiameter = 2,
        RowArea = 3,
        RowMassInAir = 4,
        RowMassInWater = 5,
        RowVolumeCaliper = 6,
        RowVolumeImmersion = 7,
        RowBulkDensity = 8,
        RowMaxDensity = 9,
        RowVoids = 10,
        RowContinuousVoids = 11,
        RowClosedVoids = 12,
        RowWaterHead = 13,
        RowTime = 14,
        RowOverflow = 15,
        RowWaterTemperature = 16,
        RowCorrection = 17,
        RowHeightByHead = 18,
        RowFlowByAreaTime = 19,
        RowK = 20,
        RowK15 = 21,
        RowMean = 22,
    };

    // Works on `doc`; nullptr: the session's open design at the time of each use.
    explicit TousuiSiken2Logic(document::TLumivex *doc = nullptr, QObject *parent = nullptr);
    ~TousuiSiken2Logic() override;

    int firstSpecimenCol() const override { return FirstSpecimenCol; }
    int meanRow() const override { return RowMean; }
    bool massRow(int row) const override { return row == RowMassInAir || row == RowMassInWater || row == RowOverflow; }
    QList<int> inputRows() const override
    {
        return {RowThickness, RowDiameter, RowMassInAir, RowMassInWater, RowMaxDensity,
                RowWaterHead, RowTime,     RowOverflow,  RowCorrection};
    }
    int k15Row() const override { return RowK15; }

    // Alignment, row 0 headings, columns 1 to 3, colours, the merged mean cell.
    void MakeSS() override;
    // Empties Edit1 to Edit4, the tester and rows 1 to 22 of the specimen columns, then
    // writes the theoretical maximum density into row 9.
    void FormClear() override;
    // Edit1 := SekkeiAsRyo; date, tester, mean and rows 1 to 8 and 10 to 21 from
    // TousuiSiken2 (row 9 is not loaded); then Keisan.
    void CopyToForm() override;
    // Asryo, Hiduke, Sikensya, K15Heikin and rows 1 to 21 into TousuiSiken2, row 9 into
    // RionMax.
    void CopyFromForm() override;
    void Keisan() override;

    // MakeSS; FormClear; CopyToForm; the cells that hold no number told
    // (unreadableMessage).
    void formShown() override;
};

} // namespace zv::labtests
