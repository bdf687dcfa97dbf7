#pragma once

#include "labtests/forms/permeabilitysheetform.h"
#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"

class QSpinBox;

namespace zv::labtests::forms {

// The permeability test sheet of wizard step 12 ("排水性アスファルト混合物の透水試験"),
// with the decimals of the cross-section area "断面積桁数" (UpDown1, 1 or 2) in its
// header.  Works on the session's open design.
class TFormHaisuiseiTousuiSiken : public PermeabilitySheetForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiTousuiSiken(QWidget *parent = nullptr);
    ~TFormHaisuiseiTousuiSiken() override;

    TousuiSikenLogic &logic() const { return static_cast<TousuiSikenLogic &>(sheet()); }

    // The simulation form this sheet creates when shown (none when empty).
    static void setSimulationFactory(PermeabilitySimulationFactory factory);

protected:
    void refresh() override;

private:
    QSpinBox *m_upDown1 = nullptr;
};

// The permeability test sheet with void ratios ("透水性アスファルト混合物の透水試験"),
// shown at step 12 instead of the first when the main window's CheckBox2 is ticked.
// Enter moves the grid's cursor down.  Works on the session's open design.
class TfHaisuiseiTousuiSiken2 : public PermeabilitySheetForm {
    Q_OBJECT
public:
    explicit TfHaisuiseiTousuiSiken2(QWidget *parent = nullptr);
    ~TfHaisuiseiTousuiSiken2() override;

    TousuiSiken2Logic &logic() const { return static_cast<TousuiSiken2Logic &>(sheet()); }

    // The simulation form this sheet creates when shown (none when empty).
    static void setSimulationFactory(PermeabilitySimulationFactory factory);
};

} // namespace zv::labtests::forms
