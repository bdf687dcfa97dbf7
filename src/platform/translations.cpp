/*
 * Installs Qt's Japanese catalogue, or leaves the application unchanged when none loads.
 */
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zv::platform {

void installJapaneseQtTranslations()
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    // The application as parent owns it, since installTranslator does not take ownership.
    auto *translator = new QTranslator(app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace zv::platform
