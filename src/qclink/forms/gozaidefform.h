#pragma once

#include "platform/forms/modalform.h"
#include "qclink/binresetlogic.h"
#include "qclink/datayomikomilogic.h"
#include "qclink/gozaideflogic.h"

#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QTreeWidget;

namespace zv::platform::forms {
class DropDownComboBox;
class StringGridView;
} // namespace zv::platform::forms

namespace zv::qclink::forms {

// The mix registration form "合材データ" (fHaisuiseiGozaiDef): the name boxes at the top,
// the grids "基準密度設定範囲" (Ad1) and "規格値範囲" (Ad5) on the left, "ホットビン配合率"
// (Ad2), "各ビンの粒度範囲・目標粒度" (Ad3) and "各ビンの質量範囲" (Ad4) on the right, the
// menus "ファイル(&F)", "データ(&D)" and "ヘルプ(&H)", and the buttons "登録" (BitBtn1)
// and "閉じる" (BitBtn2).  Everything it does is HaisuiseiGozaiDefLogic's; the grids take
// no typing, only the pop-up commands copy, cut, paste and delete (also by the keys the
// menu shows, and the Delete key).
class TfHaisuiseiGozaiDef : public platform::forms::ModalForm {
    Q_OBJECT
public:
    // The logic is created by the caller (its creation opens the database).
    explicit TfHaisuiseiGozaiDef(HaisuiseiGozaiDefLogic &logic, QWidget *parent = nullptr);
    ~TfHaisuiseiGozaiDef() override;

    HaisuiseiGozaiDefLogic &logic() { return m_logic; }

private:
    void refresh();
    void takeBoxes();
    void binTransfer();
    platform::forms::StringGridView *addGrid(const QString &name, platform::StringGrid &grid, int visibleRows);

    HaisuiseiGozaiDefLogic &m_logic;
    QMenuBar *m_menuBar = nullptr;
    platform::forms::DropDownComboBox *m_comboBox1 = nullptr;
    platform::forms::DropDownComboBox *m_comboBox2 = nullptr;
    QComboBox *m_comboBox3 = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QCheckBox *m_checkBox1 = nullptr;
    QList<platform::forms::StringGridView *> m_views;
};

// The picker "データの読み込み" (fDatayomikomi): the list and the buttons "選択" (OK) and
// "閉じる"; a double click on an item chooses it.
class TfDatayomikomi : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfDatayomikomi(DatayomikomiLogic &logic, QWidget *parent = nullptr);

private:
    void fill();

    DatayomikomiLogic &m_logic;
    QTreeWidget *m_list = nullptr;
};

// The bin form "ビン設定" (fBinResetForm): four notes, the grid Ad1 and "転記" (OK).
class TfBinResetForm : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfBinResetForm(QWidget *parent = nullptr);
    ~TfBinResetForm() override;

    BinResetLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    BinResetLogic m_logic;
    platform::forms::StringGridView *m_ad1 = nullptr;
};

// "合材データ(&G)" of the main window: hands the design saved under the name box over
// (runHandOver) and shows the filled registration form modally.  The busy cursor
// (installBusyCursor) shows from the start of the opening until the form has been
// painted; it is gone while the form waits for the user.
void runHandOverCommand(const QString &nameBox, QWidget *parent);

} // namespace zv::qclink::forms
