#pragma once

#include "document/designrecord.h"
#include "platform/stringgrid.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {
class TLumivex;
}

namespace zv::labtests {

// The line air-void ratio = a + b × binder content fitted to the measured pages of one
// trial gradation, and the drain-down region read off it: the binder contents at which
// the gradation reaches the target void ratio minus 1, the target and plus 1.
struct DareRyoiki {
    bool valid = false;            // false: no line (fewer than two binder contents, a flat line)
    double a = 0;                  // intercept
    double b = 0;                  // slope
    std::array<QString, 3> Kugeki; // "0.0", or empty
    std::array<QString, 3> As;     // "0.0", or empty
};

// The drain-down region of trial gradation g from the line through its blocks with
// results (voidfit.h: TrialResults, FitVoidLine): the void ratio of the density test
// (MitudoSiken_Data[g][k].KugekiRitsu) when `densityVoids`, else the Cantabro test's
// (KantaburoSiken[g].SikenData[k].Kugekiritu).  With T the target void ratio MKugeki
// and V = T − 1, T, T + 1: Kugeki = V, As = RK1((V − a) / b).  Pages without a binder
// content or without a void ratio take no part in the fit, wherever they lie; a page
// with its void ratio takes part whether its loss was measured yet or not.  Without a
// target (MKugeki empty or no number, support::StoredNumberValue) the region is not
// valid and its texts stay empty: none is read off around 0 %.
DareRyoiki DareRyoikiKeisan(const document::TLumivex &doc, int g, bool densityVoids);

// The adopted void ratios (as DareRyoikiKeisan reads them) that are no number
// (support::IsUnreadableNumber) of the Cantabro pages with a binder content greater than
// 0, gradation by gradation in page order, each as support::UnreadableValue naming the
// test, the gradation and the page's binder content as step 5's grid shows them:
// "カンタブロ試験（中央粒度）のバインダー量4.5％の空隙率「x」".  Such a page takes no part
// in the fit and draws no void circle on the correlation chart.
QStringList UnreadableVoidRatios(const document::TLumivex &doc, bool densityVoids);

// The Cantabro pages' binder contents that are no number (support::IsUnreadableNumber),
// gradation by gradation in page order, as support::UnreadableValue naming the test, the
// gradation and the page: "カンタブロ試験（中央粒度）の2ページのバインダー量「x」".  Such a
// page takes no part in the fit (it has no binder content greater than 0), and the
// region step 5 stores for its gradation then stays as it was stored.
QStringList UnreadableBinderContents(const document::TLumivex &doc);

// The target void ratio MKugeki as support::UnreadableValue ("目標空隙率「20 %」") when it
// is no number (support::IsUnreadableNumber), else nothing.  The regions step 5 stores
// then stay as they were stored.
QStringList UnreadableTargetVoidRatio(const document::TLumivex &doc);

// The step of the density and Cantabro tests ("密度試験及びカンタブロ試験", wizard step 5)
// without widgets.  For each trial gradation the step form opens the density test sheet
// and the Cantabro test sheet; the result grids SS1 to SS3 (gradations 0 to 2) show
// each page's binder content, air-void ratio and Cantabro loss.  The remark (Memo2) and
// the choice of the density test's void ratios (CheckBox1) reach the design on "次へ >"
// and on every toggle of the box by the user; "次へ >" also derives the drain-down region.
// The result grids take no typing: they show what the two sheets stored.
class KantaburoSikenKekkaLogic : public QObject {
    Q_OBJECT
public:
    static constexpr int ColCount = 3;
    static constexpr int RowCount = 11;
    // KantaburoSikenkekka_MitudoSikenKugekiCheck when the density test's void ratio is
    // adopted, and otherwise.
    static const QString &densityChoice();  // "密度試験"
    static const QString &cantabroChoice(); // "カンタブロ試験"

    // Works on `doc`; nullptr: the open design of the session (document::session()) at
    // the time of each use.
    explicit KantaburoSikenKekkaLogic(document::TLumivex *doc = nullptr, QObject *parent = nullptr);
    ~KantaburoSikenKekkaLogic() override;

    // The design the step reads and writes.  Throws std::logic_error without one.
    document::TLumivex &doc() const;

    // The result grid of gradation g (0 to 2).
    platform::StringGrid &resultGrid(int g) { return m_grids[std::size_t(g)]; }
    const platform::StringGrid &resultGrid(int g) const { return m_grids[std::size_t(g)]; }
    // "密度試験の空隙率を採用する".
    bool CheckBox1() const { return m_checkBox1; }
    // The memo's lines.
    QStringList Memo2;

    // Headings of the three result grids.
    void MakeSS();
    // Headings; the box unticked; the memo and the void-ratio and loss columns emptied.
    void FormClear();
    // The result grids from the design (the void ratio of the density test when the
    // design adopts it), and the memo: the stored remark, or the default remark when it
    // is empty (the design keeps its empty remark until stored).
    void CopyToForm();
    // Refills the result grid of gradation g from the design; the void-ratio column
    // follows the box as it is now.
    void FillResultGrid(int g);
    // The remark and the choice of void ratio into the design.
    void CopyFromForm();
    // The drain-down region of the three gradations into the design.
    void SetDareRyoiki();

    // The default remark: three lines, the third naming the low-temperature test when
    // the design has one.  `restored` gives the lines of "文章を初期値に戻す", which break
    // the low-temperature sentence one word earlier.
    QStringList defaultRemark(bool restored) const;

    // The theoretical maximum density of trial gradation N at binder content AsRyo
    // (labtests::GetRironMitudo).
    double GetRironMitudo(double AsRyo, int N) const;

    // Events of the form.
    // FormClear, the box from the design, CopyToForm; then one message box names the
    // stored values the step cannot read (support::UnreadableValuesMessage): the
    // densities the theoretical density needs (RironMitudoUnreadable), the target void
    // ratio (UnreadableTargetVoidRatio), the Cantabro pages' binder contents
    // (UnreadableBinderContents) and the adopted void ratios (UnreadableVoidRatios).
    void formShown();
    // The user toggled the box: CopyFromForm, then CopyToForm; the void ratios now
    // adopted that are no number are named in a message box.
    void checkBoxClicked(bool checked);
    void restoreRemarkCommand(); // "文章を初期値に戻す": the memo only
    void nextCommand();          // "次へ >": CopyFromForm, SetDareRyoiki

    // The density test of gradation N closed: on OK (result 1) its grid is refilled.
    void densityTestDone(int N, int result);
    // Before the Cantabro sheet of gradation N opens: the design's KantaburoSiken[N]
    // gets style 1 and, when the drain-down optimum o is greater than 0, the binder
    // contents o − 0.3, o and o + 0.3 with their theoretical densities on those of pages
    // 0 to 2 that hold no binder content yet (a stored content is never replaced).  The
    // optimum is read leniently ("5.0 %" is 5.0, as the target simulation reads it); one
    // that is no number proposes nothing and is named in a message box.
    // Returns the sheet's caption.
    QString prepareCantabroTest(int N);
    // The Cantabro sheet of gradation N closed: on OK its grid is refilled.
    void cantabroTestDone(int N, int result);

signals:
    // The box or the memo changed by the logic.
    void changed();

private:
    document::TLumivex *m_doc;
    std::array<platform::StringGrid, document::TrialCount> m_grids;
    bool m_checkBox1 = false;
};

} // namespace zv::labtests
