#include "platform/forms/modelessform.h"

#include "platform/forms/formplacement.h"

#include <QApplication>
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
    // A window shown afresh comes up on top, where it was placed; one already open is
    // brought there and does not move.
    const bool wasOpen = form->isVisible();
    if (!wasOpen)
        keepInsideWorkArea(form);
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

} // namespace zv::platform::forms
