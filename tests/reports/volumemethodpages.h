#pragma once

#include "document/designrecord.h"

#include <QString>

// Specimens typed by one volume method, with the values the laboratory sheets compute
// from them, for the printed sheets to tell the method by (labtests::StoredVolumeMethod).
namespace zv::testing {

// The caliper's values: the height 6.35 cm, the diameter 10.16 cm in the column of the
// mass in water, the area (10.16 / 2)² π = 81.07 cm² in that of the surface-dry mass, the
// volume 514.8 cm³ and the density 1020.5 / 514.8 = 1.982.
inline constexpr const char *kCaliperDiameter = "10.16";
inline constexpr const char *kCaliperArea = "81.07";
// Weighed in water: 1100.0 g in air, 580.0 g in water, 1100.3 g surface-dry, the volume
// 520.3 cm³ and the density 2.114.
inline constexpr const char *kMassInWater = "580.0";
inline constexpr const char *kSurfaceDryMass = "1100.3";

// Types specimen j of `page` by the caliper or by weighing in water.
inline void typeSpecimen(document::TImrsData &page, std::size_t j, bool caliper)
{
    page.HeikinAtsu[j] = QStringLiteral("6.35");
    page.KuChu[j] = caliper ? QStringLiteral("1020.5") : QStringLiteral("1100.0");
    page.SuiChu[j] = QString::fromLatin1(caliper ? kCaliperDiameter : kMassInWater);
    page.Hyokan[j] = QString::fromLatin1(caliper ? kCaliperArea : kSurfaceDryMass);
    page.Yoseki[j] = caliper ? QStringLiteral("514.8") : QStringLiteral("520.3");
    page.Jitsumitsu[j] = caliper ? QStringLiteral("1.982") : QStringLiteral("2.114");
}

// Types the five specimens of `page` by the caliper or by weighing in water.
inline void typeSpecimens(document::TImrsData &page, bool caliper)
{
    for (std::size_t j = 0; j < std::size_t(document::SpecimenCount); ++j)
        typeSpecimen(page, j, caliper);
}

} // namespace zv::testing
