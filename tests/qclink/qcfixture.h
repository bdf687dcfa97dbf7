#pragma once

#include "harness/testenv.h"
#include "qclink/dbconnection.h"
#include "qclink/fbclient.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

// Texts in test failures as UTF-8.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Records what the link does with the databases while it lives: "attach <path>",
// "create <path>" and "sql <statement>" per event.
class TraceRecorder : public zv::qclink::DbTraceSink {
public:
    TraceRecorder() : m_previous(zv::qclink::setDbTraceSink(this)) {}
    ~TraceRecorder() override { zv::qclink::setDbTraceSink(m_previous); }
    TraceRecorder(const TraceRecorder &) = delete;
    TraceRecorder &operator=(const TraceRecorder &) = delete;

    void attached(const QString &path) override { events << QStringLiteral("attach ") + path; }
    void created(const QString &path) override { events << QStringLiteral("create ") + path; }
    void statement(const QString &sql) override { events << QStringLiteral("sql ") + sql; }

    // The statements only, in order.
    QStringList statements() const
    {
        QStringList out;
        for (const QString &e : events) {
            if (e.startsWith(QLatin1String("sql ")))
                out << e.mid(4);
        }
        return out;
    }
    // The statements that change the schema (CREATE, ALTER).
    QStringList schemaStatements() const
    {
        QStringList out;
        for (const QString &s : statements()) {
            if (s.startsWith(QLatin1String("Create"), Qt::CaseInsensitive) ||
                s.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive))
                out << s;
        }
        return out;
    }

    QStringList events;

private:
    zv::qclink::DbTraceSink *m_previous;
};

// The attachments to the database at `path` other than the asking one (the program's,
// left behind) and their transactions that still run, as the engine or the server counts
// them.
inline std::pair<int, int> attachmentsElsewhere(const QString &path)
{
    auto c = zv::qclink::OpenDbConnection(path);
    c->query.SQL << QStringLiteral("select (select count(*) from MON$ATTACHMENTS a where a.MON$SYSTEM_FLAG = 0")
                 << QStringLiteral("and a.MON$ATTACHMENT_ID <> current_connection),")
                 << QStringLiteral("(select count(*) from MON$TRANSACTIONS t join MON$ATTACHMENTS a")
                 << QStringLiteral("on a.MON$ATTACHMENT_ID = t.MON$ATTACHMENT_ID where a.MON$SYSTEM_FLAG = 0")
                 << QStringLiteral("and t.MON$ATTACHMENT_ID <> current_connection) from RDB$DATABASE");
    c->query.open();
    const std::pair<int, int> counts{int(c->query.integer(0)), int(c->query.integer(1))};
    zv::qclink::FreeDbConnection(c);
    return counts;
}

// A test with its own folder for database files and its own settings.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A file in the test's folder.
    QString file(const QString &name) const { return folder.filePath(name); }
    // The test's folder without the trailing separator.
    QString folderPath() const
    {
        QString p = folder.path();
        p.chop(1);
        return p;
    }

    // Runs one statement on a connection of its own and commits.
    static void run(const QString &path, const QStringList &sql)
    {
        auto c = zv::qclink::OpenDbConnection(path);
        c->query.SQL = sql;
        c->query.execute();
        zv::qclink::FreeDbConnection(c);
    }

    // The first column of every row of a query, as text with blanks removed.
    static QStringList column(const QString &path, const QString &sql)
    {
        QStringList out;
        auto c = zv::qclink::OpenDbConnection(path);
        c->query.SQL << sql;
        for (c->query.open(); !c->query.eof(); c->query.next())
            out << c->query.text(0).trimmed();
        zv::qclink::FreeDbConnection(c);
        return out;
    }

    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
};
