#include "mainwindow/forms/programforms.h"

#include "document/masterdatafixture.h"
#include "mainwindow/forms/porousmainform.h"
#include "platform/forms/modalform.h"
#include "platform/modalresult.h"
#include "support/usersettings.h"

#include <gtest/gtest.h>

namespace {

using zv::mainwindow::forms::TfPorousMain;
using ProgramFormsTest = MasterDataTest;

// The program's forms are connected to the main window: the commands that open the
// settings, data-folder and print-selection forms have them, and the wizard runs through
// the steps whose forms exist (next on every one) until the first step without a form
// ends it.
TEST_F(ProgramFormsTest, CommandsAndWizardStepsReachTheirForms)
{
    zv::support::WriteRegString(QStringLiteral("RW58FilePath"), folder.path());
    TfPorousMain w;
    zv::mainwindow::forms::attachProgramForms(w);
    auto &logic = w.logic();
    EXPECT_TRUE(logic.hooks.environmentSettings);
    EXPECT_TRUE(logic.hooks.dataFolder);
    EXPECT_TRUE(logic.hooks.printSelection);
    EXPECT_TRUE(logic.hooks.handOver);

    int built = 0;
    while (built < zv::mainwindow::WizardStepCount && logic.steps().hasRunner(built))
        ++built;
    ASSERT_GE(built, 5);

    zv::platform::forms::ScriptedModals modals;
    for (int i = 0; i < built; ++i)
        modals.push(zv::platform::modalresult::Ok);
    w.show();
    logic.StartInput();
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(modals.shown().size(), built);
}

} // namespace
