/*
 * Edits a gradation standard as a grid with one row per sieve, draws its limits as a chart, and
 * writes default or imported standards to files. Typed limits are normalised as they enter the
 * grid, and both the chart and copyFromForm read the grid. The import builds separate objects, so
 * the standard being edited is untouched.
 */
#include "document/ryudokikakuformlogic.h"

#include "platform/qpaintercanvas.h"
#include "support/gradationchart.h"
#include "support/sievetable.h"
#include "support/textvalues.h"

#include <QPainter>

namespace zv::document {

RyudoKikakuFormLogic::RyudoKikakuFormLogic(MasterImportSource *importSource, QObject *parent)
    : MasterFormLogic(parent), m_importSource(importSource)
{
    setWorking(m_standard);
    m_ss.setEditable(true); // the headings (row 0, column 0) never take typing
    m_ss.setDefaultAlignment(platform::StringGrid::Align::Center);
    copyToForm();
    m_ss.setCell(0, 0, QStringLiteral("フルイ目"));
    m_ss.setCell(1, 0, QStringLiteral("規格値"));
    for (int r = 1; r <= support::FuruiCount; ++r)
        m_ss.setCell(0, r, support::GetFuruiName(r));
    // A limit that the readers of ranges would not understand is refused when typed, and
    // a range typed with another separator is stored with "_".
    m_ss.setInputCheck([](int, int row, QString &text) {
        // The text is rewritten in place and an empty message returned when it is readable:
        // "95-100" becomes "95_100". A text such as "1e3" gets the refusal message with the label
        // of its row's sieve.
        if (const std::optional<QString> limit = TRyudoKikaku::TypedLimit(text)) {
            text = *limit;
            return QString();
        }
        return limitRefusal(text, support::GetFuruiName(row));
    });
}

QString RyudoKikakuFormLogic::limitRefusal(const QString &text, const QString &sieve)
{
    // Both texts go into one arg call, so a "%1" or "%2" typed by the user is shown as typed and
    // not taken for a placeholder.
    return QStringLiteral("フルイ目 %1 の規格値「%2」は数値としても範囲としても読めません。\n"
                          "規格値は数値（100）、範囲（95_100）または「-」で入力してください。"
                          "範囲は「-」「~」「～」「〜」でも区切れます（95-100 は 95_100 として登録されます）。")
        .arg(sieve, text);
}

void RyudoKikakuFormLogic::copyToForm(const TRyudoKikaku &RKikaku)
{
    m_nameText = RKikaku.KikakuName();
    for (int r = 1; r <= support::FuruiCount; ++r)
        m_ss.setCell(1, r, RKikaku.Kikakuchi[static_cast<size_t>(r - 1)]);
    emit changed();
}

// Limits are copied without being parsed again; the normal form of a typed one rests on the grid's
// input check. Row r fills entry r - 1, as row 0 holds the headings.
void RyudoKikakuFormLogic::copyFromForm(TRyudoKikaku &RKikaku)
{
    RKikaku.assignName(m_nameText);
    for (int r = 1; r <= support::FuruiCount; ++r)
        RKikaku.Kikakuchi[static_cast<size_t>(r - 1)] = m_ss.cell(1, r);
}

// Draws from the grid, so limits not yet copied into the standard are shown too.
void RyudoKikakuFormLogic::DrawRyudoBand(platform::Canvas &Canvas, const platform::CanvasRect &Rect, int minLabelHeight)
{
    support::RyudoData band{};
    size_t next = 0;
    for (int r = 1; r <= support::FuruiCount; ++r) {
        const QString limit = m_ss.cell(1, r);
        if (limit.trimmed().isEmpty())
            continue;
        // Used sieves are packed without gaps but keep their own index: limits only in rows 7 and
        // 8 fill band[0] with sieve 7 and band[1] with sieve 8.
        band[next++] = support::FD{r, limit};
    }
    // Starting from the canvas's current pen keeps its other settings, with only style and width
    // changed.
    platform::CanvasPen pen = Canvas.pen();
    pen.style = platform::PenStyle::Solid;
    pen.width = 1;
    Canvas.setPen(pen);
    support::GradationCurve curve{band};
    curve.MinLabelHeight = minLabelHeight;
    support::DrawRyudoChartCanvas(curve, Canvas, Rect, false, 1);
}

QImage RyudoKikakuFormLogic::DrawRyudoBandPicture(QSize size, int minLabelHeight)
{
    QImage picture = platform::newCanvasImage(size);
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    DrawRyudoBand(canvas, platform::CanvasRect{0, 0, size.width(), size.height()}, minLabelHeight);
    // Painting must end before the image is handed out, so that no active painter still refers to
    // it.
    painter.end();
    return picture;
}

void RyudoKikakuFormLogic::makeDefaultData()
{
    const bool replace =
        confirmReplaceDefaults(m_standard.kind(), QStringLiteral("粒度規格"), TRyudoKikaku::DefaultNames());
    // The answer is about replacing and the parameter about keeping, hence the negation: with
    // replace false, only standards without a file are written.
    m_standard.MakedefaultData(!replace);
}

int RyudoKikakuFormLogic::importCommand()
{
    int written = 0;
    runMasterImport(
        m_importSource, [](MasterImportSource &source) { return source.RKMakeList(); },
        [&](MasterImportSource &source, const QString &entry) {
            // A standard of its own: the form's object and what it shows stay.
            TRyudoKikaku standard;
            const GradationStandardRecord record = source.readGradationStandard(entry);
            // Cut before the tests, so the empty check, the file name check and assignName all see
            // the same text.
            const QString name = support::LeftChars(record.RyudoKikakuName, 32);
            if (name.isEmpty())
                return false;
            if (!checkFileName(name))
                return true;
            standard.assignName(name);
            // A limit that TypedLimit cannot read is kept as its cut text instead of being
            // dropped: "11-35" is stored as "11_35", while "1e3" stays "1e3".
            for (size_t s = 0; s < record.kikakuti.size(); ++s)
                // A limit in the form the form stores one typed ("９５＿１００" as "95_100"),
                // cut at a whole character.
                standard.Kikakuchi[s] = TRyudoKikaku::TypedLimit(support::LeftChars(record.kikakuti[s], 16))
                                            .value_or(support::LeftChars(record.kikakuti[s], 16));
            standard.PutData();
            // Counted only after PutData returns, so entries with an empty or refused name are not
            // included in the result.
            ++written;
            return true;
        });
    return written;
}

} // namespace zv::document
