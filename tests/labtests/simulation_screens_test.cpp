/*
 * Drives one design through the lab-test sheets, opens the simulation forms from them by button or
 * command, and saves a PNG of each window. The fixture registers the simulations and sets the
 * session before the body runs, then undoes both, because that state is shared by the whole
 * process. Checks cover only that a window was found, grabbed and saved; what the pictures show is
 * not compared with anything.
 */
#include "labtests/forms/simulationforms.h"

#include "document/designsession.h"
#include "harness/testenv.h"
#include "labtestdesign.h"
#include "labtests/forms/dareshikenform.h"
#include "labtests/forms/kantaburosikenform.h"
#include "labtests/forms/kantaburosikenkekkaform.h"
#include "labtests/forms/marshallsikenform.h"
#include "labtests/forms/mitudosikenform.h"
#include "labtests/forms/tousuisikenform.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "simulation_fixture.h"

#include <QApplication>
#include <QPushButton>

// Pictures of the sheets and simulation forms as shown, for a person to look at (run
// with QT_QPA_PLATFORM=offscreen:configfile=... to take them on a screen of a given size).
namespace {

using zv::document::TLumivex;

// The click that opens a form hands back no pointer, so the form is looked up by type among the
// top-level widgets. Hidden ones are skipped; with two visible forms of one type, either could be
// returned.
template <class Form> Form *shownForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

void shoot(QWidget *w, const char *name)
{
    // A fatal assertion leaves only this helper, so after a missing form the test goes on to the
    // remaining pictures.
    ASSERT_NE(w, nullptr) << name;
    // Lets pending layout and paint events run, so that the grab shows the settled window.
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull()) << name;
    EXPECT_TRUE(shot.save(zv::testing::artifactPath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}

class SimulationScreensTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        zv::labtests::forms::installSimulations();
        // With a mixture name the target form loads or creates that mixture's settings file;
        // without one its cells would stay empty.
        zv::document::session().mixtureName = QStringLiteral("ABC");
    }
    void TearDown() override
    {
        zv::labtests::forms::releaseSimulationForms();
        zv::labtests::setDensitySheetSimulations(nullptr);
        zv::labtests::setMarshallSheetSimulations(nullptr);
        zv::labtests::setCantabroSheetSimulation(nullptr);
        zv::labtests::forms::TFormHaisuiseiTousuiSiken::setSimulationFactory(nullptr);
        // The design is a local of the test body and is already destroyed here, so the session
        // must not keep its address.
        zv::document::session().CurrentDoc = nullptr;
        SimulationTest::TearDown();
    }
};

TEST_F(SimulationScreensTest, SheetsAndSimulationForms)
{
    TLumivex doc = labTestDesign();
    zv::document::session().CurrentDoc = &doc;
    {
        zv::labtests::forms::TFormHaisuiseiMitudoSiken sheet(&doc);
        sheet.logic().Open(0);
        // Set before show(), since Qt does not apply a changed modality to a window already
        // visible.
        sheet.setWindowModality(Qt::ApplicationModal);
        sheet.show();
        shoot(&sheet, "density-sheet");
        // click() runs the handler before it returns, so the form can be looked up on the next
        // line.
        sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        shoot(shownForm<zv::labtests::forms::TFormHaisuiseiMrsSim>(), "sim-marshall-range");
        sheet.findChild<QPushButton *>(QStringLiteral("BitBtn5"))->click();
        shoot(shownForm<zv::labtests::forms::TfMrsSim2>(), "sim-target");
        sheet.close();
    }
    {
        zv::labtests::forms::TFormHaisuiseiKantaburoSiken sheet(&doc);
        sheet.logic().FormClear();
        sheet.logic().RadioGroup1 = 1;
        sheet.show();
        sheet.logic().simulationCommand();
        shoot(shownForm<zv::labtests::forms::TFormHaisuiseiKantaburoSikenSim>(), "sim-cantabro");
        sheet.close();
    }
    {
        zv::labtests::forms::TFormHaisuiseiTousuiSiken sheet;
        sheet.show();
        sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        shoot(shownForm<zv::labtests::forms::TFormHaisuiseiTousuiSikenSim>(), "sim-permeability");
        sheet.close();
    }
    {
        zv::labtests::forms::TfDareShiken sheet;
        sheet.show();
        shoot(&sheet, "draindown-sheet");
        sheet.close();
    }
    {
        zv::labtests::forms::TFormHaisuiseiKantaburoSikenKekka step(&doc);
        step.show();
        shoot(&step, "step5-results");
        step.close();
    }
    // Step 18 with the plant's factor, and with none set.
    auto &rec = doc.IHaigosekkei;
    rec.SekkeiAsRyo = QStringLiteral("5.0");
    rec.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    rec.Mrs_Nogisu = true;
    // The pairs cover a closed range, a single value, and ranges open above and below.
    rec.Mrs_KongoOndo = {QStringLiteral("165_175"), QStringLiteral("170")};
    rec.Mrs_SimeOndo = {QStringLiteral("150_"), QStringLiteral("_160")};
    for (int j = 0; j < 3; ++j) {
        auto &page = rec.Mrs_Data[5];
        page.HeikinAtsu[j] = QStringLiteral("6.35");
        page.KuChu[j] = QStringLiteral("1020.5");
        page.SuiChu[j] = QStringLiteral("10.16");
        // Readings 176, 177 and 178 are the only values that differ between specimens; times the
        // factor 0.04 they give 7.04, 7.08 and 7.12.
        page.Rikikei[j] = QString::number(176 + j);
        page.Fllow[j] = QStringLiteral("30");
    }
    // Computed as "再計算" does: shown, the sheet computes only what follows from the
    // binder density and the factor.  Last with neither of them set.
    const struct {
        const char *factor;
        const char *density;
        const char *name;
    } shots[] = {
        {"0.04", "1.03", "step18-marshall"},
        {"", "1.03", "step18-marshall-no-factor"},
        {"", "", "step18-marshall-no-factor-no-density"},
    };
    for (const auto &shot : shots) {
        doc.Plant.Rikikei = QString::fromLatin1(shot.factor);
        // This cell holds the binder density. Both values are stored before the form is built, and
        // each pass builds a new form, so no result carries over.
        doc.Asfalt.Shikenchi[0][8] = QString::fromLatin1(shot.density);
        zv::labtests::forms::TFormHaisuiseiMrsPlant step(&doc, nullptr);
        step.show();
        step.logic().recalcCommand();
        shoot(&step, shot.name);
        step.close();
    }
}

} // namespace
