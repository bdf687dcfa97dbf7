#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace zv::platform::forms {

// Small constructors for the widgets the thin forms build by the dozen.  The object
// names are what tests and placement look the widgets up by.

// A push button that never becomes the dialog's default button (Enter in an edit must
// not press it).
QPushButton *namedButton(QWidget *parent, const QString &objectName, const QString &caption);

// A line edit of a fixed width in pixels.
QLineEdit *namedEdit(QWidget *parent, const QString &objectName, int width);

// A plain label.
QLabel *namedLabel(QWidget *parent, const QString &objectName, const QString &caption);

} // namespace zv::platform::forms
