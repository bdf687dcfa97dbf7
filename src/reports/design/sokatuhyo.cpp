#include "reports/design/sokatuhyo.h"

#include "document/lumivex.h"
#include "labtests/marshallsheet.h"
#include "reports/design/marshallsheet.h"
#include "reports/design/sokatuhyoparts.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/sievecolumns.h"
#include "support/sievetable.h"
#include "support/textvalues.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The summary table's order of drawing and its lower section: the mix design, the
// Marshall properties, the final site mix and the quality tests.  The upper section
// (heading and material blocks) is in sokatuhyomaterials.cpp.
namespace zv::reports {

namespace {

using namespace sokatuhyo_detail;
using document::TImrsData;
using platform::FormatFloat;
using platform::SafeStrToFloat;

// The sheet's own origin: a sheet position (u, v) is the report point (u + X0, v + Y0).
constexpr double X0 = -2.6;
constexpr double UpperY0 = -2.0;  // heading and the material blocks
constexpr double LowerY0 = -4.55; // mix design, Marshall, final site mix, quality tests

// One column of the Marshall block.
struct MarshallColumn {
    QString caption;
    bool density = false;
    QString standard;                                         // the standard row's text before the dash fallback
    std::function<QString(int standard, int immersed)> value; // the value of a laboratory or plant row
};

class SokatuHyo {
public:
    explicit SokatuHyo(ReportRun &r) : R(r), D(r.Doc), H(r.Doc.IHaigosekkei), sieves(r.Doc.RKikaku) {}

    // The frames of all blocks first, then their values.
    void draw()
    {
        R.PL.setFontName(R.Ctx.Fontmei);
        R.PL.setPenStyle(platform::PenStyle::Solid);
        OffsetSurface upper(R.PL, X0, UpperY0);
        OffsetSurface lower(R.PL, X0, LowerY0);
        drawMaterialFrames(upper, D);
        mixDesignFrame(lower);
        marshallFrame(lower);
        siteMixFrame(lower);
        qualityFrame(lower);
        drawMaterialValues(upper, D);
        labMixValues(lower);
        gradationValues(lower);
        hotBinValues(lower);
        marshallValues(lower);
        siteMixValues(lower);
        qualityValues(lower);
    }

private:
    ReportRun &R;
    const document::TLumivex &D;
    const document::TIHaigoSekkei &H;
    const SieveColumns sieves;

    // Working values of the value pass: the laboratory mix sums and the final site mix
    // row totals, each with whether a value added to it is no number (its total is then
    // not printed rather than summed with 0 in its place).
    double labAggregateSum = 0;
    double labWholeSum = 0;
    bool labAggregateUnreadable = false;
    bool labWholeUnreadable = false;
    std::array<double, 5> siteTotals{};
    std::array<bool, 5> siteUnreadable{};

    // A number aligned on its decimal point in the box, from 8 pt fitted to `width`.
    // The point stands at the box's middle; the halves are fitted inside `width`, so a
    // long number keeps clear of the cell's lines.
    void decimal(SheetSurface &s, const QString &text, double width, const Box &box) const
    {
        if (text.isEmpty())
            return;
        FontSizeGuard keep(s);
        s.setFontSize(fittedSize(s, text, 8, width));
        const double inset = std::max(0.0, (box.width() - width) / 2);
        PrintStringKetaSoroe(s, {box.x1 + inset, box.y1, box.x2 - inset, box.y2}, text);
    }

    // --- mix design ---

    // A row of values: its label, the row and the box its values are drawn in.
    struct ValueRow {
        const char16_t *label;
        Rows rows;
        Rows text;
    };

    // The laboratory mix (17 columns under their material groups), the combined
    // gradations and the hot-bin gradations (sieve columns from gradationLeft, six bin
    // rows of binPitch).
    struct MixDesignBlock {
        Block block;
        Rows head; // 室内配合表
        Rows groups;
        Columns lab;
        ValueRow names, aggregate, whole;
        Rows gradation, hotBins;
        double binPitch;
        double gradationLeft;
        double gradationWidth; // shared by the sieve columns of the gradation standard
        std::array<ValueRow, 4> gradationRows;
    };

    // clang-format off
    static inline const MixDesignBlock MixDesign{
        .block = {u"【配合設計】", {2.5, 17.284, 19.5, 17.652}, {2.5, 17.652, 19.5, 22.436}},
        .head = {17.652, 18.388}, .groups = {17.652, 18.02}, .lab = {4.4, 15.1 / 17},
        .names = {nullptr, {18.02, 18.388}, {18.05, 18.35}},
        .aggregate = {u"骨材配合", {18.388, 18.756}, {18.425, 18.725}},
        .whole = {u"全配合", {18.756, 19.124}, {18.8, 19.1}},
        .gradation = {19.124, 20.596}, .hotBins = {20.596, 22.436}, .binPitch = 1.84 / 6,
        .gradationLeft = 5.9, .gradationWidth = 13.6,
        .gradationRows = {{{u"フルイ目", {19.124, 19.492}, {}},
                           {u"粒度規格", {19.492, 19.86}, {19.55, 19.85}},
                           {u"室内配合", {19.86, 20.228}, {19.925, 20.225}},
                           {u"現場配合", {20.228, 20.596}, {20.3, 20.6}}}}};
    // clang-format on

    // Material groups over the laboratory mix columns, first to last.
    struct LabGroup {
        const char16_t *name;
        int first;
        int last;
    };
    static constexpr std::array<LabGroup, 6> LabGroups{{
        {u"瀝青材", 0, 3},
        {u"石粉", 4, 6},
        {u"細骨材", 7, 9},
        {u"粗骨材", 10, 13},
        {u"再生骨材", 14, 15},
        {u"合計", 16, 16},
    }};
    static constexpr int LabTotalColumn = 16;

    Columns gradationColumns() const { return {MixDesign.gradationLeft, MixDesign.gradationWidth / sieves.divisor()}; }

    void mixDesignFrame(SheetSurface &s) const
    {
        const MixDesignBlock &m = MixDesign;
        const Block &b = m.block;
        const Columns &lab = m.lab;
        drawCaption(s, b);
        s.setPenWidth(pens::FineGrid);
        for (int r = 0; r <= 6; ++r)
            s.line(lab.left, m.names.rows.top + Row * r, b.frame.x2, m.names.rows.top + Row * r);
        for (int r = 0; r <= 5; ++r) {
            const double v = rowAt(m.hotBins.top, r, m.binPitch).top;
            s.line(lab.left, v, b.frame.x2, v);
        }
        for (int c = 0; c <= LabTotalColumn + 1; ++c)
            s.line(lab.x(c), m.names.rows.top, lab.x(c), m.whole.rows.bottom);
        for (const LabGroup &g : LabGroups) {
            s.rect(lab.span(g.first, g.last, m.groups));
            s.text(str(g.name), Align::Centre, lab.span(g.first, g.last, m.groups), Pt{9});
        }
        drawFrame(s, b);
        s.setPenWidth(pens::HeavyRule);
        s.rect(b.across(m.head));
        drawSeparator(s, b);
        s.setPenWidth(pens::FineGrid);
        s.text(QStringLiteral("室内配合表"), Align::Centre, b.label(m.head), Pt{9});
        for (const ValueRow *r : {&m.aggregate, &m.whole})
            s.text(str(r->label), Align::Centre, b.label(r->rows), Pt{9});
        s.text(QStringLiteral("合成粒度"), Align::Centre, b.label(m.gradation), Pt{9});
        s.text(QStringLiteral("ﾎｯﾄﾋﾞﾝ粒度"), Align::Centre, b.label(m.hotBins), Pt{9});
        s.line(b.frame.x1, m.whole.rows.top, b.labelRight, m.whole.rows.top);
        s.line(m.gradationLeft, m.gradation.top, m.gradationLeft, m.hotBins.bottom);
        s.rect(b.across(m.gradation));
        s.rect(b.across(m.hotBins));
        const Rows &sieveNames = m.gradationRows[0].rows;
        s.rect(b.labelRight, sieveNames.top, b.frame.x2, sieveNames.bottom);
        for (const ValueRow &r : m.gradationRows)
            s.text(str(r.label), Align::Centre, {b.labelRight, r.rows.top, m.gradationLeft, r.rows.bottom}, Pt{8});

        const Columns q = gradationColumns();
        int k = 0;
        for (const int sieve : sieves) {
            s.text(support::GetFuruiName(sieve + 1), Align::Centre, q.span(k, k, sieveNames), Pt{8});
            s.line(q.x(k), m.gradation.top, q.x(k), m.hotBins.bottom);
            ++k;
        }
    }

    // One column of the laboratory mix: the name, the aggregate proportion and the
    // whole-mix proportion, each added to its sum.
    void labMixColumn(SheetSurface &s, int c, const QString &name, const QString &aggregate, const QString &whole,
                      bool aligned)
    {
        const Columns &lab = MixDesign.lab;
        const double w = lab.pitch - 0.1;
        const Box aggregateBox = lab.cell(c, MixDesign.aggregate.text);
        const Box wholeBox = lab.cell(c, MixDesign.whole.text);
        fitText(s, name, lab.cell(c, MixDesign.names.text), Align::Centre, 8, w);
        if (aligned) {
            decimal(s, aggregate, w, aggregateBox);
            decimal(s, whole, w, wholeBox);
        } else {
            fitText(s, aggregate, aggregateBox, Align::Centre, 8, w);
            fitText(s, whole, wholeBox, Align::Centre, 8, w);
        }
        labAggregateSum += SafeStrToFloat(aggregate);
        labWholeSum += SafeStrToFloat(whole);
        labAggregateUnreadable = labAggregateUnreadable || support::IsUnreadableNumber(aggregate);
        labWholeUnreadable = labWholeUnreadable || support::IsUnreadableNumber(whole);
    }

    // Every aggregate column of the design holding the material fills the next column
    // of its group, as long as the group has room.
    void labMixMaterial(SheetSurface &s, const document::TZairyo &m, int firstColumn, int lastColumn, int &used)
    {
        if (m.ZairyoName().isEmpty())
            return;
        for (int a = 0; a < document::AggregateColumns; ++a) {
            if (H.KotsuzaiName[static_cast<size_t>(a)] != m.ZairyoName())
                continue;
            if (firstColumn + used > lastColumn)
                return;
            labMixColumn(s, firstColumn + used, m.PrintName, H.SaiyoHaigoritu[static_cast<size_t>(a)],
                         H.SaiyoHaigorituUti[static_cast<size_t>(a)], true);
            ++used;
        }
    }

    void labMixValues(SheetSurface &s)
    {
        labAggregateSum = 0;
        labWholeSum = 0;
        labAggregateUnreadable = false;
        labWholeUnreadable = false;
        const QString dash = QStringLiteral("－");
        const double binder = SafeStrToFloat(H.SekkeiAsRyo);
        const double modifierRate = SafeStrToFloat(H.KaisituzaiKonNyuRitu);
        const bool modifier = !D.Kai.ZairyoName().isEmpty();
        // The binder content split by the modifier rate; a share is left empty when
        // either is no number, and the whole-mix total with it.
        const bool split = !modifier || !(support::IsUnreadableNumber(H.SekkeiAsRyo) ||
                                          support::IsUnreadableNumber(H.KaisituzaiKonNyuRitu));
        const auto modifierShare = [&](double share) {
            return split ? FormatFloat(QStringLiteral("0.000"), support::RoundKeta(3, share)) : QString();
        };
        labWholeUnreadable = !split;
        int c = 0;
        if (!D.Asfalt.ZairyoName().isEmpty()) {
            const QString share = modifier ? modifierShare(binder * (1 - modifierRate / 100)) : H.SekkeiAsRyo;
            labMixColumn(s, c++, QStringLiteral("新アス"), dash, share, false);
        }
        if (modifier)
            labMixColumn(s, c, D.Kai.PrintName, dash, modifierShare(binder * modifierRate / 100), false);

        int powders = 0;
        labMixMaterial(s, D.Ishiko[0], 4, 6, powders);
        labMixMaterial(s, D.Ishiko[1], 4, 6, powders);
        labMixMaterial(s, D.Ganryo, 4, 6, powders);
        int fine = 0;
        for (int slot = 4; slot <= 6; ++slot)
            labMixMaterial(s, D.Shinkotsuzai[static_cast<size_t>(slot)], 7, 9, fine);
        int coarse = 0;
        for (int slot = 0; slot <= 3; ++slot)
            labMixMaterial(s, D.Shinkotsuzai[static_cast<size_t>(slot)], 10, 13, coarse);

        const Columns &lab = MixDesign.lab;
        if (labAggregateSum > 0 && !labAggregateUnreadable)
            fitText(s, FormatFloat(QStringLiteral("0.0"), labAggregateSum),
                    lab.cell(LabTotalColumn, MixDesign.aggregate.text), Align::Centre, 8, lab.pitch - 0.1);
        if (labWholeSum > 0 && !labWholeUnreadable)
            fitText(s, FormatFloat(QStringLiteral("0.0"), labWholeSum), lab.cell(LabTotalColumn, MixDesign.whole.text),
                    Align::Centre, 8, lab.pitch - 0.1);
    }

    void gradationValues(SheetSurface &s) const
    {
        const auto &[names, standard, lab, site] = MixDesign.gradationRows;
        const Columns q = gradationColumns();
        int k = -1;
        for (const int sieve : sieves) {
            ++k;
            if (sieve >= 18) // the pan has no gradation value
                continue;
            const auto e = static_cast<size_t>(sieve);
            fitText(s, MakeKikakuRangeText(D.RKikaku.Kikakuchi[e]), q.cell(k, standard.text), Align::Centre, 8,
                    q.pitch - 0.1);
            decimal(s, H.SaiyoGoseiRyudo[e], q.pitch - 0.1, q.cell(k, lab.text));
            decimal(s, H.HotBinGoseiRyudo[e], q.pitch - 0.1, q.cell(k, site.text));
        }
    }

    // A plant bin's row shows every hot bin of its name; a bin without a name shows
    // nothing.
    void hotBinValues(SheetSurface &s) const
    {
        const MixDesignBlock &m = MixDesign;
        const Columns q = gradationColumns();
        for (int b = 0; b < 6; ++b) {
            const QString &bin = D.Plant.BinName[0][static_cast<size_t>(b)];
            if (bin.isEmpty())
                continue;
            const Rows row = rowAt(m.hotBins.top, b, m.binPitch);
            for (int j = 0; j < document::AggregateColumns; ++j) {
                if (H.HotBinName[static_cast<size_t>(j)] != bin)
                    continue;
                fitText(s, H.HotBinName[static_cast<size_t>(j)],
                        {m.block.labelRight, row.top, m.gradationLeft, row.bottom}, Align::Centre, 8, q.pitch - 0.1);
                int k = -1;
                for (const int sieve : sieves) {
                    ++k;
                    if (sieve >= 18)
                        continue;
                    decimal(s, H.HotBinRyudo[static_cast<size_t>(j)][static_cast<size_t>(sieve)], q.pitch - 0.1,
                            q.cell(k, row));
                }
            }
        }
    }

    // --- Marshall ---

    // Columns of one pitch across the 15.1 cm of data, as many as the design shows.
    struct MarshallBlock {
        Block block;
        Rows head;      // the two-line captions; no grid line crosses them
        double gridTop; // grid lines at gridTop + Row × r, r = 1..3
        std::array<Label, 3> rows;
        Rows cubed; // the raised "3" of the density captions
    };

    // clang-format off
    static inline const MarshallBlock Marshall{
        .block = {u"【マーシャル試験性状値】", {2.5, 22.804, 19.5, 23.172}, {2.5, 23.172, 19.5, 25.012}},
        .head = {23.172, 23.908}, .gridTop = 23.54,
        .rows = {{{u"基準値", {23.908, 24.276}}, {u"室内", {24.276, 24.644}}, {u"プラント", {24.644, 25.012}}}},
        .cubed = {23.44, 23.77}};
    // clang-format on

    std::vector<MarshallColumn> marshallColumns() const
    {
        const auto &k2 = D.KKikaku.Kikakuti2;
        const auto rec = [this](int i) -> const TImrsData & { return H.Mrs_Data[static_cast<size_t>(i)]; };
        std::vector<MarshallColumn> columns;
        const auto field = [&](const char16_t *caption, QString standard, QString TImrsData::*member,
                               bool density = false) {
            columns.push_back({QString::fromUtf16(caption), density, std::move(standard),
                               [rec, member](int n, int) { return rec(n).*member; }});
        };
        // The continuous and closed voids as the Marshall sheets print them: with
        // Mrs_Renzoku, when the laboratory or the plant test is printed by caliper.
        const bool both = H.Mrs_Renzoku &&
                          (MarshallPagesByCaliper(H, document::MarshallSetStandard, document::MarshallSetImmersed) ||
                           MarshallPagesByCaliper(H, document::MarshallPlantStandard, document::MarshallPlantImmersed));
        field(u"ｱｽﾌｧﾙﾄ量\\\\％", QString(), &TImrsData::AsRyo);
        field(u"実際密度\\\\g/㎝", MakeKikakuRangeText(k2[0]), &TImrsData::HeikinMitsudo, true);
        columns.push_back({QStringLiteral("理論密度\\\\g/㎝"), true, QString(),
                           [this](int, int) { return H.RironSaidaiMitsudo[3]; }});
        field(u"ｱｽ容積率\\\\％", QString(), &TImrsData::AsYosekiRitsu);
        field(u"空隙率\\\\％", MakeKikakuRangeText(k2[1]), &TImrsData::KugekiRitsu);
        if (both) {
            field(u"連続空隙率\\\\％", QString(), &TImrsData::HeikinRenzokuKugekiRitsu);
            field(u"独立空隙率\\\\％", QString(), &TImrsData::HeikinTandokuKugekiRitsu);
        }
        field(u"間隙率\\\\％", QString(), &TImrsData::KangekiRitsu);
        field(u"飽和度\\\\％", MakeKikakuRangeText(k2[2]), &TImrsData::Howado);
        field(u"安定度\\\\kN", MakeKikakuRangeText(k2[3]), &TImrsData::HeikinAnteido);
        field(u"フロー値\\\\1/100㎝", MakeKikakuRangeText(k2[4]), &TImrsData::HeikinFllow);
        if (!H.ZanryuAnteidoHide) {
            columns.push_back(
                {QStringLiteral("残留安定度\\\\％"), false, MakeKikakuRangeText(k2[6]), [rec](int n, int w) {
                     return labtests::ResidualStabilityText(rec(n).HeikinAnteido, rec(w).HeikinAnteido);
                 }});
        }
        return columns;
    }

    static Columns marshallPitch(const std::vector<MarshallColumn> &columns)
    {
        return {4.4, 15.1 / static_cast<double>(columns.size())};
    }

    void marshallFrame(SheetSurface &s) const
    {
        const MarshallBlock &m = Marshall;
        const Block &b = m.block;
        openBlock(s, b);
        s.rect(b.across(m.head));
        s.setPenWidth(pens::FineGrid);
        for (int r = 1; r <= 3; ++r)
            s.line(b.frame.x1, m.gridTop + Row * r, b.frame.x2, m.gridTop + Row * r);
        s.text(QStringLiteral("項目"), Align::Centre, b.label(m.head), Pt{9});
        for (const Label &r : m.rows)
            s.text(str(r.text), Align::Centre, b.label(r.rows), Pt{8});

        const auto columns = marshallColumns();
        const Columns grid = marshallPitch(columns);
        const double pitch = grid.pitch;
        const QString sample = QStringLiteral("残留安定度");
        // The captions after the first density column are fitted from 10 pt.
        double captionSize = fittedSize(s, sample, 8, pitch - 0.1);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const double x = grid.x(c);
            s.text(columns[static_cast<size_t>(c)].caption, Align::Centre, grid.cell(c, m.head), Pt{captionSize});
            s.line(x, b.frame.y1, x, b.frame.y2);
            if (columns[static_cast<size_t>(c)].density) {
                FontSizeGuard keep(s);
                s.setFontSize(5);
                const double left = x + pitch / 2 + s.textWidth(QStringLiteral("g/㎝")) / 2;
                s.text(QStringLiteral("3"), Align::Centre, {left, m.cubed.top, left + 0.3, m.cubed.bottom});
                captionSize = fittedSize(s, sample, 10, pitch - 0.1);
            }
        }
    }

    void marshallValues(SheetSurface &s) const
    {
        const auto &[standard, lab, plant] = Marshall.rows;
        const auto columns = marshallColumns();
        const Columns grid = marshallPitch(columns);
        const double w = grid.pitch - 0.1;
        // The own preview centres the values of the ten- and nine-column layouts in boxes
        // 1.5 cm wide from the column's left edge; otherwise a box is the whole column.
        const double box = s.perRenderer(grid.pitch, columns.size() >= 11 ? grid.pitch : 1.5);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const MarshallColumn &col = columns[static_cast<size_t>(c)];
            fitText(s, dashIfEmpty(col.standard), grid.cell(c, standard.rows, box), Align::Centre, 8, w);
            fitText(s, dashIfEmpty(col.value(document::MarshallSetStandard, document::MarshallSetImmersed)),
                    grid.cell(c, lab.rows, box), Align::Centre, 8, w);
            fitText(s, dashIfEmpty(col.value(document::MarshallPlantStandard, document::MarshallPlantImmersed)),
                    grid.cell(c, plant.rows, box), Align::Centre, 8, w);
        }
    }

    // --- final site mix ---

    // Twelve material columns and the totals column; five rows of Row from firstRow.
    struct SiteMixBlock {
        Block block;
        Rows head;
        Columns columns;
        double firstRow;
        std::array<const char16_t *, 5> labels;
    };

    // clang-format off
    static inline const SiteMixBlock SiteMix{
        .block = {u"【最終現場配合表】", {2.5, 25.012, 19.5, 25.38}, {2.5, 25.38, 19.5, 27.956}},
        .head = {25.38, 26.116}, .columns = {4.4, 15.1 / 13}, .firstRow = 26.116,
        .labels = {u"骨材率(A)%", u"骨材率(B)%", u"全配合率 %", u"計量重量Kg", u"記録重量Kg"}};
    // clang-format on
    static constexpr int SiteMixMaterialColumns = 12;
    static constexpr int SiteMixTotalColumn = 12;

    void siteMixFrame(SheetSurface &s) const
    {
        const SiteMixBlock &m = SiteMix;
        const Block &b = m.block;
        openBlock(s, b);
        s.line(b.frame.x1, m.head.bottom, b.frame.x2, m.head.bottom);
        s.setPenWidth(pens::FineGrid);
        s.text(QStringLiteral("項目"), Align::Centre, b.label(m.head), Pt{9});
        for (int c = 0; c <= SiteMixTotalColumn; ++c) {
            s.line(m.columns.x(c), b.frame.y1, m.columns.x(c), b.frame.y2);
            if (c == SiteMixTotalColumn)
                s.text(QStringLiteral("合計"), Align::Centre, m.columns.cell(c, m.head), Pt{9});
        }
        for (int i = 0; i < 5; ++i) {
            const Rows row = rowAt(m.firstRow, i);
            s.line(b.frame.x1, row.top, b.frame.x2, row.top);
            s.text(str(m.labels[static_cast<size_t>(i)]), Align::Centre, b.label(row), Pt{8});
        }
    }

    // The values of final site mix row `row` in column c, added to the row totals.  The
    // 骨材率(B) row stays empty; the recorded weights are cumulative, so their total is
    // the batch total, the total of the metered weights.
    void PrintSaisyuGenbaHaigoColumn(SheetSurface &s, int row, int c)
    {
        const auto &g = H.SaisyuGenbaHaigoHyo[static_cast<size_t>(row)];
        const std::array<const QString *, 5> fields{&g.HaigoA, nullptr, &g.KongoHaigo, &g.Keiryo, &g.Kiroku};
        for (int i = 0; i < 5; ++i) {
            const QString *field = fields[static_cast<size_t>(i)];
            if (!field)
                continue;
            const QString text = dashIfEmpty(*field);
            decimal(s, text, SiteMix.columns.pitch - 0.1, SiteMix.columns.cell(c, rowAt(SiteMix.firstRow, i)));
            if (i <= 3) {
                // The weighed masses as older versions stored them, with thousands commas.
                const platform::StoredCommas commas =
                    i == 3 ? platform::StoredCommas::Thousands : platform::StoredCommas::Refused;
                siteTotals[static_cast<size_t>(i)] += platform::ReadStoredNumber(text, commas).number().value_or(0);
                if (support::IsUnreadableNumber(text, commas))
                    siteUnreadable[static_cast<size_t>(i)] = true;
            }
        }
        siteTotals[4] = siteTotals[3];
        siteUnreadable[4] = siteUnreadable[3];
    }

    void siteMixValues(SheetSurface &s)
    {
        const Columns &columns = SiteMix.columns;
        siteTotals.fill(0);
        siteUnreadable.fill(false);
        int c = 0;
        // Every row of the site mix table holding the name gives one column, while the
        // frame has room.
        const auto columnsOf = [&](const QString &name, const std::optional<QString> &header) {
            if (name.isEmpty())
                return;
            for (int r = 0; r < document::SiteMixRows; ++r) {
                const QString &rowName = H.GenbaHaigoHyo[static_cast<size_t>(r)].Name;
                if (rowName != name)
                    continue;
                if (c >= SiteMixMaterialColumns)
                    return;
                fitText(s, header.value_or(rowName), columns.cell(c, SiteMix.head), Align::Centre, 7,
                        columns.pitch - 0.1);
                PrintSaisyuGenbaHaigoColumn(s, r, c);
                ++c;
            }
        };
        columnsOf(D.Asfalt.ZairyoName(), QStringLiteral("新ｱｽﾌｧﾙﾄ"));
        columnsOf(D.Kai.ZairyoName(), QStringLiteral("改質剤"));
        columnsOf(D.Ten.ZairyoName(), QStringLiteral("再生添加剤"));
        for (int b = 0; b < 6; ++b)
            columnsOf(D.Plant.BinName[0][static_cast<size_t>(b)], std::nullopt);
        for (const auto &p : D.Ishiko)
            columnsOf(p.ZairyoName(), p.PrintName);
        columnsOf(D.Ganryo.ZairyoName(), D.Ganryo.PrintName);

        for (int i = 0; i < 5; ++i) {
            const double total = siteTotals[static_cast<size_t>(i)];
            if (total > 0 && !siteUnreadable[static_cast<size_t>(i)])
                decimal(s, FormatFloat(QStringLiteral("0.00"), total), columns.pitch - 0.1,
                        columns.cell(SiteMixTotalColumn, rowAt(SiteMix.firstRow, i)));
        }
    }

    // --- quality tests ---

    // One column of 3 cm for each test that has a result, five at the most.  The
    // exponents of the permeability stand 0.1 cm higher than their row.
    struct QualityBlock {
        Block block;
        Label names, standard, value;
        Columns columns;
        Rows standardExponent, valueExponent;
    };

    // clang-format off
    static inline const QualityBlock Quality{
        .block = {u"【品質・性能試験】", {2.5, 28.0, 19.5, 28.35}, {2.5, 28.35, 19.5, 29.4}},
        .names = {u"試験項目", {28.35, 28.7}}, .standard = {u"規格･基準値", {28.7, 29.05}},
        .value = {u"性状値", {29.05, 29.4}}, .columns = {4.4, 3.0},
        .standardExponent = {28.6, 28.95}, .valueExponent = {28.95, 29.3}};
    // clang-format on
    static constexpr int QualityTestColumns = 5;

    void qualityFrame(SheetSurface &s) const
    {
        const QualityBlock &q = Quality;
        const Block &b = q.block;
        openBlock(s, b);
        s.line(b.frame.x1, q.standard.rows.top, b.frame.x2, q.standard.rows.top);
        s.setPenWidth(pens::FineGrid);
        for (const Label *r : {&q.names, &q.standard, &q.value})
            s.line(b.frame.x1, r->rows.top, b.frame.x2, r->rows.top);
        for (int o = 1; o < QualityTestColumns; ++o) // 7.4, 10.4, 13.4, 16.4
            s.line(q.columns.x(o), b.frame.y1, q.columns.x(o), b.frame.y2);
        for (const Label *r : {&q.names, &q.standard, &q.value})
            fitText(s, str(r->text), b.label(r->rows), Align::Centre, 8, 1.8);
    }

    void qualityValues(SheetSurface &s) const
    {
        const QualityBlock &q = Quality;
        const Rows standardRow = q.standard.rows;
        const Rows valueRow = q.value.rows;
        int o = 0;
        // The next free test column's left edge, or nothing when the frame has no room left.
        const auto column = [&](const QString &name) -> std::optional<double> {
            if (o >= QualityTestColumns)
                return std::nullopt;
            fitText(s, name, q.columns.cell(o, q.names.rows), Align::Centre, 7, 2.8);
            return q.columns.x(o++);
        };
        const auto standard = [&](const QString &text, double x, double width) {
            fitText(s, text, {x, standardRow.top, x + width, standardRow.bottom}, Align::Centre, 7, width);
        };
        const auto value = [&](const QString &text, double x, double width, Align mode) {
            fitText(s, text, {x, valueRow.top, x + width, valueRow.bottom}, mode, 7, width);
        };

        if (!H.TousuiSiken.K15Heikin.isEmpty()) {
            if (const auto x = column(QStringLiteral("室内透水試験"))) {
                const double baseSize =
                    fitText(s, s.rightEdgeText(QStringLiteral("1.0 × 10")),
                            {*x, standardRow.top, *x + 1.7, standardRow.bottom}, Align::Right, 7, 1.7);
                s.text(QStringLiteral("-2"), Align::Left,
                       {*x + 1.7, q.standardExponent.top, *x + 2.1, q.standardExponent.bottom}, Pt{5});
                s.text(QStringLiteral("以上"), Align::Left, {*x + 2.1, standardRow.top, *x + 3.0, standardRow.bottom},
                       Pt{baseSize});

                const double k = SafeStrToFloat(H.TousuiSiken.K15Heikin);
                const QString number =
                    k > 0 ? FormatFloat(QStringLiteral("0.0"), support::RoundKeta(1, k * 100)) : QString();
                fitText(s, QStringLiteral("Ｋ15＝") + number + QStringLiteral(" × 10"),
                        {*x, valueRow.top, *x + 2.6, valueRow.bottom}, Align::Right, 7, 2.1);
                s.text(QStringLiteral("-2"), Align::Left,
                       {*x + 2.6, q.valueExponent.top, *x + 3.0, q.valueExponent.bottom}, Pt{5});
            }
        }
        const QString &loss = H.TeionKantaburoSiken.SikenData[0].HeikinSonsituryo;
        if (!loss.isEmpty()) {
            if (const auto x = column(QStringLiteral("低温カンタブロ試験"))) {
                standard(QStringLiteral("20％ 以下"), *x, 2.8);
                value(QStringLiteral("損失量＝　") + loss + QStringLiteral("％"), *x, 2.8, Align::Centre);
            }
        }
        if (!H.WheelTrackingSiken.isEmpty()) {
            if (const auto x = column(QStringLiteral("ホイールトラッキング試験"))) {
                const QString &limit = H.WheelTrackingSikenKikaku;
                standard(limit.isEmpty() ? QStringLiteral("-")
                         : H.WheelTrackingSikenKikakuType == QStringLiteral("程度")
                             ? limit + QStringLiteral("回/mm 程度")
                             : limit + QStringLiteral("回/mm 以上"),
                         *x, 2.9);
                value(QStringLiteral("動的安定度(DS)= ") + H.WheelTrackingSiken + QStringLiteral(" 回/mm"), *x, 2.9,
                      Align::Right);
            }
        }
        if (!H.LabelingSiken.isEmpty()) {
            if (const auto x = column(QStringLiteral("ラベリング試験"))) {
                standard(H.LabelingSikenKikaku.isEmpty() ? QStringLiteral("-")
                                                         : H.LabelingSikenKikaku + QStringLiteral("c㎡以下"),
                         *x, 2.8);
                value(QStringLiteral("磨耗量＝　") + H.LabelingSiken + QStringLiteral("　c㎡"), *x, 2.8, Align::Right);
            }
        }
        if (H.SinTousuiryouSikenFlg) {
            if (const auto x = column(QStringLiteral("浸透水量試験"))) {
                standard(H.SinTousuiryouKikaku.isEmpty() ? QStringLiteral("-")
                                                         : H.SinTousuiryouKikaku + QStringLiteral("ml/15sec"),
                         *x, 2.8);
                value(QStringLiteral("浸透水量＝　") + H.SinTousuiryou + QStringLiteral("　ml"), *x, 2.8, Align::Right);
            }
        }
    }
};

} // namespace

QString MakeKikakuRangeText(const QString &S)
{
    const qsizetype n = S.size();
    if (n == 0 || S == u"_" || S == u"-")
        return QString();
    const qsizetype p = S.indexOf(u'_') + 1; // 1-based, 0 when there is none
    if (p == 0)
        return S;
    if (p == n)
        return S.left(n - 1) + QStringLiteral("以上");
    if (p == 1)
        return S.mid(1) + QStringLiteral("以下");
    return S.left(p - 1) + QStringLiteral("～") + S.mid(p);
}

void PrintHaisuiseiSokatuHyo(ReportRun &r)
{
    SokatuHyo(r).draw();
}

} // namespace zv::reports
