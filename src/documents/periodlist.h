#pragma once

#include "documents/printtable.h"
#include "engine/catalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace engine {
class DataSession;
} // namespace engine

// The period lists of the purchasing and the sales side: one member table says what each list selects and how,
// and one run streams the selection from a single ordered query into the work table the layout prints. Nothing in
// this file touches a widget.
namespace documents {

// One condition of a list's selection, on an input of the window. Every typed value is a bound parameter.
struct ListCondition
{
    enum Kind {
        Range,    // sql >= first and sql <= second (codes as stored, dates in calendar order); reversed: nothing
        Contains, // instr(sql, value) > 0, exact and case-sensitive; a blank value selects everything
        Prefix,   // sql begins with the value, compared by substr (never LIKE); a blank value selects everything
        Equals,   // sql = value (a code as stored); a blank value selects everything
    };
    Kind kind = Range;
    QString input; // the input's name in ListInputs
    QString sql;   // the expression over the source (alias l) and its joins, e.g. "l.supno"
    // Prefix: the value as the box holds it, trailing blanks included (a code picked whole matches only itself
    // when `sql` is padded to the code's width); otherwise trailing blanks are dropped, as they are not stored.
    // Its width is compared as a number, since a bound text loses its trailing blanks.
    bool asTyped = false;
};

// A range condition of an input over an expression.
inline ListCondition rangeCondition(const QString &input, const QString &sql)
{
    return {ListCondition::Range, input, sql};
}

// A table joined to the source by a left join: a code its table lacks keeps the row with empty columns; an inner
// join drops the rows it finds nothing for (the lines without a header).
struct ListJoin
{
    QString table; // e.g. "SUP"
    QString alias; // e.g. "s"
    QString on;    // e.g. "s.supno = l.supno"
    bool inner = false;
};

// A column the work table adds after the source's fields: the field `field` of a joined table under `name`, or,
// without a table, a field of its own (`def`) that the run fills (the line amount).
struct ListColumn
{
    QString name;  // the work table's field, e.g. "gunit"
    QString table; // the table whose field definition it takes, e.g. "GOODS"
    QString alias; // that table's alias in the joins
    QString field; // e.g. "unit"
    engine::FieldDef def = {};
};

struct ListMember
{
    QString name;       // the window, e.g. "pdayib"
    QString source;     // the source table (alias l), e.g. "IBITEM"
    QStringList fields; // the source's fields the work table takes, in this order; empty: every field
    std::vector<ListJoin> joins;
    std::vector<ListColumn> columns;
    std::vector<ListCondition> conditions;
    // ORDER BY of the query, one per option (one for all when single); equal keys keep the stored order.
    QStringList orders;
    // One row per distinct value of these expressions (empty: every row): the first of the group in `onePerOrder`
    // (then the stored order), with all its own values; the rows kept come in the list's order.
    QStringList onePer;
    QString onePerOrder;
    // The document key whose last line alone keeps the header's `tax` (empty: every line keeps it).
    QString taxOnLastLine;
    // Under the sales print format "6" (getmark(282,1)) the lines list package quantity and package price:
    // `tradeqty` = `pqty1`, `saleprice` = `saleprice2`, and `lineAmount` their product; otherwise `lineAmount`
    // = `saleprice` × `tradeqty`. Empty `lineAmount`: no line amount and no package format.
    QString lineAmount;
    bool packageFormat = false;
    // The relations the layout reads beside the work table, as "TABLE:key" (the layout file holds them).
    QStringList relations;
    QStringList layouts;     // one per option, in option order (one for all when single)
    QStringList optionNames; // the captions of the options (an order or a layout each); empty: no choice
    QString emptyMessage;    // shown when nothing is selected; empty: the layout is output with no rows
    // Values the layout reads beside the decimals, from the run's rows (the period's totals); none when unset.
    std::function<QVariantMap(const PrintRows &rows)> values = {};
};

// The inputs of one run: each condition's values by input name (two for a range, one otherwise) and the layout
// option (1 for the first).
struct ListInputs
{
    QHash<QString, QVariantList> values;
    int option = 1;
};

// A run's work table, in the session under `alias` (a cursor table), with the layout the option chose; erased by
// the object on every path.
class ListTable
{
public:
    ListTable(engine::DataSession &session, QString alias, QString layout)
        : m_session(session), m_alias(std::move(alias)), m_layout(std::move(layout))
    {
    }
    ~ListTable();
    ListTable(const ListTable &) = delete;
    ListTable &operator=(const ListTable &) = delete;
    const QString &alias() const { return m_alias; }
    const QString &layout() const { return m_layout; }
    qint64 rows() const { return m_rows; }

private:
    friend std::unique_ptr<ListTable> runList(engine::DataSession &, const ListMember &, const ListInputs &, QString *);
    engine::DataSession &m_session;
    QString m_alias;
    QString m_layout;
    qint64 m_rows = 0;
};

// The work table's fields: the source's fields (every one, or the member's `fields`), then the member's columns.
std::optional<engine::TableDef> listTableDef(engine::DataSession &session, const ListMember &member, QString *error);

// One run of a member: the rows of the source that meet every condition, with their joined columns, inserted into
// the work table by one INSERT … SELECT … ORDER BY (nothing copied before it is filtered); then the header tax on
// the last line and the line amount. nullptr with error when a table cannot be read or made.
std::unique_ptr<ListTable> runList(engine::DataSession &session, const ListMember &member, const ListInputs &inputs,
                                   QString *error);

// A row of a streamed list: the cells of listTableDef's fields but the run's own columns (`def()`), each read
// from the query when asked for.
class ListRow
{
public:
    ListRow(const engine::TableDef &def, sqlite3_stmt *statement) : m_def(def), m_statement(statement) {}
    const engine::TableDef &def() const { return m_def; }
    QVariant at(int column) const;
    QVariant at(const QString &field) const { return at(m_def.fieldIndex(field)); }
    QVariantList all() const; // every cell

private:
    const engine::TableDef &m_def;
    sqlite3_stmt *m_statement;
};

// The rows the member's run would put into its work table, handed one by one in the list's order from the same
// single ordered query, without a table: for runs that total the lines as they come. `each` returns false to
// stop. False with error when a table cannot be read.
bool streamList(engine::DataSession &session, const ListMember &member, const ListInputs &inputs,
                const std::function<bool(const ListRow &)> &each, QString *error);

// The rows of a run's work table in their order, with its fields (for the window's readers).
std::optional<PrintRows> listRows(engine::DataSession &session, const ListMember &member, const ListTable &table,
                                  QString *error);

// The member of a name (without regard to case) among `members`; nullptr when none.
const ListMember *findListMember(const std::vector<ListMember> &members, const QString &name);

} // namespace documents
