/*
 * Hands materials and standards read from the sibling mix-design database to the program as its
 * own import records. Each list or read method wraps its work in fromHaigo, which checks that the
 * database can be found, runs the read and rewords database errors. Materials also pass through a
 * converter that copies the decoded record field by field. The object holds only the picker;
 * settings and connections are worked out anew for each call.
 */
#include "qclink/haigoimportsource.h"

#include "qclink/dblocation.h"

#include "platform/error.h"
#include "qclink/fbclient.h"
#include "qclink/haigodatabase.h"
#include "support/usersettings.h"

#include <QFileInfo>

#include <utility>

namespace zv::qclink {

namespace {

// The fields a record of the program shares with every material record of the sibling
// database but the new aggregates: name for printing, origin, supplier and test date.
template <class Record, class Source> void copyCommonFields(Record &r, const Source &d)
{
    // The test date comes from the Data part and the rest from Kikaku, so Source needs both as
    // plain members. New aggregates hold Data as an array and cannot use this template.
    r.PrintName = d.Kikaku.PrintName;
    r.Santi = d.Kikaku.Santi;
    r.Nonyusya = d.Kikaku.Nonyusya;
    r.Hiduke = d.Data.Hiduke;
}

} // namespace

document::BinderRecord toBinder(const TAllData &d)
{
    document::BinderRecord r;
    r.AsfaltName = d.Kikaku.AsfaltName;
    copyCommonFields(r, d);
    r.Kikakuti = d.Kikaku.Kikakuti;
    r.Sikenti = d.Data.Sikenti;
    return r;
}

document::ModifierRecord toModifier(const TKaiAllData &d)
{
    document::ModifierRecord r;
    r.kaisituName = d.Kikaku.kaisituName;
    copyCommonFields(r, d);
    r.Kikakuti = d.Kikaku.Kikakuti;
    r.Sikenti = d.Data.Sikenti;
    return r;
}

document::AdditiveRecord toAdditive(const TTenAllData &d)
{
    document::AdditiveRecord r;
    r.TenkaName = d.Kikaku.TenkaName;
    copyCommonFields(r, d);
    r.Kikakuti = d.Kikaku.Kikakuti;
    r.Sikenti = d.Data.Sikenti;
    return r;
}

document::StonePowderRecord toStonePowder(const TShikoAllData &d)
{
    document::StonePowderRecord r;
    r.ISikoName = d.Kikaku.ISikoName;
    copyCommonFields(r, d);
    r.Kikakuti = d.Kikaku.Kikakuti;
    // Both source parts call their gradation Ryudo; the target keeps them apart, the one from
    // Kikaku here and the tested one in SikenRyudo.
    r.KikakuRyudo = d.Kikaku.Ryudo;
    r.Sikenti = d.Data.Sikenti;
    r.SikenRyudo = d.Data.Ryudo;
    return r;
}

document::PigmentRecord toPigment(const TGanAllData &d)
{
    document::PigmentRecord r;
    r.GanryoName = d.Kikaku.GanryoName;
    copyCommonFields(r, d);
    r.Kikakuti = d.Kikaku.kikakuti;
    r.KikakuRyudo = d.Kikaku.Ryudo;
    r.Sikenti = d.Data.Sikenti;
    r.SikenRyudo = d.Data.Ryudo;
    return r;
}

static document::NewAggregateRecord::TestBlock toTestBlock(const TISinkotuzaiData &d)
{
    document::NewAggregateRecord::TestBlock b;
    b.Hiduke = d.Hiduke;
    b.Ryudo = d.Ryudo;
    b.Sikenti = d.Sikenti;
    return b;
}

document::NewAggregateRecord toNewAggregate(const TDataAll &d)
{
    document::NewAggregateRecord r;
    r.SinkotuName = d.Kikaku.SinkotuName;
    r.PrintName = d.Kikaku.PrintName;
    r.Santi = d.Kikaku.Santi;
    r.Nonyusya = d.Kikaku.Nonyusya;
    r.RKName = d.Kikaku.RKName;
    r.Ryudo = d.Kikaku.Ryudo;
    r.kubun = d.Kikaku.kubun;
    // Each block carries its own test date, so the record itself gets none. The order matters:
    // entry 0 fills ISinkotuData and entry 1 ISinkotuData2.
    r.ISinkotuData = toTestBlock(d.Data[0]);
    r.ISinkotuData2 = toTestBlock(d.Data[1]);
    return r;
}

QString requireHaigoDatabase()
{
    const QString path = support::GetHaigoDBFileName();
    // Tested first, since an empty path would otherwise be reported below as a missing file with
    // no name.
    if (path.isEmpty())
        throw platform::Error(QStringLiteral("配合設計47のデータの保存先が設定されていません。"));
    // A file on a database server is looked for by the server when it is attached.
    if (!isServerPath(path) && !QFileInfo(path).isFile())
        throw platform::Error(QStringLiteral("配合設計47のデータベース「%1」が見つかりません。").arg(path));
    return path;
}

namespace {

// What the sibling database gives, with a database error told in Japanese: the reason
// an entry is skipped reaches the user in the import's closing message.
template <class Read> auto fromHaigo(Read read) -> decltype(read())
{
    // Outside the try, so its messages arrive unchanged. The returned path is dropped because the
    // read works out the path again itself.
    requireHaigoDatabase();
    try {
        return read();
    } catch (const DatabaseError &e) {
        // Only the first line of the database's message is kept: "a\nb" is shown as "a". Other
        // errors, such as an unreadable date, pass through as they are.
        throw platform::Error(QStringLiteral("配合設計47のデータベースを読み込めませんでした（%1）。")
                                  .arg(e.message().section(QLatin1Char('\n'), 0, 0)));
    }
}

} // namespace

HaigoImportSource::HaigoImportSource(EntryPicker picker) : m_picker(std::move(picker)) {}

std::optional<QStringList> HaigoImportSource::pickEntries(const QStringList &entries)
{
    // Calling an empty std::function would throw, so a missing picker counts as one that was
    // closed.
    if (!m_picker)
        return std::nullopt;
    return m_picker(entries);
}

QStringList HaigoImportSource::RKMakeList()
{
    // The qclink:: is needed in the list methods: the bare name would find this member and call
    // itself without end.
    return fromHaigo([&] { return qclink::RKMakeList(); });
}

QStringList HaigoImportSource::KKMakeList()
{
    return fromHaigo([&] { return qclink::KKMakeList(); });
}

document::GradationStandardRecord HaigoImportSource::readGradationStandard(const QString &name)
{
    return fromHaigo([&] { return ReadRyudoKikakuData(name); });
}

document::MixtureStandardRecord HaigoImportSource::readMixtureStandard(const QString &name)
{
    return fromHaigo([&] { return ReadKongouKikakuData(name); });
}

QStringList HaigoImportSource::ASMakeList()
{
    return fromHaigo([&] { return qclink::ASMakeList(); });
}

QStringList HaigoImportSource::KaiMakeList()
{
    return fromHaigo([&] { return qclink::KaiMakeList(); });
}

QStringList HaigoImportSource::SaitenMakeList()
{
    return fromHaigo([&] { return qclink::SaitenMakeList(); });
}

QStringList HaigoImportSource::IShikoMakeList()
{
    return fromHaigo([&] { return qclink::IShikoMakeList(); });
}

QStringList HaigoImportSource::GanryoMakeList()
{
    return fromHaigo([&] { return qclink::GanryoMakeList(); });
}

QStringList HaigoImportSource::KotsuzaiMakeList(int kubun)
{
    return fromHaigo([&] { return qclink::KotsuzaiMakeList(kubun); });
}

document::BinderRecord HaigoImportSource::readBinder(const QString &name, const QString &date)
{
    // The conversion runs inside the guarded call too. An unknown name raises no error but yields
    // an empty record.
    return fromHaigo([&] { return toBinder(ReadAsfaltData(name, date)); });
}

document::ModifierRecord HaigoImportSource::readModifier(const QString &name, const QString &date)
{
    return fromHaigo([&] { return toModifier(ReadKaisituzaiData(name, date)); });
}

document::AdditiveRecord HaigoImportSource::readAdditive(const QString &name, const QString &date)
{
    return fromHaigo([&] { return toAdditive(ReadTenkazaiData(name, date)); });
}

document::StonePowderRecord HaigoImportSource::readStonePowder(const QString &name, const QString &date)
{
    return fromHaigo([&] { return toStonePowder(ReadIsikoData(name, date)); });
}

document::PigmentRecord HaigoImportSource::readPigment(const QString &name, const QString &date)
{
    return fromHaigo([&] { return toPigment(ReadGanryoData(name, date)); });
}

document::NewAggregateRecord HaigoImportSource::readNewAggregate(const QString &name, const QString &date, int kubun)
{
    // kubun narrows only the search on the given day. When that finds no row, the latest row of
    // the name is taken whatever its kind, so the record's kubun can differ from the one asked
    // for.
    return fromHaigo([&] { return toNewAggregate(ReadSinkotuzaiData(name, date, kubun)); });
}

} // namespace zv::qclink
