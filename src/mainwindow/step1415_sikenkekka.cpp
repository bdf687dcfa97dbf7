/*
 * Carries the test results, limits, print choices and summary remark of two wizard steps between
 * the design record and plain members a form can show and change. In both classes CopyToForm has
 * to run first: CopyFromForm writes the members back whole, so members never loaded would replace
 * what the design holds.
 */
#include "mainwindow/step1415_sikenkekka.h"

#include "document/lumivex.h"
#include "document/remarks.h"

namespace zv::mainwindow {

namespace {

using document::TLumivex;

constexpr size_t kWheelTrackingFlag = 12;
constexpr size_t kRavellingFlag = 13;
const QString kAbout = QStringLiteral("程度");
const QString kAtLeast = QStringLiteral("以上");

// The record's fields of Edit1 .. Edit6.
template <class Record> auto fields(Record &rec)
{
    // The order is that of Edit1 to Edit6, and both copy directions index it alike. Being a
    // template, it yields read-only pointers for a const record and writable ones otherwise.
    return std::array{&rec.WheelTrackingSiken,  &rec.LabelingSiken, &rec.WheelTrackingSikenKikaku,
                      &rec.LabelingSikenKikaku, &rec.SinTousuiryou, &rec.SinTousuiryouKikaku};
}

} // namespace

QStringList SikenKekkaSonotaLogic::LimitKindItems()
{
    return {QStringLiteral("回/mm以上"), QStringLiteral("回/mm程度")};
}

void SikenKekkaSonotaLogic::CopyToForm(const TLumivex &GZ, const document::PrintFlags &PrintCheck)
{
    const auto &rec = GZ.IHaigosekkei;
    const auto source = fields(rec);
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i] = *source[i];
    // Any stored text but "程度", an empty one included, selects item 0, and CopyFromForm then
    // stores "以上".
    m_limitKind = rec.WheelTrackingSikenKikakuType == kAbout ? 1 : 0;
    m_noPrint = {!PrintCheck[kWheelTrackingFlag], !PrintCheck[kRavellingFlag], !rec.SinTousuiryouSikenFlg};
}

void SikenKekkaSonotaLogic::CopyFromForm(TLumivex &GZ, document::PrintFlags &PrintCheck) const
{
    auto &rec = GZ.IHaigosekkei;
    const auto target = fields(rec);
    for (size_t i = 0; i < m_edits.size(); ++i)
        *target[i] = m_edits[i];
    rec.WheelTrackingSikenKikakuType = m_limitKind == 1 ? kAbout : kAtLeast;
    PrintCheck[kWheelTrackingFlag] = !m_noPrint[0];
    PrintCheck[kRavellingFlag] = !m_noPrint[1];
    rec.SinTousuiryouSikenFlg = !m_noPrint[2];
}

QStringList SikenKekkaMatomeLogic::DefaultMemoLines()
{
    return {QStringLiteral("　決定配合による各性状・性能試験結果において、本混合物は耐流動性･耐磨耗性"),
            QStringLiteral("及びその他性能等の規格・基準値を全て満たしていることが確認できた。"),
            QStringLiteral("以上の結果より")};
}

void SikenKekkaMatomeLogic::CopyToForm(const TLumivex &GZ)
{
    const auto &rec = GZ.IHaigosekkei;
    m_edits = {rec.KetteiHaigoAs, rec.KetteiHaigoKugeki, rec.KetteiHaigoTuuka};
    // The default lines fill only the memo here; the design gets them when CopyFromForm runs.
    m_memo =
        rec.SikenKekkaMatomeBikou.isEmpty() ? DefaultMemoLines() : document::RemarkLines(rec.SikenKekkaMatomeBikou);
}

void SikenKekkaMatomeLogic::CopyFromForm(TLumivex &GZ) const
{
    GZ.IHaigosekkei.SikenKekkaMatomeBikou = document::RemarkText(m_memo);
}

} // namespace zv::mainwindow
