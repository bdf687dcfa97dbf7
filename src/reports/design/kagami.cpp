/*
 * Draws a report's cover at fixed centimetre positions, taking its texts from the PLANT.XML
 * company file, the design document and the user settings. PrintHaisuiseiKagami drives the rest:
 * it asks CheckPlantXml whether the file applies, lets ReadPlantXml fill a local company block and
 * the logo held in the run context, and only then draws. Font and pen are state of the surface, so
 * a drawing call depends on the setters before it. KagamiDateText only builds a string and touches
 * no surface.
 */
#include "reports/design/kagami.h"

#include "document/datapath.h"
#include "document/lumivex.h"
#include "platform/datafiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/xmldocument.h"
#include "reports/pens.h"
#include "reports/sheetsurface.h"
#include "support/fullwidth.h"
#include "support/textvalues.h"
#include "support/usersettings.h"
#include "support/xmlchildren.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace zv::reports {

namespace {

// Settings are handled as text and compared exactly, case included: KagamiMonthHide and
// VerSionVisible are matched with "true", the other switches with "True" or "False".
QString reg(const char *name)
{
    return support::ReadRegString(QString::fromLatin1(name));
}

// Drops the fraction towards zero after widening to double: 1.239 gives 123 and -1.239 gives -123.
// A float just under its decimal value loses a unit, so 0.29f gives 28.
int trunc100(float offset)
{
    return static_cast<int>(std::trunc(static_cast<double>(offset) * 100));
}

// Where a logo is stretched: the own preview takes the 1.5 cm square at (3, 20.5) for
// either logo; the preview component takes a device rectangle of its own for each,
// given in 0.1 mm from the report origin.
platform::CanvasRect logoRect(SheetSurface &pl, const platform::CanvasRect &fromOrigin)
{
    // The offsets are taken off both edges, so the rectangle moves but keeps its size: an x offset
    // of 0.5 turns left 250 and right 450 into 200 and 400.
    const int mx = trunc100(pl.originOffsetX());
    const int my = trunc100(pl.originOffsetY());
    const platform::CanvasRect preview{fromOrigin.left - mx, fromOrigin.top - my, fromOrigin.right - mx,
                                       fromOrigin.bottom - my};
    return pl.perRenderer(preview, pl.deviceRect(3, 20.5, 4.5, 22));
}

} // namespace

QString plantXmlPath()
{
    return platform::resolveDataFile(document::DataPath, QStringLiteral("PLANT"), QStringLiteral(".XML"));
}

bool CheckPlantXml()
{
    // Any text other than the exact "False" counts as yes, an empty one included.
    return QFileInfo::exists(plantXmlPath()) && reg("PlantKankyouBetsu") != QLatin1String("False");
}

void ReadPlantXml(CompanyBlock &company, QImage &Glyph)
{
    const QString path = plantXmlPath();
    // Both arguments keep what they held, so a logo already in Glyph stays there when the file is
    // missing.
    if (!QFileInfo::exists(path))
        return;
    const QString shown = QFileInfo(path).fileName();
    platform::XmlDocument xml;
    try {
        xml = platform::XmlDocument::load(path);
    } catch (const platform::Error &e) {
        throw platform::Error(QStringLiteral("「%1」を読み込めません。\n%2").arg(shown, e.message()));
    }
    const QDomElement root = xml.documentElement();
    // Everything is collected in locals and handed over only once the picture has been decoded, so
    // a throw leaves company unchanged as well as Glyph.
    CompanyBlock read;
    read.name = support::GetChildText(root, QStringLiteral("会社名"));
    read.office = support::GetChildText(root, QStringLiteral("事業所名"));
    read.address1 = support::GetChildText(root, QStringLiteral("住所1"));
    read.address2 = support::GetChildText(root, QStringLiteral("住所2"));
    read.phone = support::GetChildText(root, QStringLiteral("電話"));
    read.fax = support::GetChildText(root, QStringLiteral("FAX"));
    // The picture's text may be broken into lines; characters outside the Base64
    // alphabet are skipped.
    const QString text = support::GetChildText(root, QStringLiteral("画像"));
    QImage logo;
    // Text of blanks alone counts as no picture. The null logo is still assigned below and so
    // clears a picture from an earlier read.
    if (!text.trimmed().isEmpty()) {
        const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
        if (!logo.loadFromData(bytes, "BMP") || logo.isNull())
            throw platform::Error(QStringLiteral("「%1」の画像を読み込めません。").arg(shown));
    }
    company = read;
    Glyph = logo;
}

QString KagamiDateText(platform::DateTime Hiduke)
{
    const QString style = reg("SeirekiHyouki");
    if (style != QLatin1String("0") && style != QLatin1String("1") && style != QLatin1String("2"))
        return {};
    const QString Y = platform::formatDate(QStringLiteral("yyyy"), Hiduke);
    const QString G = platform::formatDate(QStringLiteral("ggge"), Hiduke);
    const QString M = reg("KagamiMonthHide") == QLatin1String("true")
                          ? QString()
                          : platform::formatDate(QStringLiteral("mmmm"), Hiduke);
    const QString D = platform::formatDate(QStringLiteral("dd"), Hiduke);
    if (Y.isEmpty())
        return {};
    // The day needs the month: with KagamiMonthHide on, M is empty and the day setting has no
    // effect.
    const bool dayWanted = reg("HaisuiseiKagamiTsukiHiniti") == QLatin1String("True") && !M.isEmpty();
    auto Z = [](const QString &t) { return support::HanToZen(t); };
    const QString gap = QStringLiteral("　");
    if (style == QLatin1String("2")) {
        if (M.isEmpty())
            return Y + QStringLiteral("年(") + G + QStringLiteral("年度)");
        // This text comes whole from DateToWarekiStr; the parts formatted above are not used in
        // it.
        if (dayWanted)
            return support::DateToWarekiStr(Hiduke);
        return Y + QStringLiteral("年(") + G + QStringLiteral("年)") + gap + Z(M);
    }
    // The suffix follows the month: with style "1" and the month hidden, a date in 2024 gives
    // "2024年度", otherwise the text begins "2024年".
    const QString year = style == QLatin1String("1") ? Y : G;
    if (M.isEmpty())
        return year + QStringLiteral("年度");
    if (dayWanted)
        return year + QStringLiteral("年") + gap + Z(M) + gap + Z(D) + QStringLiteral("日");
    return year + QStringLiteral("年") + gap + Z(M);
}

void PrintHaisuiseiKagami(ReportRun &r)
{
    SheetSurface &pl = r.PL;
    const document::TLumivex &doc = r.Doc;

    // The company file is read at every cover; whether its faults matter depends on
    // whether the cover uses it.
    CompanyBlock company;
    const bool plantBranch = CheckPlantXml();
    bool plantUsable = true;
    try {
        // Glyph belongs to the run, so a successful read replaces it even when the cover goes on
        // to use the design's own company details.
        ReadPlantXml(company, r.Ctx.Glyph);
    } catch (const platform::Error &e) {
        plantUsable = false;
        company = {};
        if (plantBranch)
            platform::showError(e.message());
    }

    pl.setFontName(r.Ctx.Fontmei);
    pl.setFontSize(17);
    pl.setPenWidth(pens::Frame);
    pl.rect(0, 0, 16.9, 25.9);

    pl.setFontSize(10);
    if (reg("KagamiHoukokusya") == QLatin1String("True")) {
        // The two frames share three edges and differ only at the top, which leaves a 0.5 cm band
        // for the caption above a box 2 cm high.
        pl.rect(14.9, 23.4, 16.9, 25.9);
        pl.rect(14.9, 23.9, 16.9, 25.9);
        pl.text(QStringLiteral("報告者"), Align::Centre, 14.9, 23.4, 16.9, 23.9);
    }

    pl.setFontSize(17);
    pl.setPenWidth(pens::Divider);
    pl.rect(3, 3.7, 13.9, 7);
    pl.text(QStringLiteral("排水性アスファルト"), Align::SpreadInMargin, 3, 3.7, 13.9, 5.35);
    // Only the preview component's cover may be titled a setting instead of a design.
    const bool setteisyo = pl.perRenderer(reg("HaigouSetteisyo") == QLatin1String("True"), false);
    pl.text(setteisyo ? QStringLiteral("混合物配合設定書") : QStringLiteral("混合物配合設計書"), Align::SpreadInMargin,
            3, 5.35, 13.9, 7);

    pl.setPenWidth(pens::Grid);
    pl.line(7.4, 10, 13.9, 10);
    pl.line(7.4, 11, 13.9, 11);

    pl.setFontSize(11);
    pl.text(QStringLiteral("混合物名："), Align::Spread, 3, 9, 6.3, 10);
    pl.text(QStringLiteral("目標空隙率："), Align::Spread, 3, 10, 6.3, 11);
    fitText(pl, doc.PrintName, {7.4, 9, 13.9, 10}, Align::Spread, 11, 6.5);
    fitText(pl, doc.MKugeki + QStringLiteral(" ％"), {7.4, 10, 13.9, 11}, Align::Centre, 11, 6.5);

    // The company block and its logo.
    pl.setFontSize(15);
    // The name starts at 3.5 without a logo and moves to 5 with one, clear of a logo whose right
    // edge lies at 4.5.
    double nameLeft = 3.5;
    if (plantBranch && plantUsable) {
        if (!r.Ctx.Glyph.isNull()) {
            pl.drawImage(logoRect(pl, {250, 2000, 450, 2200}), r.Ctx.Glyph);
            nameLeft = 5;
        }
    } else {
        const document::TICompInfo &info = doc.IComInfo;
        // Replaces the whole block, so texts read from a company file that the setting switches
        // off are dropped here.
        company = {info.ICompName, info.IJigyosyo, info.IAdress1, info.IAdress2, info.IPhone, info.IFacsimile};
        const QString logo = reg("KagamiLogoPath");
        // A company file that the cover would have used but could not read leaves it
        // without any logo.
        const bool fallback = plantBranch && !plantUsable;
        // An empty path, a missing file or a folder leaves the logo out without a message; only a
        // file that fails to draw is reported.
        if (!fallback && !logo.isEmpty() && QFileInfo(logo).isFile()) {
            // A logo file that is no picture costs the cover its logo, not the report.
            try {
                pl.drawPictureFile(logoRect(pl, {240, 2000, 430, 2265}), logo);
                // Set after the drawing call, so a logo that throws leaves the name at its place
                // without a logo.
                nameLeft = 5;
            } catch (const platform::Error &e) {
                platform::showError(e.message());
            }
        }
    }
    pl.text(company.name, Align::Spread, nameLeft, 21, 13.5, 22);
    pl.setFontSize(11);
    pl.text(company.office, Align::Centre, 1.5, 22, 15.5, 22.5);
    pl.text(company.address1, Align::Centre, 1.5, 22.5, 15.5, 23);
    pl.text(company.address2, Align::Centre, 1.5, 23, 15.5, 23.5);
    // The "TEL" prefix is tied to the number, so a missing phone leaves the row blank; the fax row
    // works the same way.
    pl.text(company.phone.isEmpty() ? QString() : QStringLiteral("TEL　") + company.phone, Align::Centre, 1.5, 23.5,
            15.5, 24);
    pl.text(company.fax.isEmpty() ? QString() : QStringLiteral("FAX　") + company.fax, Align::Centre, 1.5, 24, 15.5,
            24.5);

    if (reg("VerSionVisible") == QLatin1String("true"))
        pl.text(QStringLiteral("Ver.") +
                    support::GetVerInfoValue(QCoreApplication::applicationFilePath(), QStringLiteral("FileVersion")),
                Align::Centre, 13.5, 25.95, 17, 26.45);

    pl.setFontSize(15);
    // A date value of 0 means that no date is set. Any exception while formatting also ends in an
    // empty text, so the cover is still completed.
    if (doc.Hiduke != 0) {
        QString date;
        try {
            date = KagamiDateText(doc.Hiduke);
        } catch (...) {
            date.clear();
        }
        pl.text(date, Align::Centre, 1.5, 15, 15.5, 16);
    }
}

} // namespace zv::reports
