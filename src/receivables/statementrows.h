#pragma once

#include "database/rules/balances.h"
#include "database/rules/rounding.h"
#include "documents/printtable.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace engine {
class Database;
}

// The customer statements' work tables and figures, one customer at a time, without widgets: what the three
// statement windows hand to the report output for each customer.
namespace receivables {

enum class StatementKind {
    Lines,     // `pctmde`: the sales and return lines of a billing month
    Documents, // `pctmde3`: the sales and return documents of a billing month
    Period,    // `pctmded`: lines ("明細表") or documents ("總表") of a range of document dates
};

// What one run of a statement window reads from its boxes and the settings.
struct StatementOptions
{
    StatementKind kind = StatementKind::Lines;
    QString monthsec;            // the billing month (Lines, Documents)
    QDate dateFrom, dateTo;      // the period (Period)
    bool linesFormat = true;     // Period: "明細表" (lines) or "總表" (documents)
    QString ctmFrom, ctmTo;      // the customer range as typed
    bool settledShown = true;    // getmark(273,1) other than "0"
    bool noPreviousDebt = false; // the window's pnoshowpdebt (Lines, Documents)
    bool packageFormat = false;  // the sales print format of the package-unit sales window
    int mode = 1;                // the output mode: data export (6), and for Period the file report (3), keep each
                                 // document's header amounts on its last line only
    database::rules::Decimals decimals;

    // From the settings: the decimals, 273 and the package format.
    static StatementOptions fromSettings(StatementKind kind);
};

// The layout a statement prints with (`linesFormat` for the period statement's format).
QString statementLayout(StatementKind kind, bool linesFormat = true);

// One customer's statement: the work table (rows in their order, possibly none) and the values of the layout.
struct Statement
{
    QString ctmno;
    documents::PrintRows rows;
    QVariantMap values;
};

// A statement run: the customers of the range that have a sale, and each one's statement. Every table the run
// reads is read once, when the run begins, into copies of the run (PartnerCopy) indexed by customer, erased when
// the run object goes.
class StatementRun
{
public:
    static std::unique_ptr<StatementRun> read(engine::Database &db, const StatementOptions &options, QString *error);
    ~StatementRun();
    StatementRun(const StatementRun &) = delete;
    StatementRun &operator=(const StatementRun &) = delete;

    // The customers with a sale in the range, in code order.
    const QStringList &customers() const { return m_customers; }
    // The customer's statement; its rows are empty when it has nothing to show.
    std::optional<Statement> statement(const QString &ctmno, QString *error) const;

private:
    explicit StatementRun(engine::Database &db, const StatementOptions &options);
    struct Copies;
    engine::Database &m_db;
    StatementOptions m_options;
    QStringList m_customers;
    QHash<QString, QVariantList> m_ctm; // the customer details by code
    std::unique_ptr<Copies> m_copies;
};

} // namespace receivables
