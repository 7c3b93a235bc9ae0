#include "ledger/ledgerclose.h"

#include "database/rules/ledger.h"
#include "database/rules/tablerows.h"
#include "engine/database.h"
#include "maintenance/core/datamaint.h"
#include "maintenance/core/exclusiverun.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <map>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using database::rules::LedgerRole;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace ledger {

namespace {

const QString kGA = u"GA"_s;

bool periodicInventory()
{
    return runtime::getNmark(u'3', 241, 1) == u"1"_s;
}

// Codes from "4" on; an empty code (a memo line) is neither real nor nominal.
bool isNominal(const QString &code)
{
    return !code.isEmpty() && !database::rules::isRealAccount(code);
}

// The closed period's year as HITEMS files it: the era year in four digits under the era date format.
QString itemYear(const QDate &end)
{
    if (runtime::getmark(31, 1) == u"0"_s)
        return QString::number(end.year() - runtime::EraYearOffset).rightJustified(4, u'0');
    return QString::number(end.year());
}

// An opening balance from a debit-minus-credit amount: debit when zero or more, otherwise credit.
std::vector<detail::FieldValue> balanceValues(const Decimal &balance)
{
    const Decimal zero;
    return {{u"remaina"_s, QVariant::fromValue(balance.isNegative() ? zero : balance)},
            {u"remainb"_s, QVariant::fromValue(balance.isNegative() ? -balance : zero)}};
}

// The first row of each code of the chart, as a seek on `itemsn` finds it.
struct Account
{
    qint64 recno = 0;
    Decimal debit, credit;
    Decimal balance() const { return debit - credit; }
};

// What the closing reads, under the transaction that writes it.
struct Plan
{
    QDate start, end;
    bool periodic = false;
    ClosingStock stock;
    std::map<QString, Account> chart;      // first row per code
    std::vector<qint64> nominalRows;       // every chart row of a nominal account
    std::map<QString, Decimal> realTotals; // debit minus credit of the period's lines, real accounts
    Decimal profit;                        // N: debit on the current profit when positive
    bool nominalLines = false;
};

ClosingResult finish(ClosingOutcome outcome, const QStringList &messages, const QString &backup = {})
{
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    for (const QString &m : messages)
        runtime::msgbox(m);
    return {outcome, messages, backup};
}

// The refusals of the OK, read from the data as it stands; empty when the closing may go on. `plan` gets the
// period and, under periodic inventory, its stock values.
QStringList refusals(engine::Database &db, const QDate &end, Plan &plan)
{
    const ClosingPeriod period = closingPeriod(db);
    plan.start = period.start;
    plan.end = end;
    plan.periodic = periodicInventory();
    if (!period.start.isValid())
        return {u"S傳票無資料,無法進行結轉開帳"_s};
    if (!end.isValid())
        return {u"S請輸入結轉截止日期"_s};
    if (end < period.start)
        return {u"S結轉截止日期不可早於起始日期"_s};
    if (end.year() != period.start.year())
        return {u"S不可跨年度結轉，請先結轉上一年度"_s};
    if (!plan.periodic)
        return {};
    if (end > period.latest)
        return {u"S結轉截止日期晚於最後傳票日期,無法進行結轉開帳"_s};
    plan.stock = closingStock(db, period.start, end);
    return plan.stock.messages;
}

// Steps that read: the chart and the period's nets per account, into the plan.
bool readPlan(engine::Database &db, Plan &plan, QString *error)
{
    const auto rows = detail::selectRows(db, u"ITEMS"_s, {u"recno"_s, u"itemno"_s, u"remaina"_s, u"remainb"_s},
                                         u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return false;
    for (const QVariantList &r : *rows) {
        const QString code = detail::trimmed(r.at(1));
        plan.chart.try_emplace(code, Account{r.at(0).toLongLong(), detail::number(r.at(2)), detail::number(r.at(3))});
        if (isNominal(code))
            plan.nominalRows.push_back(r.at(0).toLongLong());
    }

    // Each column summed alone, exactly, on its stored scale.
    engine::Statement st =
        db.prepare(u"SELECT itemno, SUM(pricea), SUM(priceb) FROM ACITEM WHERE accdate <= ? GROUP BY itemno"_s, error);
    if (!st)
        return false;
    st.bindAll({plan.end});
    const int scale = database::rules::kStoredAmountDecimals;
    const QString openingStock = database::rules::defaultAccount(LedgerRole::OpeningInventory);
    const QString closingStock = database::rules::defaultAccount(LedgerRole::ClosingInventory);
    while (st.step()) {
        const QString code =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))).trimmed();
        const Decimal net =
            Decimal(sqlite3_column_int64(st.get(), 1), scale) - Decimal(sqlite3_column_int64(st.get(), 2), scale);
        if (database::rules::isRealAccount(code)) {
            plan.realTotals[code] += net;
        } else if (isNominal(code)) {
            plan.nominalLines = true;
            // Under periodic inventory the counted stock stands for the lines of these two accounts.
            if (!plan.periodic || (code != openingStock && code != closingStock))
                plan.profit += net;
        }
    }
    if (!st.ok())
        return detail::fail(error, st.error());
    if (plan.periodic)
        plan.profit += plan.stock.opening - plan.stock.closing;
    // The closing line: debit N on the current profit (a loss), or credit −N (a profit).
    plan.realTotals[database::rules::defaultAccount(LedgerRole::CurrentProfit)] += plan.profit;
    return true;
}

// An account the chart lacks: the two profit accounts by their role's name and class, any other "** Unknown **".
bool addAccount(engine::Database &db, const QString &code, Plan &plan, QString *error)
{
    const QString current = database::rules::defaultAccount(LedgerRole::CurrentProfit);
    const QString prior = database::rules::defaultAccount(LedgerRole::PriorProfit);
    std::vector<detail::FieldValue> values{{u"itemno"_s, code}};
    if (code == current || code == prior) {
        const bool ownClass = runtime::getNmark(u'3', 300, 1) == u"1"_s;
        values.push_back({u"itemname"_s, code == current ? u"本期損益"_s : u"上期損益"_s});
        values.push_back({u"kindno"_s, ownClass ? database::rules::proposedClass(code) : u"32"_s});
    } else {
        values.push_back({u"itemname"_s, u"** Unknown **"_s});
    }
    if (!detail::appendRow(db, u"ITEMS"_s, values, error))
        return false;
    const qint64 recno = db.scalar(u"SELECT last_insert_rowid()"_s).toLongLong();
    plan.chart[code] = Account{recno, {}, {}};
    return true;
}

Account &accountOf(engine::Database &db, const QString &code, Plan &plan, bool *ok, QString *error)
{
    if (!plan.chart.contains(code))
        *ok = *ok && addAccount(db, code, plan, error);
    return plan.chart[code];
}

bool setBalance(engine::Database &db, Account &account, const Decimal &balance, QString *error)
{
    const std::vector<detail::FieldValue> values = balanceValues(balance);
    if (!detail::setRow(db, u"ITEMS"_s, account.recno, values, error))
        return false;
    account.debit = values[0].value.value<Decimal>();
    account.credit = values[1].value.value<Decimal>();
    return true;
}

bool appendCopy(engine::Database &db, const QString &target, const QString &source, const QString &where,
                const QVariantList &params, QString *error)
{
    return db.appendFrom(target, source, where, params, error).has_value();
}

// Every change, in the order the closing makes them, inside the caller's transaction.
bool writeClosing(engine::Database &db, Plan &plan, QString *error)
{
    const QVariantList upToEnd{plan.end};
    // The chart as the period started, filed under its year (HITEMS holds ITEMS' fields as they are, after it).
    QStringList fields;
    for (const engine::FieldDef &f : db.table(u"ITEMS"_s)->fields)
        fields << f.name;
    if (!db.exec(
            u"INSERT INTO HITEMS (itemyear, %1) SELECT ?, %1 FROM ITEMS ORDER BY recno"_s.arg(fields.join(u", "_s)),
            {itemYear(plan.end)}, error))
        return false;

    // Real accounts: their opening plus the period's lines and the closing line.
    bool ok = true;
    for (const auto &[code, total] : plan.realTotals) {
        Account &a = accountOf(db, code, plan, &ok, error);
        if (!ok || !setBalance(db, a, a.balance() + total, error))
            return false;
    }
    // The current profit into the prior profit.
    Account &current = accountOf(db, database::rules::defaultAccount(LedgerRole::CurrentProfit), plan, &ok, error);
    Account &prior = accountOf(db, database::rules::defaultAccount(LedgerRole::PriorProfit), plan, &ok, error);
    if (!ok || !setBalance(db, prior, prior.balance() + current.balance(), error) ||
        !setBalance(db, current, Decimal(), error))
        return false;
    // Nominal accounts open at 0.
    if (!plan.nominalRows.empty()) {
        QByteArray recnos = "[";
        for (const qint64 recno : plan.nominalRows)
            recnos += QByteArray::number(recno) + ',';
        recnos.back() = ']';
        if (!db.exec(u"UPDATE ITEMS SET remaina = 0, remainb = 0 WHERE recno IN (SELECT value FROM json_each(?))"_s,
                     {QString::fromLatin1(recnos)}, error))
            return false;
    }
    if (plan.periodic) {
        const auto inventory = plan.chart.find(database::rules::defaultAccount(LedgerRole::Inventory));
        if (inventory != plan.chart.end() && !setBalance(db, inventory->second, plan.stock.closing, error))
            return false;
    }

    // The period's vouchers into history, then out of the open period; its cash vouchers go without a copy.
    const QString dated = u"accdate <= ?"_s;
    if (!appendCopy(db, u"HACC"_s, u"ACC"_s, dated, upToEnd, error) ||
        !appendCopy(db, u"HACITEM"_s, u"ACITEM"_s, dated, upToEnd, error))
        return false;
    static const QStringList periodTables{u"ACITEM"_s, u"ACC"_s, u"CASHACC"_s, u"CACITEM"_s};
    for (const QString &table : periodTables)
        if (!db.exec(u"DELETE FROM %1 WHERE accdate <= ?"_s.arg(table), upToEnd, error))
            return false;

    // The counted stock: its rows up to the end into history, the closing value kept as the next period's first.
    if (!plan.periodic)
        return true;
    const std::vector<detail::FieldValue> kept{{u"datadate"_s, plan.end.addDays(-1)},
                                               {u"stvalue"_s, QVariant::fromValue(plan.stock.closing)}};
    return appendCopy(db, u"HTOTST"_s, u"TOTST"_s, u"datadate <= ?"_s, upToEnd, error) &&
           db.exec(u"DELETE FROM TOTST WHERE datadate <= ?"_s, upToEnd, error) &&
           detail::appendRow(db, u"TOTST"_s, kept, error);
}

} // namespace

ClosingPeriod closingPeriod(engine::Database &db)
{
    ClosingPeriod p;
    // The date tag's ends: the empty date, which sorts first, is passed over.
    const QString dated = u" FROM ACITEM WHERE accdate <> ''"_s;
    p.start = QDate::fromString(db.scalar(u"SELECT MIN(accdate)"_s + dated).toString(), Qt::ISODate);
    p.latest = QDate::fromString(db.scalar(u"SELECT MAX(accdate)"_s + dated).toString(), Qt::ISODate);
    return p;
}

ClosingStock closingStock(engine::Database &db, const QDate &start, const QDate &end)
{
    ClosingStock s;
    if (db.scalar(u"SELECT COUNT(*) FROM TOTST"_s).toLongLong() == 0) {
        s.messages << u"S檔內無存貨總值資料"_s;
        return s;
    }
    auto valueOn = [&](const QDate &date, Decimal *value, bool *found) {
        QString error;
        const auto rows = detail::selectRows(db, u"TOTST"_s, {u"stvalue"_s},
                                             u"WHERE datadate = ? ORDER BY recno LIMIT 1"_s, {date}, &error);
        *found = rows && !rows->empty();
        if (*found)
            *value = detail::number(rows->front().at(0));
        else
            s.messages << u"S"_s + runtime::dtoc(date) + u"未建立存貨總值,無法進行結轉開帳"_s;
    };
    valueOn(start.addDays(-1), &s.opening, &s.openingFound);
    valueOn(end, &s.closing, &s.closingFound);
    return s;
}

ClosingResult closePeriod(engine::Database &db, const QDate &end, const QString &programFolder)
{
    Plan plan;
    if (QStringList refused = refusals(db, end, plan); !refused.isEmpty())
        return finish(ClosingOutcome::Refused, refused);

    // The hold first, then the presence test: a program that starts after the test sees the hold and ends.
    maintenance::FolderHold hold(db);
    runtime::msgbox(u"C資料庫離線檢查中,請稍後!"_s);
    if (!hold.held() || db.othersPresent(kGA))
        return finish(ClosingOutcome::InUse, {maintenance::busyMessage(kGA)});

    runtime::msgbox(u"C資料備份中......,請稍後!"_s);
    QString error;
    const QString backup = maintenance::backUpDataFolder(db, programFolder, &error);
    if (backup.isEmpty())
        return finish(ClosingOutcome::BackupFailed, {u"W資料備份失敗,資料未變更:"_s + error});

    runtime::msgbox(u"C期末結轉開帳處理中......,請稍後!"_s);
    engine::Transaction t(db, {kGA});
    bool ok = t.ok();
    if (!ok)
        error = t.error();
    // Under the write lock the checks hold again on the rows the closing reads.
    Plan locked;
    if (ok) {
        if (QStringList refused = refusals(db, end, locked); !refused.isEmpty())
            return finish(ClosingOutcome::Refused, refused, backup);
    }
    ok = ok && readPlan(db, locked, &error) && writeClosing(db, locked, &error);
    if (ok && !t.commit()) {
        ok = false;
        error = t.error();
    }
    if (!ok) {
        qWarning("closing: %s", qPrintable(error));
        return finish(ClosingOutcome::Failed, {u"W結轉開帳不成功,資料未變更:"_s + error}, backup);
    }
    return finish(ClosingOutcome::Done, {u"S結轉開帳作業完成,請重新進入系統"_s}, backup);
}

} // namespace ledger
