/*
 * Keeps one runner per form number and hands a step to the one registered for its form, without
 * knowing any form itself.
 */
#include "mainwindow/wizardsteps.h"

#include "platform/modalresult.h"

namespace zv::mainwindow {

void WizardSteps::setRunner(int form, StepRunner runner)
{
    if (form < 0 || form >= WizardFormCount)
        return;
    m_runners[static_cast<size_t>(form)] = std::move(runner);
}

bool WizardSteps::hasRunner(int form) const
{
    return form >= 0 && form < WizardFormCount && m_runners[static_cast<size_t>(form)];
}

int WizardSteps::run(const WizardStep &step) const
{
    // hasRunner also checks the range before the array is indexed, so form 21 gives Cancel as
    // well.
    if (!hasRunner(step.form))
        return platform::modalresult::Cancel;
    return m_runners[static_cast<size_t>(step.form)](step);
}

WizardSteps::Companion WizardSteps::makeDensityCompanion() const
{
    return m_densityCompanion ? m_densityCompanion() : Companion();
}

} // namespace zv::mainwindow
