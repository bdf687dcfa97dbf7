#include "mainwindow/forms/startwindow.h"
#include "platform/fonts.h"
#include "platform/forms/application.h"
#include "platform/forms/printerquery.h"
#include "platform/forms/widgetdialogs.h"
#include "platform/randomsource.h"
#include "platform/translations.h"

int main(int argc, char *argv[])
{
    zv::platform::forms::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelvaria"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZV_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zelvaria"));
    zv::platform::installFontSubstitutions();
    zv::platform::installJapaneseQtTranslations();
    zv::platform::randomSource(); // seeds the generator from the clock once, at start
    zv::platform::forms::installWidgetDialogs();
    zv::platform::forms::installPrinterMetricsQuery();

    zv::mainwindow::forms::StartWindow window;
    window.show();
    return app.exec();
}
