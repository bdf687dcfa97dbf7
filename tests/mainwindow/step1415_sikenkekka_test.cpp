/*
 * Checks that two test-result dialogs carry values between the design record, the session's print
 * flags and their widgets. The fixture fills record and flags. One test calls the logic class
 * directly, as CopyToForm and then CopyFromForm; the others queue scripted steps that each edit a
 * dialog and press a button, and then show the form. Steps are used up in the order they were
 * pushed, so each has to be queued before the showModal it answers. Pressing BitBtn1 ends in Ok
 * and stores, while BitBtn2 ends in Yes and leaves the record alone.
 */
#include "mainwindow/forms/step1415_sikenkekkaforms.h"
#include "mainwindow/step1415_sikenkekka.h"

#include "stepformfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::session;
using zv::mainwindow::SikenKekkaMatomeLogic;
using zv::mainwindow::SikenKekkaSonotaLogic;
using zv::mainwindow::forms::TFormHaisuiseiSikenKekkaMatome;
using zv::mainwindow::forms::TFormHaisuiseiSikenKekkaSonota;
using zv::platform::forms::ScriptedModals;

class SikenKekkaTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        session().PrintCheck.fill(true);
        auto &rec = doc.IHaigosekkei;
        rec.WheelTrackingSiken = QStringLiteral("5200");
        rec.LabelingSiken = QStringLiteral("0.8");
        rec.WheelTrackingSikenKikaku = QStringLiteral("3000");
        rec.LabelingSikenKikaku = QStringLiteral("1.3");
        rec.SinTousuiryou = QStringLiteral("1200");
        rec.SinTousuiryouKikaku = QStringLiteral("1000");
        rec.SinTousuiryouSikenFlg = true;
    }
    void TearDown() override
    {
        // The flags are reached through session() and not through the fixture, so they are cleared
        // here to keep one test's settings out of the next.
        session().PrintCheck.fill(false);
        StepFormTest::TearDown();
    }
};

TEST_F(SikenKekkaTest, LimitKindShownAndStored)
{
    // Only the exact text "程度" selects item 1. Empty, unknown or space-padded text selects item 0,
    // so a load and store turns "約" into "以上".
    const std::pair<const char *, int> shown[] = {{"程度", 1}, {"以上", 0}, {"", 0}, {"程度 ", 0}, {"約", 0}};
    for (const auto &[stored, item] : shown) {
        doc.IHaigosekkei.WheelTrackingSikenKikakuType = QString::fromUtf8(stored);
        SikenKekkaSonotaLogic logic;
        logic.CopyToForm(doc, session().PrintCheck);
        EXPECT_EQ(logic.limitKind(), item) << stored;
        logic.CopyFromForm(doc, session().PrintCheck);
        EXPECT_EQ(doc.IHaigosekkei.WheelTrackingSikenKikakuType, item == 1 ? "程度" : "以上") << stored;
    }
}

// The boxes show the design; "出力しない" is the inverted flag.  Next stores the texts and
// the flags, back stores nothing.
TEST_F(SikenKekkaTest, ResultsAndPrintFlagsThroughTheForm)
{
    // With flag 13 and the permeability flag off and flag 12 still on, the inverted boxes must
    // read false, true, true.
    session().PrintCheck[13] = false;
    doc.IHaigosekkei.SinTousuiryouSikenFlg = false;
    QStringList edits;
    QList<bool> checks;
    // Appends on every call, so the lists have to be compared after the first showing, before the
    // second adds its own entries.
    const auto read = [&](QDialog &f) {
        for (int i = 1; i <= 6; ++i)
            edits << f.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i))->text();
        for (int i = 1; i <= 3; ++i)
            checks << f.findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(i))->isChecked();
    };
    // Both showings make the same edits, so the button alone decides whether they reach the
    // record.
    const auto change = [&](QDialog &f) {
        read(f);
        f.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("6100"));
        f.findChild<QLineEdit *>(QStringLiteral("Edit6"))->setText(QString());
        f.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(true);
        f.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->setChecked(false);
        f.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item1"))->setChecked(true);
    };
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn2"), change));
    {
        TFormHaisuiseiSikenKekkaSonota form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    EXPECT_EQ(edits, (QStringList{"5200", "0.8", "3000", "1.3", "1200", "1000"}));
    EXPECT_EQ(checks, (QList<bool>{false, true, true}));
    EXPECT_EQ(doc.IHaigosekkei.WheelTrackingSiken, QStringLiteral("5200"));
    // CheckBox1 was ticked before going back; storing it would have turned this flag off.
    EXPECT_TRUE(session().PrintCheck[12]);

    modals.push(pressAfter(QStringLiteral("BitBtn1"), change));
    {
        TFormHaisuiseiSikenKekkaSonota form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    const auto &rec = doc.IHaigosekkei;
    EXPECT_EQ(rec.WheelTrackingSiken, QStringLiteral("6100"));
    EXPECT_EQ(rec.LabelingSikenKikaku, QStringLiteral("1.3"));
    // A cleared edit is stored as empty text and does not fall back to the old "1000".
    EXPECT_EQ(rec.SinTousuiryouKikaku, QString());
    EXPECT_EQ(rec.WheelTrackingSikenKikakuType, QStringLiteral("程度"));
    EXPECT_FALSE(session().PrintCheck[12]);
    EXPECT_TRUE(session().PrintCheck[13]);
    EXPECT_FALSE(rec.SinTousuiryouSikenFlg);
    // Flags 11 and 14 border the two that the form writes, so an index off by one would show here.
    EXPECT_TRUE(session().PrintCheck[11]);
    EXPECT_TRUE(session().PrintCheck[14]);
    EXPECT_EQ(modals.pendingSteps(), 0);
}

TEST_F(SikenKekkaTest, SummaryRemark)
{
    auto &rec = doc.IHaigosekkei;
    rec.KetteiHaigoAs = QStringLiteral("4.8");
    rec.KetteiHaigoKugeki = QStringLiteral("20.1");
    rec.KetteiHaigoTuuka = QStringLiteral("14.5");

    // An empty remark shows the default lines, which next stores.
    QStringList shown;
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) {
        for (int i = 1; i <= 3; ++i) {
            auto *edit = f.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i));
            shown << edit->text();
            edit->setText(QStringLiteral("typed"));
        }
    }));
    {
        TFormHaisuiseiSikenKekkaMatome form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(shown, (QStringList{"4.8", "20.1", "14.5"}));
    // Every line ends in a tab, the last one included, hence the extra one after the join.
    EXPECT_EQ(rec.SikenKekkaMatomeBikou, SikenKekkaMatomeLogic::DefaultMemoLines().join(QChar(u'\t')) + QChar(u'\t'));
    // The "typed" text put into the edits is not stored, even on next.
    EXPECT_EQ(rec.KetteiHaigoAs, QStringLiteral("4.8"));

    // A stored remark is shown by lines; back leaves it; the reset button restores the defaults.
    rec.SikenKekkaMatomeBikou = QStringLiteral("結果\t良好\t");
    QString memo;
    modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
        auto *memo1 = f.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        memo = memo1->toPlainText();
        memo1->setPlainText(QStringLiteral("変更"));
    }));
    modals.push(pressAfter(QStringLiteral("BitBtn1"),
                           [](QDialog &f) { f.findChild<QAbstractButton *>(QStringLiteral("BitBtn3"))->click(); }));
    {
        // One form object is shown twice, so the second showing also has to cope with the "変更"
        // left in the memo by the first.
        TFormHaisuiseiSikenKekkaMatome form;
        EXPECT_EQ(form.showModal(), mr::Yes);
        EXPECT_EQ(rec.SikenKekkaMatomeBikou, QStringLiteral("結果\t良好\t"));
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    // The closing tab comes back as a closing newline.
    EXPECT_EQ(memo, QStringLiteral("結果\n良好\n"));
    // The expected remark is built from these same lines, so their number is checked separately.
    EXPECT_EQ(SikenKekkaMatomeLogic::DefaultMemoLines().size(), 3);
    EXPECT_EQ(rec.SikenKekkaMatomeBikou, SikenKekkaMatomeLogic::DefaultMemoLines().join(QChar(u'\t')) + QChar(u'\t'));
}

} // namespace
