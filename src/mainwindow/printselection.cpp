/*
 * Numbers the printable parts of the document and carries their print flags between the stored
 * text and the check boxes. A part's number is at once its check box number, its index in the
 * flags and its character position in the text, counted from 0. Stored text becomes flags,
 * FormShow copies them into the boxes, and okCommand copies the boxes back, ready to be turned
 * into text again.
 */
#include "mainwindow/printselection.h"

#include <vector>

namespace zv::mainwindow {

namespace {

std::vector<PrintPart> makeParts()
{
    using G = PrintGroup;
    // Position decides the number, so a row inserted or moved here shifts the meaning of flags
    // already stored; groups may interleave, as 総括表 (20, Top) stands between Site rows.
    const struct {
        const char16_t *caption;
        G group;
        bool heading;
    } rows[] = {
        {u"鑑", G::Top, true},
        {u"１．室内配合試験", G::Laboratory, true},
        {u"骨材性状", G::Laboratory, false},
        {u"3粒度の骨材配合率及び合成粒度", G::Laboratory, false},
        {u"各粒度におけるダレ試験", G::Laboratory, false},
        {u"ダレ試験結果一覧表", G::Laboratory, false},
        {u"決定配合", G::Laboratory, false},
        {u"設定バインダー量における室内配合", G::Laboratory, false},
        {u"設定ﾊﾞｲﾝﾀﾞｰ量におけるﾏｰｼｬﾙ試験性状値", G::Laboratory, false},
        {u"決定配合におけるカンタブロ試験", G::Laboratory, false},
        {u"決定配合における透水試験", G::Laboratory, false},
        {u"決定配合におけるﾎｲｰﾙﾄﾗｯｷﾝｸﾞ試験", G::Laboratory, false},
        {u"決定配合におけるﾗﾍﾞﾘﾝｸﾞ試験", G::Laboratory, false},
        {u"まとめ", G::Laboratory, false},
        {u"２．現場配合試験", G::Site, true},
        {u"ホットビンの性状と合成粒度", G::Site, false},
        {u"現場配合表", G::Site, false},
        {u"設定アス量におけるマーシャル性状値", G::Site, false},
        {u"最終現場配合表", G::Site, false},
        {u"総括表", G::Top, true},
        {u"バックデータ(低温カンタブロ・透水性)", G::Site, false},
        {u"決定配合における合成粒度", G::Laboratory, false},
        {u"フローシート", G::Top, true},
        {u"理論最大密度の計算", G::Laboratory, false},
        {u"3粒度の密度試験", G::Laboratory, false},
        {u"3粒度のカンタブロ試験", G::Laboratory, false},
        {u"カンタブロ試験結果及び空隙率", G::Laboratory, false},
        {u"ダレ・カンタブロ試験及び空隙率の相関図", G::Laboratory, false},
        {u"最適アスファルト量と粒度の決定根拠図", G::Laboratory, false},
        {u"決定配合における理論最大密度の計算", G::Laboratory, false},
    };
    std::vector<PrintPart> parts;
    int index = 1;
    for (const auto &r : rows)
        parts.push_back(PrintPart{index++, QString::fromUtf16(r.caption), r.group, r.heading});
    return parts;
}

} // namespace

std::span<const PrintPart> printParts()
{
    // Built once on the first call and never altered, so the returned span stays valid for later
    // callers.
    static const std::vector<PrintPart> parts = makeParts();
    return parts;
}

QString PrintChoiceText(const PrintFlags &flags)
{
    QString text;
    text.reserve(static_cast<qsizetype>(flags.size()));
    for (bool f : flags)
        text += f ? QLatin1Char('t') : QLatin1Char('f');
    return text;
}

PrintFlags PrintFlagsOfText(const QString &text)
{
    PrintFlags flags;
    for (size_t i = 0; i < flags.size(); ++i) {
        const auto at = static_cast<qsizetype>(i);
        // The length test comes first so that short text is never read past its end: "tf" clears
        // flag 1 only, and characters beyond the last flag are ignored.
        flags[i] = !(at < text.size() && text.at(at) == QLatin1Char('f'));
    }
    return flags;
}

void PrintSelectionLogic::FormShow(const PrintFlags &flags)
{
    // Starts at 1 because flag 0 has no box.
    for (int i = 1; i <= Boxes; ++i)
        setChecked(i, flags[static_cast<size_t>(i)]);
}

void PrintSelectionLogic::okCommand(PrintFlags &flags) const
{
    for (int i = 1; i <= Boxes; ++i)
        flags[static_cast<size_t>(i)] = isChecked(i);
}

} // namespace zv::mainwindow
