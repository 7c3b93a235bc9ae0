// The sales posting run without its window on a month of 20,000 sales of 500 customers (every customer with its
// posting accounts, sales spread over the 31 days of March), voucher numbers by day (format "3", sales dated by
// their own day in kind 1), the template of three lines debiting the total to the customer's account:
// - salesPostingRun/kind:1 and /kind:3: load, every sale ticked, generate, save, until the vouchers are stored (kind 1:
//   20,000 vouchers of 3 lines; kind 3: 500 vouchers); counters load_ms, generate_ms, save_ms. Beside it the same
//   posting by hand on the SQLite C API (floor_ms): the month's unposted sales read, the numbers drawn per day and
//   the transfer, its documents and lines, the vouchers and their lines inserted and every sale stamped, in one
//   transaction; the vouchers, lines and debits of both compared.
// - voucherNumbers/block:0 and /block:1: the 20,000 voucher numbers of the month's days taken one take each (each
//   under its own hold of the SEQNO lock and its own committed write) or as one block take per day.
// Every iteration starts from the sales unposted and the ledger, the transfers and the counters empty (untimed).

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "posting/postingrun.h"
#include "runtime/numbering.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <sqlite3.h>

#include <chrono>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Times the product's sales posting run against a hand-written SQLite posting of the same month,
// and the drawing of voucher numbers one by one against whole-day blocks. Both benchmarks share
// one store, built on the first call of fixture() and kept for the process, so each pass begins
// with reset(), which undoes what the pass before it wrote. salesPostingRun() reads the result of
// the product's run with stored(), resets, lets ByHand post the same sales and compares the two
// results. Amounts travel through ByHand in hundredths and are scaled only where a table stores
// another number of decimals. A failed step or a mismatch goes to bench::die.
constexpr int kCustomers = 500;
constexpr int kSales = 20'000;
constexpr const char *kWho = "bench_postingrun";
// The transfer date is the last day of the range; in kind 3 it becomes the date of every voucher,
// so all 500 numbers are drawn from that one day.
const QDate kFrom{2025, 3, 1}, kTo{2025, 3, 31}, kTransfer{2025, 3, 31};

QString customerCode(int i)
{
    return u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
}

struct Fixture : bench::WindowFixture
{
};

Fixture &fixture()
{
    static Fixture f;
    // An opened database marks the fixture as built; later calls return here and find the store as
    // the last benchmark left it.
    if (f.db)
        return f;
    f.openStore(kWho);
    QString error;
    if (!database::createMissingDatabases(*f.db, {}, &error))
        bench::die(kWho, error);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"SG"_s});
    // Columns are looked up by field name, so the rows below do not depend on the order of fields
    // in the table definitions.
    const auto at = [&](const QString &table, const QString &field) { return bench::fieldAt(kWho, s, table, field); };
    const int cNo = at(u"CTM"_s, u"ctmno"_s), cName = at(u"CTM"_s, u"ctmname"_s);
    bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [&](QVariantList &row, int i) {
        row[cNo] = customerCode(i);
        row[cName] = u"客戶名稱%1"_s.arg(i);
    });
    const int aNo = at(u"CTMITEM"_s, u"ctmno"_s), aItem = at(u"CTMITEM"_s, u"itemno1"_s);
    bench::fillTable(kWho, s, u"CTMITEM"_s, kCustomers, [&](QVariantList &row, int i) {
        row[aNo] = customerCode(i);
        // With 500 customers the remainder never wraps: C00007 gets 1143-007 and the last customer
        // 1143-499, so each customer has an account of its own.
        row[aItem] = u"1143-%1"_s.arg(i % 1000, 3, 10, QChar(u'0'));
    });
    const int mCode = at(u"MODELI"_s, u"modelno"_s), mLine = at(u"MODELI"_s, u"line_no"_s),
              mItem = at(u"MODELI"_s, u"itemno"_s), mDebit = at(u"MODELI"_s, u"dbno1"_s),
              mCredit = at(u"MODELI"_s, u"dbno2"_s), mSwitch = at(u"MODELI"_s, u"smark"_s);
    // The template mirrors the three lines ByHand writes out: code 3 is the total on the debit
    // side, 1 the net amount and 2 the tax on the credit side. A change here needs the same change
    // in ByHand::run, or the comparison no longer measures the same posting.
    const struct
    {
        const char16_t *itemno;
        int debit, credit;
        bool smark;
    } model[] = {{u"1143-000", 3, 0, true}, {u"4111-000", 0, 1, false}, {u"2194-000", 0, 2, false}};
    bench::fillTable(kWho, s, u"MODELI"_s, 3, [&](QVariantList &row, int i) {
        row[mCode] = u"01"_s;
        row[mLine] = bench::num(i + 1);
        row[mItem] = QString::fromUtf16(model[i].itemno);
        row[mDebit] = bench::num(model[i].debit);
        row[mCredit] = bench::num(model[i].credit);
        row[mSwitch] = model[i].smark;
    });
    const int sNo = at(u"OUTP"_s, u"tradeno"_s), sCtm = at(u"OUTP"_s, u"ctmno"_s),
              sDate = at(u"OUTP"_s, u"tradedate"_s), sKind = at(u"OUTP"_s, u"taxmark"_s),
              sAmount = at(u"OUTP"_s, u"amount"_s), sTax = at(u"OUTP"_s, u"tax"_s),
              sTotal = at(u"OUTP"_s, u"tamount"_s);
    bench::fillTable(kWho, s, u"OUTP"_s, kSales, [&](QVariantList &row, int i) {
        // Amounts run from 100 to 18,080 in steps of 20, so the division by 20 below is exact: 100
        // gives tax 5 and total 105, 120 gives tax 6 and total 126. No rounding can set the two
        // postings apart.
        const int amount = 100 + i % 900 * 20;
        row[sNo] = u"S%1"_s.arg(i, 7, 10, QChar(u'0'));
        // 7 and 500 share no factor, so every 500 sales in a row reach each customer once; 20,000
        // sales give 40 per customer, and kind 3 therefore yields exactly 500 vouchers.
        row[sCtm] = customerCode(i * 7 % kCustomers);
        // 20,000 is 645 * 31 + 5, so the first five days get 646 sales and the others 645.
        // voucherNumbers() splits its counts the same way.
        row[sDate] = kFrom.addDays(i % 31);
        row[sKind] = bench::num(1);
        row[sAmount] = bench::num(amount);
        row[sTax] = bench::num(amount / 20);
        row[sTotal] = bench::num(amount + amount / 20);
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    // These marks live in the process-wide settings, which RunSettings::fromSettings() reads for
    // each run. ByHand does not read them: its six-digit date prefix, four-digit serial and choice
    // of voucher date are written to match, so both sides must change together.
    runtime::Settings &settings = runtime::Settings::instance();
    settings.setMark(u'3', 243, 1, u"3"_s); // two-digit year, month and day, four digits
    settings.setMark(u'1', 31, 1, u"1"_s);  // western years
    settings.setMark(u'4', 241, 1, u"1"_s); // kind 1 dated by the sale
    settings.setMark(u'4', 247, 1, u"0"_s); // no conversion
    return f;
}

// The sales unposted again; the ledger, the transfers and the counters empty.
void reset(engine::Database &db)
{
    // One transaction covers the deletes and the cleared stamps, so a sale is never left stamped
    // with a voucher that has gone.
    engine::Transaction t(db, {u"ST"_s, u"GA"_s, u"SG"_s});
    for (const QString &table :
         {u"ACC"_s, u"ACITEM"_s, u"SEQNO"_s, u"OUTPACC"_s, u"OUTPACC1"_s, u"OUTPACC2"_s, u"TSEQNO"_s})
        if (!db.exec(u"DELETE FROM %1.%2"_s.arg(engine::Database::schemaFor(db.databaseOf(table)), table)))
            bench::die(kWho, db.lastError());
    // Only stamped sales are rewritten. A null stamp fails the comparison and stays null, which
    // the posting by hand also reads as unposted. The commit is tried only when the update
    // succeeded.
    if (!db.exec(u"UPDATE OUTP SET accno = '' WHERE accno <> ''"_s) || !t.commit())
        bench::die(kWho, db.lastError());
}

// Two postings count as equal when all three figures agree.
struct Posted
{
    qint64 vouchers = 0, lines = 0, debits = 0; // debits in the stored hundredths
    bool operator==(const Posted &) const = default;
};

Posted stored(engine::Database &db)
{
    // The sum over an empty ACITEM is null in SQL; coalesce turns it into 0.
    return {db.scalar(u"SELECT count(*) FROM ACC"_s).toLongLong(),
            db.scalar(u"SELECT count(*) FROM ACITEM"_s).toLongLong(),
            db.scalar(u"SELECT coalesce(sum(pricea), 0) FROM ACITEM"_s).toLongLong()};
}

// The stored units of a field per whole unit (10 to the field's decimals).
qint64 scaleOf(engine::Database &db, const QString &table, const QString &field)
{
    // Two decimals give 100, four give 10,000, none gives 1. The table and the field must exist,
    // as both pointers are followed unchecked.
    qint64 scale = 1;
    for (int i = 0; i < db.table(table)->field(field)->decimals; ++i)
        scale *= 10;
    return scale;
}

// The hand-written posting: kind 1 one voucher per sale numbered by sale number, kind 3 one per customer.
class ByHand
{
public:
    explicit ByHand(engine::Database &db) : m_db(db) {}

    void run(int kind)
    {
        engine::Database &db = m_db;
        if (!db.begin({u"ST"_s, u"GA"_s, u"SG"_s}))
            bench::die(kWho, db.lastError());
        struct Sale
        {
            QByteArray number, partner, date;
            qint64 amount, tax, total; // hundredths
        };
        // The vouchers keep pointers into this vector, so nothing may be added to it once they
        // have been grouped.
        std::vector<Sale> sales;
        const qint64 outp = scaleOf(db, u"OUTP"_s, u"amount"_s), outpTax = scaleOf(db, u"OUTP"_s, u"tax"_s);
        {
            engine::Statement st =
                prepare(u"SELECT tradeno, ctmno, tradedate, amount, tax, tamount FROM OUTP WHERE tradedate >= ? AND "
                        u"tradedate <= ? AND coalesce(accno, '') = '' ORDER BY tradedate, recno"_s);
            text(st, 1, kFrom.toString(Qt::ISODate).toUtf8());
            text(st, 2, kTo.toString(Qt::ISODate).toUtf8());
            // Stored units become hundredths: at four decimals an amount of 100 is stored as
            // 1,000,000, and 1,000,000 * 100 / 10,000 gives 10,000. The total is converted with
            // the scale of amount, so those two fields must have the same number of decimals.
            while (sqlite3_step(st.get()) == SQLITE_ROW)
                sales.push_back({column(st, 0), column(st, 1), column(st, 2),
                                 sqlite3_column_int64(st.get(), 3) * 100 / outp,
                                 sqlite3_column_int64(st.get(), 4) * 100 / outpTax,
                                 sqlite3_column_int64(st.get(), 5) * 100 / outp});
        }
        // Names and accounts are read once into memory, sparing a query per voucher; for a
        // repeated customer number the first row read is kept.
        std::map<QByteArray, QByteArray> names, accounts;
        {
            engine::Statement st = prepare(u"SELECT ctmno, ctmname FROM CTM"_s);
            while (sqlite3_step(st.get()) == SQLITE_ROW)
                names.try_emplace(column(st, 0), column(st, 1));
            engine::Statement a = prepare(u"SELECT ctmno, itemno1 FROM CTMITEM"_s);
            while (sqlite3_step(a.get()) == SQLITE_ROW)
                accounts.try_emplace(column(a, 0), column(a, 1));
        }
        // The vouchers: their key, date and sales, in numbering order.
        struct Voucher
        {
            QByteArray date, accno;
            std::vector<const Sale *> sales;
        };
        // The map's key order is the numbering order: sale number in kind 1, customer number in
        // kind 3. Its elements do not move when others are added, so the per-day lists below can
        // point at them.
        std::map<QByteArray, Voucher> vouchers;
        const QByteArray transferDate = kTransfer.toString(Qt::ISODate).toUtf8();
        for (const Sale &s : sales) {
            // In kind 1 each sale number makes a voucher with a single sale; in kind 3 the
            // customer's 40 sales gather in one voucher, still in the order of the query, by date
            // and then recno.
            Voucher &v = vouchers[kind == 1 ? s.number : s.partner];
            v.date = kind == 1 ? s.date : transferDate;
            v.sales.push_back(&s);
        }
        // Numbers per day: the greatest stored serial, then past every number ACC holds; the counter written once.
        std::map<QByteArray, std::vector<Voucher *>> days;
        for (auto &[key, v] : vouchers)
            days[v.date].push_back(&v);
        for (auto &[date, members] : days) {
            const QDate d = QDate::fromString(QString::fromUtf8(date), Qt::ISODate);
            // 1 March 2025 gives 250301, so the day's first voucher is 2503010001 when no counter
            // is stored.
            const QByteArray prefix = u"%1%2%3"_s.arg(d.year() % 100, 2, 10, QChar(u'0'))
                                          .arg(d.month(), 2, 10, QChar(u'0'))
                                          .arg(d.day(), 2, 10, QChar(u'0'))
                                          .toUtf8();
            engine::Statement last = prepare(u"SELECT max(seqno) FROM SEQNO WHERE substr(seqno, 1, 6) = ?"_s);
            text(last, 1, prefix);
            // Without a counter for the day max() returns one row holding null, which column()
            // turns into an empty array and the conversion into 0. A stored 2503010646 would give
            // 646, and the next number tried would end in 0647.
            qint64 serial = sqlite3_step(last.get()) == SQLITE_ROW ? column(last, 0).mid(6).toLongLong() : 0;
            engine::Statement used = prepare(u"SELECT 1 FROM ACC WHERE accno = ?"_s);
            for (Voucher *v : members) {
                // A number already in ACC is passed over. The serial carries on from one voucher
                // to the next, so no number is given twice within a day.
                for (;;) {
                    v->accno = prefix + QByteArray::number(++serial).rightJustified(4, '0');
                    // The statement must be reset before it takes a new value, because SQLite
                    // refuses to bind to one that has been stepped and not reset.
                    sqlite3_reset(used.get());
                    text(used, 1, v->accno);
                    if (sqlite3_step(used.get()) != SQLITE_ROW)
                        break;
                }
            }
            engine::Statement put = prepare(u"INSERT INTO SEQNO (seqno) VALUES (?)"_s);
            // Only the day's last number is stored, which is enough for max() to continue from: 31
            // counter rows in kind 1, one in kind 3. The list is never empty, since a day enters
            // the map together with its first voucher.
            text(put, 1, members.back()->accno);
            step(put);
        }
        const QByteArray tranno = "A00001";
        {
            engine::Statement h = prepare(u"INSERT INTO OUTPACC (tranno, datadate, bdate, edate, modelno, trantype) "
                                          u"VALUES (?, ?, ?, ?, '01', ?)"_s);
            text(h, 1, tranno);
            text(h, 2, transferDate);
            text(h, 3, kFrom.toString(Qt::ISODate).toUtf8());
            text(h, 4, kTo.toString(Qt::ISODate).toUtf8());
            sqlite3_bind_int64(h.get(), 5, kind);
            step(h);
        }
        engine::Statement doc = prepare(u"INSERT INTO OUTPACC1 (tranno, ctmno, tradeno, tranmark, accno, tradedate, "
                                        u"taxmark, amount, tax, tamount) VALUES (?, ?, ?, 1, ?, ?, 1, ?, ?, ?)"_s);
        engine::Statement stamp = prepare(u"UPDATE OUTP SET accno = ? WHERE tradeno = ?"_s);
        engine::Statement line = prepare(u"INSERT INTO OUTPACC2 (tranno, tradeno, accno, accdate, line_no, itemno, "
                                         u"memo, pricea, priceb, ctmno, titleno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                         u"'00')"_s);
        engine::Statement head = prepare(u"INSERT INTO ACC (accno, accdate, tradeno, ctmno, memo, titleno, tpricea, "
                                         u"tpriceb, indate, acsource) VALUES (?, ?, ?, ?, ?, '00', ?, ?, ?, ?)"_s);
        engine::Statement item = prepare(u"INSERT INTO ACITEM (accno, accdate, itemno, pricea, priceb, memo, line_no, "
                                         u"ctmno, tradeno, indate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        // Factor from hundredths to the stored units of OUTPACC1: 100 at four decimals, 1 at two.
        // With fewer than two decimals the integer division would give 0. It serves amount, tax
        // and total alike.
        const qint64 listScale = scaleOf(db, u"OUTPACC1"_s, u"amount"_s) / 100;
        const qint64 itemLine = scaleOf(db, u"ACITEM"_s, u"line_no"_s);
        const QByteArray source = u"銷貨轉帳"_s.toUtf8();
        for (auto &[key, v] : vouchers) {
            qint64 amount = 0, tax = 0, total = 0;
            for (const Sale *s : v.sales) {
                sqlite3_reset(doc.get());
                text(doc, 1, tranno);
                text(doc, 2, s->partner);
                text(doc, 3, s->number);
                text(doc, 4, v.accno);
                text(doc, 5, s->date);
                sqlite3_bind_int64(doc.get(), 6, s->amount * listScale);
                sqlite3_bind_int64(doc.get(), 7, s->tax * listScale);
                sqlite3_bind_int64(doc.get(), 8, s->total * listScale);
                step(doc);
                // The sale is stamped in the same transaction as its voucher, so a failed commit
                // leaves neither behind.
                sqlite3_reset(stamp.get());
                text(stamp, 1, v.accno);
                text(stamp, 2, s->number);
                step(stamp);
                amount += s->amount;
                tax += s->tax;
                total += s->total;
            }
            // The earliest sale stands for the whole voucher: its number goes into the memo, the
            // head and every line, also when kind 3 has gathered 40 sales.
            const Sale &first = *v.sales.front();
            const QByteArray memo = names[first.partner].left(8) + "-" + first.number;
            const QByteArray own = accounts[first.partner];
            // The debit equals the two credits because each total is amount plus tax: a single
            // sale of 100 gives 10,500 against 10,000 and 500. A customer without an account in
            // the 1143 group, or with none, falls back to 1143-000.
            const std::pair<QByteArray, std::pair<qint64, qint64>> lines[] = {
                {own.left(4) == "1143" ? own : QByteArray("1143-000"), {total, 0}},
                {"4111-000", {0, amount}},
                {"2194-000", {0, tax}}};
            int lineNo = 0;
            for (const auto &[itemno, amounts] : lines) {
                ++lineNo;
                sqlite3_reset(line.get());
                text(line, 1, tranno);
                text(line, 2, first.number);
                text(line, 3, v.accno);
                text(line, 4, v.date);
                sqlite3_bind_int64(line.get(), 5, lineNo);
                text(line, 6, itemno);
                text(line, 7, memo);
                sqlite3_bind_int64(line.get(), 8, amounts.first);
                sqlite3_bind_int64(line.get(), 9, amounts.second);
                text(line, 10, first.partner);
                step(line);
                sqlite3_reset(item.get());
                text(item, 1, v.accno);
                text(item, 2, v.date);
                text(item, 3, itemno);
                sqlite3_bind_int64(item.get(), 4, amounts.first);
                sqlite3_bind_int64(item.get(), 5, amounts.second);
                text(item, 6, memo);
                // ACITEM takes the line number in its field's stored units, while OUTPACC2 above
                // takes the plain 1 to 3.
                sqlite3_bind_int64(item.get(), 7, lineNo * itemLine);
                text(item, 8, first.partner);
                text(item, 9, first.number);
                text(item, 10, transferDate);
                step(item);
            }
            sqlite3_reset(head.get());
            text(head, 1, v.accno);
            text(head, 2, v.date);
            text(head, 3, first.number);
            text(head, 4, first.partner);
            text(head, 5, memo);
            sqlite3_bind_int64(head.get(), 6, total);
            sqlite3_bind_int64(head.get(), 7, amount + tax);
            text(head, 8, transferDate);
            text(head, 9, source);
            step(head);
        }
        if (!db.commit())
            bench::die(kWho, db.lastError());
    }

private:
    engine::Statement prepare(const QString &sql)
    {
        QString error;
        engine::Statement st = m_db.prepare(sql, &error);
        if (!st)
            bench::die(kWho, error);
        return st;
    }
    static void text(engine::Statement &st, int i, const QByteArray &value)
    {
        // SQLite makes its own copy of the bytes, which is needed because many callers pass a
        // temporary that is gone before the statement is stepped. Parameters count from 1, the
        // columns read below from 0.
        sqlite3_bind_text(st.get(), i, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    static QByteArray column(engine::Statement &st, int i)
    {
        // The bytes are copied because SQLite's pointer holds only until the next step; a null
        // column comes back as an empty array.
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i)),
                          sqlite3_column_bytes(st.get(), i));
    }
    // For statements that return no rows; any result but done ends the benchmark with SQLite's
    // message. Resetting before the next use is left to the caller.
    void step(engine::Statement &st)
    {
        if (sqlite3_step(st.get()) != SQLITE_DONE)
            bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st.get()))));
    }
    engine::Database &m_db;
};

void salesPostingRun(benchmark::State &state)
{
    Fixture &f = fixture();
    const auto kind = posting::Kind(state.range(0));
    double loadS = 0, generateS = 0, saveS = 0, floorS = 0;
    Posted posted;
    for (auto _ : state) {
        reset(*f.db);
        // The run is built before the clock starts, so only loading with ticking, generating and
        // saving are counted.
        posting::PostingRun run(f.db->defaultSession(), posting::salesMember(), posting::RunSettings::fromSettings());
        QString error;
        auto begin = std::chrono::steady_clock::now();
        if (!run.load(kFrom, kTo, QString(), &error))
            bench::die(kWho, error);
        run.tickAll();
        const double load = bench::secondsSince(begin);
        begin = std::chrono::steady_clock::now();
        if (!run.generate(u"01"_s, kind, kTransfer, &error))
            bench::die(kWho, error);
        const double generate = bench::secondsSince(begin);
        begin = std::chrono::steady_clock::now();
        const posting::SaveOutcome out = run.save(u"01"_s, kind, kTransfer, kTransfer);
        const double save = bench::secondsSince(begin);
        if (!out.ok)
            bench::die(kWho, out.message + u" "_s + out.detail);
        state.SetIterationTime(load + generate + save);
        loadS += load;
        generateS += generate;
        saveS += save;
        // The figures must be read before the second reset, which empties the tables they come
        // from.
        posted = stored(*f.db);

        reset(*f.db);
        begin = std::chrono::steady_clock::now();
        ByHand(*f.db).run(int(kind));
        floorS += bench::secondsSince(begin);
        const Posted byHand = stored(*f.db);
        // Equality alone would also hold if both sides posted too little, so the counts are
        // checked against the fixture: 20,000 vouchers with 60,000 lines in kind 1, 500 with 1,500
        // in kind 3.
        const qint64 vouchers = kind == posting::Kind::PerDocument ? kSales : kCustomers;
        if (!(posted == byHand) || posted.vouchers != vouchers || posted.lines != vouchers * 3)
            bench::die(kWho, u"posted %1 vouchers, %2 lines, %3; by hand %4, %5, %6"_s.arg(posted.vouchers)
                                 .arg(posted.lines)
                                 .arg(posted.debits)
                                 .arg(byHand.vouchers)
                                 .arg(byHand.lines)
                                 .arg(byHand.debits));
    }
    // The phase times are averages over the iterations; the voucher count is that of the last one.
    const double n = double(state.iterations());
    state.counters["vouchers"] = double(posted.vouchers);
    state.counters["load_ms"] = loadS * 1000 / n;
    state.counters["generate_ms"] = generateS * 1000 / n;
    state.counters["save_ms"] = saveS * 1000 / n;
    state.counters["floor_ms"] = floorS * 1000 / n;
}

void voucherNumbers(benchmark::State &state)
{
    Fixture &f = fixture();
    const bool block = state.range(0) != 0;
    for (auto _ : state) {
        reset(*f.db);
        const auto begin = std::chrono::steady_clock::now();
        int taken = 0;
        for (int day = 0; day < 31; ++day) {
            // The days' counts add up to 20,000: 646 for the first five days, 645 for the other
            // 26.
            const int count = kSales / 31 + (day < kSales % 31 ? 1 : 0);
            // In block mode one call asks for the whole day's count, making 31 calls in all;
            // otherwise each of the 20,000 numbers has a call of its own.
            for (int i = 0; i < (block ? 1 : count); ++i) {
                const runtime::NumberResult r = runtime::ledgerVoucherNumber(
                    f.db->defaultSession(), runtime::NumberMode::Take, kFrom.addDays(day),
                    runtime::VoucherNumberOptions{.growingSteps = true, .count = block ? count : 1});
                if (!r.ok())
                    bench::die(kWho, r.message);
                // Counts the numbers actually handed out, not the calls, so the check after the
                // loop holds both modes to the same 20,000.
                taken += int(r.block.size());
            }
        }
        state.SetIterationTime(bench::secondsSince(begin));
        if (taken != kSales)
            bench::die(kWho, u"%1 numbers taken"_s.arg(taken));
    }
    state.counters["numbers"] = kSales;
}

// The constant exists for its initialiser, which registers both benchmarks during static
// initialisation, before main() runs them. Manual timing means the reported time is what each
// iteration passes to SetIterationTime, leaving resets and checks out.
const bool kRegistered = [] {
    auto timed = [](benchmark::internal::Benchmark *b, int iterations) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    timed(benchmark::RegisterBenchmark("salesPostingRun", salesPostingRun)->ArgName("kind")->Arg(1)->Arg(3), 2);
    timed(benchmark::RegisterBenchmark("voucherNumbers", voucherNumbers)->ArgName("block")->Arg(0)->Arg(1), 1);
    return true;
}();

} // namespace
