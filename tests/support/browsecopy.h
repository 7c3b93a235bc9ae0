#pragma once

// The order a browse grid must keep: its list as the browse grids used to show it, a copy of every row in a
// temporary table of the list's field types (text columns in Big5 order), filled in file order and read by a
// cursor sorted by one column and then by the copy's file order, with the quick seek a soft seek in that order.
// Header only: the masters and the sales tests use it with their own libraries.

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "masters/browsegrids.h"

#include <QStringList>

namespace testsupport {

using namespace Qt::StringLiterals;

class OldBrowseCopy
{
public:
    OldBrowseCopy(engine::DataSession &session, const masters::BrowseList &list, const QString &name)
        : m_session(session), m_name(name)
    {
        engine::TableDef copy = list.table;
        copy.name = name;
        QStringList cols, from;
        for (const engine::FieldDef &f : list.table.fields) {
            cols << u'"' + f.name + u'"';
            from << u"%1.\"%2\""_s.arg(list.alias, f.name);
        }
        for (const masters::BrowseColumn &c : list.extras) {
            copy.fields.push_back(c.field);
            cols << u'"' + c.field.name + u'"';
            from << c.expression;
        }
        engine::Database &db = session.database();
        m_ok = db.createTempTable(copy, &m_error) &&
               db.exec(u"INSERT INTO \"%1\" (%2) SELECT %3 FROM %4 %5 ORDER BY %5.recno"_s.arg(
                           name, cols.join(u','), from.join(u','), list.table.name, list.alias),
                       {}, &m_error);
    }
    ~OldBrowseCopy()
    {
        m_session.close(alias());
        m_session.database().dropTempTable(m_name);
    }
    OldBrowseCopy(const OldBrowseCopy &) = delete;
    OldBrowseCopy &operator=(const OldBrowseCopy &) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

    // The `code` of every row (without trailing blanks) ordered by `field`, then by file order.
    QStringList order(const QString &field, const QString &code)
    {
        QStringList out;
        engine::ViewCursor *v = sorted(field);
        for (bool more = v && v->first(); more; more = v->next())
            out << v->text(code);
        return out;
    }
    // The `code` of the row a quick seek of `text` lands on in that order: the first row, or, for a text that is
    // not blank, the first row whose `field` equals or follows it; "(past the last)" when none does.
    QString seek(const QString &field, const QString &text, const QString &code)
    {
        engine::ViewCursor *v = sorted(field);
        if (!v)
            return u"(no copy)"_s;
        v->first();
        if (!text.trimmed().isEmpty())
            v->softSeek({text.trimmed()});
        return v->eof() ? u"(past the last)"_s : v->text(code);
    }

private:
    QString alias() const { return m_name + u"_sorted"_s; }
    engine::ViewCursor *sorted(const QString &field)
    {
        engine::ViewDef q;
        q.sql = u"SELECT * FROM \"%1\" ORDER BY \"%2\", recno"_s.arg(m_name, field);
        return m_session.useQuery(q, alias());
    }

    engine::DataSession &m_session;
    QString m_name;
    QString m_error;
    bool m_ok = false;
};

} // namespace testsupport
