#include "ownpreview/prevgamen.h"

#include "support/textvalues.h"

#include <algorithm>

namespace zv::ownpreview {

PrevgamenLogic::PrevgamenLogic(platform::TextMetrics metrics) : PrevX1(metrics)
{
    PrevX1.SetZoomScale(70);
}

void PrevgamenLogic::preparePageSelector()
{
    Edit1Change(QString::number(PrevX1.PageNumber()));
    UpDownMax = PrevX1.PageCount();
    UpDownPosition = std::clamp(PrevX1.PageNumber(), UpDownMin, std::max(UpDownMin, UpDownMax));
}

void PrevgamenLogic::Button1Click()
{
    PrevX1.SetZoomScale(PrevX1.ZoomScale() + 20);
}

void PrevgamenLogic::Button2Click()
{
    PrevX1.SetZoomScale(PrevX1.ZoomScale() - 20);
}

void PrevgamenLogic::Edit1Change(const QString &text)
{
    Edit1 = text;
    PrevX1.SetPageNumber(support::SafeStrToInt(text));
}

void PrevgamenLogic::UpDownClick(bool up)
{
    const int next = std::clamp(UpDownPosition + (up ? 1 : -1), UpDownMin, std::max(UpDownMin, UpDownMax));
    if (next == UpDownPosition)
        return;
    UpDownPosition = next;
    Edit1Change(QString::number(next));
}

void PrevgamenLogic::Button3Click()
{
    PrevX1.SetFromPage(1);
    PrevX1.SetToPage(PrevX1.PageCount());
    PrevX1.Print();
}

void PrevgamenLogic::Button4Click()
{
    PrevX1.SetFromPage(PrevX1.PageNumber());
    PrevX1.SetToPage(PrevX1.PageNumber());
    PrevX1.Print();
}

std::optional<int> PrevgamenLogic::wheelScroll(QPoint pos, QSize scrollBox, bool verticalBarVisible, bool down,
                                               int position, int increment)
{
    const bool inside =
        pos.x() > 0 && pos.x() < scrollBox.width() && pos.y() > 0 && pos.y() < scrollBox.height();
    if (!inside || !verticalBarVisible)
        return std::nullopt;
    return down ? position + increment : position - increment;
}

} // namespace zv::ownpreview
