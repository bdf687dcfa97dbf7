#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step10_setteiassitunai.h"

class QLineEdit;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// Wizard step 10, "設定アス量における室内配合" (SetteiAsSitunaiLogic): the set binder content
// in Edit1, the mix table in SS1 and the theoretical maximum density in Edit2.  Showing
// computes the table and stores the set binder content; "< 戻る" (BitBtn2) closes with
// Yes, "次へ >" (BitBtn1) stores the density and inner proportions and closes with Ok.
class TFormHaisuiseiSetteiAsSitunai : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiSetteiAsSitunai(QWidget *parent = nullptr);
    ~TFormHaisuiseiSetteiAsSitunai() override;

    SetteiAsSitunaiLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    SetteiAsSitunaiLogic m_logic;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    platform::forms::StringGridView *m_ss1 = nullptr;
};

} // namespace zv::mainwindow::forms
