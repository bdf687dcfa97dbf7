#include "qclink/qcryudokikaku.h"

#include "platform/codepage.h"
#include "platform/error.h"
#include "qclink/dbconnection.h"
#include "qclink/dekidm.h"
#include "qclink/packedfields.h"
#include "qclink/qcdatabase.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <QRegularExpression>

#include <limits>

namespace zv::qclink {

namespace {

const QString kTab = QStringLiteral("\t");

// The length of a text as the database counts it, in characters of code page 932.
qsizetype columnLength(const QString &text)
{
    return cp932CharacterCount(platform::encodeCp932(text));
}

} // namespace

QString StandardRangeText(const std::array<QString, 19> &limits)
{
    QString text;
    for (const QString &limit : limits)
        text += limit + kTab;
    return text;
}

std::array<QString, 19> SplitStandardRangeText(const QString &text)
{
    std::array<QString, 19> limits;
    for (int i = 0; i < 19; ++i)
        limits[size_t(i)] = support::GetItemStr(text, kTab, i + 1);
    return limits;
}

std::optional<int> StandardSortKey(const QString &name)
{
    const QString key = support::GetStrBefore(support::GetStrAfter(name, QStringLiteral("[")), QStringLiteral("]"));
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (!integer.match(key).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = key.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

QStringList SortStandardNames(const QStringList &names)
{
    // From each position on, every name whose key is below the lowest key met so far
    // is moved to that position; names without a key are passed over.  This leaves the
    // keys ascending, equal keys in their order and names without a key in place among
    // themselves behind the keys below 65535.
    constexpr int kNoKey = 65535;
    QStringList out = names;
    QList<std::optional<int>> keys;
    for (const QString &n : out)
        keys << StandardSortKey(n);
    for (qsizetype i = 0; i < out.size(); ++i) {
        int current = keys[i].value_or(kNoKey);
        for (qsizetype j = i; j < out.size(); ++j) {
            if (!keys[j] || *keys[j] >= current)
                continue;
            current = *keys[j];
            out.move(j, i);
            keys.move(j, i);
        }
    }
    return out;
}

QcRyudoKikaku::QcRyudoKikaku()
{
    dekiDm().CheckTables(gradationStandardTables());
}

namespace {

// The table the writers of standards reserve: a writer checks whether a name is stored
// and numbers a new standard Max(ID) + 1, which only holds while no other program
// writes the table between the check and the write.
QStringList standardTables()
{
    return {QStringLiteral("RYUDOKIKAKU")};
}

// The refusals of PutData2, before anything is sent.
void checkStandard(const QString &S, const QString &text)
{
    requireCp932(S, QStringLiteral("粒度規格名"));
    requireCp932(text, QStringLiteral("粒度規格「%1」の規格値").arg(S));
    if (columnLength(S) > kStandardColumnLength)
        throw platform::Error(
            QStringLiteral("粒度規格名「%1」は長すぎるため、品質管理データベースに登録できません（%2文字まで）。")
                .arg(S, QString::number(kStandardColumnLength)));
    const qsizetype length = columnLength(text);
    if (length > kStandardColumnLength)
        throw platform::Error(
            QStringLiteral("粒度規格「%1」の規格値は%2文字あり、品質管理データベースに登録できる%3文字を"
                           "超えています。規格値を短くしてください。")
                .arg(S, QString::number(length), QString::number(kStandardColumnLength)));
}

// The number of a new standard: the largest ID stored plus 1 (1 in an empty table).
// Read only on the transaction of a writer that has reserved the table, so that no other
// program can take the same number before this one writes it.
int nextId(Query &q)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select Max(ID) as MX from RyudoKikaku")};
    q.open();
    const qint64 max = q.eof() ? 0 : q.integer(QStringLiteral("MX"));
    q.close();
    return int(max + 1);
}

// Writes the standard on the caller's transaction, which has reserved the table;
// returns its number.
int writeStandard(Query &q, const QString &S, const QString &text)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select * from RyudoKikaku where KIKAKUMEI=:A")};
    q.setText(QStringLiteral("A"), S);
    q.open();
    QString statement;
    int id = 0;
    if (q.eof()) {
        id = nextId(q);
        statement = QStringLiteral("insert into RyudoKikaku (ID,Kikakumei,Ryudo) values (:A,:B,:C)");
    } else if (q.isNull(QStringLiteral("ID"))) {
        // A row from before the table had numbers (the column was added to it later):
        // it is numbered now, since "where ID=" would find nothing and write nothing.
        id = nextId(q);
        statement =
            QStringLiteral("update RyudoKikaku set ID=:A,Kikakumei=:B,Ryudo=:C where KIKAKUMEI=:B and ID is null");
    } else {
        id = int(q.integer(QStringLiteral("ID")));
        // Only the row of this name: another program may have given its number to a
        // second standard, which keeps what it holds.
        statement = QStringLiteral("update RyudoKikaku set ID=:A,Kikakumei=:B,Ryudo=:C where ID=:A and KIKAKUMEI=:B");
    }
    q.close();
    q.clearParams();
    q.SQL = QStringList{statement};
    q.setInteger(QStringLiteral("A"), id);
    q.setText(QStringLiteral("B"), S);
    q.setText(QStringLiteral("C"), text);
    q.execute();
    return id;
}

bool standardStored(Query &q, const QString &S)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select * from RYUDOKIKAKU where KIKAKUMEI=:A")};
    q.setText(QStringLiteral("A"), S);
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

} // namespace

void QcRyudoKikaku::PutData2(const QString &S)
{
    checkStandard(S, kikakuti);
    int id = 0;
    runWriting(requireQcDatabase(), standardTables(),
               [&](DbConnection &c) { id = writeStandard(c.query, S, kikakuti); });
    ID = id;
}

QStringList QcRyudoKikaku::KikakuList()
{
    QStringList names;
    auto c = OpenDbConnection(requireQcDatabase());
    c->query.SQL << QStringLiteral("select distinct KIKAKUMEI from RYUDOKIKAKU order by KIKAKUMEI");
    for (c->query.open(); !c->query.eof(); c->query.next())
        names << c->query.text(QStringLiteral("KIKAKUMEI"));
    FreeDbConnection(c);
    return SortStandardNames(names);
}

bool QcRyudoKikaku::CheckDataFile(const QString &S)
{
    requireCp932(S, QStringLiteral("粒度規格名"));
    auto c = OpenDbConnection(requireQcDatabase());
    const bool found = standardStored(c->query, S);
    FreeDbConnection(c);
    return found;
}

bool QcRyudoKikaku::PutDataIfMissing(const QString &S, const std::array<QString, 19> &limits)
{
    requireCp932(S, QStringLiteral("粒度規格名"));
    // The check and the write in one transaction on the reserved table: two programs
    // handing over the same standard at once store it once.
    bool written = false;
    int id = 0;
    runWriting(requireQcDatabase(), standardTables(), [&](DbConnection &c) {
        written = false;
        if (standardStored(c.query, S))
            return;
        // A stored standard is left as it is whatever its limits, so they are checked
        // only for one about to be written.
        for (const QString &limit : limits) {
            if (limit.contains(kTab))
                throw platform::Error(QStringLiteral("粒度規格「%1」の規格値「%2」にタブ文字が含まれているため、"
                                                     "品質管理データベースに登録できません。")
                                          .arg(S, limit));
        }
        const QString text = StandardRangeText(limits);
        checkStandard(S, text);
        id = writeStandard(c.query, S, text);
        written = true;
    });
    if (written) {
        kikakuti = StandardRangeText(limits);
        ID = id;
    }
    return written;
}

} // namespace zv::qclink
