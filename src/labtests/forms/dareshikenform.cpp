/*
 * Wraps a DareShikenLogic, which calculates, loads and stores, in the widgets of the drain-down
 * sheet. Typed text goes into the logic's boxes at each change, while cell edits land in the
 * logic's own grid and are followed by recalc(). In the other direction the logic's signals call
 * refreshBoxes, refreshTangentButtons and refreshStatus, and m_refreshing stops the box writes
 * from echoing. Graph widget, graph adapter, logic and grid view depend on one another in that
 * order, which fixes how the constructor builds them and what the destructor must undo by hand.
 * The sheet reaches the current design only through NextCommand.
 */
#include "labtests/forms/dareshikenform.h"

#include "document/designsession.h"
#include "document/forms/shimeiform.h"
#include "labtests/forms/memolines.h"
#include "labtests/forms/widgetsheetgraph.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "support/forms/mgraphwidget.h"

#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zv::labtests::forms {

namespace mr = platform::modalresult;
using platform::forms::DropDownComboBox;
using platform::forms::StringGridView;

namespace {

// One opener serves all sheets. As a function-local static it is constructed at the first call, so
// it can be set from any initialisation code; the reference lets setSimulationOpener assign to it.
TfDareShiken::SimulationOpener &simulationOpener()
{
    static TfDareShiken::SimulationOpener opener;
    return opener;
}

// Fills a box's list and keeps what it shows.
void setItemsKeepingText(QComboBox *box, const QStringList &items)
{
    // clear() also empties the edit text, and the first item added to an empty box becomes
    // current, so the text is saved and put back. The signals are blocked because these passing
    // texts would otherwise reach the logic's boxes through editTextChanged.
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

// setText moves the cursor to the end, even for the same text; skipping equal texts lets the user
// go on typing in the middle of a box while a refresh runs.
void setTextKeepingCursor(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

// To be called before a sheet is constructed: the constructor enables the simulation button from
// the opener once, and a later call does not change a sheet that already exists.
void TfDareShiken::setSimulationOpener(SimulationOpener opener)
{
    simulationOpener() = std::move(opener);
}

TfDareShiken::TfDareShiken(QWidget *parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("fDareShiken"));
    setWindowTitle(QStringLiteral("ダレ試験"));

    // --- upper panel: the boxes, the remark and the chart ---
    auto *upper = new QWidget(this);
    upper->setFixedHeight(337);

    m_edit1 = new QLineEdit(upper);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_comboBox1 = new DropDownComboBox(upper);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text to the list, which is meant to
    // hold only what testerNames() returns.
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_comboBox1->setMinimumWidth(140); // a tester's name is read whole
    auto *testerButton = new QPushButton(QStringLiteral("試験者"), upper);
    testerButton->setObjectName(QStringLiteral("BitBtn4"));
    m_comboBox2 = new DropDownComboBox(upper);
    m_comboBox2->setObjectName(QStringLiteral("ComboBox2"));
    m_comboBox2->setEditable(true);
    m_comboBox2->setInsertPolicy(QComboBox::NoInsert);
    m_comboBox2->setMinimumWidth(140);
    // m_edits[k] is Edit(k + 2): k = 0 is Edit2, the heating temperature, and k = 5 is Edit7, the
    // optimum. The form rows below, editFields and the texts array in refreshBoxes rely on this
    // same order and must change together.
    for (int k = 0; k < 6; ++k) {
        m_edits[size_t(k)] = new QLineEdit(upper);
        m_edits[size_t(k)]->setObjectName(QStringLiteral("Edit%1").arg(k + 2));
    }
    m_memo1 = new QPlainTextEdit(upper);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *tester = new QHBoxLayout;
    tester->addWidget(m_comboBox1, 1);
    tester->addWidget(testerButton);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("試験年月日"), m_edit1);
    fields->addRow(QStringLiteral("試験者"), tester);
    fields->addRow(QStringLiteral("バインダー名"), m_comboBox2);
    fields->addRow(QStringLiteral("バインダー加熱温度"), m_edits[0]);
    fields->addRow(QStringLiteral("混合温度"), m_edits[1]);
    fields->addRow(QStringLiteral("養生温度"), m_edits[2]);
    fields->addRow(QStringLiteral("用途"), m_edits[3]);
    fields->addRow(QStringLiteral("養生時間"), m_edits[4]);

    // The graph's markers live in the graph's parent window: a panel of its own.
    auto *graphPanel = new QWidget(upper);
    graphPanel->setFixedSize(275, 155);
    m_graph = new support::forms::TMGraphWidget(graphPanel);
    m_graph->setObjectName(QStringLiteral("MGraph1"));
    m_graph->setGeometry(0, 0, 275, 155);
    // The array is indexed by TangentPoint, not by place on the screen: the intersection is point
    // 1 but stands leftmost. All three entries must be filled, as refreshTangentButtons goes
    // through 0 to 2.
    m_tangentButtons[DareShikenLogic::Intersection] = new QPushButton(QStringLiteral("交点の設定"), upper);
    m_tangentButtons[DareShikenLogic::Intersection]->setObjectName(QStringLiteral("BitBtn5"));
    m_tangentButtons[DareShikenLogic::Tangent1] = new QPushButton(QStringLiteral("接線１の設定"), upper);
    m_tangentButtons[DareShikenLogic::Tangent1]->setObjectName(QStringLiteral("BitBtn6"));
    m_tangentButtons[DareShikenLogic::Tangent2] = new QPushButton(QStringLiteral("接線２の設定"), upper);
    m_tangentButtons[DareShikenLogic::Tangent2]->setObjectName(QStringLiteral("BitBtn7"));
    auto *clearTangents = new QPushButton(QStringLiteral("接線のクリア"), upper);
    clearTangents->setObjectName(QStringLiteral("BitBtn8"));
    auto *tangentRow = new QHBoxLayout;
    tangentRow->addWidget(m_tangentButtons[DareShikenLogic::Intersection]);
    tangentRow->addWidget(m_tangentButtons[DareShikenLogic::Tangent1]);
    tangentRow->addWidget(m_tangentButtons[DareShikenLogic::Tangent2]);
    tangentRow->addWidget(clearTangents);
    auto *optimum = new QFormLayout;
    optimum->addRow(QStringLiteral("最適アスファルト量"), m_edits[5]);

    auto *right = new QVBoxLayout;
    right->addWidget(graphPanel);
    right->addLayout(tangentRow);
    right->addLayout(optimum);
    right->addWidget(new QLabel(DareShikenLogic::remarkCaption(), upper));
    right->addWidget(m_memo1, 1);
    auto *upperLayout = new QHBoxLayout(upper);
    upperLayout->addLayout(fields, 1);
    upperLayout->addLayout(right);

    // --- lower panel: the page, the grid and the buttons ---
    auto *pageGroup = new QGroupBox(QStringLiteral("ページ"), this);
    m_spinEdit1 = new QSpinBox(pageGroup);
    m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The range 1 to 10 is the one pageTopRow() counts in. The value is set before valueChanged is
    // connected, so building the sheet does not move the grid.
    m_spinEdit1->setRange(1, DareShikenLogic::PageCount);
    m_spinEdit1->setValue(1);
    auto *pageLayout = new QHBoxLayout(pageGroup);
    pageLayout->addWidget(m_spinEdit1);
    m_simulation = new QPushButton(QStringLiteral("シミュレーション"), this);
    m_simulation->setObjectName(QStringLiteral("BitBtn1"));
    auto *back = new QPushButton(QStringLiteral("< 戻る"), this);
    back->setObjectName(QStringLiteral("BitBtn2"));
    auto *next = new QPushButton(QStringLiteral("次へ >"), this);
    next->setObjectName(QStringLiteral("BitBtn3"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pageGroup);
    buttons->addStretch();
    buttons->addWidget(m_simulation);
    buttons->addWidget(back);
    buttons->addWidget(next);

    // The logic keeps a reference to this adapter, which in turn works on the graph widget, so
    // neither may be replaced while the logic lives.
    m_sheetGraph = std::make_unique<WidgetSheetGraph>(*m_graph);
    m_logic = std::make_unique<DareShikenLogic>(*m_sheetGraph);

    m_ss1 = new StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    // The view works on the logic's grid itself, not on a copy: a typed cell is there for Keisan
    // without any transfer, and computed cells need no copying back.
    m_ss1->setGrid(&m_logic->grid());
    m_ss1->setRangeSelect(true);
    m_ss1->setClipboardShortcuts(true);
    m_ss1->addClipboardCommandsToPopup({StringGridView::ClipboardCommand::Copy, StringGridView::ClipboardCommand::Cut,
                                        StringGridView::ClipboardCommand::Paste,
                                        StringGridView::ClipboardCommand::Delete});

    m_statusBar1 = new QStatusBar(this);
    m_statusBar1->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(m_ss1, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar1);
    resize(645, 603);

    // --- events ---
    DareShikenBoxes *b = &m_logic->boxes();
    connect(m_edit1, &QLineEdit::textChanged, this, [this, b](const QString &t) {
        if (!m_refreshing)
            b->Hiduke = t;
    });
    // Must match the order of m_edits: entry 3 is Youto because m_edits[3] stands in the row "用途".
    // All six are QString, so a swapped pair would compile and store texts under the wrong field.
    QString *editFields[6] = {&b->KanetuOndo, &b->KongoOndo,  &b->YoujoOndo,
                              &b->Youto,      &b->YoujoJikan, &b->SaitekiAsRyo};
    for (int k = 0; k < 6; ++k) {
        QString *field = editFields[k];
        // The pointer is captured by value, since editFields is gone when the constructor returns;
        // what it points to lies in the logic.
        connect(m_edits[size_t(k)], &QLineEdit::textChanged, this, [this, field](const QString &t) {
            if (!m_refreshing)
                *field = t;
        });
    }
    connect(m_comboBox1, &QComboBox::editTextChanged, this, [this, b](const QString &t) {
        if (!m_refreshing)
            b->Sikensya = t;
    });
    connect(m_comboBox2, &QComboBox::editTextChanged, this, [this, b](const QString &t) {
        if (!m_refreshing)
            b->BinderName = t;
    });
    connect(m_memo1, &QPlainTextEdit::textChanged, this, [this, b] {
        if (!m_refreshing)
            b->Bikou = memoLines(*m_memo1);
    });
    // Both lists are fetched each time they drop down, so a tester registered while the sheet is
    // open is offered at the next opening.
    connect(m_comboBox1, &DropDownComboBox::aboutToDropDown, this,
            [this] { setItemsKeepingText(m_comboBox1, DareShikenLogic::testerNames()); });
    connect(m_comboBox2, &DropDownComboBox::aboutToDropDown, this,
            [this] { setItemsKeepingText(m_comboBox2, DareShikenLogic::binderNames()); });
    connect(testerButton, &QPushButton::clicked, this, &TfDareShiken::openTester);

    // A finished cell edit and the arrow keys recompute, and so do the grid commands
    // that change cells.
    connect(m_ss1, &StringGridView::editCommitted, this, [this](int, int) { recalc(); });
    connect(m_ss1, &StringGridView::keyReleased, this, [this](int key) {
        if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
            recalc();
    });
    connect(m_ss1, &StringGridView::clipboardCommandDone, this, [this](StringGridView::ClipboardCommand c) {
        if (c != StringGridView::ClipboardCommand::Copy)
            recalc();
    });
    connect(m_ss1, &StringGridView::cellClicked, this, [this](int, int) { m_ss1->switchInputMethodOff(); });
    // Page 2 gives row 6 * 2 - 4 = 8, the same as firstRow(1), which counts pages from 0.
    // Scrolling comes after the change of the current cell, so the page's first specimen ends as
    // the top row.
    connect(m_spinEdit1, &QSpinBox::valueChanged, this, [this](int p) {
        m_logic->showPage(p);
        m_ss1->setTopRow(DareShikenLogic::pageTopRow(p));
    });

    // The button's look is not changed here; it follows from the logic's tangentModeChanged.
    for (int point = 0; point < 3; ++point)
        connect(m_tangentButtons[size_t(point)], &QPushButton::clicked, this,
                [this, point] { m_logic->tangentButton(point); });
    connect(clearTangents, &QPushButton::clicked, this, [this] { m_logic->clearTangents(); });
    // These are plain function members, not Qt connections, so Qt does not undo them when the
    // logic goes; the destructor has to reset them.
    m_graph->OnMouseMove = [this](support::TShiftState s, int x, int y) { m_logic->graphMouseMove(s, x, y); };
    m_graph->OnMouseUp = [this](support::TMouseButton btn, support::TShiftState s, int x, int y) {
        m_logic->graphMouseUp(btn, s, x, y);
    };
    m_graph->OnDblClick = [this] { m_logic->graphDblClick(); };

    // Logic and form live in one thread, so these slots run directly: the widgets are up to date
    // by the time the logic's emitting call returns.
    connect(m_logic.get(), &DareShikenLogic::boxesChanged, this, &TfDareShiken::refreshBoxes);
    connect(m_logic.get(), &DareShikenLogic::tangentModeChanged, this, &TfDareShiken::refreshTangentButtons);
    connect(m_logic.get(), &DareShikenLogic::calculated, this, &TfDareShiken::refreshStatus);

    m_simulation->setEnabled(bool(simulationOpener()));
    connect(m_simulation, &QPushButton::clicked, this, &TfDareShiken::openSimulation);
    // "次へ >" stores, then closes with OK.  A store the logic refuses (an unreadable date,
    // a tester name that cannot be a file name) is told in a message box and the sheet
    // stays open, so the user can correct it.
    connect(next, &QPushButton::clicked, this, [this] {
        document::TLumivex *doc = document::session().CurrentDoc;
        // A missing design is nothing the user could correct, so it is thrown outside the try and
        // does not end in the message box.
        if (!doc)
            throw std::logic_error("drain-down sheet: no open design");
        try {
            m_logic->NextCommand(*doc);
        } catch (const platform::Error &e) {
            platform::showError(e.message());
            return;
        }
        // Unlike "< 戻る", this button is not bound to its result, because OK may be set only once
        // the store has succeeded.
        setModalResult(mr::Ok);
    });
    bindModalResult(back, mr::Yes);
    // Closed by its close box or Escape, the sheet offers to keep what "次へ >" stores; a
    // refused store is told and the sheet stays open.
    setKeepChanges([this] {
        // Without a design there is nothing to store and, unlike "次へ >", no exception. A
        // platform::Error from NextCommand is not caught here but passes to whoever runs this
        // handler.
        if (document::TLumivex *doc = document::session().CurrentDoc)
            m_logic->NextCommand(*doc);
    });

    // The logic was constructed before its signals were connected, so its first state has to be
    // fetched by hand.
    refreshBoxes();
    refreshTangentButtons();
}

// Members are destroyed before the QWidget base deletes the child widgets. Children that use the
// logic would therefore outlive it, which is why they are deleted or cut off here first.
TfDareShiken::~TfDareShiken()
{
    delete m_simulationForm.data();
    // The grid view shows the logic's grid: it goes before the logic.
    delete m_ss1;
    // The graph's callbacks reach the logic, which goes first.
    m_graph->OnMouseMove = nullptr;
    m_graph->OnMouseUp = nullptr;
    m_graph->OnDblClick = nullptr;
}

void TfDareShiken::showEvent(QShowEvent *event)
{
    // Only a show asked for by the program loads the sheet; one from the window system, such as
    // restoring a minimized window, must not overwrite what was typed since.
    if (!event->spontaneous()) {
        platform::forms::centreOn(this, document::session().mainWindowFrame);
        if (document::TLumivex *doc = document::session().CurrentDoc) {
            m_logic->FormShow(*doc);
        } else {
            // Without a design the sheet still gets its headings and an empty chart, the same
            // steps as FormShow without the loading.
            m_logic->FormClear();
            m_logic->DrawGraph();
        }
        // Loading recomputes nothing, so calculated() is not to be relied on here and the status
        // bar is filled directly.
        refreshStatus();
        if (const QString notice = m_logic->unreadableMessage(); !notice.isEmpty())
            platform::showInformation(notice);
    }
    ModalForm::showEvent(event);
}

void TfDareShiken::done(int result)
{
    // The simulation form writes into this sheet: it never outlives it.
    if (m_simulationForm)
        m_simulationForm->close();
    // Deleted before the base class ends the modal run. The destructor repeats this for a sheet
    // destroyed without passing through done().
    delete m_simulationForm.data();
    ModalForm::done(result);
}

// Runs whenever the logic has written into its boxes, also while the user is working in one of
// them. Each box is compared first, so a new optimum from the chart changes Edit7 and leaves the
// other line edits and their cursors alone. The flag is not counted, so calls must not nest.
void TfDareShiken::refreshBoxes()
{
    m_refreshing = true;
    const DareShikenBoxes &b = m_logic->boxes();
    setTextKeepingCursor(m_edit1, b.Hiduke);
    if (m_comboBox1->currentText() != b.Sikensya)
        m_comboBox1->setEditText(b.Sikensya);
    if (m_comboBox2->currentText() != b.BinderName)
        m_comboBox2->setEditText(b.BinderName);
    const QString *texts[6] = {&b.KanetuOndo, &b.KongoOndo, &b.YoujoOndo, &b.Youto, &b.YoujoJikan, &b.SaitekiAsRyo};
    for (int k = 0; k < 6; ++k)
        setTextKeepingCursor(m_edits[size_t(k)], *texts[k]);
    setMemoLines(*m_memo1, b.Bikou);
    m_refreshing = false;
}

void TfDareShiken::refreshTangentButtons()
{
    // All three are asked for each time, because a press on one changes the others: while point 1
    // is being placed, buttons 0 and 2 are disabled. Starting from the button's own font changes
    // nothing but the weight.
    for (int point = 0; point < 3; ++point) {
        QPushButton *button = m_tangentButtons[size_t(point)];
        QFont font = button->font();
        font.setBold(m_logic->tangentButtonBold(point));
        button->setFont(font);
        button->setEnabled(m_logic->tangentButtonEnabled(point));
    }
}

void TfDareShiken::refreshStatus()
{
    const QString text = m_logic->statusText();
    // An empty text has to clear the bar, or the notice about a cell would stay after the cell was
    // corrected.
    if (text.isEmpty())
        m_statusBar1->clearMessage();
    else
        m_statusBar1->showMessage(text);
}

// The status bar needs no call here: Recalc runs Keisan, whose calculated() signal leads to
// refreshStatus().
void TfDareShiken::recalc()
{
    m_logic->Recalc();
}

// The chosen name goes to the logic, not into ComboBox1; boxesChanged then brings it to the box.
// Any result but OK leaves the tester as it was.
void TfDareShiken::openTester()
{
    document::forms::TfShimei form(this);
    if (form.showModal() == mr::Ok)
        m_logic->testerChosen(form.nameBoxText());
}

void TfDareShiken::openSimulation()
{
    const SimulationOpener &opener = simulationOpener();
    if (!opener)
        return;
    // A form that is still there is used again, so a sheet has at most one; raise() brings it
    // forward if it is already open.
    if (!m_simulationForm)
        m_simulationForm = opener(*this);
    // The opener may return nothing, hence the second test. show() does not block, so the sheet
    // can be closed while the form is open, and done() has to close it.
    if (m_simulationForm) {
        m_simulationForm->show();
        m_simulationForm->raise();
    }
}

} // namespace zv::labtests::forms
