#pragma once

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "support/keyboard.h"

#include <QString>
#include <QStringList>

#include <string>

#include <sqlite3.h>

namespace testsupport {

// The first column of every row a query the test writes returns, as text, in order (`params` bound to its "?").
inline QStringList queryColumn(engine::Database &db, const QString &sql, const QVariantList &params = {})
{
    QStringList out;
    engine::Statement st = db.prepare(sql);
    st.bindAll(params);
    while (st.step())
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    return out;
}

// The rows of a table in file order, each as its fields' texts joined by ":" (numbers without trailing zeros,
// texts trimmed), rows joined by blanks: what a window test compares after a save.
inline std::string storedRows(engine::Database &db, const QString &table, const QStringList &fields)
{
    QStringList out;
    engine::DataSession s(db);
    engine::TableCursor *t = s.useTable(table);
    for (bool more = t && t->first(); more; more = t->next()) {
        QStringList row;
        for (const QString &f : fields) {
            const engine::FieldDef *def = t->field(f);
            row << (def && def->type == engine::FieldType::Numeric ? plainNumber(t->number(f).toString())
                                                                   : t->text(f).trimmed());
        }
        out << row.join(u':');
    }
    return out.join(u' ').toStdString();
}

} // namespace testsupport
