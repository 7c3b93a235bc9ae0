/*
 * Copies the rows of a range of partners into an indexed temporary table once, then serves them
 * partner by partner. make creates, fills and indexes the table, partners lists the codes found,
 * and rowsOf reads the rows of one. The object owns the table and drops it when destroyed, so the
 * database must outlive it.
 */
#include "database/rules/partnercopy.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/value.h"

using namespace Qt::StringLiterals;

namespace database::rules {

std::unique_ptr<PartnerCopy> PartnerCopy::make(engine::Database &db, const Source &source, const QString &from,
                                               const QString &to, QString *error)
{
    engine::TableDef def;
    def.name = db.uniqueTempName(u"_p"_s).toUpper();
    def.fields.push_back({source.partnerField, engine::FieldType::Char, 10, 0});
    // The table's fields, names and reads grow in step, because the INSERT pairs them by position.
    QStringList names{source.partnerField};
    QStringList reads{source.partner};
    for (const Column &c : source.columns) {
        def.fields.push_back(c.def);
        names << c.def.name;
        reads << c.sql;
    }
    if (!db.createTempTable(def, error))
        return nullptr;
    // From here the object owns the table, so a failed fill or index below also drops it.
    std::unique_ptr<PartnerCopy> copy(new PartnerCopy(db, def.name, source.partnerField));
    // The parentheses keep an OR inside source.where from escaping the partner range.
    const QString where = source.where.isEmpty() ? QString() : u" AND (%1)"_s.arg(source.where);
    // The range compares the stored codes (without trailing blanks, by the BIG5 collation of the columns).
    QVariantList params{engine::big5::rtrim(from), engine::big5::rtrim(to)};
    // Values bind in text order: the range first, then source.where. A placeholder in a column
    // expression or source.from would come earlier and take the range's values.
    params += source.params;
    const QString sql = u"INSERT INTO xtemp.\"%1\" (%2) SELECT %3 FROM %4 WHERE %5 >= ? AND %5 <= ?%6"_s.arg(
        def.name, names.join(u", "_s), reads.join(u", "_s), source.from, source.partner, where);
    if (!db.exec(sql, params, error))
        return nullptr;
    // The partner leads the index because rowsOf selects by it.
    const QStringList indexed = QStringList{source.partnerField} + source.index;
    if (!db.exec(u"CREATE INDEX xtemp.\"%1_P\" ON \"%1\" (%2)"_s.arg(def.name, indexed.join(u", "_s)), {}, error))
        return nullptr;
    return copy;
}

PartnerCopy::~PartnerCopy()
{
    m_db.dropTempTable(m_table);
}

std::optional<QStringList> PartnerCopy::partners(QString *error) const
{
    engine::Statement st =
        m_db.prepare(u"SELECT DISTINCT %1 FROM xtemp.\"%2\" ORDER BY %1"_s.arg(m_partnerField, m_table), error);
    if (!st)
        return std::nullopt;
    const engine::FieldDef code{m_partnerField, engine::FieldType::Char, 10, 0};
    QStringList out;
    while (st.step())
        out << detail::trimmed(engine::readColumn(st.get(), 0, code));
    // step also ends the loop on an error; without this test a cut-off list would pass as
    // complete.
    if (!st.ok()) {
        detail::fail(error, st.error());
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<QVariantList>> PartnerCopy::rowsOf(const QString &partner, const QStringList &fields,
                                                             const QString &orderBy, QString *error) const
{
    const QString order = orderBy.isEmpty() ? u"recno"_s : orderBy;
    return detail::selectRows(m_db, m_table, fields, u"WHERE %1 = ? ORDER BY %2"_s.arg(m_partnerField, order),
                              {engine::big5::rtrim(partner)}, error);
}

std::optional<PartnerCopy::Column> PartnerCopy::storedColumn(engine::Database &db, const QString &table,
                                                             const QString &alias, const QString &field, QString *error)
{
    const engine::FieldDef *f = detail::fieldOf(db, table, field, error);
    if (!f)
        return std::nullopt;
    // Copying the stored definition gives the temporary column the source field's type and width.
    return Column{*f, alias + u'.' + f->name};
}

} // namespace database::rules
