#include "engine/schema.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace engine::schema {

namespace {
QString quoted(const QString &name) { return u'"' + name + u'"'; }
} // namespace

QString columnType(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char:
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::DateTime:
        return QStringLiteral("TEXT");
    case FieldType::Numeric:
    case FieldType::Logical:
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

QString emptyLiteral(const FieldDef &field)
{
    return columnType(field) == u"TEXT"_s ? QStringLiteral("''") : QStringLiteral("0");
}

QString createTable(const TableDef &table, const QString &schema)
{
    QStringList cols;
    // AUTOINCREMENT: a deleted row's recno is never given to a new row (plain INTEGER PRIMARY KEY reuses the
    // highest one), so a buffer or record lock of another workstation that still names the deleted row can
    // never reach a different row through it.
    cols << QStringLiteral("recno INTEGER PRIMARY KEY AUTOINCREMENT");
    for (const FieldDef &f : table.fields) {
        QString c = quoted(f.name) + u' ' + columnType(f) + u" NOT NULL DEFAULT "_s + emptyLiteral(f);
        if (f.type == FieldType::Char)
            c += u" COLLATE BIG5"_s;
        cols << c;
    }
    return QStringLiteral("CREATE TABLE %1.%2 (%3)").arg(quoted(schema), quoted(table.name), cols.join(u", "));
}

QString createIndex(const TagDef &tag, const QString &schema)
{
    QStringList cols;
    for (const QString &f : tag.fields)
        cols << quoted(f);
    const bool unique = tag.kind != TagKind::Regular;
    // Index names are per schema in SQLite; prefix with the table so equal tag names of two tables differ.
    return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoted(schema), quoted(tag.table + u'_' + tag.name),
             quoted(tag.table), cols.join(u", "));
}

QString createIndex(const IndexDef &index, const QString &schema)
{
    QStringList cols;
    for (const QString &f : index.fields)
        cols << quoted(f);
    // A tag's index is "<TABLE>_<tag>"; the double underscore keeps an engine index from meeting one.
    return QStringLiteral("CREATE INDEX %1.%2 ON %3 (%4)")
        .arg(quoted(schema), quoted(index.table + u"__"_s + index.name), quoted(index.table), cols.join(u", "));
}

QString viewSelect(const ViewDef &view)
{
    if (view.baseTable.isEmpty())
        return view.sql;
    static const QRegularExpression lead(QStringLiteral("^\\s*SELECT(\\s+DISTINCT)?\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = lead.match(view.sql);
    if (!m.hasMatch())
        return view.sql;
    const QString alias = view.baseAlias.isEmpty() ? view.baseTable : view.baseAlias;
    return view.sql.left(m.capturedEnd()) + alias + u".recno AS __recno, "_s + view.sql.mid(m.capturedEnd());
}

} // namespace engine::schema
