#include "mainwindow/forms/stepform.h"

#include "document/designsession.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QAbstractButton>
#include <QShowEvent>

namespace zv::mainwindow::forms {

StepForm::StepForm(QWidget *parent) : ModalForm(parent) {}

void StepForm::bindNext(QAbstractButton *next, std::function<void()> store)
{
    connect(next, &QAbstractButton::clicked, this, [this, store = std::move(store)] {
        try {
            store();
        } catch (const platform::Error &e) {
            platform::showError(e.message());
            return;
        }
        setModalResult(platform::modalresult::Ok);
    });
}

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
        // A form already shown is placed again for its new width; one not shown yet is
        // placed as it opens.
        if (isVisible())
            platform::forms::placeTopRightOf(this, document::session().mainWindowFrame);
    }
}

void StepForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    if (!event->spontaneous())
        platform::forms::placeTopRightOf(this, document::session().mainWindowFrame);
}

} // namespace zv::mainwindow::forms
