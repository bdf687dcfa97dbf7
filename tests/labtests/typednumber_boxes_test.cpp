#include "labtests/forms/mitudosikenform.h"
#include "labtests/forms/simulationforms.h"
#include "labtests/tousuisiken.h"

#include "harness/gridtyping.h"
#include "labtestdesign.h"
#include "permeabilityfixture.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/modalresult.h"
#include "simulation_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// The number boxes of the laboratory sheets and their simulations, typed into as the
// user does, against the typed-number rule (support/typednumbers.h).
namespace {

using gridtyping::sendKey;
namespace mr = zv::platform::modalresult;
using zv::platform::ScriptedDialogs;

// Empties the widget's text (select all, delete) and types text key by key.
void typeKeys(QWidget *to, const QString &text)
{
    to->setFocus();
    sendKey(to, Qt::Key_A, Qt::ControlModifier);
    sendKey(to, Qt::Key_Delete);
    for (const QChar c : text)
        sendKey(to, c.unicode(), QString(c));
}

void typeAndReturn(QWidget *to, const QString &text)
{
    typeKeys(to, text);
    sendKey(to, Qt::Key_Return);
}

using TypedNumberBoxesTest = MasterDataTest;

// The density sheet's binder density A and proving-ring factor B show the design's
// values, which the design does not keep as the sheet's: the boxes take no typing, so
// nothing typed there, a number or a text the typed-number rule refuses, reaches the
// calculation, and no message is shown.
TEST_F(TypedNumberBoxesTest, DensitySheetHeaderBoxesTakeNoTyping)
{
    const struct {
        int box; // 1: Edit1 (A), 2: Edit2 (B)
        const char16_t *typed;
    } cases[] = {
        {1, u"1,05"}, {1, u"１．０５"}, {1, u"1.0.5"}, {2, u"2.5"}, {2, u"0,985"}, {2, u"1,000"},
    };
    zv::document::TLumivex doc = labTestDesign();
    zv::platform::forms::ScriptedModals modals;
    modals.push([&cases](QDialog &dialog) {
        dialog.show();
        auto &form = static_cast<zv::labtests::forms::TFormHaisuiseiMitudoSiken &>(dialog);
        QLineEdit *boxes[] = {form.findChild<QLineEdit *>(QStringLiteral("Edit1")),
                              form.findChild<QLineEdit *>(QStringLiteral("Edit2"))};
        const QString design[] = {QStringLiteral("1.03"), QStringLiteral("1.5")};
        for (const auto &c : cases) {
            const QString typed = QString::fromUtf16(c.typed);
            SCOPED_TRACE(typed.toStdString());
            ScriptedDialogs dialogs;
            typeAndReturn(boxes[c.box - 1], typed);
            EXPECT_EQ(boxes[c.box - 1]->text(), design[c.box - 1]);
            EXPECT_TRUE(dialogs.calls().isEmpty());
        }
        form.logic().recalcCommand();
        EXPECT_DOUBLE_EQ(form.logic().header().A(), 1.03);
        EXPECT_DOUBLE_EQ(form.logic().header().B(), 1.5);
        return int(mr::Cancel);
    });
    zv::labtests::forms::RunDensityTest(1, &doc);
    EXPECT_EQ(modals.pendingSteps(), 0);
}

class TypedNumberSimulationBoxesTest : public PermeabilityTest {
protected:
    CyclingRandom middle{{0.5}};
    zv::platform::ScopedRandomSource scopedRandom{middle};
};

// The permeability simulation's water temperature and correction factor are ranges or
// numbers read by the rule when "OK" generates: a comma, an open bound or a second "_"
// is refused with a message naming the box, before anything is drawn, and the box keeps
// what was typed; full-width numbers and range marks are taken and shown in their plain
// form.
TEST_F(TypedNumberSimulationBoxesTest, PermeabilitySimulationBoxesAreReadByTheRule)
{
    doc = labTestDesign();
    zv::labtests::TousuiSikenLogic sheet(&doc);
    sheet.MakeSS();
    zv::labtests::forms::TFormHaisuiseiTousuiSikenSim sim(sheet, nullptr);
    sim.show();
    auto *temperature = sim.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *factor = sim.findChild<QLineEdit *>(QStringLiteral("Edit2"));
    QPushButton *ok = sim.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    using L = zv::labtests::TousuiSikenLogic;
    const struct {
        const char16_t *temperature;
        const char16_t *factor;
        const char16_t *refusal; // nullptr: generated
    } cases[] = {
        {u"15,5", u"1.000", u"水温(℃)に入力された「15,5」は数値としても範囲としても読めません。"},
        {u"15_20,5", u"1.000", u"水温(℃)に入力された「15_20,5」は数値としても範囲としても読めません。"},
        {u"15", u"0,985", u"水温の補正係数に入力された「0,985」は数値としても範囲としても読めません。"},
        // A value is drawn from the range: an open bound would draw of the order of 1.0E12.
        {u"15_", u"1.000", u"水温(℃)に入力された「15_」は数値としても範囲としても読めません。"},
        {u"15", u"1_1.5_2", u"水温の補正係数に入力された「1_1.5_2」は数値としても範囲としても読めません。"},
        {u"１５＿１５", u"１．０００", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.temperature).toStdString());
        ScriptedDialogs dialogs;
        sheet.SS1().setCell(L::FirstSpecimenCol, L::RowWaterTemperature, QString());
        typeKeys(temperature, QString::fromUtf16(c.temperature));
        typeKeys(factor, QString::fromUtf16(c.factor));
        ok->click();
        if (c.refusal) {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QString::fromUtf16(c.refusal)))
                << dialogs.calls()[0].text.toStdString();
            EXPECT_EQ(sheet.SS1().cell(L::FirstSpecimenCol, L::RowWaterTemperature), QString());
            EXPECT_EQ(temperature->text(), QString::fromUtf16(c.temperature));
        } else {
            EXPECT_TRUE(dialogs.calls().isEmpty());
            EXPECT_EQ(sheet.SS1().cell(L::FirstSpecimenCol, L::RowWaterTemperature), QStringLiteral("15"));
            EXPECT_EQ(sheet.SS1().cell(L::FirstSpecimenCol, L::RowCorrection), QStringLiteral("1.000"));
            EXPECT_EQ(temperature->text(), QStringLiteral("15_15"));
            EXPECT_EQ(factor->text(), QStringLiteral("1.000"));
        }
    }
}

// The target simulation's "供試体数" takes a whole number typed by the rule: the spin
// box once read "1,5" as 15.  A comma, a fraction or no number is refused on leaving the
// box with a message, and the box shows its number again; full-width digits are taken.
TEST_F(TypedNumberSimulationBoxesTest, TargetSimulationSpecimenCountIsAWholeNumber)
{
    zv::labtests::forms::TfMrsSim2 form;
    form.show();
    auto *count = form.findChild<QSpinBox *>(QStringLiteral("SpinEdit1"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->value(), 3);
    const struct {
        const char16_t *typed;
        int value;
        const char16_t *refusal; // the message's start; nullptr: taken
    } cases[] = {
        {u"1,5", 3, u"供試体数に入力された「1,5」は数値として読めないため、入力を取り消しました。"},
        {u"2.5", 3, u"供試体数に入力された「2.5」は使えないため、入力を取り消しました。\n-999から999までの整数"},
        {u"４", 4, nullptr},
        {u"1e1", 4, u"供試体数に入力された「1e1」は数値として読めないため"},
        {u"5", 5, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        ScriptedDialogs dialogs;
        typeAndReturn(count, QString::fromUtf16(c.typed));
        EXPECT_EQ(count->value(), c.value);
        EXPECT_EQ(count->text(), QString::number(c.value));
        EXPECT_EQ(form.logic().SpinEdit1, QString::number(c.value));
        if (c.refusal) {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QString::fromUtf16(c.refusal)))
                << dialogs.calls()[0].text.toStdString();
        } else {
            EXPECT_TRUE(dialogs.calls().isEmpty());
        }
    }
}

} // namespace
