#pragma once

#include <QMainWindow>

namespace zv::mainwindow::forms {

// The window shown at start while the design main window is not yet in place.
class StartWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);
};

} // namespace zv::mainwindow::forms
