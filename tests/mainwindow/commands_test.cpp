#include "mainwindowfixture.h"

#include "document/asfalt.h"
#include "document/kongoukikaku.h"
#include "document/ryudokikaku.h"
#include "document/shinkotsuzai.h"
#include "mainwindow/forms/masterforms.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/forms/modalform.h"
#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::document;
using zv::mainwindow::MasterForm;
using zv::mainwindow::PorousMainLogic;
using zv::mainwindow::forms::MasterForms;
using zv::platform::ScriptedDialogs;
using zv::platform::forms::ScriptedModals;
using zv::testing::writeBytes;

using CommandsTest = MainWindowTest;

// A design file holding only its name and print name, as a much older version might
// have written it.
void writeBareDesign(const QString &path, const QString &printName)
{
    ASSERT_TRUE(
        writeBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><排水性混合物配合設計書><データ名>x</データ名>"
                         "<印刷名>" +
                             printName.toUtf8() + "</印刷名></排水性混合物配合設計書>"));
}

// The files of the data folder, hidden ones included.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A step of a registration form: the user types into its name box (and date box) and
// presses "採用"/"選択".
ScriptedModals::Step choose(zv::document::forms::MasterRegistrationForm &form, const QString &name,
                            const QString &date = QString())
{
    return [&form, name, date](QDialog &d) {
        form.nameBox()->setEditText(name);
        if (auto *z = dynamic_cast<zv::document::forms::TfZairyo *>(&form))
            z->dateBox()->setEditText(date);
        return ScriptedModals::clickButton(QStringLiteral("AdoptButton"))(d);
    };
}

// "保存" writes the window's inputs under the name box, replacing the file; a name that
// cannot be a file name, the empty one included, is refused and writes nothing.
TEST_F(CommandsTest, Save)
{
    for (const char *bad : {"", "a/b", "x:y", ".."}) {
        SCOPED_TRACE(bad);
        main->setComboText(1, QString::fromUtf8(bad));
        EXPECT_THROW(main->saveCommand(), zv::platform::Error);
    }
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());

    main->setComboText(1, QStringLiteral("排水13"));
    main->setEditText(1, QStringLiteral("一回目"));
    main->saveCommand();
    main->setEditText(1, QStringLiteral("二回目"));
    main->saveCommand();
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("排水13.KGoz")});
    TLumivex d;
    d.setGozaiName(QStringLiteral("排水13"));
    EXPECT_EQ(d.PrintName, QStringLiteral("二回目"));
    EXPECT_EQ(d.IChoicePrintData, QString(31, QLatin1Char('t')));
}

// A "保存" the file refuses (made read-only by the user) says what stays: the file as it
// was and the inputs in the open design, not yet saved, so that closing the window still
// asks to save them.  A design of a new name the disk has no room for leaves no file.
TEST_F(CommandsTest, AFailedSaveSaysWhatStays)
{
    main->setComboText(1, QStringLiteral("排水13"));
    main->setEditText(1, QStringLiteral("一回目"));
    ASSERT_TRUE(main->saveCommand());
    const QString path = folder.filePath(QStringLiteral("排水13.KGoz"));
    const QByteArray before = zv::testing::readBytes(path);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    main->setEditText(1, QStringLiteral("二回目"));
    try {
        main->saveCommand();
        ADD_FAILURE() << "saved";
    } catch (const zv::platform::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ファイル「%1」に保存できません。\n").arg(path)))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(
            QStringLiteral("\n「排水13.KGoz」の内容はそのままです。"
                           "入力した値は開いている配合設計に残っています（まだ保存されていません）。")))
            << e.message().toStdString();
    }
    EXPECT_EQ(zv::testing::readBytes(path), before);
    EXPECT_EQ(main->editText(1), QStringLiteral("二回目"));
    ScriptedDialogs dialogs;
    dialogs.answerButton(zv::platform::modalresult::Cancel);
    EXPECT_FALSE(main->queryClose());
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().front().text, QStringLiteral("変更を保存しますか？"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

    const QString fresh = folder.filePath(QStringLiteral("新しい設計.KGoz"));
    const zv::platform::FileFaultInjector injector =
        zv::platform::setFileFaultInjector([&fresh](zv::platform::FileAction action, const QString &p) {
            return action == zv::platform::FileAction::Write && p == fresh ? ENOSPC : 0;
        });
    main->setComboText(1, QStringLiteral("新しい設計"));
    try {
        main->saveCommand();
        ADD_FAILURE() << "saved";
    } catch (const zv::platform::Error &e) {
        EXPECT_TRUE(e.message().endsWith(
            QStringLiteral("\n「新しい設計.KGoz」は作成されていません。"
                           "入力した値は開いている配合設計に残っています（まだ保存されていません）。")))
            << e.message().toStdString();
    }
    zv::platform::setFileFaultInjector(injector);
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// A design name too long for the file system is refused before anything is written, with
// a message that says so and how long the name may be (not that the folder is missing or
// cannot be written); the longest name that fits is saved, and so is its step save.
TEST_F(CommandsTest, SaveRefusesANameTooLongForTheFileSystem)
{
    const QString tooLong = QString(80, u'排');
    main->setComboText(1, tooLong);
    try {
        main->saveCommand();
        ADD_FAILURE() << "not refused";
    } catch (const zv::platform::Error &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("名前「排排排排排排排排排排排排排排排排排排排排…」が長すぎるため、ファイル名に使えません。\n"
                           "名前は全角文字なら79文字まで、半角英数字なら238文字までにしてください。"));
    }
    EXPECT_THROW(main->StartInputAt(0), zv::platform::Error);
    EXPECT_THROW(main->saveCommand(), zv::platform::Error);
    main->setComboText(1, QString(239, u'a'));
    EXPECT_THROW(main->saveCommand(), zv::platform::Error);
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());

    for (const QString &longest : {QString(79, u'排'), QString(238, u'a')}) {
        main->setComboText(1, longest);
        main->setEditText(1, QStringLiteral("長い名前"));
        EXPECT_TRUE(main->saveCommand());
        TLumivex d;
        d.setGozaiName(longest);
        EXPECT_EQ(d.PrintName, QStringLiteral("長い名前"));
    }
    EXPECT_EQ(filesIn(folder.path()).size(), 2);
}

// "削除" asks first and removes the design and its ".HGsm" settings from the data folder
// (not the ".HGs2" ones), wherever "RW58FilePath" points; a missing file says nothing.
TEST_F(CommandsTest, Delete)
{
    ScriptedDialogs dialogs;
    int beeps = 0;
    main->hooks.beep = [&beeps] { ++beeps; };
    main->setComboText(1, QStringLiteral("排水13"));
    EXPECT_FALSE(main->deleteCommand()); // no file yet
    EXPECT_TRUE(dialogs.calls().isEmpty());

    main->saveCommand();
    for (const char *ext : {".HGsm", ".HGs2"})
        ASSERT_TRUE(writeBytes(file(QStringLiteral("排水13") + QLatin1String(ext)), "x\r\n"));
    zv::support::WriteRegString(QStringLiteral("RW58FilePath"), QStringLiteral("/nonexistent/"));

    dialogs.answerButton(mr::No);
    EXPECT_FALSE(main->deleteCommand());
    EXPECT_EQ(filesIn(folder.path()).size(), 3);

    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(main->deleteCommand());
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("排水13.HGs2")});
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("現在のデータを削除しますか？"));
    EXPECT_EQ(dialogs.calls()[2].kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.calls()[2].text, QStringLiteral("ファイルは削除されました。"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(main->comboText(1), QStringLiteral("排水13")); // the window keeps its contents

    main->setComboText(1, QStringLiteral("../排水13"));
    EXPECT_THROW(main->deleteCommand(), zv::platform::Error);
    EXPECT_EQ(dialogs.calls().size(), 3);
}

// "開く(&O)" reads the chosen file into a fresh design, so nothing of the previous design
// stays; choosing from the name list does the same, and is refused, with the design and
// the name box left as they were, while no plant is the standard plant.
TEST_F(CommandsTest, OpenAndChooseByName)
{
    ScriptedDialogs dialogs;
    writeBareDesign(file(QStringLiteral("手書き.KGoz")), QStringLiteral("ファイルの印刷名"));
    main->setComboText(1, QStringLiteral("前の"));
    doc().Asfalt.assignName(QStringLiteral("残る"));

    dialogs.answerText(std::nullopt);
    EXPECT_FALSE(main->openCommand());
    EXPECT_EQ(doc().Asfalt.ZairyoName(), QStringLiteral("残る"));
    dialogs.answerText(file(QStringLiteral("手書き.KGoz")));
    EXPECT_TRUE(main->openCommand());
    EXPECT_EQ(main->comboText(1), QStringLiteral("手書き"));
    EXPECT_EQ(main->editText(1), QStringLiteral("ファイルの印刷名"));
    EXPECT_EQ(doc().Asfalt.ZairyoName(), QString());
    EXPECT_EQ(main->comboText(5), QString());
    doc().Asfalt.assignName(QStringLiteral("残る"));

    // A file elsewhere would load the data folder's file of that name.
    zv::testing::TempDataFolder elsewhere;
    writeBareDesign(elsewhere.filePath(QStringLiteral("手書き.KGoz")), QStringLiteral("よそ"));
    dialogs.answerText(elsewhere.filePath(QStringLiteral("手書き.KGoz")));
    EXPECT_THROW(main->openCommand(), zv::platform::Error);

    main->dropDownNames();
    EXPECT_EQ(main->comboItems(1), QStringList{QStringLiteral("手書き")});

    writePlant(QStringLiteral("P1"), false);
    writePlant(QStringLiteral("P2"), false);
    doc().Plant.setPlantName(QStringLiteral("P1"));
    main->setComboText(1, QStringLiteral("前の"));
    const qsizetype before = dialogs.calls().size();
    EXPECT_FALSE(main->chooseName(QStringLiteral("手書き")));
    ASSERT_EQ(dialogs.calls().size(), before + 1);
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("標準プラントを設定してください。"));
    EXPECT_EQ(doc().Plant.PlantName(), QStringLiteral("P1"));
    EXPECT_EQ(main->comboText(1), QStringLiteral("前の"));
    EXPECT_EQ(doc().Asfalt.ZairyoName(), QStringLiteral("残る"));

    writePlant(QStringLiteral("P3"), true);
    EXPECT_THROW(main->chooseName(QStringLiteral("消えた")), zv::platform::Error);
    EXPECT_EQ(doc().Asfalt.ZairyoName(), QStringLiteral("残る"));
    EXPECT_TRUE(main->chooseName(QStringLiteral("手書き")));
    EXPECT_EQ(doc().Asfalt.ZairyoName(), QString());
    EXPECT_EQ(main->comboText(5), QString());
    EXPECT_EQ(main->comboText(1), QStringLiteral("手書き"));
}

// What the file of a design does not store, and groups an older file lacks, read empty
// when the design is opened, whatever the design open before held there; a file that
// is refused leaves the open design as it was.
TEST_F(CommandsTest, OpeningReadsIntoAFreshDesign)
{
    ScriptedDialogs dialogs;
    writePlant(QStringLiteral("P"), true);
    main->setComboText(1, QStringLiteral("保存済み"));
    main->saveCommand();
    writeBareDesign(file(QStringLiteral("古い版.KGoz")), QStringLiteral("古い版の印刷名"));
    ASSERT_TRUE(writeBytes(file(QStringLiteral("壊れた.KGoz")), "<?xml version=\"1.0\"?><排水性混合物配合設計書>"));

    const auto fillPrevious = [this] {
        auto &r = doc().IHaigosekkei;
        r.Mrs_Data[2].RironMitsudo = QStringLiteral("2.500");
        r.TousuiSiken2.Kugeki[0] = QStringLiteral("18.5");
        r.GoseiRyudo[1][0] = QStringLiteral("100.0");
        r.KotsuzaiHaigoritsu[0][0] = QStringLiteral("55.0");
        r.DareSiken[0].SaitekiAsRyo = QStringLiteral("5.0");
        r.GenbaHaigoHyo[0].Name = QStringLiteral("ビン1");
        doc().Recycle[0].assignName(QStringLiteral("再生骨材"));
    };
    struct Case {
        const char *what;
        QString name;
        bool byList;
    };
    for (const Case &c : {Case{"saved design, open", QStringLiteral("保存済み"), false},
                          Case{"saved design, list", QStringLiteral("保存済み"), true},
                          Case{"older file, open", QStringLiteral("古い版"), false},
                          Case{"older file, list", QStringLiteral("古い版"), true}}) {
        SCOPED_TRACE(c.what);
        fillPrevious();
        if (c.byList) {
            EXPECT_TRUE(main->chooseName(c.name));
        } else {
            dialogs.answerText(file(c.name + QStringLiteral(".KGoz")));
            EXPECT_TRUE(main->openCommand());
        }
        const auto &r = doc().IHaigosekkei;
        EXPECT_EQ(r.Mrs_Data[2].RironMitsudo, QString());
        EXPECT_EQ(r.TousuiSiken2.Kugeki[0], QString());
        EXPECT_EQ(r.GoseiRyudo[1][0], QString());
        EXPECT_EQ(r.KotsuzaiHaigoritsu[0][0], QString());
        EXPECT_EQ(r.DareSiken[0].SaitekiAsRyo, QString());
        EXPECT_EQ(r.GenbaHaigoHyo[0].Name, QString());
        EXPECT_EQ(doc().Recycle[0].ZairyoName(), QString());
        EXPECT_EQ(main->comboText(1), c.name);
    }

    fillPrevious();
    main->setComboText(1, QStringLiteral("前の"));
    dialogs.answerText(file(QStringLiteral("壊れた.KGoz")));
    EXPECT_THROW(main->openCommand(), zv::platform::Error);
    EXPECT_THROW(main->chooseName(QStringLiteral("壊れた")), zv::platform::Error);
    EXPECT_EQ(doc().IHaigosekkei.Mrs_Data[2].RironMitsudo, QStringLiteral("2.500"));
    EXPECT_EQ(doc().IHaigosekkei.DareSiken[0].SaitekiAsRyo, QStringLiteral("5.0"));
    EXPECT_EQ(main->comboText(1), QStringLiteral("前の"));
}

// One broken master file blocks no command that is not about it: a cut-off plant file
// neither stops choosing a design by name nor the binder list from dropping down, and
// the user is told once which file was left out.
TEST_F(CommandsTest, BrokenMasterFileBlocksNoOtherCommand)
{
    ScriptedDialogs dialogs;
    writeBareDesign(file(QStringLiteral("手書き.KGoz")), QStringLiteral("印刷名"));
    writePlant(QStringLiteral("標準"), true);
    ASSERT_TRUE(writeBytes(file(QStringLiteral("壊れた.K03")), "<?xml version=\"1.0\"?><プラント情報><プラント名>"));
    writeMaterial<TAsfalt>(QStringLiteral("A"), day(2024, 5, 1), QStringLiteral("a"));
    ASSERT_TRUE(writeBytes(file(QStringLiteral("壊れた.Z01")), "<?xml version=\"1.0\"?><アスファルト"));

    EXPECT_TRUE(main->chooseName(QStringLiteral("手書き")));
    EXPECT_EQ(main->comboText(1), QStringLiteral("手書き"));
    main->dropDownMaterial(0);
    EXPECT_EQ(main->comboItems(5), QStringList{QStringLiteral("A:2024/05/01")});
    EXPECT_TRUE(main->chooseName(QStringLiteral("手書き")));
    main->dropDownMaterial(0);

    QStringList warnings;
    for (const auto &call : dialogs.calls())
        if (call.kind == QStringLiteral("warning"))
            warnings << call.text;
    ASSERT_EQ(warnings.size(), 2) << warnings.join(u'|').toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("壊れた.K03")));
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("壊れた.Z01")));
}

// "新規作成(&N)": the inputs of a new design, and a new design: nothing of the old one
// stays, not even what clearing keeps.
TEST_F(CommandsTest, NewDesign)
{
    ScriptedDialogs dialogs;
    doc().Ten.assignName(QStringLiteral("添加剤"));
    doc().IHaigosekkei.TeionKantaburoSiken.Yousiki = 1;
    main->setComboText(1, QStringLiteral("古い"));
    main->setEditText(3, QStringLiteral("15"));
    dialogs.answerButton(mr::No); // the unsaved changes are discarded
    EXPECT_TRUE(main->newCommand());
    EXPECT_EQ(session.CurrentDoc, &doc());
    EXPECT_EQ(doc().Ten.ZairyoName(), QString());
    EXPECT_EQ(doc().IHaigosekkei.TeionKantaburoSiken.Yousiki, 0);
    EXPECT_EQ(main->comboText(1), QString());
    EXPECT_EQ(session.mixtureName, QString());
    EXPECT_EQ(main->editText(3), QStringLiteral("17"));
}

// "新規作成" and closing the window ask "変更を保存しますか？" when the design changed since
// it was started, loaded or saved: Yes saves, No discards, Cancel keeps everything.
// Without changes nothing is asked.
TEST_F(CommandsTest, UnsavedChangesAreOfferedForSaving)
{
    ScriptedDialogs dialogs; // a question not scripted fails the test
    const QString question = QStringLiteral("変更を保存しますか？");
    EXPECT_FALSE(main->isModified());
    EXPECT_TRUE(main->queryClose());
    EXPECT_TRUE(main->newCommand());
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // A typed input counts, as does a change of the design by a step.
    main->setComboText(1, QStringLiteral("排水13"));
    main->setEditText(1, QStringLiteral("印刷名"));
    EXPECT_TRUE(main->isModified());
    dialogs.answerButton(mr::Cancel);
    EXPECT_FALSE(main->newCommand());
    EXPECT_EQ(main->editText(1), QStringLiteral("印刷名"));
    dialogs.answerButton(mr::Cancel);
    EXPECT_FALSE(main->queryClose());
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].text, question);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("confirmation"));

    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(main->queryClose());
    TLumivex saved;
    saved.setGozaiName(QStringLiteral("排水13"));
    EXPECT_EQ(saved.PrintName, QStringLiteral("印刷名"));
    EXPECT_FALSE(main->isModified());

    doc().IHaigosekkei.DareSiken[0].SaitekiAsRyo = QStringLiteral("5.0");
    EXPECT_TRUE(main->isModified());
    dialogs.answerButton(mr::No);
    EXPECT_TRUE(main->newCommand());
    EXPECT_EQ(doc().IHaigosekkei.DareSiken[0].SaitekiAsRyo, QString());
    saved.setGozaiName(QStringLiteral("排水13"));
    EXPECT_EQ(saved.IHaigosekkei.DareSiken[0].SaitekiAsRyo, QString());

    // An opened design is unchanged until something changes; a save in between (the
    // wizard's last step saves the design itself) counts as saved.
    dialogs.answerText(file(QStringLiteral("排水13.KGoz")));
    ASSERT_TRUE(main->openCommand());
    EXPECT_FALSE(main->isModified());
    main->setEditText(3, QStringLiteral("18"));
    main->StoreDocument(doc());
    doc().PutData(QStringLiteral("排水13"));
    EXPECT_FALSE(main->isModified());

    // A save that is refused discards nothing.
    main->setComboText(1, QStringLiteral("a/b"));
    dialogs.answerButton(mr::Yes);
    EXPECT_THROW(main->queryClose(), zv::platform::Error);
    EXPECT_EQ(main->comboText(1), QStringLiteral("a/b"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// The buttons of the standards and the plant: the form shows the design's object; on OK
// the window's inputs go into the design, the object loads the name of the form's name
// box and the whole design is shown again, so a print name or target typed but not
// stored stays; otherwise nothing changes.
TEST_F(CommandsTest, HeadButtons)
{
    for (const char *name : {"A", "B"}) {
        TRyudoKikaku r;
        r.assignName(QString::fromUtf8(name));
        r.Kikakuchi[11] = QString::fromUtf8(name) + QStringLiteral("_limit");
        r.PutData();
        TKongouKikaku k;
        k.assignName(QString::fromUtf8(name));
        k.PutData();
        writePlant(QString::fromUtf8(name), false);
    }
    MasterForms forms;
    forms.attach(*main);
    struct Case {
        int box;
        zv::document::forms::MasterRegistrationForm *form;
        MasterObject *object;
    };
    const Case cases[] = {
        {2, &forms.ryudoKikaku(), &doc().RKikaku},
        {3, &forms.kongouKikaku(), &doc().KKikaku},
        {4, &forms.plant(), &doc().Plant},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        c.object->loadName(QStringLiteral("A"));
        main->setComboText(c.box, QStringLiteral("A"));
        doc().PrintName = QStringLiteral("文書の印刷名");
        doc().M236mm = QStringLiteral("20");
        main->setEditText(1, QStringLiteral("未保存"));
        main->setEditText(4, QStringLiteral("15"));

        ScriptedModals modals;
        modals.push([&c](QDialog &) {
            EXPECT_EQ(c.form->nameBoxText(), QStringLiteral("A"));
            c.form->nameBox()->setEditText(QStringLiteral("B"));
            return mr::Cancel;
        });
        EXPECT_FALSE(main->headButton(c.box));
        EXPECT_EQ(c.object->name(), QStringLiteral("A"));
        EXPECT_EQ(main->editText(1), QStringLiteral("未保存"));

        modals.push(choose(*c.form, QStringLiteral("B")));
        EXPECT_TRUE(main->headButton(c.box));
        EXPECT_EQ(c.object->name(), QStringLiteral("B"));
        EXPECT_EQ(main->comboText(c.box), QStringLiteral("B"));
        EXPECT_EQ(main->editText(1), QStringLiteral("未保存"));
        EXPECT_EQ(main->editText(4), QStringLiteral("15"));
        EXPECT_EQ(doc().PrintName, QStringLiteral("未保存"));
        EXPECT_EQ(doc().M236mm, QStringLiteral("15"));
    }
    EXPECT_EQ(doc().RKikaku.Kikakuchi[11], QStringLiteral("B_limit"));

    // The lists and a choice from them.
    main->dropDownHead(2);
    EXPECT_EQ(main->comboItems(2), (QStringList{"A", "B"}));
    main->chooseHead(2, QStringLiteral("A"));
    EXPECT_EQ(doc().RKikaku.Kikakuchi[11], QStringLiteral("A_limit"));
    EXPECT_EQ(main->comboText(2), QStringLiteral("A"));
}

// A material slot's button: the form shows the design's material (an aggregate form
// with its kind preset); on "選択" the set of the date box is loaded and the slot shows
// "name:date"; a date box that is no date is refused and the slot keeps its material.
TEST_F(CommandsTest, MaterialButtons)
{
    writeMaterial<TShinkotsuzai>(QStringLiteral("6号砕石"), day(2021, 3, 5), QString());
    writeMaterial<TShinkotsuzai>(QStringLiteral("6号砕石"), day(2022, 4, 1), QString());
    writeMaterial<TAsfalt>(QStringLiteral("ストアス"), day(2020, 1, 10), QString());
    MasterForms forms;
    forms.attach(*main);
    ScriptedModals modals;

    modals.push([&](QDialog &d) {
        EXPECT_EQ(forms.shinkotsuzai().kubunIndex(), 0);
        return choose(forms.shinkotsuzai(), QStringLiteral("6号砕石"), QStringLiteral("2021/03/05"))(d);
    });
    EXPECT_TRUE(main->materialButton(7));
    EXPECT_EQ(doc().Shinkotsuzai[1].ZairyoName(), QStringLiteral("6号砕石"));
    EXPECT_EQ(doc().Shinkotsuzai[1].Hiduke, day(2021, 3, 5));
    EXPECT_EQ(main->comboText(12), QStringLiteral("6号砕石:2021/03/05"));

    for (const char *notADate : {"", "2021/13/01"}) {
        SCOPED_TRACE(notADate);
        modals.push([&](QDialog &d) {
            EXPECT_EQ(forms.shinkotsuzai().nameBoxText(), QStringLiteral("6号砕石"));
            EXPECT_EQ(forms.shinkotsuzai().dateBoxText(), QStringLiteral("2021/03/05"));
            return choose(forms.shinkotsuzai(), QStringLiteral("6号砕石"), QString::fromUtf8(notADate))(d);
        });
        EXPECT_THROW(main->materialButton(7), zv::platform::Error);
        EXPECT_EQ(doc().Shinkotsuzai[1].Hiduke, day(2021, 3, 5));
        EXPECT_EQ(main->comboText(12), QStringLiteral("6号砕石:2021/03/05"));
    }

    modals.push([&](QDialog &) {
        EXPECT_EQ(forms.shinkotsuzai().kubunIndex(), 1);
        EXPECT_EQ(forms.shinkotsuzai().nameBoxText(), QString());
        return mr::Cancel;
    });
    EXPECT_FALSE(main->materialButton(11));
    EXPECT_EQ(main->comboText(16), QString());

    modals.push(choose(forms.asfalt(), QStringLiteral("ストアス"), QStringLiteral("2020/01/10")));
    EXPECT_TRUE(main->materialButton(0));
    EXPECT_EQ(main->comboText(5), QStringLiteral("ストアス:2020/01/10"));
    EXPECT_EQ(modals.shown(),
              (QStringList{"fShinkotsuzai", "fShinkotsuzai", "fShinkotsuzai", "fShinkotsuzai", "fAsfalt"}));
}

// A material slot's list: every "name:date" of the kind; a chosen entry loads that
// set; the box of the second coarse aggregate also shows the whole design again, after
// the window's inputs went into it, so nothing typed is lost; the "消去" button empties
// slot and box, and the next save writes the slot empty.
TEST_F(CommandsTest, MaterialListsAndClearing)
{
    writeMaterial<TShinkotsuzai>(QStringLiteral("6号砕石"), day(2021, 3, 5), QString());
    writeMaterial<TShinkotsuzai>(QStringLiteral("6号砕石"), day(2022, 4, 1), QString());
    writeMaterial<TShinkotsuzai>(QStringLiteral("砂"), day(2020, 5, 5), QString());
    main->dropDownMaterial(6);
    EXPECT_EQ(main->comboItems(11), (QStringList{"6号砕石:2021/03/05", "6号砕石:2022/04/01", "砂:2020/05/05"}));

    doc().PrintName = QStringLiteral("文書の印刷名");
    doc().M236mm = QStringLiteral("20");
    main->setComboText(1, QStringLiteral("入力中"));
    main->setEditText(1, QStringLiteral("未保存"));
    main->setEditText(2, QStringLiteral("2026/04/01"));
    main->setEditText(4, QStringLiteral("15"));
    main->chooseMaterial(6, QStringLiteral("6号砕石:2021/03/05"));
    EXPECT_EQ(doc().Shinkotsuzai[0].Hiduke, day(2021, 3, 5));
    EXPECT_EQ(main->comboText(11), QStringLiteral("6号砕石:2021/03/05"));
    EXPECT_EQ(main->editText(1), QStringLiteral("未保存"));
    main->chooseMaterial(7, QStringLiteral("6号砕石:2022/04/01"));
    EXPECT_EQ(doc().Shinkotsuzai[1].Hiduke, day(2022, 4, 1));
    EXPECT_EQ(main->comboText(12), QStringLiteral("6号砕石:2022/04/01"));
    EXPECT_EQ(main->comboText(1), QStringLiteral("入力中"));
    EXPECT_EQ(main->editText(1), QStringLiteral("未保存"));
    EXPECT_EQ(main->editText(2), QStringLiteral("2026/04/01"));
    EXPECT_EQ(main->editText(4), QStringLiteral("15"));
    EXPECT_EQ(doc().M236mm, QStringLiteral("15"));

    for (const char *bad : {"6号砕石", "6号砕石:", "6号砕石:令和3年"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(main->chooseMaterial(6, QString::fromUtf8(bad)), zv::platform::Error);
        EXPECT_EQ(doc().Shinkotsuzai[0].Hiduke, day(2021, 3, 5));
        EXPECT_EQ(main->comboText(11), QStringLiteral("6号砕石:2021/03/05"));
    }

    main->clearMaterial(6);
    EXPECT_EQ(doc().Shinkotsuzai[0].ZairyoName(), QString());
    EXPECT_EQ(main->comboText(11), QString());
    main->setComboText(1, QStringLiteral("排水13"));
    main->saveCommand();
    TLumivex d;
    d.setGozaiName(QStringLiteral("排水13"));
    EXPECT_EQ(d.Shinkotsuzai[0].ZairyoName(), QString());
    EXPECT_EQ(d.Shinkotsuzai[1].ZairyoName(), QStringLiteral("6号砕石"));
}

// The commands of forms that live elsewhere run their hook, and do nothing without one;
// the print command stores the window's inputs first, and the flags the print selection
// sets reach the file with the next save.
TEST_F(CommandsTest, Hooks)
{
    using Command = void (PorousMainLogic::*)();
    using Hook = zv::mainwindow::MainWindowHooks::Command zv::mainwindow::MainWindowHooks::*;
    const std::pair<Command, Hook> commands[] = {
        {&PorousMainLogic::printCommand, &zv::mainwindow::MainWindowHooks::print},
        {&PorousMainLogic::printSelectionCommand, &zv::mainwindow::MainWindowHooks::printSelection},
        {&PorousMainLogic::environmentSettingsCommand, &zv::mainwindow::MainWindowHooks::environmentSettings},
        {&PorousMainLogic::dataFolderCommand, &zv::mainwindow::MainWindowHooks::dataFolder},
        {&PorousMainLogic::handOverCommand, &zv::mainwindow::MainWindowHooks::handOver},
    };
    main->setEditText(1, QStringLiteral("印刷前"));
    for (const auto &[command, hook] : commands)
        (main.get()->*command)();
    EXPECT_EQ(doc().PrintName, QString());

    int calls = 0;
    for (const auto &[command, hook] : commands) {
        main->hooks.*hook = [&calls, this](PorousMainLogic &m) {
            EXPECT_EQ(&m, main.get());
            ++calls;
        };
        (main.get()->*command)();
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(doc().PrintName, QStringLiteral("印刷前"));

    main->hooks.printSelection = [](PorousMainLogic &m) { m.PrintCheck()[3] = false; };
    main->printSelectionCommand();
    main->setComboText(1, QStringLiteral("排水13"));
    main->saveCommand();
    TLumivex d;
    d.setGozaiName(QStringLiteral("排水13"));
    EXPECT_EQ(d.IChoicePrintData, QStringLiteral("tttf") + QString(27, QLatin1Char('t')));
}

// The data menu shows the registration forms as they are; the design is not changed.
TEST_F(CommandsTest, DataMenu)
{
    MasterForms forms;
    forms.attach(*main);
    ScriptedModals modals;
    const MasterForm all[] = {MasterForm::RyudoKikaku, MasterForm::KongouKikaku, MasterForm::Plant,
                              MasterForm::Asfalt,      MasterForm::Kaishitsuzai, MasterForm::Tenkazai,
                              MasterForm::Ishiko,      MasterForm::Ganryo,       MasterForm::Shinkotsuzai,
                              MasterForm::Recycle};
    doc().RKikaku.assignName(QStringLiteral("文書の規格"));
    for (MasterForm f : all) {
        modals.push(mr::Ok);
        main->showMasterForm(f);
    }
    EXPECT_EQ(modals.shown(), (QStringList{"fRyudoKikaku", "fKongouKikaku", "fPlant", "fAsfalt", "fKaishitsuzai",
                                           "fTenkazai", "fIshiko", "fGanryo", "fShinkotsuzai", "fRecycle"}));
    EXPECT_EQ(doc().RKikaku.KikakuName(), QStringLiteral("文書の規格"));
    EXPECT_EQ(forms.ryudoKikaku().nameBoxText(), QString());
}

} // namespace
