#pragma once

#include "labtests/forms/marshallheaderwidgets.h"
#include "labtests/mitudosiken.h"
#include "platform/forms/modalform.h"

namespace zv::labtests::forms {

// The density test sheet ("密度試験"): the header panel (binder density "アスファルトの密度
// A=", proving-ring factor "B=", blows, test temperature, tester with "試験者" and the
// temperature grid "混合及び締固め温度"), the check boxes, the test grid SS1 with its
// pop-up menu and the buttons "＜戻る", "次へ＞", "再計算", "ｼﾐｭﾚｰｼｮﾝ1" and
// "シミュレーション2".  Everything it does is MitudoSikenLogic's; the form mirrors it.
class TFormHaisuiseiMitudoSiken : public platform::forms::ModalForm {
    Q_OBJECT
public:
    // Works on `doc`, or on the session's open design when nullptr.
    explicit TFormHaisuiseiMitudoSiken(document::TLumivex *doc = nullptr, QWidget *parent = nullptr);
    ~TFormHaisuiseiMitudoSiken() override;

    MitudoSikenLogic &logic() { return m_logic; }
    platform::forms::StringGridView &SS1View() const { return *m_ss1; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void refresh();

    MitudoSikenLogic m_logic;
    MarshallHeaderWidgets m_header;
    platform::forms::StringGridView *m_ss1 = nullptr;
    bool m_refreshing = false;
};

// Opens the density test of trial gradation N on a sheet of its own: the sheet is
// prepared (MitudoSikenLogic::Open) and shown modally; when it closes with "次へ＞" its
// blocks are stored into MitudoSiken_Data[N].  Returns the modal result.
int RunDensityTest(int N, document::TLumivex *doc = nullptr, QWidget *parent = nullptr);

} // namespace zv::labtests::forms
