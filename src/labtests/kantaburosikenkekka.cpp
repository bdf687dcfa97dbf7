/*
 * Derives the drain-down regions of the trial gradations and drives the density and Cantabro step
 * on the design record. The free functions read the record: one inverts a fitted void-ratio line,
 * the others list stored texts that are no number. The logic class copies record texts into its
 * result grids and holds the box and the remark as form state. Showing the form loads this state,
 * toggling the box stores and reloads it, and the next command stores it and then derives the
 * regions. The regions come from the record and the box; nothing is read back from the grids.
 */
#include "labtests/kantaburosikenkekka.h"

#include "document/designsession.h"
#include "document/lumivex.h"
#include "document/remarks.h"
#include "labtests/rironmitudo.h"
#include "labtests/voidfit.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "support/textvalues.h"

#include <optional>
#include <stdexcept>

namespace zv::labtests {

using platform::StringGrid;
using support::FormatFloat;
using support::RoundKeta;
using support::SafeStrToFloat;

namespace {

const QString kGradationNames[document::TrialCount] = {QStringLiteral("下方粒度"), QStringLiteral("中央粒度"),
                                                       QStringLiteral("上方粒度")};

} // namespace

// Fits the line through the gradation's results, then inverts it at three void ratios. With a =
// 14, b = -2 and a target of 5, V runs 4, 5, 6 and the binder contents come out as 5.0, 4.5 and
// 4.0, so a falling line lists them in descending order.
DareRyoiki DareRyoikiKeisan(const document::TLumivex &doc, int g, bool densityVoids)
{
    DareRyoiki region;
    const VoidLine line = FitVoidLine(TrialResults(doc.IHaigosekkei, g, densityVoids));
    // The coefficients are handed back even when the region is not valid; the flag speaks for the
    // texts, not for a and b.
    region.a = line.a;
    region.b = line.b;
    // A flat line never reaches other void ratios.
    if (line.kind != VoidLine::Kind::Sloped)
        return region;
    // The region lies around the target void ratio: without one (empty, or a text that
    // is no number, "20 %") there is none, rather than one around 0 %.
    const std::optional<double> target = support::StoredNumberValue(doc.MKugeki);
    if (!target)
        return region;
    region.valid = true;
    const double T = *target;
    for (int k = 0; k < 3; ++k) {
        const double V = T - 1 + k;
        region.Kugeki[k] = FormatFloat(QStringLiteral("0.0"), V);
        // The division by b relies on the check for a sloped line above. V enters unrounded: a
        // target of 5.25 is worked with 4.25 here, whatever one-decimal text stands beside it.
        region.As[k] = FormatFloat(QStringLiteral("0.0"), RoundKeta(1, (V - region.a) / region.b));
    }
    return region;
}

QStringList UnreadableTargetVoidRatio(const document::TLumivex &doc)
{
    if (!support::IsUnreadableNumber(doc.MKugeki))
        return {};
    return {support::UnreadableValue(QStringLiteral("目標空隙率"), doc.MKugeki)};
}

QStringList UnreadableVoidRatios(const document::TLumivex &doc, bool densityVoids)
{
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    const QString test = densityVoids ? QStringLiteral("密度試験")
                         : doc.Teion  ? QStringLiteral("低温カンタブロ試験")
                                      : QStringLiteral("カンタブロ試験");
    QStringList unreadable;
    for (int g = 0; g < document::TrialCount; ++g)
        for (int k = 0; k < document::TestPageCount; ++k) {
            const document::TIKantaburoSikenData &p = rec.KantaburoSiken[g].SikenData[k];
            const QString &voids = AdoptedVoids(rec, g, k, densityVoids);
            // A binder content that is no number reads as 0 here, so its page is passed over and
            // is left to UnreadableBinderContents; a page is thus not named twice in the notice of
            // formShown.
            if (support::StoredNumberValue(p.AsRyo).value_or(0) > 0 && support::IsUnreadableNumber(voids))
                unreadable << support::UnreadableValue(QStringLiteral("%1（%2）のバインダー量%3％の空隙率")
                                                           .arg(test, kGradationNames[g], p.AsRyo.trimmed()),
                                                       voids);
        }
    return unreadable;
}

QStringList UnreadableBinderContents(const document::TLumivex &doc)
{
    const QString test = doc.Teion ? QStringLiteral("低温カンタブロ試験") : QStringLiteral("カンタブロ試験");
    QStringList unreadable;
    for (int g = 0; g < document::TrialCount; ++g)
        for (int k = 0; k < document::TestPageCount; ++k) {
            const QString &asRyo = doc.IHaigosekkei.KantaburoSiken[g].SikenData[k].AsRyo;
            // The page is named counting from 1, so k = 1 is page 2.
            if (support::IsUnreadableNumber(asRyo))
                unreadable << support::UnreadableValue(
                    QStringLiteral("%1（%2）の%3ページのバインダー量").arg(test, kGradationNames[g]).arg(k + 1), asRyo);
        }
    return unreadable;
}

// This text is stored in the design and compared with on loading, so it is data and not just a
// label: with another wording, choices already stored would load as the Cantabro test's. The
// static local keeps the returned reference valid.
const QString &KantaburoSikenKekkaLogic::densityChoice()
{
    static const QString text = QStringLiteral("密度試験");
    return text;
}

const QString &KantaburoSikenKekkaLogic::cantabroChoice()
{
    static const QString text = QStringLiteral("カンタブロ試験");
    return text;
}

KantaburoSikenKekkaLogic::KantaburoSikenKekkaLogic(document::TLumivex *doc, QObject *parent)
    : QObject(parent), m_doc(doc)
{
    const int widths[ColCount] = {75, 64, 95};
    for (StringGrid &grid : m_grids) {
        // fillGrid writes page k to row k + 1, so RowCount must be at least TestPageCount + 1.
        grid.setSize(ColCount, RowCount);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.setEditable(false); // the sheets' results, shown only
        for (int c = 0; c < ColCount; ++c)
            grid.setColWidth(c, widths[c]);
    }
    MakeSS();
}

KantaburoSikenKekkaLogic::~KantaburoSikenKekkaLogic() = default;

// Without a document of its own the step looks up the session's current one at each call, so a
// reference kept from one event to the next could belong to a design no longer open.
document::TLumivex &KantaburoSikenKekkaLogic::doc() const
{
    document::TLumivex *d = m_doc ? m_doc : document::session().CurrentDoc;
    if (!d)
        throw std::logic_error("density and Cantabro step without a design");
    return *d;
}

void KantaburoSikenKekkaLogic::MakeSS()
{
    const QString headings[ColCount] = {QStringLiteral("ﾊﾞｲﾝﾀﾞｰ量"), QStringLiteral("空隙率"),
                                        QStringLiteral("ｶﾝﾀﾌﾞﾛ損失量")};
    for (StringGrid &grid : m_grids)
        for (int c = 0; c < ColCount; ++c)
            grid.setCell(c, 0, headings[c]);
}

void KantaburoSikenKekkaLogic::FormClear()
{
    MakeSS();
    m_checkBox1 = false;
    Memo2.clear();
    // The rectangle covers columns 1 and 2 in rows 1 to 10. The binder contents in column 0 keep
    // their texts until fillGrid overwrites them.
    for (StringGrid &grid : m_grids)
        grid.clearTexts(QRect(1, 1, 2, RowCount - 1));
    emit changed();
}

namespace {

void fillGrid(StringGrid &grid, const document::TIHaigoSekkei &rec, int g, bool densityVoids)
{
    // The batch is a named object so that it lasts until the last cell is written; an unnamed one
    // would end on this line.
    const StringGrid::UpdateBatch batch(grid);
    for (int k = 0; k < document::TestPageCount; ++k) {
        const document::TIKantaburoSikenData &p = rec.KantaburoSiken[g].SikenData[k];
        grid.setCell(0, k + 1, p.AsRyo);
        grid.setCell(1, k + 1, AdoptedVoids(rec, g, k, densityVoids));
        grid.setCell(2, k + 1, p.HeikinSonsituryo);
    }
}

} // namespace

// Takes the choice of void ratios from the record, not from the box, so callers bring the two into
// line first: formShown sets the box from the record, checkBoxClicked stores the box. A stored
// choice other than the density text, an empty one included, counts as the Cantabro test.
void KantaburoSikenKekkaLogic::CopyToForm()
{
    const document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    const bool densityVoids = rec.KantaburoSikenkekka_MitudoSikenKugekiCheck == densityChoice();
    for (int g = 0; g < document::TrialCount; ++g)
        fillGrid(m_grids[std::size_t(g)], rec, g, densityVoids);
    Memo2 = rec.KantaburoSikenkekkaBikou.isEmpty() ? defaultRemark(false)
                                                   : document::RemarkLines(rec.KantaburoSikenkekkaBikou);
    emit changed();
}

// An index outside the gradations is ignored, which the two sheet-closed handlers rely on: they
// pass their N on unchecked.
void KantaburoSikenKekkaLogic::FillResultGrid(int g)
{
    if (g < 0 || g >= document::TrialCount)
        return;
    fillGrid(m_grids[std::size_t(g)], doc().IHaigosekkei, g, m_checkBox1);
}

// A default remark standing in the memo is written to the record just like a typed one.
void KantaburoSikenKekkaLogic::CopyFromForm()
{
    document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    rec.KantaburoSikenkekkaBikou = document::RemarkText(Memo2);
    rec.KantaburoSikenkekka_MitudoSikenKugekiCheck = m_checkBox1 ? densityChoice() : cantabroChoice();
}

namespace {

// True when a page of trial gradation g holds a binder content or an adopted void ratio
// that is no number (an older file's "4.5 %"): when the pages that read give no line,
// the region stored stays rather than being emptied.
bool holdsUnreadableInputs(const document::TIHaigoSekkei &rec, int g, bool densityVoids)
{
    for (int k = 0; k < document::TestPageCount; ++k) {
        const QString &asRyo = rec.KantaburoSiken[std::size_t(g)].SikenData[std::size_t(k)].AsRyo;
        if (support::IsUnreadableNumber(asRyo) || support::IsUnreadableNumber(AdoptedVoids(rec, g, k, densityVoids)))
            return true;
    }
    return false;
}

} // namespace

// Fits with the box as it stands. A valid region replaces the stored one, even if some page could
// not be read. One that is not valid overwrites it with empty texts, so that no old region
// outlives its data, unless an unreadable input is the possible cause; then the stored region
// stays.
void KantaburoSikenKekkaLogic::SetDareRyoiki()
{
    document::TLumivex &d = doc();
    for (int g = 0; g < document::TrialCount; ++g) {
        const DareRyoiki region = DareRyoikiKeisan(d, g, m_checkBox1);
        if (!region.valid &&
            (holdsUnreadableInputs(d.IHaigosekkei, g, m_checkBox1) || !UnreadableTargetVoidRatio(d).isEmpty()))
            continue;
        d.IHaigosekkei.DareRyoikiKugeki[g] = region.Kugeki;
        d.IHaigosekkei.DareRyoikiAs[g] = region.As;
    }
}

QStringList KantaburoSikenKekkaLogic::defaultRemark(bool restored) const
{
    const bool teion = doc().Teion;
    QStringList lines{QStringLiteral("　ダレ試験で求められた各粒度毎の仮の最適バインダー量±0.3％の3点について")};
    // Both branches give three lines with the same wording; here 低温 ends the second line, below it
    // opens the third.
    if (teion && restored) {
        lines << QStringLiteral("供試体を各々5個作成し、アスファルト混合物の密度試験及び空隙率測定及び低温")
              << QStringLiteral("カンタブロ試験結果を下記に表します。");
    } else {
        lines << QStringLiteral("供試体を各々5個作成し、アスファルト混合物の密度試験及び空隙率測定及び")
              << (teion ? QStringLiteral("低温カンタブロ試験結果を下記に表します。")
                        : QStringLiteral("カンタブロ試験結果を下記に表します。"));
    }
    return lines;
}

double KantaburoSikenKekkaLogic::GetRironMitudo(double AsRyo, int N) const
{
    // The qualified name is needed: unqualified, the lookup would stop at this member and not
    // reach the free function with the design parameter.
    return labtests::GetRironMitudo(doc(), AsRyo, N);
}

void KantaburoSikenKekkaLogic::formShown()
{
    FormClear();
    // FormClear has just unticked the box, so it is set again before the notice below, which
    // checks the void ratios by the box.
    m_checkBox1 = doc().IHaigosekkei.KantaburoSikenkekka_MitudoSikenKugekiCheck == densityChoice();
    CopyToForm();
    const QString notice =
        support::UnreadableValuesMessage(RironMitudoUnreadable(doc()) + UnreadableTargetVoidRatio(doc()) +
                                         UnreadableBinderContents(doc()) + UnreadableVoidRatios(doc(), m_checkBox1));
    if (!notice.isEmpty())
        platform::showInformation(notice);
}

// Storing comes before loading because CopyToForm reads both the choice and the remark from the
// record; the other way round, the grids would show the former choice and text typed in the memo
// would be lost.
void KantaburoSikenKekkaLogic::checkBoxClicked(bool checked)
{
    m_checkBox1 = checked;
    CopyFromForm();
    CopyToForm();
    const QString notice = support::UnreadableValuesMessage(UnreadableVoidRatios(doc(), m_checkBox1));
    if (!notice.isEmpty())
        platform::showInformation(notice);
}

void KantaburoSikenKekkaLogic::restoreRemarkCommand()
{
    // The record keeps its former remark until the next CopyFromForm.
    Memo2 = defaultRemark(true);
    emit changed();
}

void KantaburoSikenKekkaLogic::nextCommand()
{
    // The stored choice and the regions both follow the box, so they rest on the same void ratios.
    CopyFromForm();
    SetDareRyoiki();
}

void KantaburoSikenKekkaLogic::densityTestDone(int N, int result)
{
    // With another result the grid keeps the texts it shows.
    if (result == platform::modalresult::Ok)
        FillResultGrid(N);
}

// Prepares the record and builds the caption. The proposals go straight into the record, before
// the sheet's result is known. For an optimum of 5.0 the free pages get 4.7, 5.0 and 5.3; an
// empty, unreadable or non-positive optimum leaves the pages as they are.
QString KantaburoSikenKekkaLogic::prepareCantabroTest(int N)
{
    if (N < 0 || N >= document::TrialCount)
        throw std::logic_error("Cantabro test of no trial gradation");
    document::TLumivex &d = doc();
    document::TIKantaburoSiken &test = d.IHaigosekkei.KantaburoSiken[N];
    test.Yousiki = 1;
    // The optimum read as the target simulation reads it ("5.0 %" is 5.0); one that is
    // no number proposes nothing (not contents around 0 %) and is named.
    const QString &optimum = d.IHaigosekkei.DareSiken[N].SaitekiAsRyo;
    const platform::StoredNumber read = platform::ReadLenientNumber(optimum);
    if (read.isNoNumber())
        platform::showInformation(support::UnreadableValuesMessage({support::UnreadableValue(
            QStringLiteral("ダレ試験（%1）の最適アスファルト量").arg(kGradationNames[N]), optimum)}));
    const double o = read.number().value_or(0);
    if (o > 0) {
        // Only pages without a binder content get a proposal: a page that holds one may
        // hold measured specimens, which belong to that content.
        for (int p = 0; p < 3; ++p) {
            document::TIKantaburoSikenData &page = test.SikenData[p];
            // The text is tested untrimmed, so even blanks count as a content and stop the
            // proposal.
            if (!page.AsRyo.isEmpty())
                continue;
            page.AsRyo = FormatFloat(QStringLiteral("0.0"), o + 0.3 * (p - 1));
            // The density is taken at the rounded text and not at the exact sum, so that it
            // belongs to the content the page shows: an optimum of 5.04 gives 4.74 on page 0,
            // stored as 4.7, and the density is that of 4.7.
            page.RironMitudo = FormatFloat(QStringLiteral("0.000"), GetRironMitudo(SafeStrToFloat(page.AsRyo), N));
        }
    }
    return (d.Teion ? QStringLiteral("低温カンタブロ試験　（") : QStringLiteral("カンタブロ試験　（")) +
           kGradationNames[N] + QStringLiteral("）");
}

void KantaburoSikenKekkaLogic::cantabroTestDone(int N, int result)
{
    if (result == platform::modalresult::Ok)
        FillResultGrid(N);
}

} // namespace zv::labtests
