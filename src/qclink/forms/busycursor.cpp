#include "qclink/forms/busycursor.h"

#include "platform/forms/windowsystem.h"
#include "qclink/busywait.h"

#include <QApplication>
#include <QCursor>

namespace zv::qclink::forms {

void installBusyCursor()
{
    setBusyIndicator([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
        // The thread blocks in the database right after: the cursor goes to the display
        // now, not when the event loop runs again after the work.
        platform::forms::passWindowSystemChanges();
    });
}

} // namespace zv::qclink::forms
