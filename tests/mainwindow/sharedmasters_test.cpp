// Two copies of the program on one data folder: a registration form that the main window
// opens never replaces or removes stored master data that differ from what it showed
// (another copy's change) without asking, whichever way it was opened.
#include "mainwindowfixture.h"

#include "document/asfalt.h"
#include "document/ganryo.h"
#include "document/ishiko.h"
#include "document/kaishitsuzai.h"
#include "document/kongoukikaku.h"
#include "document/recycle.h"
#include "document/ryudokikaku.h"
#include "document/shinkotsuzai.h"
#include "document/tenkazai.h"
#include "mainwindow/forms/masterforms.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/modalresult.h"
#include "support/sievetable.h"

#include <QFile>

#include <functional>
#include <type_traits>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::document;
using zv::mainwindow::MasterForm;
using zv::mainwindow::PorousMainLogic;
using zv::mainwindow::RegistrationForm;
using zv::mainwindow::RegistrationForms;
using zv::mainwindow::forms::MasterForms;
using zv::platform::ScriptedDialogs;
using zv::platform::forms::ScriptedModals;

const QString kDesign = QString::fromUtf16(u"共用配合");
const QString kName = QString::fromUtf16(u"共用");
const QString kChanged = QStringLiteral("他で変更されています。上書きしますか？");
const QString kChangedDelete = QStringLiteral("他で変更されています。削除しますか？");

QStringList questionsFrom(const ScriptedDialogs &dialogs, qsizetype from)
{
    QStringList asked;
    for (const ScriptedDialogs::Call &call : dialogs.calls().mid(from))
        asked << call.text;
    return asked;
}

std::size_t sieve95()
{
    return static_cast<std::size_t>(*zv::support::GetFuruiIndex(QStringLiteral("9.5")) - 1);
}

// One value of each kind that a save of the form replaces: a measured value of the dated
// set for the materials.
QString &valueOf(TAsfalt &m)
{
    return m.Shikenchi[0][0];
}
QString &valueOf(TKaishitsuzai &m)
{
    return m.Shikenchi[0];
}
QString &valueOf(TTenkazai &m)
{
    return m.Shikenchi[0];
}
QString &valueOf(TIshiko &m)
{
    return m.Shikenchi[0];
}
QString &valueOf(TGanryo &m)
{
    return m.Shikenchi[0];
}
QString &valueOf(TShinkotsuzai &m)
{
    return m.RyudoD[sieve95()];
}
QString &valueOf(TRecycle &m)
{
    return m.Shikenchi[0];
}
QString &valueOf(TRyudoKikaku &r)
{
    return r.Kikakuchi[11];
}
QString &valueOf(TKongouKikaku &k)
{
    return k.Kikakuti2[0];
}
QString &valueOf(TPlant &p)
{
    return p.Batch;
}

zv::platform::DateTime theDate()
{
    return zv::platform::dateTimeOf(QDate(2026, 12, 5));
}
zv::platform::DateTime otherDate()
{
    return zv::platform::dateTimeOf(QDate(2026, 11, 1));
}

template <class T> constexpr bool kDated = std::is_base_of_v<TZairyo, T>;

// The stored object "共用" (a material: its set of 2026/12/05) as another copy reads it.
template <class T> T storedObject()
{
    T object;
    if constexpr (kDated<T>)
        object.loadDatedSet(kName, theDate());
    else
        object.loadName(kName);
    return object;
}

// Another copy of the program saves "共用" with the value (a material: in its set of
// 2026/12/05), writing over whatever is there.
template <class T> void saveElsewhere(const QString &value)
{
    T object = QFile::exists(masterFilePath(T::Kind(), kName)) ? storedObject<T>() : T();
    object.assignName(kName);
    if constexpr (kDated<T>)
        object.Hiduke = theDate();
    valueOf(object) = value;
    object.PutData();
}

// A material file with the sets of 2026/11/01 and 2026/12/05 (a set can be deleted only
// beside another); one file otherwise.
template <class T> void writeStored(const QString &value)
{
    QFile::remove(masterFilePath(T::Kind(), kName));
    if constexpr (kDated<T>) {
        T older;
        older.assignName(kName);
        older.Hiduke = otherDate();
        older.PutData();
    }
    saveElsewhere<T>(value);
}

struct Kind {
    const char *what;
    int box; // of the main window: 2 .. 4 the heads, 5 + slot the materials; 0 none
    MasterForm menu;
    bool dated;
    std::function<void(const QString &)> write;
    std::function<void(const QString &)> changeElsewhere;
    std::function<QString()> stored;
    std::function<zv::document::MasterFormLogic &(PorousMainLogic &)> logic;
    // The form chooses "共用" itself (and 2026/12/05), as the user does in the name and
    // date boxes.
    std::function<void(PorousMainLogic &)> chooseInForm;
};

template <class T, class Logic>
Kind kind(const char *what, int box, MasterForm menu, RegistrationForm<Logic> RegistrationForms::*form)
{
    return Kind{
        what,
        box,
        menu,
        kDated<T>,
        &writeStored<T>,
        &saveElsewhere<T>,
        [] {
            T object = storedObject<T>();
            return valueOf(object);
        },
        [form](PorousMainLogic &m) -> zv::document::MasterFormLogic & { return *(m.forms.*form).logic; },
        [form](PorousMainLogic &m) {
            Logic &logic = *(m.forms.*form).logic;
            logic.chooseName(kName);
            if constexpr (kDated<T>)
                logic.chooseDate(QStringLiteral("2026/12/05"));
        },
    };
}

class SharedMastersTest : public MainWindowTest {
protected:
    QString designFile() const { return file(kDesign + QStringLiteral(".KGoz")); }

    // The design is saved and opened again: its objects hold what the design file holds
    // and have no record of their own files.
    void saveAndReopenDesign(ScriptedDialogs &dialogs)
    {
        main->setComboText(1, kDesign);
        ASSERT_TRUE(main->saveCommand());
        dialogs.answerText(designFile());
        ASSERT_TRUE(main->openCommand());
    }
};

// The story of two copies: copy 1 shows the coarse aggregate of its design (the design's
// copy of the set, 9.5 mm = 50.5) in the form of "粗骨材１"; copy 2 changes the same set
// to 52.0 through its data menu.  Copy 1's "保存" and "削除" ask, saying that the set was
// changed elsewhere: No keeps copy 2's set; Yes does what the user chose.
TEST_F(SharedMastersTest, TwoCopiesOfTheCoarseAggregateFormAskBeforeReplacingOrDeletingTheOthersSet)
{
    ScriptedDialogs dialogs;
    writeStored<TShinkotsuzai>(QStringLiteral("50.5"));
    main->chooseMaterial(6, kName + QStringLiteral(":2026/12/05"));
    saveAndReopenDesign(dialogs);
    ASSERT_EQ(valueOf(doc().Shinkotsuzai[0]), QStringLiteral("50.5"));
    const qsizetype before = dialogs.calls().size();

    MasterForms forms;
    forms.attach(*main);
    zv::document::DesignSession otherSession;
    PorousMainLogic other(otherSession);
    other.FormCreate();
    MasterForms otherForms;
    otherForms.attach(other);
    ShinkotsuzaiFormLogic &mine = forms.shinkotsuzai().logic();
    ShinkotsuzaiFormLogic &theirs = otherForms.shinkotsuzai().logic();
    const auto row95 = [](ShinkotsuzaiFormLogic &logic) {
        for (int r = 1; r < logic.SS1().rowCount(); ++r)
            if (logic.SS1().cell(0, r).trimmed() == QStringLiteral("9.5"))
                return r;
        return -1;
    };

    ScriptedModals modals;
    modals.push([&](QDialog &) {
        EXPECT_EQ(mine.SS1().cell(1, row95(mine)), QStringLiteral("50.5"));
        other.showMasterForm(MasterForm::Shinkotsuzai); // copy 2, meanwhile
        EXPECT_EQ(questionsFrom(dialogs, before), QStringList());
        EXPECT_EQ(storedObject<TShinkotsuzai>().RyudoD[sieve95()], QStringLiteral("52.0"));

        dialogs.answerButton(mr::No);
        EXPECT_FALSE(mine.saveCommand());
        EXPECT_EQ(questionsFrom(dialogs, before), QStringList{kChanged});
        EXPECT_EQ(storedObject<TShinkotsuzai>().RyudoD[sieve95()], QStringLiteral("52.0"));

        dialogs.answerButton(mr::Yes);
        dialogs.answerButton(mr::No);
        EXPECT_FALSE(mine.deleteCommand());
        EXPECT_EQ(
            questionsFrom(dialogs, before + 1),
            (QStringList{QStringLiteral("「%1」の試験日 2026/12/05 のデータを削除します。よろしいですか？").arg(kName),
                         kChangedDelete}));
        EXPECT_EQ(TZairyo::testDatesOf(TShinkotsuzai::Kind(), kName), (QStringList{"2026/11/01", "2026/12/05"}));
        EXPECT_EQ(storedObject<TShinkotsuzai>().RyudoD[sieve95()], QStringLiteral("52.0"));

        // Yes: the user chose to put the design's values back, then to delete the set.
        dialogs.answerButton(mr::Yes);
        EXPECT_TRUE(mine.saveCommand());
        EXPECT_EQ(storedObject<TShinkotsuzai>().RyudoD[sieve95()], QStringLiteral("50.5"));
        dialogs.answerButton(mr::Yes);
        EXPECT_TRUE(mine.deleteCommand());
        EXPECT_EQ(dialogs.calls().size(), before + 5); // its own save: the delete question only
        EXPECT_EQ(TZairyo::testDatesOf(TShinkotsuzai::Kind(), kName), QStringList{"2026/11/01"});
        return mr::Cancel;
    });
    modals.push([&](QDialog &) {
        theirs.chooseName(kName);
        theirs.chooseDate(QStringLiteral("2026/12/05"));
        theirs.SS1().setCell(1, row95(theirs), QStringLiteral("52.0"));
        EXPECT_TRUE(theirs.saveCommand());
        return mr::Cancel;
    });
    EXPECT_FALSE(main->materialButton(6));
    EXPECT_EQ(modals.shown(), (QStringList{"fShinkotsuzai", "fShinkotsuzai"}));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// Every way a registration form is opened, for every kind of master data the main window
// opens: the button beside a box on the design's copy (the design opened from its file),
// the button after the box's list loaded the object, and the data menu with the form
// choosing the object itself.  A save with nothing changed elsewhere asks nothing; after
// another copy's change, "保存" and "削除" ask, and No leaves the other copy's values.
TEST_F(SharedMastersTest, EveryOpeningPathAsksBeforeReplacingOrDeletingAnotherCopysChange)
{
    const Kind kinds[] = {
        kind<TAsfalt>("binder", 5, MasterForm::Asfalt, &RegistrationForms::asfalt),
        kind<TKaishitsuzai>("modifier", 6, MasterForm::Kaishitsuzai, &RegistrationForms::kaishitsuzai),
        kind<TTenkazai>("recycling additive", 7, MasterForm::Tenkazai, &RegistrationForms::tenkazai),
        kind<TIshiko>("stone powder", 8, MasterForm::Ishiko, &RegistrationForms::ishiko),
        kind<TGanryo>("pigment", 10, MasterForm::Ganryo, &RegistrationForms::ganryo),
        kind<TShinkotsuzai>("new aggregate", 11, MasterForm::Shinkotsuzai, &RegistrationForms::shinkotsuzai),
        kind<TRecycle>("recycled aggregate", 0, MasterForm::Recycle, &RegistrationForms::recycle),
        kind<TRyudoKikaku>("gradation standard", 2, MasterForm::RyudoKikaku, &RegistrationForms::ryudoKikaku),
        kind<TKongouKikaku>("mixture standard", 3, MasterForm::KongouKikaku, &RegistrationForms::kongouKikaku),
        kind<TPlant>("plant", 4, MasterForm::Plant, &RegistrationForms::plant),
    };
    enum class Path { DesignsCopy, BoxList, DataMenu };
    const std::pair<Path, const char *> paths[] = {
        {Path::DesignsCopy, "button on the design's copy"},
        {Path::BoxList, "button after the box's list"},
        {Path::DataMenu, "data menu"},
    };
    MasterForms forms;
    forms.attach(*main);
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    for (const Kind &k : kinds) {
        for (const auto &[path, how] : paths) {
            if (k.box == 0 && path != Path::DataMenu)
                continue;
            SCOPED_TRACE(std::string(k.what) + ", " + how);
            k.write(QStringLiteral("1"));
            const auto chooseInBox = [&] {
                if (k.box >= 5)
                    main->chooseMaterial(k.box - 5, kName + QStringLiteral(":2026/12/05"));
                else
                    main->chooseHead(k.box, kName);
            };
            if (path != Path::DataMenu) {
                chooseInBox();
                if (path == Path::DesignsCopy)
                    saveAndReopenDesign(dialogs);
            }
            const qsizetype before = dialogs.calls().size();
            const QString deleteQuestion =
                k.dated ? QStringLiteral("「%1」の試験日 2026/12/05 のデータを削除します。よろしいですか？").arg(kName)
                        : QStringLiteral("「%1」を削除します。よろしいですか？").arg(kName);

            modals.push([&](QDialog &) {
                zv::document::MasterFormLogic &logic = k.logic(*main);
                if (path == Path::DataMenu)
                    k.chooseInForm(*main);
                EXPECT_TRUE(logic.saveCommand()); // what it shows is what is stored
                EXPECT_EQ(questionsFrom(dialogs, before), QStringList());

                k.changeElsewhere(QStringLiteral("2"));
                dialogs.answerButton(mr::No);
                EXPECT_FALSE(logic.saveCommand());
                dialogs.answerButton(mr::Yes);
                dialogs.answerButton(mr::No);
                EXPECT_FALSE(logic.deleteCommand());
                EXPECT_EQ(questionsFrom(dialogs, before), (QStringList{kChanged, deleteQuestion, kChangedDelete}));
                EXPECT_EQ(k.stored(), QStringLiteral("2"));
                return mr::Cancel;
            });
            if (path == Path::DataMenu)
                main->showMasterForm(k.menu);
            else if (k.box >= 5)
                EXPECT_FALSE(main->materialButton(k.box - 5));
            else
                EXPECT_FALSE(main->headButton(k.box));
            EXPECT_EQ(modals.pendingSteps(), 0);
            EXPECT_EQ(dialogs.pendingAnswers(), 0);
        }
    }
}

// A material slot's list made before another copy removed a set: choosing that set says
// so, keeps the slot's material and makes the list again.
TEST_F(SharedMastersTest, ChoosingASetAnotherCopyRemovedFromTheSlotsListSaysSo)
{
    ScriptedDialogs dialogs;
    writeStored<TAsfalt>(QStringLiteral("1"));
    main->chooseMaterial(0, kName + QStringLiteral(":2026/11/01"));
    main->dropDownMaterial(0);
    ASSERT_EQ(main->comboItems(5), (QStringList{kName + ":2026/11/01", kName + ":2026/12/05"}));

    TAsfalt other = storedObject<TAsfalt>();
    ASSERT_TRUE(other.DeleteOneData());
    main->setComboText(5, kName + QStringLiteral(":2026/12/05")); // the box shows the choice
    main->chooseMaterial(0, kName + QStringLiteral(":2026/12/05"));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("「%1」の試験日 2026/12/05 のデータはありません。他で削除されています。\n"
                             "一覧を新しくしました。")
                  .arg(kName));
    EXPECT_EQ(doc().Asfalt.Hiduke, otherDate());
    EXPECT_EQ(main->comboText(5), kName + QStringLiteral(":2026/11/01"));
    EXPECT_EQ(main->comboItems(5), QStringList{kName + ":2026/11/01"});
}

} // namespace
