#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// Fills the file system of `folder` with one file, "filler", until at most `left` bytes
// stay free; false when that could not be done.
inline bool fillLeaving(const QString &folder, qint64 left)
{
    const QByteArray name = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, '\xA5');
    qint64 written = 0;
    errno = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        if (n <= 0)
            break;
        written += n;
    }
    const bool ok = errno == ENOSPC && ::ftruncate(fd, std::max<qint64>(0, written - left)) == 0;
    ::close(fd);
    return ok;
}

// A file system of a few megabytes of its own (tmpfs) mounted on a new folder, which a
// test fills up to see what a full disk does.  Mounting needs the right to (root in the
// test container); where it is missing, skipReason() says why and the test skips.
// Unmounted and its folder removed when the object ends, also after a failed test; a
// file still held open (a server's) does not keep it mounted.
class SmallFileSystem {
public:
    SmallFileSystem(const QString &folder, qint64 bytes) : m_folder(folder)
    {
        if (!QDir().mkpath(folder)) {
            m_skipReason = QStringLiteral("the folder %1 could not be made").arg(folder);
            return;
        }
        const QByteArray where = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
            m_skipReason =
                QStringLiteral("no tmpfs can be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            QDir().rmdir(folder);
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        QDir().rmdir(m_folder);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    // Empty when mounted, else why not.
    const QString &skipReason() const { return m_skipReason; }
    const QString &path() const { return m_folder; }

    // Fills the file system with one file until at most `left` bytes stay free; false
    // when that could not be done.
    bool fill(qint64 left) { return fillLeaving(m_folder, left); }
    // Gives the space taken by fill() back.
    void release() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/filler"); }

    QString m_folder;
    QString m_skipReason;
    bool m_mounted = false;
};
