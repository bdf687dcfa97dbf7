#pragma once

#include "platform/datetime.h"

#include <QDomElement>
#include <QString>

#include <array>

// The design record: everything a mix design produces after the choice of materials,
// from the trial gradations to the final site mix table, held by the design document
// together with the company details.  Plain values: copying a record copies every text.
//
// Conventions of every record here:
//  - a field without another type is a text; an empty text means nothing was entered or
//    computed; numbers are read from the texts with the lenient conversions of
//    support/textvalues.h;
//  - a dimension of TrialCount runs over the trial gradations: 0 lower ("下方", A),
//    1 middle ("中央", B), 2 upper ("上方", C);
//  - a dimension of SieveEntries runs over the sieve table (support/sievetable.h):
//    entry s holds sieve index s + 1, entry 0 the 106.0 mm sieve, entry 17 the
//    0.075 mm sieve, entry 18 the pan;
//  - a dimension of AggregateColumns runs over the aggregate columns in the order fixed
//    by the trial-gradation step; columns without a material are empty;
//  - dates count days since 1899-12-30, 0 meaning no date; chart positions are doubles.
namespace zv::document {

using platform::DateTime;

inline constexpr int TrialCount = 3;        // trial gradations A, B, C
inline constexpr int AggregateColumns = 13; // aggregate columns
inline constexpr int SieveEntries = 19;     // sieves, entry s = sieve index s + 1
inline constexpr int HotBinCount = 11;      // hot bins kept (entries 0 to 10 of the bin arrays)
inline constexpr int SpecimenCount = 5;     // specimens of a test page
inline constexpr int TestPageCount = 10;    // binder-content pages of a test sheet
inline constexpr int MarkerCount = 10;      // point markers of a test chart
inline constexpr int TangentCount = 3;      // points of the tangent lines of a test chart
inline constexpr int PermeabilitySpecimens = 3;
inline constexpr int SiteMixRows = 16;

// The pages of TIHaigoSekkei::Mrs_Data.
enum MarshallPage : int {
    MarshallA = 0,             // trial gradation A
    MarshallB = 1,             // trial gradation B
    MarshallC = 2,             // trial gradation C
    MarshallSetStandard = 3,   // laboratory mix at the set binder content, standard test
    MarshallSetImmersed = 4,   // the same, immersed (residual stability)
    MarshallPlantStandard = 5, // plant mix, standard test
    MarshallPlantImmersed = 6, // plant mix, immersed
    MarshallPageCount = 7,
};

template <size_t N> using Texts = std::array<QString, N>;

// One binder content of a Marshall or density sheet; the arrays hold the five specimens.
struct TImrsData {
    QString AsRyo;                    // binder content
    Texts<SpecimenCount> KyositaiNo;  // specimen number
    Texts<SpecimenCount> HeikinAtsu;  // mean thickness
    Texts<SpecimenCount> KuChu;       // mass in air
    Texts<SpecimenCount> SuiChu;      // mass in water
    Texts<SpecimenCount> Hyokan;      // saturated surface-dry mass
    Texts<SpecimenCount> Yoseki;      // volume
    Texts<SpecimenCount> Jitsumitsu;  // bulk density
    Texts<SpecimenCount> Rikikei;     // proving-ring reading
    Texts<SpecimenCount> Anteido;     // stability
    Texts<SpecimenCount> Fllow;       // flow value
    Texts<SpecimenCount> Ex1;         // second mass in water
    Texts<SpecimenCount> Ex2;         // continuous void ratio
    Texts<SpecimenCount> Ex3;         // closed void ratio
    QString HeikinMitsudo;            // mean bulk density
    QString RironMitsudo;             // theoretical maximum density (in the file for density pages only)
    QString AsYosekiRitsu;            // binder volume ratio
    QString KugekiRitsu;              // air-void ratio
    QString KangekiRitsu;             // voids in the mineral aggregate
    QString Howado;                   // degree of saturation
    QString HeikinAnteido;            // mean stability
    QString HeikinFllow;              // mean flow value
    QString HeikinRenzokuKugekiRitsu; // mean continuous void ratio
    QString HeikinTandokuKugekiRitsu; // mean closed void ratio

    bool operator==(const TImrsData &) const = default;
};

// One binder content of a drain-down test: [0..4] specimens 1 to 5, [5] their mean.
struct TIDareSikenData {
    QString AsRyo;         // binder content
    Texts<6> Ukezara;      // mass of the receiving dish
    Texts<6> UkePlusSiryo; // mass of dish and sample
    Texts<6> Siryo;        // mass of the sample
    Texts<6> Bat;          // mass of the tray after the test
    Texts<6> Zanryu;       // mass of the residual sample
    Texts<6> Dare;         // drain-down amount

    bool operator==(const TIDareSikenData &) const = default;
};

// The drain-down test of one trial gradation.
struct TIDareSiken {
    DateTime Hiduke = 0;  // test date
    QString Sikensya;     // tester
    QString BinderName;   // binder
    QString KanetuOndo;   // heating temperature
    QString KongoOndo;    // mixing temperature
    QString YoujoOndo;    // curing temperature
    QString YoujoJikan;   // curing time
    QString Youto;        // use of the mixture
    QString SaitekiAsRyo; // optimum binder content
    std::array<TIDareSikenData, TestPageCount> SikenData;
    std::array<double, MarkerCount> GraphPosX{}; // the chart's point markers
    std::array<double, MarkerCount> GraphPosY{};
    std::array<double, TangentCount> LinePosX{}; // points of the chart's tangent lines
    std::array<double, TangentCount> LinePosY{};
    QString Bikou; // remark

    bool operator==(const TIDareSiken &) const = default;
};

// One binder content of a Cantabro test; the arrays hold the five specimens.
struct TIKantaburoSikenData {
    QString AsRyo;                     // binder content
    Texts<SpecimenCount> Takasa;       // height
    Texts<SpecimenCount> Chokkei;      // diameter
    Texts<SpecimenCount> Yoseki;       // volume
    Texts<SpecimenCount> KuchuJyuryo;  // mass in air
    Texts<SpecimenCount> Mitudo;       // density
    Texts<SpecimenCount> SikengoKuchu; // mass in air after the test
    Texts<SpecimenCount> Sonsituryo;   // abrasion loss
    QString HeikinMitudo;              // mean density
    QString RironMitudo;               // theoretical maximum density
    QString Kugekiritu;                // air-void ratio
    QString HeikinSonsituryo;          // mean abrasion loss

    bool operator==(const TIKantaburoSikenData &) const = default;
};

// A Cantabro abrasion test (one trial gradation, or the low-temperature test).
struct TIKantaburoSiken {
    DateTime Hiduke = 0; // test date
    QString Sikensya;    // tester
    QString BinderName;  // binder
    QString KanetuOndo;  // heating temperature
    QString KongoOndo;   // mixing temperature
    QString CoreOndo;    // specimen core temperature
    QString Kaiten;      // number of revolutions
    QString Youto;       // use of the mixture
    QString Tukikatame;  // number of compaction blows
    QString SaisyoAsRyo; // minimum binder content
    int Yousiki = 0;     // sheet layout; the low-temperature test sets 1
    std::array<TIKantaburoSikenData, TestPageCount> SikenData;
    std::array<double, MarkerCount> GraphPosX{};
    std::array<double, MarkerCount> GraphPosY{};
    std::array<double, TangentCount> LinePosX{};
    std::array<double, TangentCount> LinePosY{};
    QString Bikou; // remark

    bool operator==(const TIKantaburoSiken &) const = default;
};

// The permeability test; the arrays hold the three specimens.
struct TITousuiSiken {
    QString Asryo;                              // binder content
    DateTime Hiduke = 0;                        // test date
    QString Sikensya;                           // tester
    Texts<PermeabilitySpecimens> HeikinAtu;     // mean thickness
    Texts<PermeabilitySpecimens> HeikinChokkei; // mean diameter
    Texts<PermeabilitySpecimens> Danmenseki;    // cross-section area
    Texts<PermeabilitySpecimens> WaterHead;     // water head
    Texts<PermeabilitySpecimens> SokuteiJikan;  // measuring time
    Texts<PermeabilitySpecimens> EtuRyuRyo;     // overflow volume
    Texts<PermeabilitySpecimens> Suion;         // water temperature
    Texts<PermeabilitySpecimens> Hoseikeisu;    // correction factor
    Texts<PermeabilitySpecimens> keisan1;       // first intermediate result
    Texts<PermeabilitySpecimens> keisan2;       // second intermediate result
    Texts<PermeabilitySpecimens> K;             // permeability coefficient
    Texts<PermeabilitySpecimens> K15;           // permeability coefficient at 15 °C
    QString K15Heikin;                          // mean coefficient at 15 °C
    QString DanmenKeta;                         // decimals of the cross-section area

    bool operator==(const TITousuiSiken &) const = default;
};

// The permeability test in its second form, with densities; the arrays hold the three
// specimens.
struct TITousuiSiken2 {
    QString Asryo;                               // binder content
    DateTime Hiduke = 0;                         // test date
    QString Sikensya;                            // tester
    Texts<PermeabilitySpecimens> HeikinAtu;      // mean thickness
    Texts<PermeabilitySpecimens> HeikinChokkei;  // mean diameter
    Texts<PermeabilitySpecimens> Danmenseki;     // cross-section area
    Texts<PermeabilitySpecimens> Kuucyu;         // mass in air
    Texts<PermeabilitySpecimens> Suicyu;         // mass in water
    Texts<PermeabilitySpecimens> YousekiNogisu;  // volume by caliper
    Texts<PermeabilitySpecimens> YousekiSuicyu;  // volume by weighing in water
    Texts<PermeabilitySpecimens> JitumituNogisu; // bulk density by caliper
    Texts<PermeabilitySpecimens> RionMax;        // theoretical maximum density
    Texts<PermeabilitySpecimens> Kugeki;         // air-void ratio (not kept in the design file)
    Texts<PermeabilitySpecimens> RenzokuKugeki;  // continuous void ratio
    Texts<PermeabilitySpecimens> DokurituKugeki; // closed void ratio
    Texts<PermeabilitySpecimens> WaterHead;      // water head
    Texts<PermeabilitySpecimens> SokuteiJikan;   // measuring time
    Texts<PermeabilitySpecimens> EtuRyuRyo;      // overflow volume
    Texts<PermeabilitySpecimens> Suion;          // water temperature
    Texts<PermeabilitySpecimens> Hoseikeisu;     // correction factor
    Texts<PermeabilitySpecimens> keisan1;        // first intermediate result
    Texts<PermeabilitySpecimens> keisan2;        // second intermediate result
    Texts<PermeabilitySpecimens> K;              // permeability coefficient
    Texts<PermeabilitySpecimens> K15;            // permeability coefficient at 15 °C
    QString K15Heikin;                           // mean coefficient at 15 °C

    bool operator==(const TITousuiSiken2 &) const = default;
};

// One row of a site mix table.
struct TIGenbaHaigoHyo {
    QString Name;       // bin or material
    QString HaigoA;     // proportion A
    QString HaigoB;     // proportion B
    QString KongoHaigo; // mix proportion
    QString Keiryo;     // weighed mass
    QString Kiroku;     // recorded mass
    QString KeiryoJun;  // weighing order

    bool operator==(const TIGenbaHaigoHyo &) const = default;
};

// The record of every design step and laboratory test, in declaration order.
struct TIHaigoSekkei {
    Texts<AggregateColumns> KotsuzaiName; // material name of each aggregate column
    // Proportion (percent by mass) of each column in trial gradation A, B, C.
    std::array<Texts<AggregateColumns>, TrialCount> KotsuzaiHaigoritsu;
    // Combined gradation (percent passing) of A, B, C per sieve.
    std::array<Texts<SieveEntries>, TrialCount> GoseiRyudo;
    int SaiyoMitsudoJoken = 0;            // which density the density step adopts
    Texts<AggregateColumns> SaiyoMitsudo; // adopted density of each column
    QString FByA;                         // read and written by no step, not kept in the file
    // Theoretical maximum density of A, B, C ([0..2]) and at the design binder content ([3]).
    Texts<4> RironSaidaiMitsudo;
    QString Mrs_SikenOndo;    // Marshall test temperature
    Texts<2> Mrs_KongoOndo;   // at mixing: [0] the mixture temperature, [1] the set temperature
    Texts<2> Mrs_SimeOndo;    // at compaction: [0] the mixture temperature, [1] the set temperature
    QString Mrs_Simekatame;   // number of compaction blows
    QString Mrs_Sikensya;     // tester of the Marshall tests
    bool Mrs_Nogisu = false;  // specimen volumes measured with the caliper
    bool Mrs_Renzoku = false; // the continuous void ratio is used
    std::array<TImrsData, MarshallPageCount> Mrs_Data; // Marshall sheets (MarshallPage)
    bool MitudoSiken_Check = false;                    // the density test takes over the Cantabro specimens
    // Density test sheets: trial gradation × binder-content page.
    std::array<std::array<TImrsData, TestPageCount>, TrialCount> MitudoSiken_Data;
    QString Mrs_236mmTukaritu;                               // passing percentage of the Marshall data (kept, not used)
    std::array<TIDareSiken, TrialCount> DareSiken;           // drain-down tests of A, B, C
    std::array<TIKantaburoSiken, TrialCount> KantaburoSiken; // Cantabro tests of A, B, C
    TIKantaburoSiken TeionKantaburoSiken;                    // low-temperature Cantabro test
    TITousuiSiken TousuiSiken;                               // permeability test
    Texts<AggregateColumns> SaiyoHaigoritu;                  // adopted proportion of each column
    Texts<AggregateColumns> SaiyoHaigorituUti;               // the same as an inner percentage
    Texts<SieveEntries> SaiyoGoseiRyudo;                     // adopted combined gradation per sieve
    QString SekkeiAsRyo;                                     // design binder content
    QString KaisituzaiKonNyuRitu;                            // modifier content relative to the binder
    QString KaisituzaiHaigoRitu;                             // modifier proportion in the mix
    Texts<AggregateColumns> HotBinName;                      // name of each hot bin (entries 0 to 10 used)
    Texts<AggregateColumns> HotBinHaigoritu;                 // proportion of each hot bin (entries 0 to 10 used)
    std::array<Texts<SieveEntries>, AggregateColumns> HotBinRyudo; // gradation of each hot bin
    Texts<SieveEntries> HotBinGoseiRyudo;                          // combined gradation of the hot bins
    int GenbaHaigoHyoSaiseiRuiseki = 0; // recycled aggregates weighed cumulatively; 1 = "累積しない"
    int GenbaHaigoHyoAsfaltRuiseki = 0; // binder weighed cumulatively; 1 = "累積しない"
    std::array<TIGenbaHaigoHyo, SiteMixRows> GenbaHaigoHyo;       // rows of the site mix table
    int SaisyuGenbaHaigoHyoKeiryoKeta = 0;                        // decimals of the weighed masses, final table
    std::array<TIGenbaHaigoHyo, SiteMixRows> SaisyuGenbaHaigoHyo; // rows of the final site mix table
    // The three points of the drain-down region of A, B, C: void ratio and binder content.
    std::array<Texts<3>, TrialCount> DareRyoikiKugeki;
    std::array<Texts<3>, TrialCount> DareRyoikiAs;
    QString DareRyoikiKugekiBairitu;      // scale factor of the void axis of the region chart
    QString DareRyoikiDareBairitu;        // scale factor of the drain-down axis (kept, not used)
    QString KetteiHaigoKugeki;            // decided mix: air-void ratio
    QString KetteiHaigoTuuka;             // decided mix: passing at 2.36 mm
    QString KetteiHaigoAs;                // decided mix: binder content
    QString WheelTrackingSiken;           // wheel-tracking result (mean compaction deformation)
    QString LabelingSiken;                // ravelling test result
    QString WheelTrackingSikenKikaku;     // wheel-tracking limit
    QString WheelTrackingSikenKikakuType; // kind of the wheel-tracking limit
    QString LabelingSikenKikaku;          // ravelling limit
    bool ZanryuAnteidoHide = false;       // the residual stability is not shown
    int DareRyoikiGraphType = 0;          // kind of the drain-down region chart
    // Remarks: every line, the last included, is followed by a tab.
    QString KotuzaiHaigobikou;                          // trial-gradation step
    QString KotuzaiHaigobikouDareJoken;                 // drain-down test conditions
    QString KantaburoSikenkekkaBikou;                   // Cantabro results
    QString KantaburoSikenkekka_MitudoSikenKugekiCheck; // which void ratio the Cantabro results adopt
    QString SoukanzuBikou;                              // correlation charts
    QString KonkyozuBikou;                              // decision chart
    QString KetteihaigoBikou;                           // decided mix
    QString SikenKekkaMatomeBikou;                      // test-result summary
    QString SiyouZairyoBikou;                           // materials step
    bool SinTousuiryouSikenFlg = false;                 // the in-situ permeability check is printed
    QString SinTousuiryou;                              // in-situ permeability value
    QString SinTousuiryouKikaku;                        // in-situ permeability limit
    TITousuiSiken2 TousuiSiken2;                        // second form of the permeability test

    bool operator==(const TIHaigoSekkei &) const = default;
};

// The company details printed on the cover.
struct TICompInfo {
    QString ICompName;  // company
    QString IJigyosyo;  // office
    QString IAdress1;   // address, first line
    QString IAdress2;   // address, second line
    QString IPhone;     // telephone
    QString IFacsimile; // fax

    bool operator==(const TICompInfo &) const = default;
};

// --- the design file's element "配合データ" ---
//
// Writes the record as children of N1 (an empty element "配合データ"), in the order of
// the design file.  Texts are written unchanged, integers as decimal text, dates as
// "yyyy/mm/dd" ("1899/12/30" for no date) and chart positions as plain decimals of up
// to 15 significant digits.  Not written: FByA, entry 0 of GoseiRyudo and
// SaiyoGoseiRyudo, RironMitsudo of the Marshall pages (the density pages keep theirs),
// Kugeki of TousuiSiken2 and Yousiki of the low-temperature Cantabro test.
void HaigoDataSaveToXML(const TIHaigoSekkei &rec, QDomElement N1);

// Reads the record from the children of N1 (a null element changes nothing).  The
// record is never cleared first: a group the file lacks (a test, a page, a specimen, a
// gradation, a table) leaves its fields as they were.  Inside a group that is there, a
// missing text reads as empty, as the writer leaves out the empty entries of its lists;
// a gradation is read by sieve label ("F" and a label of the sieve table), entries it
// does not name become empty and children that name no entry are ignored.  Flags are
// read from their words ("残留安定度表示" missing hides the residual stability).
// Numbers and dates are read leniently (a malformed text gives 0); an integer setting
// that is missing or not a whole number keeps its value.  Without "骨材名" (a file of
// an older layout) the trial gradations, remarks, densities, drain-down region,
// Marshall tests, adopted values and drain-down tests are not read.
// Throws platform::Error, leaving the record unchanged, when "骨材名" is there but one
// of "配合A", "配合B", "配合C" or their "骨材配合率" or "合成粒度" is missing.
void HaigoDataLoadFromXML(TIHaigoSekkei &rec, const QDomElement &N1);

} // namespace zv::document
