#pragma once

#include "mainwindow/datafolder.h"
#include "platform/forms/modalform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace zv::mainwindow::forms {

// The folder form "データパスの設定": the folder (Edit1), "参照" and "OK" (closes with OK
// only for a folder that can be written; it is then stored in "RW58FilePath").
class TFormSetHaigoDataPaht : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TFormSetHaigoDataPaht(QWidget *mainWindow = nullptr);

    SetDataPathLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    SetDataPathLogic m_logic;
    QWidget *m_mainWindow;
    QLineEdit *m_edit1 = nullptr;
};

// The data-set form "データ選択" over the run's DataSetLogic: the years (ListBox1) and the
// plants of the selected year (ListBox2) under the data root, with their commands.
// "設定" and "保存" close it with OK when the selection was stored, "閉じる" with Cancel.
class TfHaisuiDataSetForm : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfHaisuiDataSetForm(DataSetLogic &logic, QWidget *parent = nullptr);

    DataSetLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void createYear();
    void createPlant();
    void handOver();

    DataSetLogic &m_logic;
    QLabel *m_label2 = nullptr;
    QLabel *m_serverFolders = nullptr; // the database folders kept on a server
    QListWidget *m_years = nullptr;
    QListWidget *m_plants = nullptr;
};

// The name form "名前の登録": a label set by the caller, the name box and "作成" (OK).
class TfSetName : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfSetName(const QString &label, QWidget *parent = nullptr);

    QString name() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_edit1 = nullptr;
};

// The hand-over form "引き継ぐプラントの選択": the year to copy from (ComboBox1), its plants
// (ListBox1, several selectable), "すべて", "プラント選択" (OK) and "閉じる" (Cancel).
class TfSelectHandOverPlantHaisui : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfSelectHandOverPlantHaisui(QWidget *parent = nullptr);

    HandOverPlantLogic &logic() { return m_logic; }

private:
    void fillPlants();

    HandOverPlantLogic m_logic;
    QComboBox *m_comboBox1 = nullptr;
    QListWidget *m_listBox1 = nullptr;
};

// "データの保存先(&P)" of the main window.  With the setting "PlantKankyouBetsu" not
// exactly "True" the folder form is shown; on OK the chosen folder becomes the data
// folder and the current directory and receives the default standards.  With "True" the
// data-set form is shown; on OK its folder is stored, and in either case the data folder
// is read again from "RW58FilePath".  True when the user confirmed a folder.  The open
// design is not changed; the caller refreshes its lists of the data folder.
bool chooseDataFolder(QWidget *mainWindow = nullptr);

} // namespace zv::mainwindow::forms
