/*
 * Wraps form and companion factories in closures kept by the wizard registry, so nothing is built
 * until a step asks for it.
 */
#include "mainwindow/forms/stepforms.h"

#include "platform/forms/modalform.h"

namespace zv::mainwindow::forms {

void registerStepForm(WizardSteps &steps, int form, StepFormFactory factory)
{
    if (!factory) {
        steps.setRunner(form, {});
        return;
    }
    steps.setRunner(form, [factory = std::move(factory)](const WizardStep &step) {
        const std::unique_ptr<QDialog> dialog = factory(step);
        if (!dialog)
            return static_cast<int>(platform::modalresult::Cancel);
        // Called once the form exists but before it shows: step 13 sets Yousiki back to 1 here.
        if (step.formCreated)
            step.formCreated();
        if (!step.caption.isEmpty())
            dialog->setWindowTitle(step.caption);
        return platform::forms::showModal(*dialog);
    });
}

void registerDensityCompanion(WizardSteps &steps, std::function<std::unique_ptr<QObject>()> factory)
{
    if (!factory) {
        steps.setDensityCompanion({});
        return;
    }
    steps.setDensityCompanion([factory = std::move(factory)]() -> WizardSteps::Companion {
        // The deleter casts back to QObject, the type released, whose virtual destructor destroys
        // the whole companion.
        return WizardSteps::Companion(factory().release(), [](void *p) { delete static_cast<QObject *>(p); });
    });
}

} // namespace zv::mainwindow::forms
