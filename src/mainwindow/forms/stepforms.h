#pragma once

#include "mainwindow/wizardsteps.h"

#include <QDialog>
#include <QObject>

#include <functional>
#include <memory>

// Step forms as runners of the wizard registry (mainwindow/wizardsteps.h).
namespace zv::mainwindow::forms {

// Creates the form of a step for one showing; it may read the step (the design, the
// presets of step 11, the low-temperature flag of step 13).
using StepFormFactory = std::function<std::unique_ptr<QDialog>(const WizardStep &step)>;

// Registers the form of a step: each showing creates the form with the factory, runs
// step.formCreated, gives it step.caption when there is one, shows it modally through
// platform::forms::showModal and deletes it afterwards, also when the showing threw.
void registerStepForm(WizardSteps &steps, int form, StepFormFactory factory);

// Registers the extra instance of the density and Cantabro step form that lives while a
// Marshall step (11, 18) is shown: the factory creates it, and it is deleted after the
// step.
void registerDensityCompanion(WizardSteps &steps, std::function<std::unique_ptr<QObject>()> factory);

} // namespace zv::mainwindow::forms
