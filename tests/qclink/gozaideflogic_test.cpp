/*
 * Exercises the registration form's logic objects without showing the form itself, against a
 * database that the fixture provides, and reads the stored rows back with separate queries instead
 * of trusting the object under test. A typical test prepares a plant and a gradation standard,
 * fills a logic object, runs a command with scripted answers for its dialogs, and then compares
 * grids, stored records and display order. The order of preparation matters: the plant decides the
 * columns of the bin grids and the standard decides the gradation rows, so both must be in place
 * before cells are filled. Later tests cover rejected input, rollback, the mix picker, the help
 * page and database files that cannot be opened.
 */
#include "gozaidefformfixture.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "platform/settings.h"
#include "qclink/binresetlogic.h"
#include "qclink/datayomikomilogic.h"
#include "qclink/gozaideflogic.h"
#include "qclink/qcryudokikaku.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

#include <functional>
#include <map>

using namespace zv::qclink;
using zv::platform::ScriptedDialogs;
namespace modalresult = zv::platform::modalresult;

namespace {

// The headings of a grid's data columns.
QStringList headings(zv::platform::StringGrid &g)
{
    // Column 0 holds the row labels, so reading starts at column 1: a grid with colCount() 15
    // yields 14 headings.
    QStringList out;
    for (int c = 1; c < g.colCount(); ++c)
        out << g.cell(c, 0);
    return out;
}

// Reads one column below the heading row. With c = 0 it gives the row labels, such as the sieve
// sizes of Ad3, and with c of 1 or more the values of that data column.
QStringList gridColumn(zv::platform::StringGrid &g, int c)
{
    QStringList out;
    for (int r = 1; r < g.rowCount(); ++r)
        out << g.cell(c, r);
    return out;
}

// Counts the saving notices and notes, in the trace, where each was shown.
class NoticeMarker {
public:
    // Installing the handler returns the one that was active, which is kept for the destructor.
    // The handler captures this object's address and a reference to the recorder, so the recorder
    // must outlive the marker; the test declares the recorder first for that reason.
    explicit NoticeMarker(TraceRecorder &trace)
        : m_previous(setSavingNotice([this, &trace] {
              // The mark goes into the same list as the recorded database events, so its index
              // tells which of them ran before the notice.
              ++shown;
              trace.events << QStringLiteral("notice");
          }))
    {}
    ~NoticeMarker() { setSavingNotice(m_previous); }
    // A copy would put the previous handler back a second time, while the installed handler would
    // still count in the original object.
    NoticeMarker(const NoticeMarker &) = delete;
    NoticeMarker &operator=(const NoticeMarker &) = delete;
    // Declared before m_previous, and so set to 0 before the handler that increments it is
    // installed.
    int shown = 0;

private:
    SavingNotice m_previous;
};

// Fixture whose helpers build on each other: SetUpDatabase() stores the plant and the standard
// that fill() then reads. Tests that need a database without a plant leave out SetUpDatabase() and
// create only what they want.
class GozaiDefLogicTest : public QcFormTest {
protected:
    void SetUp() override
    {
        QcFormTest::SetUp();
        // The sort key is static and outlives each picker object. One test below leaves it at 4,
        // so it goes back to 0, the unsorted state, before every test.
        DatayomikomiLogic::sortKey() = 0;
    }

    // A standard in the database with limits at these sieves (index of the sieve table
    // from 0).
    static void putStandard(const QString &name, std::initializer_list<int> sieves)
    {
        // Sieves that are not listed keep an empty text, which means no limit and later no row in
        // the gradation grid. The indexes must lie between 0 and 18, as operator[] does not check
        // them.
        std::array<QString, 19> limits;
        for (int k : sieves)
            limits[size_t(k)] = QStringLiteral("0_100");
        QcRyudoKikaku s;
        s.kikakuti = StandardRangeText(limits);
        s.PutData2(name);
    }

    // A form showing a mix with a name, values in every grid and the bins of the
    // standard plant.
    static void fill(HaisuiseiGozaiDefLogic &f, const QString &name)
    {
        // Comes first because it sets the number of columns that the loops below run over. With no
        // plant stored it changes nothing, so the form keeps the columns it had, a property that
        // later tests use to fill a form under other headings.
        f.SetDefPlant();
        f.ComboBox1 = name;
        f.Edit1 = QStringLiteral("印刷") + name;
        f.ComboBox2 = QStringLiteral("[01]規格");
        f.ComboBox3 = QStringLiteral("表層基層(中間層)");
        // The limits of the standard must be loaded before MakeRyudoAD() builds the rows of Ad3
        // from them. For the standard of SetUpDatabase() this gives five rows: 19.0, 13.2, 4.75,
        // 2.36 and 75μ.
        f.gozaiDef().GetRyudokikaku2(f.ComboBox2);
        f.MakeRyudoAD();
        for (int r = 1; r <= 7; ++r)
            f.Ad1().setCell(1, r, QStringLiteral("a%1").arg(r));
        // Each value carries its column number, so a value that lands in the wrong column is
        // noticed: column 3 gets "3.00" in the first row and "3.50" in the second.
        for (int c = 1; c < f.Ad2().colCount(); ++c) {
            f.Ad2().setCell(c, 1, QStringLiteral("%1.00").arg(c));
            f.Ad2().setCell(c, 2, QStringLiteral("%1.50").arg(c));
        }
        // The text joins the column number and the sieve label of the row, for example "1-13.2". A
        // check can therefore tell whether a value stayed with its sieve after the rows were
        // rebuilt.
        for (int c = 1; c < f.Ad3().colCount(); ++c)
            for (int r = 1; r < f.Ad3().rowCount(); ++r)
                f.Ad3().setCell(c, r, QStringLiteral("%1-%2").arg(c).arg(f.Ad3().cell(0, r)));
        for (int c = 1; c < f.Ad4().colCount(); ++c)
            f.Ad4().setCell(c, 1, QStringLiteral("m%1").arg(c));
        for (int r = 1; r <= 6; ++r)
            f.Ad5().setCell(1, r, QStringLiteral("k%1").arg(r));
    }

    // Not run by the framework, unlike SetUp(): a test that wants the standard plant and the
    // standard "[01]規格" calls it itself.
    void SetUpDatabase()
    {
        // Has to be constructed before the two inserts below, which need the tables to exist.
        HaisuiseiGozaiDefLogic schema; // creates the file and the tables
        // The third bin has no name, so "4号" becomes the third data column and not the fourth.
        // This keeps a bin's position in the plant apart from its column in the grids.
        insertPlant(QStringLiteral("標準"), {QStringLiteral("1号"), QStringLiteral("2号"), QString(),
                                             QStringLiteral("4号"), QString(), QString()});
        putStandard(QStringLiteral("[01]規格"), {7, 8, 10, 11, 17});
    }
};

TEST_F(GozaiDefLogicTest, GridsStartWithPlaceholdersAndTakeThePlantsBins)
{
    HaisuiseiGozaiDefLogic f;
    // Fifteen columns are the label column, six bins and eight fixed columns. Ad3 has six fixed
    // columns, hence 13, and Ad4 has five, hence 12.
    EXPECT_EQ(f.Ad2().colCount(), 15);
    EXPECT_EQ(f.Ad3().colCount(), 13);
    EXPECT_EQ(f.Ad4().colCount(), 12);
    EXPECT_EQ(f.Ad3().rowCount(), 21);
    // Placeholder headings are letters counted from the first data column or row: column 14 shows
    // the 14th letter "N", and row 20 of Ad3 the 20th letter "T".
    EXPECT_EQ(f.Ad2().cell(14, 0), QStringLiteral("N"));
    EXPECT_EQ(f.Ad3().cell(0, 20), QStringLiteral("T"));
    EXPECT_EQ(gridColumn(f.Ad1(), 0),
              (QStringList{"容積補正率", "含水量", "実際密度", "理論最大密度", "空隙率", "安定度", "フロー値"}));
    EXPECT_EQ(f.Ad1().color(1, 3), zv::platform::gridcolor::MoneyGreen);

    f.SetDefPlant(); // no plant: nothing changes
    EXPECT_EQ(f.Ad2().colCount(), 15);

    insertPlant(QStringLiteral("標準"),
                {QStringLiteral("1号"), QString(), QStringLiteral("3号"), QString(), QString(), QString()});
    f.SetDefPlant();
    // Two named bins give two bin columns, since the unnamed ones between and after them take
    // none. The fixed columns move up directly behind "3号".
    EXPECT_EQ(headings(f.Ad2()),
              (QStringList{"1号", "3号", "R1", "R2", "石粉1", "石粉2", "顔料", "アス", "ゴム", "添加剤"}));
    EXPECT_EQ(headings(f.Ad3()), (QStringList{"1号", "3号", "R1", "R2", "石粉1", "石粉2", "顔料", "目標粒度"}));
    EXPECT_EQ(headings(f.Ad4()), (QStringList{"1号", "3号", "R1", "R2", "石粉1", "石粉2", "顔料"}));

    // Six named bins fill every column the record holds, and nothing beyond.
    f.SetDefPlant2({"A", "B", "C", "D", "E", "F"});
    EXPECT_EQ(f.Ad2().colCount(), 15);
    EXPECT_EQ(f.Ad3().colCount(), 13);
    EXPECT_EQ(f.Ad4().colCount(), 12);
    f.CopyToDB();
    // A reference to the form's own record, which CopyToDB() has just filled from the grids. Grid
    // column c is stored at index c - 1 with its heading at position 0, so column 14 of Ad2 is
    // HotBin[13][0].
    const TGouzaiD &d = f.gozaiDef().GouzaiData;
    EXPECT_EQ(d.HotBin[13][0], QStringLiteral("添加剤"));
    EXPECT_EQ(d.kakubin[11][0], QStringLiteral("目標粒度"));
    EXPECT_EQ(d.kakubinSituryou[10][0], QStringLiteral("顔料"));
}

// Runs one form through a whole life: register, register again, refuse, save under another name,
// delete. Each step starts from the rows the step before left, so the expected order numbers only
// make sense when read from the top.
TEST_F(GozaiDefLogicTest, RegisterReRegisterSaveAsAndDelete)
{
    SetUpDatabase();
    // Writes a row of the display order only. The mix table stays empty, which is why mixRows()
    // below lists just "合材A".
    QcGozaiDef::PutData2(QStringLiteral("先の合材"), 0);
    QcGozaiDef::PutData2(QStringLiteral("後の合材"), 1);

    HaisuiseiGozaiDefLogic f;
    fill(f, QStringLiteral("合材A"));
    TraceRecorder trace;
    NoticeMarker notices(trace);
    {
        // Each step gets its own ScriptedDialogs in a block, so that calls() holds the dialogs of
        // that step alone.
        ScriptedDialogs dialogs;
        EXPECT_TRUE(f.registerCommand());
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
    EXPECT_EQ(notices.shown, 1);
    const QStringList statements = trace.events;
    const qsizetype notice = statements.indexOf(QStringLiteral("notice"));
    // indexOf() gives -1 when no notice was recorded. Without this stop the loop below would then
    // run zero times and pass without having checked anything.
    ASSERT_GE(notice, 0);
    for (qsizetype i = 0; i < notice; ++i)
        EXPECT_FALSE(statements[i].contains(QLatin1String("insert into GOUZAITOUROKU"))) << "notice first";
    EXPECT_EQ(mixRows(), QStringList{"合材A|印刷合材A|[01]規格|表層基層(中間層)"});
    // A mix new to the order goes to the end, with the number after the last: 0 and 1 are taken,
    // so it gets 2.
    EXPECT_EQ(narabi(), (QStringList{"先の合材:0", "後の合材:1", "合材A:2"}));
    const std::optional<TGouzaiD> stored = storedRecord(QStringLiteral("合材A"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->HotBin[0][0], QStringLiteral("1号"));
    EXPECT_EQ(stored->HotBin[2][0], QStringLiteral("4号"));
    EXPECT_EQ(stored->HotBin[2][2], QStringLiteral("3.50"));
    // Position 0 of a kakubin entry holds the heading, so the value for sieve index 8 is at 8 + 1.
    // The value came from the second row of the grid, which shows that the sieve and not the row
    // number decides the place.
    EXPECT_EQ(stored->kakubin[0][8 + 1], QStringLiteral("1-13.2")) << "by the row's sieve";
    EXPECT_EQ(stored->kakubin[0][17 + 1], QStringLiteral("1-75μ"));
    EXPECT_EQ(stored->kakubin[0][9 + 1], QString()) << "no row for 9.5 mm";
    EXPECT_EQ(stored->kakubinSituryou[1][1], QStringLiteral("m2"));
    EXPECT_EQ(stored->KTukikatame, QStringLiteral("k6"));
    EXPECT_EQ(stored->Ruiseki, QStringLiteral("cbUnChecked"));

    // Saved again: asked, one row, moved to the end.
    QcGozaiDef::PutData2(QStringLiteral("最後"), 3);
    f.Ad1().setCell(1, 1, QStringLiteral("変更"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerButton(modalresult::Yes);
        EXPECT_TRUE(f.registerCommand());
    }
    EXPECT_EQ(mixRows().size(), 1);
    EXPECT_EQ(storedRecord(QStringLiteral("合材A"))->kijyunmitudo[0], QStringLiteral("変更"));
    // Before this step the order was 0, 1, "合材A" at 2 and "最後" at 3. Registering again takes "合材A"
    // out, closes the gap so that "最後" moves from 3 to 2, and appends "合材A" at 3.
    EXPECT_EQ(narabi(), (QStringList{"先の合材:0", "後の合材:1", "最後:2", "合材A:3"}));

    // Answering No writes neither the mix nor the order.
    QcGozaiDef::PutData2(QStringLiteral("もう一つ"), 9);
    f.Ad1().setCell(1, 1, QStringLiteral("書かれない"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerButton(modalresult::No);
        EXPECT_FALSE(f.registerCommand());
    }
    EXPECT_EQ(storedRecord(QStringLiteral("合材A"))->kijyunmitudo[0], QStringLiteral("変更"));
    // The number 9 was given on purpose to leave a gap. Any renumbering would have turned it into
    // 4, so finding 9 shows that a refused command does not touch the order.
    EXPECT_EQ(narabi(), (QStringList{"先の合材:0", "後の合材:1", "最後:2", "合材A:3", "もう一つ:9"}));

    // Under another name: the old mix stays.
    {
        ScriptedDialogs dialogs;
        dialogs.answerText(QStringLiteral("合材B"));
        EXPECT_TRUE(f.saveAsCommand());
        // One dialog only, the one asking for the name: nothing is stored under "合材B" yet, so
        // there is no overwriting to confirm.
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("名前を付けて保存"));
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("新しい名前を入力してください。"));
    }
    EXPECT_EQ(f.ComboBox1, QStringLiteral("合材B"));
    EXPECT_EQ(mixRows(),
              (QStringList{"合材A|印刷合材A|[01]規格|表層基層(中間層)", "合材B|印刷合材A|[01]規格|表層基層(中間層)"}));
    // The number 5 shows that the rows were renumbered on the way: "もう一つ" went from 9 to 4 and the
    // new mix follows it, instead of getting 10.
    EXPECT_EQ(narabi().last(), QStringLiteral("合材B:5"));

    // Deleted: the row and its place in the order, the others numbered again.
    {
        ScriptedDialogs dialogs;
        dialogs.answerButton(modalresult::Yes);
        // The command deletes the mix named in the box, which still shows "合材B" after the saving,
        // so the name is set back to the older mix first.
        f.ComboBox1 = QStringLiteral("合材A");
        EXPECT_TRUE(f.deleteCommand());
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("データを削除しますか？"));
    }
    EXPECT_EQ(mixRows(), QStringList{"合材B|印刷合材A|[01]規格|表層基層(中間層)"});
    EXPECT_EQ(narabi(), (QStringList{"先の合材:0", "後の合材:1", "最後:2", "もう一つ:3", "合材B:4"}));
    EXPECT_EQ(f.ComboBox1, QString()) << "the form starts anew";
    EXPECT_EQ(f.Ad1().cell(1, 1), QString());
    EXPECT_EQ(headings(f.Ad4()).first(), QStringLiteral("1号")) << "with the standard plant's bins";

    // Nothing to delete, or No: nothing happens.
    {
        ScriptedDialogs dialogs;
        // The box is empty after the deletion above, so the command ends with a message before any
        // question. The answer No is queued only afterwards, for the second call.
        EXPECT_FALSE(f.deleteCommand());
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("データを選択してください。"));
        f.ComboBox1 = QStringLiteral("合材B");
        dialogs.answerButton(modalresult::No);
        EXPECT_FALSE(f.deleteCommand());
    }
    EXPECT_EQ(mixRows().size(), 1);
}

TEST_F(GozaiDefLogicTest, ALongNameIsStoredAlikeInTheMixAndTheOrder)
{
    SetUpDatabase();
    const QString longName = QStringLiteral("a") + QString(70, QChar(u'髙')); // 141 bytes in 128
    HaisuiseiGozaiDefLogic f;
    fill(f, longName);
    {
        ScriptedDialogs dialogs;
        ASSERT_TRUE(f.registerCommand());
    }
    // The single-byte "a" takes 1 byte and 63 two-byte characters take 126, together 127 of 128.
    // One more character would need 129 bytes, so the cut comes before it instead of splitting it,
    // which leaves 64 characters.
    const QString stored = longName.left(64);
    ASSERT_EQ(mixRows().size(), 1);
    EXPECT_TRUE(mixRows()[0].startsWith(stored + QLatin1Char('|')));
    EXPECT_EQ(narabi(), QStringList{stored + QStringLiteral(":0")});
    {
        // Saved again under the long name: still one row in each table.
        ScriptedDialogs dialogs;
        // The existing row holds the shortened name while the form still holds the long one. The
        // search for an existing mix has to shorten the name in the same way, or a second row
        // would appear in one of the tables.
        dialogs.answerButton(modalresult::Yes);
        ASSERT_TRUE(f.registerCommand());
    }
    EXPECT_EQ(mixRows().size(), 1);
    EXPECT_EQ(narabi(), QStringList{stored + QStringLiteral(":0")});
}

TEST_F(GozaiDefLogicTest, MissingNamesAreReportedAndNothingIsWritten)
{
    SetUpDatabase();
    // Each case names the member to be emptied through a pointer to member, applied below as
    // f.*c.box. As the other three boxes stay filled, the message can only come from the emptied
    // one.
    const struct {
        QString HaisuiseiGozaiDefLogic::*box;
        const char *message;
    } cases[] = {
        {&HaisuiseiGozaiDefLogic::ComboBox1, "合材名を選択してください。"},
        {&HaisuiseiGozaiDefLogic::Edit1, "印刷名を選択してください。"},
        {&HaisuiseiGozaiDefLogic::ComboBox2, "粒度規格を選択してください。"},
        {&HaisuiseiGozaiDefLogic::ComboBox3, "工種を選択してください。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        HaisuiseiGozaiDefLogic f;
        fill(f, QStringLiteral("合材"));
        f.*c.box = QString();
        ScriptedDialogs dialogs;
        EXPECT_FALSE(f.registerCommand());
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].text, QString::fromUtf8(c.message));
    }
    {
        // An empty new name ends the same way.
        HaisuiseiGozaiDefLogic f;
        fill(f, QStringLiteral("合材"));
        ScriptedDialogs dialogs;
        dialogs.answerText(QString());
        EXPECT_FALSE(f.saveAsCommand());
        // The request for the name is itself the first dialog, so the complaint is looked for in
        // the last call.
        EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("合材名を選択してください。"));
    }
    EXPECT_TRUE(mixRows().isEmpty());
    EXPECT_TRUE(narabi().isEmpty());
}

TEST_F(GozaiDefLogicTest, AFailureRollsTheWholeCommandBack)
{
    SetUpDatabase();
    // The current number of rows serves as the next sort number, giving A:0, B:1 and C:2.
    for (const char *name : {"A", "B", "C"})
        QcGozaiDef::PutData2(QLatin1String(name), int(narabi().size()));
    HaisuiseiGozaiDefLogic f;
    fill(f, QStringLiteral("B"));
    {
        ScriptedDialogs dialogs;
        ASSERT_TRUE(f.registerCommand());
    }
    const QStringList order = narabi();
    // Registering "B" moved it to the end and closed its gap, so "C" went from 2 to 1. The mix
    // table had no "B" before, and therefore no answer had to be queued.
    ASSERT_EQ(order, (QStringList{"A:0", "C:1", "B:2"}));

    // The database refuses to delete the mix after its row left the order.
    run(qc, {QStringLiteral("create exception REFUSED 'refused'")});
    run(qc, {QStringLiteral("create trigger REFUSE_ROW for GOUZAITOUROKU before delete as begin "
                            "exception REFUSED; end")});
    {
        ScriptedDialogs dialogs;
        dialogs.answerButton(modalresult::Yes);
        // At the moment of the refusal the order rows have already been changed within the same
        // command. The checks below find the old order again only if both tables are written in
        // one transaction that is rolled back.
        EXPECT_THROW(f.deleteCommand(), DatabaseError);
    }
    EXPECT_EQ(narabi(), order) << "the order is not lost";
    EXPECT_EQ(mixRows().size(), 1) << "nor the mix deleted";
    EXPECT_EQ(f.ComboBox1, QStringLiteral("B")) << "the form keeps what it showed";

    // Registering a new mix whose order row cannot be written writes no mix either.
    fill(f, QStringLiteral("D"));
    // The trigger name is used again for another table, so the first trigger has to go before the
    // second is created. The exception stays and serves both.
    run(qc, {QStringLiteral("drop trigger REFUSE_ROW")});
    // The condition limits the refusal to the new mix, so a row written for another name would
    // still be accepted and cannot be the cause of the failure.
    run(qc, {QStringLiteral("create trigger REFUSE_ROW for GOUZAINARABI before insert as begin "
                            "if (new.NAME = 'D') then exception REFUSED; end")});
    {
        ScriptedDialogs dialogs;
        try {
            f.registerCommand();
            ADD_FAILURE() << "registered";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("refused"))) << "the database's message";
        }
    }
    // The one mix left is "B". A row for "D" here would mean that the mix had been kept although
    // its place in the order was refused.
    EXPECT_EQ(mixRows().size(), 1);
    EXPECT_EQ(narabi(), order);
}

TEST_F(GozaiDefLogicTest, TextsCodePage932CannotHoldAreRefusedBeforeWriting)
{
    SetUpDatabase();
    // Code page 932 has no "é", so one text serves to spoil most of the fields. Two cases ignore
    // it and use their own: a character outside the basic plane and an embedded NUL.
    const QString bad = QStringLiteral("caf\u00E9");
    const struct {
        const char *field;
        void (*spoil)(HaisuiseiGozaiDefLogic &, const QString &);
    } cases[] = {
        {"合材名", [](HaisuiseiGozaiDefLogic &f, const QString &t) { f.ComboBox1 = t; }},
        {"印刷名", [](HaisuiseiGozaiDefLogic &f, const QString &t) { f.Edit1 = t; }},
        {"工種", [](HaisuiseiGozaiDefLogic &f, const QString &t) { f.ComboBox3 = t; }},
        {"ビン名", [](HaisuiseiGozaiDefLogic &f, const QString &t) { f.Ad2().setCell(1, 0, t); }},
        {"各ビンの質量範囲", [](HaisuiseiGozaiDefLogic &f, const QString &t) { f.Ad4().setCell(2, 1, t); }},
        {"合材名", [](HaisuiseiGozaiDefLogic &f, const QString &) { f.ComboBox1 = QStringLiteral("合材\U0001F600"); }},
        // A standard's name that another program wrote with a NUL character in it: the
        // stored record would give it back cut at the NUL, so another standard.
        {"粒度規格",
         [](HaisuiseiGozaiDefLogic &f, const QString &) {
             f.ComboBox2 = QStringLiteral("[01]規格") + QChar(u'\0') + QStringLiteral("13");
         }},
    };
    // Every case starts from a new, completely filled form with one field spoiled. The label
    // expected in the message therefore shows that the right field was found.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        HaisuiseiGozaiDefLogic f;
        fill(f, QStringLiteral("合材"));
        c.spoil(f, bad);
        ScriptedDialogs dialogs;
        try {
            f.registerCommand();
            ADD_FAILURE() << "written";
        } catch (const zv::platform::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("「%1」").arg(QString::fromUtf8(c.field))))
                << e.message().toStdString();
        }
    }
    EXPECT_TRUE(mixRows().isEmpty());
    EXPECT_TRUE(narabi().isEmpty());

    // The standards and the display order refuse them as well.
    QcRyudoKikaku standards;
    EXPECT_THROW(standards.PutData2(bad), zv::platform::Error);
    // The name is valid this time, so only the limits text can be the reason for the refusal. The
    // check after it shows that no row was left under that name.
    standards.kikakuti = bad + QLatin1Char('\t');
    EXPECT_THROW(standards.PutData2(QStringLiteral("[02]規格")), zv::platform::Error);
    EXPECT_FALSE(QcRyudoKikaku::CheckDataFile(QStringLiteral("[02]規格")));
    EXPECT_THROW(QcGozaiDef::PutData2(bad, 0), zv::platform::Error);
    EXPECT_TRUE(narabi().isEmpty());
    // Characters that code page 932 holds in another form are not refused.
    QcGozaiDef::PutData2(QStringLiteral("波\u301C①"), 0);
    EXPECT_EQ(narabi(), QStringList{QStringLiteral("波\uFF5E①:0")});
}

// A typed name that code page 932 cannot hold would reach the database with its
// character turned into "?": deleting, loading and looking up refuse it first, naming
// the field, so the mix "合材?" is neither deleted nor shown in its place.
TEST_F(GozaiDefLogicTest, TextsCodePage932CannotHoldAreRefusedBeforeReadingAndDeleting)
{
    SetUpDatabase();
    {
        HaisuiseiGozaiDefLogic stored;
        fill(stored, QStringLiteral("合材?"));
        // Differs from the "印刷合材" that fill() gives the forms below, so a mix loaded by mistake
        // would be visible in Edit1.
        stored.Edit1 = QStringLiteral("登録済み");
        ScriptedDialogs dialogs;
        ASSERT_TRUE(stored.registerCommand());
    }
    const QStringList rows = mixRows();
    const QStringList order = narabi();
    const QString bad = QStringLiteral("合材\uD55C");
    const struct {
        const char *command;
        const char *field;
        void (*run)(HaisuiseiGozaiDefLogic &, const QString &);
    } cases[] = {
        {"削除", "合材名",
         [](HaisuiseiGozaiDefLogic &f, const QString &t) {
             f.ComboBox1 = t;
             f.deleteCommand();
         }},
        {"粒度規格の選択", "合材名",
         [](HaisuiseiGozaiDefLogic &f, const QString &t) {
             f.ComboBox1 = t;
             f.chooseStandard(QStringLiteral("[01]規格"));
         }},
        {"開く（規格名）", "粒度規格",
         [](HaisuiseiGozaiDefLogic &f, const QString &t) {
             f.ComboBox2 = t;
             // The picker stands ready to answer with the stored mix. If the bad name of the
             // standard were let through, that mix would be loaded and the check of Edit1 would
             // fail.
             f.openCommand([](const QStringList &) { return std::optional<QString>(QStringLiteral("合材?")); });
         }},
        {"読み込み", "合材名",
         [](HaisuiseiGozaiDefLogic &f, const QString &t) {
             // This case and the next go directly to the record object, past the form's commands,
             // so the refusal has to come from that level too.
             f.gozaiDef().GouzaiData.GozaiName = t;
             f.gozaiDef().GetData();
         }},
        {"行の削除", "合材名",
         [](HaisuiseiGozaiDefLogic &f, const QString &t) {
             f.gozaiDef().GouzaiData.GozaiName = t;
             f.gozaiDef().DeleteData();
         }},
        {"規格の検索", "粒度規格名",
         [](HaisuiseiGozaiDefLogic &, const QString &t) { QcRyudoKikaku::CheckDataFile(t); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        HaisuiseiGozaiDefLogic f;
        fill(f, QStringLiteral("合材"));
        ScriptedDialogs dialogs;
        // Yes is queued so that a command which asked before checking the text would go on and do
        // its damage, instead of stopping for want of an answer.
        dialogs.answerButton(modalresult::Yes);
        try {
            c.run(f, bad);
            ADD_FAILURE() << "sent to the database";
        } catch (const zv::platform::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("「%1」").arg(QString::fromUtf8(c.field))))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("\uD55C"))) << "names the character";
        }
        EXPECT_TRUE(dialogs.calls().isEmpty()) << "refused before asking";
        EXPECT_EQ(f.Edit1, QStringLiteral("印刷合材")) << "no other mix loaded";
        EXPECT_EQ(mixRows(), rows);
        EXPECT_EQ(narabi(), order);
    }
}

TEST_F(GozaiDefLogicTest, OpeningAStoredMixFillsOnlyTheColumnsOfItsBinNames)
{
    SetUpDatabase();
    {
        // Stored under a plant with other bins: "1号" and "X号".
        HaisuiseiGozaiDefLogic other;
        fill(other, QStringLiteral("他"));
        // Only the second name really changes. The four empty entries are passed over, so the
        // third column keeps "4号" and the mix is stored under "1号", "X号" and "4号".
        other.transferBinNames({QStringLiteral("1号"), QStringLiteral("X号")});
        other.Ad2().setCell(2, 1, QStringLiteral("X値"));
        ScriptedDialogs dialogs;
        ASSERT_TRUE(other.registerCommand());
    }
    HaisuiseiGozaiDefLogic f;
    f.SetDefPlant();
    // Column 2 is "2号", a bin the stored mix does not have. The marker has to survive the opening,
    // which shows that only columns with a matching heading are written.
    f.Ad2().setCell(2, 1, QStringLiteral("残る"));
    f.Ad4().setCell(2, 1, QStringLiteral("残る"));
    QStringList offered;
    ScriptedDialogs dialogs; // X号 is named as not shown
    f.openCommand([&](const QStringList &names) {
        offered = names;
        return std::optional<QString>(QStringLiteral("他"));
    });
    EXPECT_EQ(offered, QStringList{QStringLiteral("他")});
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(f.ComboBox1, QStringLiteral("他"));
    EXPECT_EQ(f.Edit1, QStringLiteral("印刷他"));
    EXPECT_EQ(f.Ad2().cell(1, 1), QStringLiteral("1.00")) << "1号 matches";
    EXPECT_EQ(f.Ad2().cell(2, 1), QStringLiteral("残る")) << "2号 has no stored column";
    EXPECT_EQ(f.Ad4().cell(2, 1), QStringLiteral("残る"));
    // With three bins before it, R1 is column 4 in this form, and fill() wrote "4.50" in its
    // second row.
    EXPECT_EQ(f.Ad2().cell(4, 2), QStringLiteral("4.50")) << "R1 matches by its heading";
    EXPECT_EQ(f.Ad3().cell(1, 2), QStringLiteral("1-13.2"));
    EXPECT_EQ(f.Ad5().cell(1, 6), QStringLiteral("k6"));

    // Cancelled picker: nothing changes.
    f.openCommand([](const QStringList &) { return std::optional<QString>(); });
    EXPECT_EQ(f.ComboBox1, QStringLiteral("他"));

    // Choosing from the name box loads it as well, with the proportions as numbers.
    HaisuiseiGozaiDefLogic g;
    g.dropDownNames();
    EXPECT_EQ(g.ComboBox1Items, QStringList{QStringLiteral("他")});
    g.chooseName(QStringLiteral("他"));
    EXPECT_EQ(g.ComboBox3, QStringLiteral("表層基層(中間層)"));
    EXPECT_EQ(g.Ad2().cell(1, 2), QStringLiteral("1.50"));
}

// A stored mix whose bins head no column of the grids the standard plant heads (bins
// renamed) shows empty cells under its values' names; the user is told which bins could
// not be shown.  Grids headed "A", "B", ... take the columns of the mix.
TEST_F(GozaiDefLogicTest, StoredBinsWithoutAColumnAreNamedWhenTheMixIsShown)
{
    SetUpDatabase();
    for (const char *name : {"同", "他"}) {
        HaisuiseiGozaiDefLogic stored;
        fill(stored, QString::fromUtf8(name));
        if (QString::fromUtf8(name) == QStringLiteral("他"))
            stored.transferBinNames({QStringLiteral("1号"), QStringLiteral("X号")});
        ScriptedDialogs dialogs;
        ASSERT_TRUE(stored.registerCommand());
    }
    const struct {
        const char *how;
        bool standardPlant; // the standard plant's bins applied first, else "A", "B", ...
        const char *mix;
        QString unshown; // empty: no message
    } cases[] = {
        {"opened, all bins match", true, "同", QString()},
        {"opened, one bin renamed", true, "他", QStringLiteral("「X号」")},
        {"opened under placeholder headings", false, "同", QString()},
        {"chosen in the name box", true, "他", QStringLiteral("「X号」")},
        {"standard chosen", true, "他", QStringLiteral("「X号」")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        HaisuiseiGozaiDefLogic f;
        if (c.standardPlant)
            f.SetDefPlant();
        const QString mix = QString::fromUtf8(c.mix);
        ScriptedDialogs dialogs;
        // The beginning of the case's text selects the way of loading: "chosen" uses the name box,
        // "standard" the choice of a standard, and anything else the open command. Rewording a
        // case can therefore change what it tests.
        if (QString::fromUtf8(c.how).startsWith(QStringLiteral("chosen"))) {
            f.chooseName(mix);
        } else if (QString::fromUtf8(c.how).startsWith(QStringLiteral("standard"))) {
            f.ComboBox1 = mix;
            f.chooseStandard(QStringLiteral("[01]規格"));
        } else {
            f.openCommand([&](const QStringList &) { return std::optional<QString>(mix); });
        }
        if (c.unshown.isEmpty()) {
            EXPECT_TRUE(dialogs.calls().isEmpty());
            EXPECT_EQ(f.Ad2().cell(1, 1), QStringLiteral("1.00"));
            continue;
        }
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(
            dialogs.calls()[0].text,
            QStringLiteral("合材「%1」のビン名%2が標準プラントのビン名と一致しません。これらのビンの登録値は"
                           "表示されていません。「ビン設定」でビン名を合わせてから、「開く」で開き直してください。")
                .arg(mix, c.unshown));
    }

    // After the bin transfer the renamed bin is shown, and nothing is said.
    HaisuiseiGozaiDefLogic f;
    f.SetDefPlant();
    // The names now equal the stored ones in every bin column, so no bin is left to report. Column
    // 2 then shows the "2.00" stored under "X号".
    f.transferBinNames({QStringLiteral("1号"), QStringLiteral("X号"), QStringLiteral("4号")});
    ScriptedDialogs dialogs;
    f.openCommand([](const QStringList &) { return std::optional<QString>(QStringLiteral("他")); });
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(f.Ad2().cell(2, 1), QStringLiteral("2.00"));
}

// Without a standard plant in the database, a registered mix is shown with every stored
// value under the columns it was registered with, whatever the form showed before it
// was reopened, and registering it again writes back the same record.
TEST_F(GozaiDefLogicTest, AStoredMixReopensWithAllItsValuesWhateverTheFormShowed)
{
    {
        HaisuiseiGozaiDefLogic schema; // the file and its tables, without a plant
    }
    putStandard(QStringLiteral("[01]規格"), {7, 8, 10, 11, 17});
    // The three bin grids whole, headings and column counts included.
    auto binGrids = [](HaisuiseiGozaiDefLogic &f) {
        // Rows are collected from row 0 and column 0 at the grids' current size, so a missing
        // column or a different heading makes the comparison fail just as a wrong value does.
        QList<QStringList> rows;
        for (zv::platform::StringGrid *g : {&f.Ad2(), &f.Ad3(), &f.Ad4()}) {
            for (int r = 0; r < g->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < g->colCount(); ++c)
                    row << g->cell(c, r);
                rows << row;
            }
        }
        return rows;
    };
    // One mix registered from a design's plant with three bins, one from a form without
    // a plant ("A", "B", ...); what their forms showed then.
    const QString underBins = QStringLiteral("三ビン"), underLetters = QStringLiteral("記号");
    std::map<QString, QList<QStringList>> registered;
    {
        HaisuiseiGozaiDefLogic f;
        // Done before fill(), whose own SetDefPlant() finds no plant here and leaves these three
        // bin columns as they are.
        f.SetDefPlant2(
            {QStringLiteral("1号"), QStringLiteral("2号"), QStringLiteral("3号"), QString(), QString(), QString()});
        fill(f, underBins);
        // Set for one of the two mixes only, so that the check after reopening can tell a restored
        // value from one left over in the form.
        f.CheckBox1 = true;
        HaisuiseiGozaiDefLogic g;
        fill(g, underLetters);
        ASSERT_EQ(headings(g.Ad2()).first(), QStringLiteral("A"));
        ScriptedDialogs dialogs;
        for (HaisuiseiGozaiDefLogic *form : {&f, &g}) {
            // Has to run before the snapshot, since reopening shows rounded numbers. In the
            // three-bin mix アス is column 9, whose "9.50" in the second row becomes "9.500".
            form->HotBinSyousu(); // as the name box shows them
            ASSERT_TRUE(form->registerCommand());
            registered[form->ComboBox1] = binGrids(*form);
        }
    }

    using Step = std::function<void(HaisuiseiGozaiDefLogic &, const QString &mix)>;
    auto open = [](HaisuiseiGozaiDefLogic &f, const QString &mix) {
        f.openCommand([&](const QStringList &) { return std::optional<QString>(mix); });
    };
    const std::pair<const char *, Step> before[] = {
        {"cleared by deleting another mix",
         [](HaisuiseiGozaiDefLogic &f, const QString &) {
             fill(f, QStringLiteral("消す"));
             // The queued Yes is for the deletion. The registration is of a new name and asks
             // nothing. An ASSERT inside this function leaves only the function, not the whole
             // test.
             ScriptedDialogs dialogs;
             dialogs.answerButton(modalresult::Yes);
             ASSERT_TRUE(f.registerCommand());
             ASSERT_TRUE(f.deleteCommand());
             EXPECT_EQ(headings(f.Ad2()).last(), QStringLiteral("N")) << "R1 ... 添加剤 headed by letters";
         }},
        {"the bins of a design's plant, with values",
         [](HaisuiseiGozaiDefLogic &f, const QString &) {
             f.SetDefPlant2({QStringLiteral("5号"), QStringLiteral("6号"), QStringLiteral("7号"), QStringLiteral("8号"),
                             QString(), QString()});
             fill(f, QStringLiteral("設計"));
         }},
        {"the other mix",
         [&](HaisuiseiGozaiDefLogic &f, const QString &mix) { open(f, mix == underBins ? underLetters : underBins); }}};
    const std::pair<const char *, Step> reopen[] = {
        {"chosen in the name box", [](HaisuiseiGozaiDefLogic &f, const QString &mix) { f.chooseName(mix); }},
        {"opened", open},
        {"its standard chosen",
         [](HaisuiseiGozaiDefLogic &f, const QString &mix) {
             f.ComboBox1 = mix;
             f.chooseStandard(QStringLiteral("[01]規格"));
         }},
    };
    // Each mix after each state, and by each way of reopening (not every combination:
    // every command attaches to the database anew, which takes its time).
    const QString mixes[] = {underBins, underLetters};
    for (size_t m = 0; m < std::size(mixes); ++m) {
        const QString &mix = mixes[m];
        for (size_t b = 0; b < std::size(before); ++b) {
            const auto &[state, prepare] = before[b];
            // Shifts the way of reopening by one for the second mix: the first uses 0, 1, 2 and
            // the second 1, 2, 0. Every earlier state thus meets both mixes, and every way of
            // reopening is used twice.
            const auto &[how, load] = reopen[(m + b) % std::size(reopen)];
            SCOPED_TRACE(mix.toStdString() + ", after " + state + ", " + how);
            HaisuiseiGozaiDefLogic f;
            prepare(f, mix);
            const std::optional<TGouzaiD> stored = storedRecord(mix);
            ASSERT_TRUE(stored);
            // Created after the preparing step, so that messages caused by that step are not
            // counted against the reopening.
            ScriptedDialogs dialogs;
            load(f, mix);
            EXPECT_TRUE(dialogs.calls().isEmpty()) << "no bin is left unshown";
            EXPECT_EQ(binGrids(f), registered[mix]);
            EXPECT_EQ(f.Ad1().cell(1, 7), QStringLiteral("a7"));
            EXPECT_EQ(f.CheckBox1, mix == underBins);

            dialogs.answerButton(modalresult::Yes);
            EXPECT_TRUE(f.registerCommand());
            // The whole record is compared, not single cells, so a value that was changed by being
            // shown, or that was never shown, is noticed too.
            EXPECT_EQ(storedRecord(mix), stored) << "written back as it was";
        }
    }
}

TEST_F(GozaiDefLogicTest, GradationRowsFollowTheirSieveWhenTheStandardChanges)
{
    SetUpDatabase();
    putStandard(QStringLiteral("[02]別"), {6, 8, 11, 13});
    HaisuiseiGozaiDefLogic f;
    fill(f, QStringLiteral("未登録"));
    EXPECT_EQ(gridColumn(f.Ad3(), 0), (QStringList{"19.0", "13.2", "4.75", "2.36", "75μ"}));
    f.dropDownStandards();
    EXPECT_EQ(f.ComboBox2Items, (QStringList{"[01]規格", "[02]別"}));

    f.chooseStandard(QStringLiteral("[02]別"));
    EXPECT_EQ(f.ComboBox2, QStringLiteral("[02]別"));
    EXPECT_EQ(gridColumn(f.Ad3(), 0), (QStringList{"26.5", "13.2", "2.36", "600μ"}));
    // The two standards share the sieves 13.2 and 2.36. The value for 2.36 moves from the fourth
    // row to the third, while the newly added 26.5 and 600μ start empty.
    EXPECT_EQ(gridColumn(f.Ad3(), 1), (QStringList{"", "1-13.2", "1-2.36", ""})) << "values stay with their sieve";
    EXPECT_EQ(f.Ad1().cell(1, 1), QString()) << "a mix not stored: the loaded record is empty";

    // A standard without limits leaves one empty row; values never reach the pan.
    putStandard(QStringLiteral("[03]空"), {});
    f.chooseStandard(QStringLiteral("[03]空"));
    // Two rows are the heading row and one empty row, which stays so that the grid has a data row
    // at all.
    EXPECT_EQ(f.Ad3().rowCount(), 2);
    EXPECT_EQ(f.Ad3().cell(0, 1), QString());
}

TEST_F(GozaiDefLogicTest, ProportionsAreShownAsSinglePrecisionNumbers)
{
    HaisuiseiGozaiDefLogic f;
    f.SetDefPlant2({QStringLiteral("1号"), QString(), QString(), QString(), QString(), QString()});
    // columnOf() gives an optional that is read here without a check, so the headings must already
    // exist. With one named bin R1 is column 2 and アス column 7.
    const int as = *HaisuiseiGozaiDefLogic::columnOf(f.Ad2(), QStringLiteral("アス"));
    const int gomu = *HaisuiseiGozaiDefLogic::columnOf(f.Ad2(), QStringLiteral("ゴム"));
    const int r1 = *HaisuiseiGozaiDefLogic::columnOf(f.Ad2(), QStringLiteral("R1"));
    const int ten = *HaisuiseiGozaiDefLogic::columnOf(f.Ad2(), QStringLiteral("添加剤"));
    // アス and ゴム get three decimals in the second row, while アス in the first row and the other
    // columns tried here get two. An empty text counts as 0 and an exponent is understood. The
    // single-precision number nearest to -1.005 is about -1.004999995, so it rounds to -1.00 and
    // not to -1.01.
    const struct {
        int col, row;
        const char *in, *out;
    } cases[] = {
        {as, 2, "12.3456", "12.346"}, {gomu, 2, "0.1", "0.100"}, {as, 1, "12.3456", "12.35"},
        {r1, 2, "12.3456", "12.35"},  {r1, 1, "", "0.00"},       {1, 1, "abc", "abc"},
        {1, 2, "-1.005", "-1.00"},    {ten, 2, "1e2", "100.00"},
    };
    for (const auto &c : cases)
        f.Ad2().setCell(c.col, c.row, QString::fromUtf8(c.in));
    // A text that is no number stays, to be stored back as it was, and is named.
    const QStringList unreadable = f.HotBinSyousu();
    for (const auto &c : cases)
        EXPECT_EQ(f.Ad2().cell(c.col, c.row), QString::fromUtf8(c.out)) << c.in << " at " << c.col << "," << c.row;
    // Only "abc" is reported. The empty R1 cell became "0.00" and is not treated as unreadable.
    ASSERT_EQ(unreadable.size(), 1);
    EXPECT_TRUE(unreadable[0].contains(QStringLiteral("骨材配合率）「abc」"))) << unreadable[0].toStdString();
}

// The grids' data cells take pasted numbers and ranges by the typed-number rule: a
// misplaced comma ("1,5", which the database kept as text and the form showed as 0.00
// when the mix was opened again), a range where a number belongs, "_" alone or a second
// "_" is refused with a message naming the grid, the column and the row, and the cell
// keeps what it held; only the bins' masses take a thousands comma; full-width digits
// are taken in their plain form.
TEST_F(GozaiDefLogicTest, PastedNumbersAreTakenByTheTypedNumberRule)
{
    HaisuiseiGozaiDefLogic f;
    f.SetDefPlant2({QStringLiteral("1号"), QString(), QString(), QString(), QString(), QString()});
    struct Case {
        const char *what;
        // Refers to a grid inside f, so all cases work on the same form and some on the same cell.
        zv::platform::StringGrid &grid;
        int col;
        int row;
        const char16_t *pasted;
        const char16_t *stored; // nullptr: refused
        const char16_t *cell;
    } cases[] = {
        {"proportion", f.Ad2(), 1, 1, u"1,5", nullptr, u"ホットビン配合率（1号・骨材配合率）"},
        {"proportion: thousands", f.Ad2(), 1, 2, u"1,000", nullptr, u"ホットビン配合率（1号・全配合率）"},
        {"proportion: full-width", f.Ad2(), 1, 2, u"１２．５", u"12.5", nullptr},
        {"density range", f.Ad1(), 1, 3, u"0,985_1", nullptr, u"基準密度設定範囲（設定値・実際密度）"},
        {"density range: full-width", f.Ad1(), 1, 3, u"２．３_２．４", u"2.3_2.4", nullptr},
        {"mass range", f.Ad4(), 1, 1, u"1319,9_1400", nullptr, u"各ビンの質量範囲（1号・1）"},
        {"mass range: thousands", f.Ad4(), 1, 1, u"5,000_5,500", u"5000_5500", nullptr},
        {"standard range", f.Ad5(), 1, 2, u"17,5_25", nullptr, u"規格値範囲（規格値・空隙率）"},
        // The proportions are numbers; the ranges may leave one bound open, not both.
        {"proportion: range mark", f.Ad2(), 1, 1, u"12_5", nullptr, u"ホットビン配合率（1号・骨材配合率）"},
        {"standard range: lower bound only", f.Ad5(), 1, 4, u"3.43_", u"3.43_", nullptr},
        {"standard range: upper bound only", f.Ad5(), 1, 5, u"＿４０", u"_40", nullptr},
        {"standard range: no bound", f.Ad5(), 1, 2, u"_", nullptr, u"規格値範囲（規格値・空隙率）"},
        {"density range: a second mark", f.Ad1(), 1, 3, u"2.3_2.4_2.5", nullptr,
         u"基準密度設定範囲（設定値・実際密度）"},
        {"bin gradation range", f.Ad3(), 1, 1, u"９５＿１００", u"95_100", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        zv::platform::forms::StringGridView view;
        view.setGrid(&c.grid);
        view.show();
        // Puts a known value back before each paste, because an earlier case may have changed the
        // cell. After a refusal this "9" must still be there.
        c.grid.setCell(c.col, c.row, QStringLiteral("9"));
        c.grid.setCurrentCell(c.col, c.row);
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
        view.runClipboardCommand(zv::platform::forms::StringGridView::ClipboardCommand::Paste);
        if (c.stored) {
            EXPECT_TRUE(dialogs.calls().isEmpty());
            EXPECT_EQ(c.grid.cell(c.col, c.row), QString::fromUtf16(c.stored));
        } else {
            ASSERT_EQ(dialogs.calls().size(), 1);
            // The message starts with the name of the grid, column and row, and then quotes the
            // text exactly as it was pasted, before any conversion of full-width characters.
            EXPECT_TRUE(dialogs.calls()[0].text.startsWith(
                QString::fromUtf16(c.cell) + QStringLiteral("に入力された「") + QString::fromUtf16(c.pasted) + u'」'))
                << dialogs.calls()[0].text.toStdString();
            EXPECT_EQ(c.grid.cell(c.col, c.row), QStringLiteral("9"));
        }
    }
}

TEST_F(GozaiDefLogicTest, BinTransferRenamesBinColumnsOnly)
{
    HaisuiseiGozaiDefLogic f;
    f.SetDefPlant2({QStringLiteral("1号"), QStringLiteral("2号"), QString(), QString(), QString(), QString()});
    f.Ad2().setCell(1, 1, QStringLiteral("値"));
    // Names are handed out to the bin columns in order, without their empty entries: "新1" goes to
    // column 1 and "新3" to column 2. "新4" finds no bin column left and is dropped instead of
    // overwriting R1.
    f.transferBinNames(
        {QStringLiteral("新1"), QString(), QStringLiteral("新3"), QStringLiteral("新4"), QString(), QString()});
    EXPECT_EQ(headings(f.Ad2()),
              (QStringList{"新1", "新3", "R1", "R2", "石粉1", "石粉2", "顔料", "アス", "ゴム", "添加剤"}))
        << "an empty name is passed over; the fixed columns keep their headings";
    EXPECT_EQ(headings(f.Ad3()), (QStringList{"新1", "新3", "R1", "R2", "石粉1", "石粉2", "顔料", "目標粒度"}));
    EXPECT_EQ(headings(f.Ad4()), (QStringList{"新1", "新3", "R1", "R2", "石粉1", "石粉2", "顔料"}));
    EXPECT_EQ(f.Ad2().cell(1, 1), QStringLiteral("値"));

    // The bin form lists the standard plant's names by position.
    insertPlant(QStringLiteral("P"),
                {QStringLiteral("A"), QString(), QString(), QStringLiteral("D"), QString(), QStringLiteral("F")});
    BinResetLogic bins;
    // Sits in the cell of the second bin, for which the plant below has no name. Showing the form
    // must clear it, or an outdated name would be handed on.
    bins.Ad1().setCell(2, 1, QStringLiteral("前の値"));
    bins.FormShow();
    EXPECT_EQ(bins.Ad1().cell(0, 1), QStringLiteral("品管標準プラント"));
    // Here the empty names keep their places, unlike in the transfer: "D" stays fourth and "F"
    // sixth. The seven columns are the label and these six bins.
    EXPECT_EQ(bins.binNames(), (std::array<QString, 6>{"A", "", "", "D", "", "F"}));
    EXPECT_EQ(bins.Ad1().colCount(), 7);
    EXPECT_EQ(bins.Ad1().colWidth(0), 120);
}

TEST_F(GozaiDefLogicTest, PickerSortsByTheClickedColumnAndKeepsTheKey)
{
    DatayomikomiLogic p;
    p.setCaptions({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    EXPECT_EQ(p.items[0].caption, QStringLiteral("b")) << "unsorted at first";
    p.selected = 0;
    p.columnClicked(0);
    QStringList order;
    for (const auto &i : p.items)
        order << i.caption;
    EXPECT_EQ(order.size(), 3);
    // The key is the column number plus one, so that column 0 can carry a sign and 0 remains free
    // for the unsorted state. A second click on the same column turns 1 into -1, and column 3
    // gives 4.
    EXPECT_EQ(DatayomikomiLogic::sortKey(), 1);
    EXPECT_LT(QString::localeAwareCompare(order[0], order[1]), 0);
    // The selection is an index, so sorting has to adjust it to the new place of "b". Otherwise a
    // click on a heading could silently select another mix.
    EXPECT_EQ(p.selectedCaption(), QStringLiteral("b")) << "the selection follows its item";
    p.columnClicked(0);
    EXPECT_EQ(DatayomikomiLogic::sortKey(), -1);
    EXPECT_EQ(p.items[0].caption, order[2]);
    p.columnClicked(3); // no sub-items: the order stays
    EXPECT_EQ(DatayomikomiLogic::sortKey(), 4);

    DatayomikomiLogic next; // a later showing keeps the key
    EXPECT_EQ(DatayomikomiLogic::sortKey(), 4);
}

TEST_F(GozaiDefLogicTest, HelpWithoutItsFileSaysSo)
{
    HaisuiseiGozaiDefLogic f;
    int opened = 0;
    // Counts the calls and reports success through the comma expression. The previous opener is
    // kept because the setting is shared by all objects of the class and has to be put back.
    const auto previous = HaisuiseiGozaiDefLogic::setHelpOpener([&](const QString &) { return ++opened, true; });
    // A program folder without the pages.
    const QString before = HaisuiseiGozaiDefLogic::setHelpFolder(file(QStringLiteral("program")));
    // Makes sure the folder really lacks the page, since otherwise the test would say nothing
    // about the missing file.
    ASSERT_FALSE(QFile::exists(HaisuiseiGozaiDefLogic::helpFilePath()));
    {
        ScriptedDialogs dialogs;
        f.helpCommand();
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("gouzairyouroku.html")));
    }
    EXPECT_EQ(opened, 0);
    HaisuiseiGozaiDefLogic::setHelpFolder(before);
    HaisuiseiGozaiDefLogic::setHelpOpener(previous);
}

// Stands for the desktop: records the addresses it is asked to open.
class DesktopStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by QDesktopServices through the slot's name, which is why the class needs Q_OBJECT, a
    // slot taking a single QUrl, and the moc file included at the end.
    void open(const QUrl &url) { opened << url; }
};

// The page kept in the repository is copied next to the program by the build, found
// there by "ヘルプ(&H)" and handed to the desktop to open.
TEST_F(GozaiDefLogicTest, TheShippedHelpPageIsFoundAndHandedToTheDesktop)
{
    const QString path = HaisuiseiGozaiDefLogic::helpFilePath();
    EXPECT_TRUE(path.startsWith(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    const QByteArray page = zv::testing::readBytes(path);
    // Comparing the bytes with the page in the source tree reveals a copy that the build has not
    // renewed.
    EXPECT_EQ(page,
              zv::testing::readBytes(QStringLiteral(ZV_TEST_DATA_DIR "/../../help/DezozoZevo/gouzairyouroku.html")));
    const QString text = QString::fromUtf8(page);
    for (const char *subject :
         {"合材名", "粒度規格", "ホットビン配合率", "登録", "削除", "表示順", "貼り付け", "サーバー"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(subject))) << subject;

    HaisuiseiGozaiDefLogic f;
    DesktopStandIn desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    {
        ScriptedDialogs dialogs;
        f.helpCommand();
        EXPECT_EQ(dialogs.calls().size(), 0u);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

// A RW47.FDB that the engine cannot read (empty, zeros, random bytes) is named in a
// Japanese message with the engine's text below it; the file stays as it was and no new
// database is begun beside it.
TEST_F(GozaiDefLogicTest, ADamagedDatabaseFileIsToldAndLeftAsItIs)
{
    QByteArray random(64 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same bytes in every run, so a failure can be repeated. The
    // calculation wraps around in 32 bits, and the top byte is used because the low bits of such a
    // generator repeat after short periods.
    quint32 seed = 12345;
    for (char &b : random) {
        seed = seed * 1103515245u + 12345u;
        b = char(seed >> 24);
    }
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"empty", QByteArray()}, {"zeros", QByteArray(64 * 1024, '\0')}, {"random", random}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(zv::testing::writeBytes(qc, c.bytes));
        TraceRecorder trace;
        try {
            HaisuiseiGozaiDefLogic f;
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError &e) {
            // The first line of the message is the Japanese text with the file's path, and
            // everything after the first line break is the engine's own text. The two parts are
            // checked separately.
            const QString first = e.message().section(QLatin1Char('\n'), 0, 0);
            EXPECT_TRUE(first.contains(QStringLiteral("品質管理データベース「%1」").arg(qc))) << e.what();
            EXPECT_TRUE(first.contains(QStringLiteral("品質管理データベースとして読み込めません"))) << e.what();
            // The engine's own text follows as the detail.
            EXPECT_TRUE(e.message().section(QLatin1Char('\n'), 1).contains(qc)) << e.what();
        }
        EXPECT_EQ(zv::testing::readBytes(qc), c.bytes);
        // Hidden files are listed as well, so a temporary or renamed database left in the folder
        // would be found.
        EXPECT_EQ(QDir(folderPath()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RW47.FDB")});
        for (const QString &event : trace.events)
            EXPECT_FALSE(event.startsWith(QLatin1String("create"))) << event.toStdString();
    }
}

TEST_F(GozaiDefLogicTest, AnEmptyDatabaseFolderIsRefusedNamingTheSetting)
{
    // An empty value stands for a folder that was never set. The constructor must stop at it
    // before any path is put together.
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), QString());
    try {
        HaisuiseiGozaiDefLogic f;
        ADD_FAILURE() << "opened";
    } catch (const zv::platform::Error &e) {
        // What is missing, and where it is set: the settings file and both entries.
        EXPECT_TRUE(e.message().contains(QStringLiteral("RW47.FDB"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(zv::platform::SettingsStore::instance().filePath()));
        EXPECT_TRUE(e.message().contains(QStringLiteral("PlantKankyouBetsu=True")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("rw47passdata=")));
    }
    // The static function finds the database by itself, so it must refuse the empty folder without
    // any form having been constructed.
    EXPECT_THROW(QcGozaiDef::PutData2(QStringLiteral("A"), 0), zv::platform::Error);
    // An empty folder joined with a slash and the file name would point to the root directory, so
    // this checks that no database was created there.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/RW47.FDB")));
}

} // namespace

#include "gozaideflogic_test.moc"
