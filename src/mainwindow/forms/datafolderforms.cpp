/*
 * Puts the widgets around the data folder logic and runs the command that picks one of two forms.
 * Button and list handlers pass the user's action to a logic object, then copy its state back into
 * the widgets, so the logic and not the widgets holds the truth. Refilling a list is done with its
 * signals blocked, otherwise the redraw would be taken for a user's choice. The simple folder form
 * owns its logic, whereas the data-set form works on a shared one that outlives it. Two small
 * dialogs serve the data-set form: one asks for a name, the other for the plants to hand over.
 */
#include "mainwindow/forms/datafolderforms.h"

#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"
#include "support/usersettings.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

using platform::forms::namedButton;
using platform::forms::namedLabel;
namespace mr = platform::modalresult;

namespace {

// Adding the action to the owner is what puts it in the right-click menu, because both lists use
// Qt::ActionsContextMenu. The menu follows the order of the calls. The owner is also the parent
// and deletes the action.
QAction *menuAction(const QString &objectName, const QString &caption, QWidget *owner)
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(objectName);
    owner->addAction(a);
    return a;
}

// Signals stay blocked until the function returns. Without that, clear and setCurrentRow would
// emit currentRowChanged, and the handlers would overwrite the selection in the logic with rows
// from a half-filled list. A current of -1 leaves no row selected.
void fillList(QListWidget *list, const QStringList &items, int current)
{
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
    list->setCurrentRow(current);
}

} // namespace

// --- TFormSetHaigoDataPaht ---

TFormSetHaigoDataPaht::TFormSetHaigoDataPaht(QWidget *mainWindow) : ModalForm(mainWindow), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FormSetHaigoDataPaht"));
    setWindowTitle(QStringLiteral("データパスの設定"));

    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setMinimumWidth(360);
    QPushButton *browse = namedButton(this, QStringLiteral("Button1"), QStringLiteral("参照"));
    QPushButton *ok = namedButton(this, QStringLiteral("Button2"), QStringLiteral("OK"));
    ok->setDefault(true); // Enter after typing the folder confirms it

    auto *row = new QHBoxLayout;
    row->addWidget(m_edit1, 1);
    row->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel(this, QStringLiteral("Label1"), QStringLiteral("データの保存先を設定してください。")));
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited reports typing only, not setText, so the logic follows the user while the setText
    // calls in this form do not echo back. Both buttons work from m_logic.edit1, which must
    // therefore stay up to date with each keystroke.
    connect(m_edit1, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edit1 = t; });
    connect(browse, &QPushButton::clicked, this, [this] {
        if (m_logic.browseCommand())
            m_edit1->setText(m_logic.edit1);
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // A refused folder leaves the form open with the typed text, so the user can correct it.
        if (m_logic.okCommand())
            setModalResult(mr::Ok);
    });
}

void TFormSetHaigoDataPaht::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // FormShow must come before setText, as it computes the folder to be shown; at each showing it
    // replaces what was typed earlier.
    m_logic.FormShow();
    m_edit1->setText(m_logic.edit1);
    if (m_mainWindow)
        platform::forms::placeLevelWithTopOf(this, m_mainWindow);
}

// --- TfHaisuiDataSetForm ---

TfHaisuiDataSetForm::TfHaisuiDataSetForm(DataSetLogic &logic, QWidget *parent) : ModalForm(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("fHaisuiDataSetForm"));
    setWindowTitle(QStringLiteral("データ選択"));

    m_label2 = namedLabel(this, QStringLiteral("Label2"), QString());
    m_serverFolders = namedLabel(this, QStringLiteral("ServerFoldersLabel"), QString());
    QPushButton *save = namedButton(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    QPushButton *close = namedButton(this, QStringLiteral("Button4"), QStringLiteral("閉じる"));

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    m_years = new QListWidget(page);
    m_years->setObjectName(QStringLiteral("ListBox1"));
    m_years->setToolTip(QStringLiteral("右クリックで削除ができます"));
    m_years->setContextMenuPolicy(Qt::ActionsContextMenu);
    QAction *deleteYear = menuAction(QStringLiteral("DeleteYearAction"), QStringLiteral("年度削除"), m_years);
    m_plants = new QListWidget(page);
    m_plants->setObjectName(QStringLiteral("ListBox2"));
    m_plants->setToolTip(QStringLiteral("右クリックで削除・取り込みができます"));
    m_plants->setContextMenuPolicy(Qt::ActionsContextMenu);
    QAction *deletePlant = menuAction(QStringLiteral("DeletePlantAction"), QStringLiteral("プラント削除"), m_plants);
    // Separates deleting from handing over; it has to be added between the two menuAction calls to
    // appear there.
    auto *separator = new QAction(m_plants);
    separator->setSeparator(true);
    m_plants->addAction(separator);
    QAction *handOver =
        menuAction(QStringLiteral("HandOverAction"), QStringLiteral("プラント情報の引き継ぎ"), m_plants);
    QPushButton *newYear = namedButton(page, QStringLiteral("Button1"), QStringLiteral("年度作成"));
    QPushButton *newPlant = namedButton(page, QStringLiteral("Button2"), QStringLiteral("プラント作成"));
    QPushButton *current = namedButton(page, QStringLiteral("Button5"), QStringLiteral("現在の状態"));
    QPushButton *set = namedButton(page, QStringLiteral("Button3"), QStringLiteral("設定"));
    set->setDefault(true);

    auto *pageLayout = new QGridLayout(page);
    pageLayout->addWidget(namedLabel(page, QStringLiteral("Label3"), QStringLiteral("登録年度一覧")), 0, 0);
    pageLayout->addWidget(namedLabel(page, QStringLiteral("Label4"), QStringLiteral("プラント一覧")), 0, 1);
    pageLayout->addWidget(m_years, 1, 0);
    pageLayout->addWidget(m_plants, 1, 1);
    pageLayout->addWidget(newYear, 2, 0);
    pageLayout->addWidget(newPlant, 2, 1);
    auto *pageButtons = new QHBoxLayout;
    pageButtons->addStretch();
    pageButtons->addWidget(current);
    pageButtons->addWidget(set);
    // Row 3, column 0, spanning one row and two columns, so the buttons sit below both lists.
    pageLayout->addLayout(pageButtons, 3, 0, 1, 2);
    tabs->addTab(page, QStringLiteral("保存先"));

    auto *head = new QGridLayout;
    head->addWidget(namedLabel(this, QStringLiteral("Label1"), QStringLiteral("ソルネアデータディレクトリ")), 0, 0);
    head->addWidget(m_label2, 1, 0);
    head->addWidget(m_serverFolders, 2, 0);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(save);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tabs);
    layout->addLayout(bottom);

    // A click changes the other list only, never the list being clicked.
    connect(m_years, &QListWidget::currentRowChanged, this, [this](int row) {
        // clickYear has to run first, since it loads the plants of the new year that the next line
        // shows. The year list is not refilled here.
        m_logic.clickYear(row);
        fillList(m_plants, m_logic.plants(), m_logic.plantIndex());
    });
    connect(m_plants, &QListWidget::currentRowChanged, this, [this](int row) { m_logic.clickPlant(row); });
    connect(newYear, &QPushButton::clicked, this, &TfHaisuiDataSetForm::createYear);
    connect(newPlant, &QPushButton::clicked, this, &TfHaisuiDataSetForm::createPlant);
    connect(current, &QPushButton::clicked, this, [this] {
        // Reads the folders again and returns to the remembered year and plant, dropping a
        // selection that was clicked but not stored.
        m_logic.ShowItemList();
        refresh();
    });
    connect(set, &QPushButton::clicked, this, [this] {
        const bool stored = m_logic.setCommand();
        // Redraws in both outcomes, because setCommand refills the lists when it stores; only a
        // stored selection closes the form.
        refresh();
        if (stored)
            setModalResult(mr::Ok);
    });
    // Forwards to the other button, so both share one handler and cannot drift apart.
    connect(save, &QPushButton::clicked, set, &QPushButton::click);
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mr::Cancel); });
    connect(deleteYear, &QAction::triggered, this, [this] {
        // A year folder that still holds entries raises platform::Error; refresh is then skipped,
        // and the lists still fit because nothing was deleted.
        m_logic.deleteYearCommand();
        refresh();
    });
    connect(deletePlant, &QAction::triggered, this, [this] {
        m_logic.deletePlantCommand();
        refresh();
    });
    connect(handOver, &QAction::triggered, this, &TfHaisuiDataSetForm::handOver);
}

void TfHaisuiDataSetForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // The logic keeps its state from earlier showings, so the folders are read again before the
    // widgets are filled. When there is no year or plant, the user is told here and refresh shows
    // what the logic holds.
    m_logic.ShowItemList();
    refresh();
}

void TfHaisuiDataSetForm::refresh()
{
    m_label2->setText(m_logic.Label2);
    const QStringList servers = m_logic.serverFolders();
    // One line per server folder, so two entries give a label of two lines; with none the label is
    // hidden.
    m_serverFolders->setText(servers.join(QLatin1Char('\n')));
    m_serverFolders->setVisible(!servers.isEmpty());
    fillList(m_years, m_logic.years(), m_logic.yearIndex());
    fillList(m_plants, m_logic.plants(), m_logic.plantIndex());
}

void TfHaisuiDataSetForm::createYear()
{
    TfSetName form(QStringLiteral("年度名"), this);
    if (form.showModal() != mr::Ok)
        return;
    // The result is not needed: createYear itself tells the user about a refused or existing name,
    // and refreshing is harmless when nothing was created.
    m_logic.createYear(form.name());
    refresh();
}

void TfHaisuiDataSetForm::createPlant()
{
    TfSetName form(QStringLiteral("プラント名"), this);
    if (form.showModal() != mr::Ok)
        return;
    // Whether a year is selected is checked by createPlant, after the name has been typed.
    m_logic.createPlant(form.name());
    refresh();
}

void TfHaisuiDataSetForm::handOver()
{
    TfSelectHandOverPlantHaisui form(this);
    if (form.showModal() != mr::Ok)
        return;
    // The dialog is created anew for each hand-over, so year and selection start empty. Its year
    // is the source; the target is the year selected in this form.
    const QString year = form.logic().year();
    const QStringList plants = form.logic().selectedPlants();
    try {
        m_logic.handOverPlants(year, plants);
    } catch (...) {
        refresh(); // the plants copied before the failure are listed
        // Passes the original exception on, so the caller still learns of the failure after the
        // lists are redrawn.
        throw;
    }
    refresh();
}

// --- TfSetName ---

TfSetName::TfSetName(const QString &labelText, QWidget *parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("fSetName"));
    setWindowTitle(QStringLiteral("名前の登録"));
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    QPushButton *create = namedButton(this, QStringLiteral("Button1"), QStringLiteral("作成"));
    create->setDefault(true);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(namedLabel(this, QStringLiteral("Label1"), labelText));
    layout->addWidget(m_edit1, 1);
    layout->addWidget(create);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Closes with OK whatever was typed, even nothing; the name is judged later by createYear or
    // createPlant.
    bindModalResult(create, mr::Ok);
}

QString TfSetName::name() const
{
    return m_edit1->text();
}

void TfSetName::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    m_edit1->setFocus();
}

// --- TfSelectHandOverPlantHaisui ---

TfSelectHandOverPlantHaisui::TfSelectHandOverPlantHaisui(QWidget *parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("fSelectHandOverPlantHaisui"));
    setWindowTitle(QStringLiteral("引き継ぐプラントの選択"));

    // The typed pointer is kept because aboutToDropDown, connected below, belongs to
    // DropDownComboBox.
    auto *years = new platform::forms::DropDownComboBox(this);
    m_comboBox1 = years;
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_listBox1 = new QListWidget(this);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    // Each click toggles one plant and leaves the others as they are, with no modifier key needed.
    m_listBox1->setSelectionMode(QAbstractItemView::MultiSelection);
    QPushButton *all = namedButton(this, QStringLiteral("Button3"), QStringLiteral("すべて"));
    QPushButton *choose = namedButton(this, QStringLiteral("Button1"), QStringLiteral("プラント選択"));
    QPushButton *close = namedButton(this, QStringLiteral("Button2"), QStringLiteral("閉じる"));

    auto *grid = new QGridLayout;
    grid->addWidget(namedLabel(this, QStringLiteral("Label1"), QStringLiteral("引継年度")), 0, 0);
    grid->addWidget(m_comboBox1, 0, 1);
    grid->addWidget(namedLabel(this, QStringLiteral("Label2"), QStringLiteral("プラント")), 1, 0, Qt::AlignTop);
    grid->addWidget(m_listBox1, 1, 1);
    grid->addWidget(all, 2, 1, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(years, &platform::forms::DropDownComboBox::aboutToDropDown, this, [this] {
        m_logic.dropDownYears();
        // The text must be saved before clear empties the box. The year is then found again by
        // text, since its position may have moved: with "2024" chosen and 2023, 2024, 2025 listed,
        // index 1 is set. If that folder is gone, findText gives -1 and the box shows no choice.
        const QString chosen = m_comboBox1->currentText();
        const QSignalBlocker block(m_comboBox1);
        m_comboBox1->clear();
        m_comboBox1->addItems(m_logic.yearItems());
        m_comboBox1->setCurrentIndex(m_comboBox1->findText(chosen));
    });
    // activated comes only from the user, so restoring the index above does not reload the plants.
    // Choosing the same year again does, and clears the selection.
    connect(m_comboBox1, &QComboBox::activated, this, [this](int index) {
        m_logic.chooseYear(m_comboBox1->itemText(index));
        fillPlants();
    });
    connect(m_listBox1, &QListWidget::itemSelectionChanged, this, [this] {
        // Copies the whole selection rather than the changed row. The rows must match the logic's
        // plants one to one, as setSelected throws for an index beyond them.
        for (int i = 0; i < m_listBox1->count(); ++i)
            m_logic.setSelected(i, m_listBox1->item(i)->isSelected());
    });
    connect(all, &QPushButton::clicked, this, [this] {
        // With the first plant selected and the rest not, all become unselected; a second press
        // selects all.
        m_logic.toggleAll();
        fillPlants();
    });
    bindModalResult(choose, mr::Ok);
    bindModalResult(close, mr::Cancel);
}

void TfSelectHandOverPlantHaisui::fillPlants()
{
    // Without the block, selecting row 0 would run the handler above, which copies the still
    // unselected row 1 into the logic before the loop has read it. Two selected plants would end
    // as one.
    const QSignalBlocker block(m_listBox1);
    m_listBox1->clear();
    m_listBox1->addItems(m_logic.plantItems());
    for (int i = 0; i < m_listBox1->count(); ++i)
        m_listBox1->item(i)->setSelected(m_logic.isSelected(i));
}

// --- the command ---

bool chooseDataFolder(QWidget *mainWindow)
{
    // The comparison is exact, so "true" or an absent value leads to the simple folder form.
    if (support::ReadRegString(QStringLiteral("PlantKankyouBetsu")) != QLatin1String("True")) {
        TFormSetHaigoDataPaht form(mainWindow);
        if (form.showModal() != mr::Ok)
            return false;
        // Runs only after OK, when okCommand has already stored the folder this call puts to use.
        applyChosenDataFolder();
        return true;
    }
    DataSetLogic &logic = dataSetForm();
    // Sets Label2 before the form appears; that text remains when ShowItemList stops early for
    // lack of a year.
    logic.prepareForCommand();
    TfHaisuiDataSetForm form(logic, mainWindow);
    const bool ok = form.showModal() == mr::Ok;
    // Needed after a cancel too, because the data folder is read again from the settings in either
    // case.
    logic.finishCommand(ok);
    return ok;
}

} // namespace zv::mainwindow::forms
