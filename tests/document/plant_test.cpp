/*
 * Checks how TPlant stores a plant as a ".K03" XML file, finds the standard plant, converts the
 * binary "Plant.Dat", and is edited through TfPlant and its PlantFormLogic. The tests share the
 * master data directory of the MasterDataTest fixture, where savePlant and legacyRecord supply the
 * input. A plant goes out through PutData and comes back through setPlantName, so most checks read
 * what was stored rather than the object that wrote it. GetDefaultPlant falls back to "Plant.Dat"
 * only while no plant file exists, so the conversion tests must start without any.
 */
#include "document/forms/plantform.h"
#include "document/plant.h"
#include "document/plantformlogic.h"

#include "masterdatafixture.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/smallwidgets.h"
#include "platform/xmldocument.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QtEndian>

namespace {

using zv::document::PlantFormLogic;
using zv::document::TPlant;
using zv::platform::XmlDocument;
using zv::testing::writeBytes;

using PlantTest = MasterDataTest;

// Recurses until an element has no child element and emits "path=text" for it, for example
// "計量1/ビン名=". An empty element still gives an entry, so list positions stay fixed whatever the
// values are. Text beside child elements is dropped.
QStringList flatten(const QDomElement &e, const QString &prefix = QString())
{
    QStringList out;
    for (const QDomElement &c : zv::platform::childElements(e)) {
        if (c.firstChildElement().isNull())
            out << prefix + c.tagName() + QLatin1Char('=') + zv::platform::elementText(c);
        else
            out << flatten(c, prefix + c.tagName() + QLatin1Char('/'));
    }
    return out;
}

// An empty batch is replaced by the name. Saving again under the same name rewrites that plant,
// which the search test uses to take a standard mark away.
void savePlant(const QString &name, bool standard, const QString &batch = QString())
{
    TPlant p;
    p.Clear();
    p.assignName(name);
    p.Batch = batch.isEmpty() ? name : batch;
    p.Hyojun = standard;
    p.PutData();
}

// One legacy record: a length byte and the bytes of each text, integers little endian.
QByteArray legacyRecord(const QString &name, int hyojun, int first = 1, int nameLength = -1,
                        const QString &batch = QStringLiteral("1500"), const QString &factor = QStringLiteral("0.98"))
{
    // The fields lie back to back: the name at 0 with 1 + 32 bytes, the batch at 33 and the factor
    // at 42 with 1 + 8 each, an integer at 51, twelve bin texts from 55 and the standard mark at
    // 211.
    QByteArray r(TPlant::TIPlant::RecordSize, '\xCC'); // filler beyond each text
    // The length byte counts CP932 bytes, not characters: "第二プラント" is 6 characters but 12 bytes.
    // The replacement has the size of what it replaces, so the record keeps its length. Nothing
    // checks the field width, so a longer text would run into the next field.
    const auto put = [&](int offset, const QString &text) {
        const QByteArray bytes = zv::platform::encodeCp932(text);
        r[offset] = char(bytes.size());
        r.replace(offset + 1, bytes.size(), bytes);
    };
    put(0, name);
    // Overwrites only the length byte, after the text is in place, so a record can claim more
    // bytes than its field has. The default -1 keeps the true length.
    if (nameLength >= 0)
        r[0] = char(nameLength);
    put(33, batch);
    put(42, factor);
    qToLittleEndian<qint32>(first, r.data() + 51);
    // Twelve texts of 1 + 12 bytes: six bin names, then six grain ranges. The sixth name is at 55
    // + 5 * 13 = 120, the first range at 55 + 6 * 13 = 133, and the last text ends at 55 + 12 * 13
    // = 211, where the mark begins.
    for (int k = 0; k < 6; ++k) {
        put(55 + k * 13, QStringLiteral("ビン%1").arg(k + 1));
        put(55 + (6 + k) * 13, QStringLiteral("%1-%2").arg(k).arg(k + 5));
    }
    qToLittleEndian<qint32>(hyojun, r.data() + 211);
    return r;
}

TEST_F(PlantTest, FileLayoutAndReading)
{
    TPlant p;
    p.assignName(QStringLiteral("第一"));
    p.Batch = QStringLiteral("1500");
    p.Rikikei = QStringLiteral("0.98");
    p.SyokiKeiryo = 2;
    p.BinName[0][5] = QStringLiteral("6番");
    p.BinName[1][0] = QStringLiteral("13-20");
    p.Hyojun = true;
    p.PName = QStringLiteral("legacy");
    p.PutData();
    const QStringList flat = flatten(XmlDocument::load(file(QStringLiteral("第一.K03"))).documentElement());
    // Four leading values, two for each of six stations and the mark make 4 + 12 + 1 = 17, so
    // PName is not written. Station n, counted from 1, is at 2n + 2 and 2n + 3, which puts station
    // 6 at 14 and 15. The first index of BinName picks name or range, the second the station.
    ASSERT_EQ(flat.size(), 17);
    EXPECT_EQ(flat.mid(0, 6), (QStringList{"プラント名=第一", "バッチ計量値=1500", "力計係数=0.98", "初期計量=2",
                                           "計量1/ビン名=", "計量1/粒度範囲=13-20"}));
    EXPECT_EQ(flat[15], QStringLiteral("計量6/粒度範囲="));
    EXPECT_EQ(flat[14], QStringLiteral("計量6/ビン名=6番"));
    EXPECT_EQ(flat[16], QStringLiteral("標準プラント=TRUE"));

    // Clear keeps the standard mark and the legacy name; the first weighing goes to 1.
    p.Clear();
    EXPECT_TRUE(p.Hyojun);
    EXPECT_EQ(p.PName, QStringLiteral("legacy"));
    EXPECT_EQ(p.SyokiKeiryo, 1);
    EXPECT_EQ(p.Batch, QString());

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><プラント情報><プラント名>q</プラント名>";
    // Of the spellings tried, only "TRUE" and "True" set the mark; "true", "1" and a leading space
    // leave it unset. The first weighing loses its fraction, 2.9 giving 2, and is 0 when the text
    // is empty, no number or too large for an int.
    const struct {
        const char *first, *standard;
        int syoki;
        bool hyojun;
    } cases[] = {
        {"2", "TRUE", 2, true},
        {"2.9", "True", 2, true},
        {"", "true", 0, false},
        {"x", "1", 0, false},
        {"99999999999", "FALSE", 0, false},
        {" 1 回", " TRUE", 1, false},
        // A unit after the number is ignored; full-width digits are read; an exponent
        // and a comma that groups no thousands are read as what they are.
        {" 1 ", "TRUE", 1, true},
        {"２", "TRUE", 2, true},
        {"1e1", "TRUE", 10, true},
        {"1,5", "TRUE", 0, true},
        {"1,500 g", "TRUE", 1500, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.standard);
        ASSERT_TRUE(writeBytes(file(QStringLiteral("q.K03")), head + "<初期計量>" + c.first +
                                                                  "</初期計量><標準プラント>" + c.standard +
                                                                  "</標準プラント></プラント情報>"));
        TPlant q;
        q.BinName[0][0] = QStringLiteral("old");
        q.setPlantName(QStringLiteral("q"));
        EXPECT_EQ(q.SyokiKeiryo, c.syoki);
        EXPECT_EQ(q.Hyojun, c.hyojun);
        EXPECT_EQ(q.BinName[0][0], QString()); // a missing station reads as empty
    }

    // Well-formed XML with another root element is refused, not read as an empty plant.
    ASSERT_TRUE(writeBytes(file(QStringLiteral("r.K03")), "<?xml version=\"1.0\"?><plant/>"));
    EXPECT_THROW(p.setPlantName(QStringLiteral("r")), zv::platform::Error);
}

TEST_F(PlantTest, StandardPlantSearch)
{
    TPlant form;
    TPlant p;
    EXPECT_FALSE(p.DefaultPlant());
    p.GetDefaultPlant(form); // nothing at all: nothing happens
    EXPECT_EQ(p.PlantName(), QString());

    savePlant(QStringLiteral("A"), true);
    savePlant(QStringLiteral("B"), false);
    savePlant(QStringLiteral("C"), true);
    // With A and C both marked the two searches differ: DefaultPlant ends on the last marked
    // plant, C, while GetDefaultPlant takes the first, A, and loads it into the form's object as
    // well.
    EXPECT_TRUE(p.DefaultPlant());
    EXPECT_EQ(p.PlantName(), QStringLiteral("C"));
    p.GetDefaultPlant(form);
    EXPECT_EQ(p.PlantName(), QStringLiteral("A"));
    EXPECT_EQ(form.PlantName(), QStringLiteral("A"));

    savePlant(QStringLiteral("A"), false);
    savePlant(QStringLiteral("C"), false);
    EXPECT_FALSE(p.DefaultPlant());
    // A fresh object, so that "C" cannot be left over from the earlier searches by p.
    TPlant other;
    other.GetDefaultPlant(form);
    EXPECT_EQ(other.PlantName(), QStringLiteral("C")); // none marked: the last of the list
}

// One plant file that cannot be read does not stop the search for the standard plant
// among the others; the user is told once which file was left out, and opening that
// plant still reports its error.
TEST_F(PlantTest, StandardPlantSearchSkipsAFileThatCannotBeRead)
{
    zv::platform::ScriptedDialogs dialogs;
    savePlant(QStringLiteral("A"), false);
    savePlant(QStringLiteral("B"), true);
    const QByteArray whole = zv::testing::readBytes(file(QStringLiteral("B.K03")));
    // The lost bytes include the end of the root's closing tag, so the copy is no longer complete
    // XML, although B's standard mark comes before the cut.
    ASSERT_TRUE(writeBytes(file(QStringLiteral("cut.K03")), whole.first(whole.size() - 20)));

    TPlant p;
    EXPECT_TRUE(p.DefaultPlant());
    TPlant form;
    TPlant q;
    q.GetDefaultPlant(form);
    EXPECT_EQ(q.PlantName(), QStringLiteral("B"));
    EXPECT_EQ(form.PlantName(), QStringLiteral("B"));
    EXPECT_TRUE(p.DefaultPlant());

    // Three searches by two objects have met the broken file by now, so a single warning shows
    // that the repeat is suppressed across objects, not just within one.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("warning"));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(file(QStringLiteral("cut.K03"))))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_THROW(TPlant().setPlantName(QStringLiteral("cut")), zv::platform::Error);

    // With only the broken file marked standard there is no standard plant.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("B.K03"))));
    EXPECT_FALSE(p.DefaultPlant());
}

// "Plant.Dat" is converted up to the first standard record when no plant file exists.
TEST_F(PlantTest, LegacyFileConversion)
{
    const QByteArray p1 = legacyRecord(QStringLiteral("P1"), 0);
    const QByteArray p2 = legacyRecord(QStringLiteral("第二プラント"), 1, 2);
    const QByteArray p3 = legacyRecord(QStringLiteral("P3"), 0);
    // Conversion runs in record order and stops after the first marked record, so P1 and the
    // second plant get files and P3 does not.
    ASSERT_TRUE(writeBytes(file(QStringLiteral("Plant.Dat")), p1 + p2 + p3));

    TPlant form;
    TPlant doc;
    doc.GetDefaultPlant(form);
    QStringList names;
    doc.MakeList(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("P1"), QStringLiteral("第二プラント")}));
    EXPECT_EQ(doc.PlantName(), QStringLiteral("第二プラント"));
    EXPECT_TRUE(doc.Hyojun);
    EXPECT_EQ(doc.SyokiKeiryo, 2);
    EXPECT_EQ(doc.Batch, QStringLiteral("1500"));
    EXPECT_EQ(doc.BinName[0][5], QStringLiteral("ビン6"));
    EXPECT_EQ(doc.BinName[1][0], QStringLiteral("0-5"));
    EXPECT_EQ(form.PName, QStringLiteral("第二プラント"));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Plant.Dat"))));

    // Once plant files exist the legacy file is not looked at again.
    ASSERT_TRUE(writeBytes(file(QStringLiteral("Plant.Dat")), legacyRecord(QStringLiteral("P9"), 1)));
    doc.GetDefaultPlant(form);
    doc.MakeList(names);
    EXPECT_EQ(names.size(), 2);
}

// The legacy file's batch mass and factor, as users typed them, are stored in the form
// the plant form stores them; a text that is no number is kept as it was.
TEST_F(PlantTest, LegacyFileNumbersAreStoredPlain)
{
    // Only the last record is marked, so that conversion reaches all three. "１５００" takes 8 bytes
    // in CP932 and just fills the batch field. The comma in "1,500" groups thousands and is
    // dropped, while "1,5" is no number and stays.
    const QByteArray bytes =
        legacyRecord(QStringLiteral("P1"), 0, 1, -1, QStringLiteral("１５００"), QStringLiteral("１．５")) +
        legacyRecord(QStringLiteral("P2"), 0, 1, -1, QStringLiteral("1,500"), QStringLiteral(" 0.98")) +
        legacyRecord(QStringLiteral("P3"), 1, 1, -1, QStringLiteral("1500kg"), QStringLiteral("1,5"));
    ASSERT_TRUE(writeBytes(file(QStringLiteral("Plant.Dat")), bytes));
    TPlant form;
    TPlant doc;
    doc.GetDefaultPlant(form);
    const struct {
        const char16_t *name, *batch, *factor;
    } cases[] = {
        {u"P1", u"1500", u"1.5"},
        {u"P2", u"1500", u"0.98"},
        {u"P3", u"1500kg", u"1,5"},
    };
    for (const auto &c : cases) {
        TPlant p;
        p.setPlantName(QString::fromUtf16(c.name));
        EXPECT_EQ(p.Batch, QString::fromUtf16(c.batch)) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(p.Rikikei, QString::fromUtf16(c.factor)) << QString::fromUtf16(c.name).toStdString();
    }
}

TEST_F(PlantTest, LegacyFileEdgeCases)
{
    TPlant form;
    {
        SCOPED_TRACE("empty file");
        ASSERT_TRUE(writeBytes(file(QStringLiteral("plant.dat")), QByteArray()));
        TPlant doc;
        doc.GetDefaultPlant(form);
        EXPECT_EQ(doc.PlantName(), QString());
        EXPECT_TRUE(doc.MakeList().isEmpty());
    }
    {
        SCOPED_TRACE("a length byte beyond its field, an unsafe name, a truncated record");
        // No record is marked, so conversion goes on to the third one, which is cut to 100 bytes
        // and throws. The second claims 255 bytes, but its name is limited to the 32 the field
        // holds.
        QByteArray bytes = legacyRecord(QStringLiteral("a/b"), 0) +
                           legacyRecord(QString(32, QLatin1Char('L')), 0, 1, 255) +
                           legacyRecord(QStringLiteral("X"), 0).left(100);
        ASSERT_TRUE(writeBytes(file(QStringLiteral("plant.dat")), bytes));
        TPlant doc;
        EXPECT_THROW(doc.GetDefaultPlant(form), zv::platform::Error);
        // The record before the failure was converted; the unsafe name got no file.
        EXPECT_EQ(doc.MakeList(), QStringList{QString(32, QLatin1Char('L'))});
    }
}

TEST_F(PlantTest, FormShowsAndSavesThePlant)
{
    savePlant(QStringLiteral("既存"), true, QStringLiteral("2000"));
    zv::platform::ScriptedDialogs dialogs;
    zv::document::forms::TfPlant form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("プラントの登録"));
    PlantFormLogic &logic = form.logic();
    // Cells are addressed by column, then row, with headings in column 0. Station n is in row n,
    // so setting cell (1, 3) below changes BinName[0][2].
    EXPECT_EQ(logic.SS1().cell(0, 6), QStringLiteral("６"));
    EXPECT_EQ(logic.firstWeighingIndex, 0);
    EXPECT_TRUE(form.findChild<QRadioButton *>(QStringLiteral("FineFirst"))->isChecked());

    logic.chooseName(QStringLiteral("既存"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("2000"));
    EXPECT_TRUE(logic.standardChecked);

    // Only the name changes here; Edit1 still shows the loaded plant's "2000", which is why the
    // new plant is saved with that batch.
    form.nameBox()->setEditText(QStringLiteral("新"));
    form.findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("1.02"));
    form.findChild<QRadioButton *>(QStringLiteral("CoarseFirst"))->click();
    // Loading 既存 has checked the box, so this click clears it and the new plant is saved unmarked.
    form.findChild<zv::platform::forms::FormCheckBox *>(QStringLiteral("StandardCheckBox"))->click();
    logic.SS1().setCell(1, 3, QStringLiteral("3番ビン"));
    ASSERT_TRUE(logic.saveCommand());

    TPlant saved;
    saved.setPlantName(QStringLiteral("新"));
    EXPECT_EQ(saved.Batch, QStringLiteral("2000"));
    EXPECT_EQ(saved.Rikikei, QStringLiteral("1.02"));
    EXPECT_EQ(saved.SyokiKeiryo, 2);
    EXPECT_FALSE(saved.Hyojun);
    EXPECT_EQ(saved.BinName[0][2], QStringLiteral("3番ビン"));

    // A first weighing outside the two items selects neither.
    logic.plant().SyokiKeiryo = 0;
    // Changing the plant object does not touch the widgets until it is copied to the form. The
    // item index is the first weighing less one: 1 gives 0, 2 gives 1, and 0 gives -1, no
    // selection.
    logic.copyToForm();
    EXPECT_FALSE(form.findChild<QRadioButton *>(QStringLiteral("FineFirst"))->isChecked());
    EXPECT_FALSE(form.findChild<QRadioButton *>(QStringLiteral("CoarseFirst"))->isChecked());
    EXPECT_EQ(logic.firstWeighingIndex, -1);
}

} // namespace
