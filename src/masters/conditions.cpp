#include "masters/conditions.h"

#include "engine/big5.h"

using namespace Qt::StringLiterals;

namespace masters {

QString globPattern(const QString &typed, Match match)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c == u'%')
            out += u'*';
        else if (c == u'_')
            out += u'?';
        else if (c == u'*' || c == u'?' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return match == Match::StartsWith ? out + u'*' : u'*' + out + u'*';
}

engine::ViewDef selectionQuery(const engine::TableDef &table, const QStringList &fields, const QString &parameter,
                               const QStringList &order, bool equals)
{
    QStringList cols, conds, by;
    for (const engine::FieldDef &f : table.fields)
        cols << u"%1.\"%2\""_s.arg(table.name, f.name);
    for (const QString &f : fields)
        conds << (equals ? u"%1.\"%2\" = ?1"_s : u"%1.\"%2\" GLOB ?1"_s).arg(table.name, f);
    for (const QString &f : order)
        by << u"%1.\"%2\""_s.arg(table.name, f);
    by << table.name + u".recno"_s;
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    v.sql = u"SELECT %1 FROM %2 WHERE (%3) ORDER BY %4"_s.arg(cols.join(u", "_s), table.name, conds.join(u" OR "_s),
                                                              by.join(u", "_s));
    v.parameters << parameter;
    return v;
}

QString fitted(const QString &text, int width)
{
    return engine::big5::pad(engine::big5::cut(text, width), width);
}

} // namespace masters
