#include "labtests/voidfit.h"

#include "support/leastsquares.h"
#include "support/textvalues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace zv::labtests {

using support::SafeStrToFloat;

bool HasResults(const QString &AsRyo, const QString &voids)
{
    return SafeStrToFloat(AsRyo) > 0 && support::StoredNumberValue(voids).has_value();
}

bool DensityVoidsAdopted(const document::TIHaigoSekkei &rec)
{
    return rec.KantaburoSikenkekka_MitudoSikenKugekiCheck == QStringLiteral("密度試験");
}

const QString &AdoptedVoids(const document::TIHaigoSekkei &rec, int g, int k, bool densityVoids)
{
    return densityVoids ? rec.MitudoSiken_Data[std::size_t(g)][std::size_t(k)].KugekiRitsu
                        : rec.KantaburoSiken[std::size_t(g)].SikenData[std::size_t(k)].Kugekiritu;
}

std::vector<TrialResult> TrialResults(const document::TIHaigoSekkei &rec, int g, bool densityVoids)
{
    std::vector<TrialResult> out;
    if (g < 0 || g >= document::TrialCount)
        return out;
    const auto &pages = rec.KantaburoSiken[std::size_t(g)].SikenData;
    for (int k = 0; k < document::TestPageCount; ++k) {
        const document::TIKantaburoSikenData &p = pages[std::size_t(k)];
        const QString &voids = AdoptedVoids(rec, g, k, densityVoids);
        const double asRyo = SafeStrToFloat(p.AsRyo);
        // A loss or a void ratio that is no number ("x") gives no point, as one not
        // measured: 0 % would be a result no test gave, and a void ratio of 0 would pull
        // the fitted line.
        const std::optional<double> loss = support::StoredNumberValue(p.HeikinSonsituryo);
        const std::optional<double> kugeki = support::StoredNumberValue(voids);
        if (!(asRyo > 0) || (!kugeki && !loss))
            continue;
        out.push_back(TrialResult{k, asRyo, kugeki, loss});
    }
    return out;
}

VoidLine FitVoidLine(const std::vector<TrialResult> &points)
{
    VoidLine line;
    std::array<double, document::TestPageCount> X{}, Y{};
    int n = 0;
    for (const TrialResult &p : points) {
        if (!p.Kugeki || n == document::TestPageCount)
            continue;
        X[std::size_t(n)] = p.AsRyo;
        Y[std::size_t(n)] = *p.Kugeki;
        ++n;
    }
    // A line needs two different binder contents.  The elimination would not always see
    // a system of one binder content as singular, since x·x and the sums of x² can differ
    // in the last bit, and would return a slope made of rounding errors.
    const auto [lowest, highest] = std::minmax_element(X.begin(), X.begin() + n);
    if (n < 2 || *lowest == *highest)
        return line;
    double coef[4] = {};
    if (support::GaussFit(n, X, Y, coef, 1) || !std::isfinite(coef[0]) || !std::isfinite(coef[1]))
        return line;
    // Points of equal void ratio leave a slope of the order of 1e-15, which would reach
    // the other void ratios only at binder contents of 1e12 %: the line is flat then, at
    // the mean void ratio.
    double yScale = 1;
    for (int k = 0; k < n; ++k)
        yScale = std::max(yScale, std::abs(Y[std::size_t(k)]));
    if (support::IsFlatSlope(coef[1], *highest - *lowest, yScale)) {
        line.kind = VoidLine::Kind::Flat;
        line.a = std::accumulate(Y.begin(), Y.begin() + n, 0.0) / n;
        return line;
    }
    line.kind = VoidLine::Kind::Sloped;
    line.a = coef[0];
    line.b = coef[1];
    return line;
}

} // namespace zv::labtests
