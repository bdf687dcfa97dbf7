/*
 * Runs a single modeless tool window that holds settings for simulating a mix and applies them to
 * the hot-bin step. The window edits a HotBinHaigoSimulation: the grid view works on the logic's
 * own grid, the check boxes write through on toggling, and the name box is copied in by guarded()
 * before an action runs. open() loads the settings for the current design, while execute() hands
 * the step's grid to the logic along with a callback that recalculates the step.
 * attachHotBinSimulation() ties the window's life to the step's hooks, and the window itself is
 * kept in g_form between showings.
 */
#include "mainwindow/forms/simulation_hotbinform.h"

#include "document/designsession.h"
#include "labtests/simfiles.h"
#include "mainwindow/forms/step16_hotbinhaigoform.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/modelessform.h"
#include "platform/forms/stringgridview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

namespace {

// A QPointer turns null by itself when the form is deleted, so the null tests below hold after a
// release and the next use creates a new form.
QPointer<TFormHaisuiseiHotBinHaigoSim> g_form;

} // namespace

TFormHaisuiseiHotBinHaigoSim::TFormHaisuiseiHotBinHaigoSim(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("ホットビン配合シミュレーション"));
    auto *layout = new QVBoxLayout(this);
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("ComboBox1"));
    m_name->setEditable(true);
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(QStringLiteral("範囲の登録例[97～99] 97_99と入力　[99で固定の場合] 99と入力"), this));
    auto *checks = new QHBoxLayout;
    for (int b = 0; b < HotBinHaigoSimulation::Bins; ++b) {
        auto *check = new QCheckBox(QString::number(b + 1), this);
        check->setObjectName(QStringLiteral("CheckBox%1").arg(b + 1));
        // The captions and object names count from 1, the logic's array from 0: ticking the box
        // "3" sets CheckBox[2].
        connect(check, &QCheckBox::toggled, this,
                [this, b](bool on) { m_logic.CheckBox[static_cast<size_t>(b)] = on; });
        checks->addWidget(check);
        m_checks[static_cast<size_t>(b)] = check;
    }
    layout->addLayout(checks);
    auto *grid = new platform::forms::StringGridView(this);
    grid->setObjectName(QStringLiteral("SS1"));
    grid->setGrid(&m_logic.SS1());
    grid->setRangeSelect(true);
    using Cmd = platform::forms::StringGridView::ClipboardCommand;
    grid->addClipboardCommandsToPopup({Cmd::Copy, Cmd::Cut, Cmd::Paste});
    connect(grid, &platform::forms::StringGridView::cellClicked, grid, [grid] { grid->switchInputMethodOff(); });
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(QStringLiteral("実行"), this);
    run->setAutoDefault(false);
    run->setObjectName(QStringLiteral("BitBtn1"));
    auto *close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(run);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // textActivated is sent for a choice made by the user, not for changes made in code, so
    // refilling the list in open() does not load settings again.
    connect(m_name, &QComboBox::textActivated, this, [this](const QString &name) {
        guarded([this, name] {
            if (const document::TLumivex *doc = document::session().CurrentDoc) {
                m_logic.GetSimData(name, *doc);
                fromLogic();
            }
        });
    });
    connect(run, &QPushButton::clicked, this, &TFormHaisuiseiHotBinHaigoSim::execute);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// The name is taken over first, so the action finds the text now in the box in m_logic.ComboBox1.
// A platform::Error ends the action and is shown as a message; other exceptions pass through.
void TFormHaisuiseiHotBinHaigoSim::guarded(const std::function<void()> &action)
{
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

// setChecked() emits toggled when the state changes, which writes the same value back into the
// logic and so alters nothing.
void TFormHaisuiseiHotBinHaigoSim::fromLogic()
{
    for (int b = 0; b < HotBinHaigoSimulation::Bins; ++b)
        m_checks[static_cast<size_t>(b)]->setChecked(m_logic.CheckBox[static_cast<size_t>(b)]);
}

void TFormHaisuiseiHotBinHaigoSim::open()
{
    const document::TLumivex *doc = document::session().CurrentDoc;
    if (!doc)
        return;
    // An error while loading is reported, and the form is still filled from the logic and shown.
    try {
        m_logic.formShown(*doc);
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
    fromLogic();
    m_name->setEditText(m_logic.ComboBox1);
    guarded([this] {
        // clear() and addItems() on an editable box change its edit text, so the name is saved
        // before the list is rebuilt and put back after it.
        const QString current = m_name->currentText();
        m_name->clear();
        m_name->addItems(labtests::MakeSimList());
        m_name->setEditText(current);
    });
    // A form already on screen stays where the user has moved it.
    if (!isVisible())
        platform::forms::placeLevelWithTopOf(this, document::session().mainWindowFrame);
    platform::forms::showModeless(this);
}

void TFormHaisuiseiHotBinHaigoSim::execute()
{
    TFormHaisuiseiHotbinHaigo *step = TFormHaisuiseiHotbinHaigo::current();
    if (!step)
        return;
    guarded([this, step] { m_logic.Execute(step->logic().SS1(), [step] { step->keisan(); }); });
}

TFormHaisuiseiHotBinHaigoSim *hotBinSimulationForm()
{
    return g_form.data();
}

void attachHotBinSimulation(TFormHaisuiseiHotbinHaigo &step)
{
    step.showSimulation = [](TFormHaisuiseiHotbinHaigo &) {
        // The form has no parent widget, so it outlives the step, and the quit handler deletes it
        // while the application object still exists.
        if (!g_form) {
            g_form = new TFormHaisuiseiHotBinHaigoSim;
            if (auto *app = QCoreApplication::instance())
                QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { releaseHotBinSimulationForm(); });
        }
        g_form->open();
    };
    step.closeSimulation = [] {
        if (g_form) {
            g_form->close();
            platform::forms::detachModeless(g_form);
        }
    };
}

void releaseHotBinSimulationForm()
{
    delete g_form.data();
}

} // namespace zv::mainwindow::forms
