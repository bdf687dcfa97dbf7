/*
 * Moves the environment settings between the stored program settings and the state of a form that
 * outlives its showings. On showing, absent defaults are written first, then the settings are read
 * into the members; the dialogs and setters change those members, and registerCommand writes them
 * back. Boxes 5 to 7 bypass that last step, because setChecked stores them as soon as they change.
 * The open design receives company details only through updateCommand, which reads the stored
 * settings, so text typed but not yet registered does not reach it.
 */
#include "mainwindow/environmentsettings.h"

#include "document/lumivex.h"
#include "mainwindow/settingsvalues.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <QFileInfo>

namespace zv::mainwindow {

using support::ReadRegString;
using support::WriteRegString;

namespace {

// The position is the box number minus one, so box 5 is "KagamiHoukokusya". Boxes from
// kFirstImmediateBox on are saved at once, so reordering entries also changes when a setting is
// written.
const char16_t *const kCheckBoxSettings[] = {
    u"value1",
    u"KaisituKetaCheck",
    u"KagamiMonthHide",
    u"VerSionVisible",
    u"KagamiHoukokusya",
    u"HaisuiKakuShikenHiduke",
    u"HaisuiseiKagamiTsukiHiniti",
};
const char16_t *const kColourSettings[] = {
    u"GraphColor",
    u"HaisuiseiKoudan_GColor_Jouhou",
    u"HaisuiseiKoudan_GColor_Chuou",
    u"HaisuiseiKoudan_GColor_Kahou",
};
// updateCommand picks these by fixed index, so a new order here must be followed there.
const char16_t *const kCompanySettings[] = {
    u"LicName", u"LicJigyosyo", u"LicAddr1", u"LicAddr2", u"LicTel", u"LicFax",
};

// CheckBox5 .. CheckBox7 write their value at every change of state.
constexpr int kFirstImmediateBox = 5;

} // namespace

QString EnvironmentSettingsLogic::checkBoxSetting(int n)
{
    return QString::fromUtf16(kCheckBoxSettings[n - 1]);
}

QString EnvironmentSettingsLogic::colourSetting(int i)
{
    return QString::fromUtf16(kColourSettings[i]);
}

QString EnvironmentSettingsLogic::companySetting(int i)
{
    return QString::fromUtf16(kCompanySettings[i]);
}

void EnvironmentSettingsLogic::FormShow()
{
    // Held for the whole method, since DataCheck and the last loop of CopyToForm can both write
    // settings.
    const platform::SettingsStore::Batch batch;
    DataCheck();
    CopyToForm();
    const QString era = ReadRegString(QStringLiteral("SeirekiHyouki"));
    m_radioGroup2 = era == QLatin1String("0") ? 0 : era == QLatin1String("1") ? 1 : 2;
}

void EnvironmentSettingsLogic::DataCheck()
{
    writeAbsentDefaults(defaultwriter::SettingsForm);
}

void EnvironmentSettingsLogic::CopyToForm()
{
    for (int n = 1; n < kFirstImmediateBox; ++n)
        m_checked[static_cast<size_t>(n - 1)] = settingIsTrue(checkBoxSetting(n));

    m_logoPath = ReadRegString(QStringLiteral("KagamiLogoPath"));
    // Colours are stored as decimal text, as registerCommand writes them with QString::number.
    for (int i = 0; i < Colours; ++i)
        m_colour[static_cast<size_t>(i)] = platform::bgrFromInt(support::SafeStrToInt(ReadRegString(colourSetting(i))));
    for (int i = 0; i < CompanyEdits; ++i)
        m_company[static_cast<size_t>(i)] = ReadRegString(companySetting(i));

    const QString update = QStringLiteral("GozaiDefUpdateSelect");
    // An absent value and an unknown text differ: absent selects 2, while a text such as "7" keeps
    // the choice of the previous showing.
    if (!support::RegValueExists(update)) {
        m_radioGroup1 = 2;
    } else {
        const QString choice = ReadRegString(update);
        if (choice == QLatin1String("0") || choice == QLatin1String("1") || choice == QLatin1String("2"))
            m_radioGroup1 = choice.toInt();
        // any other text leaves the choice as it was
    }

    for (int n = kFirstImmediateBox; n <= CheckBoxes; ++n) {
        const SettingValue *v = findSettingValue(checkBoxSetting(n));
        if (!support::RegValueExists(v->name))
            WriteRegString(v->name, v->defaultText);
        // Passing through setChecked means a state that differs from the remembered one is also
        // written back. Text other than trueText counts as unchecked.
        setChecked(n, ReadRegString(v->name) == v->trueText);
    }
}

void EnvironmentSettingsLogic::setChecked(int n, bool checked)
{
    // n outside 1 to 7 throws std::out_of_range; for 0 the cast turns -1 into a huge index.
    bool &box = m_checked.at(static_cast<size_t>(n - 1));
    if (box == checked)
        return;
    box = checked;
    if (n >= kFirstImmediateBox)
        WriteRegString(checkBoxSetting(n), checked ? QStringLiteral("True") : QStringLiteral("False"));
}

void EnvironmentSettingsLogic::registerCommand()
{
    const platform::SettingsStore::Batch batch;
    // These four are stored in lower case, unlike the "True" and "False" of setChecked.
    for (int n = 1; n < kFirstImmediateBox; ++n)
        WriteRegString(checkBoxSetting(n), isChecked(n) ? QStringLiteral("true") : QStringLiteral("false"));
    for (int i = 0; i < CompanyEdits; ++i)
        WriteRegString(companySetting(i), companyText(i));
    WriteRegString(QStringLiteral("KagamiLogoPath"), m_logoPath);
    for (int i = 0; i < Colours; ++i)
        WriteRegString(colourSetting(i), QString::number(colour(i)));
    WriteRegString(QStringLiteral("GozaiDefUpdateSelect"), QString::number(m_radioGroup1));
    WriteRegString(QStringLiteral("SeirekiHyouki"), m_radioGroup2 == 0   ? QStringLiteral("0")
                                                    : m_radioGroup2 == 1 ? QStringLiteral("1")
                                                                         : QStringLiteral("2"));
}

void EnvironmentSettingsLogic::updateCommand(document::TLumivex *design) const
{
    if (!design)
        return;
    document::TICompInfo &info = design->IComInfo;
    info.ICompName = ReadRegString(companySetting(0));
    info.IJigyosyo = ReadRegString(companySetting(1));
    info.IAdress1 = ReadRegString(companySetting(2));
    info.IAdress2 = ReadRegString(companySetting(3));
    info.IPhone = ReadRegString(companySetting(4));
    info.IFacsimile = ReadRegString(companySetting(5));
}

bool EnvironmentSettingsLogic::chooseColour(int i)
{
    const std::optional<platform::BgrColor> chosen = platform::dialogs().chooseColor(colour(i));
    if (!chosen)
        return false;
    // Changes only the form's state; the setting follows with registerCommand.
    setColour(i, *chosen);
    return true;
}

bool EnvironmentSettingsLogic::browseLogo()
{
    platform::FileRequest request;
    // The dialog opens beside the current logo: "C:/img/logo.png" gives "C:/img". Without a logo
    // the request keeps its default folder.
    if (!m_logoPath.isEmpty())
        request.folder = QFileInfo(m_logoPath).absolutePath();
    const std::optional<QString> chosen = platform::dialogs().openPicture(request);
    if (!chosen)
        return false;
    m_logoPath = *chosen;
    return true;
}

EnvironmentSettingsLogic &environmentSettings()
{
    static EnvironmentSettingsLogic logic;
    return logic;
}

} // namespace zv::mainwindow
