#pragma once

#include "labtests/kantaburosikenkekka.h"
#include "platform/forms/modalform.h"

#include <array>

class QPlainTextEdit;
class QTabWidget;

namespace zv::platform::forms {
class FormCheckBox;
class StringGridView;
} // namespace zv::platform::forms

namespace zv::labtests::forms {

// Wizard step 5, "密度試験及びカンタブロ試験": per trial gradation (tabs "下方粒度",
// "中央粒度", "上方粒度") the buttons "①密度試験" and "②カンタブロ試験" that open the
// density and the Cantabro test sheet, and the result grid; the box "密度試験の空隙率を
// 採用する"; the remark with "文章を初期値に戻す"; "< 戻る" and "次へ >".  Everything it
// does is KantaburoSikenKekkaLogic's; the form mirrors it.
class TFormHaisuiseiKantaburoSikenKekka : public platform::forms::ModalForm {
    Q_OBJECT
public:
    // Works on the session's open design.
    explicit TFormHaisuiseiKantaburoSikenKekka(QWidget *parent = nullptr);
    // Works on `doc`, or on the session's open design when nullptr.
    explicit TFormHaisuiseiKantaburoSikenKekka(document::TLumivex *doc, QWidget *parent = nullptr);
    ~TFormHaisuiseiKantaburoSikenKekka() override;

    KantaburoSikenKekkaLogic &logic() { return m_logic; }
    platform::forms::StringGridView &resultView(int g) const { return *m_grids[std::size_t(g)]; }

    // The density test sheet of trial gradation N, shown modally; its blocks are stored
    // on "次へ＞".  Returns the sheet's modal result.
    int openDensityTest(int N);
    // The Cantabro test sheet of trial gradation N (its pages 0 to 2 proposed from the
    // drain-down optimum first), shown modally.  Returns the sheet's modal result.
    int openCantabroTest(int N);

    // The theoretical maximum density of trial gradation N at binder content AsRyo.
    double GetRironMitudo(double AsRyo, int N) const { return m_logic.GetRironMitudo(AsRyo, N); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    KantaburoSikenKekkaLogic m_logic;
    QPlainTextEdit *m_memo2 = nullptr;
    QTabWidget *m_pageControl1 = nullptr;
    platform::forms::FormCheckBox *m_checkBox1 = nullptr;
    std::array<platform::forms::StringGridView *, document::TrialCount> m_grids{};
    bool m_refreshing = false;
};

} // namespace zv::labtests::forms
