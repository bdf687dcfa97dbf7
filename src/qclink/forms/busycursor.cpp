#include "qclink/forms/busycursor.h"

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
    });
}

} // namespace zv::qclink::forms
