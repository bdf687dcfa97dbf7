/*
 * Loads one XML file of the data folder and returns it as text.
 */
#include "mainwindow/idleviewer.h"

#include "document/datapath.h"
#include "platform/datafiles.h"
#include "platform/xmldocument.h"

namespace zv::mainwindow {

QString IdleViewerFileName()
{
    return QStringLiteral("isiko1.Z04");
}

QString IdleViewerText()
{
    const QString path =
        platform::resolveDataFile(document::DataPath, QStringLiteral("isiko1"), QStringLiteral(".Z04"));
    // Written anew from the parsed tree, indented two spaces per level.
    return platform::XmlDocument::load(path).dom().toString(2);
}

} // namespace zv::mainwindow
