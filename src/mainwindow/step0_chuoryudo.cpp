#include "mainwindow/step0_chuoryudo.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "platform/qpaintercanvas.h"
#include "support/gradationchart.h"
#include "support/sievetable.h"
#include "support/textvalues.h"

#include <QPainter>

#include <optional>

namespace zv::mainwindow {

namespace {

using document::TLumivex;
using Gradation = document::zairyo::Gradation;

// Rows 1 to 18 show the sieves 106.0 to 0.075 mm; the pan has no row.
constexpr int kSieveRows = 18;
// The design's target passing at 2.36 mm as the main form labels its box.
const QString kTargetName = QStringLiteral("目標2.36㎜通過率");

struct Slot {
    QString name;
    const Gradation *RyudoD = nullptr;
};

// The slots in the step's order: new aggregates 1 to 7, stone powders 1 and 2, pigment.
std::array<Slot, ChuoRyudoLogic::SlotCount> materialSlots(const TLumivex &GZ)
{
    std::array<Slot, ChuoRyudoLogic::SlotCount> s;
    for (size_t i = 0; i < GZ.Shinkotsuzai.size(); ++i)
        s[i] = Slot{GZ.Shinkotsuzai[i].ZairyoName(), &GZ.Shinkotsuzai[i].RyudoD};
    s[7] = Slot{GZ.Ishiko[0].ZairyoName(), &GZ.Ishiko[0].RyudoD};
    s[8] = Slot{GZ.Ishiko[1].ZairyoName(), &GZ.Ishiko[1].RyudoD};
    s[9] = Slot{GZ.Ganryo.ZairyoName(), &GZ.Ganryo.RyudoD};
    return s;
}

// The curve of one slot: one entry per sieve with a standard limit (the pan included),
// coarse to fine, with the slot's tested value as stored; a slot without a name passes
// empty texts.
void DrawMaterialCurve(const TLumivex &GZ, const Slot &slot, platform::Canvas &Canvas, const platform::CanvasRect &Rect,
                       bool NoFill, int LineWidth)
{
    std::array<support::FD, 20> data{};
    size_t next = 0;
    for (int k = 1; k <= support::FuruiCount; ++k) {
        const auto entry = static_cast<size_t>(k - 1);
        if (GZ.RKikaku.Kikakuchi[entry].isEmpty())
            continue;
        data[next++] = support::FD{k, slot.name.isEmpty() ? QString() : (*slot.RyudoD)[entry]};
    }
    Canvas.setFontColor(platform::clBlack);
    support::DrawRyudoKikakuChart(data, Canvas, Rect, NoFill, LineWidth, platform::clBlack, 1.0);
}

} // namespace

ChuoRyudoLogic::ChuoRyudoLogic()
{
    m_ss1.setEditable(false);
    for (int r = 1; r <= kSieveRows; ++r)
        m_ss1.setCell(0, r, support::GetFuruiName(r));
}

void ChuoRyudoLogic::CopyToForm(const TLumivex &GZ)
{
    {
        platform::StringGrid::UpdateBatch batch(m_ss1);
        int named = 0;
        for (const Slot &slot : materialSlots(GZ))
            if (!slot.name.isEmpty())
                ++named;
        m_ss1.setColCount(named + 1);
        for (int c = 1; c < m_ss1.colCount(); ++c)
            for (int r = 0; r < m_ss1.rowCount(); ++r)
                m_ss1.setCell(c, r, QString());

        int col = 0;
        for (const Slot &slot : materialSlots(GZ)) {
            if (slot.name.isEmpty())
                continue;
            ++col;
            m_ss1.setCell(col, 0, slot.name);
            // Row 19, the pan, lies beyond the grid and is dropped by the grid.
            for (int r = 1; r <= support::FuruiCount; ++r)
                m_ss1.setCell(col, r, (*slot.RyudoD)[static_cast<size_t>(r - 1)]);
        }
        for (int r = 1; r < m_ss1.rowCount(); ++r)
            m_ss1.setRowHidden(r, GZ.RKikaku.Kikakuchi[static_cast<size_t>(r - 1)].isEmpty());
    }

    const QString &remark = GZ.IHaigosekkei.SiyouZairyoBikou;
    m_memo = remark.isEmpty() ? DefaultRemarkShown() : document::RemarkLines(remark);
}

void ChuoRyudoLogic::CopyFromForm(TLumivex &GZ) const
{
    GZ.IHaigosekkei.SiyouZairyoBikou = document::RemarkText(m_memo);
}

QString ChuoRyudoLogic::RestoreDefaultRemark(const TLumivex &GZ)
{
    m_memo = DefaultRemark(GZ.M236mm);
    if (!platform::ReadLenientNumber(GZ.M236mm).isNoNumber())
        return QString();
    return support::UnreadableValuesMessage({support::UnreadableValue(kTargetName, GZ.M236mm)});
}

QStringList ChuoRyudoLogic::DefaultRemarkShown()
{
    // The text shown for an empty remark differs in its wording from the one the
    // restore button puts in; both are kept as the program has always shown them.
    return {QStringLiteral("　上記の骨材を使用し、2.36mmのフルイの通貨量を３％刻みで３種類の配合設定粒度"),
            QStringLiteral("を設定する。その場合も石粉の使用量は５％固定として行う。")};
}

QStringList ChuoRyudoLogic::DefaultRemark(const QString &M236mm)
{
    // A target that is no number names no trial gradations (not -3.0, 0.0 and 3.0).
    const std::optional<double> target = platform::ReadLenientNumber(M236mm).number();
    if (!target)
        return {QStringLiteral("　上記の骨材を使用し、2.36mmフルイの通過量を３％刻みで３種類の配合設定粒度"),
                QStringLiteral("を設定する。その場合も石粉の使用量は５％固定として行う。")};
    const double m = *target;
    const auto f = [](double v) { return platform::FormatFloat(QStringLiteral("%1.1f"), v); };
    return {QStringLiteral("　上記の骨材を使用し、2.36mmフルイの通過量を３％刻みで３種類（") + f(m - 3) +
                QStringLiteral("％,") + f(m) + QStringLiteral("％,") + f(m + 3) + QStringLiteral("％）"),
            QStringLiteral("の配合設定粒度を設定する。その場合も石粉の使用量は５％固定として行う。")};
}

void ChuoRyudoLogic::DrawChart(const TLumivex &GZ, platform::Canvas &Canvas, const platform::CanvasRect &Rect)
{
    const auto all = materialSlots(GZ);
    // The first call clears the picture and draws the frame and grid.
    DrawMaterialCurve(GZ, all[0], Canvas, Rect, false, 1);
    for (const Slot &slot : all)
        DrawMaterialCurve(GZ, slot, Canvas, Rect, true, 1);
}

QImage ChuoRyudoLogic::DrawChartPicture(const TLumivex &GZ, QSize size)
{
    QImage picture = platform::newCanvasImage(size);
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    DrawChart(GZ, canvas, platform::CanvasRect{0, 0, size.width(), size.height()});
    painter.end();
    return picture;
}

} // namespace zv::mainwindow
