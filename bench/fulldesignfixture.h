#pragma once

// The full design fixture of tests/data/fulldesign for the report benchmarks: its files
// copied into a temporary data folder, the design loaded, every report part selected.
#include "document/datapath.h"
#include "document/lumivex.h"
#include "reports/reportcontext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zv::bench {

struct FullDesign {
    QTemporaryDir dir;
    document::TLumivex doc;
    reports::ReportContext ctx;

    FullDesign()
    {
        const QDir source(QStringLiteral(ZV_TEST_DATA_DIR "/fulldesign"));
        for (const QString &f : source.entryList(QDir::Files))
            QFile::copy(source.filePath(f), dir.filePath(f));
        document::DataPath = dir.path() + QLatin1Char('/');
        doc.setGozaiName(QStringLiteral("排水性13-試験練り"));
        ctx.PrintCheck.fill(true);
    }
};

// One fixture for the whole benchmark program.
inline FullDesign &fullDesign()
{
    static FullDesign f;
    return f;
}

} // namespace zv::bench
