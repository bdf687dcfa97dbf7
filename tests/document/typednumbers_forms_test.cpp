#include "document/forms/plantform.h"
#include "document/forms/zairyoform.h"
#include "document/kotsuzaiformlogic.h"
#include "document/plant.h"
#include "document/plantformlogic.h"
#include "document/zairyoformlogic.h"

#include "harness/gridtyping.h"
#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"

#include <QFile>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

using namespace zv::document;
using zv::platform::ScriptedDialogs;
using zv::platform::StringGrid;
using zv::platform::forms::StringGridView;

using MasterNumbersTest = MasterDataTest;

// Types text into a box key by key, as the user does, after emptying it.
void typeInto(QLineEdit &edit, const QString &text)
{
    edit.setFocus();
    edit.selectAll();
    gridtyping::sendKey(&edit, Qt::Key_Delete);
    for (const QChar c : text)
        gridtyping::sendKey(&edit, c.unicode(), QString(c));
}

// The densities and percentages passing of the material forms take numbers by the
// typed-number rule: a comma is refused (no such value reaches a thousand), with a
// message naming the cell by its column's heading and its row's name, and the cell
// keeps what it held; full-width digits are taken in their plain form.  The standard
// values beside them take any text ("1,0以上").
TEST_F(MasterNumbersTest, MaterialFormsTakeDensitiesAndSievesByTheRule)
{
    struct Case {
        const char *what;
        std::function<std::unique_ptr<forms::TfZairyo>()> make;
        const char *view;
        int col;
        int row;
        const char16_t *typed;
        const char16_t *stored; // nullptr: refused
        const char16_t *cell;   // nullptr: named by the grid's own captions (aggregate sieves)
    };
    const auto asfalt = [] { return std::make_unique<forms::TfAsfalt>(); };
    const auto modifier = [] { return std::make_unique<forms::TfKaishitsuzai>(); };
    const auto additive = [] { return std::make_unique<forms::TfTenkazai>(); };
    const auto stone = [] { return std::make_unique<forms::TfIshiko>(); };
    const auto pigment = [] { return std::make_unique<forms::TfGanryo>(); };
    const auto aggregate = [] { return std::make_unique<forms::TfShinkotsuzai>(); };
    const Case cases[] = {
        {"binder density", asfalt, "SS1", 1, 9, u"1,030", nullptr, u"新アス（密度[15℃](g/cm3)）"},
        {"binder density: full-width", asfalt, "SS1", 2, 9, u"１．０３０", u"1.030", nullptr},
        {"binder standard is text", asfalt, "SS1", 3, 9, u"1,0以上", u"1,0以上", nullptr},
        {"modifier density", modifier, "SS1", 1, 6, u"0,985", nullptr, u"性状値（密度）"},
        {"modifier mixed density: full-width", modifier, "SS1", 1, 7, u"１．０２", u"1.02", nullptr},
        {"additive density", additive, "SS1", 1, 1, u"0,985", nullptr, u"性状値（密度）"},
        {"stone powder sieve", stone, "SS1", 1, 1, u"1,5", nullptr, u"性状値（フルイ目600μm）"},
        {"stone powder density: full-width", stone, "SS1", 1, 5, u"２．７０", u"2.70", nullptr},
        {"pigment specific gravity", pigment, "SS1", 1, 4, u"4,5", nullptr, u"性状値（真比重）"},
        {"pigment sieve: full-width", pigment, "SS1", 1, 1, u"１００", u"100", nullptr},
        {"aggregate sieve", aggregate, "SS1", 1, 1, u"99,5", nullptr, nullptr},
        {"aggregate sieve: full-width", aggregate, "SS1", 1, 2, u"９５．５", u"95.5", nullptr},
        {"aggregate density", aggregate, "SS2", 1, 1, u"2,650", nullptr, u"性状値（見掛密度）"},
        {"aggregate density: full-width", aggregate, "SS2", 1, 3, u"２．６１２", u"2.612", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        const std::unique_ptr<forms::TfZairyo> form = c.make();
        form->show();
        auto *view = form->findChild<StringGridView *>(QString::fromLatin1(c.view));
        ASSERT_TRUE(view);
        StringGrid &grid = view->grid();
        grid.setCell(c.col, c.row, QStringLiteral("9"));
        const QString typed = QString::fromUtf16(c.typed);
        gridtyping::typeAndEnter(*view, c.col, c.row, typed);
        if (c.stored) {
            EXPECT_TRUE(dialogs.calls().isEmpty());
            EXPECT_EQ(grid.cell(c.col, c.row), QString::fromUtf16(c.stored));
        } else {
            ASSERT_EQ(dialogs.calls().size(), 1);
            const QString cell =
                c.cell ? QString::fromUtf16(c.cell)
                       : QStringLiteral("%1（%2）").arg(grid.cell(c.col, 0), grid.cell(0, c.row).trimmed());
            EXPECT_TRUE(dialogs.calls()[0].text.startsWith(cell + QStringLiteral("に入力された「") + typed + u'」'))
                << dialogs.calls()[0].text.toStdString();
            EXPECT_EQ(grid.cell(c.col, c.row), QStringLiteral("9"));
        }
    }
}

// Every material value that a calculation reads as a number (densities, percentages
// passing a sieve, an aggregate's water absorption) is typed by the rule, in every form
// that holds one: full-width digits are stored half-width; a comma (none of these values
// reaches a thousand), a second point or an exponent is refused with the message naming
// the cell as the form shows it, and the cell keeps what it held.  The values that are
// only printed, and the standard values, keep any text as typed.
TEST_F(MasterNumbersTest, MaterialValuesReadAsNumbersAreTypedByTheRule)
{
    AsfaltFormLogic binder;
    KaishitsuzaiFormLogic modifier;
    TenkazaiFormLogic additive;
    IshikoFormLogic stone;
    GanryoFormLogic pigment;
    ShinkotsuzaiFormLogic aggregate;
    RecycleFormLogic recycled;
    struct Cell {
        const char *what;
        StringGrid &grid;
        int col;
        int row;
        const char16_t *name; // as the message names it
    };
    const Cell numbers[] = {
        {"binder density, fresh", binder.SS1(), 1, 9, u"新アス（密度[15℃](g/cm3)）"},
        {"binder density, mixed", binder.SS1(), 2, 9, u"混合後（密度[15℃](g/cm3)）"},
        {"modifier density", modifier.SS1(), 1, 6, u"性状値（密度）"},
        {"modifier mixed density", modifier.SS1(), 1, 7, u"性状値（混合後密度）"},
        {"additive density", additive.SS1(), 1, 1, u"性状値（密度）"},
        {"stone powder 600 μm", stone.SS1(), 1, 1, u"性状値（フルイ目600μm）"},
        {"stone powder 75 μm", stone.SS1(), 1, 4, u"性状値（75μm）"},
        {"stone powder density", stone.SS1(), 1, 5, u"性状値（密度）"},
        {"pigment 300 μm", pigment.SS1(), 1, 1, u"性状値（フルイ目300μm）"},
        {"pigment true specific gravity", pigment.SS1(), 1, 4, u"性状値（真比重）"},
        {"pigment bulk specific gravity", pigment.SS1(), 1, 5, u"性状値（かさ比重）"},
        {"aggregate first sieve", aggregate.SS1(), 1, 1, u"性状値（106.0）"},
        {"aggregate pan", aggregate.SS1(), 1, 19, nullptr},
        {"aggregate apparent density", aggregate.SS2(), 1, 1, u"性状値（見掛密度）"},
        {"aggregate surface-dry density", aggregate.SS2(), 1, 2, u"性状値（表乾密度）"},
        {"aggregate bulk density", aggregate.SS2(), 1, 3, u"性状値（かさ密度）"},
        {"aggregate water absorption", aggregate.SS2(), 1, 4, u"性状値（吸水量）"},
        {"recycled first sieve", recycled.SS1(), 1, 1, u"性状値（106.0）"},
        {"recycled density", recycled.SS2(), 1, 3, u"性状値（密度）"},
    };
    const char16_t *refused[] = {u"1,5", u"0,985", u"12.5.3", u"1e3"};
    for (const Cell &c : numbers) {
        SCOPED_TRACE(c.what);
        StringGrid &grid = c.grid;
        QStringList messages;
        const QMetaObject::Connection told = QObject::connect(
            &grid, &StringGrid::inputRefused, [&](int, int, const QString &message) { messages << message; });
        EXPECT_TRUE(grid.setData(grid.index(c.row, c.col), QStringLiteral("２．５")));
        EXPECT_EQ(grid.cell(c.col, c.row), QStringLiteral("2.5"));
        const QString name = c.name
                                 ? QString::fromUtf16(c.name)
                                 : QStringLiteral("%1（%2）").arg(grid.cell(c.col, 0), grid.cell(0, c.row).trimmed());
        for (const char16_t *text : refused) {
            const QString typed = QString::fromUtf16(text);
            messages.clear();
            EXPECT_FALSE(grid.setData(grid.index(c.row, c.col), typed)) << typed.toStdString();
            EXPECT_EQ(grid.cell(c.col, c.row), QStringLiteral("2.5"));
            ASSERT_EQ(messages.size(), 1) << typed.toStdString();
            EXPECT_TRUE(messages[0].startsWith(name + QStringLiteral("に入力された「") + typed + u'」'))
                << messages[0].toStdString();
        }
        QObject::disconnect(told);
    }

    // Values that are text by nature, or only printed as typed, and the standard values
    // (ranges, "以上") keep what is typed.
    const Cell texts[] = {
        {"binder elongation", binder.SS1(), 1, 3, nullptr},
        {"binder standard density", binder.SS1(), 3, 9, nullptr},
        {"stone powder stripping test", stone.SS1(), 1, 11, nullptr},
        {"stone powder standard sieve", stone.SS1(), 2, 4, nullptr},
        {"aggregate soundness loss", aggregate.SS2(), 1, 5, nullptr},
        {"aggregate sieve limit", aggregate.SS1(), 2, 5, nullptr},
        {"recycled old binder content", recycled.SS2(), 1, 1, nullptr},
    };
    for (const Cell &c : texts) {
        SCOPED_TRACE(c.what);
        for (const QString &typed :
             {QStringLiteral("100+"), QStringLiteral("合"), QStringLiteral("1,0以上"), QStringLiteral("90_100")}) {
            EXPECT_TRUE(c.grid.setData(c.grid.index(c.row, c.col), typed));
            EXPECT_EQ(c.grid.cell(c.col, c.row), typed);
        }
    }
}

// The plant's batch may be written with thousands commas, its proving-ring factor with
// none.  Typed into the boxes, a misplaced comma is refused by "保存" with a message
// naming the box, and nothing is saved; what is taken is saved in its plain form.
TEST_F(MasterNumbersTest, PlantBoxesTakeTheBatchWithThousandsAndTheFactorWithout)
{
    struct Case {
        const char *what;
        const char16_t *batch;
        const char16_t *factor;
        const char16_t *refusal; // nullptr: saved
        const char16_t *savedBatch;
        const char16_t *savedFactor;
    } cases[] = {
        {"decimal comma in the batch", u"1319,9", u"1.02",
         u"バッチ計量値に入力された「1319,9」は数値として読めません。", nullptr, nullptr},
        {"comma in the factor", u"2000", u"0,985", u"力計の係数に入力された「0,985」は数値として読めません。", nullptr,
         nullptr},
        {"thousands in the factor", u"2000", u"1,020", u"力計の係数に入力された「1,020」", nullptr, nullptr},
        {"thousands in the batch, full-width factor", u"2,000", u"０．９８５", nullptr, u"2000", u"0.985"},
        {"full-width batch with a full-width comma", u"１，５００", u"1.02", nullptr, u"1500", u"1.02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        forms::TfPlant form;
        form.show();
        form.nameBox()->setEditText(QStringLiteral("P"));
        typeInto(*form.findChild<QLineEdit *>(QStringLiteral("Edit1")), QString::fromUtf16(c.batch));
        typeInto(*form.findChild<QLineEdit *>(QStringLiteral("Edit2")), QString::fromUtf16(c.factor));
        if (c.refusal) {
            try {
                form.logic().saveCommand();
                ADD_FAILURE() << "not refused";
            } catch (const zv::platform::Error &e) {
                EXPECT_TRUE(e.message().startsWith(QString::fromUtf16(c.refusal))) << e.message().toStdString();
            }
            EXPECT_FALSE(masterFileExists(TPlant().kind(), QStringLiteral("P")));
            // What was typed stays for the user to correct.
            EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QString::fromUtf16(c.batch));
        } else {
            ASSERT_TRUE(form.logic().saveCommand());
            TPlant saved;
            saved.setPlantName(QStringLiteral("P"));
            EXPECT_EQ(saved.Batch, QString::fromUtf16(c.savedBatch));
            EXPECT_EQ(saved.Rikikei, QString::fromUtf16(c.savedFactor));
            QFile::remove(file(QStringLiteral("P.K03")));
        }
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
}

} // namespace
