/*
 * Checks the mixture standard from its file up to the form on screen. A standard is a name with
 * two rows of seven aggregate limits and one row of seven Marshall limits, kept as free text in a
 * .K02 file. assignName names an object without reading, setKikakumei loads the file of that name,
 * and PutData writes it, so most checks write with one object and read with a fresh one. The form
 * tests go through the grids, whose cells map onto the same arrays, and a scripted dialog object
 * supplies the user's answers, which have to be queued before the action that asks.
 */
#include "document/forms/kongoukikakuform.h"
#include "document/kongoukikaku.h"
#include "document/kongoukikakuformlogic.h"

#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"
#include "platform/xmldocument.h"
#include "support/xmlchildren.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::KongouKikakuFormLogic;
using zv::document::MasterImportSource;
using zv::document::MixtureStandardRecord;
using zv::document::TKongouKikaku;
using zv::platform::ScriptedDialogs;
using zv::platform::XmlDocument;
using zv::testing::writeBytes;

using KongouKikakuTest = MasterDataTest;

// The path of element names from the root with their texts, in document order.
QStringList flatten(const QDomElement &e, const QString &prefix = QString())
{
    // Recurses into an element that has child elements and writes any other as "path=text". An
    // empty group therefore also yields one line, so the number of lines equals the number of
    // limits plus the name only when the groups are filled.
    QStringList out;
    for (const QDomElement &c : zv::platform::childElements(e)) {
        const QString path = prefix + c.tagName();
        if (c.firstChildElement().isNull())
            out << path + QLatin1Char('=') + zv::platform::elementText(c);
        else
            out << flatten(c, path + QLatin1Char('/'));
    }
    return out;
}

TKongouKikaku sample()
{
    // Every slot gets a text that names its place ("f0" to "f6", "c0" to "c6", "m0" to "m6"), so a
    // value that lands in the wrong slot shows up by its text.
    TKongouKikaku k;
    k.assignName(QStringLiteral("試験規格"));
    for (int j = 0; j < 7; ++j) {
        k.Kikakuti1[0][j] = QStringLiteral("f%1").arg(j);
        k.Kikakuti1[1][j] = QStringLiteral("c%1").arg(j);
        k.Kikakuti2[j] = QStringLiteral("m%1").arg(j);
    }
    // Blanks on both sides and an open range: the file has to give the text back unchanged,
    // without trimming.
    k.Kikakuti2[5] = QStringLiteral(" 2_ ");
    return k;
}

TEST_F(KongouKikakuTest, FileLayoutAndRoundTrip)
{
    sample().PutData();
    const XmlDocument doc = XmlDocument::load(file(QStringLiteral("試験規格.K02")));
    EXPECT_EQ(doc.encoding(), QStringLiteral("UTF-16"));
    const QStringList flat = flatten(doc.documentElement());
    ASSERT_EQ(flat.size(), 22);
    EXPECT_EQ(flat[0], QStringLiteral("規格名=試験規格"));
    EXPECT_EQ(flat[1], QStringLiteral("規格値/骨材規格/細骨材/見掛密度=f0"));
    EXPECT_EQ(flat[14], QStringLiteral("規格値/骨材規格/粗骨材/細長扁平石含有量=c6"));
    EXPECT_EQ(flat[15], QStringLiteral("規格値/骨材規格/マーシャル試験/実際密度=m0"));
    EXPECT_EQ(flat[20], QStringLiteral("規格値/骨材規格/マーシャル試験/SbyF= 2_ "));

    TKongouKikaku back;
    back.setKikakumei(QStringLiteral("試験規格"));
    const TKongouKikaku expected = sample();
    EXPECT_EQ(back.Kikakumei(), expected.Kikakumei());
    EXPECT_EQ(back.Kikakuti1, expected.Kikakuti1);
    EXPECT_EQ(back.Kikakuti2, expected.Kikakuti2);

    // A name without a file changes nothing.
    back.setKikakumei(QStringLiteral("none"));
    EXPECT_EQ(back.Kikakumei(), QStringLiteral("試験規格"));
}

// Each required group missing, and "マーシャル試験" directly under "規格値", stops the load
// and leaves the object as it was; a missing single limit reads as empty.
TEST_F(KongouKikakuTest, LoadRefusesMissingGroups)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><混合物規格><規格名>x</規格名>";
    const struct {
        const char *what;
        QByteArray body;
        bool loads;
    } cases[] = {
        {"complete, one limit missing",
         "<規格値><骨材規格><細骨材><表乾密度>2.5_</表乾密度></細骨材><粗骨材/><マーシャル試験/></骨材規格></規格値>",
         true},
        {"no 規格値", "", false},
        {"no 骨材規格", "<規格値/>", false},
        {"no 細骨材", "<規格値><骨材規格><粗骨材/><マーシャル試験/></骨材規格></規格値>", false},
        {"no 粗骨材", "<規格値><骨材規格><細骨材/><マーシャル試験/></骨材規格></規格値>", false},
        {"Marshall beside 骨材規格", "<規格値><骨材規格><細骨材/><粗骨材/></骨材規格><マーシャル試験/></規格値>",
         false},
    };
    // All cases reuse the file x.K02, and the object starts as the filled sample. After a refusal
    // the old name and "m0" must still be there, which proves that nothing was taken over before
    // the groups had been checked. After a load the old "f0" must be gone, because a missing limit
    // replaces it with an empty text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeBytes(file(QStringLiteral("x.K02")), head + c.body + "</混合物規格>"));
        TKongouKikaku k = sample();
        if (c.loads) {
            k.setKikakumei(QStringLiteral("x"));
            EXPECT_EQ(k.Kikakumei(), QStringLiteral("x"));
            // 表乾密度 is the second limit of the fine row, hence index 1; the sample's "f1" is
            // overwritten.
            EXPECT_EQ(k.Kikakuti1[0][1], QStringLiteral("2.5_"));
            EXPECT_EQ(k.Kikakuti1[0][0], QString());
            EXPECT_EQ(k.Kikakuti2[6], QString());
        } else {
            EXPECT_THROW(k.setKikakumei(QStringLiteral("x")), zv::platform::Error);
            EXPECT_EQ(k.Kikakumei(), QStringLiteral("試験規格"));
            EXPECT_EQ(k.Kikakuti2[0], QStringLiteral("m0"));
        }
    }
}

TEST_F(KongouKikakuTest, DefaultStandards)
{
    // Writing the defaults uses the object itself, which afterwards carries the name of "[12]",
    // not the sample's. A caller that needs its own standard has to keep a copy.
    TKongouKikaku k = sample();
    k.MakeDefaultData();
    EXPECT_EQ(k.Kikakumei(), QStringLiteral("[12]アスファルト安定処理"));
    QStringList names;
    k.MakeList(names);
    ASSERT_EQ(names.size(), 15);
    EXPECT_TRUE(names.contains(QStringLiteral("[04]密粒度Ｇアスコン(13)")));
    EXPECT_TRUE(names.contains(QStringLiteral("[08]密粒度Ｇアスコン(13F)")));

    // Running it again over existing files must give the same bytes, so repeating the command does
    // not alter a default that nobody edited.
    const QByteArray firstRun = zv::testing::readBytes(file(QStringLiteral("[03]細粒度アスコン(13).K02")));
    k.MakeDefaultData();
    EXPECT_EQ(zv::testing::readBytes(file(QStringLiteral("[03]細粒度アスコン(13).K02"))), firstRun);

    // "-" and an empty text are different values in the table below: "[00]標準" is stored with empty
    // limits, the other two rows write "-" in the slots where they set no range.
    const QString d = QStringLiteral("-");
    const struct {
        const char *name;
        std::array<QString, 7> fine, coarse, marshall;
    } rows[] = {
        {"[00]標準", {}, {}, {}},
        {"[11]排水性混合物(13)",
         {d, QStringLiteral("2.55_"), d, d, QStringLiteral("_10"), d, d},
         {d, QStringLiteral("2.50_"), d, QStringLiteral("_2.5"), QStringLiteral("_12"), QStringLiteral("_20"),
          QStringLiteral("_10")},
         {d, d, d, QStringLiteral("3.5_"), QStringLiteral("20_40"), d, d}},
        {"[12]アスファルト安定処理",
         {d, QStringLiteral("2.50_"), d, d, QStringLiteral("_12"), d, d},
         {d, QStringLiteral("2.45_"), d, d, QStringLiteral("_22"), QStringLiteral("_40"), d},
         {d, QStringLiteral("3_12"), d, QStringLiteral("3.43_"), QStringLiteral("10_40"), d, QStringLiteral("75_")}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        TKongouKikaku loaded;
        loaded.setKikakumei(QString::fromUtf8(r.name));
        EXPECT_EQ(loaded.Kikakumei(), QString::fromUtf8(r.name));
        EXPECT_EQ(loaded.Kikakuti1[0], r.fine);
        EXPECT_EQ(loaded.Kikakuti1[1], r.coarse);
        EXPECT_EQ(loaded.Kikakuti2, r.marshall);
    }
    // "[00]標準" holds twenty-one empty limits under their groups.
    const QStringList flat = flatten(XmlDocument::load(file(QStringLiteral("[00]標準.K02"))).documentElement());
    EXPECT_EQ(flat.size(), 22);
    EXPECT_EQ(flat.filter(QStringLiteral("=")).size(), 22);
    EXPECT_EQ(flat.last(), QStringLiteral("規格値/骨材規格/マーシャル試験/残留安定度="));
}

// The database link as a test sees it.
class FakeSource : public MasterImportSource {
public:
    // Keeps the offered list for the test to inspect and returns what the test has set. An empty
    // optional plays the user who closes the list, which differs from picking an empty list.
    std::optional<QStringList> pickEntries(const QStringList &entries) override
    {
        offered = entries;
        return picked;
    }
    // The keys of a QMap come sorted, so the offered order is fixed. A key is just the list entry;
    // the record behind it may carry another name, as "B" does with "13/20".
    QStringList KKMakeList() override { return records.keys(); }
    MixtureStandardRecord readMixtureStandard(const QString &name) override { return records.value(name); }

    QMap<QString, MixtureStandardRecord> records;
    std::optional<QStringList> picked;
    QStringList offered;
};

TEST_F(KongouKikakuTest, FormGridsAndImport)
{
    ScriptedDialogs dialogs;
    FakeSource source;
    KongouKikakuFormLogic logic(&source);
    // Row 0 and column 0 of the grids hold captions, so a limit sits one further on in both
    // directions than in the arrays: SS1 cell (2, 4) is Kikakuti1[1][3], and SS2 cell (1, 6) is
    // Kikakuti2[5].
    EXPECT_EQ(logic.SS2().cell(0, 6), QStringLiteral("Ｓ／Ｆ"));
    EXPECT_EQ(logic.SS1().cell(0, 7), QStringLiteral("細長扁平石含有量"));
    EXPECT_EQ(logic.SS1().cell(2, 0), QStringLiteral("粗骨材"));

    // The grids into the standard and back, texts unchanged.
    logic.setNameText(QStringLiteral("手入力"));
    logic.SS1().setCell(2, 4, QStringLiteral(" _3.0"));
    logic.SS2().setCell(1, 6, QStringLiteral("0.2_"));
    ASSERT_TRUE(logic.saveCommand());
    // Emptying the form first makes sure that the text seen after chooseName comes from the file
    // and is not left over in the grid.
    logic.newCommand();
    EXPECT_EQ(logic.SS1().cell(2, 4), QString());
    logic.chooseName(QStringLiteral("手入力"));
    EXPECT_EQ(logic.SS1().cell(2, 4), QStringLiteral(" _3.0"));
    EXPECT_EQ(logic.standard().Kikakuti1[1][3], QStringLiteral(" _3.0"));
    EXPECT_EQ(logic.standard().Kikakuti2[5], QStringLiteral("0.2_"));

    // The main window shows the document's own standard; the working one stays.
    logic.copyToForm(sample());
    EXPECT_EQ(logic.nameText(), QStringLiteral("試験規格"));
    EXPECT_EQ(logic.SS1().cell(1, 7), QStringLiteral("f6"));
    EXPECT_EQ(logic.standard().Kikakumei(), QStringLiteral("手入力"));

    MixtureStandardRecord a;
    // Overlong texts: the name has 41 characters and is stored with 32, the limit of twenty nines
    // is stored with 16. Column 7 lies past the seven limits of a standard and has no place there.
    a.KikakuName = QStringLiteral("A") + QString(40, QLatin1Char('n'));
    a.Kikakuti1[1][6] = QString(20, QLatin1Char('9'));
    a.Kikakuti1[1][7] = QStringLiteral("unused");
    a.Kikakuti2[6] = QStringLiteral("75_");
    MixtureStandardRecord slash;
    slash.KikakuName = QStringLiteral("13/20");
    MixtureStandardRecord c;
    c.KikakuName = QStringLiteral("C");
    source.records = {{QStringLiteral("A"), a},
                      {QStringLiteral("B"), slash},
                      {QStringLiteral("C"), c},
                      {QStringLiteral("D"), MixtureStandardRecord()}};

    source.picked = std::nullopt; // closed without "転送"
    EXPECT_EQ(logic.importCommand(), 0);
    EXPECT_EQ(source.offered, (QStringList{"A", "B", "C", "D"}));

    // Four are picked and two are saved. "A" and "C" count, "B" fails because its slash cannot be
    // part of a file name, and "D" is a default record without a name, which is treated as not
    // found. A failure in the middle must not stop the entries after it.
    source.picked = QStringList{"A", "B", "C", "D"};
    EXPECT_EQ(logic.importCommand(), 2);
    // "13/20" refused, "D" without a record listed at the end, the rest saved.
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.calls()[1].text.endsWith(QStringLiteral("\nD（配合設計47のデータベースにありません）")));
    EXPECT_EQ(logic.standard().Kikakumei(), QStringLiteral("手入力")) << "the form's standard stays";
    TKongouKikaku imported;
    imported.setKikakumei(a.KikakuName.left(32));
    EXPECT_EQ(imported.Kikakumei().size(), 32);
    EXPECT_EQ(imported.Kikakuti1[1][6], QString(16, QLatin1Char('9')));
    EXPECT_EQ(imported.Kikakuti2[6], QStringLiteral("75_"));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("C.K02"))));
    QStringList names;
    imported.MakeList(names);
    // The hand-typed standard, the shortened "A" and "C": neither the refused entry nor the
    // missing one left a file behind.
    EXPECT_EQ(names.size(), 3);

    // Without a database link the user is told so.
    KongouKikakuFormLogic unlinked;
    EXPECT_EQ(unlinked.importCommand(), 0);
    EXPECT_EQ(dialogs.calls().last().text, zv::document::importUnavailableMessage());
}

// The form on screen: open through the dialog, edit, save from the menu, delete after
// the user agreed, and write the defaults by double-clicking the label.
TEST_F(KongouKikakuTest, FormCommands)
{
    sample().PutData();
    ScriptedDialogs dialogs;
    zv::document::forms::TfKongouKikaku form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("混合物の規格"));
    // The dialog answer is queued before the click, because the click runs the whole open command,
    // question included, before it returns.
    dialogs.answerText(file(QStringLiteral("試験規格.K02")));
    form.findChild<QPushButton *>(QStringLiteral("OpenButton"))->click();
    EXPECT_EQ(form.nameBoxText(), QStringLiteral("試験規格"));
    EXPECT_EQ(form.logic().SS2().cell(1, 1), QStringLiteral("m0"));

    form.logic().SS2().setCell(1, 1, QStringLiteral("3_7"));
    QMenu *fileMenu = form.menuBar()->findChildren<QMenu *>().value(0);
    ASSERT_TRUE(fileMenu);
    EXPECT_EQ(fileMenu->title(), QStringLiteral("ファイル "));
    for (QAction *a : fileMenu->actions())
        if (a->text() == QStringLiteral("保存"))
            a->trigger();
    TKongouKikaku saved;
    saved.setKikakumei(QStringLiteral("試験規格"));
    EXPECT_EQ(saved.Kikakuti2[0], QStringLiteral("3_7"));

    dialogs.answerButton(mr::Yes);
    form.findChild<QPushButton *>(QStringLiteral("DeleteButton"))->click();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("試験規格.K02"))));
    // The form no longer shows the deleted standard: "保存" now writes nothing.
    EXPECT_EQ(form.nameBoxText(), QString());
    EXPECT_EQ(form.logic().SS2().cell(1, 1), QString());
    for (QAction *a : fileMenu->actions())
        if (a->text() == QStringLiteral("保存"))
            a->trigger();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("試験規格.K02"))));

    // The files are missing at this point, so the double click writes the defaults without asking.
    // The typed cell shows that the command changes the working standard but leaves the grids
    // alone.
    form.logic().SS2().setCell(1, 1, QStringLiteral("typed"));
    emit form.findChild<zv::platform::forms::DoubleClickLabel *>(QStringLiteral("NameLabel"))->doubleClicked();
    EXPECT_EQ(form.logic().standard().Kikakumei(), QStringLiteral("[12]アスファルト安定処理"));
    EXPECT_EQ(form.logic().SS2().cell(1, 1), QStringLiteral("typed")); // the grids are not refreshed

    // Again, with the fifteen files in place: the user is asked; "いいえ" keeps an edited
    // one, "はい" writes the defaults over it.
    const QString edited = QStringLiteral("[11]排水性混合物(13)");
    TKongouKikaku user;
    user.setKikakumei(edited);
    user.Kikakuti2[4] = QStringLiteral("18_22");
    user.PutData();
    // Reads the limit from disk through a new object at each call, since the form's own standard
    // says nothing about whether the file was overwritten. The default for this slot is "20_40"
    // and the edited value "18_22".
    const auto voids = [&] {
        TKongouKikaku k;
        k.setKikakumei(edited);
        return k.Kikakuti2[4];
    };
    const auto calls = dialogs.calls().size();
    dialogs.answerButton(mr::No);
    emit form.findChild<zv::platform::forms::DoubleClickLabel *>(QStringLiteral("NameLabel"))->doubleClicked();
    ASSERT_EQ(dialogs.calls().size(), calls + 1);
    EXPECT_TRUE(dialogs.calls().last().text.contains(QStringLiteral("15件のうち15件")));
    EXPECT_EQ(voids(), QStringLiteral("18_22"));
    dialogs.answerButton(mr::Yes);
    // Called on the logic directly this time; it asks the same question as the label does and
    // takes the queued "はい".
    form.logic().makeDefaultData();
    EXPECT_EQ(voids(), QStringLiteral("20_40"));
}

} // namespace
