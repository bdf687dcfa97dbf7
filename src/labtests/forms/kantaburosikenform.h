#pragma once

#include "labtests/kantaburosiken.h"
#include "platform/forms/modalform.h"

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zv::platform::forms {
class DropDownComboBox;
class StepSpinBox;
class StringGridView;
} // namespace zv::platform::forms

namespace zv::labtests::forms {

// The Cantabro test sheet: the header (test date, tester with "試験者", binder, binder
// heating and mixing temperatures, revolutions, compaction blows, specimen curing
// temperature, use), the page box, the buttons "＜戻る", "シミュレーション" and "次へ＞",
// the test grid SS1 with its pop-up menu and, for a trial gradation, the remark
// "【備考】".  The style choice, the minimum binder content and the chart with its
// tangent buttons are kept but never shown.  Everything it does is
// KantaburoSikenLogic's; the form mirrors it.
//
// The opener sets logic().Number, logic().Teion and the caption before showing it.
class TFormHaisuiseiKantaburoSiken : public platform::forms::ModalForm {
    Q_OBJECT
public:
    // Works on the session's open design.
    explicit TFormHaisuiseiKantaburoSiken(QWidget *parent = nullptr);
    // Works on `doc`, or on the session's open design when nullptr.
    explicit TFormHaisuiseiKantaburoSiken(document::TLumivex *doc, QWidget *parent = nullptr);
    ~TFormHaisuiseiKantaburoSiken() override;

    KantaburoSikenLogic &logic() { return m_logic; }
    platform::forms::StringGridView &SS1View() const { return *m_ss1; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void chooseTester();

    KantaburoSikenLogic m_logic;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QLineEdit *m_edit4 = nullptr;
    QLineEdit *m_edit5 = nullptr;
    QLineEdit *m_edit7 = nullptr;
    QLineEdit *m_edit8 = nullptr;
    QLineEdit *m_edit9 = nullptr;
    QLabel *m_label8 = nullptr;
    QLabel *m_label8Unit = nullptr;
    platform::forms::DropDownComboBox *m_comboBox1 = nullptr;
    platform::forms::DropDownComboBox *m_comboBox2 = nullptr;
    platform::forms::StepSpinBox *m_upDown1 = nullptr;
    QGroupBox *m_radioGroup1 = nullptr;
    QButtonGroup *m_styleButtons = nullptr;
    std::array<QLabel *, 8> m_staticTexts{};
    QWidget *m_lowerPanel = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    platform::forms::StringGridView *m_ss1 = nullptr;
    bool m_refreshing = false;
};

// Wizard step 13, the Cantabro test of the decided mix: TeionKantaburoSiken gets style
// 1, the sheet is shown in decided-mix mode with the caption "低温カンタブロ試験" when the
// design has the low-temperature test and "カンタブロ試験" otherwise.  Returns the modal
// result (1 next, 6 back).
int RunTeionKantaburoSiken(document::TLumivex *doc = nullptr, QWidget *parent = nullptr);

} // namespace zv::labtests::forms
