#pragma once

#include "mainwindow/simulation_hotbin.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;

namespace zv::mainwindow::forms {

class TFormHaisuiseiHotbinHaigo;

// The hot-bin simulation ("ホットビン配合シミュレーション"): the name box, one check box
// per bin position above the settings grid, "実行" and close.  Shown without blocking
// from the hot-bin step; "実行" fills the step being shown (TFormHaisuiseiHotbinHaigo::
// current()) and does nothing when none is.  Everything else is HotBinHaigoSimulation's.
class TFormHaisuiseiHotBinHaigoSim : public QWidget {
    Q_OBJECT
public:
    explicit TFormHaisuiseiHotBinHaigoSim(QWidget *parent = nullptr);
    HotBinHaigoSimulation &logic() { return m_logic; }
    // Lays out and loads the settings of the mixture name for the open design, then shows;
    // a form not open yet is placed level with the main window's top first.
    void open();
    // "実行".
    void execute();

private:
    void fromLogic();
    void guarded(const std::function<void()> &action);
    HotBinHaigoSimulation m_logic;
    QComboBox *m_name = nullptr;
    std::array<QCheckBox *, HotBinHaigoSimulation::Bins> m_checks{};
};

// Connects the step's simulation hooks to the one hot-bin simulation form of the run
// (created on first use): "シミュレーション" opens it without blocking as a tool window
// of the step (so that it takes input while the step is shown modally), closing the
// step closes it.
void attachHotBinSimulation(TFormHaisuiseiHotbinHaigo &step);
// The form, nullptr before first use.
TFormHaisuiseiHotBinHaigoSim *hotBinSimulationForm();
// Deletes the form (the program does so when the application quits; tests after use).
void releaseHotBinSimulationForm();

} // namespace zv::mainwindow::forms
