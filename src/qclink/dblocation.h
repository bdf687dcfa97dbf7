#pragma once

#include <QString>

#include <optional>

// Where a database file is: a local path, attached by the engine inside this process,
// or a file on a database server in the client library's connection syntax,
// "host:/folder/FILE.FDB" or "host/port:/folder/FILE.FDB", attached through the server
// (still by the file's path on the server).  A folder setting that names a server gives
// a server path once the file name is added, so nothing else needs to know which kind
// a path is except the file work that only a local path allows (existence checks, lock
// files, copies).
namespace zv::qclink {

struct ServerLocation {
    QString server; // "host" or "host/port"
    QString file;   // the file's path on the server
    // The folder of the file on the server, without the trailing separator.
    QString folder() const;
};

// The server part of a path in the client's connection syntax; nullopt for a local path.
// A host is at least two characters long, so a drive letter ("C:\...") stays local.
std::optional<ServerLocation> serverLocation(const QString &path);
inline bool isServerPath(const QString &path)
{
    return serverLocation(path).has_value();
}

} // namespace zv::qclink
