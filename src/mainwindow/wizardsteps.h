#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace zv::document {
class TLumivex;
}

// The forms of the design wizard, as the driver sees them: each step is a form shown
// modally for one showing, whose result says where to go (platform/modalresult.h: Ok
// the next button, Yes the back button, anything else ends the wizard).  The driver
// (PorousMainLogic::DataNyuryoku) does not know the forms; it asks a registry, in which
// the program registers one runner per form.  A runner creates its form, shows it
// modally, releases it and returns the result (mainwindow/forms/stepforms.h wraps a
// widget form into a runner).  A form without a runner ends the wizard as if it had
// been closed.
namespace zv::mainwindow {

// Steps 0 to 19.
inline constexpr int WizardStepCount = 20;
// The second permeability sheet, shown at step 12 instead of the first when the main
// window's CheckBox2 is ticked.
inline constexpr int SecondPermeabilityForm = 20;
// Runners are registered per form: the twenty steps and the second permeability sheet.
inline constexpr int WizardFormCount = 21;

// What a runner is told about the showing.
struct WizardStep {
    int number = 0; // the step, 0 to 19
    int form = 0;   // the form: the step's number, or SecondPermeabilityForm
    document::TLumivex *doc = nullptr;

    // Step 13: the Cantabro sheet is the low-temperature test (the form's Teion field
    // is set) and shows this caption.
    bool lowTemperature = false;
    QString caption; // empty: the form's own caption

    // Step 11: the Marshall sheet's check boxes "ノギス法で求める" (CheckBox1) and
    // "連続空隙率を求める" (CheckBox2) start from these values.
    std::optional<bool> caliperMethod;
    std::optional<bool> continuousVoids;

    // Run by the runner right after the form is created, before it is shown.
    std::function<void()> formCreated;
};

// Shows the form of a step and returns its modal result.
using StepRunner = std::function<int(const WizardStep &step)>;

class WizardSteps {
public:
    // An extra object kept alive while a step is shown; released when the last copy goes.
    using Companion = std::shared_ptr<void>;

    // Registers the runner of a form (0 to 20); an empty runner removes it.
    void setRunner(int form, StepRunner runner);
    bool hasRunner(int form) const;
    // Runs the form of the step: its runner's result, Cancel when it has none.
    int run(const WizardStep &step) const;

    // The Marshall steps 11 and 18 open a simulation that computes theoretical maximum
    // densities with the density and Cantabro step's form, so while they are shown a
    // fresh instance of that form has to exist: the factory creates it and the companion
    // it returns releases it.
    void setDensityCompanion(std::function<Companion()> factory) { m_densityCompanion = std::move(factory); }
    Companion makeDensityCompanion() const;

private:
    std::array<StepRunner, WizardFormCount> m_runners;
    std::function<Companion()> m_densityCompanion;
};

} // namespace zv::mainwindow
