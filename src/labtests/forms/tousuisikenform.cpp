/*
 * Builds the two permeability sheets on a shared base form, giving each its own logic object and
 * the address of a file-level simulation factory. The setters replace those factories for the
 * whole program, not for one sheet. Edits flow from widget to logic, and refresh() carries values
 * back.
 */
#include "labtests/forms/tousuisikenform.h"

#include "platform/forms/stringgridview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace zv::labtests::forms {

namespace {

PermeabilitySimulationFactory g_simulation;
PermeabilitySimulationFactory g_simulation2;

} // namespace

TFormHaisuiseiTousuiSiken::TFormHaisuiseiTousuiSiken(QWidget *parent)
    : PermeabilitySheetForm(std::make_unique<TousuiSikenLogic>(), &g_simulation, parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiTousuiSiken"));
    setWindowTitle(QStringLiteral("排水性アスファルト混合物の透水試験"));
    resize(560, 520);

    m_upDown1 = new QSpinBox(this);
    m_upDown1->setObjectName(QStringLiteral("UpDown1"));
    m_upDown1->setRange(1, 2);
    m_upDown1->setSingleStep(1);
    // Both inserts go before the row's last item: with 3 items the label lands at index 2, the box
    // at 3, and the last item moves to 4.
    headerRow()->insertWidget(headerRow()->count() - 1, new QLabel(QStringLiteral("断面積桁数"), this));
    headerRow()->insertWidget(headerRow()->count() - 1, m_upDown1);

    connect(m_upDown1, &QSpinBox::valueChanged, this, [this](int value) {
        // setValue() in refresh() also emits valueChanged; this test keeps such changes from being
        // written back to the logic.
        if (!refreshing())
            logic().setUpDown1(value);
    });
    // Must follow the creation of m_upDown1, which refresh() dereferences.
    refresh();
}

TFormHaisuiseiTousuiSiken::~TFormHaisuiseiTousuiSiken() = default;

void TFormHaisuiseiTousuiSiken::setSimulationFactory(PermeabilitySimulationFactory factory)
{
    g_simulation = std::move(factory);
}

void TFormHaisuiseiTousuiSiken::refresh()
{
    PermeabilitySheetForm::refresh();
    setRefreshing(true);
    // The box clamps to 1 to 2, so a stored 0 would show as 1 while the logic keeps 0.
    m_upDown1->setValue(logic().UpDown1());
    setRefreshing(false);
}

TfHaisuiseiTousuiSiken2::TfHaisuiseiTousuiSiken2(QWidget *parent)
    : PermeabilitySheetForm(std::make_unique<TousuiSiken2Logic>(), &g_simulation2, parent)
{
    setObjectName(QStringLiteral("fHaisuiseiTousuiSiken2"));
    setWindowTitle(QStringLiteral("透水性アスファルト混合物の透水試験"));
    resize(720, 720);
    SS1View().setEnterMovesDown(true);
    refresh();
}

TfHaisuiseiTousuiSiken2::~TfHaisuiseiTousuiSiken2() = default;

void TfHaisuiseiTousuiSiken2::setSimulationFactory(PermeabilitySimulationFactory factory)
{
    g_simulation2 = std::move(factory);
}

} // namespace zv::labtests::forms
