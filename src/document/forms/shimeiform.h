#pragma once

#include "document/shimeiformlogic.h"
#include "platform/forms/modalform.h"

class QLineEdit;
class QPushButton;
class QStatusBar;

namespace zv::platform::forms {
class DropDownComboBox;
}

namespace zv::document::forms {

// The tester registration form (caption "fShimei"): the reading "ふりがな" (Edit1), the
// sorted name box "氏　名" (ComboBox1), "採用" (closes with OK), "登　録" (registers the
// tester), a status bar and the menu "ファイル" with "新規", "削除" and "閉じる".  A test
// sheet's "試験者" button creates one, shows it modally and on OK takes nameBoxText().
class TfShimei : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfShimei(QWidget *parent = nullptr);
    ~TfShimei() override;

    ShimeiFormLogic &logic() { return m_logic; }
    // The text of the name box.
    QString nameBoxText() const;

private:
    void refresh();
    void fillNameItems();

    ShimeiFormLogic m_logic;
    QLineEdit *m_edit1 = nullptr;
    platform::forms::DropDownComboBox *m_comboBox1 = nullptr;
    QPushButton *m_adopt = nullptr;
    QPushButton *m_register = nullptr;
    QStatusBar *m_statusBar = nullptr;
};

} // namespace zv::document::forms
