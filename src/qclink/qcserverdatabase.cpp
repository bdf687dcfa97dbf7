#include "qclink/dbconnection.h"
#include "qclink/dblocation.h"
#include "qclink/dekidm.h"
#include "qclink/fbclient.h"
#include "qclink/qcdatabase.h"

namespace zv::qclink {

namespace {

// Whether the file can be attached; false when the server says it is not there.  A file
// that is there but that the server cannot open is told with its cause (a creation would
// only fail on it, and say the wrong thing).
bool attachable(const QString &path)
{
    try {
        // The probe's attachment serves the upkeep after it inside an AttachmentScope.
        auto probe = OpenDbConnection(path);
        FreeDbConnection(probe);
        return true;
    } catch (const DatabaseError &e) {
        if (isFileMissing(e))
            return false;
        if (openFailureOf(e) == OpenFailure::None)
            throw;
        throw qcDatabaseOpenError(path, e);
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
        // The server could not write the new file (a full disk): told as such, not as
        // the damaged file it may have left behind, which a look at it would find.
        if (writeFailureOf(e) != WriteFailure::None)
            throw qcDatabaseCreationError(path, e);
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
