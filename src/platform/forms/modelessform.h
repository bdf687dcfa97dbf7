#pragma once

class QWidget;

namespace zv::platform::forms {

// Forms shown without blocking from a sheet that is itself shown modally.  A modal form
// blocks input to every window but its own and its children's, so a modeless form is
// made a tool window of its opener each time it is shown: it takes clicks and keys
// while the sheet is open, stays above it and goes with it.  The opener is the modal
// form shown now when none is given (none: the form stays a window of its own).  A form
// placed before (formplacement.h) opens there, kept inside the work area; a form already
// open is raised and stays where it is.
void showModeless(QWidget *form, QWidget *opener = nullptr);
// Hides the form and makes it a window of its own again, so that it outlives an
// opener created for one showing.  Called when the opener closes.
void detachModeless(QWidget *form);

} // namespace zv::platform::forms
