#pragma once

#include "platform/error.h"
#include "support/typednumbers.h"

#include <QString>

namespace zv::mainwindow {

// The text a number box of the main window or a wizard step stores, by the one rule for
// typed numbers (support/typednumbers.h): the plain half-width form of a number
// ("１２．５" as "12.5"), "" for an empty box.  A text the rule refuses throws
// platform::Error with the message naming the box as the form shows it (boxName); the
// caller checks every box before it stores any, so that nothing is taken and the box
// keeps what was typed for the user to correct.
inline QString TypedBoxText(const QString &typed, const QString &boxName,
                            support::Commas commas = support::Commas::Refused)
{
    const support::TypedNumber r = support::ReadTypedNumber(typed, commas);
    if (r.isRefused())
        throw platform::Error(support::TypedNumberMessage(typed, boxName, commas, false));
    return r.text;
}

} // namespace zv::mainwindow
