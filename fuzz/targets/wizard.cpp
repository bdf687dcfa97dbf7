// Values typed into the steps of the design wizard and the calculations they start, on
// the full design of the test suite.  The input is UTF-8 text cut into sections at form
// feeds; section k goes to the k-th step below, whose grid takes it as pasted text (over
// the grid's body, so a single value fills every input cell and a block lands at the
// body's first cell; a first line "@col,row" puts the block's first cell there instead)
// and whose boxes take its lines.  The steps run in wizard order on one design, so what
// an earlier step stored is what a later one reads:
//    0 central gradation: the target passing at 2.36 mm, the default remark, the chart;
//    1 aggregate proportions: the grid, the calculation, "補完", the chart;
//    2 densities: the grid and the adopting rule, the modifier ratio;
//    3 correlation charts: the scale and its up-down;
//    4 decision: binder content, passing, void ratio and region form;
//    5 adopted proportions: the grid, the calculation, the chart;
//    6 binder content in the laboratory: the density box;
//    7 hot bins: the grid, the calculation, "自動計算" (the hot-bin solver), the chart;
//    8 site mix table: the choices, the calculation, the grid, the cumulation;
//    9 final site mix table: the precision, the grid, the calculation;
//   10 other results: the six boxes.
// Every step stores what it shows, and the design must still write a file that opens.
#include "fuzzdesign.h"
#include "fuzzenv.h"

#include "mainwindow/step0_chuoryudo.h"
#include "mainwindow/step10_setteiassitunai.h"
#include "mainwindow/step1415_sikenkekka.h"
#include "mainwindow/step16_hotbinhaigo.h"
#include "mainwindow/step17_genbahaigohyo.h"
#include "mainwindow/step19_saisyugenbahaigohyo.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"
#include "mainwindow/step23_densitymodifier.h"
#include "mainwindow/step6_soukanzu.h"
#include "mainwindow/step7_koudanketteihaigo.h"
#include "mainwindow/step89_ketteihaigo.h"
#include "platform/error.h"
#include "platform/recordingcanvas.h"
#include "platform/stringgrid.h"

#include <QRegularExpression>

using namespace zv;
using namespace zv::mainwindow;

namespace {

// The lines of a section, each at least empty.
class Section {
public:
    explicit Section(const QString &text) : text(text), m_lines(text.split(u'\n')) {}
    QString line(int i) const { return m_lines.value(i); }
    // A small number from the first character of line i.
    int choice(int i, int range) const
    {
        const QString l = line(i);
        return l.isEmpty() ? 0 : static_cast<int>(l.front().unicode()) % range;
    }
    const QString text;

private:
    QStringList m_lines;
};

// Pastes the section into the grid's body as the paste command does.
void paste(platform::StringGrid &g, const Section &s)
{
    if (s.text.isEmpty())
        return;
    QString block = s.text;
    static const QRegularExpression at(QStringLiteral("^@(\\d{1,3}),(\\d{1,3})\\r?\\n"));
    if (const QRegularExpressionMatch m = at.match(block); m.hasMatch()) {
        g.setCurrentCell(m.captured(1).toInt(), m.captured(2).toInt());
        block = block.mid(m.capturedLength());
    } else {
        g.setSelection(QRect(QPoint(g.fixedCols(), g.fixedRows()), QPoint(g.colCount() - 1, g.rowCount() - 1)));
    }
    g.pasteAtEverySelectedCell(block);
}

void drawn(const std::function<void(platform::Canvas &, const platform::CanvasRect &)> &draw)
{
    platform::RecordingCanvas canvas(96, 96, {0, 0, 520, 340});
    draw(canvas, {0, 0, 520, 340});
}

void runSteps(document::TLumivex &doc, const QStringList &sections)
{
    const auto section = [&](int k) { return Section(sections.value(k)); };
    std::array<bool, 31> printCheck{};
    printCheck.fill(true);
    {
        const Section s = section(0);
        if (!s.text.isEmpty())
            doc.M236mm = s.line(0);
        ChuoRyudoLogic step;
        step.CopyToForm(doc);
        step.RestoreDefaultRemark(doc);
        step.CopyFromForm(doc);
        drawn([&](platform::Canvas &c, const platform::CanvasRect &r) { ChuoRyudoLogic::DrawChart(doc, c, r); });
    }
    {
        const Section s = section(1);
        KotsuzaiHaigouritsuLogic step;
        step.CopyToForm(doc);
        paste(step.SS1(), s);
        step.keisan();
        step.SS1().setCurrentCell(1 + s.choice(1, step.SS1().colCount() - 1), 1 + s.choice(2, 21));
        step.Complement();
        drawn([&](platform::Canvas &c, const platform::CanvasRect &r) { step.DrawGraph(c, r); });
        step.CopyFromForm(doc);
    }
    {
        const Section s = section(2);
        SaiyoMitsudoLogic step;
        step.CopyToForm(doc);
        paste(step.SS1(), s);
        step.RuleChosen(s.choice(1, SaiyoMitsudoLogic::RuleCount + 1) - 1, doc);
        (void)SaiyoMitsudoLogic::AdoptedDensity(s.choice(2, 2) ? SaiyoMitsudoLogic::Kind::Coarse
                                                               : SaiyoMitsudoLogic::Kind::Fine,
                                                s.choice(3, 4), s.line(4), s.line(5), s.line(6), s.line(7));
        step.CopyFromForm(doc);
        KaishitsuzaiKonnyuritsuLogic modifier;
        modifier.CopyToForm(doc);
        if (!s.line(8).isEmpty())
            modifier.setEdit1(s.line(8));
        modifier.CopyFromForm(doc);
    }
    {
        const Section s = section(3);
        SoukanzuLogic step;
        step.CopyToForm(doc);
        if (!s.text.isEmpty())
            step.setEdit1(s.line(0));
        step.ScaleStepped(s.choice(1, 2) ? 1 : -1, doc);
        step.CopyFromForm(doc);
    }
    {
        const Section s = section(4);
        KoudanKetteiHaigoLogic step;
        step.CopyToForm(doc);
        if (!s.text.isEmpty()) {
            step.RegionChosen(s.choice(0, KoudanKetteiHaigoLogic::RegionItems().size() + 1), doc);
            step.KugekiChosen(s.line(1), doc);
            step.setEdit1(s.line(2));
            step.BinderEdited(doc);
            step.setEdit3(s.line(3));
            step.PassingEdited(doc);
        }
        step.CopyFromForm(doc);
    }
    {
        const Section s = section(5);
        KetteiHaigoLogic decided;
        decided.CopyToForm(doc, printCheck);
        decided.CopyFromForm(doc, printCheck);
        SaiyoHaigorituLogic step;
        step.MakeSS(doc);
        paste(step.SS1(), s);
        step.Keisan();
        drawn([&](platform::Canvas &c, const platform::CanvasRect &r) { step.DrawGraph(c, r); });
        step.CopyFromForm(doc);
    }
    {
        const Section s = section(6);
        SetteiAsSitunaiLogic step;
        step.Keisan(doc);
        if (!s.text.isEmpty())
            step.setEdit2(s.line(0));
        step.CopyFromForm(doc);
    }
    {
        const Section s = section(7);
        HotBinHaigoLogic step;
        step.CopyToForm(doc);
        paste(step.SS1(), s);
        step.keisan();
        step.AutoProportions(doc);
        drawn([&](platform::Canvas &c, const platform::CanvasRect &r) { step.DrawGraph(c, r); });
        step.CopyFromForm(doc);
    }
    {
        const Section s = section(8);
        GenbaHaigoHyoLogic step;
        step.CopyToForm(doc);
        step.RadioGroup1 = s.choice(1, 3);
        step.RadioGroup2 = s.choice(2, 3);
        step.Keisan(doc);
        paste(step.SS1(), s);
        paste(step.SS2(), Section(s.line(3)));
        step.table().Cumulate(s.choice(4, 2) ? QStringLiteral("0.0") : QStringLiteral("0"), s.choice(5, 2) != 0);
        step.table().Totals();
        step.CopyFromForm(doc);
    }
    {
        const Section s = section(9);
        SaisyuGenbaHaigoHyoLogic step;
        step.LoadGenbaHaigo(doc);
        step.setPrecision(s.choice(1, 5) - 1);
        paste(step.SS1(), s);
        step.CalcGenbaHaigo(doc);
        step.StoreGenbaHaigo(doc);
    }
    {
        const Section s = section(10);
        SikenKekkaSonotaLogic step;
        step.CopyToForm(doc, printCheck);
        for (int i = 1; i <= SikenKekkaSonotaLogic::EditCount && !s.text.isEmpty(); ++i)
            step.setEdit(i, s.line(i - 1));
        step.setLimitKind(s.choice(6, 3));
        step.CopyFromForm(doc, printCheck);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    document::TLumivex doc = fuzz::fullDesign();
    const QStringList sections =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split(u'\f');
    try {
        runSteps(doc, sections);
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message());
    }
    // The design the steps left behind is saved; it must open, and open to what it saved.
    const QString name = QStringLiteral("検体");
    const QString file = fuzz::dataFile(name + QStringLiteral(".KGoz"));
    fuzz::writeFile(file, doc.toBytes());
    QByteArray first, second;
    try {
        first = document::TLumivex::Opened(name).toBytes();
        fuzz::writeFile(file, first);
        second = document::TLumivex::Opened(name).toBytes();
    } catch (const platform::Error &e) {
        fuzz::checkFailed("reopen", __FILE__, __LINE__,
                          QStringLiteral("the design the steps stored does not open: ") + e.message());
    }
    fuzz::checkSameBytes(first, second, name, QStringLiteral("the design the steps stored changed when opened again"));
    return 0;
}
