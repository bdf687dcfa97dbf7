#include "mainwindow/step7_koudanketteihaigo.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "platform/numberformat.h"
#include "platform/qpaintercanvas.h"
#include "reports/charts/decisionchart.h"
#include "support/typednumbers.h"

#include <QPainter>

namespace zv::mainwindow {

using document::TLumivex;

namespace {

// The boxes as the form labels them.
const QString kBinderBox = QStringLiteral("設定バインダー量");
const QString kVoidBox = QStringLiteral("空隙率");
const QString kPassingBox = QStringLiteral("2.36mm通過百分率");

} // namespace

QStringList KoudanKetteiHaigoLogic::RegionItems()
{
    return {QStringLiteral("中央粒度の最適アス量"), QStringLiteral("3粒度の最適アス量")};
}

QStringList KoudanKetteiHaigoLogic::KugekiItems(const TLumivex &GZ)
{
    const auto &levels = GZ.IHaigosekkei.DareRyoikiKugeki[0];
    return {levels[0], levels[1], levels[2]};
}

void KoudanKetteiHaigoLogic::draw(const TLumivex &GZ, QString &asRyo, QString &passing, bool edit)
{
    const QSize size = PictureSize();
    QImage picture = platform::newCanvasImage(size);
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    reports::DrawDareRyoiki(GZ, canvas, platform::CanvasRect{0, 0, size.width(), size.height()},
                            platform::SafeStrToFloat(m_edit2), asRyo, passing, m_region, edit);
    painter.end();
    m_picture = picture;
}

void KoudanKetteiHaigoLogic::compute(const TLumivex &GZ)
{
    QString asRyo, passing;
    draw(GZ, asRyo, passing, false);
    m_edit1 = asRyo;
    m_edit3 = passing;
}

void KoudanKetteiHaigoLogic::CopyToForm(const TLumivex &GZ)
{
    const auto &rec = GZ.IHaigosekkei;
    m_edit2 = rec.KetteiHaigoKugeki;
    m_region = rec.DareRyoikiGraphType;
    if (platform::SafeStrToFloat(rec.KetteiHaigoTuuka) == 0) {
        compute(GZ);
    } else {
        QString asRyo = rec.KetteiHaigoAs, passing = rec.KetteiHaigoTuuka;
        draw(GZ, asRyo, passing, true);
        m_edit1 = asRyo;
        m_edit3 = passing;
    }
    m_memo = document::RemarkLines(rec.KonkyozuBikou);
    if (rec.KonkyozuBikou.isEmpty())
        m_memo = DefaultRemark();
}

void KoudanKetteiHaigoLogic::RegionChosen(int index, const TLumivex &GZ)
{
    // The search follows the void ratio typed into Edit2.
    m_edit2 = support::TypedNumberText(m_edit2, kVoidBox);
    m_region = index;
    compute(GZ);
}

void KoudanKetteiHaigoLogic::KugekiChosen(const QString &text, const TLumivex &GZ)
{
    m_edit2 = text;
    compute(GZ);
}

void KoudanKetteiHaigoLogic::BinderEdited(const TLumivex &GZ)
{
    QString asRyo = support::TypedNumberText(m_edit1, kBinderBox),
            passing = support::TypedNumberText(m_edit3, kPassingBox);
    draw(GZ, asRyo, passing, true);
    m_edit1 = asRyo;
    m_edit3 = passing;
}

void KoudanKetteiHaigoLogic::PassingEdited(const TLumivex &GZ)
{
    QString asRyo = support::TypedNumberText(m_edit1, kBinderBox),
            passing = support::TypedNumberText(m_edit3, kPassingBox);
    m_edit3 = passing;
    draw(GZ, asRyo, passing, true);
    m_edit1 = asRyo;
}

void KoudanKetteiHaigoLogic::CopyFromForm(TLumivex &GZ) const
{
    // Every box is read before any is stored.
    const QString binder = support::TypedNumberText(m_edit1, kBinderBox);
    const QString voids = support::TypedNumberText(m_edit2, kVoidBox);
    const QString passing = support::TypedNumberText(m_edit3, kPassingBox);
    auto &rec = GZ.IHaigosekkei;
    rec.KetteiHaigoAs = binder;
    rec.KetteiHaigoKugeki = voids;
    rec.KetteiHaigoTuuka = passing;
    rec.DareRyoikiGraphType = m_region;
    rec.KonkyozuBikou = document::RemarkText(m_memo);
}

QStringList KoudanKetteiHaigoLogic::DefaultRemark()
{
    return {QStringLiteral("　各粒度毎のダレ試験、カンタブロ試験及び空隙率測定の結果を取り纏めた相関図を元"),
            QStringLiteral("に決定根拠図を作成し、目標空隙率を得られる最適バインダー量と粒度を決定します。")};
}

} // namespace zv::mainwindow
