/*
 * Reads and writes the chart of accounts in ITEMS for the windows that edit it. A save cleans the
 * edited rows and looks for repeated codes in memory, then checks them against the other accounts
 * and writes them in one transaction. Adding a single account tests and writes under the same kind
 * of transaction. Both let the transaction end before an outcome message waits for the user, so no
 * lock is held meanwhile.
 */
#include "ledger/chart.h"

#include "database/rules/ledger.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/msgbox.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace ledger {

namespace {

QString itemsTable(engine::Database &db)
{
    return engine::Database::schemaFor(db.databaseOf(u"ITEMS"_s)) + u".ITEMS"_s;
}

QVariant amount(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The code is left out on purpose: a row already on file keeps its own, and those who append a row
// add `itemno` themselves.
QVariantMap maintainedFields(const AccountRow &row)
{
    return {{u"itemname"_s, row.itemname},
            {u"short"_s, row.sign},
            {u"kindno"_s, row.kindno},
            {u"remaina"_s, amount(row.remaina)},
            {u"remainb"_s, amount(row.remainb)}};
}

} // namespace

Decimal getitemsv(engine::DataSession &session, const QString &alias, const QString &field)
{
    Decimal sum;
    engine::Cursor *c = session.cursor(alias);
    // A field the cursor lacks also gives 0, and the cursor then stays where it was.
    if (!c || c->fieldIndex(field) < 0)
        return sum;
    for (bool more = c->first(); more; more = c->next())
        sum += c->number(field);
    c->first();
    return sum;
}

// Both tests must hold, so a range whose end sorts before its start contains nothing; a filled
// start with a blank end is such a range.
bool AccountRange::contains(const QString &code) const
{
    return engine::big5::compare(code, from) >= 0 && engine::big5::compare(code, to) <= 0;
}

std::optional<AccountRange> readAccountRange(const QString &answer, bool *bothBlank)
{
    if (bothBlank)
        *bothBlank = false;
    if (answer.startsWith(u"NOSHOW"_s))
        return std::nullopt;
    // "1101", four blanks and "1199" give 1101 to 1199. An answer of eight characters or fewer
    // simply leaves the end code blank.
    AccountRange r{engine::big5::rtrim(answer.left(8)).trimmed(), engine::big5::rtrim(answer.mid(8, 8)).trimmed()};
    if (r.from.isEmpty() && r.to.isEmpty()) {
        if (bothBlank)
            *bothBlank = true;
        return std::nullopt;
    }
    return r;
}

namespace {

// What the save does under its write lock: reads the range and the accounts outside it, checks the codes against
// those outside and the balance, and writes. Shows the progress notices; messages that wait are the caller's.
ChartSaveResult writeChart(engine::Database &db, const AccountRange &range, const std::vector<AccountRow> &rows,
                           const std::vector<const AccountRow *> &byCode)
{
    // The outcome starts as Failed, so each early return below reports a failure unless it sets
    // another outcome first.
    ChartSaveResult result;
    // Opened before the accounts are read, so those outside the range cannot change between the
    // checks and the write.
    engine::Transaction t(db, {u"GA"_s});
    if (!t.ok()) {
        result.error = t.error();
        return result;
    }
    engine::DataSession session(db, u"chartsave"_s);
    engine::TableCursor *items = session.useTable(u"ITEMS"_s, {}, &result.error);
    if (!items)
        return result;
    QHash<QString, qint64> inRange; // code → row
    QSet<QString> outside;
    Decimal debit, credit;
    items->scan([&](const engine::TableCursor &c) {
        const QString code = c.text(u"itemno"_s);
        if (range.contains(code)) {
            inRange.insert(code, c.recno());
        } else {
            // The whole chart has to balance, not the range alone. If the accounts outside hold
            // 500 debit and 300 credit, the edited rows must bring 200 more credit than debit.
            outside.insert(code);
            debit += c.number(u"remaina"_s);
            credit += c.number(u"remainb"_s);
        }
        return true;
    });
    // A code that an account outside the range holds would be written over that account and counted twice.
    for (const AccountRow *r : byCode)
        if (outside.contains(r->itemno)) {
            result.outcome = ChartSave::Duplicate;
            result.code = r->itemno;
            return result;
        }
    runtime::msgbox(u"C科目重複檢查-OK-餘額借貸檢查--->科目資料回存中!"_s);
    for (const AccountRow &r : rows) {
        debit += r.remaina;
        credit += r.remainb;
    }
    if (debit != credit) {
        result.outcome = ChartSave::Unbalanced;
        return result;
    }
    runtime::msgbox(u"C科目重複檢查-ok-餘額借貸檢查-ok-科目資料回存中!"_s);
    for (const AccountRow &r : rows) {
        // Accounts are matched by code alone. If 1101 is retyped as 1102, no row on file matches,
        // so 1102 is appended; 1101 stays in `inRange` and is deleted below.
        const auto it = inRange.find(r.itemno);
        bool ok;
        if (it != inRange.end()) {
            ok = items->go(it.value()) && items->replace(maintainedFields(r), &result.error);
            // Taken out because whatever remains in `inRange` after this loop is deleted.
            inRange.erase(it);
        } else {
            QVariantMap fields = maintainedFields(r);
            fields.insert(u"itemno"_s, r.itemno);
            ok = items->appendBlank(&result.error) && items->replace(fields, &result.error);
        }
        if (!ok)
            return result;
    }
    // The accounts of the range that no row holds any more were deleted from the list.
    for (auto it = inRange.cbegin(); it != inRange.cend(); ++it)
        if (!items->go(it.value()) || !items->deleteRow(&result.error))
            return result;
    if (!t.commit()) {
        result.error = t.error();
        return result;
    }
    result.outcome = ChartSave::Saved;
    return result;
}

} // namespace

ChartSaveResult saveChart(engine::Database &db, const AccountRange &range, std::vector<AccountRow> rows)
{
    runtime::msgbox(u"C科目重複檢查--->餘額借貸檢查--->科目資料回存中!"_s);
    // Rows left without a code are no accounts; the balances count at their stored two decimals.
    std::erase_if(rows, [](const AccountRow &r) { return engine::big5::rtrim(r.itemno).trimmed().isEmpty(); });
    // Rounding comes before the balance check so that the amounts checked are those stored: three
    // debits of 33.333 count as 99.99, not 99.999.
    for (AccountRow &r : rows) {
        r.itemno = engine::big5::rtrim(r.itemno);
        r.remaina = r.remaina.round(database::rules::kStoredAmountDecimals);
        r.remainb = r.remainb.round(database::rules::kStoredAmountDecimals);
    }
    // These pointers reach into `rows`, which must not grow, shrink or be reordered from here on.
    std::vector<const AccountRow *> byCode;
    for (const AccountRow &r : rows)
        byCode.push_back(&r);
    // Sorting brings equal codes together, so comparing neighbours finds any repeat while `rows`
    // keeps its own order for the write.
    std::stable_sort(byCode.begin(), byCode.end(), [](const AccountRow *a, const AccountRow *b) {
        return engine::big5::compare(a->itemno, b->itemno) < 0;
    });
    ChartSaveResult result;
    for (size_t i = 1; i < byCode.size() && result.code.isNull(); ++i)
        if (engine::big5::equal(byCode[i - 1]->itemno, byCode[i]->itemno)) {
            result.outcome = ChartSave::Duplicate;
            result.code = byCode[i]->itemno;
        }
    // A null `code` means no repeat was found. Blank codes were dropped above, so a repeated code
    // is never null.
    if (result.code.isNull())
        result = writeChart(db, range, rows, byCode);
    // The transaction is over (a refusal rolled it back) before a message waits for the user; the progress notice
    // goes with the save.
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    switch (result.outcome) {
    case ChartSave::Duplicate:
        runtime::msgbox(u"S科目代號["_s + result.code + u"]重覆,請修正!!"_s);
        break;
    case ChartSave::Unbalanced:
        runtime::msgbox(u"W期初餘額借貸不平衡,無法存檔,請修正!!"_s);
        break;
    case ChartSave::Failed:
        // The cause goes to the log and into the result; the user sees only the general message.
        qInfo().noquote() << "chart save failed:" << result.error;
        runtime::msgbox(u"S存檔不成功,請重存!"_s);
        break;
    case ChartSave::Saved:
        break;
    }
    return result;
}

// For "11" both 1101 and 1123 count. An empty prefix compares '' with '' and so counts every
// account; a query that yields no value counts as 0.
qint64 countAccountsBeginning(engine::Database &db, const QString &prefix)
{
    return db
        .scalar(u"SELECT count(*) FROM %1 WHERE substr(itemno, 1, ?) = ?"_s.arg(itemsTable(db)),
                {qint64(prefix.size()), prefix})
        .toLongLong();
}

AddAccount addAccount(engine::Database &db, const AccountRow &row)
{
    const QString code = engine::big5::rtrim(row.itemno);
    if (code.trimmed().isEmpty()) {
        runtime::msgbox(u"S科目代號空白,無法新增,請修正!"_s);
        return AddAccount::Blank;
    }
    AddAccount outcome = AddAccount::Failed;
    QString error;
    {
        engine::Transaction t(db, {u"GA"_s});
        engine::DataSession session(db, u"additems"_s);
        engine::TableCursor *items = t.ok() ? session.useTable(u"ITEMS"_s, {}, &error) : nullptr;
        if (!t.ok())
            error = t.error();
        if (items) {
            // Tested under the write lock, so two workstations adding one code cannot both store it.
            const QVariant found =
                db.scalar(u"SELECT 1 FROM %1 WHERE itemno = ? LIMIT 1"_s.arg(itemsTable(db)), {code}, &error);
            // An invalid value alone does not prove the code is free, as a failed query gives one
            // too; hence the test of `error` before writing.
            if (found.isValid()) {
                outcome = AddAccount::Exists;
            } else if (error.isEmpty()) {
                AccountRow fresh = row;
                // Opening balances passed in are dropped: a new account with an amount would put
                // the chart out of balance.
                fresh.remaina = Decimal();
                fresh.remainb = Decimal();
                QVariantMap fields = maintainedFields(fresh);
                fields.insert(u"itemno"_s, code);
                // The commit runs only after both writes succeed. If `error` is still empty here,
                // the commit itself failed and its text is fetched from the transaction.
                if (items->appendBlank(&error) && items->replace(fields, &error) && t.commit())
                    outcome = AddAccount::Added;
                else if (error.isEmpty())
                    error = t.error();
            }
        }
    }
    if (outcome == AddAccount::Exists)
        runtime::msgbox(u"S此科目代號已存在無法新增,請修正!"_s);
    else if (outcome == AddAccount::Failed) {
        qInfo().noquote() << "account not added:" << error;
        runtime::msgbox(u"S存檔不成功,請重存!"_s);
    }
    return outcome;
}

} // namespace ledger
