/*
 * Supplies the axis mapping, colours and clipping the decision charts draw with. A ChartMapping
 * takes its margins from the font in force when it is built, so the charts restore their font
 * first. A ChartClip limits drawing from its construction to its destruction, except between
 * release and hold.
 */
#include "reports/charts/chartcommon.h"

#include "support/mgraph.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>

namespace zv::reports::charts_detail {

ChartMapping::ChartMapping(platform::Canvas &Cv, const platform::CanvasRect &R, double xMin, double xMax, double yMin,
                           double yMax)
    : XMin(xMin), YMin(yMin)
{
    const int tw = Cv.textWidth(QStringLiteral("0000"));
    const int th = Cv.textHeight(QStringLiteral("0000"));
    // With a rectangle from 0 to 400, a label width of 40 and values from 4 to 6, the scale is 360
    // / 2 = 180, so 5 lands at 40 + 180 = 220.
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

void SetUpDareGraph(support::TMGraph &graph, platform::Canvas &Cv, const platform::CanvasRect &R)
{
    graph.ErVLine = true;
    graph.LineMode = true;
    graph.CrossStr = QStringLiteral("ダレ");
    graph.CrossStrPos = 1;
    // Works on the ranges and data the caller has already set; if it throws, LagCheck is not
    // reached.
    graph.SetRanges(Cv, R);
    graph.LagCheck = support::ReadRegString(QStringLiteral("FuchakuSiken_GraphType")) == QStringLiteral("2");
}

ChartClip::ChartClip(platform::Canvas &Cv, const platform::CanvasRect &R)
    : m_cv(Cv), m_hadClip(Cv.hasClip()), m_previous(Cv.clipRect())
{
    m_rect = R;
    // A rectangle from 100 to 500 under an earlier clip from 0 to 300 is narrowed to 100 to 300.
    if (m_hadClip) {
        m_rect.left = std::max(m_rect.left, m_previous.left);
        m_rect.top = std::max(m_rect.top, m_previous.top);
        m_rect.right = std::min(m_rect.right, m_previous.right);
        m_rect.bottom = std::min(m_rect.bottom, m_previous.bottom);
    }
    hold();
}

ChartClip::~ChartClip()
{
    release();
}

void ChartClip::release()
{
    // The earlier clip comes back rather than none, and a second call repeats the same result, as
    // when the destructor follows an explicit release.
    if (m_hadClip)
        m_cv.setClipRect(m_previous);
    else
        m_cv.removeClip();
}

void ChartClip::hold()
{
    m_cv.setClipRect(m_rect);
}

} // namespace zv::reports::charts_detail
