#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step7_koudanketteihaigo.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zv::platform::forms {
class DropDownComboBox;
}

namespace zv::mainwindow::forms {

// Wizard step 7, "決定根拠図" (KoudanKetteiHaigoLogic): the void ratio "空隙率" (Edit2, a combo
// box refilled with the void levels whenever it drops down), "設定バインダー量" (Edit1) and
// "2.36mm通過百分率" (Edit3), which recompute on leaving or Enter (a box holding no number
// is told on Enter and by "次へ >", and keeps its text; a void ratio typed is checked on
// Enter), the region form
// "ダレ領域" (RadioGroup1), the chart Image1, the remark Memo2 with "文章を初期値に戻す"
// (BitBtn4), "初期値" (BitBtn3, no action), "< 戻る" (BitBtn2, Yes) and "次へ >"
// (BitBtn1, stores, Ok).
class TFormHaisuiseiKoudanKetteiHaigo : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiKoudanKetteiHaigo(QWidget *parent = nullptr);

    KoudanKetteiHaigoLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CopyToForm();
    void CopyFromForm();
    // The logic's state into the controls, without raising their change events; the
    // boxes' texts only when `boxes`.
    void showState(bool boxes = true);
    // A recomputation the user asked for.  A box the logic refuses (platform::Error)
    // changes nothing and keeps its text; the message is shown when `tell`.
    void recompute(const std::function<void()> &action, bool tell);
    void binderEdited(bool tell);
    void passingEdited(bool tell);

    KoudanKetteiHaigoLogic m_logic;
    QLineEdit *m_edit1 = nullptr;
    platform::forms::DropDownComboBox *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QButtonGroup *m_radioGroup1 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_notice = nullptr;
    QPlainTextEdit *m_memo2 = nullptr;
};

} // namespace zv::mainwindow::forms
