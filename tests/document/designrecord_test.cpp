/*
 * Checks that a design record survives being saved to XML and loaded back, and pins the element
 * names, their order and the text forms of the file. Filler gives the fields distinct values,
 * write sends a record through real file bytes, and flatten turns the result into lines that can
 * be compared. The reading tests call load with hand-written fragments, often on a record that
 * already holds values, because what loading leaves alone matters as much as what it sets. Fields
 * that the file drops are gathered in withoutUnstoredFields, on which the round-trip expectations
 * rely.
 */
#include "document/designrecord.h"

#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/xmldocument.h"

#include <QDate>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zv::document;
using zv::platform::XmlDocument;

// --- helpers ---------------------------------------------------------------------------

// Every leaf below `e` as "path=text", in document order.
QStringList flatten(const QDomElement &e, const QString &prefix = QString())
{
    // An element without element children counts as a leaf, so an empty group also gives a line,
    // such as "ホットビン配合率/データ1/粒度=". A group with children gives no line of its own; its name goes
    // into the prefix of the recursive call, as in "ダレ試験2/グラフ座標Y10=12.25".
    QStringList out;
    for (const QDomElement &c : zv::platform::childElements(e)) {
        if (c.firstChildElement().isNull())
            out << prefix + c.tagName() + QLatin1Char('=') + zv::platform::elementText(c);
        else
            out << flatten(c, prefix + c.tagName() + QLatin1Char('/'));
    }
    return out;
}

std::vector<std::string> childNames(const QDomElement &e)
{
    // Takes direct children in document order, so comparing two such lists checks the order as
    // well. GoogleTest prints std::string as text when a comparison fails.
    std::vector<std::string> names;
    for (const QDomElement &c : zv::platform::childElements(e))
        names.push_back(c.tagName().toStdString());
    return names;
}

// The element at a path of names separated by "/".
QDomElement at(const QDomElement &root, const QString &path)
{
    // A name that is not found makes e null, and firstChildElement of a null element is null
    // again, so a wrong path ends in a null element and not in a crash.
    QDomElement e = root;
    for (const QString &name : path.split(QLatin1Char('/')))
        e = e.firstChildElement(name);
    return e;
}

// A design file holding the record, and its "配合データ" element.
struct Written {
    // Kept beside the element because data is a node inside it. Uses such as
    // flatten(write(rec).data) work because the temporary lives until the end of the whole
    // expression.
    XmlDocument doc;
    QDomElement data;
};
Written write(const TIHaigoSekkei &rec)
{
    // Builds the two outer elements, saves the record under the inner one, then serialises and
    // parses the result, so the tests see what a reader of the file gets and not the nodes the
    // writer made.
    Written w{XmlDocument(), QDomElement()};
    QDomElement root = zv::platform::appendChildElement(w.doc.dom(), QStringLiteral("排水性混合物配合設計書"));
    w.data = zv::platform::appendChildElement(root, QStringLiteral("配合データ"));
    HaigoDataSaveToXML(rec, w.data);
    // Through the file's bytes, as the document is saved and loaded.
    w.doc = XmlDocument::fromBytes(w.doc.toBytes());
    // The earlier element belongs to the document that was just replaced, so it has to be looked
    // up again in the parsed one.
    w.data = w.doc.documentElement().firstChildElement(QStringLiteral("配合データ"));
    return w;
}

// "配合データ" from a hand-written fragment of the file.
XmlDocument fragment(const QString &children)
{
    // The fragment's root is the data element itself, so load can pass documentElement() straight
    // on, while write has to step down from the root of the design file.
    return XmlDocument::fromBytes(
        (QStringLiteral("<配合データ>") + children + QStringLiteral("</配合データ>")).toUtf8(),
        QStringLiteral("配合データ"));
}

void load(TIHaigoSekkei &rec, const QString &children)
{
    // The record is filled in place and not cleared first, so a test can see which earlier values
    // survive. An exception from the reader passes through, which the test of refused records
    // needs.
    const XmlDocument doc = fragment(children);
    HaigoDataLoadFromXML(rec, doc.documentElement());
}

// Compares two lists of lines and names the first that differs.
void expectSameLines(const QStringList &actual, const QStringList &expected)
{
    // Inside a helper ASSERT_EQ leaves the helper only, and the calling test goes on. Equal sizes
    // are needed before the loop, or expected[i] could run out of range.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "line " << i << ": " << actual[i].toStdString()
                          << "\n   expected: " << expected[i].toStdString();
            // Stops at the first difference, since one shifted value can make many later lines
            // differ too.
            return;
        }
    }
}

DateTime day(int y, int m, int d)
{
    return zv::platform::dateTimeOf(QDate(y, m, d));
}

// Gives every field of a record its own value: texts "v1", "v2", ..., dates and chart
// positions distinct numbers, integers distinct, flags alternating from `firstFlag`.
struct Filler {
    // One counter runs through texts, numbers and dates, so a value stored in the wrong field can
    // be recognised. Flags cannot carry a number and alternate instead.
    int n = 0;
    bool nextFlag = true;

    void operator()(QString &s) { s = QStringLiteral("v%1").arg(++n); }
    // A quarter is exact in binary and short in decimal: counter value 5 becomes 5.25 and reads
    // back as the same double.
    void operator()(double &position) { position = ++n + 0.25; }
    void operator()(int &value) { value = ++n; }
    void operator()(bool &flag)
    {
        // Flags filled one after the other differ, so a swap of two neighbours shows. A second run
        // with the opposite start gives each of them its other value.
        flag = nextFlag;
        nextFlag = !nextFlag;
    }
    // Whole days only, as the file writes a date as year/month/day without a time. The records
    // call this by name, so a date does not get the quarter that chart positions receive.
    void date(DateTime &d) { d = day(2000, 1, 1) + ++n; }
    template <class T, size_t N> void operator()(std::array<T, N> &a)
    {
        // Nested arrays unwind by recursion: an array of arrays calls this template again until an
        // element type with its own overload is reached. Entries are numbered in index order, so
        // those of one text list differ from each other.
        for (T &x : a)
            (*this)(x);
    }

    void operator()(TImrsData &p)
    {
        // The comma operator runs the calls from left to right, which keeps the numbering fixed. A
        // field left out of such a list keeps its default in both records, and the round-trip test
        // would then not notice that the file loses it.
        auto &f = *this;
        f(p.AsRyo), f(p.KyositaiNo), f(p.HeikinAtsu), f(p.KuChu), f(p.SuiChu), f(p.Hyokan), f(p.Yoseki);
        f(p.Jitsumitsu), f(p.Rikikei), f(p.Anteido), f(p.Fllow), f(p.Ex1), f(p.Ex2), f(p.Ex3);
        f(p.HeikinMitsudo), f(p.RironMitsudo), f(p.AsYosekiRitsu), f(p.KugekiRitsu), f(p.KangekiRitsu);
        f(p.Howado), f(p.HeikinAnteido), f(p.HeikinFllow), f(p.HeikinRenzokuKugekiRitsu);
        f(p.HeikinTandokuKugekiRitsu);
    }
    void operator()(TIDareSikenData &p)
    {
        auto &f = *this;
        f(p.AsRyo), f(p.Ukezara), f(p.UkePlusSiryo), f(p.Siryo), f(p.Bat), f(p.Zanryu), f(p.Dare);
    }
    void operator()(TIDareSiken &t)
    {
        auto &f = *this;
        f.date(t.Hiduke);
        f(t.Sikensya), f(t.BinderName), f(t.KanetuOndo), f(t.KongoOndo), f(t.YoujoOndo), f(t.YoujoJikan);
        f(t.Youto), f(t.SaitekiAsRyo), f(t.SikenData), f(t.GraphPosX), f(t.GraphPosY), f(t.LinePosX);
        f(t.LinePosY), f(t.Bikou);
    }
    void operator()(TIKantaburoSikenData &p)
    {
        auto &f = *this;
        f(p.AsRyo), f(p.Takasa), f(p.Chokkei), f(p.Yoseki), f(p.KuchuJyuryo), f(p.Mitudo), f(p.SikengoKuchu);
        f(p.Sonsituryo), f(p.HeikinMitudo), f(p.RironMitudo), f(p.Kugekiritu), f(p.HeikinSonsituryo);
    }
    void operator()(TIKantaburoSiken &t)
    {
        auto &f = *this;
        f.date(t.Hiduke);
        f(t.Sikensya), f(t.BinderName), f(t.KanetuOndo), f(t.KongoOndo), f(t.CoreOndo), f(t.Kaiten), f(t.Youto);
        f(t.Tukikatame), f(t.SaisyoAsRyo), f(t.Yousiki), f(t.SikenData), f(t.GraphPosX), f(t.GraphPosY);
        f(t.LinePosX), f(t.LinePosY), f(t.Bikou);
    }
    void operator()(TITousuiSiken &t)
    {
        auto &f = *this;
        f(t.Asryo);
        f.date(t.Hiduke);
        f(t.Sikensya), f(t.HeikinAtu), f(t.HeikinChokkei), f(t.Danmenseki), f(t.WaterHead), f(t.SokuteiJikan);
        f(t.EtuRyuRyo), f(t.Suion), f(t.Hoseikeisu), f(t.keisan1), f(t.keisan2), f(t.K), f(t.K15);
        f(t.K15Heikin), f(t.DanmenKeta);
    }
    void operator()(TITousuiSiken2 &t)
    {
        auto &f = *this;
        f(t.Asryo);
        f.date(t.Hiduke);
        f(t.Sikensya), f(t.HeikinAtu), f(t.HeikinChokkei), f(t.Danmenseki), f(t.Kuucyu), f(t.Suicyu);
        f(t.YousekiNogisu), f(t.YousekiSuicyu), f(t.JitumituNogisu), f(t.RionMax), f(t.Kugeki);
        f(t.RenzokuKugeki), f(t.DokurituKugeki), f(t.WaterHead), f(t.SokuteiJikan), f(t.EtuRyuRyo), f(t.Suion);
        f(t.Hoseikeisu), f(t.keisan1), f(t.keisan2), f(t.K), f(t.K15), f(t.K15Heikin);
    }
    void operator()(TIGenbaHaigoHyo &r)
    {
        auto &f = *this;
        f(r.Name), f(r.HaigoA), f(r.HaigoB), f(r.KongoHaigo), f(r.Keiryo), f(r.Kiroku), f(r.KeiryoJun);
    }
    void operator()(TIHaigoSekkei &r)
    {
        // Nested tests, pages and tables reach the overloads above, so a new member of one of
        // those types is added there and a new member of the record itself here.
        auto &f = *this;
        f(r.KotsuzaiName), f(r.KotsuzaiHaigoritsu), f(r.GoseiRyudo), f(r.SaiyoMitsudoJoken), f(r.SaiyoMitsudo);
        f(r.FByA), f(r.RironSaidaiMitsudo), f(r.Mrs_SikenOndo), f(r.Mrs_KongoOndo), f(r.Mrs_SimeOndo);
        f(r.Mrs_Simekatame), f(r.Mrs_Sikensya), f(r.Mrs_Nogisu), f(r.Mrs_Renzoku), f(r.Mrs_Data);
        f(r.MitudoSiken_Check), f(r.MitudoSiken_Data), f(r.Mrs_236mmTukaritu), f(r.DareSiken), f(r.KantaburoSiken);
        f(r.TeionKantaburoSiken), f(r.TousuiSiken), f(r.SaiyoHaigoritu), f(r.SaiyoHaigorituUti);
        f(r.SaiyoGoseiRyudo), f(r.SekkeiAsRyo), f(r.KaisituzaiKonNyuRitu), f(r.KaisituzaiHaigoRitu);
        f(r.HotBinName), f(r.HotBinHaigoritu), f(r.HotBinRyudo), f(r.HotBinGoseiRyudo);
        // Reads nextFlag without flipping it, so the two fields get opposite values in one run and
        // exchange them in the run with the other starting flag. A counter value would not survive
        // the file.
        r.GenbaHaigoHyoSaiseiRuiseki = nextFlag ? 1 : 0; // kept as one of two words
        r.GenbaHaigoHyoAsfaltRuiseki = nextFlag ? 0 : 1;
        f(r.GenbaHaigoHyo), f(r.SaisyuGenbaHaigoHyoKeiryoKeta), f(r.SaisyuGenbaHaigoHyo), f(r.DareRyoikiKugeki);
        f(r.DareRyoikiAs), f(r.DareRyoikiKugekiBairitu), f(r.DareRyoikiDareBairitu), f(r.KetteiHaigoKugeki);
        f(r.KetteiHaigoTuuka), f(r.KetteiHaigoAs), f(r.WheelTrackingSiken), f(r.LabelingSiken);
        f(r.WheelTrackingSikenKikaku), f(r.WheelTrackingSikenKikakuType), f(r.LabelingSikenKikaku);
        f(r.ZanryuAnteidoHide), f(r.DareRyoikiGraphType), f(r.KotuzaiHaigobikou), f(r.KotuzaiHaigobikouDareJoken);
        f(r.KantaburoSikenkekkaBikou), f(r.KantaburoSikenkekka_MitudoSikenKugekiCheck), f(r.SoukanzuBikou);
        f(r.KonkyozuBikou), f(r.KetteihaigoBikou), f(r.SikenKekkaMatomeBikou), f(r.SiyouZairyoBikou);
        f(r.SinTousuiryouSikenFlg), f(r.SinTousuiryou), f(r.SinTousuiryouKikaku), f(r.TousuiSiken2);
    }
};

TIHaigoSekkei filledRecord(bool firstFlag)
{
    TIHaigoSekkei rec;
    // A fresh Filler starts counting at zero, so the same starting flag gives an equal record on
    // each call.
    Filler f;
    f.nextFlag = firstFlag;
    f(rec);
    return rec;
}

// What a filled record reads back as when loaded into an empty record: the fields the
// file does not keep stay empty.
TIHaigoSekkei withoutUnstoredFields(TIHaigoSekkei rec)
{
    // Works on a copy, so the caller's record keeps its values. When a field starts or stops being
    // saved, this list has to change with it, or the round-trip comparison fails.
    rec.FByA.clear();
    // The labels of the trial gradations start with F106.0 at entry 1, so entry 0 has no element
    // to be stored in.
    for (auto &g : rec.GoseiRyudo)
        g[0].clear();
    rec.SaiyoGoseiRyudo[0].clear();
    for (TImrsData &page : rec.Mrs_Data)
        page.RironMitsudo.clear();
    rec.TousuiSiken2.Kugeki = {};
    rec.TeionKantaburoSiken.Yousiki = 0;
    // Columns from HotBinCount on have no element, as the bins in the file end at データ11.
    for (size_t b = HotBinCount; b < AggregateColumns; ++b) {
        rec.HotBinName[b].clear();
        rec.HotBinHaigoritu[b].clear();
        rec.HotBinRyudo[b] = {};
    }
    return rec;
}

// --- round trip --------------------------------------------------------------------------

TEST(DesignRecordTest, FilledRecordRoundTrips)
{
    // Both starts are needed: a reader that turned a flag into a constant would still pass the run
    // in which the flag happens to have that value.
    for (const bool firstFlag : {true, false}) {
        SCOPED_TRACE(firstFlag ? "flags from true" : "flags from false");
        const TIHaigoSekkei original = filledRecord(firstFlag);
        const Written w = write(original);

        TIHaigoSekkei back;
        // The target starts empty, so a field that the reader fails to set is left different from
        // the filled expectation.
        HaigoDataLoadFromXML(back, w.data);

        const TIHaigoSekkei expected = withoutUnstoredFields(original);
        // Written again, a value read into the wrong field shows at its element.
        expectSameLines(flatten(write(back).data), flatten(write(expected).data));
        // The line comparison above names the element that differs. This one also covers members
        // without an element, such as FByA, which must come back empty.
        EXPECT_TRUE(back == expected);
    }
}

TEST(DesignRecordTest, EmptyRecordRoundTripsAndLoadingAgainChangesNothing)
{
    const TIHaigoSekkei empty;
    TIHaigoSekkei back;
    // Elements without text and dates written as 1899/12/30 have to read back as an untouched
    // record.
    HaigoDataLoadFromXML(back, write(empty).data);
    EXPECT_TRUE(back == empty); // also the empty low-temperature Cantabro test

    const TIHaigoSekkei filled = withoutUnstoredFields(filledRecord(true));
    TIHaigoSekkei again = filled;
    // Loading over values that are already there must give the same record, so reading may not add
    // to old content or mix with it.
    HaigoDataLoadFromXML(again, write(filled).data);
    EXPECT_TRUE(again == filled);
    // A null element is not the same as an empty one. Here nothing is touched, whereas an empty
    // 配合データ clears texts kept directly in it, as GroupsTheFileLacksKeepTheirContent checks.
    HaigoDataLoadFromXML(again, QDomElement());
    EXPECT_TRUE(again == filled);
}

// --- the file's layout ---------------------------------------------------------------------

TEST(DesignRecordTest, ElementsAreWrittenInFileOrder)
{
    const Written w = write(filledRecord(true));

    const std::vector<std::string> top{"骨材名",
                                       "配合A",
                                       "配合B",
                                       "配合C",
                                       "使用材料備考",
                                       "合成粒度備考",
                                       "合成粒度ダレ備考",
                                       "カンタブロ試験結果備考",
                                       "カンタブロ試験結果採用空隙率",
                                       "相関図備考",
                                       "決定根拠図備考",
                                       "決定配合備考",
                                       "試験結果まとめ備考",
                                       "採用密度",
                                       "ダレ領域",
                                       "マーシャル試験",
                                       "採用骨材配合率",
                                       "採用骨材配合率内割",
                                       "採用合成粒度",
                                       "ダレ試験1",
                                       "ダレ試験2",
                                       "ダレ試験3",
                                       "カンタブロ試験1",
                                       "カンタブロ試験2",
                                       "カンタブロ試験3",
                                       "低温カンタブロ試験",
                                       "透水試験",
                                       "透水試験2",
                                       "ホイールトラッキング試験",
                                       "ラベリング試験",
                                       "ラベリング試験規格",
                                       "設計アス量",
                                       "改質剤混入率",
                                       "改質剤配合率",
                                       "設計アス理論最大密度",
                                       "浸透水量試験印刷",
                                       "浸透水量試験試験値",
                                       "浸透水量試験規格値",
                                       "ホットビン配合率",
                                       "現場配合表",
                                       "最終現場配合表",
                                       "密度試験"};
    // Comparing the vectors checks names, order and number together, so an added, missing or moved
    // element fails here.
    EXPECT_EQ(childNames(w.data), top);

    const std::vector<std::string> marshallAverages{
        "アス量",         "平均密度",       "アス容積率", "空隙率", "間隙率", "飽和度", "平均安定度", "平均フロー",
        "平均連続空隙率", "平均単独空隙率", "試料1",      "試料2",  "試料3",  "試料4",  "試料5"};
    std::vector<std::string> densityAverages = marshallAverages;
    // Density pages have the averages of the Marshall pages plus 理論最大密度, put at index 2 behind アス量
    // and 平均密度, so 15 names become 16.
    densityAverages.insert(densityAverages.begin() + 2, "理論最大密度");
    const std::vector<std::string> pageNumbers{"データ1", "データ2", "データ3", "データ4", "データ5",
                                               "データ6", "データ7", "データ8", "データ9", "データ10"};
    // Gives 26 names: X1, Y1 up to X10, Y10, then three pairs for the tangent lines. X and Y
    // alternate in the file, although the record holds them in separate arrays.
    const auto positions = [] {
        std::vector<std::string> v;
        for (int n = 1; n <= 10; ++n)
            v.insert(v.end(), {"グラフ座標X" + std::to_string(n), "グラフ座標Y" + std::to_string(n)});
        for (int n = 1; n <= 3; ++n)
            v.insert(v.end(), {"接線座標X" + std::to_string(n), "接線座標Y" + std::to_string(n)});
        return v;
    }();
    // Drain-down and Cantabro tests share what follows their header fields. For ダレ試験2 that makes 9
    // header names, 26 positions, 10 pages and the remark, 46 in all.
    const auto test = [&](std::vector<std::string> head) {
        head.insert(head.end(), positions.begin(), positions.end());
        head.insert(head.end(), pageNumbers.begin(), pageNumbers.end());
        head.push_back("備考");
        return head;
    };
    const std::vector<std::string> cantabroHead{"試験日",   "試験者", "バインダー名", "加熱温度", "混合温度",
                                                "コア温度", "回転数", "突固回数",     "用途",     "最小アス量"};
    // The low-temperature test is written without 様式 and is compared with cantabroHead; the
    // ordinary tests have this longer header.
    std::vector<std::string> cantabroWithLayout = cantabroHead;
    cantabroWithLayout.push_back("様式");
    const std::vector<std::string> permeabilityTail{"水頭",  "測定時間", "越流量", "水温", "補正係数",
                                                    "計算1", "計算2",    "K",      "K15"};
    // Pages of both permeability tests end with the same nine names. The first test puts 3 names
    // before them and the second 11, which gives 12 and 20.
    std::vector<std::string> permeability{"平均厚", "平均直径", "断面積"};
    permeability.insert(permeability.end(), permeabilityTail.begin(), permeabilityTail.end());
    std::vector<std::string> permeability2{"平均厚",   "平均直径",   "断面積",    "空中重量",
                                           "水中重量", "容積ノギス", "容積水中",  "実際密度ノギス",
                                           "理論密度", "連続空隙率", "独立空隙率"};
    permeability2.insert(permeability2.end(), permeabilityTail.begin(), permeabilityTail.end());
    const std::vector<std::string> siteRow{"ビンまたは材料名", "配合A",    "配合B", "混合物配合",
                                           "計量重量",         "記録重量", "計量順"};

    struct Case {
        const char *path;
        std::vector<std::string> children;
    };
    // Paths are relative to 配合データ. Many of them name the last entry of a series, such as データ10,
    // データ16 or 試料5, which a writing loop that ends one too early would leave out.
    const Case cases[] = {
        {"ダレ領域",
         {"グラフの空隙倍率", "グラフのダレ倍率", "空隙率A1", "空隙率A2",          "空隙率A3", "バインダ量A1",
          "バインダ量A2",     "バインダ量A3",     "空隙率B1", "空隙率B2",          "空隙率B3", "バインダ量B1",
          "バインダ量B2",     "バインダ量B3",     "空隙率C1", "空隙率C2",          "空隙率C3", "バインダ量C1",
          "バインダ量C2",     "バインダ量C3",     "決定配合", "ダレ領域グラフ種類"}},
        {"ダレ領域/決定配合", {"空隙率", "P2.36", "バインダ量"}},
        {"マーシャル試験",
         {"試験者", "締固回数", "試験温度", "混合物温度", "設定温度", "ノギス法", "連続空隙率", "残留安定度表示",
          "通過率", "理論最大密度", "試験結果"}},
        {"マーシャル試験/設定温度", {"混合時", "締固時"}},
        {"マーシャル試験/理論最大密度", {"配合A", "配合B", "配合C"}},
        {"マーシャル試験/試験結果",
         {"配合A", "配合B", "配合C", "設定アス標準", "設定アス水浸", "プラント標準", "プラント水浸"}},
        {"マーシャル試験/試験結果/設定アス水浸", marshallAverages},
        {"マーシャル試験/試験結果/プラント標準/試料4",
         {"供試体番号", "平均厚", "空中重量", "水中重量", "表乾重量", "容積", "実際密度", "力計の読み", "安定度",
          "フロー値", "水中重量2", "連続空隙率", "独立空隙率"}},
        {"密度試験", {"カンタブロ流用", "下方粒度", "中央粒度", "上方粒度"}},
        {"密度試験/中央粒度", pageNumbers},
        {"密度試験/上方粒度/データ10", densityAverages},
        {"ダレ試験2", test({"試験日", "試験者", "バインダー名", "加熱温度", "混合温度", "養生温度", "養生時間", "用途",
                            "最適アス量"})},
        {"ダレ試験2/データ7", {"アス量", "試料1", "試料2", "試料3", "試料4", "試料5", "平均"}},
        {"ダレ試験2/データ7/平均",
         {"受け皿質量", "受け皿と試料質量", "試料質量", "試験後バット質量", "残留試料質量", "ダレ量"}},
        {"カンタブロ試験3", test(cantabroWithLayout)},
        {"低温カンタブロ試験", test(cantabroHead)},
        {"カンタブロ試験1/データ10", {"アス量", "試料1", "試料2", "試料3", "試料4", "試料5", "平均"}},
        {"カンタブロ試験1/データ10/試料5", {"高さ", "直径", "容積", "空中質量", "密度", "試験後空中質量", "損失量"}},
        {"カンタブロ試験1/データ10/平均", {"理論密度", "実際密度", "空隙率", "損失量"}},
        {"透水試験", {"試験日", "試験者", "バインダ量", "データ1", "データ2", "データ3", "K15平均", "断面積桁数"}},
        {"透水試験/データ3", permeability},
        {"透水試験2", {"試験日", "試験者", "バインダ量", "データ1", "データ2", "データ3", "K15平均"}},
        {"透水試験2/データ2", permeability2},
        {"ホイールトラッキング試験",
         {"試験日", "試験者", "基準密度", "作製場所", "換算係数", "試験条件", "データ1", "データ2", "データ3", "平均"}},
        {"ホイールトラッキング試験/試験条件", {"上載荷重", "試験温度", "接地圧", "走行回数", "走行方式", "換算係数"}},
        {"ホイールトラッキング試験/データ3",
         {"密度", "締固度", "変形量d30", "変形量d45", "変形量d60", "変形量の差", "動的安定度", "平均値との差の平方",
          "圧密変形量d0", "時間変形量曲線形状"}},
        {"ホイールトラッキング試験/平均",
         {"密度", "締固度", "変形量の差", "平均動的安定度", "標準偏差", "変動係数", "圧密変形量", "圧密変形量規格",
          "規格種類"}},
        {"ホットビン配合率",
         {"データ1", "データ2", "データ3", "データ4", "データ5", "データ6", "データ7", "データ8", "データ9", "データ10",
          "データ11", "合成粒度"}},
        {"ホットビン配合率/データ11", {"ビン名", "配合率", "粒度"}},
        {"現場配合表",
         [&] {
             // Two settings stand before the sixteen numbered rows, 18 names in all. The lambda is
             // called on the spot and its result becomes the expected list of this case.
             std::vector<std::string> v{"再生骨材だけで累積", "アスファルトを累積"};
             for (int n = 1; n <= 16; ++n)
                 v.push_back("データ" + std::to_string(n));
             return v;
         }()},
        {"現場配合表/データ16", siteRow},
        {"最終現場配合表/データ1", siteRow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // A path that was not written has no children to offer, so the case fails against its
        // non-empty list.
        EXPECT_EQ(childNames(at(w.data, QString::fromUtf8(c.path))), c.children);
    }
    // The wheel-tracking sheet's own elements are carried empty.
    for (const QString &line : flatten(at(w.data, QStringLiteral("ホイールトラッキング試験")))) {
        // The paths are relative to the wheel-tracking element here. The first prefix also matches
        // 圧密変形量規格, so three results may hold text, while an empty leaf ends in "=".
        const bool result = line.startsWith(u"平均/圧密変形量") || line.startsWith(u"平均/規格種類");
        EXPECT_TRUE(result || line.endsWith(u'=')) << line.toStdString();
    }
}

TEST(DesignRecordTest, ValuesAreWrittenAsTheFileKeepsThem)
{
    // A few fields are set and the rest stay at their defaults, so the handling of empty values
    // can be checked along with the written ones. Values marked as not kept are searched for at
    // the end.
    TIHaigoSekkei rec;
    rec.KotsuzaiName[0] = QStringLiteral("6号砕石");
    rec.KotsuzaiName[2] = QStringLiteral("粗砂");
    // Index 1 is 配合B and index 12 is K13, because the K numbers of this list start at 1. Those of
    // 採用密度 start at K0.
    rec.KotsuzaiHaigoritsu[1][12] = QStringLiteral("3.5");
    rec.GoseiRyudo[1][0] = QStringLiteral("100.0"); // not kept
    rec.GoseiRyudo[1][1] = QStringLiteral("99.0");
    rec.GoseiRyudo[1][11] = QStringLiteral("18.5"); // the 2.36 mm sieve
    rec.GoseiRyudo[1][18] = QStringLiteral("0.0");  // the pan
    rec.SaiyoMitsudoJoken = 2;
    rec.SaiyoMitsudo[0] = QStringLiteral("2.650");
    rec.SaiyoHaigoritu[12] = QStringLiteral("1.0");
    rec.SaiyoGoseiRyudo[11] = QStringLiteral("20.1");
    // Four different texts, because two elements hold a pair each: the first of a pair goes to 混合時
    // and the second to 締固時. A swap within or between the pairs would show.
    rec.Mrs_KongoOndo = {QStringLiteral("km"), QStringLiteral("ks")};
    rec.Mrs_SimeOndo = {QStringLiteral("sm"), QStringLiteral("ss")};
    rec.Mrs_Nogisu = true;
    rec.ZanryuAnteidoHide = true;
    // Marshall pages drop this member and density pages keep it, so the two get different values,
    // 2.5 here and 2.45 on the next line.
    rec.Mrs_Data[MarshallSetImmersed].RironMitsudo = QStringLiteral("2.5"); // not kept
    rec.MitudoSiken_Data[2][9].RironMitsudo = QStringLiteral("2.45");
    rec.DareSiken[1].Hiduke = day(2024, 5, 1);
    rec.DareSiken[1].GraphPosY[9] = 12.25;
    rec.KantaburoSiken[2].Yousiki = 3;
    rec.TeionKantaburoSiken.Yousiki = 1;                 // not kept
    rec.TousuiSiken2.Kugeki[0] = QStringLiteral("20.0"); // not kept
    // Entry 3 has an element of its own directly under 配合データ, whereas the entries before it belong
    // to the trial mixes inside マーシャル試験.
    rec.RironSaidaiMitsudo[3] = QStringLiteral("2.480");
    rec.SinTousuiryouSikenFlg = true;
    rec.HotBinName[10] = QStringLiteral("5号ビン");
    rec.HotBinRyudo[10][0] = QStringLiteral("100");
    rec.HotBinRyudo[10][18] = QStringLiteral("0.5");
    rec.HotBinGoseiRyudo[11] = QStringLiteral("21.0");
    rec.GenbaHaigoHyoSaiseiRuiseki = 1;
    rec.SaisyuGenbaHaigoHyoKeiryoKeta = 2;
    rec.SaisyuGenbaHaigoHyo[15].KeiryoJun = QStringLiteral("7");
    rec.FByA = QStringLiteral("not kept");

    const QStringList flat = flatten(write(rec).data);
    // has needs the whole line, path and text. count takes a prefix, so a closing "/" counts the
    // children of a group and leaves out the line of the group itself when it is empty.
    const auto has = [&](const char *line) { return flat.contains(QString::fromUtf8(line)); };
    const auto count = [&](const char *prefix) {
        return std::count_if(flat.begin(), flat.end(),
                             [&](const QString &l) { return l.startsWith(QString::fromUtf8(prefix)); });
    };

    // Aggregate lists leave out empty entries, except the adopted proportions.
    EXPECT_TRUE(has("骨材名/K1=6号砕石"));
    EXPECT_TRUE(has("骨材名/K3=粗砂"));
    EXPECT_EQ(count("骨材名/"), 2);
    EXPECT_TRUE(has("配合B/骨材配合率/K13=3.5"));
    // The element is written even without proportions, since the reader refuses a trial mix that
    // lacks it. It then shows as "配合A/骨材配合率=", which this prefix does not match.
    EXPECT_EQ(count("配合A/骨材配合率/"), 0);
    EXPECT_TRUE(has("採用密度/採用条件=2"));
    EXPECT_TRUE(has("採用密度/K0=2.650"));
    // One proportion was set and twelve are empty, yet all 13 elements are there.
    EXPECT_EQ(count("採用骨材配合率/"), 13);
    EXPECT_TRUE(has("採用骨材配合率/K13=1.0"));
    EXPECT_TRUE(has("採用骨材配合率/K1="));

    // Trial and adopted gradations: entry s under the label of sieve index s.
    EXPECT_TRUE(has("配合B/合成粒度/F106.0=99.0"));
    // Entry 11 is labelled F4.75 here but F2.36 in the hot-bin lists below, because the two kinds
    // of list are shifted by one label against each other. The reader expects the same shift, so
    // neither may be adjusted to match the other.
    EXPECT_TRUE(has("配合B/合成粒度/F4.75=18.5"));
    EXPECT_TRUE(has("配合B/合成粒度/F0.075=0.0"));
    // Entries 1, 11 and 18 give a line each; the 100.0 in entry 0 has no label to be written
    // under.
    EXPECT_EQ(count("配合B/合成粒度/"), 3);
    // The adopted gradation writes entries 1 to 18 even when they are empty, unlike the trial
    // ones.
    EXPECT_EQ(count("採用合成粒度/"), 18);
    EXPECT_TRUE(has("採用合成粒度/F4.75=20.1"));
    EXPECT_TRUE(has("採用合成粒度/F106.0="));
    // Hot bins: entry s under the label of sieve index s + 1, the pan included.
    EXPECT_TRUE(has("ホットビン配合率/データ11/ビン名=5号ビン"));
    EXPECT_TRUE(has("ホットビン配合率/データ11/粒度/F106.0=100"));
    EXPECT_TRUE(has("ホットビン配合率/データ11/粒度/F受皿=0.5"));
    EXPECT_TRUE(has("ホットビン配合率/合成粒度/F2.36=21.0"));
    // The entries of this bin are empty and left out, but 粒度 itself is written. That matters on
    // reading: a 粒度 that is present replaces the whole list, while a missing one keeps the old
    // values.
    EXPECT_TRUE(has("ホットビン配合率/データ1/粒度="));

    // Words, numbers and dates.
    EXPECT_TRUE(has("マーシャル試験/混合物温度/混合時=km"));
    EXPECT_TRUE(has("マーシャル試験/混合物温度/締固時=ks"));
    EXPECT_TRUE(has("マーシャル試験/設定温度/混合時=sm"));
    EXPECT_TRUE(has("マーシャル試験/設定温度/締固時=ss"));
    EXPECT_TRUE(has("マーシャル試験/ノギス法=使用する"));
    EXPECT_TRUE(has("マーシャル試験/連続空隙率=使用しない"));
    // The flag says hide and the element says display, so true is written as 非表示.
    EXPECT_TRUE(has("マーシャル試験/残留安定度表示=非表示"));
    EXPECT_TRUE(has("浸透水量試験印刷=True"));
    EXPECT_TRUE(has("密度試験/カンタブロ流用=しない"));
    // The value 1 is written as 累積しない and 0 as 累積する, the reverse of what a usual flag would
    // suggest.
    EXPECT_TRUE(has("現場配合表/再生骨材だけで累積=累積しない"));
    EXPECT_TRUE(has("現場配合表/アスファルトを累積=累積する"));
    EXPECT_TRUE(has("最終現場配合表/ビンの計量精度=2"));
    EXPECT_TRUE(has("最終現場配合表/データ16/計量順=7"));
    EXPECT_TRUE(has("ダレ試験2/試験日=2024/05/01"));
    // An unset date is zero, which is written as this day and reads back as zero.
    EXPECT_TRUE(has("ダレ試験1/試験日=1899/12/30"));
    EXPECT_TRUE(has("ダレ試験2/グラフ座標Y10=12.25"));
    EXPECT_TRUE(has("ダレ試験2/グラフ座標X1=0"));
    EXPECT_TRUE(has("カンタブロ試験3/様式=3"));
    EXPECT_TRUE(has("設計アス理論最大密度=2.480"));
    EXPECT_TRUE(has("密度試験/上方粒度/データ10/理論最大密度=2.45"));

    // Fields the file does not keep.
    for (const QString &line : flat) {
        // The "=" ties the match to the whole text, so a longer number such as 12.5 would not be
        // taken for the dropped 2.5.
        EXPECT_FALSE(line.endsWith(u"=not kept") || line.endsWith(u"=100.0") || line.endsWith(u"=20.0") ||
                     line.endsWith(u"=2.5"))
            << line.toStdString();
    }
}

TEST(DesignRecordTest, ChartPositionsAreWrittenAsPlainDecimals)
{
    // Never with an exponent, which the lenient reading would take apart.
    struct Case {
        double value;
        const char *text;
        // Kept apart from value because the text holds 15 significant digits: 123456.78901234567
        // is written as 123456.789012346, and the rest is gone when it is read.
        double readBack;
    };
    // Covers rounding noise, where 0.1 + 0.2 becomes 0.3, negative zero, which loses its sign, and
    // very small and large sizes such as 1e-7 and 1.5e20, where common number formatting turns to
    // an exponent.
    const Case cases[] = {
        {0.5, "0.5", 0.5},
        {-3.0, "-3", -3.0},
        {-0.0, "0", 0.0},
        {0.1 + 0.2, "0.3", 0.3},
        {1e-7, "0.0000001", 1e-7},
        {-2.5e-12, "-0.0000000000025", -2.5e-12},
        {1.5e20, "150000000000000000000", 1.5e20},
        {123456.78901234567, "123456.789012346", 123456.789012346},
        {1.0 / 3.0, "0.333333333333333", 0.333333333333333},
    };
    TIHaigoSekkei rec;
    // The nine cases share the X list of one chart. The list has ten places, so one more case fits
    // before the tests need a second list.
    for (size_t i = 0; i < std::size(cases); ++i)
        rec.KantaburoSiken[0].GraphPosX[i] = cases[i].value;
    const Written w = write(rec);
    TIHaigoSekkei back;
    HaigoDataLoadFromXML(back, w.data);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        // Array index 0 is グラフ座標X1, hence i + 1.
        const QString name = QStringLiteral("カンタブロ試験1/グラフ座標X%1").arg(i + 1);
        EXPECT_EQ(zv::platform::elementText(at(w.data, name)).toStdString(), cases[i].text);
        // The text is compared exactly, the number within four units in the last place.
        EXPECT_DOUBLE_EQ(back.KantaburoSiken[0].GraphPosX[i], cases[i].readBack);
    }
}

// --- reading a hand-written file -----------------------------------------------------------

TEST(DesignRecordTest, ReadsEachShapeFromAHandWrittenFile)
{
    TIHaigoSekkei rec;
    rec.GoseiRyudo[0][0] = QStringLiteral("kept"); // entry 0 is not in the file
    // The fragment gives the low-temperature test a 様式 of 7, and this 1 has to survive it.
    rec.TeionKantaburoSiken.Yousiki = 1;
    // Mixes regular input with odd forms: a label with an extra zero, the pan and unknown labels
    // in a trial gradation, numbers followed by a unit, full-width digits and a date that is none.
    // 骨材名 and the three trial mixes have to be present, or the earlier parts would be skipped or
    // the record refused.
    load(rec,
         QStringLiteral(
             "<骨材名><K1>6号砕石</K1><K3>粗砂</K3></骨材名>"
             "<配合A><骨材配合率><K1>55.0</K1><K3>20.0</K3></骨材配合率>"
             "<合成粒度><F106.0>99.0</F106.0><F4.75>18.5</F4.75><F2.360>12</F2.360><F0.075>0.0</F0.075>"
             "<F受皿>9</F受皿><F7.7>1</F7.7><G1>1</G1></合成粒度></配合A>"
             "<配合B><骨材配合率/><合成粒度/></配合B><配合C><骨材配合率/><合成粒度/></配合C>"
             "<使用材料備考>一行目\t二行目\t</使用材料備考>"
             "<採用密度><採用条件>2</採用条件><K0>2.650</K0><K12>2.710</K12></採用密度>"
             "<ダレ領域><空隙率B2>19.5</空隙率B2><バインダ量C3>5.1</バインダ量C3>"
             "<決定配合><P2.36>15.0</P2.36></決定配合><ダレ領域グラフ種類>1</ダレ領域グラフ種類></ダレ領域>"
             "<マーシャル試験><混合物温度><締固時>165</締固時></混合物温度><設定温度><混合時>170</混合時></設定温度>"
             "<ノギス法>使用する</ノギス法><連続空隙率>使用しない</連続空隙率>"
             "<理論最大密度><配合C>2.51</配合C></理論最大密度>"
             "<試験結果><プラント水浸><平均フロー>31</平均フロー><試料5><独立空隙率>3.3</独立空隙率></試料5>"
             "</プラント水浸></試験結果></マーシャル試験>"
             "<採用骨材配合率内割><K13>1.5</K13></採用骨材配合率内割>"
             "<採用合成粒度><F0.075>4.5</F0.075></採用合成粒度>"
             "<ダレ試験2><試験日>2023/11/07</試験日><養生時間>60</養生時間><グラフ座標Y10>12.25</グラフ座標Y10>"
             "<グラフ座標X9>4.5 %</グラフ座標X9>"
             "<接線座標X3>-0.5 %</接線座標X3><接線座標Y3>－０．２５</接線座標Y3>"
             "<データ10><アス量>5.5</アス量><平均><ダレ量>0.12</ダレ量></平均>"
             "</データ10><備考>なし\t</備考></ダレ試験2>"
             "<カンタブロ試験2><様式>２ "
             "型</様式></カンタブロ試験2><カンタブロ試験3><様式>2.9</様式><コア温度>20</"
             "コア温度><データ1><試料2><損失量>11</損失量></試料2>"
             "<平均><理論密度>2.512</理論密度></平均></データ1></カンタブロ試験3>"
             "<低温カンタブロ試験><試験日>2024/01/31</試験日><様式>7</様式></低温カンタブロ試験>"
             "<透水試験><試験日>1899/12/30</試験日><データ2><K15>0.012</K15></データ2><断面積桁数>1</断面積桁数>"
             "</透水試験>"
             "<透水試験2><試験日>令和6年</試験日><データ3><独立空隙率>3.3</独立空隙率><K>0.02</K></データ3>"
             "</透水試験2>"
             "<ホイールトラッキング試験><平均><圧密変形量>1.2</圧密変形量><規格種類>A</規格種類></平均>"
             "</ホイールトラッキング試験>"
             "<設計アス理論最大密度>2.480</設計アス理論最大密度><浸透水量試験印刷>True</浸透水量試験印刷>"
             "<ホットビン配合率><データ11><ビン名>5号</ビン名><粒度><F106.0>100</F106.0><F受皿>0.5</F受皿>"
             "</粒度></データ11><合成粒度><F2.36>21.0</F2.36></合成粒度></ホットビン配合率>"
             "<現場配合表><再生骨材だけで累積>累積しない</再生骨材だけで累積>"
             "<アスファルトを累積>累積する</アスファルトを累積><データ16><計量順>3</計量順></データ16></現場配合表>"
             "<最終現場配合表><ビンの計量精度>1</ビンの計量精度></最終現場配合表>"
             "<密度試験><カンタブロ流用>する</カンタブロ流用><上方粒度><データ10><理論最大密度>2.45</理論最大密度>"
             "<試料5><供試体番号>50</供試体番号></試料5></データ10></上方粒度></密度試験>"));

    EXPECT_EQ(rec.KotsuzaiName[0], QStringLiteral("6号砕石"));
    // K2 is missing between K1 and K3, so the index has to come from the number in the name and
    // not from the position of the element.
    EXPECT_EQ(rec.KotsuzaiName[1], QString());
    EXPECT_EQ(rec.KotsuzaiName[2], QStringLiteral("粗砂"));
    EXPECT_EQ(rec.KotsuzaiHaigoritsu[0][0], QStringLiteral("55.0"));
    EXPECT_EQ(rec.KotsuzaiHaigoritsu[0][1], QString());
    EXPECT_EQ(rec.KotsuzaiHaigoritsu[0][2], QStringLiteral("20.0"));
    // Gradation by sieve label: "F106.0" is entry 1, "F4.75" entry 11, a label written
    // with an extra zero still finds its sieve, the pan label and names of no sieve are
    // ignored.
    EXPECT_EQ(rec.GoseiRyudo[0][0], QStringLiteral("kept"));
    EXPECT_EQ(rec.GoseiRyudo[0][1], QStringLiteral("99.0"));
    EXPECT_EQ(rec.GoseiRyudo[0][11], QStringLiteral("18.5"));
    EXPECT_EQ(rec.GoseiRyudo[0][12], QStringLiteral("12"));
    EXPECT_EQ(rec.GoseiRyudo[0][18], QStringLiteral("0.0"));
    EXPECT_EQ(rec.SiyouZairyoBikou, QStringLiteral("一行目\t二行目\t"));
    EXPECT_EQ(rec.SaiyoMitsudoJoken, 2);
    // K0 is entry 0 and K12 entry 12 in this list, while K1 is entry 0 in the lists of names and
    // proportions.
    EXPECT_EQ(rec.SaiyoMitsudo[0], QStringLiteral("2.650"));
    EXPECT_EQ(rec.SaiyoMitsudo[12], QStringLiteral("2.710"));
    // The letter gives the first index and the digit the second: B2 is [1][1] and C3 is [2][2].
    EXPECT_EQ(rec.DareRyoikiKugeki[1][1], QStringLiteral("19.5"));
    EXPECT_EQ(rec.DareRyoikiAs[2][2], QStringLiteral("5.1"));
    EXPECT_EQ(rec.KetteiHaigoTuuka, QStringLiteral("15.0"));
    EXPECT_EQ(rec.DareRyoikiGraphType, 1);
    EXPECT_EQ(rec.Mrs_KongoOndo[1], QStringLiteral("165"));
    EXPECT_EQ(rec.Mrs_SimeOndo[0], QStringLiteral("170"));
    EXPECT_TRUE(rec.Mrs_Nogisu);
    EXPECT_FALSE(rec.Mrs_Renzoku);
    // A missing element ends in true here, while a missing 浸透水量試験印刷 turns its flag false.
    EXPECT_TRUE(rec.ZanryuAnteidoHide); // "残留安定度表示" missing
    EXPECT_EQ(rec.RironSaidaiMitsudo[2], QStringLiteral("2.51"));
    EXPECT_EQ(rec.Mrs_Data[MarshallPlantImmersed].HeikinFllow, QStringLiteral("31"));
    // Samples are numbered from 1 in the file, so 試料5 is index 4.
    EXPECT_EQ(rec.Mrs_Data[MarshallPlantImmersed].Ex3[4], QStringLiteral("3.3"));
    EXPECT_EQ(rec.SaiyoHaigorituUti[12], QStringLiteral("1.5"));
    EXPECT_EQ(rec.SaiyoGoseiRyudo[18], QStringLiteral("4.5"));
    const TIDareSiken &dare = rec.DareSiken[1];
    EXPECT_EQ(dare.Hiduke, day(2023, 11, 7));
    EXPECT_EQ(dare.YoujoJikan, QStringLiteral("60"));
    EXPECT_EQ(dare.GraphPosY[9], 12.25);
    EXPECT_EQ(dare.GraphPosX[8], 4.5);
    EXPECT_EQ(dare.LinePosX[2], -0.5); // a unit after the number is ignored
    // The text was －０．２５, so a full-width sign, digits and point have to read like their
    // half-width forms.
    EXPECT_EQ(dare.LinePosY[2], -0.25);
    EXPECT_EQ(dare.SikenData[9].AsRyo, QStringLiteral("5.5"));
    // Index 5 is the average: the values of 平均 follow those of the five samples in the same array.
    EXPECT_EQ(dare.SikenData[9].Dare[5], QStringLiteral("0.12"));
    EXPECT_EQ(dare.Bikou, QStringLiteral("なし\t"));
    EXPECT_EQ(rec.KantaburoSiken[1].Yousiki, 2); // a word after the number is ignored
    // The fraction is cut, so 2.9 gives 2 and not 3. The settings in
    // IntegerSettingsKeepTheirValueWhenNotAWholeNumber are stricter and do not accept 1.5.
    EXPECT_EQ(rec.KantaburoSiken[2].Yousiki, 2);
    EXPECT_EQ(rec.KantaburoSiken[2].CoreOndo, QStringLiteral("20"));
    EXPECT_EQ(rec.KantaburoSiken[2].SikenData[0].Sonsituryo[1], QStringLiteral("11"));
    EXPECT_EQ(rec.KantaburoSiken[2].SikenData[0].RironMitudo, QStringLiteral("2.512"));
    EXPECT_EQ(rec.TeionKantaburoSiken.Hiduke, day(2024, 1, 31));
    EXPECT_EQ(rec.TeionKantaburoSiken.Yousiki, 1); // its layout is not in the file
    // The file says 1899/12/30 here and 令和6年 in the second permeability test. Both end as zero, so
    // the record cannot tell an unset date from an unreadable one.
    EXPECT_EQ(rec.TousuiSiken.Hiduke, 0.0);
    EXPECT_EQ(rec.TousuiSiken.K15[1], QStringLiteral("0.012"));
    EXPECT_EQ(rec.TousuiSiken.DanmenKeta, QStringLiteral("1"));
    EXPECT_EQ(rec.TousuiSiken2.Hiduke, 0.0); // not a date
    EXPECT_EQ(rec.TousuiSiken2.DokurituKugeki[2], QStringLiteral("3.3"));
    EXPECT_EQ(rec.TousuiSiken2.K[2], QStringLiteral("0.02"));
    EXPECT_EQ(rec.WheelTrackingSiken, QStringLiteral("1.2"));
    EXPECT_EQ(rec.WheelTrackingSikenKikakuType, QStringLiteral("A"));
    EXPECT_EQ(rec.RironSaidaiMitsudo[3], QStringLiteral("2.480"));
    EXPECT_TRUE(rec.SinTousuiryouSikenFlg);
    EXPECT_EQ(rec.HotBinName[10], QStringLiteral("5号"));
    // Hot-bin labels sit one entry lower than those of a trial gradation: F106.0 is entry 0 here
    // and entry 1 there. The pan, ignored there, is entry 18 here.
    EXPECT_EQ(rec.HotBinRyudo[10][0], QStringLiteral("100"));
    EXPECT_EQ(rec.HotBinRyudo[10][18], QStringLiteral("0.5"));
    EXPECT_EQ(rec.HotBinGoseiRyudo[11], QStringLiteral("21.0"));
    EXPECT_EQ(rec.GenbaHaigoHyoSaiseiRuiseki, 1);
    EXPECT_EQ(rec.GenbaHaigoHyoAsfaltRuiseki, 0);
    EXPECT_EQ(rec.GenbaHaigoHyo[15].KeiryoJun, QStringLiteral("3"));
    EXPECT_EQ(rec.SaisyuGenbaHaigoHyoKeiryoKeta, 1);
    EXPECT_TRUE(rec.MitudoSiken_Check);
    EXPECT_EQ(rec.MitudoSiken_Data[2][9].RironMitsudo, QStringLiteral("2.45"));
    // 上方粒度 is index 2, データ10 is page 9 and 試料5 is sample 4.
    EXPECT_EQ(rec.MitudoSiken_Data[2][9].KyositaiNo[4], QStringLiteral("50"));
}

// --- what the file lacks ---------------------------------------------------------------------

TEST(DesignRecordTest, GroupsTheFileLacksKeepTheirContent)
{
    // The old record is full of distinct values, so a group that the reader wrongly clears or
    // overwrites differs from it.
    const TIHaigoSekkei before = withoutUnstoredFields(filledRecord(true));

    // An empty element: only the texts kept directly in it read as empty.
    TIHaigoSekkei rec = before;
    // Without 骨材名 the earlier parts are skipped, so the remarks keep their old text here although
    // they too lie directly in the element. The second half of this test supplies 骨材名 and finds a
    // remark cleared.
    load(rec, QString());
    TIHaigoSekkei expected = before;
    for (QString *text : {&expected.LabelingSiken, &expected.LabelingSikenKikaku, &expected.SekkeiAsRyo,
                          &expected.KaisituzaiKonNyuRitu, &expected.KaisituzaiHaigoRitu,
                          &expected.RironSaidaiMitsudo[3], &expected.SinTousuiryou, &expected.SinTousuiryouKikaku})
        text->clear();
    expected.SinTousuiryouSikenFlg = false;
    EXPECT_TRUE(rec == expected);

    // Present tests without their pages, specimens or chart: the missing groups stay,
    // the header texts that are missing read as empty, positions as 0.
    rec = before;
    // 骨材名 opens the way to the earlier parts, and from then on the three trial mixes must be
    // present with proportions and gradation, even if empty, or the load throws.
    load(rec, QStringLiteral("<骨材名/><配合A><骨材配合率/><合成粒度/></配合A><配合B><骨材配合率/><合成粒度/></配合B>"
                             "<配合C><骨材配合率/><合成粒度/></配合C>"
                             "<ダレ試験1><試験者>山田</試験者><データ2><アス量>4.5</アス量></データ2></ダレ試験1>"
                             "<密度試験><下方粒度><データ1><試料3><容積>510</容積></試料3></データ1></下方粒度>"
                             "</密度試験>"));
    const TIDareSiken &dare = rec.DareSiken[0];
    EXPECT_EQ(dare.Sikensya, QStringLiteral("山田"));
    EXPECT_EQ(dare.BinderName, QString());
    EXPECT_EQ(dare.GraphPosX[0], 0.0);
    EXPECT_EQ(dare.SikenData[1].AsRyo, QStringLiteral("4.5"));
    // The page is in the file, so its アス量 is read, but it has no sample elements, so those values
    // stay. Presence is judged level by level and not for the page as a whole.
    EXPECT_EQ(dare.SikenData[1].Dare, before.DareSiken[0].SikenData[1].Dare); // specimens not in the file
    EXPECT_EQ(dare.SikenData[0], before.DareSiken[0].SikenData[0]);
    EXPECT_EQ(rec.DareSiken[1], before.DareSiken[1]);
    const TImrsData &page = rec.MitudoSiken_Data[0][0];
    EXPECT_EQ(page.Yoseki[2], QStringLiteral("510"));
    // 試料3 is in the file with its volume alone, so its other texts read as empty. 試料2 is absent
    // and keeps what it had, as the next line checks.
    EXPECT_EQ(page.KuChu[2], QString());
    EXPECT_EQ(page.KuChu[1], before.MitudoSiken_Data[0][0].KuChu[1]);
    // This text belongs to the page itself, which is present, so its absence clears the old value.
    EXPECT_EQ(page.RironMitsudo, QString());
    EXPECT_EQ(rec.MitudoSiken_Data[0][1], before.MitudoSiken_Data[0][1]);
    EXPECT_EQ(rec.MitudoSiken_Data[1], before.MitudoSiken_Data[1]);
    EXPECT_EQ(rec.Mrs_Data, before.Mrs_Data);
    EXPECT_EQ(rec.KantaburoSiken, before.KantaburoSiken);
    EXPECT_EQ(rec.TousuiSiken2, before.TousuiSiken2);
    EXPECT_EQ(rec.HotBinRyudo, before.HotBinRyudo);
    EXPECT_EQ(rec.GenbaHaigoHyo, before.GenbaHaigoHyo);
    EXPECT_EQ(rec.SaiyoHaigoritu, before.SaiyoHaigoritu);
    EXPECT_EQ(rec.SaiyoMitsudoJoken, before.SaiyoMitsudoJoken);
    EXPECT_EQ(rec.Mrs_Nogisu, before.Mrs_Nogisu);
    // The remarks, though, are texts of the element itself.
    EXPECT_EQ(rec.KotuzaiHaigobikou, QString());
}

TEST(DesignRecordTest, WithoutAggregateNamesTheEarlierPartsAreNotRead)
{
    // A file of an older layout: proportions, remarks, densities, the drain-down region,
    // Marshall data, adopted values and drain-down tests stay; the Cantabro tests and
    // everything after them are read.
    const TIHaigoSekkei before = withoutUnstoredFields(filledRecord(false));
    TIHaigoSekkei rec = before;
    // The earlier parts carry values that must not arrive. 配合B and 配合C are absent, yet nothing is
    // thrown, because without 骨材名 the check for complete trial mixes is not applied.
    load(rec, QStringLiteral("<配合A><骨材配合率><K1>1</K1></骨材配合率><合成粒度/></配合A>"
                             "<使用材料備考>x</使用材料備考><採用密度><採用条件>9</採用条件></採用密度>"
                             "<マーシャル試験><試験者>x</試験者></マーシャル試験>"
                             "<採用骨材配合率><K1>x</K1></採用骨材配合率><採用合成粒度/>"
                             "<ダレ試験1><試験者>x</試験者></ダレ試験1>"
                             "<カンタブロ試験1><試験者>佐藤</試験者></カンタブロ試験1>"
                             "<設計アス量>4.8</設計アス量>"));
    EXPECT_EQ(rec.KotsuzaiHaigoritsu, before.KotsuzaiHaigoritsu);
    EXPECT_EQ(rec.GoseiRyudo, before.GoseiRyudo);
    EXPECT_EQ(rec.SiyouZairyoBikou, before.SiyouZairyoBikou);
    EXPECT_EQ(rec.SaiyoMitsudoJoken, before.SaiyoMitsudoJoken);
    EXPECT_EQ(rec.Mrs_Sikensya, before.Mrs_Sikensya);
    EXPECT_EQ(rec.SaiyoHaigoritu, before.SaiyoHaigoritu);
    EXPECT_EQ(rec.SaiyoGoseiRyudo, before.SaiyoGoseiRyudo);
    EXPECT_EQ(rec.DareSiken, before.DareSiken);
    EXPECT_EQ(rec.KantaburoSiken[0].Sikensya, QStringLiteral("佐藤"));
    EXPECT_EQ(rec.SekkeiAsRyo, QStringLiteral("4.8"));
    EXPECT_EQ(rec.LabelingSiken, QString()); // a text of the element, missing
}

TEST(DesignRecordTest, IntegerSettingsKeepTheirValueWhenNotAWholeNumber)
{
    // Missing, empty or malformed: the setting stays, and the rest is read.
    struct Case {
        const char *label;
        // Each holds a whole element or nothing, so a missing element can be tried as well as an
        // empty one.
        QString saiyo, graph, keta;
    };
    // The reader of 様式 would take 1.5 or "１ 桁" by its leading digits. These three settings need
    // the whole text to be a whole number.
    const Case cases[] = {
        {"missing", QString(), QString(), QString()},
        {"empty", QStringLiteral("<採用条件/>"), QStringLiteral("<ダレ領域グラフ種類/>"),
         QStringLiteral("<ビンの計量精度/>")},
        {"malformed", QStringLiteral("<採用条件>abc</採用条件>"),
         QStringLiteral("<ダレ領域グラフ種類>1.5</ダレ領域グラフ種類>"),
         QStringLiteral("<ビンの計量精度>１ 桁</ビンの計量精度>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TIHaigoSekkei rec;
        // Three different old values that are not 0, so a kept value cannot be mistaken for a
        // neighbour's or for a failed conversion.
        rec.SaiyoMitsudoJoken = 1;
        rec.DareRyoikiGraphType = 2;
        rec.SaisyuGenbaHaigoHyoKeiryoKeta = 3;
        // The three markers are filled in one call, so inserted text is not searched for markers
        // again.
        load(rec, QStringLiteral("<骨材名/><配合A><骨材配合率/><合成粒度/></配合A><配合B><骨材配合率/><合成粒度/>"
                                 "</配合B><配合C><骨材配合率/><合成粒度/></配合C>"
                                 "<採用密度>%1<K0>2.6</K0></採用密度><ダレ領域>%2<空隙率A1>18</空隙率A1></ダレ領域>"
                                 "<最終現場配合表>%3<データ1><計量順>1</計量順></データ1></最終現場配合表>")
                      .arg(c.saiyo, c.graph, c.keta));
        EXPECT_EQ(rec.SaiyoMitsudoJoken, 1);
        EXPECT_EQ(rec.DareRyoikiGraphType, 2);
        EXPECT_EQ(rec.SaisyuGenbaHaigoHyoKeiryoKeta, 3);
        // Neighbours of a rejected integer are still read, so a bad setting does not end the
        // reading of its group.
        EXPECT_EQ(rec.SaiyoMitsudo[0], QStringLiteral("2.6"));
        EXPECT_EQ(rec.DareRyoikiKugeki[0][0], QStringLiteral("18"));
        EXPECT_EQ(rec.SaisyuGenbaHaigoHyo[0].KeiryoJun, QStringLiteral("1"));
    }
    // Full-width digits are a whole number as half-width ones are.
    TIHaigoSekkei rec;
    // The second number has a full-width space before it, which is skipped. In the malformed case
    // above it was the word behind the digit that spoiled the number.
    load(rec, QStringLiteral("<骨材名/><配合A><骨材配合率/><合成粒度/></配合A><配合B><骨材配合率/><合成粒度/>"
                             "</配合B><配合C><骨材配合率/><合成粒度/></配合C>"
                             "<採用密度><採用条件>２</採用条件></採用密度>"
                             "<最終現場配合表><ビンの計量精度>　１</ビンの計量精度></最終現場配合表>"));
    EXPECT_EQ(rec.SaiyoMitsudoJoken, 2);
    EXPECT_EQ(rec.SaisyuGenbaHaigoHyoKeiryoKeta, 1);
}

TEST(DesignRecordTest, AMissingTrialGradationRefusesTheWholeRecord)
{
    const QString complete = QStringLiteral("<配合A><骨材配合率/><合成粒度/></配合A>");
    // The cases start with 骨材名 because without it the trial mixes are not looked at and nothing
    // would be refused.
    const QString cases[] = {
        // 配合B missing
        QStringLiteral("<骨材名><K1>新</K1></骨材名>") + complete +
            QStringLiteral("<配合C><骨材配合率/><合成粒度/></配合C>"),
        // 配合C without its gradation
        QStringLiteral("<骨材名><K1>新</K1></骨材名>") + complete +
            QStringLiteral("<配合B><骨材配合率/><合成粒度/></配合B><配合C><骨材配合率/></配合C>"),
        // 配合A without its proportions
        QStringLiteral("<骨材名><K1>新</K1></骨材名><配合A><合成粒度/></配合A>"),
    };
    const TIHaigoSekkei before = withoutUnstoredFields(filledRecord(true));
    for (const QString &c : cases) {
        SCOPED_TRACE(c.toStdString());
        // A fresh copy for each case, so a change left by one cannot spoil the next.
        TIHaigoSekkei rec = before;
        // 骨材名 stands before the incomplete trial mixes and 設計アス量 after them, so values on both
        // sides of the fault are tried.
        EXPECT_THROW(load(rec, c + QStringLiteral("<設計アス量>9</設計アス量>")), zv::platform::Error);
        // The refusal must come before anything is stored in the record. Had the name 新 already
        // been taken over, the result would mix the new design with the old one.
        EXPECT_TRUE(rec == before);
    }
}

// --- reading that does not mix old and new values ------------------------------------------

TEST(DesignRecordTest, AGradationInTheFileReplacesTheWholeList)
{
    // The writer leaves out empty entries, so an entry the file does not name is empty:
    // a value left from the design open before must not survive.
    TIHaigoSekkei rec;
    // The lists are filled in all their places, so one that the reader fails to clear still says
    // old.
    for (auto &g : rec.GoseiRyudo)
        g.fill(QStringLiteral("old"));
    rec.HotBinRyudo[2].fill(QStringLiteral("old"));
    rec.HotBinRyudo[3].fill(QStringLiteral("old"));
    rec.HotBinGoseiRyudo.fill(QStringLiteral("old"));
    load(rec, QStringLiteral("<骨材名/><配合A><骨材配合率/><合成粒度><F13.2>10</F13.2></合成粒度></配合A>"
                             "<配合B><骨材配合率/><合成粒度/></配合B><配合C><骨材配合率/><合成粒度/></配合C>"
                             "<ホットビン配合率><データ3><粒度><F0.075>2</F0.075></粒度></データ3>"
                             "<合成粒度/></ホットビン配合率>"));
    // The file names F13.2 alone for 配合A, which is entry 9. The other labelled entries become
    // empty, which the value-initialised list stands for.
    Texts<SieveEntries> expected{};
    expected[0] = QStringLiteral("old"); // entry 0 is never in the file
    expected[9] = QStringLiteral("10");
    EXPECT_EQ(rec.GoseiRyudo[0], expected);
    // Turns the expectation into the one for 配合C, whose 合成粒度 is empty: that still replaces the
    // list, and entry 0 alone keeps its text.
    expected[9].clear();
    EXPECT_EQ(rec.GoseiRyudo[2], expected);
    Texts<SieveEntries> bin{};
    // F0.075 is entry 17 in a hot-bin list but entry 18 in a trial gradation.
    bin[17] = QStringLiteral("2");
    EXPECT_EQ(rec.HotBinRyudo[2], bin);
    EXPECT_EQ(rec.HotBinRyudo[3][0], QStringLiteral("old")); // its bin has no "粒度" in the file
    // Entry 0 is no exception here: it has the label F106.0 in hot-bin lists, so an empty element
    // clears it too.
    EXPECT_EQ(rec.HotBinGoseiRyudo, Texts<SieveEntries>{});
}

TEST(DesignRecordTest, EachCantabroTestKeepsItsOwnValues)
{
    // A page missing from one test keeps that test's values, never those of the test
    // read before it; the low-temperature test keeps its own layout.
    TIHaigoSekkei rec;
    // The second test has no データ1 in the fragment, while the first, read before it, has 4.0. A
    // page carried over between tests would put 4.0 here in place of own.
    rec.KantaburoSiken[1].SikenData[0].AsRyo = QStringLiteral("own");
    rec.TeionKantaburoSiken.Yousiki = 1;
    load(rec, QStringLiteral("<カンタブロ試験1><データ1><アス量>4.0</アス量></データ1></カンタブロ試験1>"
                             "<カンタブロ試験2><試験者>x</試験者></カンタブロ試験2>"
                             "<カンタブロ試験3><様式>2</様式></カンタブロ試験3>"
                             "<低温カンタブロ試験><試験者>y</試験者></低温カンタブロ試験>"));
    EXPECT_EQ(rec.KantaburoSiken[0].SikenData[0].AsRyo, QStringLiteral("4.0"));
    EXPECT_EQ(rec.KantaburoSiken[1].SikenData[0].AsRyo, QStringLiteral("own"));
    // The third test had no value before and has no page in the file, so neither 4.0 nor own may
    // turn up.
    EXPECT_EQ(rec.KantaburoSiken[2].SikenData[0].AsRyo, QString());
    EXPECT_EQ(rec.KantaburoSiken[2].Yousiki, 2);
    // A 様式 of 2 has just been read for the third test; carried over, it would replace this 1.
    EXPECT_EQ(rec.TeionKantaburoSiken.Yousiki, 1);
    EXPECT_EQ(rec.TeionKantaburoSiken.Sikensya, QStringLiteral("y"));
}

} // namespace
