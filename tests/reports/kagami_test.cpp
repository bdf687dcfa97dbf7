/*
 * Draws the report cover and the flow chart into an in-memory preview document, then checks the
 * text, image and line operations recorded on its first page. Input reaches the drawing code by
 * three routes: the design document, switches written to the settings store, and a company file
 * and logo in a temporary data folder. The cover tests share a fixture that holds these together
 * with the preview document and report context. A test changes the inputs, calls BeginDoc for a
 * fresh page, draws, and looks the results up by exact text. Failures the user should hear of are
 * counted through scripted dialogs.
 */
#include "document/datapath.h"
#include "document/lumivex.h"
#include "harness/testenv.h"
#include "ownpreviewstandin.h"
#include "platform/datetime.h"
#include "platform/dialogs.h"
#include "platform/previewdocument.h"
#include "reports/design/flowchart.h"
#include "reports/design/kagami.h"
#include "reports/previewsurface.h"
#include "support/usersettings.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QImage>

#include <cmath>
#include <set>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using namespace zv;
using platform::CanvasRect;
using platform::PreviewOp;

// Callers must hold an IsolatedSettings while they use this. A null QString stands for an absent
// switch throughout the tests.
void setReg(const char *name, const QString &value)
{
    support::WriteRegString(QString::fromLatin1(name), value);
}

TEST(KagamiDate, StylesMonthAndDay)
{
    // Declared ahead of the first setReg so that every write below happens within its lifetime.
    zv::testing::IsolatedSettings settings;
    struct Case {
        const char *style;
        bool monthHidden;
        bool day;
        QDate date;
        const char *want;
    };
    const QDate may8(2022, 5, 8);
    // Style 1 is the western year, 0 the era year and 2 both; an empty or unknown style gives no
    // text at all. Hiding the month wins over asking for the day, so both switches together still
    // give "2022年度". Month and day are full-width, the month padded with a space and the day with
    // a zero, except in style 2 with a day, which prints plain "5月8日".
    const Case cases[] = {
        {"1", false, false, may8, "2022年　５月"},
        {"1", false, true, may8, "2022年　５月　０８日"},
        {"1", true, true, may8, "2022年度"},
        {"0", false, false, may8, "令和4年　５月"},
        {"0", false, true, may8, "令和4年　５月　０８日"},
        {"0", true, false, may8, "令和4年度"},
        {"2", false, false, may8, "2022年(令和4年)　５月"},
        {"2", false, true, may8, "2022年(令和4年)5月8日"},
        {"2", true, true, may8, "2022年(令和4年度)"},
        {"", false, false, may8, ""},
        {"3", false, false, may8, ""},
        // The era in force on the date.
        {"0", true, false, QDate(2019, 4, 30), "平成31年度"},
        {"0", true, false, QDate(2019, 5, 1), "令和1年度"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.want);
        setReg("SeirekiHyouki", QString::fromUtf8(c.style));
        // All three settings are written for each case, the unset ones as a null string, so
        // nothing carries over from the case before.
        setReg("KagamiMonthHide", c.monthHidden ? QStringLiteral("true") : QString());
        setReg("HaisuiseiKagamiTsukiHiniti", c.day ? QStringLiteral("True") : QString());
        EXPECT_EQ(reports::KagamiDateText(platform::dateTimeOf(c.date)), QString::fromUtf8(c.want));
    }
}

// A BMP file of a 4 x 4 red square in Base64, broken into lines as a text editor would.
QString bitmapBase64()
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    const QByteArray b64 = bytes.toBase64();
    QString out;
    // mid returns the shorter remainder on the last pass, and that piece gets a line break too.
    // The reader of the company file therefore has to cope with breaks inside and at the end of
    // the picture text.
    for (qsizetype i = 0; i < b64.size(); i += 20)
        out += QString::fromLatin1(b64.mid(i, 20)) + QLatin1Char('\n');
    return out;
}

// The file name is appended without a separator, so folder must already end with one. An empty
// picture leaves the picture element present but empty, which is the case of a company without a
// logo.
void writePlantXml(const QString &folder, const QString &picture, bool broken = false)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<プラント><会社名>工場会社</会社名>"
                                 "<事業所名>北工場</事業所名><住所1>住所一</住所1><住所2/><電話>03-1111-2222</電話>"
                                 "<FAX/><画像>%1</画像></プラント>")
                      .arg(picture);
    // The text stops inside a closing tag, so it is not well-formed XML; the picture argument
    // plays no part here.
    if (broken)
        xml = QStringLiteral("<?xml version=\"1.0\"?><プラント><会社名>x</会社");
    zv::testing::writeBytes(folder + QStringLiteral("PLANT.XML"), xml.toUtf8());
}

class KagamiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // DataPath is global state, and the cover finds PLANT.XML through it, so it has to be set
        // before a test draws.
        document::DataPath = folder.path();
        doc.PrintName = QStringLiteral("排水性13");
        doc.MKugeki = QStringLiteral("20");
        doc.IComInfo.ICompName = QStringLiteral("文書会社");
        doc.IComInfo.IJigyosyo = QStringLiteral("本社");
        doc.IComInfo.IPhone = QStringLiteral("03-0000-0000");
        pl.BeginDoc();
        // Page units are tenths of a millimetre and the offsets are added to the sheet's own
        // coordinates: 3.5 cm across becomes (3.5 + 3) × 100 = 650, and 20 cm down becomes (20 +
        // 2) × 100 = 2200. Tests that call BeginDoc again rely on these margins staying in force.
        pl.SetPrintMargins(-3.0f, -2.0f);
    }
    void TearDown() override
    {
        // The data path and the current directory belong to the process, not to the fixture, so
        // both are reset for the tests that follow.
        document::DataPath.clear();
        QDir::setCurrent(zv::testing::sandboxHome());
    }
    // The surface and run are new on each call, but doc, ctx and pl are the fixture's, so what the
    // cover stores in ctx remains until a test resets it.
    void draw()
    {
        reports::PreviewSurface s(pl);
        reports::ReportRun r{s, doc, ctx};
        reports::PrintHaisuiseiKagami(r);
    }
    // Finds the first operation whose whole text matches, or nullptr. The result refers to the
    // page as drawn, so look it up again after another BeginDoc.
    const PreviewOp *textOp(const QString &text) const
    {
        for (const PreviewOp *op : pl.Page(0).opsOf(PreviewOp::Text))
            if (op->text == text)
                return op;
        return nullptr;
    }
    std::vector<const PreviewOp *> images() const { return pl.Page(0).opsOf(PreviewOp::Image); }

    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
    platform::ScriptedDialogs dialogs;
    document::TLumivex doc;
    reports::ReportContext ctx;
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
};

// Which company block and which logo the cover draws.  Origin offsets -3 / -2 cm: the
// name box starts at 650 (3.5 cm) without a logo and at 800 (5 cm) with one.
TEST_F(KagamiTest, CompanyBlockAndLogo)
{
    const QString logoFile = folder.filePath(QStringLiteral("logo.png"));
    // The pixels are left unset because only the placement of the picture is checked.
    QImage(8, 8, QImage::Format_RGB32).save(logoFile);
    struct Case {
        const char *name;
        int plantXml; // 0 none, 1 with a picture, 2 without a picture
        const char *kankyouBetsu;
        bool logoPath;
        const char *company;
        int nameLeft;
        CanvasRect logo; // empty: none
    };
    // Without the offsets, the company file's logo is a 2 cm square at (2.5, 20), and the logo
    // from the settings path is 1.9 by 2.65 cm at (2.4, 20). The differing boxes show which of the
    // two was drawn.
    const CanvasRect plantLogo{550, 2200, 750, 2400};
    const CanvasRect fileLogo{540, 2200, 730, 2465};
    // A company file that is present and not switched off by "False" supplies both name and logo.
    // If it has no picture, the logo path is not used in its place: the name stays at 650 and no
    // image is drawn. In the other cases the design's own company appears, with the logo path if
    // one is set.
    const Case cases[] = {
        {"no file, no logo path", 0, "", false, "文書会社", 650, {}},
        {"no file, logo path", 0, "", true, "文書会社", 800, fileLogo},
        {"file with picture", 1, "", true, "工場会社", 800, plantLogo},
        {"file without picture", 2, "", true, "工場会社", 650, {}},
        {"file not to be used", 1, "False", true, "文書会社", 800, fileLogo},
        {"file not to be used, no logo path", 1, "False", false, "文書会社", 650, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder.filePath(QStringLiteral("PLANT.XML")));
        if (c.plantXml)
            writePlantXml(folder.path(), c.plantXml == 1 ? bitmapBase64() : QString());
        setReg("PlantKankyouBetsu", QString::fromUtf8(c.kankyouBetsu));
        setReg("KagamiLogoPath", c.logoPath ? logoFile : QString());
        // ctx outlives the cases; a logo kept from an earlier one would make the check at the end
        // of the loop meaningless.
        ctx.Glyph = QImage();
        pl.BeginDoc();
        draw();
        const PreviewOp *name = textOp(QString::fromUtf8(c.company));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->rect.left, c.nameLeft);
        const auto pics = images();
        if (c.logo.right == 0) {
            EXPECT_TRUE(pics.empty());
        } else {
            ASSERT_EQ(pics.size(), 1u);
            EXPECT_EQ(pics[0]->rect, c.logo);
        }
        // The file is read whatever the branch: its logo is kept.
        EXPECT_EQ(!ctx.Glyph.isNull(), c.plantXml == 1);
    }
    // A missing company file or logo path is a normal state and must not raise a message.
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(KagamiTest, TelephonePrefixOnlyBeforeANumber)
{
    // With no fax number the whole line has to go, prefix included, while the telephone line keeps
    // its own.
    doc.IComInfo.IFacsimile.clear();
    draw();
    EXPECT_NE(textOp(QStringLiteral("TEL　03-0000-0000")), nullptr);
    for (const PreviewOp *op : pl.Page(0).opsOf(PreviewOp::Text))
        EXPECT_FALSE(op->text.startsWith(QStringLiteral("FAX")));
}

// A company file that cannot be read: named in a message when the cover would use it,
// and the cover drawn from the design's details without a logo; ignored otherwise.
TEST_F(KagamiTest, BrokenCompanyFile)
{
    const QString logoFile = folder.filePath(QStringLiteral("logo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(logoFile);
    setReg("KagamiLogoPath", logoFile);
    for (const bool badPicture : {false, true}) {
        SCOPED_TRACE(badPicture);
        // Two ways to fail: XML that parses but whose picture cannot be loaded, and XML that
        // breaks off. Both must end in the same message and the same cover.
        if (badPicture)
            writePlantXml(folder.path(), QStringLiteral("bm90IGEgYml0bWFw"));
        else
            writePlantXml(folder.path(), QString(), true);
        // A fresh recorder for each pass, so the counts below start from zero.
        platform::ScriptedDialogs local;
        setReg("PlantKankyouBetsu", QString());
        pl.BeginDoc();
        ASSERT_NO_THROW(draw());
        ASSERT_EQ(local.calls().size(), 1);
        EXPECT_EQ(local.calls()[0].kind, QStringLiteral("error"));
        EXPECT_TRUE(local.calls()[0].text.contains(QStringLiteral("PLANT.XML")));
        ASSERT_NE(textOp(QStringLiteral("文書会社")), nullptr);
        EXPECT_EQ(textOp(QStringLiteral("文書会社"))->rect.left, 650);
        EXPECT_TRUE(images().empty());

        // Not used: no message, the cover as usual.
        setReg("PlantKankyouBetsu", QStringLiteral("False"));
        pl.BeginDoc();
        ASSERT_NO_THROW(draw());
        // The count is still the one message of the first drawing; the second added none, and its
        // single image is the logo from the settings path.
        EXPECT_EQ(local.calls().size(), 1);
        EXPECT_EQ(images().size(), 1u);
    }
}

// A logo file that is no picture: on either renderer the cover is drawn without a logo,
// with the name at 3.5 cm and one message naming the file.
TEST_F(KagamiTest, LogoFileThatIsNoPicture)
{
    const QString logoFile = folder.filePath(QStringLiteral("logo.bmp"));
    zv::testing::writeBytes(logoFile, QByteArrayLiteral("not a picture"));
    setReg("KagamiLogoPath", logoFile);
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        platform::ScriptedDialogs local;
        pl.BeginDoc();
        reports::PreviewSurface preview(pl);
        OwnPreviewStandIn standIn(pl);
        // Both surfaces write to the same document, but only the chosen one is drawn on. The cast
        // gives the two branches a common base type, which the conditional needs in order to bind
        // to one reference.
        reports::SheetSurface &s = own ? static_cast<reports::SheetSurface &>(standIn) : preview;
        reports::ReportRun r{s, doc, ctx};
        ASSERT_NO_THROW(reports::PrintHaisuiseiKagami(r));
        ASSERT_EQ(local.calls().size(), 1);
        EXPECT_EQ(local.calls()[0].kind, QStringLiteral("error"));
        EXPECT_TRUE(local.calls()[0].text.contains(logoFile));
        EXPECT_TRUE(images().empty());
        ASSERT_NE(textOp(QStringLiteral("文書会社")), nullptr);
        EXPECT_EQ(textOp(QStringLiteral("文書会社"))->rect.left, 650);
        // The rest of the cover follows the logo.
        EXPECT_NE(textOp(QStringLiteral("TEL　03-0000-0000")), nullptr);
    }
}

TEST_F(KagamiTest, SwitchesOfTheSettings)
{
    setReg("KagamiHoukokusya", QStringLiteral("True"));
    setReg("HaigouSetteisyo", QStringLiteral("True"));
    setReg("VerSionVisible", QStringLiteral("true"));
    setReg("SeirekiHyouki", QStringLiteral("1"));
    doc.Hiduke = platform::dateTimeOf(QDate(2024, 5, 8));
    // The program's own version.
    const QString savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.7"));
    draw();
    // The version is process-wide, so it is restored straight after drawing, before an ASSERT can
    // leave the test early.
    QCoreApplication::setApplicationVersion(savedVersion);
    EXPECT_NE(textOp(QStringLiteral("報告者")), nullptr);
    EXPECT_NE(textOp(QStringLiteral("混合物配合設定書")), nullptr);
    EXPECT_NE(textOp(QStringLiteral("2024年　５月")), nullptr);
    const PreviewOp *version = textOp(QStringLiteral("Ver.2.1.0.7"));
    ASSERT_NE(version, nullptr);
    // 0.05 cm below the frame, reaching 0.1 cm right of it.
    EXPECT_EQ(version->rect.top, 2795);
    // The frame ends at 16.9 cm across and 25.9 cm down, so the right edge is (16.9 + 0.1 + 3) ×
    // 100 = 2000 and the top (25.9 + 0.05 + 2) × 100 = 2795.
    EXPECT_EQ(version->rect.right, 2000);

    // Absent switches: no reporter box, the design title, no date, no version.
    setReg("KagamiHoukokusya", QString());
    setReg("HaigouSetteisyo", QString());
    setReg("VerSionVisible", QString());
    setReg("SeirekiHyouki", QString());
    pl.BeginDoc();
    draw();
    EXPECT_EQ(textOp(QStringLiteral("報告者")), nullptr);
    EXPECT_NE(textOp(QStringLiteral("混合物配合設計書")), nullptr);
}

// On the own preview: pens 10, 5 and 3, always the design title, both logos in the
// 1.5 cm square (3, 20.5)-(4.5, 22), whole-point sizes.
TEST_F(KagamiTest, OnTheOwnPreview)
{
    // Switched on to show that this renderer ignores it; on the ordinary preview the same setting
    // changes the title to 混合物配合設定書.
    setReg("HaigouSetteisyo", QStringLiteral("True"));
    const QString logoFile = folder.filePath(QStringLiteral("logo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(logoFile);
    setReg("KagamiLogoPath", logoFile);
    const CanvasRect square{600, 2250, 750, 2400}; // origin offsets -3 / -2 cm
    for (const bool plant : {false, true}) {
        SCOPED_TRACE(plant);
        QFile::remove(folder.filePath(QStringLiteral("PLANT.XML")));
        if (plant)
            writePlantXml(folder.path(), bitmapBase64());
        pl.BeginDoc();
        OwnPreviewStandIn s(pl);
        reports::ReportRun r{s, doc, ctx};
        reports::PrintHaisuiseiKagami(r);
        EXPECT_NE(textOp(QStringLiteral("混合物配合設計書")), nullptr);
        const auto pics = images();
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0]->rect, square);
        std::set<int> pens;
        for (const PreviewOp *op : pl.Page(0).opsOf(PreviewOp::Line))
            pens.insert(op->pen.width);
        EXPECT_EQ(pens, (std::set<int>{10, 5, 3}));
        // Font sizes are in page units of 254 to the inch, so × 72 / 254 converts them to points,
        // which must come out whole.
        for (const PreviewOp *op : pl.Page(0).opsOf(PreviewOp::Text))
            EXPECT_DOUBLE_EQ(op->font.pixelSize * 72.0 / 254.0, std::round(op->font.pixelSize * 72.0 / 254.0))
                << op->text.toStdString();
    }
}

TEST(FlowChart, PassingsTheCantabroStepAndTheTestList)
{
    struct Case {
        bool m236, teion, f12, f13;
        QStringList extra;
    };
    const Case cases[] = {
        {true, true, true, true, {"・ホイールトラッキング試験", "・ラベリング試験"}},
        {false, false, true, false, {"・ホイールトラッキング試験"}},
        {true, false, false, true, {"・ラベリング試験"}},
        {true, true, false, false, {}},
    };
    for (const Case &c : cases) {
        document::TLumivex doc;
        // Any text here turns the passings on; the figures printed come from GoseiRyudo, where 12
        // + 2g gives 12, 14 and 16 for the three gradations.
        doc.M236mm = c.m236 ? QStringLiteral("15") : QString();
        doc.Teion = c.teion;
        for (int g = 0; g < 3; ++g)
            doc.IHaigosekkei.GoseiRyudo[g][11] = QString::number(12 + 2 * g);
        reports::ReportContext ctx;
        // Entry 12 adds the wheel tracking line and entry 13 the ravelling line.
        ctx.PrintCheck[12] = c.f12;
        ctx.PrintCheck[13] = c.f13;
        platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
        pl.BeginDoc();
        pl.SetPrintMargins(-1, -1);
        reports::PreviewSurface s(pl);
        reports::ReportRun r{s, doc, ctx};
        reports::PrintHaisuiseiChart(r);
        const QStringList texts = pl.Page(0).texts();
        EXPECT_EQ(texts.contains(QStringLiteral("(12%,14%,16%)")), c.m236);
        // The texts are joined so that the step is found even as part of a longer text. It depends
        // on Teion, whereas the entry in the test list is printed in every case.
        EXPECT_EQ(texts.join(QString()).contains(QStringLiteral("低温カンタブロ試験実施")), c.teion);
        EXPECT_TRUE(texts.contains(QStringLiteral("・低温カンタブロ試験")));
        // The extra lines follow the permeability line, 0.4 cm each.
        for (int i = 0; i < c.extra.size(); ++i)
            for (const PreviewOp *op : pl.Page(0).opsOf(PreviewOp::Text)) {
                // The first extra line stands at 1 cm of margin plus 12.9 cm, or 1390, and a
                // second at 1430. When only the ravelling test is chosen it moves up to 1390 and
                // leaves no gap.
                if (op->text == c.extra[i]) {
                    EXPECT_NEAR(op->rect.top, 100 + 1290 + 40 * i, 1);
                }
            }
        // The position check passes silently when a line is missing, so this count is what catches
        // an absent or unwanted one.
        int extras = 0;
        for (const QString &t : {QStringLiteral("・ホイールトラッキング試験"), QStringLiteral("・ラベリング試験")})
            extras += texts.contains(t) ? 1 : 0;
        EXPECT_EQ(extras, c.extra.size());
        // The pen width and font size the chart leaves set on the document are checked as well,
        // since later drawing would start from them.
        EXPECT_EQ(pl.PenWidth(), 3);
        EXPECT_DOUBLE_EQ(pl.GetFontSize(), 8.0);
    }
}

} // namespace
