#pragma once

#include "labtests/sheetgraph.h"
#include "support/forms/mgraphwidget.h"

namespace zv::labtests::forms {

// A sheet's on-screen graph as its logic sees it.
class WidgetSheetGraph : public SheetGraph {
public:
    explicit WidgetSheetGraph(support::forms::TMGraphWidget &widget) : m_widget(widget) {}

    support::TMGraph &graph() override { return m_widget; }
    platform::Canvas &canvas() override { return m_widget.Canvas(); }
    platform::CanvasRect clientRect() override { return m_widget.ClientRect(); }

private:
    support::forms::TMGraphWidget &m_widget;
};

} // namespace zv::labtests::forms
