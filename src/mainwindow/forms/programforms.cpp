/*
 * Plugs the program's forms into the main window. Commands of the window's logic reach their
 * dialogs through hooks, the database link and the simulations get their own callbacks, and the
 * wizard's step register gets a factory for each form. Apart from the installation calls, nothing
 * opens here: the lambdas run later and fetch the current design, session or combo text at that
 * moment. Hooks kept in the window's own logic may hold the plain window pointer, while the
 * database notice, kept outside it, uses a guarded one.
 */
#include "mainwindow/forms/programforms.h"

#include "labtests/forms/darekekkaform.h"
#include "labtests/forms/kantaburosikenform.h"
#include "labtests/forms/kantaburosikenkekkaform.h"
#include "labtests/forms/marshallsikenform.h"
#include "labtests/forms/simulationforms.h"
#include "labtests/forms/tousuisikenform.h"
#include "mainwindow/forms/datafolderforms.h"
#include "mainwindow/forms/environmentsettingsform.h"
#include "mainwindow/forms/porousmainform.h"
#include "mainwindow/forms/printselectionform.h"
#include "mainwindow/forms/savenoticeform.h"
#include "mainwindow/forms/simulation_hotbinform.h"
#include "mainwindow/forms/step0_chuoryudoform.h"
#include "mainwindow/forms/step10_setteiassitunaiform.h"
#include "mainwindow/forms/step1415_sikenkekkaforms.h"
#include "mainwindow/forms/step16_hotbinhaigoform.h"
#include "mainwindow/forms/step17_genbahaigohyoform.h"
#include "mainwindow/forms/step19_saisyugenbahaigohyoform.h"
#include "mainwindow/forms/step1_kotsuzaihaigouritsuform.h"
#include "mainwindow/forms/step23_densitymodifierforms.h"
#include "mainwindow/forms/step6_soukanzuform.h"
#include "mainwindow/forms/step7_koudanketteihaigoform.h"
#include "mainwindow/forms/step89_ketteihaigoforms.h"
#include "mainwindow/forms/stepforms.h"
#include "mainwindow/porousmain.h"
#include "platform/forms/windowsystem.h"
#include "qclink/fbclient.h"
#include "qclink/forms/gozaidefform.h"
#include "qclink/qcgozaidef.h"
#include "reports/forms/printersetform.h"

#include <QApplication>
#include <QPointer>
#include <QStatusBar>

#include <memory>

namespace zv::mainwindow::forms {

namespace {

// A step form created without arguments for each showing.
template <class Form> void registerStep(WizardSteps &steps, int form)
{
    // The factory ignores the WizardStep, so this suits only forms that need nothing from the
    // driver; Form must be default constructible. Steps that take presets, a caption or extra
    // wiring call registerStepForm directly below.
    registerStepForm(steps, form, [](const WizardStep &) { return std::make_unique<Form>(); });
}

} // namespace

// The window must be fully built, since its logic, hooks and step register are filled in place.
void attachProgramForms(TfPorousMain &window)
{
    PorousMainLogic &logic = window.logic();
    QWidget *const mainWindow = &window;

    // The design is asked for when the command runs, not when the hook is set, so a design
    // replaced in the meantime is the one edited.
    logic.hooks.environmentSettings = [mainWindow](PorousMainLogic &main) {
        runEnvironmentSettings(&main.CurrentDoc(), mainWindow);
    };
    logic.hooks.dataFolder = [mainWindow](PorousMainLogic &) { chooseDataFolder(mainWindow); };
    logic.hooks.printSelection = [mainWindow](PorousMainLogic &main) { runPrintSelection(main.session(), mainWindow); };
    // "印刷": the print settings, then the report previewed or printed on the printers
    // of Qt's printer support.
    reports::forms::installQtPrinterSystem();
    // Capturing the window by reference is sound because the hook is a member of the logic that
    // the window itself owns. Two callbacks go along: one opens the modal save notice, the other
    // puts the text it is given into the window's status bar.
    logic.hooks.print = [mainWindow, &window](PorousMainLogic &main) {
        reports::forms::runPrintCommand(
            main.CurrentDoc(), main.PrintCheck(), main.Glyph, mainWindow, [mainWindow] { showSaveNotice(mainWindow); },
            [&window](const QString &printed) { window.showNotice(printed); });
    };
    logic.hooks.beep = [] { QApplication::beep(); };
    logic.hooks.handOver = [mainWindow](PorousMainLogic &main) {
        qclink::forms::runHandOverCommand(main.comboText(1), mainWindow);
    };
    // The notice shows over the registration form that writes the mix.
    qclink::setSavingNotice([] { showSaveNotice(QApplication::activeWindow()); });
    // The first attachment of a run starts the database engine (about a second): told in
    // the status bar, drawn and passed to the display before the thread blocks.
    qclink::setFirstAttachmentNotice([window = QPointer<TfPorousMain>(&window)](bool starting) {
        if (!window)
            return;
        window->showNotice(starting ? QStringLiteral("データベースを準備しています。最初の接続には時間がかかります…")
                                    : QString());
        if (starting) {
            // repaint() draws at once, whereas update() would only queue a paint event that cannot
            // be handled while the thread is blocked. The second call of the callback, with
            // starting false, needs no such push because the event loop runs again afterwards.
            window->statusBar()->repaint();
            platform::forms::passWindowSystemChanges();
        }
    });
    labtests::forms::installSimulations();

    // The number given with each form is the key under which the driver finds it, so it has to
    // match the step and not merely the order of these lines.
    WizardSteps &steps = logic.steps();
    registerStep<TfChuoRyudo>(steps, 0);
    registerStep<TfKotsuzaiHaigouritsu>(steps, 1);
    registerStep<TfSaiyoMitsudo>(steps, 2);
    registerStep<TfKaishitsuzaiKonnyuritsu>(steps, 3);
    registerStep<labtests::forms::TfDareKekka>(steps, 4);
    registerStep<labtests::forms::TFormHaisuiseiKantaburoSikenKekka>(steps, 5);
    registerStep<TFormHaisuiseiDareKantaburoSoukanzu>(steps, 6);
    registerStep<TFormHaisuiseiKoudanKetteiHaigo>(steps, 7);
    registerStep<TFormHaisuiseiKetteiHaigo>(steps, 8);
    registerStep<TFormHaisuiseiSaiyohaigoritu>(steps, 9);
    registerStep<TFormHaisuiseiSetteiAsSitunai>(steps, 10);
    // Step 11 starts its check boxes "ノギス法で求める" and "連続空隙率を求める" from the
    // driver's presets (the design's flags).
    registerStepForm(steps, 11, [](const WizardStep &step) {
        auto form = std::make_unique<labtests::forms::TFormHaisuiseiMrsSetteiAs>();
        // The test asks whether a preset is there, not what it holds: a preset of false still
        // calls setCheckBox1(false), while an absent one leaves the form's own initial state.
        if (step.caliperMethod)
            form->logic().setCheckBox1(*step.caliperMethod);
        if (step.continuousVoids)
            form->logic().setCheckBox2(*step.continuousVoids);
        return form;
    });
    registerStep<labtests::forms::TFormHaisuiseiTousuiSiken>(steps, 12);
    // A second form for the permeability test, filed under its own constant beside step 12 instead
    // of replacing it.
    registerStep<labtests::forms::TfHaisuiseiTousuiSiken2>(steps, SecondPermeabilityForm);
    // Step 13 is the Cantabro sheet of the decided mix, the low-temperature test when the
    // design has one.
    registerStepForm(steps, 13, [](const WizardStep &step) {
        auto form = std::make_unique<labtests::forms::TFormHaisuiseiKantaburoSiken>();
        form->logic().Teion = step.lowTemperature;
        // An empty caption keeps the one the form was built with.
        if (!step.caption.isEmpty())
            form->logic().setCaption(step.caption);
        return form;
    });
    registerStep<TFormHaisuiseiSikenKekkaSonota>(steps, 14);
    registerStep<TFormHaisuiseiSikenKekkaMatome>(steps, 15);
    registerStepForm(steps, 16, [](const WizardStep &) {
        auto form = std::make_unique<TFormHaisuiseiHotbinHaigo>();
        // Each showing creates a new form, so the simulation has to be attached to each one here;
        // attaching it once at start would not reach later forms.
        attachHotBinSimulation(*form);
        return form;
    });
    registerStep<TFormHaisuiseiGenbaHaigoHyo>(steps, 17);
    registerStep<labtests::forms::TFormHaisuiseiMrsPlant>(steps, 18);
    registerStep<TFormHaisuiseiSaisyuGenbaHaigoHyo>(steps, 19);
}

} // namespace zv::mainwindow::forms
