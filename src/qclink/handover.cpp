#include "qclink/handover.h"

#include "qclink/busywait.h"
#include "qclink/dbconnection.h"
#include "qclink/qcdatabase.h"
#include "qclink/qcgozaidef.h"

#include "document/masterobject.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/filenames.h"
#include "support/sievetable.h"
#include "support/textvalues.h"

#include <algorithm>
#include <memory>
#include <numbers>
#include <optional>

namespace zv::qclink {

namespace {

using document::TIHaigoSekkei;
using platform::StringGrid;
using support::SafeStrToFloat;

constexpr int kFirstMarshall = document::MarshallSetStandard;
constexpr int kLastMarshall = document::MarshallPlantImmersed;
constexpr double kStart = 10000;

// The Marshall record p (3 to 6) as the sheets head it.
QString marshallRecordName(int p)
{
    return p <= document::MarshallSetImmersed
               ? QStringLiteral("マーシャル安定度試験") +
                     (p == kFirstMarshall ? QStringLiteral("（標準試験）") : QStringLiteral("（水浸試験）"))
               : QStringLiteral("マーシャル試験") + (p == document::MarshallPlantStandard
                                                         ? QStringLiteral("（標準試験）")
                                                         : QStringLiteral("（水浸試験）"));
}

// Reads a stored value of a range; one that is no number (support::IsUnreadableNumber)
// is named in `unreadable` and takes no part, as an empty one.
std::optional<double> rangeValue(const QString &text, const QString &what, QStringList *unreadable)
{
    if (support::IsUnreadableNumber(text)) {
        if (unreadable)
            *unreadable << support::UnreadableValue(what, text);
        return std::nullopt;
    }
    return support::StoredNumberValue(text).value_or(0);
}

// "min_max" of the mean values that the records 3 to 6 have, in the shortest format.
QString meanRange(const TIHaigoSekkei &record, QString document::TImrsData::*field, const QString &what,
                  QStringList *unreadable)
{
    double lo = kStart, hi = 0;
    for (int p = kFirstMarshall; p <= kLastMarshall; ++p) {
        const QString &text = record.Mrs_Data[size_t(p)].*field;
        if (text.isEmpty())
            continue;
        const std::optional<double> v =
            rangeValue(text, marshallRecordName(p) + QStringLiteral("の") + what, unreadable);
        if (!v)
            continue;
        lo = std::min(lo, *v);
        hi = std::max(hi, *v);
    }
    return support::FormatFloat(QString(), lo) + QLatin1Char('_') + support::FormatFloat(QString(), hi);
}

QString twoDecimals(double v)
{
    return support::FormatFloat(QStringLiteral("0.00"), v);
}

// One column of the hot-bin proportions from row i of the final site mix table.
void fillProportion(StringGrid &ad2, int c, const document::TIGenbaHaigoHyo &row, int i)
{
    if (i <= 9) {
        const bool none = row.KongoHaigo.isEmpty();
        ad2.setCell(c, 1, none ? QStringLiteral("0.00") : row.HaigoA);
        ad2.setCell(c, 2, none ? QStringLiteral("0.00") : row.KongoHaigo);
        return;
    }
    const QString fallback = i == 12 ? QStringLiteral("0.000") : QStringLiteral("0.00");
    const bool none = row.KongoHaigo.isEmpty();
    ad2.setCell(c, 1, none || row.HaigoA.isEmpty() ? fallback : row.HaigoA);
    ad2.setCell(c, 2, none ? fallback : row.KongoHaigo);
}

// The sum of the two stone powders' values as the form shows it; a value that is no
// number gives no sum: the cell shows that text, which HotBinSyousu names.
QString stonePowderSum(const QString &first, const QString &second)
{
    for (const QString *text : {&first, &second})
        if (support::IsUnreadableNumber(*text))
            return *text;
    return twoDecimals(support::StoredNumberValue(first).value_or(0) + support::StoredNumberValue(second).value_or(0));
}

void fillHotBinProportions(StringGrid &ad2, const TIHaigoSekkei &rec, const std::array<QString, 6> &bins)
{
    const auto &rows = rec.SaisyuGenbaHaigoHyo;
    int c = 1;
    for (int i = 0; i <= 14; ++i) {
        const auto &row = rows[size_t(i)];
        if (i <= 5) {
            if (!bins[size_t(i)].isEmpty())
                fillProportion(ad2, c++, row, i);
        } else if (i == 6 || i == 7 || i >= 12) {
            fillProportion(ad2, c++, row, i);
        } else if (i == 9) {
            c += 2;
            fillProportion(ad2, c, row, i);
        } else if (i == 10) {
            // Both stone powders go together under "石粉1"; "石粉2" stays zero.
            c -= 2;
            const auto &second = rows[11];
            if (row.KongoHaigo.isEmpty() && second.KongoHaigo.isEmpty()) {
                ad2.setCell(c, 1, QStringLiteral("0.00"));
                ad2.setCell(c, 2, QStringLiteral("0.00"));
            } else {
                ad2.setCell(c, 1, stonePowderSum(row.HaigoA, second.HaigoA));
                ad2.setCell(c, 2, stonePowderSum(row.KongoHaigo, second.KongoHaigo));
            }
            ad2.setCell(c + 1, 1, QStringLiteral("0.00"));
            ad2.setCell(c + 1, 2, QStringLiteral("0.00"));
            c += 3;
        }
    }
}

// The index of the hot bin of that name among the design's hot bins.
std::optional<size_t> hotBinOf(const TIHaigoSekkei &rec, const QString &name)
{
    for (size_t i = 0; i < size_t(document::HotBinCount); ++i) {
        if (!name.isEmpty() && rec.HotBinName[i] == name)
            return i;
    }
    return std::nullopt;
}

} // namespace

QString YosekiHoseiritsu(const TIHaigoSekkei &record, QStringList *unreadable)
{
    double lo = kStart, hi = 0;
    for (int p = kFirstMarshall; p <= kLastMarshall; ++p) {
        const auto &page = record.Mrs_Data[size_t(p)];
        for (int s = 0; s < document::SpecimenCount; ++s) {
            const QString specimen = marshallRecordName(p) + QStringLiteral("の%1番の供試体の").arg(s + 1);
            const std::optional<double> thickness =
                rangeValue(page.HeikinAtsu[size_t(s)], specimen + QStringLiteral("平均厚"), unreadable);
            if (!thickness || !(*thickness > 0))
                continue;
            const std::optional<double> volume =
                rangeValue(page.Yoseki[size_t(s)], specimen + QStringLiteral("容積"), unreadable);
            if (!volume)
                continue;
            const double ratio = *volume / (*thickness * 5.08 * 5.08 * std::numbers::pi);
            lo = std::min(lo, ratio);
            hi = std::max(hi, ratio);
        }
    }
    return twoDecimals(support::RoundKeta(2, lo)) + QLatin1Char('_') + twoDecimals(support::RoundKeta(2, hi));
}

QString Kugekiritsu(const TIHaigoSekkei &record, QStringList *unreadable)
{
    return meanRange(record, &document::TImrsData::KugekiRitsu, QStringLiteral("平均空隙率"), unreadable);
}

QString Anteido(const TIHaigoSekkei &record, QStringList *unreadable)
{
    return meanRange(record, &document::TImrsData::HeikinAnteido, QStringLiteral("平均安定度"), unreadable);
}

QString Fllow(const TIHaigoSekkei &record, QStringList *unreadable)
{
    return meanRange(record, &document::TImrsData::HeikinFllow, QStringLiteral("平均フロー値"), unreadable);
}

QString MassRangeForSize(double x)
{
    static const std::pair<double, const char16_t *> ladder[] = {
        {4.75, u"500_550"},     {9.5, u"1000_1100"},    {13.2, u"2500_2750"}, {19, u"5000_5500"},
        {26.5, u"10000_11000"}, {37.5, u"15000_16500"}, {53, u"25000_27500"},
    };
    for (const auto &[limit, text] : ladder) {
        if (x <= limit)
            return QString::fromUtf16(text);
    }
    return QString();
}

QStringList FillFromDesign(HaisuiseiGozaiDefLogic &form, const document::TLumivex &doc)
{
    QStringList unreadable;
    const TIHaigoSekkei &rec = doc.IHaigosekkei;
    const QString standard = doc.RKikaku.KikakuName();

    form.ComboBox1 = doc.GozaiName();
    form.Edit1 = doc.PrintName;
    form.ComboBox2 = standard;
    const bool sidewalk =
        doc.GozaiName().contains(QStringLiteral("歩道")) || doc.PrintName.contains(QStringLiteral("歩道"));
    form.ComboBox3 = HaisuiseiGozaiDefLogic::ComboBox3Items()[sidewalk ? 1 : 2];
    form.CheckBox1 = false;

    const std::array<QString, 6> bins = doc.Plant.BinName[0];
    // The standard's limits as the database holds them, read on the transaction that
    // makes sure it is stored.
    QString limits;
    form.standards().PutDataIfMissing(standard, doc.RKikaku.Kikakuchi, &limits);
    form.gozaiDef().GouzaiData.FKikaku = SplitStandardRangeText(limits);
    form.MakeRyudoAD();

    StringGrid &ad1 = form.Ad1();
    ad1.setCell(1, 1, YosekiHoseiritsu(rec, &unreadable));
    ad1.setCell(1, 2, QString());
    ad1.setCell(1, 3, rec.Mrs_Data[document::MarshallPlantStandard].HeikinMitsudo);
    ad1.setCell(1, 4, rec.RironSaidaiMitsudo[3]);
    ad1.setCell(1, 5, Kugekiritsu(rec, &unreadable));
    ad1.setCell(1, 6, Anteido(rec, &unreadable));
    ad1.setCell(1, 7, Fllow(rec, &unreadable));

    fillHotBinProportions(form.Ad2(), rec, bins);
    form.SetDefPlant2(bins);
    // The proportions as the form shows a registered mix: one text for one value, however
    // the form was opened ("70.90", not the design's "70.9").
    unreadable += form.HotBinSyousu();

    // Gradations: each value goes into the row of its sieve; a sieve without a row (the
    // pan among them) has no place in the grid.
    StringGrid &ad3 = form.Ad3();
    ad3.clearTexts(QRect(1, 1, ad3.colCount() - 1, ad3.rowCount() - 1));
    auto fillGradation = [&](int column, const document::Texts<document::SieveEntries> &values) {
        for (int k = 0; k < 18; ++k) {
            if (const std::optional<int> r = form.rowOfSieve(k))
                ad3.setCell(column, *r, values[size_t(k)]);
        }
    };
    fillGradation(ad3.colCount() - 1, rec.HotBinGoseiRyudo);
    const QString stonePowder1 = doc.Ishiko[0].ZairyoName();
    const QString stonePowder2 = doc.Ishiko[1].ZairyoName();
    const QString pigment = doc.Ganryo.ZairyoName();
    for (size_t i = 0; i < size_t(document::HotBinCount); ++i) {
        const QString &name = rec.HotBinName[i];
        if (name.isEmpty())
            continue;
        QString heading;
        if (std::find(bins.begin(), bins.end(), name) != bins.end())
            heading = name;
        else if (name == stonePowder1)
            heading = QStringLiteral("石粉1");
        else if (name == stonePowder2)
            heading = QStringLiteral("石粉2");
        else if (name == pigment)
            heading = QStringLiteral("顔料");
        if (const std::optional<int> c = HaisuiseiGozaiDefLogic::columnOf(ad3, heading))
            fillGradation(*c, rec.HotBinRyudo[i]);
    }

    // Mass ranges: from the finest sieve through which the bin passes whole, under the
    // column of the bin's name.
    StringGrid &ad4 = form.Ad4();
    for (const QString &bin : bins) {
        const std::optional<int> c = HaisuiseiGozaiDefLogic::columnOf(ad4, bin);
        const std::optional<size_t> hot = hotBinOf(rec, bin);
        if (bin.isEmpty() || !c || !hot)
            continue;
        for (int k = 0; k < 18; ++k) {
            if (SafeStrToFloat(rec.HotBinRyudo[*hot][size_t(k)]) != 100)
                continue;
            const QString range = MassRangeForSize(support::GetFuruiSize(k + 1));
            if (!range.isEmpty())
                ad4.setCell(*c, 1, range);
        }
    }
    emit form.changed();
    return unreadable;
}

bool runHandOver(const QString &nameBox, const ShowUntilPainted &show)
{
    // The busy indication covers the whole wait: reading the design, the database work
    // and building the form, until the form has been painted (or its showing ended).
    std::optional<BusyIndication> busy(std::in_place);
    document::TLumivex doc;
    // The database work of the opening shares one attachment (the schema upkeep, the
    // standard, the plant).  In a later opening of the run it is begun while the design
    // is read, and the names of the registered mixes are read there too.  It ends while
    // the form is built, and has ended before the form is seen or a message is shown.
    std::unique_ptr<HaisuiseiGozaiDefLogic> form;
    QStringList unreadable;
    std::optional<QStringList> namesReadMeanwhile;
    AttachmentsEnding ending;
    {
        AttachmentScope scope;
        if (!nameBox.isEmpty()) {
            if (!platform::isSafeFileNameComponent(nameBox))
                throw platform::Error(platform::unsafeFileNameMessage(nameBox));
            if (!document::masterFileExists(document::TLumivex::Kind(), nameBox))
                throw platform::Error(
                    QStringLiteral("混合物「%1」のデータファイルがありません。保存してから実行してください。")
                        .arg(nameBox));
            if (attachedBeforeInThisRun()) {
                try {
                    scope.attachMeanwhile(requireQcDatabase(), [&namesReadMeanwhile](Query &q) {
                        namesReadMeanwhile = QcGozaiDef::readNames(q);
                    });
                } catch (const platform::Error &) {
                    // No database set up: the form's upkeep tells it, as in every opening.
                }
            }
            doc.LoadGozaiName(nameBox);
        }
        form = std::make_unique<HaisuiseiGozaiDefLogic>();
        if (!doc.GozaiName().isEmpty()) {
            unreadable = FillFromDesign(*form, doc);
            // On the same attachment: the form's first name list and "開く" list need not
            // attach again.
            scope.awaitMeanwhile();
            if (namesReadMeanwhile)
                form->takeRegisteredNames(*namesReadMeanwhile);
            else
                form->readRegisteredNames();
        }
        ending = scope.endMeanwhile();
    }
    if (doc.GozaiName().isEmpty()) {
        ending.wait();
        busy.reset();
        platform::showInformation(QStringLiteral("混合物名を選択してください。"));
        return false;
    }
    if (!unreadable.isEmpty()) {
        ending.wait();
        busy.reset();
        platform::showInformation(support::UnreadableValuesMessage(unreadable));
    }
    show(*form, [&busy, &ending] {
        ending.wait();
        busy.reset();
    });
    return true;
}

bool runHandOver(const QString &nameBox, const std::function<void(HaisuiseiGozaiDefLogic &form)> &show)
{
    return runHandOver(nameBox,
                       ShowUntilPainted([&show](HaisuiseiGozaiDefLogic &form, const std::function<void()> &painted) {
                           painted();
                           show(form);
                       }));
}

} // namespace zv::qclink
