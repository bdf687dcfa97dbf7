/*
 * Feeds Qt's font substitution list from one table that pairs each Windows font name with an
 * ordered list of IPA faces. The same table answers which names are mapped, so the two public
 * functions cannot disagree.
 */
#include "platform/fonts.h"

#include <QFont>

#include <utility>
#include <vector>

namespace zv::platform {

namespace {

struct Substitution {
    QString name;
    // In order of preference: Qt tries a later face only when the earlier ones are not available.
    QStringList faces;
};

const std::vector<Substitution> &substitutions()
{
    // Built on the first call and shared afterwards, so the references handed out stay valid.
    static const std::vector<Substitution> table = [] {
        // The last entry falls back to the same style in the other pitch: "MS Gothic" tries
        // IPAGothic, its Japanese name, then IPAPGothic.
        const QStringList gothic{kGothicFamily, QStringLiteral("IPAゴシック"), kProportionalGothicFamily};
        const QStringList pgothic{kProportionalGothicFamily, QStringLiteral("IPAPゴシック"), kGothicFamily};
        const QStringList mincho{kMinchoFamily, QStringLiteral("IPA明朝"), kProportionalMinchoFamily};
        const QStringList pmincho{kProportionalMinchoFamily, QStringLiteral("IPAP明朝"), kMinchoFamily};
        std::vector<Substitution> t;
        for (const char16_t *n : {u"ＭＳ ゴシック", u"MS Gothic", u"MS UI Gothic", u"Tahoma", u"MS Sans Serif",
                                  u"MS Shell Dlg", u"MS Shell Dlg 2", u"Arial", u"System", u"Terminal", u"Courier New",
                                  u"Meiryo", u"メイリオ", u"Meiryo UI", u"Yu Gothic", u"游ゴシック"})
            t.push_back({QString::fromUtf16(n), gothic});
        for (const char16_t *n : {u"ＭＳ Ｐゴシック", u"MS PGothic"})
            t.push_back({QString::fromUtf16(n), pgothic});
        for (const char16_t *n : {u"ＭＳ 明朝", u"MS Mincho", u"Times New Roman", u"Century", u"Yu Mincho", u"游明朝"})
            t.push_back({QString::fromUtf16(n), mincho});
        for (const char16_t *n : {u"ＭＳ Ｐ明朝", u"MS PMincho"})
            t.push_back({QString::fromUtf16(n), pmincho});
        return t;
    }();
    return table;
}

} // namespace

void installFontSubstitutions()
{
    for (const auto &s : substitutions())
        QFont::insertSubstitutions(s.name, s.faces);
}

QStringList substitutedFontNames()
{
    // Keeps table order and lists a repeated name once.
    QStringList names;
    for (const auto &s : substitutions())
        if (!names.contains(s.name))
            names << s.name;
    return names;
}

} // namespace zv::platform
