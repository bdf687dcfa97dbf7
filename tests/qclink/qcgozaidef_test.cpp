/*
 * Tests the stored form of a mix record and the class that saves, loads, lists and deletes mixes
 * in the quality-control database. The record tests compare packing and unpacking with bytes laid
 * out by hand, so they need no database. The database tests write through QcGozaiDef and look at
 * the tables over connections of their own, or put rows in by hand and let QcGozaiDef read them.
 * The later tests follow the display order in GOUZAINARABI, which registering and deleting number
 * again from 0. Dialog answers are queued before the call that asks, and notices are counted by a
 * callback installed for the length of a scope.
 */
#include "haigofixture.h"
#include "mixrecord.h"
#include "qcdatabasefixture.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "qclink/packedfields.h"
#include "qclink/qcgozaidef.h"
#include "qclink/qcryudokikaku.h"

#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>

using namespace zv::qclink;
using zv::platform::ScriptedDialogs;
namespace modalresult = zv::platform::modalresult;

namespace {

// A record with a text of its own in every field, extension characters included.
TGouzaiD sampleRecord(const QString &name = QStringLiteral("排水性髙①"))
{
    // The index is part of each array text, so two swapped elements or two swapped dimensions give
    // unequal records. HotBin[2][1], for example, holds "H2.1" and kijyunmitudo[3] holds "基3_13".
    TGouzaiD r;
    r.GozaiName = name;
    r.PrintName = QStringLiteral("印刷名～13");
    r.RyudoKIkakumei = QStringLiteral("[00]標準");
    r.Kosyu = QStringLiteral("表層基層(中間層)");
    r.Ruiseki = QStringLiteral("cbChecked");
    for (int i = 0; i < 7; ++i)
        r.kijyunmitudo[size_t(i)] = QStringLiteral("基%1_").arg(i) + QString::number(i + 10);
    for (int c = 0; c < 14; ++c)
        for (int k = 0; k < 3; ++k)
            r.HotBin[size_t(c)][size_t(k)] = QStringLiteral("H%1.%2").arg(c).arg(k);
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 21; ++k)
            r.kakubin[size_t(c)][size_t(k)] = QStringLiteral("粒%1.%2").arg(c).arg(k);
    for (int c = 0; c < 11; ++c)
        for (int k = 0; k < 2; ++k)
            r.kakubinSituryou[size_t(c)][size_t(k)] = QStringLiteral("質%1.%2").arg(c).arg(k);
    for (int i = 0; i < 19; ++i)
        r.FKikaku[size_t(i)] = QStringLiteral("F%1").arg(i);
    r.KJisaiMitudo = QStringLiteral("2.0～2.1");
    r.KKugekiritu = QStringLiteral("17_23");
    r.KHouwado = QStringLiteral("髙");
    r.KAnteido = QStringLiteral("3.43_");
    r.KFuro = QStringLiteral("20_40");
    r.KTukikatame = QStringLiteral("50");
    return r;
}

// The record's bytes written field by field at the offsets of its description.
QByteArray handBytes(const TGouzaiD &r, char filler)
{
    // The offsets are written out as numbers and not derived from the packing code, so a shift
    // there shows up as a difference. A text takes one length byte plus its capacity: the first
    // starts at 0 and the second at 0 + 1 + 128 = 129.
    PackedBytes p(44849, filler);
    p.text(0, 128, r.GozaiName);
    p.text(129, 128, r.PrintName);
    p.text(258, 128, r.RyudoKIkakumei);
    p.text(387, 128, r.Kosyu);
    p.text(516, 16, r.Ruiseki);
    // This starts at 533 because Ruiseki before it has a capacity of 16 and takes 17 bytes: 516 +
    // 17 = 533.
    for (int i = 0; i < 7; ++i)
        p.text(533 + 129 * i, 128, r.kijyunmitudo[size_t(i)]);
    // One row of three texts is 3 * 129 = 387 bytes, and the table begins after the seven
    // densities, at 533 + 7 * 129 = 1436. The second index runs fastest, here and in the two
    // tables below.
    for (int c = 0; c < 14; ++c)
        for (int k = 0; k < 3; ++k)
            p.text(1436 + 387 * c + 129 * k, 128, r.HotBin[size_t(c)][size_t(k)]);
    // A row is 21 * 129 = 2709 bytes, and the start is 1436 + 14 * 387 = 6854.
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 21; ++k)
            p.text(6854 + 2709 * c + 129 * k, 128, r.kakubin[size_t(c)][size_t(k)]);
    // A row is 2 * 129 = 258 bytes, and the start is 6854 + 12 * 2709 = 39362.
    for (int c = 0; c < 11; ++c)
        for (int k = 0; k < 2; ++k)
            p.text(39362 + 258 * c + 129 * k, 128, r.kakubinSituryou[size_t(c)][size_t(k)]);
    // The start is 39362 + 11 * 258 = 42200. The 19 limits end where the ranges begin, at 42200 +
    // 19 * 129 = 44651.
    for (int i = 0; i < 19; ++i)
        p.text(42200 + 129 * i, 128, r.FKikaku[size_t(i)]);
    // The order of this array is the order in the stored bytes. These texts have a capacity of 32,
    // so they lie 33 bytes apart; the last starts at 44651 + 5 * 33 = 44816 and ends the record at
    // 44849.
    const QString ranges[] = {r.KJisaiMitudo, r.KKugekiritu, r.KHouwado, r.KAnteido, r.KFuro, r.KTukikatame};
    for (int i = 0; i < 6; ++i)
        p.text(44651 + 33 * i, 32, ranges[i]);
    return p.bytes;
}

// Unpacks onto a fresh record. overlayGouzaiD leaves fields alone that the bytes do not reach, so
// a short input gives default values here and not those of some earlier record.
TGouzaiD unpacked(QByteArrayView bytes)
{
    TGouzaiD r;
    overlayGouzaiD(r, bytes);
    return r;
}

// Records the saving notices shown while it lives.
class NoticeCounter {
public:
    // The callback holds this object's address, which is why the destructor puts the previous
    // notice back and copying is forbidden. Counters that nest must end in reverse order, as
    // scopes do.
    NoticeCounter() : m_previous(setSavingNotice([this] { ++shown; })) {}
    ~NoticeCounter() { setSavingNotice(m_previous); }
    NoticeCounter(const NoticeCounter &) = delete;
    NoticeCounter &operator=(const NoticeCounter &) = delete;

    // Declared before m_previous, and so set to zero before the constructor installs the callback
    // that increments it.
    int shown = 0;

private:
    SavingNotice m_previous;
};

// The helpers go to the tables directly, so a mistake shared by QcGozaiDef's writing and reading
// cannot hide. They open the file at qc themselves, so a test has to make an object of the link
// before it calls them.
class QcGozaiDefTest : public QcDatabaseTest {
protected:
    // A GOUZAITOUROKU row written by hand; no data gives a NULL BLOB.
    void insertMix(const QString &name, const QString &print, const QString &standard, const QString &kind,
                   const std::optional<QByteArray> &data)
    {
        auto c = OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI, PRINTMEI, RYUDOKIKAKU, KOUSYUMEI, DATA) "
                                       "values (:A, :B, :C, :D, :E)");
        c->query.setText(QStringLiteral("A"), name);
        c->query.setText(QStringLiteral("B"), print);
        c->query.setText(QStringLiteral("C"), standard);
        c->query.setText(QStringLiteral("D"), kind);
        // PLANTNAME is not in the column list either, so a row inserted here has no plant name.
        if (data)
            c->query.setBlob(QStringLiteral("E"), *data);
        c->query.execute();
        FreeDbConnection(c);
    }

    // The rows of GOUZAITOUROKU as "GOUZAIMEI|PRINTMEI|RYUDOKIKAKU|KOUSYUMEI|PLANTNAME|DATA size".
    QStringList mixRows() const
    {
        QStringList out;
        auto c = OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("select * from GOUZAITOUROKU order by GOUZAIMEI");
        // Columns are read by name because "select *" leaves their order to the table. A missing
        // value becomes the word "null", which keeps it apart from an empty text.
        for (c->query.open(); !c->query.eof(); c->query.next()) {
            QStringList fields;
            for (const char *col : {"GOUZAIMEI", "PRINTMEI", "RYUDOKIKAKU", "KOUSYUMEI", "PLANTNAME"})
                fields << (c->query.isNull(QLatin1String(col)) ? QStringLiteral("null")
                                                               : c->query.text(QLatin1String(col)));
            fields << QString::number(c->query.blob(QStringLiteral("DATA")).size());
            out << fields.join(QLatin1Char('|'));
        }
        FreeDbConnection(c);
        return out;
    }

    QByteArray storedData(const QString &name) const
    {
        auto c = OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("select DATA from GOUZAITOUROKU where GOUZAIMEI = :A");
        c->query.setText(QStringLiteral("A"), name);
        c->query.open();
        // A name without a row gives an empty array. With several rows of one name this reads the
        // first one returned, so it suits tests that store a name once.
        QByteArray data = c->query.eof() ? QByteArray() : c->query.blob(0);
        FreeDbConnection(c);
        return data;
    }

    // The display order as "NAME:SORTID", by SORTID.
    QStringList narabi() const
    {
        QStringList out;
        auto c = OpenDbConnection(qc);
        // NAME as the second key gives rows that share a number a fixed order, so the comparison
        // does not depend on how the database happens to return them.
        c->query.SQL << QStringLiteral("select NAME, SORTID from GOUZAINARABI order by SORTID, NAME");
        for (c->query.open(); !c->query.eof(); c->query.next())
            out << c->query.text(0) + QLatin1Char(':') + c->query.text(1);
        FreeDbConnection(c);
        return out;
    }
};

TEST(GouzaiDRecord, BytesAreAtTheirDocumentedOffsets)
{
    // Both directions are checked against handBytes, not against each other: a packer and an
    // unpacker that were wrong in the same way would still agree. The filler 0xCC in the second
    // half shows that reading goes by the length byte and not by what follows the text.
    const TGouzaiD r = sampleRecord();
    const QByteArray packed = packGouzaiD(r);
    ASSERT_EQ(packed.size(), 44849);
    // The bytes after each text are zero when written by the program.
    EXPECT_TRUE(packed == handBytes(r, '\0')) << "the record's layout moved";
    // Read back from bytes whose unused parts hold something.
    EXPECT_EQ(unpacked(handBytes(r, char(0xCC))), r);
}

TEST(GouzaiDRecord, LongTextsAreCutOnACharacterBoundary)
{
    TGouzaiD r;
    // The capacity is 128 bytes. The "a" takes one and each 髙 two, so 63 of them fit (1 + 126 =
    // 127); a 64th would need byte 129. The stored length is therefore 127, and the text is the
    // first 64 characters.
    r.GozaiName = QStringLiteral("a") + QString(70, QChar(u'髙')); // 141 bytes
    r.Ruiseki = QStringLiteral("cbUnCheckedAndMore");              // 18 bytes in 16
    r.KTukikatame = QString(40, QLatin1Char('9'));
    // At two bytes each, 64 of these fill the 128 bytes exactly, so this is the cut that leaves no
    // spare byte.
    r.FKikaku[18] = QString(200, QChar(u'①'));
    const QByteArray packed = packGouzaiD(r);
    EXPECT_EQ(quint8(packed[0]), 127) << "no half character at the end";
    EXPECT_EQ(packed.mid(1, 127), zv::platform::encodeCp932(r.GozaiName.left(64)));
    EXPECT_EQ(quint8(packed[516]), 16);
    // 44816 is the length byte of KTukikatame, the last field of the record, so a text too long
    // for it would run past the end if it were not cut.
    EXPECT_EQ(quint8(packed[44816]), 32);
    EXPECT_EQ(quint8(packed[42200 + 129 * 18]), 128);
    EXPECT_EQ(packed.size(), 44849) << "nothing spills over";

    // fittedGouzaiD gives the record as it would come back from storage. Comparing it with the
    // unpacked bytes below keeps its cutting in step with that of packGouzaiD.
    const TGouzaiD fitted = fittedGouzaiD(r);
    EXPECT_EQ(fitted.GozaiName, r.GozaiName.left(64));
    EXPECT_EQ(fitted.Ruiseki, QStringLiteral("cbUnCheckedAndMo"));
    EXPECT_EQ(fitted.KTukikatame, QString(32, QLatin1Char('9')));
    EXPECT_EQ(fitted.FKikaku[18], QString(64, QChar(u'①')));
    EXPECT_EQ(unpacked(packed), fitted);
}

TEST(GouzaiDRecord, DamagedOrShortBytesNeverReadPastWhatIsStored)
{
    const TGouzaiD before = sampleRecord(QStringLiteral("前の合材"));
    const TGouzaiD stored = [] {
        TGouzaiD s = sampleRecord(QStringLiteral("保存"));
        // The length byte of the print name is at 129 and its text begins at 130, which the cuts
        // below count from.
        s.PrintName = QString(30, QChar(u'規')); // 60 bytes from 130
        return s;
    }();
    const QByteArray full = handBytes(stored, char(0xCC));

    // Ending inside the print name, in the middle of a double-byte character: the
    // name keeps the characters that are wholly there, later fields stay as they were.
    TGouzaiD r = before;
    // 41 bytes of the print name are left although its length byte says 60: 20 whole characters
    // and the first half of the next one. That half must be dropped, not shown as a broken
    // character.
    overlayGouzaiD(r, full.first(130 + 41));
    EXPECT_EQ(r.GozaiName, stored.GozaiName);
    EXPECT_EQ(r.PrintName, QString(20, QChar(u'規')));
    EXPECT_EQ(r.RyudoKIkakumei, before.RyudoKIkakumei);
    EXPECT_EQ(r.KTukikatame, before.KTukikatame);

    // Ending right after a length byte: an empty text.
    r = before;
    // The length byte still says 60 but no text follows, so the length has to be limited by the
    // bytes that are left. The old print name is replaced by an empty one, since its field was
    // reached.
    overlayGouzaiD(r, full.first(130));
    EXPECT_EQ(r.PrintName, QString());
    EXPECT_EQ(r.RyudoKIkakumei, before.RyudoKIkakumei);

    // Nothing stored: nothing changes.
    r = before;
    overlayGouzaiD(r, QByteArrayView());
    EXPECT_EQ(r, before);

    // A length byte above the capacity reads the capacity and not the next field's
    // length byte; zero bytes end a text; bytes after the record are not read.
    QByteArray damaged = full + QByteArray(500, 'x');
    // 200 is above the capacity of 128. Reading 200 bytes would run through the length byte at 129
    // into the print name, so the expected text is 128 times "n".
    damaged[0] = char(200);
    damaged.replace(1, 128, QByteArray(128, 'n'));
    // The literal is split because "\02" in one piece would be read as a single octal escape. The
    // size 3 is given because the array would otherwise end at the zero byte.
    damaged.replace(533 + 1, 3,
                    QByteArray("1\0"
                               "2",
                               3));
    damaged[533] = 3;
    r = unpacked(damaged);
    EXPECT_EQ(r.GozaiName, QString(128, QLatin1Char('n')));
    EXPECT_EQ(r.PrintName, stored.PrintName);
    EXPECT_EQ(r.kijyunmitudo[0], QStringLiteral("1"));
    EXPECT_EQ(r.KTukikatame, stored.KTukikatame);

    // Bytes that are not code page 932 text are shown as replacement characters.
    damaged = full;
    // 0x81 begins a double-byte character in code page 932, but 0x7F cannot be its second byte.
    // The pair is expected to give one replacement character, not two and not an error.
    damaged[129] = 2;
    damaged[130] = char(0x81);
    damaged[131] = char(0x7F);
    EXPECT_EQ(unpacked(damaged).PrintName, QString(QChar::ReplacementCharacter));
}

TEST_F(QcGozaiDefTest, StoredMixReadsBackWhole)
{
    NoticeCounter notices;
    ScriptedDialogs dialogs;
    {
        QcGozaiDef g;
        g.GouzaiData = sampleRecord();
        EXPECT_TRUE(g.PutData());
    }
    // One save gives one notice. A save answered with No, or refused for a missing name, gives
    // none, as the next two tests check.
    EXPECT_EQ(notices.shown, 1);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "a new mix is written without asking";
    EXPECT_EQ(mixRows(), QStringList{QStringLiteral("排水性髙①|印刷名～13|[00]標準|表層基層(中間層)|null|44849")});
    EXPECT_TRUE(storedData(QStringLiteral("排水性髙①")) == packGouzaiD(sampleRecord()));

    // A second object with nothing but the name set, so that what it holds afterwards can only
    // have come from the database.
    QcGozaiDef read;
    read.GouzaiData.GozaiName = QStringLiteral("排水性髙①");
    read.GetData();
    EXPECT_EQ(read.GouzaiData, sampleRecord());
}

TEST_F(QcGozaiDefTest, OverwritingAsksFirst)
{
    QcGozaiDef g;
    g.GouzaiData = sampleRecord(QStringLiteral("合材A"));
    {
        ScriptedDialogs dialogs;
        ASSERT_TRUE(g.PutData());
    }
    // PutData does not fill this column. A value set from outside shows whether overwriting
    // updates the row or deletes it and inserts a new one, which would lose the plant name.
    run(qc, {QStringLiteral("update GOUZAITOUROKU set PLANTNAME = 'P1'")});
    const QByteArray first = storedData(QStringLiteral("合材A"));

    NoticeCounter notices;
    g.GouzaiData.PrintName = QStringLiteral("変更後");
    // The last element of the table: it is kept in the stored bytes and has no column of its own,
    // so reading it back proves that DATA was rewritten along with the columns.
    g.GouzaiData.HotBin[13][2] = QStringLiteral("0.25");
    {
        ScriptedDialogs dialogs;
        dialogs.answerButton(modalresult::No);
        EXPECT_FALSE(g.PutData());
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("information"));
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("データを上書き保存しますか？"));
    }
    // The notice belongs to the writing, so it must not appear before the question has been
    // answered with Yes.
    EXPECT_EQ(notices.shown, 0);
    EXPECT_TRUE(storedData(QStringLiteral("合材A")) == first) << "answering No writes nothing";

    {
        ScriptedDialogs dialogs;
        dialogs.answerButton(modalresult::Yes);
        EXPECT_TRUE(g.PutData());
    }
    EXPECT_EQ(notices.shown, 1);
    EXPECT_EQ(mixRows(), QStringList{QStringLiteral("合材A|変更後|[00]標準|表層基層(中間層)|P1|44849")})
        << "one row, its plant column kept";
    QcGozaiDef read;
    read.GouzaiData.GozaiName = QStringLiteral("合材A");
    read.GetData();
    EXPECT_EQ(read.GouzaiData.HotBin[13][2], QStringLiteral("0.25"));
}

TEST_F(QcGozaiDefTest, MissingNamesAreRefusedInOrder)
{
    // The first three cases also empty a field that is checked later, so the message tells which
    // check comes first: name, print name, standard, work type. With the print name and the work
    // type both empty, the print name is reported.
    const struct {
        void (*clear)(TGouzaiD &);
        QString message;
    } cases[] = {
        {[](TGouzaiD &r) { r = TGouzaiD(); }, QStringLiteral("合材名を選択してください。")},
        {[](TGouzaiD &r) { r.PrintName.clear(), r.Kosyu.clear(); }, QStringLiteral("印刷名を選択してください。")},
        {[](TGouzaiD &r) { r.RyudoKIkakumei.clear(), r.Kosyu.clear(); },
         QStringLiteral("粒度規格を入力してください。")},
        {[](TGouzaiD &r) { r.Kosyu.clear(); }, QStringLiteral("工種を入力してください。")},
    };
    QcGozaiDef g;
    NoticeCounter notices;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ScriptedDialogs dialogs;
        // Filled anew for each case, since the previous one left its fields cleared.
        g.GouzaiData = sampleRecord();
        c.clear(g.GouzaiData);
        try {
            g.PutData();
            ADD_FAILURE() << "written";
        } catch (const zv::platform::Error &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
    EXPECT_EQ(notices.shown, 0);
    EXPECT_TRUE(mixRows().isEmpty());
}

TEST_F(QcGozaiDefTest, LoadingAnUnknownMixKeepsNamesAndStandardRanges)
{
    QcGozaiDef g;
    g.GouzaiData = sampleRecord(QStringLiteral("未登録"));
    g.GetData();
    // What stays is the mix name, the print name, the standard's name and the six ranges. The work
    // type, the densities, the tables and the limits are emptied, and Ruiseki goes to
    // "cbUnChecked" although the sample had "cbChecked".
    TGouzaiD expected;
    expected.GozaiName = QStringLiteral("未登録");
    expected.PrintName = QStringLiteral("印刷名～13");
    expected.RyudoKIkakumei = QStringLiteral("[00]標準");
    expected.Ruiseki = QStringLiteral("cbUnChecked");
    expected.KJisaiMitudo = QStringLiteral("2.0～2.1");
    expected.KKugekiritu = QStringLiteral("17_23");
    expected.KHouwado = QStringLiteral("髙");
    expected.KAnteido = QStringLiteral("3.43_");
    expected.KFuro = QStringLiteral("20_40");
    expected.KTukikatame = QStringLiteral("50");
    EXPECT_EQ(g.GouzaiData, expected);

    g.GouzaiData = sampleRecord();
    g.DBClear();
    EXPECT_EQ(g.GouzaiData, TGouzaiD());
}

TEST_F(QcGozaiDefTest, StoredRecordWinsOverColumnsAndAShortOneLeavesTheRestEmpty)
{
    QcGozaiDef g;
    const TGouzaiD stored = sampleRecord(QStringLiteral("記録の名前"));
    // A whole record: its names win over the row's columns.
    insertMix(QStringLiteral("行の名前"), QStringLiteral("行の印刷名"), QStringLiteral("行の規格"),
              QStringLiteral("行の工種"), handBytes(stored, char(0xCC)));
    // A record that ends after the standard's name: the work type comes from its column
    // and everything after it is empty, nothing left from the mix shown before.
    insertMix(QStringLiteral("短い"), QStringLiteral("短い印刷名"), QStringLiteral("短い規格"),
              QStringLiteral("歩道舗装"), handBytes(stored, char(0xCC)).first(387));
    // No record at all: the columns only.
    insertMix(QStringLiteral("空"), QStringLiteral("空の印刷名"), QStringLiteral("空の規格"),
              QStringLiteral("安定処理"), std::nullopt);

    g.GouzaiData.GozaiName = QStringLiteral("行の名前");
    g.GetData();
    EXPECT_EQ(g.GouzaiData, stored);

    // The record is filled with another mix's values before loading, so anything that GetData
    // fails to clear shows up in the checks below.
    const TGouzaiD before = sampleRecord(QStringLiteral("短い"));
    g.GouzaiData = before;
    g.GouzaiData.kijyunmitudo[2] = QStringLiteral("前の値");
    g.GetData();
    // The name inside the stored record replaces even the name the row was found under, so after
    // loading GozaiName can differ from GOUZAIMEI. The 387 bytes hold three fields of 129, which
    // is why the work type is the first to come from its column.
    EXPECT_EQ(g.GouzaiData.GozaiName, QStringLiteral("記録の名前"));
    EXPECT_EQ(g.GouzaiData.PrintName, stored.PrintName);
    EXPECT_EQ(g.GouzaiData.RyudoKIkakumei, stored.RyudoKIkakumei);
    EXPECT_EQ(g.GouzaiData.Kosyu, QStringLiteral("歩道舗装"));
    EXPECT_EQ(g.GouzaiData.kijyunmitudo[2], QString());
    EXPECT_EQ(g.GouzaiData.KTukikatame, QString());
    EXPECT_EQ(g.GouzaiData.Ruiseki, QString());

    g.GouzaiData = before;
    g.GouzaiData.GozaiName = QStringLiteral("空");
    g.GetData();
    EXPECT_EQ(g.GouzaiData.PrintName, QStringLiteral("空の印刷名"));
    EXPECT_EQ(g.GouzaiData.RyudoKIkakumei, QStringLiteral("空の規格"));
    EXPECT_EQ(g.GouzaiData.Kosyu, QStringLiteral("安定処理"));
    EXPECT_EQ(g.GouzaiData.HotBin, TGouzaiD().HotBin) << "nothing of the mix shown before";
}

TEST_F(QcGozaiDefTest, LongNameIsStoredAndFoundCut)
{
    QcGozaiDef g;
    // 141 bytes in code page 932, cut to 127 bytes or 64 characters as in the record test above.
    const QString longName = QStringLiteral("a") + QString(70, QChar(u'髙'));
    g.GouzaiData = sampleRecord(longName);
    {
        ScriptedDialogs dialogs;
        ASSERT_TRUE(g.PutData());
    }
    const QString cut = longName.left(64);
    // PutData changes the caller's record too. If it kept the long name, the object and the row
    // would disagree about what the mix is called.
    EXPECT_EQ(g.GouzaiData.GozaiName, cut) << "the record holds what was stored";
    EXPECT_EQ(QcGozaiDef::MakeList(), QStringList{cut});

    QcGozaiDef read;
    // The name is looked up uncut, as a user would type it: GetData has to cut it the same way as
    // saving did, or the row would not be found.
    read.GouzaiData.GozaiName = longName;
    read.GetData();
    EXPECT_EQ(read.GouzaiData.GozaiName, cut);
    EXPECT_EQ(read.GouzaiData.PrintName, sampleRecord().PrintName) << "found under the long name too";

    read.DeleteData();
    EXPECT_TRUE(mixRows().isEmpty());
}

TEST_F(QcGozaiDefTest, ListsAndDeletion)
{
    QcGozaiDef g;
    for (const QString &name : {QStringLiteral("C合材"), QStringLiteral("A合材"), QStringLiteral("B合材")})
        insertMix(name, name, QStringLiteral("[00]標準"), QStringLiteral("安定処理"), std::nullopt);
    // The table accepts a second row with the same name. MakeList shows both, GetGouzaimei shows
    // the name once, and DeleteData removes both rows.
    insertMix(QStringLiteral("A合材"), QStringLiteral("二つ目"), QString(), QString(), std::nullopt);

    EXPECT_EQ(QcGozaiDef::MakeList(), (QStringList{QStringLiteral("A合材"), QStringLiteral("A合材"),
                                                   QStringLiteral("B合材"), QStringLiteral("C合材")}))
        << "one item per row, by name";
    QStringList distinct = QcGozaiDef::GetGouzaimei();
    // The order of GetGouzaimei is not part of the check, so the names are sorted before they are
    // compared.
    distinct.sort();
    EXPECT_EQ(distinct, (QStringList{QStringLiteral("A合材"), QStringLiteral("B合材"), QStringLiteral("C合材")}));

    g.GouzaiData.GozaiName = QStringLiteral("A合材");
    g.DeleteData();
    EXPECT_EQ(QcGozaiDef::MakeList(), (QStringList{QStringLiteral("B合材"), QStringLiteral("C合材")}));
}

// The list by name is sorted by the program; it must be the order in which the database
// itself sorts the names: kana and kanji of both byte lengths, ASCII, control characters,
// blanks inside and at the end, names that begin other names, an empty name and none.
TEST_F(QcGozaiDefTest, TheListByNameHasTheDatabasesOwnOrder)
{
    // Not used again: it is made so that the database and its table exist before the connection
    // below is opened.
    QcGozaiDef g;
    // A fixed seed, so that a failure comes back on the next run.
    std::mt19937 random(20261214);
    const QString pieces[] = {
        QStringLiteral("ｱ"),    QStringLiteral("ﾟ"),  QStringLiteral("あ"), QStringLiteral("ア"),
        QStringLiteral("亜"),   QStringLiteral("髙"), QStringLiteral("①"),  QStringLiteral("A"),
        QStringLiteral("a"),    QStringLiteral("~"),  QStringLiteral(" "),  QStringLiteral("\x01"),
        QStringLiteral("\x1f"), QStringLiteral("0"),  QStringLiteral("ー"), QStringLiteral("～")};
    std::set<QString> seen; // one name per text without its trailing blanks: their order is not fixed
    auto c = OpenDbConnection(qc);
    for (int i = 0; i < 400; ++i) {
        QString name;
        // A length of 0 gives the empty name, which is to be sorted apart from the row without a
        // name added after the loop.
        const int length = std::uniform_int_distribution<int>(0, 5)(random);
        for (int k = 0; k < length; ++k)
            name += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
        QString key = name;
        while (key.endsWith(QLatin1Char(' ')))
            key.chop(1);
        if (!seen.insert(key).second)
            continue;
        c->query.SQL = QStringList{QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI) values (:A)")};
        c->query.setText(QStringLiteral("A"), name);
        c->query.execute();
    }
    c->query.SQL = QStringList{QStringLiteral("insert into GOUZAITOUROKU (PRINTMEI) values ('名前のない行')")};
    c->query.execute();
    QStringList byTheDatabase;
    c->query.SQL = QStringList{QStringLiteral("select GOUZAIMEI from GOUZAITOUROKU order by GOUZAIMEI")};
    // Read without trimming, unlike the column() helper, because blanks at the end of a name are
    // part of what is compared.
    for (c->query.open(); !c->query.eof(); c->query.next())
        byTheDatabase << c->query.text(0);
    // Freeing the connection commits the rows, as in run(), so it has to come before MakeList
    // reads the table.
    FreeDbConnection(c);

    // Repeated names are skipped, so fewer than 400 rows are stored. This makes sure that enough
    // are left for the comparison to mean something.
    ASSERT_GT(byTheDatabase.size(), 200);
    EXPECT_EQ(QcGozaiDef::MakeList(), byTheDatabase);
}

TEST_F(QcGozaiDefTest, StandardLimitsComeFromTheStandardsTable)
{
    QcRyudoKikaku standards;
    std::array<QString, 19> limits;
    limits[0] = QStringLiteral("①");
    limits[7] = QStringLiteral("90～100");
    limits[18] = QStringLiteral("髙");
    ASSERT_TRUE(standards.PutDataIfMissing(QStringLiteral("[05]髙①～"), limits));
    // A text written by another program, with fewer fields than sieves.
    standards.kikakuti = QStringLiteral("100\t95_100");
    standards.PutData2(QStringLiteral("[06]短い"));

    QcGozaiDef g;
    g.GouzaiData.RyudoKIkakumei = QStringLiteral("[05]髙①～");
    g.GetRyudoKikaku();
    EXPECT_EQ(g.GouzaiData.FKikaku, limits);

    // The object still holds the limits read above, so the 17 that this text does not give must be
    // emptied: element 7 may not keep "90～100".
    g.GetRyudokikaku2(QStringLiteral("[06]短い"));
    std::array<QString, 19> shortLimits;
    shortLimits[0] = QStringLiteral("100");
    shortLimits[1] = QStringLiteral("95_100");
    EXPECT_EQ(g.GouzaiData.FKikaku, shortLimits);

    // A standard that is not in the table empties the limits and does not leave those of the one
    // before.
    g.GetRyudokikaku2(QStringLiteral("[99]ない"));
    EXPECT_EQ(g.GouzaiData.FKikaku, (std::array<QString, 19>{}));
}

TEST_F(QcGozaiDefTest, DisplayOrderIsReadAppendedAndWritten)
{
    QcGozaiDef g;
    QcGozaiDef::PutData2(QStringLiteral("乙"), 1);
    QcGozaiDef::PutData2(QStringLiteral("甲"), 0);
    QcGozaiDef::PutData2(QStringLiteral("丙①"), 5);
    QcGozaiDef::PutData2(QStringLiteral("乙"), 7); // an existing name moves

    // The list starts with an item to show that MakeListNarabi appends. A caller that wants the
    // order alone has to pass an empty list.
    QStringList list{QStringLiteral("既に")};
    QcGozaiDef::MakeListNarabi(list);
    EXPECT_EQ(list,
              (QStringList{QStringLiteral("既に"), QStringLiteral("甲"), QStringLiteral("丙①"), QStringLiteral("乙")}));

    QcGozaiDef::DeleteGouzaiNarabi();
    EXPECT_TRUE(narabi().isEmpty());
}

TEST_F(QcGozaiDefTest, SavedMixMovesToTheEndAndDeletedMixLeaves)
{
    QcGozaiDef g;
    QcGozaiDef::PutData2(QStringLiteral("A"), 0);
    QcGozaiDef::PutData2(QStringLiteral("B"), 1);
    QcGozaiDef::PutData2(QStringLiteral("C"), 4);

    // B leaves number 1 and goes to the end, and the gap before C is closed on the way: A 0, C 4
    // becomes 1, B becomes 2.
    QcGozaiDef::MoveToEndOfNarabi(QStringLiteral("B"));
    EXPECT_EQ(narabi(), (QStringList{QStringLiteral("A:0"), QStringLiteral("C:1"), QStringLiteral("B:2")}))
        << "saved again: no second row";
    QcGozaiDef::MoveToEndOfNarabi(QStringLiteral("新①"));
    EXPECT_EQ(narabi(), (QStringList{QStringLiteral("A:0"), QStringLiteral("C:1"), QStringLiteral("B:2"),
                                     QStringLiteral("新①:3")}));

    // The rows behind C move up by one: B from 2 to 1 and 新① from 3 to 2. A name that is not in
    // the order, as in the next call, changes nothing.
    QcGozaiDef::RemoveFromNarabi(QStringLiteral("C"));
    EXPECT_EQ(narabi(), (QStringList{QStringLiteral("A:0"), QStringLiteral("B:1"), QStringLiteral("新①:2")}));
    QcGozaiDef::RemoveFromNarabi(QStringLiteral("ない"));
    EXPECT_EQ(narabi(), (QStringList{QStringLiteral("A:0"), QStringLiteral("B:1"), QStringLiteral("新①:2")}));
}

TEST_F(QcGozaiDefTest, DisplayOrderSurvivesAFailedRewrite)
{
    QcGozaiDef g;
    QcGozaiDef::PutData2(QStringLiteral("A"), 0);
    QcGozaiDef::PutData2(QStringLiteral("B"), 1);
    QcGozaiDef::PutData2(QStringLiteral("C"), 2);
    const QStringList before = narabi();
    // The database refuses to move the row of C up, after the row of A was deleted.
    run(qc, {QStringLiteral("create exception REFUSED 'refused'")});
    // A call of its own, after the exception has been committed, because the trigger refers to it
    // by name.
    run(qc, {QStringLiteral("create trigger REFUSE_C for GOUZAINARABI before update as begin "
                            "if (old.NAME = 'C') then exception REFUSED; end")});

    // Without A, B has to go from 1 to 0 and C from 2 to 1, and the trigger stops the latter. The
    // deletion and the renumbering must share one transaction; otherwise A would be gone and the
    // numbers left half changed.
    EXPECT_THROW(QcGozaiDef::RemoveFromNarabi(QStringLiteral("A")), DatabaseError);
    EXPECT_EQ(narabi(), before) << "the order is not lost";
}

// "登録" and "削除" one after another: after each, the order holds every registered mix
// once, numbered 0, 1, 2, ... in the order of registration, the one registered last at
// the end.
TEST_F(QcGozaiDefTest, RegisteringAndDeletingKeepTheOrderNumberedFromZeroWithTheLastRegisteredAtTheEnd)
{
    const struct {
        bool registers;
        const char16_t *name;
    } steps[] = {
        {true, u"A"},     // the first mix
        {true, u"B"},     // after it
        {true, u"C"},     // after it
        {true, u"D"},     // after it
        {true, u"B"},     // again, from the middle to the end
        {true, u"A"},     // again, from the front
        {true, u"A"},     // again, already last
        {false, u"D"},    // from the middle
        {false, u"ない"}, // not registered
        {false, u"A"},    // the last
        {true, u"D"},     // deleted before
        {false, u"C"},    // the first
        {false, u"B"},    // one of two
        {false, u"D"},    // none left
        {true, u"E①"},    // into the empty order
    };
    QcGozaiDef def;
    ScriptedDialogs dialogs;
    // The expected order, kept as a plain list: registering takes the name out and appends it,
    // deleting takes it out. After steps 0 to 3 it is A, B, C, D; step 4 makes it A, C, D, B and
    // step 5 C, D, B, A.
    QStringList model;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const QString name = QString::fromUtf16(steps[i].name);
        def.GouzaiData = mixNamed(name);
        if (steps[i].registers) {
            // The overwrite question comes up for a mix that is already stored, so an answer is
            // queued for that case alone.
            if (model.contains(name))
                dialogs.answerButton(modalresult::Yes);
            EXPECT_TRUE(def.RegisterMix());
            model.removeAll(name);
            model << name;
        } else {
            def.DeleteMix();
            model.removeAll(name);
        }
        QStringList expected;
        for (qsizetype k = 0; k < model.size(); ++k)
            expected << model[k] + QLatin1Char(':') + QString::number(k);
        EXPECT_EQ(narabi(), expected) << "after step " << i;
        // An answer left over would mean that the question was not asked, and it would then answer
        // a later step by mistake.
        EXPECT_EQ(dialogs.pendingAnswers(), 0) << "after step " << i;
    }
}

// An order that another program left with gaps, numbers twice, rows without a number or
// the mix's name twice is numbered again from 0 by the next command, keeping its order.
TEST_F(QcGozaiDefTest, AnUntidyOrderIsNumberedAgainByTheNextCommand)
{
    const struct {
        const char *what;
        QStringList rows; // "NAME:SORTID", an empty number for NULL
        bool registers;
        QStringList after;
    } cases[] = {
        {"a gap, registering",
         {QStringLiteral("A:0"), QStringLiteral("B:2")},
         true,
         {QStringLiteral("A:0"), QStringLiteral("B:1"), QStringLiteral("新:2")}},
        {"the mix twice, registering",
         {QStringLiteral("新:0"), QStringLiteral("B:1"), QStringLiteral("新:2"), QStringLiteral("C:3")},
         true,
         {QStringLiteral("B:0"), QStringLiteral("C:1"), QStringLiteral("新:2")}},
        {"the mix twice, deleting",
         {QStringLiteral("A:0"), QStringLiteral("新:1"), QStringLiteral("新:2"), QStringLiteral("C:3")},
         false,
         {QStringLiteral("A:0"), QStringLiteral("C:1")}},
        {"a number twice, deleting",
         {QStringLiteral("A:0"), QStringLiteral("B:1"), QStringLiteral("新:1"), QStringLiteral("C:2")},
         false,
         {QStringLiteral("A:0"), QStringLiteral("B:1"), QStringLiteral("C:2")}},
        {"starting at 1, deleting",
         {QStringLiteral("A:1"), QStringLiteral("新:2"), QStringLiteral("B:3")},
         false,
         {QStringLiteral("A:0"), QStringLiteral("B:1")}},
        {"a row without a number, registering",
         {QStringLiteral("A:"), QStringLiteral("B:0")},
         true,
         {QStringLiteral("A:0"), QStringLiteral("B:1"), QStringLiteral("新:2")}},
    };
    QcGozaiDef def;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        run(qc, {QStringLiteral("delete from GOUZAINARABI")});
        // The mix registered by one case would still be stored in the next, and RegisterMix would
        // ask about overwriting it; this test has no scripted dialogs to answer.
        run(qc, {QStringLiteral("delete from GOUZAITOUROKU")});
        for (const QString &row : c.rows) {
            auto conn = OpenDbConnection(qc);
            conn->query.SQL << QStringLiteral("insert into GOUZAINARABI (NAME, SORTID) values (:A, :B)");
            conn->query.setText(QStringLiteral("A"), row.section(QLatin1Char(':'), 0, 0));
            // Without a value the parameter stays NULL. Such a row sorts before the numbered ones,
            // so A without a number and B with 0 become A 0 and B 1.
            if (!row.section(QLatin1Char(':'), 1).isEmpty())
                conn->query.setInteger(QStringLiteral("B"), row.section(QLatin1Char(':'), 1).toInt());
            conn->query.execute();
            FreeDbConnection(conn);
        }
        // The rows above were put into the order alone, so in the deleting cases the mix has no
        // record in GOUZAITOUROKU. DeleteMix still has to take its name out of the order.
        def.GouzaiData = mixNamed(QStringLiteral("新"));
        if (c.registers)
            EXPECT_TRUE(def.RegisterMix());
        else
            def.DeleteMix();
        EXPECT_EQ(narabi(), c.after);
    }
}

// "登録" and "削除" change the order by a fixed number of statements, however many mixes
// are registered: the statements of each command are the same with 20 mixes as with 400.
TEST_F(QcGozaiDefTest, RegisteringAndDeletingRunAsManyStatementsWithFewOrManyMixes)
{
    // Made outside the traced part, so statements run by its constructor are not counted.
    QcGozaiDef def;
    ScriptedDialogs dialogs;
    // The statements each command ran, by command.
    const auto commands = [&](int mixes) {
        {
            auto c = OpenDbConnection(qc);
            c->query.SQL = QStringList{QStringLiteral("delete from GOUZAINARABI")};
            c->query.execute();
            c->query.SQL = QStringList{QStringLiteral("delete from GOUZAITOUROKU")};
            c->query.execute();
            for (int i = 0; i < mixes; ++i) {
                // The second insert below reuses A from the first and adds B. Clearing here takes
                // B away again before the next statement, which has no such parameter.
                c->query.clearParams();
                c->query.SQL = QStringList{QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI) values (:A)")};
                c->query.setText(QStringLiteral("A"), QStringLiteral("合材%1").arg(i));
                c->query.execute();
                c->query.SQL = QStringList{QStringLiteral("insert into GOUZAINARABI (NAME, SORTID) values (:A, :B)")};
                c->query.setInteger(QStringLiteral("B"), i);
                c->query.execute();
            }
            FreeDbConnection(c);
        }
        QList<QStringList> statements;
        const auto traced = [&](const std::function<void()> &command) {
            // The recorder lives for one command, which keeps the filling of the tables and the
            // reading of the order out of the result.
            TraceRecorder trace;
            command();
            statements << trace.statements();
        };
        const auto registering = [&](const QString &name) {
            def.GouzaiData = mixNamed(name);
            def.RegisterMix();
        };
        const auto deleting = [&](const QString &name) {
            def.GouzaiData = mixNamed(name);
            def.DeleteMix();
        };
        // Four commands: a new mix, the first mix again, one from the middle, and the new one
        // deleted. Between them they append, move from front to end, close a gap in the middle and
        // remove a row next to the end.
        traced([&] { registering(QStringLiteral("新")); });
        // For the next command: 合材0 is already stored, so registering it asks. The new mix before
        // it does not.
        dialogs.answerButton(modalresult::Yes);
        traced([&] { registering(QStringLiteral("合材0")); });
        traced([&] { deleting(QStringLiteral("合材%1").arg(mixes / 2)); });
        traced([&] { deleting(QStringLiteral("新")); });
        QStringList order;
        QcGozaiDef::MakeListNarabi(order);
        // With 20 mixes: 21 after the new one, still 21 after 合材0 moved to the end, 20 without
        // 合材10 and 19 without the new one. 合材0 stays last.
        EXPECT_EQ(order.size(), mixes - 1);
        EXPECT_EQ(order.last(), QStringLiteral("合材0"));
        return statements;
    };
    const QList<QStringList> few = commands(20);
    const QList<QStringList> many = commands(400);
    ASSERT_EQ(few.size(), many.size());
    for (qsizetype i = 0; i < few.size(); ++i) {
        // The texts are compared, not just their number. The third command deletes 合材10 in one run
        // and 合材200 in the other, so names and numbers have to be passed as parameters and not
        // written into the SQL.
        EXPECT_EQ(few[i], many[i]) << "command " << i;
        // Equal lists would also pass if both were long, so the number of statements for each
        // command is limited as well.
        EXPECT_LE(few[i].size(), 8) << "command " << i;
    }
}

} // namespace
