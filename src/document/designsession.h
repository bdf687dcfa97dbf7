#pragma once

#include "document/printflags.h"

#include <QRect>
#include <QString>

namespace zv::document {

class TLumivex;

// What the forms of a design (wizard steps, test sheets, simulation forms, report
// routines) read and change of the main window while the program runs: the open design
// `CurrentDoc`, the mixture name typed in the main window's name box, the choice of the
// second permeability sheet, the print flags and the main window's frame, against which
// forms place themselves.  The main window owns the design and keeps these fields up to
// date; the forms below it in the layers see only this, never the window itself.
struct DesignSession {
    TLumivex *CurrentDoc = nullptr;
    // The text of the main window's mixture-name box (ComboBox1): the design's file name
    // and the default name of the simulation settings.
    QString mixtureName;
    // The main window's CheckBox2: wizard step 12 shows the second permeability sheet.
    bool secondPermeabilitySheet = false;
    // One flag per report part (PrintCheck[0..30]).
    PrintFlags PrintCheck{};
    // The main window's frame on the screen (left, top, width, height), for placing forms
    // level with its top or against its right edge.
    QRect mainWindowFrame;
};

// The session of the running program.  Tests set its fields as they need them.
DesignSession &session();

} // namespace zv::document
