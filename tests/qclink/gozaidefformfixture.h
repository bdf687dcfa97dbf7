#pragma once

#include "haigofixture.h"
#include "qcdatabasefixture.h"

#include "qclink/qcgozaidef.h"

#include <QStringList>

#include <array>
#include <optional>

// A quality-control database of the test's own with the helpers of the registration
// tests: plants written by hand, and the mixes and display order as stored.
class QcFormTest : public QcDatabaseTest {
protected:
    using BinNames = std::array<QString, 6>;

    // A plant row with its record; "cbChecked" marks the standard plant.
    void insertPlant(const QString &name, const BinNames &bins, const QString &hyojun = QStringLiteral("cbChecked"))
    {
        PackedBytes p(321);
        p.text(0, 32, name);
        for (int j = 0; j < 6; ++j)
            p.text(132 + 13 * j, 12, bins[size_t(j)]);
        p.text(288, 32, hyojun);
        auto c = zv::qclink::OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("insert into PLANT (PLANTMEI, HYOUJYUN, DATA) values (:A, :B, :C)");
        c->query.setText(QStringLiteral("A"), name);
        c->query.setText(QStringLiteral("B"), hyojun);
        c->query.setBlob(QStringLiteral("C"), p.bytes);
        c->query.execute();
        zv::qclink::FreeDbConnection(c);
    }

    // The stored mixes as "GOUZAIMEI|PRINTMEI|RYUDOKIKAKU|KOUSYUMEI", by name.
    QStringList mixRows() const
    {
        QStringList out;
        auto c = zv::qclink::OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("select * from GOUZAITOUROKU order by GOUZAIMEI");
        for (c->query.open(); !c->query.eof(); c->query.next()) {
            QStringList fields;
            for (const char *col : {"GOUZAIMEI", "PRINTMEI", "RYUDOKIKAKU", "KOUSYUMEI"})
                fields << c->query.text(QLatin1String(col));
            out << fields.join(QLatin1Char('|'));
        }
        zv::qclink::FreeDbConnection(c);
        return out;
    }

    // The stored record of a mix.
    std::optional<zv::qclink::TGouzaiD> storedRecord(const QString &name) const
    {
        auto c = zv::qclink::OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("select DATA from GOUZAITOUROKU where GOUZAIMEI = :A");
        c->query.setText(QStringLiteral("A"), name);
        c->query.open();
        std::optional<zv::qclink::TGouzaiD> r;
        if (!c->query.eof()) {
            r.emplace();
            zv::qclink::overlayGouzaiD(*r, c->query.blob(0));
        }
        zv::qclink::FreeDbConnection(c);
        return r;
    }

    // The display order as "NAME:SORTID", by SORTID.
    QStringList narabi() const
    {
        QStringList out;
        auto c = zv::qclink::OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("select NAME, SORTID from GOUZAINARABI order by SORTID, NAME");
        for (c->query.open(); !c->query.eof(); c->query.next())
            out << c->query.text(0) + QLatin1Char(':') + c->query.text(1);
        zv::qclink::FreeDbConnection(c);
        return out;
    }
};
