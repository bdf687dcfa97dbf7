#include "qclink/qcgozaidef.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/modalresult.h"
#include "qclink/dbconnection.h"
#include "qclink/dekidm.h"
#include "qclink/packedfields.h"
#include "qclink/qcdatabase.h"
#include "qclink/qcryudokikaku.h"
#include "support/usersettings.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zv::qclink {

namespace {

constexpr int kName = 128;
constexpr int kFlag = 16;
constexpr int kRange = 32;

// The tables a registration or a deletion writes, reserved by its transaction.
QStringList writtenTables()
{
    return {QStringLiteral("GOUZAITOUROKU"), QStringLiteral("GOUZAINARABI")};
}

SavingNotice &savingNotice()
{
    static SavingNotice notice;
    return notice;
}

// Every field in the order of the record, for writing and reading alike.
template <typename Fields> void walkGouzaiD(Fields &f, auto &record)
{
    f.text(record.GozaiName, kName);
    f.text(record.PrintName, kName);
    f.text(record.RyudoKIkakumei, kName);
    f.text(record.Kosyu, kName);
    f.text(record.Ruiseki, kFlag);
    f.texts(record.kijyunmitudo, kName);
    for (auto &column : record.HotBin)
        f.texts(column, kName);
    for (auto &column : record.kakubin)
        f.texts(column, kName);
    for (auto &column : record.kakubinSituryou)
        f.texts(column, kName);
    f.texts(record.FKikaku, kName);
    f.text(record.KJisaiMitudo, kRange);
    f.text(record.KKugekiritu, kRange);
    f.text(record.KHouwado, kRange);
    f.text(record.KAnteido, kRange);
    f.text(record.KFuro, kRange);
    f.text(record.KTukikatame, kRange);
}

// The name as the record and the name columns keep it.
QString rowName(const QString &name)
{
    return fitText(name, kName);
}

// A text column as the record keeps it.
QString columnText(const Query &q, const QString &column)
{
    return decodeCp932Lenient(cutCp932(q.bytes(column), kName));
}

QStringList readNarabi(Query &q)
{
    QStringList names;
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select * from GOUZAINARABI order by SortID")};
    for (q.open(); !q.eof(); q.next())
        names << q.text(QStringLiteral("NAME"));
    q.close();
    return names;
}

void putNarabi(Query &q, const QString &S, int ID)
{
    requireCp932(S, QStringLiteral("合材名"));
    const QString name = rowName(S);
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select * from GOUZAINARABI where NAME=:A")};
    q.setText(QStringLiteral("A"), name);
    q.open();
    const bool exists = !q.eof();
    q.close();
    q.SQL = QStringList{exists ? QStringLiteral("update GOUZAINARABI set NAME=:A,SortID=:B where NAME=:A")
                               : QStringLiteral("insert into GOUZAINARABI (NAME,SortID) values (:A,:B)")};
    q.setInteger(QStringLiteral("B"), ID);
    q.execute();
}

void deleteNarabi(Query &q)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("delete from GOUZAINARABI")};
    q.execute();
}

// Runs a statement with the name as :A and, unless negative, the number as :B.
void runOnOrder(Query &q, const QString &sql, const QString &name, qint64 number = -1)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{sql};
    q.setText(QStringLiteral("A"), name);
    if (number >= 0)
        q.setInteger(QStringLiteral("B"), number);
    q.execute();
}

// The display order as the program keeps it: numbered 0, 1, 2, ... without a gap or a
// number twice.  Its length, or nothing when the table holds anything else (rows
// without a number, gaps, numbers twice: written by another program or an older copy).
std::optional<qint64> tidyOrderLength(Query &q)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select count(*) as N, count(distinct SortID) as I, min(SortID) as LO, "
                                       "max(SortID) as HI from GOUZAINARABI")};
    q.open();
    const qint64 n = q.integer(QStringLiteral("N"));
    const bool tidy = n == 0 || (q.integer(QStringLiteral("I")) == n && !q.isNull(QStringLiteral("LO")) &&
                                 q.integer(QStringLiteral("LO")) == 0 && q.integer(QStringLiteral("HI")) == n - 1);
    q.close();
    return tidy ? std::optional<qint64>(n) : std::nullopt;
}

// Where the name stands in the order.
struct OrderPlace {
    std::optional<qint64> position; // nothing when it is not there
    bool twice = false;             // it has more than one row
};

OrderPlace orderPlace(Query &q, const QString &name)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select SortID from GOUZAINARABI where NAME=:A")};
    q.setText(QStringLiteral("A"), name);
    OrderPlace place;
    q.open();
    if (!q.eof()) {
        place.position = q.integer(QStringLiteral("SORTID"));
        q.next();
        place.twice = !q.eof();
    }
    q.close();
    return place;
}

// An untidy order written again whole: the names in their order, each once, without the
// name `leaving`, and with `appended` at the end unless it is empty, numbered from 0.
void rewriteOrder(Query &q, const QString &leaving, const QString &appended)
{
    QStringList names = readNarabi(q);
    names.removeDuplicates();
    names.removeAll(leaving);
    if (!appended.isEmpty())
        names << appended;
    deleteNarabi(q);
    for (qsizetype i = 0; i < names.size(); ++i)
        runOnOrder(q, QStringLiteral("insert into GOUZAINARABI (NAME,SortID) values (:A,:B)"), names[i], i);
}

// Takes the name out of a tidy order: its row goes, the rows after it move up one.
void takeOutOfOrder(Query &q, const QString &name, qint64 position)
{
    runOnOrder(q, QStringLiteral("delete from GOUZAINARABI where NAME=:A"), name);
    runOnOrder(q, QStringLiteral("update GOUZAINARABI set SortID=SortID-1 where SortID>:B"), QString(), position);
}

// The mix goes to the end of the display order, the others keep theirs, numbered from
// 0.  A handful of statements, however long the order.
void moveToEnd(Query &q, const QString &S)
{
    const QString name = rowName(S);
    requireCp932(name, QStringLiteral("合材名"));
    const std::optional<qint64> length = tidyOrderLength(q);
    const OrderPlace place = length ? orderPlace(q, name) : OrderPlace();
    if (!length || place.twice) {
        rewriteOrder(q, name, name);
        return;
    }
    if (place.position == *length - 1)
        return;
    if (place.position)
        takeOutOfOrder(q, name, *place.position);
    runOnOrder(q, QStringLiteral("insert into GOUZAINARABI (NAME,SortID) values (:A,:B)"), name,
               place.position ? *length - 1 : *length);
}

// The mix leaves the display order; the others keep theirs, numbered from 0.
void removeFromOrder(Query &q, const QString &S)
{
    const QString name = rowName(S);
    const std::optional<qint64> length = tidyOrderLength(q);
    const OrderPlace place = length ? orderPlace(q, name) : OrderPlace();
    if (!length || place.twice)
        rewriteOrder(q, name, QString());
    else if (place.position)
        takeOutOfOrder(q, name, *place.position);
}

} // namespace

void checkGouzaiDTexts(const TGouzaiD &r)
{
    // The record's texts are read back up to their first zero byte, so a text holding a
    // NUL character (only another program can have written one into a column) would
    // come back as another text: it is refused instead of being stored cut.
    const auto requireStorable = [](const QString &text, const QString &field) {
        requireCp932(text, field);
        if (text.contains(QChar(u'\0')))
            throw platform::Error(QStringLiteral("「%1」に登録できない文字（NUL文字）が含まれています。"
                                                 "この文字を含まない値にしてください。")
                                      .arg(field));
    };
    requireStorable(r.GozaiName, QStringLiteral("合材名"));
    requireStorable(r.PrintName, QStringLiteral("印刷名"));
    requireStorable(r.RyudoKIkakumei, QStringLiteral("粒度規格"));
    requireStorable(r.Kosyu, QStringLiteral("工種"));
    requireStorable(r.Ruiseki, QStringLiteral("R材を最終ビン計量値に累積する"));
    for (const QString &t : r.kijyunmitudo)
        requireStorable(t, QStringLiteral("基準密度設定範囲"));
    for (const auto &column : r.HotBin) {
        requireStorable(column[0], QStringLiteral("ビン名"));
        requireStorable(column[1], QStringLiteral("ホットビン配合率"));
        requireStorable(column[2], QStringLiteral("ホットビン配合率"));
    }
    for (const auto &column : r.kakubin) {
        requireStorable(column[0], QStringLiteral("ビン名"));
        for (size_t k = 1; k < column.size(); ++k)
            requireStorable(column[k], QStringLiteral("各ビンの粒度範囲・目標粒度"));
    }
    for (const auto &column : r.kakubinSituryou) {
        requireStorable(column[0], QStringLiteral("ビン名"));
        requireStorable(column[1], QStringLiteral("各ビンの質量範囲"));
    }
    for (const QString &t : r.FKikaku)
        requireStorable(t, QStringLiteral("粒度規格の規格値"));
    for (const QString *t : {&r.KJisaiMitudo, &r.KKugekiritu, &r.KHouwado, &r.KAnteido, &r.KFuro, &r.KTukikatame})
        requireStorable(*t, QStringLiteral("規格値範囲"));
}

QByteArray packGouzaiD(const TGouzaiD &record)
{
    PackedWriter w(kGouzaiDSize);
    walkGouzaiD(w, record);
    Q_ASSERT(w.position() == kGouzaiDSize);
    return w.bytes();
}

void overlayGouzaiD(TGouzaiD &record, QByteArrayView bytes)
{
    PackedReader r(bytes.first(std::min(bytes.size(), kGouzaiDSize)));
    walkGouzaiD(r, record);
    Q_ASSERT(r.position() == kGouzaiDSize);
}

TGouzaiD fittedGouzaiD(const TGouzaiD &record)
{
    TGouzaiD fitted;
    overlayGouzaiD(fitted, packGouzaiD(record));
    return fitted;
}

SavingNotice setSavingNotice(SavingNotice notice)
{
    return std::exchange(savingNotice(), std::move(notice));
}

QcGozaiDef::QcGozaiDef()
{
    dekiDm().CheckTables(mixRegistrationTables());
}

void QcGozaiDef::DBClear()
{
    GouzaiData = TGouzaiD();
}

void QcGozaiDef::OneClear()
{
    TGouzaiD cleared;
    cleared.GozaiName = GouzaiData.GozaiName;
    cleared.Ruiseki = QStringLiteral("cbUnChecked");
    cleared.KJisaiMitudo = GouzaiData.KJisaiMitudo;
    cleared.KKugekiritu = GouzaiData.KKugekiritu;
    cleared.KHouwado = GouzaiData.KHouwado;
    cleared.KAnteido = GouzaiData.KAnteido;
    cleared.KFuro = GouzaiData.KFuro;
    cleared.KTukikatame = GouzaiData.KTukikatame;
    GouzaiData = cleared;
}

bool QcGozaiDef::GetData()
{
    requireCp932(GouzaiData.GozaiName, QStringLiteral("合材名"));
    auto c = OpenDbConnection(requireQcDatabase());
    Query &q = c->query;
    q.SQL << QStringLiteral("select * from GOUZAITOUROKU where GOUZAIMEI=:A");
    q.setText(QStringLiteral("A"), rowName(GouzaiData.GozaiName));
    q.open();
    const bool stored = !q.eof();
    if (!stored) {
        const TGouzaiD before = GouzaiData;
        OneClear();
        GouzaiData.PrintName = before.PrintName;
        GouzaiData.RyudoKIkakumei = before.RyudoKIkakumei;
    } else {
        // The stored record replaces the whole object: what a short record does not
        // reach is empty, never left from the mix shown before.
        GouzaiData = TGouzaiD();
        GouzaiData.GozaiName = columnText(q, QStringLiteral("GOUZAIMEI"));
        GouzaiData.PrintName = columnText(q, QStringLiteral("PRINTMEI"));
        GouzaiData.RyudoKIkakumei = columnText(q, QStringLiteral("RYUDOKIKAKU"));
        GouzaiData.Kosyu = columnText(q, QStringLiteral("KOUSYUMEI"));
        overlayGouzaiD(GouzaiData, q.blob(QStringLiteral("DATA"), kGouzaiDSize));
    }
    FreeDbConnection(c);
    return stored;
}

bool QcGozaiDef::PutData()
{
    return storeMix(false);
}

bool QcGozaiDef::RegisterMix()
{
    return storeMix(true);
}

bool QcGozaiDef::storeMix(bool moveToEndOfOrder)
{
    checkForWriting();
    const QString path = requireQcDatabase();
    // The overwrite question and the saving notice wait for the user, so neither is
    // shown while a connection is open: the connection is given up, the user asked,
    // and the check made again on a new connection, which then writes.  A mix that
    // another program stored or deleted meanwhile is thus found as it is now.
    std::optional<bool> overwrite;
    bool noticeShown = false;
    for (;;) {
        enum class Next { Done, Ask, Notice } next = Next::Done;
        bool written = false;
        // Copies registering at once take turns on the reserved tables: the check below
        // then sees what the copy before committed, and a name is never inserted twice.
        runWriting(path, writtenTables(), [&](DbConnection &c) {
            const bool exists = mixStored(c.query);
            const bool ask = exists && !overwrite;
            // Answered No: nothing is written, also when the mix is gone by now.
            written = !ask && (exists ? overwrite.value_or(false) : overwrite.value_or(true));
            if (ask || (written && !noticeShown && savingNotice())) {
                next = ask ? Next::Ask : Next::Notice;
                return;
            }
            next = Next::Done;
            if (!written)
                return;
            writeMix(c.query, exists);
            // The mix written goes to the end of the display order.  Answered No, the
            // order is left alone too: it would otherwise move a mix the user chose not
            // to save, or, had another copy deleted it while the question was open,
            // list a mix that has no record.
            if (moveToEndOfOrder)
                moveToEnd(c.query, GouzaiData.GozaiName);
        });
        switch (next) {
        case Next::Done:
            return written;
        case Next::Ask:
            overwrite = platform::askYesNo(QStringLiteral("データを上書き保存しますか？"), QString(),
                                           platform::MessageKind::Information) == platform::modalresult::Yes;
            break;
        case Next::Notice:
            savingNotice()();
            noticeShown = true;
            break;
        }
    }
}

void QcGozaiDef::DeleteMix()
{
    requireCp932(GouzaiData.GozaiName, QStringLiteral("合材名"));
    const QString name = rowName(GouzaiData.GozaiName);
    runWriting(requireQcDatabase(), writtenTables(), [&](DbConnection &c) {
        removeFromOrder(c.query, name);
        Query &q = c.query;
        q.close();
        q.clearParams();
        q.SQL = QStringList{QStringLiteral("delete from GOUZAITOUROKU where GOUZAIMEI=:A")};
        q.setText(QStringLiteral("A"), name);
        q.execute();
    });
}

void QcGozaiDef::checkForWriting()
{
    const std::pair<const QString &, const char16_t *> required[] = {
        {GouzaiData.GozaiName, u"合材名を選択してください。"},
        {GouzaiData.PrintName, u"印刷名を選択してください。"},
        {GouzaiData.RyudoKIkakumei, u"粒度規格を入力してください。"},
        {GouzaiData.Kosyu, u"工種を入力してください。"},
    };
    for (const auto &[text, message] : required) {
        if (text.isEmpty())
            throw platform::Error(QString::fromUtf16(message));
    }
    checkGouzaiDTexts(GouzaiData);
    GouzaiData = fittedGouzaiD(GouzaiData);
}

bool QcGozaiDef::mixStored(Query &q) const
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select * from GOUZAITOUROKU where GOUZAIMEI=:A")};
    q.setText(QStringLiteral("A"), GouzaiData.GozaiName);
    q.open();
    const bool exists = !q.eof();
    q.close();
    return exists;
}

void QcGozaiDef::writeMix(Query &q, bool exists)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{exists ? QStringLiteral("update GOUZAITOUROKU set GOUZAIMEI=:A,PRINTMEI=:B,RYUDOKIKAKU=:C,"
                                                "KOUSYUMEI=:D,DATA=:E where GOUZAIMEI=:A")
                               : QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI,PRINTMEI,RYUDOKIKAKU,KOUSYUMEI,"
                                                "DATA) values (:A,:B,:C,:D,:E)")};
    q.setText(QStringLiteral("A"), GouzaiData.GozaiName);
    q.setText(QStringLiteral("B"), GouzaiData.PrintName);
    q.setText(QStringLiteral("C"), GouzaiData.RyudoKIkakumei);
    q.setText(QStringLiteral("D"), GouzaiData.Kosyu);
    q.setBlob(QStringLiteral("E"), packGouzaiD(GouzaiData));
    q.execute();
}

void QcGozaiDef::DeleteData()
{
    requireCp932(GouzaiData.GozaiName, QStringLiteral("合材名"));
    runWriting(requireQcDatabase(), writtenTables(), [&](DbConnection &c) {
        c.query.SQL << QStringLiteral("delete from GOUZAITOUROKU where GOUZAIMEI=:A");
        c.query.setText(QStringLiteral("A"), rowName(GouzaiData.GozaiName));
        c.query.execute();
    });
}

QStringList QcGozaiDef::GetGouzaimei()
{
    QStringList names;
    auto c = OpenDbConnection(requireQcDatabase());
    c->query.SQL << QStringLiteral("select distinct GOUZAIMEI from GOUZAITOUROKU");
    for (c->query.open(); !c->query.eof(); c->query.next())
        names << c->query.text(QStringLiteral("GOUZAIMEI"));
    FreeDbConnection(c);
    return names;
}

QStringList QcGozaiDef::MakeList()
{
    auto c = OpenDbConnection(requireQcDatabase());
    const QStringList names = readNames(c->query);
    FreeDbConnection(c);
    return names;
}

QStringList QcGozaiDef::readNames(Query &q)
{
    // In the database's order by name, sorted here: the names' character set compares the
    // stored bytes with trailing blanks left out (a shorter name first), and the engine's
    // sort would cost an opening more than reading the rows.
    struct Row {
        QByteArray key;
        QString name;
    };
    std::vector<Row> rows;
    q.SQL = QStringList{QStringLiteral("select GOUZAIMEI from GOUZAITOUROKU")};
    for (q.open(); !q.eof(); q.next()) {
        QByteArray key = q.bytes(0);
        while (key.endsWith(' '))
            key.chop(1);
        rows.push_back({std::move(key), q.text(0)});
    }
    q.close();
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.key < b.key; });
    QStringList names;
    names.reserve(qsizetype(rows.size()));
    for (Row &row : rows)
        names << std::move(row.name);
    return names;
}

void QcGozaiDef::GetRyudoKikaku()
{
    GetRyudokikaku2(GouzaiData.RyudoKIkakumei);
}

void QcGozaiDef::GetRyudokikaku2(const QString &S)
{
    requireCp932(S, QStringLiteral("粒度規格"));
    auto c = OpenDbConnection(requireQcDatabase());
    c->query.SQL << QStringLiteral("select * from RYUDOKIKAKU where KIKAKUMEI=:A");
    c->query.setText(QStringLiteral("A"), S);
    c->query.open();
    GouzaiData.FKikaku =
        c->query.eof() ? std::array<QString, 19>{} : SplitStandardRangeText(c->query.text(QStringLiteral("RYUDO")));
    FreeDbConnection(c);
}

void QcGozaiDef::MakeListNarabi(QStringList &SL)
{
    auto c = OpenDbConnection(requireQcDatabase());
    SL += readNarabi(c->query);
    FreeDbConnection(c);
}

void QcGozaiDef::DeleteGouzaiNarabi()
{
    runWriting(requireQcDatabase(), writtenTables(), [](DbConnection &c) { deleteNarabi(c.query); });
}

void QcGozaiDef::PutData2(const QString &S, int ID)
{
    runWriting(requireQcDatabase(), writtenTables(), [&](DbConnection &c) { putNarabi(c.query, S, ID); });
}

void QcGozaiDef::MoveToEndOfNarabi(const QString &S)
{
    runWriting(requireQcDatabase(), writtenTables(), [&](DbConnection &c) { moveToEnd(c.query, S); });
}

void QcGozaiDef::RemoveFromNarabi(const QString &S)
{
    runWriting(requireQcDatabase(), writtenTables(), [&](DbConnection &c) { removeFromOrder(c.query, S); });
}

} // namespace zv::qclink
