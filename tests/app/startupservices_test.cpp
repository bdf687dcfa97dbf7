#include "startupservices.h"

#include "ownpreview/ownprinter.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

namespace {

// Start-up puts the own preview's printer service in place, so the own preview prints
// on the printer of the print settings instead of finding no printer at all.
TEST(StartupServices, InstallTheOwnPreviewsPrinters)
{
    zv::ownpreview::setOwnPrinter(nullptr);
    zv::platform::DialogService *before = zv::platform::setDialogService(nullptr);
    zv::app::installStartupServices();
    EXPECT_NE(zv::ownpreview::ownPrinter(), nullptr);
    zv::platform::setDialogService(before);
    zv::ownpreview::setOwnPrinter(nullptr);
}

} // namespace
