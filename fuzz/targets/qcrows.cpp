// Rows of the quality-control database "RW47.FDB" written by the quality-control program
// itself, as the mix registration form ("合材データ") reads them: the gradation standards
// (RYUDOKIKAKU, their names and range texts), the display order of the mixes
// (GOUZAINARABI) and the registered mixes (GOUZAITOUROKU), each table with a text column
// of that program's own that this one does not know.  The file is created once per
// process by this program; each input replaces the rows of the three tables with rows
// read from the input, one after another: a byte choosing the table, then the columns as
// a length byte and code page 932 bytes as the other program wrote them (255: NULL, more
// than the column holds is cut), numbers as a byte or two (all ones: NULL), the mix's
// record as a length of two bytes (little-endian) and bytes.
//
// The form lists the mixes and the standards and chooses every standard; then it opens up
// to two listed mixes, registers each again and opens it once more: a registered mix is
// offered and opens to what the form showed when it registered it.
#include "fbfuzz.h"
#include "fuzzenv.h"

#include "platform/error.h"
#include "qclink/fbclient.h"
#include "qclink/gozaideflogic.h"
#include "qclink/qcgozaidef.h"
#include "qclink/qcryudokikaku.h"
#include "qclink/qcstdplant.h"
#include "support/usersettings.h"

using namespace zv;
using qclink::HaisuiseiGozaiDefLogic;

namespace {

constexpr int kMaxRows = 24;

QString folder()
{
    static const QString f = fuzz::lastingFolder(QStringLiteral("qcrows")) + QLatin1Char('/');
    return f;
}

// The database of the process, created on first use by the program's own objects, with
// a column of the other program's added to each table read here.
QString databaseFile()
{
    static const QString file = [] {
        QFile::remove(folder() + QStringLiteral("RW47.FDB"));
        support::WriteRegString(QStringLiteral("rw47passdata"), folder());
        qclink::QcGozaiDef mixes;
        qclink::QcRyudoKikaku standards;
        qclink::QcStdPlant plants;
        const QString path = folder() + QStringLiteral("RW47.FDB");
        fuzz::runStatements(path, {QStringLiteral("alter table RYUDOKIKAKU add BIKOU VARCHAR(64)"),
                                   QStringLiteral("alter table GOUZAINARABI add KOUSINSYA VARCHAR(32)"),
                                   QStringLiteral("alter table GOUZAITOUROKU add SETUMEI VARCHAR(255)")});
        return path;
    }();
    return file;
}

std::optional<QByteArray> text(fuzz::RowBytes &in, int capacity)
{
    std::optional<QByteArray> t = in.bytes();
    if (t)
        t->truncate(capacity);
    return t;
}

bool fillRows(const uint8_t *data, size_t size)
{
    fuzz::runStatements(databaseFile(),
                        {QStringLiteral("delete from RYUDOKIKAKU"), QStringLiteral("delete from GOUZAINARABI"),
                         QStringLiteral("delete from GOUZAITOUROKU")});
    fuzz::RowBytes in(data, size);
    return fuzz::insertRows(databaseFile(), in, kMaxRows, [&](qclink::Query &q) {
        switch (in.byte() % 3) {
        case 0: {
            q.SQL = QStringList{
                QStringLiteral("insert into RYUDOKIKAKU (ID, KIKAKUMEI, RYUDO, BIKOU) values (:A, :B, :C, :D)")};
            const int id = in.byte();
            id == 255 ? q.setNull(QStringLiteral("A")) : q.setInteger(QStringLiteral("A"), id);
            fuzz::bindTextBytes(q, QStringLiteral("B"), text(in, 128));
            fuzz::bindTextBytes(q, QStringLiteral("C"), text(in, 128));
            fuzz::bindTextBytes(q, QStringLiteral("D"), text(in, 64));
            break;
        }
        case 1: {
            q.SQL =
                QStringList{QStringLiteral("insert into GOUZAINARABI (SORTID, NAME, KOUSINSYA) values (:A, :B, :C)")};
            const int sort = in.byte() | in.byte() << 8;
            sort == 0xFFFF ? q.setNull(QStringLiteral("A")) : q.setInteger(QStringLiteral("A"), qint16(sort));
            fuzz::bindTextBytes(q, QStringLiteral("B"), text(in, 128));
            fuzz::bindTextBytes(q, QStringLiteral("C"), text(in, 32));
            break;
        }
        default: {
            q.SQL = QStringList{QStringLiteral(
                "insert into GOUZAITOUROKU (GOUZAIMEI, PRINTMEI, RYUDOKIKAKU, KOUSYUMEI, DATA, PLANTNAME, "
                "SETUMEI) values (:A, :B, :C, :D, :E, :F, :G)")};
            fuzz::bindTextBytes(q, QStringLiteral("A"), text(in, 128));
            fuzz::bindTextBytes(q, QStringLiteral("B"), text(in, 128));
            fuzz::bindTextBytes(q, QStringLiteral("C"), text(in, 128));
            fuzz::bindTextBytes(q, QStringLiteral("D"), text(in, 128));
            const std::optional<QByteArray> record = in.bytes(2);
            record ? q.setBlob(QStringLiteral("E"), *record) : q.setNull(QStringLiteral("E"));
            fuzz::bindTextBytes(q, QStringLiteral("F"), text(in, 128));
            fuzz::bindTextBytes(q, QStringLiteral("G"), text(in, 255));
            break;
        }
        }
    });
}

// Opens the mix of that name through the form's "開く(&O)".
void open(HaisuiseiGozaiDefLogic &form, const QString &name)
{
    bool offered = false;
    form.openCommand([&](const QStringList &names) -> std::optional<QString> {
        offered = names.contains(name);
        return name;
    });
    ZV_FUZZ_CHECK(offered, QStringLiteral("the mix is no longer offered: ") + name);
}

// What the form shows of a mix.
QStringList shown(HaisuiseiGozaiDefLogic &form)
{
    QStringList all{form.ComboBox1, form.Edit1, form.ComboBox2, form.ComboBox3,
                    form.CheckBox1 ? QStringLiteral("1") : QStringLiteral("0")};
    for (platform::StringGrid *g : {&form.Ad1(), &form.Ad2(), &form.Ad3(), &form.Ad4(), &form.Ad5()})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c)
                all << g->cell(c, r);
    return all;
}

// Opens a listed mix and registers it again; the mix it was registered as (the name its
// record holds wins over the row's, see QcGozaiDef::GetData) must open to what was shown.
void reopenAndRegister(const QString &name)
{
    QStringList before;
    QString registered;
    {
        HaisuiseiGozaiDefLogic form;
        open(form, name);
        if (!form.registerCommand())
            return;
        before = shown(form);
        registered = form.ComboBox1;
    }
    HaisuiseiGozaiDefLogic again;
    open(again, registered);
    ZV_FUZZ_CHECK(shown(again) == before, QStringLiteral("the registered mix opened otherwise: ") + registered);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    support::WriteRegString(QStringLiteral("rw47passdata"), folder());
    if (!fillRows(data, size))
        return 0;
    QStringList mixes;
    try {
        HaisuiseiGozaiDefLogic form;
        form.dropDownNames();
        form.dropDownStandards();
        for (const QString &standard : form.ComboBox2Items)
            form.chooseStandard(standard);
        mixes = form.ComboBox1Items;
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message());
    }
    for (const QString &name : mixes.mid(0, 2)) {
        try {
            reopenAndRegister(name);
        } catch (const platform::Error &e) {
            fuzz::refused(e.message());
        }
    }
    return 0;
}
