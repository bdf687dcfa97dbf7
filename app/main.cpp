#include "startupservices.h"

#include "mainwindow/forms/idleviewerform.h"
#include "mainwindow/forms/masterforms.h"
#include "mainwindow/forms/porousmainform.h"
#include "mainwindow/forms/programforms.h"
#include "platform/forms/application.h"

int main(int argc, char *argv[])
{
    zv::platform::forms::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelvaria"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZV_VERSION));
    // No display name is set: Qt would add it to every window caption, which must read
    // exactly as each form sets it.  Message boxes still take "Zelvaria" from the
    // application name.
    zv::app::installStartupServices();

    // The main window first: it decides the data folder and creates the design.  The
    // forms that live for the whole run follow; closing the main window ends the run.
    zv::mainwindow::forms::TfPorousMain window;
    zv::mainwindow::forms::MasterForms masterForms;
    masterForms.attach(window.logic());
    zv::mainwindow::forms::attachProgramForms(window);
    zv::mainwindow::forms::TfView idleViewer; // created at start-up, shown by nothing
    window.show();
    return app.exec();
}
