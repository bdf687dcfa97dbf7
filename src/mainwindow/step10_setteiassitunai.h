#pragma once

#include "platform/stringgrid.h"

#include <QString>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 10, "設定アス量における室内配合", without widgets: the laboratory mix table at
// the set binder content and the theoretical maximum density of the design mix.
//
// Grid SS1 (9 x 17, read only, column 1 hidden): row 1 the headings "固定", "材料＼配合",
// "外割(%)", "含有ｱｽ量", "内割(%)", "含有ｱｽ量", "(K)", "密度" in columns 1 to 8; rows 2 to
// 11 the named aggregates in the column order of step 1, row 12 the binder, 13 the
// recycling additive, 14 the modifier, row 16 the totals (outer sum in column 3, "ΣＫ＝"
// in column 6, ΣK in column 7).  K is the inner proportion over the density.
class SetteiAsSitunaiLogic {
public:
    static constexpr int BinderRow = 12;
    static constexpr int AdditiveRow = 13;
    static constexpr int ModifierRow = 14;
    static constexpr int TotalRow = 16;

    SetteiAsSitunaiLogic();

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    const QString &Edit1() const { return m_edit1; } // the set binder content
    const QString &Edit2() const { return m_edit2; } // the theoretical maximum density
    void setEdit2(const QString &text) { m_edit2 = text; }

    // Fills the table from the design.  Showing the step stores the set binder content
    // SekkeiAsRyo and the modifier proportion in the mix KaisituzaiHaigoRitu at once.
    //
    // Every value is written as text and read back from that text when it is summed.
    // The aggregate of the largest outer proportion takes the rounding remainder of the
    // inner proportions, so that those of all named rows add up to 100.  The density box
    // stays empty when ΣK is 0, when the binder content leaves no aggregate (100 % or
    // more), and when a row with a positive inner proportion has no density, which would
    // leave its volume out and give a density far too high; ΣK then stays empty too.
    // A stored proportion or density of a named row that is no number
    // (support::IsUnreadableNumber) is named in notice() and is not read as 0: the
    // density cell shows the stored text and the row's K stays empty, and an unread
    // proportion also leaves the outer total and the aggregates' inner proportions and K
    // empty; ΣK and the density box stay empty, as no total leaves a material out.  So
    // does a binder content KetteiHaigoAs or modifier rate KaisituzaiKonNyuRitu that is no
    // number: it is named, the binder's and modifier's contents, the outer total and every
    // inner proportion and K but the additive's stay empty, and the stored
    // KaisituzaiHaigoRitu is kept (SekkeiAsRyo still takes the text of KetteiHaigoAs).
    // Without adopted proportions (every named aggregate's empty or 0, as step 9 stores
    // them when passed without any) the aggregates' inner proportions and K, ΣK and the
    // density box stay empty, and notice() says why: the density of a mix of binder and
    // one material taking the whole remainder is no density of the design.
    void Keisan(document::TLumivex &GZ);

    // The stored values the last Keisan could not read, as support::UnreadableValuesMessage;
    // "" when every one reads.  The form tells it when it shows the step.
    const QString &notice() const { return m_notice; }

    // "次へ >": RironSaidaiMitsudo[3] := the density box, a typed number in its plain form
    // (support/typednumbers.h; a density takes no comma: a refused text throws
    // platform::Error naming the box and nothing is stored; an empty box beside a notice,
    // a density the table could not work out for a value that is no number, leaves the
    // stored one; without adopted proportions an empty box is stored); SaiyoHaigorituUti[i] := the
    // inner proportion of aggregate row i + 2 for each named row whose inner proportion
    // the table shows (one it could not work out leaves the stored value).
    void CopyFromForm(document::TLumivex &GZ) const;

private:
    platform::StringGrid m_ss1{9, 17};
    QString m_edit1;
    QString m_edit2;
    QString m_notice;
    bool m_keepsStoredDensity = false; // a stored value that is no number was named
};

} // namespace zv::mainwindow
