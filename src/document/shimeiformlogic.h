#pragma once

#include "document/masterform.h"
#include "document/shimei.h"

namespace zv::document {

// The tester form without widgets: the reading box ("ふりがな", Edit1) and the name box
// ("氏　名", ComboBox1) over a working tester that the logic owns.
class ShimeiFormLogic : public MasterFormLogic {
    Q_OBJECT
public:
    explicit ShimeiFormLogic(QObject *parent = nullptr);

    TShimei &tester() { return m_tester; }

    const QString &furiganaText() const { return m_furigana; }
    void setFuriganaText(const QString &text) { m_furigana = text; }

    void copyToForm() override;
    void copyFromForm() override;

    // "登　録": copyFromForm, then PutData (nothing for an empty name).
    bool registerCommand() { return saveCommand(); }
    // "削除": deletes the tester last loaded or registered; the name box is not read.
    bool deleteCommand() override { return deleteWorking(); }

private:
    TShimei m_tester;
    QString m_furigana;
};

} // namespace zv::document
