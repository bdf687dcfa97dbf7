#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zv::platform {

// Files of the data folder.  Data folders are often copied from Windows, where file
// names do not depend on letter case: "Plant1.k03" is the file "Plant1.K03".

// The order in which the data folder lists its files: names compared character by
// character after upper-casing each character, ties (names that differ only in case)
// broken by the exact characters, so the order is stable.  Negative, 0 or positive.
int compareFileNamesIgnoringCase(QStringView a, QStringView b);

// The stems of the files in `folder` whose names end with `extension` (".K01"),
// matched without regard to case, in the order above.  A file named only the
// extension (an empty stem) is left out.  A missing folder lists nothing.
QStringList listFileStems(const QString &folder, const QString &extension);

// The path of the file `name` + `extension` in `folder` (which ends with "/"): an
// existing file whose name matches without regard to case when there is one (the first
// in the order above if several do), else folder + name + extension, the path a new
// file gets.  Throws Error with the program's message when `name` cannot be part of a
// path (isSafeFileNameComponent), so no name reaches outside the folder.
QString resolveDataFile(const QString &folder, const QString &name, const QString &extension);

} // namespace zv::platform
