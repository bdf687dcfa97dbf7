// The full report printed through a real print queue: a private CUPS scheduler on
// 127.0.0.1 with a PDF queue (the cups-pdf backend) receives the job the program sends,
// and the PDF the queue writes is compared with the preview of the same document.
#include "harness/endwithparent.h"
#include "harness/freeport.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/previewwindow.h"
#include "platform/modalresult.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "reportfixture.h"
#include "reports/forms/printersetform.h"
#include "reports/reportdriver.h"
#include "support/usersettings.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

namespace {

using zv::platform::forms::ScriptedModals;

// Runs a program to its end; its standard output, or nullopt when it did not run or
// failed (`error` then gets what it said on its error output).
std::optional<QString> run(const QString &program, const QStringList &args, int timeoutMs = 60000,
                           QString *error = nullptr)
{
    QProcess p;
    p.start(program, args);
    const bool ran = p.waitForStarted(30000) && p.waitForFinished(timeoutMs) &&
                     p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ran) {
        if (error)
            *error = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A CUPS scheduler of the test's own: its configuration, spool and logs in a temporary
// folder, listening on 127.0.0.1 only, with one PDF queue that writes into a folder of
// its own (outputFolder()).  cups-pdf reads its configuration from /etc/cups alone, and
// the folder the system's names (~/PDF) is shared with every other print of the account,
// where a job of the same title overwrites an earlier file (the job numbers of a private
// scheduler start at 1 again).  So the scheduler runs in a mount namespace of its own in
// which /etc/cups/cups-pdf.conf is a copy naming the test's folder; where no namespace
// can be had, the queue's device URI "cups-pdf:/<name>" makes the backend read
// /etc/cups/cups-pdf-<name>.conf instead, a file written for the scheduler's lifetime.
class PrivateCups {
public:
    static constexpr const char *kQueue = "ZvPdfQueue";

    ~PrivateCups()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
        if (!m_queueConfiguration.isEmpty())
            QFile::remove(m_queueConfiguration);
    }

    // Empty when the queue is ready, else why it cannot be had on this machine.
    QString start()
    {
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        for (const QString &f :
             {QStringLiteral("/usr/sbin/cupsd"), QStringLiteral("/usr/lib/cups/backend/cups-pdf"), ppd})
            if (!QFileInfo::exists(f))
                return f + QStringLiteral(" is not installed (packages cups, printer-driver-cups-pdf)");
        if (::geteuid() != 0)
            return QStringLiteral("the cups-pdf backend runs only under a scheduler started as root");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QDir d(m_dir.path());
        // The filters run as the scheduler's unprivileged user and must reach the folders.
        QFile::setPermissions(d.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup);
        for (const char *sub : {"etc", "etc/ppd", "spool", "cache", "state", "log", "tmp"}) {
            d.mkpath(QString::fromLatin1(sub));
            ::chmod(QFile::encodeName(d.filePath(QString::fromLatin1(sub))).constData(), 01777);
        }
        const QString conf = d.filePath(QStringLiteral("etc/cupsd.conf"));
        const QString files = d.filePath(QStringLiteral("etc/cups-files.conf"));
        QString filesText;
        filesText += QStringLiteral("ServerRoot %1\n").arg(d.filePath(QStringLiteral("etc")));
        filesText += QStringLiteral("RequestRoot %1\n").arg(d.filePath(QStringLiteral("spool")));
        filesText += QStringLiteral("CacheDir %1\n").arg(d.filePath(QStringLiteral("cache")));
        filesText += QStringLiteral("StateDir %1\n").arg(d.filePath(QStringLiteral("state")));
        filesText += QStringLiteral("TempDir %1\n").arg(d.filePath(QStringLiteral("tmp")));
        for (const char *log : {"ErrorLog", "AccessLog", "PageLog"})
            filesText += QStringLiteral("%1 %2\n").arg(QString::fromLatin1(log),
                                                       d.filePath(QStringLiteral("log/") + QString::fromLatin1(log)));
        zv::testing::writeBytes(files, filesText.toUtf8());
        QString deviceUri;
        if (const QString why = ownOutputFolder(deviceUri); !why.isEmpty())
            return why;

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // An abort or a signal ending the test program ends the scheduler too.
        zv::testing::endWithParent(m_cupsd);
        // The port is free when chosen but may be taken (by another test's connection)
        // before the scheduler binds it; a scheduler that ends before answering is
        // started again on another port.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int port = zv::testing::freeLoopbackPort();
            if (port == 0)
                return QStringLiteral("no free port on 127.0.0.1");
            m_server = QStringLiteral("127.0.0.1:%1").arg(port);
            zv::testing::writeBytes(conf, QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                                         "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                                                         "  Allow from 127.0.0.1\n</Location>\n<Policy default>\n"
                                                         "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                              .arg(m_server)
                                              .toUtf8());
            const QStringList cupsd{QStringLiteral("/usr/sbin/cupsd"),
                                    QStringLiteral("-f"),
                                    QStringLiteral("-c"),
                                    conf,
                                    QStringLiteral("-s"),
                                    files};
            if (m_namespace)
                m_cupsd.start(QStringLiteral("unshare"),
                              QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"),
                                          QStringLiteral("private"), QStringLiteral("--"), QStringLiteral("/bin/sh"),
                                          QStringLiteral("-c"),
                                          QStringLiteral("conf=$1; shift; mount --bind \"$conf\" %1 && exec \"$@\"")
                                              .arg(QLatin1String(kSystemConfiguration)),
                                          QStringLiteral("sh"), pdfConfiguration()} +
                                  cupsd);
            else
                m_cupsd.start(cupsd[0], cupsd.mid(1));
            if (!m_cupsd.waitForStarted(30000))
                return QStringLiteral("cupsd did not start");
            QElapsedTimer t;
            t.start();
            bool answered = false;
            // Listing the jobs fails until the scheduler answers ("lpstat -r" ends with 0
            // even when it says the scheduler is not running).
            while (
                !(answered = run(QStringLiteral("lpstat"), {QStringLiteral("-h"), m_server, QStringLiteral("-o")}, 5000)
                                 .has_value())) {
                if (m_cupsd.state() == QProcess::NotRunning || t.elapsed() > 60000)
                    break;
                QThread::msleep(200);
            }
            if (answered)
                break;
            const QString why = QStringLiteral("cupsd did not answer: ") + QString::fromUtf8(m_cupsd.readAll());
            if (m_cupsd.state() != QProcess::NotRunning || attempt == 2)
                return why;
        }
        QString error;
        if (!run(QStringLiteral("lpadmin"),
                 {QStringLiteral("-h"), m_server, QStringLiteral("-p"), QString::fromLatin1(kQueue),
                  QStringLiteral("-E"), QStringLiteral("-v"), deviceUri, QStringLiteral("-P"), ppd},
                 60000, &error) ||
            !run(QStringLiteral("lpadmin"),
                 {QStringLiteral("-h"), m_server, QStringLiteral("-d"), QString::fromLatin1(kQueue)}, 60000, &error))
            return QStringLiteral("lpadmin could not add the PDF queue: ") + error;
        // Qt's printer support asks the scheduler named here.
        qputenv("CUPS_SERVER", m_server.toUtf8());
        return {};
    }

    // Waits until the scheduler has no job left; false when that takes too long.
    bool waitIdle(int timeoutMs = 120000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            const auto out = run(QStringLiteral("lpstat"), {QStringLiteral("-h"), m_server, QStringLiteral("-o")});
            if (out && out->trimmed().isEmpty())
                return true;
            QThread::msleep(300);
        }
        return false;
    }

    QString errorLog() const
    {
        return QString::fromUtf8(zv::testing::readBytes(QDir(m_dir.path()).filePath(QStringLiteral("log/ErrorLog"))));
    }

    // The folder the queue writes its PDFs into.
    QString outputFolder() const { return QDir(m_dir.path()).filePath(QStringLiteral("out")); }

private:
    static constexpr const char *kSystemConfiguration = "/etc/cups/cups-pdf.conf";

    QString pdfConfiguration() const { return QDir(m_dir.path()).filePath(QStringLiteral("etc/cups-pdf.conf")); }

    // Writes cups-pdf's configuration for this scheduler (the system's, its output folder
    // replaced) where the backend will read it, and gives the device URI of the queue;
    // empty when done, else why not.
    QString ownOutputFolder(QString &deviceUri)
    {
        if (!QDir().mkpath(outputFolder()))
            return QStringLiteral("no output folder");
        static const QRegularExpression outLine(QStringLiteral("^\\s*Out\\s.*$"), QRegularExpression::MultilineOption);
        QString text = QString::fromUtf8(zv::testing::readBytes(QString::fromLatin1(kSystemConfiguration)));
        text.replace(outLine, QString());
        text += QStringLiteral("\nOut %1\n").arg(outputFolder());
        zv::testing::writeBytes(pdfConfiguration(), text.toUtf8());
        // The namespace can be had when a bind mount in one works.
        m_namespace = QFileInfo::exists(QString::fromLatin1(kSystemConfiguration)) &&
                      run(QStringLiteral("unshare"),
                          {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                           QStringLiteral("mount"), QStringLiteral("--bind"), pdfConfiguration(),
                           QString::fromLatin1(kSystemConfiguration)})
                          .has_value();
        if (m_namespace) {
            deviceUri = QStringLiteral("cups-pdf:/");
            return {};
        }
        // A configuration file beside the system's, named after the temporary folder; one
        // an earlier run left behind (its folder gone) is removed.
        const QDir etc(QStringLiteral("/etc/cups"));
        for (const QString &stale : etc.entryList({QStringLiteral("cups-pdf-zvtest*.conf")}, QDir::Files)) {
            const QString id = stale.mid(15, stale.size() - 15 - 5);
            if (!QFileInfo::exists(QStringLiteral("/tmp/zv-cups-") + id))
                QFile::remove(etc.filePath(stale));
        }
        const QString id = QFileInfo(m_dir.path()).fileName().mid(8);
        m_queueConfiguration = etc.filePath(QStringLiteral("cups-pdf-zvtest%1.conf").arg(id));
        if (!zv::testing::writeBytes(m_queueConfiguration, text.toUtf8())) {
            m_queueConfiguration.clear();
            return QStringLiteral("neither a mount namespace nor a queue configuration in /etc/cups can be had");
        }
        deviceUri = QStringLiteral("cups-pdf:/zvtest") + id;
        return {};
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/zv-cups-XXXXXX")};
    QProcess m_cupsd;
    QString m_server;
    bool m_namespace = false;
    QString m_queueConfiguration; // the file in /etc/cups, when there is one
};

// One word of a page as the PDF's text layer places it, in points.
struct Word {
    QString text;
    QRectF box;
};

// The words of every page (pdftotext -bbox), by page from 0.
std::vector<std::vector<Word>> wordsOf(const QString &pdf)
{
    std::vector<std::vector<Word>> pages;
    const auto html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!html)
        return pages;
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(*html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            continue;
        const QPointF tl(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF br(m.captured(3).toDouble(), m.captured(4).toDouble());
        pages.back().push_back(Word{m.captured(5), QRectF(tl, br)});
    }
    return pages;
}

constexpr int kRasterDpi = 150;

// The pages of a PDF as greyscale pictures at kRasterDpi.
std::vector<QImage> rasterOf(const QString &pdf, const QString &prefix)
{
    std::vector<QImage> pages;
    if (!run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                                          QString::number(kRasterDpi), pdf, prefix}))
        return pages;
    const QFileInfo base(prefix);
    const QStringList names =
        base.dir().entryList({base.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    for (const QString &n : names)
        pages.push_back(QImage(base.dir().filePath(n)).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

// How much ink lies in a box given in points: the summed darkness of its pixels.
double inkIn(const QImage &page, const QRectF &pt)
{
    const double s = kRasterDpi / 72.0;
    const QRect r = QRectF(pt.left() * s, pt.top() * s, pt.width() * s, pt.height() * s).toAlignedRect() & page.rect();
    double ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = r.left(); x <= r.right(); ++x)
            ink += 255 - line[x];
    }
    return ink;
}

// A private scheduler with the PDF queue as the system's default printer, one for the
// whole program (the printing library keeps the first scheduler it was pointed at); the
// tests are skipped where that cannot be had.
class PrintQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        cupsHolder = new PrivateCups;
        whyNot = cupsHolder->start();
        for (const char *tool : {"pdftotext", "pdftoppm", "pdfinfo"})
            if (whyNot.isEmpty() && !run(QString::fromLatin1(tool), {QStringLiteral("-v")}))
                whyNot = QString::fromLatin1(tool) + QStringLiteral(" is not installed (package poppler-utils)");
    }
    static void TearDownTestSuite()
    {
        delete cupsHolder;
        cupsHolder = nullptr;
    }
    void SetUp() override
    {
        if (!whyNot.isEmpty())
            GTEST_SKIP() << "no private CUPS with a PDF queue: " << whyNot.toStdString();
    }

    static inline PrivateCups *cupsHolder = nullptr;
    static inline QString whyNot;
    PrivateCups &cups = *cupsHolder;

    // Waits for the queue to finish and moves the PDF it wrote for the job titled
    // `title` to the build folder as `artifact`; empty when there is none.
    QString takePrinted(const QString &title, const QString &artifact)
    {
        if (!cups.waitIdle()) {
            ADD_FAILURE() << "the queue did not finish: " << cups.errorLog().right(4000).toStdString();
            return {};
        }
        const QDir out(cups.outputFolder());
        // The backend may still be writing the file when the scheduler is idle: wait until
        // it reads as a whole PDF (bounded).
        QStringList names;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            names = out.entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
            if ((names.size() == 1 && run(QStringLiteral("pdfinfo"), {out.filePath(names[0])})) ||
                waited.elapsed() > 60000)
                break;
            QThread::msleep(300);
        }
        if (names.size() != 1) {
            ADD_FAILURE() << "no printed PDF in " << out.path().toStdString() << "\n"
                          << cups.errorLog().right(4000).toStdString();
            return {};
        }
        const QString printed = zv::testing::artifactPath(artifact);
        QFile::remove(printed);
        if (!QFile::rename(out.filePath(names[0]), printed))
            return {};
        return printed;
    }

    // A title of this run's own: cups-pdf names the file after the job's title.
    static QString uniqueTitle() { return QStringLiteral("zvqueue%1").arg(::getpid()); }
};

TEST_F(PrintQueue, PrintedReportMatchesItsPreview)
{
    FullDesignFixture f;
    zv::support::WriteRegString(QStringLiteral("SeirekiHyouki"), QStringLiteral("2"));
    zv::platform::PreviewDocument pl;
    zv::reports::buildPreviewReport(pl, f.doc, f.ctx);
    ASSERT_GE(pl.PageCount(), 26);
    pl.SetTitle(uniqueTitle());
    zv::platform::forms::printPreviewDocument(pl, QString::fromLatin1(PrivateCups::kQueue));
    const QString printed = takePrinted(uniqueTitle(), QStringLiteral("printqueue-printed.pdf"));
    ASSERT_FALSE(printed.isEmpty());
    const QString preview = zv::testing::artifactPath(QStringLiteral("printqueue-preview.pdf"));
    zv::platform::writePdf(pl, preview);

    // The paper and the preview as the screen shows it, as pictures of one resolution,
    // weighed word by word where the preview's text layer places the words.  A weight,
    // size or pen lost on the way shows as a word markedly lighter than previewed.
    QTemporaryDir raster;
    const auto paper = rasterOf(printed, raster.filePath(QStringLiteral("printed")));
    ASSERT_EQ(paper.size(), static_cast<std::size_t>(pl.PageCount()));
    const auto words = wordsOf(preview);
    ASSERT_EQ(words.size(), paper.size());
    int weighed = 0;
    QStringList lighter;
    for (std::size_t p = 0; p < words.size(); ++p) {
        const QImage screen = zv::platform::renderPageImage(pl.Page(static_cast<int>(p)), kRasterDpi)
                                  .convertToFormat(QImage::Format_Grayscale8);
        // The paper is the A4 of the queue's page description, rounded to whole points.
        ASSERT_NEAR(screen.width(), paper[p].width(), 2);
        ASSERT_NEAR(screen.height(), paper[p].height(), 2);
        for (const Word &w : words[p]) {
            const double seen = inkIn(screen, w.box);
            // Small words are left out: screen and printer rasterise them differently
            // enough to hide a lost weight in the noise.
            if (seen < 255.0 * 80)
                continue;
            ++weighed;
            const double ratio = inkIn(paper[p], w.box) / seen;
            // A synthetic bold printed regular keeps about two thirds of its ink.
            if (ratio < 0.76)
                lighter << QStringLiteral("page %1 \"%2\" %3").arg(p + 1).arg(w.text).arg(ratio, 0, 'f', 2);
        }
    }
    EXPECT_TRUE(lighter.isEmpty()) << "printed lighter than previewed:\n"
                                   << lighter.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(weighed, 1000);
}

// The print command on the system's printers: with no printer stored the settings form
// shows the default printer, and "印 刷" sends the report there and says so.
TEST_F(PrintQueue, PrintCommandOffersTheDefaultPrinterAndSaysWhatItPrinted)
{
    zv::reports::forms::installQtPrinterSystem();
    FullDesignFixture f;
    // The job's title is the report's; the queue's folder may hold earlier ones.
    const QDir out(cups.outputFolder());
    const QStringList before = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ScriptedModals modals;
    zv::platform::ScriptedDialogs dialogs;
    QString offered;
    modals.push([&](QDialog &d) {
        d.show();
        if (auto *box = d.findChild<QComboBox *>(QStringLiteral("ComboBox1")))
            offered = box->currentText();
        return ScriptedModals::clickButton(QStringLiteral("Button2"))(d);
    });
    QStringList notices;
    QImage glyph;
    zv::reports::forms::runPrintCommand(f.doc, f.ctx.PrintCheck, glyph, nullptr, {},
                                        [&](const QString &text) { notices << text; });
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.calls().value(0).text.toStdString();
    EXPECT_EQ(offered, QString::fromLatin1(PrivateCups::kQueue));
    EXPECT_EQ(zv::support::ReadRegString(QStringLiteral("hin_prnname2")), QString::fromLatin1(PrivateCups::kQueue));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("「%1」").arg(QString::fromLatin1(PrivateCups::kQueue))))
        << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(FullDesignFixture::designName())) << notices[0].toStdString();

    ASSERT_TRUE(cups.waitIdle());
    // The newest PDF that was not there before is the job's.  The scheduler counts the job
    // done when the backend has taken it, which may still be writing the file: wait until
    // it reads as a whole PDF (bounded).
    QString newest;
    std::optional<QString> pages;
    QElapsedTimer waited;
    waited.start();
    while (!pages && waited.elapsed() < 60000) {
        QStringList added = out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        for (const QString &name : before)
            added.removeAll(name);
        if (!added.isEmpty()) {
            newest = added[0];
            pages = run(QStringLiteral("pdfinfo"), {out.filePath(newest)});
        }
        if (!pages)
            QThread::msleep(300);
    }
    ASSERT_TRUE(pages.has_value()) << "no whole printed PDF in " << out.path().toStdString() << " ("
                                   << newest.toStdString() << ")";
    const QString printed = zv::testing::artifactPath(QStringLiteral("printqueue-command.pdf"));
    QFile::remove(printed);
    ASSERT_TRUE(QFile::rename(out.filePath(newest), printed));
    static const QRegularExpression count(QStringLiteral("Pages:\\s+(\\d+)"));
    const QString pageCount = count.match(*pages).captured(1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral(" %1 ページ").arg(pageCount))) << notices[0].toStdString();
}

// Printed from the preview window's own print button, the report leaves the same notice
// as "印 刷" of the print settings: what went to which printer; closing the preview
// without printing leaves none.
TEST_F(PrintQueue, PrintFromThePreviewWindowSaysWhatItPrinted)
{
    zv::reports::forms::installQtPrinterSystem();
    FullDesignFixture f;
    const QDir out(cups.outputFolder());
    const QStringList before = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    zv::platform::PreviewDocument pl;
    zv::reports::buildPreviewReport(pl, f.doc, f.ctx);
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print);
        ScriptedModals modals;
        zv::platform::ScriptedDialogs dialogs;
        modals.push(ScriptedModals::clickButton(QStringLiteral("Button1"))); // プレビュー
        modals.push([&](QDialog &d) {
            if (print)
                dynamic_cast<zv::platform::forms::PreviewWindow &>(d).printAction()->trigger();
            return zv::platform::modalresult::Cancel;
        });
        QStringList notices;
        QImage glyph;
        zv::reports::forms::runPrintCommand(f.doc, f.ctx.PrintCheck, glyph, nullptr, {},
                                            [&](const QString &text) { notices << text; });
        EXPECT_EQ(modals.pendingSteps(), 0);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.calls().value(0).text.toStdString();
        if (print) {
            EXPECT_EQ(notices, QStringList{zv::reports::printedMessage(FullDesignFixture::designName(), pl.PageCount(),
                                                                       QString::fromLatin1(PrivateCups::kQueue))});
        } else {
            EXPECT_TRUE(notices.isEmpty());
        }
    }

    // The job is done and its PDF gone before the next test looks at the queue's folder.
    ASSERT_TRUE(cups.waitIdle());
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QStringList added = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString &name : before)
            added.removeAll(name);
        if ((added.size() == 1 && run(QStringLiteral("pdfinfo"), {out.filePath(added[0])})) ||
            waited.elapsed() > 60000) {
            ASSERT_EQ(added.size(), 1);
            QFile::remove(out.filePath(added[0]));
            break;
        }
        QThread::msleep(300);
    }
}

} // namespace
