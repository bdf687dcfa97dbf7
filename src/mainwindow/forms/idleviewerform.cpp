/*
 * Shows a text supplied by IdleViewerText() in a plain memo when the button is pressed. The
 * constructor only builds the widgets, so nothing is read until showFile() runs.
 */
#include "mainwindow/forms/idleviewerform.h"

#include "mainwindow/idleviewer.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/namedwidgets.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

TfView::TfView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fView"));
    setWindowTitle(QStringLiteral("fView"));
    QPushButton *button = platform::forms::namedButton(this, QStringLiteral("Button1"), QStringLiteral("Button1"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    auto *left = new QVBoxLayout;
    left->addWidget(button);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_memo, 1);
    resize(480, 360);
    connect(button, &QPushButton::clicked, this, &TfView::showFile);
}

void TfView::showFile()
{
    try {
        // The text is fetched before the memo is touched, so a platform::Error leaves the earlier
        // contents in place. Exceptions of other types are not caught here.
        m_memo->setPlainText(IdleViewerText());
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

} // namespace zv::mainwindow::forms
