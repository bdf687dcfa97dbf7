/*
 * Keeps the axis scale within its range and draws the three correlation charts with it. CopyToForm
 * and ScaleStepped first write the scale to the design and then call DrawCharts, which reads it
 * from there and not from the edit box. CopyFromForm stores the box and the remark without
 * drawing.
 */
#include "mainwindow/step6_soukanzu.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "platform/qpaintercanvas.h"
#include "reports/charts/correlationchart.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zv::mainwindow {

using document::TLumivex;

const QImage &SoukanzuLogic::picture(int n) const
{
    return m_pictures[size_t(std::clamp(n, 0, 2))];
}

void SoukanzuLogic::CopyToForm(TLumivex &GZ)
{
    QString &scale = GZ.IHaigosekkei.DareRyoikiKugekiBairitu;
    scale = clampedScale(scale);
    m_edit1 = scale;
    DrawCharts(GZ);
    m_memo = document::RemarkLines(GZ.IHaigosekkei.SoukanzuBikou);
    if (GZ.IHaigosekkei.SoukanzuBikou.isEmpty())
        m_memo = DefaultRemark();
}

void SoukanzuLogic::ScaleStepped(int delta, TLumivex &GZ)
{
    // The box is read as "次へ >" reads it: a text it would refuse ("1,5", "2.5", "9") is
    // refused here too rather than stepped from a guess.
    const int typed = support::TypedCountOf(m_edit1, ScaleBoxName(), MinScale, MaxScale).value_or(MinScale);
    const int position = std::clamp(typed + delta, MinScale, MaxScale);
    m_edit1 = QString::number(position);
    GZ.IHaigosekkei.DareRyoikiKugekiBairitu = m_edit1;
    DrawCharts(GZ);
}

QString SoukanzuLogic::clampedScale(const QString &text)
{
    const int typed = support::SafeStrToInt(text);
    // A text in range is returned as it was written; otherwise 0 gives "1" and 9 gives "4".
    if (typed >= MinScale && typed <= MaxScale)
        return text;
    return QString::number(std::clamp(typed, MinScale, MaxScale));
}

void SoukanzuLogic::CopyFromForm(TLumivex &GZ) const
{
    // Read before either field is written, so a refusal leaves the remark unstored too.
    const std::optional<int> scale = support::TypedCountOf(m_edit1, ScaleBoxName(), MinScale, MaxScale);
    GZ.IHaigosekkei.DareRyoikiKugekiBairitu = QString::number(scale.value_or(MinScale));
    GZ.IHaigosekkei.SoukanzuBikou = document::RemarkText(m_memo);
}

QStringList SoukanzuLogic::DefaultRemark()
{
    return {QStringLiteral("　各粒度毎のダレ試験結果により求められた最適バインダー量±0.3％の3点で行った"),
            QStringLiteral("アスファルト混合物の密度試験及び空隙率測定、低温カンタブロ試験結果の相関関係"),
            QStringLiteral("を図に示します。")};
}

void SoukanzuLogic::DrawCharts(const TLumivex &GZ)
{
    const int scale = support::SafeStrToInt(GZ.IHaigosekkei.DareRyoikiKugekiBairitu);
    const QSize size = PictureSize();
    for (int n = 0; n < 3; ++n) {
        QImage picture = platform::newCanvasImage(size);
        QPainter painter(&picture);
        platform::QPainterCanvas canvas(painter);
        // The right-hand scale stands right of the chart's rectangle: the rectangle leaves
        // room for it inside the picture (a third of the picture at most).
        const platform::CanvasRect whole{0, 0, size.width(), size.height()};
        const int labels = reports::KonkyozuRightScaleWidth(GZ, canvas, n, scale, whole);
        // Half a digit's width is added as a gap. With labels 40 and a digit 6 wide, room is 43
        // and the chart gets 519 - 43 = 476; the cap is 519 / 3 = 173.
        const int room =
            labels > 0 ? std::min(labels + canvas.textWidth(QStringLiteral("0")) / 2, size.width() / 3) : 0;
        reports::DrawKonkyozu(GZ, canvas, n, scale, platform::CanvasRect{0, 0, size.width() - room, size.height()});
        painter.end();
        m_pictures[size_t(n)] = picture;
    }
}

} // namespace zv::mainwindow
