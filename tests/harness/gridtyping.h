#pragma once

#include "platform/forms/stringgridview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

// Key presses into a grid view, as the user types them.
namespace gridtyping {

// Presses and releases one key on the widget.
inline void sendKey(QWidget *to, int key, Qt::KeyboardModifiers mods, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(to, &release);
}

inline void sendKey(QWidget *to, int key, const QString &text = QString())
{
    sendKey(to, key, Qt::NoModifier, text);
}

// Types text into the current cell of the view and presses Enter; the current cell is
// then where Enter took it.
inline void typeAndEnter(zv::platform::forms::StringGridView &view, const QString &text)
{
    // Editors of earlier edits go first, so the one found below is this edit's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.setFocus();
    sendKey(&view, text.at(0).unicode(), text.left(1));
    auto *editor = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    for (qsizetype i = 1; i < text.size(); ++i)
        sendKey(editor, text.at(i).unicode(), text.mid(i, 1));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QKeyEvent enterUp(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&view, &enterUp);
    // The closed editor goes now, so nothing of this edit is left for the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes (col, row) current, types text into it and presses Enter.
inline void typeAndEnter(zv::platform::forms::StringGridView &view, int col, int row, const QString &text)
{
    view.setFocus();
    view.grid().setCurrentCell(col, row);
    typeAndEnter(view, text);
}

// Makes (col, row) current, types text into it and leaves the cell with Tab: the edit
// ends without the Enter that a sheet computes on.
inline void typeAndTab(zv::platform::forms::StringGridView &view, int col, int row, const QString &text)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.setFocus();
    view.grid().setCurrentCell(col, row);
    sendKey(&view, text.at(0).unicode(), text.left(1));
    auto *editor = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    for (qsizetype i = 1; i < text.size(); ++i)
        sendKey(editor, text.at(i).unicode(), text.mid(i, 1));
    sendKey(editor, Qt::Key_Tab);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The current cell as "col,row", for comparing where Enter went.
inline QString currentCell(const zv::platform::forms::StringGridView &view)
{
    return QStringLiteral("%1,%2").arg(view.grid().currentCol()).arg(view.grid().currentRow());
}

} // namespace gridtyping
