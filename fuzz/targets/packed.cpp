// The packed records of the databases.  The first byte of an input chooses the record
// (its remainder modulo 10), the rest is the stored BLOB:
//   0 .. 5  a material of the sibling database (binder, modifier, recycling additive,
//           stone powder, pigment, new aggregate), imported by its registration form's
//           "配合設計47データ転送(&E)" and saved as a master file;
//   6, 7    a gradation or mixture standard, imported the same way;
//   8, 9    a registered mix and a plant of the quality-control database, laid over a
//           filled record as the quality-control tables read them.
// Every file an import wrote must load again through its form.
#include "fuzzenv.h"
#include "mastertarget.h"

#include "document/kongoukikakuformlogic.h"
#include "document/kotsuzaiformlogic.h"
#include "document/masterimport.h"
#include "document/ryudokikakuformlogic.h"
#include "document/zairyoformlogic.h"
#include "platform/error.h"
#include "qclink/haigoimportsource.h"
#include "qclink/haigorecords.h"
#include "qclink/qcgozaidef.h"
#include "qclink/qcstdplant.h"

using namespace zv;
using namespace zv::qclink;

namespace {

const QString kEntry = QStringLiteral("検体:2024/04/01");

// The sibling database as the import sees it: one entry of every kind, whose record is
// decoded from the input's BLOB as the database link decodes it.
class BlobSource : public document::MasterImportSource {
public:
    explicit BlobSource(QByteArrayView blob) : m_blob(blob) {}

    std::optional<QStringList> pickEntries(const QStringList &entries) override { return entries; }
    QStringList RKMakeList() override { return {QStringLiteral("検体")}; }
    QStringList KKMakeList() override { return {QStringLiteral("検体")}; }
    document::GradationStandardRecord readGradationStandard(const QString &) override
    {
        return unpackRyudoKikaku(m_blob);
    }
    document::MixtureStandardRecord readMixtureStandard(const QString &) override { return unpackKongouKikaku(m_blob); }
    QStringList ASMakeList() override { return {kEntry}; }
    QStringList KaiMakeList() override { return {kEntry}; }
    QStringList SaitenMakeList() override { return {kEntry}; }
    QStringList IShikoMakeList() override { return {kEntry}; }
    QStringList GanryoMakeList() override { return {kEntry}; }
    QStringList KotsuzaiMakeList(int) override { return {kEntry}; }
    document::BinderRecord readBinder(const QString &, const QString &) override
    {
        return toBinder(unpackAsfalt(m_blob));
    }
    document::ModifierRecord readModifier(const QString &, const QString &) override
    {
        return toModifier(unpackKaisituzai(m_blob));
    }
    document::AdditiveRecord readAdditive(const QString &, const QString &) override
    {
        return toAdditive(unpackTenkazai(m_blob));
    }
    document::StonePowderRecord readStonePowder(const QString &, const QString &) override
    {
        return toStonePowder(unpackIsiko(m_blob));
    }
    document::PigmentRecord readPigment(const QString &, const QString &) override
    {
        return toPigment(unpackGanryo(m_blob));
    }
    document::NewAggregateRecord readNewAggregate(const QString &, const QString &, int) override
    {
        return toNewAggregate(unpackSinkotuzai(m_blob));
    }

private:
    QByteArrayView m_blob;
};

// A mix record with every text filled, so that a short BLOB shows what it keeps.
TGouzaiD filledMix()
{
    TGouzaiD r;
    r.GozaiName = QStringLiteral("合材");
    r.PrintName = QStringLiteral("印刷名");
    r.Ruiseki = QStringLiteral("cbChecked");
    for (auto &column : r.kakubin)
        column.fill(QStringLiteral("0-5"));
    r.FKikaku.fill(QStringLiteral("90-100"));
    r.KTukikatame = QStringLiteral("50");
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::beginInput();
    const QByteArrayView blob(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    BlobSource source(blob);
    switch (data[0] % 10) {
    case 0:
        fuzz::importAndReload<document::AsfaltFormLogic>(source);
        break;
    case 1:
        fuzz::importAndReload<document::KaishitsuzaiFormLogic>(source);
        break;
    case 2:
        fuzz::importAndReload<document::TenkazaiFormLogic>(source);
        break;
    case 3:
        fuzz::importAndReload<document::IshikoFormLogic>(source);
        break;
    case 4:
        fuzz::importAndReload<document::GanryoFormLogic>(source);
        break;
    case 5:
        fuzz::importAndReload<document::ShinkotsuzaiFormLogic>(source);
        break;
    case 6:
        fuzz::importAndReload<document::RyudoKikakuFormLogic>(source);
        break;
    case 7:
        fuzz::importAndReload<document::KongouKikakuFormLogic>(source);
        break;
    case 8: {
        TGouzaiD mix = filledMix();
        overlayGouzaiD(mix, blob);
        const QByteArray packed = packGouzaiD(mix);
        ZV_FUZZ_CHECK(packed.size() == kGouzaiDSize, QString::number(packed.size()));
        TGouzaiD again;
        overlayGouzaiD(again, packed);
        // A record read from its own bytes is stored unchanged.
        ZV_FUZZ_CHECK(packGouzaiD(again) == packed, QStringLiteral("a mix record changed when stored again"));
        break;
    }
    case 9: {
        TIPlant plant;
        plant.PlantName = QStringLiteral("P1");
        plant.Hyojun = QStringLiteral("cbChecked");
        overlayPlant(plant, blob);
        break;
    }
    }
    return 0;
}
