#pragma once

#include "labtests/mitudosiken.h"
#include "platform/forms/modalform.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zv::platform::forms {
class DropDownComboBox;
class FormCheckBox;
class StringGridView;
} // namespace zv::platform::forms

namespace zv::labtests::forms {

// The density test sheet ("密度試験"): the header panel (binder density "アスファルトの密度
// A=", proving-ring factor "B=", blows, test temperature, tester with "試験者" and the
// temperature grid "混合及び締固め温度"), the check boxes, the test grid SS1 with its
// pop-up menu and the buttons "＜戻る", "次へ＞", "再計算", "ｼﾐｭﾚｰｼｮﾝ1" and
// "シミュレーション2".  Everything it does is MitudoSikenLogic's; the form mirrors it.
class TFormHaisuiseiMitudoSiken : public platform::forms::ModalForm {
    Q_OBJECT
public:
    // Works on `doc`, or on the session's open design when nullptr.
    explicit TFormHaisuiseiMitudoSiken(document::TLumivex *doc = nullptr, QWidget *parent = nullptr);
    ~TFormHaisuiseiMitudoSiken() override;

    MitudoSikenLogic &logic() { return m_logic; }
    platform::forms::StringGridView &SS1View() const { return *m_ss1; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void refresh();
    void chooseTester();
    void fillTesterItems();

    MitudoSikenLogic m_logic;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QLineEdit *m_edit4 = nullptr;
    platform::forms::DropDownComboBox *m_comboBox1 = nullptr;
    QGroupBox *m_volumeGroup = nullptr;
    platform::forms::FormCheckBox *m_checkBox1 = nullptr;
    platform::forms::FormCheckBox *m_checkBox2 = nullptr;
    platform::forms::FormCheckBox *m_checkBox3 = nullptr;
    platform::forms::StringGridView *m_ss1 = nullptr;
    platform::forms::StringGridView *m_ss2 = nullptr;
    bool m_refreshing = false;
};

// Opens the density test of trial gradation N on a sheet of its own: the sheet is
// prepared (MitudoSikenLogic::Open) and shown modally; when it closes with "次へ＞" its
// blocks are stored into MitudoSiken_Data[N].  Returns the modal result.
int RunDensityTest(int N, document::TLumivex *doc = nullptr, QWidget *parent = nullptr);

} // namespace zv::labtests::forms
