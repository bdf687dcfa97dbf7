#include "platform/forms/formplacement.h"

#include "platform/placement.h"

#include <QGuiApplication>
#include <QScreen>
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

} // namespace zv::platform::forms
