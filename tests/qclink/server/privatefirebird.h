#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of the test's own: its root folder (the FIREBIRD variable) holds
// links to the installed engine, a firebird.conf that listens on a free port of
// 127.0.0.1 only, and a security database of its own with the program's account.  Its
// databases live in a folder of the root.  Stopped (and its folder removed) when the
// object ends; a program that ends without ending it (an abort, an uncaught exception, a
// signal) takes the server with it, though its folder stays.  Used by the server tests
// and by the qclink benchmark.
class PrivateFirebird {
public:
    PrivateFirebird();
    ~PrivateFirebird();
    PrivateFirebird(const PrivateFirebird &) = delete;
    PrivateFirebird &operator=(const PrivateFirebird &) = delete;

    // Sets the root up (the first time) and starts the server; empty when it answers,
    // else why it cannot run on this machine.
    QString start();
    // Only sets the root up, with this server mode, for engines inside processes that
    // are given it as their FIREBIRD folder; empty when done, else why not.
    QString prepare(const QString &serverMode);
    // The root folder (FIREBIRD) and its lock folder (FIREBIRD_LOCK).
    QString root() const { return m_root.path(); }
    QString lockFolder() const { return m_root.path() + QStringLiteral("/lock"); }
    // Stops the server (the databases stay).
    void stop();
    // Sets the account's password in the security database; only while stopped.
    bool setPassword(const QString &password);

    // A TCP port of 127.0.0.1 that nothing listens on (0 when none could be had).
    static int freePort();

    // "127.0.0.1/<port>".
    QString server() const;
    // The folder for the test's databases on the server.
    QString dataFolder() const;
    // The server path of the data folder in the client's syntax: "127.0.0.1/<port>:<folder>".
    QString serverFolder() const { return server() + QLatin1Char(':') + dataFolder(); }

private:
    QString setUp(const QString &serverMode);
    QString m_skipReason;
    QTemporaryDir m_root{QStringLiteral("/tmp/zv-fb-XXXXXX")};
    QProcess m_server;
    int m_port = 0;
    bool m_ready = false;
};
