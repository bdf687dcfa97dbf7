// Copying a data folder of 200 files (copyFolderTree, as the data-set form copies a
// plant's folder into another year): each file synced before its rename and each folder
// once at the end, beside the same copy with every file syncing its folder too (as the
// copy did before) and beside a plain copy without any sync, which shows what the disk's
// syncs cost.  The folders are made in the current folder (the build folder, on the disk
// the data would be on), not in the system's temporary folder, which may be in memory.
#include "mainwindow/datafolder.h"
#include "platform/fileio.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include <benchmark/benchmark.h>

namespace {

using namespace zv;

constexpr int kFiles = 200;

// A plant's folder of `kFiles` data files of a few kilobytes each, one in ten in a
// sub-folder.
QTemporaryDir &sourceFolder()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/foldercopy-source-XXXXXX"));
    static const bool filled = [] {
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        for (int i = 0; i < kFiles; ++i) {
            const QString name = (i % 10 == 0 ? QStringLiteral("sub/設計%1.KGoz") : QStringLiteral("設計%1.KGoz"))
                                     .arg(i, 3, 10, QLatin1Char('0'));
            QFile file(dir.filePath(name));
            const QByteArray bytes = QByteArray("<?xml version=\"1.0\"?>\r\n<r>") + QByteArray(6000, 'x') + "</r>";
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return false;
        }
        return true;
    }();
    if (!dir.isValid() || !filled)
        throw std::runtime_error("the source folder could not be made");
    return dir;
}

// Each iteration copies into a new folder, removed outside the timing.
template <typename Copy> void copyEachIteration(benchmark::State &state, Copy copy)
{
    const QString source = sourceFolder().path();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = QDir::currentPath() + QStringLiteral("/foldercopy-target-%1").arg(++n);
        QDir(target).removeRecursively();
        state.ResumeTiming();
        copy(source, target);
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["files"] = kFiles;
}

// The copy as the program makes it.
void BM_CopyDataFolder(benchmark::State &state)
{
    copyEachIteration(state, [](const QString &from, const QString &to) { mainwindow::copyFolderTree(from, to); });
}
BENCHMARK(BM_CopyDataFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every file written by the writer of every save, which syncs the file and its folder.
void BM_CopyDataFolderEachFileSyncingItsFolder(benchmark::State &state)
{
    copyEachIteration(state, [](const QString &from, const QString &to) {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        const QDir base(from);
        while (it.hasNext()) {
            const QString relative = base.relativeFilePath(it.next());
            QDir().mkpath(QFileInfo(QDir(to).filePath(relative)).absolutePath());
            platform::writeFileAtomically(QDir(to).filePath(relative), platform::readFileBytes(it.filePath()));
        }
    });
}
BENCHMARK(BM_CopyDataFolderEachFileSyncingItsFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same files copied without a sync: the time the disk's syncs add to the copies above.
void BM_CopyDataFolderWithoutSyncs(benchmark::State &state)
{
    copyEachIteration(state, [](const QString &from, const QString &to) {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        const QDir base(from);
        while (it.hasNext()) {
            const QString relative = base.relativeFilePath(it.next());
            const QString target = QDir(to).filePath(relative);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile in(it.filePath());
            QFile out(target);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0)
                throw std::runtime_error("a file could not be copied");
        }
    });
}
BENCHMARK(BM_CopyDataFolderWithoutSyncs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
