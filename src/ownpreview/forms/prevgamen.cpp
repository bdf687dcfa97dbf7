/*
 * Shows the preview control in a scrollable window with buttons for zoom, page choice and
 * printing. The widgets hold no report state: clicks and typed text go to m_logic, whose control
 * calls back through onRepaint, and the view then refreshes, takes the control's size and
 * repaints. The page box is written both by the user and by the program, and m_writingEdit tells
 * the two apart. The report is built into the logic after construction, so showPageSelector has to
 * be called afterwards.
 */
#include "ownpreview/forms/prevgamen.h"

#include "platform/error.h"
#include "platform/forms/application.h"
#include "platform/forms/namedwidgets.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zv::ownpreview::forms {

PrevXView::PrevXView(TPrevX &prev, QWidget *parent) : QWidget(parent), m_prev(prev)
{
    setObjectName(QStringLiteral("PrevX1"));
    m_prev.SetScreenPixelsPerInch(logicalDpiY());
    // The callback holds a plain pointer to this view, so it may only be called while the view
    // exists.
    m_prev.onRepaint = [this] { sync(); };
    sync();
}

// The size is read after Refresh so that it belongs to the refreshed control. The explicit update
// is needed because a resize to the same size causes no repaint, for instance when only the page
// has changed.
void PrevXView::sync()
{
    m_prev.Refresh();
    resize(m_prev.controlSize());
    update();
}

void PrevXView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_prev.Paint(painter);
    // The size is compared again once the control has painted. A difference resizes the widget,
    // which brings another paint event, and equal sizes end the cycle.
    if (size() != m_prev.controlSize())
        resize(m_prev.controlSize());
}

namespace {

QGroupBox *groupBox(QWidget *parent, const QString &name, const QString &caption, QRect geometry)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, QRect geometry)
{
    QPushButton *b = platform::forms::namedButton(parent, name, caption);
    b->setGeometry(geometry);
    return b;
}

} // namespace

TfPrevgamen::TfPrevgamen(QWidget *parent, platform::TextMetrics metrics) : QDialog(parent), m_logic(metrics)
{
    setObjectName(QStringLiteral("fPrevgamen"));
    setWindowTitle(QStringLiteral("プレビュー"));
    // These flags replace the default ones and offer no maximize button; showEvent maximizes the
    // window instead.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);
    resize(635, 728);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::StyledPanel);
    panel1->setFixedHeight(89);
    auto *panelLayout = new QHBoxLayout(panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto *left = new QWidget(panel1);
    left->setFixedSize(449, 89);
    panelLayout->addWidget(left);
    panelLayout->addStretch();
    auto *panel2 = new QWidget(panel1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedSize(185, 87);
    panelLayout->addWidget(panel2);

    QGroupBox *zoom = groupBox(left, QStringLiteral("GroupBox1"), QStringLiteral("表示倍率"), QRect(16, 0, 73, 74));
    zoom->setLayoutDirection(Qt::RightToLeft);
    connect(button(zoom, QStringLiteral("Button1"), QStringLiteral("+"), QRect(20, 17, 32, 25)), &QPushButton::clicked,
            this, &TfPrevgamen::zoomIn);
    connect(button(zoom, QStringLiteral("Button2"), QStringLiteral("--"), QRect(20, 41, 32, 25)), &QPushButton::clicked,
            this, &TfPrevgamen::zoomOut);

    QGroupBox *pages =
        groupBox(left, QStringLiteral("GroupBox2"), QStringLiteral("ページ切替"), QRect(128, 1, 113, 74));
    m_edit = platform::forms::namedEdit(pages, QStringLiteral("Edit1"), 54);
    m_edit->setGeometry(11, 30, 54, 24);
    m_edit->setText(m_logic.Edit1);
    // Connected after the first setText, so filling the box here does not reach pageTyped.
    connect(m_edit, &QLineEdit::textChanged, this, &TfPrevgamen::pageTyped);
    m_down = new QToolButton(pages);
    m_down->setObjectName(QStringLiteral("UpDown1Down"));
    m_down->setArrowType(Qt::LeftArrow);
    m_down->setGeometry(65, 30, 16, 24);
    m_up = new QToolButton(pages);
    m_up->setObjectName(QStringLiteral("UpDown1Up"));
    m_up->setArrowType(Qt::RightArrow);
    m_up->setGeometry(81, 30, 16, 24);
    connect(m_down, &QToolButton::clicked, this, [this] { arrow(false); });
    connect(m_up, &QToolButton::clicked, this, [this] { arrow(true); });

    QGroupBox *print = groupBox(left, QStringLiteral("GroupBox3"), QStringLiteral("印刷"), QRect(280, 1, 137, 74));
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(12);
    QPushButton *all = button(print, QStringLiteral("Button3"), QStringLiteral("すべて印刷"), QRect(16, 20, 110, 25));
    QPushButton *one =
        button(print, QStringLiteral("Button4"), QStringLiteral("このページを印刷"), QRect(16, 44, 110, 25));
    all->setFont(small);
    one->setFont(small);
    connect(all, &QPushButton::clicked, this, &TfPrevgamen::printAll);
    connect(one, &QPushButton::clicked, this, &TfPrevgamen::printThisPage);

    QPushButton *close = button(panel2, QStringLiteral("BitBtn1"), QStringLiteral("閉じる"), QRect(30, 20, 91, 44));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    // The view sets its own size in sync; a resizable widget would be stretched to the viewport
    // instead.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // eventFilter passes this step on to wheelScroll, so it affects the wheel as well as the bar's
    // arrows.
    m_scroll->verticalScrollBar()->setSingleStep(8);
    // Created without a parent because setWidget makes the scroll area its owner. It refers to the
    // control inside m_logic, which must be the one the report is built on.
    m_view = new PrevXView(m_logic.PrevX1);
    m_scroll->setWidget(m_view);
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(panel1);
    layout->addWidget(m_scroll, 1);
}

void TfPrevgamen::showPageSelector()
{
    // setText emits textChanged at once, while the flag is still set, so pageTyped does not take
    // the logic's own text for typing.
    m_writingEdit = true;
    m_edit->setText(m_logic.Edit1);
    m_writingEdit = false;
    m_view->sync();
}

// Runs a print action and shows a platform::Error as a message, so that it does not leave the slot
// and pass through Qt's event loop. Exceptions of other types are not caught here.
template <typename F> void TfPrevgamen::reportingErrors(F &&f)
{
    try {
        f();
    } catch (const platform::Error &e) {
        platform::forms::Application::reportError(e.message());
    }
}

void TfPrevgamen::zoomIn()
{
    m_logic.Button1Click();
}

void TfPrevgamen::zoomOut()
{
    m_logic.Button2Click();
}

void TfPrevgamen::printAll()
{
    reportingErrors([this] { m_logic.Button3Click(); });
}

void TfPrevgamen::printThisPage()
{
    reportingErrors([this] { m_logic.Button4Click(); });
}

void TfPrevgamen::pageTyped(const QString &text)
{
    if (!m_writingEdit)
        m_logic.Edit1Change(text);
}

// The logic turns the page first, because the box is then filled from the Edit1 it leaves behind.
void TfPrevgamen::arrow(bool up)
{
    m_logic.UpDownClick(up);
    m_writingEdit = true; // the logic has taken the page already
    m_edit->setText(m_logic.Edit1);
    m_writingEdit = false;
}

void TfPrevgamen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored,
    // and leave the window state alone; only a show by the program maximizes. The flag is added to
    // the current state so that other state bits survive.
    if (!event->spontaneous())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Takes over the wheel for the scroll box's viewport and leaves the new bar position to
// wheelScroll; other events go to the dialog's normal handling.
bool TfPrevgamen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // The position is converted to the scroll box's own coordinates because it is handed over
        // together with that box's size.
        const QPoint pos = m_scroll->mapFromGlobal(wheel->globalPosition().toPoint());
        // A negative angle delta means the wheel was turned towards the user, which is the
        // downward direction. An empty result leaves the bar where it is, and setValue keeps a
        // result beyond either end within the bar's range.
        const std::optional<int> to = PrevgamenLogic::wheelScroll(
            pos, m_scroll->size(), bar->isVisible(), wheel->angleDelta().y() < 0, bar->value(), bar->singleStep());
        if (to)
            bar->setValue(*to);
        // Handled or not, the scroll box does not scroll by its own rule.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zv::ownpreview::forms
