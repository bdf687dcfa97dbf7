#pragma once

#include "document/recycle.h"
#include "document/shinkotsuzai.h"
#include "document/zairyoformlogic.h"

#include <optional>

namespace zv::document {

// What the new-aggregate and recycled-aggregate forms share, without widgets: the
// gradation standard box ComboBox3, the aggregate kind RadioGroup1 ("粗骨材" 0, "細骨材"
// 1) and the gradation grid SS1 (3 columns: row 0 "フルイ目", "性状値", "規格値"; one row
// per sieve that the gradation standard uses, coarse to fine, with the sieve label, the
// RyudoD entry and a limit), beside the properties grid SS2 of each form.
//
// The rows of SS1 follow the gradation standard named in the material: one row per sieve
// whose limit is not empty.  When the standard has no file (or no name), SS1 shows all
// nineteen sieves, so that no value of the material is hidden and then lost on saving.
// Saving takes only the values of the rows shown.
class KotsuzaiFormLogic : public ZairyoFormLogic {
    Q_OBJECT
public:
    // The gradation standards of the data folder (the ".K01" files), for ComboBox3.
    static QStringList gradationStandardNames();
    // The nineteen limits of the gradation standard of that name; nothing when the name
    // is empty or has no file.  Throws platform::Error for a file that cannot be read.
    static std::optional<zairyo::Gradation> gradationStandardLimits(const QString &name);

    platform::StringGrid &SS1() { return m_ss1; }
    platform::StringGrid &SS2() { return m_ss2; }

    // The gradation standard box.
    const QString &standardText() const { return m_standardText; }
    void setStandardText(const QString &text) { m_standardText = text; }
    const QStringList &standardItems() const { return m_standardItems; }
    // The aggregate kind: 0 coarse, 1 fine.
    int kubunIndex() const { return m_kubunIndex; }
    void setKubunIndex(int index) { m_kubunIndex = index; }

    // Drop-down of the gradation standard box.
    void dropDownStandards();
    // The form opens: the grid is laid out again for the standard in the box, whose file
    // may have been written since the form was made (the default standard is written
    // when the main window first opens), so that it shows that standard's rows.
    void formShown();
    // A gradation standard chosen: the controls go into the working object (so typed
    // values stay), its RKName becomes the chosen name and SS1 is laid out anew from
    // that standard, with the standard's limits in column 2.
    void chooseStandard(const QString &name);

signals:
    void standardItemsChanged();

protected:
    // `limitsFromStandard`: copyToForm shows the standard's limits in column 2 (the
    // recycled aggregate) instead of the material's own RyudoK (the new aggregate).
    KotsuzaiFormLogic(WeekdayLabel weekday, bool limitsFromStandard, int ss2Cols, int ss2Rows,
                      MasterImportSource *importSource, QObject *parent);

    void showValues(const TZairyo &Z) override;
    void takeValues(TZairyo &Z) override;
    // The properties grid SS2.
    virtual void showProperties(const TKotsuzai &K) = 0;
    virtual void takeProperties(TKotsuzai &K) = 0;

    platform::StringGrid m_ss1{3, 20};
    platform::StringGrid m_ss2;

private:
    void layOutGradation(const TKotsuzai &K, bool limitsFromStandard);

    bool m_limitsFromStandard;
    QString m_standardText;
    QStringList m_standardItems;
    int m_kubunIndex = 0;
};

// The new-aggregate form ("新骨材の登録"): SS2, 2 x 8: row 0 "項目", "性状値"; rows 1 to 7
// the properties with Shikenchi[r-1].
class ShinkotsuzaiFormLogic : public KotsuzaiFormLogic {
    Q_OBJECT
public:
    explicit ShinkotsuzaiFormLogic(MasterImportSource *importSource = nullptr, QObject *parent = nullptr);

    TShinkotsuzai &shinkotsuzai() { return m_material; }

    using ZairyoFormLogic::copyFromForm;
    using ZairyoFormLogic::copyToForm;
    void copyToForm(const TShinkotsuzai &S) { showMaterial(S); }
    void copyFromForm(TShinkotsuzai &S) { takeMaterial(S); }

    // "配合設計47データ転送(&E)": the new aggregates of the kind of RadioGroup1.
    int importCommand();

protected:
    void showProperties(const TKotsuzai &K) override;
    void takeProperties(TKotsuzai &K) override;

private:
    TShinkotsuzai m_material;
};

// The recycled-aggregate form ("再生骨材の登録"): SS2, 3 x 5: row 0 "項目", "性状値",
// "規格値"; rows 1 to 4 the properties with Shikenchi[r-1] and Kikakuchi[r-1].  Column 2
// of SS1 shows the gradation standard's limits, which saving keeps as RyudoK.
class RecycleFormLogic : public KotsuzaiFormLogic {
    Q_OBJECT
public:
    explicit RecycleFormLogic(QObject *parent = nullptr);

    TRecycle &recycle() { return m_material; }

    using ZairyoFormLogic::copyFromForm;
    using ZairyoFormLogic::copyToForm;
    void copyToForm(const TRecycle &R) { showMaterial(R); }
    void copyFromForm(TRecycle &R) { takeMaterial(R); }

protected:
    void showProperties(const TKotsuzai &K) override;
    void takeProperties(TKotsuzai &K) override;

private:
    TRecycle m_material;
};

} // namespace zv::document
