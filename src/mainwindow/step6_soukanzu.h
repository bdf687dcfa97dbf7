#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 6, "ダレ試験・カンタブロ試験及び空隙率における相関図", without widgets: the
// correlation chart of each trial gradation (reports::DrawKonkyozu) on its own picture,
// the scale of the void-ratio axis against the loss axis (Edit1 with its up-down
// control, 1 to 4) and the remark SoukanzuBikou.
//
// The scale DareRyoikiKugekiBairitu is stored at once whenever it is replaced on showing
// (an unusable value becomes "1", a number outside 1 to 4 the nearest of them) or
// changed with the up-down control, so the back button keeps it; a whole number typed
// into Edit1 is stored only by the next button and does not redraw the charts.  The
// remark is stored only by the next button.
class SoukanzuLogic {
public:
    static constexpr int MinScale = 1;
    static constexpr int MaxScale = 4;
    static QSize PictureSize() { return {519, 334}; }

    const QString &Edit1() const { return m_edit1; }
    void setEdit1(const QString &text) { m_edit1 = text; }
    const QStringList &memoLines() const { return m_memo; }
    void setMemoLines(const QStringList &lines) { m_memo = lines; }

    // The chart of gradation n (0 lower, 1 middle, 2 upper) as last drawn.
    const QImage &picture(int n) const;

    // Shows the design: a scale that is not a whole number other than 0 becomes "1" in
    // the design, one outside 1 to 4 the nearest of them; the charts are drawn with the
    // scale (each chart's rectangle leaves room on the right for its right-hand scale);
    // an empty remark shows the default.
    void CopyToForm(document::TLumivex &GZ);
    // The up-down control was used: the scale in Edit1 (a whole number from 1 to 4 by
    // the typed-number rule; 1 when Edit1 is empty) goes one step up (delta 1) or down
    // (-1) within 1 to 4, is stored and the charts are drawn again.  A text the next
    // button refuses is refused here alike (platform::Error naming the box), and nothing
    // changes.
    void ScaleStepped(int delta, document::TLumivex &GZ);
    // "文章を初期値に戻す": the memo gets the default remark.  Nothing is stored.
    void RestoreDefaultRemark() { m_memo = DefaultRemark(); }
    // The next button: DareRyoikiKugekiBairitu := Edit1, a whole number from 1 to 4 by
    // the typed-number rule ("３" as "3"; an empty box as "1"); SoukanzuBikou := the memo
    // lines, each followed by a tab.  Any other text ("1,5", "2.5", "9") is refused with
    // a platform::Error naming the box (support::TypedCountMessage) and nothing is
    // stored.
    void CopyFromForm(document::TLumivex &GZ) const;
    // The box as the user finds it on the form, in the refusal.
    static QString ScaleBoxName() { return QStringLiteral("損失量と空隙率の比（１：）"); }

    static QStringList DefaultRemark();

    // The three charts with the design's scale.
    void DrawCharts(const document::TLumivex &GZ);

private:
    // The scale text when it holds a number from 1 to 4, else the nearest of them.
    static QString clampedScale(const QString &text);

    QString m_edit1;
    QStringList m_memo;
    std::array<QImage, 3> m_pictures;
};

} // namespace zv::mainwindow
