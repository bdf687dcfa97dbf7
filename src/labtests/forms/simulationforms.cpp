/*
 * Builds the windows in which ranges for generated test values are set, and supplies them to the
 * test sheets. installSimulations() registers the hooks and factories through which a sheet opens
 * its form; the form passes its box texts to a logic object, which does the generating and the
 * storing. The Marshall, target and Cantabro forms are made once and given a new sheet at each
 * opening, while the permeability and drain-down forms belong to one sheet and are deleted with
 * it. Platform errors raised by loading, saving or running are shown as messages and leave the
 * form open.
 */
#include "labtests/forms/simulationforms.h"

#include "labtests/forms/tousuisikenform.h"

#include "document/designsession.h"
#include "labtests/dareshiken.h"
#include "labtests/forms/dareshikenform.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/simfiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/modelessform.h"
#include "platform/forms/stringgridview.h"
#include "support/typednumbers.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv::labtests::forms {

using platform::forms::StringGridView;
using Cmd = StringGridView::ClipboardCommand;

namespace {

// Shown in every form here but TfMrsSim2. An underscore joins the limits, so 97_99 means 97 to 99,
// while a plain 99 holds the value fixed.
const QString kRangeExample = QStringLiteral("範囲の登録例[97～99の場合] 97_99 と入力　[99で固定の場合] 99 と入力");

// Auto-default is the Qt setting by which Enter presses a button in a dialog; with it off, Enter
// in a box or grid is left to that widget.
QPushButton *addButton(QHBoxLayout *row, const QString &text, QWidget *parent, const QString &name = QString())
{
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    if (!name.isEmpty())
        button->setObjectName(name);
    row->addWidget(button);
    return button;
}

void fillNames(QComboBox *box, const QStringList &names)
{
    // Clearing and refilling the list would replace the edit text, so the name in the box is put
    // back afterwards. Callers can therefore set the name first and fill the list second.
    const QString current = box->currentText();
    box->clear();
    box->addItems(names);
    box->setEditText(current);
}

// The view shows the caller's grid by pointer and does not own it, so the grid has to stay alive
// for as long as the view displays it.
StringGridView *gridView(platform::StringGrid &grid, QWidget *parent, const QString &name = QString())
{
    auto *view = new StringGridView(parent);
    view->setGrid(&grid);
    if (!name.isEmpty())
        view->setObjectName(name);
    QObject::connect(view, &StringGridView::cellClicked, view, [view] { view->switchInputMethodOff(); });
    return view;
}

// A settings grid: ranges selected as rectangles, the clipboard items in its pop-up menu;
// with hiddenDelete a "削除(&D)" item that is neither visible nor enabled follows them.
StringGridView *settingsGrid(platform::StringGrid &grid, QWidget *form, const QString &name,
                             std::initializer_list<Cmd> commands, bool hiddenDelete = false)
{
    StringGridView *view = gridView(grid, form, name);
    view->setRangeSelect(true);
    view->addClipboardCommandsToPopup(commands);
    if (hiddenDelete) {
        auto *item = new QAction(QStringLiteral("削除(&D)"), view);
        item->setVisible(false);
        item->setEnabled(false);
        view->popupMenu()->addAction(item);
    }
    return view;
}

// The menu "ファイル(&F)" of the Marshall and target forms.
struct FileMenu {
    QAction *clear = nullptr;
    QAction *save = nullptr;
    QAction *remove = nullptr;
    QAction *close = nullptr;
};

// Wires "閉じる" to the form's close() and returns the other three actions unconnected, because what
// they do depends on the form's logic.
FileMenu addFileMenu(QWidget *form, QVBoxLayout *layout)
{
    auto *bar = new QMenuBar(form);
    QMenu *file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    FileMenu m;
    m.clear = file->addAction(QStringLiteral("新規作成(&N)"));
    m.save = file->addAction(QStringLiteral("保存(&S)"));
    m.remove = file->addAction(QStringLiteral("削除(&D)"));
    m.close = file->addAction(QStringLiteral("閉じる(&C)"));
    QObject::connect(m.close, &QAction::triggered, form, &QWidget::close);
    layout->setMenuBar(bar);
    return m;
}

// The box "供試体数": a whole number typed by the typed-number rule.  The plain spin box
// read "1,5" as 15 (the comma a group separator) and took full-width digits for no
// number; here a text that is no whole number in the range may be typed, and on leaving
// the box (focus or Enter) it is refused with a message and the box shows the value it
// held before again.
class CountBox : public QSpinBox {
public:
    explicit CountBox(QWidget *parent) : QSpinBox(parent)
    {
        // The value follows the text when the box is left, not at every key: "1" of "1,5"
        // would otherwise become the value that a refused text goes back to.
        setKeyboardTracking(false);
    }

protected:
    // Acceptable needs two things: no objection from TypedCountMessage and a number found by
    // ReadTypedNumber. The second test catches a text that draws no message but holds no number
    // either. Everything else is Intermediate rather than Invalid, since Qt would swallow the
    // keystroke for an Invalid text and the message on leaving would never come.
    QValidator::State validate(QString &text, int &) const override
    {
        return support::TypedCountMessage(text, name(), minimum(), maximum()).isEmpty() &&
                       !support::ReadTypedNumber(text, support::Commas::Refused).isEmpty()
                   ? QValidator::Acceptable
                   : QValidator::Intermediate;
    }
    // Falls back to the present value when the text yields no number or is refused with an error,
    // so the box keeps its count and no exception escapes into Qt's event handling.
    int valueFromText(const QString &text) const override
    {
        try {
            return support::TypedCountOf(text, name(), minimum(), maximum()).value_or(value());
        } catch (const platform::Error &) {
            return value();
        }
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        // Runs before the base class, which turns pending text into the value on losing the focus;
        // by then a refused text has already been replaced.
        refuseTyped();
        QSpinBox::focusOutEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return is the main key and Enter the one on the number pad. The check comes first here
        // too, so the base class finds a readable text.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            refuseTyped();
        QSpinBox::keyPressEvent(event);
    }

private:
    static QString name() { return QStringLiteral("供試体数"); }
    // Puts back the held value if the typed text is refused. With the range 1 to 5 and the value
    // 3, a typed 7 gives a message and the box shows 3 again; the value itself has not moved, so
    // valueChanged is not emitted.
    void refuseTyped()
    {
        const QString typed = lineEdit()->text();
        const QString message = support::TypedCountMessage(typed, name(), minimum(), maximum());
        if (message.isEmpty())
            return;
        // The text goes back before the message opens. The message takes the focus, and a
        // focus-out handled then finds an acceptable text and raises no second message.
        lineEdit()->setText(textFromValue(value()));
        platform::showError(message);
    }
};

QSpinBox *countBox(QWidget *form, int min, int max)
{
    auto *count = new CountBox(form);
    count->setObjectName(QStringLiteral("Edit1"));
    // The range is set before the value because QSpinBox clamps a value to its range. A caller's
    // range must contain 3 for the box to start with it.
    count->setRange(min, max);
    count->setValue(3);
    return count;
}

bool becameActive(QWidget *form, QEvent *event)
{
    // ActivationChange is sent both on gaining and on losing activation; the second test leaves
    // the gain.
    return event->type() == QEvent::ActivationChange && form->isActiveWindow();
}

// A range form closing without "実行" or "保存": what was typed is kept for this run of
// the program (KeepTypedSimData), so that the form opened again shows it.  A name that
// cannot be a file name keeps nothing and says nothing: the form is closing.
void keepTyped(const std::function<void()> &put)
{
    try {
        // The object has to exist while put() runs, and it ends with the block, also when put()
        // throws.
        const KeepTypedSimData keep;
        put();
    } catch (const platform::Error &) {
    }
}

} // namespace

// Builds the form without showing it or giving it a sheet. A target is set through logic() and
// then open() is called, which may happen many times for the same form.
TFormHaisuiseiMrsSim::TFormHaisuiseiMrsSim(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("マーシャル安定度試験のシミュレーション設定"));
    auto *layout = new QVBoxLayout(this);
    const FileMenu menu = addFileMenu(this, layout);
    auto *top = new QHBoxLayout;
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("ComboBox1"));
    m_name->setEditable(true);
    m_count = countBox(this, 1, 5);
    top->addWidget(m_name, 1);
    top->addWidget(new QLabel(QStringLiteral("供試体数"), this));
    top->addWidget(m_count);
    layout->addLayout(top);
    layout->addWidget(new QLabel(kRangeExample, this));
    m_grid = settingsGrid(m_logic.SS1(), this, QStringLiteral("SS1"), {Cmd::Copy, Cmd::Cut, Cmd::Paste}, true);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *run = addButton(buttons, QStringLiteral("実行"), this, QStringLiteral("BitBtn1"));
    QPushButton *save = addButton(buttons, QStringLiteral("保存"), this, QStringLiteral("BitBtn3"));
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this, QStringLiteral("BitBtn2"));
    layout->addLayout(buttons);
    resize(560, 420);

    // textActivated comes from a choice made by the user and not from setEditText() or from
    // refilling the list, so these do not load settings by themselves.
    connect(m_name, &QComboBox::textActivated, this,
            [this](const QString &name) { guarded([this, name] { m_logic.GetSimData(name); }); });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int n) { m_logic.Edit1 = QString::number(n); });
    connect(run, &QPushButton::clicked, this, [this] { guarded([this] { m_logic.Execute(); }); });
    // Shared by the button and the menu item. The name is read at the click, so settings can be
    // saved under a name that was typed and is not in the list.
    const auto saveNow = [this] { guarded([this] { m_logic.PutSimData(m_name->currentText()); }); };
    connect(save, &QPushButton::clicked, this, saveNow);
    connect(menu.save, &QAction::triggered, this, saveNow);
    connect(menu.clear, &QAction::triggered, this, [this] { m_logic.FormClear(); });
    connect(menu.remove, &QAction::triggered, this,
            [this] { guarded([this] { DeleteSimDataFile(m_name->currentText()); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TFormHaisuiseiMrsSim::guarded(const std::function<void()> &action)
{
    // The name in the box goes to the logic before the action runs, so that an action without a
    // name argument, such as Execute(), finds the current one. A platform::Error ends in a message
    // and the form stays usable; other exceptions pass through.
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TFormHaisuiseiMrsSim::open()
{
    // The order matters: formShown() may change the logic's name, the box then takes it over, and
    // fillNames() preserves it while the list is renewed.
    guarded([this] { m_logic.formShown(); });
    m_name->setEditText(m_logic.ComboBox1);
    guarded([this] { fillNames(m_name, MakeSimList()); });
    // valueChanged is emitted for changes alone, so the starting value 3, set before the
    // connection was made, is handed to the logic here.
    m_logic.Edit1 = QString::number(m_count->value());
    // A form that is already open stays where the user has moved it.
    if (!isVisible())
        platform::forms::placeLevelWithTopOf(this, document::session().mainWindowFrame);
    // Called before the form is shown, so the column heading fits the sheet's design from the
    // first painting.
    activated();
    platform::forms::showModeless(this);
}

void TFormHaisuiseiMrsSim::activated()
{
    // Without a target, as after clearTarget(), there is no design to take the heading from and it
    // stays as it is.
    if (const document::TLumivex *doc = m_logic.targetDoc())
        m_logic.SetColumn5Heading(*doc);
}

void TFormHaisuiseiMrsSim::changeEvent(QEvent *event)
{
    // The design may have been altered in another window meanwhile, so the heading is renewed each
    // time the form becomes active.
    if (becameActive(this, event))
        activated();
    QWidget::changeEvent(event);
}

void TFormHaisuiseiMrsSim::closeEvent(QCloseEvent *event)
{
    // The settings are put aside before formClosed(), so nothing that call does to the logic can
    // affect what is kept.
    keepTyped([this] { m_logic.PutSimData(m_name->currentText()); });
    m_logic.formClosed();
    QWidget::closeEvent(event);
}

// Builds four pages at once: 0 to 2 for the lower, middle and upper gradation and 3 for the
// Marshall test. Each has a scatter grid above a target grid, and showTab() later leaves one page
// visible according to the logic's ID.
TfMrsSim2::TfMrsSim2(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("シミュレーション"));
    auto *layout = new QVBoxLayout(this);
    const FileMenu menu = addFileMenu(this, layout);
    auto *top = new QHBoxLayout;
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("ComboBox1"));
    m_name->setEditable(true);
    m_count = countBox(this, -999, 999);
    // Replaces the object name Edit1 that countBox() has given the box.
    m_count->setObjectName(QStringLiteral("SpinEdit1"));
    top->addWidget(m_name, 1);
    top->addWidget(new QLabel(QStringLiteral("供試体数"), this));
    top->addWidget(m_count);
    layout->addLayout(top);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    const QString titles[] = {QStringLiteral("設定値(下方粒度)"), QStringLiteral("設定値(中央粒度)"),
                              QStringLiteral("設定値(上方粒度)"), QStringLiteral("マーシャル安定度試験")};
    for (int id = 0; id <= 3; ++id) {
        auto *page = new QWidget(m_tabs);
        auto *pageLayout = new QVBoxLayout(page);
        // Pages 0 to 2 show the scatter grids SS6 to SS8 and the target grids SS2 to SS4, page 3
        // shows SS1 and SS5. Page 1, for instance, gets 6 + 1 = SS7 and 2 + 1 = SS3.
        const int scatter = id <= 2 ? 6 + id : 1;
        const int target = id <= 2 ? 2 + id : 5;
        const QString scatterName = QStringLiteral("SS%1").arg(scatter);
        const QString targetName = QStringLiteral("SS%1").arg(target);
        // SS1 and SS2 get rectangular selection and clipboard items in the pop-up menu; the other
        // six grids are plain views.
        StringGridView *scatterView = scatter == 1 ? settingsGrid(m_logic.scatterGrid(id), page, scatterName,
                                                                  {Cmd::Copy, Cmd::Cut, Cmd::Paste, Cmd::Delete})
                                                   : gridView(m_logic.scatterGrid(id), page, scatterName);
        StringGridView *targetView = target == 2 ? settingsGrid(m_logic.targetGrid(id), page, targetName,
                                                                {Cmd::Copy, Cmd::Cut, Cmd::Paste}, true)
                                                 : gridView(m_logic.targetGrid(id), page, targetName);
        // Enter in the Marshall scatter grid and in every target grid recomputes the
        // computed columns, so that what is saved is what the targets give.
        for (StringGridView *view : {scatterView, targetView}) {
            if (view == scatterView && scatter != 1)
                continue;
            // The key's release is used, which follows the view's own handling of the press.
            connect(view, &StringGridView::keyReleased, this, [this](int key) {
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    recalc();
            });
        }
        pageLayout->addWidget(scatterView, 1);
        pageLayout->addWidget(targetView, 1);
        m_tabs->addTab(page, titles[id]);
    }
    layout->addWidget(m_tabs, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *compact = addButton(buttons, QStringLiteral("コンパクト"), this, QStringLiteral("BitBtn4"));
    QPushButton *run = addButton(buttons, QStringLiteral("実行"), this, QStringLiteral("BitBtn1"));
    QPushButton *save = addButton(buttons, QStringLiteral("保存"), this, QStringLiteral("BitBtn3"));
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this, QStringLiteral("BitBtn2"));
    layout->addLayout(buttons);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(m_status);
    resize(640, FullHeight);

    connect(m_name, &QComboBox::textActivated, this, [this](const QString &name) {
        guarded([this, name] {
            // There is no design before the first open(), and loading needs one.
            if (m_doc)
                m_logic.GetSimData(name, *m_doc);
        });
    });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int n) { m_logic.SpinEdit1 = QString::number(n); });
    connect(compact, &QPushButton::clicked, this, &TfMrsSim2::toggleCompact);
    connect(run, &QPushButton::clicked, this, [this] { guarded([this] { m_logic.Simulate(); }); });
    const auto saveNow = [this] { guarded([this] { m_logic.PutSimData(m_name->currentText()); }); };
    connect(save, &QPushButton::clicked, this, saveNow);
    connect(menu.save, &QAction::triggered, this, saveNow);
    connect(menu.clear, &QAction::triggered, this, [this] { m_logic.FormClear(); });
    connect(menu.remove, &QAction::triggered, this,
            [this] { guarded([this] { DeleteSimDataFile2(m_name->currentText()); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TfMrsSim2::guarded(const std::function<void()> &action)
{
    // As in the range form, the name reaches the logic before the action, and a platform::Error
    // becomes a message.
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TfMrsSim2::recalc()
{
    // The computed columns depend on the design, so nothing is computed until open() has supplied
    // it.
    if (m_doc)
        m_logic.Recalc(*m_doc);
}

bool TfMrsSim2::isCompact() const
{
    // isHidden() tells whether the tabs themselves were hidden. isVisible() would also be false
    // whenever the whole form is closed, and a full-size form would then count as compact.
    return m_tabs->isHidden();
}

void TfMrsSim2::toggleCompact()
{
    const bool show = m_tabs->isHidden();
    m_tabs->setVisible(show);
    m_status->setVisible(show);
    // The layout is worked out anew before the resize. Otherwise the minimum height that includes
    // the tabs could still hold and stop the form from shrinking.
    if (QLayout *l = layout())
        l->activate();
    resize(width(), show ? FullHeight : CompactHeight);
    // Growing back to the full height can push the lower edge beyond the screen.
    platform::forms::keepInsideWorkArea(this);
}

void TfMrsSim2::showTab()
{
    // IDs 0, 1 and 2 are the tab numbers of the gradations; a greater ID selects tab 3, the
    // Marshall page.
    const int tab = m_logic.ID <= 2 ? m_logic.ID : 3;
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabVisible(i, i == tab);
    m_tabs->setCurrentIndex(tab);
    // Each opening starts again with 3 specimens; if the box held another number, valueChanged
    // passes the new one to the logic.
    m_count->setValue(3);
    m_name->setEditText(m_logic.ComboBox1);
    // A failure to list the names gives a message, and the form still opens with the name already
    // in its box.
    guarded([this] { fillNames(m_name, MakeSimList2()); });
    if (!isVisible())
        platform::forms::placeLevelWithTopOf(this, document::session().mainWindowFrame);
    platform::forms::showModeless(this);
}

void TfMrsSim2::open(MitudoSikenLogic &sheet)
{
    // The design is noted before the tab is shown, because loading settings and recomputing take
    // it from m_doc. The form refers to the design without owning it.
    m_doc = &sheet.doc();
    guarded([this, &sheet] { m_logic.formShown(sheet); });
    showTab();
}

// Differs from the density overload in the formShown() that is chosen by the sheet's type; the
// page shown follows from the ID held by the logic afterwards.
void TfMrsSim2::open(MarshallSikenLogic &sheet)
{
    m_doc = &sheet.doc();
    guarded([this, &sheet] { m_logic.formShown(sheet); });
    showTab();
}

// Serves both permeability sheets through the common logic base; the derived forms differ in the
// logic they pass in. The two boxes are not bound to the logic as they are typed in: execute() and
// keepBoxes() copy them over.
TousuiRangeSimulationForm::TousuiRangeSimulationForm(std::unique_ptr<TousuiRangeSimulationBase> logic, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_logic(std::move(logic))
{
    setWindowTitle(QStringLiteral("シミュレーション設定"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kRangeExample, this));
    // The row names ("供試体厚さ(cm)", "K15範囲(cm/s)", ...) are read whole.
    m_logic->SS1().setColWidth(0, 120);
    m_logic->SS1().setColWidth(1, 120);
    layout->addWidget(gridView(m_logic->SS1(), this, QStringLiteral("SS1")), 1);
    auto *edits = new QHBoxLayout;
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    edits->addWidget(new QLabel(QStringLiteral("水温(℃)"), this));
    edits->addWidget(m_edit1);
    edits->addWidget(new QLabel(QStringLiteral("水温の補正係数"), this));
    edits->addWidget(m_edit2);
    layout->addLayout(edits);
    auto *buttons = new QHBoxLayout;
    QPushButton *run = addButton(buttons, QStringLiteral("OK"), this, QStringLiteral("BitBtn1"));
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this, QStringLiteral("BitBtn2"));
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, &TousuiRangeSimulationForm::execute);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Deletion sends no close event, so a form still open keeps its boxes here, while one that was
// closed before has done so in closeEvent().
TousuiRangeSimulationForm::~TousuiRangeSimulationForm()
{
    // The sheet deletes the form as it closes.
    if (isVisible())
        keepBoxes();
}

void TousuiRangeSimulationForm::keepBoxes()
{
    // PutSimData() takes no arguments, so the box texts must be in the logic before it is called.
    m_logic->Edit1 = m_edit1->text();
    m_logic->Edit2 = m_edit2->text();
    keepTyped([this] { m_logic->PutSimData(); });
}

void TousuiRangeSimulationForm::closeEvent(QCloseEvent *event)
{
    keepBoxes();
    QWidget::closeEvent(event);
}

void TousuiRangeSimulationForm::execute()
{
    // The boxes go into the logic, Execute() runs on them, and the texts it leaves come back into
    // the boxes. After an error the last step is skipped.
    m_logic->Edit1 = m_edit1->text();
    m_logic->Edit2 = m_edit2->text();
    try {
        m_logic->Execute();
    } catch (const platform::Error &e) {
        platform::showError(e.message()); // the boxes keep what was typed
        return;
    }
    m_edit1->setText(m_logic->Edit1);
    m_edit2->setText(m_logic->Edit2);
}

void TousuiRangeSimulationForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window must not load the settings again over what has been typed.
    if (event->spontaneous())
        return;
    try {
        m_logic->formShown();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
    // Done after an error as well, so the boxes show the texts the logic holds in either case.
    m_edit1->setText(m_logic->Edit1);
    m_edit2->setText(m_logic->Edit2);
    platform::forms::placeLeftOf(this, document::session().mainWindowFrame);
}

// The logic works on the given sheet by reference, so the form has to go before the sheet does.
// PermeabilitySheetForm sees to this by deleting its simulation form while its sheet is still
// alive.
TFormHaisuiseiTousuiSikenSim::TFormHaisuiseiTousuiSikenSim(TousuiSikenLogic &sheet, QWidget *parent)
    : TousuiRangeSimulationForm(std::make_unique<TFormHaisuiseiTousuiSikenSimLogic>(sheet), parent)
{}

// The counterpart for the second permeability sheet, with the same condition on the sheet's
// lifetime.
TFormHaisuiseiTousuiSikenSim2::TFormHaisuiseiTousuiSikenSim2(TousuiSiken2Logic &sheet, QWidget *parent)
    : TousuiRangeSimulationForm(std::make_unique<TFormHaisuiseiTousuiSikenSim2Logic>(sheet), parent)
{}

namespace {

// The top row of the drain-down and Cantabro forms: name box and number of specimens.
void addNameAndCount(QWidget *form, QVBoxLayout *layout, QComboBox *&name, QSpinBox *&count)
{
    // Makes both widgets as children of the form and returns them through the reference
    // parameters, so the form's own pointers are set by this call. The form connects their signals
    // itself.
    auto *top = new QHBoxLayout;
    name = new QComboBox(form);
    name->setObjectName(QStringLiteral("ComboBox1"));
    name->setEditable(true);
    count = countBox(form, 1, 5);
    top->addWidget(name, 1);
    top->addWidget(new QLabel(QStringLiteral("供試体数"), form));
    top->addWidget(count);
    layout->addLayout(top);
    layout->addWidget(new QLabel(kRangeExample, form));
}

} // namespace

TFormHaisuiseiDareSikenSim::TFormHaisuiseiDareSikenSim(DareShikenLogic &sheet, QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    // This form serves one sheet for its whole life, so the target is set here and not at each
    // opening. The sheet must outlive the form.
    m_logic.setTarget(sheet);
    setWindowTitle(QStringLiteral("ダレ試験シミュレーション設定"));
    auto *layout = new QVBoxLayout(this);
    addNameAndCount(this, layout, m_name, m_count);
    layout->addWidget(
        settingsGrid(m_logic.SS1(), this, QStringLiteral("SS1"), {Cmd::Copy, Cmd::Cut, Cmd::Paste, Cmd::Delete}), 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *run = addButton(buttons, QStringLiteral("実行"), this, QStringLiteral("BitBtn1"));
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this, QStringLiteral("BitBtn2"));
    layout->addLayout(buttons);

    connect(m_name, &QComboBox::textActivated, this,
            [this](const QString &name) { guarded([this, name] { m_logic.GetSimData(name); }); });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int n) { m_logic.Edit1 = QString::number(n); });
    connect(run, &QPushButton::clicked, this, [this] { guarded([this] { m_logic.Execute(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Covers deletion while the form is open, for which no close event comes. The child widgets still
// exist in the destructor's body, so the name can be read from its box.
TFormHaisuiseiDareSikenSim::~TFormHaisuiseiDareSikenSim()
{
    // The sheet deletes the form as it closes.
    if (isVisible())
        keepTyped([this] { m_logic.PutSimData(m_name->currentText()); });
}

void TFormHaisuiseiDareSikenSim::closeEvent(QCloseEvent *event)
{
    keepTyped([this] { m_logic.PutSimData(m_name->currentText()); });
    QWidget::closeEvent(event);
}

void TFormHaisuiseiDareSikenSim::guarded(const std::function<void()> &action)
{
    // The typed name goes to the logic first, so Execute() works with what the box shows.
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TFormHaisuiseiDareSikenSim::showEvent(QShowEvent *event)
{
    // Called directly and not through guarded(), which would first overwrite the logic's name with
    // the text of the box; the box is filled from the logic afterwards.
    try {
        m_logic.formShown();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
    m_name->setEditText(m_logic.ComboBox1);
    guarded([this] { fillNames(m_name, MakeSimList()); });
    // The starting 3 was set before valueChanged was connected, so it is passed on explicitly.
    m_logic.Edit1 = QString::number(m_count->value());
    if (!event->spontaneous())
        platform::forms::placeLevelWithTopOf(this, document::session().mainWindowFrame);
    QWidget::showEvent(event);
}

// Starts without a sheet: this form outlives the sheets it serves, and open() gives it the current
// one.
TFormHaisuiseiKantaburoSikenSim::TFormHaisuiseiKantaburoSikenSim(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("カンタブロ試験シミュレーション設定"));
    auto *layout = new QVBoxLayout(this);
    addNameAndCount(this, layout, m_name, m_count);
    m_grid = settingsGrid(m_logic.SS1(), this, QStringLiteral("SS1"), {Cmd::Copy, Cmd::Cut, Cmd::Paste});
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *run = addButton(buttons, QStringLiteral("実行"), this, QStringLiteral("BitBtn1"));
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this, QStringLiteral("BitBtn2"));
    layout->addLayout(buttons);

    connect(m_name, &QComboBox::textActivated, this,
            [this](const QString &name) { guarded([this, name] { m_logic.GetSimData(name); }); });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int n) { m_logic.Edit1 = QString::number(n); });
    connect(run, &QPushButton::clicked, this, [this] { guarded([this] { m_logic.Execute(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TFormHaisuiseiKantaburoSikenSim::closeEvent(QCloseEvent *event)
{
    // The kept settings are stored under the name in the box, whether it was chosen from the list
    // or typed.
    keepTyped([this] { m_logic.PutSimData(m_name->currentText()); });
    QWidget::closeEvent(event);
}

void TFormHaisuiseiKantaburoSikenSim::guarded(const std::function<void()> &action)
{
    // Hands over the name before the action and turns a platform::Error into a message, as in the
    // other forms.
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TFormHaisuiseiKantaburoSikenSim::open(KantaburoSikenLogic &sheet)
{
    // The target comes first because formShown(), and then ApplyStyle() through activated(),
    // prepare the form for that sheet. formShown() runs outside guarded(), so a name left in the
    // box from the previous opening is not imposed on the logic.
    m_logic.setTarget(sheet);
    try {
        m_logic.formShown();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
    m_name->setEditText(m_logic.ComboBox1);
    guarded([this] { fillNames(m_name, MakeSimList()); });
    m_logic.Edit1 = QString::number(m_count->value());
    // Placed on opening alone; a form already on the screen keeps its position.
    if (!isVisible())
        platform::forms::placeLevelWithTopOf(this, document::session().mainWindowFrame);
    activated();
    platform::forms::showModeless(this);
    // The grid opens at its first columns, where typing starts.
    m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->minimum());
}

void TFormHaisuiseiKantaburoSikenSim::activated()
{
    // The sheet's style may have changed while the form was in the background.
    m_logic.ApplyStyle();
}

void TFormHaisuiseiKantaburoSikenSim::changeEvent(QEvent *event)
{
    // Coming back from the sheet's window is an activation, so the style is applied again before
    // typing continues.
    if (becameActive(this, event))
        activated();
    QWidget::changeEvent(event);
}

namespace {

// The Cantabro simulation behind the Cantabro sheet's hook: one form for the whole run.
class CantabroSimulation final : public CantabroSheetSimulation {
public:
    void show(KantaburoSikenLogic &sheet) override { form().open(sheet); }
    void close() override
    {
        // Nothing is to be done if the form was never opened. Otherwise close() comes first, since
        // its close event keeps the typed settings, and clearing the target comes last, so the
        // form that lives on does not refer to a sheet that may be gone.
        if (m_form) {
            m_form->close();
            platform::forms::detachModeless(m_form);
            m_form->logic().clearTarget();
        }
    }
    // The QPointer becomes empty with the deletion, so a second call does nothing and a later
    // form() would build a new form.
    void release() { delete m_form; }

private:
    TFormHaisuiseiKantaburoSikenSim &form()
    {
        // The form is made at its first use. Should it have been deleted since, the empty QPointer
        // leads to a new one.
        if (!m_form) {
            m_form = new TFormHaisuiseiKantaburoSikenSim;
            // The flag keeps a form built anew from adding a second connection. Without an
            // application object nothing is connected and the flag stays unset, so the next
            // creation tries again.
            if (auto *app = QCoreApplication::instance(); app && !m_quitWatched) {
                QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { release(); });
                m_quitWatched = true;
            }
        }
        return *m_form;
    }
    QPointer<TFormHaisuiseiKantaburoSikenSim> m_form;
    bool m_quitWatched = false;
};

CantabroSimulation &cantabroSimulation()
{
    // A local static is destroyed after main() has returned, which is too late for widgets; hence
    // the form is released on aboutToQuit and not by a destructor.
    static CantabroSimulation simulation;
    return simulation;
}

} // namespace

namespace {

// The two forms behind both hooks: one instance each for the whole run.
class SheetSimulations final : public DensitySheetSimulations, public MarshallSheetSimulations {
public:
    // Asking for the grid creates the range form if there is none, without showing it, so a sheet
    // can use the grid before any simulation has been opened.
    platform::StringGrid &rangeSimulationGrid() override { return range().logic().SS1(); }
    void showRangeSimulation(MitudoSikenLogic &sheet) override
    {
        // The target is set before open(), which reads the design of the target for its column
        // heading.
        range().logic().setTarget(sheet);
        range().open();
    }
    void showRangeSimulation(MarshallSikenLogic &sheet) override
    {
        range().logic().setTarget(sheet);
        range().open();
    }
    // The target form needs no separate step for the sheet: open() takes it, and the sheet's type
    // selects the overload.
    void showTargetSimulation(MitudoSikenLogic &sheet) override { target().open(sheet); }
    void showTargetSimulation(MarshallSikenLogic &sheet) override { target().open(sheet); }
    // Closes whichever of the two forms exist and cuts their tie to the sheet. They are not
    // deleted, so the next sheet finds the same forms with their position and box texts.
    void closeSimulations() override
    {
        if (m_range) {
            m_range->close();
            platform::forms::detachModeless(m_range);
            m_range->logic().clearTarget();
        }
        if (m_target) {
            m_target->close();
            platform::forms::detachModeless(m_target);
            m_target->logic().clearTarget();
        }
    }

    // The forms go before the application object does (they are top-level widgets).
    void release()
    {
        delete m_range;
        delete m_target;
    }

private:
    // Creates the range form on demand, without a parent, so no sheet's deletion can take it
    // along.
    TFormHaisuiseiMrsSim &range()
    {
        if (!m_range) {
            m_range = new TFormHaisuiseiMrsSim;
            watchQuit();
        }
        return *m_range;
    }
    TfMrsSim2 &target()
    {
        if (!m_target) {
            m_target = new TfMrsSim2;
            watchQuit();
        }
        return *m_target;
    }
    void watchQuit()
    {
        // Called for both forms, but one connection is enough, since release() deletes them
        // together. The flag is shared for that reason.
        if (auto *app = QCoreApplication::instance(); app && !m_quitWatched) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { release(); });
            m_quitWatched = true;
        }
    }
    QPointer<TFormHaisuiseiMrsSim> m_range;
    QPointer<TfMrsSim2> m_target;
    bool m_quitWatched = false;
};

SheetSimulations &sheetSimulations()
{
    // Created on the first call and the same object afterwards, so both hooks and
    // releaseSimulationForms() work on one pair of forms.
    static SheetSimulations simulations;
    return simulations;
}

} // namespace

void installSimulations()
{
    // The same object stands behind both hooks, so density and Marshall sheets share one range
    // form and one target form.
    setDensitySheetSimulations(&sheetSimulations());
    setMarshallSheetSimulations(&sheetSimulations());
    TFormHaisuiseiTousuiSiken::setSimulationFactory([](PermeabilitySheet &sheet, QWidget *sheetForm) -> QWidget * {
        // The cast is not checked at run time. It relies on this factory being used by the form
        // whose logic is a TousuiSikenLogic, which is why each sheet class gets a factory of its
        // own.
        return new TFormHaisuiseiTousuiSikenSim(static_cast<TousuiSikenLogic &>(sheet), sheetForm);
    });
    TfHaisuiseiTousuiSiken2::setSimulationFactory([](PermeabilitySheet &sheet, QWidget *sheetForm) -> QWidget * {
        return new TFormHaisuiseiTousuiSikenSim2(static_cast<TousuiSiken2Logic &>(sheet), sheetForm);
    });
    // The sheet becomes the parent of the form, so Qt deletes the form along with it.
    TfDareShiken::setSimulationOpener(
        [](TfDareShiken &sheet) -> QWidget * { return new TFormHaisuiseiDareSikenSim(sheet.logic(), &sheet); });
    setCantabroSheetSimulation(&cantabroSimulation());
}

void releaseSimulationForms()
{
    // Has the same effect as the aboutToQuit handlers and can run before or after them, because
    // the pointers are empty once the forms are deleted. If no simulation was opened, there is
    // nothing to delete.
    sheetSimulations().release();
    cantabroSimulation().release();
}

} // namespace zv::labtests::forms
