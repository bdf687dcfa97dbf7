#pragma once

#include "platform/stringgrid.h"

#include <QString>

#include <array>

// The bin form "ビン設定" without its window: the grid Ad1 of seven columns (120 pixels,
// then 75) and two rows, row 1 headed "品管標準プラント" and holding the bin names of the
// quality-control database's standard plant, which the user may edit before "転記"
// copies them over the bin headings of the mix registration form.
namespace zv::qclink {

class BinResetLogic {
public:
    BinResetLogic();

    platform::StringGrid &Ad1() { return m_ad1; }

    // Empties the cells, centres them and heads row 1 "品管標準プラント".
    void MakeAd1();
    // The form's showing: MakeAd1, then the six bin names of the standard plant (from a
    // plant object of its own) in cells 1 to 6 of row 1.
    void FormShow();
    // Cells 1 to 6 of row 1 as the grid holds them now.
    std::array<QString, 6> binNames() const;

private:
    platform::StringGrid m_ad1;
};

} // namespace zv::qclink
