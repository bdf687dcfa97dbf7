/*
 * Carries what the registration forms have in common and keeps a name box and a MasterFormLogic in
 * step in both directions. Typing, opening the list and choosing an entry go to the logic; its
 * signals come back as a refresh of the controls, a new list or a new starting point for the
 * question about changes. A derived constructor passes its logic to setLogic(), creates the
 * toolbar and puts the menu bar and toolbar into its own layout. The shared file menu runs no
 * command itself but clicks the matching toolbar button.
 */
#include "document/forms/masterregistrationform.h"

#include "platform/forms/namedwidgets.h"
#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace zv::document::forms {

MasterRegistrationForm::MasterRegistrationForm(QWidget *parent) : ModalForm(parent)
{
    m_menuBar = new QMenuBar(this);
    m_toolBar = new QHBoxLayout;
    m_nameBox = new platform::forms::DropDownComboBox(this);
    m_nameBox->setObjectName(QStringLiteral("ComboBox1"));
    m_nameBox->setEditable(true);
    m_nameBox->setInsertPolicy(QComboBox::NoInsert);
    m_nameBox->setMinimumContentsLength(24);
}

void MasterRegistrationForm::setLogic(MasterFormLogic &logic)
{
    m_logic = &logic;
    connect(m_nameBox, &QComboBox::editTextChanged, this, [this](const QString &t) { m_logic->setNameText(t); });
    connect(m_nameBox, &platform::forms::DropDownComboBox::aboutToDropDown, this, [this] { m_logic->dropDown(); });
    connect(m_nameBox, &QComboBox::activated, this,
            [this](int index) { m_logic->chooseName(m_nameBox->itemText(index)); });
    // The lambda calls the virtual refresh(), so a derived override runs and updates its own
    // controls too. Writing a text that the box already shows raises no signal, which ends the
    // round trip.
    connect(m_logic, &MasterFormLogic::changed, this, [this] { refresh(); });
    connect(m_logic, &MasterFormLogic::nameItemsChanged, this, &MasterRegistrationForm::fillNameItems);
    connect(m_logic, &MasterFormLogic::shownAsStored, this, &MasterRegistrationForm::markUnchanged);
    // Closed with changes, the form asks whether to keep them: Yes saves as "保存" does
    // (a form that cannot be saved stays open), No shows the working object again.
    setKeepChanges([this] { return m_logic->saveBeforeClosing(); }, [this] { m_logic->discardEdits(); });
}

MasterRegistrationForm::~MasterRegistrationForm() = default;

QString MasterRegistrationForm::nameBoxText() const
{
    return m_nameBox->currentText();
}

void MasterRegistrationForm::createToolBar(const QString &adoptCaption)
{
    const auto add = [this](const QString &caption, const QString &objectName) {
        QPushButton *button = platform::forms::namedButton(this, objectName, caption);
        m_toolBar->addWidget(button);
        return button;
    };
    // The order of these calls fixes the layout positions 0 to 5; TfZairyo inserts its print
    // button at 4, in front of the adopt button.
    QPushButton *newButton = add(QStringLiteral("新規"), QStringLiteral("NewButton"));
    QPushButton *deleteButton = add(QStringLiteral("削除"), QStringLiteral("DeleteButton"));
    QPushButton *openButton = add(QStringLiteral("開く"), QStringLiteral("OpenButton"));
    QPushButton *saveButton = add(QStringLiteral("保存"), QStringLiteral("SaveButton"));
    QPushButton *adoptButton = add(adoptCaption, QStringLiteral("AdoptButton"));
    QPushButton *closeButton = add(QStringLiteral("閉じる"), QStringLiteral("CloseButton"));
    m_toolBar->addStretch();

    connect(newButton, &QPushButton::clicked, this, [this] { m_logic->newCommand(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { m_logic->deleteCommand(); });
    connect(openButton, &QPushButton::clicked, this, [this] { m_logic->openCommand(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { m_logic->saveCommand(); });
    bindModalResult(adoptButton, platform::modalresult::Ok);
    // "閉じる" closes as the close box does: changes are asked about first.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

QMenu *MasterRegistrationForm::addFileMenu(const QString &title, const QStringList &captions)
{
    QMenu *menu = m_menuBar->addMenu(title);
    for (const QString &caption : captions) {
        QAction *action = menu->addAction(caption);
        const QString target = caption == QStringLiteral("新規作成") ? QStringLiteral("新規") : caption;
        connect(action, &QAction::triggered, this, [this, target] {
            // The button is looked up when the entry is triggered, so the menu may be built before
            // the toolbar. A caption without a matching button does nothing, and neither does
            // click() on a disabled button.
            for (QPushButton *button : findChildren<QPushButton *>())
                if (button->text() == target) {
                    button->click();
                    return;
                }
        });
    }
    return menu;
}

void MasterRegistrationForm::refresh()
{
    m_nameBox->setEditText(m_logic->nameText());
}

void MasterRegistrationForm::fillNameItems()
{
    const QString text = m_nameBox->currentText();
    // clear() and addItems() change the edit text, the latter to the first entry once the box is
    // empty. Unblocked, these texts would reach setNameText() and replace the name in the logic;
    // the saved text is put back before signals resume.
    const QSignalBlocker block(m_nameBox);
    m_nameBox->clear();
    m_nameBox->addItems(m_logic->nameItems());
    m_nameBox->setEditText(text);
}

} // namespace zv::document::forms
