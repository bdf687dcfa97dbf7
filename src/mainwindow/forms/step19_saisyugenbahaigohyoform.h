#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step19_saisyugenbahaigohyo.h"

class QLineEdit;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// Wizard step 19, "最終現場配合表" (SaisyuGenbaHaigoHyoLogic): the final table in SS1 and
// the weighing order in SS2.  The up-down buttons of the weighing precision (UpDown1Up,
// UpDown1Down, 0 to 2) recompute at once; a number typed into Edit1 sets the precision
// without recomputing.  "初期化" (BitBtn3) copies the table of step 17 in.  "＜戻る"
// (BitBtn2) closes with Yes; "次へ＞" (BitBtn1) stores the table, saves the design under
// the main window's mixture name and closes with Ok, or stays open when the name is
// refused or the file cannot be written.  On a screen lower than the form (1024 x 600)
// the form takes the work area's height less its frame and a margin.
class TFormHaisuiseiSaisyuGenbaHaigoHyo : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiSaisyuGenbaHaigoHyo(QWidget *parent = nullptr);
    ~TFormHaisuiseiSaisyuGenbaHaigoHyo() override;

    SaisyuGenbaHaigoHyoLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UpDown1Click(int step);
    void showPrecision();
    void fitHeightToScreen();

    SaisyuGenbaHaigoHyoLogic m_logic;
    platform::forms::StringGridView *m_ss1 = nullptr;
    platform::forms::StringGridView *m_ss2 = nullptr;
    QLineEdit *m_edit1 = nullptr;
};

} // namespace zv::mainwindow::forms
