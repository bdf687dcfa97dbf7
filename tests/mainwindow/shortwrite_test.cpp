// Every kind of file the program writes, on a disk that runs out of room in the middle
// of the write: the save is refused with the Japanese full-disk message naming the file,
// and the file of the name stays byte for byte as it was (no short file renamed into its
// place, no temporary left behind).  The write runs short for real, not by an injected
// fault: under a file-size limit (RLIMIT_FSIZE, which fails the write that crosses it as
// a full disk does, at any byte) in a process of its own, and on a small file system of
// its own filled to a few pages (a tmpfs; needs the right to mount, skipped elsewhere).
#include "document/asfalt.h"
#include "document/datapath.h"
#include "document/kongoukikaku.h"
#include "document/lumivex.h"
#include "document/plant.h"
#include "document/ryudokikaku.h"
#include "document/shimei.h"
#include "harness/childprocess.h"
#include "harness/smallfilesystem.h"
#include "harness/testenv.h"
#include "labtests/simfiles.h"
#include "mainwindow/datafolder.h"
#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/prevx.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "support/textvalues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace zv;
using document::DataPath;

const QString kFull = QStringLiteral("ディスクの空き容量が足りません");

// One kind of file: `prepare` writes its old content into the data folder and gives the
// file's path; `save` writes new content the way the program's command does (each call
// the same length), throwing platform::Error or telling the failure in a message box.
struct FileKind {
    const char *name;
    std::function<QString()> prepare;
    std::function<void()> save;
};

document::TAsfalt binder(const char *date, const char *value)
{
    document::TAsfalt a;
    a.assignName(QStringLiteral("共用バインダ"));
    a.PrintName = QStringLiteral("ストレートアスファルト");
    a.Hiduke = support::SafeStrToDate(QString::fromUtf8(date));
    a.Shikenchi[0][0] = QString::fromUtf8(value);
    return a;
}

void drawPages(platform::PreviewDocument &doc, int pages)
{
    doc.SetTitle(QStringLiteral("配合報告"));
    doc.BeginDoc();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            doc.NewPage();
        doc.GetCanvas().textOut(100, 100, QStringLiteral("第%1頁 空隙率 20.5 %").arg(i + 1));
        doc.MoveTo(100, 300);
        doc.LineTo(2000, 300 + 100 * i);
    }
    doc.EndDoc();
}

void drawOwnPages(ownpreview::TPrevX &prev)
{
    prev.SetTitle(QStringLiteral("配合報告"));
    prev.BeginDoc();
    prev.Canvas()->textOut(100, 100, QStringLiteral("一頁目 空隙率 20.5 %"));
    prev.Canvas()->rectangle(50, 50, 2000, 400);
    prev.EndDoc();
}

QList<FileKind> fileKinds()
{
    const auto folder = [](const QString &name) { return DataPath + name; };
    return {
        // A material: a new dated set added to a file that holds one.
        {"material",
         [] {
             binder("2021/04/01", "70").PutData();
             return binder("2021/04/01", "70").filePath();
         },
         [] { binder("2021/05/01", "90").PutData(); }},
        {"gradation standard",
         [] {
             document::TRyudoKikaku k;
             k.assignName(QStringLiteral("密粒度13"));
             k.Kikakuchi[0] = QStringLiteral("100");
             k.PutData();
             return k.filePath();
         },
         [] {
             document::TRyudoKikaku k;
             k.assignName(QStringLiteral("密粒度13"));
             for (QString &limit : k.Kikakuchi)
                 limit = QStringLiteral("95-100");
             k.PutData();
         }},
        {"mixture standard",
         [] {
             document::TKongouKikaku k;
             k.assignName(QStringLiteral("ポーラス13"));
             k.PutData();
             return k.filePath();
         },
         [] {
             document::TKongouKikaku k;
             k.assignName(QStringLiteral("ポーラス13"));
             k.Kikakuti2[0] = QStringLiteral("20以上");
             k.PutData();
         }},
        {"plant",
         [] {
             document::TPlant p;
             p.assignName(QStringLiteral("第一プラント"));
             p.Batch = QStringLiteral("1000");
             p.PutData();
             return p.filePath();
         },
         [] {
             document::TPlant p;
             p.assignName(QStringLiteral("第一プラント"));
             p.Batch = QStringLiteral("2500");
             p.Rikikei = QStringLiteral("1.0235");
             p.PutData();
         }},
        {"tester",
         [] {
             document::TShimei s;
             s.assignName(QStringLiteral("山田"));
             s.Furigana = QStringLiteral("やまだ");
             s.PutData();
             return s.filePath();
         },
         [] {
             document::TShimei s;
             s.assignName(QStringLiteral("山田"));
             s.Furigana = QStringLiteral("やまだ たろう");
             s.PutData();
         }},
        {"design",
         [] {
             document::TLumivex d;
             d.PutData(QStringLiteral("配合A"));
             return document::masterFilePath(document::TLumivex::Kind(), QStringLiteral("配合A"));
         },
         [] {
             document::TLumivex d;
             d.PrintName = QStringLiteral("ポーラスアスファルト混合物（13）");
             d.PutData(QStringLiteral("配合A"));
         }},
        {"simulation settings",
         [] {
             labtests::WriteSimDataFile(QStringLiteral("配合A"), {QStringLiteral("1")});
             return labtests::SimDataFilePath(QStringLiteral("配合A"));
         },
         [] {
             QStringList lines;
             for (int i = 0; i < 200; ++i)
                 lines << QString::number(10 + i % 90);
             labtests::WriteSimDataFile(QStringLiteral("配合A"), lines);
         }},
        {"text",
         [folder] {
             platform::writeTextFile(folder(QStringLiteral("メモ.txt")), {QStringLiteral("古い")});
             return folder(QStringLiteral("メモ.txt"));
         },
         [folder] {
             platform::writeTextFile(folder(QStringLiteral("メモ.txt")), QStringList(300, QStringLiteral("新しい行")),
                                     platform::TextEncoding::Utf8);
         }},
        {"data-folder copy",
         [folder] {
             QDir().mkpath(folder(QStringLiteral("元")));
             QDir().mkpath(folder(QStringLiteral("先")));
             platform::writeTextFile(folder(QStringLiteral("先/材料.Z01")), {QStringLiteral("古い")});
             platform::writeTextFile(folder(QStringLiteral("元/材料.Z01")), QStringList(500, QStringLiteral("新")));
             return folder(QStringLiteral("先/材料.Z01"));
         },
         [folder] { mainwindow::copyFolderTree(folder(QStringLiteral("元")), folder(QStringLiteral("先"))); }},
        {"settings",
         [folder] {
             platform::SettingsStore &store = platform::SettingsStore::instance();
             store.setFilePath(folder(QStringLiteral("settings.ini")));
             store.write(QStringLiteral("RW58FilePath"), QStringLiteral("/data/配合"));
             return store.filePath();
         },
         [] {
             static int round = 0;
             platform::SettingsStore &store = platform::SettingsStore::instance();
             platform::SettingsStore::Batch batch(store);
             for (int i = 0; i < 40; ++i)
                 store.write(QStringLiteral("Value%1").arg(i), QStringLiteral("設定値%1").arg(100 + ++round % 900));
         }},
        {"PDF export",
         [folder] {
             platform::writeTextFile(folder(QStringLiteral("報告.pdf")), {QStringLiteral("古い")});
             return folder(QStringLiteral("報告.pdf"));
         },
         [folder] {
             platform::PreviewDocument doc;
             drawPages(doc, 2);
             platform::writePdf(doc, folder(QStringLiteral("報告.pdf")), 300);
         }},
        {"PNG export",
         [folder] {
             platform::writeTextFile(folder(QStringLiteral("報告-1.png")), {QStringLiteral("古い")});
             return folder(QStringLiteral("報告-1.png"));
         },
         [folder] {
             platform::PreviewDocument doc;
             drawPages(doc, 1);
             platform::writePngPages(doc, folder(QStringLiteral("報告-%1.png")), 30);
         }},
        {"own preview PDF",
         [folder] {
             platform::writeTextFile(folder(QStringLiteral("独自.pdf")), {QStringLiteral("古い")});
             return folder(QStringLiteral("独自.pdf"));
         },
         [folder] {
             ownpreview::TPrevX prev(platform::TextMetrics::Synthetic);
             drawOwnPages(prev);
             ownpreview::writeOwnPreviewPdf(prev, folder(QStringLiteral("独自.pdf")));
         }},
        {"own preview SVG",
         [folder] {
             platform::writeTextFile(folder(QStringLiteral("頁.svg")), {QStringLiteral("古い")});
             return folder(QStringLiteral("頁.svg"));
         },
         [folder] {
             ownpreview::TPrevX prev(platform::TextMetrics::Synthetic);
             drawOwnPages(prev);
             prev.SaveToFile(folder(QStringLiteral("頁.svg")));
         }},
    };
}

// The failure a save told: the message of its Error, or of the message box it showed.
QString failureOf(const FileKind &kind, const platform::ScriptedDialogs &dialogs)
{
    const qsizetype before = dialogs.calls().size();
    try {
        kind.save();
    } catch (const platform::Error &e) {
        return e.message();
    }
    return dialogs.calls().size() > before ? dialogs.calls().last().text : QString();
}

// The files of the folder, its subfolders included, but the filler of a full disk.
QStringList filesIn(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir())
            for (const QString &inner : filesIn(info.filePath()))
                names << info.fileName() + QLatin1Char('/') + inner;
        else if (info.fileName() != QStringLiteral("filler"))
            names << info.fileName();
    }
    names.sort();
    return names;
}

// A file-size limit of `bytes` while it lives: a write that would take a file past it
// writes what fits, and the next fails with EFBIG (SIGXFSZ ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = std::min(bytes, m_before.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_before); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
};

// One kind of file in a process of its own: its old file written, then its save at every
// size of room that matters, each printed as one line of the table; "FAIL" marks a line
// where the save was not refused with the full-disk message naming the file, or the old
// file changed, or something was left behind.  Arguments: the kind's name, the data
// folder, and "limit" (a file-size limit) or "full" (the folder is a small file system of
// its own, filled).  Returns 0 when every line passed.
int saveRunningShort(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return 2;
    zv::testing::waitForStartSignal();
    ::signal(SIGXFSZ, SIG_IGN);
    DataPath = arguments[1];
    const bool byLimit = arguments[2] == QStringLiteral("limit");
    platform::ScriptedDialogs dialogs;
    QTextStream out(stdout);
    const QList<FileKind> kinds = fileKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const FileKind &k) { return QString::fromUtf8(k.name) == arguments[0]; });
    if (kind == kinds.end())
        return 2;
    int failures = 0;
    try {
        const QString path = kind->prepare();
        const QByteArray old = zv::testing::readBytes(path);
        const QStringList files = filesIn(DataPath);
        // How long the new content is: saved once with room, then the old file put back.
        const QString unlimited = failureOf(*kind, dialogs);
        const qint64 size = QFileInfo(path).size();
        if (!unlimited.isEmpty() || size <= 0 || zv::testing::readBytes(path) == old) {
            out << "FAIL the save with room: " << unlimited << Qt::endl;
            return 1;
        }
        zv::testing::writeBytes(path, old);
        out << arguments[0] << ": " << old.size() << " bytes before, " << size << " after" << Qt::endl;

        // The room left: by limit, every size up to one byte short (nothing, a byte,
        // less than a lock file, around a page, half, all but one); on the small disk,
        // which counts whole pages, page counts up to one short of the new content.
        std::set<qint64> rooms;
        if (byLimit) {
            for (qint64 room : {qint64(0), qint64(1), qint64(16), qint64(64), qint64(4095), qint64(4096), qint64(4097),
                                size / 2, size - 1})
                if (room >= 0 && room < size)
                    rooms.insert(room);
        } else {
            // Whole pages: none, one, two, half of what the content takes, one short.
            const qint64 pages = (size + 4095) / 4096;
            for (qint64 page : {qint64(0), qint64(1), qint64(2), pages / 2, pages - 1})
                if (page < pages)
                    rooms.insert(page * 4096);
        }
        for (const qint64 room : rooms) {
            QString message;
            if (byLimit) {
                const FileSizeLimit limit{rlim_t(room)};
                message = failureOf(*kind, dialogs);
            } else {
                if (!fillLeaving(DataPath, room)) {
                    out << "FAIL the disk could not be filled" << Qt::endl;
                    return 1;
                }
                message = failureOf(*kind, dialogs);
                QFile::remove(DataPath + QStringLiteral("filler"));
            }
            const bool refused = message.contains(QStringLiteral("「%1」").arg(QDir::toNativeSeparators(path))) &&
                                 message.contains(kFull);
            const bool kept = zv::testing::readBytes(path) == old;
            const bool tidy = filesIn(DataPath) == files;
            if (!refused || !kept || !tidy)
                ++failures;
            out << (refused && kept && tidy ? "ok   " : "FAIL ") << "room " << room << ": "
                << (refused ? "refused" : "NOT REFUSED") << ", " << (kept ? "old file kept" : "OLD FILE CHANGED")
                << ", " << (tidy ? "nothing left behind" : "LEFT: " + filesIn(DataPath).join(u' ')) << " | "
                << QString(message).replace(u'\n', u' ') << Qt::endl;
            zv::testing::writeBytes(path, old);
        }
        // Room for all of it: written whole.
        {
            QString message;
            if (byLimit) {
                const FileSizeLimit limit{rlim_t(size) + 4096};
                message = failureOf(*kind, dialogs);
            } else {
                message = failureOf(*kind, dialogs);
            }
            const bool whole = message.isEmpty() && QFileInfo(path).size() == size;
            failures += whole ? 0 : 1;
            out << (whole ? "ok   " : "FAIL ") << "room for all: " << (whole ? "written whole" : message) << Qt::endl;
        }
    } catch (const std::exception &e) {
        out << "FAIL " << e.what() << Qt::endl;
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
const zv::testing::ChildRoutineEntry saveRunningShortEntry("saveRunningShort", &saveRunningShort);

QList<QStringList> argumentsForEveryKind(const QString &root, const QString &mode)
{
    QList<QStringList> lists;
    int i = 0;
    for (const FileKind &kind : fileKinds())
        lists << QStringList{QString::fromUtf8(kind.name), root + QStringLiteral("kind%1/").arg(i++), mode};
    return lists;
}

void expectEveryKindPassed(const QList<QStringList> &lists, const QList<zv::testing::ChildResult> &results)
{
    ASSERT_EQ(results.size(), lists.size());
    for (qsizetype i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].exitCode, 0) << results[i].output.toStdString();
        EXPECT_TRUE(results[i].output.contains(QStringLiteral("room for all: written whole")))
            << lists[i][0].toStdString();
    }
}

// Each kind of file under a file-size limit at every size up to one byte short of its
// new content: refused with the full-disk message naming it, the old file as it was,
// nothing left behind; with room for all of it, written whole.
TEST(ShortWrites, EveryKindOfFileIsWrittenWholeOrRefusedUnderAFileSizeLimit)
{
    zv::testing::TempDataFolder root;
    const QList<QStringList> lists = argumentsForEveryKind(root.path(), QStringLiteral("limit"));
    for (const QStringList &arguments : lists)
        ASSERT_TRUE(QDir().mkpath(arguments[1]));
    expectEveryKindPassed(lists,
                          zv::testing::runChildrenTogether(QStringLiteral("saveRunningShort"), lists, 200 * 1000));
}

// A small file system of each kind's own, filled to page counts that cannot hold the
// new content (none, one, two, half, one short): the write fails with ENOSPC somewhere
// in the middle, and the same holds.  Needs the right to mount a tmpfs (root); skipped
// elsewhere.
TEST(ShortWrites, EveryKindOfFileIsWrittenWholeOrRefusedOnAFullDisk)
{
    zv::testing::TempDataFolder root;
    const QList<QStringList> lists = argumentsForEveryKind(root.path(), QStringLiteral("full"));
    std::vector<std::unique_ptr<SmallFileSystem>> mounts;
    for (const QStringList &arguments : lists) {
        mounts.push_back(std::make_unique<SmallFileSystem>(arguments[1], 1024 * 1024));
        if (!mounts.back()->skipReason().isEmpty())
            GTEST_SKIP() << mounts.back()->skipReason().toStdString();
    }
    expectEveryKindPassed(lists,
                          zv::testing::runChildrenTogether(QStringLiteral("saveRunningShort"), lists, 200 * 1000));
}

} // namespace
