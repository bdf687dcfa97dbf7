/*
 * Keeps one import source for the whole run, bound to the entry picker, and hands it to the
 * document side.
 */
#include "qclink/forms/masterimportinstall.h"

#include "qclink/forms/astensouform.h"
#include "qclink/forms/busycursor.h"
#include "qclink/haigoimportsource.h"

namespace zv::qclink::forms {

document::MasterImportSource &installMasterImport()
{
    installBusyCursor();
    static HaigoImportSource source(&pickImportEntries);
    document::setMasterImportSource(&source);
    return source;
}

} // namespace zv::qclink::forms
