#include "platform/forms/formplacement.h"

#include "platform/placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace zv::platform::forms {

void placeTopRightOf(QWidget *form, const QWidget *mainWindow)
{
    form->move(topRightOf(mainWindow->frameGeometry(), form->frameGeometry().size()));
}

void placeLevelWithTopOf(QWidget *form, const QWidget *mainWindow)
{
    form->move(levelWithTopOf(mainWindow->frameGeometry(), form->frameGeometry()));
}

void centreOnWorkArea(QWidget *form)
{
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    form->move(centredIn(screen->availableGeometry(), form->frameGeometry().size()));
}

void centreOn(QWidget *form, const QWidget *mainWindow)
{
    form->move(centredIn(mainWindow->frameGeometry(), form->frameGeometry().size()));
}

namespace {

const char *const kScrolledProperty = "zvFittedIntoScrollArea";

// Moves the form's contents (its layout, or its children placed by geometry) into a
// scroll area that becomes the form's only child.
void putContentsIntoScrollArea(QWidget *form)
{
    if (form->property(kScrolledProperty).toBool())
        return;
    form->setProperty(kScrolledProperty, true);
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

bool fitIntoWorkArea(QWidget *form, const QRect &area)
{
    if (area.isEmpty())
        return false;
    form->ensurePolished(); // size hints as they will be shown
    QSize frameExtra = form->frameGeometry().size() - form->size();
    frameExtra = frameExtra.expandedTo(QSize(0, 0));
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
    const QSize outer = size + frameExtra;
    const int x = std::clamp(form->x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(form->y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    form->move(x, y);
    return true;
}

bool fitIntoWorkArea(QWidget *form)
{
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen && fitIntoWorkArea(form, screen->availableGeometry());
}

} // namespace zv::platform::forms
