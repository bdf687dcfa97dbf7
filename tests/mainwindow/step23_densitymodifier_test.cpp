#include "mainwindow/forms/step23_densitymodifierforms.h"
#include "mainwindow/step23_densitymodifier.h"

#include "document/datapath.h"
#include "document/kotsuzaiformlogic.h"
#include "platform/dialogs.h"
#include "stepformfixture.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

namespace mr = zv::platform::modalresult;
using zv::mainwindow::KaishitsuzaiKonnyuritsuLogic;
using zv::mainwindow::SaiyoMitsudoLogic;
using zv::mainwindow::forms::TfKaishitsuzaiKonnyuritsu;
using zv::mainwindow::forms::TfSaiyoMitsudo;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;
using Kind = SaiyoMitsudoLogic::Kind;

TEST(SaiyoMitsudo, AdoptedDensityOfAnAggregate)
{
    zv::testing::IsolatedSettings settings;
    // a = 2.651, s = 2.604, b = 2.550: (a + s) / 2 = 2.6275, (a + b) / 2 = 2.6005.
    struct Case {
        Kind kind;
        int rule;
        const char *absorption;
        const char *adopted;
    };
    const Case cases[] = {
        // Up to 1.5 % (and "-" or nothing for no value) the apparent density, whatever the rule.
        {Kind::Fine, 0, "1.5", "2.651"},
        {Kind::Coarse, 0, "1.5", "2.651"},
        {Kind::Coarse, 3, "1.50", "2.651"},
        {Kind::Coarse, 1, "-", "2.651"},
        {Kind::Fine, 0, "", "2.651"},
        {Kind::Coarse, 0, "１．５", "2.651"},
        // An absorption that is no number gives no density rather than one read as 0.
        {Kind::Coarse, 0, "吸水", ""},
        {Kind::Fine, 2, "1,5", ""},
        // Above: fine aggregates take the mean of apparent and surface-dry under rule 0 only.
        {Kind::Fine, 0, "1.51", "2.628"},
        {Kind::Fine, 1, "2.0", "2.651"},
        {Kind::Fine, 2, "2.0", "2.651"},
        {Kind::Fine, 3, "2.0", "2.651"},
        // Coarse aggregates: that mean under rules 0 and 1, apparent under 2, the mean of
        // apparent and bulk under 3; no rule selected keeps the apparent density.
        {Kind::Coarse, 0, "2.0", "2.628"},
        {Kind::Coarse, 1, "2.0", "2.628"},
        {Kind::Coarse, 2, "2.0", "2.651"},
        {Kind::Coarse, 3, "2.0", "2.601"},
        {Kind::Coarse, -1, "2.0", "2.651"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SaiyoMitsudoLogic::AdoptedDensity(c.kind, c.rule, "2.651", "2.604", "2.550",
                                                    QString::fromUtf8(c.absorption)),
                  QString::fromUtf8(c.adopted))
            << int(c.kind) << "/" << c.rule << "/" << c.absorption;
    }
    // Empty densities count 0; one the rule needs that is no number gives no density, one
    // it does not need does not matter; full-width digits are read.  The mean is rounded
    // by the program's rule before it is written, so ties go to the even neighbour with
    // "RoundON".
    EXPECT_EQ(SaiyoMitsudoLogic::AdoptedDensity(Kind::Coarse, 0, "", "2.6", "", "0.8"), QStringLiteral("0.000"));
    EXPECT_EQ(SaiyoMitsudoLogic::AdoptedDensity(Kind::Coarse, 0, "", "2.6", "", "1.6"), QStringLiteral("1.300"));
    EXPECT_EQ(SaiyoMitsudoLogic::AdoptedDensity(Kind::Coarse, 0, "x", "2.6", "", "1.6"), QString());
    EXPECT_EQ(SaiyoMitsudoLogic::AdoptedDensity(Kind::Coarse, 0, "2.651", "2,604", "", "1.6"), QString());
    EXPECT_EQ(SaiyoMitsudoLogic::AdoptedDensity(Kind::Coarse, 2, "2.651", "2,604", "x", "1.6"),
              QStringLiteral("2.651"));
    EXPECT_EQ(SaiyoMitsudoLogic::AdoptedDensity(Kind::Coarse, 0, "２．６５１", "２．６０４", "", "２．０"),
              QStringLiteral("2.628"));
    zv::support::WriteRegString(QStringLiteral("RoundON"), QStringLiteral("TRUE"));
    EXPECT_EQ(SaiyoMitsudoLogic::AdoptedDensity(Kind::Coarse, 3, "2.651", "2.604", "2.550", "2.0"),
              QStringLiteral("2.600"));
}

// Stone powder 1, the pigment, a fine and two coarse aggregates, the additive and the
// modifier; stone powder 2 and the other aggregates unnamed.
class SaiyoMitsudoTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        doc.Ishiko[0].assignName(QStringLiteral("石粉"));
        doc.Ishiko[0].Shikenchi[0] = QStringLiteral("2.710");
        doc.Ganryo.assignName(QStringLiteral("顔料"));
        doc.Ganryo.Shikenchi[0] = QStringLiteral("4.1");
        doc.Shinkotsuzai[5].assignName(QStringLiteral("細砂"));
        doc.Shinkotsuzai[5].Shikenchi = {"2.640", "2.600", "2.580", "2.1"};
        doc.Shinkotsuzai[0].assignName(QStringLiteral("6号砕石"));
        doc.Shinkotsuzai[0].Shikenchi = {"2.700", "2.680", "2.660", ""};
        doc.Shinkotsuzai[3].assignName(QStringLiteral("S-20"));
        doc.Shinkotsuzai[3].Shikenchi = {"2.651", "2.604", "2.550", "1.8"};
        doc.Ten.assignName(QStringLiteral("添加剤"));
        doc.Ten.Shikenchi[0] = QStringLiteral("1.02");
        doc.Kai.assignName(QStringLiteral("改質剤"));
        doc.Kai.Shikenchi[0] = QStringLiteral("60");
        doc.Kai.Shikenchi[5] = QStringLiteral("1.05 ");
    }

    // The adopted densities of the rows under a rule.
    static QStringList adopted(int rule)
    {
        return {"2.710",
                "4.1",
                rule == 0 ? "2.620" : "2.640",
                "2.700",
                rule == 2 ? "2.651" : (rule == 3 ? "2.601" : "2.628"),
                "1.02",
                "1.05 "};
    }
};

TEST_F(SaiyoMitsudoTest, GridListsTheMaterialsInTheColumnOrder)
{
    SaiyoMitsudoLogic logic;
    const StringGrid &ss = logic.SS1();
    EXPECT_EQ(ss.fixedRows(), 2);
    EXPECT_EQ(ss.fixedCols(), 0);
    EXPECT_EQ(ss.cell(0, 1), QStringLiteral("材料名")); // a span over both heading rows
    EXPECT_EQ(ss.cell(3, 0), QStringLiteral("密度"));
    EXPECT_EQ(ss.cell(2, 1), QStringLiteral("表乾"));
    EXPECT_EQ(ss.cell(4, 1), QStringLiteral("吸水率"));
    EXPECT_EQ(ss.cell(5, 1), QStringLiteral("採用密度"));
    EXPECT_EQ(ss.alignment(5, 1), StringGrid::Align::Center);
    EXPECT_EQ(ss.colWidth(0), 130);
    EXPECT_EQ(ss.colWidth(5), 60);

    doc.IHaigosekkei.SaiyoMitsudoJoken = 0;
    logic.CopyToForm(doc);
    const QStringList rows[] = {
        {"石粉", "-", "-", "-", "-", "2.710"},
        {"顔料", "-", "-", "-", "-", "4.1"},
        {"細砂", "2.640", "2.600", "2.580", "2.1", "2.620"},
        {"6号砕石", "2.700", "2.680", "2.660", "-", "2.700"},
        {"S-20", "2.651", "2.604", "2.550", "1.8", "2.628"},
        {"添加剤", "-", "-", "-", "-", "1.02"},
        {"改質剤", "-", "-", "-", "-", "1.05 "},
    };
    ASSERT_EQ(ss.rowCount(), 2 + 7);
    for (int k = 0; k < 7; ++k)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(ss.cell(c, k + 2), rows[k][c]) << k << "," << c;

    // Stored by row, the entries after the last material empty.
    doc.IHaigosekkei.SaiyoMitsudo[10] = QStringLiteral("stale");
    logic.CopyFromForm(doc);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(doc.IHaigosekkei.SaiyoMitsudo[static_cast<size_t>(k)], adopted(0).value(k)) << k;

    // Fewer materials: the grid shrinks and keeps its headings.
    zv::document::TLumivex one;
    one.Kai = doc.Kai;
    logic.CopyToForm(one);
    EXPECT_EQ(ss.rowCount(), 3);
    EXPECT_EQ(ss.cell(0, 2), QStringLiteral("改質剤"));
    EXPECT_EQ(ss.cell(1, 0), QStringLiteral("密度"));
}

// A stored value that is no number gives no adopted density, and the step names every
// such value of the materials it shows when it is shown.
TEST_F(SaiyoMitsudoTest, ValuesThatAreNoNumberAreNamed)
{
    SaiyoMitsudoLogic logic;
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.notice(), QString());

    doc.Shinkotsuzai[0].Shikenchi[0] = QStringLiteral("2,700");
    doc.Ishiko[0].Shikenchi[0] = QStringLiteral("2.71g");
    doc.Shinkotsuzai[5].Shikenchi[0] = QStringLiteral("２．６４０"); // read as typed
    doc.IHaigosekkei.SaiyoMitsudoJoken = 0;
    logic.CopyToForm(doc);
    const StringGrid &ss = logic.SS1();
    EXPECT_EQ(ss.cell(5, 2), QStringLiteral("2.71g")); // shown as stored
    EXPECT_EQ(ss.cell(5, 4), QStringLiteral("2.620"));
    EXPECT_EQ(ss.cell(5, 5), QString());
    const QString notice = logic.notice();
    EXPECT_TRUE(notice.contains(QStringLiteral("6号砕石の見掛密度「2,700」"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("石粉の密度「2.71g」"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("細砂"))) << notice.toStdString();

    // The form tells it when it shows the step.
    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn1")));
    {
        TfSaiyoMitsudo form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, notice);
}

// Showing the form selects the design's rule and changes nothing in the design; a rule
// the user selects is stored at once together with the densities it adopts, so the back
// button leaves both; the next button stores the grid.
TEST_F(SaiyoMitsudoTest, RuleOfTheDesignAndTheUsersChoice)
{
    auto &rec = doc.IHaigosekkei;
    rec.SaiyoMitsudoJoken = 1; // as a cleared design holds it
    rec.SaiyoMitsudo = {"kept", "kept"};
    const auto before = rec.SaiyoMitsudo;
    ScriptedModals modals;
    const auto checkedItem = [](QDialog &f) { return f.findChild<QButtonGroup *>()->checkedId(); };

    int shownItem = -2;
    modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) { shownItem = checkedItem(f); }));
    {
        TfSaiyoMitsudo form;
        EXPECT_EQ(checkedItem(form), 0); // the form's own default before it is shown
        EXPECT_EQ(form.showModal(), mr::Yes);
        EXPECT_EQ(form.logic().SS1().cell(5, 4), QStringLiteral("2.640")); // fine under rule 1
    }
    EXPECT_EQ(shownItem, 1);
    EXPECT_EQ(rec.SaiyoMitsudoJoken, 1);
    EXPECT_EQ(rec.SaiyoMitsudo, before);

    modals.push(pressAfter(QStringLiteral("BitBtn1"), [](QDialog &f) {
        f.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item3"))->click();
    }));
    {
        TfSaiyoMitsudo form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    EXPECT_EQ(rec.SaiyoMitsudoJoken, 3);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(rec.SaiyoMitsudo[static_cast<size_t>(k)], adopted(3).value(k)) << k;

    rec.SaiyoMitsudo = before;
    modals.push(pressAfter(QStringLiteral("BitBtn2")));
    {
        TfSaiyoMitsudo form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(rec.SaiyoMitsudoJoken, 3);
    EXPECT_EQ(rec.SaiyoMitsudo[4], QStringLiteral("2.601"));
    EXPECT_EQ(rec.SaiyoMitsudo[1], QStringLiteral("4.1"));
    EXPECT_EQ(modals.pendingSteps(), 0);
}

TEST_F(SaiyoMitsudoTest, StoredRulesBeyondTheItems)
{
    const std::pair<int, int> cases[] = {{7, 3}, {4, 3}, {2, 2}, {-1, -1}, {-2, -1}};
    for (const auto &[stored, selected] : cases) {
        doc.IHaigosekkei.SaiyoMitsudoJoken = stored;
        ScriptedModals modals;
        int checked = -2;
        modals.push(pressAfter(QStringLiteral("BitBtn2"),
                               [&](QDialog &f) { checked = f.findChild<QButtonGroup *>()->checkedId(); }));
        TfSaiyoMitsudo form;
        EXPECT_EQ(form.showModal(), mr::Ok);
        EXPECT_EQ(checked, selected) << stored;
        EXPECT_EQ(doc.IHaigosekkei.SaiyoMitsudoJoken, selected) << stored;
    }
    // No rule selected: an aggregate above 1.5 % keeps its apparent density.
    EXPECT_EQ(doc.IHaigosekkei.SaiyoMitsudo[2], QStringLiteral("2.640"));
    EXPECT_EQ(doc.IHaigosekkei.SaiyoMitsudo[4], QStringLiteral("2.651"));
}

// The water absorption typed into the new-aggregate form reaches step 2 through the
// material file by the typed-number rule: a full-width "２．５" is saved as 2.5, above
// 1.5 %, so the coarse aggregate adopts the mean of its apparent and surface-dry
// densities; a "1,2" the form refuses is not saved, and the step still shows the 2.5 the
// cell kept and its density.
TEST_F(SaiyoMitsudoTest, AbsorptionTypedInTheAggregateFormReachesTheStepByTheRule)
{
    zv::testing::TempDataFolder folder;
    ASSERT_TRUE(folder.isValid());
    zv::document::DataPath = folder.path();
    const struct ForgetDataPath {
        ~ForgetDataPath() { zv::document::DataPath.clear(); }
    } forget;
    zv::platform::ScriptedDialogs dialogs;
    zv::document::ShinkotsuzaiFormLogic form;
    form.setNameText(QStringLiteral("S-20"));
    form.setDateText(QStringLiteral("2024/04/01"));
    StringGrid &ss2 = form.SS2();
    QStringList refusals;
    QObject::connect(&ss2, &StringGrid::inputRefused, [&](int, int, const QString &m) { refusals << m; });
    const auto type = [&](int row, const QString &text) { return ss2.setData(ss2.index(row, 1), text); };
    EXPECT_TRUE(type(1, QStringLiteral("2.651")));
    EXPECT_TRUE(type(2, QStringLiteral("2.604")));
    EXPECT_TRUE(type(3, QStringLiteral("2.550")));
    // The step's row of the aggregate: its absorption and adopted density, after saving the
    // form and choosing the material for the design's fourth coarse slot.
    const auto stepShows = [&] {
        EXPECT_TRUE(form.saveCommand());
        zv::document::TShinkotsuzai &aggregate = doc.Shinkotsuzai[3];
        aggregate.Clear();
        aggregate.Hiduke = zv::support::SafeStrToDate(QStringLiteral("2024/04/01"));
        aggregate.setZairyoName(QStringLiteral("S-20"));
        doc.IHaigosekkei.SaiyoMitsudoJoken = 0;
        SaiyoMitsudoLogic step;
        step.CopyToForm(doc);
        EXPECT_EQ(step.SS1().cell(0, 6), QStringLiteral("S-20"));
        return (step.SS1().cell(4, 6) + QStringLiteral(" / ") + step.SS1().cell(5, 6)).toStdString();
    };

    EXPECT_TRUE(type(4, QStringLiteral("２．５")));
    EXPECT_EQ(stepShows(), "2.5 / 2.628");

    EXPECT_FALSE(type(4, QStringLiteral("1,2")));
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].startsWith(QStringLiteral("性状値（吸水量）に入力された「1,2」")))
        << refusals[0].toStdString();
    EXPECT_EQ(stepShows(), "2.5 / 2.628");
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(StepFormTest, ModifierContentIsStoredOnNextAsATypedNumber)
{
    auto &content = doc.IHaigosekkei.KaisituzaiKonNyuRitu;
    content = QStringLiteral("5.0");
    ScriptedModals modals;
    QString shown;
    const auto type = [&](const QString &text) {
        return [&shown, text](QDialog &f) {
            auto *edit = f.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            shown = edit->text();
            edit->setText(text);
        };
    };
    const auto show = [&](ScriptedModals::Step step) {
        TfKaishitsuzaiKonnyuritsu form;
        modals.push(std::move(step));
        return form.showModal();
    };

    EXPECT_EQ(show(pressAfter(QStringLiteral("BitBtn1"), type(QStringLiteral("7")))), mr::Yes);
    EXPECT_EQ(shown, QStringLiteral("5.0"));
    EXPECT_EQ(content, QStringLiteral("5.0"));
    // In its plain form; texts the typed-number rule refuses are in TypedNumberBoxes.
    EXPECT_EQ(show(pressAfter(QStringLiteral("BitBtn2"), type(QStringLiteral(" 6.5 ")))), mr::Ok);
    EXPECT_EQ(content, QStringLiteral("6.5"));
    EXPECT_EQ(show(pressAfter(QStringLiteral("BitBtn2"), type(QString()))), mr::Ok);
    EXPECT_EQ(content, QString());
    // A stored text the rule refuses (an older file's "6.0 %") passes untouched, as it
    // is; typed again, it is refused and the form stays.
    content = QStringLiteral("6.0 %");
    EXPECT_EQ(show(pressAfter(QStringLiteral("BitBtn2"))), mr::Ok);
    EXPECT_EQ(content, QStringLiteral("6.0 %"));
    {
        zv::platform::ScriptedDialogs dialogs;
        EXPECT_EQ(show(pressAfter(QStringLiteral("BitBtn2"), type(QStringLiteral("6.5 %")))), mr::None);
        EXPECT_EQ(content, QStringLiteral("6.0 %"));
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("改質剤混入率に入力された「6.5 %」")));
    }
    content.clear();

    KaishitsuzaiKonnyuritsuLogic logic;
    logic.setEdit1(QStringLiteral("old"));
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.Edit1(), QString());
}

// The step forms stand with their top on the main window's top and their right edge on
// the main window's right edge, as far as the screen's work area allows; once open they
// stay where they are when activated again (after a form they opened closes).
TEST_F(StepFormTest, FormsStandAgainstTheMainWindowsRightEdge)
{
    // The offscreen platform's screen is 800 x 600.
    struct Case {
        QRect mainFrame;
        QPoint expectedTopRight; // of the step's frame
    };
    const Case cases[] = {
        {QRect(40, 50, 740, 500), QPoint(779, 50)},
        // A main window reaching beyond the screen's right edge: the form stays inside.
        {QRect(100, 50, 800, 500), QPoint(799, 50)},
    };
    for (const Case &c : cases) {
        zv::document::session().mainWindowFrame = c.mainFrame;
        ScriptedModals modals;
        QRect frame;
        QPoint afterActivation;
        modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) {
            frame = f.frameGeometry();
            f.move(5, 7); // the user drags it away
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&f, &activate);
            afterActivation = f.frameGeometry().topLeft();
        }));
        TfKaishitsuzaiKonnyuritsu form;
        EXPECT_EQ(form.showModal(), mr::Yes);
        EXPECT_EQ(frame.topRight(), c.expectedTopRight);
        EXPECT_EQ(afterActivation, QPoint(5, 7));
    }
}

} // namespace
