// The number inputs of the main window and the wizard steps read what the user types by
// the one rule for typed numbers (support/typednumbers.h), through the real boxes and
// grids: a comma typed for a decimal point is refused with a message naming the input
// as the form shows it, nothing is taken and the step does not advance; full-width
// digits typed with the input method on are taken as the number they show.

#include "mainwindow/forms/porousmainform.h"
#include "mainwindow/forms/step10_setteiassitunaiform.h"
#include "mainwindow/forms/step19_saisyugenbahaigohyoform.h"
#include "mainwindow/forms/step1_kotsuzaihaigouritsuform.h"
#include "mainwindow/forms/step23_densitymodifierforms.h"
#include "mainwindow/forms/step7_koudanketteihaigoform.h"
#include "mainwindow/forms/step89_ketteihaigoforms.h"

#include "document/datapath.h"
#include "document/masterdatafixture.h"
#include "harness/gridtyping.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "stepformfixture.h"
#include "support/typednumbers.h"
#include "support/usersettings.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

namespace mr = zv::platform::modalresult;
using zv::platform::ScriptedDialogs;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;
using zv::support::Commas;
using zv::support::TypedNumberMessage;

// The texts typed into every input: a comma for a decimal point (a binder content of
// "4,500" % read as 4500, a proportion of "1,5" % read as 15), a full-width number.
struct Typed {
    const char *text;
    const char *taken; // nullptr: refused
};
const Typed kTyped[] = {
    {"4,500", nullptr},   {"1,5", nullptr},   {"0,985", nullptr}, {"12.5.3", nullptr},
    {"１２．５", "12.5"}, {" 12.5 ", "12.5"}, {"12_5", nullptr},  {"12.5_", nullptr},
};

// What one input did with a typed text.
struct Outcome {
    QString message; // the refusal shown or thrown; "" when none
    QString stored;  // the design's value (or the grid cell's text) afterwards
    QString shown;   // what the box shows afterwards
    bool advanced{}; // the step closed with "次へ >"
};

// Every message box shown, one after the other.
QString messagesOf(const ScriptedDialogs &dialogs)
{
    QString all;
    for (const auto &call : dialogs.calls())
        all += call.text;
    return all;
}

// The form is shown, `type` fills it as the user would, "次へ >" is clicked.  A refusal
// is shown in a message box and the form stays open, so the wizard does not advance.
template <class Form>
Outcome pressNext(const QString &next, const std::function<void(QDialog &)> &type,
                  const std::function<QString(QDialog &)> &shown, const std::function<QString()> &stored)
{
    Outcome out;
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push([&](QDialog &f) {
        f.setResult(mr::None);
        f.show();
        type(f);
        f.findChild<QAbstractButton *>(next)->click();
        out.message = messagesOf(dialogs);
        out.advanced = !f.isVisible() && f.result() == mr::Ok;
        out.shown = shown(f);
        f.hide();
        return f.result();
    });
    Form form;
    form.showModal();
    out.stored = stored();
    return out;
}

// Types into the edit box (a combo box's own edit box for a combo box) as the user does.
void typeInto(QDialog &f, const QString &box, const QString &text)
{
    QLineEdit *edit = f.findChild<QLineEdit *>(box);
    if (!edit)
        edit = f.findChild<QComboBox *>(box)->lineEdit();
    edit->setText(text);
    emit edit->textEdited(text);
}

QString boxText(QDialog &f, const QString &box)
{
    if (auto *combo = f.findChild<QComboBox *>(box))
        return combo->currentText();
    return f.findChild<QLineEdit *>(box)->text();
}

// A box of a wizard step checked on "次へ >".
struct StepBox {
    const char *name; // as the message names it
    const QString *field;
    std::function<Outcome(const QString &typed)> type;
};

// A grid's proportion cell (column 1 of `row`).
struct GridCell {
    const char *name; // as the message names it
    std::function<Outcome(const QString &typed, bool paste)> type;
};

class TypedInputsTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        auto &rec = doc.IHaigosekkei;
        rec.KaisituzaiKonNyuRitu = QStringLiteral("9.9");
        rec.KetteiHaigoAs = QStringLiteral("4.8");
        rec.KetteiHaigoKugeki = QStringLiteral("20");
        rec.KetteiHaigoTuuka = QStringLiteral("15.0");
        rec.RironSaidaiMitsudo[3] = QStringLiteral("2.500");
        // One aggregate: one proportion column in steps 1 and 9.
        doc.RKikaku.Kikakuchi[10] = QStringLiteral("15_30");
        doc.Shinkotsuzai[0].assignName(QStringLiteral("6号砕石"));
        doc.Shinkotsuzai[0].RyudoD[10] = QStringLiteral("1.2");
        rec.KotsuzaiHaigoritsu[0][0] = QStringLiteral("9.9");
        rec.KotsuzaiName[0] = QStringLiteral("6号砕石"); // the column order step 1 fixed
        rec.SaiyoHaigoritu[0] = QStringLiteral("9.9");
    }

    template <class Form> StepBox box(const char *name, const char *objectName, const char *next, QString &field)
    {
        const QString box = QString::fromUtf8(objectName);
        return {name, &field, [box, next, &field](const QString &typed) {
                    return pressNext<Form>(
                        QString::fromUtf8(next), [&](QDialog &f) { typeInto(f, box, typed); },
                        [&](QDialog &f) { return boxText(f, box); }, [&] { return field; });
                }};
    }

    // Types or pastes into the proportion cell, then clicks "次へ >".
    template <class Form> GridCell cell(const char *name, const char *next, int row, QString &field)
    {
        return {name, [next, row, &field](const QString &typed, bool paste) {
                    Outcome out;
                    ScriptedDialogs dialogs;
                    ScriptedModals modals;
                    modals.push([&](QDialog &f) {
                        f.setResult(mr::None);
                        f.show();
                        auto *view = f.findChild<StringGridView *>(QStringLiteral("SS1"));
                        if (paste) {
                            QGuiApplication::clipboard()->setText(typed);
                            view->grid().setCurrentCell(1, row);
                            view->runClipboardCommand(StringGridView::ClipboardCommand::Paste);
                        } else {
                            gridtyping::typeAndEnter(*view, 1, row, typed);
                        }
                        out.shown = view->grid().cell(1, row);
                        f.findChild<QAbstractButton *>(QString::fromUtf8(next))->click();
                        out.advanced = !f.isVisible() && f.result() == mr::Ok;
                        return f.result();
                    });
                    Form form;
                    form.showModal();
                    out.message = messagesOf(dialogs);
                    out.stored = field;
                    return out;
                }};
    }
};

TEST_F(TypedInputsTest, StepBoxesTakeTypedNumbersOnNext)
{
    using namespace zv::mainwindow::forms;
    auto &rec = doc.IHaigosekkei;
    const StepBox boxes[] = {
        box<TfKaishitsuzaiKonnyuritsu>("改質剤混入率", "Edit1", "BitBtn2", rec.KaisituzaiKonNyuRitu),
        box<TFormHaisuiseiKoudanKetteiHaigo>("設定バインダー量", "Edit1", "BitBtn1", rec.KetteiHaigoAs),
        box<TFormHaisuiseiKoudanKetteiHaigo>("空隙率", "Edit2", "BitBtn1", rec.KetteiHaigoKugeki),
        box<TFormHaisuiseiKoudanKetteiHaigo>("2.36mm通過百分率", "Edit3", "BitBtn1", rec.KetteiHaigoTuuka),
        box<TFormHaisuiseiSetteiAsSitunai>("理論最大密度", "Edit2", "BitBtn1", rec.RironSaidaiMitsudo[3]),
    };
    for (const StepBox &b : boxes) {
        for (const Typed &t : kTyped) {
            const QString typed = QString::fromUtf8(t.text);
            SCOPED_TRACE(std::string(b.name) + " <- " + t.text);
            const QString before = *b.field;
            const Outcome out = b.type(typed);
            if (t.taken) {
                EXPECT_EQ(out.message, QString());
                EXPECT_TRUE(out.advanced);
                EXPECT_EQ(out.stored, QString::fromUtf8(t.taken));
            } else {
                EXPECT_EQ(out.message, TypedNumberMessage(typed, QString::fromUtf8(b.name), Commas::Refused, false));
                EXPECT_FALSE(out.advanced);
                EXPECT_EQ(out.stored, before); // nothing taken
                EXPECT_EQ(out.shown, typed);   // left to be corrected
            }
        }
    }
    // The whole message once, as the user reads it.
    EXPECT_EQ(TypedNumberMessage(QStringLiteral("4,500"), QStringLiteral("設定バインダー量"), Commas::Refused, false),
              QStringLiteral("設定バインダー量に入力された「4,500」は数値として読めません。\n"
                             "この欄ではカンマ「,」は使えません。小数点は「.」で入力してください。"));
}

// A refused box on "次へ >" loses nothing else typed into the step: corrected, the next
// "次へ >" stores every box and the remark.
TEST_F(TypedInputsTest, RefusalOnNextKeepsTheOtherInputs)
{
    using zv::mainwindow::forms::TFormHaisuiseiKoudanKetteiHaigo;
    auto &rec = doc.IHaigosekkei;
    QString refusal, memo, voids;
    bool closedRefused = true;
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push([&](QDialog &f) {
        f.setResult(mr::None);
        f.show();
        typeInto(f, QStringLiteral("Edit2"), QStringLiteral("１９"));
        f.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->setPlainText(QStringLiteral("根拠"));
        typeInto(f, QStringLiteral("Edit3"), QStringLiteral("1,5"));
        auto *next = f.findChild<QAbstractButton *>(QStringLiteral("BitBtn1"));
        next->click();
        refusal = messagesOf(dialogs);
        closedRefused = !f.isVisible();
        voids = boxText(f, QStringLiteral("Edit2"));
        memo = f.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->toPlainText();
        typeInto(f, QStringLiteral("Edit3"), QStringLiteral("15.5"));
        next->click();
        return f.result();
    });
    TFormHaisuiseiKoudanKetteiHaigo form;
    EXPECT_EQ(form.showModal(), mr::Ok);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("2.36mm通過百分率に入力された「1,5」"))) << refusal.toStdString();
    EXPECT_FALSE(closedRefused);
    EXPECT_EQ(voids, QStringLiteral("１９"));
    EXPECT_EQ(memo, QStringLiteral("根拠"));
    EXPECT_EQ(rec.KetteiHaigoKugeki, QStringLiteral("19"));
    EXPECT_EQ(rec.KetteiHaigoTuuka, QStringLiteral("15.5"));
    EXPECT_EQ(rec.KonkyozuBikou, QStringLiteral("根拠\t"));
}

// Step 7's binder content and passing recompute on Enter: a text that is no number is
// told and left in its box, the chart and the other box as they were; a full-width
// number is taken.
TEST_F(TypedInputsTest, Step7FineTuneReadsTypedNumbers)
{
    using zv::mainwindow::forms::TFormHaisuiseiKoudanKetteiHaigo;
    ScriptedDialogs dialogs;
    QStringList seen;
    ScriptedModals modals;
    modals.push([&](QDialog &f) {
        f.show();
        auto *binder = f.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *passing = f.findChild<QLineEdit *>(QStringLiteral("Edit3"));
        const auto enter = [](QLineEdit *box, const QString &text) {
            box->setFocus();
            box->setText(text);
            emit box->textEdited(text);
            gridtyping::sendKey(box, Qt::Key_Return);
        };
        seen << binder->text() << passing->text();
        enter(binder, QStringLiteral("4,500"));
        seen << binder->text() << passing->text();
        enter(passing, QStringLiteral("12..5"));
        seen << binder->text() << passing->text();
        enter(passing, QStringLiteral("１６"));
        enter(binder, QStringLiteral("５．１２"));
        seen << binder->text() << passing->text();
        return mr::Cancel;
    });
    TFormHaisuiseiKoudanKetteiHaigo form;
    form.showModal();
    EXPECT_EQ(seen, (QStringList{"4.8", "15.0", "4,500", "15.0", "4,500", "12..5", "5.1", "16.0"}));
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[0].text,
              TypedNumberMessage(QStringLiteral("4,500"), QStringLiteral("設定バインダー量"), Commas::Refused, false));
    // The binder box still holds "4,500" when the passing is recomputed: it is named first.
    EXPECT_TRUE(dialogs.calls()[1].text.startsWith(QStringLiteral("設定バインダー量に入力された「4,500」")));
    EXPECT_TRUE(dialogs.calls()[2].text.startsWith(QStringLiteral("設定バインダー量に入力された「4,500」")));

    // The search of another region form follows the void ratio typed: refused, the form
    // of the region stays as it was.
    zv::mainwindow::KoudanKetteiHaigoLogic logic;
    logic.CopyToForm(doc);
    logic.setEdit2(QStringLiteral("1,9"));
    EXPECT_THROW(logic.RegionChosen(1, doc), zv::platform::Error);
    EXPECT_EQ(logic.region(), 0);
    EXPECT_EQ(logic.Edit2(), QStringLiteral("1,9"));
    logic.setEdit2(QStringLiteral("１９"));
    logic.RegionChosen(1, doc);
    EXPECT_EQ(logic.region(), 1);
    EXPECT_EQ(logic.Edit2(), QStringLiteral("19"));
}

// Step 19's weighing precision: a whole number 0 to 2, full-width digits taken; a text
// that is no number or no whole number is told and stays in the box, the precision as it
// was, and "次へ >" refuses it before anything is stored or saved.
TEST_F(TypedInputsTest, Step19PrecisionReadsTypedNumbers)
{
    using zv::mainwindow::forms::TFormHaisuiseiSaisyuGenbaHaigoHyo;
    doc.IHaigosekkei.SaisyuGenbaHaigoHyoKeiryoKeta = 1;
    zv::testing::TempDataFolder data; // where "次へ" would save, were anything taken
    zv::document::DataPath = data.path();
    zv::document::session().mixtureName = QStringLiteral("配合C");
    ScriptedDialogs dialogs;
    QStringList seen;
    QString refusal;
    bool closed = true;
    ScriptedModals modals;
    modals.push([&](QDialog &f) {
        f.setResult(mr::None);
        f.show();
        auto &form = static_cast<TFormHaisuiseiSaisyuGenbaHaigoHyo &>(f);
        auto *edit = f.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        const auto finish = [&](const QString &text) {
            edit->setText(text);
            emit edit->editingFinished();
            seen << edit->text() + QLatin1Char('/') + QString::number(form.logic().precision());
        };
        finish(QStringLiteral("２"));
        finish(QStringLiteral("1,5"));
        finish(QStringLiteral("1.5"));
        finish(QStringLiteral(" 0 "));
        finish(QString());
        edit->setText(QStringLiteral("0,5"));
        f.findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->click();
        if (dialogs.calls().size() == 3)
            refusal = dialogs.calls()[2].text;
        closed = !f.isVisible();
        f.hide();
        return mr::Cancel;
    });
    {
        TFormHaisuiseiSaisyuGenbaHaigoHyo form;
        form.showModal();
    }
    zv::document::session().mixtureName.clear();
    zv::document::DataPath.clear();
    EXPECT_TRUE(QDir(data.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(seen, (QStringList{"2/2", "1,5/2", "1.5/2", "0/0", "0/0"}));
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[0].text,
              TypedNumberMessage(QStringLiteral("1,5"), QStringLiteral("ビンの計量精度"), Commas::Refused, false));
    EXPECT_EQ(dialogs.calls()[1].text,
              QStringLiteral("ビンの計量精度に入力された「1.5」は小数点以下の桁数として読めません。\n"
                             "0、1、2 のどれかを入力してください。"));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("ビンの計量精度に入力された「0,5」"))) << refusal.toStdString();
    EXPECT_FALSE(closed);
    EXPECT_EQ(doc.IHaigosekkei.SaisyuGenbaHaigoHyoKeiryoKeta, 1); // nothing stored
}

// The proportion cells of steps 1 and 9, typed and pasted: a refused text is told
// naming the cell by its material and row, and the cell keeps what it held, which
// "次へ >" stores; a full-width number is taken.
TEST_F(TypedInputsTest, ProportionGridsTakeTypedNumbers)
{
    using namespace zv::mainwindow::forms;
    auto &rec = doc.IHaigosekkei;
    const GridCell grids[] = {
        cell<TfKotsuzaiHaigouritsu>("6号砕石（下方）", "BitBtn2", 1, rec.KotsuzaiHaigoritsu[0][0]),
        cell<TFormHaisuiseiSaiyohaigoritu>("6号砕石（配合率）", "BitBtn1", 1, rec.SaiyoHaigoritu[0]),
    };
    for (const GridCell &g : grids) {
        for (bool paste : {false, true}) {
            for (const Typed &t : kTyped) {
                const QString typed = QString::fromUtf8(t.text);
                SCOPED_TRACE(std::string(g.name) + (paste ? " pasted " : " typed ") + t.text);
                const Outcome out = g.type(typed, paste);
                EXPECT_TRUE(out.advanced);
                if (t.taken) {
                    EXPECT_EQ(out.message, QString());
                    EXPECT_EQ(out.shown, QString::fromUtf8(t.taken));
                    EXPECT_EQ(out.stored, QString::fromUtf8(t.taken));
                } else {
                    EXPECT_EQ(out.message, TypedNumberMessage(typed, QString::fromUtf8(g.name), Commas::Refused));
                    EXPECT_EQ(out.shown, QStringLiteral("9.9"));
                    EXPECT_EQ(out.stored, QStringLiteral("9.9"));
                }
                doc.IHaigosekkei.KotsuzaiHaigoritsu[0][0] = QStringLiteral("9.9");
                doc.IHaigosekkei.SaiyoHaigoritu[0] = QStringLiteral("9.9");
            }
        }
    }
}

// The main window's targets are stored by every command that stores the window's
// inputs: a text that is no number is refused naming the box, which keeps it, and
// nothing is saved; a full-width number is saved as its half-width form.
using PorousMainTargetsTest = MasterDataTest;

TEST_F(PorousMainTargetsTest, TargetsAreTypedNumbers)
{
    zv::support::WriteRegString(QStringLiteral("RW58FilePath"), folder.path());
    zv::mainwindow::forms::TfPorousMain w;
    w.show();
    auto *name = w.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    name->lineEdit()->setText(QStringLiteral("排水13"));
    emit name->lineEdit()->textEdited(QStringLiteral("排水13"));
    const QString saved = file(QStringLiteral("排水13.KGoz"));

    struct Box {
        const char *objectName;
        const char *name;
        QString zv::document::TLumivex::*field;
    };
    const Box boxes[] = {{"Edit3", "目標空隙率", &zv::document::TLumivex::MKugeki},
                         {"Edit4", "目標2.36㎜通過率", &zv::document::TLumivex::M236mm}};
    const auto savedValue = [](QString zv::document::TLumivex::*field) {
        zv::document::TLumivex loaded;
        loaded.LoadGozaiName(QStringLiteral("排水13"));
        return loaded.*field;
    };
    for (const Box &b : boxes) {
        auto *edit = w.findChild<QLineEdit *>(QString::fromUtf8(b.objectName));
        const QString shownFirst = edit->text();
        for (const Typed &t : kTyped) {
            const QString typed = QString::fromUtf8(t.text);
            SCOPED_TRACE(std::string(b.name) + " <- " + t.text);
            const QString before = w.logic().CurrentDoc().*b.field;
            const bool savedBefore = QFile::exists(saved);
            edit->setText(typed);
            emit edit->textEdited(typed);
            // "保存" (its button runs the command and lets the error reach the event loop,
            // which shows it).
            QString message;
            try {
                w.logic().saveCommand();
            } catch (const zv::platform::Error &e) {
                message = e.message();
            }
            if (t.taken) {
                EXPECT_EQ(message, QString());
                EXPECT_EQ(w.logic().CurrentDoc().*b.field, QString::fromUtf8(t.taken));
                EXPECT_EQ(savedValue(b.field), QString::fromUtf8(t.taken));
            } else {
                EXPECT_EQ(message, TypedNumberMessage(typed, QString::fromUtf8(b.name), Commas::Refused, false));
                EXPECT_EQ(w.logic().CurrentDoc().*b.field, before);
                EXPECT_EQ(QFile::exists(saved), savedBefore);
                if (savedBefore) {
                    EXPECT_EQ(savedValue(b.field), before);
                }
                EXPECT_EQ(edit->text(), typed);
                // The wizard does not start either.
                EXPECT_THROW(w.logic().StartInput(), zv::platform::Error);
            }
        }
        edit->setText(shownFirst);
        emit edit->textEdited(shownFirst);
    }
}

} // namespace
