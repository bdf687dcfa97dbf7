#include "mainwindow/settingsvalues.h"

#include "document/datapath.h"
#include "platform/settings.h"
#include "support/usersettings.h"

#include <QDir>

#include <stdexcept>
#include <vector>

namespace zv::mainwindow {

namespace {

namespace dw = defaultwriter;

SettingValue text(const char16_t *name, const char16_t *defaultText = u"", unsigned writers = dw::None)
{
    return SettingValue{QString::fromUtf16(name), QString::fromUtf16(defaultText), false, writers, QString()};
}

SettingValue flag(const char16_t *name, const char16_t *trueText, const char16_t *defaultText = u"",
                  unsigned writers = dw::None)
{
    return SettingValue{QString::fromUtf16(name), QString::fromUtf16(defaultText), false, writers,
                        QString::fromUtf16(trueText)};
}

SettingValue folder(const char16_t *name)
{
    return SettingValue{QString::fromUtf16(name), QString(), true, dw::SettingsForm, QString()};
}

std::vector<SettingValue> makeTable()
{
    return {
        // Folders: the data folder of designs and master data, the sibling mix-design
        // database, the quality-control database; the year and plant of the data-set form.
        folder(u"RW58FilePath"),
        folder(u"HaigoDataPath47"),
        text(u"rw47passdata"),
        text(u"選択年度"),
        text(u"選択プラント"),
        // "True": the data-folder command opens the year and plant form; "False": the
        // cover does not take the company block from "PLANT.XML".  Nothing writes it.
        flag(u"PlantKankyouBetsu", u"True"),
        // Sieves whose standard entry is "-" count as used sieves.
        flag(u"value1", u"true", u"false", dw::SettingsForm),
        // Decimals of the hot-bin proportions ("0" to "3").
        text(u"value2", u"1", dw::SettingsForm),
        // Kept for the user; nothing else reads it.
        flag(u"KaisituKetaCheck", u"true", u"false", dw::SettingsForm),
        // The cover date shows no month.
        flag(u"KagamiMonthHide", u"true", u"false", dw::SettingsForm),
        // The cover prints "Ver." and the file version.
        flag(u"VerSionVisible", u"true"),
        // The user's company on the cover: name, office, two address lines, telephone, fax.
        text(u"LicName"),
        text(u"LicJigyosyo"),
        text(u"LicAddr1"),
        text(u"LicAddr2"),
        text(u"LicTel"),
        text(u"LicFax"),
        // Picture file of the cover logo.
        text(u"KagamiLogoPath"),
        // Colours ($BBGGRR as decimal text): the standard band of gradation charts
        // (yellow), the upper (green), middle (blue) and lower (purple) gradations.
        text(u"GraphColor", u"65535", dw::SettingsForm),
        text(u"HaisuiseiKoudan_GColor_Jouhou", u"32768", dw::SettingsForm),
        text(u"HaisuiseiKoudan_GColor_Chuou", u"16711680", dw::SettingsForm),
        text(u"HaisuiseiKoudan_GColor_Kahou", u"8388736", dw::SettingsForm),
        // Line colour of the test graphs; the range colour is kept but read by nothing.
        text(u"GraphColorMrs", u"65535", dw::SettingsForm),
        text(u"GraphColorMrsRange", u"32768", dw::SettingsForm),
        // Kept for the user; nothing else reads them.
        flag(u"MrsLineIsRag", u"true", u"false", dw::SettingsForm),
        flag(u"FormKotuSentakuShow", u"true", u"true", dw::SettingsForm),
        flag(u"Prn_SbyFGraphHide", u"true", u"false", dw::SettingsForm),
        flag(u"Prn_HaigoVKetaFloat1", u"true", u"false", dw::SettingsForm),
        // Update of the quality-control mix: "0" always, "1" never, "2" ask each time.
        text(u"GozaiDefUpdateSelect"),
        // Year on the cover and the test sheets: "0" era, "1" Western, any other text both.
        text(u"SeirekiHyouki", u"0", dw::MainWindow),
        // The cover has a reporter box; each test sheet prints its test date; the cover
        // date includes the day.
        flag(u"KagamiHoukokusya", u"True", u"True", dw::MainWindow | dw::SettingsForm),
        flag(u"HaisuiKakuShikenHiduke", u"True", u"True", dw::MainWindow | dw::SettingsForm),
        flag(u"HaisuiseiKagamiTsukiHiniti", u"True", u"False", dw::MainWindow | dw::SettingsForm),
        // The cover title reads "混合物配合設定書" instead of "混合物配合設計書".
        flag(u"HaigouSetteisyo", u"True", u"False", dw::MainWindow),
        // Written by nothing: the second drain-down chart style ("2"), a chart type that
        // nothing draws, oven-dry wording of the densities, the graph's alternative line
        // mode, ties of the rounding to the even neighbour.
        text(u"FuchakuSiken_GraphType"),
        text(u"KantaburoSiken_GraphType"),
        flag(u"PMA_SaiyoMitudo", u"true"),
        flag(u"MrsLineIsRag2", u"true"),
        flag(u"RoundON", u"TRUE"),
        // The print settings: printer, report font, page shifts in mm and zoom in percent.
        text(u"hin_prnname2"),
        text(u"hin_prnfont2"),
        text(u"hin_prnleft2", u"20", dw::PrintSettings),
        text(u"hin_prntop2", u"20", dw::PrintSettings),
        text(u"hin_YohakuX2", u"20", dw::PrintSettings),
        text(u"hin_YohakuY2", u"10", dw::PrintSettings),
        text(u"hin_YokoYohakuX2", u"10", dw::PrintSettings),
        text(u"hin_YokoYohakuY2", u"10", dw::PrintSettings),
        text(u"hin_prnZoomX2", u"100", dw::PrintSettings),
        text(u"hin_prnZoomY2", u"100", dw::PrintSettings),
    };
}

const std::vector<SettingValue> &table()
{
    static const std::vector<SettingValue> values = makeTable();
    return values;
}

} // namespace

std::span<const SettingValue> settingValues()
{
    return table();
}

const SettingValue *findSettingValue(const QString &name)
{
    for (const SettingValue &v : table())
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

QString defaultTextOf(const SettingValue &value)
{
    if (!value.defaultIsDataFolder)
        return value.defaultText;
    // The folder the program was started from is no data folder: remembered here, it
    // would become the data folder at the next start.
    QString folder = document::DataPath;
    if (folder.isEmpty())
        folder = support::GetSpecialFolder(support::CSIDL_PERSONAL);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

void writeAbsentDefaults(unsigned writer)
{
    const platform::SettingsStore::Batch batch;
    for (const SettingValue &v : table()) {
        if ((v.defaultWriters & writer) != 0 && !support::RegValueExists(v.name))
            support::WriteRegString(v.name, defaultTextOf(v));
    }
}

bool settingIsTrue(const QString &name)
{
    const SettingValue *v = findSettingValue(name);
    if (!v || v->trueText.isEmpty())
        throw std::logic_error("no flag setting " + name.toStdString());
    return support::ReadRegString(v->name) == v->trueText;
}

} // namespace zv::mainwindow
