// Writes the seed corpora of the fuzz targets with the program's own writers:
//     fuzz_makeseeds <folder>       (e.g. fuzz/corpus)
// Each target gets a few small files in <folder>/<target>/.  The program never writes
// "Plant.Dat" (it only converts it), so its seeds are laid out field by field.
#include "fuzzdesign.h"
#include "fuzzenv.h"

#include "document/asfalt.h"
#include "document/ganryo.h"
#include "document/ishiko.h"
#include "document/kaishitsuzai.h"
#include "document/kongoukikaku.h"
#include "document/plant.h"
#include "document/recycle.h"
#include "document/ryudokikaku.h"
#include "document/shimei.h"
#include "document/shinkotsuzai.h"
#include "document/tenkazai.h"
#include "labtests/simfiles.h"
#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/settings.h"
#include "qclink/haigorecords.h"
#include "qclink/packedfields.h"
#include "qclink/qcgozaidef.h"
#include "qclink/qcstdplant.h"
#include "support/usersettings.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>

#include <cstdio>
#include <utility>

using namespace zv;

namespace {

QString g_out;

void seed(const QString &target, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(g_out + QLatin1Char('/') + target);
    if (!fuzz::writeFile(g_out + QLatin1Char('/') + target + QLatin1Char('/') + name, bytes)) {
        std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(target), qPrintable(name));
        std::exit(1);
    }
}

platform::DateTime day(int y, int m, int d)
{
    return platform::dateTimeOf(QDate(y, m, d));
}

// The file an object wrote, as a seed of its target.
void seedMaster(const QString &target, const document::MasterObject &object, const QString &seedName)
{
    object.PutData();
    seed(target, seedName, fuzz::readFile(object.filePath()));
}

// A material with its header and two dated sets.
template <class Material> void seedMaterial(const QString &target, const std::function<void(Material &, int)> &fill)
{
    Material m;
    m.assignName(QStringLiteral("検体"));
    m.PrintName = QStringLiteral("印刷用");
    m.Sanchi = QStringLiteral("産地");
    m.Nonyusya = QStringLiteral("納入者");
    m.Hiduke = day(2024, 4, 1);
    fill(m, 0);
    m.PutData();
    m.Hiduke = day(2025, 1, 15);
    fill(m, 1);
    seedMaster(target, m, QStringLiteral("two-sets"));
}

// The text of a design file the program wrote (UTF-16 little endian with a byte-order
// mark) and back.
QString utf16Text(const QByteArray &file)
{
    return QString(reinterpret_cast<const QChar *>(file.constData() + 2), (file.size() - 2) / 2);
}

QByteArray utf16File(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

// A design file written whole runs to 300 KB, mostly the laboratory test groups.  A
// group the file lacks keeps what the design held, so the seeds leave out all of them
// but `keep`, which keeps them small.
QString withoutTestGroups(const QString &text, const QStringList &keep = {})
{
    static const char *const groups[] = {"マーシャル試験",  "ダレ試験1",       "ダレ試験2",       "ダレ試験3",
                                         "カンタブロ試験1", "カンタブロ試験2", "カンタブロ試験3", "低温カンタブロ試験",
                                         "密度試験",        "現場配合表",      "最終現場配合表"};
    // Only inside the design record: the mixture standard has a "マーシャル試験" of its own.
    const qsizetype record = text.indexOf(QStringLiteral("<配合データ>"));
    QString head = text.left(record);
    QString rest = text.mid(record);
    for (const char *g : groups) {
        const QString name = QString::fromUtf8(g);
        if (keep.contains(name))
            continue;
        const QRegularExpression element(QStringLiteral("\\r?\\n[ \\t]*<%1>.*</%1>").arg(name),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::InvertedGreedinessOption);
        rest.remove(element);
    }
    return head + rest;
}

// Full-width Latin letters and digits in the element names, as an older version wrote
// them (the repair step puts them back).
QString fullWidthNames(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("</?[^>!?]+>"));
    QString out;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &m : tag.globalMatch(text)) {
        out += text.mid(last, m.capturedStart() - last);
        QString t = m.captured();
        for (QChar &c : t) {
            if (c.isDigit() && c.unicode() < 128)
                c = QChar(0xFF10 + (c.unicode() - u'0'));
            else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(0xFF21 + (c.unicode() - u'A'));
            else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(0xFF41 + (c.unicode() - u'a'));
        }
        out += t;
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

void designSeeds()
{
    document::TLumivex doc = fuzz::sheetDesign();
    doc.PrintName = QStringLiteral("排水性混合物");
    doc.Hiduke = day(2024, 4, 1);
    doc.MKugeki = QStringLiteral("20");
    doc.M236mm = QStringLiteral("15");
    doc.Asfalt.assignName(QStringLiteral("ストアス"));
    doc.Asfalt.Hiduke = day(2024, 4, 1);
    doc.Plant.assignName(QStringLiteral("第一プラント"));
    doc.PutData(QStringLiteral("設計"));
    const QString saved = utf16Text(fuzz::readFile(fuzz::dataFile(QStringLiteral("設計.KGoz"))));
    const QString head = withoutTestGroups(saved);
    seed(QStringLiteral("design"), QStringLiteral("saved"), utf16File(head));
    seed(QStringLiteral("design"), QStringLiteral("legacy-full-width-names"), utf16File(fullWidthNames(head)));
    seed(QStringLiteral("design"), QStringLiteral("saved-drain-down-and-marshall"),
         utf16File(withoutTestGroups(saved, {QStringLiteral("ダレ試験1"), QStringLiteral("マーシャル試験")})));
}

void masterSeeds()
{
    {
        document::TShimei s;
        s.assignName(QStringLiteral("試験者一"));
        s.Furigana = QStringLiteral("しけんしゃいち");
        seedMaster(QStringLiteral("master_shimei"), s, QStringLiteral("tester"));
    }
    {
        document::TRyudoKikaku k;
        k.assignName(QStringLiteral("[01]開粒度"));
        for (size_t i = 0; i < k.Kikakuchi.size(); ++i)
            k.Kikakuchi[i] = i % 3 == 0 ? QString() : QStringLiteral("%1-%2").arg(i * 5).arg(i * 5 + 10);
        seedMaster(QStringLiteral("master_ryudokikaku"), k, QStringLiteral("standard-cp932"));
    }
    {
        document::TKongouKikaku k;
        k.assignName(QStringLiteral("[01]排水性"));
        for (auto &row : k.Kikakuti1)
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = QStringLiteral("%1以上").arg(i + 1);
        for (size_t i = 0; i < k.Kikakuti2.size(); ++i)
            k.Kikakuti2[i] = QStringLiteral("%1.0").arg(i);
        seedMaster(QStringLiteral("master_kongoukikaku"), k, QStringLiteral("standard"));
    }
    {
        document::TPlant p;
        p.assignName(QStringLiteral("第一プラント"));
        p.Batch = QStringLiteral("1500");
        p.Rikikei = QStringLiteral("0.98");
        p.SyokiKeiryo = 2;
        p.Hyojun = true;
        for (size_t k = 0; k < 6; ++k) {
            p.BinName[0][k] = QStringLiteral("ビン%1").arg(k + 1);
            p.BinName[1][k] = QStringLiteral("%1-%2").arg(k).arg(k + 5);
        }
        seedMaster(QStringLiteral("master_plant"), p, QStringLiteral("standard-plant"));
    }
    seedMaterial<document::TAsfalt>(QStringLiteral("master_asfalt"), [](document::TAsfalt &a, int set) {
        for (size_t i = 0; i < a.Kikakuchi.size(); ++i) {
            a.Kikakuchi[i] = QStringLiteral("%1以上").arg(i);
            a.Shikenchi[0][i] = QStringLiteral("%1.%2").arg(i).arg(set);
            a.Shikenchi[1][i] = QStringLiteral("%1.5").arg(i);
        }
    });
    const auto header = [](auto &, int) {};
    seedMaterial<document::TKaishitsuzai>(QStringLiteral("master_kaishitsuzai"), header);
    seedMaterial<document::TTenkazai>(QStringLiteral("master_tenkazai"), header);
    seedMaterial<document::TIshiko>(QStringLiteral("master_ishiko"), header);
    seedMaterial<document::TGanryo>(QStringLiteral("master_ganryo"), header);
    seedMaterial<document::TShinkotsuzai>(QStringLiteral("master_shinkotsuzai"),
                                          [](document::TShinkotsuzai &s, int set) {
                                              s.RKName = QStringLiteral("[00]標準");
                                              for (size_t i = 0; i < s.Shikenchi.size(); ++i)
                                                  s.Shikenchi[i] = QStringLiteral("2.%1%2").arg(i).arg(set);
                                          });
    seedMaterial<document::TRecycle>(QStringLiteral("master_recycle"), [](document::TRecycle &r, int set) {
        for (size_t i = 0; i < r.Kikakuchi.size(); ++i) {
            r.Kikakuchi[i] = QStringLiteral("%1以下").arg(i + 1);
            r.Shikenchi[i] = QStringLiteral("0.%1%2").arg(i).arg(set);
        }
    });
}

void simulationSeeds()
{
    QStringList lines(labtests::SimDataLineCount);
    lines[18] = QStringLiteral("1.0");
    lines[19] = QStringLiteral("1050_1040");
    lines[42 + 4] = QStringLiteral("4.0_5.0");
    lines[82] = QStringLiteral("cantabro");
    lines[142] = QStringLiteral("90_100");
    lines[250] = QStringLiteral("5.0_5.1");
    lines[301 + 1] = QStringLiteral("9");
    labtests::WriteSimDataFile(QStringLiteral("範囲"), lines);
    seed(QStringLiteral("simrange"), QStringLiteral("ranges"),
         fuzz::readFile(labtests::SimDataFilePath(QStringLiteral("範囲"))));
    labtests::CheckSimDataFile(QStringLiteral("空"));
    seed(QStringLiteral("simrange"), QStringLiteral("new"),
         fuzz::readFile(labtests::SimDataFilePath(QStringLiteral("空"))));

    labtests::WriteSimDataFile2(QStringLiteral("目標"), labtests::InitialSimData2());
    seed(QStringLiteral("simtarget"), QStringLiteral("initial"),
         fuzz::readFile(labtests::SimDataFilePath2(QStringLiteral("目標"))));
}

void settingsSeeds()
{
    support::WriteRegString(QStringLiteral("HaigoDataPath47"), QStringLiteral("/srv/配合/"));
    support::WriteRegString(QStringLiteral("LicName"), QStringLiteral("株式会社 試験\\所"));
    support::WriteRegString(QStringLiteral("LicAddress"), QStringLiteral("一行目\r\n二行目\t="));
    support::WriteRegString(QStringLiteral("GraphColor"), QStringLiteral("255"));
    support::WriteRegString(QStringLiteral("KagamiHoukokusya"), QStringLiteral("True"));
    support::WriteRegString(QStringLiteral("SeirekiHyouki"), QStringLiteral("1"));
    support::WriteRegString(QStringLiteral("[odd=name"), QStringLiteral("value"));
    seed(QStringLiteral("settings"), QStringLiteral("values"), fuzz::readFile(fuzz::settingsFile()));
}

// One record of "Plant.Dat": texts as a length byte and their code page 932 bytes,
// integers 32-bit little endian.
QByteArray legacyPlant(const QString &name, int hyojun, int first)
{
    QByteArray r(document::TPlant::TIPlant::RecordSize, '\0');
    const auto put = [&](int offset, const QString &text) {
        const QByteArray bytes = platform::encodeCp932(text);
        r[offset] = char(bytes.size());
        r.replace(offset + 1, bytes.size(), bytes);
    };
    put(0, name);
    put(33, QStringLiteral("1500"));
    put(42, QStringLiteral("0.98"));
    qToLittleEndian<qint32>(first, r.data() + 51);
    for (int k = 0; k < 6; ++k) {
        put(55 + k * 13, QStringLiteral("ビン%1").arg(k + 1));
        put(55 + (6 + k) * 13, QStringLiteral("%1-%2").arg(k).arg(k + 5));
    }
    qToLittleEndian<qint32>(hyojun, r.data() + 211);
    return r;
}

void plantDatSeeds()
{
    seed(QStringLiteral("plantdat"), QStringLiteral("two-plants"),
         legacyPlant(QStringLiteral("P1"), 0, 1) + legacyPlant(QStringLiteral("第二プラント"), 1, 2));
}

void packedSeeds()
{
    const struct {
        int kind;
        qsizetype size;
        QString name;
        bool dated; // the record starts with its standard part, the date follows it
        qsizetype dateOffset;
    } records[] = {
        {0, qclink::kAsfaltRecordSize, QStringLiteral("binder"), true, 0},
        {1, qclink::kKaisituzaiRecordSize, QStringLiteral("modifier"), true, 251},
        {2, qclink::kTenkazaiRecordSize, QStringLiteral("additive"), true, 217},
        {3, qclink::kIsikoRecordSize, QStringLiteral("stone-powder"), true, 439},
        {4, qclink::kGanryoRecordSize, QStringLiteral("pigment"), true, 388},
        {5, qclink::kSinkotuzaiRecordSize, QStringLiteral("new-aggregate"), true, 340},
        {6, qclink::kRyudoKikakuRecordSize, QStringLiteral("gradation-standard"), false, 0},
        {7, qclink::kKongouKikakuRecordSize, QStringLiteral("mixture-standard"), false, 0},
    };
    for (const auto &r : records) {
        QByteArray record(r.size, '\0');
        // The binder keeps its name at 522, every other record at 0.
        const qsizetype nameAt = r.kind == 0 ? 522 : 0;
        qclink::putPackedText(record, nameAt, 32, platform::encodeCp932(QStringLiteral("検体")));
        qclink::putPackedText(record, nameAt + 33, 32, platform::encodeCp932(QStringLiteral("印刷名")));
        if (r.dated)
            qclink::putPackedDate(record, r.dateOffset, day(2024, 4, 1));
        const qsizetype values = r.kind == 0 ? 12 : r.kind >= 6 ? 33 : 132;
        for (int i = 0; i < 3; ++i)
            qclink::putPackedText(record, values + 17 * i, 16, QByteArray::number(i + 1) + ".5");
        seed(QStringLiteral("packed"), r.name, QByteArray(1, char(r.kind)) + record);
    }
    qclink::TGouzaiD mix;
    mix.GozaiName = QStringLiteral("排水性13");
    mix.PrintName = QStringLiteral("排水性混合物");
    mix.Ruiseki = QStringLiteral("cbUnChecked");
    mix.HotBin[0][0] = QStringLiteral("ビン1");
    mix.FKikaku[0] = QStringLiteral("100");
    mix.KTukikatame = QStringLiteral("50");
    seed(QStringLiteral("packed"), QStringLiteral("mix"), QByteArray(1, char(8)) + qclink::packGouzaiD(mix));
    qclink::PackedWriter plant(qclink::kPlantRecordSize);
    plant.text(QStringLiteral("第一"), 32);
    plant.text(QStringLiteral("1500"), 32);
    plant.text(QStringLiteral("0.98"), 32);
    plant.text(QStringLiteral("0"), 32);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 6; ++k)
            plant.text(QStringLiteral("B%1").arg(k), 12);
    plant.text(QStringLiteral("cbChecked"), 32);
    seed(QStringLiteral("packed"), QStringLiteral("qc-plant"), QByteArray(1, char(9)) + plant.bytes());
}

// The company target: a "PLANT.XML" with its texts and a small logo, and a logo file of
// its own (the first byte chooses which the rest is).
QByteArray pictureBytes(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// A 2 x 2 GIF of one colour (Qt reads GIF but does not write it), laid out by hand: the
// header, the screen with a palette of two colours, one image whose 3-bit LZW codes are
// clear, 0, 0, clear, 0, 0, end.
QByteArray gifBytes()
{
    static const unsigned char gif[] = {'G',  'I', 'F',  '8',  '9',  'a', 2,   0, 2, 0, 0x80, 0, 0, // screen
                                        200,  40,  40,   255,  255,  255,                           // palette
                                        0x2C, 0,   0,    0,    0,    2,   0,   2, 0, 0,             // image
                                        2,    3,   0x04, 0x08, 0x14, 0,   0x3B};                    // codes, end
    const QByteArray bytes(reinterpret_cast<const char *>(gif), sizeof gif);
    if (QImage::fromData(bytes, "GIF").size() != QSize(2, 2)) {
        std::fprintf(stderr, "the GIF seed does not read\n");
        std::exit(1);
    }
    return bytes;
}

void companySeeds()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    const QByteArray bmp = pictureBytes(picture, "BMP");
    const auto plantXml = [](const QByteArray &logo) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<プラント>"
                              "<会社名>工場会社</会社名><事業所名>北工場</事業所名><住所1>住所一</住所1>"
                              "<住所2>住所二</住所2><電話>03-1111-2222</電話><FAX>03-1111-3333</FAX>"
                              "<画像>%1</画像></プラント>\n")
            .arg(QString::fromLatin1(logo.toBase64()))
            .toUtf8();
    };
    seed(QStringLiteral("company"), QStringLiteral("plant-xml"), QByteArray(1, '\0') + plantXml(bmp));
    seed(QStringLiteral("company"), QStringLiteral("logo-file"), QByteArray(1, '\1') + bmp);
    // Logo files of the other kinds, named by their kind (the byte's bits 1 and 2).
    seed(QStringLiteral("company"), QStringLiteral("logo-png"), QByteArray(1, '\3') + pictureBytes(picture, "PNG"));
    seed(QStringLiteral("company"), QStringLiteral("logo-jpeg"), QByteArray(1, '\5') + pictureBytes(picture, "JPEG"));
    seed(QStringLiteral("company"), QStringLiteral("logo-gif"), QByteArray(1, '\7') + gifBytes());
    seed(QStringLiteral("company"), QStringLiteral("plant-xml-png"),
         QByteArray(1, '\0') + plantXml(pictureBytes(picture, "PNG")));
}

} // namespace

// Texts for both XML readers (UTF-8): a material file as the program writes it (the
// binder of masterSeeds, which runs first), and the forms only other writers use.
void xmlReaderSeeds()
{
    const QByteArray binder = fuzz::readFile(g_out + QStringLiteral("/master_asfalt/two-sets"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(binder.constData() + 2), (binder.size() - 2) / 2);
    seed(QStringLiteral("xmlreaders"), QStringLiteral("material"), text.toUtf8());
    const std::pair<const char *, const char *> texts[] = {
        {"mixed", "<a>one<b/>  <c x=\"1\" y='&lt;&#9;'/>two<![CDATA[ <z> ]]><!-- c --></a>"},
        {"references", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<r>\r\n"
                       "  <t>&amp;&lt;&gt;&quot;&apos;&#13;&#x20BB7;</t>\r\n  <u> </u>\r\n</r>\r\n"},
        {"sets", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<m>\r\n  <s>\r\n    <d>2020/01/01</d>\r\n"
                 "    <v>1</v>\r\n  </s>\r\n  <s><d>2</d></s>\r\n  <s>\r\n    <d>3</d>\r\n    <g>\r\n"
                 "      <k>x&amp;y</k>\r\n    </g>\r\n    <e/>\r\n  </s>\r\n  <h>head</h>\r\n</m>\r\n"},
        {"doctype", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;<?pi data?></a>"},
        {"lineends", "<a>\r\n  <b>x\r\ny\rz</b>\n\t<c a=\"1\r\n2\t3\"/>\r</a>"},
        {"comments", "<!-- before --><a><!----><b>t</b><!-- x - y --></a><!-- after -->\r\n"},
        // References to the characters decoders treat apart: U+FEFF (a byte-order mark
        // at the start of a text), U+FFFD, U+0085 and U+2028/2029 (line ends elsewhere),
        // non-characters XML allows, controls that are whitespace; written in each
        // encoding, and by code page 932 as references where it lacks the character.
        {"bom-reference", "<doc>&#65279;x</doc>"},
        {"unusual-references",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<r>\r\n  <v>&#65279;</v>\r\n"
         "  <w> &#xFEFF; <x/></w>\r\n  <t>&#xFFFD;&#x85;&#x2028;&#x2029;&#x1F600;&#x10FFFF;&#xFDD0;&#x7F;&#x9F;</t>\r\n"
         "  <a b=\"&#65279;\" c=\" &#13;&#9;&#10; x\ty\r\nz \" d=\"&#x1F600;&#xFFFD;\"/>\r\n</r>\r\n"},
        {"shiftjis-references", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<r>\r\n  <v>&#65279;</v>\r\n"
                                "  <w>&#65279;<!--c--> </w>\r\n  <x> &#xFEFF; <y/></x>\r\n"
                                "  <t>&#x1F600;&#xFFFD;&#x85;&#x2028;&#x301C;&#xA5;&#xE000;&#13;&#9;</t>\r\n"
                                "  <a b=\"&#65279;&#x1F600;\" c=\"&#13;&#9;&#10;\t\r\n\"/>\r\n</r>\r\n"},
        {"utf8-references", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n  <v>&#65279;</v>\r\n"
                            "  <t>&#xFEFF;x&#xFFFD;&#x2029;&#x10FFFF;</t>\r\n  <a b=\" &#xFEFF; \"/>\r\n</r>\r\n"},
        {"unusual-literals", "<r a=\"\xEF\xBB\xBF\xC2\x85\t\r\n\xE2\x80\xA8\"><v>\xEF\xBB\xBF</v>"
                             "<t>x\xEF\xBB\xBF\xC2\x85\xE2\x80\xA8\xE2\x80\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD</t></r>"},
        // References to no character XML holds: refused by both readers.
        {"surrogate-reference", "<r><v>&#xD800;</v></r>"},
        {"surrogate-pair-references", "<r a=\"&#xD83D;&#xDE00;\"/>"},
        {"nonchar-reference", "<r>&#xFFFE;</r>"},
    };
    for (const auto &[name, xml] : texts)
        seed(QStringLiteral("xmlreaders"), QString::fromLatin1(name), QByteArray(xml));

    // An element with many attributes, set in another order than their names': written
    // in one order whatever the hash that holds them.
    QByteArray attributes = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<r>\r\n  <e";
    for (int i = 40; i > 0; --i)
        attributes += " a" + QByteArray::number(i * 7 % 41) + "=\"" + QByteArray::number(i) + "\"";
    attributes += "/>\r\n</r>\r\n";
    seed(QStringLiteral("xmlreaders"), QStringLiteral("attributes"), attributes);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath(); // before the data folder becomes current
    fuzz::beginInput();
    designSeeds();
    masterSeeds();
    xmlReaderSeeds();
    simulationSeeds();
    settingsSeeds();
    plantDatSeeds();
    packedSeeds();
    companySeeds();
    return 0;
}
