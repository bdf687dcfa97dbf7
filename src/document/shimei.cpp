/*
 * Keeps a tester as two texts of an XML element, the name and its reading, and lets a name without
 * a file stand as a new tester.
 */
#include "document/shimei.h"

#include "platform/xmldocument.h"
#include "support/xmlchildren.h"

namespace zv::document {

const MasterKind &TShimei::Kind()
{
    static const MasterKind kind{QStringLiteral(".K04"), QStringLiteral("試験者"), QStringLiteral("UTF-16"),
                                 QStringLiteral("試験者ファイル")};
    return kind;
}

TShimei::TShimei() : MasterObject(Kind()) {}

void TShimei::setShimei(const QString &Value)
{
    // When loadByName returns false the previous tester's reading has to go too, or the next save
    // would write it under the new name.
    if (!loadByName(Value)) {
        m_name = Value;
        Furigana.clear();
    }
}

void TShimei::Clear()
{
    m_name.clear();
    Furigana.clear();
}

void TShimei::AddXML(QDomElement ND) const
{
    platform::setElementText(support::NeedChildNode(ND, QStringLiteral("氏名")), m_name);
    platform::setElementText(support::NeedChildNode(ND, QStringLiteral("ふりがな")), Furigana);
}

void TShimei::LoadFromXML(const QDomElement &ND)
{
    m_name = support::GetChildText(ND, QStringLiteral("氏名"));
    Furigana = support::GetChildText(ND, QStringLiteral("ふりがな"));
}

} // namespace zv::document
