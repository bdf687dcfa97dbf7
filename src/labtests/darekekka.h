#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {
class TLumivex;
}

// Wizard step 4, the drain-down tests of the three trial gradations, without widgets:
// the optimum binder content of each gradation as its sheet found it, and the remark on
// the test method and conditions (KotuzaiHaigobikouDareJoken).  The step stores only the
// remark; each gradation's test values are stored by its sheet's own next button.
namespace zv::labtests {

// The five lines of the default remark on the drain-down test method.
QStringList DareJokenDefaultLines();
// The default remark as the design record keeps remarks: each line followed by a tab.
QString GetDareJokenDefault();

class DareKekkaLogic {
public:
    // The optimum binder content shown for gradation 0 lower (Edit3), 1 middle (Edit2)
    // and 2 upper (Edit1).  Shown only (read-only boxes), never stored from the step.
    std::array<QString, 3> SaitekiAsRyo;
    // The remark memo (Memo1), one entry per line.
    QStringList Memo;

    // Empties the three optimum boxes.
    void FormClear();
    // The optimum of each gradation and the remark from the design.  An empty remark
    // gets the default, which goes into the design at once (so the report has it even
    // when the user leaves the step with "< 戻る").
    void CopyToForm(document::TLumivex &GZ);
    // The memo lines into the remark, each followed by a tab.
    void CopyFromForm(document::TLumivex &GZ) const;
    // "文章を初期値に戻す": the default remark into the design at once and into the memo.
    void RestoreDefault(document::TLumivex &GZ);
    // After the sheet of gradation `index` closed, however: its box shows what the design
    // now holds (the sheet's optimum when it was stored with "次へ >", else the former
    // value, which is what stays in the design).
    void SheetClosed(const document::TLumivex &GZ, int index);

    // The caption of the sheet of a gradation: "ダレ試験　（上方粒度）", ...
    static QString SheetCaption(int index);
};

} // namespace zv::labtests
