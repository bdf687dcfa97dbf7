#pragma once

#include "labtests/permeabilitysheet.h"
#include "platform/forms/modalform.h"

#include <QPointer>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace zv::platform::forms {
class DropDownComboBox;
class StringGridView;
} // namespace zv::platform::forms

namespace zv::labtests::forms {

// Creates the simulation form of a permeability sheet when the sheet is shown: a
// window owned by `sheetForm`, not shown yet, that writes generated values into the
// sheet's grid and then runs its Keisan.  The sheet shows it without blocking from its
// "シミュレーション" button and releases it when the sheet closes.
using PermeabilitySimulationFactory = std::function<QWidget *(PermeabilitySheet &sheet, QWidget *sheetForm)>;

// What both permeability sheets show, as thin widgets over a PermeabilitySheet: the
// header ("ﾊﾞｲﾝﾀﾞ量" Edit1 "％", "試験年月日" Edit2, the button "試験者" and the tester
// box ComboBox1), the grid SS1 with its pop-up menu "コピー(&C)", "切り取り(&X)",
// "貼り付け(&V)", "削除(&D)", the result line "K15=" Edit3 "×" "10" Edit4 beside the
// standard "規格値 1.0×10⁻² 以上", and the buttons "シミュレーション" (BitBtn3), "＜戻る"
// (BitBtn2, modal result Yes, nothing stored) and "次へ＞" (BitBtn1: CopyFromForm, then
// modal result OK).  On activation the sheet puts its top edge level with the main
// window's and its right edge on the main window's right edge.
class PermeabilitySheetForm : public platform::forms::ModalForm {
    Q_OBJECT
public:
    ~PermeabilitySheetForm() override;

    PermeabilitySheet &sheet() const { return *m_sheet; }
    platform::forms::StringGridView &SS1View() const { return *m_ss1; }
    // The simulation form of this showing; nullptr before the sheet is shown, after it
    // closed, or when no simulation factory is installed.
    QWidget *simulationForm() const { return m_simulation; }

protected:
    PermeabilitySheetForm(std::unique_ptr<PermeabilitySheet> sheet, PermeabilitySimulationFactory *factory,
                          QWidget *parent);

    // The row of the header where a sheet adds controls of its own.
    QHBoxLayout *headerRow() const { return m_headerRow; }
    // Refreshes the controls from the logic; a sheet with controls of its own extends it.
    virtual void refresh();
    bool refreshing() const { return m_refreshing; }
    void setRefreshing(bool on) { m_refreshing = on; }

    void showEvent(QShowEvent *event) override;

private:
    void chooseTester();
    void fillTesterItems();
    void showSimulation();
    void releaseSimulation();

    std::unique_ptr<PermeabilitySheet> m_sheet;
    PermeabilitySimulationFactory *m_factory;
    QPointer<QWidget> m_simulation;
    QHBoxLayout *m_headerRow = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QLineEdit *m_edit4 = nullptr;
    platform::forms::DropDownComboBox *m_comboBox1 = nullptr;
    platform::forms::StringGridView *m_ss1 = nullptr;
    bool m_refreshing = false;
};

} // namespace zv::labtests::forms
