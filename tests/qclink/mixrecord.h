#pragma once

#include "qclink/qcgozaidef.h"

#include <QString>

// A mix with the four texts a registration requires, for the tests that register mixes.
inline zv::qclink::TGouzaiD mixNamed(const QString &name)
{
    zv::qclink::TGouzaiD r;
    r.GozaiName = name;
    r.PrintName = QStringLiteral("印刷");
    r.RyudoKIkakumei = QStringLiteral("規格");
    r.Kosyu = QStringLiteral("安定処理");
    return r;
}
