#include "mainwindowfixture.h"

#include "mainwindow/forms/stepforms.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/forms/modalform.h"
#include "platform/modalresult.h"
#include "support/usersettings.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::document;
using zv::mainwindow::SecondPermeabilityForm;
using zv::mainwindow::WizardStep;
using zv::mainwindow::WizardSteps;

class WizardTest : public MainWindowTest {
protected:
    // Every form answers from `script` (Cancel when it runs out) and is recorded.
    void registerAll()
    {
        for (int form = 0; form <= SecondPermeabilityForm; ++form) {
            main->steps().setRunner(form, [this](const WizardStep &step) {
                shown.push_back(step.form);
                if (onStep)
                    onStep(step);
                if (script.empty())
                    return mr::Cancel;
                const int result = script.front();
                script.erase(script.begin());
                return result;
            });
        }
    }

    // The design as saved under `name`, or nothing.
    std::optional<TLumivex> saved(const QString &name)
    {
        if (!QFile::exists(file(name + QStringLiteral(".KGoz"))))
            return std::nullopt;
        TLumivex d;
        d.setGozaiName(name);
        return d;
    }

    std::vector<int> script;
    std::vector<int> shown;
    std::function<void(const WizardStep &)> onStep;
};

// One call of the driver: next goes on, back goes back (from step 19 to 17 without the
// low-temperature test), anything else ends; a step out of range shows nothing.
TEST_F(WizardTest, Navigation)
{
    registerAll();
    struct Case {
        int n;
        int result;
        bool teion;
        bool more;
        int after;
    };
    const Case cases[] = {
        {0, mr::Ok, false, true, 1},      {0, mr::Yes, false, true, -1},  {5, mr::Yes, false, true, 4},
        {17, mr::Ok, false, true, 18},    {18, mr::Yes, false, true, 17}, {19, mr::Ok, false, true, 20},
        {19, mr::Yes, true, true, 18},    {19, mr::Yes, false, true, 17}, {7, mr::Cancel, false, false, 7},
        {12, mr::None, false, false, 12}, {3, mr::No, false, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.n << " result " << c.result << " teion " << c.teion);
        doc().Teion = c.teion;
        script = {c.result};
        shown.clear();
        int n = c.n;
        EXPECT_EQ(main->DataNyuryoku(n), c.more);
        EXPECT_EQ(n, c.after);
        EXPECT_EQ(shown, std::vector<int>{c.n});
    }
    for (int outside : {-1, 20, 1000}) {
        shown.clear();
        int n = outside;
        EXPECT_FALSE(main->DataNyuryoku(n));
        EXPECT_EQ(n, outside);
        EXPECT_TRUE(shown.empty());
    }
}

// The extra work of single steps: CheckBox2 picks the second permeability sheet at step
// 12 only; step 13 runs the Cantabro sheet as the low-temperature test, captioned by
// the design's flag, and leaves Yousiki 1 however it is closed; step 11 presets the
// Marshall sheet's check boxes; steps 11 and 18 keep the density step's companion alive
// while shown.
TEST_F(WizardTest, ExtraWorkOfSingleSteps)
{
    registerAll();
    int companions = 0;
    main->steps().setDensityCompanion([&companions]() -> WizardSteps::Companion {
        ++companions;
        return WizardSteps::Companion(&companions, [](void *p) { --*static_cast<int *>(p); });
    });
    std::vector<std::pair<int, int>> alive; // step, companions while shown
    std::optional<WizardStep> last;
    onStep = [&](const WizardStep &step) {
        alive.emplace_back(step.number, companions);
        last = step;
        if (step.number == 13) {
            // The form resets the record when it is created; the driver sets it again.
            doc().IHaigosekkei.TeionKantaburoSiken.Yousiki = 0;
            step.formCreated();
        }
    };

    main->setCheckBox2(true);
    for (int n : {11, 12, 13, 18}) {
        int m = n;
        script = {mr::Cancel};
        main->DataNyuryoku(m);
    }
    EXPECT_EQ(shown, (std::vector<int>{11, SecondPermeabilityForm, 13, 18}));
    EXPECT_EQ(alive, (std::vector<std::pair<int, int>>{{11, 1}, {12, 0}, {13, 0}, {18, 1}}));
    EXPECT_EQ(companions, 0);
    main->setCheckBox2(false);
    shown.clear();
    int twelve = 12;
    main->DataNyuryoku(twelve);
    EXPECT_EQ(shown, std::vector<int>{12});

    doc().IHaigosekkei.Mrs_Nogisu = true;
    doc().IHaigosekkei.Mrs_Renzoku = false;
    int eleven = 11;
    main->DataNyuryoku(eleven);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->caliperMethod, std::optional<bool>(true));
    EXPECT_EQ(last->continuousVoids, std::optional<bool>(false));
    EXPECT_FALSE(last->lowTemperature);

    for (bool teion : {true, false}) {
        doc().Teion = teion;
        doc().IHaigosekkei.TeionKantaburoSiken.Yousiki = 0;
        onStep = [&](const WizardStep &step) { last = step; };
        int thirteen = 13;
        main->DataNyuryoku(thirteen);
        EXPECT_TRUE(last->lowTemperature);
        EXPECT_EQ(last->caption, teion ? QStringLiteral("低温カンタブロ試験") : QStringLiteral("カンタブロ試験"));
        EXPECT_EQ(doc().IHaigosekkei.TeionKantaburoSiken.Yousiki, 1);
    }
}

// A step button saves the design under the name box before the first step and after
// every step, also after the one that closed the wizard; "入力" starts at step 0 and
// saves nothing.  Both take the window's inputs into the design first.
TEST_F(WizardTest, SavingRuns)
{
    registerAll();
    main->setComboText(1, QStringLiteral("排水13"));
    main->setEditText(1, QStringLiteral("入力前"));
    std::vector<QString> seen; // the saved print name when each step is shown
    onStep = [&](const WizardStep &step) {
        const std::optional<TLumivex> d = saved(QStringLiteral("排水13"));
        seen.push_back(d ? d->PrintName : QStringLiteral("no file"));
        doc().PrintName = QStringLiteral("step %1").arg(step.number);
    };
    script = {mr::Ok, mr::Yes, mr::Ok};
    main->StartInputAt(6);
    EXPECT_EQ(shown, (std::vector<int>{6, 7, 6, 7}));
    EXPECT_EQ(seen, (std::vector<QString>{"入力前", "step 6", "step 7", "step 6"}));
    EXPECT_EQ(saved(QStringLiteral("排水13"))->PrintName, QStringLiteral("step 7"));
    EXPECT_EQ(saved(QStringLiteral("排水13"))->GozaiName(), QStringLiteral("排水13"));

    ASSERT_TRUE(QFile::remove(file(QStringLiteral("排水13.KGoz"))));
    shown.clear();
    seen.clear();
    main->setEditText(1, QStringLiteral("入力から"));
    script = {mr::Ok, mr::Yes, mr::Yes};
    main->StartInput();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(seen, (std::vector<QString>{"no file", "no file", "no file"}));
    EXPECT_EQ(doc().GozaiName(), QStringLiteral("排水13"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("排水13.KGoz"))));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// Passing the last step (or going back from the first) saves the design once after it, as
// every step does, and the wizard ends without saving the same design again.
TEST_F(WizardTest, LeavingTheRangeOfStepsSavesOnceAfterTheLastStep)
{
    registerAll();
    main->setComboText(1, QStringLiteral("排水13"));
    const QString design = file(QStringLiteral("排水13.KGoz"));
    int writes = 0;
    const auto before = zv::platform::setFileFaultInjector([&](zv::platform::FileAction action, const QString &path) {
        if (action == zv::platform::FileAction::Write &&
            QFileInfo(path).absoluteFilePath() == QFileInfo(design).absoluteFilePath())
            ++writes;
        return 0;
    });
    for (const auto &[first, result] : {std::pair{19, mr::Ok}, std::pair{0, mr::Yes}}) {
        SCOPED_TRACE(first);
        writes = 0;
        shown.clear();
        script = {result};
        main->StartInputAt(first);
        EXPECT_EQ(shown, (std::vector<int>{first}));
        EXPECT_EQ(writes, 2) << "before the step and after it";
    }
    zv::platform::setFileFaultInjector(before);
}

// A design opened from a colleague and stored by a step button keeps its company block
// while the settings hold none; company settings, even a single text of them, replace
// the whole block.
TEST_F(WizardTest, StepButtonCopiesTheCompanyBlockOnlyWhenTheSettingsHoldOne)
{
    registerAll();
    const TICompInfo colleagues{QStringLiteral("同僚建設"),     QStringLiteral("北事業所"),
                                QStringLiteral("札幌市1-1"),    QStringLiteral("2階"),
                                QStringLiteral("011-000-0000"), QStringLiteral("011-000-0001")};
    const QStringList settingNames{"LicName", "LicJigyosyo", "LicAddr1", "LicAddr2", "LicTel", "LicFax"};
    struct Case {
        const char *what;
        QStringList settings; // LicName .. LicFax
        TICompInfo stored;
    };
    const Case cases[] = {
        {"no company settings", {"", "", "", "", "", ""}, colleagues},
        {"a company name set",
         {"自社道路", "", "", "", "", ""},
         TICompInfo{QStringLiteral("自社道路"), {}, {}, {}, {}, {}}},
        {"a whole block set",
         {"自社道路", "本社", "東京都1-1", "", "03-0000-0000", "03-0000-0001"},
         TICompInfo{QStringLiteral("自社道路"), QStringLiteral("本社"), QStringLiteral("東京都1-1"), QString(),
                    QStringLiteral("03-0000-0000"), QStringLiteral("03-0000-0001")}},
    };
    writePlant(QStringLiteral("標準"), true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex colleague;
        colleague.Clear();
        colleague.IComInfo = colleagues;
        colleague.PutData(QStringLiteral("同僚の設計"));
        for (int i = 0; i < 6; ++i)
            zv::support::WriteRegString(settingNames[i], c.settings[i]);
        ASSERT_TRUE(main->chooseName(QStringLiteral("同僚の設計")));
        EXPECT_EQ(doc().IComInfo, colleagues);

        script = {mr::Cancel};
        main->StartInputAt(3);
        EXPECT_EQ(doc().IComInfo, c.stored);
        TLumivex saved;
        saved.setGozaiName(QStringLiteral("同僚の設計"));
        EXPECT_EQ(saved.IComInfo, c.stored);
    }
}

// A step button refuses to start without a name that can be a file name (no ".KGoz"
// file of the extension alone); a step that throws ends the run, its companion and
// form released, the saves made before kept; a step without a form ends the run.
TEST_F(WizardTest, RefusalsAndFailures)
{
    registerAll();
    for (const char *bad : {"", "a/b", ".."}) {
        SCOPED_TRACE(bad);
        main->setComboText(1, QString::fromUtf8(bad));
        EXPECT_THROW(main->StartInputAt(0), zv::platform::Error);
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    int companions = 0;
    main->steps().setDensityCompanion([&companions]() -> WizardSteps::Companion {
        ++companions;
        return WizardSteps::Companion(&companions, [](void *p) { --*static_cast<int *>(p); });
    });
    main->setComboText(1, QStringLiteral("排水13"));
    onStep = [&](const WizardStep &step) {
        doc().PrintName = QStringLiteral("step %1").arg(step.number);
        if (step.number == 11)
            throw zv::platform::Error(QStringLiteral("変換できません"));
    };
    script = {mr::Ok};
    EXPECT_THROW(main->StartInputAt(10), zv::platform::Error);
    EXPECT_EQ(shown, (std::vector<int>{10, 11}));
    EXPECT_EQ(companions, 0);
    EXPECT_EQ(saved(QStringLiteral("排水13"))->PrintName, QStringLiteral("step 10"));

    main->steps().setRunner(3, {});
    shown.clear();
    onStep = nullptr;
    script = {mr::Ok, mr::Ok, mr::Ok, mr::Ok};
    main->StartInput();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
}

// Step forms as runners: each showing creates the form, runs formCreated, sets the
// step's caption, shows it through showModal and deletes it afterwards, also when it
// threw; the companion object lives while a Marshall step is shown.
TEST_F(WizardTest, StepFormsAsRunners)
{
    using zv::platform::forms::ModalForm;
    using zv::platform::forms::ScriptedModals;
    QPointer<QDialog> created;
    QPointer<QObject> companion;
    int factoryCalls = 0;
    for (int form : {11, 13}) {
        zv::mainwindow::forms::registerStepForm(main->steps(), form, [&](const WizardStep &step) {
            ++factoryCalls;
            auto dialog = std::make_unique<ModalForm>();
            dialog->setObjectName(QStringLiteral("step%1").arg(step.number));
            dialog->setWindowTitle(QStringLiteral("own caption"));
            created = dialog.get();
            return dialog;
        });
    }
    zv::mainwindow::forms::registerDensityCompanion(main->steps(), [&] {
        auto object = std::make_unique<QObject>();
        companion = object.get();
        return object;
    });

    ScriptedModals modals;
    modals.push([&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("カンタブロ試験"));
        EXPECT_EQ(doc().IHaigosekkei.TeionKantaburoSiken.Yousiki, 1);
        EXPECT_TRUE(companion.isNull());
        return mr::Yes;
    });
    modals.push([&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("own caption"));
        EXPECT_FALSE(companion.isNull());
        return mr::Cancel;
    });
    modals.push([](QDialog &) -> int { throw std::runtime_error("step failed"); });
    int n = 13;
    EXPECT_TRUE(main->DataNyuryoku(n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(created.isNull());
    n = 11;
    EXPECT_FALSE(main->DataNyuryoku(n));
    EXPECT_TRUE(created.isNull());
    EXPECT_TRUE(companion.isNull());
    EXPECT_THROW(main->DataNyuryoku(n), std::runtime_error);
    EXPECT_TRUE(created.isNull());
    EXPECT_TRUE(companion.isNull());
    EXPECT_EQ(modals.shown(), (QStringList{"step13", "step11", "step11"}));
    EXPECT_EQ(factoryCalls, 3);
}

} // namespace
