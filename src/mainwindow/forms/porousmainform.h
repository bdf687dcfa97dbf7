#pragma once

#include "mainwindow/porousmain.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zv::platform::forms {
class DropDownComboBox;
}

namespace zv::mainwindow::forms {

// The main window ("TfPorousMain"): the menus, the toolbar, the design head with the
// mixture name, print name, date, targets, standards, plant and the thirteen material
// slots with their "消去" buttons, and, right of the design area, the side panel with
// the twenty step buttons that the ">" button uncovers by widening the window.  Every
// control mirrors PorousMainLogic and forwards its events there; the window creates its
// design when it is built and resets its inputs when it is first shown.
class TfPorousMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ClientHeight = 566;

    explicit TfPorousMain(QWidget *parent = nullptr);
    ~TfPorousMain() override;

    PorousMainLogic &logic() { return m_logic; }
    // A notice in the status bar for a while (what was printed where).  The status bar is
    // part of the window from the start, so a notice changes neither the window's size
    // nor its client area; a notice longer than the bar is shortened in its middle, its
    // whole text in the tip.
    void showNotice(const QString &text);
    QString noticeText() const;
    // The side panel's button of a step (0 to 19).
    QPushButton *stepButton(int step) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Unsaved changes are offered for saving first (PorousMainLogic::queryClose); the
    // window stays open on Cancel or when the save fails.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QWidget *buildClientArea();
    // Runs a command of the logic and shows its state afterwards, also when it failed
    // (a refused choice puts the box back).
    void run(const std::function<void()> &command);
    void refresh();
    void fillItems(int box);
    // The window as wide as the logic says and as tall as its client area, both within
    // the screen's work area (the client area scrolls where the window is smaller).
    void applyWidth();
    void frameChanged();
    // The notice shortened to the status bar's width.
    void fitNotice();

    PorousMainLogic m_logic;
    std::array<platform::forms::DropDownComboBox *, PorousMainLogic::ComboBoxCount + 1> m_combo{};
    std::array<QLineEdit *, 5> m_edit{};
    QCheckBox *m_checkBox1 = nullptr;
    QCheckBox *m_checkBox2 = nullptr;
    QPushButton *m_sideButton = nullptr;
    std::array<QPushButton *, 20> m_stepButtons{};
    // The client area, inside a scroll area that scrolls it on a screen too small for it.
    QWidget *m_client = nullptr;
    QLabel *m_notice = nullptr;
    QString m_noticeText;
    bool m_shown = false;
    // Whether the window has been sized with the frame the window manager gave it.
    bool m_framed = false;
};

} // namespace zv::mainwindow::forms
