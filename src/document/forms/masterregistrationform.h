#pragma once

#include "document/masterform.h"
#include "platform/forms/modalform.h"

#include <QStringList>

class QMenu;
class QMenuBar;
class QPushButton;
class QHBoxLayout;

namespace zv::platform::forms {
class DropDownComboBox;
}

namespace zv::document::forms {

// The frame that the registration forms of standards, plants and materials share: the
// name box (ComboBox1) and the toolbar "新規", "削除", "開く", "保存", "採用" (or the
// form's caption for it), "閉じる", all wired to a MasterFormLogic, and the menu bar.
// "採用" closes the form with OK; "閉じる", the close box and Escape close it with Cancel,
// asking "変更を保存しますか？" first when the controls show something other than what
// was last opened, loaded or saved (Yes saves as "保存" does, No drops the changes so
// that the form shows the stored object again, Cancel stays).  A derived form adds its own
// controls, calls refresh() of this class from its own, and adds its menus.
//
// Toolbar buttons are named NewButton, DeleteButton, OpenButton, SaveButton,
// AdoptButton and CloseButton.
class MasterRegistrationForm : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit MasterRegistrationForm(QWidget *parent = nullptr);
    ~MasterRegistrationForm() override;

    // The text of the name box (what the caller takes after OK).
    QString nameBoxText() const;
    platform::forms::DropDownComboBox *nameBox() const { return m_nameBox; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QHBoxLayout *toolBar() const { return m_toolBar; }

protected:
    // Wires the name box to the logic, which the derived form owns; call it first in the
    // derived form's constructor body.
    void setLogic(MasterFormLogic &logic);
    // Creates the toolbar buttons; adoptCaption is "採用" or "選択".
    void createToolBar(const QString &adoptCaption = QStringLiteral("採用"));
    // A menu whose entries run the toolbar button of the same caption ("新規作成" runs
    // "新規"; "閉じる" closes with Cancel).
    QMenu *addFileMenu(const QString &title, const QStringList &captions);
    // Shows the logic's state in the controls; derived forms extend it.
    virtual void refresh();

private:
    void fillNameItems();

    MasterFormLogic *m_logic = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QHBoxLayout *m_toolBar = nullptr;
    platform::forms::DropDownComboBox *m_nameBox = nullptr;
};

} // namespace zv::document::forms
