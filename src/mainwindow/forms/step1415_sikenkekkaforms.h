#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step1415_sikenkekka.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace zv::mainwindow::forms {

// Wizard step 14, "ﾗﾍﾞﾘﾝｸﾞ・ﾎｲｰﾙﾄﾗｯｷﾝｸﾞ試験" (SikenKekkaSonotaLogic): results and limits in
// Edit1 to Edit6, the limit kind in RadioGroup1, "出力しない" in CheckBox1 to CheckBox3.
// "＜戻る" (BitBtn2) closes with Yes, "次へ＞" (BitBtn1) stores and closes with Ok.
class TFormHaisuiseiSikenKekkaSonota : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiSikenKekkaSonota(QWidget *parent = nullptr);

    SikenKekkaSonotaLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    SikenKekkaSonotaLogic m_logic;
    std::array<QLineEdit *, SikenKekkaSonotaLogic::EditCount> m_edits{};
    std::array<QCheckBox *, 3> m_checks{};
    QButtonGroup *m_radioGroup1 = nullptr;
};

// Wizard step 15, "まとめ" (SikenKekkaMatomeLogic): the summary in Memo1 with
// "文章を初期値に戻す" (BitBtn3) and the decided mix in Edit1 to Edit3.  "＜戻る" (BitBtn2)
// closes with Yes, "次へ＞" (BitBtn1) stores the summary and closes with Ok.
class TFormHaisuiseiSikenKekkaMatome : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiSikenKekkaMatome(QWidget *parent = nullptr);

    SikenKekkaMatomeLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    SikenKekkaMatomeLogic m_logic;
    std::array<QLineEdit *, 3> m_edits{};
    QPlainTextEdit *m_memo1 = nullptr;
};

} // namespace zv::mainwindow::forms
