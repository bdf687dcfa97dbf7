#pragma once

#include "reports/printersettings.h"

// Printers of a test: a fixed list, a default and a set-up dialog that answers as told.
// Installs itself while it lives; the current printer starts as the default.
class FakePrinters : public zv::reports::PrinterSystem {
public:
    explicit FakePrinters(QStringList names = {}, QString defaultName = {})
        : names(std::move(names)), defaultName(std::move(defaultName))
    {
        m_before = zv::reports::setPrinterSystem(this);
        zv::reports::printerSettings().setPrinterIndex(-1);
    }
    ~FakePrinters() override
    {
        zv::reports::printerSettings().setPrinterIndex(-1);
        zv::reports::setPrinterSystem(m_before);
    }
    QStringList printerNames() override { return names; }
    QString defaultPrinter() override { return defaultName; }
    bool setupDialog(QString &name) override
    {
        ++dialogs;
        if (dialogChoice.isEmpty())
            return false;
        name = dialogChoice;
        return true;
    }

    QStringList names;
    QString defaultName;
    QString dialogChoice; // empty: the user cancels the dialog
    int dialogs = 0;

private:
    zv::reports::PrinterSystem *m_before = nullptr;
};
