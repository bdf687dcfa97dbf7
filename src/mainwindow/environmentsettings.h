#pragma once

#include "platform/colors.h"

#include <QString>

#include <array>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// The environment settings form ("環境設定") without widgets: the state of its controls
// and its commands over the program's settings.  The form lives for the whole run, so
// its controls keep their state between showings; FormShow refreshes them from the
// settings.
//
// Controls: Edit1 .. Edit6 the company texts ("LicName" .. "LicFax"), CheckBox1 ..
// CheckBox7 (see checkBoxSetting), Edit7 .. Edit10 the four graph colours shown as their
// background, Edit11 the logo file, RadioGroup1 the update of the quality-control mix,
// RadioGroup2 the year style.
class EnvironmentSettingsLogic {
public:
    static constexpr int CompanyEdits = 6;
    static constexpr int CheckBoxes = 7;
    static constexpr int Colours = 4;

    // The setting of CheckBox n (1 to 7): "value1", "KaisituKetaCheck", "KagamiMonthHide",
    // "VerSionVisible", "KagamiHoukokusya", "HaisuiKakuShikenHiduke",
    // "HaisuiseiKagamiTsukiHiniti".
    static QString checkBoxSetting(int n);
    // The setting of colour box i (0 to 3, Edit7 .. Edit10): "GraphColor",
    // "HaisuiseiKoudan_GColor_Jouhou", "HaisuiseiKoudan_GColor_Chuou",
    // "HaisuiseiKoudan_GColor_Kahou".
    static QString colourSetting(int i);
    // The setting of company box i (0 to 5, Edit1 .. Edit6): "LicName" .. "LicFax".
    static QString companySetting(int i);

    // On showing: DataCheck, CopyToForm, then RadioGroup2 from "SeirekiHyouki" ("0" the
    // first choice, "1" the second, any other text the third).
    void FormShow();
    // Writes the defaults of absent values that belong to this form.
    void DataCheck();
    // Settings to controls.
    void CopyToForm();

    // "登録": writes every control's value; the form stays open.
    void registerCommand();
    // "更新": the stored company values (not the boxes) into the design's company details.
    // Nothing for a null design.
    void updateCommand(document::TLumivex *design) const;
    // Colour buttons (i = 0 to 3): the colour dialog; on OK the box takes the colour.
    bool chooseColour(int i);
    // "参照": the picture dialog; on OK Edit11 takes the file name.
    bool browseLogo();

    // --- controls ---
    const QString &companyText(int i) const { return m_company.at(static_cast<size_t>(i)); }
    void setCompanyText(int i, const QString &text) { m_company.at(static_cast<size_t>(i)) = text; }

    bool isChecked(int n) const { return m_checked.at(static_cast<size_t>(n - 1)); }
    // CheckBox5 .. CheckBox7 write "True" or "False" to their setting whenever their state
    // changes; the others are written only by "登録".
    void setChecked(int n, bool checked);

    platform::BgrColor colour(int i) const { return m_colour.at(static_cast<size_t>(i)); }
    void setColour(int i, platform::BgrColor c) { m_colour.at(static_cast<size_t>(i)) = c; }

    const QString &logoPath() const { return m_logoPath; }
    void setLogoPath(const QString &path) { m_logoPath = path; }

    int radioGroup1() const { return m_radioGroup1; }
    void setRadioGroup1(int index) { m_radioGroup1 = index; }
    int radioGroup2() const { return m_radioGroup2; }
    void setRadioGroup2(int index) { m_radioGroup2 = index; }

private:
    std::array<QString, CompanyEdits> m_company;
    std::array<bool, CheckBoxes> m_checked{};
    std::array<platform::BgrColor, Colours> m_colour{};
    QString m_logoPath;
    // Starts on "その都度選択する", which is also what an absent setting shows.
    int m_radioGroup1 = 2;
    int m_radioGroup2 = 0;
};

// The form's state for the run of the program.
EnvironmentSettingsLogic &environmentSettings();

} // namespace zv::mainwindow
