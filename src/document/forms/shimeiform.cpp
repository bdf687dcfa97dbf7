/*
 * Builds the small form for testers and wires it to its logic directly, without the frame that the
 * other registration forms share. Edits of the reading and the name go to the logic as they are
 * typed, and its signals bring back new texts or a new list of names. The caller takes the name
 * from the box after the form closes with OK, so adopting a name and registering it are separate
 * actions. The list is sorted here, on a copy, before it is shown.
 */
#include "document/forms/shimeiform.h"

#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::document::forms {

TfShimei::TfShimei(QWidget *parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("fShimei"));
    setWindowTitle(QStringLiteral("fShimei"));

    auto *menuBar = new QMenuBar(this);
    QMenu *fileMenu = menuBar->addMenu(QStringLiteral("ファイル"));
    QAction *newAction = fileMenu->addAction(QStringLiteral("新規"));
    newAction->setObjectName(QStringLiteral("NewAction"));
    QAction *deleteAction = fileMenu->addAction(QStringLiteral("削除"));
    deleteAction->setObjectName(QStringLiteral("DeleteAction"));
    QAction *closeAction = fileMenu->addAction(QStringLiteral("閉じる"));
    closeAction->setObjectName(QStringLiteral("CloseAction"));

    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_comboBox1 = new platform::forms::DropDownComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setEditable(true);
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_adopt = new QPushButton(QStringLiteral("採用"), this);
    m_adopt->setObjectName(QStringLiteral("AdoptButton"));
    m_register = new QPushButton(QStringLiteral("登　録"), this);
    m_register->setObjectName(QStringLiteral("RegisterButton"));
    m_statusBar = new QStatusBar(this);
    // The layout fixes the size of the window, so a grip for resizing would have no use.
    m_statusBar->setSizeGripEnabled(false);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("ふりがな"), this), 0, 0);
    fields->addWidget(m_edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("氏　名"), this), 1, 0);
    fields->addWidget(m_comboBox1, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_adopt);
    buttons->addWidget(m_register);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed border

    connect(m_edit1, &QLineEdit::textChanged, this, [this](const QString &t) { m_logic.setFuriganaText(t); });
    connect(m_comboBox1, &QComboBox::editTextChanged, this, [this](const QString &t) { m_logic.setNameText(t); });
    connect(m_comboBox1, &platform::forms::DropDownComboBox::aboutToDropDown, this, [this] { m_logic.dropDown(); });
    // activated reports choices by the user, not index changes made by code, so refilling the list
    // cannot load a tester.
    connect(m_comboBox1, &QComboBox::activated, this,
            [this](int index) { m_logic.chooseName(m_comboBox1->itemText(index)); });
    connect(&m_logic, &MasterFormLogic::changed, this, &TfShimei::refresh);
    connect(&m_logic, &MasterFormLogic::nameItemsChanged, this, &TfShimei::fillNameItems);

    // Sets no modal result here, unlike the adopt button below, which ends the form with OK and
    // runs no command of the logic.
    connect(m_register, &QPushButton::clicked, this, [this] { m_logic.registerCommand(); });
    bindModalResult(m_adopt, platform::modalresult::Ok);
    connect(newAction, &QAction::triggered, this, [this] { m_logic.newCommand(); });
    connect(deleteAction, &QAction::triggered, this, [this] { m_logic.deleteCommand(); });
    connect(closeAction, &QAction::triggered, this, [this] { setModalResult(platform::modalresult::Cancel); });

    // No refresh() is called at the end of this constructor, so both boxes start empty whatever
    // the logic holds.
    m_edit1->clear();
    m_comboBox1->clearEditText();
}

TfShimei::~TfShimei() = default;

QString TfShimei::nameBoxText() const
{
    return m_comboBox1->currentText();
}

// Setting the reading first raises textChanged, so setFuriganaText() has already run when
// nameText() is read. Texts equal to those shown raise no signal.
void TfShimei::refresh()
{
    m_edit1->setText(m_logic.furiganaText());
    m_comboBox1->setEditText(m_logic.nameText());
}

void TfShimei::fillNameItems()
{
    const QString text = m_comboBox1->currentText();
    QStringList items = m_logic.nameItems();
    // Ignores case, so "a" comes before "B", which a plain comparison would put first. Names that
    // differ only in case stay separate entries, in no guaranteed order.
    std::sort(items.begin(), items.end(), [](const QString &a, const QString &b) { // the name box is sorted
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Emptying and refilling the box would otherwise send an empty text and then the first entry
    // to setNameText(). The text saved above is restored while signals are still blocked.
    const QSignalBlocker block(m_comboBox1);
    m_comboBox1->clear();
    m_comboBox1->addItems(items);
    m_comboBox1->setEditText(text);
}

} // namespace zv::document::forms
