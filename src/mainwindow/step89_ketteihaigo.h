#pragma once

#include "document/printflags.h"
#include "platform/canvas.h"
#include "platform/stringgrid.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 8, "決定配合", without widgets: the decided mix of step 7 (shown, never
// stored), the remark KetteihaigoBikou and the choice of the quality-confirmation tests
// the report contains, print flags 9 to 13 ("マーシャル安定度試験", "カンタブロ試験",
// "室内透水試験", "ﾎｲｰﾙﾄﾗｯｷﾝｸﾞ試験", "ラベリング試験").
class KetteiHaigoLogic {
public:
    static constexpr int FirstPrintFlag = 9;
    static constexpr int CheckBoxCount = 5;

    // The remark shown when the design has none, and by "文章を初期値に戻す".
    static QStringList DefaultMemoLines();

    // FormClear: the boxes and the memo empty, the first four tests ticked.
    KetteiHaigoLogic();

    const QString &Edit1() const { return m_edits[0]; } // binder content
    const QString &Edit2() const { return m_edits[1]; } // void ratio
    const QString &Edit3() const { return m_edits[2]; } // passing at 2.36 mm
    const QStringList &memoLines() const { return m_memo; }
    void setMemoLines(const QStringList &lines) { m_memo = lines; }
    // CheckBox1 .. CheckBox5 as i = 0 .. 4.
    bool checkBox(int i) const { return m_checks.at(static_cast<size_t>(i)); }
    void setCheckBox(int i, bool checked) { m_checks.at(static_cast<size_t>(i)) = checked; }

    // The decided mix, the print flags 9 to 13 (which win over the initial ticks) and the
    // remark, or the default lines when the remark is empty.
    void CopyToForm(const document::TLumivex &GZ, const document::PrintFlags &PrintCheck);
    // "文章を初期値に戻す".
    void ResetMemo() { m_memo = DefaultMemoLines(); }
    // "次へ >": the remark and print flags 9 to 13; the boxes of the decided mix are not
    // stored.
    void CopyFromForm(document::TLumivex &GZ, document::PrintFlags &PrintCheck) const;

private:
    std::array<QString, 3> m_edits;
    QStringList m_memo;
    std::array<bool, CheckBoxCount> m_checks{true, true, true, true, false};
};

// Wizard step 9, "骨材配合率の決定", without widgets: the adopted aggregate proportions
// SaiyoHaigoritu, the adopted combined gradation SaiyoGoseiRyudo they give and its chart
// against the decided 2.36 mm passing percentage.
//
// Grid SS1 (14 x 21): row 0 the material names in the column order of step 1 (the other
// columns hidden), row 1 the proportions (aqua, the only cells that take typing), sieve
// s = 1 to 19 in row s + 1 with each material's tested gradation (shown only: it is
// never stored); rows of sieves without a standard limit hidden.  What is typed or
// pasted into the proportions passes the typed-number rule (support/typednumbers.h; no
// comma), a refused text named by its material and row as "配合率" ("6号砕石（配合率）").
// Grid SS2 (3 x 20): "合成粒度" (computed) and "目標粒度" (the decided passing percentage
// at 2.36 mm, "-" elsewhere), sieve s in row s, hidden like SS1.
class SaiyoHaigorituLogic {
public:
    SaiyoHaigorituLogic();

    platform::StringGrid &SS1() { return m_ss1; }
    platform::StringGrid &SS2() { return m_ss2; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    const platform::StringGrid &SS2() const { return m_ss2; }
    // The aqua box of the decided passing percentage; shown only.
    const QString &Edit1() const { return m_edit1; }

    // Fills both grids from the design; proportions are taken by column position.
    void MakeSS(const document::TLumivex &GZ);
    // Rounds the proportions of the named columns to one decimal and computes the
    // combined gradation of every sieve with a standard limit.  A material's empty or
    // zero cells above its first positive value count 100 % passing, below it 0.  Only
    // named columns take part, so a proportion left in a hidden column counts nothing.
    // A sieve at which no named column has a value, below a sieve at which one has, gets
    // no combined gradation (an empty cell, stored empty), as in steps 1 and 16.  A stored
    // proportion that is no number is kept as it is and leaves every combined gradation as
    // MakeSS filled it (the stored one); a gradation value that is no number leaves that
    // of its sieve and of a finer sieve whose empty or zero cell counts 100 % or not by
    // that value; such values are named in notice().  Gradations are read as step 1 reads
    // them (platform::ReadLenientNumber: "97.3 %" is 97.3).
    void Keisan();
    // The stored values the last Keisan could not read, named; "" when every one reads.
    // The form tells it when it shows the step.
    const QString &notice() const { return m_notice; }

    // The keys whose release in SS1 recalculates (Enter and the arrow keys, Qt key codes).
    static bool RecalculatesOnKey(int key);

    // The standard band, the target and the combined gradation over the standard's sieves.
    void DrawGraph(platform::Canvas &Canvas, const platform::CanvasRect &Rect) const;
    QImage DrawGraphPicture(QSize size) const;

    // "次へ >": SaiyoHaigoritu[k] := row 1 of column k + 1; SaiyoGoseiRyudo of sieves 1 to
    // 18 := column 1 of SS2 (the pan entry is left as it is).
    void CopyFromForm(document::TLumivex &GZ) const;

private:
    platform::StringGrid m_ss1{14, 21};
    platform::StringGrid m_ss2{3, 20};
    QString m_edit1;
    std::array<QString, 19> m_limits{};
    QString m_notice;
};

} // namespace zv::mainwindow
