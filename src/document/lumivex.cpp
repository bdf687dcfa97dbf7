/*
 * Keeps a whole mixture design in memory and converts it to and from one XML file. Saving builds
 * all the bytes first, then locks the file, compares it on request with the stamp remembered from
 * the last load or save, and writes. Loading reads into a copy that replaces the document at the
 * end. The stamp ties the two together: both renew it, and a checked save relies on it to notice a
 * file changed by someone else. One visitor function and one field table serve both directions, so
 * element names and order are defined once.
 */
#include "document/lumivex.h"

#include "document/designfilerepair.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/filenames.h"
#include "platform/xmldocument.h"
#include "support/textvalues.h"
#include "support/xmlchildren.h"

#include <QFileInfo>

namespace zv::document {

namespace {

const QString kRoot = QStringLiteral("排水性混合物配合設計書");
const QString kRecord = QStringLiteral("配合データ");
const QString kCompany = QStringLiteral("会社情報");
const QString kTeionYes = QStringLiteral("採用する");
const QString kTeionNo = QStringLiteral("採用しない");

// The company details: element name and field, in file order.
struct CompanyField {
    const char16_t *element;
    // A pointer to member lets the same table row read the field when saving and assign it when
    // loading.
    QString TICompInfo::*field;
};
const CompanyField kCompanyFields[] = {
    {u"会社名", &TICompInfo::ICompName}, {u"事業所名", &TICompInfo::IJigyosyo}, {u"住所1", &TICompInfo::IAdress1},
    {u"住所2", &TICompInfo::IAdress2},   {u"電話番号", &TICompInfo::IPhone},    {u"FAX番号", &TICompInfo::IFacsimile},
};

// The master objects of a document with their elements, in file order.
template <typename Doc, typename Visit> void forEachMaster(Doc &doc, Visit visit)
{
    // Doc is deduced as const when saving and as non-const when loading, so one list serves both.
    // A master object added here is written and read without further changes, but its element name
    // must then stay the same for existing files to load.
    visit(QStringLiteral("粒度規格"), doc.RKikaku);
    visit(QStringLiteral("混合物規格"), doc.KKikaku);
    visit(QStringLiteral("プラント情報"), doc.Plant);
    visit(QStringLiteral("アスファルト"), doc.Asfalt);
    visit(QStringLiteral("改質剤"), doc.Kai);
    visit(QStringLiteral("再生添加剤"), doc.Ten);
    // Element numbers start at 1 and array indexes at 0, so Ishiko[0] is stored as "石粉1". The two
    // aggregate loops below count in the same way.
    for (size_t i = 0; i < doc.Ishiko.size(); ++i)
        visit(QStringLiteral("石粉%1").arg(i + 1), doc.Ishiko[i]);
    visit(QStringLiteral("顔料"), doc.Ganryo);
    for (size_t i = 0; i < doc.Shinkotsuzai.size(); ++i)
        visit(QStringLiteral("新骨材%1").arg(i + 1), doc.Shinkotsuzai[i]);
    for (size_t i = 0; i < doc.Recycle.size(); ++i)
        visit(QStringLiteral("再生骨材%1").arg(i + 1), doc.Recycle[i]);
}

QString dateText(platform::DateTime d)
{
    // readRoot parses this text again with SafeStrToDate, so the format has to stay one that it
    // understands.
    return platform::formatDate(QStringLiteral("yyyy/mm/dd"), d);
}

} // namespace

const MasterKind &TLumivex::Kind()
{
    static const MasterKind kind{QStringLiteral(".KGoz"), kRoot, QStringLiteral("UTF-16"),
                                 QStringLiteral("配合設計ファイル")};
    return kind;
}

void TLumivex::Clear()
{
    // The document's name, its company details and the file stamp are not touched by this method
    // and outlive a reset.
    PrintName.clear();
    MKugeki = QStringLiteral("20");
    M236mm = QStringLiteral("20");
    IChoicePrintData.clear();
    Hiduke = 0;
    Teion = false;

    RKikaku.Clear();
    KKikaku.Clear();
    Plant.Clear();
    Asfalt.Clear();
    Kai.Clear();
    for (TIshiko &i : Ishiko)
        i.Clear();
    for (TShinkotsuzai &s : Shinkotsuzai)
        s.Clear();

    // The inputs of the design steps start again; the laboratory tests, the site mix
    // tables and their settings stay (a new design gets a new document anyway).
    TIHaigoSekkei &r = IHaigosekkei;
    // A default-constructed object supplies the starting values, so each field copied from it
    // returns to what its declaration gives. The list is kept by hand: a design input added to the
    // structure starts again only if it is also added here.
    const TIHaigoSekkei empty;
    r.SaiyoMitsudoJoken = 1;
    r.ZanryuAnteidoHide = false;
    r.DareRyoikiGraphType = 0;
    r.SinTousuiryouSikenFlg = false;
    r.KotsuzaiName = empty.KotsuzaiName;
    r.KotsuzaiHaigoritsu = empty.KotsuzaiHaigoritsu;
    r.GoseiRyudo = empty.GoseiRyudo;
    r.SaiyoMitsudo = empty.SaiyoMitsudo;
    r.FByA.clear();
    r.RironSaidaiMitsudo = empty.RironSaidaiMitsudo;
    r.Mrs_SikenOndo.clear();
    r.Mrs_KongoOndo = empty.Mrs_KongoOndo;
    r.Mrs_SimeOndo = empty.Mrs_SimeOndo;
    r.Mrs_Simekatame.clear();
    r.Mrs_Sikensya.clear();
    r.Mrs_236mmTukaritu.clear();
    r.SaiyoHaigoritu = empty.SaiyoHaigoritu;
    r.SaiyoHaigorituUti = empty.SaiyoHaigorituUti;
    r.SaiyoGoseiRyudo = empty.SaiyoGoseiRyudo;
    r.SekkeiAsRyo.clear();
    r.KaisituzaiKonNyuRitu.clear();
    r.KaisituzaiHaigoRitu.clear();
    r.HotBinName = empty.HotBinName;
    r.HotBinHaigoritu = empty.HotBinHaigoritu;
    r.HotBinRyudo = empty.HotBinRyudo;
    r.HotBinGoseiRyudo = empty.HotBinGoseiRyudo;
    r.DareRyoikiKugeki = empty.DareRyoikiKugeki;
    r.DareRyoikiAs = empty.DareRyoikiAs;
    r.DareRyoikiKugekiBairitu.clear();
    r.DareRyoikiDareBairitu.clear();
    r.KetteiHaigoKugeki.clear();
    r.KetteiHaigoTuuka.clear();
    r.KetteiHaigoAs.clear();
    r.WheelTrackingSiken.clear();
    r.LabelingSiken.clear();
    r.WheelTrackingSikenKikaku.clear();
    r.WheelTrackingSikenKikakuType.clear();
    r.LabelingSikenKikaku.clear();
    r.KotuzaiHaigobikou.clear();
    r.KotuzaiHaigobikouDareJoken.clear();
    r.KantaburoSikenkekkaBikou.clear();
    r.KantaburoSikenkekka_MitudoSikenKugekiCheck.clear();
    r.SoukanzuBikou.clear();
    r.KonkyozuBikou.clear();
    r.KetteihaigoBikou.clear();
    r.SikenKekkaMatomeBikou.clear();
    r.SiyouZairyoBikou.clear();
    r.SinTousuiryou.clear();
    r.SinTousuiryouKikaku.clear();
}

bool TLumivex::writeFile(const QString &GName, bool unlessChanged) const
{
    const QString path = masterFilePath(Kind(), GName);
    // Built before the lock is taken, so the lock covers just the comparison and the write, and a
    // failure while building leaves the file alone.
    const QByteArray bytes = toBytes();
    // The check and the write are one step against other copies saving the same design.
    const platform::DataFileLock lock(path);
    if (unlessChanged) {
        // A file this document did not read is compared as if it had found none there:
        // a design of the name is not replaced unseen.
        const FileStamp now =
            QFileInfo(path).isFile() ? wholeFileStamp(path, platform::readFileBytes(path)) : FileStamp{path, {}};
        // The remembered stamp counts only for the path it was taken from. A design loaded as A
        // and saved as B is compared with an empty stamp: if B exists the two differ and nothing
        // is written, and if B does not exist both are empty and the save goes ahead.
        if (partsDiffer(m_stamp.stamp.isOf(path) ? m_stamp.stamp : FileStamp{path, {}}, now, {QString()}))
            return false;
    }
    platform::writeFileAtomically(path, bytes);
    // Renewed after the write, so a write that throws leaves the old stamp and the next check
    // still compares with what was last read or written. It is computed from the bytes in memory,
    // without reading the file back.
    m_stamp.stamp = wholeFileStamp(path, bytes);
    return true;
}

QByteArray TLumivex::toBytes() const
{
    return toXml().toBytes();
}

platform::XmlDocument TLumivex::toXml() const
{
    platform::XmlDocument doc(Kind().encoding);
    QDomElement root = support::NeedChildNode(doc.dom(), kRoot);
    // readRoot does not read this element: on loading, the name comes from the caller's argument.
    support::AddChildText(root, QStringLiteral("データ名"), fGozaiName);
    support::AddChildText(root, QStringLiteral("印刷名"), PrintName);
    support::AddChildText(root, QStringLiteral("目標空隙率"), MKugeki);
    support::AddChildText(root, QStringLiteral("目標2.36mm通過百分率"), M236mm);
    support::AddChildText(root, QStringLiteral("作成年月日"), dateText(Hiduke));
    support::AddChildText(root, QStringLiteral("低温カンタブロ"), Teion ? kTeionYes : kTeionNo);
    forEachMaster(*this, [&root](const QString &element, const MasterObject &object) {
        object.SaveToXML(platform::appendChildElement(root, element));
    });
    HaigoDataSaveToXML(platform::appendChildElement(root, kRecord));
    QDomElement company = platform::appendChildElement(root, kCompany);
    for (const CompanyField &f : kCompanyFields)
        support::AddChildText(company, QString::fromUtf16(f.element), IComInfo.*f.field);
    support::AddChildText(root, QStringLiteral("印刷選択"), IChoicePrintData);
    return doc;
}

void TLumivex::LoadGozaiName(const QString &Value)
{
    // An empty name or a missing file returns quietly with the document unchanged. Opened tests
    // the same condition beforehand and throws.
    if (Value.isEmpty() || !masterFileExists(Kind(), Value))
        return;
    const QString path = masterFilePath(Kind(), Value);
    // A legacy file is repaired in memory: a file the reader refuses stays as it was.
    std::optional<QByteArray> repaired = RepairedDesignFile(path);
    // Stays empty for a file that needs no repair, so an ordinary load takes no lock. Once filled,
    // it is held until the function returns and so covers the write at the end.
    std::optional<platform::DataFileLock> lock;
    if (repaired) {
        // It is written back: read again under the lock, so that a save of another copy of
        // the program in between is not overwritten with the old content.
        lock.emplace(path);
        // This second look may find nothing to repair if another copy wrote the file in the
        // meantime. The file is then read as it stands and not written back.
        repaired = RepairedDesignFile(path);
    }
    const QByteArray bytes = repaired ? *repaired : platform::readFileBytes(path);
    const platform::XmlDocument doc = platform::XmlDocument::fromBytes(bytes, kRoot, path);
    // Everything is read into a copy, which replaces the document only when the whole
    // file was read: a file refused half-way leaves the document as it was.
    TLumivex next = *this;
    next.readRoot(doc.documentElement(), Value);
    next.m_stamp.stamp = wholeFileStamp(path, bytes);
    // Reached only when readRoot has accepted the content. The stamp was taken from the same
    // repaired bytes, so it matches the file after this write. If the write throws, the document
    // has not been replaced yet.
    if (repaired)
        platform::writeFileAtomically(path, *repaired);
    *this = std::move(next);
}

TLumivex TLumivex::Opened(const QString &Value)
{
    if (Value.isEmpty() || !masterFileExists(Kind(), Value))
        throw platform::Error(QStringLiteral("「%1」の配合設計ファイルが見つかりません。").arg(Value));
    TLumivex fresh;
    // The load keeps a master object whose element the file lacks, so it has to start from a
    // cleared document and not from the values of some earlier design.
    fresh.Clear();
    fresh.LoadGozaiName(Value);
    return fresh;
}

void TLumivex::readRoot(const QDomElement &root, const QString &Value)
{
    fGozaiName = Value;
    PrintName = support::GetChildText(root, QStringLiteral("印刷名"));
    MKugeki = support::GetChildText(root, QStringLiteral("目標空隙率"));
    M236mm = support::GetChildText(root, QStringLiteral("目標2.36mm通過百分率"));
    Hiduke = support::SafeStrToDate(support::GetChildText(root, QStringLiteral("作成年月日")));
    // Only the exact text "採用する" gives true; a missing element or another text gives false.
    Teion = support::GetChildText(root, QStringLiteral("低温カンタブロ")) == kTeionYes;
    forEachMaster(*this, [&root](const QString &element, MasterObject &object) {
        const QDomElement e = root.firstChildElement(element);
        // An object without an element keeps what the document held before the load, whereas the
        // plain texts above are assigned in any case.
        if (!e.isNull())
            object.LoadFromXML(e);
    });
    const QDomElement record = root.firstChildElement(kRecord);
    if (!record.isNull())
        HaigoDataLoadFromXML(record);
    const QDomElement company = root.firstChildElement(kCompany);
    for (const CompanyField &f : kCompanyFields)
        IComInfo.*f.field = support::GetChildText(company, QString::fromUtf16(f.element));
    IChoicePrintData = support::GetChildText(root, QStringLiteral("印刷選択"));
}

bool TLumivex::CheckData(const QString &GN) const
{
    if (!masterFileExists(Kind(), GN))
        return false;
    // The namespace prefix selects the free function. Without it the member would be found first
    // and would call itself with a path in place of a name.
    return document::CheckData(masterFilePath(Kind(), GN));
}

void TLumivex::HaigoDataSaveToXML(QDomElement N1) const
{
    document::HaigoDataSaveToXML(IHaigosekkei, std::move(N1));
}

void TLumivex::HaigoDataLoadFromXML(const QDomElement &N1)
{
    document::HaigoDataLoadFromXML(IHaigosekkei, N1);
}

void TLumivex::MakeList(QStringList &SL) const
{
    // Replaces the caller's list; names already in it are not kept.
    SL = MakeList();
}

QStringList TLumivex::MakeList()
{
    return masterNames(Kind());
}

int TLumivex::KotsuzaiCount() const
{
    int count = 0;
    // Each comparison adds 1 for a named material and 0 for an unnamed one. Three named new
    // aggregates, one named Ishiko entry and no Ganryo give 4. Recycled aggregates are not part of
    // this count; RCheck reports on them.
    for (const TShinkotsuzai &s : Shinkotsuzai)
        count += !s.ZairyoName().isEmpty();
    for (const TIshiko &i : Ishiko)
        count += !i.ZairyoName().isEmpty();
    count += !Ganryo.ZairyoName().isEmpty();
    return count;
}

int TLumivex::ZairyoCount() const
{
    // The negation binds tighter than the plus, so each term is 0 or 1. With 4 from KotsuzaiCount,
    // a named Asfalt and a named Ten, the result is 6.
    return KotsuzaiCount() + !Asfalt.ZairyoName().isEmpty() + !Kai.ZairyoName().isEmpty() + !Ten.ZairyoName().isEmpty();
}

bool TLumivex::RCheck() const
{
    return !Recycle[0].ZairyoName().isEmpty() || !Recycle[1].ZairyoName().isEmpty();
}

} // namespace zv::document
