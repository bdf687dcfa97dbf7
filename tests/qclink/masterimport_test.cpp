// The import of master data from the sibling mix-design database, end to end: a
// database written byte by byte, the registration forms' import commands, the picker
// window driven by a script, and the master-data files they write.
#include "haigofixture.h"

#include "document/asfalt.h"
#include "document/datapath.h"
#include "document/ganryo.h"
#include "document/ishiko.h"
#include "document/kaishitsuzai.h"
#include "document/kongoukikaku.h"
#include "document/kongoukikakuformlogic.h"
#include "document/kotsuzaiformlogic.h"
#include "document/ryudokikaku.h"
#include "document/ryudokikakuformlogic.h"
#include "document/shinkotsuzai.h"
#include "document/tenkazai.h"
#include "document/zairyoformlogic.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "qclink/astensoulogic.h"
#include "qclink/forms/astensouform.h"
#include "qclink/forms/masterimportinstall.h"
#include "qclink/haigoimportsource.h"
#include "support/usersettings.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <functional>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::document;
using zv::platform::forms::ScriptedModals;
using zv::qclink::AsTensouLogic;
using zv::qclink::HaigoImportSource;
using zv::qclink::forms::TfAsTensou;

// Days since 1899-12-30.
constexpr double k20230501 = 45047;
constexpr double k20240110 = 45301;
constexpr double k20240305 = 45356;

// These are table names in the mix-design database and go into its statements as they stand, so
// their spelling must match the tables exactly.
const QString kBinders = QStringLiteral("REKISEIZAIHAIGOU");
const QString kModifiers = QStringLiteral("KAISITUZAIHAIGOU");
const QString kAdditives = QStringLiteral("SAISEITENKAZAIHAIGOU");
const QString kPowders = QStringLiteral("ISIKOHAIGOU");
const QString kPigments = QStringLiteral("GANRYOUHAIGOU");
const QString kAggregates = QStringLiteral("SINKOTUZAIHAIGOU");
const QString kGradations = QStringLiteral("HAIGORYUDO");
const QString kMixtures = QStringLiteral("KONGOUKIKAKU");

// The four header texts of a material at 0, 33, 66 and 99, with code page 932's own
// characters ("①", "髙", "～") in them.
void putHeader(PackedBytes &p, qsizetype offset, const QString &name)
{
    // A text of capacity 32 takes 33 bytes, hence the steps of 33. The header covers 132 bytes, so
    // in records that begin with it the next field starts at 132.
    p.text(offset, 32, name);
    p.text(offset + 33, 32, QStringLiteral("印刷①"));
    p.text(offset + 66, 32, QStringLiteral("産地～髙"));
    p.text(offset + 99, 32, QStringLiteral("納入Ⅱ"));
}

// The one record here whose header is not at the front. The date and a number take 12 bytes, two
// blocks of 15 × 17 = 255 tested values end at 522, the header ends at 654, and two blocks of
// standard values end at 1164.
QByteArray binderRecord(const QString &name, double date, const QString &tag)
{
    PackedBytes p(1164);
    p.date(0, date);
    p.int32(8, 0);
    // texts() adds the position to the prefix, so slot 3 reads tag + "新3". The tag tells records
    // of the same binder apart when one name has several dates.
    p.texts(12, 15, 16, tag + QStringLiteral("新"));
    p.texts(12 + 15 * 17, 15, 16, tag + QStringLiteral("混"));
    putHeader(p, 522, name);
    p.texts(654, 15, 16, QStringLiteral("規"));
    p.texts(654 + 15 * 17, 15, 16, QStringLiteral("規二"));
    return p.bytes;
}

// The header ends at 132 and seven standard values of 17 bytes end at 251. The date takes 8 bytes
// and a number 4, so the tested values start at 263 and end at 382.
QByteArray modifierRecord(const QString &name, double date)
{
    PackedBytes p(382);
    putHeader(p, 0, name);
    p.texts(132, 7, 16, QStringLiteral("規"));
    p.date(251, date);
    p.int32(259, 0);
    p.texts(263, 7, 16, QStringLiteral("試"));
    return p.bytes;
}

// Same order as the modifier with five values in each block: 132 + 85 = 217 for the date, 229 for
// the tested values, 314 in total.
QByteArray additiveRecord(const QString &name, double date)
{
    PackedBytes p(314);
    putHeader(p, 0, name);
    p.texts(132, 5, 16, QStringLiteral("規"));
    p.date(217, date);
    p.int32(225, 0);
    p.texts(229, 5, 16, QStringLiteral("試"));
    return p.bytes;
}

// Each half holds eight values of 17 bytes and nineteen gradation texts of 9 bytes: 132 + 136 =
// 268, then + 171 = 439 for the date. The letters K and D keep standard and tested gradations
// apart.
QByteArray powderRecord(const QString &name, double date)
{
    PackedBytes p(758);
    putHeader(p, 0, name);
    p.texts(132, 8, 16, QStringLiteral("規"));
    p.texts(268, 19, 8, QStringLiteral("K"));
    p.date(439, date);
    p.int32(447, 0);
    p.texts(451, 8, 16, QStringLiteral("試"));
    p.texts(587, 19, 8, QStringLiteral("D"));
    return p.bytes;
}

// Like the stone powder, but with five values: 132 + 85 = 217, then + 171 = 388 for the date. The
// tested half starts at 400 and ends at 656.
QByteArray pigmentRecord(const QString &name, double date)
{
    PackedBytes p(656);
    putHeader(p, 0, name);
    p.texts(132, 5, 16, QStringLiteral("規"));
    p.texts(217, 19, 8, QStringLiteral("K"));
    p.date(388, date);
    p.int32(396, 0);
    p.texts(400, 5, 16, QStringLiteral("試"));
    p.texts(485, 19, 8, QStringLiteral("D"));
    return p.bytes;
}

// After the header come the name of a gradation standard, nineteen standard values and the kind,
// then two test parts of the same shape. Each part is 8 + 4 + 19 × 7 + 6 × 9 = 199 bytes, so they
// start at 340 and 539 and end at 738.
QByteArray aggregateRecord(const QString &name, double date, int kubun)
{
    PackedBytes p(738);
    putHeader(p, 0, name);
    p.text(132, 32, QStringLiteral("単粒度Ｓ－１３①"));
    p.texts(165, 19, 8, QStringLiteral("K"));
    p.int32(336, kubun);
    p.date(340, date);
    p.int32(348, 0);
    p.texts(352, 19, 6, QStringLiteral("D"));
    p.texts(485, 6, 8, QStringLiteral("試"));
    // The second part has a fixed date and prefixes of its own. When the two parts change places,
    // the date, the gradation and the values all show it.
    p.date(539, k20230501);
    p.int32(547, 0);
    p.texts(551, 19, 6, QStringLiteral("E"));
    p.texts(684, 6, 8, QStringLiteral("再"));
    return p.bytes;
}

// A name of 33 bytes and nineteen limits of 17 bytes make 356. The prefix carries an extension
// character, so the conversion is tested in the limits as well as in the name.
QByteArray gradationRecord(const QString &name)
{
    PackedBytes p(356);
    p.text(0, 32, name);
    p.texts(33, 19, 16, QStringLiteral("95_100髙"));
    return p.bytes;
}

// Two blocks of nine values and one of seven: 33 + 153 = 186, + 153 = 339, + 119 = 458. The prefix
// tells which block a value came from.
QByteArray mixtureRecord(const QString &name)
{
    PackedBytes p(458);
    p.text(0, 32, name);
    p.texts(33, 9, 16, QStringLiteral("細"));
    p.texts(33 + 9 * 17, 9, 16, QStringLiteral("粗"));
    p.texts(339, 7, 16, QStringLiteral("マ"));
    return p.bytes;
}

// The length comes from the array type, so the whole field is compared, however many items it has.
// The field name and the index in the message show which item is wrong.
template <std::size_t N>
void expectNumbered(const std::array<QString, N> &texts, const QString &prefix, const char *field)
{
    for (std::size_t i = 0; i < N; ++i)
        EXPECT_EQ(texts[i], prefix + QString::number(i)) << field << "[" << i << "]";
}

// The picker shown by an import command: `change` works on its list, then "転送" is
// pressed.  `seen` receives the entry texts the picker showed.
ScriptedModals::Step transferAfter(std::function<void(AsTensouLogic &)> change = {}, QStringList *seen = nullptr)
{
    // `change` is copied into the step, but `seen` is kept as a pointer, so the list has to
    // outlive the modal run. The cast throws for a dialog of another type.
    return [change, seen](QDialog &dialog) {
        auto &picker = dynamic_cast<TfAsTensou &>(dialog);
        if (seen) {
            for (int row = 1; row <= picker.logic().Ad1().rowCount() - 1; ++row) {
                // The grid keeps at least 101 rows, so most of them can be blank. A check box
                // marks the rows that hold an entry.
                if (picker.logic().Ad1().hasCheckBox(0, row))
                    *seen << picker.logic().Ad1().cell(1, row);
            }
        }
        // Runs after the texts were collected, so `seen` holds what the picker offered and not
        // what the test typed over it.
        if (change)
            change(picker.logic());
        return ScriptedModals::clickButton(QStringLiteral("Button1"))(dialog);
    };
}

// A test with a mix-design database in its folder, named by the settings, and a data
// folder of its own for the master-data files.  No import source is installed.
class MasterImportTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(data.isValid());
        DataPath = data.path();
        zv::support::WriteRegString(QStringLiteral("HaigoDataPath47"), folderPath());
        // Created under the file name the import looks for, in the folder just written to the
        // settings.
        db.emplace(file(QStringLiteral("HAIGOURW47.FDB")));
        // The earlier source is remembered for TearDown. Tests that need one install it
        // themselves, so what they find does not depend on the tests before them.
        m_previousSource = setMasterImportSource(nullptr);
    }
    void TearDown() override
    {
        // The import source is global to the program, so the one found in SetUp goes back for
        // later tests.
        setMasterImportSource(m_previousSource);
        DataPath.clear();
        QDir::setCurrent(zv::testing::sandboxHome());
    }

    // The master-data files of the data folder.
    QStringList dataFiles() const { return QDir(data.path()).entryList(QDir::Files, QDir::Name); }

    zv::testing::TempDataFolder data;
    // Optional, because the path is known in SetUp and not when the fixture is constructed.
    std::optional<HaigoFixtureDatabase> db;
    // Used directly by the two tests that call the list and read methods without a picker window.
    HaigoImportSource source{nullptr};

private:
    MasterImportSource *m_previousSource = nullptr;
};

TEST_F(MasterImportTest, ListsEveryKindFromTheDatabase)
{
    // No record bytes are given for these rows: a list needs just the name, the date and, for
    // aggregates, the kind.
    db->addMaterial(kBinders, QStringLiteral("ストアス①"), k20240305, std::nullopt);
    // Noon of the day. The entry must show the date without the time, "2023/05/01".
    db->addMaterial(kBinders, QStringLiteral("ストアス①"), k20230501 + 0.5, std::nullopt);
    db->addMaterial(kModifiers, QStringLiteral("改質Ⅱ"), k20240110, std::nullopt);
    db->addMaterial(kAdditives, QStringLiteral("再生髙"), k20240110, std::nullopt);
    db->addMaterial(kPowders, QStringLiteral("石粉"), k20240110, std::nullopt);
    db->addMaterial(kPigments, QStringLiteral("顔料"), k20240305, std::nullopt);
    db->addMaterial(kAggregates, QStringLiteral("６号"), k20240110, std::nullopt, 0);
    db->addMaterial(kAggregates, QStringLiteral("細砂"), k20230501, std::nullopt, 1);
    db->addStandard(kGradations, QStringLiteral("[01]ポーラス①"), std::nullopt);
    // The same standard a second time. Its list must name it once, since a standard has no date
    // that could tell two rows apart.
    db->addStandard(kGradations, QStringLiteral("[01]ポーラス①"), std::nullopt);
    db->addStandard(kMixtures, QStringLiteral("混合物～"), std::nullopt);

    QStringList binders = source.ASMakeList();
    // Sorted because the test does not fix the order in which the database returns the rows.
    binders.sort();
    EXPECT_EQ(binders, (QStringList{QStringLiteral("ストアス①:2023/05/01"), QStringLiteral("ストアス①:2024/03/05")}));
    EXPECT_EQ(source.KaiMakeList(), QStringList{QStringLiteral("改質Ⅱ:2024/01/10")});
    EXPECT_EQ(source.SaitenMakeList(), QStringList{QStringLiteral("再生髙:2024/01/10")});
    EXPECT_EQ(source.IShikoMakeList(), QStringList{QStringLiteral("石粉:2024/01/10")});
    EXPECT_EQ(source.GanryoMakeList(), QStringList{QStringLiteral("顔料:2024/03/05")});
    // The argument filters by kind, so 0 and 1 each return their own aggregate and not the other.
    EXPECT_EQ(source.KotsuzaiMakeList(0), QStringList{QStringLiteral("６号:2024/01/10")});
    EXPECT_EQ(source.KotsuzaiMakeList(1), QStringList{QStringLiteral("細砂:2023/05/01")});
    EXPECT_EQ(source.RKMakeList(), QStringList{QStringLiteral("[01]ポーラス①")});
    EXPECT_EQ(source.KKMakeList(), QStringList{QStringLiteral("混合物～")});
}

// Every field of each record reaches the field of the same meaning in the import
// record: standard and tested values, standard and tested gradations and the two test
// parts of the new aggregate are never swapped.
TEST_F(MasterImportTest, RecordsReachTheImportRecordsFieldByField)
{
    db->addMaterial(kBinders, QStringLiteral("B"), k20240305, binderRecord(QStringLiteral("B"), k20240305, "x"));
    db->addMaterial(kModifiers, QStringLiteral("M"), k20240110, modifierRecord(QStringLiteral("M"), k20240110));
    db->addMaterial(kAdditives, QStringLiteral("A"), k20240110, additiveRecord(QStringLiteral("A"), k20240110));
    db->addMaterial(kPowders, QStringLiteral("P"), k20240110, powderRecord(QStringLiteral("P"), k20240110));
    db->addMaterial(kPigments, QStringLiteral("G"), k20240110, pigmentRecord(QStringLiteral("G"), k20240110));
    db->addMaterial(kAggregates, QStringLiteral("S"), k20240110, aggregateRecord(QStringLiteral("S"), k20240110, 1), 1);
    db->addStandard(kGradations, QStringLiteral("R"), gradationRecord(QStringLiteral("R")));
    db->addStandard(kMixtures, QStringLiteral("K"), mixtureRecord(QStringLiteral("K")));
    const QString date = QStringLiteral("2024/01/10");

    // The date is passed as the day text that an entry carries after its colon, and comes back as
    // a day number in Hiduke.
    const BinderRecord b = source.readBinder(QStringLiteral("B"), QStringLiteral("2024/03/05"));
    EXPECT_EQ(b.AsfaltName, QStringLiteral("B"));
    EXPECT_EQ(b.PrintName, QStringLiteral("印刷①"));
    EXPECT_EQ(b.Santi, QStringLiteral("産地～髙"));
    EXPECT_EQ(b.Nonyusya, QStringLiteral("納入Ⅱ"));
    EXPECT_DOUBLE_EQ(b.Hiduke, k20240305);
    // The record stores the tested values before the header and the standard ones after it. The
    // prefixes 規, 規二, x新 and x混 prove that the four blocks were not mixed up.
    expectNumbered(b.Kikakuti[0], QStringLiteral("規"), "binder Kikakuti[0]");
    expectNumbered(b.Kikakuti[1], QStringLiteral("規二"), "binder Kikakuti[1]");
    expectNumbered(b.Sikenti[0], QStringLiteral("x新"), "binder Sikenti[0]");
    expectNumbered(b.Sikenti[1], QStringLiteral("x混"), "binder Sikenti[1]");

    const ModifierRecord m = source.readModifier(QStringLiteral("M"), date);
    EXPECT_EQ(m.kaisituName, QStringLiteral("M"));
    EXPECT_EQ(m.Nonyusya, QStringLiteral("納入Ⅱ"));
    EXPECT_DOUBLE_EQ(m.Hiduke, k20240110);
    expectNumbered(m.Kikakuti, QStringLiteral("規"), "modifier Kikakuti");
    expectNumbered(m.Sikenti, QStringLiteral("試"), "modifier Sikenti");

    const AdditiveRecord a = source.readAdditive(QStringLiteral("A"), date);
    EXPECT_EQ(a.TenkaName, QStringLiteral("A"));
    EXPECT_EQ(a.PrintName, QStringLiteral("印刷①"));
    EXPECT_DOUBLE_EQ(a.Hiduke, k20240110);
    expectNumbered(a.Kikakuti, QStringLiteral("規"), "additive Kikakuti");
    expectNumbered(a.Sikenti, QStringLiteral("試"), "additive Sikenti");

    const StonePowderRecord p = source.readStonePowder(QStringLiteral("P"), date);
    EXPECT_EQ(p.ISikoName, QStringLiteral("P"));
    EXPECT_EQ(p.Santi, QStringLiteral("産地～髙"));
    EXPECT_DOUBLE_EQ(p.Hiduke, k20240110);
    expectNumbered(p.Kikakuti, QStringLiteral("規"), "powder Kikakuti");
    expectNumbered(p.KikakuRyudo, QStringLiteral("K"), "powder KikakuRyudo");
    expectNumbered(p.Sikenti, QStringLiteral("試"), "powder Sikenti");
    expectNumbered(p.SikenRyudo, QStringLiteral("D"), "powder SikenRyudo");

    const PigmentRecord g = source.readPigment(QStringLiteral("G"), date);
    EXPECT_EQ(g.GanryoName, QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(g.Hiduke, k20240110);
    expectNumbered(g.Kikakuti, QStringLiteral("規"), "pigment Kikakuti");
    expectNumbered(g.KikakuRyudo, QStringLiteral("K"), "pigment KikakuRyudo");
    expectNumbered(g.Sikenti, QStringLiteral("試"), "pigment Sikenti");
    expectNumbered(g.SikenRyudo, QStringLiteral("D"), "pigment SikenRyudo");

    // The kind is part of the request for this material, besides the name and the day.
    const NewAggregateRecord s = source.readNewAggregate(QStringLiteral("S"), date, 1);
    EXPECT_EQ(s.SinkotuName, QStringLiteral("S"));
    EXPECT_EQ(s.PrintName, QStringLiteral("印刷①"));
    EXPECT_EQ(s.RKName, QStringLiteral("単粒度Ｓ－１３①"));
    EXPECT_EQ(s.kubun, 1);
    expectNumbered(s.Ryudo, QStringLiteral("K"), "aggregate Ryudo");
    EXPECT_DOUBLE_EQ(s.ISinkotuData.Hiduke, k20240110);
    expectNumbered(s.ISinkotuData.Ryudo, QStringLiteral("D"), "aggregate ISinkotuData.Ryudo");
    expectNumbered(s.ISinkotuData.Sikenti, QStringLiteral("試"), "aggregate ISinkotuData.Sikenti");
    // The date of the second part is 2023/05/01 while the first has 2024/01/10, so taking one part
    // for the other fails here.
    EXPECT_DOUBLE_EQ(s.ISinkotuData2.Hiduke, k20230501);
    expectNumbered(s.ISinkotuData2.Ryudo, QStringLiteral("E"), "aggregate ISinkotuData2.Ryudo");
    expectNumbered(s.ISinkotuData2.Sikenti, QStringLiteral("再"), "aggregate ISinkotuData2.Sikenti");

    // Standards are read by name alone, as their entries carry no date.
    const GradationStandardRecord r = source.readGradationStandard(QStringLiteral("R"));
    EXPECT_EQ(r.RyudoKikakuName, QStringLiteral("R"));
    expectNumbered(r.kikakuti, QStringLiteral("95_100髙"), "gradation kikakuti");

    const MixtureStandardRecord k = source.readMixtureStandard(QStringLiteral("K"));
    EXPECT_EQ(k.KikakuName, QStringLiteral("K"));
    expectNumbered(k.Kikakuti1[0], QStringLiteral("細"), "mixture Kikakuti1[0]");
    expectNumbered(k.Kikakuti1[1], QStringLiteral("粗"), "mixture Kikakuti1[1]");
    expectNumbered(k.Kikakuti2, QStringLiteral("マ"), "mixture Kikakuti2");
}

// The list of the picker: every entry in a row of its own, each ticked; a new listing
// leaves nothing of the one before; the ticked rows give their texts as the grid holds
// them; only "転送" gives them.
TEST(AsTensouLogicTest, ListsTicksAndGivesTheTickedRows)
{
    AsTensouLogic logic;
    const zv::platform::StringGrid &grid = logic.Ad1();
    EXPECT_EQ(grid.colCount(), 2);
    EXPECT_EQ(grid.rowCount(), 101);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 0);

    // The number is padded to three digits, so each of the 130 texts differs and has the same
    // length.
    QStringList many;
    for (int i = 0; i < 130; ++i)
        many << QStringLiteral("材料%1:2024/01/10").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(logic.setEntries(many), 130);
    // One heading row and 130 entries make 131 rows. With fewer entries the grid stays at its
    // start size of 101, as the second listing shows.
    EXPECT_EQ(grid.rowCount(), 131);
    EXPECT_EQ(grid.cell(1, 130), many[129]);
    EXPECT_TRUE(grid.isChecked(0, 130));
    EXPECT_FALSE(grid.isCellEditable(0, 130));
    EXPECT_EQ(logic.tickedEntries(), many);

    // A shorter second listing: no text or check box of the first one stays.
    const QStringList two{QStringLiteral("あ①:2024/01/10"), QStringLiteral("い髙:2023/05/01")};
    EXPECT_EQ(logic.setEntries(two), 2);
    EXPECT_EQ(grid.rowCount(), 101);
    for (int row = 3; row <= 100; ++row) {
        EXPECT_FALSE(grid.hasCheckBox(0, row)) << row;
        EXPECT_TRUE(grid.cell(1, row).isEmpty()) << row;
    }
    EXPECT_TRUE(grid.cell(0, 0).isEmpty());
    EXPECT_TRUE(grid.cell(1, 0).isEmpty());
    EXPECT_EQ(logic.tickedEntries(), two);

    // The entry text takes typing, the check-box column does not.
    EXPECT_TRUE(grid.isCellEditable(1, 1));
    EXPECT_FALSE(grid.isCellEditable(0, 1));

    // Row 1 is unticked and row 2 is typed over. The result must be the typed text, so the picker
    // reads the grid at the end and not the list it was given.
    logic.Ad1().setChecked(0, 1, false);
    logic.Ad1().setCell(1, 2, QStringLiteral("書き換え:2024/01/10"));
    EXPECT_EQ(logic.pickedEntries(mr::Ok), QStringList{QStringLiteral("書き換え:2024/01/10")});
    EXPECT_EQ(logic.pickedEntries(mr::Cancel), std::nullopt);
    logic.Ad1().setChecked(0, 2, false);
    // An empty list means the transfer was pressed with nothing ticked. It differs from the
    // missing value returned for a cancel.
    EXPECT_EQ(logic.pickedEntries(mr::Ok), QStringList{});
}

// The window: "転送" closes it with the ticked entries, "閉じる" and the close box with
// nothing, whatever is ticked.
TEST(AsTensouFormTest, TransferGivesTheTickedEntriesAndClosingGivesNothing)
{
    {
        TfAsTensou form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("配合設計47から転送一覧"));
        EXPECT_EQ(form.size(), QSize(412, 383));
        auto *button1 = form.findChild<QPushButton *>(QStringLiteral("Button1"));
        auto *button2 = form.findChild<QPushButton *>(QStringLiteral("Button2"));
        // The checks below go through these pointers, so the test stops here if one of them was
        // not found.
        ASSERT_TRUE(button1 && button2);
        EXPECT_EQ(button1->text(), QStringLiteral("転送"));
        EXPECT_EQ(button2->text(), QStringLiteral("閉じる"));
        auto *view = form.findChild<zv::platform::forms::StringGridView *>(QStringLiteral("Ad1"));
        ASSERT_TRUE(view);
        // Compares addresses: the view must show the grid of the logic itself. With a copy, ticks
        // made in the window would not reach the result.
        EXPECT_EQ(&view->grid(), &form.logic().Ad1());
    }

    const QStringList entries{QStringLiteral("A:2024/01/10"), QStringLiteral("B:2024/01/10")};
    ScriptedModals modals;
    // Rows are counted from 1 under the heading, so this unticks A and leaves B.
    modals.push(transferAfter([](AsTensouLogic &l) { l.Ad1().setChecked(0, 1, false); }));
    EXPECT_EQ(zv::qclink::forms::pickImportEntries(entries), QStringList{QStringLiteral("B:2024/01/10")});
    modals.push(ScriptedModals::clickButton(QStringLiteral("Button2")));
    EXPECT_EQ(zv::qclink::forms::pickImportEntries(entries), std::nullopt);
    // Stands for the close box. The dialog is shown before close(), so that a visible window is
    // closed and its result can be read.
    modals.push([](QDialog &dialog) {
        dialog.show();
        dialog.close();
        return dialog.result();
    });
    EXPECT_EQ(zv::qclink::forms::pickImportEntries(entries), std::nullopt);
    // Three calls must have opened three windows of this name, which shows that none of the
    // results came without the picker.
    EXPECT_EQ(modals.shown(), (QStringList(3, QStringLiteral("fAsTensou"))));
}

// Each registration form's import command, with the installed source and the picker,
// saves the ticked entry as a master-data file of its kind.
TEST_F(MasterImportTest, EveryKindIsSavedAsItsMasterFile)
{
    // Returns the installed source, which the form logics then reach through masterImportSource().
    // The fixture's TearDown puts the earlier one back.
    MasterImportSource *installed = &zv::qclink::forms::installMasterImport();
    EXPECT_EQ(masterImportSource(), installed);
    ScriptedModals modals;

    {
        SCOPED_TRACE("gradation standard");
        const QString name = QStringLiteral("[01]ポーラス①髙");
        db->addStandard(kGradations, name, gradationRecord(name));
        // The step is queued before the command because importCommand() opens the picker and waits
        // for its result.
        modals.push(transferAfter());
        RyudoKikakuFormLogic logic;
        EXPECT_EQ(logic.importCommand(), 1);
        // A new object that is given the name loads the file just written. The comparison
        // therefore covers saving and reading back, not the import record in memory.
        TRyudoKikaku r;
        r.setKikakuName(name);
        EXPECT_EQ(r.KikakuName(), name);
        EXPECT_EQ(r.Kikakuchi[0], QStringLiteral("95_100髙0"));
        EXPECT_EQ(r.Kikakuchi[18], QStringLiteral("95_100髙18"));
    }
    {
        SCOPED_TRACE("mixture standard");
        const QString name = QStringLiteral("混合物①");
        db->addStandard(kMixtures, name, mixtureRecord(name));
        modals.push(transferAfter());
        KongouKikakuFormLogic logic;
        EXPECT_EQ(logic.importCommand(), 1);
        TKongouKikaku k;
        k.setKikakumei(name);
        EXPECT_EQ(k.Kikakumei(), name);
        // The first index of Kikakuti1 picks the block, 細 or 粗, and the second the item in it. The
        // seven values of the third block have a field of their own.
        EXPECT_EQ(k.Kikakuti1[0][6], QStringLiteral("細6"));
        EXPECT_EQ(k.Kikakuti1[1][0], QStringLiteral("粗0"));
        EXPECT_EQ(k.Kikakuti2[6], QStringLiteral("マ6"));
    }
    {
        SCOPED_TRACE("modifier");
        const QString name = QStringLiteral("改質材Ⅱ型");
        db->addMaterial(kModifiers, name, k20240110, modifierRecord(name, k20240110));
        modals.push(transferAfter());
        KaishitsuzaiFormLogic logic;
        EXPECT_EQ(logic.importCommand(), 1);
        TKaishitsuzai m;
        m.setZairyoName(name);
        EXPECT_EQ(m.PrintName, QStringLiteral("印刷①"));
        EXPECT_EQ(m.Sanchi, QStringLiteral("産地～髙"));
        EXPECT_EQ(m.Nonyusya, QStringLiteral("納入Ⅱ"));
        // The date must survive as the same day number, since it later selects the set within the
        // file.
        EXPECT_DOUBLE_EQ(m.Hiduke, k20240110);
        EXPECT_EQ(m.Kikakuchi[6], QStringLiteral("規6"));
        EXPECT_EQ(m.Shikenchi[6], QStringLiteral("試6"));
    }
    {
        SCOPED_TRACE("recycling additive");
        const QString name = QStringLiteral("再生用添加剤");
        db->addMaterial(kAdditives, name, k20240110, additiveRecord(name, k20240110));
        modals.push(transferAfter());
        TenkazaiFormLogic logic;
        EXPECT_EQ(logic.importCommand(), 1);
        TTenkazai t;
        t.setZairyoName(name);
        EXPECT_EQ(t.Kikakuchi[4], QStringLiteral("規4"));
        EXPECT_EQ(t.Shikenchi[0], QStringLiteral("試0"));
    }
    {
        SCOPED_TRACE("stone powder");
        const QString name = QStringLiteral("石粉①");
        db->addMaterial(kPowders, name, k20240110, powderRecord(name, k20240110));
        modals.push(transferAfter());
        IshikoFormLogic logic;
        EXPECT_EQ(logic.importCommand(), 1);
        TIshiko p;
        p.setZairyoName(name);
        EXPECT_EQ(p.Kikakuchi[6], QStringLiteral("規6"));
        EXPECT_EQ(p.Shikenchi[6], QStringLiteral("試6"));
        // The standard gradation goes to RyudoK and the tested one to RyudoD, with the sieve
        // position unchanged.
        EXPECT_EQ(p.RyudoK[13], QStringLiteral("K13"));
        EXPECT_EQ(p.RyudoD[17], QStringLiteral("D17"));
        // The record holds "D12" at this sieve, yet the saved stone powder has nothing there. The
        // material's file does not take over all nineteen positions.
        EXPECT_TRUE(p.RyudoD[12].isEmpty());
    }
    {
        SCOPED_TRACE("pigment");
        const QString name = QStringLiteral("顔料～赤");
        db->addMaterial(kPigments, name, k20240110, pigmentRecord(name, k20240110));
        modals.push(transferAfter());
        GanryoFormLogic logic;
        EXPECT_EQ(logic.importCommand(), 1);
        TGanryo g;
        g.setZairyoName(name);
        EXPECT_EQ(g.Kikakuchi[4], QStringLiteral("規4"));
        EXPECT_EQ(g.Shikenchi[4], QStringLiteral("試4"));
        // Checked at two sieves, one for each gradation, so an exchange of standard and tested
        // values would be noticed.
        EXPECT_EQ(g.RyudoK[15], QStringLiteral("K15"));
        EXPECT_EQ(g.RyudoD[17], QStringLiteral("D17"));
    }
    {
        SCOPED_TRACE("new aggregate");
        const QString name = QStringLiteral("６号砕石");
        db->addMaterial(kAggregates, name, k20240110, aggregateRecord(name, k20240110, 0), 0);
        modals.push(transferAfter());
        ShinkotsuzaiFormLogic logic;
        EXPECT_EQ(logic.importCommand(), 1);
        TShinkotsuzai s;
        s.setZairyoName(name);
        EXPECT_EQ(s.RKName, QStringLiteral("単粒度Ｓ－１３①"));
        EXPECT_EQ(s.Kubun, 0);
        // The file has one date, that of the first test part. The second part's 2023/05/01 is not
        // the one used.
        EXPECT_DOUBLE_EQ(s.Hiduke, k20240110);
        EXPECT_EQ(s.RyudoK[0], QStringLiteral("K0"));
        EXPECT_EQ(s.RyudoD[18], QStringLiteral("D18"));
        EXPECT_EQ(s.Shikenchi[5], QStringLiteral("試5"));
        // Both test parts share one array: the six values of the first fill 0 to 5, and the second
        // starts at 6. "再0" must therefore come right after "試5".
        EXPECT_EQ(s.Shikenchi[6], QStringLiteral("再0"));
    }
    // No step is left over, so each of the seven commands opened its picker.
    EXPECT_EQ(modals.pendingSteps(), 0);
    QStringList files = dataFiles();
    files.sort();
    // The extension tells the kind: K01 and K02 for the standards, Z02 to Z06 for these materials.
    // Both lists are sorted, so the order of saving does not matter.
    QStringList expected{QStringLiteral("[01]ポーラス①髙.K01"), QStringLiteral("混合物①.K02"),
                         QStringLiteral("改質材Ⅱ型.Z02"),       QStringLiteral("再生用添加剤.Z03"),
                         QStringLiteral("石粉①.Z04"),           QStringLiteral("顔料～赤.Z05"),
                         QStringLiteral("６号砕石.Z06")};
    expected.sort();
    EXPECT_EQ(files, expected);
}

// The gradation standard is written in code page 932: the characters that only code
// page 932 has (not the strict Shift_JIS) are in the file as their own bytes.
TEST_F(MasterImportTest, ShiftJisExtensionCharactersSurviveIntoTheSavedFile)
{
    zv::qclink::forms::installMasterImport();
    const QString name = QStringLiteral("規格①髙");
    PackedBytes p(356);
    p.text(0, 32, name);
    p.text(33, 16, QStringLiteral("Ⅲ～ⅳ"));
    // The last of the nineteen limits: 33 + 18 × 17 = 339, and its 17 bytes end at the record size
    // of 356. The limits between the first and the last are not written here.
    p.text(33 + 18 * 17, 16, QStringLiteral("－∥"));
    db->addStandard(kGradations, name, p.bytes);

    ScriptedModals modals;
    modals.push(transferAfter());
    RyudoKikakuFormLogic logic;
    EXPECT_EQ(logic.importCommand(), 1);

    // Read as raw bytes, since decoding the file first would hide which code page it was written
    // in. The name is appended directly to DataPath, without a separator.
    const QByteArray bytes = zv::testing::readBytes(DataPath + name + QStringLiteral(".K01"));
    EXPECT_TRUE(bytes.contains("Shift_JIS"));
    for (const QString &text : {name, QStringLiteral("Ⅲ～ⅳ"), QStringLiteral("－∥")})
        EXPECT_TRUE(bytes.contains(zv::platform::encodeCp932(text))) << text.toStdString();

    TRyudoKikaku r;
    r.setKikakuName(name);
    EXPECT_EQ(r.Kikakuchi[0], QStringLiteral("Ⅲ～ⅳ"));
    EXPECT_EQ(r.Kikakuchi[18], QStringLiteral("－∥"));
}

// A binder tested on two dates is listed twice; both rows go into one file as two dated
// sets, saved from the upper row down, so the header is that of the lower row.
TEST_F(MasterImportTest, BinderOnTwoDatesIsSavedAsTwoSetsOfOneFile)
{
    zv::qclink::forms::installMasterImport();
    const QString name = QStringLiteral("ストアス６０／８０");
    // Each row names its own print name, so the header tells which row was saved last.
    PackedBytes newer(1164);
    // The full record replaces the buffer first, and then the print name is written over it at 522
    // + 33 = 555. In the other order the print name would be lost.
    newer.bytes = binderRecord(name, k20240305, QStringLiteral("新"));
    newer.text(522 + 33, 32, QStringLiteral("印刷名2024"));
    PackedBytes older(1164);
    older.bytes = binderRecord(name, k20230501, QStringLiteral("旧"));
    older.text(522 + 33, 32, QStringLiteral("印刷名2023"));
    db->addMaterial(kBinders, name, k20240305, newer.bytes);
    db->addMaterial(kBinders, name, k20230501, older.bytes);

    ScriptedModals modals;
    QStringList seen;
    modals.push(transferAfter({}, &seen));
    AsfaltFormLogic logic;
    EXPECT_EQ(logic.importCommand(), 2);
    // The dates are compared through a sorted copy. `seen` itself keeps the picker's order, which
    // the checks on saving need.
    QStringList dates = seen;
    dates.sort();
    ASSERT_EQ(dates, (QStringList{name + QStringLiteral(":2023/05/01"), name + QStringLiteral(":2024/03/05")}));
    // The sets are in the file in the order they were saved: the picker's order.
    QStringList savedOrder;
    for (const QString &entry : seen)
        savedOrder << entry.section(QLatin1Char(':'), 1);
    // The dates found in the file must have the order of the rows, which shows that each save adds
    // a set after the one before.
    EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), name), savedOrder);

    TAsfalt a;
    // The date has to be set before the name: setting the name loads the file, and the date then
    // picks the set.
    a.Hiduke = k20230501;
    a.setZairyoName(name);
    // The tag, the block and the position together: "旧新0" is the first value of the first block in
    // the record of 2023.
    EXPECT_EQ(a.Shikenchi[0][0], QStringLiteral("旧新0"));
    EXPECT_EQ(a.Shikenchi[1][14], QStringLiteral("旧混14"));
    EXPECT_EQ(a.Kikakuchi[14], QStringLiteral("規14"));
    EXPECT_TRUE(a.Kikakuchi[15].isEmpty()) << "the database keeps fifteen items";
    // The header is shared by the sets, so the last save decides it. The year is taken from the
    // last row, so the check holds for either order of the rows.
    EXPECT_EQ(a.PrintName, QStringLiteral("印刷名") + seen.last().section(QLatin1Char(':'), 1).left(4));
    a.Hiduke = k20240305;
    a.setZairyoName(name);
    // The other set of the same file, so the second save did not replace the first.
    EXPECT_EQ(a.Shikenchi[0][0], QStringLiteral("新新0"));
}

// What the user does in the picker decides what is saved: closing saves nothing even
// with ticked rows, unticked rows are skipped, and a row edited to a name the database
// does not hold saves nothing while the other rows are saved.
TEST_F(MasterImportTest, PickerChoicesDecideWhatIsSaved)
{
    zv::qclink::forms::installMasterImport();
    // The cases below address these two by row: 改質A is expected in row 1 and 改質B in row 2.
    db->addMaterial(kModifiers, QStringLiteral("改質A"), k20240110, modifierRecord(QStringLiteral("改質A"), k20240110));
    db->addMaterial(kModifiers, QStringLiteral("改質B"), k20240110, modifierRecord(QStringLiteral("改質B"), k20240110));

    const struct {
        const char *what;
        ScriptedModals::Step step;
        int saved;
        QStringList files;
        QString skipped; // the entry the closing message lists
    } cases[] = {
        {"closed with ticked rows", ScriptedModals::clickButton(QStringLiteral("Button2")), 0, {}, {}},
        {"every row unticked",
         transferAfter([](AsTensouLogic &l) {
             l.Ad1().setChecked(0, 1, false);
             l.Ad1().setChecked(0, 2, false);
         }),
         0,
         {},
         {}},
        {"first row edited to an unknown name",
         transferAfter([](AsTensouLogic &l) { l.Ad1().setCell(1, 1, QStringLiteral("ない改質材:2024/01/10")); }),
         1,
         {QStringLiteral("改質B.Z02")},
         QStringLiteral("ない改質材:2024/01/10")},
        {"second row unticked",
         transferAfter([](AsTensouLogic &l) { l.Ad1().setChecked(0, 2, false); }),
         1,
         {QStringLiteral("改質A.Z02")},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The files of the case before are removed, so that each expected list shows what this
        // case alone saved.
        for (const QString &f : dataFiles())
            QFile::remove(data.filePath(f));
        ScriptedModals modals;
        zv::platform::ScriptedDialogs dialogs;
        modals.push(c.step);
        KaishitsuzaiFormLogic logic;
        EXPECT_EQ(logic.importCommand(), c.saved);
        EXPECT_EQ(dataFiles(), c.files);
        // A case without a skipped entry must end without a message. Otherwise a single one is
        // shown, and it names the entry as the user typed it.
        if (c.skipped.isEmpty()) {
            EXPECT_TRUE(dialogs.calls().isEmpty());
        } else {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_TRUE(dialogs.calls()[0].text.contains(c.skipped));
        }
    }
}

// The new-aggregate form lists only the kind it shows and saves that kind; without a
// row of that kind on the entry's day the latest row of the name is read, of any kind.
TEST_F(MasterImportTest, FineAggregateIsListedAndSavedWithItsKind)
{
    zv::qclink::forms::installMasterImport();
    const QString name = QStringLiteral("細砂①");
    db->addMaterial(kAggregates, name, k20230501, aggregateRecord(name, k20230501, 1), 1);
    db->addMaterial(kAggregates, QStringLiteral("粗石"), k20240110,
                    aggregateRecord(QStringLiteral("粗石"), k20240110, 0), 0);

    ScriptedModals modals;
    QStringList seen;
    modals.push(transferAfter({}, &seen));
    ShinkotsuzaiFormLogic logic;
    // The kind is chosen before the import because it filters the list: of the two aggregates
    // stored, the picker then offers the fine one.
    logic.setKubunIndex(1);
    EXPECT_EQ(logic.importCommand(), 1);
    EXPECT_EQ(seen, QStringList{name + QStringLiteral(":2023/05/01")});
    TShinkotsuzai s;
    s.setZairyoName(name);
    EXPECT_EQ(s.Kubun, 1);
    EXPECT_DOUBLE_EQ(s.Hiduke, k20230501);

    // A coarse entry edited into the fine one: the kind of the form is saved, the
    // record comes from the latest row of that name.
    modals.push(transferAfter([&](AsTensouLogic &l) { l.Ad1().setCell(1, 1, name + QStringLiteral(":2024/01/10")); }));
    // The form now shows kind 0, while the only row of this name has kind 1 and another day,
    // 2023/05/01. Neither matches the edited entry, so the latest row is taken.
    logic.setKubunIndex(0);
    EXPECT_EQ(logic.importCommand(), 1);
    TShinkotsuzai again;
    again.setZairyoName(name);
    // The kind comes from the form and overrides the 1 in the record, while RKName below still
    // comes from the record.
    EXPECT_EQ(again.Kubun, 0);
    EXPECT_EQ(again.RKName, QStringLiteral("単粒度Ｓ－１３①"));
}

// A missing database is told in Japanese before anything is shown or saved, and the
// file is not created.
TEST_F(MasterImportTest, MissingDatabaseIsReportedInJapanese)
{
    zv::qclink::forms::installMasterImport();
    // A folder that exists without the file separates the second case from the first, where no
    // folder is set.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("empty"))));
    const struct {
        const char *what;
        QString folder;
        QString expected;
    } cases[] = {
        {"no folder set", QString(), QStringLiteral("配合設計47のデータの保存先が設定されていません。")},
        {"no file in the folder", file(QStringLiteral("empty")),
         QStringLiteral("配合設計47のデータベース「%1」が見つかりません。")
             .arg(file(QStringLiteral("empty")) + QDir::separator() + QStringLiteral("HAIGOURW47.FDB"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        zv::support::WriteRegString(QStringLiteral("HaigoDataPath47"), c.folder);
        ScriptedModals modals;
        // Three forms with different kinds of data must give the same message, so the check for
        // the database belongs to what they share.
        for (const std::function<int()> &command : std::initializer_list<std::function<int()>>{
                 [] { return RyudoKikakuFormLogic().importCommand(); },
                 [] { return AsfaltFormLogic().importCommand(); },
                 [] { return ShinkotsuzaiFormLogic().importCommand(); },
             }) {
            // The handler for the database client's error stands first. That way its text is
            // reported as a failure and is not compared with the expected message.
            try {
                command();
                ADD_FAILURE() << "no error";
            } catch (const zv::qclink::DatabaseError &e) {
                ADD_FAILURE() << "the database client's own text: " << e.what();
            } catch (const zv::platform::Error &e) {
                EXPECT_EQ(e.message(), c.expected);
            }
        }
        // The error has to come before the picker opens. A window here would find no queued step.
        EXPECT_TRUE(modals.shown().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("empty/HAIGOURW47.FDB"))));
    EXPECT_TRUE(dataFiles().isEmpty());
}

// A test row whose date carries a time of day is found by its day (the latest row of
// the name is read only when that day has none); entries that cannot be read are
// skipped, the others imported, and the skipped ones listed once at the end.
TEST_F(MasterImportTest, EntriesAreReadByTheirDayAndUnreadableOnesAreListed)
{
    zv::qclink::forms::installMasterImport();
    const QString name = QStringLiteral("ストアス");
    constexpr double k20240401 = k20240305 + 27;
    // 0.4375 of a day is 10:30 in the morning. The entry shows the day alone, so the lookup has to
    // find the row without knowing the time.
    db->addMaterial(kBinders, name, k20240305 + 0.4375, binderRecord(name, k20240305, QStringLiteral("朝")));
    db->addMaterial(kBinders, name, k20240401, binderRecord(name, k20240401, QStringLiteral("後")));
    db->addMaterial(kBinders, QStringLiteral("消える"), k20240110,
                    binderRecord(QStringLiteral("消える"), k20240110, QStringLiteral("消")));

    // The form shows a binder of its own, which the import leaves alone.
    AsfaltFormLogic logic;
    // Values that appear in no imported record, so the checks at the end can tell whether the
    // import wrote into the form's own binder.
    logic.asfalt().assignName(QStringLiteral("表示中"));
    logic.asfalt().Shikenchi[0][0] = QStringLiteral("表示値");
    logic.setNameText(QStringLiteral("表示中"));

    ScriptedModals modals;
    zv::platform::ScriptedDialogs dialogs;
    QStringList seen;
    modals.push(transferAfter(
        [&](AsTensouLogic &l) {
            // One row's date edited into no date, and one entry deleted meanwhile.
            for (int row = 1; row < l.Ad1().rowCount(); ++row) {
                // The row is found by its text because the order of the list is not fixed. Month
                // 13 and day 45 make no date, so this entry cannot be read.
                if (l.Ad1().cell(1, row) == name + QStringLiteral(":2024/04/01"))
                    l.Ad1().setCell(1, row, name + QStringLiteral(":2024/13/45"));
            }
            // The deletion happens while the picker is open: the entry is already listed and
            // ticked, but its row is gone when the import comes to read it.
            run(file(QStringLiteral("HAIGOURW47.FDB")),
                {QStringLiteral("delete from REKISEIZAIHAIGOU where ZAIRYONAME = '消える'")});
        },
        &seen));
    // Three entries were ticked. One has a broken date and one was deleted, which leaves one
    // saved.
    EXPECT_EQ(logic.importCommand(), 1);
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(dataFiles(), QStringList{name + QStringLiteral(".Z01")});
    ASSERT_EQ(dialogs.calls().size(), 1) << "one message for all skipped entries";
    const QString message = dialogs.calls()[0].text;
    EXPECT_TRUE(message.contains(name + QStringLiteral(":2024/13/45")));
    EXPECT_TRUE(message.contains(QStringLiteral("消える:2024/01/10")));
    EXPECT_FALSE(message.contains(QStringLiteral(":2024/03/05")));

    TAsfalt a;
    a.Hiduke = k20240305;
    a.setZairyoName(name);
    // The set read by day has the tag 朝. Falling back to the latest row would have given 後, the
    // record of 2024/04/01.
    EXPECT_EQ(a.Shikenchi[0][0], QStringLiteral("朝新0")) << "the row of that day, not the latest";

    // The import saves through objects of its own, so the binder on display keeps its name, its
    // value and the typed text.
    EXPECT_EQ(logic.asfalt().name(), QStringLiteral("表示中"));
    EXPECT_EQ(logic.asfalt().Shikenchi[0][0], QStringLiteral("表示値"));
    EXPECT_EQ(logic.nameText(), QStringLiteral("表示中"));
}

} // namespace
