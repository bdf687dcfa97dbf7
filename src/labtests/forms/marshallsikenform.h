#pragma once

#include "labtests/forms/marshallheaderwidgets.h"
#include "labtests/marshallsiken.h"
#include "platform/forms/modalform.h"

class QFrame;

namespace zv::labtests::forms {

// A Marshall sheet: the header panel (binder density "アスファルトの密度 A=", proving-ring
// factor "B=", blows, test temperature, tester with "試験者" and the temperature grid
// "混合及び締固め温度"), the check boxes, the residual-stability panel "残留安定度", the
// test grid SS1 with its pop-up menu and the labels "標準試験" and "水浸試験" beside its
// blocks, and the buttons "＜戻る", "次へ＞", "再計算", "ｼﾐｭﾚｰｼｮﾝ1" and
// "シミュレーション2".  Everything it does is MarshallSikenLogic's; the form mirrors it.
class MarshallSikenForm : public platform::forms::ModalForm {
    Q_OBJECT
public:
    ~MarshallSikenForm() override;

    MarshallSikenLogic &logic() { return m_logic; }
    platform::forms::StringGridView &SS1View() const { return *m_ss1; }

protected:
    // Works on `doc`, or on the session's open design when nullptr.
    MarshallSikenForm(MarshallSheetKind kind, document::TLumivex *doc, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void refresh();

    MarshallSikenLogic m_logic;
    QLineEdit *m_edit5 = nullptr;
    QFrame *m_panel2 = nullptr;
    MarshallHeaderWidgets m_header;
    platform::forms::StringGridView *m_ss1 = nullptr;
    bool m_refreshing = false;
};

// Wizard step 11: the Marshall stability test at the set binder content
// ("マーシャル安定度試験").
class TFormHaisuiseiMrsSetteiAs : public MarshallSikenForm {
    Q_OBJECT
public:
    // On the session's open design.
    explicit TFormHaisuiseiMrsSetteiAs(QWidget *parent = nullptr);
    // On `doc` (the session's open design when nullptr).
    TFormHaisuiseiMrsSetteiAs(document::TLumivex *doc, QWidget *parent);
};

// Wizard step 18: the Marshall test of the plant mix ("マーシャル試験").
class TFormHaisuiseiMrsPlant : public MarshallSikenForm {
    Q_OBJECT
public:
    // On the session's open design.
    explicit TFormHaisuiseiMrsPlant(QWidget *parent = nullptr);
    // On `doc` (the session's open design when nullptr).
    TFormHaisuiseiMrsPlant(document::TLumivex *doc, QWidget *parent);
};

// The wizard's way through the steps: a fresh sheet shown modally, returning the modal
// result (1 next, 6 back).  Step 11 first sets its check boxes from the design's
// Mrs_Nogisu and Mrs_Renzoku; step 18 presets nothing.
int RunMrsSetteiAs(document::TLumivex *doc = nullptr, QWidget *parent = nullptr);
int RunMrsPlant(document::TLumivex *doc = nullptr, QWidget *parent = nullptr);

} // namespace zv::labtests::forms
