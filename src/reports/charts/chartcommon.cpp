#include "reports/charts/chartcommon.h"

#include "support/textvalues.h"
#include "support/usersettings.h"

namespace zv::reports::charts_detail {

ChartMapping::ChartMapping(platform::Canvas &Cv, const platform::CanvasRect &R, double xMin, double xMax, double yMin,
                           double yMax)
    : XMin(xMin), YMin(yMin)
{
    const int tw = Cv.textWidth(QStringLiteral("0000"));
    const int th = Cv.textHeight(QStringLiteral("0000"));
    XScale = xMax == xMin ? 10000.0 : (double(R.right) - R.left - tw) / (xMax - xMin);
    YScale = yMax == yMin ? 10000.0 : (double(R.bottom) - R.top - th) / (yMax - yMin);
    Left = R.left + tw;
    Bottom = R.bottom - th;
}

platform::BgrColor SettingColor(const QString &name, platform::BgrColor fallback)
{
    const QString text = support::ReadRegString(name);
    if (text.isEmpty())
        return fallback;
    return platform::bgrFromInt(support::SafeStrToInt(text));
}

platform::BgrColor KahouColor()
{
    return SettingColor(QStringLiteral("HaisuiseiKoudan_GColor_Kahou"), platform::clPurple);
}

platform::BgrColor ChuouColor()
{
    return SettingColor(QStringLiteral("HaisuiseiKoudan_GColor_Chuou"), platform::clBlue);
}

platform::BgrColor JouhouColor()
{
    return SettingColor(QStringLiteral("HaisuiseiKoudan_GColor_Jouhou"), platform::clGreen);
}

void Circle(platform::Canvas &Cv, int x, int y, int hw)
{
    Cv.ellipse(x - hw, y - hw, x + hw, y + hw);
}

} // namespace zv::reports::charts_detail
