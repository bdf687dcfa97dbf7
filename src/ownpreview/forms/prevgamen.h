#pragma once

#include "ownpreview/prevgamen.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace zv::ownpreview::forms {

// The own preview control on screen: paints its TPrevX (paper, printable area, page)
// and takes the paper's size at the zoom, 10 pixels round it.
class PrevXView : public QWidget {
    Q_OBJECT
public:
    explicit PrevXView(TPrevX &prev, QWidget *parent = nullptr);

    // Reads the geometry at the zoom again, resizes and repaints.
    void sync();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPrevX &m_prev;
};

// The own preview window "プレビュー": the page of its control in a scroll box, the
// zoom buttons "+" and "--", the page field with its arrows, "すべて印刷",
// "このページを印刷" and "閉じる".  Shown maximised.  A missing printer is reported in
// the error box and the window stays.
class TfPrevgamen : public QDialog {
    Q_OBJECT
public:
    explicit TfPrevgamen(QWidget *parent = nullptr, platform::TextMetrics metrics = platform::TextMetrics::Fonts);

    PrevgamenLogic &logic() { return m_logic; }
    TPrevX &PrevX1() { return m_logic.PrevX1; }
    PrevXView *view() const { return m_view; }
    QScrollArea *scrollBox() const { return m_scroll; }

    // The page field and arrows from the logic (after the driver prepared them).
    void showPageSelector();

    void zoomIn();
    void zoomOut();
    void printAll();
    void printThisPage();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageTyped(const QString &text);
    void arrow(bool up);
    template <typename F> void reportingErrors(F &&f);

    PrevgamenLogic m_logic;
    QScrollArea *m_scroll = nullptr;
    PrevXView *m_view = nullptr;
    QLineEdit *m_edit = nullptr;
    QToolButton *m_down = nullptr;
    QToolButton *m_up = nullptr;
    bool m_writingEdit = false;
};

} // namespace zv::ownpreview::forms
