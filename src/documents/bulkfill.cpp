/*
 * Fills a document's lines from a temporary goods list and brings the header totals into line.
 * runBulkFill drives a whole press: it creates the list, opens the dialog over it, then hands the
 * ticked rows to the table's own apply function or to applyBulkFill, and erases the list.
 * fillBulkList and clearBulkList add and remove list rows by SQL. Within applyBulkFill the order
 * matters: the ticked rows are priced and copied first, then old lines are dropped, new and blank
 * ones appended, all renumbered, and the totals computed last. The list is shared by its alias,
 * which is looked up in the session again at each step.
 */
#include "documents/bulkfill.h"

#include "database/rules/rounding.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace documents {

// --- the temporary list ------------------------------------------------------------------------------------------

namespace {

// The list's fields in the order of the INSERT below; types as in the goods master, so stored units carry over.
const char *const kListFields[] = {
    "chktype N(1)",     "goodno C(20)",      "goodname C(40)", "quantity N(13,3)",   "tradeqty N(13,3)",
    "unit C(4)",        "listprice N(14,4)", "cost N(14,4)",   "punit1 C(4)",        "punit2 C(4)",
    "pquan1 N(10,4)",   "pquan2 N(10,4)",    "scost N(14,4)",  "saleprice2 N(14,4)", "saleprice N(14,4)",
    "discrate N(10,4)", // a placement's discount; the other windows leave it 0
};

// An empty setting becomes a blank, which equals neither '0' nor '1', so it falls through to the
// pricing for other modes.
QChar firstChar(const QString &s)
{
    return s.isEmpty() ? QChar(u' ') : s.at(0);
}

// Cuts the bound to the 20 of the goodno field and removes trailing blanks, so a bound of blanks
// only becomes the empty string that the queries treat as open.
QString rangeText(const QString &code)
{
    return engine::big5::rtrim(engine::big5::cut(code, 20));
}

} // namespace

QStringList bulkListFields()
{
    QStringList out;
    for (const char *f : kListFields)
        out << QString::fromLatin1(f);
    return out;
}

QString createBulkList(engine::DataSession &session, QString *error)
{
    const QString path = runtime::tempfile(u'F');
    engine::TableCursor *t = runtime::createdbf(session, path, bulkListFields(), error);
    return t ? t->alias() : QString();
}

// Adds to what is already listed without checking for duplicates: listing the same range twice
// gives each goods two rows.
int fillBulkList(engine::DataSession &session, const QString &list, const BulkListRequest &request, QString *error)
{
    engine::TableCursor *t = session.tableCursor(list);
    if (!t) {
        if (error)
            *error = u"找不到暫存資料表 %1"_s.arg(list);
        return -1;
    }
    const bool fromLines = request.source != BulkSource::Goods;
    if (fromLines && request.ctmno.trimmed().isEmpty())
        return 0; // no customer on the header: no documents of it
    engine::Database &db = session.database();
    // Taken before the insert, so that the result counts the new rows alone and not those listed
    // earlier.
    const qint64 before = t->rowCount();
    // Every value is bound; the name part is matched on the stored name with instr(), never as a pattern. A
    // blank bound leaves its side of the range open.
    const QString from = rangeText(request.goodsFrom);
    const QString to = rangeText(request.goodsTo);
    // These are ?1 to ?3 in both queries; the line sources append ?4 to ?6 below, so the order of
    // the values must follow those numbers.
    QVariantList params{from, to, request.namePart.trimmed()};
    const QString columns =
        u"INSERT INTO \"%1\" (chktype, goodno, goodname, quantity, tradeqty, unit, listprice, cost, punit1, punit2,"
        u" pquan1, pquan2, scost, saleprice2, saleprice)"_s.arg(t->tableName());
    QString sql;
    if (!fromLines) {
        // The goods' list price is stored twice: in listprice, which the user may change, and in
        // saleprice2, which lineFromListRow later reads as the original. An empty name part keeps
        // all names, since instr() finds an empty text at position 1.
        sql = columns +
              u" SELECT 0, g.goodno, g.goodname, g.quantity, 0, g.unit, g.listprice, g.cost, g.punit1, g.punit2,"
              u" g.pquan1, g.pquan2, g.scost, g.listprice, 0 FROM goods g WHERE (?1 = '' OR g.goodno >= ?1) AND"
              u" (?2 = '' OR g.goodno <= ?2) AND instr(g.goodname, ?3) > 0 ORDER BY g.goodno, g.recno"_s;
    } else {
        // The customer's lines of the period that name goods, one row per goods code, each with its first GOODS row.
        const QString lines = request.source == BulkSource::Sales ? u"opitem"_s : u"obitem"_s;
        // Grouping comes before the join, and the join takes the lowest recno, so several GOODS
        // rows with one code cannot multiply the result. A code without a GOODS row has an empty
        // name and is therefore listed only when no name part is asked for.
        sql =
            columns +
            u" SELECT 0, l.goodno, IFNULL(g.goodname, ''), IFNULL(g.quantity, 0), 0, IFNULL(g.unit, ''),"
            u" IFNULL(g.listprice, 0), IFNULL(g.cost, 0), IFNULL(g.punit1, ''), IFNULL(g.punit2, ''),"
            u" IFNULL(g.pquan1, 0), IFNULL(g.pquan2, 0), IFNULL(g.scost, 0), IFNULL(g.listprice, 0), 0"
            u" FROM (SELECT o.goodno FROM %1 o WHERE o.ctmno = ?4 AND o.goodno <> '' AND (?5 = '' OR o.tradedate >= ?5)"
            u" AND (?6 = '' OR o.tradedate <= ?6) AND (?1 = '' OR o.goodno >= ?1) AND (?2 = '' OR o.goodno <= ?2)"
            u" GROUP BY o.goodno) l"
            u" LEFT JOIN goods g ON g.recno = (SELECT MIN(g2.recno) FROM goods g2 WHERE g2.goodno = l.goodno)"
            u" WHERE instr(IFNULL(g.goodname, ''), ?3) > 0 ORDER BY l.goodno"_s.arg(lines);
        // ISO dates sort as text in calendar order, so the plain comparisons in the query work; an
        // invalid date becomes an empty string and opens that side.
        params << engine::big5::rtrim(request.ctmno)
               << (request.dateFrom.isValid() ? request.dateFrom.toString(Qt::ISODate) : QString())
               << (request.dateTo.isValid() ? request.dateTo.toString(Qt::ISODate) : QString());
    }
    if (!db.exec(sql, params, error))
        return -1;
    t->first();
    return int(t->rowCount() - before);
}

void clearBulkList(engine::DataSession &session, const QString &list)
{
    // A list that is no longer open is passed over silently.
    if (engine::TableCursor *t = session.tableCursor(list)) {
        session.database().exec(u"DELETE FROM \"%1\""_s.arg(t->tableName()));
        t->first();
    }
}

// --- the lines ---------------------------------------------------------------------------------------------------

int bulkFillReserve()
{
    // Text that is no number converts to 0, so it gives 20 as well, and so does a negative value;
    // "35" gives 35.
    const int n = runtime::getNmark(u'3', 35, 2).trimmed().toInt();
    return n > 0 ? n : 20;
}

BulkFillContext bulkFillContext(engine::DataSession &session, const BulkFillTable &table)
{
    BulkFillContext c;
    // Without a header view the partner stays empty, and lastStoredPrices then returns no prices.
    if (engine::Cursor *h = session.cursor(table.header)) {
        c.ctmno = h->text(table.partnerField);
        c.exrate = h->number(u"exrate"_s);
    }
    // Position 0 means the window has no price mode; the blank then selects neither the list price
    // nor the last price.
    c.priceMode = table.priceModePosition > 0
                      ? firstChar(runtime::getNmark(table.priceModeKey, table.priceModePosition, 1))
                      : u' ';
    c.costBasis = firstChar(runtime::getmark(328, 1));
    c.reserve = bulkFillReserve();
    const database::rules::Decimals d = database::rules::decimalsFromSettings();
    c.priceDecimals = d.price;
    c.amountDecimals = d.amount;
    return c;
}

QHash<QString, Decimal> lastStoredPrices(engine::DataSession &session, const BulkFillTable &table, const QString &ctmno)
{
    QHash<QString, Decimal> out;
    engine::Database &db = session.database();
    // Table and column names cannot be bound and go into the SQL as text, so the table and its
    // price field are first looked up in the database definition. The field definition is also
    // needed below to read the price column.
    const engine::TableDef *def = db.table(table.historyTable);
    const engine::FieldDef *price = def ? def->field(table.historyPrice) : nullptr;
    if (!price || ctmno.trimmed().isEmpty())
        return out;
    // One pass over the customer's lines: the newest line of each goods.
    const QString sql =
        u"SELECT goodno, p FROM (SELECT goodno, \"%1\" AS p, row_number() OVER (PARTITION BY goodno ORDER BY"
        u" \"%3\" DESC, recno DESC) AS n FROM %2 WHERE \"%4\" = ?1) WHERE n = 1"_s.arg(
            table.historyPrice, table.historyTable, table.historyDate, table.partnerField);
    // Rows are numbered within each goods code from the newest down, and number 1 is kept. Of two
    // lines with the same date and recno 5 and 9, the one with 9 supplies the price.
    engine::Statement st = db.prepare(sql);
    if (!st)
        return out;
    st.bind(1, engine::big5::rtrim(ctmno));
    // The goods code is read through a definition built here, as a character field of width 20.
    // The key is trimmed on insertion, and lineFromListRow trims its code the same way before the
    // lookup.
    engine::FieldDef code;
    code.name = u"goodno"_s;
    code.type = engine::FieldType::Char;
    code.width = 20;
    while (st.step())
        out.insert(engine::readColumn(st.get(), 0, code).toString().trimmed(),
                   engine::readColumn(st.get(), 1, *price).value<Decimal>());
    return out;
}

namespace {

// One ticked row with its prices already decided, held by value so that it outlives the query it
// was read from.
struct NewLine
{
    QString goodno, unit, punit1, punit2;
    Decimal tradeqty, pquan1, pquan2, saleprice, saleprice2, cost;
};

// Turns a list row into a line without touching any view; lastPrices is filled only under price
// mode '1'.
NewLine lineFromListRow(const BulkFillTable &table, const engine::Cursor &row, const BulkFillContext &c,
                        const QHash<QString, Decimal> &lastPrices)
{
    NewLine l;
    l.goodno = row.text(u"goodno"_s);
    l.unit = row.text(u"unit"_s);
    l.punit1 = row.text(u"punit1"_s);
    l.punit2 = row.text(u"punit2"_s);
    l.tradeqty = row.number(u"tradeqty"_s);
    l.pquan1 = row.number(u"pquan1"_s);
    l.pquan2 = row.number(u"pquan2"_s);

    // The cost in the document's currency.
    const Decimal base = table.costBySetting && c.costBasis == u'0' ? row.number(u"scost"_s) : row.number(u"cost"_s);
    // An exchange rate of 0 would make the division impossible, so it counts as 1. A cost of 1000
    // at rate 32 with two price decimals becomes 31.25.
    const Decimal rate = c.exrate.isZero() ? Decimal::fromInt(1) : c.exrate;
    l.cost = base.divided(rate, c.priceDecimals).value_or(Decimal());

    // The list price as the user left it in the list; saleprice2 keeps the goods' own list price.
    const Decimal listed = row.number(u"listprice"_s);
    const Decimal goodsList = row.number(u"saleprice2"_s);
    // Stays unset when no mode applies, which is different from a price of 0: below, an unset
    // price becomes 0 in saleprice but the goods' list price in saleprice2.
    std::optional<Decimal> price;
    const auto last = lastPrices.constFind(l.goodno.trimmed());
    // The two kinds treat a stored price of 0 differently. Under mode '1' with a last price of 0,
    // the cost kind takes the 0, while the list-price kind falls back to the listed price, say 50.
    if (table.pricing == BulkPricing::Cost) {
        price = c.priceMode == u'1' && last != lastPrices.constEnd() ? *last : l.cost;
    } else if (c.priceMode == u'0') {
        price = listed;
    } else if (c.priceMode == u'1') {
        price = last != lastPrices.constEnd() && !last->isZero() ? *last : listed;
    }
    // With a package price the chosen price goes to saleprice2 and saleprice is cleared; otherwise
    // it goes to saleprice and saleprice2 holds the goods' list price.
    if (table.packagePrice) {
        l.saleprice2 = price.value_or(goodsList);
        l.saleprice = Decimal();
    } else {
        l.saleprice = price.value_or(Decimal());
        l.saleprice2 = goodsList;
    }
    return l;
}

void setNumber(engine::Cursor *c, const QString &field, const Decimal &d)
{
    c->setValue(field, QVariant::fromValue(d));
}

// Walks the whole line view and so moves its current row; the caller has to position it again
// afterwards.
void recomputeTotals(engine::DataSession &session, const BulkFillTable &table, const BulkFillContext &c)
{
    engine::ViewCursor *lines = session.viewCursor(table.lines);
    engine::Cursor *header = session.cursor(table.header);
    if (!lines || !header)
        return;
    Decimal amount, totcost, totprofit;
    for (bool more = lines->first(); more; more = lines->next()) {
        switch (table.totals) {
        case BulkTotals::LineAmount:
            // Each line is rounded before it is added. With no amount decimals, three lines of 1.4
            // add up to 3, not to 4.
            amount += database::rules::lineAmount(lines->number(u"tradeqty"_s), lines->number(u"saleprice"_s),
                                                  c.amountDecimals);
            break;
        case BulkTotals::PackageAmount:
            amount += database::rules::lineAmount(lines->number(u"pqty1"_s), lines->number(u"saleprice2"_s),
                                                  c.amountDecimals);
            break;
        case BulkTotals::Quotation: {
            const Decimal qty = lines->number(u"tradeqty"_s);
            const Decimal price = lines->number(u"saleprice"_s);
            const Decimal cost = lines->number(u"cost"_s);
            // The unit profit is rounded before it is multiplied, so totprofit need not equal
            // amount less totcost. With one price decimal, price 2.5 and cost 1.26 give a profit
            // of 1.2; for 100 pieces that is 120, against 250 − 126 = 124.
            const Decimal profit = (price - cost).round(c.priceDecimals);
            setNumber(lines, u"profit"_s, profit);
            amount += database::rules::lineAmount(qty, price, c.amountDecimals);
            totcost += database::rules::lineAmount(qty, cost, c.amountDecimals);
            totprofit += database::rules::lineAmount(qty, profit, c.amountDecimals);
            break;
        }
        }
    }
    setNumber(header, u"amount"_s, amount);
    // The cost and profit totals are gathered only for quotations, so the header fields for them
    // are written only there.
    if (table.totals == BulkTotals::Quotation) {
        setNumber(header, u"totcost"_s, totcost);
        setNumber(header, u"totprofit"_s, totprofit);
    }
}

} // namespace

BulkFillResult applyBulkFill(engine::DataSession &session, const BulkFillTable &table, const QString &list,
                             const BulkFillContext &context)
{
    BulkFillResult r;
    engine::ViewCursor *lines = session.viewCursor(table.lines);
    engine::TableCursor *source = session.tableCursor(list);
    // If either the lines or the list is not open, nothing is changed and all counts stay 0.
    if (!lines || !source)
        return r;

    // The ticked rows first, in list order, priced before the lines change.
    const QHash<QString, Decimal> lastPrices =
        context.priceMode == u'1' ? lastStoredPrices(session, table, context.ctmno) : QHash<QString, Decimal>();
    // Collected in memory so that the query can be closed before the line view is edited.
    std::vector<NewLine> added;
    engine::ViewDef ticked;
    ticked.kind = engine::ViewKind::Search;
    // recno order is the order in which the rows were added to the list, and so the order of the
    // new lines.
    ticked.sql = u"SELECT * FROM \"%1\" WHERE chktype <> 0 ORDER BY recno"_s.arg(source->tableName());
    const QString alias = runtime::tempfile(u'C');
    if (engine::ViewCursor *rows = session.useQuery(ticked, alias, true)) {
        rows->setFetchSize(0);
        if (rows->requery())
            for (bool more = rows->first(); more; more = rows->next())
                added.push_back(lineFromListRow(table, *rows, context, lastPrices));
        session.close(alias);
    }

    // The window's empty lines go.
    for (bool more = lines->first(); more; more = lines->next()) {
        const bool blank = lines->text(u"goodno"_s).trimmed().isEmpty();
        // With dropZeroQuantity a line that names goods is removed too if its quantity is 0. The
        // pass runs before the ticked rows are appended, so a ticked row left at quantity 0 still
        // becomes a line.
        if (blank || (table.dropZeroQuantity && lines->number(u"tradeqty"_s).isZero())) {
            lines->deleteRow();
            ++r.dropped;
        }
    }

    for (const NewLine &l : added) {
        lines->appendRow();
        lines->setValue(u"goodno"_s, l.goodno);
        setNumber(lines, u"tradeqty"_s, l.tradeqty);
        lines->setValue(u"unit"_s, l.unit);
        lines->setValue(u"punit1"_s, l.punit1);
        lines->setValue(u"punit2"_s, l.punit2);
        setNumber(lines, u"pquan1"_s, l.pquan1);
        setNumber(lines, u"pquan2"_s, l.pquan2);
        setNumber(lines, u"saleprice"_s, l.saleprice);
        setNumber(lines, u"saleprice2"_s, l.saleprice2);
        setNumber(lines, u"cost"_s, l.cost);
        ++r.appended;
    }
    // The reserve is added in full on each fill; blank lines of an earlier fill do not pile up
    // because the pass above has removed them.
    for (int i = 0; i < context.reserve; ++i) {
        lines->appendRow();
        ++r.blanks;
    }

    // Numbering waits until lines have been both dropped and appended, so kept, new and blank
    // lines form one sequence without gaps.
    int n = 0;
    for (bool more = lines->first(); more; more = lines->next())
        setNumber(lines, u"line_no"_s, Decimal::fromInt(++n));

    recomputeTotals(session, table, context);
    // Renumbering and totalling both run the view past its last line, so it is set back to the
    // first one here.
    lines->first();
    return r;
}

// --- the window's side -----------------------------------------------------------------------------------------

BulkFillOutcome runBulkFill(framework::stdforms *opener, const BulkFillTable &table,
                            const std::function<void()> &afterTotals, BulkFillResult *result)
{
    // The null test must come first, since the other two conditions call the opener.
    if (!opener || !framework::acceptsInput(opener->pcondflag()) || !opener->session())
        return BulkFillOutcome::NotEditing;
    engine::DataSession &s = *opener->session();
    QString error;
    const QString list = createBulkList(s, &error);
    if (list.isEmpty()) {
        runtime::msgbox(u"W"_s + error);
        return BulkFillOutcome::NoData;
    }
    // Set before the dialog opens, so that the list's name is already in the session while the
    // dialog runs.
    s.setVariable(u"cOldaliasy"_s, list);
    // The sales and the sales return dialogs list the header customer's documents.
    if (table.dialog == u"opgoodadd"_s || table.dialog == u"opgoodaddo"_s) {
        const engine::Cursor *h = s.cursor(table.header);
        // The customer code is padded to 10, and a missing header gives ten blanks, so the
        // variable has the same width either way.
        s.setVariable(u"cCtmtemp"_s, h ? engine::big5::pad(h->text(u"ctmno"_s), 10) : QString(10, u' '));
    }
    framework::callWindow(table.dialog, {list, list}, opener);
    engine::TableCursor *t = s.tableCursor(list);
    // Quitting empties the list, so it ends here just like a list that was never filled. Rows that
    // are listed but not ticked do count: the fill then still drops empty lines and adds the
    // reserve.
    if (!t || t->rowCount() == 0) {
        runtime::msgbox(u"S 無資料代入"_s);
        runtime::erasetemp(s, list);
        return BulkFillOutcome::NoData;
    }
    // The context is built only after the dialog has closed, and only for the standard fill; a
    // table with its own apply function receives no context.
    const BulkFillResult r =
        table.apply ? table.apply(s, table, list) : applyBulkFill(s, table, list, bulkFillContext(s, table));
    // Erased only now because the fill reads the ticked rows from it; the counts in r do not
    // depend on it.
    runtime::erasetemp(s, list);
    if (result)
        *result = r;
    // Runs last, when the lines and totals are final and the result has been handed over; the
    // early returns above skip it.
    if (afterTotals)
        afterTotals();
    return BulkFillOutcome::Filled;
}

} // namespace documents
