/*
 * Builds the modal forms for registering 合材データ: the registration form, the picker that its open
 * command shows, and the form that transfers bin names. Each is a view over a logic object, which
 * holds the values and carries out the commands. In the registration form a data command makes a
 * round trip: takeBoxes() copies the boxes into the logic, the logic works, and refresh() writes
 * its values back. The grids need no copying, because their views show the logic's own grids.
 * runHandOverCommand() is the entry point; runHandOver() supplies the logic and calls back to open
 * the form.
 */
#include "qclink/forms/gozaidefform.h"

#include "qclink/forms/busycursor.h"

#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/forms/windowsystem.h"
#include "platform/modalresult.h"
#include "qclink/handover.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zv::qclink::forms {

namespace {

using platform::forms::StringGridView;
using Clip = StringGridView::ClipboardCommand;

QLabel *title(QWidget *parent, const QString &name, const QString &text)
{
    QLabel *label = platform::forms::namedLabel(parent, name, text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Writes the text without the box emitting signals, so a refresh does not look like input by the
// user to code connected to the box.
void setComboText(QComboBox *box, const QString &text)
{
    const QSignalBlocker block(box);
    box->setEditText(text);
}

// Compares count, order and text. The count goes first, so a list of another length is rejected
// without going through the names.
bool holdsItems(const QComboBox *box, const QStringList &items)
{
    if (box->count() != items.size())
        return false;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) != items[i])
            return false;
    }
    return true;
}

// A list of thousands of names is filled again only when it changed.
void setComboItems(QComboBox *box, const QStringList &items)
{
    if (holdsItems(box, items))
        return;
    const QSignalBlocker block(box);
    // clear() empties the edit text too, and adding items to an empty box can select the first of
    // them. The text is therefore kept here and put back after the refill, so that what stands in
    // the box survives a change of its list.
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

} // namespace

// --- the registration form ---

TfHaisuiseiGozaiDef::TfHaisuiseiGozaiDef(HaisuiseiGozaiDefLogic &logic, QWidget *parent)
    : ModalForm(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("fHaisuiseiGozaiDef"));
    setWindowTitle(QStringLiteral("合材データ"));

    // Menus.
    m_menuBar = new QMenuBar(this);
    // Adds a menu entry whose handler runs between takeBoxes() and refresh(). Without the first,
    // the logic would work on old box values, and the refresh after it would overwrite what the
    // user had typed. A new entry that reads or changes the record belongs here; one that does
    // neither can be connected directly, as closing and help are.
    auto command = [this](QMenu *menu, const QString &name, const QString &caption, auto &&handler) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] {
            takeBoxes();
            handler();
            refresh();
        });
        return a;
    };
    QMenu *file = m_menuBar->addMenu(QStringLiteral("ファイル(&F)"));
    command(file, QStringLiteral("NewItem"), QStringLiteral("新規作成(&N)"), [this] { m_logic.newCommand(); });
    command(file, QStringLiteral("OpenItem"), QStringLiteral("開く(&O)"), [this] {
        // The logic calls this back with the names to offer and gets the chosen one, or nullopt
        // when the picker closes without Ok.
        m_logic.openCommand([this](const QStringList &names) -> std::optional<QString> {
            // The form keeps a reference to this logic, so it is declared first and outlives the
            // form. It also carries the choice: the form stores the row in it, and
            // selectedCaption() reads it after the form has closed.
            DatayomikomiLogic picker;
            picker.columns[0] = {QStringLiteral("合材名"), 250};
            for (int i = 1; i <= 4; ++i)
                picker.columns[i] = {QString(), 30};
            picker.setCaptions(names);
            TfDatayomikomi form(picker, this);
            if (form.showModal() != platform::modalresult::Ok)
                return std::nullopt;
            return picker.selectedCaption();
        });
    });
    command(file, QStringLiteral("SaveItem"), QStringLiteral("上書き保存(&S)"), [this] { m_logic.registerCommand(); });
    command(file, QStringLiteral("SaveAsItem"), QStringLiteral("名前を付けて保存(&A)"),
            [this] { m_logic.saveAsCommand(); });
    command(file, QStringLiteral("DeleteItem"), QStringLiteral("削除(&D)"), [this] { m_logic.deleteCommand(); });
    file->addSeparator();
    QAction *closeItem = file->addAction(QStringLiteral("閉じる(&C)"));
    closeItem->setObjectName(QStringLiteral("CloseItem"));
    // Closing skips takeBoxes(), so box text typed since the last command does not reach the
    // logic.
    connect(closeItem, &QAction::triggered, this, [this] { setModalResult(platform::modalresult::Cancel); });
    QMenu *data = m_menuBar->addMenu(QStringLiteral("データ(&D)"));
    data->addAction(QStringLiteral("粒度規格の登録(&R)"))->setObjectName(QStringLiteral("StandardItem"));
    command(data, QStringLiteral("BinItem"), QStringLiteral("ビン設定(&B)"), [this] { binTransfer(); });
    QAction *help = m_menuBar->addAction(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("HelpItem"));
    connect(help, &QAction::triggered, this, [this] { m_logic.helpCommand(); });

    // Names.
    m_comboBox1 = new platform::forms::DropDownComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setEditable(true);
    m_comboBox1->setFixedWidth(280);
    // Thousands of names: every row of the list is one line of text, so the list lays
    // them out without measuring each.
    if (auto *list = qobject_cast<QListView *>(m_comboBox1->view()))
        list->setUniformItemSizes(true);
    // The logic is told just before the list opens, so the names can be fetched when they are
    // needed instead of when the form is built.
    connect(m_comboBox1, &platform::forms::DropDownComboBox::aboutToDropDown, this,
            [this] { m_logic.dropDownNames(); });
    // activated comes from a choice by the user, not from refresh() setting the text. The other
    // boxes are taken first as well; otherwise the refresh at the end would put their older values
    // back.
    connect(m_comboBox1, &QComboBox::activated, this, [this](int index) {
        takeBoxes();
        m_logic.chooseName(m_comboBox1->itemText(index));
        refresh();
    });
    m_edit1 = platform::forms::namedEdit(this, QStringLiteral("Edit1"), 280);
    m_comboBox2 = new platform::forms::DropDownComboBox(this);
    m_comboBox2->setObjectName(QStringLiteral("ComboBox2"));
    m_comboBox2->setEditable(true);
    m_comboBox2->setFixedWidth(280);
    connect(m_comboBox2, &platform::forms::DropDownComboBox::aboutToDropDown, this,
            [this] { m_logic.dropDownStandards(); });
    connect(m_comboBox2, &QComboBox::activated, this, [this](int index) {
        takeBoxes();
        m_logic.chooseStandard(m_comboBox2->itemText(index));
        refresh();
    });
    m_comboBox3 = new QComboBox(this);
    m_comboBox3->setObjectName(QStringLiteral("ComboBox3"));
    m_comboBox3->setEditable(true);
    m_comboBox3->setFixedWidth(200);
    // This list is fixed and filled once here, so refresh() sets just the text of this box and not
    // its items.
    m_comboBox3->addItems(HaisuiseiGozaiDefLogic::ComboBox3Items());
    m_checkBox1 = new QCheckBox(QStringLiteral("R材を最終ビン計量値に累積する"), this);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    QLabel *note = platform::forms::namedLabel(this, QStringLiteral("Label10"),
                                               QStringLiteral("データを変更した場合は必ず登録をしてください。"));
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);
    QPushButton *bitBtn1 = platform::forms::namedButton(this, QStringLiteral("BitBtn1"), QStringLiteral("登録"));
    QPushButton *bitBtn2 = platform::forms::namedButton(this, QStringLiteral("BitBtn2"), QStringLiteral("閉じる"));
    bitBtn1->setFixedSize(97, 33);
    bitBtn2->setFixedSize(97, 33);
    connect(bitBtn1, &QPushButton::clicked, this, [this] {
        takeBoxes();
        m_logic.registerCommand();
        refresh();
    });
    // Closes with Cancel and registers nothing; registering is done by BitBtn1, which leaves the
    // form open.
    bindModalResult(bitBtn2, platform::modalresult::Cancel);

    auto *names = new QGridLayout;
    names->addWidget(platform::forms::namedLabel(this, QStringLiteral("Label1"), QStringLiteral("合材名")), 0, 0);
    names->addWidget(m_comboBox1, 0, 1);
    names->addWidget(platform::forms::namedLabel(this, QStringLiteral("Label2"), QStringLiteral("印刷名")), 0, 2);
    names->addWidget(m_edit1, 0, 3);
    names->addWidget(platform::forms::namedLabel(this, QStringLiteral("Label3"), QStringLiteral("粒度規格")), 1, 0);
    names->addWidget(m_comboBox2, 1, 1);
    names->addWidget(platform::forms::namedLabel(this, QStringLiteral("Label4"), QStringLiteral("工種")), 1, 2);
    names->addWidget(m_comboBox3, 1, 3, Qt::AlignLeft);
    names->addWidget(m_checkBox1, 2, 1);
    names->addWidget(note, 2, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bitBtn1);
    buttons->addWidget(bitBtn2);
    auto *top = new QHBoxLayout;
    top->addLayout(names);
    top->addStretch(1);

    // Grids.
    auto *left = new QVBoxLayout;
    left->addWidget(title(this, QStringLiteral("Label5"), QStringLiteral("基準密度設定範囲")));
    left->addWidget(addGrid(QStringLiteral("Ad1"), m_logic.Ad1(), 8));
    left->addWidget(title(this, QStringLiteral("Label9"), QStringLiteral("規格値範囲")));
    left->addWidget(addGrid(QStringLiteral("Ad5"), m_logic.Ad5(), 7));
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(title(this, QStringLiteral("Label6"), QStringLiteral("ホットビン配合率")));
    right->addWidget(addGrid(QStringLiteral("Ad2"), m_logic.Ad2(), 3));
    right->addWidget(title(this, QStringLiteral("Label7"), QStringLiteral("各ビンの粒度範囲・目標粒度")));
    // The stretch factor gives Ad3 the spare height of the right column, while Ad2 and Ad4 keep
    // the fixed height set in addGrid().
    right->addWidget(addGrid(QStringLiteral("Ad3"), m_logic.Ad3(), 20), 1);
    right->addWidget(title(this, QStringLiteral("Label8"), QStringLiteral("各ビンの質量範囲")));
    right->addWidget(addGrid(QStringLiteral("Ad4"), m_logic.Ad4(), 2));
    auto *grids = new QHBoxLayout;
    grids->addLayout(left);
    grids->addLayout(right, 1);

    // The boxes and grids scroll on a small screen; "登録" and "閉じる" stay in view at
    // the top right.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(top);
    bodyLayout->addLayout(grids, 1);
    platform::forms::setScrolledPart(body);
    auto *columns = new QHBoxLayout;
    columns->addWidget(body, 1);
    columns->addLayout(buttons);
    columns->setAlignment(buttons, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    // As the layout's menu bar it stays above the columns and does not scroll with the body.
    layout->setMenuBar(m_menuBar);
    layout->addLayout(columns, 1);

    // Covers changes the logic makes outside the commands connected above. The form is the context
    // object, so the connection ends with the form even though the logic lives longer. The direct
    // refresh() below fills the boxes for the first time.
    connect(&m_logic, &HaisuiseiGozaiDefLogic::changed, this, [this] { refresh(); });
    refresh();
}

TfHaisuiseiGozaiDef::~TfHaisuiseiGozaiDef()
{
    // The views go before the grids they show, which the logic owns.
    qDeleteAll(m_views);
}

// Creates the view for one of the logic's grids and sizes it by its name, so a renamed or added
// grid needs its case here. Ad1 and Ad5 are fixed to their first two columns and all rows, Ad2 and
// Ad4 are fixed in height to all rows, and visibleRows decides the minimum height of Ad3 alone.
// The view is also put in m_views, from which the destructor deletes it.
StringGridView *TfHaisuiseiGozaiDef::addGrid(const QString &name, platform::StringGrid &grid, int visibleRows)
{
    auto *view = new StringGridView(this);
    view->setObjectName(name);
    view->setGrid(&grid);
    view->setRangeSelect(true);
    view->addClipboardCommandsToPopup({Clip::Copy, Clip::Cut, Clip::Paste, Clip::Delete});
    connect(view, &StringGridView::cellClicked, view, [view] { view->switchInputMethodOff(); });
    // The bin grids are wide enough for every column the record holds (14, 12 and 11
    // data columns), so no scroll bar hides a row.
    const int dataColumns = name == QLatin1String("Ad2") ? 14 : name == QLatin1String("Ad3") ? 12 : 11;
    if (name == QLatin1String("Ad1") || name == QLatin1String("Ad5")) {
        view->setFixedWidth(grid.colWidth(0) + grid.colWidth(1) + 4);
        view->setFixedHeight(grid.rowCount() * grid.defaultRowHeight() + 4);
    } else {
        // A minimum and not a fixed width: Ad2, for example, gets its title column plus 14 default
        // columns plus 4 pixels, and may grow with the window.
        view->setMinimumWidth(grid.colWidth(0) + dataColumns * grid.defaultColWidth() + 4);
        view->setMinimumHeight(visibleRows * grid.defaultRowHeight() + 4);
    }
    // Replaces the minimum height set just above, since a fixed height sets both minimum and
    // maximum.
    if (name == QLatin1String("Ad2") || name == QLatin1String("Ad4"))
        view->setFixedHeight(grid.rowCount() * grid.defaultRowHeight() + 4);
    m_views << view;
    return view;
}

// Copies the boxes into the logic, the counterpart of refresh(). A field added to one of the two
// must be added to the other, or its input is lost at the next command.
void TfHaisuiseiGozaiDef::takeBoxes()
{
    m_logic.ComboBox1 = m_comboBox1->currentText();
    m_logic.Edit1 = m_edit1->text();
    m_logic.ComboBox2 = m_comboBox2->currentText();
    m_logic.ComboBox3 = m_comboBox3->currentText();
    m_logic.CheckBox1 = m_checkBox1->isChecked();
}

// Writes the logic's values into the boxes, replacing whatever they show. The lists come before
// the texts, so the logic's text has the last word after a refill. The grids are not touched here.
void TfHaisuiseiGozaiDef::refresh()
{
    setComboItems(m_comboBox1, m_logic.ComboBox1Items);
    setComboItems(m_comboBox2, m_logic.ComboBox2Items);
    setComboText(m_comboBox1, m_logic.ComboBox1);
    setComboText(m_comboBox2, m_logic.ComboBox2);
    setComboText(m_comboBox3, m_logic.ComboBox3);
    m_edit1->setText(m_logic.Edit1);
    const QSignalBlocker block(m_checkBox1);
    m_checkBox1->setChecked(m_logic.CheckBox1);
}

// Runs as a menu command, so the boxes are already taken and the form is refreshed afterwards. The
// names are read from the bin form's own logic after it closes; closing it without 転記 changes
// nothing.
void TfHaisuiseiGozaiDef::binTransfer()
{
    TfBinResetForm bins(this);
    if (bins.showModal() == platform::modalresult::Ok)
        m_logic.transferBinNames(bins.logic().binNames());
}

// --- the picker ---

TfDatayomikomi::TfDatayomikomi(DatayomikomiLogic &logic, QWidget *parent) : ModalForm(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("fDatayomikomi"));
    setWindowTitle(QStringLiteral("データの読み込み"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The header reports sectionClicked just for clickable sections, and the handler below depends
    // on it.
    m_list->header()->setSectionsClickable(true);
    QStringList captions;
    for (const auto &c : m_logic.columns)
        captions << c.caption;
    m_list->setHeaderLabels(captions);
    for (int i = 0; i < m_logic.columns.size(); ++i)
        m_list->setColumnWidth(i, m_logic.columns[i].width);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int i) {
        // The current row is stored before the logic handles the click, because fill() clears the
        // list and restores the selection from this field. -1 means that no row is current.
        m_logic.selected = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
        m_logic.columnClicked(i);
        fill();
    });
    // A double click stands for selecting the row and pressing 選択. The row must be stored here
    // too, since the button's handler does not run.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        m_logic.selected = m_list->currentIndex().row();
        setModalResult(platform::modalresult::Ok);
    });
    QPushButton *choose = platform::forms::namedButton(this, QStringLiteral("Button1"), QStringLiteral("選択"));
    QPushButton *close = platform::forms::namedButton(this, QStringLiteral("Button2"), QStringLiteral("閉じる"));
    // Stores the row for the caller to read after closing, or -1 when no row is current.
    connect(choose, &QPushButton::clicked, this,
            [this] { m_logic.selected = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1; });
    bindModalResult(choose, platform::modalresult::Ok);
    bindModalResult(close, platform::modalresult::Cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(choose);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(640, 400);
    fill();
}

// Rebuilds the list from the logic. Items are added in order, so row 3 of the list is items[3],
// and a row number can serve as the logic's selected index. The caption fills column 0 and the
// sub-items the columns after it.
void TfDatayomikomi::fill()
{
    m_list->clear();
    for (const auto &item : m_logic.items)
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{item.caption} + item.subItems));
    // A negative index leaves the new list without a selection restored.
    if (m_logic.selected >= 0)
        m_list->setCurrentItem(m_list->topLevelItem(m_logic.selected));
}

// --- the bin form ---

TfBinResetForm::TfBinResetForm(QWidget *parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("fBinResetForm"));
    setWindowTitle(QStringLiteral("ビン設定"));
    auto *layout = new QVBoxLayout(this);
    // Four strings give four labels, one under the other; the two adjacent literals in the second
    // string join into one text.
    for (const QString &text :
         {QStringLiteral("Zelvariaのプラント（ビン名）と"),
          QStringLiteral("品質管理のプラント（ビン名）が異なってしまっている場合、品質管理の合材データの登録が出来ない"
                         "場合があります。"),
          QStringLiteral("下のセルに入っている文字は品質管理で標準で設定されているビン名です。"),
          QStringLiteral("転記ボタンをクリックして転記後「合材データ」の保存をクリックして登録してください。")})
        layout->addWidget(new QLabel(text, this));
    m_ad1 = new StringGridView(this);
    m_ad1->setObjectName(QStringLiteral("Ad1"));
    m_ad1->setGrid(&m_logic.Ad1());
    // The width comes to 120 + 450 + 4 = 574 pixels and the height to two default rows plus 4, so
    // the grid keeps its size whatever the labels need.
    m_ad1->setFixedSize(120 + 6 * 75 + 4, 2 * m_logic.Ad1().defaultRowHeight() + 4);
    layout->addWidget(m_ad1);
    QPushButton *transfer = platform::forms::namedButton(this, QStringLiteral("Button1"), QStringLiteral("転記"));
    bindModalResult(transfer, platform::modalresult::Ok);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(transfer);
    layout->addLayout(buttons);
    // Ties the form to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Qt deletes child widgets in the base class destructor, after the members of this class are gone.
// The view is deleted here so that it never refers to a grid that no longer exists.
TfBinResetForm::~TfBinResetForm()
{
    delete m_ad1;
}

void TfBinResetForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // Runs at showing and not at construction, after the base class has handled the event.
    m_logic.FormShow();
}

// --- the command ---

void runHandOverCommand(const QString &nameBox, QWidget *parent)
{
    // Comes first, so that the database work inside runHandOver() already has its indication.
    installBusyCursor();
    // runHandOver() calls this with the logic it prepared and a function to call once the form is
    // visible. The form lives on the stack and is destroyed on return, before the logic it refers
    // to.
    runHandOver(nameBox, [parent](HaisuiseiGozaiDefLogic &logic, const std::function<void()> &painted) {
        TfHaisuiseiGozaiDef form(logic, parent);
        // The busy cursor stays until the form is seen.
        platform::forms::whenFirstPainted(form, painted);
        // Blocks until the form closes, so the paint callback has to be registered before this
        // call.
        form.showModal();
    });
}

} // namespace zv::qclink::forms
