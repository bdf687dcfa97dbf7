#pragma once

#include "platform/stringgrid.h"

#include <QString>
#include <QStringList>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 2, "計算に用いる材料の密度", without widgets: the density of every material
// that the later calculations use, and the rule by which an aggregate's density is
// adopted when its water absorption exceeds 1.5 %.  Writes SaiyoMitsudoJoken and
// SaiyoMitsudo[0..12].
//
// Grid SS1 (6 columns, two heading rows, no heading column, read only): "材料名",
// "密度" over "見掛", "表乾", "かさ", "吸水率", "採用密度"; row k + 2 holds entry k of
// SaiyoMitsudo.  Rows, named materials only and without gaps: stone powders 1 and 2,
// pigment, new aggregates 5 to 7 (fine), new aggregates 1 to 4 (coarse), recycling
// additive, modifier; the aggregates thus in the column order of step 1.  Aggregates
// show their apparent, saturated surface-dry and bulk densities and their absorption
// ("-" when empty); the other rows show "-" there and their density as stored.
class SaiyoMitsudoLogic {
public:
    // The rules of RadioGroup1, "吸水率が１．５％を超える場合の採用条件":
    //   0 fine and coarse: mean of apparent and saturated surface-dry density;
    //   1 coarse only: the same;
    //   2 fine and coarse: apparent density;
    //   3 coarse only: mean of apparent and bulk density.
    static QStringList RuleItems();
    static constexpr int RuleCount = 4;

    enum class Kind { Fine, Coarse };

    SaiyoMitsudoLogic();

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }

    // The selected rule (RadioGroup1.ItemIndex), -1 for none.
    int rule() const { return m_rule; }

    // Selects the design's rule (a value beyond the items selects the last, a negative
    // one none) and fills the grid under it.  The design is not changed.
    void CopyToForm(const document::TLumivex &GZ);
    // SaiyoMitsudoJoken := the rule; SaiyoMitsudo[k] := the adopted density of row
    // k + 2 (empty after the last material).
    void CopyFromForm(document::TLumivex &GZ) const;
    // The user selects a rule: it is stored in the design at once, the grid is filled
    // again under it and the densities it adopts are stored with it, so that the
    // design's rule and densities agree also when the step is left with its back
    // button.
    void RuleChosen(int index, document::TLumivex &GZ);

    // The stored values of the materials shown that are no number (an aggregate's
    // densities or absorption that its adopted density needs, another material's
    // density), named, as support::UnreadableValuesMessage; "" when every one reads.
    // Filled with the grid; the form tells it when it shows the step.
    const QString &notice() const { return m_notice; }

    // The adopted density of an aggregate row, from the texts of its cells (stored
    // numbers; an empty absorption or one of "-" counts 0), with three decimals: the
    // apparent density up to an absorption of 1.5 %, above it by the rule.  Empty when a
    // value it needs is no number (support::IsUnreadableNumber).
    static QString AdoptedDensity(Kind kind, int rule, const QString &apparent, const QString &saturated,
                                  const QString &bulk, const QString &absorption);

private:
    void fill(const document::TLumivex &GZ);

    platform::StringGrid m_ss1{6, 3};
    int m_rule = 0;
    QString m_notice;
};

// Wizard step 3, "改質剤混入率", without widgets: the modifier content relative to the
// binder, KaisituzaiKonNyuRitu, as typed in Edit1.
class KaishitsuzaiKonnyuritsuLogic {
public:
    const QString &Edit1() const { return m_edit1; }
    void setEdit1(const QString &text) { m_edit1 = text; }

    // Empties the box, then shows the design's value.
    void CopyToForm(const document::TLumivex &GZ);
    // Stores the typed percentage in its plain half-width form ("１．５" as "1.5"), an
    // empty box as empty; a text that is no number ("1,5", "1e3") throws platform::Error
    // naming the box, and nothing is stored.
    void CopyFromForm(document::TLumivex &GZ) const;

private:
    QString m_edit1;
};

} // namespace zv::mainwindow
