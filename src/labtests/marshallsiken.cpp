/*
 * Runs a Marshall test sheet without widgets: fills a grid from the design record, recomputes it
 * on request and writes it back. CopyToForm loads the header, the two specimen pages and the check
 * boxes, and picks the volume method from the kind, the design flag and the values found.
 * Calculations go through m_visit with the settings from options(), and afterCalculation then
 * refreshes the residual stability and reports unusable cells. CopyFromForm stores what the grid
 * holds without computing, so nextCommand calculates first. The simulation forms are reached
 * through one process-wide pointer, which may be null.
 */
#include "labtests/marshallsiken.h"

#include "document/designsession.h"
#include "document/lumivex.h"
#include "document/shimei.h"
#include "labtests/mitudosiken.h"
#include "labtests/numbercells.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <stdexcept>

namespace zv::labtests {

using namespace marshallblock;
using platform::BgrColor;
using platform::StringGrid;

namespace {

// Not owned: nothing here deletes it, so whoever installs the forms must put back another pointer
// or nullptr before they are destroyed.
MarshallSheetSimulations *g_simulations = nullptr;

constexpr BgrColor kLightGreen = platform::gridcolor::rgb(164, 240, 177);
constexpr BgrColor kAqua = platform::clAqua;

// A heading of two lines as MakeSS1 writes it (LF CR between them).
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

} // namespace

MarshallSheetSimulations::~MarshallSheetSimulations() = default;

MarshallSheetSimulations *marshallSheetSimulations()
{
    return g_simulations;
}

// Handing back the pointer it replaces lets a caller install its own forms for a while and then
// restore the earlier ones.
MarshallSheetSimulations *setMarshallSheetSimulations(MarshallSheetSimulations *simulations)
{
    MarshallSheetSimulations *before = g_simulations;
    g_simulations = simulations;
    return before;
}

void PrepareMarshallRangeSimulationGrid(StringGrid &g, MarshallSheetKind kind)
{
    const StringGrid::UpdateBatch batch(g);
    // This must come first, because the hiding below adjusts the grid that this call has laid out.
    PrepareRangeSimulationGrid(g, 0);
    // SetteiAs keeps rows 4 and 5, Plant rows 6 and 7. The loop below hides the other rows of 1 to
    // 37 and also unhides the kept pair, so a grid last used for the other kind comes out right.
    // Row 0 is not touched.
    const int first = kind == MarshallSheetKind::SetteiAs ? 4 : 6;
    for (int r = 1; r <= 37; ++r)
        g.setRowHidden(r, r != first && r != first + 1);
    for (int c : {3, 7, 8})
        g.setColHidden(c, false);
}

// m_visit is given m_ss1 and m_header, so both must stay declared before it in the class. The
// lambdas here hold `this`, which is sound because a QObject cannot be copied or moved.
MarshallSikenLogic::MarshallSikenLogic(MarshallSheetKind kind, document::TLumivex *doc, QObject *parent)
    : QObject(parent), m_kind(kind), m_doc(doc),
      m_visit(m_ss1, m_header, BlockCount, [this](int col, int row) { return cellName(col, row); })
{
    m_ss1.setFixedCols(1);
    m_ss1.setFixedRows(HeadingRows);
    m_ss1.setEditable(true);
    m_ss1.setDefaultColWidth(56);
    m_ss1.setColWidth(0, 16);
    m_ss1.setColWidth(colRikikei, 64);
    m_ss1.setColWidth(colFllow, 64);
    m_ss1.setRowHeight(1, 36);
    m_ss1.setRowHeight(3, 36);
    // MakeSS1 leaves the two columns whose meaning depends on the volume method without captions,
    // so SetTitle has to follow it.
    MakeSS1();
    SetTitle();
    // These two mean stabilities are the cells the residual stability is worked out from.
    m_visit.alsoNames({QPoint(colAnteido, averageRow(0)), QPoint(colAnteido, averageRow(1))});
    // The kind of a cell is asked with the m_checkBox1 of that moment, so the same column can
    // follow either volume method without being registered again.
    checkNumberCells(
        m_ss1, [this](int col, int row) { return cellKind(col, row, m_checkBox1); },
        [this](int col, int row) { return cellName(col, row); });
}

MarshallSikenLogic::~MarshallSikenLogic() = default;

// Builds the name from the grid's own headings, so it changes with the volume method once SetTitle
// has run. The average row of the standard block lies above firstSpecimenRow(1) and so still
// counts as standard; having no number in column 0, it is named as the average.
QString MarshallSikenLogic::cellName(int col, int row) const
{
    const int block = row >= firstSpecimenRow(1) ? 1 : 0;
    const QString group = (block == 0 ? standardLabel() : immersedLabel()).trimmed();
    const QString number = m_ss1.cell(0, row).trimmed();
    const QString where = number.isEmpty() ? QStringLiteral("平均") : number + QStringLiteral("行目");
    return QStringLiteral("%1（%2 %3）").arg(headedCaption(m_ss1, col), group, where);
}

document::TLumivex &MarshallSikenLogic::doc() const
{
    document::TLumivex *d = m_doc ? m_doc : document::session().CurrentDoc;
    if (!d)
        throw std::logic_error("Marshall sheet without a design");
    return *d;
}

QString MarshallSikenLogic::caption() const
{
    return m_kind == MarshallSheetKind::SetteiAs ? QStringLiteral("マーシャル安定度試験")
                                                 : QStringLiteral("マーシャル試験");
}

QString MarshallSikenLogic::standardLabel() const
{
    return QStringLiteral("　　　標準試験");
}

// The leading wide spaces are part of the label on the sheet, and their number differs between the
// kinds; cellName trims them off.
QString MarshallSikenLogic::immersedLabel() const
{
    return m_kind == MarshallSheetKind::SetteiAs ? QStringLiteral("　　　水浸試験") : QStringLiteral("　　水浸試験");
}

document::MarshallPage MarshallSikenLogic::page(int block) const
{
    if (m_kind == MarshallSheetKind::SetteiAs)
        return block == 0 ? document::MarshallSetStandard : document::MarshallSetImmersed;
    return block == 0 ? document::MarshallPlantStandard : document::MarshallPlantImmersed;
}

int MarshallSikenLogic::simulationId() const
{
    return m_kind == MarshallSheetKind::SetteiAs ? 3 : 4;
}

// An unchanged value returns before SetTitle and the signal, so a caller that needs the headings
// rebuilt must call SetTitle itself. m_nogisu, the choice to be stored, is left alone.
void MarshallSikenLogic::setCheckBox1(bool checked)
{
    if (checked == m_checkBox1)
        return;
    m_checkBox1 = checked;
    if (m_kind == MarshallSheetKind::SetteiAs)
        SetTitle();
    emit changed();
}

void MarshallSikenLogic::checkBox1Ticked(bool checked)
{
    // Set here because setCheckBox1 does not touch it, and set first so that listeners to
    // changed() already find the new choice.
    m_nogisu = checked;
    setCheckBox1(checked);
}

void MarshallSikenLogic::setCheckBox2(bool checked)
{
    if (checked == m_checkBox2)
        return;
    m_checkBox2 = checked;
    if (m_kind == MarshallSheetKind::SetteiAs)
        SetTitle();
    emit changed();
}

void MarshallSikenLogic::setCheckBox3(bool checked)
{
    if (checked == m_checkBox3)
        return;
    m_checkBox3 = checked;
    // Recomputes the whole sheet, which is why CopyToForm assigns the member directly when it
    // loads the stored flag.
    Keisan();
    emit changed();
}

void MarshallSikenLogic::presetCheckBoxesFromDesign()
{
    const document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    setCheckBox1(rec.Mrs_Nogisu);
    setCheckBox2(rec.Mrs_Renzoku);
}

// Runs in the constructor and again on formShown. It empties the formula row of the volume column,
// so SetTitle has to run afterwards to restore it.
void MarshallSikenLogic::MakeSS1()
{
    StringGrid &g = m_ss1;
    const StringGrid::UpdateBatch batch(g);

    g.setAlignment(QRect(0, 0, ColCount, RowCount), StringGrid::Align::Center);
    // QRect takes left, top, width and height: with 20 columns this covers columns 1 to 19 of rows
    // 1 to 3.
    g.setColor(QRect(1, 1, ColCount - 1, 3), kAqua);
    for (int b = 0; b < BlockCount; ++b)
        g.setColor(QRect(1, averageRow(b), ColCount - 1, 1), kLightGreen);

    // Column numbers ① to ⑱.
    for (int c = colAsRyo; c < ColCount; ++c)
        g.setCell(c, 0, QString(QChar(0x2460 + c - colAsRyo)));

    // The circled numbers in the formulas are those of row 0, one less than the grid column: ③/⑥
    // is column 4 (mass in air) divided by column 7 (volume). Columns 5 and 6 are absent because
    // SetTitle writes them.
    const Heading headings[] = {
        {1, two(u"試料", u"番号"), QString(), QString()},
        {2, QStringLiteral("ｱｽ量"), QStringLiteral("(%)"), QString()},
        {3, two(u"供試体", u"平均厚"), QStringLiteral("(cm)"), QString()},
        {4, two(u"空中", u"重量"), QStringLiteral("(g)"), QString()},
        {7, QStringLiteral("容積"), QStringLiteral("(cm)"), QString()},
        {8, two(u"実際", u"密度"), QStringLiteral("(g/cm3)"), QStringLiteral("③/⑥")},
        {9, two(u"理論", u"密度"), QStringLiteral("(g/cm3)"), two(u"(1-⑦/⑧)", u"*100")},
        {10, two(u"アス", u"容積"), QStringLiteral("(%)"), QStringLiteral("(①*⑦)")},
        {11, QStringLiteral("空隙率"), QStringLiteral("(%)"), two(u"1(⑦/⑧)", u"*100")},
        {12, two(u"骨材", u"間隙率"), QStringLiteral("(%)"), QStringLiteral("⑨+⑩")},
        {13, QStringLiteral("飽和度"), QStringLiteral("(%)"), QStringLiteral("⑨/⑪")},
        {14, two(u"力計", u"の読み"), QStringLiteral("1/100cm"), QString()},
        {15, QStringLiteral("安定度"), QStringLiteral("(kN)"), QStringLiteral("B*⑬")},
        {16, two(u"フロー", u"値"), QStringLiteral("1/100cm"), QString()},
        {17, two(u"水中", u"重量"), QStringLiteral("(g)"), QString()},
        {18, two(u"連続空", u"隙率"), QStringLiteral("(%)"), QString()},
        {19, two(u"独立空", u"隙率"), QStringLiteral("(%)"), QString()},
    };
    for (const Heading &h : headings) {
        g.setCell(h.col, 1, h.row1);
        g.setCell(h.col, 2, h.row2);
        g.setCell(h.col, 3, h.row3);
    }

    for (int b = 0; b < BlockCount; ++b) {
        const int first = firstSpecimenRow(b);
        for (int j = 0; j < document::SpecimenCount; ++j)
            g.setCell(0, first + j, QString::number(j + 1));
        // In the standard block this merges rows 4 and 5, and the next line rows 7 and 8, which
        // leaves row 6 between them as a cell of its own.
        g.mergeCells(colAsRyo, first, 1, 2);
        g.mergeCells(colAsRyo, first + 3, 1, 2);
        // One theoretical density holds for the whole block, so its five specimen rows become one
        // cell.
        g.mergeCells(colRironMitsudo, first, 1, document::SpecimenCount);
        // The average caption spans the binder column and the thickness column beside it.
        g.mergeCells(colAsRyo, averageRow(b), 2, 1);
        g.setCell(colAsRyo, averageRow(b), QStringLiteral("平　均"));
        g.setColor(colAsRyo, binderRow(b), kLightGreen);
    }
}

void MarshallSikenLogic::SetTitle()
{
    StringGrid &g = m_ss1;
    const StringGrid::UpdateBatch batch(g);
    // The cells open to input depend on the volume method, so they are marked again whenever the
    // headings change.
    MarkMarshallInputCells(g, BlockCount, m_checkBox1, false);
    // Columns 5 and 6 serve both methods. By caliper they hold diameter and area, and the volume
    // is thickness times area; weighed in water they hold the mass in water and the surface-dry
    // mass, and the volume is ⑤-④, column 6 minus column 5.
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
    // CheckBox2 alone does not show these columns; weighing in water keeps them hidden even while
    // it is ticked.
    const bool renzoku = m_checkBox1 && m_checkBox2;
    for (int c = colEx1; c <= colEx3; ++c)
        g.setColHidden(c, !renzoku);

    if (m_kind == MarshallSheetKind::SetteiAs) {
        const int width = colEx3 - colEx1 + 1;
        g.setAlignment(QRect(colEx1, 0, width, RowCount), StringGrid::Align::Center);
        g.setColor(QRect(colEx1, 1, width, 3), kAqua);
        // White goes over all rows below the headings first; painting the average rows before it
        // would lose their green.
        g.setColor(QRect(colEx1, HeadingRows, width, RowCount - HeadingRows), platform::clWhite);
        for (int b = 0; b < BlockCount; ++b)
            g.setColor(QRect(colEx1, averageRow(b), width, 1), kLightGreen);
    }
}

void MarshallSikenLogic::CopyToForm()
{
    document::TLumivex &d = doc();
    const document::TIHaigoSekkei &rec = d.IHaigosekkei;
    m_header.CopyToForm(d);
    m_edit5.clear();
    {
        const StringGrid::UpdateBatch batch(m_ss1);
        for (int b = 0; b < BlockCount; ++b) {
            m_ss1.setCell(colAsRyo, binderRow(b), rec.SekkeiAsRyo);
            // The index is fixed and does not follow page(b), so Plant also shows the density
            // found for the set binder content.
            m_ss1.setCell(colRironMitsudo, averageRow(b), rec.RironSaidaiMitsudo[document::MarshallSetStandard]);
        }
    }
    setCheckBox2(rec.Mrs_Renzoku);
    // The panel follows the stored choice.
    if (m_checkBox3 != rec.ZanryuAnteidoHide) {
        // Assigned directly: setCheckBox3 would run Keisan before the stored pages are in the
        // grid, and loading must not compute.
        m_checkBox3 = rec.ZanryuAnteidoHide;
        emit changed();
    }
    {
        // Every mapped field of both pages, the closed void ratios included: a page
        // stored back on "次へ＞" then keeps what the sheet did not recompute.
        const StringGrid::UpdateBatch batch(m_ss1);
        for (int b = 0; b < BlockCount; ++b)
            WriteMarshallBlock(m_ss1, b, rec.Mrs_Data[page(b)]);
    }
    // The volume method: step 11 measures by caliper, step 18 as the design says; pages
    // whose values were found by the other method are shown and computed by theirs, so
    // no mass is read as a diameter (the design's flag may have been set after they were
    // typed, or an older version wrote them).
    bool caliper = m_kind == MarshallSheetKind::SetteiAs ? true : rec.Mrs_Nogisu;
    // Judged from the cells, so both pages must already have been written to the grid.
    const VolumeMethod pages = PagesVolumeMethod(m_ss1, BlockCount);
    // The caliper choice step 11 stores: ticked as the sheet measures, but pages weighed
    // in water leave the design's choice as it was (only the user's tick changes it).
    m_nogisu = pages == VolumeMethod::Water ? rec.Mrs_Nogisu : caliper;
    QString methodNote;
    // Pages that show no method leave the default standing. Example: SetteiAs starts with caliper
    // true; if its pages were weighed in water, caliper becomes false and a notice is made, while
    // m_nogisu above has already kept Mrs_Nogisu.
    if (pages != VolumeMethod::None && (pages == VolumeMethod::Caliper) != caliper) {
        caliper = pages == VolumeMethod::Caliper;
        methodNote = VolumeMethodNotice(pages);
    }
    setCheckBox1(caliper);
    // The headings of the method followed, before the notice names a cell by them.
    SetTitle();
    // options() reads the check boxes, so this has to come after the method is settled.
    m_visit.shown(options(), methodNote);
    setEdit5(ResidualStabilityText(m_ss1.cell(colAnteido, averageRow(0)), m_ss1.cell(colAnteido, averageRow(1))));
    emit changed();
}

// Stores the grid as it stands, with no calculation and no check of its own.
void MarshallSikenLogic::CopyFromForm()
{
    document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    for (int b = 0; b < BlockCount; ++b) {
        // The theoretical density belongs to step 10 (RironSaidaiMitsudo[3]); the page
        // keeps its own.
        document::TImrsData &data = rec.Mrs_Data[page(b)];
        const QString theory = data.RironMitsudo;
        ReadMarshallBlock(m_ss1, b, data);
        data.RironMitsudo = theory;
    }
    if (m_kind == MarshallSheetKind::SetteiAs) {
        m_header.CopyFromForm(rec);
        // Stores m_nogisu and not m_checkBox1: the two differ when pages weighed in water are
        // shown for a design that asks for the caliper.
        rec.Mrs_Nogisu = m_nogisu;
        rec.Mrs_Renzoku = m_checkBox2;
        rec.ZanryuAnteidoHide = m_checkBox3;
    } else {
        m_header.CopyTemperaturesFromForm(rec);
    }
}

MarshallBlockOptions MarshallSikenLogic::options()
{
    // Neither sheet stores the binder density or the proving-ring factor: both compute
    // with those the design holds, and the boxes show them again if they were given others.
    if (m_header.CopyFactorsToForm(doc()))
        emit changed();
    MarshallBlockOptions o{m_header.A(), m_header.B(), m_checkBox1, m_checkBox2, m_kind == MarshallSheetKind::SetteiAs};
    return o;
}

void MarshallSikenLogic::afterCalculation(const MarshallFindings &findings)
{
    // Reads the means from the grid, so it must run after the calculation has written them. The
    // standard mean is passed first: 10.0 standard and 8.0 immersed stand for 80 percent.
    setEdit5(ResidualStabilityText(m_ss1.cell(colAnteido, averageRow(0)), m_ss1.cell(colAnteido, averageRow(1))));
    m_visit.tellUnusable(findings);
    emit changed();
}

void MarshallSikenLogic::nextCommand()
{
    // The order matters: the warning examines the grid after this calculation, and CopyFromForm
    // comes last so that the design receives the computed values. The message has just an OK
    // button and does not stop the storing.
    const MarshallFindings findings = m_visit.calculateTyped(options());
    const QString warning = m_header.storeWarning(m_ss1, BlockCount);
    if (!warning.isEmpty())
        platform::dialogs().message(platform::MessageKind::Warning, QString(), warning, platform::MessageButtons::Ok);
    afterCalculation(findings);
    CopyFromForm();
}

void MarshallSikenLogic::Keisan()
{
    // options() is evaluated first, so typed factors have given way to the design's before the
    // calculation starts.
    afterCalculation(m_visit.calculateAll(options()));
}

// Signals just on a real change, so recomputing to the same text does not notify from here.
void MarshallSikenLogic::setEdit5(const QString &text)
{
    if (text == m_edit5)
        return;
    m_edit5 = text;
    emit changed();
}

void MarshallSikenLogic::formShown()
{
    // The fixed headings come first, because CopyToForm ends by setting those of the volume method
    // over them and names cells by them.
    MakeSS1();
    MakeSS2();
    CopyToForm();
}

void MarshallSikenLogic::gridCommandDone(GridCommand command)
{
    if (m_kind == MarshallSheetKind::SetteiAs && command != GridCommand::Copy)
        Keisan();
}

QString MarshallSikenLogic::copyCommand()
{
    const QString text = m_ss1.selectionText();
    gridCommandDone(GridCommand::Copy);
    return text;
}

QString MarshallSikenLogic::cutCommand()
{
    // The text is taken before the recalculation and returned; putting it on the clipboard is left
    // to the caller.
    const QString text = m_ss1.cutSelection();
    gridCommandDone(GridCommand::Cut);
    return text;
}

void MarshallSikenLogic::pasteCommand(const QString &clipboard)
{
    // The whole paste is done before the single recalculation, so no result is computed from a
    // half-pasted block.
    m_ss1.pasteAtEverySelectedCell(clipboard);
    gridCommandDone(GridCommand::Paste);
}

void MarshallSikenLogic::deleteCommand()
{
    m_ss1.clearSelectionCells();
    gridCommandDone(GridCommand::Delete);
}

void MarshallSikenLogic::simulation1Command()
{
    // Written at once for both kinds, even with no simulation forms installed, and for Plant too,
    // whose CopyFromForm does not store this flag.
    doc().IHaigosekkei.Mrs_Nogisu = m_checkBox1;
    // Kept equal to the design, so that a later CopyFromForm does not put an older choice back.
    m_nogisu = m_checkBox1;
    if (MarshallSheetSimulations *sims = marshallSheetSimulations()) {
        // The settings grid belongs to the forms and is prepared anew for this kind each time,
        // before they are shown.
        PrepareMarshallRangeSimulationGrid(sims->rangeSimulationGrid(), m_kind);
        sims->showRangeSimulation(*this);
    }
}

void MarshallSikenLogic::simulation2Command()
{
    if (MarshallSheetSimulations *sims = marshallSheetSimulations())
        sims->showTargetSimulation(*this);
}

void MarshallSikenLogic::formClosed()
{
    // With no forms installed there is nothing to close, so closing the sheet is valid in either
    // case.
    if (MarshallSheetSimulations *sims = marshallSheetSimulations())
        sims->closeSimulations();
}

QStringList MarshallSikenLogic::testerItems() const
{
    // The list is made afresh on each call and nothing is cached in the sheet.
    return document::TShimei().MakeList();
}

} // namespace zv::labtests
