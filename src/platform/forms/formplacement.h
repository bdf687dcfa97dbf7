#pragma once

class QRect;
class QWidget;

namespace zv::platform::forms {

// Placement of a form against the main window or the screen (platform/placement.h).
// Top edge at the main window's top and right edge at the main window's right.
void placeTopRightOf(QWidget *form, const QWidget *mainWindow);
// Top edge at the main window's top; the left edge stays.
void placeLevelWithTopOf(QWidget *form, const QWidget *mainWindow);
// Centred on the work area of the form's screen (the screen without task bars).
void centreOnWorkArea(QWidget *form);
// Centred on the main window.
void centreOn(QWidget *form, const QWidget *mainWindow);

// Keeps a window inside a work area.  A form that is larger than the area in either
// direction (its frame included) has its contents put into a scroll area, loses a fixed
// size, is made as large as the area allows and is moved inside it, so that every row
// and button can still be reached on a small screen.  A form that fits is left exactly
// as it is.  Returns true when the form had to be fitted.
bool fitIntoWorkArea(QWidget *form, const QRect &area);
// The same against the work area of the form's screen.
bool fitIntoWorkArea(QWidget *form);

} // namespace zv::platform::forms
