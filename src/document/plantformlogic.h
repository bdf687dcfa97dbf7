#pragma once

#include "document/masterform.h"
#include "document/plant.h"
#include "platform/stringgrid.h"

namespace zv::document {

// The plant form ("プラントの登録") without widgets: the name box, the check box
// "標準のプラントにする", the batch (Edit1) and factor (Edit2) boxes, the radio group
// "初期計量" (index 0 "細骨計量", 1 "粗骨計量", -1 none) and the station grid SS1 (3 x 7:
// row 0 "計量順", "ビン名", "粒度範囲"; rows 1 to 6 "１" to "６" and BinName[0][r-1],
// BinName[1][r-1]) over the working plant, which starts cleared.
class PlantFormLogic : public MasterFormLogic {
    Q_OBJECT
public:
    explicit PlantFormLogic(QObject *parent = nullptr);

    TPlant &plant() { return m_plant; }
    platform::StringGrid &SS1() { return m_ss1; }

    QString batchText;
    QString rikikeiText;
    int firstWeighingIndex = 0;
    bool standardChecked = false;

    // Without an argument they show and fill the working plant; the main window shows
    // the document's own.
    void copyToForm() override { copyToForm(m_plant); }
    void copyFromForm() override { copyFromForm(m_plant); }
    void copyToForm(const TPlant &Plant);
    // Takes the boxes into Plant: the batch (kg, a thousands comma taken) and the
    // proving-ring factor (no comma) by the typed-number rule, in their plain form; a
    // text the rule refuses throws platform::Error naming its box ("バッチ計量値",
    // "力計の係数") and nothing is taken.
    void copyFromForm(TPlant &Plant);

    // The hidden "登録" button: copyFromForm and PutData; the name becomes the form's
    // SelectedData.  False when nothing was written.
    bool registerCommand();
    QString SelectedData;

private:
    TPlant m_plant;
    platform::StringGrid m_ss1{3, 7};
};

} // namespace zv::document
