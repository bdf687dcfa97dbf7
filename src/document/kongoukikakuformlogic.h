#pragma once

#include "document/kongoukikaku.h"
#include "document/masterform.h"
#include "document/masterimport.h"
#include "platform/stringgrid.h"

namespace zv::document {

// The mixture-standard form ("混合物の規格") without widgets: the name box, the aggregate
// grid SS1 (3 x 8: row 0 "細骨材", "粗骨材"; rows 1 to 7 the aggregate items and
// Kikakuti1[0][r-1], Kikakuti1[1][r-1]) and the Marshall grid SS2 (2 x 8: row 0
// "規格値"; rows 1 to 7 the Marshall items and Kikakuti2[r-1]) over the working standard.
class KongouKikakuFormLogic : public MasterFormLogic {
    Q_OBJECT
public:
    // `importSource` serves the import command; nullptr uses the installed one.
    explicit KongouKikakuFormLogic(MasterImportSource *importSource = nullptr, QObject *parent = nullptr);

    TKongouKikaku &standard() { return m_standard; }
    platform::StringGrid &SS1() { return m_ss1; }
    platform::StringGrid &SS2() { return m_ss2; }

    // A limit typed or pasted into a grid is read as a gradation standard's limit
    // (TRyudoKikaku::TypedLimit): a number, a range, an open range or "-", kept in its
    // plain form; another text is refused with limitRefusal and the cell keeps what it
    // held.  The refusal names the cell by its column and row ("細骨材（表乾密度）").
    static QString limitRefusal(const QString &text, const QString &cell);

    // Cell texts are copied unchanged in both directions.  Without an argument they
    // show and fill the working standard; the main window shows the document's own.
    void copyToForm() override { copyToForm(m_standard); }
    void copyFromForm() override { copyFromForm(m_standard); }
    void copyToForm(const TKongouKikaku &KK);
    void copyFromForm(TKongouKikaku &KK);

    // Double click on the label "規格名": the fifteen default files are written through
    // the working standard (the grids are not refreshed).  When some of them exist the
    // user is asked first; "いいえ" keeps those and writes only the missing ones.
    void makeDefaultData();

    // "配合設計47データ転送(&D)": every picked mixture standard of the sibling product's
    // database is saved as a ".K02" file, replacing a file of the same name (name cut to
    // 32 characters, limits to 16).  A name that cannot be a file name is refused with a
    // message and the others are still saved.  The grids are not refreshed.  Returns the
    // number of files written.
    int importCommand();

private:
    TKongouKikaku m_standard;
    platform::StringGrid m_ss1{3, 8};
    platform::StringGrid m_ss2{2, 8};
    MasterImportSource *m_importSource;
};

} // namespace zv::document
