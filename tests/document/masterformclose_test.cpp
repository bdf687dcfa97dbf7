#include "document/forms/plantform.h"
#include "document/forms/zairyoform.h"
#include "document/plant.h"

#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::document;
using zv::platform::ScriptedDialogs;

using MasterFormCloseTest = MasterDataTest;

void savePlant(const QString &name, const QString &batch)
{
    TPlant p;
    p.Clear();
    p.assignName(name);
    p.Batch = batch;
    p.PutData();
}

QString storedBatch(const QString &name)
{
    TPlant p;
    p.Clear();
    p.setPlantName(name);
    return p.Batch;
}

enum class CloseBy { CloseBox, Escape, CloseButton, MenuItem };

void closeForm(forms::MasterRegistrationForm &form, CloseBy how)
{
    switch (how) {
    case CloseBy::CloseBox:
        form.close();
        break;
    case CloseBy::Escape: {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &escape);
        break;
    }
    case CloseBy::CloseButton:
        form.findChild<QPushButton *>(QStringLiteral("CloseButton"))->click();
        break;
    case CloseBy::MenuItem:
        for (QAction *menu : form.menuBar()->actions())
            if (menu->menu())
                for (QAction *item : menu->menu()->actions())
                    if (item->text() == QStringLiteral("閉じる"))
                        return item->trigger();
        FAIL() << "no menu item 閉じる";
    }
}

// A plant typed into and closed by the close box, Escape, "閉じる" or its menu item: with
// changes the form asks "変更を保存しますか？"; Yes saves as "保存" does and closes, No
// closes without saving and the form opened again shows the stored plant, Cancel stays
// with what was typed.  Nothing typed, or typed and saved, closes without a question.
TEST_F(MasterFormCloseTest, PlantFormAsksBeforeDroppingChanges)
{
    struct Case {
        CloseBy how;
        bool type;
        bool saveFirst;
        int answer; // None: no question expected
        bool closed;
        const char *stored;
        const char *shownAfter;
    };
    const Case cases[] = {
        {CloseBy::CloseBox, true, false, mr::Yes, true, "2500", "2500"},
        {CloseBy::Escape, true, false, mr::Yes, true, "2500", "2500"},
        {CloseBy::CloseButton, true, false, mr::No, true, "1000", "1000"},
        {CloseBy::MenuItem, true, false, mr::No, true, "1000", "1000"},
        {CloseBy::CloseBox, true, false, mr::No, true, "1000", "1000"},
        {CloseBy::Escape, true, false, mr::Cancel, false, "1000", "2500"},
        {CloseBy::CloseButton, true, false, mr::Cancel, false, "1000", "2500"},
        {CloseBy::CloseBox, false, false, mr::None, true, "1000", "1000"},
        {CloseBy::CloseButton, true, true, mr::None, true, "2500", "2500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("close %1, answer %2, typed %3 saved %4")
                         .arg(int(c.how))
                         .arg(c.answer)
                         .arg(c.type)
                         .arg(c.saveFirst)
                         .toStdString());
        savePlant(QStringLiteral("P1"), QStringLiteral("1000"));
        ScriptedDialogs dialogs;
        forms::TfPlant form;
        form.logic().chooseName(QStringLiteral("P1"));
        form.show();
        auto *batch = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        if (c.type)
            batch->setText(QStringLiteral("2500"));
        if (c.saveFirst)
            form.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
        if (c.answer != mr::None)
            dialogs.answerButton(c.answer);
        closeForm(form, c.how);

        ASSERT_EQ(dialogs.calls().size(), c.answer == mr::None ? 0 : 1);
        if (c.answer != mr::None) {
            EXPECT_EQ(dialogs.calls().front().text, QStringLiteral("変更を保存しますか？"));
        }
        EXPECT_EQ(form.isVisible(), !c.closed);
        EXPECT_EQ(storedBatch(QStringLiteral("P1")), QString::fromUtf8(c.stored));
        // Opened again from the menu, as the main window does: the form shows the logic's
        // state without reloading it.
        form.show();
        EXPECT_EQ(batch->text(), QString::fromUtf8(c.shownAfter));
        EXPECT_EQ(form.logic().batchText, QString::fromUtf8(c.shownAfter));
        form.hide();
    }
}

// Yes on the close question, then No on overwriting what another copy saved meanwhile:
// the form stays open with what was typed.  No on the next close question drops it, and
// the form opened again shows what is stored (the other copy's plant), not what was typed.
// A declined "削除" leaves nothing typed behind either.
TEST_F(MasterFormCloseTest, NoAfterADeclinedOverwriteShowsWhatIsStored)
{
    savePlant(QStringLiteral("P1"), QStringLiteral("1000"));
    ScriptedDialogs dialogs;
    forms::TfPlant form;
    form.logic().chooseName(QStringLiteral("P1"));
    form.show();
    auto *batch = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    batch->setText(QStringLiteral("2500"));
    savePlant(QStringLiteral("P1"), QStringLiteral("1500")); // another copy

    dialogs.answerButton(mr::Yes); // 変更を保存しますか？
    dialogs.answerButton(mr::No);  // 他で変更されています。上書きしますか？
    form.close();
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("他で変更されています。上書きしますか？"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(batch->text(), QStringLiteral("2500"));
    EXPECT_EQ(form.logic().plant().Batch, QStringLiteral("1000")); // what the form read

    dialogs.answerButton(mr::No); // 変更を保存しますか？
    form.close();
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(storedBatch(QStringLiteral("P1")), QStringLiteral("1500"));
    form.show();
    EXPECT_EQ(batch->text(), QStringLiteral("1500"));
    EXPECT_EQ(form.logic().batchText, QStringLiteral("1500"));

    // "削除" declined: the working plant keeps what is stored.
    batch->setText(QStringLiteral("3000"));
    dialogs.answerButton(mr::No); // 「P1」を削除します。よろしいですか？
    form.findChild<QPushButton *>(QStringLiteral("DeleteButton"))->click();
    EXPECT_EQ(form.logic().plant().Batch, QStringLiteral("1500"));
    dialogs.answerButton(mr::No); // 変更を保存しますか？
    form.close();
    form.show();
    EXPECT_EQ(batch->text(), QStringLiteral("1500"));
    form.hide();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// Yes on a form that cannot be saved leaves it open with a word why and writes nothing:
// an empty name, a name that cannot be a file name, a material without its test date.
// No then closes it and drops the changes.
TEST_F(MasterFormCloseTest, YesOnAFormThatCannotBeSavedStaysOpen)
{
    {
        SCOPED_TRACE("plant");
        forms::TfPlant form;
        form.show();
        form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("2500"));
        for (const QString &name : {QString(), QStringLiteral("a/b")}) {
            ScriptedDialogs dialogs;
            form.nameBox()->setEditText(name);
            dialogs.answerButton(mr::Yes);
            form.close();
            ASSERT_EQ(dialogs.calls().size(), 2);
            EXPECT_EQ(dialogs.calls().back().kind, QStringLiteral("error"));
            EXPECT_TRUE(form.isVisible());
        }
        EXPECT_TRUE(TPlant().MakeList().isEmpty());
        ScriptedDialogs dialogs;
        dialogs.answerButton(mr::No);
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.logic().batchText.isEmpty());
    }
    {
        SCOPED_TRACE("binder");
        ScriptedDialogs dialogs;
        forms::TfAsfalt form;
        form.show();
        form.nameBox()->setEditText(QStringLiteral("ストアス"));
        dialogs.answerButton(mr::Yes);
        form.close();
        ASSERT_EQ(dialogs.calls().size(), 2);
        EXPECT_TRUE(dialogs.calls().back().text.contains(QStringLiteral("試験日")));
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.logic().material().MakeList().isEmpty());
        form.hide();
    }
}

} // namespace
