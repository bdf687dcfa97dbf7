#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace zv::mainwindow::forms {

// The idle viewer "fView": a memo filling its right part and "Button1", which shows the
// data folder's "isiko1.Z04" as an XML document in the memo (a file that cannot be read
// is reported in a message box).  The program creates it at start-up; no command shows
// it.
class TfView : public QWidget {
    Q_OBJECT
public:
    explicit TfView(QWidget *parent = nullptr);
    // "Button1".
    void showFile();

private:
    QPlainTextEdit *m_memo = nullptr;
};

} // namespace zv::mainwindow::forms
