#include "platform/forms/formplacement.h"

#include "platform/placement.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace zv::platform::forms {

namespace {

const char *const kScrolledProperty = "zvFittedIntoScrollArea";
const char *const kWantedFrameProperty = "zvWantedFrameTopLeft";
const char *const kScrolledPartName = "zvScrolledPart";

// The widest frame, side by side, the window system has reported for a window of the
// program, kept for windows not framed yet (a window manager may frame a window of a
// fixed size with a thinner bottom edge than one that can be resized).
QMargins g_knownMargins;

void remember(const QMargins &m)
{
    g_knownMargins =
        QMargins(std::max(g_knownMargins.left(), m.left()), std::max(g_knownMargins.top(), m.top()),
                 std::max(g_knownMargins.right(), m.right()), std::max(g_knownMargins.bottom(), m.bottom()));
}

// The frame of a window the window system has framed, asked of the window system itself.
// The widget's own frame (QWidget::frameGeometry, and the frame QWidget::move allows
// for) is brought up to date only when the window is moved or resized; the window manager
// frames a window without doing either, so on a busy machine, where the widget asked just
// before the window manager drew the frame, it goes on seeing no frame long after.
QMargins reportedMargins(const QWidget *w)
{
    const QWindow *window = w->windowHandle();
    if (!window || !window->handle())
        return {};
    return window->frameMargins();
}

bool frameKnown(const QWidget *form)
{
    return !reportedMargins(form).isNull();
}

// The form gets its window in the window system, so that a window system that knows the
// frame at once reports it before the form is sized and placed.
void createWindow(QWidget *form)
{
    if (!form->testAttribute(Qt::WA_WState_Created))
        form->winId();
}

QPoint frameTopLeftOf(const QWidget *form)
{
    return frameKnown(form) ? frameGeometryOf(form).topLeft() : form->pos();
}

// Moves the frame's top-left corner to p: the client area goes to p plus the frame (the
// window's own, or the one it will get).  QWidget::move takes a frame position and adds
// the frame the widget believes in, which may be none while the window is framed, so the
// move is given the client position less that belief.
void moveFrameTo(QWidget *form, QPoint p)
{
    createWindow(form);
    const QMargins m = frameMarginsOf(form);
    const QPoint client = p + QPoint(m.left(), m.top());
    form->move(client - (form->geometry().topLeft() - form->pos()));
}

void applyWantedPosition(QWidget *form, const QRect &area)
{
    const QVariant wanted = form->property(kWantedFrameProperty);
    if (!wanted.isValid() || area.isEmpty())
        return;
    moveFrameTo(form, keptInside(area, QRect(wanted.toPoint(), frameSizeOf(form))));
}

QRect frameOf(const QWidget *w)
{
    return w ? frameGeometryOf(w) : QRect();
}

} // namespace

QRect frameGeometryOf(const QWidget *w)
{
    const QMargins m = reportedMargins(w);
    return m.isNull() ? w->frameGeometry() : w->geometry().marginsAdded(m);
}

bool framedByWindowManager(const QWidget *form)
{
    return form->isVisible() && frameKnown(form);
}

QSize frameSizeOf(const QWidget *form)
{
    return form->size().grownBy(frameMarginsOf(form));
}

QMargins frameMarginsOf(const QWidget *form)
{
    const QMargins own = reportedMargins(form);
    if (!own.isNull()) {
        remember(own);
        return own;
    }
    if (form->windowFlags() & Qt::FramelessWindowHint)
        return {};
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)
            remember(reportedMargins(w));
    }
    return g_knownMargins;
}

bool frameOutsideWorkArea(const QWidget *form)
{
    const QRect area = workAreaOf(form);
    return frameKnown(form) && !area.isEmpty() && !area.contains(frameGeometryOf(form));
}

QRect workAreaOf(const QWidget *form)
{
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeFrameAt(QWidget *form, QPoint frameTopLeft)
{
    createWindow(form);
    form->setProperty(kWantedFrameProperty, frameTopLeft);
    const QRect area = workAreaOf(form);
    fitIntoWorkArea(form, area);
    applyWantedPosition(form, area);
}

void keepInsideWorkArea(QWidget *form)
{
    createWindow(form);
    const QRect area = workAreaOf(form);
    fitIntoWorkArea(form, area);
    applyWantedPosition(form, area);
}

void forgetPlacement(QWidget *form)
{
    form->setProperty(kWantedFrameProperty, QVariant());
}

void placeTopRightOf(QWidget *form, const QRect &mainFrame)
{
    createWindow(form);
    if (!mainFrame.isEmpty())
        placeFrameAt(form, topRightOf(mainFrame, frameSizeOf(form)));
}

void placeTopRightOf(QWidget *form, const QWidget *mainWindow)
{
    placeTopRightOf(form, frameOf(mainWindow));
}

void placeLevelWithTopOf(QWidget *form, const QRect &mainFrame)
{
    createWindow(form);
    if (!mainFrame.isEmpty())
        placeFrameAt(form, levelWithTopOf(mainFrame, QRect(frameTopLeftOf(form), frameSizeOf(form))));
}

void placeLevelWithTopOf(QWidget *form, const QWidget *mainWindow)
{
    placeLevelWithTopOf(form, frameOf(mainWindow));
}

void placeLeftOf(QWidget *form, const QRect &mainFrame)
{
    createWindow(form);
    if (!mainFrame.isEmpty())
        placeFrameAt(form, QPoint(mainFrame.left() - frameSizeOf(form).width(), mainFrame.top()));
}

void centreOnWorkArea(QWidget *form)
{
    createWindow(form);
    placeFrameAt(form, centredIn(workAreaOf(form), frameSizeOf(form)));
}

void centreOn(QWidget *form, const QRect &mainFrame)
{
    createWindow(form);
    if (!mainFrame.isEmpty())
        placeFrameAt(form, centredIn(mainFrame, frameSizeOf(form)));
}

void centreOn(QWidget *form, const QWidget *mainWindow)
{
    centreOn(form, frameOf(mainWindow));
}

namespace {

// Moves the form's contents (its layout, or its children placed by geometry) into a
// scroll area that becomes the form's only child.
void putContentsIntoScrollArea(QWidget *form)
{
    if (form->property(kScrolledProperty).toBool())
        return;
    form->setProperty(kScrolledProperty, true);
    // A form that named the part to scroll keeps the rest (its command buttons) in view.
    QWidget *part = nullptr;
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->property(kScrolledPartName).toBool())
            part = child;
    QLayout *formLayout = form->layout();
    if (part && formLayout) {
        auto *scroll = new QScrollArea(form);
        scroll->setObjectName(QStringLiteral("scrollArea"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        delete formLayout->replaceWidget(part, scroll);
        scroll->setWidget(part);
        scroll->show();
        return;
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrolledContents"));
    if (QLayout *layout = form->layout()) {
        content->setLayout(layout); // takes the layout and its widgets off the form
    } else {
        const QSize size = form->size();
        for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                continue;
            const QRect geometry = child->geometry();
            const bool hidden = child->isHidden();
            child->setParent(content);
            child->setGeometry(geometry);
            child->setHidden(hidden);
        }
        content->setMinimumSize(size);
    }
    auto *scroll = new QScrollArea(form);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    scroll->show();
}

} // namespace

void setScrolledPart(QWidget *part)
{
    part->setProperty(kScrolledPartName, true);
}

bool fitIntoWorkArea(QWidget *form, const QRect &area)
{
    if (area.isEmpty())
        return false;
    createWindow(form);
    form->ensurePolished(); // size hints as they will be shown
    const QMargins margins = frameMarginsOf(form);
    const QSize frameExtra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize room = area.size() - frameExtra;
    QSize wanted = form->size().expandedTo(form->minimumSize());
    if (!form->property(kScrolledProperty).toBool())
        wanted = wanted.expandedTo(form->minimumSizeHint());
    if (wanted.width() <= room.width() && wanted.height() <= room.height())
        return false;
    putContentsIntoScrollArea(form);
    if (auto *scroll = form->findChild<QScrollArea *>(QStringLiteral("scrollArea"), Qt::FindDirectChildrenOnly))
        if (QWidget *content = scroll->widget())
            wanted = wanted.expandedTo(content->minimumSizeHint());
    form->setMinimumSize(0, 0);
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The scroll bar takes room of its own where the other direction scrolls.
    const int bar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form) + 4;
    const QSize size(std::min(wanted.width() + (wanted.height() > room.height() ? bar : 0), room.width()),
                     std::min(wanted.height() + (wanted.width() > room.width() ? bar : 0), room.height()));
    form->resize(size);
    const QVariant placed = form->property(kWantedFrameProperty);
    const QPoint from = placed.isValid() ? placed.toPoint() : frameTopLeftOf(form);
    moveFrameTo(form, keptInside(area, QRect(from, size + frameExtra)));
    return true;
}

bool fitIntoWorkArea(QWidget *form)
{
    return fitIntoWorkArea(form, workAreaOf(form));
}

} // namespace zv::platform::forms
