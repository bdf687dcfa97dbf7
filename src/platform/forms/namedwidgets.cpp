/*
 * Creates buttons, line edits and labels that carry an object name; each belongs to the parent it
 * is given, and placing it in a layout is left to the caller.
 */
#include "platform/forms/namedwidgets.h"

namespace zv::platform::forms {

QPushButton *namedButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // Qt makes a push button inside a QDialog auto-default unless told otherwise.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *namedEdit(QWidget *parent, const QString &objectName, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setFixedWidth(width);
    return e;
}

QLabel *namedLabel(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(objectName);
    return l;
}

} // namespace zv::platform::forms
