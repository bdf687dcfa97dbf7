#include "platform/forms/modelessform.h"

#include "platform/placement.h"

#include <QApplication>
#include <QRect>
#include <QWidget>

namespace zv::platform::forms {

void showModeless(QWidget *form, QWidget *opener)
{
    if (!opener)
        opener = QApplication::activeModalWidget();
    if (opener == form)
        opener = nullptr;
    if (opener && form->parentWidget() != opener) {
        const Qt::WindowFlags flags = form->windowFlags() | Qt::Tool;
        form->hide();
        form->setParent(opener, flags);
    }
    // A window shown afresh comes up on top; one already open is brought there.
    const bool wasOpen = form->isVisible();
    form->show();
    if (wasOpen)
        form->raise();
    form->activateWindow();
}

void detachModeless(QWidget *form)
{
    form->hide();
    if (form->parentWidget())
        form->setParent(nullptr, form->windowFlags() | Qt::Tool);
}

void placeLevelWithMainTop(QWidget *form, const QRect &mainFrame)
{
    if (mainFrame.isEmpty())
        return;
    form->move(levelWithTopOf(mainFrame, form->frameGeometry()));
}

void placeLeftOfMain(QWidget *form, const QRect &mainFrame)
{
    if (mainFrame.isEmpty())
        return;
    form->move(mainFrame.left() - form->frameGeometry().width(), mainFrame.top());
}

} // namespace zv::platform::forms
