#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step6_soukanzu.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zv::mainwindow::forms {

// Wizard step 6, "ダレ試験・カンタブロ試験及び空隙率における相関図" (SoukanzuLogic): one
// correlation chart per trial gradation on the tabs "下方粒度", "中央粒度", "上方粒度"
// (Image1 to Image3), the scale "損失量　　　空隙率" "１：" Edit1 with its up-down
// buttons UpDown1Up and UpDown1Down, the remark Memo2 with "文章を初期値に戻す" (BitBtn3),
// "< 戻る" (BitBtn2, Yes) and "次へ >" (BitBtn1, stores, Ok).
class TFormHaisuiseiDareKantaburoSoukanzu : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiDareKantaburoSoukanzu(QWidget *parent = nullptr);

    SoukanzuLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CopyToForm();
    void CopyFromForm();
    void showPictures();
    void stepScale(int delta);

    SoukanzuLogic m_logic;
    QLineEdit *m_edit1 = nullptr;
    QPlainTextEdit *m_memo2 = nullptr;
    std::array<QLabel *, 3> m_images{};
};

} // namespace zv::mainwindow::forms
