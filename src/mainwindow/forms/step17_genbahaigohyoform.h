#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step17_genbahaigohyo.h"

class QButtonGroup;
class QGroupBox;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// Two radio buttons "YES" (0) and "No" (1) in a titled box, as the site mix forms use.
QGroupBox *makeYesNoGroup(QWidget *parent, const QString &objectName, const QString &title, QButtonGroup *&group);

// Wizard step 17, "現場配合表" (GenbaHaigoHyoLogic): the table in SS1 and the weighing
// order in SS2, recomputed when shown, when a cumulation choice changes and on Enter in
// SS2.  RadioGroup1 "再生のみで累積" is kept but not shown.  "＜戻る" (BitBtn2) closes
// with Yes, "次へ＞" (BitBtn1) stores and closes with Ok.
class TFormHaisuiseiGenbaHaigoHyo : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiGenbaHaigoHyo(QWidget *parent = nullptr);
    ~TFormHaisuiseiGenbaHaigoHyo() override;

    GenbaHaigoHyoLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Keisan();

    GenbaHaigoHyoLogic m_logic;
    platform::forms::StringGridView *m_ss1 = nullptr;
    platform::forms::StringGridView *m_ss2 = nullptr;
    QButtonGroup *m_radio1 = nullptr;
    QButtonGroup *m_radio2 = nullptr;
};

} // namespace zv::mainwindow::forms
