#include "runtime/snapshot.h"

#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include "engine/big5.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

constexpr int kSnapshots = 10; // strings 1 … 9 and 0, the first ten keys

// The character at each byte position of a text: a two-byte character stands at both of its positions.
std::vector<QString> positions(const QString &text)
{
    std::vector<QString> cells;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        const int w = engine::big5::width(ch);
        for (int k = 0; k < w; ++k)
            cells.push_back(ch);
        i += n;
    }
    return cells;
}

QString label(int index, bool english)
{
    static const QString chinese[kSnapshots] = {u"<參 >"_s, u"<參2>"_s, u"<參3>"_s, u"<參4>"_s, u"<參5>"_s,
                                                u"<參6>"_s, u"<參7>"_s, u"<參8>"_s, u"<參9>"_s, u"<參0>"_s};
    if (english && index >= 3)
        return u"<Parameter"_s + Settings::keys().at(index) + u'>';
    return chinese[index];
}

QString segment(const QString &before, const QString &after, bool english)
{
    const std::vector<QString> a = positions(before);
    const std::vector<QString> b = positions(after);
    const QByteArray ab = engine::big5::encode(before);
    const QByteArray bb = engine::big5::encode(after);
    QString out;
    if (a.size() != b.size())
        out += (english ? u"Original length:"_s : u"原長:"_s) + QString::number(a.size()) +
               (english ? u"New length:"_s : u"新長:"_s) + QString::number(b.size()) + u',';
    const size_t n = std::max(a.size(), b.size());
    for (size_t p = 0; p < n; ++p) {
        const bool inA = p < a.size();
        const bool inB = p < b.size();
        // Bytes decide whether a position changed; the characters covering it are what the list shows.
        // The bytes decide whether a position changed (a character that moved by one byte changes both of its
        // positions); the characters covering the position are what the list shows.
        const bool same = inA && inB && ab.at(qsizetype(p)) == bb.at(qsizetype(p)) && a[p] == b[p];
        if (same)
            continue;
        out += QString::number(p + 1).rightJustified(4, u' ') + u':' + (inA ? a[p] : u"^"_s) + u'/' +
               (inB ? b[p] : u"^"_s) + u',';
    }
    return out;
}

} // namespace

QString chksysMark(const QString &kind)
{
    Env &e = env();
    const QString keys = Settings::keys();
    if (e._ysysmark.size() < kSnapshots)
        e._ysysmark.resize(kSnapshots, QString(500, u'0'));

    if (kind == u"INIT"_s) {
        for (int i = 0; i < kSnapshots; ++i)
            e._ysysmark[i] = Settings::instance().string(keys.at(i));
        return u"INIT"_s;
    }
    if (kind != u"COMP"_s)
        return u"INIT"_s;

    const bool english = englishCaptions();
    QString list;
    for (int i = 0; i < kSnapshots; ++i) {
        const QString s = segment(e._ysysmark.at(i), Settings::instance().string(keys.at(i)), english);
        if (!s.isEmpty())
            list += label(i, english) + s;
    }
    if (getmark(107, 1) == u"!"_s) {
        if (list.trimmed().isEmpty())
            list = english ? u"Parameter no change"_s : u"參數無異動"_s;
        msgbox(u"S"_s + list);
    }
    return list;
}

} // namespace runtime
