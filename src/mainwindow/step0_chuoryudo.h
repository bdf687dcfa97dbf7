#pragma once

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

// Wizard step 0, "使用材料の物理性状", without widgets: the tested gradations of the
// aggregates, stone powders and pigment of the design over the sieves its gradation
// standard uses, their curves, and the materials remark SiyouZairyoBikou, which is the
// only thing the step writes.
//
// Grid SS1 (read only): row 0 the material names, column 0 the sieve labels "106.0" to
// "0.075" (rows 1 to 18); column k the k-th named material of the slot order below, its
// tested gradation RyudoD[r-1] in row r; the row of a sieve whose standard limit is
// empty is hidden.  The column count is the number of named materials plus one.
class ChuoRyudoLogic {
public:
    // The ten material slots in their order: new aggregates 1 to 7, stone powders 1 and
    // 2, the pigment.
    static constexpr int SlotCount = 10;

    ChuoRyudoLogic();

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }

    // The lines of the remark memo (Memo1).
    const QStringList &memoLines() const { return m_memo; }
    void setMemoLines(const QStringList &lines) { m_memo = lines; }

    // Fills the grid and the memo from the design.  An empty remark shows the default
    // text (DefaultRemarkShown), which reaches the design only through CopyFromForm.
    void CopyToForm(const document::TLumivex &GZ);
    // The next button: SiyouZairyoBikou := the memo's lines, each followed by a tab.
    void CopyFromForm(document::TLumivex &GZ) const;
    // The button "文書を初期値に戻す": the memo gets the default remark for the design's
    // target passing percentage at 2.36 mm (DefaultRemark).  Nothing is stored.  Returns
    // the message naming a target that is no number (support::UnreadableValuesMessage),
    // for the form to tell; "" otherwise.
    QString RestoreDefaultRemark(const document::TLumivex &GZ);

    // The remark shown for an empty SiyouZairyoBikou.
    static QStringList DefaultRemarkShown();
    // The remark the restore button puts in: with a target M236mm = m, the three trial
    // gradations m − 3, m and m + 3 named with one decimal (M236mm read leniently:
    // "20 %" is 20); the general text when M236mm is empty or no number.
    static QStringList DefaultRemark(const QString &M236mm);

    // The gradation curves of the ten slots over the sieves the standard uses, framed
    // and gridded, filling Rect.  A slot without a name draws nothing.
    static void DrawChart(const document::TLumivex &GZ, platform::Canvas &Canvas, const platform::CanvasRect &Rect);
    // The same on a new white screen picture of that size (the form's picture Image1).
    static QImage DrawChartPicture(const document::TLumivex &GZ, QSize size);

private:
    platform::StringGrid m_ss1{10, 19};
    QStringList m_memo;
};

} // namespace zv::mainwindow
