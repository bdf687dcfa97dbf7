/*
 * Holds the state of the drain-down step and moves it between the design and the boxes. Optimum
 * values flow one way, from the design, on entry and again for a single gradation once its sheet
 * closes. The remark flows both ways, and memo edits reach the design only through CopyFromForm.
 */
#include "labtests/darekekka.h"

#include "document/lumivex.h"
#include "document/remarks.h"

#include <stdexcept>

namespace zv::labtests {

QStringList DareJokenDefaultLines()
{
    return {
        QStringLiteral("　2.36mm通過質量百分率を基準に設定した３粒度の骨材配合率について、アスファルト"),
        QStringLiteral("量を4.0％～6.0％の範囲で0.5％刻みに５点変えた、５点・３粒度の１５種類の試料を用いて"),
        QStringLiteral("ダレ試験を行い、それぞれのアスファルトモルタルのダレ量を求める。"),
        QStringLiteral("　4.0～6.0％の範囲の中で変曲点が明確にならない場合は、4.0％以下または6.0％以上"),
        QStringLiteral("のアスファルト量について変曲点が明確になるまで0.5％刻みで試験を追加する。"),
    };
}

QString GetDareJokenDefault()
{
    return document::RemarkText(DareJokenDefaultLines());
}

void DareKekkaLogic::FormClear()
{
    SaitekiAsRyo.fill(QString());
}

void DareKekkaLogic::CopyToForm(document::TLumivex &GZ)
{
    // TrialCount must not exceed 3, the size of SaitekiAsRyo.
    for (int i = 0; i < document::TrialCount; ++i)
        SaitekiAsRyo[size_t(i)] = GZ.IHaigosekkei.DareSiken[size_t(i)].SaitekiAsRyo;
    QString &remark = GZ.IHaigosekkei.KotuzaiHaigobikouDareJoken;
    if (remark.isEmpty()) {
        // RestoreDefault sets both the design and Memo, so nothing is left to copy after it.
        RestoreDefault(GZ);
        return;
    }
    Memo = document::RemarkLines(remark);
}

void DareKekkaLogic::CopyFromForm(document::TLumivex &GZ) const
{
    GZ.IHaigosekkei.KotuzaiHaigobikouDareJoken = document::RemarkText(Memo);
}

void DareKekkaLogic::RestoreDefault(document::TLumivex &GZ)
{
    GZ.IHaigosekkei.KotuzaiHaigobikouDareJoken = GetDareJokenDefault();
    Memo = DareJokenDefaultLines();
}

void DareKekkaLogic::SheetClosed(const document::TLumivex &GZ, int index)
{
    // Checked while index is still signed: cast to size_t, -1 would become a huge subscript.
    if (index < 0 || index >= document::TrialCount)
        throw std::out_of_range("drain-down step: gradation index out of range");
    SaitekiAsRyo[size_t(index)] = GZ.IHaigosekkei.DareSiken[size_t(index)].SaitekiAsRyo;
}

QString DareKekkaLogic::SheetCaption(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("ダレ試験　（下方粒度）");
    case 1:
        return QStringLiteral("ダレ試験　（中央粒度）");
    case 2:
        return QStringLiteral("ダレ試験　（上方粒度）");
    default:
        return QStringLiteral("ダレ試験");
    }
}

} // namespace zv::labtests
