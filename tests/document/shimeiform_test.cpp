/*
 * Tests registering, choosing, deleting and adopting a tester, first on ShimeiFormLogic without
 * widgets and then on the real form TfShimei. ScriptedDialogs takes the place of the message
 * boxes: it records each call and returns the answers queued beforehand. Results are checked in
 * the recorded calls, in the boxes and in the K04 files of the fixture's folder.
 */
#include "document/forms/shimeiform.h"

#include "document/shimei.h"
#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::ShimeiFormLogic;
using zv::document::TShimei;
using zv::document::forms::TfShimei;
using zv::platform::ScriptedDialogs;
using zv::platform::forms::ScriptedModals;

using ShimeiFormTest = MasterDataTest;

// Stores a tester directly through TShimei, so a test can start with existing files without
// relying on the form. assignName is enough here, as nothing has to be loaded first.
void registerTester(const QString &name, const QString &reading)
{
    TShimei t;
    t.assignName(name);
    t.Furigana = reading;
    t.PutData();
}

TEST_F(ShimeiFormTest, RegisterRefusesNamesThatCannotBeFileNames)
{
    ScriptedDialogs dialogs;
    ShimeiFormLogic logic;
    // The two flags are separate because an empty name is neither written nor refused:
    // registerCommand returns false without showing a message.
    const struct {
        QString name;
        bool written;
        bool refused;
    } cases[] = {
        {QStringLiteral("高橋"), true, false}, {QString(), false, false},
        {QStringLiteral("a/b"), false, true},  {QStringLiteral(".."), false, true},
        {QStringLiteral("c:d"), false, true},  {QStringLiteral("e\tf"), false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The record of calls grows over the whole loop, so each row compares the difference: one
        // more call for a refused name, none otherwise.
        const qsizetype before = dialogs.calls().size();
        logic.setNameText(c.name);
        logic.setFuriganaText(QStringLiteral("よみ"));
        EXPECT_EQ(logic.registerCommand(), c.written);
        EXPECT_EQ(dialogs.calls().size() - before, c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(dialogs.calls().last().kind, QStringLiteral("error"));
        }
    }
    // After all six rows just the one valid name may be listed, so the refused ones left no tester
    // behind.
    QStringList names;
    logic.tester().MakeList(names);
    EXPECT_EQ(names, QStringList{QStringLiteral("高橋")});
}

// "削除" deletes the tester last loaded or registered after the user agreed; right after
// the form opens nothing is loaded and nothing is deleted or asked.
TEST_F(ShimeiFormTest, DeleteAsksAndUsesTheLoadedName)
{
    registerTester(QStringLiteral("伊藤"), QStringLiteral("いとう"));
    ScriptedDialogs dialogs;
    ShimeiFormLogic logic;
    // Filling the name box loads nothing, even though a file of that name exists, so "削除" has no
    // tester to act on yet.
    logic.setNameText(QStringLiteral("伊藤"));
    EXPECT_FALSE(logic.deleteCommand());
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // Choosing loads the file, and this makes 伊藤 the tester that "削除" will delete.
    logic.chooseName(QStringLiteral("伊藤"));
    EXPECT_EQ(logic.furiganaText(), QStringLiteral("いとう"));
    logic.setNameText(QStringLiteral("other")); // not read by "削除"
    // The answer is queued before the command because the question is put and answered inside
    // deleteCommand.
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(logic.deleteCommand());
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("伊藤.K04"))));
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(logic.deleteCommand());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("伊藤.K04"))));
    // One question for No and one for Yes; the first attempt, with nothing loaded, added none.
    EXPECT_EQ(dialogs.calls().size(), 2);
    EXPECT_TRUE(dialogs.calls().last().text.contains(QStringLiteral("伊藤")));
}

// The form on screen: the name box lists the testers sorted, choosing one shows its
// reading, "登　録" writes what is typed, "新規" empties the boxes, "採用" closes with OK
// and leaves the chosen name in the name box.
TEST_F(ShimeiFormTest, FormRegistersChoosesAndAdopts)
{
    registerTester(QStringLiteral("b"), QStringLiteral("びー"));
    // Registered after "b" yet expected first in the list, which shows the sorting.
    registerTester(QStringLiteral("A"), QStringLiteral("えー"));
    ScriptedDialogs dialogs;
    TfShimei form;
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *box = form.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    ASSERT_TRUE(edit && box);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("fShimei"));

    box->setEditText(QStringLiteral("c"));
    edit->setText(QStringLiteral("しー"));
    form.findChild<QPushButton *>(QStringLiteral("RegisterButton"))->click();
    ASSERT_TRUE(QFile::exists(file(QStringLiteral("c.K04"))));

    // Refills the list from the folder, so it now includes "c", registered a moment ago. The text
    // typed in the box must survive the refill.
    form.logic().dropDown();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("c"));
    EXPECT_EQ(box->currentText(), QStringLiteral("c"));
    box->setCurrentIndex(1);
    // Qt emits activated for a user's choice, not for setCurrentIndex, so the signal is sent by
    // hand. Index 1 is "b" in the list A, b, c.
    emit box->activated(1);
    EXPECT_EQ(edit->text(), QStringLiteral("びー"));

    form.findChild<QAction *>(QStringLiteral("NewAction"))->trigger();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(box->currentText(), QString());
    box->setEditText(QStringLiteral("b"));

    ScriptedModals modals;
    // Queued first because showModal does not return until the form closes; the scripted click on
    // the button is what closes it.
    modals.push(ScriptedModals::clickButton(QStringLiteral("AdoptButton")));
    EXPECT_EQ(form.showModal(), mr::Ok);
    EXPECT_EQ(form.nameBoxText(), QStringLiteral("b"));
}

} // namespace
