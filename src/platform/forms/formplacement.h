#pragma once

#include <QMargins>
#include <QPoint>

class QRect;
class QSize;
class QWidget;

namespace zv::platform::forms {

// Placement of a form against the main window or the screen (platform/placement.h).
// Every placement goes through placeFrameAt: the form's whole frame, title bar included,
// is put inside the work area of its screen, and a form larger than that area is fitted
// into it first (fitIntoWorkArea).  A form is placed before it is shown; nothing here
// moves a form that is already open unless the program places or resizes it again.

// The main window is given as a widget or as its frame rectangle; an empty frame leaves
// the form where it is.
// Top edge at the main window's top and right edge at the main window's right.
void placeTopRightOf(QWidget *form, const QWidget *mainWindow);
void placeTopRightOf(QWidget *form, const QRect &mainFrame);
// Top edge at the main window's top; the left edge stays.
void placeLevelWithTopOf(QWidget *form, const QWidget *mainWindow);
void placeLevelWithTopOf(QWidget *form, const QRect &mainFrame);
// Top edge at the main window's top, right edge against the main window's left edge.
void placeLeftOf(QWidget *form, const QRect &mainFrame);
// Centred on the work area of the form's screen (the screen without task bars).
void centreOnWorkArea(QWidget *form);
// Centred on the main window.
void centreOn(QWidget *form, const QWidget *mainWindow);
void centreOn(QWidget *form, const QRect &mainFrame);

// Puts the top-left corner of the form's frame at `frameTopLeft`, or as near to it as
// keeps the frame inside the work area.  The position is remembered as the form's wanted
// one, so that keepInsideWorkArea can put the form back there after it has grown.
void placeFrameAt(QWidget *form, QPoint frameTopLeft);
// After the form's size changed (a form that sizes itself as it opens, a form that grows
// on a button): fits it into the work area and moves its frame back inside it, at the
// wanted position when one was given.  A form the program never placed is fitted only.
void keepInsideWorkArea(QWidget *form);
// Forgets the wanted position (a form shown afresh is placed afresh).
void forgetPlacement(QWidget *form);

// The frame the window manager draws round the form: its own once the form has been
// framed; before that the frame of another framed window of the program (the window
// manager frames them all alike); none when there is no window manager.
QMargins frameMarginsOf(const QWidget *form);
// The size of the form with its frame.
QSize frameSizeOf(const QWidget *form);
// The form's frame on the screen as the window system reports it (QWidget::frameGeometry
// lags behind: it learns of the frame only when the window moves or is resized); the
// widget's own idea of it while the window system knows no frame.
QRect frameGeometryOf(const QWidget *form);
// True once the form is shown and the window manager has framed it.
bool framedByWindowManager(const QWidget *form);
// True once the window manager has framed the form and the frame reaches out of the
// work area (a frame other than the one expected when the form was placed).
bool frameOutsideWorkArea(const QWidget *form);
// The work area of the form's screen (its screen without panels and task bars).
QRect workAreaOf(const QWidget *form);

// Keeps a window inside a work area.  A form that is larger than the area in either
// direction (its frame included) has its contents put into a scroll area, loses a fixed
// size, is made as large as the area allows and is moved inside it, so that every row
// and button can still be reached on a small screen.  A form that fits is left exactly
// as it is.  Returns true when the form had to be fitted.
bool fitIntoWorkArea(QWidget *form, const QRect &area);
// The same against the work area of the form's screen.
bool fitIntoWorkArea(QWidget *form);
// Names the part of a form (a direct child in the form's layout) that scrolls when the
// form must: the rest of the form, its command buttons, stays in view beside it.
void setScrolledPart(QWidget *part);

} // namespace zv::platform::forms
