#include "startupservices.h"

#include "ownpreview/forms/ownprinterservice.h"
#include "platform/fonts.h"
#include "platform/forms/application.h"
#include "platform/forms/printerquery.h"
#include "platform/forms/widgetdialogs.h"
#include "platform/privatefolder.h"
#include "platform/randomsource.h"
#include "platform/translations.h"
#include "qclink/clientsignals.h"
#include "qclink/forms/masterimportinstall.h"

namespace zv::app {

void installStartupServices()
{
    platform::installFontSubstitutions();
    platform::installJapaneseQtTranslations();
    platform::randomSource(); // seeds the generator from the clock once, at start
    platform::forms::installWidgetDialogs();
    platform::forms::installPrinterMetricsQuery();
    ownpreview::forms::installOwnPrinter();
    qclink::forms::installMasterImport();
    // SIGTERM, SIGINT and SIGHUP end the run as if its windows were closed without
    // questions; the database client, which would otherwise take SIGINT and SIGTERM once
    // it is first used, leaves them to the program.
    platform::forms::endRunOnSignals();
    qclink::leaveSignalsToProgram();
    // What copies of the program that were killed left in the temporary folder (the
    // import's copies of the sibling database, each as large as the database).
    platform::removeLeftoverPrivateFolders();
}

} // namespace zv::app
