#pragma once

#include "document/lumivex.h"

// A design for the laboratory-test sheets: binder density 1.03 (fresh binder), no
// modifier, three aggregate columns with the same proportions 60, 35 and 5 in every trial
// gradation.  Its theoretical maximum density at 5.0 % binder is 100 / 40.239 = 2.485.
inline zv::document::TLumivex labTestDesign()
{
    zv::document::TLumivex doc;
    doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.03"); // "密度", fresh binder
    doc.Asfalt.Shikenchi[1][8] = QStringLiteral("1.04"); // after mixing
    doc.Plant.Rikikei = QStringLiteral("1.5");
    auto &rec = doc.IHaigosekkei;
    const char *names[] = {"6号砕石", "細砂", "石粉"};
    const char *proportions[] = {"60", "35", "5"};
    const char *densities[] = {"2.70", "2.65", "2.75"};
    for (int i = 0; i < 3; ++i) {
        rec.KotsuzaiName[i] = QString::fromUtf8(names[i]);
        for (int g = 0; g < 3; ++g)
            rec.KotsuzaiHaigoritsu[g][i] = QString::fromUtf8(proportions[i]);
        rec.SaiyoMitsudo[i] = QString::fromUtf8(densities[i]);
    }
    return doc;
}
