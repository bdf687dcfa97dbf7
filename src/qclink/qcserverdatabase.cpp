#include "qclink/dblocation.h"
#include "qclink/dekidm.h"
#include "qclink/fbclient.h"

namespace zv::qclink {

namespace {

// Whether the file can be attached; false when the server cannot open it.
bool attachable(const QString &path)
{
    try {
        Database probe(path);
        return true;
    } catch (const DatabaseError &e) {
        if (!isFileMissing(e))
            throw;
        return false;
    }
}

} // namespace

void createQcDatabaseOnServer(const QString &path)
{
    if (attachable(path))
        return;
    try {
        Database::create(path, 4096, QStringLiteral("SJIS_0208"));
    } catch (const DatabaseError &e) {
        if (isServerFault(e))
            throw;
        // Another copy created the file after this one looked: it is there now.
        if (attachable(path))
            return;
        const ServerLocation location = *serverLocation(path);
        throw platform::Error(QStringLiteral("データベースサーバー「%1」のフォルダ「%2」に品質管理データベースを"
                                             "作成できません。フォルダがサーバーにあり、サーバーが書き込めるか"
                                             "確かめてください。\n")
                                  .arg(location.server, location.folder()) +
                              e.message());
    }
}

} // namespace zv::qclink
