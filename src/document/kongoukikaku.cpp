/*
 * Clears, saves and loads a mixture standard's name and three groups of seven limits, and writes
 * the default set. The two name arrays fix both the element name and the index of each limit, and
 * saving and loading pair up through them. A default goes from its row of twelve limits into the
 * member arrays and then to its file through PutData, so the name and limits must be set before
 * that call.
 */
#include "document/kongoukikaku.h"

#include "platform/error.h"
#include "platform/xmldocument.h"
#include "support/xmlchildren.h"

namespace zv::document {

namespace {

const QString kName = QStringLiteral("規格名");
const QString kLimits = QStringLiteral("規格値");
const QString kAggregates = QStringLiteral("骨材規格");
const QString kFine = QStringLiteral("細骨材");
const QString kCoarse = QStringLiteral("粗骨材");
const QString kMarshall = QStringLiteral("マーシャル試験");

// Turns a missing element into an error naming it, where Qt would return a null element that reads
// on as empty text.
QDomElement requiredChild(const QDomElement &parent, const QString &name)
{
    const QDomElement child = parent.firstChildElement(name);
    if (child.isNull())
        throw platform::Error(QStringLiteral("混合物規格に要素「%1」がありません。").arg(name));
    return child;
}

// The group is passed by value, but a QDomElement is a handle to a shared node, so the children
// added here appear in the caller's document.
void addItems(QDomElement group, const std::array<QString, 7> &names, const std::array<QString, 7> &values)
{
    for (size_t j = 0; j < names.size(); ++j)
        support::AddChildText(group, names[j], values[j]);
}

std::array<QString, 7> readItems(const QDomElement &group, const std::array<QString, 7> &names)
{
    std::array<QString, 7> values;
    for (size_t j = 0; j < names.size(); ++j)
        values[j] = support::GetChildText(group, names[j]);
    return values;
}

// One default standard: the limits the table gives; every other limit is "-".
struct DefaultStandard {
    // UTF-16 literals keep the table constant; a QString is made from them only where one is
    // needed.
    const char16_t *name;
    // fine 表乾密度, fine 安定性損失, coarse 表乾密度, coarse 吸水率, coarse 安定性損失,
    // coarse ロス減量, coarse 細長扁平石含有量, 空隙率, 飽和度, 安定度, フロー値, 残留安定度
    const char16_t *limits[12];
};

// "2.50_" has a lower bound only, "_12" an upper bound only, and "3_7" both. The columns follow
// the order given in the struct, and MakeDefaultData picks them by position, so a column moved
// here must be moved there too.
const DefaultStandard kDefaults[] = {
    {u"[01]粗粒度アスコン(20)",
     {u"2.50_", u"_12", u"2.50_", u"_3.0", u"_12", u"_30", u"-", u"3_7", u"65_85", u"4.90_", u"20_40", u"-"}},
    {u"[02]密粒度アスコン(13)",
     {u"2.50_", u"_10", u"2.60_", u"_2.5", u"_12", u"_30", u"-", u"3_6", u"70_85", u"7.35_", u"20_40", u"-"}},
    {u"[02]密粒度アスコン(20)",
     {u"2.50_", u"_10", u"2.60_", u"_2.5", u"_12", u"_30", u"-", u"3_6", u"70_85", u"7.35_", u"20_40", u"-"}},
    {u"[03]細粒度アスコン(13)",
     {u"2.55_", u"_10", u"2.50_", u"_2.5", u"_12", u"_30", u"-", u"3_10", u"-", u"3.43_", u"20_60", u"-"}},
    {u"[04]密粒度Ｇアスコン(13)",
     {u"2.50_", u"_10", u"2.60_", u"_2.5", u"_12", u"_30", u"-", u"3_7", u"65_85", u"4.90_", u"20_40", u"-"}},
    {u"[05]密粒度アスコン(13F)",
     {u"2.55_", u"_10", u"2.50_", u"_2.5", u"_12", u"_30", u"-", u"3_5", u"75_85", u"4.90_", u"20_40", u"-"}},
    {u"[05]密粒度アスコン(20F)",
     {u"2.50_", u"_10", u"2.60_", u"_2.5", u"_12", u"_30", u"-", u"3_5", u"75_85", u"4.90_", u"20_40", u"-"}},
    {u"[06]細粒度Ｇアスコン(13F)",
     {u"2.55_", u"_10", u"2.50_", u"_2.5", u"_12", u"_30", u"-", u"3_5", u"75_85", u"4.90_", u"20_40", u"-"}},
    {u"[07]細粒度アスコン(13F)",
     {u"2.55_", u"_10", u"2.50_", u"_2.5", u"_12", u"_30", u"-", u"2_5", u"75_90", u"3.43_", u"20_80", u"-"}},
    {u"[08]密粒度Ｇアスコン(13F)",
     {u"2.50_", u"_10", u"2.60_", u"_2.5", u"_12", u"_30", u"-", u"3_5", u"75_85", u"4.93_", u"20_40", u"-"}},
    {u"[09]開粒度アスコン(13)", {u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"3.43_", u"20_40", u"-"}},
    {u"[10]細密粒度Ｇアスコン(13F55)",
     {u"2.50_", u"_10", u"2.60_", u"_2.5", u"_12", u"_30", u"-", u"3_5", u"75_85", u"7.35_", u"20_40", u"-"}},
    {u"[11]排水性混合物(13)",
     {u"2.55_", u"_10", u"2.50_", u"_2.5", u"_12", u"_20", u"_10", u"-", u"-", u"3.5_", u"20_40", u"-"}},
    {u"[12]アスファルト安定処理",
     {u"2.50_", u"_12", u"2.45_", u"-", u"_22", u"_40", u"-", u"3_12", u"-", u"3.43_", u"10_40", u"75_"}},
};

} // namespace

const MasterKind &TKongouKikaku::Kind()
{
    static const MasterKind kind{QStringLiteral(".K02"), QStringLiteral("混合物規格"), QStringLiteral("UTF-16"),
                                 QStringLiteral("混合物規格ファイル")};
    return kind;
}

const std::array<QString, 7> &TKongouKikaku::aggregateItemNames()
{
    static const std::array<QString, 7> names{QStringLiteral("見掛密度"),        QStringLiteral("表乾密度"),
                                              QStringLiteral("かさ密度"),        QStringLiteral("吸水率"),
                                              QStringLiteral("安定性損失"),      QStringLiteral("ロス減量"),
                                              QStringLiteral("細長扁平石含有量")};
    return names;
}

const std::array<QString, 7> &TKongouKikaku::marshallItemNames()
{
    // These are element names: the ratio at index 5 is stored as "SbyF", while the form heads it
    // "Ｓ／Ｆ". A changed spelling would make that limit read as empty from existing files.
    static const std::array<QString, 7> names{
        QStringLiteral("実際密度"), QStringLiteral("空隙率"), QStringLiteral("飽和度"),    QStringLiteral("安定度"),
        QStringLiteral("フロー値"), QStringLiteral("SbyF"),   QStringLiteral("残留安定度")};
    return names;
}

TKongouKikaku::TKongouKikaku() : MasterObject(Kind()) {}

void TKongouKikaku::Clear()
{
    // The name is emptied as well, so a caller that goes on to write the object must assign a name
    // first.
    m_name.clear();
    for (auto &group : Kikakuti1)
        group.fill(QString());
    Kikakuti2.fill(QString());
}

void TKongouKikaku::SaveToXML(QDomElement ND) const
{
    support::AddChildText(ND, kName, m_name);
    QDomElement aggregates = platform::appendChildElement(platform::appendChildElement(ND, kLimits), kAggregates);
    addItems(platform::appendChildElement(aggregates, kFine), aggregateItemNames(), Kikakuti1[0]);
    addItems(platform::appendChildElement(aggregates, kCoarse), aggregateItemNames(), Kikakuti1[1]);
    // The Marshall group goes inside "骨材規格" beside the two aggregate groups, which is where
    // LoadFromXML looks for it.
    addItems(platform::appendChildElement(aggregates, kMarshall), marshallItemNames(), Kikakuti2);
}

void TKongouKikaku::LoadFromXML(const QDomElement &ND)
{
    // The nested call checks the outer element first, so the error names the outermost one that is
    // absent.
    const QDomElement aggregates = requiredChild(requiredChild(ND, kLimits), kAggregates);
    const QDomElement fine = requiredChild(aggregates, kFine);
    const QDomElement coarse = requiredChild(aggregates, kCoarse);
    const QDomElement marshall = requiredChild(aggregates, kMarshall);
    // Everything is read before anything is assigned, so a refused element changes nothing.
    m_name = support::GetChildText(ND, kName);
    Kikakuti1[0] = readItems(fine, aggregateItemNames());
    Kikakuti1[1] = readItems(coarse, aggregateItemNames());
    Kikakuti2 = readItems(marshall, marshallItemNames());
}

QStringList TKongouKikaku::DefaultNames()
{
    // "[00]標準" has no row in the table and is put in front by hand, as MakeDefaultData also writes
    // it separately.
    QStringList names{QStringLiteral("[00]標準")};
    for (const DefaultStandard &d : kDefaults)
        names << QString::fromUtf16(d.name);
    return names;
}

void TKongouKikaku::MakeDefaultData(bool keepExisting)
{
    Clear();
    // "[00]標準" is written with the limits Clear left empty, not with "-". The name is assigned
    // rather than set through setKikakumei, which would load an existing file and bring its old
    // limits back.
    assignName(QStringLiteral("[00]標準"));
    if (!(keepExisting && masterFileExists(Kind(), name())))
        PutData();
    for (const DefaultStandard &d : kDefaults) {
        // The test comes before any assignment, so a skipped standard leaves the object untouched.
        // It ends up holding the last standard written, or the empty "[00]標準" when every file was
        // already there.
        if (keepExisting && masterFileExists(Kind(), QString::fromUtf16(d.name)))
            continue;
        const auto limit = [&](int k) { return QString::fromUtf16(d.limits[k]); };
        const QString dash = QStringLiteral("-");
        assignName(QString::fromUtf16(d.name));
        // The twelve limits are spread over twenty-one places and the rest get "-". For
        // "[12]アスファルト安定処理", limit(1) "_12" becomes the fine "安定性損失", limit(4) "_22" the coarse
        // one, and limit(11) "75_" the "残留安定度".
        Kikakuti1[0] = {dash, limit(0), dash, dash, limit(1), dash, dash};
        Kikakuti1[1] = {dash, limit(2), dash, limit(3), limit(4), limit(5), limit(6)};
        Kikakuti2 = {dash, limit(7), limit(8), limit(9), limit(10), dash, limit(11)};
        PutData();
    }
}

} // namespace zv::document
