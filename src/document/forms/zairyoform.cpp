/*
 * Builds the material registration forms in layers: a common part with the header fields and the
 * test date, a second layer for aggregates with a gradation standard and a class, and thin
 * concrete forms that own the logic. A concrete constructor passes its logic down, which builds
 * the controls and connects them, then adds grids where the layer has not done so and finally
 * calls refresh(). User input goes straight to the logic, while texts and lists come back through
 * helpers that keep an editable box's text and current entry in step. Because the grids live in
 * the concrete form's logic, each concrete destructor deletes the views itself.
 */
#include "document/forms/zairyoform.h"

#include "platform/forms/formplacement.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::document::forms {

namespace {

// Makes the entry that equals the box's text the current one (none when no entry does),
// keeping the text.  An editable box chooses the entry of its text when the focus leaves
// it (also for its own list) unless that entry is already the current one, so without
// this, opening the list would choose the shown entry again.
void selectEntryOfText(QComboBox *box, const QString &text)
{
    const QSignalBlocker block(box);
    // Looks for an exact, case-sensitive match; the result is -1 when the text is not in the list,
    // and the first position when it occurs twice.
    const int index = box->findText(text);
    if (box->currentIndex() != index)
        box->setCurrentIndex(index);
    // Changing the index also changes the text. With entries "A" and "B", "A" current and the text
    // "C", the index goes to -1 and the box is emptied, so "C" has to be written back.
    if (box->currentText() != text)
        box->setEditText(text);
}

// Fills a combo box's list without touching its text or raising its events.  A list that
// has not changed is left alone, so an open list stays as it is.
void setItemsKeepingText(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    // The comparison covers the order as well, so the same entries in another order count as a new
    // list.
    if (shown != items) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(items);
    }
    // Needed for an unchanged list too, since the text may have been typed since the current entry
    // was last set.
    selectEntryOfText(box, text);
}

void setEditText(QComboBox *box, const QString &text)
{
    // Signals are left on here, unlike in the helper below, so the handlers of editTextChanged
    // hear of the new text. An equal text is not written again.
    if (box->currentText() != text)
        box->setEditText(text);
    selectEntryOfText(box, text);
}

} // namespace

// --- TfZairyo ---

TfZairyo::TfZairyo(QWidget *parent) : MasterRegistrationForm(parent) {}

TfZairyo::~TfZairyo() = default;

// Builds the common part of a material form and must be called from the constructor body of the
// class that owns the logic, because that member does not exist while the base constructors run.
// The fields are created after setLogic() has connected changed to refresh(), so the logic must
// not emit that signal before this method is done. It does not show the logic's state; the
// concrete constructor calls refresh() once its grids are in place.
void TfZairyo::setZairyoLogic(ZairyoFormLogic &logic, const QString &editMenuTitle, const QString &importCaption,
                              const std::function<void()> &import)
{
    // The frame keeps its own pointer to the same object as a MasterFormLogic; this one gives
    // access to the material-specific calls.
    m_logic = &logic;
    setLogic(logic);
    createToolBar(QStringLiteral("選択"));
    auto *printButton = new QPushButton(QStringLiteral("印刷"), this);
    printButton->setObjectName(QStringLiteral("PrintButton"));
    printButton->setEnabled(false);
    // The toolbar holds new, delete, open and save at positions 0 to 3, so 4 puts the button
    // between save and select.
    toolBar()->insertWidget(4, printButton);

    // addFileMenu() makes flat entries only, while deletion needs a submenu here. Its first entry
    // runs the same command as the toolbar's delete button, the second a separate command for the
    // material.
    QMenu *fileMenu = menuBar()->addMenu(QStringLiteral("ファイル"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    connect(fileMenu->addAction(QStringLiteral("新規")), &QAction::triggered, this, [this] { m_logic->newCommand(); });
    connect(fileMenu->addAction(QStringLiteral("保存")), &QAction::triggered, this, [this] { m_logic->saveCommand(); });
    QMenu *deleteMenu = fileMenu->addMenu(QStringLiteral("削除"));
    connect(deleteMenu->addAction(QStringLiteral("当日データの削除")), &QAction::triggered, this,
            [this] { m_logic->deleteCommand(); });
    connect(deleteMenu->addAction(QStringLiteral("この材料を削除")), &QAction::triggered, this,
            [this] { m_logic->deleteMaterialCommand(); });
    // As the toolbar's "閉じる" and the close box: changes are asked about first.
    connect(fileMenu->addAction(QStringLiteral("閉じる")), &QAction::triggered, this, &QWidget::close);
    // With an empty title the form gets no edit menu, and the import function is not used.
    if (!editMenuTitle.isEmpty()) {
        QMenu *editMenu = menuBar()->addMenu(editMenuTitle);
        QAction *importAction = editMenu->addAction(importCaption);
        importAction->setObjectName(QStringLiteral("ImportAction"));
        // Captures the function by value: the parameter refers to an object of the caller that may
        // be gone when the entry is triggered.
        connect(importAction, &QAction::triggered, this, [import] { import(); });
    }

    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit3 = new QLineEdit(this);
    m_edit3->setObjectName(QStringLiteral("Edit3"));
    m_dateBox = new platform::forms::DropDownComboBox(this);
    m_dateBox->setObjectName(QStringLiteral("ComboBox2"));
    m_dateBox->setEditable(true);
    m_dateBox->setInsertPolicy(QComboBox::NoInsert);
    m_dateBox->setMinimumContentsLength(10);

    auto *header = new QGridLayout;
    const QStringList labels{QStringLiteral("材料名"), QStringLiteral("印刷名"), QStringLiteral("産地"),
                             QStringLiteral("納入者"), QStringLiteral("試験日")};
    // Runs parallel to the labels above, so both need the same order and number of entries; the
    // loop counts the labels and would read past this array if there were more of them.
    QWidget *const boxes[] = {nameBox(), m_edit1, m_edit2, m_edit3, m_dateBox};
    for (int r = 0; r < labels.size(); ++r) {
        auto *label = new QLabel(labels[r], this);
        label->setObjectName(QStringLiteral("Label%1").arg(r + 1));
        header->addWidget(label, r, 0);
        // The first four boxes span columns 1 and 2. The date box in row 4 takes column 1 only,
        // leaving column 2 free for the weekday.
        header->addWidget(boxes[r], r, 1, 1, r == 4 ? 1 : 2);
    }
    // Without a weekday in the logic the label is not created, which is why the later uses test
    // the pointer.
    if (logic.weekdayLabel() != ZairyoFormLogic::WeekdayLabel::None) {
        m_weekday = new QLabel(this);
        m_weekday->setObjectName(QStringLiteral("Label6"));
        header->addWidget(m_weekday, 4, 2);
    }

    // Stays open at the bottom: the aggregate layer and the concrete forms append their own rows
    // and grids below the header.
    m_body = new QVBoxLayout(this);
    m_body->setMenuBar(menuBar());
    m_body->addLayout(toolBar());
    m_body->addLayout(header);
    m_body->setSizeConstraint(QLayout::SetFixedSize); // fixed border

    connect(m_edit1, &QLineEdit::textChanged, this, [this](const QString &t) { m_logic->setPrintText(t); });
    connect(m_edit2, &QLineEdit::textChanged, this, [this](const QString &t) { m_logic->setSanchiText(t); });
    connect(m_edit3, &QLineEdit::textChanged, this, [this](const QString &t) { m_logic->setNonyusyaText(t); });
    connect(m_dateBox, &QComboBox::editTextChanged, this, [this](const QString &t) {
        // The logic gets the date first so that the weekday read next belongs to the new text.
        m_logic->setDateText(t);
        if (m_weekday)
            m_weekday->setText(m_logic->weekdayText());
    });
    connect(m_dateBox, &platform::forms::DropDownComboBox::aboutToDropDown, this, [this] { m_logic->dropDownDates(); });
    connect(m_dateBox, &QComboBox::activated, this,
            [this](int index) { m_logic->chooseDate(m_dateBox->itemText(index)); });
    connect(m_logic, &ZairyoFormLogic::dateItemsChanged, this, &TfZairyo::fillDateItems);
}

// Creates a view over a grid that the logic owns and remembers it for deleteGridViews(). The
// caller still has to place the view in a layout. The width is a minimum, and the height makes
// room for the rows the grid has at the time of the call.
platform::forms::StringGridView *TfZairyo::addGridView(platform::StringGrid &grid, const QString &objectName, int width)
{
    for (int c = 1; c < grid.colCount(); ++c)
        if (grid.colWidth(c) == grid.defaultColWidth())
            grid.setColWidth(c, 90); // room for a range text
    auto *view = new platform::forms::StringGridView(this);
    view->setObjectName(objectName);
    view->setGrid(&grid);
    view->setClipboardShortcuts(true); // Ctrl+C, Ctrl+X, Ctrl+V
    view->setMinimumWidth(width);
    // Ten rows with a default height of 20, for example, give 206 pixels.
    view->setMinimumHeight(grid.rowCount() * grid.defaultRowHeight() + 6);
    m_views << view;
    return view;
}

// Has to be called from the destructor body of the class that holds the logic. That member is
// destroyed right after the body, whereas Qt deletes child widgets much later, in the QWidget
// destructor, when the views would point at grids that are gone. Deleting a view also removes it
// from its parent, so it is not deleted twice.
void TfZairyo::deleteGridViews()
{
    qDeleteAll(m_views);
    m_views.clear();
}

QString TfZairyo::dateBoxText() const
{
    return m_dateBox->currentText();
}

void TfZairyo::refresh()
{
    MasterRegistrationForm::refresh();
    m_edit1->setText(m_logic->printText());
    m_edit2->setText(m_logic->sanchiText());
    m_edit3->setText(m_logic->nonyusyaText());
    // When the text differs from the one shown, this also runs the date handler, which stores it
    // in the logic and updates the weekday.
    setEditText(m_dateBox, m_logic->dateText());
    if (m_weekday)
        m_weekday->setText(m_logic->weekdayText());
}

void TfZairyo::fillDateItems()
{
    setItemsKeepingText(m_dateBox, m_logic->dateItems());
}

void TfZairyo::showEvent(QShowEvent *event)
{
    // Moves the window before the frame handles the event.
    platform::forms::centreOnWorkArea(this);
    MasterRegistrationForm::showEvent(event);
}

// --- the five forms with one grid ---

TfAsfalt::TfAsfalt(MasterImportSource *importSource, QWidget *parent) : TfZairyo(parent), m_logic(importSource)
{
    setObjectName(QStringLiteral("fAsfalt"));
    setWindowTitle(QStringLiteral("アスファルトの登録"));
    setZairyoLogic(m_logic, QStringLiteral("編集(&E)"), QStringLiteral("配合設計47データ転送(&D)"),
                   [this] { m_logic.importCommand(); });
    // An editable combo box completes typed text from its list by default. Without the completer a
    // name stays as typed, and no completed entry reaches the logic in its place.
    nameBox()->setCompleter(nullptr);
    for (int c = 1; c <= 3; ++c)
        m_logic.SS1().setColWidth(c, 80);
    auto *checks = new QHBoxLayout;
    checks->setSpacing(0);
    checks->addSpacing(m_logic.SS1().colWidth(0) + 2);
    // Three check boxes over the data columns that nothing reads: kept for their names
    // but not shown, as three boxes without a caption tell the user nothing.
    for (int i = 1; i <= 3; ++i) {
        auto *check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        check->setFixedWidth(m_logic.SS1().colWidth(i));
        check->setVisible(false);
        checks->addWidget(check);
    }
    checks->addStretch();
    body()->addLayout(checks);
    body()->addWidget(addGridView(m_logic.SS1(), QStringLiteral("SS1"), 420));
    // Called in a constructor, this runs the version known to this class, not an override of a
    // further derived one.
    refresh();
}

TfAsfalt::~TfAsfalt()
{
    deleteGridViews();
}

TfKaishitsuzai::TfKaishitsuzai(MasterImportSource *importSource, QWidget *parent)
    : TfZairyo(parent), m_logic(importSource)
{
    setObjectName(QStringLiteral("fKaishitsuzai"));
    setWindowTitle(QStringLiteral("改質剤の登録"));
    setZairyoLogic(m_logic, QStringLiteral("編集(&D)"), QStringLiteral("配合設計47データ転送(&D)"),
                   [this] { m_logic.importCommand(); });
    // No column widths are set beforehand, so addGridView() gives 90 to the data columns that
    // still have the default width.
    body()->addWidget(addGridView(m_logic.SS1(), QStringLiteral("SS1"), 440));
    refresh();
}

TfKaishitsuzai::~TfKaishitsuzai()
{
    deleteGridViews();
}

TfTenkazai::TfTenkazai(MasterImportSource *importSource, QWidget *parent) : TfZairyo(parent), m_logic(importSource)
{
    setObjectName(QStringLiteral("fTenkazai"));
    setWindowTitle(QStringLiteral("fTenkazai"));
    setZairyoLogic(m_logic, QStringLiteral("編集(&E)"), QStringLiteral("配合設計47データ転送(&D)"),
                   [this] { m_logic.importCommand(); });
    body()->addWidget(addGridView(m_logic.SS1(), QStringLiteral("SS1"), 440));
    refresh();
}

TfTenkazai::~TfTenkazai()
{
    deleteGridViews();
}

TfIshiko::TfIshiko(MasterImportSource *importSource, QWidget *parent) : TfZairyo(parent), m_logic(importSource)
{
    setObjectName(QStringLiteral("fIshiko"));
    setWindowTitle(QStringLiteral("石粉の登録"));
    setZairyoLogic(m_logic, QStringLiteral("編集(&E)"), QStringLiteral("配合設計47データ転送(&E)"),
                   [this] { m_logic.importCommand(); });
    body()->addWidget(addGridView(m_logic.SS1(), QStringLiteral("SS1"), 420));
    refresh();
}

TfIshiko::~TfIshiko()
{
    deleteGridViews();
}

TfGanryo::TfGanryo(MasterImportSource *importSource, QWidget *parent) : TfZairyo(parent), m_logic(importSource)
{
    setObjectName(QStringLiteral("fGanryo"));
    setWindowTitle(QStringLiteral("顔料の登録"));
    setZairyoLogic(m_logic, QStringLiteral("編集(&E)"), QStringLiteral("配合設計47データ転送(&E)"),
                   [this] { m_logic.importCommand(); });
    body()->addWidget(addGridView(m_logic.SS1(), QStringLiteral("SS1"), 435));
    refresh();
}

TfGanryo::~TfGanryo()
{
    deleteGridViews();
}

// --- the aggregate forms ---

TfKotsuzai::TfKotsuzai(QWidget *parent) : TfZairyo(parent) {}

TfKotsuzai::~TfKotsuzai() = default;

// Adds the gradation standard, the aggregate class and two grids to the common part. Like
// setZairyoLogic(), it is meant for the constructor body of the class that owns the logic, and it
// leaves the closing refresh() to that class.
void TfKotsuzai::setKotsuzaiLogic(KotsuzaiFormLogic &logic, const QString &editMenuTitle, const QString &importCaption,
                                  const std::function<void()> &import)
{
    m_kotsuzai = &logic;
    // Must come before the rows below, which are appended to the body layout that this call
    // creates.
    setZairyoLogic(logic, editMenuTitle, importCaption, import);

    auto *standardLabel = new QLabel(QStringLiteral("粒度規格"), this);
    standardLabel->setObjectName(QStringLiteral("Label7"));
    m_standardBox = new platform::forms::DropDownComboBox(this);
    m_standardBox->setObjectName(QStringLiteral("ComboBox3"));
    m_standardBox->setEditable(true);
    m_standardBox->setInsertPolicy(QComboBox::NoInsert);
    m_standardBox->setMinimumContentsLength(20);

    auto *group = new QGroupBox(QStringLiteral("骨材区分"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto *coarse = new QRadioButton(QStringLiteral("粗骨材"), group);
    auto *fine = new QRadioButton(QStringLiteral("細骨材"), group);
    auto *groupLayout = new QHBoxLayout(group); // two columns
    groupLayout->addWidget(coarse);
    groupLayout->addWidget(fine);
    m_kubun = new QButtonGroup(this);
    // These ids are the index that setKubunIndex() and kubunIndex() exchange with the logic: 0 is
    // coarse aggregate, 1 is fine.
    m_kubun->addButton(coarse, 0);
    m_kubun->addButton(fine, 1);

    auto *standardRow = new QHBoxLayout;
    standardRow->addWidget(standardLabel);
    standardRow->addWidget(m_standardBox, 1);
    body()->addLayout(standardRow);
    body()->addWidget(group);
    // The widths are set before addGridView(), which would otherwise give 90 to data columns still
    // at the default width.
    logic.SS1().setColWidth(0, 80);
    logic.SS2().setColWidth(0, 110);
    for (int c = 1; c <= 2; ++c) {
        logic.SS1().setColWidth(c, 90);
        logic.SS2().setColWidth(c, 90);
    }
    body()->addWidget(addGridView(logic.SS1(), QStringLiteral("SS1"), 400));
    body()->addWidget(addGridView(logic.SS2(), QStringLiteral("SS2"), 400));

    connect(m_standardBox, &QComboBox::editTextChanged, this,
            [this](const QString &t) { m_kotsuzai->setStandardText(t); });
    connect(m_standardBox, &platform::forms::DropDownComboBox::aboutToDropDown, this,
            [this] { m_kotsuzai->dropDownStandards(); });
    connect(m_standardBox, &QComboBox::activated, this,
            [this](int index) { m_kotsuzai->chooseStandard(m_standardBox->itemText(index)); });
    connect(m_kotsuzai, &KotsuzaiFormLogic::standardItemsChanged, this, &TfKotsuzai::fillStandardItems);
    // The button being switched off reports too and is ignored. When refresh() checks a button,
    // the logic merely receives the index it already holds.
    connect(m_kubun, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_kotsuzai->setKubunIndex(id);
    });
}

void TfKotsuzai::showEvent(QShowEvent *event)
{
    // Counts only showings made by the program; a spontaneous event, such as restoring a minimized
    // window, does not call formShown() again. The logic is told before the window is centred and
    // the frame handles the event.
    if (!event->spontaneous() && m_kotsuzai)
        m_kotsuzai->formShown();
    TfZairyo::showEvent(event);
}

int TfKotsuzai::kubunIndex() const
{
    // Reads the buttons, not the logic; the result is -1 when neither is checked.
    return m_kubun->checkedId();
}

void TfKotsuzai::setKubunIndex(int index)
{
    // The logic comes first because refresh() takes the index from it. An index without a button,
    // such as -1, therefore ends with both buttons unchecked.
    m_kotsuzai->setKubunIndex(index);
    refresh();
}

void TfKotsuzai::refresh()
{
    TfZairyo::refresh();
    // The aggregate box is filled after the base classes have set the name, the header texts and
    // the date.
    setEditText(m_standardBox, m_kotsuzai->standardText());
    const int index = m_kotsuzai->kubunIndex();
    if (QAbstractButton *button = m_kubun->button(index)) {
        button->setChecked(true);
    } else {
        // A checked button of an exclusive group cannot be unchecked, so the group is opened for a
        // moment. The handler ignores buttons being switched off, so the index in the logic stays
        // as it is.
        m_kubun->setExclusive(false);
        for (QAbstractButton *b : m_kubun->buttons())
            b->setChecked(false);
        m_kubun->setExclusive(true);
    }
}

void TfKotsuzai::fillStandardItems()
{
    // Refills the list while keeping a standard that was typed but is not in it.
    setItemsKeepingText(m_standardBox, m_kotsuzai->standardItems());
}

TfShinkotsuzai::TfShinkotsuzai(MasterImportSource *importSource, QWidget *parent)
    : TfKotsuzai(parent), m_logic(importSource)
{
    setObjectName(QStringLiteral("fShinkotsuzai"));
    setWindowTitle(QStringLiteral("新骨材の登録"));
    setKotsuzaiLogic(m_logic, QStringLiteral("編集(&E)"), QStringLiteral("配合設計47データ転送(&E)"),
                     [this] { m_logic.importCommand(); });
    refresh();
}

TfShinkotsuzai::~TfShinkotsuzai()
{
    // Removes the views of both SS1 and SS2, which setKotsuzaiLogic() registered through
    // addGridView().
    deleteGridViews();
}

TfRecycle::TfRecycle(QWidget *parent) : TfKotsuzai(parent)
{
    setObjectName(QStringLiteral("fRecycle"));
    setWindowTitle(QStringLiteral("再生骨材の登録"));
    // Has no import source and leaves the menu title, the caption and the import function at their
    // defaults.
    setKotsuzaiLogic(m_logic);
    refresh();
}

TfRecycle::~TfRecycle()
{
    deleteGridViews();
}

} // namespace zv::document::forms
