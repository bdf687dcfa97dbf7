/*
 * Checks the table of named settings, the writing of defaults for values that do not exist yet,
 * and the reading of flags. Tests that touch stored values first create an IsolatedSettings, then
 * call writeAbsentDefaults for one or more writers and compare both the texts and the set of names
 * that now exist. That second comparison is what catches a default written by the wrong writer.
 * Names are matched without regard to letter case, while texts are compared exactly.
 */
#include "mainwindow/settingsvalues.h"

#include "document/datapath.h"
#include "harness/testenv.h"
#include "support/usersettings.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

namespace dw = zv::mainwindow::defaultwriter;
using zv::mainwindow::findSettingValue;
using zv::mainwindow::settingIsTrue;
using zv::mainwindow::settingValues;
using zv::mainwindow::writeAbsentDefaults;
using zv::support::ReadRegString;
using zv::support::RegValueExists;
using zv::support::WriteRegString;
using zv::testing::IsolatedSettings;

// One setting and the text it should hold, as UTF-16 literals that the tests turn into QString
// when they use them.
struct Expected {
    const char16_t *name;
    const char16_t *text;
};

// The data folder in use, or the documents folder while there is none, never the
// current directory.
QString dataFolder()
{
    // The separator is added just to the documents folder; DataPath is taken as it stands.
    const QString folder = zv::document::DataPath.isEmpty()
                               ? zv::support::GetSpecialFolder(zv::support::CSIDL_PERSONAL) + QDir::separator()
                               : zv::document::DataPath;
    // The current directory is given native separators and a closing one first, since a mere
    // difference in spelling would let this check pass. EXPECT is needed here because the ASSERT
    // macros cannot be used in a function that returns a value.
    EXPECT_NE(folder, QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator());
    return folder;
}

// The names of every value that exists after a call, to check nothing else was written.
QSet<QString> existingNames()
{
    // Looks up the names in the table and collects them in the table's own spelling. QSet compares
    // letter case, so an expected set must use that spelling too.
    QSet<QString> names;
    for (const auto &v : settingValues())
        if (RegValueExists(v.name))
            names.insert(v.name);
    return names;
}

TEST(SettingValues, EveryNameIsListedOnceAndFlagsDefaultToOneOfTheirTwoTexts)
{
    // Names are folded to lower case, so two entries that differ only in case count as a
    // duplicate.
    QSet<QString> folded;
    for (const auto &v : settingValues()) {
        SCOPED_TRACE(v.name.toStdString());
        EXPECT_FALSE(folded.contains(v.name.toLower())) << "listed twice";
        folded.insert(v.name.toLower());
        // Compares addresses: the lookup must return the table's own entry, not a copy or an
        // earlier entry of the same name.
        EXPECT_EQ(findSettingValue(v.name.toUpper()), &v);
        // Entries without a true text are not flags, and a flag may have no default. Skipping both
        // also keeps the at(0) calls below within their strings.
        if (!v.trueText.isEmpty() && !v.defaultText.isEmpty()) {
            // A flag's default is its true text or "false" in the same letter case.
            const bool isTrue = v.defaultText == v.trueText;
            // "False" goes with "True" and "false" with "true", but "False" with "true" fails
            // because the first letters differ in case.
            const bool isFalse = v.defaultText.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 &&
                                 v.defaultText.at(0).isUpper() == v.trueText.at(0).isUpper();
            EXPECT_TRUE(isTrue || isFalse) << v.defaultText.toStdString();
        }
        // An entry that no writer fills must not carry a default, neither a text nor the data
        // folder.
        if (v.defaultWriters == dw::None) {
            EXPECT_TRUE(v.defaultText.isEmpty());
            EXPECT_FALSE(v.defaultIsDataFolder);
        }
    }
    EXPECT_EQ(findSettingValue(QStringLiteral("NoSuchValue")), nullptr);
}

TEST(SettingValues, MainWindowWritesItsFiveDefaultsOnlyWhenAbsent)
{
    // Must exist before the first write: the check of the names at the end counts on starting with
    // no stored values.
    IsolatedSettings settings;
    writeAbsentDefaults(dw::MainWindow);
    const Expected expected[] = {
        {u"KagamiHoukokusya", u"True"},
        {u"HaisuiKakuShikenHiduke", u"True"},
        {u"HaisuiseiKagamiTsukiHiniti", u"False"},
        {u"HaigouSetteisyo", u"False"},
        {u"SeirekiHyouki", u"0"},
    };
    QSet<QString> names;
    for (const Expected &e : expected) {
        EXPECT_EQ(ReadRegString(QString::fromUtf16(e.name)), QString::fromUtf16(e.text))
            << QString::fromUtf16(e.name).toStdString();
        names.insert(QString::fromUtf16(e.name));
    }
    // Equality of the sets means that a sixth default would fail the test as surely as a missing
    // one.
    EXPECT_EQ(existingNames(), names);
}

TEST(SettingValues, ExistingValuesKeepTheirTextWhateverItIs)
{
    IsolatedSettings settings;
    // Written under other letter cases, with empty and unusual texts.
    WriteRegString(QStringLiteral("kagamihoukokusya"), QString());
    WriteRegString(QStringLiteral("SEIREKIHYOUKI"), QStringLiteral("7"));
    WriteRegString(QStringLiteral("HaigouSetteisyo"), QStringLiteral("true"));
    WriteRegString(QStringLiteral("GraphColor"), QStringLiteral("not a colour"));
    // An empty text still counts as an existing value, so the data folder must not replace it.
    WriteRegString(QStringLiteral("RW58FilePath"), QString());
    // Writers combine as bits, so one call covers the defaults of both.
    writeAbsentDefaults(dw::MainWindow | dw::SettingsForm);

    // Read under another letter case than it was written. Had the value been taken as absent, the
    // default "True" would stand here.
    EXPECT_EQ(ReadRegString(QStringLiteral("KagamiHoukokusya")), QString());
    EXPECT_EQ(ReadRegString(QStringLiteral("SeirekiHyouki")), QStringLiteral("7"));
    EXPECT_EQ(ReadRegString(QStringLiteral("HaigouSetteisyo")), QStringLiteral("true"));
    EXPECT_EQ(ReadRegString(QStringLiteral("GraphColor")), QStringLiteral("not a colour"));
    EXPECT_EQ(ReadRegString(QStringLiteral("RW58FilePath")), QString());
    // The absent ones around them are written.
    EXPECT_EQ(ReadRegString(QStringLiteral("HaisuiKakuShikenHiduke")), QStringLiteral("True"));
    EXPECT_EQ(ReadRegString(QStringLiteral("HaigoDataPath47")), dataFolder());
}

TEST(SettingValues, SettingsFormWritesItsDefaultsAndLeavesTheOthersAbsent)
{
    IsolatedSettings settings;
    writeAbsentDefaults(dw::SettingsForm);
    // Worked out after the call, so it follows DataPath as the call left it.
    const QString folder = dataFolder();
    // The last three are shared with the main window. HaigouSetteisyo and SeirekiHyouki belong to
    // the main window alone and must stay absent here.
    const Expected expected[] = {
        {u"value1", u"false"},
        {u"value2", u"1"},
        {u"GraphColor", u"65535"},
        {u"HaisuiseiKoudan_GColor_Jouhou", u"32768"},
        {u"HaisuiseiKoudan_GColor_Chuou", u"16711680"},
        {u"haisuiseikoudan_gcolor_kahou", u"8388736"},
        {u"GraphColorMrs", u"65535"},
        {u"GraphColorMrsRange", u"32768"},
        {u"KaisituKetaCheck", u"false"},
        {u"Prn_SbyFGraphHide", u"false"},
        {u"Prn_HaigoVKetaFloat1", u"false"},
        {u"MrsLineIsRag", u"false"},
        {u"FormKotuSentakuShow", u"true"},
        {u"KagamiMonthHide", u"false"},
        {u"KagamiHoukokusya", u"True"},
        {u"HaisuiKakuShikenHiduke", u"True"},
        {u"HaisuiseiKagamiTsukiHiniti", u"False"},
    };
    // The two folder values are entered by hand because their text depends on the machine and is
    // checked separately below.
    QSet<QString> names{QStringLiteral("RW58FilePath"), QStringLiteral("HaigoDataPath47")};
    for (const Expected &e : expected) {
        const QString name = QString::fromUtf16(e.name);
        EXPECT_EQ(ReadRegString(name), QString::fromUtf16(e.text)) << name.toStdString();
        // Takes the table's spelling, as a name in this list may differ from it in letter case and
        // would then not match in the set. The name has to be in the table, since the lookup
        // result is used directly.
        names.insert(findSettingValue(name)->name);
    }
    EXPECT_EQ(ReadRegString(QStringLiteral("RW58FilePath")), folder);
    EXPECT_EQ(ReadRegString(QStringLiteral("HaigoDataPath47")), folder);
    EXPECT_EQ(existingNames(), names);
}

TEST(SettingValues, PrintSettingsDefaults)
{
    IsolatedSettings settings;
    writeAbsentDefaults(dw::PrintSettings);
    const Expected expected[] = {
        {u"hin_prnleft2", u"20"},   {u"hin_prntop2", u"20"},      {u"hin_YohakuX2", u"20"},
        {u"hin_YohakuY2", u"10"},   {u"hin_YokoYohakuX2", u"10"}, {u"hin_YokoYohakuY2", u"10"},
        {u"hin_prnZoomX2", u"100"}, {u"hin_prnZoomY2", u"100"},
    };
    for (const Expected &e : expected)
        EXPECT_EQ(ReadRegString(QString::fromUtf16(e.name)), QString::fromUtf16(e.text));
    // Here the number of values is compared instead of their names; a ninth one would fail.
    EXPECT_EQ(existingNames().size(), std::size(expected));
}

TEST(SettingValues, FlagsCompareExactlyWithTheirOwnTrueText)
{
    IsolatedSettings settings;
    // The true text belongs to each flag: "true" for value1, "True" for KagamiHoukokusya, "TRUE"
    // for RoundON. A trailing blank is not trimmed, so "True " reads as not set.
    const struct {
        const char16_t *name;
        const char16_t *text;
        bool set;
    } cases[] = {
        {u"value1", u"true", true},
        {u"value1", u"TRUE", false},
        {u"value1", u"True", false},
        {u"KagamiHoukokusya", u"True", true},
        {u"KagamiHoukokusya", u"true", false},
        {u"KagamiHoukokusya", u"True ", false},
        {u"RoundON", u"TRUE", true},
        {u"RoundON", u"True", false},
        {u"PlantKankyouBetsu", u"True", true},
        {u"PlantKankyouBetsu", u"", false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        // Each case overwrites the text left by the one before, so cases for the same name can
        // follow each other in one store.
        WriteRegString(name, QString::fromUtf16(c.text));
        // The name is passed in lower case to show that the exact comparison applies to the text
        // and not to the name.
        EXPECT_EQ(settingIsTrue(name.toLower()), c.set)
            << name.toStdString() << " = '" << QString::fromUtf16(c.text).toStdString() << "'";
    }
    // Asking for a value that is not a flag, or for an unknown name, throws instead of answering
    // false, so a misspelt name cannot pass for a cleared flag.
    EXPECT_THROW(settingIsTrue(QStringLiteral("value2")), std::logic_error);
    EXPECT_THROW(settingIsTrue(QStringLiteral("NoSuchValue")), std::logic_error);
}

} // namespace
