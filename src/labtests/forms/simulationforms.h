#pragma once

#include "labtests/simulation_dare.h"
#include "labtests/simulation_kantaburo.h"
#include "labtests/simulation_marshall.h"
#include "labtests/simulation_target.h"
#include "labtests/simulation_tousui.h"

#include <memory>

#include <QWidget>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QStatusBar;
class QTabWidget;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::labtests::forms {

// The simulation forms are shown without blocking as tool windows of the sheet that
// opened them (platform/forms/modelessform.h), so that they take input while that sheet
// is shown modally, and close with it.  Each is placed level with the main window's top
// (the permeability forms also left of the main window) before it opens, inside the
// screen's work area, and does not move by itself while it is open.

// The Marshall range simulation ("マーシャル安定度試験のシミュレーション設定"): the menu
// "ファイル(&F)" ("新規作成(&N)", "保存(&S)", "削除(&D)", "閉じる(&C)"), the name box, the
// number of specimens (1 to 5), the settings grid with its pop-up menu and "実行", "保存"
// and close.  Everything it does is MrsRangeSimulation's.
class TFormHaisuiseiMrsSim : public QWidget {
    Q_OBJECT
public:
    explicit TFormHaisuiseiMrsSim(QWidget *parent = nullptr);
    MrsRangeSimulation &logic() { return m_logic; }
    // Loads the mixture name's settings and shows the form.
    void open();
    // Becoming active: the heading of column 5 by the caliper method of the sheet's design.
    void activated();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void guarded(const std::function<void()> &action);
    MrsRangeSimulation m_logic;
    QComboBox *m_name = nullptr;
    QSpinBox *m_count = nullptr;
    platform::forms::StringGridView *m_grid = nullptr;
};

// Simulation 2 ("シミュレーション"): the menu "ファイル(&F)", the name box, the number of
// specimens, one tab of scatter and target grids for the opener, "コンパクト", "実行",
// "保存", close and a status bar.  Enter in SS1 to SS5 recomputes the computed columns.
class TfMrsSim2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int FullHeight = 470;
    static constexpr int CompactHeight = 150;

    explicit TfMrsSim2(QWidget *parent = nullptr);
    TargetSimulation &logic() { return m_logic; }
    void open(MitudoSikenLogic &sheet);
    void open(MarshallSikenLogic &sheet);
    // "コンパクト": hides or shows the tabs and the status bar; the height becomes
    // CompactHeight or FullHeight.
    void toggleCompact();
    bool isCompact() const;

private:
    void showTab();
    void recalc();
    void guarded(const std::function<void()> &action);
    TargetSimulation m_logic;
    const document::TLumivex *m_doc = nullptr;
    QComboBox *m_name = nullptr;
    QSpinBox *m_count = nullptr;
    QTabWidget *m_tabs = nullptr;
    QStatusBar *m_status = nullptr;
};

// The range simulation of a permeability sheet ("シミュレーション設定"): the settings grid,
// "水温(℃)" (Edit1), "水温の補正係数" (Edit2), "OK" (runs it) and close.  The sheet creates
// it when shown, shows it without blocking and deletes it when it closes; every showing
// loads the settings of the mixture name.
class TousuiRangeSimulationForm : public QWidget {
    Q_OBJECT
public:
    TousuiRangeSimulationBase &logic() { return *m_logic; }
    // "OK": the edit boxes into the logic, then TousuiRangeSimulationBase::Execute.
    void execute();

    ~TousuiRangeSimulationForm() override;

protected:
    TousuiRangeSimulationForm(std::unique_ptr<TousuiRangeSimulationBase> logic, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The boxes into the logic and what was typed kept for this run.
    void keepBoxes();
    std::unique_ptr<TousuiRangeSimulationBase> m_logic;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
};

// The permeability sheet's simulation.
class TFormHaisuiseiTousuiSikenSim : public TousuiRangeSimulationForm {
    Q_OBJECT
public:
    TFormHaisuiseiTousuiSikenSim(TousuiSikenLogic &sheet, QWidget *parent);
};

// The second permeability sheet's simulation.
class TFormHaisuiseiTousuiSikenSim2 : public TousuiRangeSimulationForm {
    Q_OBJECT
public:
    TFormHaisuiseiTousuiSikenSim2(TousuiSiken2Logic &sheet, QWidget *parent);
};

// The drain-down simulation ("ダレ試験シミュレーション設定"): the name box, the number of
// specimens (1 to 5), the settings grid with its pop-up menu, "実行" and close.  One form
// per drain-down sheet, created by the sheet's "シミュレーション" and deleted when the
// sheet closes; everything it does is DareRangeSimulation's.
class TFormHaisuiseiDareSikenSim : public QWidget {
    Q_OBJECT
public:
    explicit TFormHaisuiseiDareSikenSim(DareShikenLogic &sheet, QWidget *parent = nullptr);
    ~TFormHaisuiseiDareSikenSim() override;
    DareRangeSimulation &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void guarded(const std::function<void()> &action);
    DareRangeSimulation m_logic;
    QComboBox *m_name = nullptr;
    QSpinBox *m_count = nullptr;
};

// The Cantabro simulation ("カンタブロ試験シミュレーション設定"): the name box, the number
// of specimens, the settings grid with its pop-up menu, "実行" and close.  Everything it
// does is KantaburoRangeSimulation's.
class TFormHaisuiseiKantaburoSikenSim : public QWidget {
    Q_OBJECT
public:
    explicit TFormHaisuiseiKantaburoSikenSim(QWidget *parent = nullptr);
    KantaburoRangeSimulation &logic() { return m_logic; }
    // Fills `sheet` from now on: loads its gradation's settings and shows the form.
    void open(KantaburoSikenLogic &sheet);
    // Becoming active: the sheet's style.
    void activated();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void guarded(const std::function<void()> &action);
    KantaburoRangeSimulation m_logic;
    QComboBox *m_name = nullptr;
    QSpinBox *m_count = nullptr;
    platform::forms::StringGridView *m_grid = nullptr;
};

// Installs the simulation forms into the laboratory sheets' hooks: the density sheet's
// and both Marshall sheets' "ｼﾐｭﾚｰｼｮﾝ1" (range simulation) and "シミュレーション2"
// (target-and-scatter simulation), the permeability sheets' "シミュレーション" (each
// sheet creates its own range simulation form when shown), and the drain-down sheet's and
// the Cantabro sheet's "シミュレーション" (the drain-down sheet owns its form).  The other
// forms are created once, live for the whole run, fill the sheet that opened them last and
// close with that sheet.  Called once by the
// program at start-up; calling it again changes nothing.
void installSimulations();
// Deletes the forms (the program does so when the application quits; tests after use).
void releaseSimulationForms();

} // namespace zv::labtests::forms
