#pragma once

#include "platform/previewdocument.h"

#include <QDialog>
#include <QString>

#include <climits>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;

namespace zv::platform::forms {

class PreviewPageView;

// Sends pages fromPage to toPage (from 1, cut to the page count) of the document to a
// printer, in full-page mode on A4 portrait paper, titled with the document's title.
void printPreviewPages(const PreviewDocument &doc, QPrinter &printer, int fromPage = 1, int toPage = INT_MAX);

// Prints every page on the named printer (empty: the system's default printer)
// without a dialog.  Throws Error "プリンタが登録されていません" when there is no such
// printer.
void printPreviewDocument(const PreviewDocument &doc, const QString &printerName = QString());

// The preview window of the preview component: one page at a time on a grey
// background, with print, first, prior, next, last, zoom out, zoom in, whole page,
// page width and close, and the page number in the status bar.  It starts at
// whole-page zoom.  Printing without a printer shows the message in the error box and
// the window stays.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Percent };

    explicit PreviewWindow(const PreviewDocument &doc, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // Shows the window maximised and modal (through the modal service of
    // modalform.h); returns when it is closed, true when its print button printed the
    // pages.  Its print button prints on the named printer (empty: the system's default
    // printer).
    static bool showModal(const PreviewDocument &doc, QWidget *parent = nullptr,
                          const QString &printerName = QString());

    void setPrinterName(const QString &name) { m_printerName = name; }

    // The page shown, from 1 (0 while the document has no page).
    int currentPage() const { return m_page; }
    ZoomMode zoomMode() const { return m_zoomMode; }
    // Screen pixels per page unit as the page is drawn now.
    double scale() const;
    QString statusText() const;

    QAction *printAction() const { return m_print; }
    // True once the print button sent the pages to the printer.
    bool printed() const { return m_printed; }

public slots:
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void wholePage();
    void pageWidth();
    void print();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(int page);
    void applyZoom();
    double fitScale(bool widthOnly) const;
    void updateState();

    const PreviewDocument &m_doc;
    QString m_printerName;
    int m_page = 0;
    bool m_printed = false;
    ZoomMode m_zoomMode = ZoomMode::WholePage;
    double m_percent = 100.0;
    QScrollArea *m_scroll = nullptr;
    PreviewPageView *m_view = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_print = nullptr;
    QAction *m_first = nullptr;
    QAction *m_prior = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
};

} // namespace zv::platform::forms
