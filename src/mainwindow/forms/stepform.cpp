#include "mainwindow/forms/stepform.h"

#include "document/designsession.h"
#include "platform/placement.h"

#include <QEvent>

namespace zv::mainwindow::forms {

StepForm::StepForm(QWidget *parent) : ModalForm(parent) {}

document::TLumivex *StepForm::currentDoc()
{
    return document::session().CurrentDoc;
}

void StepForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    placeAgainstMainWindow();
}

bool StepForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        placeAgainstMainWindow();
    return ModalForm::event(event);
}

void StepForm::placeAgainstMainWindow()
{
    const QRect mainFrame = document::session().mainWindowFrame;
    if (mainFrame.isNull())
        return;
    move(platform::topRightOf(mainFrame, frameGeometry().size()));
}

} // namespace zv::mainwindow::forms
