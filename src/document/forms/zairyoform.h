#pragma once

#include "document/forms/masterregistrationform.h"
#include "document/kotsuzaiformlogic.h"
#include "document/zairyoformlogic.h"

#include <functional>

class QButtonGroup;
class QVBoxLayout;
class QLabel;
class QLineEdit;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::document::forms {

// The frame of the seven material registration forms: the name box (ComboBox1) and the
// header boxes Edit1 to Edit3 under the labels "材料名", "印刷名", "産地", "納入者", the date
// box ComboBox2 under "試験日" with the weekday label Label6 where the form has one; the
// toolbar "新規", "削除", "開く", "保存", "印刷" (disabled), "選択" (closes with OK), "閉じる";
// the menu "ファイル" with "新規", "保存", "削除" ("当日データの削除", "この材料を削除") and
// "閉じる"; and the edit menu with the import command where the form has one.  Placed at
// the centre of the screen's work area when shown.
class TfZairyo : public MasterRegistrationForm {
    Q_OBJECT
public:
    ~TfZairyo() override;

    // The text of the date box (what the main window takes after OK, with nameBoxText).
    QString dateBoxText() const;
    platform::forms::DropDownComboBox *dateBox() const { return m_dateBox; }

protected:
    explicit TfZairyo(QWidget *parent = nullptr);

    // Wires the header controls and the toolbar to the logic, which the derived form
    // owns, and adds the menus; an empty editMenuTitle gives no edit menu.  Call it first
    // in the derived form's constructor body.
    void setZairyoLogic(ZairyoFormLogic &logic, const QString &editMenuTitle = QString(),
                        const QString &importCaption = QString(), const std::function<void()> &import = {});
    // The form's layout: menu bar, toolbar and header controls; the derived form adds its
    // own controls below.
    QVBoxLayout *body() const { return m_body; }
    // A grid view of a logic's grid, with a minimum size for its rows.
    platform::forms::StringGridView *addGridView(platform::StringGrid &grid, const QString &objectName, int width);
    // The views are deleted before the grids they show, which the logic owns.
    void deleteGridViews();

    void refresh() override;
    void showEvent(QShowEvent *event) override;

private:
    void fillDateItems();

    ZairyoFormLogic *m_logic = nullptr;
    QVBoxLayout *m_body = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    platform::forms::DropDownComboBox *m_dateBox = nullptr;
    QLabel *m_weekday = nullptr;
    QList<platform::forms::StringGridView *> m_views;
};

// "アスファルトの登録": SS1 under three unlabelled check boxes (nothing reads them); the
// name box does not complete typed text.
class TfAsfalt : public TfZairyo {
    Q_OBJECT
public:
    explicit TfAsfalt(MasterImportSource *importSource = nullptr, QWidget *parent = nullptr);
    ~TfAsfalt() override;
    AsfaltFormLogic &logic() { return m_logic; }

private:
    AsfaltFormLogic m_logic;
};

// "改質剤の登録".
class TfKaishitsuzai : public TfZairyo {
    Q_OBJECT
public:
    explicit TfKaishitsuzai(MasterImportSource *importSource = nullptr, QWidget *parent = nullptr);
    ~TfKaishitsuzai() override;
    KaishitsuzaiFormLogic &logic() { return m_logic; }

private:
    KaishitsuzaiFormLogic m_logic;
};

// The recycling-additive form (caption "fTenkazai").
class TfTenkazai : public TfZairyo {
    Q_OBJECT
public:
    explicit TfTenkazai(MasterImportSource *importSource = nullptr, QWidget *parent = nullptr);
    ~TfTenkazai() override;
    TenkazaiFormLogic &logic() { return m_logic; }

private:
    TenkazaiFormLogic m_logic;
};

// "石粉の登録".
class TfIshiko : public TfZairyo {
    Q_OBJECT
public:
    explicit TfIshiko(MasterImportSource *importSource = nullptr, QWidget *parent = nullptr);
    ~TfIshiko() override;
    IshikoFormLogic &logic() { return m_logic; }

private:
    IshikoFormLogic m_logic;
};

// "顔料の登録".
class TfGanryo : public TfZairyo {
    Q_OBJECT
public:
    explicit TfGanryo(MasterImportSource *importSource = nullptr, QWidget *parent = nullptr);
    ~TfGanryo() override;
    GanryoFormLogic &logic() { return m_logic; }

private:
    GanryoFormLogic m_logic;
};

// The frame of the two aggregate forms: "粒度規格" (Label7) with the gradation standard box
// ComboBox3, the radio group "骨材区分" ("粗骨材", "細骨材" in two columns), the gradation
// grid SS1 and the properties grid SS2.
class TfKotsuzai : public TfZairyo {
    Q_OBJECT
public:
    ~TfKotsuzai() override;

    platform::forms::DropDownComboBox *standardBox() const { return m_standardBox; }
    // The aggregate kind shown (0 coarse, 1 fine; -1 none).  The main window sets it
    // before it shows the new-aggregate form.
    int kubunIndex() const;
    void setKubunIndex(int index);

protected:
    explicit TfKotsuzai(QWidget *parent = nullptr);

    // Like setZairyoLogic, and lays out the aggregate controls.
    void setKotsuzaiLogic(KotsuzaiFormLogic &logic, const QString &editMenuTitle = QString(),
                          const QString &importCaption = QString(), const std::function<void()> &import = {});
    void refresh() override;
    // Opens with the rows of the gradation standard in the box.
    void showEvent(QShowEvent *event) override;

private:
    void fillStandardItems();

    KotsuzaiFormLogic *m_kotsuzai = nullptr;
    platform::forms::DropDownComboBox *m_standardBox = nullptr;
    QButtonGroup *m_kubun = nullptr;
};

// "新骨材の登録".
class TfShinkotsuzai : public TfKotsuzai {
    Q_OBJECT
public:
    explicit TfShinkotsuzai(MasterImportSource *importSource = nullptr, QWidget *parent = nullptr);
    ~TfShinkotsuzai() override;
    ShinkotsuzaiFormLogic &logic() { return m_logic; }

private:
    ShinkotsuzaiFormLogic m_logic;
};

// "再生骨材の登録" (no import).
class TfRecycle : public TfKotsuzai {
    Q_OBJECT
public:
    explicit TfRecycle(QWidget *parent = nullptr);
    ~TfRecycle() override;
    RecycleFormLogic &logic() { return m_logic; }

private:
    RecycleFormLogic m_logic;
};

} // namespace zv::document::forms
