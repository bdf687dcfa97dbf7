#pragma once

class QRect;
class QWidget;

namespace zv::platform::forms {

// Forms shown without blocking from a sheet that is itself shown modally.  A modal form
// blocks input to every window but its own and its children's, so a modeless form is
// made a tool window of its opener each time it is shown: it takes clicks and keys
// while the sheet is open, stays above it and goes with it.  The opener is the modal
// form shown now when none is given (none: the form stays a window of its own).
void showModeless(QWidget *form, QWidget *opener = nullptr);
// Hides the form and makes it a window of its own again, so that it outlives an
// opener created for one showing.  Called when the opener closes.
void detachModeless(QWidget *form);

// Moves the form so that its top is level with the main window's top (mainFrame, the
// main window's frame); an empty frame leaves the form where it is.
void placeLevelWithMainTop(QWidget *form, const QRect &mainFrame);
// As placeLevelWithMainTop, and its right edge against the main window's left edge.
void placeLeftOfMain(QWidget *form, const QRect &mainFrame);

} // namespace zv::platform::forms
