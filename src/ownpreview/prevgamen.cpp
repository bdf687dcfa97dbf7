#include "ownpreview/prevgamen.h"

#include "platform/numberformat.h"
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
    // The arrows belong to the page field: they step from the number it holds (kept
    // within the page range), so after a typed page they go to its neighbour.  A field
    // without a whole number leaves them at their last position.
    const int last = std::max(UpDownMin, UpDownMax);
    int typed = 0;
    if (platform::TryStrToInt(Edit1, typed))
        UpDownPosition = std::clamp(typed, UpDownMin, last);
    const int next = std::clamp(UpDownPosition + (up ? 1 : -1), UpDownMin, last);
    if (next == UpDownPosition && Edit1 == QString::number(next))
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
    const bool inside = pos.x() > 0 && pos.x() < scrollBox.width() && pos.y() > 0 && pos.y() < scrollBox.height();
    if (!inside || !verticalBarVisible)
        return std::nullopt;
    return down ? position + increment : position - increment;
}

} // namespace zv::ownpreview
