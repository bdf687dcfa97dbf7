/*
 * Runs the main window through step 18, step 11 and step 18 again, with a script standing in for
 * the user at each modal form. The first script types one specimen, and the last finds it
 * unchanged after step 11 has switched the caliper choice on. All three visits work on the one
 * open design, so what a step leaves there is what the next one meets. At the end the design is
 * read into a separate object to compare what was stored.
 */
#include "mainwindowfixture.h"

#include "document/designsession.h"
#include "harness/gridtyping.h"
#include "labtests/forms/marshallsikenform.h"
#include "mainwindow/forms/stepforms.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::TImrsData;
using zv::document::TLumivex;
using zv::mainwindow::WizardStep;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;

using MarshallSidePanelTest = MainWindowTest;

// The activation event is sent directly, so its handlers have run by the time this returns,
// whether or not the platform really activates the window.
void activate(QDialog &dialog)
{
    dialog.show();
    QCoreApplication::processEvents();
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&dialog, &event);
}

StringGridView &grid(QDialog &dialog)
{
    return *dialog.findChild<StringGridView *>(QStringLiteral("SS1"));
}

// The click runs its directly connected slots before returning, so a caller can check the grid or
// the dialog's result on the next line.
void click(QDialog &dialog, const char *button)
{
    dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

// The side panel's step buttons open step 18 before step 11.  A plant page typed there
// by weighing in water, while the design's caliper choice is off, is reached again after
// step 11's "次へ＞" has set the choice: step 18 shows it by weighing in water and says
// so, "再計算" and "次へ＞" keep its masses, volume and density, and the saved design
// holds them.
TEST_F(MarshallSidePanelTest, PlantPageWeighedInWaterKeepsItsMassesAfterStep11)
{
    using namespace zv::labtests::forms;
    zv::mainwindow::forms::registerStepForm(main->steps(), 11, [](const WizardStep &step) {
        auto form = std::make_unique<TFormHaisuiseiMrsSetteiAs>();
        // An optional the step leaves unset does not touch the form's own check box state.
        if (step.caliperMethod)
            form->logic().setCheckBox1(*step.caliperMethod);
        if (step.continuousVoids)
            form->logic().setCheckBox2(*step.continuousVoids);
        return form;
    });
    zv::mainwindow::forms::registerStepForm(
        main->steps(), 18, [](const WizardStep &) { return std::make_unique<TFormHaisuiseiMrsPlant>(); });
    writePlant(QStringLiteral("標準"), true);
    const QString name = QStringLiteral("プラント先の設計");
    {
        TLumivex design;
        design.Clear();
        design.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
        design.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
        design.IHaigosekkei.Mrs_Nogisu = false;
        design.PutData(name);
    }
    ASSERT_TRUE(main->chooseName(name));
    // The step forms work on the program's open design.
    struct OpenDesign {
        // Declared after the window's design exists and destroyed before TearDown releases it, so
        // the session pointer is cleared even when an assertion ends the test early.
        explicit OpenDesign(TLumivex &d) { zv::document::session().CurrentDoc = &d; }
        ~OpenDesign() { zv::document::session().CurrentDoc = nullptr; }
    } open(doc());

    // Volume is surface-dry mass less mass in water, 1100.3 - 580.0 = 520.3; density is mass in
    // air over volume, 1100.0 / 520.3 = 2.114.
    const auto expectMasses = [](const StringGrid &g) {
        EXPECT_EQ(g.cell(5, 4), QStringLiteral("580.0"));
        EXPECT_EQ(g.cell(6, 4), QStringLiteral("1100.3"));
        EXPECT_EQ(g.cell(7, 4), QStringLiteral("520.3"));
        EXPECT_EQ(g.cell(8, 4), QStringLiteral("2.114"));
    };
    zv::platform::ScriptedDialogs dialogs; // what the sheets tell has only an OK button
    ScriptedModals modals;
    // Scripts are used in the order pushed, one per form opened, so they must follow the
    // StartInputAt calls below.
    modals.push([&expectMasses](QDialog &dialog) {
        activate(dialog);
        StringGridView &view = grid(dialog);
        EXPECT_EQ(view.grid().cell(5, 1), QStringLiteral("水中\r\n重量"));
        // Only columns 3 to 6 are typed; the volume and density in columns 7 and 8 come from the
        // form.
        gridtyping::typeAndEnter(view, 3, 4, QStringLiteral("6.35"));
        gridtyping::typeAndEnter(view, 4, 4, QStringLiteral("1100.0"));
        gridtyping::typeAndEnter(view, 5, 4, QStringLiteral("580.0"));
        gridtyping::typeAndEnter(view, 6, 4, QStringLiteral("1100.3"));
        expectMasses(view.grid());
        click(dialog, "BitBtn1");
        return dialog.result();
    });
    modals.push(ScriptedModals::clickButton(QStringLiteral("BitBtn1"))); // step 11, nothing typed
    modals.push([&expectMasses](QDialog &dialog) {
        activate(dialog);
        const StringGrid &g = grid(dialog).grid();
        EXPECT_EQ(g.cell(5, 1), QStringLiteral("水中\r\n重量"));
        EXPECT_EQ(g.cell(6, 1), QStringLiteral("表乾\r\n重量"));
        const QString notice = dialog.findChild<QLabel *>(QStringLiteral("FactorNotice"))->text();
        EXPECT_TRUE(notice.contains(QStringLiteral("水中重量で容積を求めて表示・計算します"))) << notice.toStdString();
        expectMasses(g);
        // Masses are compared before and after this click, which separates a loss on opening the
        // page from one on recalculating.
        click(dialog, "BitBtn4");
        expectMasses(g);
        click(dialog, "BitBtn1");
        return dialog.result();
    });

    main->StartInputAt(18);
    // The premise of the test: the choice is still off after the first visit, so step 11 is what
    // turns it on.
    EXPECT_FALSE(doc().IHaigosekkei.Mrs_Nogisu);
    main->StartInputAt(11);
    EXPECT_TRUE(doc().IHaigosekkei.Mrs_Nogisu);
    main->StartInputAt(18);
    // Expectations inside a script that never ran could not fail, so none may be left over.
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(modals.shown(),
              (QStringList{"FormHaisuiseiMrsPlant", "FormHaisuiseiMrsSetteiAs", "FormHaisuiseiMrsPlant"}));

    // A fresh object filled by name shows what was saved, not what the window still holds in
    // memory.
    TLumivex saved;
    saved.setGozaiName(name);
    const TImrsData &page = saved.IHaigosekkei.Mrs_Data[5];
    EXPECT_EQ(page.KuChu[0], QStringLiteral("1100.0"));
    EXPECT_EQ(page.SuiChu[0], QStringLiteral("580.0"));
    EXPECT_EQ(page.Hyokan[0], QStringLiteral("1100.3"));
    EXPECT_EQ(page.Yoseki[0], QStringLiteral("520.3"));
    EXPECT_EQ(page.Jitsumitsu[0], QStringLiteral("2.114"));
    // With a single specimen the mean equals that specimen's density.
    EXPECT_EQ(page.HeikinMitsudo, QStringLiteral("2.114"));
    EXPECT_TRUE(saved.IHaigosekkei.Mrs_Nogisu);
}

} // namespace
