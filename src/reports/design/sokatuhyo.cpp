#include "reports/design/sokatuhyo.h"

#include "document/lumivex.h"
#include "labtests/marshallsheet.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/sievecolumns.h"
#include "support/sievetable.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace zv::reports {

namespace {

using document::TImrsData;
using platform::FormatFloat;
using platform::SafeStrToFloat;

// The sheet's own origin: a sheet position (u, v) is the report point (u + X0, v + Y0).
constexpr double X0 = -2.6;
constexpr double UpperY0 = -2.0;  // heading and the material blocks
constexpr double LowerY0 = -4.55; // mix design, Marshall, final site mix, quality tests

// Pens: block frames, label separators and bands, grid lines.  Two frames are drawn
// with the divider width of the own preview (the aggregate standard rows and the head
// band of the mix design).
constexpr PenWidths TitlePen = pens::ThinRule;
constexpr PenWidths FramePen = pens::Frame;
constexpr PenWidths DividerPen = pens::Divider;
constexpr PenWidths GridPen = pens::FineGrid;
constexpr PenWidths HeavyBandPen = pens::HeavyRule;

constexpr double Row = 0.368; // row pitch of the sheet

// Site mix columns of materials (the thirteenth holds the totals) and quality tests
// that the frames have room for.
constexpr int SiteMixMaterialColumns = 12;
constexpr int QualityTestColumns = 5;

QString dashIfEmpty(const QString &s)
{
    return s.isEmpty() ? QStringLiteral("-") : s;
}

// One column of the Marshall block.
struct MarshallColumn {
    QString caption;
    bool density = false;
    QString standard;                                         // the standard row's text before the dash fallback
    std::function<QString(int standard, int immersed)> value; // the value of a laboratory or plant row
};

class SokatuHyo {
public:
    explicit SokatuHyo(ReportRun &r)
        : R(r), PL(r.PL), D(r.Doc), H(r.Doc.IHaigosekkei), Ctx(r.Ctx), sieves(r.Doc.RKikaku)
    {}

    void draw()
    {
        PL.setFontName(Ctx.Fontmei);
        PL.setPenStyle(platform::PenStyle::Solid);
        OffsetSurface upper(PL, X0, UpperY0);
        OffsetSurface lower(PL, X0, LowerY0);
        S = &upper;
        heading();
        binderFrame();
        modifierFrame();
        stonePowderFrame();
        pigmentFrame();
        aggregateFrame();
        S = &lower;
        mixDesignFrame();
        marshallFrame();
        siteMixFrame();
        qualityFrame();
        S = &upper;
        binderValues();
        modifierValues();
        stonePowderValues();
        pigmentValues();
        aggregateValues();
        S = &lower;
        labMixValues();
        gradationValues();
        hotBinValues();
        marshallValues();
        siteMixValues();
        qualityValues();
    }

private:
    ReportRun &R;
    SheetSurface &PL;
    const document::TLumivex &D;
    const document::TIHaigoSekkei &H;
    const ReportContext &Ctx;
    const SieveColumns sieves;
    SheetSurface *S = &PL; // the section being drawn

    // Working values of the final site mix: the current column and the row totals.
    double siteX = 0;
    double siteP = 0;
    std::array<double, 5> siteTotals{};

    // --- drawing in sheet centimetres ---

    void text(const QString &s, Align mode, double u1, double v1, double u2, double v2)
    {
        S->text(s, mode, u1, v1, u2, v2);
    }
    void rect(double u1, double v1, double u2, double v2) { S->rect(u1, v1, u2, v2); }
    void line(double u1, double v1, double u2, double v2) { S->line(u1, v1, u2, v2); }
    void pen(PenWidths w) { PL.setPenWidth(w); }
    void size(double points) { PL.setFontSize(points); }

    // The size at which `sample` fits `width`, starting from `points`.
    double fitFrom(double points, const QString &sample, double width)
    {
        PL.setFontSize(points);
        return PL.fitFontSize(sample, width);
    }
    // Sets `points`, fits the text to `width` and draws it in the box.
    void fitted(const QString &s, double points, double width, Align mode, double u1, double v1, double u2, double v2)
    {
        if (s.isEmpty())
            return;
        size(fitFrom(points, s, width));
        text(s, mode, u1, v1, u2, v2);
    }
    // The text aligned on its decimal point in the cell, starting from the size `points`
    // fitted to `width`.  The point stands at the cell's middle; the halves are fitted
    // inside `width`, so a long number keeps clear of the cell's lines.
    void decimal(const QString &s, double points, double width, double u1, double v1, double u2, double v2)
    {
        if (s.isEmpty())
            return;
        size(fitFrom(points, s, width));
        const double inset = std::max(0.0, (u2 - u1 - width) / 2);
        ReportRun section{*S, R.Doc, R.Ctx};
        PrintStringKetaSoroe(section, u1 + inset, v1, u2 - inset, v2, s);
    }
    // A raised "3" after "g/cm".
    void cubed(double u1, double v1, double u2, double v2)
    {
        FontSizeGuard keep(PL);
        size(5);
        text(QStringLiteral("3"), Align::Centre, u1, v1, u2, v2);
    }
    void caption(const QString &s, double u1, double v1, double u2, double v2)
    {
        size(9);
        text(s, Align::Left, u1, v1, u2, v2);
    }

    // --- heading ---

    void heading()
    {
        pen(TitlePen);
        size(12);
        text(QStringLiteral("アスファルト混合物配合設定総括表"), Align::Centre, 2.5, 1.5, 19.5, 1.9);
        size(9);
        text(QStringLiteral("混合物名"), Align::SpreadInMargin, 12.5, 2.25, 15.2, 2.55);
        line(15.2, 2.6, 19.5, 2.6);
        fitted(D.PrintName, 9, 4.3, Align::Centre, 15.2, 2.25, 19.5, 2.55);
    }

    // --- binder ---

    struct BinderColumn {
        const char16_t *caption;
        const char16_t *unit;
        int property;
    };
    static const std::array<BinderColumn, 16> &binderColumns()
    {
        static const std::array<BinderColumn, 16> columns{{
            {u"針入度", u"1/10mm", 0},
            {u"軟化点", u"℃", 1},
            {u"伸度", u"cm", 2},
            {u"蒸発\\\\針比", u"％", 3},
            {u"薄膜\\\\変化", u"％", 4},
            {u"薄膜\\\\針入", u"", 5},
            {u"可溶分", u"％", 6},
            {u"引火点", u"℃", 7},
            {u"密度", u"g/cm", 8},
            {u"粘\\\\混合", u"℃", 9},
            {u"度\\\\締固", u"℃", 10},
            {u"ﾀﾌﾈｽ", u"kN・m", 11},
            {u"ﾃﾅｼﾃｨ", u"kN・m", 12},
            {u"曲げ\\\\仕事量", u"kPa", 16},
            {u"曲げ\\\\ｽﾃｨﾌﾈｽ", u"MPa", 17},
            {u"ﾌﾗｰｽ\\\\脆化点", u"℃", 14},
        }};
        return columns;
    }
    // Sixteen columns when the binder has a Fraass value in either test set.
    int binderColumnCount() const
    {
        return D.Asfalt.Shikenchi[0][14].isEmpty() && D.Asfalt.Shikenchi[1][14].isEmpty() ? 15 : 16;
    }
    double binderPitch() const { return binderColumnCount() == 16 ? 0.944 : 1.007; }

    void binderFrame()
    {
        caption(QStringLiteral("【使用瀝青材】"), 2.5, 2.932, 19.5, 3.3);
        pen(FramePen);
        rect(2.5, 3.3, 19.5, 5.14);
        pen(DividerPen);
        rect(2.5, 4.404, 19.5, 4.772);
        line(4.4, 3.3, 4.4, 5.14);
        pen(GridPen);
        size(9);
        text(QStringLiteral("規格値"), Align::Centre, 2.5, 4.404, 4.4, 4.772);
        text(QStringLiteral("性状"), Align::Centre, 2.5, 4.772, 4.4, 5.14);

        const int n = binderColumnCount();
        const double pitch = binderPitch();
        const double captionSize = fitFrom(9, QStringLiteral("針入度"), pitch);
        const double unitSize = fitFrom(9, QStringLiteral("0000000"), pitch);
        for (int i = 0; i < n; ++i) {
            const BinderColumn &c = binderColumns()[static_cast<size_t>(i)];
            const double x = 4.4 + i * pitch;
            size(captionSize);
            text(QString::fromUtf16(c.caption), Align::Centre, x, 3.3, x + pitch, 4.036);
            size(unitSize);
            text(QString::fromUtf16(c.unit), Align::Centre, x, 4.036, x + pitch, 4.436);
            if (i == 8)
                cubed(x + 0.7, 3.936, x + pitch, 4.236);
            if (i == 10) {
                // The viscosity columns share their upper caption line (粘 | 度).
                line(x, 3.65, x, 5.14);
                line(x - pitch, 3.65, x + pitch, 3.65);
            } else {
                line(x, 3.3, x, 5.14);
            }
        }
    }

    void binderValues()
    {
        const auto &a = D.Asfalt;
        if (a.ZairyoName().isEmpty())
            return;
        fitted(a.PrintName, 8, 1.3, Align::Left, 2.55, 3.3, 4.4, 3.9);
        fitted(a.Nonyusya, 8, 1.9, Align::Centre, 2.5, 3.9, 4.4, 4.5);
        const int n = binderColumnCount();
        const double pitch = binderPitch();
        for (int i = 0; i < n; ++i) {
            const int prop = binderColumns()[static_cast<size_t>(i)].property;
            const double x = 4.4 + i * pitch;
            const QString &tested = a.Shikenchi[0][static_cast<size_t>(prop)];
            fitted(dashIfEmpty(MakeKikakuRangeText(a.Kikakuchi[static_cast<size_t>(prop)])), 6, pitch, Align::Centre, x,
                   4.5, x + pitch, 4.75);
            if (i <= 12)
                fitted(MakeKikakuRangeText(tested), 8, pitch, Align::Centre, x, 4.85, x + pitch, 5.1);
            else if (i <= 14)
                fitted(dashIfEmpty(MakeKikakuRangeText(tested)), 6, pitch, Align::Centre, x, 4.85, x + pitch, 5.1);
            else
                fitted(tested, 8, pitch, Align::Centre, x, 4.85, x + pitch, 5.1);
        }
    }

    // --- modifier ---

    void modifierFrame()
    {
        caption(QStringLiteral("【改質剤】"), 2.5, 5.508, 10.8, 5.876);
        pen(FramePen);
        rect(2.5, 5.876, 10.8, 7.716);
        pen(DividerPen);
        rect(2.5, 6.944, 10.8, 7.33);
        line(4.4, 5.876, 4.4, 7.716);
        pen(GridPen);
        size(9);
        text(QStringLiteral("規格値"), Align::Centre, 2.5, 6.944, 4.4, 7.33);
        text(QStringLiteral("性状値"), Align::Centre, 2.5, 7.33, 4.4, 7.716);
        static const std::array<std::pair<const char16_t *, const char16_t *>, 6> columns{{
            {u"固形分", u""},
            {u"粘度", u""},
            {u"ｽﾁﾚﾝ", u"％"},
            {u"ｐＨ", u""},
            {u"凝固分", u"％"},
            {u"密度", u"g/cm"},
        }};
        const double unitSize = fitFrom(9, QStringLiteral("aaaaaa"), 1.067);
        for (int j = 0; j < 6; ++j) {
            const double x = 4.4 + 1.067 * j;
            size(9);
            text(QString::fromUtf16(columns[static_cast<size_t>(j)].first), Align::Centre, x, 5.876, x + 1.067, 6.612);
            size(unitSize);
            text(QString::fromUtf16(columns[static_cast<size_t>(j)].second), Align::Centre, x, 6.612, x + 1.067, 7.012);
            if (j == 5)
                cubed(x + 0.7, 6.512, x + 1.067, 6.812);
            line(x, 5.876, x, 7.716);
        }
    }

    void modifierValues()
    {
        const auto &k = D.Kai;
        if (k.ZairyoName().isEmpty()) {
            line(2.5, 7.716, 10.8, 5.876);
            return;
        }
        size(8);
        text(k.PrintName, Align::Centre, 2.5, 5.9, 4.4, 6.4);
        fitted(k.Nonyusya, 8, 1.9, Align::Centre, 2.5, 6.4, 4.4, 7.0);
        for (int j = 0; j < 6; ++j) {
            const double x = 4.4 + 1.067 * j;
            const auto jj = static_cast<size_t>(j);
            fitted(dashIfEmpty(MakeKikakuRangeText(k.Kikakuchi[jj])), 6, 1.06, Align::Centre, x, 7.0, x + 1.06, 7.3);
            fitted(dashIfEmpty(MakeKikakuRangeText(k.Shikenchi[jj])), 8, 1.06, Align::Centre, x, 7.4, x + 1.06, 7.7);
        }
    }

    // --- stone powders ---

    // The gradation entries of the powder columns 2 to 5 (0.600, 0.300, 0.150, 0.075 mm).
    static constexpr std::array<int, 4> PowderSieves{13, 15, 16, 17};

    void stonePowderFrame()
    {
        caption(QStringLiteral("【石粉】"), 2.5, 7.716, 10.8, 8.084);
        pen(FramePen);
        rect(2.5, 8.084, 10.8, 9.924);
        pen(DividerPen);
        rect(2.5, 8.82, 10.8, 9.188);
        line(4.4, 8.084, 4.4, 9.924);
        pen(GridPen);
        line(2.5, 9.556, 10.8, 9.556);
        size(9);
        text(QStringLiteral("規格値"), Align::Centre, 2.5, 8.82, 4.4, 9.188);
        static const std::array<std::pair<const char16_t *, const char16_t *>, 6> columns{{
            {u"密度", u"g/cm"},
            {u"水分", u"％"},
            {u"0.600", u"mm"},
            {u"0.300", u""},
            {u"0.150", u""},
            {u"0.075", u""},
        }};
        size(fitFrom(9, QStringLiteral("aaaaaa"), 1.067));
        for (int j = 0; j < 6; ++j) {
            const double x = 4.4 + 1.067 * j;
            text(QString::fromUtf16(columns[static_cast<size_t>(j)].first), Align::Centre, x, 8.084, x + 1.067, 8.452);
            text(QString::fromUtf16(columns[static_cast<size_t>(j)].second), Align::Centre, x, 8.452, x + 1.067, 8.82);
            if (j == 0)
                cubed(x + 0.7, 8.35, x + 1.067, 8.62);
            line(x, 8.084, x, 9.924);
        }
    }

    void stonePowderValues()
    {
        // One standard row serves both powders: it shows the standard of the first
        // powder that has a name.
        bool standardDrawn = false;
        bool any = false;
        for (int s = 0; s < 2; ++s) {
            const auto &p = D.Ishiko[static_cast<size_t>(s)];
            if (p.ZairyoName().isEmpty())
                continue;
            any = true;
            const double top = 9.188 + Row * s;
            size(8);
            text(p.PrintName, Align::Centre, 2.5, top, 4.4, top + Row);
            for (int j = 0; j < 6; ++j) {
                const double x = 4.4 + 1.067 * j;
                QString standard;
                QString tested;
                if (j < 2) {
                    standard = MakeKikakuRangeText(p.Kikakuchi[static_cast<size_t>(j)]);
                    tested = p.Shikenchi[static_cast<size_t>(j)];
                } else {
                    const auto e = static_cast<size_t>(PowderSieves[static_cast<size_t>(j - 2)]);
                    standard = MakeKikakuRangeText(p.RyudoK[e]);
                    tested = MakeKikakuRangeText(p.RyudoD[e]);
                }
                if (!standardDrawn)
                    fitted(dashIfEmpty(standard), 6, 1.06, Align::Centre, x, 8.82, x + 1.06, 9.188);
                fitted(dashIfEmpty(tested), 8, 1.06, Align::Centre, x, top, x + 1.06, top + Row);
            }
            standardDrawn = true;
        }
        if (!any)
            line(2.5, 9.924, 10.8, 8.084);
    }

    // --- pigment ---

    void pigmentFrame()
    {
        caption(QStringLiteral("【顔料】"), 11.0, 7.716, 19.5, 8.084);
        pen(FramePen);
        rect(11.0, 8.084, 19.5, 9.924);
        pen(DividerPen);
        rect(11.0, 9.188, 19.5, 9.556);
        line(12.9, 8.084, 12.9, 9.924);
        pen(GridPen);
        size(9);
        text(QStringLiteral("規格値"), Align::Centre, 11.0, 9.188, 12.9, 9.556);
        text(QStringLiteral("性状値"), Align::Centre, 11.0, 9.556, 12.9, 9.924);
        static const std::array<std::pair<const char16_t *, const char16_t *>, 6> columns{{
            {u"真比重", u""},
            {u"ｶｻ比重", u""},
            {u"ｐＨ", u""},
            {u"粒子径", u"mm"},
            {u"75通過", u"％"},
            {u"水分", u"％"},
        }};
        const double unitSize = fitFrom(9, QStringLiteral("aaaaaa"), 1.067);
        for (int j = 0; j < 6; ++j) {
            const double x = 12.9 + 1.1 * j;
            size(9);
            text(QString::fromUtf16(columns[static_cast<size_t>(j)].first), Align::Centre, x, 8.084, x + 1.1, 8.82);
            size(unitSize);
            text(QString::fromUtf16(columns[static_cast<size_t>(j)].second), Align::Centre, x, 8.82, x + 1.1, 9.22);
            line(x, 8.084, x, 9.924);
        }
    }

    void pigmentValues()
    {
        const auto &g = D.Ganryo;
        if (g.ZairyoName().isEmpty()) {
            line(11.0, 9.924, 19.5, 8.084);
            return;
        }
        size(8);
        text(g.PrintName, Align::Centre, 11.0, 8.1, 12.9, 8.7);
        fitted(g.Nonyusya, 8, 1.9, Align::Centre, 11.0, 8.7, 12.9, 9.25);
        for (int j = 0; j < 6; ++j) {
            const double x = 12.9 + 1.1 * j;
            QString standard;
            QString tested;
            if (j == 4) {
                standard = g.RyudoK[17];
                tested = g.RyudoD[17];
            } else {
                const auto item = static_cast<size_t>(j < 4 ? j : 4);
                standard = g.Kikakuchi[item];
                tested = g.Shikenchi[item];
            }
            fitted(dashIfEmpty(MakeKikakuRangeText(standard)), 6, 1.1, Align::Centre, x, 9.25, x + 1.1, 9.5);
            fitted(dashIfEmpty(MakeKikakuRangeText(tested)), 8, 1.1, Align::Centre, x, 9.6, x + 1.1, 9.9);
        }
    }

    // --- new aggregates ---

    // The test value (and mixture-standard limit) of property columns 2 to 7.
    static constexpr std::array<int, 6> AggregateItems{0, 1, 3, 4, 5, 6};

    double aggregatePitch() const { return 15.1 / (sieves.divisor() + 8); }

    void aggregateFrame()
    {
        caption(QStringLiteral("【新骨材】"), 2.5, 9.924, 19.5, 10.292);
        pen(FramePen);
        rect(2.5, 10.292, 19.5, 14.708);
        pen(DividerPen);
        line(4.4, 10.292, 4.4, 14.708);
        pen(GridPen);

        const double p = aggregatePitch();
        const QString dried = support::ReadRegString(QStringLiteral("PMA_Saiyomitudo")) == u"true"
                                  ? QStringLiteral("絶乾\\\\密度")
                                  : QStringLiteral("表乾\\\\密度");
        const std::array<QString, 8> captions{QStringLiteral("産地"),         QStringLiteral("納入者"),
                                              QStringLiteral("見掛\\\\密度"), dried,
                                              QStringLiteral("吸水率"),       QStringLiteral("安定性"),
                                              QStringLiteral("ロス\\\\減量"), QStringLiteral("細長扁平\\\\石含有量")};
        const double captionSize = fitFrom(10, QStringLiteral("細長扁平"), p);
        for (int c = 0; c < 8; ++c) {
            const double x = 4.4 + c * p;
            size(captionSize);
            text(captions[static_cast<size_t>(c)], Align::Centre, x, 10.292, x + p, 11.028);
            if (c >= 4) {
                size(PL.fitFontSize(QStringLiteral("aaaaaa"), p));
                text(QStringLiteral("％"), Align::Centre, x, 11.028, x + p, 11.428);
            }
            line(x, 10.292, x, 14.708);
        }
        size(captionSize);
        rect(4.4 + 8 * p, 10.292, 19.5, 10.66);
        text(QStringLiteral("粒度"), Align::Centre, 4.4 + 8 * p, 10.292, 19.5, 10.66);

        int c = 8;
        for (const int s : sieves) {
            const double x = 4.4 + c * p;
            size(8);
            text(support::GetFuruiName(s + 1), Align::Centre, x, 10.66, x + p, 11.028);
            size(captionSize);
            line(x, 10.66, x, 14.708);
            if (c == 8)
                text(QStringLiteral("mm"), Align::Centre, x, 11.028, x + p, 11.428);
            ++c;
        }

        for (int r = 0; r <= 7; ++r)
            line(2.5, 12.132 + Row * r, 19.5, 12.132 + Row * r);
        pen(HeavyBandPen);
        rect(2.5, 11.396, 19.5, 11.764);
        text(QStringLiteral("細骨材規格"), Align::Centre, 2.5, 11.396, 4.4, 11.764);
        rect(2.5, 12.868, 19.5, 13.236);
        text(QStringLiteral("粗骨材規格"), Align::Centre, 2.5, 12.868, 4.4, 13.236);
        pen(GridPen);
    }

    void aggregateValues()
    {
        const double p = aggregatePitch();
        size(8);
        for (int c = 8; c < 8 + sieves.count(); ++c) {
            const double x = 4.4 + c * p;
            text(QStringLiteral("-"), Align::Centre, x, 11.396, x + p, 11.764);
            text(QStringLiteral("-"), Align::Centre, x, 12.868, x + p, 13.236);
        }
        if (D.KKikaku.Kikakumei() != u"[0]標準") {
            for (int kind = 0; kind < 2; ++kind) {
                const double top = kind == 0 ? 11.396 : 12.868;
                const double v1 = kind == 0 ? 11.5 : 12.9;
                const double v2 = kind == 0 ? 11.7 : 13.2;
                size(8);
                text(QStringLiteral("-"), Align::Centre, 4.4, top, 4.4 + p, top + Row);
                text(QStringLiteral("-"), Align::Centre, 4.4 + p, top, 4.4 + 2 * p, top + Row);
                for (int c = 2; c < 8; ++c) {
                    const double x = 4.4 + c * p;
                    const auto item = static_cast<size_t>(AggregateItems[static_cast<size_t>(c - 2)]);
                    fitted(dashIfEmpty(MakeKikakuRangeText(D.KKikaku.Kikakuti1[static_cast<size_t>(kind)][item])), 6,
                           p - 0.1, Align::Centre, x, v1, x + p, v2);
                }
            }
        }
        // Fine aggregates in slots 4 to 6, coarse ones in slots 0 to 3; a slot whose
        // kind is the other one is not listed.
        for (int s = 0; s < 7; ++s) {
            const auto &a = D.Shinkotsuzai[static_cast<size_t>(s)];
            if (a.ZairyoName().isEmpty())
                continue;
            const bool fine = s >= 4;
            if (a.Kubun != (fine ? 1 : 0))
                continue;
            const double t0 = fine ? 11.764 + Row * (s - 4) : 13.236 + Row * s;
            const double t1 = t0 + Row;
            fitted(a.Sanchi, 8, p - 0.1, Align::Centre, 4.4, t0, 4.4 + p, t1);
            fitted(a.Nonyusya, 8, p - 0.1, Align::Centre, 4.4 + p, t0, 4.4 + 2 * p, t1);
            fitted(a.PrintName, 8, 1.9, Align::Centre, 2.55, t0, 4.45, t1);
            size(fitFrom(8, QStringLiteral("0.000"), p - 0.1));
            for (int c = 2; c < 8; ++c) {
                const double x = 4.4 + c * p;
                text(a.Shikenchi[static_cast<size_t>(AggregateItems[static_cast<size_t>(c - 2)])], Align::Centre, x, t0,
                     x + p, t1);
            }
            int c = 8;
            for (const int t : sieves) {
                const double x = 4.4 + c * p;
                text(a.RyudoD[static_cast<size_t>(t)], Align::Centre, x, t0, x + p, t1);
                ++c;
            }
        }
    }

    // --- mix design ---

    static constexpr double LabPitch = 15.1 / 17;

    double gradationPitch() const { return 13.6 / sieves.divisor(); }

    void mixDesignFrame()
    {
        caption(QStringLiteral("【配合設計】"), 2.5, 17.284, 19.5, 17.652);
        pen(GridPen);
        const double p = LabPitch;
        for (int r = 0; r <= 6; ++r)
            line(4.4, 18.02 + Row * r, 19.5, 18.02 + Row * r);
        for (int r = 0; r <= 5; ++r)
            line(4.4, 20.596 + r * 1.84 / 6, 19.5, 20.596 + r * 1.84 / 6);
        for (int c = 0; c <= 17; ++c)
            line(4.4 + c * p, 18.02, 4.4 + c * p, 19.124);
        size(9);
        static const std::array<std::tuple<const char16_t *, int, int>, 6> groups{{
            {u"瀝青材", 0, 3},
            {u"石粉", 4, 6},
            {u"細骨材", 7, 9},
            {u"粗骨材", 10, 13},
            {u"再生骨材", 14, 15},
            {u"合計", 16, 16},
        }};
        for (const auto &[name, first, last] : groups) {
            rect(4.4 + first * p, 17.652, 4.4 + (last + 1) * p, 18.02);
            text(QString::fromUtf16(name), Align::Centre, 4.4 + first * p, 17.652, 4.4 + (last + 1) * p, 18.02);
        }
        pen(FramePen);
        rect(2.5, 17.652, 19.5, 22.436);
        pen(HeavyBandPen);
        rect(2.5, 17.652, 19.5, 18.388);
        line(4.4, 17.652, 4.4, 22.436);
        pen(GridPen);
        size(9);
        text(QStringLiteral("室内配合表"), Align::Centre, 2.5, 17.652, 4.4, 18.388);
        text(QStringLiteral("骨材配合"), Align::Centre, 2.5, 18.388, 4.4, 18.756);
        text(QStringLiteral("全配合"), Align::Centre, 2.5, 18.756, 4.4, 19.124);
        text(QStringLiteral("合成粒度"), Align::Centre, 2.5, 19.124, 4.4, 20.596);
        text(QStringLiteral("ﾎｯﾄﾋﾞﾝ粒度"), Align::Centre, 2.5, 20.596, 4.4, 22.436);
        line(2.5, 18.756, 4.4, 18.756);
        line(5.9, 19.124, 5.9, 22.436);
        rect(2.5, 19.124, 19.5, 20.596);
        rect(2.5, 20.596, 19.5, 22.436);
        rect(4.4, 19.124, 19.5, 19.492);
        size(8);
        text(QStringLiteral("フルイ目"), Align::Centre, 4.4, 19.124, 5.9, 19.492);
        text(QStringLiteral("粒度規格"), Align::Centre, 4.4, 19.492, 5.9, 19.86);
        text(QStringLiteral("室内配合"), Align::Centre, 4.4, 19.86, 5.9, 20.228);
        text(QStringLiteral("現場配合"), Align::Centre, 4.4, 20.228, 5.9, 20.596);

        const double q = gradationPitch();
        int k = 0;
        for (const int s : sieves) {
            size(8);
            text(support::GetFuruiName(s + 1), Align::Centre, 5.9 + k * q, 19.124, 5.9 + (k + 1) * q, 19.492);
            line(5.9 + k * q, 19.124, 5.9 + k * q, 22.436);
            ++k;
        }
    }

    // One column of the laboratory mix: the name, the aggregate proportion and the
    // whole-mix proportion, each added to its sum.
    void labMixColumn(int c, const QString &name, const QString &aggregate, const QString &whole, bool aligned)
    {
        const double p = LabPitch;
        const double x = 4.4 + c * p;
        fitted(name, 8, p - 0.1, Align::Centre, x, 18.05, x + p, 18.35);
        if (aligned) {
            decimal(aggregate, 8, p - 0.1, x, 18.425, x + p, 18.725);
            decimal(whole, 8, p - 0.1, x, 18.8, x + p, 19.1);
        } else {
            fitted(aggregate, 8, p - 0.1, Align::Centre, x, 18.425, x + p, 18.725);
            fitted(whole, 8, p - 0.1, Align::Centre, x, 18.8, x + p, 19.1);
        }
        labAggregateSum += SafeStrToFloat(aggregate);
        labWholeSum += SafeStrToFloat(whole);
    }
    double labAggregateSum = 0;
    double labWholeSum = 0;

    // Every aggregate column of the design holding the material fills the next column
    // of its group, as long as the group has room.
    void labMixMaterial(const document::TZairyo &m, int firstColumn, int lastColumn, int &used)
    {
        if (m.ZairyoName().isEmpty())
            return;
        for (int a = 0; a < document::AggregateColumns; ++a) {
            if (H.KotsuzaiName[static_cast<size_t>(a)] != m.ZairyoName())
                continue;
            if (firstColumn + used > lastColumn)
                return;
            labMixColumn(firstColumn + used, m.PrintName, H.SaiyoHaigoritu[static_cast<size_t>(a)],
                         H.SaiyoHaigorituUti[static_cast<size_t>(a)], true);
            ++used;
        }
    }

    void labMixValues()
    {
        labAggregateSum = 0;
        labWholeSum = 0;
        const QString dash = QStringLiteral("－");
        const double binder = SafeStrToFloat(H.SekkeiAsRyo);
        const double modifierRate = SafeStrToFloat(H.KaisituzaiKonNyuRitu);
        const bool modifier = !D.Kai.ZairyoName().isEmpty();
        int c = 0;
        if (!D.Asfalt.ZairyoName().isEmpty()) {
            const QString share = modifier ? FormatFloat(QStringLiteral("0.000"),
                                                         support::RoundKeta(3, binder * (1 - modifierRate / 100)))
                                           : H.SekkeiAsRyo;
            labMixColumn(c++, QStringLiteral("新アス"), dash, share, false);
        }
        if (modifier)
            labMixColumn(c, D.Kai.PrintName, dash,
                         FormatFloat(QStringLiteral("0.000"), support::RoundKeta(3, binder * modifierRate / 100)),
                         false);

        int powders = 0;
        labMixMaterial(D.Ishiko[0], 4, 6, powders);
        labMixMaterial(D.Ishiko[1], 4, 6, powders);
        labMixMaterial(D.Ganryo, 4, 6, powders);
        int fine = 0;
        for (int s = 4; s <= 6; ++s)
            labMixMaterial(D.Shinkotsuzai[static_cast<size_t>(s)], 7, 9, fine);
        int coarse = 0;
        for (int s = 0; s <= 3; ++s)
            labMixMaterial(D.Shinkotsuzai[static_cast<size_t>(s)], 10, 13, coarse);

        const double p = LabPitch;
        const double x = 4.4 + 16 * p;
        if (labAggregateSum > 0)
            fitted(FormatFloat(QStringLiteral("0.0"), labAggregateSum), 8, p - 0.1, Align::Centre, x, 18.425, x + p,
                   18.725);
        if (labWholeSum > 0)
            fitted(FormatFloat(QStringLiteral("0.0"), labWholeSum), 8, p - 0.1, Align::Centre, x, 18.8, x + p, 19.1);
    }

    void gradationValues()
    {
        const double q = gradationPitch();
        int k = 0;
        for (const int s : sieves) {
            const double x = 5.9 + k * q;
            ++k;
            if (s >= 18) // the pan has no gradation value
                continue;
            const auto e = static_cast<size_t>(s);
            fitted(MakeKikakuRangeText(D.RKikaku.Kikakuchi[e]), 8, q - 0.1, Align::Centre, x, 19.55, x + q, 19.85);
            decimal(H.SaiyoGoseiRyudo[e], 8, q - 0.1, x, 19.925, x + q, 20.225);
            decimal(H.HotBinGoseiRyudo[e], 8, q - 0.1, x, 20.3, x + q, 20.6);
        }
    }

    // A plant bin's row shows every hot bin of its name; a bin without a name shows
    // nothing.
    void hotBinValues()
    {
        const double h = 1.84 / 6;
        const double q = gradationPitch();
        for (int b = 0; b < 6; ++b) {
            const QString &bin = D.Plant.BinName[0][static_cast<size_t>(b)];
            if (bin.isEmpty())
                continue;
            const double top = 20.596 + b * h;
            for (int j = 0; j < document::AggregateColumns; ++j) {
                if (H.HotBinName[static_cast<size_t>(j)] != bin)
                    continue;
                fitted(H.HotBinName[static_cast<size_t>(j)], 8, q - 0.1, Align::Centre, 4.4, top, 5.9, top + h);
                int m = 0;
                for (const int s : sieves) {
                    const double x = 5.9 + m * q;
                    ++m;
                    if (s >= 18)
                        continue;
                    decimal(H.HotBinRyudo[static_cast<size_t>(j)][static_cast<size_t>(s)], 8, q - 0.1, x, top, x + q,
                            top + h);
                }
            }
        }
    }

    // --- Marshall ---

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
        const bool both = H.Mrs_Nogisu && H.Mrs_Renzoku;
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

    void marshallFrame()
    {
        caption(QStringLiteral("【マーシャル試験性状値】"), 2.5, 22.804, 19.5, 23.172);
        pen(FramePen);
        rect(2.5, 23.172, 19.5, 25.012);
        pen(DividerPen);
        line(4.4, 23.172, 4.4, 25.012);
        rect(2.5, 23.172, 19.5, 23.908);
        pen(GridPen);
        // The two-line captions fill the head band; no line crosses them.
        for (int r = 1; r <= 3; ++r)
            line(2.5, 23.54 + Row * r, 19.5, 23.54 + Row * r);
        size(9);
        text(QStringLiteral("項目"), Align::Centre, 2.5, 23.172, 4.4, 23.908);
        size(8);
        text(QStringLiteral("基準値"), Align::Centre, 2.5, 23.908, 4.4, 24.276);
        text(QStringLiteral("室内"), Align::Centre, 2.5, 24.276, 4.4, 24.644);
        text(QStringLiteral("プラント"), Align::Centre, 2.5, 24.644, 4.4, 25.012);

        const auto columns = marshallColumns();
        const double pitch = 15.1 / static_cast<double>(columns.size());
        const QString sample = QStringLiteral("残留安定度");
        double captionSize = fitFrom(8, sample, pitch - 0.1);
        for (size_t c = 0; c < columns.size(); ++c) {
            const double x = 4.4 + static_cast<double>(c) * pitch;
            size(captionSize);
            text(columns[c].caption, Align::Centre, x, 23.172, x + pitch, 23.908);
            line(x, 23.172, x, 25.012);
            if (columns[c].density) {
                size(5);
                const double w = PL.textWidth(QStringLiteral("g/㎝"));
                const double left = x + pitch / 2 + w / 2;
                text(QStringLiteral("3"), Align::Centre, left, 23.44, left + 0.3, 23.77);
                captionSize = fitFrom(10, sample, pitch - 0.1);
            }
        }
    }

    void marshallValues()
    {
        const auto columns = marshallColumns();
        const double pitch = 15.1 / static_cast<double>(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            const double x = 4.4 + static_cast<double>(c) * pitch;
            const MarshallColumn &col = columns[c];
            fitted(dashIfEmpty(col.standard), 8, pitch - 0.1, Align::Centre, x, 23.908, x + pitch, 24.276);
            fitted(dashIfEmpty(col.value(document::MarshallSetStandard, document::MarshallSetImmersed)), 8, pitch - 0.1,
                   Align::Centre, x, 24.276, x + pitch, 24.644);
            fitted(dashIfEmpty(col.value(document::MarshallPlantStandard, document::MarshallPlantImmersed)), 8,
                   pitch - 0.1, Align::Centre, x, 24.644, x + pitch, 25.012);
        }
    }

    // --- final site mix ---

    static constexpr double SitePitch = 15.1 / 13;

    void siteMixFrame()
    {
        caption(QStringLiteral("【最終現場配合表】"), 2.5, 25.012, 19.5, 25.38);
        pen(FramePen);
        rect(2.5, 25.38, 19.5, 27.956);
        pen(DividerPen);
        line(4.4, 25.38, 4.4, 27.956);
        line(2.5, 26.116, 19.5, 26.116);
        pen(GridPen);
        size(9);
        text(QStringLiteral("項目"), Align::Centre, 2.5, 25.38, 4.4, 26.116);
        for (int c = 0; c <= 12; ++c) {
            const double x = 4.4 + c * SitePitch;
            line(x, 25.38, x, 27.956);
            if (c == 12) {
                size(9);
                text(QStringLiteral("合計"), Align::Centre, x, 25.38, x + SitePitch, 26.116);
            }
        }
        static const std::array<const char16_t *, 5> labels{u"骨材率(A)%", u"骨材率(B)%", u"全配合率 %", u"計量重量Kg",
                                                            u"記録重量Kg"};
        for (int i = 0; i < 5; ++i) {
            const double v = 26.116 + Row * i;
            line(2.5, v, 19.5, v);
            size(8);
            text(QString::fromUtf16(labels[static_cast<size_t>(i)]), Align::Centre, 2.5, v, 4.4, v + Row);
        }
    }

    // The values of final site mix row `Row` in the current column, added to the row
    // totals.  The 骨材率(B) row stays empty; the recorded weights are cumulative, so
    // their total is the batch total, the total of the metered weights.
    void PrintSaisyuGenbaHaigoColumn(int row)
    {
        const auto &g = H.SaisyuGenbaHaigoHyo[static_cast<size_t>(row)];
        const std::array<const QString *, 5> fields{&g.HaigoA, nullptr, &g.KongoHaigo, &g.Keiryo, &g.Kiroku};
        for (int i = 0; i < 5; ++i) {
            const QString *field = fields[static_cast<size_t>(i)];
            if (!field)
                continue;
            const QString s = dashIfEmpty(*field);
            const double v = 26.116 + Row * i;
            decimal(s, 8, siteP - 0.1, siteX, v, siteX + siteP, v + Row);
            if (i <= 3)
                siteTotals[static_cast<size_t>(i)] += SafeStrToFloat(s);
        }
        siteTotals[4] = siteTotals[3];
    }

    void siteMixValues()
    {
        siteTotals.fill(0);
        siteP = SitePitch;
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
                siteX = 4.4 + c * siteP;
                fitted(header.value_or(rowName), 7, siteP - 0.1, Align::Centre, siteX, 25.38, siteX + siteP, 26.116);
                PrintSaisyuGenbaHaigoColumn(r);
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

        const double x = 4.4 + 12 * siteP;
        for (int i = 0; i < 5; ++i) {
            const double total = siteTotals[static_cast<size_t>(i)];
            if (total > 0)
                decimal(FormatFloat(QStringLiteral("0.00"), total), 8, siteP - 0.1, x, 26.116 + Row * i, x + siteP,
                        26.116 + Row * (i + 1));
        }
    }

    // --- quality tests ---

    void qualityFrame()
    {
        caption(QStringLiteral("【品質・性能試験】"), 2.5, 28.0, 19.5, 28.35);
        pen(FramePen);
        rect(2.5, 28.35, 19.5, 29.4);
        pen(DividerPen);
        line(4.4, 28.35, 4.4, 29.4);
        line(2.5, 28.7, 19.5, 28.7);
        pen(GridPen);
        for (const double v : {28.35, 28.7, 29.05})
            line(2.5, v, 19.5, v);
        for (const double u : {7.4, 10.4, 13.4, 16.4})
            line(u, 28.35, u, 29.4);
        fitted(QStringLiteral("試験項目"), 8, 1.8, Align::Centre, 2.5, 28.35, 4.4, 28.7);
        fitted(QStringLiteral("規格･基準値"), 8, 1.8, Align::Centre, 2.5, 28.7, 4.4, 29.05);
        fitted(QStringLiteral("性状値"), 8, 1.8, Align::Centre, 2.5, 29.05, 4.4, 29.4);
    }

    void qualityValues()
    {
        int o = 0;
        // The next free test column, or nothing when the frame has no room left.
        const auto column = [&](const QString &name) -> std::optional<double> {
            if (o >= QualityTestColumns)
                return std::nullopt;
            const double x = 4.4 + 3.0 * o++;
            fitted(name, 7, 2.8, Align::Centre, x, 28.35, x + 3.0, 28.7);
            return x;
        };
        const auto standard = [&](const QString &s, double x, double width) {
            fitted(s, 7, width, Align::Centre, x, 28.7, x + width, 29.05);
        };
        const auto value = [&](const QString &s, double x, double width, Align mode) {
            fitted(s, 7, width, mode, x, 29.05, x + width, 29.4);
        };

        if (!H.TousuiSiken.K15Heikin.isEmpty()) {
            if (const auto x = column(QStringLiteral("室内透水試験"))) {
                const QString base = PL.isOwnPreview() ? QStringLiteral("1.0 × 10") : QStringLiteral("1.0 × 10 ");
                const double baseSize = fitFrom(7, base, 1.7);
                size(baseSize);
                text(base, Align::Right, *x, 28.7, *x + 1.7, 29.05);
                size(5);
                text(QStringLiteral("-2"), Align::Left, *x + 1.7, 28.6, *x + 2.1, 28.95);
                size(baseSize);
                text(QStringLiteral("以上"), Align::Left, *x + 2.1, 28.7, *x + 3.0, 29.05);

                const double k = SafeStrToFloat(H.TousuiSiken.K15Heikin);
                const QString number =
                    k > 0 ? FormatFloat(QStringLiteral("0.0"), support::RoundKeta(1, k * 100)) : QString();
                fitted(QStringLiteral("Ｋ15＝") + number + QStringLiteral(" × 10"), 7, 2.1, Align::Right, *x, 29.05,
                       *x + 2.6, 29.4);
                size(5);
                text(QStringLiteral("-2"), Align::Left, *x + 2.6, 28.95, *x + 3.0, 29.3);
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
