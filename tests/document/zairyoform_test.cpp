#include "document/forms/zairyoform.h"
#include "document/kotsuzaiformlogic.h"
#include "document/zairyoformlogic.h"

#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "platform/xmldocument.h"
#include "support/sievetable.h"
#include "support/textvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <tuple>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::document;
using zv::platform::DateTime;
using zv::platform::ScriptedDialogs;
using zv::platform::XmlDocument;
using zv::testing::readBytes;
using zv::testing::writeBytes;

using ZairyoFormTest = MasterDataTest;

DateTime day(int y, int m, int d)
{
    return zv::platform::dateTimeOf(QDate(y, m, d));
}

// The dates of a material file, in file order.
QStringList datesIn(const MasterKind &kind, const QString &name)
{
    return TZairyo::testDatesOf(kind, name).value_or(QStringList{QStringLiteral("no file")});
}

// A gradation standard file with limits for the sieves first..last (sieve indices).
void writeStandard(const QString &path, const QString &name, int first, int last)
{
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><粒度規格><規格名>" + name.toUtf8() + "</規格名><規格値>";
    for (int k = first; k <= last; ++k)
        xml += "<F" + zv::support::GetFuruiName(k).toUtf8() + ">L" + QByteArray::number(k) + "</F" +
               zv::support::GetFuruiName(k).toUtf8() + ">";
    xml += "</規格値></粒度規格>";
    ASSERT_TRUE(writeBytes(path, xml));
}

// "新規", values typed into the grid and "保存": a material is saved only with a test
// date, so an empty date box and a text that is no date are refused and write nothing.
// A second date adds a second set, which the date box lists and chooses, the set
// "1899/12/30" of an older file included.
TEST_F(ZairyoFormTest, BinderEntryAndDateBox)
{
    ScriptedDialogs dialogs;
    AsfaltFormLogic logic;
    EXPECT_EQ(logic.SS1().cell(3, 0), QStringLiteral("規格値"));
    EXPECT_EQ(logic.SS1().cell(0, 18), QStringLiteral("曲げスティフネス(MPa)"));

    logic.newCommand();
    logic.setNameText(QStringLiteral("ストアス"));
    logic.setPrintText(QStringLiteral("ストレートアスファルト"));
    logic.SS1().setCell(1, 1, QStringLiteral("70"));
    logic.SS1().setCell(2, 18, QStringLiteral("120"));
    logic.SS1().setCell(3, 1, QStringLiteral("60_80"));
    for (const char *notADate : {"", "  ", "2020/02/30", "令和2年", "2020-01-10"}) {
        SCOPED_TRACE(notADate);
        logic.setDateText(QString::fromUtf8(notADate));
        EXPECT_THROW(logic.saveCommand(), zv::platform::Error);
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("ストアス.Z01"))));
    }
    logic.setDateText(QStringLiteral("2020/01/10"));
    ASSERT_TRUE(logic.saveCommand());

    TAsfalt older;
    older.setZairyoName(QStringLiteral("ストアス"));
    older.Hiduke = 0;
    older.Shikenchi[0][0] = QStringLiteral("65");
    older.PutData();

    logic.setNameText(QStringLiteral("ストアス"));
    logic.dropDownDates();
    EXPECT_EQ(logic.dateItems(), (QStringList{"1899/12/30", "2020/01/10"}));
    logic.chooseDate(QStringLiteral("1899/12/30"));
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("65"));
    EXPECT_EQ(logic.dateText(), QString()); // the date 0 shows as an empty box
    logic.chooseDate(QStringLiteral("2020/01/10"));
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("70"));
    EXPECT_EQ(logic.SS1().cell(2, 18), QStringLiteral("120"));
    EXPECT_EQ(logic.asfalt().Kikakuchi[0], QStringLiteral("60_80"));
    EXPECT_EQ(logic.asfalt().PrintName, QStringLiteral("ストレートアスファルト"));

    // A name without a file lists no dates, whatever was listed before.
    logic.setNameText(QStringLiteral("ない"));
    logic.dropDownDates();
    EXPECT_TRUE(logic.dateItems().isEmpty());
}

// "削除" removes the set of the date box from the file of the name box after the user
// agreed, also when the working object holds another material (the main window put the
// document's material into the boxes); the last set is kept with a message; "この材料を
// 削除" deletes the file.
TEST_F(ZairyoFormTest, DeleteActsOnTheBoxes)
{
    for (const auto &[name, date, value] :
         {std::tuple{"A", day(2020, 1, 10), "a1"}, std::tuple{"A", day(2021, 3, 5), "a2"},
          std::tuple{"A", day(2022, 6, 1), "a3"}, std::tuple{"B", day(2022, 2, 2), "b"}}) {
        TAsfalt a;
        a.assignName(QString::fromUtf8(name));
        a.Hiduke = date;
        a.Shikenchi[0][0] = QString::fromUtf8(value); // measured: one per dated set
        a.PutData();
    }
    ScriptedDialogs dialogs;
    AsfaltFormLogic logic;
    logic.chooseName(QStringLiteral("B"));
    TAsfalt shown;
    shown.Hiduke = day(2020, 1, 10);
    shown.setZairyoName(QStringLiteral("A"));
    logic.copyToForm(shown);
    EXPECT_EQ(logic.asfalt().ZairyoName(), QStringLiteral("B"));

    dialogs.answerButton(mr::No);
    EXPECT_FALSE(logic.deleteCommand());
    EXPECT_EQ(datesIn(TAsfalt::Kind(), QStringLiteral("A")), (QStringList{"2020/01/10", "2021/03/05", "2022/06/01"}));
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(logic.deleteCommand());
    EXPECT_EQ(dialogs.calls().last().kind, QStringLiteral("confirmation"));
    EXPECT_TRUE(dialogs.calls().last().text.contains(QStringLiteral("2020/01/10")));
    EXPECT_EQ(datesIn(TAsfalt::Kind(), QStringLiteral("A")), (QStringList{"2021/03/05", "2022/06/01"}));
    EXPECT_EQ(datesIn(TAsfalt::Kind(), QStringLiteral("B")), QStringList{"2022/02/02"});

    // The form shows what remains, the set dated next, so "保存" does not bring the
    // deleted set back.
    EXPECT_EQ(logic.nameText(), QStringLiteral("A"));
    EXPECT_EQ(logic.dateText(), QStringLiteral("2021/03/05"));
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("a2"));
    EXPECT_TRUE(logic.saveCommand());
    QStringList dates = datesIn(TAsfalt::Kind(), QStringLiteral("A"));
    dates.sort();
    EXPECT_EQ(dates, (QStringList{"2021/03/05", "2022/06/01"}));
    // With no later set, the latest before the deleted one.
    logic.setDateText(QStringLiteral("2022/06/01"));
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(logic.deleteCommand());
    EXPECT_EQ(logic.dateText(), QStringLiteral("2021/03/05"));
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("a2"));

    // The only set left, and a date not in the file: told, not asked.
    const qsizetype before = dialogs.calls().size();
    EXPECT_FALSE(logic.deleteCommand());
    logic.setDateText(QStringLiteral("2020/01/10"));
    EXPECT_FALSE(logic.deleteCommand());
    ASSERT_EQ(dialogs.calls().size(), before + 2);
    EXPECT_EQ(dialogs.calls()[before].kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.calls()[before + 1].kind, QStringLiteral("information"));
    EXPECT_EQ(datesIn(TAsfalt::Kind(), QStringLiteral("A")), QStringList{"2021/03/05"});

    // A material without a file: nothing to delete, nothing asked.
    logic.setNameText(QStringLiteral("C"));
    EXPECT_FALSE(logic.deleteCommand());
    EXPECT_EQ(dialogs.calls().size(), before + 2);

    // The whole material: the form is empty afterwards, and "保存" writes nothing.
    logic.setNameText(QStringLiteral("A"));
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(logic.deleteMaterialCommand());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("A.Z01"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("B.Z01"))));
    EXPECT_EQ(logic.nameText(), QString());
    EXPECT_EQ(logic.SS1().cell(1, 1), QString());
    EXPECT_FALSE(logic.saveCommand());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("A.Z01"))));
}

// The weekday label: the full name in the modifier form (empty for a text that is no
// date), the kanji in brackets in the stone-powder form (kept for a text that is no
// date), none in the binder form.
TEST_F(ZairyoFormTest, WeekdayLabels)
{
    KaishitsuzaiFormLogic modifier;
    IshikoFormLogic stone;
    AsfaltFormLogic binder;
    const struct {
        const char *text;
        const char *modifier;
        const char *stone;
    } steps[] = {
        {"2020/01/10", "金曜日", "（金）"},
        {"2020/1/12", "日曜日", "（日）"},
        {"abc", "", "（日）"},
        {"", "", "（日）"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.text);
        modifier.setDateText(QString::fromUtf8(s.text));
        stone.setDateText(QString::fromUtf8(s.text));
        binder.setDateText(QString::fromUtf8(s.text));
        EXPECT_EQ(modifier.weekdayText(), QString::fromUtf8(s.modifier));
        EXPECT_EQ(stone.weekdayText(), QString::fromUtf8(s.stone));
        EXPECT_EQ(binder.weekdayText(), QString());
    }
    TIshiko undated;
    stone.copyToForm(undated);
    EXPECT_EQ(stone.weekdayText(), QString());
    TIshiko dated;
    dated.Hiduke = day(2024, 5, 1);
    stone.copyToForm(dated);
    EXPECT_EQ(stone.dateText(), QStringLiteral("2024/05/01"));
    EXPECT_EQ(stone.weekdayText(), QStringLiteral("（水）"));
}

// The modifier refuses a name without a file when a date is chosen; the working object
// keeps its material and date.
TEST_F(ZairyoFormTest, ChoosingADateOfAMissingMaterial)
{
    TKaishitsuzai k;
    k.assignName(QStringLiteral("SBS"));
    k.Hiduke = day(2020, 1, 10);
    k.Shikenchi[0] = QStringLiteral("50");
    k.PutData();
    KaishitsuzaiFormLogic logic;
    logic.chooseName(QStringLiteral("SBS"));
    logic.setNameText(QStringLiteral("なし"));
    EXPECT_THROW(logic.chooseDate(QStringLiteral("2021/03/05")), zv::platform::Error);
    EXPECT_EQ(logic.kaishitsuzai().ZairyoName(), QStringLiteral("SBS"));
    EXPECT_EQ(logic.kaishitsuzai().Hiduke, day(2020, 1, 10));
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("50"));
}

// Grid rows of the stone powder and the pigment map to their gradation entries and
// items, and come back in the same rows after saving and loading.
TEST_F(ZairyoFormTest, StonePowderAndPigmentGrids)
{
    IshikoFormLogic stone;
    EXPECT_EQ(stone.SS1().cell(0, 4), QStringLiteral("         75μm"));
    stone.setNameText(QStringLiteral("石灰石粉"));
    stone.setDateText(QStringLiteral("2020/01/10"));
    for (int r = 1; r <= 11; ++r) {
        stone.SS1().setCell(1, r, QStringLiteral("d%1").arg(r));
        stone.SS1().setCell(2, r, QStringLiteral("k%1").arg(r));
    }
    ASSERT_TRUE(stone.saveCommand());
    EXPECT_EQ(stone.ishiko().RyudoD[13], QStringLiteral("d1"));
    EXPECT_EQ(stone.ishiko().RyudoK[15], QStringLiteral("k2"));
    EXPECT_EQ(stone.ishiko().RyudoK[17], QStringLiteral("k4"));
    EXPECT_EQ(stone.ishiko().Shikenchi[0], QStringLiteral("d5"));
    EXPECT_EQ(stone.ishiko().Kikakuchi[6], QStringLiteral("k11"));

    GanryoFormLogic pigment;
    pigment.setNameText(QStringLiteral("酸化鉄"));
    pigment.setDateText(QStringLiteral("2021/03/05"));
    for (int r = 1; r <= 8; ++r) {
        pigment.SS1().setCell(1, r, QStringLiteral("d%1").arg(r));
        pigment.SS1().setCell(2, r, QStringLiteral("k%1").arg(r));
    }
    ASSERT_TRUE(pigment.saveCommand());

    const struct {
        ZairyoFormLogic *logic;
        zv::platform::StringGrid *grid;
    } forms[] = {{&stone, &stone.SS1()}, {&pigment, &pigment.SS1()}};
    for (const auto &f : forms) {
        const QString name = f.logic->nameText();
        SCOPED_TRACE(name.toStdString());
        f.logic->newCommand();
        EXPECT_EQ(f.grid->cell(2, 1), QString());
        f.logic->chooseName(name);
        for (int r = 1; r < f.grid->rowCount(); ++r) {
            EXPECT_EQ(f.grid->cell(1, r), QStringLiteral("d%1").arg(r));
            EXPECT_EQ(f.grid->cell(2, r), QStringLiteral("k%1").arg(r));
        }
    }
}

// The new-aggregate grid has one row per sieve of its gradation standard: choosing a
// standard re-lays it with the standard's limits and keeps the typed values of the sieves
// that stay; saving keeps only the rows shown.  A standard without a file shows all
// nineteen sieves.  "新規" keeps the test date.
TEST_F(ZairyoFormTest, NewAggregateFollowsItsGradationStandard)
{
    writeStandard(file(QStringLiteral("密粒度(13).K01")), QStringLiteral("密粒度(13)"), 7, 18); // 26.5 to 0.075
    writeStandard(file(QStringLiteral("細粒.K01")), QStringLiteral("細粒"), 11, 18);            // 4.75 to 0.075
    ScriptedDialogs dialogs;
    ShinkotsuzaiFormLogic logic;
    EXPECT_EQ(logic.SS1().rowCount(), 20); // "[00]標準" has no file here
    logic.dropDownStandards();
    EXPECT_EQ(logic.standardItems(), (QStringList{"密粒度(13)", "細粒"}));

    logic.setNameText(QStringLiteral("5号砕石"));
    logic.setDateText(QStringLiteral("2020/01/10"));
    logic.setKubunIndex(1);
    logic.chooseStandard(QStringLiteral("密粒度(13)"));
    ASSERT_EQ(logic.SS1().rowCount(), 13);
    EXPECT_EQ(logic.SS1().cell(0, 1), QStringLiteral("26.5"));
    EXPECT_EQ(logic.SS1().cell(0, 12), QStringLiteral("0.075"));
    EXPECT_EQ(logic.SS1().cell(2, 12), QStringLiteral("L18"));
    for (int r = 1; r <= 12; ++r)
        logic.SS1().setCell(1, r, QStringLiteral("p%1").arg(r));
    logic.SS2().setCell(1, 7, QStringLiteral("3.1"));

    logic.chooseStandard(QStringLiteral("細粒"));
    ASSERT_EQ(logic.SS1().rowCount(), 9);
    EXPECT_EQ(logic.SS1().cell(0, 1), QStringLiteral("4.75"));
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("p5")); // typed under the other standard
    EXPECT_EQ(logic.SS2().cell(1, 7), QStringLiteral("3.1"));
    ASSERT_TRUE(logic.saveCommand());

    TShinkotsuzai saved;
    saved.setZairyoName(QStringLiteral("5号砕石"));
    EXPECT_EQ(saved.RKName, QStringLiteral("細粒"));
    EXPECT_EQ(saved.Kubun, 1);
    EXPECT_EQ(saved.RyudoD[9], QString()); // 9.5 mm was not shown
    EXPECT_EQ(saved.RyudoD[10], QStringLiteral("p5"));
    EXPECT_EQ(saved.RyudoK[17], QStringLiteral("L18"));
    EXPECT_EQ(saved.Shikenchi[6], QStringLiteral("3.1"));

    // The material's own limits are shown, not the standard's.
    saved.RyudoK[17] = QStringLiteral("own");
    logic.copyToForm(saved);
    EXPECT_EQ(logic.SS1().cell(2, 8), QStringLiteral("own"));
    EXPECT_EQ(logic.standardText(), QStringLiteral("細粒"));

    // A standard without a file hides nothing.
    saved.RKName = QStringLiteral("消えた規格");
    saved.RyudoD[0] = QStringLiteral("100");
    logic.copyToForm(saved);
    ASSERT_EQ(logic.SS1().rowCount(), 20);
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("100"));
    EXPECT_EQ(logic.SS1().cell(1, 11), QStringLiteral("p5"));

    logic.newCommand();
    EXPECT_EQ(logic.dateText(), QStringLiteral("2020/01/10"));
    EXPECT_EQ(logic.kubunIndex(), 0);
    EXPECT_EQ(logic.standardText(), QStringLiteral("[00]標準"));
}

// The aggregate forms are made before the main window writes the default standard: opened
// afterwards, they show that standard's rows, not all nineteen sieves, and what is typed
// there is what is saved.
TEST_F(ZairyoFormTest, AggregateFormsOpenWithTheRowsOfTheStandardInTheirBox)
{
    ScriptedDialogs dialogs;
    zv::document::forms::TfShinkotsuzai aggregate;
    zv::document::forms::TfRecycle recycled;
    ASSERT_EQ(aggregate.logic().SS1().rowCount(), 20);                                      // no standard file yet
    writeStandard(file(QStringLiteral("[00]標準.K01")), QStringLiteral("[00]標準"), 7, 18); // 26.5 to 0.075

    aggregate.show();
    EXPECT_EQ(aggregate.standardBox()->currentText(), QStringLiteral("[00]標準"));
    ASSERT_EQ(aggregate.logic().SS1().rowCount(), 13);
    EXPECT_EQ(aggregate.logic().SS1().cell(0, 1), QStringLiteral("26.5"));
    aggregate.hide();

    recycled.show();
    ASSERT_EQ(recycled.logic().SS1().rowCount(), 13);
    EXPECT_EQ(recycled.logic().SS1().cell(2, 12), QStringLiteral("L18")); // the standard's limit
    recycled.hide();
}

// Tab goes from the name box to the print name and on through the boxes as they are
// seen, and reaches the toolbar buttons only after them.
TEST_F(ZairyoFormTest, TabFollowsTheBoxesBeforeTheButtons)
{
    zv::document::forms::TfAsfalt form;
    form.show();
    const auto nextByTab = [](QWidget *w) {
        do
            w = w->nextInFocusChain();
        // The edit box inside a combo box passes its focus to the box.
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || w->focusProxy());
        return w;
    };
    QWidget *name = form.nameBox();
    QWidget *afterName = nextByTab(name);
    EXPECT_EQ(afterName, form.findChild<QLineEdit *>(QStringLiteral("Edit1")));
    EXPECT_EQ(nextByTab(afterName), form.findChild<QLineEdit *>(QStringLiteral("Edit2")));
    // Every button comes after every box.
    bool buttonSeen = false;
    QWidget *w = name;
    for (int i = 0; i < 40; ++i) {
        w = nextByTab(w);
        if (w == name)
            break;
        const auto *button = qobject_cast<QPushButton *>(w);
        if (button)
            buttonSeen = true;
        else
            EXPECT_FALSE(buttonSeen) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    form.hide();
}

// The recycled-aggregate grid shows the standard's limits, which saving keeps; "新規"
// keeps the date and the aggregate kind.
TEST_F(ZairyoFormTest, RecycledAggregateTakesTheStandardsLimits)
{
    writeStandard(file(QStringLiteral("再生用.K01")), QStringLiteral("再生用"), 8, 12);
    RecycleFormLogic logic;
    TRecycle r;
    r.assignName(QStringLiteral("再生13-0"));
    r.RKName = QStringLiteral("再生用");
    r.RyudoK[7] = QStringLiteral("own");
    r.RyudoD[7] = QStringLiteral("100");
    r.Kubun = 1;
    r.Hiduke = day(2020, 1, 10);
    r.Kikakuchi[3] = QStringLiteral("_5");
    logic.copyToForm(r);
    ASSERT_EQ(logic.SS1().rowCount(), 6);
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("100"));
    EXPECT_EQ(logic.SS1().cell(2, 1), QStringLiteral("L8"));
    EXPECT_EQ(logic.SS2().cell(2, 4), QStringLiteral("_5"));
    TRecycle back;
    logic.copyFromForm(back);
    EXPECT_EQ(back.RyudoK[7], QStringLiteral("L8"));
    EXPECT_EQ(back.Kubun, 1);
    EXPECT_EQ(back.Kikakuchi[3], QStringLiteral("_5"));

    logic.copyFromForm();
    logic.newCommand();
    EXPECT_EQ(logic.dateText(), QStringLiteral("2020/01/10"));
    EXPECT_EQ(logic.kubunIndex(), 1);
}

// The database link as a test sees it: records by "name:date".
class FakeSource : public MasterImportSource {
public:
    std::optional<QStringList> pickEntries(const QStringList &entries) override
    {
        offered = entries;
        return picked;
    }
    QStringList ASMakeList() override { return binders.keys(); }
    BinderRecord readBinder(const QString &name, const QString &date) override
    {
        return binders.value(name + QLatin1Char(':') + date);
    }
    QStringList KotsuzaiMakeList(int kubun) override
    {
        listedKubun = kubun;
        return {QStringLiteral("7号砕石:2023/07/07")};
    }
    NewAggregateRecord readNewAggregate(const QString &name, const QString &date, int kubun) override
    {
        readKubun = kubun;
        NewAggregateRecord r;
        r.SinkotuName = name;
        r.RKName = QStringLiteral("密粒度(13)");
        r.Ryudo[8] = QStringLiteral("100");
        r.ISinkotuData.Hiduke = zv::support::SafeStrToDate(date);
        r.ISinkotuData.Ryudo[8] = QStringLiteral("98.2");
        r.ISinkotuData.Sikenti[5] = QStringLiteral("20.1");
        r.ISinkotuData2.Sikenti[0] = QStringLiteral("4.0");
        return r;
    }

    QMap<QString, BinderRecord> binders;
    std::optional<QStringList> picked;
    QStringList offered;
    int listedKubun = -1;
    int readKubun = -1;
};

BinderRecord binderRecord(const QString &name, DateTime date, const QString &tag)
{
    BinderRecord r;
    r.AsfaltName = name;
    r.PrintName = tag;
    r.Hiduke = date;
    for (std::size_t i = 0; i < 15; ++i) {
        r.Kikakuti[0][i] = QStringLiteral("k%1").arg(i);
        r.Kikakuti[1][i] = QStringLiteral("unused");
        r.Sikenti[0][i] = tag + QStringLiteral("-f%1").arg(i);
        r.Sikenti[1][i] = tag + QStringLiteral("-m%1").arg(i);
    }
    return r;
}

// Two entries of one binder on two dates make one file with two dated sets; a name that
// cannot be a file name is refused with a message, the others are saved.
TEST_F(ZairyoFormTest, ImportFromTheSiblingDatabase)
{
    ScriptedDialogs dialogs;
    FakeSource source;
    source.binders = {
        {QStringLiteral("ストアス:2020/01/10"), binderRecord(QStringLiteral("ストアス"), day(2020, 1, 10), "a")},
        {QStringLiteral("ストアス:2021/03/05"), binderRecord(QStringLiteral("ストアス"), day(2021, 3, 5), "b")},
        {QStringLiteral("改質II/H:2020/01/10"), binderRecord(QStringLiteral("改質II/H"), day(2020, 1, 10), "c")},
    };
    AsfaltFormLogic logic(&source);
    logic.setNameText(QStringLiteral("shown"));

    source.picked = std::nullopt;
    EXPECT_EQ(logic.importCommand(), 0);
    EXPECT_EQ(source.offered.size(), 3);

    source.picked = source.binders.keys();
    EXPECT_EQ(logic.importCommand(), 2);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
    EXPECT_EQ(logic.nameText(), QStringLiteral("shown")); // the controls are not refreshed
    EXPECT_EQ(datesIn(TAsfalt::Kind(), QStringLiteral("ストアス")), (QStringList{"2020/01/10", "2021/03/05"}));

    TAsfalt a;
    a.Hiduke = day(2020, 1, 10);
    a.setZairyoName(QStringLiteral("ストアス"));
    EXPECT_EQ(a.Shikenchi[0][14], QStringLiteral("a-f14"));
    EXPECT_EQ(a.Shikenchi[1][0], QStringLiteral("a-m0"));
    EXPECT_EQ(a.Shikenchi[0][15], QString());
    EXPECT_EQ(a.Kikakuchi[14], QStringLiteral("k14"));
    EXPECT_EQ(a.Kikakuchi[15], QString());
    EXPECT_EQ(a.PrintName, QStringLiteral("b")); // the header of the entry saved last

    // The new aggregate lists and reads the kind of its radio group.
    source.picked = QStringList{QStringLiteral("7号砕石:2023/07/07")};
    ShinkotsuzaiFormLogic aggregate(&source);
    aggregate.setKubunIndex(1);
    EXPECT_EQ(aggregate.importCommand(), 1);
    EXPECT_EQ(source.listedKubun, 1);
    EXPECT_EQ(source.readKubun, 1);
    TShinkotsuzai s;
    s.setZairyoName(QStringLiteral("7号砕石"));
    EXPECT_EQ(s.Kubun, 1);
    EXPECT_EQ(s.Hiduke, day(2023, 7, 7));
    EXPECT_EQ(s.RKName, QStringLiteral("密粒度(13)"));
    EXPECT_EQ(s.RyudoK[8], QStringLiteral("100"));
    EXPECT_EQ(s.RyudoD[8], QStringLiteral("98.2"));
    EXPECT_EQ(s.Shikenchi[5], QStringLiteral("20.1"));
    EXPECT_EQ(s.Shikenchi[6], QStringLiteral("4.0"));

    // Without a database link the user is told so.
    KaishitsuzaiFormLogic unlinked;
    EXPECT_EQ(unlinked.importCommand(), 0);
    EXPECT_EQ(dialogs.calls().last().text, importUnavailableMessage());
}

// A name longer than 32 units is cut before a character of two units rather than through
// it, and half of such a character in another text is left out when the file is
// written: the file opens, and another date saved beside the set reads back.
TEST_F(ZairyoFormTest, ImportedNameCutAtACharacterOfTwoUnitsKeepsTheFileReadable)
{
    ScriptedDialogs dialogs;
    FakeSource source;
    const QString name = QString(31, u'ア') + QString::fromUtf16(u"𠮷");
    BinderRecord record = binderRecord(name, day(2020, 1, 10), "a");
    record.PrintName = QString(31, u'印') + QChar(0xD842); // cut through "𠮷"
    source.binders = {{name + QStringLiteral(":2020/01/10"), record}};
    source.picked = source.binders.keys();
    AsfaltFormLogic logic(&source);
    EXPECT_EQ(logic.importCommand(), 1);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    const QString cut(31, u'ア');
    TAsfalt a;
    a.loadDatedSet(cut, day(2020, 1, 10));
    EXPECT_EQ(a.ZairyoName(), cut);
    EXPECT_EQ(a.PrintName, QString(31, u'印'));
    a.Hiduke = day(2021, 3, 5);
    a.PutData();
    EXPECT_EQ(datesIn(TAsfalt::Kind(), cut), (QStringList{"2020/01/10", "2021/03/05"}));
    TAsfalt b;
    b.loadDatedSet(cut, day(2020, 1, 10));
    EXPECT_EQ(b.Shikenchi[0][14], QStringLiteral("a-f14"));
}

QAction *findAction(QWidget *widget, const QString &text)
{
    for (QAction *a : widget->findChildren<QAction *>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The widgets only mirror the logic: open, the weekday label following the date box,
// the menus and their commands, "選択" closing with OK.
TEST_F(ZairyoFormTest, ModifierForm)
{
    TKaishitsuzai k;
    k.assignName(QStringLiteral("SBS"));
    k.Nonyusya = QStringLiteral("商事");
    k.Hiduke = day(2020, 1, 10);
    k.PutData();
    k.Hiduke = day(2021, 3, 5);
    k.PutData();

    ScriptedDialogs dialogs;
    zv::document::forms::TfKaishitsuzai form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("改質剤の登録"));
    EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("PrintButton"))->isEnabled());
    EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("AdoptButton"))->text(), QStringLiteral("選択"));
    QStringList menus;
    for (QAction *a : form.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"ファイル", "編集(&D)"}));
    ASSERT_TRUE(findAction(&form, QStringLiteral("配合設計47データ転送(&D)")));

    dialogs.answerText(file(QStringLiteral("SBS.Z02")));
    form.findChild<QPushButton *>(QStringLiteral("OpenButton"))->click();
    EXPECT_EQ(form.nameBoxText(), QStringLiteral("SBS"));
    EXPECT_EQ(form.dateBoxText(), QStringLiteral("2021/03/05"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edit3"))->text(), QStringLiteral("商事"));
    auto *weekday = form.findChild<QLabel *>(QStringLiteral("Label6"));
    ASSERT_TRUE(weekday);
    EXPECT_EQ(weekday->text(), QStringLiteral("金曜日"));
    form.dateBox()->setEditText(QStringLiteral("2020/01/10"));
    EXPECT_EQ(weekday->text(), QStringLiteral("金曜日"));
    form.dateBox()->setEditText(QStringLiteral("2020/01/11"));
    EXPECT_EQ(weekday->text(), QStringLiteral("土曜日"));

    form.dateBox()->setEditText(QStringLiteral("2020/01/10"));
    dialogs.answerButton(mr::Yes);
    findAction(&form, QStringLiteral("当日データの削除"))->trigger();
    EXPECT_EQ(datesIn(TKaishitsuzai::Kind(), QStringLiteral("SBS")), QStringList{"2021/03/05"});

    form.findChild<QPushButton *>(QStringLiteral("AdoptButton"))->click();
    EXPECT_EQ(form.result(), mr::Ok);
}

// Opening the date list of a material shown at its later date: focus leaving the box for
// the list must not choose the shown date again (which would reload the material and
// empty the list).  The list holds the shown material's dates and keeps them.
TEST_F(ZairyoFormTest, DateListOpensWithTheShownMaterialsDatesAndKeepsThem)
{
    TKaishitsuzai k;
    k.assignName(QStringLiteral("SBS"));
    k.Hiduke = day(2020, 1, 10);
    k.PutData();
    k.Hiduke = day(2021, 3, 5);
    k.PutData();

    ScriptedDialogs dialogs;
    zv::document::forms::TfKaishitsuzai form;
    dialogs.answerText(file(QStringLiteral("SBS.Z02")));
    form.findChild<QPushButton *>(QStringLiteral("OpenButton"))->click();
    ASSERT_EQ(form.dateBoxText(), QStringLiteral("2021/03/05"));
    EXPECT_EQ(form.logic().dateItems(), (QStringList{"2020/01/10", "2021/03/05"}));
    form.logic().SS1().setCell(1, 1, QStringLiteral("typed, not saved"));

    auto *box = form.dateBox();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        box->showPopup();
        emit box->lineEdit()->editingFinished(); // the list takes the focus
        EXPECT_EQ(box->count(), 2);
        EXPECT_EQ(box->currentText(), QStringLiteral("2021/03/05"));
        EXPECT_EQ(form.logic().dateItems(), (QStringList{"2020/01/10", "2021/03/05"}));
        EXPECT_EQ(form.logic().SS1().cell(1, 1), QStringLiteral("typed, not saved"));
        box->hidePopup();
    }

    // Choosing the other date loads it; the list stays.
    emit box->activated(0);
    EXPECT_EQ(form.dateBoxText(), QStringLiteral("2020/01/10"));
    EXPECT_EQ(box->count(), 2);
}

// The aggregate form re-lays its grid when a gradation standard is chosen in ComboBox3;
// the binder's name box does not complete typed text; the recycled form has no import.
TEST_F(ZairyoFormTest, AggregateAndOtherForms)
{
    writeStandard(file(QStringLiteral("細粒.K01")), QStringLiteral("細粒"), 11, 18);
    zv::document::forms::TfShinkotsuzai form;
    auto *box = form.standardBox();
    emit box->aboutToDropDown();
    ASSERT_EQ(box->count(), 1);
    emit box->activated(0);
    EXPECT_EQ(form.logic().SS1().rowCount(), 9);
    EXPECT_EQ(form.kubunIndex(), 0);
    form.setKubunIndex(1);
    EXPECT_EQ(form.kubunIndex(), 1);
    EXPECT_EQ(form.logic().kubunIndex(), 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("新骨材の登録"));

    zv::document::forms::TfAsfalt binder;
    EXPECT_EQ(binder.nameBox()->completer(), nullptr);
    // Its three check boxes without a caption, which nothing reads, are not shown.
    binder.show();
    for (int i = 1; i <= 3; ++i) {
        auto *check = binder.findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(i));
        ASSERT_NE(check, nullptr);
        EXPECT_FALSE(check->isVisible());
    }
    binder.hide();
    zv::document::forms::TfRecycle recycled;
    EXPECT_EQ(recycled.menuBar()->actions().size(), 1);
    EXPECT_EQ(recycled.findChild<QLabel *>(QStringLiteral("Label6")), nullptr);
}

// The aggregate forms, as tall as their nineteen sieve rows make them, keep every row
// and button within reach in the work area of a 1366 x 768 screen; their grids take
// Ctrl+V.
TEST_F(ZairyoFormTest, AggregateFormsFitASmallScreenAndTakePastes)
{
    const QRect workArea(0, 0, 1366, 728);
    zv::document::forms::TfShinkotsuzai aggregate;
    zv::document::forms::TfRecycle recycled;
    const std::pair<QWidget *, const char *> forms[] = {{&aggregate, "new-aggregate"},
                                                        {&recycled, "recycled-aggregate"}};
    for (const auto &[form, name] : forms) {
        SCOPED_TRACE(name);
        form->adjustSize();
        zv::platform::forms::fitIntoWorkArea(form, workArea);
        EXPECT_LE(form->height(), workArea.height());
        form->show();
        const QImage shot = form->grab().toImage();
        EXPECT_TRUE(shot.save(zv::testing::artifactPath(QString::fromLatin1(name) + QStringLiteral("-fitted.png"))));
        form->hide();
    }

    QGuiApplication::clipboard()->setText(QStringLiteral("98.5"));
    auto *grid = aggregate.findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS1"));
    ASSERT_NE(grid, nullptr);
    grid->grid().setCurrentCell(1, 1);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(grid, &paste);
    EXPECT_EQ(aggregate.logic().SS1().cell(1, 1), QStringLiteral("98.5"));
}

} // namespace
