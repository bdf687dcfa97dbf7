// Loading and saving a design-sized data file through the XML layer, beside a bare
// QDomDocument::setContent and toString on the same bytes.
#include "platform/error.h"
#include "platform/xmldocument.h"
#include "platform/xmlreading.h"

#include <QDomDocument>

#include <optional>

#include <benchmark/benchmark.h>

namespace {

using zv::platform::appendChildElement;
using zv::platform::setElementText;
using zv::platform::XmlDocument;

// About 2,900 elements shaped like the test pages of a design file: nine tests of ten
// pages of six sample groups, each with four values, and a remark ending in tabs.
QByteArray designBytes(const QString &encoding)
{
    XmlDocument doc(encoding);
    QDomElement root = appendChildElement(doc.dom(), QStringLiteral("排水性混合物配合設計書"));
    setElementText(appendChildElement(root, QStringLiteral("データ名")), QStringLiteral("髙橋①～排水性13"));
    for (int t = 1; t <= 9; ++t) {
        QDomElement test = appendChildElement(root, QStringLiteral("ダレ試験%1").arg(t));
        setElementText(appendChildElement(test, QStringLiteral("試験日")),
                       QStringLiteral("2024/05/%1").arg(t, 2, 10, QLatin1Char('0')));
        for (int d = 1; d <= 10; ++d) {
            QDomElement page = appendChildElement(test, QStringLiteral("データ%1").arg(d));
            setElementText(appendChildElement(page, QStringLiteral("アス量")), QStringLiteral("4.5"));
            for (int s = 1; s <= 6; ++s) {
                QDomElement sample =
                    appendChildElement(page, s < 6 ? QStringLiteral("試料%1").arg(s) : QStringLiteral("平均"));
                for (const char16_t *name : {u"受け皿質量", u"受け皿と試料質量", u"試料質量", u"ダレ量"})
                    setElementText(appendChildElement(sample, QString::fromUtf16(name)), QStringLiteral("1045.3"));
            }
        }
        setElementText(appendChildElement(test, QStringLiteral("備考")), QStringLiteral("一行目\t二行目\t"));
    }
    return doc.toBytes();
}

const QByteArray &bytesFor(int kind)
{
    static const QByteArray utf16 = designBytes(QStringLiteral("UTF-16"));
    static const QByteArray sjis = designBytes(QStringLiteral("Shift_JIS"));
    return kind == 0 ? utf16 : sjis;
}

const char *kindName(int kind)
{
    return kind == 0 ? "UTF-16" : "Shift_JIS";
}

void BM_LayerLoadAndSave(benchmark::State &state)
{
    const QByteArray &bytes = bytesFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const XmlDocument doc = XmlDocument::fromBytes(bytes);
        benchmark::DoNotOptimize(doc.toBytes());
    }
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Qt alone: parse and serialise the same bytes (without the encoding handling, the
// whitespace rules and the code page of our layer).  Only on the UTF-16 file: Qt
// cannot read code page 932.
void BM_QDomSetContentAndToString(benchmark::State &state)
{
    const QByteArray &bytes = bytesFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QDomDocument doc;
        doc.setContent(bytes);
        benchmark::DoNotOptimize(doc.toString(2));
    }
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_LayerLoad(benchmark::State &state)
{
    const QByteArray &bytes = bytesFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlDocument::fromBytes(bytes));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
}

void BM_QDomSetContent(benchmark::State &state)
{
    const QByteArray &bytes = bytesFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QDomDocument doc;
        benchmark::DoNotOptimize(doc.setContent(bytes));
    }
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
}

void BM_LayerSave(benchmark::State &state)
{
    const XmlDocument doc = XmlDocument::fromBytes(bytesFor(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toBytes());
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
}

void BM_QDomToString(benchmark::State &state)
{
    QDomDocument doc;
    doc.setContent(bytesFor(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toString(2));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
}

// A well-formed file whose one element carries n attributes.  Up to the limit it loads;
// beyond it the file is refused before parsing, in time linear in its size (the parser's
// duplicate check alone would grow with the square of n).
QByteArray manyAttributes(int n)
{
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r><e");
    for (int i = 0; i < n; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return bytes + "/></r>\r\n";
}

void BM_LayerLoadManyAttributes(benchmark::State &state)
{
    const QByteArray bytes = manyAttributes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(XmlDocument::fromBytes(bytes));
        } catch (const zv::platform::Error &) {
            // refused: too many attributes
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// A well-formed document of n elements, each of a name of its own.  Reading it takes
// time in proportion to n, close to what the full reader alone takes: the quick reader
// leaves a document of more names than any data file has to the full reader after the
// first two thousand (each new name costs it more than it costs the full reader).
QString manyNames(int n)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<r>");
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("<n%1/>").arg(i);
    return text + QStringLiteral("</r>\r\n");
}

// The readers as a load runs them (the quick reader, then the full reader for what it
// leaves), against the full reader alone, on the same text.
void BM_ReadersManyNames(benchmark::State &state)
{
    const QString text = manyNames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zv::platform::xmlreading::Declaration declaration;
        std::optional<QDomDocument> dom = zv::platform::xmlreading::readQuickly(text, declaration);
        if (!dom)
            dom = zv::platform::xmlreading::readFully(text, QString(), declaration);
        benchmark::DoNotOptimize(dom);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FullReaderManyNames(benchmark::State &state)
{
    const QString text = manyNames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zv::platform::xmlreading::Declaration declaration;
        benchmark::DoNotOptimize(zv::platform::xmlreading::readFully(text, QString(), declaration));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ReadersManyNames)->Arg(2000)->Arg(20000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReaderManyNames)->Arg(2000)->Arg(20000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerLoadManyAttributes)->Arg(256)->Arg(257)->Arg(6000)->Arg(60000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerLoadAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDomSetContentAndToString)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDomSetContent)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDomToString)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
