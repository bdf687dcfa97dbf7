#include "document/forms/ryudokikakuform.h"
#include "document/ryudokikaku.h"
#include "document/ryudokikakuformlogic.h"

#include "harness/gridtyping.h"
#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "platform/recordingcanvas.h"
#include "support/gradationchart.h"
#include "support/sievetable.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::GradationStandardRecord;
using zv::document::MasterImportSource;
using zv::document::RyudoKikakuFormLogic;
using zv::document::TRyudoKikaku;
using zv::platform::CanvasOp;
using zv::platform::CanvasRect;
using zv::platform::RecordingCanvas;
using zv::platform::ScriptedDialogs;
using zv::platform::StringGrid;
using zv::support::FD;

using RyudoKikakuFormTest = MasterDataTest;

TRyudoKikaku sample()
{
    TRyudoKikaku k;
    k.assignName(QStringLiteral("試験粒度"));
    k.Kikakuchi[7] = QStringLiteral("100");
    k.Kikakuchi[8] = QStringLiteral("95_100");
    k.Kikakuchi[11] = QStringLiteral("20_35");
    k.Kikakuchi[17] = QStringLiteral("2_7");
    return k;
}

// Pixels of the band's fill: yellow while the setting "GraphColor" is empty.
int yellowPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(255, 255, 0))
                ++n;
    return n;
}

TEST_F(RyudoKikakuFormTest, GridAndCopies)
{
    ScriptedDialogs dialogs;
    RyudoKikakuFormLogic logic;
    StringGrid &ss = logic.SS();
    ASSERT_EQ(ss.colCount(), 2);
    ASSERT_EQ(ss.rowCount(), 20);
    EXPECT_EQ(ss.cell(0, 0), QStringLiteral("フルイ目"));
    EXPECT_EQ(ss.cell(1, 0), QStringLiteral("規格値"));
    EXPECT_EQ(ss.cell(0, 1), QStringLiteral("106.0"));
    EXPECT_EQ(ss.cell(0, 14), QStringLiteral("0.600"));
    EXPECT_EQ(ss.cell(0, 19), QStringLiteral("受皿"));
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(ss.alignment(c, r), StringGrid::Align::Center) << c << "," << r;
            EXPECT_EQ(ss.isCellEditable(c, r), c == 1 && r > 0) << c << "," << r;
        }
    }

    // Cell texts go into the standard unchanged, blanks included, and come back.
    logic.setNameText(QStringLiteral("手入力"));
    ss.setCell(1, 8, QStringLiteral(" 95_100 "));
    ss.setCell(1, 19, QStringLiteral("-"));
    ASSERT_TRUE(logic.saveCommand());
    logic.newCommand();
    EXPECT_EQ(logic.nameText(), QString());
    EXPECT_EQ(ss.cell(1, 8), QString());
    EXPECT_EQ(ss.cell(0, 8), QStringLiteral("19.0")); // the labels stay
    logic.chooseName(QStringLiteral("手入力"));
    EXPECT_EQ(ss.cell(1, 8), QStringLiteral(" 95_100 "));
    EXPECT_EQ(logic.standard().Kikakuchi[7], QStringLiteral(" 95_100 "));
    EXPECT_EQ(logic.standard().Kikakuchi[18], QStringLiteral("-"));

    // Emptying a cell empties the limit, and the file no longer holds its element.
    ss.setCell(1, 19, QString());
    ASSERT_TRUE(logic.saveCommand());
    TRyudoKikaku saved;
    saved.setKikakuName(QStringLiteral("手入力"));
    EXPECT_EQ(saved.FuruiCount(), 1);

    // The main window shows the document's own standard; the working one stays.
    logic.copyToForm(sample());
    EXPECT_EQ(logic.nameText(), QStringLiteral("試験粒度"));
    EXPECT_EQ(ss.cell(1, 12), QStringLiteral("20_35"));
    EXPECT_EQ(ss.cell(1, 8), QStringLiteral("100"));
    EXPECT_EQ(logic.standard().KikakuName(), QStringLiteral("手入力"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// The band takes the rows whose limit is not blank after trimming, with their text as
// typed, as the chart's entries, and draws a filled band over the whole rectangle.
TEST_F(RyudoKikakuFormTest, BandDrawing)
{
    RyudoKikakuFormLogic logic;
    StringGrid &ss = logic.SS();
    ss.setCell(1, 8, QStringLiteral("100"));
    ss.setCell(1, 9, QStringLiteral(" 95_100 "));
    ss.setCell(1, 11, QStringLiteral("   ")); // 4.75 mm: blanks only
    ss.setCell(1, 12, QStringLiteral("20_35"));
    ss.setCell(1, 18, QStringLiteral("2_7"));
    ss.setCell(1, 19, QStringLiteral("-"));

    RecordingCanvas canvas;
    canvas.setPen({zv::platform::clRed, 3, zv::platform::PenStyle::Dash});
    logic.DrawRyudoBand(canvas, CanvasRect{0, 0, 400, 200});

    // The same chart drawn from the expected entries: same band, same sieve labels.
    std::array<FD, 20> expected{};
    const std::vector<FD> rows{{8, "100"}, {9, " 95_100 "}, {12, "20_35"}, {18, "2_7"}, {19, "-"}};
    std::copy(rows.begin(), rows.end(), expected.begin());
    RecordingCanvas reference;
    reference.setPen({zv::platform::clRed, 1, zv::platform::PenStyle::Solid});
    zv::support::DrawRyudoChartCanvas({expected}, reference, CanvasRect{0, 0, 400, 200}, false, 1);
    const auto shapes = [](const RecordingCanvas &c) {
        QStringList out;
        for (const CanvasOp &op : c.ops())
            if (op.kind == CanvasOp::Polygon || op.kind == CanvasOp::Text || op.kind == CanvasOp::Line) {
                QString line = QString::number(int(op.kind)) + u' ' + op.text;
                for (const QPoint &p : op.points)
                    line += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
                out << line;
            }
        return out;
    };
    EXPECT_EQ(shapes(canvas), shapes(reference));

    // The whole rectangle is filled first.
    const std::vector<CanvasOp> fills = canvas.ops(CanvasOp::FillRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().rect, (CanvasRect{0, 0, 400, 200}));
    // Four plotted sieves give four upper and four lower points, outlined with a solid
    // pen of width 1 and filled yellow.
    const std::vector<CanvasOp> bands = canvas.ops(CanvasOp::Polygon);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].points.size(), 8);
    EXPECT_EQ(bands[0].pen.width, 1);
    EXPECT_EQ(bands[0].pen.style, zv::platform::PenStyle::Solid);
    EXPECT_EQ(bands[0].brush.color, zv::platform::clYellow);
    // The blank row is no sieve of the chart: it has no label.
    const QStringList texts = canvas.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("13.2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("75μ")));
    EXPECT_FALSE(texts.contains(QStringLiteral("4.75")));
    EXPECT_FALSE(texts.contains(QStringLiteral("37.5")));

    // On the form's picture: the band shows in the fill colour; an empty grid draws the
    // chart's grid only.
    const QImage band = logic.DrawRyudoBandPicture(QSize(360, 300));
    EXPECT_EQ(band.size(), QSize(360, 300));
    EXPECT_GT(yellowPixels(band), 1000);
    logic.newCommand();
    const QImage empty = logic.DrawRyudoBandPicture(QSize(360, 300));
    EXPECT_EQ(yellowPixels(empty), 0);
}

// A standard with a limit on every sieve crowds the labels of the form's small chart:
// there they keep the height of the form's text (a label with no room is left out, the
// coarsest and the finest keep theirs), where shrinking them to fit made them a few
// pixels high.  The form draws its picture so.
TEST_F(RyudoKikakuFormTest, SieveLabelsOfTheFormsChartKeepTheTextHeight)
{
    RyudoKikakuFormLogic logic;
    for (int r = 1; r <= 18; ++r)
        logic.SS().setCell(1, r, QStringLiteral("0_100"));
    const QSize picture(360, 300);

    struct Label {
        QRect rect;
        double height;
        QString text;
    };
    const auto sieveLabels = [&](int minHeight) {
        RecordingCanvas canvas;
        logic.DrawRyudoBand(canvas, CanvasRect{0, 0, picture.width(), picture.height()}, minHeight);
        const int rows = picture.height() - 2 * std::max(15, minHeight);
        std::vector<Label> out;
        for (const CanvasOp &op : canvas.ops(CanvasOp::Text)) {
            if (op.points.front().y() < rows)
                continue; // the percentages left of the plot
            const double em = op.font.pixelSize;
            double width = 0;
            for (const QChar c : op.text)
                width += c.unicode() < 0x100 ? em / 2 : em;
            out.push_back({QRect(op.points.front(), QSize(int(width), int(em))), em, op.text});
        }
        return out;
    };

    const std::vector<Label> shrunk = sieveLabels(0);
    ASSERT_FALSE(shrunk.empty());
    EXPECT_LT(
        std::min_element(shrunk.begin(), shrunk.end(), [](auto &a, auto &b) { return a.height < b.height; })->height,
        10);

    for (const int textHeight : {13, 17}) {
        SCOPED_TRACE(textHeight);
        const std::vector<Label> labels = sieveLabels(textHeight);
        ASSERT_GE(labels.size(), 6u);
        QStringList texts;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            texts << labels[i].text;
            EXPECT_GE(labels[i].height, textHeight) << labels[i].text.toStdString();
            EXPECT_LE(labels[i].rect.bottom(), picture.height()) << labels[i].text.toStdString();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect))
                    << labels[i].text.toStdString() << " over " << labels[j].text.toStdString();
        }
        EXPECT_TRUE(texts.contains(zv::support::GetFuruiName(1))) << texts.join(u' ').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("75μ"))) << texts.join(u' ').toStdString();
    }

    zv::document::forms::TfRyudoKikaku form;
    for (int r = 1; r <= 18; ++r)
        form.logic().SS().setCell(1, r, QStringLiteral("0_100"));
    form.show();
    const QImage shown = form.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              logic.DrawRyudoBandPicture(picture, form.fontMetrics().height()).convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(shown.convertToFormat(QImage::Format_RGB32),
              logic.DrawRyudoBandPicture(picture).convertToFormat(QImage::Format_RGB32));
    form.hide();
}

// The database link as a test sees it.
class FakeSource : public MasterImportSource {
public:
    std::optional<QStringList> pickEntries(const QStringList &entries) override
    {
        offered = entries;
        return picked;
    }
    QStringList RKMakeList() override { return records.keys(); }
    GradationStandardRecord readGradationStandard(const QString &name) override { return records.value(name); }

    QMap<QString, GradationStandardRecord> records;
    std::optional<QStringList> picked;
    QStringList offered;
};

TEST_F(RyudoKikakuFormTest, ImportFromSiblingDatabase)
{
    ScriptedDialogs dialogs;
    FakeSource source;
    RyudoKikakuFormLogic logic(&source);
    logic.copyToForm(sample());
    logic.standard().assignName(QStringLiteral("作業中"));
    logic.standard().Kikakuchi[3] = QStringLiteral("作業値");
    const QString shownName = logic.nameText();

    GradationStandardRecord a;
    a.RyudoKikakuName = QStringLiteral("長") + QString(40, QLatin1Char('n'));
    a.kikakuti[0] = QString(20, QLatin1Char('9'));
    a.kikakuti[11] = QStringLiteral("20_35");
    a.kikakuti[18] = QStringLiteral("-");
    GradationStandardRecord slash;
    slash.RyudoKikakuName = QStringLiteral("13/20");
    GradationStandardRecord c;
    c.RyudoKikakuName = QStringLiteral("C");
    c.kikakuti[8] = QStringLiteral("95_100");
    source.records = {{QStringLiteral("A"), a},
                      {QStringLiteral("B"), slash},
                      {QStringLiteral("C"), c},
                      {QStringLiteral("D"), GradationStandardRecord()}};

    source.picked = std::nullopt; // closed without "転送"
    EXPECT_EQ(logic.importCommand(), 0);
    EXPECT_EQ(source.offered, (QStringList{"A", "B", "C", "D"}));
    EXPECT_TRUE(TRyudoKikaku().MakeList().isEmpty());

    // "13/20" is refused with a message, "D" has no record, writes nothing and is listed
    // at the end; the rest are saved.
    source.picked = QStringList{"A", "B", "C", "D"};
    EXPECT_EQ(logic.importCommand(), 2);
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("次のデータは読み込めなかったため、転送しませんでした。\n"
                                                      "D（配合設計47のデータベースにありません）"));
    EXPECT_EQ(logic.standard().KikakuName(), QStringLiteral("作業中")) << "the form's standard stays";
    EXPECT_EQ(logic.standard().Kikakuchi[3], QStringLiteral("作業値"));
    EXPECT_EQ(logic.nameText(), shownName);
    QStringList names = TRyudoKikaku().MakeList();
    names.sort();
    EXPECT_EQ(names, (QStringList{"C", a.RyudoKikakuName.left(32)}));

    TRyudoKikaku imported;
    imported.setKikakuName(a.RyudoKikakuName.left(32));
    EXPECT_EQ(imported.KikakuName().size(), 32);
    EXPECT_EQ(imported.Kikakuchi[0], QString(16, QLatin1Char('9')));
    EXPECT_EQ(imported.Kikakuchi[11], QStringLiteral("20_35"));
    EXPECT_EQ(imported.Kikakuchi[18], QStringLiteral("-"));
    EXPECT_EQ(imported.FuruiCount(), 3);
    imported.setKikakuName(QStringLiteral("C"));
    EXPECT_EQ(imported.Kikakuchi[8], QStringLiteral("95_100"));
    EXPECT_EQ(imported.FuruiCount(), 1); // nothing of the standard imported before

    // The form is not refreshed.
    EXPECT_EQ(logic.nameText(), QStringLiteral("試験粒度"));
    EXPECT_EQ(logic.SS().cell(1, 8), QStringLiteral("100"));

    // Without a database link the user is told so.
    RyudoKikakuFormLogic unlinked;
    EXPECT_EQ(unlinked.importCommand(), 0);
    EXPECT_EQ(dialogs.calls().last().text, zv::document::importUnavailableMessage());
}

// The form on screen: the band is drawn on showing, after "開く" and after a cell edit,
// not after "新規"; the menus run the toolbar; the label writes the defaults.
TEST_F(RyudoKikakuFormTest, FormCommands)
{
    sample().PutData();
    ScriptedDialogs dialogs;
    zv::platform::forms::ScriptedModals modals;
    zv::document::forms::TfRyudoKikaku form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("粒度規格の登録"));
    const QList<QMenu *> menus = form.menuBar()->findChildren<QMenu *>();
    ASSERT_EQ(menus.size(), 2);
    QStringList fileEntries;
    for (QAction *a : menus[0]->actions())
        fileEntries << a->text();
    EXPECT_EQ(menus[0]->title(), QStringLiteral("ファイル"));
    EXPECT_EQ(fileEntries, (QStringList{"新規作成", "削除", "閉じる"}));
    EXPECT_EQ(menus[1]->title(), QStringLiteral("編集(&E)"));
    EXPECT_EQ(menus[1]->actions().value(0)->text(), QStringLiteral("配合設計47データ転送(&D)"));

    // The main window shows the document's standard, then the form: the band is drawn.
    form.logic().copyToForm(sample());
    modals.push(mr::Cancel);
    form.showModal();
    EXPECT_GT(yellowPixels(form.picture()), 1000);

    form.findChild<QPushButton *>(QStringLiteral("NewButton"))->click();
    EXPECT_EQ(form.nameBoxText(), QString());
    EXPECT_GT(yellowPixels(form.picture()), 1000); // "新規" does not redraw

    auto *grid = form.findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS"));
    ASSERT_TRUE(grid);
    emit grid->editCommitted(1, 5);
    EXPECT_EQ(yellowPixels(form.picture()), 0);

    dialogs.answerText(file(QStringLiteral("試験粒度.K01")));
    form.findChild<QPushButton *>(QStringLiteral("OpenButton"))->click();
    EXPECT_EQ(form.nameBoxText(), QStringLiteral("試験粒度"));
    EXPECT_EQ(form.logic().SS().cell(1, 12), QStringLiteral("20_35"));
    EXPECT_GT(yellowPixels(form.picture()), 1000);

    // "新規作成" runs "新規".
    for (QAction *a : menus[0]->actions())
        if (a->text() == QStringLiteral("新規作成"))
            a->trigger();
    EXPECT_EQ(form.logic().SS().cell(1, 12), QString());

    emit form.findChild<zv::platform::forms::DoubleClickLabel *>(QStringLiteral("NameLabel"))->doubleClicked();
    EXPECT_EQ(form.logic().standard().KikakuName(), QStringLiteral("[09]開粒度アスコン(13)"));
    EXPECT_EQ(TRyudoKikaku().MakeList().size(), 13);
    EXPECT_EQ(form.logic().SS().cell(1, 12), QString()); // the grid is not refreshed
}

// Limits typed one after the other with Enter fill one sieve row each.
TEST_F(RyudoKikakuFormTest, EnterMovesToTheNextSieve)
{
    zv::document::forms::TfRyudoKikaku form;
    form.show();
    auto *view = form.findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS"));
    ASSERT_TRUE(view);
    view->grid().setCurrentCell(1, 8);
    for (const char *limit : {"100", "95_100", "70_90"})
        gridtyping::typeAndEnter(*view, QString::fromLatin1(limit));
    EXPECT_EQ(form.logic().SS().cell(1, 8), QStringLiteral("100"));
    EXPECT_EQ(form.logic().SS().cell(1, 9), QStringLiteral("95_100"));
    EXPECT_EQ(form.logic().SS().cell(1, 10), QStringLiteral("70_90"));
    EXPECT_EQ(gridtyping::currentCell(*view), QStringLiteral("1,11"));
    form.hide();
}

// Limits typed into the grid: a range typed with "-", "~", "～" or "〜" is stored with
// "_", as the readers of ranges and the files know it; numbers (a negative one too, not
// a range), "-", empty cells and "_" ranges stay as typed, full-width forms in their
// half-width forms.  A text that is neither a
// number nor a range is refused with a message naming the sieve and the cell keeps
// what it held.  "保存" writes what the grid took.
TEST_F(RyudoKikakuFormTest, TypedRangesAreReadOrRefused)
{
    ScriptedDialogs dialogs;
    zv::document::forms::TfRyudoKikaku form;
    form.show();
    auto *view = form.findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS"));
    ASSERT_TRUE(view);
    struct Case {
        const char16_t *typed;
        const char16_t *stored; // nullptr: refused
    };
    const Case cases[] = {
        {u"11-35", u"11_35"},
        {u"11~35", u"11_35"},
        {u"11～35", u"11_35"},
        {u"11〜35", u"11_35"},
        {u"11 - 35", u"11_35"},
        {u"2.5-7.5", u"2.5_7.5"},
        {u"95_100", u"95_100"},
        {u"_35", u"_35"},
        {u"11_", u"11_"},
        {u"100", u"100"},
        {u"-5", u"-5"},
        {u"-", u"-"},
        {u"0.5", u"0.5"},
        {u"abc", nullptr},
        {u"11-", nullptr},
        {u"-11-35", nullptr},
        {u"11-35-40", nullptr},
        {u"11--35", nullptr},
        {u"11-abc", nullptr},
        {u"11、35", nullptr},
        {u"_", nullptr},
        {u"a_35", nullptr},
        {u"11～", nullptr},
        {u"11_35_40", nullptr},
        // Each number by the rule of every typed number: full-width forms are taken, an
        // exponent or a comma is not ("1e3" read as 1000 gave a band centre of 1000 %).
        {u"１００", u"100"},
        {u"９０＿１００", u"90_100"},
        {u"９０－１００", u"90_100"},
        {u"_９５", u"_95"},
        {u"－", u"-"},
        {u"1e3", nullptr},
        {u"1e2_1e3", nullptr},
        {u"9,5_100", nullptr},
        {u"＿", nullptr},
        {u"1,5", nullptr},
    };
    const int row = 12; // 2.36 mm
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        form.logic().SS().setCell(1, row, QStringLiteral("20_40"));
        const qsizetype before = dialogs.calls().size();
        gridtyping::typeAndEnter(*view, 1, row, typed);
        if (c.stored) {
            EXPECT_EQ(form.logic().SS().cell(1, row), QString::fromUtf16(c.stored));
            EXPECT_EQ(dialogs.calls().size(), before);
        } else {
            EXPECT_EQ(form.logic().SS().cell(1, row), QStringLiteral("20_40"));
            ASSERT_EQ(dialogs.calls().size(), before + 1);
            EXPECT_EQ(dialogs.calls().last().kind, QStringLiteral("error"));
            EXPECT_EQ(dialogs.calls().last().text, RyudoKikakuFormLogic::limitRefusal(typed, QStringLiteral("2.36")));
            EXPECT_EQ(gridtyping::currentCell(*view), QStringLiteral("1,%1").arg(row));
        }
    }
    EXPECT_EQ(RyudoKikakuFormLogic::limitRefusal(QStringLiteral("abc"), QStringLiteral("2.36")),
              QStringLiteral("フルイ目 2.36 の規格値「abc」は数値としても範囲としても読めません。\n"
                             "規格値は数値（100）、範囲（95_100）または「-」で入力してください。"
                             "範囲は「-」「~」「～」「〜」でも区切れます（95-100 は 95_100 として登録されます）。"));

    // Stored as "_", the range reads as one.
    form.nameBox()->setEditText(QStringLiteral("範囲の規格"));
    gridtyping::typeAndEnter(*view, 1, row, QStringLiteral("15-30"));
    gridtyping::typeAndEnter(*view, 1, 17, QStringLiteral("3～8"));
    form.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    TRyudoKikaku stored;
    stored.setKikakuName(QStringLiteral("範囲の規格"));
    EXPECT_EQ(stored.Kikakuchi[11], QStringLiteral("15_30"));
    EXPECT_EQ(stored.Kikakuchi[16], QStringLiteral("3_8"));
    EXPECT_EQ(zv::support::GetRangeLower(stored.Kikakuchi[11]), 15);
    EXPECT_EQ(zv::support::GetRangeUpper(stored.Kikakuchi[11]), 30);
    form.hide();
}

// Writing the defaults again asks before it replaces files that exist: "いいえ" keeps a
// standard the user edited (and writes a default that was deleted), "はい" restores it.
TEST_F(RyudoKikakuFormTest, DefaultsAskBeforeReplacingExistingFiles)
{
    ScriptedDialogs dialogs;
    RyudoKikakuFormLogic logic;
    logic.makeDefaultData(); // an empty folder: nothing to ask
    EXPECT_TRUE(dialogs.calls().isEmpty());

    const QString edited = QStringLiteral("[01]粗粒度アスコン(20)");
    logic.chooseName(edited);
    ASSERT_EQ(logic.SS().cell(1, 9), QStringLiteral("70_90")); // 13.2 mm
    logic.SS().setCell(1, 9, QStringLiteral("88_99"));
    ASSERT_TRUE(logic.saveCommand());
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("[00]標準.K01"))));
    const auto limit132 = [&] {
        TRyudoKikaku k;
        k.setKikakuName(edited);
        return k.Kikakuchi[8];
    };

    dialogs.answerButton(mr::No);
    logic.makeDefaultData();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("confirmation"));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("12件のうち11件")));
    EXPECT_EQ(limit132(), QStringLiteral("88_99"));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("[00]標準.K01"))));

    dialogs.answerButton(mr::Yes);
    logic.makeDefaultData();
    EXPECT_TRUE(dialogs.calls().last().text.contains(QStringLiteral("12件のうち12件")));
    EXPECT_EQ(limit132(), QStringLiteral("70_90"));
}

} // namespace
