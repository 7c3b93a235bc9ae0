/*
 * Keeps the open database-server connections under whole-number handles and runs statements,
 * transaction steps, settings transfers and single-value look-ups over them. A driver has to be
 * set before anything can connect; getcnt then leaves the handle as text in the environment, and
 * sqlrun, the settings functions and serverLookup find their connection through that text.
 * Transaction steps take their handle from the caller instead. Row sets reach the data session as
 * temporary tables, while a look-up gives back one value shaped like a local field. Time limit,
 * TLS and retry counts are read from the settings at each use.
 */
#include "runtime/sqlaccess.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"
#include "runtime/wording.h"

#include <QDebug>
#include <QRegularExpression>

#include <map>

using namespace Qt::StringLiterals;

namespace runtime {

SqlConnection::~SqlConnection() = default;
SqlDriver::~SqlDriver() = default;

namespace {

// Held as a plain pointer and not deleted here, so the driver must outlive its use; null means no
// connection can be made.
SqlDriver *g_driver = nullptr;
std::function<bool()> g_tabPressed;
// Handles start at 1 and only rise, so 0 can stand for "no connection", -1 for a failed connect,
// and a closed handle is not given to a later connection.
int g_nextHandle = 1;

// The map owns the connections: erasing an entry destroys its object, and pointers handed out by
// sqlConnection end with it.
std::map<int, std::unique_ptr<SqlConnection>> &connections()
{
    static std::map<int, std::unique_ptr<SqlConnection>> open;
    return open;
}

// A three-digit count of the first string; 0 when blank or no number.
int markNumber(int position)
{
    // "030" gives 30; "abc", "000" and "-05" all give 0, which each caller reads as "not set".
    bool ok = false;
    const int n = getmark(position, 3).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Table and column names go into the statement text, where a "?" parameter cannot stand, so
// serverLookup checks them with this first.
bool plainName(const QString &name)
{
    static const QRegularExpression re(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return re.match(name).hasMatch();
}

// A quoted name keeps its case on a server following the SQL standard, hence the lower-casing.
// Quotes inside the name are not doubled, so the name must have passed plainName before.
QString quotedName(const QString &name)
{
    return u'"' + name.toLower() + u'"';
}

// A text key as the local road compares it: trailing blanks do not count.
QVariant boundKey(const QVariant &key)
{
    // Only text is trimmed; numbers, dates and other key types are bound unchanged.
    if (key.metaType() == QMetaType::fromType<QString>())
        return engine::big5::rtrim(key.toString());
    return key;
}

// A C value as the local engine gives it: padded to the field's width, never cut.
QVariant localValue(const QVariant &value, const SqlColumn &column)
{
    // A server NULL, or a look-up without a row, arrives as an invalid value. Text and memo
    // columns turn it into one blank, other types into the engine's empty value for that type.
    if (!value.isValid()) {
        if (column.type == engine::FieldType::Char || column.type == engine::FieldType::Memo)
            return u" "_s;
        engine::FieldDef f{column.name, column.type, column.width, column.decimals};
        return engine::emptyValue(f);
    }
    // With width 5, "AB" comes back with three blanks added, while "ABCDEFG" comes back whole.
    // Widths are counted in Big5 bytes, not characters.
    if (column.type == engine::FieldType::Char && column.width > 0) {
        const QString text = engine::big5::rtrim(value.toString());
        return engine::big5::width(text) >= column.width ? text : engine::big5::pad(text, column.width);
    }
    return value;
}

// The descriptor createdbf takes for a column of a row set: text as wide as its widest value (or its declared
// width), a memo past 254 bytes; numbers with their declared precision and scale, else sized by their values.
QString descriptorFor(const SqlColumn &column, const std::vector<std::vector<QVariant>> &rows, size_t index,
                      const QString &name)
{
    using engine::FieldType;
    switch (column.type) {
    case FieldType::Char: {
        // Starting from at least 1 keeps a column without rows or with empty texts only from
        // getting width 0.
        int width = std::max(column.width, 1);
        for (const auto &row : rows)
            if (row[index].isValid())
                width = std::max(width, int(engine::big5::width(engine::big5::rtrim(row[index].toString()))));
        return width > 254 ? name + u" M"_s : u"%1 C(%2)"_s.arg(name).arg(width);
    }
    case FieldType::Numeric: {
        // The declared width holds the sign and the point: the digits before the point are what is left.
        int digits = column.width > 0 ? column.width - column.decimals - (column.decimals > 0 ? 1 : 0) - 1 : 1;
        // A declared width of 10 with 2 decimals leaves 10 - 2 - 1 - 1 = 6 digits before the
        // point; the width put together below is then 6 + 2 + 1 + 1 = 10 again.
        int decimals = column.decimals;
        for (const auto &row : rows) {
            if (!row[index].isValid())
                continue;
            const QString text = row[index].value<engine::Decimal>().toString();
            const qsizetype point = text.indexOf(u'.');
            QString whole = point < 0 ? text : text.left(point);
            // The sign is taken out of the count because the final width adds one place for it.
            whole.remove(u'-');
            digits = std::max(digits, int(whole.size()));
            // Values may raise the number of decimals only when the server declared no width;
            // otherwise the declared scale stands.
            if (column.width == 0 && point >= 0)
                decimals = std::max(decimals, int(text.size() - point - 1));
        }
        decimals = std::min(decimals, 9);
        // Undeclared values -12.5 and 3 give 2 digits and 1 decimal, so 2 + 1 + 1 + 1 = 5 and the
        // descriptor N(5,1). The total is capped at 20.
        const int width = std::min(digits + decimals + (decimals > 0 ? 1 : 0) + 1, 20);
        return u"%1 N(%2,%3)"_s.arg(name).arg(std::max(width, decimals + 2)).arg(decimals);
    }
    case FieldType::Integer:
        return name + u" I"_s;
    case FieldType::Date:
        return name + u" D"_s;
    case FieldType::DateTime:
        return name + u" T"_s;
    case FieldType::Logical:
        return name + u" L"_s;
    default:
        return name + u" M"_s;
    }
}

// Puts a row set into a temporary table of the session opened under `alias`, replacing a cursor of that name.
bool rowsIntoCursor(engine::DataSession &session, const SqlRows &rows, const QString &alias)
{
    engine::Database &db = session.database();
    // The table name is read before the close, since the cursor is not to be used afterwards. The
    // temporary table is dropped only when no other alias of the session still uses it.
    if (engine::TableCursor *old = session.tableCursor(alias)) {
        const QString table = old->tableName();
        session.close(alias);
        if (db.isTempTable(table) && !session.usesTable(table))
            db.dropTempTable(table);
    } else if (session.isUsed(alias)) {
        session.close(alias);
    }
    QStringList descriptors;
    QStringList names;
    for (size_t i = 0; i < rows.columns.size(); ++i) {
        QString name = rows.columns[i].name.toLower();
        // A second column of the same name is renamed too, as the table needs distinct field
        // names: a "count(*)" in second place becomes exp_2.
        if (!plainName(name) || names.contains(name))
            name = u"exp_%1"_s.arg(i + 1); // a computed column the server names with punctuation
        names << name;
        descriptors << descriptorFor(rows.columns[i], rows.rows, i, name);
    }
    if (descriptors.isEmpty())
        return false;
    const QString file = tempfile(u'F');
    engine::TableCursor *made = createdbf(session, file, descriptors);
    if (!made)
        return false;
    // createdbf leaves the new table open under its file's name, so it is closed there and opened
    // again under the wanted alias. The table name has to be fetched before that close.
    const QString table = made->tableName();
    session.close(tableNameOf(file));
    engine::TableCursor *cursor = session.useTable(table, alias);
    if (!cursor)
        return false;
    for (const auto &row : rows.rows) {
        QVariantList values;
        for (size_t i = 0; i < row.size(); ++i) {
            const engine::FieldDef &f = cursor->fields().at(i);
            // The new table takes no invalid values from here: a NULL is stored as the empty value
            // of its field.
            values << (row[i].isValid() ? row[i] : engine::emptyValue(f));
        }
        QString error;
        if (!cursor->append(values, &error)) {
            qWarning() << "server rows into cursor" << alias << "failed:" << error;
            return false;
        }
    }
    // Appending moves the cursor, so it is set back for the caller to start reading at the first
    // row.
    cursor->first();
    return true;
}

// One transaction step with its retries and messages.
int transactionStep(int handle, const std::function<bool(SqlConnection &)> &step, const QString &noticeZh,
                    const QString &noticeEn, const QString &stopZh, const QString &stopEn)
{
    const int limit = sqlTransactionRetryLimit();
    for (int attempt = 1; attempt <= limit; ++attempt) {
        // The connection is looked up anew at each attempt, because the handle may be closed
        // between two attempts; a missing one counts as a failed attempt.
        SqlConnection *c = sqlConnection(handle);
        if (c && step(*c)) {
            // Only a retry has put up a notice, so a success at the first attempt leaves the
            // message display alone.
            if (attempt > 1)
                if (MessageUi *ui = messageUi())
                    ui->clearNotice();
            return 1;
        }
        if (c)
            qWarning().noquote() << "server transaction step failed:" << c->lastError();
        // The notice carries the number of the coming attempt. With a limit of 20 it shows 2 to
        // 20; the last failure goes straight to the stop message.
        if (attempt < limit)
            msgbox(u"C"_s + libraryText(noticeZh, noticeEn) + QString::number(attempt + 1).rightJustified(5));
    }
    msgbox(libraryText(stopZh, stopEn));
    return -1;
}

// Column names stand in the order of Settings::keys(): key 1 is plain "sysmark", key 2 "sysmark2".
// getsqlmark and savesqlmark rely on an index meaning the same string in both lists.
const QStringList &markColumns()
{
    static const QStringList names = [] {
        QStringList n;
        for (const QChar key : Settings::keys())
            n << (key == u'1' ? u"sysmark"_s : u"sysmark"_s + key);
        return n;
    }();
    return names;
}

} // namespace

void setSqlDriver(SqlDriver *driver)
{
    // The old driver's connections are closed while that driver is still the current one, so none
    // outlives the change.
    sqldisconnectAll();
    g_driver = driver;
}

SqlDriver *sqlDriver()
{
    return g_driver;
}

void setSqlRetryBreak(std::function<bool()> tabPressed)
{
    g_tabPressed = std::move(tabPressed);
}

bool hasSqlRetryBreak()
{
    return bool(g_tabPressed);
}

bool sqlRetryBreakPressed()
{
    return g_tabPressed && g_tabPressed();
}

int sqlTimeoutSeconds()
{
    const int n = markNumber(84);
    return n > 0 ? n : 10;
}

bool sqlRequiresTls()
{
    return getmark(87, 1) == u"1"_s;
}

int sqlLookupRetryLimit()
{
    // Unlike the transaction limit, 0 is passed on as it is: serverLookup takes it as "no limit".
    return markNumber(101);
}

int sqlTransactionRetryLimit()
{
    const int n = markNumber(81);
    return n > 0 ? n : 20;
}

int sqlconnect(const SqlLogin &login)
{
    if (!g_driver) {
        qWarning() << "no database-server driver is installed";
        return -1;
    }
    QString error;
    std::unique_ptr<SqlConnection> c = g_driver->connect(login, &error);
    if (!c) {
        qWarning().noquote() << "database server" << login.server << "/" << login.database << "as" << login.user
                             << "not reached:" << error;
        return -1;
    }
    const int handle = g_nextHandle++;
    connections()[handle] = std::move(c);
    return handle;
}

int getcnt(const QString &server, const QString &database)
{
    SqlLogin login;
    login.server = server.trimmed();
    login.database = database.trimmed();
    login.user = env()._xnowuser.trimmed();
    login.timeoutSeconds = sqlTimeoutSeconds();
    login.requireTls = sqlRequiresTls();
    const int handle = sqlconnect(login);
    // A failed connect is stored as well, as "-1", which currentSqlHandle turns into 0; the
    // earlier connection is then no longer the current one, though it stays open.
    env()._xconnectionid = QString::number(handle);
    return handle;
}

SqlConnection *sqlConnection(int handle)
{
    const auto it = connections().find(handle);
    return it == connections().end() ? nullptr : it->second.get();
}

int currentSqlHandle()
{
    bool ok = false;
    const int handle = env()._xconnectionid.trimmed().toInt(&ok);
    // The text is checked against the open connections too, so a handle left behind by
    // sqldisconnect yields 0.
    return ok && handle > 0 && sqlConnection(handle) ? handle : 0;
}

void sqldisconnect(int handle)
{
    connections().erase(handle);
}

void sqldisconnectAll()
{
    connections().clear();
}

bool sqlrun(engine::DataSession &session, const QString &command, const QString &cursor, const QVariantList &params)
{
    SqlConnection *c = sqlConnection(currentSqlHandle());
    SqlRows rows;
    bool ok = c && c->run(command, params, &rows);
    if (!ok && c)
        qWarning().noquote() << "server statement refused:" << c->lastError();
    // With a cursor name the statement must return a row set, or the run counts as failed; with a
    // blank name any rows are dropped.
    if (ok && !cursor.trimmed().isEmpty())
        ok = rows.hasRowSet && rowsIntoCursor(session, rows, cursor.trimmed());
    if (!ok)
        msgbox(
            libraryText(u"W通道無法建立,請重新進入"_s, u"WConnection can not be established, please re-enter the"_s));
    return ok;
}

int sqlsettrans(int handle, int mode)
{
    // Mode 2 switches to manual transactions, every other mode back to automatic.
    return transactionStep(
        handle, [mode](SqlConnection &c) { return c.setManual(mode == 2); },
        u"通道品質不良,請檢查通道<trans error>.....#"_s,
        u"Connection quality is poor, check the connection<trans error>.....#"_s,
        u"W通道連結不成功(Set Trans. Error),請重存"_s,
        u"WConnection is not successful(Set Trans. Error),please re-save"_s);
}

int sqlsetcomi(int handle)
{
    return transactionStep(
        handle, [](SqlConnection &c) { return c.commit(); }, u"通道品質不良,請檢查通道<commimt error>...#"_s,
        u"Connection quality is poor, check the connection<commimt error>...#"_s,
        u"W存檔通道連結不成功(Set Commit. Error),請重存"_s,
        u"WSave connection is not successful(Set Commit. Error),請重存"_s);
}

int getsqlmark(const QString &program)
{
    SqlConnection *c = sqlConnection(currentSqlHandle());
    SqlRows rows;
    const QString statement = u"SELECT %1 FROM sysinit WHERE prgname = ?"_s.arg(markColumns().join(u", "_s));
    if (!c || !c->run(statement, {program.trimmed()}, &rows) || !rows.hasRowSet) {
        if (c)
            qWarning().noquote() << "server settings not read:" << c->lastError();
        return -1;
    }
    if (rows.rows.empty())
        return -2;
    const std::vector<QVariant> &row = rows.rows.front();
    Settings &settings = Settings::instance();
    const QString keys = Settings::keys();
    for (int i = 0; i < keys.size(); ++i) {
        const QChar key = keys.at(i);
        const QString value = row[size_t(i)].isValid() ? row[size_t(i)].toString() : QString();
        // Blank strings under the other keys go through Settings::normalised instead.
        const bool extra = key >= u'a'; // strings a to j take 500 "0" when the server holds none
        if (extra && value.trimmed().isEmpty())
            settings.setString(key, QString(500, u'0'));
        else
            settings.setString(key, Settings::normalised(key, value, true));
    }
    return 1;
}

int savesqlmark(const QString &program, const QString &stringName)
{
    const qsizetype index = markColumns().indexOf(stringName.trimmed().toLower());
    if (index < 0)
        return -4;
    SqlConnection *c = sqlConnection(currentSqlHandle());
    const QString column = markColumns().at(index);
    const QString value = engine::big5::pad(Settings::instance().string(Settings::keys().at(index)), 500);
    const QString name = program.trimmed();
    SqlRows rows;
    // Past this test the connection is known to exist, so the steps below use it unchecked. The
    // result decides between updating the program's row and inserting one.
    if (!c || !c->run(u"SELECT prgname FROM sysinit WHERE prgname = ?"_s, {name}, &rows) || !rows.hasRowSet) {
        if (c)
            qWarning().noquote() << "server settings row not found:" << c->lastError();
        return -1;
    }
    if (!rows.rows.empty()) {
        if (!c->run(u"UPDATE sysinit SET %1 = ? WHERE prgname = ?"_s.arg(column), {value, name}, &rows)) {
            qWarning().noquote() << "server settings not updated:" << c->lastError();
            return -2;
        }
        return 1;
    }
    if (!c->run(u"INSERT INTO sysinit (prgname, %1) VALUES (?, ?)"_s.arg(column), {name, value}, &rows)) {
        qWarning().noquote() << "server settings not inserted:" << c->lastError();
        return -3;
    }
    return 1;
}

std::optional<QVariant> serverLookup(const QVariantList &keys, const QString &table, const QStringList &keyFields,
                                     const QString &selectList, const QString &resultField)
{
    const int handle = currentSqlHandle();
    // No value at all means there is no server connection to ask, which the caller can tell apart
    // from the blank given for a failed look-up.
    if (!handle)
        return std::nullopt;
    // In SQL a comparison with NULL matches no row, so the answer is blank without asking the
    // server.
    for (const QVariant &k : keys)
        if (!k.isValid())
            return QVariant(u" "_s);
    QStringList columns;
    for (const QString &name : selectList.split(u',', Qt::SkipEmptyParts))
        columns << name.trimmed();
    QStringList names = columns;
    names << table.trimmed() << resultField.trimmed();
    for (const QString &k : keyFields)
        names << k.trimmed();
    for (const QString &name : names)
        if (!plainName(name)) {
            qWarning() << "server look-up: not a plain name:" << name;
            return QVariant(u" "_s);
        }
    QStringList conditions;
    QVariantList params;
    // keyFields must hold a name for each key, in the same order. Key "A1 " on field No of table
    // Cust adds the condition "no" = ? and binds "A1".
    for (int i = 0; i < keys.size(); ++i) {
        conditions << quotedName(keyFields.at(i).trimmed()) + u" = ?"_s;
        params << boundKey(keys.at(i));
    }
    QStringList quoted;
    for (const QString &name : columns)
        quoted << quotedName(name);
    const QString statement = u"SELECT %1 FROM %2 WHERE %3 LIMIT 1"_s.arg(
        quoted.join(u", "_s), quotedName(table.trimmed()), conditions.join(u" AND "_s));
    const QString result = resultField.trimmed().toLower();

    const int limit = sqlLookupRetryLimit();
    sqlRetryBreakPressed(); // a Tab pressed before the look-up stops nothing
    for (int attempt = 1;; ++attempt) {
        SqlConnection *c = sqlConnection(handle);
        SqlRows rows;
        int failure = 0;
        if (!c || !c->run(statement, params, &rows)) {
            // The number shown in the notice tells the cause: 3 no connection or a refused
            // statement, 2 no row set, 1 the result field is not among the returned columns.
            failure = 3;
            if (c)
                qWarning().noquote() << "server look-up refused:" << c->lastError();
        } else if (!rows.hasRowSet) {
            failure = 2;
        } else {
            for (size_t i = 0; i < rows.columns.size(); ++i)
                if (rows.columns[i].name.compare(result, Qt::CaseInsensitive) == 0) {
                    if (attempt > 1)
                        if (MessageUi *ui = messageUi())
                            ui->clearNotice();
                    // A missing row is an answer, not a failure: it ends the loop with the
                    // column's empty value and is not retried.
                    const QVariant value = rows.rows.empty() ? QVariant() : rows.rows.front()[i];
                    return localValue(value, rows.columns[i]);
                }
            failure = 1;
        }
        msgbox(u"C"_s + libraryText(u"遠端存取中.........#%1"_s, u"Remote Access.........#%1"_s).arg(failure));
        if (limit > 0 && attempt >= limit)
            break;
        // With a break function installed, a press ends the loop even below the limit. Without
        // one, a limit of 0 stops after the first attempt, since nothing else would end the loop.
        if (hasSqlRetryBreak() ? sqlRetryBreakPressed() : limit == 0)
            break;
    }
    return QVariant(u" "_s);
}

} // namespace runtime
