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

#include <algorithm>
#include <limits>
#include <vector>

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

namespace {

// The lowest value among positions 0 .. n - 1, each of which can be taken out: the
// names of a list not placed yet, by their keys.
class LowestKeys {
public:
    static constexpr qint64 kAbsent = std::numeric_limits<qint64>::max();

    explicit LowestKeys(const std::vector<qint64> &values)
    {
        while (m_leaves < qsizetype(values.size()))
            m_leaves *= 2;
        m_tree.assign(size_t(2 * m_leaves), kAbsent);
        std::copy(values.begin(), values.end(), m_tree.begin() + m_leaves);
        for (qsizetype i = m_leaves - 1; i > 0; --i)
            m_tree[size_t(i)] = std::min(m_tree[size_t(2 * i)], m_tree[size_t(2 * i + 1)]);
    }
    void remove(qsizetype position)
    {
        qsizetype i = position + m_leaves;
        m_tree[size_t(i)] = kAbsent;
        for (i /= 2; i > 0; i /= 2)
            m_tree[size_t(i)] = std::min(m_tree[size_t(2 * i)], m_tree[size_t(2 * i + 1)]);
    }
    // The first position at or after `from` whose value is below `bound`.
    std::optional<qsizetype> firstBelow(qsizetype from, qint64 bound) const
    {
        return firstBelow(1, 0, m_leaves, from, bound);
    }

private:
    std::optional<qsizetype> firstBelow(qsizetype node, qsizetype lo, qsizetype hi, qsizetype from, qint64 bound) const
    {
        if (hi <= from || m_tree[size_t(node)] >= bound)
            return std::nullopt;
        if (hi - lo == 1)
            return lo;
        const qsizetype mid = (lo + hi) / 2;
        if (const std::optional<qsizetype> left = firstBelow(2 * node, lo, mid, from, bound))
            return left;
        return firstBelow(2 * node + 1, mid, hi, from, bound);
    }

    qsizetype m_leaves = 1;
    std::vector<qint64> m_tree;
};

} // namespace

QStringList SortStandardNames(const QStringList &names)
{
    // The order is that of a selection: from each position on, every name whose key is
    // below the lowest key met so far moves to that position (a name without a key
    // counts as 65535 where it stands and is passed over elsewhere).  This leaves the
    // keys ascending, equal keys in their order and names without a key in their order
    // behind the keys below 65535.
    //
    // The same order in n log n: the names moved forward in one round and not placed
    // wait, in keys ascending, ahead of the names never moved, which keep their given
    // order; a round begins at the first waiting name (or the first of the rest), and
    // only the rest can hold a key below it.  So a round asks the rest, in its order,
    // for the next key below the lowest so far, each name joins the waiting ones at most
    // once, and the rest is searched by a tree of the lowest keys.
    constexpr qint64 kNoKey = 65535;
    const qsizetype n = names.size();
    std::vector<std::optional<int>> keys;
    std::vector<qint64> values;
    keys.reserve(size_t(n));
    values.reserve(size_t(n));
    for (const QString &name : names) {
        keys.push_back(StandardSortKey(name));
        values.push_back(keys.back() ? qint64(*keys.back()) : LowestKeys::kAbsent);
    }
    LowestKeys rest(values);
    std::vector<bool> taken(size_t(n), false);
    std::vector<qsizetype> waiting; // the next one last
    qsizetype firstOfRest = 0;
    QStringList out;
    out.reserve(n);
    while (out.size() < n) {
        qsizetype head;
        if (!waiting.empty()) {
            head = waiting.back();
            waiting.pop_back();
        } else {
            while (taken[size_t(firstOfRest)])
                ++firstOfRest;
            head = firstOfRest;
            taken[size_t(head)] = true;
            rest.remove(head);
        }
        // The names of the rest below the lowest key so far, in the order met.
        qint64 lowest = keys[size_t(head)] ? qint64(*keys[size_t(head)]) : kNoKey;
        std::vector<qsizetype> found;
        for (qsizetype from = 0; const std::optional<qsizetype> j = rest.firstBelow(from, lowest);) {
            found.push_back(*j);
            lowest = *keys[size_t(*j)];
            taken[size_t(*j)] = true;
            rest.remove(*j);
            from = *j + 1;
        }
        if (found.empty()) {
            out << names[head];
            continue;
        }
        // The last one found takes the position; the round's first name and the others
        // found wait, the one found last but one next.
        out << names[found.back()];
        waiting.push_back(head);
        waiting.insert(waiting.end(), found.begin(), found.end() - 1);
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

// Whether a standard of that name is stored; its limits text into `limits` when asked.
bool standardStored(Query &q, const QString &S, QString *limits = nullptr)
{
    q.close();
    q.clearParams();
    q.SQL = QStringList{QStringLiteral("select * from RYUDOKIKAKU where KIKAKUMEI=:A")};
    q.setText(QStringLiteral("A"), S);
    q.open();
    const bool found = !q.eof();
    if (found && limits)
        *limits = q.text(QStringLiteral("RYUDO"));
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

bool QcRyudoKikaku::PutDataIfMissing(const QString &S, const std::array<QString, 19> &limits, QString *stored)
{
    requireCp932(S, QStringLiteral("粒度規格名"));
    // The check and the write in one transaction on the reserved table: two programs
    // handing over the same standard at once store it once.
    bool written = false;
    int id = 0;
    runWriting(requireQcDatabase(), standardTables(), [&](DbConnection &c) {
        written = false;
        if (standardStored(c.query, S, stored))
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
        if (stored)
            *stored = text;
        written = true;
    });
    if (written) {
        kikakuti = StandardRangeText(limits);
        ID = id;
    }
    return written;
}

} // namespace zv::qclink
