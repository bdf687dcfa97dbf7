/*
 * Reads and writes a plant's data as a .K03 XML file, finds the plant marked as standard, and
 * converts an older binary file of fixed-size records when the data folder has no .K03 file. One
 * private writer serves both names a plant can carry: m_name for ordinary saves, PName for
 * converted records. GetDefaultPlant ties the parts together: it searches the existing files, or
 * converts the old ones first and then searches the result. The searches load each candidate into
 * the object itself, so they overwrite its fields.
 */
#include "document/plant.h"

#include "document/datapath.h"
#include "platform/codepage.h"
#include "platform/datafiles.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/filenames.h"
#include "platform/xmldocument.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"
#include "support/xmlchildren.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <limits>

namespace zv::document {

namespace {

// Element names shared by fill and LoadFromXML; a changed text would no longer match the elements
// in files already saved.
const QString kName = QStringLiteral("プラント名");
const QString kBatch = QStringLiteral("バッチ計量値");
const QString kRikikei = QStringLiteral("力計係数");
const QString kFirst = QStringLiteral("初期計量");
const QString kBin = QStringLiteral("ビン名");
const QString kRange = QStringLiteral("粒度範囲");
const QString kStandard = QStringLiteral("標準プラント");

// Stations count from 0 in the arrays and from 1 in the file: k = 0 gives 計量1, k = 5 gives 計量6.
QString stationElement(int k)
{
    return QStringLiteral("計量%1").arg(k + 1);
}

// A length-prefixed text of the legacy record: the length byte at `offset`, then up to
// `capacity` bytes.
QString shortString(const QByteArray &record, int offset, int capacity)
{
    // The length byte can claim up to 255, so it is capped at the field's capacity to keep the
    // read from running into the next field.
    const int length = std::min<int>(quint8(record[offset]), capacity);
    return platform::decodeCp932(QByteArrayView(record).sliced(offset + 1, length));
}

// The offsets used here (51 and 211) are not multiples of four; qFromLittleEndian accepts an
// unaligned address and gives the same value on any host byte order.
qint32 int32At(const QByteArray &record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

// The whole part of a lenient number, 0 when it does not fit an integer.
int wholePart(double value)
{
    // The bounds are those of the truncated result: 2147483647.9 still gives 2147483647, while
    // 2147483648.0 gives 0. NaN and infinities are caught first, since converting them to int is
    // undefined.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return 0;
    return int(std::trunc(value));
}

} // namespace

// Each text takes its capacity plus one length byte, so the 32-byte name fills bytes 0 to 32 and
// the next field starts at 33. The caller must pass a full record, as the size is only asserted.
TPlant::TIPlant TPlant::TIPlant::fromBytes(const QByteArray &record)
{
    Q_ASSERT(record.size() == RecordSize);
    TIPlant r;
    r.PlantName = shortString(record, 0, 32);
    r.Batch = shortString(record, 33, 8);
    r.Rikikei = shortString(record, 42, 8);
    r.SyokiKeiryo = int32At(record, 51);
    // All six bin names come first, then the six ranges, 13 bytes apiece: i = 1, k = 2 is the
    // ninth text, at 55 + 8 * 13 = 159.
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 6; ++k)
            r.BinName[i][k] = shortString(record, 55 + (i * 6 + k) * 13, 12);
    r.Hyojun = int32At(record, 211);
    return r;
}

const MasterKind &TPlant::Kind()
{
    // A function-local static, because MasterObject keeps a pointer to the kind and it must
    // outlive every plant.
    static const MasterKind kind{QStringLiteral(".K03"), QStringLiteral("プラント情報"), QStringLiteral("UTF-16"),
                                 QStringLiteral("プラントファイル")};
    return kind;
}

TPlant::TPlant() : MasterObject(Kind()) {}

void TPlant::Clear()
{
    m_name.clear();
    Batch.clear();
    Rikikei.clear();
    SyokiKeiryo = 1;
    for (auto &row : BinName)
        row.fill(QString());
}

void TPlant::Clear2()
{
    PName.clear();
    TPPACK = TIPlant();
}

// Writes every field from the object but takes the name from the caller, the one thing in which
// SaveToXML and SaveToXML2 differ.
void TPlant::fill(QDomElement ND, const QString &plantName) const
{
    support::AddChildText(ND, kName, plantName);
    support::AddChildText(ND, kBatch, Batch);
    support::AddChildText(ND, kRikikei, Rikikei);
    support::AddChildText(ND, kFirst, QString::number(SyokiKeiryo));
    // Row 0 of BinName holds the names and row 1 the ranges; the file pairs them by station
    // instead.
    for (int k = 0; k < 6; ++k) {
        QDomElement station = platform::appendChildElement(ND, stationElement(k));
        support::AddChildText(station, kBin, BinName[0][k]);
        support::AddChildText(station, kRange, BinName[1][k]);
    }
    support::AddChildText(ND, kStandard, Hyojun ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void TPlant::SaveToXML(QDomElement ND) const
{
    fill(ND, m_name);
}

void TPlant::SaveToXML2(QDomElement ND) const
{
    fill(ND, PName);
}

void TPlant::LoadFromXML(const QDomElement &ND)
{
    m_name = support::GetChildText(ND, kName);
    Batch = support::GetChildText(ND, kBatch);
    Rikikei = support::GetChildText(ND, kRikikei);
    // The file's text may hold a fraction or an oversized number; a parsed 2.7 is kept as 2.
    SyokiKeiryo = wholePart(support::CleanStrToFloat(support::GetChildText(ND, kFirst)));
    for (int k = 0; k < 6; ++k) {
        const QDomElement station = ND.firstChildElement(stationElement(k));
        BinName[0][k] = support::GetChildText(station, kBin);
        BinName[1][k] = support::GetChildText(station, kRange);
    }
    Hyojun = support::IsTrueStr(support::GetChildText(ND, kStandard));
}

// Saves under PName, leaving m_name alone. An empty PName writes nothing, and masterFilePath
// throws for one that cannot be a file name, which is why convertLegacyFile checks the name
// beforehand.
void TPlant::PutData2() const
{
    if (PName.isEmpty())
        return;
    platform::XmlDocument doc(kind().encoding);
    SaveToXML2(support::NeedChildNode(doc.dom(), kind().rootElement));
    doc.save(masterFilePath(kind(), PName));
}

bool TPlant::GetK03FileCount() const
{
    return !masterNames(kind()).isEmpty();
}

// On false, Hyojun may still be that of a plant loaded earlier, so callers must test the result
// before looking at it.
bool TPlant::loadListedPlant(const QString &plant)
{
    try {
        setPlantName(plant);
        return true;
    } catch (const platform::Error &e) {
        reportSkippedMasterFile(kind(), plant, e.message());
        return false;
    }
}

bool TPlant::DefaultPlant()
{
    Clear();
    bool any = false;
    // There is no early exit: every listed file is loaded even after a standard one was found, and
    // the object does not necessarily end up holding the standard plant.
    for (const QString &plant : masterNames(kind()))
        if (loadListedPlant(plant))
            any = any || Hyojun;
    return any;
}

QString TPlant::loadFirstStandard()
{
    Clear();
    // The first standard plant in listing order wins and stays loaded in this object. With none,
    // the result is empty although the object may hold the last plant read.
    for (const QString &plant : masterNames(kind()))
        if (loadListedPlant(plant) && Hyojun)
            return plant;
    return QString();
}

void TPlant::GetDefaultPlant(TPlant &formPlant)
{
    // Any .K03 file at all rules out the conversion, even when none of them is marked as standard;
    // formPlant is then left untouched.
    if (GetK03FileCount()) {
        const QString standard = loadFirstStandard();
        if (!standard.isEmpty())
            formPlant.setPlantName(standard);
        return;
    }
    const QString legacy = platform::resolveDataFile(DataPath, QStringLiteral("Plant"), QStringLiteral(".Dat"));
    if (!QFileInfo(legacy).isFile())
        return;
    convertLegacyFile(legacy, formPlant);
    loadFirstStandard();
}

void TPlant::convertLegacyFile(const QString &path, TPlant &formPlant)
{
    QFile file(path);
    // Cleared so that a failed open does not report an error number left by an earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::fileErrorMessage(platform::FileAction::Read, path, errno));
    for (;;) {
        Clear2();
        Clear();
        TIPlant record;
        const QByteArray bytes = file.read(TIPlant::RecordSize);
        // An empty read without an error is the plain end of the file and leaves a default record;
        // a partial record raises an error, with the files of earlier records already written.
        if (bytes.size() == TIPlant::RecordSize)
            record = TIPlant::fromBytes(bytes);
        else if (!bytes.isEmpty() || file.error() != QFileDevice::NoError)
            throw platform::Error(QStringLiteral("ファイル「%1」を読み込めません。").arg(path));
        TPPACK = record;
        formPlant.PName = record.PlantName;
        // The numbers in the form the plant form stores ("１．５" as "1.5").
        formPlant.Batch = support::ImportedNumberText(record.Batch, support::Commas::Thousands);
        formPlant.Rikikei = support::ImportedNumberText(record.Rikikei, support::Commas::Refused);
        formPlant.SyokiKeiryo = record.SyokiKeiryo;
        formPlant.BinName = record.BinName;
        formPlant.Hyojun = record.Hyojun == 1;
        // A legacy name that cannot be a file name gets no file; the others still do.
        if (formPlant.PName.isEmpty() || platform::isSafeFileNameComponent(formPlant.PName))
            formPlant.PutData2();
        // Conversion ends with the first record marked 1: if the second of three is marked, the
        // third gets no file. formPlant keeps the last record handled.
        if (record.Hyojun == 1 || file.atEnd())
            break;
    }
}

} // namespace zv::document
