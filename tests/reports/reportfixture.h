#pragma once

#include "document/datapath.h"
#include "document/lumivex.h"
#include "harness/testenv.h"
#include "reports/reportcontext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The full design of tests/data/fulldesign (every wizard step filled, built through the
// program's own step and sheet logics) for report tests.  The fixture's files are copied
// into a fresh data folder that becomes DataPath, the test gets settings of its own, the
// design is loaded into `doc` with its master data, and `ctx` holds its print selection
// (every part) and the default report font.
class FullDesignFixture {
public:
    static QString designName() { return QStringLiteral("排水性13-試験練り"); }

    FullDesignFixture()
    {
        if (!folder.isValid()) {
            ADD_FAILURE() << "no temporary data folder";
            return;
        }
        const QDir source(zv::testing::fixturePath(QStringLiteral("fulldesign")));
        const QStringList files = source.entryList(QDir::Files);
        if (files.isEmpty())
            ADD_FAILURE() << "tests/data/fulldesign is empty";
        for (const QString &f : files)
            QFile::copy(source.filePath(f), folder.filePath(f));
        zv::document::DataPath = folder.path();
        doc.setGozaiName(designName());
        // One "t" or "f" per report part; a missing character counts as set.
        for (std::size_t i = 0; i < ctx.PrintCheck.size(); ++i)
            ctx.PrintCheck[i] = doc.IChoicePrintData.mid(static_cast<qsizetype>(i), 1) != QLatin1String("f");
    }
    ~FullDesignFixture()
    {
        zv::document::DataPath.clear();
        QDir::setCurrent(zv::testing::sandboxHome());
    }
    FullDesignFixture(const FullDesignFixture &) = delete;
    FullDesignFixture &operator=(const FullDesignFixture &) = delete;

    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
    zv::document::TLumivex doc;
    zv::reports::ReportContext ctx;
};
