#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step89_ketteihaigo.h"

#include <QImage>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// Wizard step 8, "決定配合" (KetteiHaigoLogic): the decided mix in Edit1 to Edit3, the
// remark in Memo2 with "文章を初期値に戻す" (BitBtn3) and print flags 9 to 13 in
// CheckBox1 to CheckBox5.  "< 戻る" (BitBtn2) closes with Yes, "次へ >" (BitBtn1) stores
// and closes with Ok.
class TFormHaisuiseiKetteiHaigo : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiKetteiHaigo(QWidget *parent = nullptr);

    KetteiHaigoLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showLogic();

    KetteiHaigoLogic m_logic;
    std::array<QLineEdit *, 3> m_edits{};
    QPlainTextEdit *m_memo2 = nullptr;
    std::array<QCheckBox *, KetteiHaigoLogic::CheckBoxCount> m_checks{};
};

// Wizard step 9, "骨材配合率の決定" (SaiyoHaigorituLogic): proportions and gradations in
// SS1, the combined and target gradation in SS2, the chart in Image1.  SS1 recalculates
// when Enter or an arrow key is released and after its pop-up commands.  "< 戻る"
// (BitBtn2) closes with Yes, "次へ >" (BitBtn1) stores and closes with Ok.
class TFormHaisuiseiSaiyohaigoritu : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiSaiyohaigoritu(QWidget *parent = nullptr);
    ~TFormHaisuiseiSaiyohaigoritu() override;

    SaiyoHaigorituLogic &logic() { return m_logic; }
    const QImage &picture() const { return m_picture; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void recalculate();

    SaiyoHaigorituLogic m_logic;
    QLineEdit *m_edit1 = nullptr;
    platform::forms::StringGridView *m_ss1 = nullptr;
    platform::forms::StringGridView *m_ss2 = nullptr;
    QLabel *m_image1 = nullptr;
    QImage m_picture;
};

} // namespace zv::mainwindow::forms
