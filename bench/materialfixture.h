#pragma once

// Binder files of many dated sets for the benchmarks of the material commands: a binder
// tested weekly for years, every value filled.
#include "document/asfalt.h"
#include "platform/datetime.h"
#include "platform/xmldocument.h"
#include "support/textvalues.h"
#include "support/xmlchildren.h"

#include <QByteArray>
#include <QString>

namespace zv::bench {

// The test date of set i: weekly from 2000/01/05.
inline QString weekText(int i)
{
    return platform::formatDate(QStringLiteral("yyyy/mm/dd"),
                                support::SafeStrToDate(QStringLiteral("2000/01/05")) + 7.0 * i);
}

// The file of the binder `name` with `sets` dated sets, written at once (a save per set
// would take as long as the commands measured).
inline QByteArray binderFile(const QString &name, int sets)
{
    document::TAsfalt a;
    a.assignName(name);
    a.PrintName = name + QStringLiteral(" 印刷名");
    a.Sanchi = QStringLiteral("製油所");
    a.Nonyusya = QStringLiteral("納入者");
    for (std::size_t i = 0; i < a.Kikakuchi.size(); ++i) {
        a.Kikakuchi[i] = QStringLiteral("%1.0以上").arg(i + 10);
        a.Shikenchi[0][i] = QString::number(60.5 + double(i));
        a.Shikenchi[1][i] = QString::number(58.25 + double(i));
    }
    a.Hiduke = support::SafeStrToDate(weekText(0));
    platform::XmlDocument doc(document::TAsfalt::Kind().encoding);
    QDomElement root = support::NeedChildNode(doc.dom(), document::TAsfalt::Kind().rootElement);
    a.SaveToXML(root);
    const QDomElement first = root.lastChildElement(QStringLiteral("試験値"));
    for (int i = 1; i < sets; ++i) {
        QDomElement set = first.cloneNode(true).toElement();
        platform::setElementText(set.firstChildElement(QStringLiteral("試験日")), weekText(i));
        root.appendChild(set);
    }
    return doc.toBytes();
}

} // namespace zv::bench
