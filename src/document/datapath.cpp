/*
 * Holds the shared data folder path and hands the list of data file extensions to the cleanup of a
 * folder.
 */
#include "document/datapath.h"

#include "platform/fileio.h"

namespace zv::document {

QString DataPath;

const QStringList &dataFileExtensions()
{
    // A new kind of data file must be added here, or the cleanup is not told of it.
    static const QStringList extensions = {
        QStringLiteral(".KGoz"), QStringLiteral(".K01"),  QStringLiteral(".K02"), QStringLiteral(".K03"),
        QStringLiteral(".K04"),  QStringLiteral(".Z01"),  QStringLiteral(".Z02"), QStringLiteral(".Z03"),
        QStringLiteral(".Z04"),  QStringLiteral(".Z05"),  QStringLiteral(".Z06"), QStringLiteral(".Z07"),
        QStringLiteral(".HGsm"), QStringLiteral(".HGs2"),
    };
    return extensions;
}

// Works on the folder passed in and does not read DataPath.
void tidyDataFolder(const QString &folder)
{
    platform::removeStaleWorkFiles(folder, dataFileExtensions());
}

} // namespace zv::document
