#pragma once

#include "document/printflags.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 14, "ﾗﾍﾞﾘﾝｸﾞ・ﾎｲｰﾙﾄﾗｯｷﾝｸﾞ試験", without widgets: results and limits of the
// wheel-tracking, ravelling and in-situ permeability tests made outside the program, and
// whether each is printed.  The boxes "出力しない" are the inverted print flags 12 and 13
// and the inverted SinTousuiryouSikenFlg; print flag 12 is the one step 8 sets as well.
class SikenKekkaSonotaLogic {
public:
    // Edit1 .. Edit6: dynamic stability, wear, wheel-tracking limit, ravelling limit,
    // in-situ permeability, its limit.
    static constexpr int EditCount = 6;
    // RadioGroup1: "回/mm以上" (stored as "以上") and "回/mm程度" (stored as "程度").
    static QStringList LimitKindItems();

    const QString &edit(int i) const { return m_edits.at(static_cast<size_t>(i - 1)); } // Edit1 .. Edit6
    void setEdit(int i, const QString &text) { m_edits.at(static_cast<size_t>(i - 1)) = text; }
    int limitKind() const { return m_limitKind; }
    void setLimitKind(int item) { m_limitKind = item; }
    // CheckBox1 .. CheckBox3, "出力しない".
    bool noPrint(int i) const { return m_noPrint.at(static_cast<size_t>(i - 1)); }
    void setNoPrint(int i, bool checked) { m_noPrint.at(static_cast<size_t>(i - 1)) = checked; }

    // FormClear, then the design's values; a limit kind other than "程度" shows item 0.
    void CopyToForm(const document::TLumivex &GZ, const document::PrintFlags &PrintCheck);
    // "次へ＞": the six texts, the limit kind and the three flags.
    void CopyFromForm(document::TLumivex &GZ, document::PrintFlags &PrintCheck) const;

private:
    std::array<QString, EditCount> m_edits;
    int m_limitKind = 0;
    std::array<bool, 3> m_noPrint{};
};

// Wizard step 15, "まとめ", without widgets: the decided mix once more (shown, never
// stored) and the summary remark SikenKekkaMatomeBikou.
class SikenKekkaMatomeLogic {
public:
    static QStringList DefaultMemoLines();

    const QString &Edit1() const { return m_edits[0]; }
    const QString &Edit2() const { return m_edits[1]; }
    const QString &Edit3() const { return m_edits[2]; }
    const QStringList &memoLines() const { return m_memo; }
    void setMemoLines(const QStringList &lines) { m_memo = lines; }

    // The decided mix and the remark, or the default lines when it is empty.
    void CopyToForm(const document::TLumivex &GZ);
    // "文章を初期値に戻す".
    void ResetMemo() { m_memo = DefaultMemoLines(); }
    // "次へ＞": the remark only.
    void CopyFromForm(document::TLumivex &GZ) const;

private:
    std::array<QString, 3> m_edits;
    QStringList m_memo;
};

} // namespace zv::mainwindow
