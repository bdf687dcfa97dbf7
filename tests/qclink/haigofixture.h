#pragma once

#include "qcfixture.h"

#include "platform/codepage.h"

#include <QtEndian>

#include <optional>

// A packed record of the mix-design database, written field by field at the byte
// offsets of the record descriptions (not with the link's own readers' knowledge).
// The bytes start as filler, so every byte that a field does not set holds something.
class PackedBytes {
public:
    explicit PackedBytes(qsizetype size, char filler = char(0xCC)) : bytes(size, filler) {}

    // A text field of the given capacity: its length byte and its code page 932 bytes.
    void text(qsizetype offset, int capacity, const QString &value)
    {
        const QByteArray encoded = zv::platform::encodeCp932(value);
        EXPECT_LE(encoded.size(), capacity) << value.toStdString();
        raw(offset, quint8(encoded.size()), encoded);
    }
    // A length byte and bytes as given (which may disagree with each other).
    void raw(qsizetype offset, quint8 length, const QByteArray &content)
    {
        ASSERT_LE(offset + 1 + content.size(), bytes.size());
        bytes[offset] = char(length);
        std::copy(content.begin(), content.end(), bytes.begin() + offset + 1);
    }
    // count texts of the given capacity from offset, each prefix + its index.
    void texts(qsizetype offset, int count, int capacity, const QString &prefix)
    {
        for (int i = 0; i < count; ++i)
            text(offset + qsizetype(i) * (capacity + 1), capacity, prefix + QString::number(i));
    }
    void date(qsizetype offset, double value)
    {
        ASSERT_LE(offset + 8, bytes.size());
        qToLittleEndian(value, bytes.data() + offset);
    }
    void int32(qsizetype offset, qint32 value)
    {
        ASSERT_LE(offset + 4, bytes.size());
        qToLittleEndian(value, bytes.data() + offset);
    }

    QByteArray bytes;
};

// A mix-design database with the tables and columns the link reads (and the columns
// beside them that it does not read).
class HaigoFixtureDatabase {
public:
    static QStringList materialTables()
    {
        return {QStringLiteral("REKISEIZAIHAIGOU"), QStringLiteral("KAISITUZAIHAIGOU"),
                QStringLiteral("SAISEITENKAZAIHAIGOU"), QStringLiteral("ISIKOHAIGOU"), QStringLiteral("GANRYOUHAIGOU")};
    }

    explicit HaigoFixtureDatabase(const QString &path) : m_path(path)
    {
        zv::qclink::Database::create(path, 4096, QStringLiteral("SJIS_0208"));
        auto c = zv::qclink::OpenDbConnection(path);
        auto run = [&](const QString &sql) {
            c->query.SQL = QStringList{sql};
            c->query.execute();
        };
        for (const QString &t : materialTables())
            run(QStringLiteral("create table %1 (ZAIRYONAME VARCHAR(128), SHIKENBI Timestamp, "
                               "DATA Blob Sub_Type 0, KIKAKU Blob Sub_Type 0)")
                    .arg(t));
        run(QStringLiteral("create table SINKOTUZAIHAIGOU (ZAIRYONAME VARCHAR(128), SHIKENBI Timestamp, "
                           "DATA Blob Sub_Type 0, RYUDONAME VARCHAR(128), KUBUN Integer)"));
        run(QStringLiteral("create table KONGOUKIKAKU (ZAIRYONAME VARCHAR(128), KIKAKU Blob Sub_Type 0)"));
        run(QStringLiteral("create table HAIGORYUDO (ZAIRYONAME VARCHAR(128), KIKAKU Blob Sub_Type 0)"));
        zv::qclink::FreeDbConnection(c);
    }

    // A row of a material table; no data gives a NULL BLOB.  The kind is written only
    // to the new-aggregate table.
    void addMaterial(const QString &table, const QString &name, double shikenbi, const std::optional<QByteArray> &data,
                     int kubun = 0)
    {
        const bool aggregate = table == QLatin1String("SINKOTUZAIHAIGOU");
        auto c = zv::qclink::OpenDbConnection(m_path);
        c->query.SQL << QStringLiteral("insert into %1 (ZAIRYONAME, SHIKENBI, DATA%2) values (:A, :B, :C%3)")
                            .arg(table, aggregate ? QStringLiteral(", KUBUN") : QString(),
                                 aggregate ? QStringLiteral(", :D") : QString());
        c->query.setText(QStringLiteral("A"), name);
        c->query.setDateTime(QStringLiteral("B"), shikenbi);
        if (data)
            c->query.setBlob(QStringLiteral("C"), *data);
        if (aggregate)
            c->query.setInteger(QStringLiteral("D"), kubun);
        c->query.execute();
        zv::qclink::FreeDbConnection(c);
    }

    void addStandard(const QString &table, const QString &name, const std::optional<QByteArray> &kikaku)
    {
        auto c = zv::qclink::OpenDbConnection(m_path);
        c->query.SQL << QStringLiteral("insert into %1 (ZAIRYONAME, KIKAKU) values (:A, :B)").arg(table);
        c->query.setText(QStringLiteral("A"), name);
        if (kikaku)
            c->query.setBlob(QStringLiteral("B"), *kikaku);
        c->query.execute();
        zv::qclink::FreeDbConnection(c);
    }

private:
    QString m_path;
};
