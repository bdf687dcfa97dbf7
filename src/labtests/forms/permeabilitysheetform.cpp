/*
 * Builds the window of a permeability sheet and ties its widgets to a PermeabilitySheet, which
 * holds the values and does the work. Typed text goes from the boxes into the logic's header, and
 * the logic's changed signal brings the header back through refresh(); m_refreshing keeps the
 * second path from feeding the first. Grid edits, arrow keys and clipboard commands are reported
 * to the logic once the view has handled them. A showing first prepares the logic and then has the
 * factory build a new simulation form, which goes again when the dialog finishes or is destroyed.
 */
#include "labtests/forms/permeabilitysheetform.h"

#include "document/designsession.h"
#include "document/forms/shimeiform.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::labtests::forms {

using platform::forms::DropDownComboBox;
using platform::forms::namedButton;
using platform::forms::namedEdit;
using platform::forms::StringGridView;
namespace mr = platform::modalresult;

namespace {

// Translates the view's clipboard command into the logic's own enum, so that the logic needs no
// widget type. Delete leaves the switch and shares the final return, which gives the function a
// result on every path.
PermeabilitySheet::GridCommand gridCommandOf(StringGridView::ClipboardCommand command)
{
    using C = StringGridView::ClipboardCommand;
    using G = PermeabilitySheet::GridCommand;
    switch (command) {
    case C::Copy:
        return G::Copy;
    case C::Cut:
        return G::Cut;
    case C::Paste:
        return G::Paste;
    case C::Delete:
        break;
    }
    return G::Delete;
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

// Takes over the sheet, which must not be null because its grid is handed to the view here. The
// factory stays a pointer and is read at each showing, so one installed after construction still
// takes effect.
PermeabilitySheetForm::PermeabilitySheetForm(std::unique_ptr<PermeabilitySheet> sheet,
                                             PermeabilitySimulationFactory *factory, QWidget *parent)
    : ModalForm(parent), m_sheet(std::move(sheet)), m_factory(factory)
{
    // Header.
    m_edit1 = namedEdit(this, "Edit1", 60);
    m_edit1->setReadOnly(true); // the set binder content, filled again at every showing
    m_edit2 = namedEdit(this, "Edit2", 90);
    m_comboBox1 = new DropDownComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setEditable(true);
    // Enter in the box accepts a typed tester name without adding it to the list.
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_comboBox1->setMinimumWidth(140);
    QPushButton *tester = namedButton(this, "BitBtn4", QStringLiteral("試験者"));
    m_headerRow = new QHBoxLayout;
    m_headerRow->addWidget(new QLabel(QStringLiteral("ﾊﾞｲﾝﾀﾞ量"), this));
    m_headerRow->addWidget(m_edit1);
    m_headerRow->addWidget(new QLabel(QStringLiteral("％"), this));
    m_headerRow->addSpacing(12);
    m_headerRow->addWidget(new QLabel(QStringLiteral("試験年月日"), this));
    m_headerRow->addWidget(m_edit2);
    m_headerRow->addSpacing(12);
    m_headerRow->addWidget(tester);
    m_headerRow->addWidget(m_comboBox1);
    m_headerRow->addStretch();

    // Grid.
    m_ss1 = new StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_sheet->SS1());
    m_ss1->setRangeSelect(true);
    m_ss1->setClipboardShortcuts(true);
    m_ss1->addClipboardCommandsToPopup({StringGridView::ClipboardCommand::Copy, StringGridView::ClipboardCommand::Cut,
                                        StringGridView::ClipboardCommand::Paste,
                                        StringGridView::ClipboardCommand::Delete});

    // Result line: the mean as mantissa and power of ten beside the standard value.
    m_edit3 = namedEdit(this, "Edit3", 60);
    m_edit4 = namedEdit(this, "Edit4", 36);
    m_edit3->setReadOnly(true);
    m_edit4->setReadOnly(true);
    auto *result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("K15="), this));
    result->addWidget(m_edit3);
    result->addWidget(new QLabel(QStringLiteral("×"), this));
    result->addWidget(new QLabel(QStringLiteral("10"), this), 0, Qt::AlignBottom);
    result->addWidget(m_edit4, 0, Qt::AlignTop);
    result->addSpacing(24);
    auto *standard = new QLabel(QStringLiteral("規格値 1.0×10<sup>-2</sup> 以上"), this);
    standard->setTextFormat(Qt::RichText);
    result->addWidget(standard);
    result->addStretch();

    // Buttons.
    QPushButton *simulation = namedButton(this, "BitBtn3", QStringLiteral("シミュレーション"));
    QPushButton *back = namedButton(this, "BitBtn2", QStringLiteral("＜戻る"));
    QPushButton *next = namedButton(this, "BitBtn1", QStringLiteral("次へ＞"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(simulation);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(next);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_headerRow);
    layout->addWidget(m_ss1, 1);
    layout->addLayout(result);
    layout->addLayout(buttons);

    // Boxes into the logic.
    const auto bind = [this](QLineEdit *e, QString PermeabilitySheet::Header::*field) {
        // textChanged fires for setText() as well as for typing, so the handler ignores what
        // refresh() writes and stores the rest under the header field given by the member pointer.
        connect(e, &QLineEdit::textChanged, this, [this, field](const QString &t) {
            if (!m_refreshing)
                m_sheet->header().*field = t;
        });
    };
    bind(m_edit1, &PermeabilitySheet::Header::Edit1);
    bind(m_edit2, &PermeabilitySheet::Header::Edit2);
    connect(m_comboBox1, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (!m_refreshing)
            m_sheet->header().ComboBox1 = t;
    });
    // The names are fetched just before the list opens, so it shows what the logic offers at that
    // moment.
    connect(m_comboBox1, &DropDownComboBox::aboutToDropDown, this, &PermeabilitySheetForm::fillTesterItems);
    connect(tester, &QPushButton::clicked, this, &PermeabilitySheetForm::chooseTester);

    // Grid events.
    connect(m_ss1, &StringGridView::editCommitted, this, [this] { m_sheet->gridEdited(); });
    // Enter and released arrow keys lead to the same call as a committed edit, so gridEdited()
    // must cope with calls for which no cell has changed.
    connect(m_ss1, &StringGridView::enterPressed, this, [this] { m_sheet->gridEdited(); });
    connect(m_ss1, &StringGridView::keyReleased, this, [this](int key) {
        if (isArrowKey(key))
            m_sheet->gridEdited();
    });
    connect(m_ss1, &StringGridView::cellClicked, this, [this] { m_ss1->switchInputMethodOff(); });
    connect(m_ss1, &StringGridView::clipboardCommandDone, this,
            [this](StringGridView::ClipboardCommand c) { m_sheet->gridCommandDone(gridCommandOf(c)); });

    connect(simulation, &QPushButton::clicked, this, &PermeabilitySheetForm::showSimulation);
    // Connected ahead of the modal result: slots run in the order of their connection, so the
    // values are stored before the dialog closes with OK.
    connect(next, &QPushButton::clicked, this, [this] { m_sheet->nextCommand(); });
    bindModalResult(next, mr::Ok);
    // Closed by its close box or Escape, the sheet offers to keep what "次へ＞" stores.
    setKeepChanges([this] { m_sheet->nextCommand(); });
    bindModalResult(back, mr::Yes);
    connect(this, &QDialog::finished, this, &PermeabilitySheetForm::releaseSimulation);

    // The signal is bound to a virtual method, so a derived sheet's override of refresh() is the
    // one that runs.
    connect(m_sheet.get(), &PermeabilitySheet::changed, this, &PermeabilitySheetForm::refresh);
}

PermeabilitySheetForm::~PermeabilitySheetForm()
{
    // The simulation form works on the sheet and is a child of this window. Left to Qt, it would
    // be deleted after the members, when m_sheet is already gone.
    releaseSimulation();
    delete m_ss1; // the view goes before the grid it shows
}

void PermeabilitySheetForm::refresh()
{
    // Each setter below emits a text signal; while the flag is set the bindings do not take it for
    // typing.
    m_refreshing = true;
    const PermeabilitySheet::Header &h = m_sheet->header();
    m_edit1->setText(h.Edit1);
    m_edit2->setText(h.Edit2);
    m_edit3->setText(h.Edit3);
    m_edit4->setText(h.Edit4);
    m_comboBox1->setEditText(h.ComboBox1);
    m_refreshing = false;
}

void PermeabilitySheetForm::showEvent(QShowEvent *event)
{
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. It must not prepare the sheet again or replace the simulation form.
    ModalForm::showEvent(event);
    if (event->spontaneous())
        return;
    platform::forms::placeTopRightOf(this, document::session().mainWindowFrame);
    m_sheet->formShown();
    // A sheet shown a second time drops its earlier simulation form first. Both the pointer and
    // the function behind it are tested, since calling an empty std::function throws.
    releaseSimulation();
    if (m_factory && *m_factory)
        m_simulation = (*m_factory)(*m_sheet, this);
}

void PermeabilitySheetForm::chooseTester()
{
    document::forms::TfShimei form(this);
    if (form.showModal() == mr::Ok)
        m_sheet->setTester(form.nameBoxText());
}

void PermeabilitySheetForm::fillTesterItems()
{
    // clear() and addItems() change the edit text, so it is saved and put back. The blocker keeps
    // the passing values, such as the empty text, out of the header.
    const QString text = m_comboBox1->currentText();
    const QSignalBlocker block(m_comboBox1);
    m_comboBox1->clear();
    m_comboBox1->addItems(m_sheet->testerItems());
    m_comboBox1->setEditText(text);
}

void PermeabilitySheetForm::showSimulation()
{
    // Nothing happens without a factory or before the first showing. A form that is already open
    // is just brought to the front.
    if (!m_simulation)
        return;
    m_simulation->show();
    m_simulation->raise();
}

void PermeabilitySheetForm::releaseSimulation()
{
    // May be called repeatedly, as it is when the dialog finishes and is then destroyed: the
    // QPointer is empty after the first call, and deleting null does nothing.
    delete m_simulation.data();
    m_simulation = nullptr;
}

} // namespace zv::labtests::forms
