/*
 * Shows the pages of a PreviewDocument on screen and sends them to a printer. A page change goes
 * through showPage, which hands the page to the view, rescales it and refreshes the status text
 * and page actions; a zoom change sets the mode or percentage and calls applyZoom. Window and
 * printer work from the same document, through paintPage on screen and renderPages on paper. The
 * window holds a reference to the document and the view a pointer to one of its pages, so the
 * document must outlive the window and its pages must not move meanwhile.
 */
#include "platform/forms/previewwindow.h"

#include "platform/forms/modalform.h"

#include "platform/error.h"
#include "platform/forms/application.h"
#include "platform/previewexport.h"

#include <QAction>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zv::platform::forms {

namespace {

constexpr int kMargin = 12;          // screen pixels around the paper
constexpr double kZoomStep = 1.25;   // zoom in and out by this factor
constexpr double kMinPercent = 10.0; // 100 % shows the paper at its real size
constexpr double kMaxPercent = 800.0;
const QColor kDesk(128, 128, 128); // the grey around the paper

} // namespace

// The paper of one page, drawn at a scale of screen pixels per page unit.
class PreviewPageView : public QWidget {
public:
    // With this attribute Qt does not erase the background first, so paintEvent has to cover the
    // whole widget itself.
    explicit PreviewPageView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // The page is borrowed, not copied. Null stands for no page, and the view then paints only the
    // grey desk.
    void setPage(const PreviewPage *page)
    {
        m_page = page;
        updateGeometry();
        // The scroll area is told not to resize its widget, so the view takes its new size itself;
        // without this the scroll bars would keep the old range.
        resize(sizeHint());
        update();
    }

    void setScale(double scale)
    {
        m_scale = scale;
        updateGeometry();
        resize(sizeHint());
        update();
    }

    double scale() const { return m_scale; }

    QSize paperSize() const
    {
        if (!m_page)
            return QSize();
        return QSize(static_cast<int>(std::lround(m_page->size.width() * m_scale)),
                     static_cast<int>(std::lround(m_page->size.height() * m_scale)));
    }

    // Without a page paperSize() is the invalid QSize of -1 by -1, so the hint is 23 by 23 pixels.
    QSize sizeHint() const override { return paperSize() + QSize(2 * kMargin, 2 * kMargin); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kDesk);
        if (!m_page)
            return;
        const QSize paper = paperSize();
        // Centres the paper when the widget is wider than needed, but keeps the margin: a paper of
        // 600 pixels in a widget of 624 starts at 12, in one of 800 at 100.
        const int left = std::max(kMargin, (width() - paper.width()) / 2);
        const QRect paperRect(left, kMargin, paper.width(), paper.height());
        // The shadow is drawn first, so the white paper covers all but its right and bottom edges.
        painter.fillRect(paperRect.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(paperRect, Qt::white);
        // Set before the painter is transformed, so the clip is in widget pixels; it keeps page
        // content off the desk.
        painter.setClipRect(paperRect);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving before scaling keeps the offset in pixels; after both steps paintPage draws in
        // page units from the paper's top left corner.
        painter.translate(paperRect.topLeft());
        painter.scale(m_scale, m_scale);
        paintPage(painter, *m_page);
    }

private:
    const PreviewPage *m_page = nullptr;
    double m_scale = 0.1;
};

void printPreviewPages(const PreviewDocument &doc, QPrinter &printer, int fromPage, int toPage)
{
    printer.setDocName(doc.Title());
    // Full-page mode counts positions from the corner of the sheet instead of from the printable
    // area.
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    renderPages(doc, printer, fromPage, toPage);
}

void printPreviewDocument(const PreviewDocument &doc, const QString &printerName)
{
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    // A missing default printer and an unknown name both give a null info, so either case ends
    // here, before a QPrinter is made.
    if (info.isNull())
        throw Error(QStringLiteral("プリンタが登録されていません"));
    QPrinter printer(info, QPrinter::HighResolution);
    printPreviewPages(doc, printer);
}

PreviewWindow::PreviewWindow(const PreviewDocument &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    // The document's title names the window (the report's "Zelvaria"); a document
    // without one is a plain print preview.
    setWindowTitle(doc.Title().isEmpty() ? QStringLiteral("印刷プレビュー") : doc.Title());
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_print = toolBar->addAction(QStringLiteral("印刷"), this, &PreviewWindow::print);
    toolBar->addSeparator();
    m_first = toolBar->addAction(QStringLiteral("先頭"), this, &PreviewWindow::firstPage);
    m_prior = toolBar->addAction(QStringLiteral("前"), this, &PreviewWindow::priorPage);
    m_next = toolBar->addAction(QStringLiteral("次"), this, &PreviewWindow::nextPage);
    m_last = toolBar->addAction(QStringLiteral("最後"), this, &PreviewWindow::lastPage);
    toolBar->addSeparator();
    toolBar->addAction(QStringLiteral("縮小"), this, &PreviewWindow::zoomOut);
    toolBar->addAction(QStringLiteral("拡大"), this, &PreviewWindow::zoomIn);
    toolBar->addAction(QStringLiteral("ページ全体"), this, &PreviewWindow::wholePage);
    toolBar->addAction(QStringLiteral("ページ幅"), this, &PreviewWindow::pageWidth);
    toolBar->addSeparator();
    toolBar->addAction(QStringLiteral("閉じる"), this, &QDialog::accept);
    m_first->setShortcut(QKeySequence(Qt::Key_Home));
    m_prior->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_next->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_last->setShortcut(QKeySequence(Qt::Key_End));
    layout->addWidget(toolBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area around the view gets the same grey as the view paints, so no edge shows
    // between them.
    QPalette grey = m_scroll->palette();
    grey.setColor(QPalette::Window, kDesk);
    m_scroll->setPalette(grey);
    m_scroll->setBackgroundRole(QPalette::Window);
    m_view = new PreviewPageView(m_scroll);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll, 1);

    auto *statusBar = new QStatusBar(this);
    m_status = new QLabel(statusBar);
    statusBar->addWidget(m_status);
    layout->addWidget(statusBar);

    resize(800, 900);
    // Comes last because it uses the view, the status label and the page actions made above. An
    // empty document starts at page 0. The fit found here is provisional, as resizeEvent repeats
    // it at the size the window is shown with.
    showPage(doc.PageCount() > 0 ? 1 : 0);
}

PreviewWindow::~PreviewWindow() = default;

bool PreviewWindow::showModal(const PreviewDocument &doc, QWidget *parent, const QString &printerName)
{
    PreviewWindow window(doc, parent);
    window.setObjectName(QStringLiteral("PreviewWindow"));
    window.setPrinterName(printerName);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // The result code is not used: once the pages were printed the answer is true, however the
    // window is closed.
    forms::showModal(window);
    return window.printed();
}

double PreviewWindow::scale() const
{
    return m_view->scale();
}

QString PreviewWindow::statusText() const
{
    return m_status->text();
}

// The limits of 1 keep the scale above zero when the window is smaller than the margins. The fit
// uses the page size constants of PreviewDocument, not the size of the page shown.
double PreviewWindow::fitScale(bool widthOnly) const
{
    // The viewport as it is without scroll bars, so that the fit does not depend on the
    // scroll bars the previous zoom needed.
    const QSize area = m_scroll->maximumViewportSize() - QSize(2 * kMargin, 2 * kMargin);
    const double byWidth = std::max(1, area.width()) / static_cast<double>(PreviewDocument::kPageWidth);
    if (widthOnly) {
        // Leave room for the vertical scroll bar that the taller page brings.
        const int bar = m_scroll->verticalScrollBar()->sizeHint().width();
        // In a viewport 1000 pixels wide with a bar of 17, the paper gets 1000 - 24 - 17 = 959
        // pixels.
        return std::max(1, area.width() - bar) / static_cast<double>(PreviewDocument::kPageWidth);
    }
    const double byHeight = std::max(1, area.height()) / static_cast<double>(PreviewDocument::kPageHeight);
    return std::min(byWidth, byHeight);
}

void PreviewWindow::applyZoom()
{
    double s = 0;
    switch (m_zoomMode) {
    case ZoomMode::WholePage:
        s = fitScale(false);
        break;
    case ZoomMode::PageWidth:
        s = fitScale(true);
        break;
    case ZoomMode::Percent:
        // At 100 % an inch of page units covers logicalDpiY() pixels; at 150 % on a 96 dpi screen
        // it covers 144.
        s = m_percent / 100.0 * logicalDpiY() / PreviewDocument::kUnitsPerInch;
        break;
    }
    m_view->setScale(s);
}

// Takes a page from 1, while Page() counts from 0. The range is not checked here, so callers keep
// to it; 0 clears the view.
void PreviewWindow::showPage(int page)
{
    m_page = page;
    m_view->setPage(page > 0 ? &m_doc.Page(page - 1) : nullptr);
    applyZoom();
    updateState();
}

void PreviewWindow::updateState()
{
    const int count = m_doc.PageCount();
    // An empty document reads "0 / 0 ページ", and the four tests below then disable all the page
    // actions.
    m_status->setText(QStringLiteral("%1 / %2 ページ").arg(m_page).arg(count));
    m_first->setEnabled(m_page > 1);
    m_prior->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < count);
    m_last->setEnabled(m_page < count);
}

void PreviewWindow::firstPage()
{
    if (m_doc.PageCount() > 0)
        showPage(1);
}

void PreviewWindow::priorPage()
{
    if (m_page > 1)
        showPage(m_page - 1);
}

void PreviewWindow::nextPage()
{
    if (m_page < m_doc.PageCount())
        showPage(m_page + 1);
}

void PreviewWindow::lastPage()
{
    if (m_doc.PageCount() > 0)
        showPage(m_doc.PageCount());
}

// Steps from the scale on screen, not from m_percent, which is out of date after a fitted zoom: a
// whole page seen at 60 % goes to 75 %. The cap turns 700 % into 800 %, not 875 %.
void PreviewWindow::zoomIn()
{
    const double current = m_view->scale() * PreviewDocument::kUnitsPerInch / logicalDpiY() * 100.0;
    m_percent = std::min(kMaxPercent, current * kZoomStep);
    m_zoomMode = ZoomMode::Percent;
    applyZoom();
}

void PreviewWindow::zoomOut()
{
    const double current = m_view->scale() * PreviewDocument::kUnitsPerInch / logicalDpiY() * 100.0;
    // The same step downwards: 60 % becomes 48 %, and 11 % stops at 10 % instead of 8.8 %.
    m_percent = std::max(kMinPercent, current / kZoomStep);
    m_zoomMode = ZoomMode::Percent;
    applyZoom();
}

void PreviewWindow::wholePage()
{
    m_zoomMode = ZoomMode::WholePage;
    applyZoom();
}

void PreviewWindow::pageWidth()
{
    m_zoomMode = ZoomMode::PageWidth;
    applyZoom();
}

void PreviewWindow::print()
{
    try {
        printPreviewDocument(m_doc, m_printerName);
        // Reached only when printing did not throw. A later failed attempt does not reset it.
        m_printed = true;
    } catch (const Error &e) {
        Application::reportError(e.message());
    }
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The fitted modes follow the window size; a percentage keeps its scale. applyZoom resizes the
    // view, not the window, so this does not call itself again.
    if (m_zoomMode != ZoomMode::Percent)
        applyZoom();
}

} // namespace zv::platform::forms
