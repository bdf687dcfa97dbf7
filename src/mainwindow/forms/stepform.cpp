#include "mainwindow/forms/stepform.h"

#include "document/designsession.h"
#include "platform/forms/formplacement.h"

#include <QShowEvent>

namespace zv::mainwindow::forms {

StepForm::StepForm(QWidget *parent) : ModalForm(parent) {}

document::TLumivex *StepForm::currentDoc()
{
    return document::session().CurrentDoc;
}

void StepForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    if (!event->spontaneous())
        platform::forms::placeTopRightOf(this, document::session().mainWindowFrame);
}

} // namespace zv::mainwindow::forms
