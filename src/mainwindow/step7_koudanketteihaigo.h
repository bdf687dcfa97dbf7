#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 7, "決定根拠図", without widgets: the decision-basis chart
// (reports::DrawDareRyoiki) and the decided mix read off it: the design void ratio
// (Edit2, a combo box offering the void levels DareRyoikiKugeki[0][0..2]), the binder
// content (Edit1) and the 2.36 mm passing (Edit3), the form of the drain-down region
// (RadioGroup1: 0 "中央粒度の最適アス量", 1 "3粒度の最適アス量") and the remark
// KonkyozuBikou.  Nothing reaches the design before the next button.
//
// Two kinds of redraw: compute (the chart searches the point on the curve of the void
// ratio in Edit2; Edit1 and Edit3 get what it found, empty when nothing) and fine-tune
// (the point is the one in Edit1 and Edit3, given back rounded to one decimal).
//
// The three boxes are typed numbers (support/typednumbers.h; percentages, so no comma):
// full-width digits are taken as half-width; a text the rule refuses throws
// platform::Error naming the box before anything is drawn or stored, and the box keeps
// it.  Edit2 is read so when the search follows it (a region form chosen), Edit1 and
// Edit3 when they are fine-tuned, all three on the next button.
class KoudanKetteiHaigoLogic {
public:
    static QSize PictureSize() { return {529, 298}; }
    static QStringList RegionItems();

    const QString &Edit1() const { return m_edit1; }
    void setEdit1(const QString &text) { m_edit1 = text; }
    const QString &Edit2() const { return m_edit2; }
    void setEdit2(const QString &text) { m_edit2 = text; }
    const QString &Edit3() const { return m_edit3; }
    void setEdit3(const QString &text) { m_edit3 = text; }
    // The selected region form; a stored value outside the items selects none and is
    // drawn as the line form.
    int region() const { return m_region; }
    const QStringList &memoLines() const { return m_memo; }
    void setMemoLines(const QStringList &lines) { m_memo = lines; }
    const QImage &picture() const { return m_picture; }
    // Why the last search found no point (the binder content and the passing stayed
    // empty; a void ratio that is no number is named), as the form tells it under the
    // chart; "" when it found one or none was searched.  Shown a stored decision, the
    // stored binder content and passing that are no number, named
    // (support::UnreadableValuesMessage): they stay in the boxes as they are.
    const QString &notice() const { return m_notice; }

    // The entries of Edit2's list: the three void levels of the design.
    static QStringList KugekiItems(const document::TLumivex &GZ);

    // Shows the design: the stored void ratio and region form; the stored point when a
    // passing is stored (fine-tune), else the searched one (compute); the remark or,
    // when empty, the default.
    void CopyToForm(const document::TLumivex &GZ);
    // The user selects a region form: compute (Edit2 refused: nothing changes).
    void RegionChosen(int index, const document::TLumivex &GZ);
    // The user chooses a void ratio from Edit2's list: compute.
    void KugekiChosen(const QString &text, const document::TLumivex &GZ);
    // Enter in Edit2: the void ratio typed is read by the typed-number rule (kept in its
    // plain form); a refused text throws naming the box.  Nothing is drawn: the search
    // follows a ratio chosen from the list or a region form chosen.
    void KugekiEntered();
    // Edit1 left or Enter in it: fine-tune; Edit1 and Edit3 get the point back.  A box
    // refused throws and nothing changes.
    void BinderEdited(const document::TLumivex &GZ);
    // Edit3 left or Enter in it: fine-tune; only Edit1 gets the binder content back (Edit3
    // keeps the passing as typed, in its plain form).
    void PassingEdited(const document::TLumivex &GZ);
    // "文章を初期値に戻す": the memo gets the default remark.  Nothing is stored.
    void RestoreDefaultRemark() { m_memo = DefaultRemark(); }
    // The next button: KetteiHaigoAs := Edit1, KetteiHaigoKugeki := Edit2,
    // KetteiHaigoTuuka := Edit3 (each in its plain form; a refused box throws and nothing
    // is stored), DareRyoikiGraphType := the region form, KonkyozuBikou := the memo
    // lines, each followed by a tab.
    void CopyFromForm(document::TLumivex &GZ) const;

    static QStringList DefaultRemark();

private:
    // Draws the chart; with edit false the point is searched.  The texts come back as
    // the chart leaves them.
    void draw(const document::TLumivex &GZ, QString &asRyo, QString &passing, bool edit);
    void compute(const document::TLumivex &GZ);
    // Why the chart finds no point for the void ratio in Edit2 and the region form.
    QString noPointReason(const document::TLumivex &GZ) const;

    QString m_edit1, m_edit2, m_edit3;
    int m_region = 0;
    QString m_notice;
    QStringList m_memo;
    QImage m_picture;
};

} // namespace zv::mainwindow
