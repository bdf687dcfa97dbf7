#pragma once

#include "ownpreview/prevx.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace zv::ownpreview {

// The own preview window without its widgets: its preview control, the page field
// with its up-down arrows, and what its buttons do.  forms::TfPrevgamen mirrors it.
class PrevgamenLogic {
public:
    explicit PrevgamenLogic(platform::TextMetrics metrics = platform::TextMetrics::Fonts);

    TPrevX PrevX1;

    // The page field's text and its up-down arrows (minimum 1, position 1).
    QString Edit1 = QStringLiteral("1");
    int UpDownMin = 1;
    int UpDownMax = 100;
    int UpDownPosition = 1;

    // What the report driver does before showing: the page field shows the page
    // shown and the arrows reach the last page.
    void preparePageSelector();

    // "+" and "--": the zoom by 20 steps (the control refuses beyond 25 to 200).
    void Button1Click();
    void Button2Click();
    // The page field changed (typed or by the arrows): the page of that number, 0 for
    // a text that is no whole number, which the control refuses.
    void Edit1Change(const QString &text);
    // The arrows: one step from the page in the page field (or, without a number there,
    // from their last position) within the minimum and maximum, written into the field.
    void UpDownClick(bool up);
    // "すべて印刷" and "このページを印刷"; EPrevError without a printer.
    void Button3Click();
    void Button4Click();

    // The mouse wheel over the window: the new vertical scroll position when the
    // pointer lies strictly inside the scroll box (pos in its client coordinates) and
    // its vertical bar is shown; otherwise nullopt and the event stays unhandled.
    static std::optional<int> wheelScroll(QPoint pos, QSize scrollBox, bool verticalBarVisible, bool down, int position,
                                          int increment);
};

} // namespace zv::ownpreview
