#pragma once

#include "mainwindow/environmentsettings.h"
#include "platform/forms/modalform.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow::forms {

// The environment settings form ("環境設定") over the run's EnvironmentSettingsLogic: the
// tabs "会社情報", "計算", "印刷" and "その他", "登録" (writes the settings, the form stays
// open) and "閉じる".  "更新" copies the stored company details into `design` (may be
// null).  Each showing refreshes the controls from the settings; the form's top is
// level with the main window's.
class TFormHaisuiseiKankyoSettei : public platform::forms::ModalForm {
    Q_OBJECT
public:
    TFormHaisuiseiKankyoSettei(EnvironmentSettingsLogic &logic, document::TLumivex *design,
                               QWidget *mainWindow = nullptr);

    EnvironmentSettingsLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    EnvironmentSettingsLogic &m_logic;
    document::TLumivex *m_design;
    QWidget *m_mainWindow;
    std::array<QLineEdit *, EnvironmentSettingsLogic::CompanyEdits> m_company{};
    std::array<QCheckBox *, EnvironmentSettingsLogic::CheckBoxes> m_checkBoxes{};
    std::array<QLineEdit *, EnvironmentSettingsLogic::Colours> m_colours{};
    QLineEdit *m_logo = nullptr;
    QButtonGroup *m_radioGroup1 = nullptr;
    QButtonGroup *m_radioGroup2 = nullptr;
};

// "環境設定(&O)" of the main window: shows the form modally over the run's settings state
// (environmentSettings()); "更新" writes into the open design `design`.
void runEnvironmentSettings(document::TLumivex *design, QWidget *mainWindow = nullptr);

} // namespace zv::mainwindow::forms
