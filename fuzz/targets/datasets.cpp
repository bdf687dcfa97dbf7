// The data-set folders: year folders under the data root and plant folders under each
// year, chosen in the form "データ選択" and handed over between years in "引き継ぐプラント
// の選択".  The input is UTF-8 text, one entry a line:
//    0, 1   the remembered year and plant ("選択年度", "選択プラント");
//    then   the folders found under the data root, one relative path a line ("2024/第一");
//           a line starting with "f " makes a file of that path instead;
//    "--"   ends them; every line after it is a command of the forms:
//           "y N" / "p N" click the N-th year / plant, "Y name" / "P name" create one,
//           "s" "設定", "dy" / "dp" delete the year / plant, "show" fills the lists again,
//           "h year" hands the year's plants over (after "すべて" in the hand-over form),
//           "ok" / "cancel" close the form as the command does.
// The forms may only ever touch folders under the data root; the lists name existing
// folders; a choice the form stores names a folder that exists under the root.
#include "fuzzenv.h"

#include "mainwindow/datafolder.h"
#include "platform/error.h"
#include "support/usersettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace zv;
using mainwindow::DataSetLogic;

namespace {

// Every path under the folder (files and folders), relative to it.
QStringList everythingUnder(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

bool isInside(const QString &path, const QString &root)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.startsWith(QDir::cleanPath(root) + QLatin1Char('/'));
}

void checkLists(const DataSetLogic &form, const QString &root)
{
    for (const QString &year : form.years())
        ZV_FUZZ_CHECK(QFileInfo(root + QLatin1Char('/') + year).isDir(),
                      QStringLiteral("the year list names no folder: ") + year);
    for (const QString &plant : form.plants())
        ZV_FUZZ_CHECK(QFileInfo(form.SentakuNendoPath + QLatin1Char('/') + plant).isDir(),
                      QStringLiteral("the plant list names no folder: ") + plant);
}

void run(DataSetLogic &form, const QString &command, const QString &root)
{
    const QString arg = command.section(u' ', 1);
    if (command.startsWith(QLatin1String("y ")))
        form.clickYear(arg.toInt());
    else if (command.startsWith(QLatin1String("p ")))
        form.clickPlant(arg.toInt());
    else if (command.startsWith(QLatin1String("Y ")))
        form.createYear(arg);
    else if (command.startsWith(QLatin1String("P ")))
        form.createPlant(arg);
    else if (command == QLatin1String("s")) {
        if (form.setCommand()) {
            const QString chosen = support::ReadRegString(QStringLiteral("RW58FilePath"));
            ZV_FUZZ_CHECK(isInside(chosen, root) && QFileInfo(chosen).isDir(),
                          QStringLiteral("the stored data folder is no plant folder: ") + chosen);
        }
    } else if (command == QLatin1String("dy"))
        form.deleteYearCommand();
    else if (command == QLatin1String("dp"))
        form.deletePlantCommand();
    else if (command == QLatin1String("show"))
        form.ShowItemList();
    else if (command.startsWith(QLatin1String("h "))) {
        mainwindow::HandOverPlantLogic handOver;
        handOver.dropDownYears();
        handOver.chooseYear(arg);
        if (!handOver.plantItems().isEmpty())
            handOver.toggleAll();
        form.handOverPlants(handOver.year(), handOver.selectedPlants());
    } else if (command == QLatin1String("ok") || command == QLatin1String("cancel")) {
        form.finishCommand(command == QLatin1String("ok"));
        form.prepareForCommand();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    const QString root = DataSetLogic::GetDataRootFolder();
    QDir(root).removeRecursively();
    const QString home = QFileInfo(root).absolutePath();
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split(u'\n');
    support::WriteRegString(QStringLiteral("選択年度"), lines.value(0));
    support::WriteRegString(QStringLiteral("選択プラント"), lines.value(1));
    QDir().mkpath(root);
    int at = 2;
    for (; at < lines.size() && lines[at] != QLatin1String("--"); ++at) {
        const QString &entry = lines[at];
        const bool file = entry.startsWith(QLatin1String("f "));
        const QString path = QDir::cleanPath(root + QLatin1Char('/') + (file ? entry.mid(2) : entry));
        if (!isInside(path, root))
            continue; // the input lays out the root only
        if (file) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            fuzz::writeFile(path, QByteArray("x"));
        } else {
            QDir().mkpath(path);
        }
    }
    const QStringList besideRoot = everythingUnder(home);

    try {
        DataSetLogic form;
        form.prepareForCommand();
        form.ShowItemList();
        checkLists(form, root);
        for (++at; at < lines.size(); ++at) {
            try {
                run(form, lines[at], root);
            } catch (const platform::Error &e) {
                fuzz::refused(e.message());
            }
            checkLists(form, root);
        }
    } catch (const platform::Error &e) {
        fuzz::refused(e.message());
    }
    // Nothing beside the root changed.
    QStringList outside;
    for (const QString &p : everythingUnder(home))
        if (!p.startsWith(QFileInfo(root).fileName() + QLatin1Char('/')))
            outside << p;
    QStringList outsideBefore;
    for (const QString &p : besideRoot)
        if (!p.startsWith(QFileInfo(root).fileName() + QLatin1Char('/')))
            outsideBefore << p;
    ZV_FUZZ_CHECK(outside == outsideBefore,
                  QStringLiteral("the forms changed folders beside the data root: ") + outside.join(u' '));
    return 0;
}
