#pragma once

#include "document/masterdatafixture.h"
#include "document/plant.h"
#include "mainwindow/porousmain.h"
#include "platform/datetime.h"
#include "support/usersettings.h"

#include <QDate>

#include <memory>

// A main window over its own data folder (remembered as "RW58FilePath", so the window
// takes it at creation), its own settings and its own session.
class MainWindowTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        zv::support::WriteRegString(QStringLiteral("RW58FilePath"), folder.path());
        main = std::make_unique<zv::mainwindow::PorousMainLogic>(session);
        main->FormCreate();
    }
    void TearDown() override
    {
        main.reset();
        MasterDataTest::TearDown();
    }

    zv::document::TLumivex &doc() { return main->CurrentDoc(); }

    static zv::platform::DateTime day(int y, int m, int d) { return zv::platform::dateTimeOf(QDate(y, m, d)); }

    // A plant file, marked as the standard plant or not.
    static void writePlant(const QString &name, bool standard)
    {
        zv::document::TPlant p;
        p.assignName(name);
        p.Hyojun = standard;
        p.PutData();
    }

    // A material file with a dated set of that date (a second call adds another set).
    template <class Material>
    static void writeMaterial(const QString &name, zv::platform::DateTime date, const QString &print)
    {
        Material m;
        m.assignName(name);
        m.Hiduke = date;
        m.PrintName = print;
        m.PutData();
    }

    zv::document::DesignSession session;
    std::unique_ptr<zv::mainwindow::PorousMainLogic> main;
};
