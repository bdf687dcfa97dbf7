/*
 * Runs the density test sheet: it loads the stored pages of one trial onto a grid, keeps the
 * headings in step with the check boxes, and computes when the user asks. Open() loads a trial;
 * formShown() then redraws the frame, renews the theoretical densities and hands the state to
 * m_visit, which takes its snapshots from it. Calculations of every page go through Keisan(),
 * while nextCommand() computes just the typed ones. Choices reach the design through
 * CopyFromForm() and page contents through DensityTestSave(), so storing a sheet takes both. The
 * simulation windows are reached through one shared pointer that may be null.
 */
#include "labtests/mitudosiken.h"

#include "document/designsession.h"
#include "document/lumivex.h"
#include "document/shimei.h"
#include "labtests/numbercells.h"
#include "labtests/rironmitudo.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <optional>
#include <stdexcept>

namespace zv::labtests {

using namespace marshallblock;
using platform::BgrColor;
using platform::StringGrid;
using support::FormatFloat;

namespace {

// Null until setDensitySheetSimulations() is called, so each command tests it before use. Nothing
// here deletes the object, so whoever registers it must withdraw it before it goes away.
DensitySheetSimulations *g_simulations = nullptr;

constexpr BgrColor kLightGreen = platform::gridcolor::rgb(164, 240, 177);
constexpr BgrColor kAqua = platform::clAqua;

// A heading of two lines as the sheet writes it (LF CR between them).
QString two(const char16_t *a, const char16_t *b)
{
    return QString::fromUtf16(a) + QStringLiteral("\n\r") + QString::fromUtf16(b);
}

// A heading of two lines as SetTitle writes it (CR LF between them).
QString twoCrLf(const char16_t *a, const char16_t *b)
{
    return QString::fromUtf16(a) + QStringLiteral("\r\n") + QString::fromUtf16(b);
}

// Rows 1 to 3 of a column: the heading, the unit and the formula.
struct Heading {
    int col;
    QString row1;
    QString row2;
    QString row3;
};

const QString &averageCaption()
{
    static const QString text = QStringLiteral("平　  均");
    return text;
}

} // namespace

DensitySheetSimulations::~DensitySheetSimulations() = default;

DensitySheetSimulations *densitySheetSimulations()
{
    return g_simulations;
}

DensitySheetSimulations *setDensitySheetSimulations(DensitySheetSimulations *simulations)
{
    // The former pointer is handed back so that the caller can restore it.
    DensitySheetSimulations *before = g_simulations;
    g_simulations = simulations;
    return before;
}

void PrepareRangeSimulationGrid(StringGrid &g, int Number)
{
    const StringGrid::UpdateBatch batch(g);
    // A run for another trial may have left rows hidden, so all are shown again before the new
    // choice is made.
    for (int r = 1; r < g.rowCount(); ++r)
        g.setRowHidden(r, false);
    g.setCell(2, 0, QStringLiteral("試料名"));
    g.setCell(3, 0, two(u"供試体", u"厚さ係数"));
    g.setCell(4, 0, QStringLiteral("空中重量範囲"));
    g.setCell(5, 0, QStringLiteral("空中重量と\n\r表乾重量の\n\r差"));
    g.setCell(6, 0, two(u"空隙率の", u"範囲"));
    g.setCell(7, 0, two(u"安定度の", u"範囲"));
    g.setCell(8, 0, two(u"フロー値の", u"範囲"));
    const QStringList names{QStringLiteral("配合A"), QStringLiteral("配合B"), QStringLiteral("配合C"),
                            QStringLiteral("標準"),  QStringLiteral("水浸"),  QStringLiteral("標準"),
                            QStringLiteral("水浸")};
    for (int r = 1; r <= names.size(); ++r)
        g.setCell(2, r, names[r - 1]);
    g.setAlignment(QRect(0, 0, g.colCount(), g.rowCount()), StringGrid::Align::Center);
    for (int r = 1; r < g.rowCount(); ++r)
        g.addCheckBox(1, r, true);
    // Rows 8 to 37 hold the numbers 1 to 10 three times over, one run of ten for each trial.
    for (int k = 0; k < 30; ++k)
        g.setCell(2, 8 + k, QString::number(k % 10 + 1));
    // Trial 0 shows rows 8 to 17, trial 1 rows 18 to 27 and trial 2 rows 28 to 37. The named rows
    // 1 to 7 are hidden for all three.
    const int first = 8 + 10 * Number;
    for (int r = 1; r <= 37; ++r)
        g.setRowHidden(r, r < first || r > first + 9);
    // The thickness, stability and flow columns keep their headings but are not shown.
    for (int c : {3, 7, 8})
        g.setColHidden(c, true);
}

MitudoSikenLogic::MitudoSikenLogic(document::TLumivex *doc, QObject *parent)
    : QObject(parent), m_doc(doc), m_caption(QStringLiteral("密度試験")),
      m_visit(m_ss1, m_header, BlockCount, [this](int col, int row) { return headedCellName(m_ss1, col, row); })
{
    m_ss1.setFixedCols(1);
    m_ss1.setFixedRows(HeadingRows);
    m_ss1.setEditable(true);
    m_ss1.setDefaultColWidth(56);
    m_ss1.setColWidth(0, 16);
    m_ss1.setRowHeight(1, 36);
    m_ss1.setRowHeight(3, 36);
    // Assigned directly and not through the setters, so no changed() goes out and SetTitle() runs
    // once, after MakeSS().
    m_checkBox1 = true;
    m_checkBox2 = true;
    MakeSS();
    SetTitle();
    // SetRironMitudo reads the binder contents besides the blocks' calculation.
    QList<QPoint> binders;
    for (int i = 0; i < BlockCount; ++i)
        binders << QPoint(colAsRyo, binderRow(i));
    m_visit.alsoNames(binders);
    // The kind of a cell depends on the measuring method; the function reads m_checkBox1 at each
    // call and so follows later ticks.
    checkNumberCells(m_ss1, [this](int col, int row) { return cellKind(col, row, m_checkBox1); });
}

MitudoSikenLogic::~MitudoSikenLogic() = default;

document::TLumivex &MitudoSikenLogic::doc() const
{
    // Looked up at every call: a sheet made without a design of its own follows the session's
    // current one. With neither there is nothing to work on, and it throws.
    document::TLumivex *d = m_doc ? m_doc : document::session().CurrentDoc;
    if (!d)
        throw std::logic_error("density test sheet without a design");
    return *d;
}

void MitudoSikenLogic::setCheckBox1(bool checked)
{
    // An unchanged value stops here, so callers that need the headings redrawn in any case, such
    // as CopyToForm(), call SetTitle() themselves.
    if (checked == m_checkBox1)
        return;
    m_checkBox1 = checked;
    SetTitle();
    emit changed();
}

void MitudoSikenLogic::checkBox1Ticked(bool checked)
{
    // Only a tick by the user changes m_nogisu, the choice that goes to the design; setCheckBox1()
    // alone changes what the sheet shows. It is set first, since the setter may return early and
    // otherwise signals listeners.
    m_nogisu = checked;
    setCheckBox1(checked);
}

void MitudoSikenLogic::setCheckBox2(bool checked)
{
    if (checked == m_checkBox2)
        return;
    m_checkBox2 = checked;
    SetTitle();
    emit changed();
}

void MitudoSikenLogic::setCheckBox3(bool checked)
{
    if (checked == m_checkBox3)
        return;
    m_checkBox3 = checked;
    // Unlike the other two boxes, this one recomputes every page at once. CopyToForm() therefore
    // sets the field itself when it follows the stored choice.
    Keisan();
    emit changed();
}

void MitudoSikenLogic::Open(int N)
{
    // Clears first, so that specimens of the trial shown before do not remain under the new one.
    FormClear();
    Number = N;
    DensityTestLoad(N);
    static const QString names[] = {QStringLiteral("下方粒度"), QStringLiteral("中央粒度"), QStringLiteral("上方粒度")};
    // An N outside 0 to 2 leaves the brackets of the caption empty.
    m_caption = QStringLiteral("密度試験　（") + (N >= 0 && N < 3 ? names[N] : QString()) + QStringLiteral("）");
    emit changed();
}

void MitudoSikenLogic::FormClear()
{
    m_header.Clear();
    setCheckBox1(true);
    setCheckBox2(true);
    const StringGrid::UpdateBatch batch(m_ss1);
    // The full width of the specimen rows is emptied, results included; the headings stay.
    for (int i = 0; i < BlockCount; ++i)
        m_ss1.clearTexts(QRect(0, firstSpecimenRow(i), ColCount, document::SpecimenCount));
    emit changed();
}

// Runs in the constructor and again at each showing, so it must give the same frame whatever the
// grid held before.
void MitudoSikenLogic::MakeSS()
{
    m_header.MakeSS2();
    StringGrid &g = m_ss1;
    const StringGrid::UpdateBatch batch(g);

    // SSGridSet: alignment and the colours of the headings and average rows.
    g.setAlignment(QRect(0, 0, ColCount, RowCount), StringGrid::Align::Center);
    g.setColor(QRect(1, 1, ColCount - 1, 3), kAqua);
    for (int i = 0; i < BlockCount; ++i)
        g.setColor(QRect(1, averageRow(i), ColCount - 1, 1), kLightGreen);

    // Column numbers.
    for (int c = 2; c <= 16; ++c)
        g.setCell(c, 0, QString(QChar(0x2460 + c - 2)));
    // Columns 17 to 19 take ⑬ to ⑮ again, the same numbers as columns 14 to 16: 17 - 5 is 12
    // places after ①. SetTitle() hides the reading, stability and flow columns, so the visible
    // numbers run on from ⑫.
    for (int c = 17; c <= 19; ++c)
        g.setCell(c, 0, QString(QChar(0x2460 + c - 5)));

    // Columns 5 and 6 are missing because their headings depend on the measuring method. The
    // volume formula is written empty here for the same reason, so SetTitle() has to run after
    // MakeSS().
    const Heading headings[] = {
        {1, two(u"試料", u"番号"), QString(), QString()},
        {2, QStringLiteral("アス量"), QStringLiteral("(%)"), QString()},
        {3, two(u"供試体", u"平均厚"), QStringLiteral("(cm)"), QString()},
        {4, two(u"空中", u"重量"), QStringLiteral("(g)"), QString()},
        {7, QStringLiteral("容積"), QStringLiteral("(cm)"), QString()},
        {8, two(u"実際", u"密度"), QStringLiteral("(g/cm3)"), QStringLiteral("③/⑥")},
        {9, two(u"理論", u"密度"), QStringLiteral("(g/cm3)"), two(u"(1-⑦/⑧)", u"*100")},
        {10, two(u"アス", u"容積"), QStringLiteral("(%)"), QStringLiteral("①*⑦")},
        {11, QStringLiteral("空隙率"), QStringLiteral("(%)"), two(u"1-(⑦-⑧)", u"*100")},
        {12, two(u"骨材", u"間隙率"), QStringLiteral("(%)"), QStringLiteral("⑨+⑩")},
        {13, QStringLiteral("飽和度"), QStringLiteral("(%)"), QStringLiteral("⑨/⑪")},
        {14, two(u"力計", u"の読み"), QStringLiteral("1/100cm"), QString()},
        {15, QStringLiteral("安定度"), QStringLiteral("(kN)"), QStringLiteral("B*⑬")},
        {16, two(u"フロー", u"値"), QStringLiteral("(1/100cm)"), QString()},
        {17, two(u"水中", u"重量"), QStringLiteral("(g)"), QString()},
        {18, two(u"連続", u"空隙率"), QStringLiteral("(%)"), QString()},
        {19, two(u"独立", u"空隙率"), QStringLiteral("(%)"), QString()},
    };
    for (const Heading &h : headings) {
        g.setCell(h.col, 1, h.row1);
        g.setCell(h.col, 2, h.row2);
        g.setCell(h.col, 3, h.row3);
    }

    // In each block the binder column is merged into two-row cells, the theoretical density spans
    // all the specimen rows, and the caption of the average row covers two columns.
    for (int i = 0; i < BlockCount; ++i) {
        const int first = firstSpecimenRow(i);
        g.mergeCells(colAsRyo, first, 1, 2);
        g.mergeCells(colAsRyo, first + 3, 1, 2);
        g.mergeCells(colRironMitsudo, first, 1, document::SpecimenCount);
        g.mergeCells(colAsRyo, averageRow(i), 2, 1);
        g.setCell(colAsRyo, averageRow(i), averageCaption());
        g.setColor(colAsRyo, binderRow(i), kLightGreen);
    }
}

void MitudoSikenLogic::SetTitle()
{
    StringGrid &g = m_ss1;
    const StringGrid::UpdateBatch batch(g);
    MarkMarshallInputCells(g, BlockCount, m_checkBox1, true);
    // By caliper the two columns hold diameter and cross-section, and the volume is thickness ×
    // area. Otherwise they hold the weight in water and the surface-dry weight, and the volume is
    // their difference.
    if (m_checkBox1) {
        g.setCell(colSuiChu, 1, twoCrLf(u"供試体", u"直径"));
        g.setCell(colSuiChu, 2, QStringLiteral("(㎝)"));
        g.setCell(colHyokan, 1, twoCrLf(u"供試体", u"断面積"));
        g.setCell(colHyokan, 2, QStringLiteral("(㎝3)"));
        g.setCell(colHyokan, 3, QStringLiteral("(④/2)2×π"));
        g.setCell(colYoseki, 3, QStringLiteral("②×面積"));
    } else {
        g.setCell(colSuiChu, 1, twoCrLf(u"水中", u"重量"));
        g.setCell(colSuiChu, 2, QStringLiteral("(ｇ)"));
        g.setCell(colHyokan, 1, twoCrLf(u"表乾", u"重量"));
        g.setCell(colHyokan, 2, QStringLiteral("(ｇ)"));
        g.setCell(colHyokan, 3, QString());
        g.setCell(colYoseki, 3, QStringLiteral("⑤-④"));
    }
    // The last three columns are shown only when the caliper box and the second box are both
    // ticked.
    const bool renzoku = m_checkBox1 && m_checkBox2;
    for (int c = colEx1; c <= colEx3; ++c)
        g.setColHidden(c, !renzoku);
    for (int c = colRikikei; c <= colFllow; ++c)
        g.setColHidden(c, true);

    const QRect columns(colRikikei, 0, colEx3 - colRikikei + 1, RowCount);
    g.setAlignment(columns, StringGrid::Align::Center);
    g.setColor(QRect(colRikikei, 1, columns.width(), 3), kAqua);
    // This also whitens the average rows, so their green has to be painted again afterwards.
    g.setColor(QRect(colRikikei, HeadingRows, columns.width(), RowCount - HeadingRows), platform::clWhite);
    for (int i = 0; i < BlockCount; ++i)
        g.setColor(QRect(colHowado, averageRow(i), colEx3 - colHowado + 1, 1), kLightGreen);
}

void MitudoSikenLogic::CopyToForm()
{
    const document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    m_header.CopyToForm(doc());
    // Renewed before m_visit.shown() takes its snapshots; otherwise the new densities would look
    // like cells typed by the user.
    SetRironMitudo();
    // The sheet measures by caliper, unless the blocks' volumes were found by weighing in
    // water (an older version wrote them): then it shows and computes them by theirs, and
    // the design's caliper choice stays as it was (only the user's tick changes it).
    const VolumeMethod blocks = PagesVolumeMethod(m_ss1, BlockCount);
    m_nogisu = blocks == VolumeMethod::Water ? rec.Mrs_Nogisu : true;
    setCheckBox1(blocks != VolumeMethod::Water);
    setCheckBox2(rec.Mrs_Renzoku);
    // The check box follows the stored choice; nothing is computed for it.
    if (m_checkBox3 != rec.MitudoSiken_Check) {
        m_checkBox3 = rec.MitudoSiken_Check;
        emit changed();
    }
    // Needed even after the setters, which do nothing when a box already has the wanted state,
    // while MakeSS() has just emptied the volume formula.
    SetTitle();
    // Comes last, because it compares and surveys with the boxes, factors and densities set above.
    m_visit.shown(options(), blocks == VolumeMethod::Water ? VolumeMethodNotice(blocks) : QString(),
                  m_loadNotes + theoryNotes());
    emit changed();
}

QStringList MitudoSikenLogic::theoryNotes() const
{
    if (Number < 0 || Number >= document::TrialCount)
        return {};
    const auto &pages = doc().IHaigosekkei.MitudoSiken_Data[Number];
    QStringList changes;
    for (int i = 0; i < BlockCount; ++i) {
        const QString now = m_ss1.cell(colRironMitsudo, averageRow(i));
        const auto stored = platform::StoredNumberValue(pages[i].RironMitsudo);
        // Compared as shown, at three decimals: a stored 2.4512 reads 2.451 and gives no note
        // beside 2.451. Blocks with no stored number or no density on the grid are passed over.
        if (!stored || now.isEmpty() || FormatFloat(QStringLiteral("0.000"), *stored) == now)
            continue;
        changes << QStringLiteral("アス量%1%：%2 → %3")
                       .arg(m_ss1.cell(colAsRyo, binderRow(i)).trimmed(), pages[i].RironMitsudo.trimmed(), now);
    }
    if (changes.isEmpty())
        return {};
    return {QStringLiteral("理論密度を今の材料の値で計算し直したところ、保存されている値と違います（%1）。"
                           "空隙率・骨材間隙率・飽和度は保存された値のまま表示しています。"
                           "「再計算」すると新しい理論密度で計算し直します。")
                .arg(changes.join(QStringLiteral("、")))};
}

void MitudoSikenLogic::CopyFromForm()
{
    document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    m_header.CopyFromForm(rec);
    // m_nogisu and not m_checkBox1, since the box may be unticked just because the stored blocks
    // were weighed in water.
    rec.Mrs_Nogisu = m_nogisu;
    rec.Mrs_Renzoku = m_checkBox2;
    rec.MitudoSiken_Check = m_checkBox3;
}

MarshallBlockOptions MitudoSikenLogic::options()
{
    // The design stores neither the binder density nor the proving-ring factor: the
    // sheet computes with those it holds, and the boxes show them again if they were
    // given others.
    if (m_header.CopyFactorsToForm(doc()))
        emit changed();
    // Built after the factors were refreshed, so A and B are the ones the header now shows.
    MarshallBlockOptions o{m_header.A(), m_header.B(), m_checkBox1, m_checkBox2};
    return o;
}

void MitudoSikenLogic::Keisan()
{
    const MarshallFindings findings = m_visit.calculateAll(options());
    // Signalled before the message, so listeners learn of the new results first.
    emit changed();
    m_visit.tellUnusable(findings);
}

void MitudoSikenLogic::nextCommand()
{
    // The calculation goes first, so the warning looks at the grid with its final results. Both
    // messages only inform: the choices are stored afterwards whatever they said.
    const MarshallFindings findings = m_visit.calculateTyped(options());
    const QString warning = m_header.storeWarning(m_ss1, BlockCount);
    if (!warning.isEmpty())
        platform::dialogs().message(platform::MessageKind::Warning, QString(), warning, platform::MessageButtons::Ok);
    m_visit.tellUnusable(findings);
    CopyFromForm();
}

int MitudoSikenLogic::SetRironMitudo()
{
    const document::TLumivex &d = doc();
    int written = 0;
    const StringGrid::UpdateBatch batch(m_ss1);
    for (int i = 0; i < BlockCount; ++i) {
        // A binder content that is no number gives no theoretical density (the block keeps
        // the one it holds); the notice names it (alsoNames in the constructor).
        const std::optional<double> asRyo = platform::StoredNumberValue(m_ss1.cell(colAsRyo, binderRow(i)));
        // Written as a negation so that zero, negative values and NaN are all passed over.
        if (!asRyo || !(*asRyo > 0))
            continue;
        m_ss1.setCell(colRironMitsudo, averageRow(i),
                      FormatFloat(QStringLiteral("0.000"), GetRironMitudo(d, *asRyo, Number)));
        ++written;
    }
    // The count of blocks given a density; enterPressed() computes nothing when it is 0.
    return written;
}

void MitudoSikenLogic::DensityTestLoad(int N)
{
    if (N < 0 || N >= document::TrialCount)
        return;
    const document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    const QString &optimum = rec.DareSiken[N].SaitekiAsRyo;
    // The optimum is a value of the drain-down sheet, read as that sheet reads its cells
    // (a unit after it is dropped); one that is no number proposes nothing (not −0.3, 0.0
    // and 0.3 %): the blocks stay empty and the sheet names it.
    const platform::StoredNumber read = platform::ReadLenientNumber(optimum);
    const std::optional<double> proposed = read.number();
    m_loadNotes.clear();
    if (read.isNoNumber())
        m_loadNotes << support::UnreadableValuesMessage(
                           {support::UnreadableValue(QStringLiteral("ダレ試験の最適アスファルト量"), optimum)}) +
                           QStringLiteral("\nアス量を提案していません。");
    const StringGrid::UpdateBatch batch(m_ss1);
    for (int i = 0; i < BlockCount; ++i) {
        const document::TImrsData &data = rec.MitudoSiken_Data[N][i];
        // A stored binder content wins over the proposal.
        if (!data.AsRyo.isEmpty()) {
            m_ss1.setCell(colAsRyo, binderRow(i), data.AsRyo);
        } else if (proposed) {
            // The first three blocks are spaced 0.3 around the optimum: 5.0 proposes 4.7, 5.0 and
            // 5.3. Later blocks are emptied.
            m_ss1.setCell(colAsRyo, binderRow(i),
                          i < 3 ? FormatFloat(QStringLiteral("0.0"), *proposed + 0.3 * (i - 1)) : QString());
        }
        WriteMarshallBlock(m_ss1, i, data);
        // The stored density stays on the sheet only where SetRironMitudo() finds no usable binder
        // content; elsewhere CopyToForm() replaces it.
        m_ss1.setCell(colRironMitsudo, averageRow(i), data.RironMitsudo);
    }
}

void MitudoSikenLogic::DensityTestSave(int N) const
{
    if (N < 0 || N >= document::TrialCount)
        return;
    // The method is const for the sheet, yet it writes to the design through the reference doc()
    // returns. The texts are taken from the grid as they stand, so any calculation has to be done
    // before.
    auto &pages = doc().IHaigosekkei.MitudoSiken_Data[N];
    for (int i = 0; i < BlockCount; ++i)
        ReadMarshallBlock(m_ss1, i, pages[i]);
}

void MitudoSikenLogic::formShown()
{
    // Open() should have loaded the trial by now, since CopyToForm() works on the pages already on
    // the grid.
    MakeSS();
    CopyToForm();
    tellRironMitudoNotice(doc());
}

void MitudoSikenLogic::enterPressed()
{
    // The densities are renewed first so that the calculation uses them.
    if (SetRironMitudo() > 0)
        Keisan();
}

void MitudoSikenLogic::gridCommandDone(GridCommand command)
{
    // Copying changes no cell. The other commands recompute every page but keep the theoretical
    // densities on the grid; a changed binder content renews them on Enter.
    if (command != GridCommand::Copy)
        Keisan();
}

QString MitudoSikenLogic::copyCommand()
{
    const QString text = m_ss1.selectionText();
    gridCommandDone(GridCommand::Copy);
    return text;
}

QString MitudoSikenLogic::cutCommand()
{
    // The text is taken before the recalculation, which may write into the emptied cells.
    const QString text = m_ss1.cutSelection();
    gridCommandDone(GridCommand::Cut);
    return text;
}

void MitudoSikenLogic::pasteCommand(const QString &clipboard)
{
    m_ss1.pasteAtEverySelectedCell(clipboard);
    gridCommandDone(GridCommand::Paste);
}

void MitudoSikenLogic::deleteCommand()
{
    m_ss1.clearSelectionCells();
    gridCommandDone(GridCommand::Delete);
}

void MitudoSikenLogic::simulation1Command()
{
    // Record and sheet are set together; otherwise the next CopyFromForm() would write the old
    // choice back. The check box on the sheet is not touched.
    doc().IHaigosekkei.Mrs_Nogisu = true;
    m_nogisu = true;
    if (DensitySheetSimulations *sims = densitySheetSimulations()) {
        // The grid is prepared for the current trial before the window is shown.
        PrepareRangeSimulationGrid(sims->rangeSimulationGrid(), Number);
        sims->showRangeSimulation(*this);
    }
}

void MitudoSikenLogic::simulation2Command()
{
    if (DensitySheetSimulations *sims = densitySheetSimulations())
        sims->showTargetSimulation(*this);
}

void MitudoSikenLogic::formClosed()
{
    // Closing the sheet takes the simulation windows with it, since they were opened with a
    // reference to this object.
    if (DensitySheetSimulations *sims = densitySheetSimulations())
        sims->closeSimulations();
}

QStringList MitudoSikenLogic::testerItems() const
{
    return document::TShimei().MakeList();
}

} // namespace zv::labtests
