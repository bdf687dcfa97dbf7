#include "document/asfalt.h"
#include "document/datapath.h"
#include "document/lumivex.h"
#include "harness/gridtyping.h"
#include "harness/testenv.h"
#include "mainwindow/forms/porousmainform.h"
#include "mainwindow/forms/programforms.h"
#include "mainwindow/wizardsteps.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "platform/numberformat.h"
#include "support/usersettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Every step of the wizard, and every laboratory sheet its steps open, shown and passed
// with "次へ" without typing anything, on designs as older versions of the program wrote
// them: the saved design holds every field as it was.
namespace {

namespace mr = zv::platform::modalresult;
using zv::document::TImrsData;
using zv::document::TLumivex;
using zv::mainwindow::forms::TfPorousMain;
using zv::platform::forms::ScriptedModals;

const QString kDesign = QStringLiteral("排水性13-試験練り");

// The leaf fields of a design file: element path (with the position among siblings of
// the same name where there are several) → text.
using Fields = std::map<QString, QString>;

Fields fieldsOf(const QByteArray &bytes)
{
    Fields fields;
    QXmlStreamReader xml(bytes);
    QStringList path;
    QList<std::map<QString, int>> seen{{}};
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            const int n = seen.last()[name]++;
            path.append(n ? QStringLiteral("%1[%2]").arg(name).arg(n) : name);
            seen.append(std::map<QString, int>());
            for (const auto &a : xml.attributes())
                fields[path.join(QLatin1Char('/')) + QLatin1Char('@') + a.name().toString()] = a.value().toString();
            text.clear();
            break;
        }
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            if (seen.last().empty())
                fields[path.join(QLatin1Char('/'))] = text;
            text.clear();
            seen.removeLast();
            path.removeLast();
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return fields;
}

// The text with full-width digits, signs and points as their half-width forms and the
// blanks around it dropped: a number of an older file as this version writes it.
QString halfWidth(const QString &v)
{
    QString out;
    for (QChar c : v.trimmed()) {
        const char16_t u = c.unicode();
        out += u >= 0xFF01 && u <= 0xFF5E ? QChar(char16_t(u - 0xFEE0)) : c;
    }
    return out;
}

// Whether `comma` is `plain` written with thousands commas that can mean nothing else: a
// decimal point after the last group ("1,009.50" is 1009.50; "2,650" may be a decimal
// comma and is not taken for 2650).
bool sameWithThousandsCommas(const QString &comma, const QString &plain)
{
    using zv::platform::StoredCommas;
    const qsizetype last = comma.lastIndexOf(QLatin1Char(','));
    if (last < 0 || comma.indexOf(QLatin1Char('.'), last) < 0)
        return false;
    const auto a = zv::platform::StoredNumberValue(comma, StoredCommas::Thousands);
    const auto b = zv::platform::StoredNumberValue(plain, StoredCommas::Refused);
    return a && b && *a == *b;
}

// The leaf name of a field path, without its position.
QString leafOf(const QString &path)
{
    return path.section(QLatin1Char('/'), -1).section(QLatin1Char('['), 0, 0);
}

// The fields a sheet or step fills where the design held nothing, as the forms do: the
// design's binder content on the Marshall pages and the second permeability sheet, the
// theoretical density of the second permeability sheet's specimens and of a density
// page, a binder content the density sheet proposes, the test temperature "60±1".
bool mayBeFilled(const QString &path)
{
    static const QList<QRegularExpression> filled = {
        QRegularExpression(QStringLiteral("/マーシャル試験/試験結果/[^/]+/アス量$")),
        QRegularExpression(QStringLiteral("/透水試験2/バインダ量$")),
        QRegularExpression(QStringLiteral("/透水試験2/データ\\d+/理論密度$")),
        QRegularExpression(QStringLiteral("/密度試験/[^/]+/データ\\d+/(アス量|理論最大密度)$")),
        QRegularExpression(QStringLiteral("/試験温度$")),
    };
    for (const QRegularExpression &re : filled)
        if (re.match(path).hasMatch())
            return true;
    return false;
}

// The theoretical densities the density sheet and step 10 work out again when shown:
// the same value at the three decimals they show counts as kept.
bool sameTheoreticalDensity(const QString &path, const QString &before, const QString &after)
{
    const QString leaf = leafOf(path);
    if (leaf != QStringLiteral("理論最大密度") && leaf != QStringLiteral("設計アス理論最大密度"))
        return false;
    const auto a = zv::platform::StoredNumberValue(before);
    const auto b = zv::platform::StoredNumberValue(after);
    return a && b && QString::number(*a, 'f', 3) == QString::number(*b, 'f', 3);
}

// What differs between two designs' fields: every field of `before` with a text that
// `after` holds otherwise.  A number written with full-width digits in an older file and
// written again half-width counts as the same, and so does one whose thousands commas
// can mean nothing else (sameWithThousandsCommas); a word, a unit or an ambiguous comma
// dropped does not ("約1000" and "1000", "2,650" and "2650", "No.5" and "0.5" differ).
// A field that was empty may be filled only where mayBeFilled says; the fields named in
// `workedOutAgain` may change.
QStringList differences(const Fields &before, const Fields &after, const QStringList &workedOutAgain = {})
{
    QStringList out;
    for (const auto &[path, value] : before) {
        const auto it = after.find(path);
        const QString now = it == after.end() ? QStringLiteral("(none)") : it->second;
        if (now == value || halfWidth(now) == halfWidth(value) || sameWithThousandsCommas(halfWidth(value), now))
            continue;
        if (value.isEmpty() && mayBeFilled(path))
            continue;
        if (sameTheoreticalDensity(path, value, now) || workedOutAgain.contains(leafOf(path)))
            continue;
        out << QStringLiteral("%1: \"%2\" → \"%3\"").arg(path, value, now);
    }
    return out;
}

// ---- Designs as older versions wrote them ----------------------------------------------

// The lines of a design file (UTF-16 with its byte-order mark, lines ended by CR LF), and
// the file of such lines.
QStringList designLines(const QByteArray &bytes)
{
    QStringDecoder decode(QStringDecoder::Utf16LE);
    return QString(decode(bytes.mid(2))).split(QStringLiteral("\r\n"));
}

QByteArray designBytes(const QStringList &lines)
{
    const QString text = lines.join(QStringLiteral("\r\n"));
    QByteArray out("\xff\xfe", 2);
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return out;
}

// The design file's text, rewritten line by line: each leaf element "<name>text</name>"
// whose name is in `names` (all leaves under 配合データ when `names` is empty) and whose
// text is not empty gets `change(text)`.  With `wholeFile` the leaves of the whole file
// (a master file) are rewritten.
QByteArray rewriteLeaves(const QByteArray &bytes, const QStringList &names,
                         const std::function<QString(const QString &)> &change, bool wholeFile = false)
{
    QStringList lines = designLines(bytes);
    bool inRecord = wholeFile;
    for (QString &line : lines) {
        const QString t = line.trimmed();
        if (t == QStringLiteral("<配合データ>"))
            inRecord = true;
        else if (t == QStringLiteral("</配合データ>"))
            inRecord = wholeFile;
        if (!inRecord || !t.startsWith(QLatin1Char('<')) || t.startsWith(QStringLiteral("</")))
            continue;
        const qsizetype close = t.indexOf(QLatin1Char('>'));
        const qsizetype end = t.lastIndexOf(QStringLiteral("</"));
        if (close < 0 || end <= close)
            continue;
        const QString name = t.mid(1, close - 1);
        const QString value = t.mid(close + 1, end - close - 1);
        if (value.isEmpty() || (!names.isEmpty() && !names.contains(name)))
            continue;
        const QString changed = change(value);
        if (changed == value)
            continue;
        const qsizetype indent = line.indexOf(QLatin1Char('<'));
        line = line.left(indent) + QLatin1Char('<') + name + QLatin1Char('>') + changed + QStringLiteral("</") + name +
               QLatin1Char('>');
    }
    return designBytes(lines);
}

bool isPlainNumber(const QString &v)
{
    bool ok = false;
    v.toDouble(&ok);
    return ok;
}

// The measured masses of every laboratory sheet, and the lengths and flows measured.
const QStringList kMasses = {
    QStringLiteral("空中重量"),         QStringLiteral("受け皿質量"), QStringLiteral("受け皿と試料質量"),
    QStringLiteral("試験後バット質量"), QStringLiteral("空中質量"),   QStringLiteral("試験後空中質量"),
};
// (The Cantabro sheet's diameters are the density test's, which holds them in the column of
// the mass in water: they stay plain.)
const QStringList kLengths = {QStringLiteral("平均厚"), QStringLiteral("高さ"), QStringLiteral("平均直径")};

QString withUnit(const QString &v, const QString &unit)
{
    return isPlainNumber(v) ? v + unit : v;
}

QString withThousands(const QString &v)
{
    if (!isPlainNumber(v) || v.toDouble() < 1000)
        return v;
    const qsizetype point = v.indexOf(QLatin1Char('.'));
    const qsizetype intEnd = point < 0 ? v.size() : point;
    return v.left(intEnd - 3) + QLatin1Char(',') + v.mid(intEnd - 3);
}

QString fullWidth(const QString &v)
{
    if (!isPlainNumber(v))
        return v;
    QString out;
    for (QChar c : v) {
        if (c.isDigit())
            out += QChar(0xFF10 + c.digitValue());
        else if (c == QLatin1Char('.'))
            out += QChar(0xFF0E);
        else if (c == QLatin1Char('-'))
            out += QChar(0xFF0D);
        else
            out += c;
    }
    return out;
}

QString num(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// Pages typed by weighing in water: surface-dry mass = mass in air + 0.3 g, mass in water
// = surface-dry mass − volume, so volume and density stay what they were.
void weighedInWater(TImrsData &d)
{
    for (int j = 0; j < zv::document::SpecimenCount; ++j) {
        if (d.KuChu[j].isEmpty() || d.Yoseki[j].isEmpty())
            continue;
        const double dry = d.KuChu[j].toDouble() + 0.3;
        d.Hyokan[j] = num(dry, 1);
        d.SuiChu[j] = num(dry - d.Yoseki[j].toDouble(), 1);
    }
}

// Every Marshall page and every density page of the design, and every Cantabro page.
void eachDensityAndMarshallPage(TLumivex &doc, const std::function<void(TImrsData &)> &change)
{
    for (TImrsData &d : doc.IHaigosekkei.Mrs_Data)
        change(d);
    for (auto &trial : doc.IHaigosekkei.MitudoSiken_Data)
        for (TImrsData &d : trial)
            change(d);
}

void eachCantabroPage(TLumivex &doc, const std::function<void(zv::document::TIKantaburoSikenData &)> &change)
{
    for (auto &test : doc.IHaigosekkei.KantaburoSiken)
        for (auto &page : test.SikenData)
            change(page);
}

struct OlderDesign {
    const char *id; // the test's name
    const char *name;
    std::function<void(const QString &file)> write;
    // Fields (by their element names) that the design as written lets the program work
    // out otherwise: a theoretical density of a binder whose density changed.
    QStringList workedOutAgain = {};
};

void rewriteFile(const QString &file, const QStringList &names, const std::function<QString(const QString &)> &change,
                 bool wholeFile = false)
{
    ASSERT_TRUE(zv::testing::writeBytes(file, rewriteLeaves(zv::testing::readBytes(file), names, change, wholeFile)));
}

// A master file of the data folder the design file is in.
QString besideDesign(const QString &designFile, const QString &name)
{
    return QFileInfo(designFile).dir().filePath(name);
}

void changeDesign(const std::function<void(TLumivex &)> &change)
{
    TLumivex doc = TLumivex::Opened(kDesign);
    change(doc);
    doc.PutData(kDesign);
}

const OlderDesign kOlderDesigns[] = {
    {"AsSaved", "as this version saves it", [](const QString &) {}},
    {"UnitsAfterNumbers", "units after numbers",
     [](const QString &file) {
         rewriteFile(file, kMasses, [](const QString &v) { return withUnit(v, QStringLiteral(" g")); });
         rewriteFile(file, kLengths, [](const QString &v) { return withUnit(v, QStringLiteral(" cm")); });
         rewriteFile(file,
                     {QStringLiteral("設計アス量"), QStringLiteral("改質剤混入率"), QStringLiteral("アス量"),
                      QStringLiteral("バインダ量")},
                     [](const QString &v) { return withUnit(v, QStringLiteral(" %")); });
     }},
    {"ThousandsCommas", "thousands commas", [](const QString &file) { rewriteFile(file, {}, withThousands); }},
    {"FullWidthDigits", "full-width digits", [](const QString &file) { rewriteFile(file, {}, fullWidth); }},
    {"CaliperOffWeighedInWater", "caliper off, pages weighed in water",
     [](const QString &) {
         changeDesign([](TLumivex &doc) {
             doc.IHaigosekkei.Mrs_Nogisu = false;
             eachDensityAndMarshallPage(doc, weighedInWater);
             // The Cantabro tests take those specimens: their volumes, and no diameter.
             eachCantabroPage(doc, [](auto &page) {
                 for (QString &diameter : page.Chokkei)
                     diameter.clear();
             });
         });
     }},
    {"PlantPagesWeighedInWater", "plant pages weighed in water, caliper on",
     [](const QString &) {
         changeDesign([](TLumivex &doc) {
             weighedInWater(doc.IHaigosekkei.Mrs_Data[5]);
             weighedInWater(doc.IHaigosekkei.Mrs_Data[6]);
         });
     }},
    {"MeansWithoutReadings", "means without readings",
     [](const QString &) {
         changeDesign([](TLumivex &doc) {
             for (TImrsData &d : doc.IHaigosekkei.Mrs_Data)
                 for (int j = 0; j < zv::document::SpecimenCount; ++j) {
                     d.Rikikei[j].clear();
                     d.Anteido[j].clear();
                     d.Fllow[j].clear();
                 }
         });
     }},
    // Void ratios stored otherwise than this program rounds them (an older version's
    // rounding, a value corrected by hand): 0.1 apart on every density and Marshall page.
    {"VoidsRoundedOtherwise", "void ratios rounded otherwise",
     [](const QString &) {
         changeDesign([](TLumivex &doc) {
             const auto shift = [](QString &v, double by) {
                 if (isPlainNumber(v))
                     v = num(v.toDouble() + by, 1);
             };
             const auto page = [&shift](TImrsData &d) {
                 shift(d.KugekiRitsu, 0.1);
                 shift(d.KangekiRitsu, -0.1);
                 shift(d.Howado, 0.1);
             };
             eachDensityAndMarshallPage(doc, page);
             // The Cantabro tests take the density tests' void ratios.
             eachCantabroPage(doc, [&shift](auto &p) { shift(p.Kugekiritu, 0.1); });
         });
     }},
    // Theoretical densities stored with four decimals, as an older version wrote them.
    {"TheoryAtFourDecimals", "theoretical densities at four decimals",
     [](const QString &) {
         changeDesign([](TLumivex &doc) {
             for (auto &trial : doc.IHaigosekkei.MitudoSiken_Data)
                 for (TImrsData &d : trial)
                     if (isPlainNumber(d.RironMitsudo))
                         d.RironMitsudo += QStringLiteral("4");
             for (QString &v : doc.IHaigosekkei.RironSaidaiMitsudo)
                 if (isPlainNumber(v))
                     v += QStringLiteral("4");
         });
     }},
    // The plant's proving ring recalibrated and the binder's density measured again after
    // the tests: the stored stabilities and asphalt volume ratios are those of the ring
    // and the density the tests were made with.
    {"FactorsChangedAfterTheTests",
     "plant factor and binder density changed after the tests",
     [](const QString &file) {
         const auto factor = [](const QString &) { return QStringLiteral("0.0325"); };
         const auto density = [](const QString &v) { return isPlainNumber(v) ? num(v.toDouble() + 0.02, 3) : v; };
         rewriteFile(besideDesign(file, QStringLiteral("第一プラント.K03")), {QStringLiteral("力計係数")}, factor,
                     true);
         rewriteFile(besideDesign(file, QStringLiteral("高粘度改質アスファルトH型.Z01")), {QStringLiteral("密度")},
                     density, true);
         changeDesign([&](TLumivex &doc) {
             doc.Plant.Rikikei = factor(doc.Plant.Rikikei);
             const auto &names = zv::document::TAsfalt::itemNames();
             const auto item =
                 std::size_t(std::find(names.begin(), names.end(), QStringLiteral("密度")) - names.begin());
             for (auto &column : doc.Asfalt.Shikenchi)
                 column[item] = density(column[item]);
         });
     },
     // The theoretical densities are worked out again from the binder's density when the
     // density and Cantabro sheets and step 10 are shown.
     {QStringLiteral("理論最大密度"), QStringLiteral("理論密度"), QStringLiteral("設計アス理論最大密度")}},
    {"APageWithoutALoss", "a page without a loss",
     [](const QString &file) {
         // The middle binder content of every Cantabro test and every drain-down test
         // has its specimens' after-test masses, losses and mean loss left out.
         QStringList lines = designLines(zv::testing::readBytes(file));
         QString page;
         for (QString &line : lines) {
             const QString t = line.trimmed();
             // Its chart marker keeps its binder content and reads 0, as older versions
             // wrote a page without a result.
             if (t.startsWith(QStringLiteral("<グラフ座標Y2>")))
                 line = line.left(line.indexOf(QLatin1Char('<'))) + QStringLiteral("<グラフ座標Y2>0</グラフ座標Y2>");
             if (t == QStringLiteral("<データ2>"))
                 page = t;
             else if (t == QStringLiteral("</データ2>"))
                 page.clear();
             if (page.isEmpty())
                 continue;
             for (const char *name : {"試験後空中質量", "損失量", "試験後バット質量", "残留試料質量", "ダレ量"}) {
                 const QString open = QLatin1Char('<') + QString::fromUtf8(name) + QLatin1Char('>');
                 if (t.startsWith(open))
                     line = line.left(line.indexOf(QLatin1Char('<'))) + open + QStringLiteral("</") +
                            QString::fromUtf8(name) + QLatin1Char('>');
             }
         }
         ASSERT_TRUE(zv::testing::writeBytes(file, designBytes(lines)));
     }},
};

// ---- Passing the steps -----------------------------------------------------------------

QPushButton *buttonStartingWith(QDialog &dialog, const QString &caption)
{
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text().startsWith(caption))
            return b;
    return nullptr;
}

// What a pass does on the density and Marshall sheets before "次へ": nothing, "再計算",
// or a mass typed and typed back (typeAMassAndTypeItBack).
enum class OnSheets { Nothing, Recalculate, TypeBack };

bool isDensityOrMarshallSheet(const QDialog &dialog)
{
    static const QStringList sheets = {QStringLiteral("FormHaisuiseiMitudoSiken"),
                                       QStringLiteral("FormHaisuiseiMrsSetteiAs"),
                                       QStringLiteral("FormHaisuiseiMrsPlant")};
    return sheets.contains(dialog.objectName());
}

// The first mass in air of the grid typed otherwise and computed (Enter), then typed back
// as it was and left with Tab.
void typeAMassAndTypeItBack(QDialog &dialog)
{
    auto *view = dialog.findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS1"));
    if (!view)
        throw std::logic_error("no grid in " + dialog.objectName().toStdString());
    const zv::platform::StringGrid &g = view->grid();
    for (int row = 4; row < g.rowCount(); ++row) {
        const QString mass = g.cell(4, row);
        if (mass.isEmpty())
            continue;
        gridtyping::typeAndEnter(*view, 4, row, QStringLiteral("1100.0"));
        gridtyping::typeAndTab(*view, 4, row, mass);
        if (g.cell(4, row) != mass)
            throw std::logic_error("typed back: " + g.cell(4, row).toStdString());
        return;
    }
}

// The form shown and left with "次へ" (its sheet buttons clicked first, each sheet passed
// by the steps queued after this one); a density or Marshall sheet is recalculated or has
// a mass typed and typed back first as `onSheets` says.
ScriptedModals::Step passForm(const QStringList &sheetButtons = {}, OnSheets onSheets = OnSheets::Nothing)
{
    return [sheetButtons, onSheets](QDialog &dialog) {
        dialog.setResult(mr::None);
        dialog.show();
        if (onSheets != OnSheets::Nothing && isDensityOrMarshallSheet(dialog)) {
            if (onSheets == OnSheets::TypeBack)
                typeAMassAndTypeItBack(dialog);
            else if (auto *recalc = dialog.findChild<QPushButton *>(QStringLiteral("BitBtn4")))
                recalc->click();
        }
        for (const QString &name : sheetButtons) {
            auto *open = dialog.findChild<QPushButton *>(name);
            if (!open)
                throw std::logic_error("no button " + name.toStdString());
            open->click();
        }
        QPushButton *next = buttonStartingWith(dialog, QStringLiteral("次へ"));
        if (!next)
            throw std::logic_error("no 次へ in " + dialog.objectName().toStdString());
        next->click();
        if (dialog.isVisible()) {
            dialog.hide();
            return int(mr::None);
        }
        return dialog.result();
    };
}

// Queues what the wizard shows when step `step` is shown and passed: its form, and the
// sheets its buttons open.
void queueStep(ScriptedModals &modals, int step, OnSheets onSheets = OnSheets::Nothing)
{
    switch (step) {
    case 4: // the drain-down results open the three drain-down sheets
        modals.push(passForm({QStringLiteral("BitBtn3"), QStringLiteral("BitBtn4"), QStringLiteral("BitBtn5")}));
        for (int g = 0; g < 3; ++g)
            modals.push(passForm());
        break;
    case 5: // the Cantabro results open each trial gradation's density and Cantabro sheets
        modals.push(passForm({QStringLiteral("BitBtn3"), QStringLiteral("BitBtn4"), QStringLiteral("BitBtn5"),
                              QStringLiteral("BitBtn6"), QStringLiteral("BitBtn7"), QStringLiteral("BitBtn8")}));
        for (int k = 0; k < 6; ++k)
            modals.push(passForm({}, onSheets));
        break;
    default:
        modals.push(passForm({}, onSheets));
        break;
    }
}

class IdlePassBase {
protected:
    void prepare()
    {
        ASSERT_TRUE(folder.isValid());
        zv::document::DataPath = folder.path();
        const QDir source(zv::testing::fixturePath(QStringLiteral("fulldesign")));
        for (const QString &f : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(f), folder.filePath(f)));
        zv::support::WriteRegString(QStringLiteral("RW58FilePath"), folder.path());
    }
    void finish()
    {
        zv::document::DataPath.clear();
        QDir::setCurrent(zv::testing::sandboxHome());
    }
    QString designFile() const { return folder.filePath(kDesign + QStringLiteral(".KGoz")); }

    using Pass = std::function<void(zv::mainwindow::PorousMainLogic &, ScriptedModals &)>;

    // Opens the design in a main window with the program's forms, runs `pass` on it and
    // returns what the saved design holds otherwise than before.
    QStringList changedBy(const Pass &pass, bool secondPermeability, const QStringList &workedOutAgain = {})
    {
        const Fields before = fieldsOf(zv::testing::readBytes(designFile()));
        TfPorousMain window;
        zv::mainwindow::forms::attachProgramForms(window);
        auto &logic = window.logic();
        window.show();
        if (!logic.chooseName(kDesign)) {
            ADD_FAILURE() << "the design does not open";
            return {};
        }
        logic.setCheckBox2(secondPermeability);
        zv::platform::ScriptedDialogs dialogs;
        ScriptedModals modals;
        try {
            pass(logic, modals);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        for (const auto &call : dialogs.calls())
            messages << call.text;
        EXPECT_EQ(modals.pendingSteps(), 0) << modals.shown().join(QLatin1Char(' ')).toStdString() << "\nmessages:\n"
                                            << messages.join(QLatin1Char('\n')).toStdString();
        return differences(before, fieldsOf(zv::testing::readBytes(designFile())), workedOutAgain);
    }

    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
    QStringList messages;
};

class IdlePassTest : public ::testing::TestWithParam<int>, protected IdlePassBase {
protected:
    void SetUp() override { prepare(); }
    void TearDown() override { finish(); }
    void expectOlderDesignKept(const Pass &pass, bool secondPermeability = false);
};

class IdlePassTypingTest : public ::testing::Test, protected IdlePassBase {
protected:
    void SetUp() override { prepare(); }
    void TearDown() override { finish(); }
};

std::string listed(const QStringList &lines)
{
    return lines.mid(0, 60).join(QLatin1Char('\n')).toStdString() +
           (lines.size() > 60 ? "\n… " + std::to_string(lines.size() - 60) + " more" : "");
}

// The design as an older version wrote it (the test's parameter), opened and passed by
// `pass`: the saved design holds every field it held.
void IdlePassTest::expectOlderDesignKept(const Pass &pass, bool secondPermeability)
{
    const OlderDesign &older = kOlderDesigns[GetParam()];
    SCOPED_TRACE(older.name);
    older.write(designFile());
    const QStringList changed = changedBy(pass, secondPermeability, older.workedOutAgain);
    EXPECT_TRUE(changed.isEmpty()) << listed(changed) << "\nmessages:\n" << listed(messages);
}

// The wizard from step 0 to the end, every form and sheet passed with "次へ".
TEST_P(IdlePassTest, PassingEveryStepInOrderChangesNothingSaved)
{
    expectOlderDesignKept([](zv::mainwindow::PorousMainLogic &logic, ScriptedModals &modals) {
        for (int step = 0; step < zv::mainwindow::WizardStepCount; ++step)
            queueStep(modals, step);
        logic.StartInputAt(0);
    });
}

// The side panel opens any step: each step from the last to the first, passed with
// "次へ" and the step after it closed; step 12 shows the second permeability sheet.
TEST_P(IdlePassTest, PassingEachStepFromTheSidePanelChangesNothingSaved)
{
    expectOlderDesignKept(
        [](zv::mainwindow::PorousMainLogic &logic, ScriptedModals &modals) {
            for (int step = zv::mainwindow::WizardStepCount - 1; step >= 0; --step) {
                queueStep(modals, step);
                if (step + 1 < zv::mainwindow::WizardStepCount)
                    modals.push(mr::Cancel);
                logic.StartInputAt(step);
            }
        },
        true);
}

// The wizard in order, a mass of every density and Marshall sheet typed otherwise,
// computed, typed back and passed: the sheets store the results of the mass as it is,
// so a design whose pages are as the sheets compute them ("再計算" on each first) comes
// back as it was.
TEST_F(IdlePassTypingTest, TypingAMassAndTypingItBackChangesNothingSaved)
{
    const auto wizard = [](OnSheets onSheets) {
        return [onSheets](zv::mainwindow::PorousMainLogic &logic, ScriptedModals &modals) {
            for (int step = 0; step < zv::mainwindow::WizardStepCount; ++step)
                queueStep(modals, step, onSheets);
            logic.StartInputAt(0);
        };
    };
    changedBy(wizard(OnSheets::Recalculate), false);
    messages.clear();
    const QStringList changed = changedBy(wizard(OnSheets::TypeBack), false);
    EXPECT_TRUE(changed.isEmpty()) << listed(changed) << "\nmessages:\n" << listed(messages);
}

INSTANTIATE_TEST_SUITE_P(OlderDesigns, IdlePassTest, ::testing::Range(0, int(std::size(kOlderDesigns))),
                         [](const ::testing::TestParamInfo<int> &info) { return kOlderDesigns[info.param].id; });

} // namespace
