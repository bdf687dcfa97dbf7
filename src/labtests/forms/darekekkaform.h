#pragma once

#include "labtests/darekekka.h"
#include "platform/forms/modalform.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QStatusBar;

namespace zv::labtests::forms {

// Wizard step 4, "ダレ試験" (TfDareKekka): the optimum binder content of each trial
// gradation, the buttons that open the drain-down sheet of one gradation, and the remark
// on the test method.  "次へ >" stores the remark and closes with OK; "< 戻る" closes with
// Yes.  Placed level with the main window's top and against its right edge.
class TfDareKekka : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfDareKekka(QWidget *parent = nullptr);
    ~TfDareKekka() override;

    DareKekkaLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    // Shows the drain-down sheet of gradation index (0 lower, 1 middle, 2 upper).
    void openSheet(int index);

    DareKekkaLogic m_logic;
    // Edit3 (lower), Edit2 (middle), Edit1 (upper), indexed by gradation.
    std::array<QLineEdit *, 3> m_optimum{};
    QPlainTextEdit *m_memo1 = nullptr;
    QStatusBar *m_statusBar1 = nullptr;
    bool m_refreshing = false;
};

} // namespace zv::labtests::forms
