#pragma once

// The places of the quality-control database benchmarks, set up once for the program:
// a settings file of their own, a folder for the engine inside the process and a private
// Firebird server on 127.0.0.1 (started once, shared by every benchmark).
#include "privatefirebird.h"

#include "document/datapath.h"
#include "platform/settings.h"
#include "support/usersettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace zv::bench {

// Points the program at a data folder of its own holding the full design of
// tests/data/fulldesign (copied once for the program).
inline void useFullDesignFolder()
{
    static QTemporaryDir dir;
    static bool copied = false;
    if (!copied) {
        const QDir source(QStringLiteral(ZV_TEST_DATA_DIR "/fulldesign"));
        for (const QString &f : source.entryList(QDir::Files))
            QFile::copy(source.filePath(f), dir.filePath(f));
        copied = true;
    }
    zv::document::DataPath = dir.path() + QLatin1Char('/');
}

class QcBenchPlaces {
public:
    static QcBenchPlaces &instance()
    {
        static QcBenchPlaces places;
        return places;
    }

    // Points the program at the database folder `sub` of a benchmark file (each file its
    // own, so that what one leaves behind does not weigh on another), in the process or
    // on the server, and returns it; nothing (the benchmark skipped) without a server.
    std::optional<QString> use(benchmark::State &state, bool throughServer, const QString &sub)
    {
        if (throughServer && !m_serverReason.isEmpty()) {
            state.SkipWithError(m_serverReason.toUtf8().constData());
            return std::nullopt;
        }
        QDir().mkpath((throughServer ? m_server.dataFolder() : m_local.filePath(QStringLiteral("embedded"))) +
                      QLatin1Char('/') + sub);
        const QString folder =
            (throughServer ? m_server.serverFolder() : m_local.filePath(QStringLiteral("embedded"))) +
            QLatin1Char('/') + sub;
        support::WriteRegString(QStringLiteral("rw47passdata"), folder);
        return folder;
    }

private:
    QcBenchPlaces()
    {
        platform::SettingsStore::instance().setFilePath(m_local.filePath(QStringLiteral("settings.ini")));
        m_serverReason = m_server.start();
    }

    QTemporaryDir m_local;
    PrivateFirebird m_server;
    QString m_serverReason;
};

} // namespace zv::bench
