#pragma once

#include "labtests/dareshiken.h"
#include "platform/forms/modalform.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace zv::platform::forms {
class DropDownComboBox;
class StringGridView;
} // namespace zv::platform::forms

namespace zv::support::forms {
class TMGraphWidget;
}

namespace zv::labtests::forms {

class WidgetSheetGraph;

// The drain-down test sheet of one trial gradation (TfDareShiken), opened modally from
// wizard step 4.  The opener sets the gradation (setNumber) and the caption.  Showing it
// loads DareSiken[Number] of the open design; "次へ >" registers the tester and stores the
// sheet, then closes with OK; "< 戻る" closes with Yes and stores nothing.  The widgets
// only mirror DareShikenLogic.
class TfDareShiken : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfDareShiken(QWidget *parent = nullptr);
    ~TfDareShiken() override;

    DareShikenLogic &logic() { return *m_logic; }
    int Number() const { return m_logic->Number; }
    void setNumber(int number) { m_logic->Number = number; }

    // The drain-down simulation form is built elsewhere: whoever provides it installs a
    // function that creates it for a sheet (it fills logic().grid() and then calls
    // logic().Recalc()).  "シミュレーション" shows what the function returns without
    // blocking, and the sheet closes it when the sheet closes.  Without a function the
    // button is disabled.
    using SimulationOpener = std::function<QWidget *(TfDareShiken &sheet)>;
    static void setSimulationOpener(SimulationOpener opener);

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshBoxes();
    void refreshTangentButtons();
    void refreshStatus();
    void recalc();
    void openTester();
    void openSimulation();

    support::forms::TMGraphWidget *m_graph = nullptr;
    std::unique_ptr<WidgetSheetGraph> m_sheetGraph;
    std::unique_ptr<DareShikenLogic> m_logic;

    QLineEdit *m_edit1 = nullptr;
    platform::forms::DropDownComboBox *m_comboBox1 = nullptr;
    platform::forms::DropDownComboBox *m_comboBox2 = nullptr;
    std::array<QLineEdit *, 6> m_edits{}; // Edit2 to Edit7
    QPlainTextEdit *m_memo1 = nullptr;
    platform::forms::StringGridView *m_ss1 = nullptr;
    QSpinBox *m_spinEdit1 = nullptr;
    // BitBtn6 (point 0), BitBtn5 (point 1), BitBtn7 (point 2)
    std::array<QPushButton *, 3> m_tangentButtons{};
    QPushButton *m_simulation = nullptr;
    QStatusBar *m_statusBar1 = nullptr;
    QPointer<QWidget> m_simulationForm;
    bool m_refreshing = false;
};

} // namespace zv::labtests::forms
