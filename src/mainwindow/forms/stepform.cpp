#include "mainwindow/forms/stepform.h"

#include "document/designsession.h"
#include "platform/forms/stringgridview.h"
#include "platform/placement.h"

#include <QEvent>

namespace zv::mainwindow::forms {

StepForm::StepForm(QWidget *parent) : ModalForm(parent) {}

document::TLumivex *StepForm::currentDoc()
{
    return document::session().CurrentDoc;
}

void StepForm::fitGrids(std::initializer_list<platform::forms::StringGridView *> grids)
{
    // The grids stand side by side: the form grows by what each lacks.
    int lacking = 0;
    for (platform::forms::StringGridView *grid : grids) {
        const int width = grid->naturalWidth();
        lacking += std::max(0, width - grid->width());
        grid->setMaximumWidth(std::max(grid->maximumWidth(), width));
        grid->setMinimumWidth(width);
    }
    if (lacking > 0) {
        setFixedWidth(width() + lacking);
        placeAgainstMainWindow();
    }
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
