// A save of the master forms that fails says what stays: the file as it was (or that no
// file was made) and the values typed, still in the form.  The failure is real: the file
// was made read-only, which a save refuses; or the disk refuses the write of a new file.
#include "document/asfalt.h"
#include "document/kongoukikakuformlogic.h"
#include "document/plantformlogic.h"
#include "document/ryudokikakuformlogic.h"
#include "document/zairyoformlogic.h"

#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

using namespace zv::document;
using zv::platform::ScriptedDialogs;

// One master form: `fill` names the object and types a value (`round` makes it differ
// from the last), `typed` reads back what the form shows.
struct Kind {
    const char *name;
    std::function<std::unique_ptr<MasterFormLogic>()> make;
    std::function<void(MasterFormLogic &, const QString &name, int round)> fill;
    std::function<QString(MasterFormLogic &)> typed;
    const MasterKind &kind;
};

QList<Kind> kinds()
{
    return {
        {"material", [] { return std::make_unique<AsfaltFormLogic>(); },
         [](MasterFormLogic &f, const QString &name, int round) {
             auto &form = static_cast<AsfaltFormLogic &>(f);
             form.setNameText(name);
             form.setDateText(QStringLiteral("2024/04/01"));
             form.SS1().setCell(1, 1, QString::number(60 + round));
         },
         [](MasterFormLogic &f) { return static_cast<AsfaltFormLogic &>(f).SS1().cell(1, 1); }, TAsfalt::Kind()},
        {"gradation standard", [] { return std::make_unique<RyudoKikakuFormLogic>(); },
         [](MasterFormLogic &f, const QString &name, int round) {
             auto &form = static_cast<RyudoKikakuFormLogic &>(f);
             form.setNameText(name);
             form.SS().setCell(1, 8, QStringLiteral("%1_100").arg(90 + round));
         },
         [](MasterFormLogic &f) { return static_cast<RyudoKikakuFormLogic &>(f).SS().cell(1, 8); },
         TRyudoKikaku::Kind()},
        {"mixture standard", [] { return std::make_unique<KongouKikakuFormLogic>(); },
         [](MasterFormLogic &f, const QString &name, int round) {
             auto &form = static_cast<KongouKikakuFormLogic &>(f);
             form.setNameText(name);
             form.SS1().setCell(2, 4, QStringLiteral("_%1.0").arg(3 + round));
         },
         [](MasterFormLogic &f) { return static_cast<KongouKikakuFormLogic &>(f).SS1().cell(2, 4); },
         TKongouKikaku::Kind()},
        {"plant", [] { return std::make_unique<PlantFormLogic>(); },
         [](MasterFormLogic &f, const QString &name, int round) {
             auto &form = static_cast<PlantFormLogic &>(f);
             form.setNameText(name);
             form.batchText = QString::number(1000 + round);
         },
         [](MasterFormLogic &f) { return static_cast<PlantFormLogic &>(f).batchText; }, TPlant::Kind()},
    };
}

// The message a save raised; empty when it raised none.
QString failureOf(MasterFormLogic &form)
{
    try {
        form.saveCommand();
    } catch (const zv::platform::Error &e) {
        return e.message();
    }
    return {};
}

class FailedSaveTest : public MasterDataTest {};

TEST_F(FailedSaveTest, AFailedSaveOfEachMasterFormSaysWhatStays)
{
    ScriptedDialogs dialogs; // no question: each form saves the file it read
    for (const Kind &k : kinds()) {
        SCOPED_TRACE(k.name);
        const QString name = QStringLiteral("保存テスト");
        const QString path = masterFilePath(k.kind, name);
        const QString fileName = QFileInfo(path).fileName();
        std::unique_ptr<MasterFormLogic> form = k.make();

        // A file the user made read-only: refused, the file as it was, the value typed
        // still in the form.
        k.fill(*form, name, 0);
        ASSERT_TRUE(form->saveCommand());
        const QByteArray before = zv::testing::readBytes(path);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        k.fill(*form, name, 1);
        const QString typed = k.typed(*form);
        QString message = failureOf(*form);
        EXPECT_TRUE(message.startsWith(QStringLiteral("ファイル「%1」に保存できません。\n").arg(path)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("読み取り専用"))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(
            QStringLiteral("\n「%1」の内容はそのままです。入力した値はフォームに残っています。").arg(fileName)))
            << message.toStdString();
        EXPECT_EQ(zv::testing::readBytes(path), before);
        EXPECT_EQ(k.typed(*form), typed);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

        // A new file the disk has no room for: none is made.
        const QString other = QStringLiteral("新しい名前");
        const QString otherPath = masterFilePath(k.kind, other);
        k.fill(*form, other, 2);
        const zv::platform::FileFaultInjector injector =
            zv::platform::setFileFaultInjector([&otherPath](zv::platform::FileAction action, const QString &p) {
                return action == zv::platform::FileAction::Write && p == otherPath ? ENOSPC : 0;
            });
        message = failureOf(*form);
        zv::platform::setFileFaultInjector(injector);
        EXPECT_TRUE(message.contains(QStringLiteral("ディスクの空き容量が足りません。"))) << message.toStdString();
        EXPECT_TRUE(
            message.endsWith(QStringLiteral("\n「%1」は作成されていません。入力した値はフォームに残っています。")
                                 .arg(QFileInfo(otherPath).fileName())))
            << message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(otherPath));
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

} // namespace
