#pragma once

#include "ownpreview/ownprinter.h"
#include "ownpreview/prevx.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zv::ownpreview::testing {

// A printer service that records its jobs instead of printing; `installed` false
// plays a machine without a printer.
class ScriptedPrinter : public OwnPrinter {
public:
    bool installed = true;
    OwnPrinterInfo printer;
    QString selectedName = QStringLiteral("(none)");
    bool hasModeBlock = true;
    std::vector<std::pair<int, int>> modes;
    QStringList titles;
    std::vector<std::vector<const platform::PreviewPage *>> jobs;

    std::optional<OwnPrinterInfo> info() override
    {
        if (!installed)
            return std::nullopt;
        return printer;
    }
    void selectPortrait(const QString &printerName) override { selectedName = printerName; }
    bool setMode(int paperSize, int orientation) override
    {
        modes.emplace_back(paperSize, orientation);
        return hasModeBlock;
    }
    void print(const QString &title, const std::vector<const platform::PreviewPage *> &pages) override
    {
        titles << title;
        jobs.push_back(pages);
    }

    // The page numbers (from 1) of job i on prev.
    std::vector<int> pageNumbers(const TPrevX &prev, std::size_t job) const
    {
        std::vector<int> out;
        for (const platform::PreviewPage *p : jobs.at(job))
            for (int i = 0; i < prev.PageCount(); ++i)
                if (&prev.Page(i) == p)
                    out.push_back(i + 1);
        return out;
    }
};

// Installs a scripted printer for the lifetime of the guard and removes it afterwards.
class ScriptedPrinterGuard {
public:
    ScriptedPrinterGuard() : printer(std::make_shared<ScriptedPrinter>()) { setOwnPrinter(printer); }
    ~ScriptedPrinterGuard() { setOwnPrinter(nullptr); }
    ScriptedPrinterGuard(const ScriptedPrinterGuard &) = delete;
    ScriptedPrinterGuard &operator=(const ScriptedPrinterGuard &) = delete;

    std::shared_ptr<ScriptedPrinter> printer;
};

} // namespace zv::ownpreview::testing
