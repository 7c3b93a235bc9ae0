#pragma once

#include "database/rules/balances.h"
#include "documents/printtable.h"
#include "engine/database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

// What the supplier statements and the payables summary read and build, without widgets: the statement of one
// supplier at a time over one reading of the run's tables, and the summary's rows.
namespace payables {

// The statement by line (`psupde`) or by document (`psupde3`).
enum class StatementKind { Lines, Documents };

// The inputs of a run: the supplier range and the billing month as typed.
struct StatementInputs
{
    QString from;
    QString to;
    QString month;
};

// One supplier's statement: the work table's rows and the values the layout reads beside it.
struct SupplierStatement
{
    QString supno;
    documents::PrintRows rows;
    QVariantMap values;
};

// A run's reading of the statements: the suppliers' details, headers and (by line) the month's lines, each table
// read once for the whole range; then each supplier's statement is built from those copies.
class SupplierStatements
{
public:
    static std::unique_ptr<SupplierStatements> read(engine::Database &db, StatementKind kind,
                                                    const StatementInputs &inputs, QString *error);
    // The suppliers that are taken, in code order: by line every supplier of SUP in the range, by document every
    // supplier code of a purchase in the range (on file in SUP or not).
    const QStringList &suppliers() const { return m_suppliers; }
    // The supplier's statement; by document no rows means no statement.
    std::optional<SupplierStatement> statement(const QString &supno, QString *error) const;

private:
    SupplierStatements(engine::Database &db) : m_db(db) {}
    std::optional<documents::PrintRows> lineRows(const QString &supno, QString *error) const;
    std::optional<documents::PrintRows>
    documentRows(const QString &supno, const database::rules::PartnerDocuments &docs, QString *error) const;

    engine::Database &m_db;
    StatementKind m_kind = StatementKind::Lines;
    QString m_month;
    int m_amountDecimals = 0;
    engine::TableDef m_def; // the work table's fields
    QStringList m_suppliers;
    QHash<QString, QStringList> m_details; // supname, tel1, fax1, addresss by code
    std::unique_ptr<database::rules::BalanceReader> m_balances;
    std::unique_ptr<database::rules::PartnerCopy> m_purchaseLines;
    std::unique_ptr<database::rules::PartnerCopy> m_returnLines;
};

// The payables summary's work table: one row per supplier of the range with a balance other than 0, in code order
// (supno, punpay, nowamo, nowback, nowpay, nextamo, nextback, nextpay, nowunpay, subtot; N(14,3)).
std::optional<documents::PrintRows> payablesSummary(engine::Database &db, const StatementInputs &inputs,
                                                    QString *error);

} // namespace payables
