#pragma once

#include "document/printflags.h"

#include <QString>

#include <array>
#include <span>

namespace zv::mainwindow {

using document::PrintFlags;

// The frame of the print selection form a check box stands in.
enum class PrintGroup { Top, Laboratory, Site };

struct PrintPart {
    int index;       // PrintCheck index and check box number (CheckBox1 .. CheckBox30)
    QString caption; // the check box's caption
    PrintGroup group;
    bool heading; // shown in the larger font (the top frame and the two chapter boxes)
};

// The thirty check boxes of the print selection, by index 1 to 30.
std::span<const PrintPart> printParts();

// The document's text of the flags: 31 characters, "t" for a set flag and "f" for a
// clear one, in index order.
QString PrintChoiceText(const PrintFlags &flags);
// The flags of a document's text: only "f" clears a flag; any other character, and a
// character the text lacks, sets it.  A new document's empty text sets every flag.
PrintFlags PrintFlagsOfText(const QString &text);

// The print selection form ("印刷の選択") without widgets: the state of CheckBox1 ..
// CheckBox30 over PrintCheck[1..30].
class PrintSelectionLogic {
public:
    static constexpr int Boxes = 30;

    // On showing: each box takes its flag.
    void FormShow(const PrintFlags &flags);
    // "全てつける" / "全てはずす".
    void checkAll() { m_checked.fill(true); }
    void uncheckAll() { m_checked.fill(false); }
    // "OK": PrintCheck[i] := CheckBox i for i = 1 to 30; PrintCheck[0] is never changed.
    void okCommand(PrintFlags &flags) const;

    bool isChecked(int box) const { return m_checked.at(static_cast<size_t>(box - 1)); }
    void setChecked(int box, bool checked) { m_checked.at(static_cast<size_t>(box - 1)) = checked; }

private:
    std::array<bool, Boxes> m_checked{};
};

} // namespace zv::mainwindow
