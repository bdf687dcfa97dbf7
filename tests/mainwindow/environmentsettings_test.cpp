/*
 * Checks how the environment settings dialog loads, changes and stores its choices, first through
 * EnvironmentSettingsLogic and finally through the Qt form on top of it. Each test opens an
 * IsolatedSettings, seeds stored texts with write(), calls FormShow to load them, and then
 * compares the logic's state with what read() finds in the store. FormShow can itself write: it
 * fills in some missing values, and a box it changes may store its new state. Other edits stay in
 * the logic until registerCommand, and updateCommand copies the stored company details into a
 * design.
 */
#include "mainwindow/environmentsettings.h"
#include "mainwindow/forms/environmentsettingsform.h"

#include "document/lumivex.h"
#include "harness/testenv.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "support/usersettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

namespace mr = zv::platform::modalresult;
using zv::mainwindow::EnvironmentSettingsLogic;
using zv::mainwindow::forms::TFormHaisuiseiKankyoSettei;
using zv::platform::ScriptedDialogs;
using zv::platform::forms::ScriptedModals;
using zv::support::ReadRegString;
using zv::support::RegValueExists;
using zv::support::WriteRegString;
using zv::testing::IsolatedSettings;

QString read(const char *name)
{
    // A null and an empty QString compare equal, so a comparison with QString() cannot tell a
    // missing value from an empty one. RegValueExists is used where that difference matters.
    return ReadRegString(QString::fromUtf8(name));
}

void write(const char *name, const QString &value)
{
    WriteRegString(QString::fromUtf8(name), value);
}

TEST(EnvironmentSettings, FirstShowingWithNoSettings)
{
    IsolatedSettings settings;
    EnvironmentSettingsLogic logic;
    logic.FormShow();

    // Showing the dialog with nothing stored writes these four defaults. The spelling differs by
    // setting: value1 uses lower case, the others a capital letter. The two radio choices below
    // are displayed but not stored.
    EXPECT_EQ(read("KagamiHoukokusya"), QStringLiteral("True"));
    EXPECT_EQ(read("HaisuiKakuShikenHiduke"), QStringLiteral("True"));
    EXPECT_EQ(read("HaisuiseiKagamiTsukiHiniti"), QStringLiteral("False"));
    EXPECT_EQ(read("value1"), QStringLiteral("false"));
    EXPECT_FALSE(RegValueExists(QStringLiteral("SeirekiHyouki")));
    EXPECT_FALSE(RegValueExists(QStringLiteral("GozaiDefUpdateSelect")));

    // The boxes are numbered from 1 and the array from 0, hence n - 1. Boxes 5 and 6 are checked
    // because their defaults were just written as "True".
    const bool checked[] = {false, false, false, false, true, true, false};
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(logic.isChecked(n), checked[n - 1]) << "CheckBox" << n;
    EXPECT_EQ(logic.colour(0), 65535u);
    EXPECT_EQ(logic.colour(3), 8388736u);
    EXPECT_EQ(logic.radioGroup1(), 2);
    EXPECT_EQ(logic.radioGroup2(), 2); // an absent year style shows the third choice
}

TEST(EnvironmentSettings, ChoicesFollowTheStoredTexts)
{
    IsolatedSettings settings;
    EnvironmentSettingsLogic logic;
    // Only the exact texts "0", "1" and "2" are recognised; " 1" with its blank is not trimmed.
    // The fallbacks differ: unknown text sets the era to 2 but leaves the update choice alone, so
    // "3" gives era 2 and update 1.
    const struct {
        QString text;
        int era;    // RadioGroup2
        int update; // RadioGroup1, starting from 1
    } cases[] = {
        {QStringLiteral("0"), 0, 0}, {QStringLiteral("1"), 1, 1},  {QStringLiteral("2"), 2, 2},
        {QStringLiteral("3"), 2, 1}, {QStringLiteral(" 1"), 2, 1}, {QString(), 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        write("SeirekiHyouki", c.text);
        write("GozaiDefUpdateSelect", c.text);
        // The same logic object serves all cases, so the choice is put back to 1 each time.
        // Otherwise the case "3" would still show the 2 left by the case before it.
        logic.setRadioGroup1(1);
        logic.FormShow();
        EXPECT_EQ(logic.radioGroup2(), c.era);
        EXPECT_EQ(logic.radioGroup1(), c.update); // another text leaves the choice as it was
    }
}

TEST(EnvironmentSettings, CheckBoxesShowOnlyTheExactTrueText)
{
    IsolatedSettings settings;
    EnvironmentSettingsLogic logic;
    // Two spellings of true are in use and each box accepts only its own. Boxes 1, 2 and 4 want
    // "true", so "TRUE" and "True" leave boxes 1 and 4 clear, while box 5 wants "True" and rejects
    // "TRUE".
    write("value1", QStringLiteral("TRUE"));
    write("KaisituKetaCheck", QStringLiteral("true"));
    write("VerSionVisible", QStringLiteral("True"));
    write("KagamiHoukokusya", QStringLiteral("TRUE"));
    logic.FormShow();
    EXPECT_FALSE(logic.isChecked(1));
    EXPECT_TRUE(logic.isChecked(2));
    EXPECT_FALSE(logic.isChecked(4));
    EXPECT_FALSE(logic.isChecked(5));
    // Box 5 did not change (it starts unchecked), so its value keeps its text.
    EXPECT_EQ(read("KagamiHoukokusya"), QStringLiteral("TRUE"));
}

TEST(EnvironmentSettings, ReporterDateAndDayBoxesWriteAtOnce)
{
    IsolatedSettings settings;
    EnvironmentSettingsLogic logic;
    logic.FormShow();
    // The first showing left box 5 checked and box 7 clear, so both calls are real changes and are
    // stored without registerCommand.
    logic.setChecked(5, false);
    logic.setChecked(7, true);
    logic.setChecked(1, true);
    EXPECT_EQ(read("KagamiHoukokusya"), QStringLiteral("False"));
    EXPECT_EQ(read("HaisuiseiKagamiTsukiHiniti"), QStringLiteral("True"));
    EXPECT_EQ(read("value1"), QStringLiteral("false")); // only "登録" writes box 1

    // A showing that changes a box writes its value as well: "true" is not the true text
    // of "HaisuiKakuShikenHiduke", so its checked box clears and writes "False".
    write("HaisuiKakuShikenHiduke", QStringLiteral("true"));
    // Box 6 is still checked from the first showing, so this second showing really changes it, and
    // that change is what triggers the write.
    logic.FormShow();
    EXPECT_FALSE(logic.isChecked(6));
    EXPECT_EQ(read("HaisuiKakuShikenHiduke"), QStringLiteral("False"));
}

TEST(EnvironmentSettings, RegisterWritesEveryControl)
{
    IsolatedSettings settings;
    write("GraphColor", QStringLiteral("yellow"));
    EnvironmentSettingsLogic logic;
    logic.FormShow();
    EXPECT_EQ(logic.colour(0), 0u); // not a number: black

    // Index 0 is stored as LicName and index 5 as LicFax, so checking those two covers both ends
    // of the numbering.
    for (int i = 0; i < EnvironmentSettingsLogic::CompanyEdits; ++i)
        logic.setCompanyText(i, QStringLiteral("会社%1").arg(i));
    logic.setChecked(1, true);
    logic.setChecked(4, true);
    logic.setColour(2, 255);
    logic.setLogoPath(QStringLiteral("/pictures/logo.bmp"));
    logic.setRadioGroup1(0);
    logic.setRadioGroup2(2);
    // Everything the logic holds is written, whether or not it was touched: box 2 was never set
    // and is stored as "false".
    logic.registerCommand();

    EXPECT_EQ(read("LicName"), QStringLiteral("会社0"));
    EXPECT_EQ(read("LicFax"), QStringLiteral("会社5"));
    EXPECT_EQ(read("value1"), QStringLiteral("true"));
    EXPECT_EQ(read("KaisituKetaCheck"), QStringLiteral("false"));
    EXPECT_EQ(read("VerSionVisible"), QStringLiteral("true"));
    // The unreadable "yellow" was loaded as 0, and registering replaces the stored text with that
    // number.
    EXPECT_EQ(read("GraphColor"), QStringLiteral("0"));
    // Colour 2 was changed to 255, while colour 3 keeps its default 8388736 and is written all the
    // same.
    EXPECT_EQ(read("HaisuiseiKoudan_GColor_Chuou"), QStringLiteral("255"));
    EXPECT_EQ(read("HaisuiseiKoudan_GColor_Kahou"), QStringLiteral("8388736"));
    EXPECT_EQ(read("KagamiLogoPath"), QStringLiteral("/pictures/logo.bmp"));
    EXPECT_EQ(read("GozaiDefUpdateSelect"), QStringLiteral("0"));
    EXPECT_EQ(read("SeirekiHyouki"), QStringLiteral("2"));
}

TEST(EnvironmentSettings, UpdateCopiesTheStoredCompanyNotTheBoxes)
{
    IsolatedSettings settings;
    write("LicName", QStringLiteral("旧社名"));
    write("LicTel", QStringLiteral("03-0000-0000"));
    EnvironmentSettingsLogic logic;
    logic.FormShow();
    logic.setCompanyText(0, QStringLiteral("新社名")); // typed, not registered

    // The design starts with a fax number although no LicFax is stored. The update must overwrite
    // it with empty text, so a missing setting clears the field rather than leaving the old one.
    zv::document::TLumivex design;
    design.IComInfo.IFacsimile = QStringLiteral("old fax");
    logic.updateCommand(&design);
    // The typed name was never registered, so the design receives the stored one.
    EXPECT_EQ(design.IComInfo.ICompName, QStringLiteral("旧社名"));
    EXPECT_EQ(design.IComInfo.IPhone, QStringLiteral("03-0000-0000"));
    EXPECT_EQ(design.IComInfo.IFacsimile, QString());
    logic.updateCommand(nullptr); // no open design: nothing
}

TEST(EnvironmentSettings, ColourAndLogoDialogs)
{
    IsolatedSettings settings;
    ScriptedDialogs dialogs;
    EnvironmentSettingsLogic logic;
    logic.FormShow();
    // An answer has to be given before the call that opens the dialog. std::nullopt stands for a
    // cancelled dialog: the call returns false and the earlier choice stays.
    dialogs.answerColor(0x123456);
    EXPECT_TRUE(logic.chooseColour(1));
    EXPECT_EQ(logic.colour(1), 0x123456u);
    dialogs.answerColor(std::nullopt);
    EXPECT_FALSE(logic.chooseColour(1));
    EXPECT_EQ(logic.colour(1), 0x123456u);

    dialogs.answerText(QStringLiteral("/pictures/logo.png"));
    EXPECT_TRUE(logic.browseLogo());
    dialogs.answerText(std::nullopt);
    EXPECT_FALSE(logic.browseLogo());
    EXPECT_EQ(logic.logoPath(), QStringLiteral("/pictures/logo.png"));
    EXPECT_EQ(read("KagamiLogoPath"), QString()); // not before "登録"
}

// The widget form mirrors the logic: it shows the settings on showing, a tick of the
// reporter box writes at once, "登録" writes a typed company name and the chosen era.
TEST(EnvironmentSettingsForm, ShowsTheSettingsAndForwardsTheControls)
{
    IsolatedSettings settings;
    write("LicName", QStringLiteral("株式会社テスト"));
    write("SeirekiHyouki", QStringLiteral("1"));
    EnvironmentSettingsLogic logic;
    zv::document::TLumivex design;
    // The pushed function does not run here but inside showModal below, where it plays the user.
    // The value it returns becomes the result of showModal.
    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto *edit1 = dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        EXPECT_EQ(edit1->text(), QStringLiteral("株式会社テスト"));
        // The item number in the name is the stored value, so "1" checks Item1. No update choice
        // is stored, and the other group therefore shows its default, Item2.
        EXPECT_TRUE(dialog.findChild<QRadioButton *>(QStringLiteral("RadioGroup2Item1"))->isChecked());
        EXPECT_TRUE(dialog.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item2"))->isChecked());
        EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox5"))->isChecked());

        // Box 5 is checked by the default written on showing, so this click clears it, and "False"
        // is in the store before the register button is pressed.
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox5"))->click();
        EXPECT_EQ(read("KagamiHoukokusya"), QStringLiteral("False"));

        // QLineEdit::setText does not emit textEdited, so it only empties the box; insert then
        // delivers the new name as a typed change.
        edit1->setText(QString());
        edit1->insert(QStringLiteral("新会社")); // typed: textEdited
        dialog.findChild<QRadioButton *>(QStringLiteral("RadioGroup2Item2"))->click();
        // The order of the buttons matters: the update copies the stored company, so registering
        // must come first for the design to receive the new name. Registering leaves the dialog
        // open, and only the third button closes it.
        dialog.findChild<QPushButton *>(QStringLiteral("Button2"))->click(); // 登録
        EXPECT_TRUE(dialog.isVisible());
        dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click(); // 更新
        dialog.findChild<QPushButton *>(QStringLiteral("Button3"))->click(); // 閉じる
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    // The form works on the logic and the design declared above, so both must outlive it.
    TFormHaisuiseiKankyoSettei form(logic, &design);
    // Closing with the third button ends in Cancel, yet what was registered before stays stored,
    // as the next checks show.
    EXPECT_EQ(form.showModal(), mr::Cancel);
    EXPECT_EQ(read("LicName"), QStringLiteral("新会社"));
    EXPECT_EQ(read("SeirekiHyouki"), QStringLiteral("2"));
    EXPECT_EQ(design.IComInfo.ICompName, QStringLiteral("新会社"));
}

} // namespace
