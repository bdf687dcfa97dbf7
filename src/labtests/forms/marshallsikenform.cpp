/*
 * Puts together a Marshall sheet from the shared header, a residual stability panel, the test grid
 * and the button row, and ties them to m_logic. MarshallSikenForm does the work; the two derived
 * classes choose the sheet kind and the object name. Input reaches m_logic through the handlers of
 * bindMarshallSheet, and its changed signal calls refresh, which copies the state back under
 * m_refreshing. Showing and activating the window are passed on to the logic as well. The Run
 * functions create a fresh sheet, show it modally and return its result.
 */
#include "labtests/forms/marshallsikenform.h"

#include "document/designsession.h"
#include "labtests/forms/marshallheaderwidgets.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace zv::labtests::forms {

using platform::forms::namedEdit;
using platform::forms::StringGridView;
namespace mr = platform::modalresult;

namespace {

// A label written top to bottom, one character a line.
QLabel *verticalLabel(QWidget *parent, const char *name, const QString &text)
{
    QStringList characters;
    // Splits by QChar, which is one UTF-16 unit, so the text should hold only characters that fit
    // in one unit. "標準試験" becomes four lines.
    for (const QChar c : text)
        characters << QString(c);
    auto *label = new QLabel(characters.join(QLatin1Char('\n')), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

MarshallSikenForm::MarshallSikenForm(MarshallSheetKind kind, document::TLumivex *doc, QWidget *parent)
    : ModalForm(parent), m_logic(kind, doc)
{
    resize(1180, 640);

    // Header panel and check boxes; the caliper choice is never shown.
    m_header = buildMarshallHeader(this, m_logic.header(), QStringLiteral("残留安定度非表示"));
    // This is the header's own column of check boxes, not a new one: the panel added to it below
    // ends up under the boxes when topRow places the column.
    QVBoxLayout *checks = m_header.checks;

    // Residual stability.
    m_panel2 = new QFrame(this);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setFrameShape(QFrame::StyledPanel);
    m_edit5 = namedEdit(m_panel2, "Edit5", 60);
    m_edit5->setReadOnly(true);
    m_edit5->setStyleSheet(QStringLiteral("background-color: aqua;"));
    auto *panelRow = new QHBoxLayout(m_panel2);
    panelRow->addWidget(new QLabel(QStringLiteral("残留安定度"), m_panel2));
    panelRow->addWidget(m_edit5);
    panelRow->addWidget(new QLabel(QStringLiteral("%"), m_panel2));
    checks->addWidget(m_panel2);

    // The check boxes and the residual stability stand under the temperature grid.
    QHBoxLayout *top = m_header.topRow();

    // Test grid with the labels of its two blocks.
    m_ss1 = new StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    // The view shows the grid inside m_logic, so it must be deleted before m_logic is destroyed.
    m_ss1->setGrid(&m_logic.SS1());
    m_ss1->setRangeSelect(true);
    m_ss1->setClipboardShortcuts(true);
    m_ss1->addClipboardCommandsToPopup({StringGridView::ClipboardCommand::Copy, StringGridView::ClipboardCommand::Cut,
                                        StringGridView::ClipboardCommand::Paste,
                                        StringGridView::ClipboardCommand::Delete});
    auto *labels = new QVBoxLayout;
    // Moves the labels down by four rows of default height, 80 pixels for a height of 20. The
    // equal stretch of the two labels then halves the remaining height between the blocks.
    labels->addSpacing(4 * m_logic.SS1().defaultRowHeight());
    labels->addWidget(verticalLabel(this, "Label1", m_logic.standardLabel()), 1);
    labels->addWidget(verticalLabel(this, "Label2", m_logic.immersedLabel()), 1);
    auto *gridRow = new QHBoxLayout;
    gridRow->addLayout(labels);
    gridRow->addWidget(m_ss1, 1);

    // Buttons.
    const MarshallButtonRow buttons = buildMarshallButtons(this);

    // The header and the grid scroll where the screen is too small for the sheet; the
    // buttons stay in sight under them.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(top);
    bodyLayout->addLayout(gridRow, 1);
    platform::forms::setScrolledPart(body);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(buttons.layout);

    // The handlers keep pointers to m_logic and m_refreshing, so both have to be members that live
    // as long as the form. The refresh passed in runs after a tester was chosen, since that
    // changes the header without touching the boxes.
    bindMarshallSheet(this, m_logic, m_header, m_ss1, buttons, m_refreshing, [this] { refresh(); });
    // A sheet that does not store the test conditions still displays them but takes no input. The
    // tester button is disabled too, because its dialog would write a name into the header past
    // the read-only box.
    if (!m_logic.storesTestConditions()) {
        m_header.edit3->setReadOnly(true);
        m_header.edit4->setReadOnly(true);
        m_header.comboBox1->setReadOnly(true);
        m_header.tester->setEnabled(false);
    }

    connect(&m_logic, &MarshallSikenLogic::changed, this, &MarshallSikenForm::refresh);
    // However the sheet closes, its simulation forms close with it.
    connect(this, &QDialog::finished, this, [this] { m_logic.formClosed(); });
    // Nothing has filled the boxes up to here, and the window title is set in refresh as well, so
    // the constructor must end with this call.
    refresh();
}

// Leaving the views to Qt's parent ownership would be too late: the QWidget base deletes its
// children after the member m_logic has gone.
MarshallSikenForm::~MarshallSikenForm()
{
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    delete m_header.ss2;
}

void MarshallSikenForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // Shows that come from the window system, such as a restore from minimised, neither move the
    // sheet again nor repeat formShown.
    if (event->spontaneous())
        return;
    platform::forms::placeLevelWithTopOf(this, document::session().mainWindowFrame);
    m_logic.formShown();
}

// WindowActivate arrives whenever the sheet becomes the active window, also when the user returns
// from another window, so formActivated may run many times while the sheet is open. The event
// still goes on to the base class.
bool MarshallSikenForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_logic.formActivated();
    return ModalForm::event(event);
}

void MarshallSikenForm::refresh()
{
    // The bound handlers read this flag through a pointer, so raising it here silences them while
    // show sets the boxes.
    m_refreshing = true;
    m_header.show(m_logic.header(), m_logic.CheckBox1(), m_logic.CheckBox2(), m_logic.CheckBox3());
    m_edit5->setText(m_logic.Edit5());
    // The text is set even while the panel is hidden, so it is current as soon as the panel
    // appears.
    m_panel2->setVisible(m_logic.residualPanelVisible());
    setWindowTitle(m_logic.caption());
    m_refreshing = false;
}

TFormHaisuiseiMrsSetteiAs::TFormHaisuiseiMrsSetteiAs(QWidget *parent) : TFormHaisuiseiMrsSetteiAs(nullptr, parent) {}

TFormHaisuiseiMrsSetteiAs::TFormHaisuiseiMrsSetteiAs(document::TLumivex *doc, QWidget *parent)
    : MarshallSikenForm(MarshallSheetKind::SetteiAs, doc, parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiMrsSetteiAs"));
}

TFormHaisuiseiMrsPlant::TFormHaisuiseiMrsPlant(QWidget *parent) : TFormHaisuiseiMrsPlant(nullptr, parent) {}

TFormHaisuiseiMrsPlant::TFormHaisuiseiMrsPlant(document::TLumivex *doc, QWidget *parent)
    : MarshallSikenForm(MarshallSheetKind::Plant, doc, parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiMrsPlant"));
}

int RunMrsSetteiAs(document::TLumivex *doc, QWidget *parent)
{
    TFormHaisuiseiMrsSetteiAs form(doc, parent);
    // Has to happen between construction and showModal, which returns only when the sheet has
    // closed.
    form.logic().presetCheckBoxesFromDesign();
    return form.showModal();
}

// No preset here: the check boxes start in the state the logic gives them. The form is local and
// is gone on return, so the modal result is what the caller gets from it directly.
int RunMrsPlant(document::TLumivex *doc, QWidget *parent)
{
    TFormHaisuiseiMrsPlant form(doc, parent);
    return form.showModal();
}

} // namespace zv::labtests::forms
