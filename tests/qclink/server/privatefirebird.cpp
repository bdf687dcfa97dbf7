#include "privatefirebird.h"

#include "harness/endwithparent.h"
#include "harness/freeport.h"

#include "qclink/fbclient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

namespace {

bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

const QString kInstalled = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kServer = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");
const QString kSecurity = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
const QString kPlugins = QStringLiteral("/etc/firebird/3.0/plugins.conf");

QProcessEnvironment serverEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root + QStringLiteral("/lock"));
    return env;
}

} // namespace

int PrivateFirebird::freePort()
{
    return zv::testing::freeLoopbackPort();
}

PrivateFirebird::PrivateFirebird() = default;

PrivateFirebird::~PrivateFirebird()
{
    stop();
}

QString PrivateFirebird::server() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

QString PrivateFirebird::dataFolder() const
{
    return QDir(m_root.path()).filePath(QStringLiteral("data"));
}

QString PrivateFirebird::setUp(const QString &serverMode)
{
    for (const QString &f : {kServer, kIsql, kInstalled + QStringLiteral("/plugins"), kPlugins})
        if (!QFileInfo::exists(f))
            return f + QStringLiteral(" is not installed (package firebird3.0-server)");
    if (!QFileInfo(kSecurity).isReadable())
        return kSecurity + QStringLiteral(" cannot be read by this user");
    if (!m_root.isValid())
        return QStringLiteral("no temporary folder");
    m_port = freePort();
    if (m_port == 0)
        return QStringLiteral("no free port on 127.0.0.1");
    const QDir root(m_root.path());
    for (const char *name : {"firebird.msg", "plugins", "lib", "UDF"})
        QFile::link(kInstalled + QLatin1Char('/') + QLatin1String(name), root.filePath(QLatin1String(name)));
    // The engine takes its character sets only from a module that is a file of the
    // intl folder itself, not a link to one elsewhere (without it SJIS_0208 is "not
    // installed").
    root.mkpath(QStringLiteral("intl"));
    for (const char *name : {"libfbintl.so", "fbintl.conf"})
        if (!QFile::copy(kInstalled + QStringLiteral("/intl/") + QLatin1String(name),
                         root.filePath(QStringLiteral("intl/")) + QLatin1String(name)))
            return QStringLiteral("the character sets of the engine could not be copied");
    QFile::copy(kPlugins, root.filePath(QStringLiteral("plugins.conf")));
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("data"));
    const QString security = root.filePath(QStringLiteral("security3.fdb"));
    if (!QFile::copy(kSecurity, security))
        return QStringLiteral("the security database could not be copied");
    QFile::setPermissions(security, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // SecurityDatabase names the root's own copy: without it the engine (the server, and
    // isql setting the account) uses the system's security database, which servers of
    // tests running at the same time then lock against each other, and whose account
    // the tests would change.
    if (!writeText(root.filePath(QStringLiteral("firebird.conf")),
                   QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = %2\n"
                                  "SecurityDatabase = %3\n")
                       .arg(m_port)
                       .arg(serverMode, security)) ||
        !writeText(root.filePath(QStringLiteral("databases.conf")), QStringLiteral("security.db = %1\n").arg(security)))
        return QStringLiteral("the configuration could not be written");
    if (!setPassword(zv::qclink::dbPassword()))
        return QStringLiteral("the account could not be set in the security database");
    return {};
}

bool PrivateFirebird::setPassword(const QString &password)
{
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(m_root.path()));
    isql.start(kIsql, {QStringLiteral("-q"), QStringLiteral("-user"), zv::qclink::dbUserName(),
                       QDir(m_root.path()).filePath(QStringLiteral("security3.fdb"))});
    if (!isql.waitForStarted(30000))
        return false;
    isql.write(QStringLiteral("create or alter user %1 password '%2';\ncommit;\n")
                   .arg(zv::qclink::dbUserName(), password)
                   .toUtf8());
    isql.closeWriteChannel();
    return isql.waitForFinished(120000) && isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0;
}

QString PrivateFirebird::start()
{
    if (!m_ready) {
        m_skipReason = setUp(QStringLiteral("Super"));
        m_ready = m_skipReason.isEmpty();
    }
    if (!m_ready)
        return m_skipReason;
    m_server.setProcessEnvironment(serverEnvironment(m_root.path()));
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // Stopped by stop() when the object ends, and by the kernel when the program ends
    // without ending it.
    zv::testing::endWithParent(m_server);
    m_server.start(kServer, {});
    if (!m_server.waitForStarted(30000))
        return QStringLiteral("the server did not start");
    // It answers once an attachment of a missing file is refused by the server itself
    // (for want of the file, or of the login) rather than by the network.  The machine
    // may be busy: up to two minutes.
    const QString probe = serverFolder() + QStringLiteral("/NO-SUCH-FILE.FDB");
    QElapsedTimer t;
    t.start();
    for (;;) {
        try {
            zv::qclink::Database db(probe);
            return QStringLiteral("a file that does not exist could be attached");
        } catch (const zv::qclink::DatabaseError &e) {
            if (!zv::qclink::isServerFault(e) || e.hasCode(isc_login))
                return {};
            if (m_server.state() == QProcess::NotRunning || t.elapsed() > 120000)
                return QStringLiteral("the server did not answer: ") + e.message() + QLatin1Char(' ') +
                       QString::fromLocal8Bit(m_server.readAll());
        }
        QThread::msleep(100);
    }
}

QString PrivateFirebird::prepare(const QString &serverMode)
{
    m_skipReason = setUp(serverMode);
    m_ready = m_skipReason.isEmpty();
    return m_skipReason;
}

void PrivateFirebird::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(30000))
        m_server.kill();
    m_server.waitForFinished(10000);
}
