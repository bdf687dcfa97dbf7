#pragma once

#include "platform/datetime.h"
#include "reports/reportcontext.h"

#include <QImage>
#include <QString>

// The cover sheet (鑑) of the report and the company file "PLANT.XML" of the data folder.
namespace zv::reports {

// The company block of the cover.
struct CompanyBlock {
    QString name;
    QString office;
    QString address1;
    QString address2;
    QString phone;
    QString fax;
};

// DataPath + "PLANT.XML".
QString plantXmlPath();
// True when "PLANT.XML" exists and the setting "PlantKankyouBetsu" is not "False": the
// cover then takes its company block from the file.
bool CheckPlantXml();
// Reads "PLANT.XML" when it exists: the six texts of 会社名, 事業所名, 住所1, 住所2, 電話
// and FAX, and the logo of 画像 (a bitmap file in Base64 text) into Glyph (no image for
// an empty 画像).  Nothing happens without the file.  Throws platform::Error naming the
// file when it cannot be parsed or 画像 is not a bitmap; Glyph is then left as it was.
void ReadPlantXml(CompanyBlock &company, QImage &Glyph);

// The cover's date text by the settings "SeirekiHyouki" ("0" era, "1" western, "2"
// both; anything else no date), "KagamiMonthHide" and "HaisuiseiKagamiTsukiHiniti".
// The era is the one in force on the date, on both renderers: a fixed "平成" with the
// year counted from 1989 would name the wrong era for a date from May 2019 on.  Empty
// when no date is printed.
QString KagamiDateText(platform::DateTime Hiduke);

// Draws the cover on the current page at fixed places: title, mixture name and target
// voids, the date, the company block with its logo, the reporter box and the version
// line as the settings ask.  A "PLANT.XML" that cannot be read is reported by name when
// the cover would use it, and the cover is then drawn from the design's company details
// without a logo; likewise a logo file ("KagamiLogoPath") that is no picture is
// reported and left out.  Neither ends the report.
void PrintHaisuiseiKagami(ReportRun &r);

} // namespace zv::reports
