#pragma once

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

} // namespace zv::platform::forms
