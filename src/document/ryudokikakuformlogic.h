#pragma once

#include "document/masterform.h"
#include "document/masterimport.h"
#include "document/ryudokikaku.h"
#include "platform/canvas.h"
#include "platform/stringgrid.h"

#include <QImage>
#include <QSize>

namespace zv::document {

// The gradation-standard form ("粒度規格の登録") without widgets: the name box and the
// limit grid SS (2 x 20, every cell centred: row 0 "フルイ目", "規格値"; rows 1 to 19 the
// sieve label of sieve index r and Kikakuchi[r-1], column 1 taking typing of limits) over the
// working standard, and the band of the limits drawn as a gradation chart.
class RyudoKikakuFormLogic : public MasterFormLogic {
    Q_OBJECT
public:
    // `importSource` serves the import command; nullptr uses the installed one.
    explicit RyudoKikakuFormLogic(MasterImportSource *importSource = nullptr, QObject *parent = nullptr);

    TRyudoKikaku &standard() { return m_standard; }
    platform::StringGrid &SS() { return m_ss; }

    // A limit typed or pasted into the grid passes TRyudoKikaku::TypedLimit: a range
    // typed "11-35" is stored as "11_35"; a text that is no limit is refused with
    // limitRefusal (the cell keeps its text).
    static QString limitRefusal(const QString &text, const QString &sieve);

    // Cell texts are copied unchanged in both directions (an empty cell is an empty
    // limit).  Without an argument they show and fill the working standard; the main
    // window shows the document's own.
    void copyToForm() override { copyToForm(m_standard); }
    void copyFromForm() override { copyFromForm(m_standard); }
    void copyToForm(const TRyudoKikaku &RKikaku);
    void copyFromForm(TRyudoKikaku &RKikaku);

    // Draws the band of the limits in the grid over the whole of Rect: the chart's
    // gradation takes, coarse to fine, every row whose
    // limit cell is not blank after trimming (sieve index and the text as typed); the
    // gradation chart is drawn with a solid pen of width 1, the background filled.  The
    // sieve labels are at least minLabelHeight high (support::GradationCurve).
    void DrawRyudoBand(platform::Canvas &Canvas, const platform::CanvasRect &Rect, int minLabelHeight = 0);
    // The same on a new white screen picture of that size (the form's picture, whose
    // labels are as high as the form's text).
    QImage DrawRyudoBandPicture(QSize size, int minLabelHeight = 0);

    // Double click on the label "粒度規格名": the twelve default files are written through
    // the working standard, which then holds the last of them (the grid is not
    // refreshed).  When some of them exist the user is asked first; "いいえ" keeps those
    // and writes only the missing ones.
    void makeDefaultData();

    // "配合設計47データ転送(&D)": every picked gradation standard of the sibling product's
    // database is saved as a ".K01" file, replacing a file of the same name (name cut to
    // 32 characters, limits to 16).  A name that cannot be a file name is refused with a
    // message and the others are still saved.  The grid and the name box are not
    // refreshed.  Returns the number of files written.
    int importCommand();

private:
    TRyudoKikaku m_standard;
    platform::StringGrid m_ss{2, 20};
    MasterImportSource *m_importSource;
};

} // namespace zv::document
