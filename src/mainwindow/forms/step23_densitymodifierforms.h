#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step23_densitymodifier.h"

class QButtonGroup;
class QLineEdit;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// Wizard step 2, "計算に用いる材料の密度" (SaiyoMitsudoLogic): the rule in RadioGroup1 and
// the densities in SS1.  Selecting another rule stores it and the densities at once;
// "< 戻る" (BitBtn1) closes with Yes, "次へ >" (BitBtn2) stores and closes with Ok.
class TfSaiyoMitsudo : public StepForm {
    Q_OBJECT
public:
    explicit TfSaiyoMitsudo(QWidget *parent = nullptr);
    ~TfSaiyoMitsudo() override;

    SaiyoMitsudoLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showRule();

    SaiyoMitsudoLogic m_logic;
    QButtonGroup *m_radioGroup1 = nullptr;
    platform::forms::StringGridView *m_ss1 = nullptr;
};

// Wizard step 3, "改質剤混入率" (KaishitsuzaiKonnyuritsuLogic): the modifier content in
// Edit1.  "<　戻る" (BitBtn1) closes with Yes, "次へ >" (BitBtn2) stores and closes with Ok.
class TfKaishitsuzaiKonnyuritsu : public StepForm {
    Q_OBJECT
public:
    explicit TfKaishitsuzaiKonnyuritsu(QWidget *parent = nullptr);

    KaishitsuzaiKonnyuritsuLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    KaishitsuzaiKonnyuritsuLogic m_logic;
    QLineEdit *m_edit1 = nullptr;
};

} // namespace zv::mainwindow::forms
