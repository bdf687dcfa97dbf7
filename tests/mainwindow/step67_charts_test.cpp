#include "document/remarks.h"
#include "mainwindow/forms/step6_soukanzuform.h"
#include "mainwindow/forms/step7_koudanketteihaigoform.h"
#include "mainwindow/step6_soukanzu.h"
#include "mainwindow/step7_koudanketteihaigo.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/smallwidgets.h"
#include "stepformfixture.h"
#include "support/typednumbers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::RemarkText;
using zv::mainwindow::KoudanKetteiHaigoLogic;
using zv::mainwindow::SoukanzuLogic;
using zv::mainwindow::forms::TFormHaisuiseiDareKantaburoSoukanzu;
using zv::mainwindow::forms::TFormHaisuiseiKoudanKetteiHaigo;
using zv::platform::forms::ScriptedModals;

template <class T> T *child(QDialog &f, const char *name)
{
    T *w = f.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        throw std::logic_error(std::string("no control ") + name);
    return w;
}

// --- step 6 ---

using SoukanzuTest = StepFormTest;

TEST_F(SoukanzuTest, UnusableScaleBecomesOneOnShowing)
{
    // A whole number outside 1 to 4 (a design file's "99999") becomes the nearest of them.
    const std::pair<const char *, const char *> cases[] = {{"", "1"},   {"0", "1"},     {"abc", "1"}, {"2.5", "1"},
                                                           {"-3", "1"}, {"99999", "4"}, {"$ff", "4"}};
    for (const auto &[stored, shown] : cases) {
        doc.IHaigosekkei.DareRyoikiKugekiBairitu = QString::fromLatin1(stored);
        SoukanzuLogic logic;
        logic.CopyToForm(doc);
        EXPECT_EQ(doc.IHaigosekkei.DareRyoikiKugekiBairitu, QString::fromLatin1(shown)) << stored;
        EXPECT_EQ(logic.Edit1(), QString::fromLatin1(shown)) << stored;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(logic.picture(n).size(), SoukanzuLogic::PictureSize());
    }
    doc.IHaigosekkei.DareRyoikiKugekiBairitu = QStringLiteral("3");
    SoukanzuLogic logic;
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.Edit1(), QStringLiteral("3"));
}

// The chart leaves room right of its frame for the right-hand scale: the frame's right
// edge stands left of the picture's edge, with the labels between them.
TEST_F(SoukanzuTest, RightHandScaleStaysInsideThePicture)
{
    auto &rec = doc.IHaigosekkei;
    const char *as[] = {"4.0", "4.5", "5.0"};
    for (size_t i = 0; i < 3; ++i) {
        rec.DareSiken[0].SikenData[i].AsRyo = QString::fromLatin1(as[i]);
        rec.DareSiken[0].SikenData[i].Dare[5] = QStringLiteral("0.1");
        rec.KantaburoSiken[0].SikenData[i].AsRyo = QString::fromLatin1(as[i]);
        rec.KantaburoSiken[0].SikenData[i].Kugekiritu = QString::number(22 - 2 * int(i));
        rec.KantaburoSiken[0].SikenData[i].HeikinSonsituryo = QStringLiteral("12");
    }
    doc.MKugeki = QStringLiteral("20");
    SoukanzuLogic logic;
    logic.CopyToForm(doc);
    const QImage &picture = logic.picture(0);
    // The frame's right edge: the rightmost column dark over most of the height.
    auto darkRows = [&](int x) {
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            dark += qGray(picture.pixel(x, y)) < 128;
        return dark;
    };
    int frame = picture.width() - 1;
    while (frame > 0 && darkRows(frame) < picture.height() / 2)
        --frame;
    EXPECT_LT(frame, picture.width() - 20);
    EXPECT_GT(frame, picture.width() * 2 / 3);
    int labelInk = 0;
    for (int x = frame + 2; x < picture.width(); ++x)
        labelInk += darkRows(x);
    EXPECT_GT(labelInk, 20);
    // Nothing of the labels is cut at the picture's edge.
    EXPECT_EQ(darkRows(picture.width() - 1), 0);
}

// A Cantabro page whose specimens were weighed before the test but not after has a void
// ratio and no loss: its chart shows its void circle and no loss point, and the loss
// line stops at the last measured loss.  Against the chart of the same page completed
// with the loss of the page before (a square beside that one, joined by a level line),
// the pictures differ in that square's rows only; a loss drawn as 0 % would add a
// square on the bottom edge and a line falling to it.
TEST_F(SoukanzuTest, APageWithoutItsLossDrawsNoLossPoint)
{
    auto fill = [](zv::document::TLumivex &d, const QString &lastLoss) {
        auto &rec = d.IHaigosekkei;
        d.MKugeki = QStringLiteral("20");
        const char *dareAs[] = {"4.0", "4.5", "5.0"};
        for (size_t i = 0; i < 3; ++i) {
            rec.DareSiken[0].SikenData[i].AsRyo = QString::fromLatin1(dareAs[i]);
            rec.DareSiken[0].SikenData[i].Dare[5] = QStringLiteral("0.1");
        }
        const char *as[] = {"4.2", "4.5", "4.8", "5.1"};
        const char *voids[] = {"22.0", "20.0", "18.0", "16.0"};
        const char *losses[] = {"15.0", "12.0", "10.0", ""};
        for (size_t i = 0; i < 4; ++i) {
            auto &page = rec.KantaburoSiken[0].SikenData[i];
            page.AsRyo = QString::fromLatin1(as[i]);
            page.Kugekiritu = QString::fromLatin1(voids[i]);
            page.HeikinSonsituryo = QString::fromLatin1(losses[i]);
        }
        rec.KantaburoSiken[0].SikenData[3].HeikinSonsituryo = lastLoss;
    };
    fill(doc, QString());
    SoukanzuLogic half;
    half.CopyToForm(doc);
    fill(doc, QStringLiteral("10.0"));
    SoukanzuLogic complete;
    complete.CopyToForm(doc);

    const QImage &a = half.picture(0);
    const QImage &b = complete.picture(0);
    ASSERT_EQ(a.size(), b.size());
    int top = a.height(), bottom = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, top) << "the completed page's loss square is missing";
    // One square's rows: a few pixels, where a fall to the bottom edge spans a third of
    // the picture.
    EXPECT_LT(bottom - top, a.height() / 15) << "rows " << top << " to " << bottom;
}

// A stored loss that is no number is no loss point: each chart is that of the page
// without its loss, never one with a square at 0 %.
TEST_F(SoukanzuTest, ALossThatIsNoNumberDrawsNoLossPoint)
{
    auto fill = [](zv::document::TLumivex &d, const QString &middleLoss) {
        auto &rec = d.IHaigosekkei;
        d.MKugeki = QStringLiteral("20");
        const char *as[] = {"4.2", "4.5", "4.8"};
        const char *voids[] = {"22.0", "20.0", "18.0"};
        const char *losses[] = {"15.0", "12.0", "10.0"};
        for (size_t g = 0; g < 3; ++g)
            for (size_t i = 0; i < 3; ++i) {
                auto &page = rec.KantaburoSiken[g].SikenData[i];
                page.AsRyo = QString::fromLatin1(as[i]);
                page.Kugekiritu = QString::fromLatin1(voids[i]);
                page.HeikinSonsituryo = QString::fromLatin1(losses[i]);
            }
        rec.KantaburoSiken[1].SikenData[1].HeikinSonsituryo = middleLoss;
    };
    fill(doc, QStringLiteral("x"));
    SoukanzuLogic noNumber;
    noNumber.CopyToForm(doc);
    fill(doc, QString());
    SoukanzuLogic unmeasured;
    unmeasured.CopyToForm(doc);
    fill(doc, QStringLiteral("12.0"));
    SoukanzuLogic measured;
    measured.CopyToForm(doc);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(noNumber.picture(n) == unmeasured.picture(n));
    }
    EXPECT_FALSE(measured.picture(1) == unmeasured.picture(1)); // the page's square
}

// A stored void ratio that is no number is no void circle and no part of the fitted
// line: each chart is that of the page without its void ratio, never one with a circle
// at 0 % and a line pulled down to it.
TEST_F(SoukanzuTest, AVoidRatioThatIsNoNumberDrawsNoCircle)
{
    auto fill = [](zv::document::TLumivex &d, const QString &middleVoids) {
        auto &rec = d.IHaigosekkei;
        d.MKugeki = QStringLiteral("17"); // the target circles away from the page's void circle
        rec.KantaburoSikenkekka_MitudoSikenKugekiCheck = QStringLiteral("カンタブロ試験");
        const char *as[] = {"4.2", "4.5", "4.8", "5.1"};
        const char *voids[] = {"22.0", "20.0", "18.0", "16.0"};
        const char *losses[] = {"15.0", "12.0", "10.0", "9.0"};
        for (size_t g = 0; g < 3; ++g)
            for (size_t i = 0; i < 4; ++i) {
                auto &page = rec.KantaburoSiken[g].SikenData[i];
                page.AsRyo = QString::fromLatin1(as[i]);
                page.Kugekiritu = QString::fromLatin1(voids[i]);
                page.HeikinSonsituryo = QString::fromLatin1(losses[i]);
            }
        rec.KantaburoSiken[1].SikenData[1].Kugekiritu = middleVoids;
    };
    fill(doc, QStringLiteral("x"));
    SoukanzuLogic noNumber;
    noNumber.CopyToForm(doc);
    fill(doc, QString());
    SoukanzuLogic unmeasured;
    unmeasured.CopyToForm(doc);
    fill(doc, QStringLiteral("20.0"));
    SoukanzuLogic measured;
    measured.CopyToForm(doc);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(noNumber.picture(n) == unmeasured.picture(n));
    }
    EXPECT_FALSE(measured.picture(1) == unmeasured.picture(1)); // the page's circle
}

// The up-down control reads the box as "次へ >" does: a text that is no scale from 1 to 4
// is refused naming the box, which keeps it, and nothing is stored or drawn.
TEST_F(SoukanzuTest, UpDownStepsWithinOneToFourAndStoresAtOnce)
{
    struct Case {
        const char *typed;
        int delta;
        const char *expected; // nullptr: refused
    } cases[] = {{"1", 1, "2"},       {"4", 1, "4"},        {"1", -1, "1"},     {"3", -1, "2"},
                 {"３", -1, "2"},     {"", 1, "2"},         {"9", -1, nullptr}, {"x", 1, nullptr},
                 {"1,5", 1, nullptr}, {"2.5", -1, nullptr}, {"0", 1, nullptr},  {"2_3", 1, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.delta > 0 ? " up" : " down"));
        const QString typed = QString::fromUtf8(c.typed);
        doc.IHaigosekkei.DareRyoikiKugekiBairitu = QStringLiteral("1");
        SoukanzuLogic logic;
        logic.setEdit1(typed);
        if (c.expected) {
            logic.ScaleStepped(c.delta, doc);
            EXPECT_EQ(logic.Edit1(), QString::fromLatin1(c.expected));
            EXPECT_EQ(doc.IHaigosekkei.DareRyoikiKugekiBairitu, QString::fromLatin1(c.expected));
            continue;
        }
        QString message;
        try {
            logic.ScaleStepped(c.delta, doc);
        } catch (const zv::platform::Error &e) {
            message = e.message();
        }
        EXPECT_EQ(message, zv::support::TypedCountMessage(typed, SoukanzuLogic::ScaleBoxName(), 1, 4, false));
        EXPECT_EQ(logic.Edit1(), typed);
        EXPECT_EQ(doc.IHaigosekkei.DareRyoikiKugekiBairitu, QStringLiteral("1"));
    }
}

// On the form: "1,5" in the box, then ▲ or ▼, tells why in a message box and leaves the
// box, the stored scale and the step as they were.
TEST_F(SoukanzuTest, UpDownButtonsRefuseWhatNextRefuses)
{
    for (const char *button : {"UpDown1Up", "UpDown1Down"}) {
        SCOPED_TRACE(button);
        doc.IHaigosekkei.DareRyoikiKugekiBairitu = QStringLiteral("2");
        zv::platform::ScriptedDialogs dialogs;
        ScriptedModals modals;
        QString shown;
        modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
            auto *edit = child<QLineEdit>(f, "Edit1");
            edit->setText(QStringLiteral("1,5"));
            emit edit->textEdited(edit->text());
            child<QToolButton>(f, button)->click();
            shown = edit->text();
        }));
        TFormHaisuiseiDareKantaburoSoukanzu form;
        EXPECT_EQ(form.showModal(), mr::Yes);
        EXPECT_EQ(shown, QStringLiteral("1,5"));
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].text,
                  zv::support::TypedCountMessage(QStringLiteral("1,5"), SoukanzuLogic::ScaleBoxName(), 1, 4, false));
        EXPECT_EQ(doc.IHaigosekkei.DareRyoikiKugekiBairitu, QStringLiteral("2"));
    }
}

TEST_F(SoukanzuTest, NextStoresTypedScaleAndRemarkBackKeepsOnlyTheUpDown)
{
    auto &rec = doc.IHaigosekkei;
    ScriptedModals modals;
    const auto show = [&](ScriptedModals::Step step) {
        TFormHaisuiseiDareKantaburoSoukanzu form;
        modals.push(std::move(step));
        return form.showModal();
    };

    // An empty remark shows the default lines, which next stores; a typed scale is stored
    // as typed.
    ASSERT_EQ(show(pressAfter(QStringLiteral("BitBtn1"),
                              [](QDialog &f) {
                                  EXPECT_EQ(child<QLineEdit>(f, "Edit1")->text(), QStringLiteral("1"));
                                  child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("3"));
                              })),
              mr::Ok);
    EXPECT_EQ(rec.DareRyoikiKugekiBairitu, QStringLiteral("3"));
    EXPECT_EQ(rec.SoukanzuBikou, RemarkText(SoukanzuLogic::DefaultRemark()));

    // Back: the up-down change stays, the memo edit does not.
    rec.DareRyoikiKugekiBairitu = QStringLiteral("2");
    rec.SoukanzuBikou = QStringLiteral("既存\t");
    ASSERT_EQ(show(pressAfter(QStringLiteral("BitBtn2"),
                              [](QDialog &f) {
                                  EXPECT_EQ(child<QPlainTextEdit>(f, "Memo2")->toPlainText(), QStringLiteral("既存\n"));
                                  child<QToolButton>(f, "UpDown1Up")->click();
                                  child<QPlainTextEdit>(f, "Memo2")->setPlainText(QStringLiteral("変更"));
                              })),
              mr::Yes);
    EXPECT_EQ(rec.DareRyoikiKugekiBairitu, QStringLiteral("3"));
    EXPECT_EQ(rec.SoukanzuBikou, QStringLiteral("既存\t"));

    // The restore button puts the default lines back.
    ASSERT_EQ(
        show(pressAfter(QStringLiteral("BitBtn1"), [](QDialog &f) { child<QPushButton>(f, "BitBtn3")->click(); })),
        mr::Ok);
    EXPECT_EQ(rec.SoukanzuBikou, RemarkText(SoukanzuLogic::DefaultRemark()));
    EXPECT_EQ(modals.pendingSteps(), 0);
}

// The scale box takes what is typed, key by key; "次へ >" reads it by the typed-number
// rule: a whole number from 1 to 4 is stored ("３" as "3", an empty box as "1"); any
// other text is refused with a message naming the box, the form stays open with the
// text in the box and nothing is stored, the remark neither (keys that could not make
// 1 to 4 were dropped without a word, "1,5" leaving "1").
TEST_F(SoukanzuTest, ScaleBoxRefusesTextsThatAreNoScaleOnNext)
{
    auto &rec = doc.IHaigosekkei;
    struct Case {
        const char *typed;
        const char *stored; // nullptr: refused
        const char *message;
    };
    const Case cases[] = {
        {"3", "3", nullptr},
        {"３", "3", nullptr},
        {" 4 ", "4", nullptr},
        {"", "1", nullptr},
        {"1,5", nullptr, "損失量と空隙率の比（１：）に入力された「1,5」は数値として読めません。"},
        {"2.5", nullptr, "損失量と空隙率の比（１：）に入力された「2.5」は使えません。\n1から4までの整数で"},
        {"99999", nullptr, "損失量と空隙率の比（１：）に入力された「99999」は使えません。"},
        {"0", nullptr, "損失量と空隙率の比（１：）に入力された「0」は使えません。"},
        {"2_3", nullptr, "損失量と空隙率の比（１：）に入力された「2_3」は数値として読めません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        rec.DareRyoikiKugekiBairitu = QStringLiteral("2");
        rec.SoukanzuBikou = QStringLiteral("既存\t");
        zv::platform::ScriptedDialogs dialogs;
        ScriptedModals modals;
        QString shown;
        bool open = false;
        modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) {
            auto *edit = child<QLineEdit>(f, "Edit1");
            edit->setFocus();
            edit->selectAll();
            QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &erase);
            for (const QChar ch : QString::fromUtf8(c.typed)) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(edit, &key);
            }
            child<QPlainTextEdit>(f, "Memo2")->setPlainText(QStringLiteral("変更"));
            QObject::connect(child<QPushButton>(f, "BitBtn1"), &QPushButton::clicked, &f, [&f, edit, &shown, &open] {
                shown = edit->text();
                open = f.isVisible();
            });
        }));
        TFormHaisuiseiDareKantaburoSoukanzu form;
        const int result = form.showModal();
        if (c.stored) {
            EXPECT_EQ(result, mr::Ok);
            EXPECT_TRUE(dialogs.calls().isEmpty());
            EXPECT_EQ(rec.DareRyoikiKugekiBairitu, QString::fromUtf8(c.stored));
            EXPECT_EQ(rec.SoukanzuBikou, QStringLiteral("変更\t"));
            continue;
        }
        EXPECT_EQ(result, mr::None);
        EXPECT_TRUE(open) << "the form stays open";
        EXPECT_EQ(shown, QString::fromUtf8(c.typed));
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QString::fromUtf8(c.message)))
            << dialogs.calls()[0].text.toStdString();
        EXPECT_EQ(rec.DareRyoikiKugekiBairitu, QStringLiteral("2"));
        EXPECT_EQ(rec.SoukanzuBikou, QStringLiteral("既存\t"));
    }
}

// --- step 7 ---

// Passing 17, 20, 23 %; optimum binder contents 4.0, 4.5, 5.0 %; void levels 19, 20 and
// 21 % whose binder contents rise 0.1 % per passing point: the 20 % curve meets the
// middle gradation's 4.5 % at about 20 % passing.
class KoudanKetteiHaigoTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        auto &rec = doc.IHaigosekkei;
        const double P[] = {17, 20, 23};
        const double S[] = {4.0, 4.5, 5.0};
        for (size_t k = 0; k < 3; ++k) {
            rec.GoseiRyudo[k][11] = QString::number(P[k]);
            rec.DareSiken[k].SaitekiAsRyo = QString::number(S[k]);
            for (size_t L = 0; L < 3; ++L)
                rec.DareRyoikiAs[k][L] = QString::number(4.5 + 0.1 * (P[k] - 20) + 0.3 * (1.0 - double(L)), 'f', 2);
        }
        rec.DareRyoikiKugeki[0] = {QStringLiteral("19.0"), QStringLiteral("20.0"), QStringLiteral("21.0")};
    }
};

TEST_F(KoudanKetteiHaigoTest, ShowingSearchesThePointOrShowsTheStoredOne)
{
    auto &rec = doc.IHaigosekkei;
    rec.KetteiHaigoKugeki = QStringLiteral("20.0");
    KoudanKetteiHaigoLogic logic;
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.Edit2(), QStringLiteral("20.0"));
    EXPECT_NEAR(logic.Edit1().toDouble(), 4.5, 0.051);
    EXPECT_NEAR(logic.Edit3().toDouble(), 20.0, 0.11);
    EXPECT_EQ(logic.memoLines(), KoudanKetteiHaigoLogic::DefaultRemark());
    EXPECT_EQ(logic.picture().size(), KoudanKetteiHaigoLogic::PictureSize());
    EXPECT_EQ(KoudanKetteiHaigoLogic::KugekiItems(doc),
              (QStringList{QStringLiteral("19.0"), QStringLiteral("20.0"), QStringLiteral("21.0")}));

    // A stored decision is shown rounded, not searched again.
    rec.KetteiHaigoAs = QStringLiteral("4.83");
    rec.KetteiHaigoTuuka = QStringLiteral("18.26");
    rec.KonkyozuBikou = QStringLiteral("一\t二\t");
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.Edit1(), QStringLiteral("4.8"));
    EXPECT_EQ(logic.Edit3(), QStringLiteral("18.3"));
    EXPECT_EQ(logic.memoLines(), (QStringList{QStringLiteral("一"), QStringLiteral("二")}));

    // A void ratio of no level finds nothing: the boxes stay empty.
    rec.KetteiHaigoTuuka.clear();
    rec.KetteiHaigoKugeki = QStringLiteral("20.5");
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.Edit1(), QString());
    EXPECT_EQ(logic.Edit3(), QString());
}

// A stored decision that is no number (an older file's "5.0 %") passes "次へ" as it is; the
// same text typed is refused.
TEST_F(KoudanKetteiHaigoTest, AStoredTextThatIsNoNumberPassesAsItIs)
{
    auto &rec = doc.IHaigosekkei;
    rec.KetteiHaigoKugeki = QStringLiteral("20.0");
    rec.KetteiHaigoAs = QStringLiteral("5.0 %");
    rec.KetteiHaigoTuuka = QStringLiteral("18.3");
    KoudanKetteiHaigoLogic logic;
    logic.CopyToForm(doc);
    logic.CopyFromForm(doc);
    EXPECT_EQ(rec.KetteiHaigoAs, QStringLiteral("5.0 %"));
    EXPECT_EQ(rec.KetteiHaigoTuuka, QStringLiteral("18.3"));
    logic.setEdit1(QStringLiteral("5.5 %"));
    EXPECT_THROW(logic.CopyFromForm(doc), zv::platform::Error);
    EXPECT_EQ(rec.KetteiHaigoAs, QStringLiteral("5.0 %"));
}

// A stored value the step reads that is no number is not read as 0: a decided passing
// of "x" is a decision kept as it is (not taken for "none yet" and searched again), a
// void ratio of "x" searches no line; the notice names the value.
TEST_F(KoudanKetteiHaigoTest, AStoredValueThatIsNoNumberIsNamedAndNotReadAsZero)
{
    struct Case {
        const char *name;
        const char *voids, *binder, *passing;
        const char *edit1, *edit3; // the boxes shown
        const char *named;
    };
    const Case cases[] = {
        {"decided passing", "20.0", "4.83", "x", "4.83", "x", "2.36mm通過百分率「x」"},
        {"decided binder content", "20.0", "x", "18.26", "x", "18.26", "設定バインダー量「x」"},
        {"void ratio", "x", "", "", "", "", "空隙率「x」は数値として読めない"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto &rec = doc.IHaigosekkei;
        rec.KetteiHaigoKugeki = QString::fromUtf8(c.voids);
        rec.KetteiHaigoAs = QString::fromUtf8(c.binder);
        rec.KetteiHaigoTuuka = QString::fromUtf8(c.passing);
        KoudanKetteiHaigoLogic logic;
        logic.CopyToForm(doc);
        EXPECT_EQ(logic.Edit1(), QString::fromUtf8(c.edit1));
        EXPECT_EQ(logic.Edit3(), QString::fromUtf8(c.edit3));
        EXPECT_TRUE(logic.notice().contains(QString::fromUtf8(c.named))) << logic.notice().toStdString();
        // The stored texts go back as they are.
        logic.CopyFromForm(doc);
        EXPECT_EQ(rec.KetteiHaigoAs, QString::fromUtf8(c.binder));
        EXPECT_EQ(rec.KetteiHaigoTuuka, QString::fromUtf8(c.passing));
    }
    // A decided passing of 0 is none yet: the point is searched.
    auto &rec = doc.IHaigosekkei;
    rec.KetteiHaigoKugeki = QStringLiteral("20.0");
    rec.KetteiHaigoTuuka = QStringLiteral("0");
    KoudanKetteiHaigoLogic logic;
    logic.CopyToForm(doc);
    EXPECT_NEAR(logic.Edit3().toDouble(), 20.0, 0.11);
    EXPECT_EQ(logic.notice(), QString());
}

TEST_F(KoudanKetteiHaigoTest, RecomputeAndFineTune)
{
    KoudanKetteiHaigoLogic logic;
    logic.CopyToForm(doc); // no void ratio: nothing found
    EXPECT_EQ(logic.Edit1(), QString());
    logic.KugekiChosen(QStringLiteral("20.0"), doc);
    EXPECT_NEAR(logic.Edit1().toDouble(), 4.5, 0.051);
    logic.RegionChosen(1, doc);
    EXPECT_EQ(logic.region(), 1);
    EXPECT_NEAR(logic.Edit3().toDouble(), 20.0, 0.11);

    // Editing the binder content redraws around the typed point and rounds both boxes.
    logic.setEdit1(QStringLiteral("4.66"));
    logic.setEdit3(QStringLiteral("21.04"));
    logic.BinderEdited(doc);
    EXPECT_EQ(logic.Edit1(), QStringLiteral("4.7"));
    EXPECT_EQ(logic.Edit3(), QStringLiteral("21.0"));
    // Editing the passing gives back only the binder content.
    logic.setEdit1(QStringLiteral("4.66"));
    logic.setEdit3(QStringLiteral("21.04"));
    logic.PassingEdited(doc);
    EXPECT_EQ(logic.Edit1(), QStringLiteral("4.7"));
    EXPECT_EQ(logic.Edit3(), QStringLiteral("21.04"));
}

// When the search finds no point the binder content and the passing stay empty, and the
// step says why under the chart: the void ratio's line inside the drain-down region or
// below it, a ratio without a line, no ratio, values missing for the line or the region.
TEST_F(KoudanKetteiHaigoTest, AStepWithoutAPointSaysWhy)
{
    struct Case {
        const char *name;
        const char *voids;
        std::function<void(zv::document::TLumivex &)> change;
        const char *notice; // the start of it; "" when a point is found
    };
    const auto shiftLevel = [](double by) {
        return [by](zv::document::TLumivex &d) {
            for (size_t k = 0; k < 3; ++k)
                d.IHaigosekkei.DareRyoikiAs[k][0] =
                    QString::number(d.IHaigosekkei.DareRyoikiAs[k][0].toDouble() + by, 'f', 2);
        };
    };
    // Every value the chart and the explanation read, written in full-width digits (as an
    // older design may hold them): both read the same numbers.
    const auto fullWidth = [](zv::document::TLumivex &d) {
        const auto wide = [](QString &text) {
            for (QChar &ch : text) {
                if (ch.isDigit())
                    ch = QChar(ch.unicode() - u'0' + 0xFF10);
                else if (ch == u'.')
                    ch = QChar(0xFF0E);
            }
        };
        auto &rec = d.IHaigosekkei;
        for (size_t k = 0; k < 3; ++k) {
            wide(rec.GoseiRyudo[k][11]);
            wide(rec.DareSiken[k].SaitekiAsRyo);
            for (size_t L = 0; L < 3; ++L)
                wide(rec.DareRyoikiAs[k][L]);
        }
        for (QString &level : rec.DareRyoikiKugeki[0])
            wide(level);
    };
    const Case cases[] = {
        {"found", "20.0", {}, ""},
        {"found, full-width", "20.0", fullWidth, ""},
        {"inside, full-width", "19.0",
         [&](zv::document::TLumivex &d) {
             shiftLevel(1.0)(d);
             fullWidth(d);
         },
         "空隙率 19.0% の線がダレ領域の中にあり、境界と交わらないため、"},
        {"inside", "19.0", shiftLevel(1.0),
         "空隙率 19.0% の線がダレ領域の中にあり、境界と交わらないため、"
         "設定バインダー量と2.36mm通過百分率を求められません。"},
        {"below", "19.0", shiftLevel(-2.0), "空隙率 19.0% の線がダレ領域の境界より下にあり、境界と交わらないため、"},
        {"no line",
         "20.5",
         {},
         "空隙率 20.5% の線が図にない（図の空隙率は "
         "19.0%、20.0%、21.0%）ため、設定バインダー量と2.36mm通過百分率を求められません。"},
        {"empty", "", {}, "空隙率が空欄のため、設定バインダー量と2.36mm通過百分率を求められません。"},
        {"no optimum", "20.0", [](zv::document::TLumivex &d) { d.IHaigosekkei.DareSiken[1].SaitekiAsRyo.clear(); },
         "ダレ試験の最適バインダー量がそろっていないため、"},
        {"no passing", "20.0",
         [](zv::document::TLumivex &d) { d.IHaigosekkei.GoseiRyudo[2][11] = QStringLiteral("x"); },
         "空隙率 20.0% の線を引く値（3粒度の2.36mm通過百分率とバインダー量）がそろっていないため、"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.change)
            c.change(doc);
        KoudanKetteiHaigoLogic logic;
        logic.CopyToForm(doc);
        logic.KugekiChosen(QString::fromUtf8(c.voids), doc);
        const QString notice = QString::fromUtf8(c.notice);
        EXPECT_EQ(logic.Edit1().isEmpty(), !notice.isEmpty());
        EXPECT_EQ(logic.Edit3().isEmpty(), !notice.isEmpty());
        if (notice.isEmpty())
            EXPECT_EQ(logic.notice(), QString());
        else
            EXPECT_TRUE(logic.notice().startsWith(notice)) << logic.notice().toStdString();
    }
}

// On the form: the notice stands under the chart while the boxes are empty; a void ratio
// typed with a range mark is told on Enter, as the binder content is.
TEST_F(KoudanKetteiHaigoTest, FormTellsWhyAndRefusesATypedVoidRatioOnEnter)
{
    doc.IHaigosekkei.KetteiHaigoKugeki = QStringLiteral("20.5");
    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    QString notice, afterChoice, voids;
    modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
        notice = child<QLabel>(f, "LabelNotice")->text();
        auto *combo = child<zv::platform::forms::DropDownComboBox>(f, "Edit2");
        emit combo->aboutToDropDown();
        emit combo->activated(1); // "20.0" chosen from the list
        afterChoice = child<QLabel>(f, "LabelNotice")->text();
        combo->lineEdit()->setText(QStringLiteral("20_0"));
        combo->lineEdit()->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(combo->lineEdit(), &enter);
        voids = combo->currentText();
    }));
    TFormHaisuiseiKoudanKetteiHaigo form;
    EXPECT_EQ(form.showModal(), mr::Yes);
    EXPECT_TRUE(notice.startsWith(QStringLiteral("空隙率 20.5% の線が図にない"))) << notice.toStdString();
    EXPECT_EQ(afterChoice, QString());
    EXPECT_EQ(voids, QStringLiteral("20_0"));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, zv::support::TypedNumberMessage(QStringLiteral("20_0"), QStringLiteral("空隙率"),
                                                                       zv::support::Commas::Refused, false));
}

// Typed keys as the window system gives them: the combo box holds the focus for its line
// edit, and Enter reaches the form whether it is given to the window (and so to the
// widget with the focus) or to the line edit itself.  A void ratio with a range mark is
// told once and stays in the box; a number is taken in its plain form and told nothing.
TEST_F(KoudanKetteiHaigoTest, EnterTypedInTheVoidRatioBoxIsChecked)
{
    struct Case {
        const char *typed;
        bool throughWindow; // Enter given to the window, else to the line edit
        const char *shown;  // the box afterwards
        bool told;
    };
    const Case cases[] = {
        {"20_0", true, "20_0", true},
        {"20_0", false, "20_0", true},
        {"20.0", true, "20.0", false},
        {"20.0", false, "20.0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.throughWindow ? " (window)" : " (line edit)"));
        zv::platform::ScriptedDialogs dialogs;
        ScriptedModals modals;
        QString voids;
        bool focusOnCombo = false;
        modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
            auto *combo = child<zv::platform::forms::DropDownComboBox>(f, "Edit2");
            QLineEdit *line = combo->lineEdit();
            line->setFocus();
            focusOnCombo = f.focusWidget() == combo;
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(line, QString::fromUtf8(c.typed));
            if (c.throughWindow)
                QTest::keyClick(f.windowHandle(), Qt::Key_Return);
            else
                QTest::keyClick(line, Qt::Key_Return);
            voids = combo->currentText();
        }));
        TFormHaisuiseiKoudanKetteiHaigo form;
        EXPECT_EQ(form.showModal(), mr::Yes);
        EXPECT_TRUE(focusOnCombo);
        EXPECT_EQ(voids, QString::fromUtf8(c.shown));
        if (c.told) {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].text,
                      zv::support::TypedNumberMessage(QString::fromUtf8(c.typed), QStringLiteral("空隙率"),
                                                      zv::support::Commas::Refused, false));
        } else {
            EXPECT_TRUE(dialogs.calls().isEmpty());
        }
    }
}

TEST_F(KoudanKetteiHaigoTest, NextStoresTheBoxesBackStoresNothing)
{
    auto &rec = doc.IHaigosekkei;
    rec.KetteiHaigoKugeki = QStringLiteral("20.0");
    ScriptedModals modals;
    const auto show = [&](ScriptedModals::Step step) {
        TFormHaisuiseiKoudanKetteiHaigo form;
        modals.push(std::move(step));
        return form.showModal();
    };

    ASSERT_EQ(show(pressAfter(QStringLiteral("BitBtn2"),
                              [](QDialog &f) { child<QRadioButton>(f, "RadioGroup1Item1")->click(); })),
              mr::Yes);
    EXPECT_EQ(rec.DareRyoikiGraphType, 0);
    EXPECT_EQ(rec.KetteiHaigoAs, QString());
    EXPECT_EQ(rec.KonkyozuBikou, QString());

    QString shownAs;
    ASSERT_EQ(show(pressAfter(QStringLiteral("BitBtn1"),
                              [&](QDialog &f) {
                                  shownAs = child<QLineEdit>(f, "Edit1")->text();
                                  child<QRadioButton>(f, "RadioGroup1Item1")->click();
                              })),
              mr::Ok);
    EXPECT_FALSE(shownAs.isEmpty());
    EXPECT_EQ(rec.DareRyoikiGraphType, 1);
    EXPECT_EQ(rec.KetteiHaigoKugeki, QStringLiteral("20.0"));
    EXPECT_NEAR(rec.KetteiHaigoAs.toDouble(), 4.5, 0.051);
    EXPECT_NEAR(rec.KetteiHaigoTuuka.toDouble(), 20.0, 0.11);
    EXPECT_EQ(rec.KonkyozuBikou, RemarkText(KoudanKetteiHaigoLogic::DefaultRemark()));

    // Typed boxes are stored as typed; the memo's lines each with a tab.
    ASSERT_EQ(show(pressAfter(QStringLiteral("BitBtn1"),
                              [](QDialog &f) {
                                  EXPECT_EQ(child<QRadioButton>(f, "RadioGroup1Item1")->isChecked(), true);
                                  child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("4.55"));
                                  child<QComboBox>(f, "Edit2")->setEditText(QStringLiteral("21.0"));
                                  child<QPlainTextEdit>(f, "Memo2")->setPlainText(QStringLiteral("一\n二"));
                              })),
              mr::Ok);
    EXPECT_EQ(rec.KetteiHaigoAs, QStringLiteral("4.55"));
    EXPECT_EQ(rec.KetteiHaigoKugeki, QStringLiteral("21.0"));
    EXPECT_EQ(rec.KonkyozuBikou, QStringLiteral("一\t二\t"));
    EXPECT_EQ(modals.pendingSteps(), 0);
}

} // namespace
