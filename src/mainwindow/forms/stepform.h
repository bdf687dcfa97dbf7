#pragma once

#include "platform/forms/modalform.h"

#include <functional>

class QAbstractButton;

namespace zv::document {
class TLumivex;
}

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// What the wizard step forms of this folder share: each is a modal form shown for one
// showing, which reads the open design from document::session() and places itself, as
// it opens, with its top edge on the main window's top edge and its right edge on the
// main window's right edge, inside the screen's work area.  It does not move when it is
// activated again (after a form it opened closes).
class StepForm : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit StepForm(QWidget *parent = nullptr);

protected:
    // Binds the step's "次へ >": runs `store`; a platform::Error it throws (a box whose
    // text cannot be taken) is shown in a message box and the form stays open, so nothing
    // is taken, the wizard does not advance and every input keeps what was typed;
    // otherwise the form closes with Ok.  The error is caught here rather than at the
    // event loop, so that it never unwinds through the button's own code.
    void bindNext(QAbstractButton *next, std::function<void()> store);
    // The open design; nullptr when none is open (the form then shows and stores nothing).
    static document::TLumivex *currentDoc();
    // Widens the grids to show their columns whole (each as wide as its widest text)
    // and the form with them when they need more room than it has; never narrows.
    void fitGrids(std::initializer_list<platform::forms::StringGridView *> grids);

    void showEvent(QShowEvent *event) override;
};

} // namespace zv::mainwindow::forms
