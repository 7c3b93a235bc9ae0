#pragma once

#include "engine/cursor.h"

#include <QString>
#include <QVariantList>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A view's rows as the tests compare them after a save with a view opened anew, and whether they are the rows the view
// held before (the very strings of a text field) or rows read again.
namespace viewrows {

// Every row in the view's order: its number, and each value with its type.
using Rows = std::vector<std::pair<qint64, QVariantList>>;

inline Rows rowsOf(engine::ViewCursor *v)
{
    Rows out;
    for (bool more = v->first(); more; more = v->next()) {
        QVariantList values;
        for (int f = 0; f < int(v->fields().size()); ++f)
            values << v->value(f);
        out.push_back({v->recno(), values});
    }
    return out;
}

// The first difference of two views' rows (number, field, type or value), empty when there is none.
inline std::string difference(const Rows &a, const Rows &b, const std::vector<engine::FieldDef> &fields)
{
    if (a.size() != b.size())
        return "rows " + std::to_string(a.size()) + " against " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first)
            return "row " + std::to_string(i) + ": recno " + std::to_string(a[i].first) + " against " +
                   std::to_string(b[i].first);
        for (qsizetype f = 0; f < a[i].second.size(); ++f) {
            const QVariant &x = a[i].second[f], &y = b[i].second[f];
            if (x.metaType() != y.metaType() || x != y)
                return "row " + std::to_string(i) + ", " + fields[size_t(f)].name.toStdString() + ": " + x.typeName() +
                       " '" + x.toString().toStdString() + "' against " + y.typeName() + " '" +
                       y.toString().toStdString() + "'";
        }
    }
    return {};
}

// Copies of a text field's values sharing the view's storage: a row read again holds a new string.
inline std::vector<QString> heldTexts(engine::ViewCursor *v, const QString &field)
{
    std::vector<QString> out;
    for (bool more = v->first(); more; more = v->next())
        out.push_back(v->value(field).toString());
    return out;
}

// Whether the view shows rows and every one is a row it held when `before` was taken.
inline bool keptFrom(engine::ViewCursor *v, const QString &field, const std::vector<QString> &before)
{
    std::set<const QChar *> held;
    for (const QString &t : before)
        held.insert(t.constData());
    const std::vector<QString> now = heldTexts(v, field);
    return !now.empty() &&
           std::all_of(now.begin(), now.end(), [&](const QString &t) { return held.count(t.constData()) > 0; });
}

} // namespace viewrows
