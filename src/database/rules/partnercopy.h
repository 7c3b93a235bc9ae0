#pragma once

#include "engine/catalogue.h"
#include "engine/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace database::rules {

// A run's copy of the columns it reads of a stored table (or of lines joined to their headers), for the partners
// of a code range, in the temporary database and indexed by partner: a run over many suppliers or customers reads
// the stored table once, in one statement, instead of once per partner, and holds no read lock on the data folder
// while it outputs a partner's statement. Nothing is added to the stored tables. The copy is erased when the
// object goes, on every path of the run.
class PartnerCopy
{
public:
    // A column of the copy: its field (name, type and width as a work table field) and the SQL expression of the
    // source it is read from, e.g. {INP.monthsec, "h.monthsec"}.
    struct Column
    {
        engine::FieldDef def;
        QString sql;
    };
    struct Source
    {
        QString from;    // the FROM clause, e.g. "INP h" or "IPITEM l JOIN INP h ON h.tradeno = l.tradeno"
        QString partner; // the partner code's expression, e.g. "h.supno"; the copy's first column
        QString partnerField;
        QString where; // a further condition with bound parameters, or empty
        QVariantList params;
        std::vector<Column> columns; // after the partner
        QStringList index;           // the columns indexed after the partner (its rows of a month, in an order)
    };

    // The copy of the source's rows whose partner lies from `from` to `to`, both included (compared as the codes are
    // stored; a reversed range selects nothing). nullptr with error when it cannot be made.
    static std::unique_ptr<PartnerCopy> make(engine::Database &db, const Source &source, const QString &from,
                                             const QString &to, QString *error);
    ~PartnerCopy();
    PartnerCopy(const PartnerCopy &) = delete;
    PartnerCopy &operator=(const PartnerCopy &) = delete;

    // The temporary table's name.
    const QString &table() const { return m_table; }
    // The distinct partner codes of the copy, in code order, without trailing blanks.
    std::optional<QStringList> partners(QString *error) const;
    // The rows of one partner: the values of `fields` (columns of the copy), read as their fields, in the order of
    // `orderBy` (SQL over the copy's columns; the copy's own order when empty).
    std::optional<std::vector<QVariantList>> rowsOf(const QString &partner, const QStringList &fields,
                                                    const QString &orderBy, QString *error) const;

    // A column copied as the stored field of a table: {that field's definition, alias + "." + field}.
    static std::optional<Column> storedColumn(engine::Database &db, const QString &table, const QString &alias,
                                              const QString &field, QString *error);

private:
    PartnerCopy(engine::Database &db, QString table, QString partnerField)
        : m_db(db), m_table(std::move(table)), m_partnerField(std::move(partnerField))
    {
    }
    engine::Database &m_db;
    QString m_table;
    QString m_partnerField;
};

} // namespace database::rules
