/*
 * Works out what a quotation's lines and header hold: prices and costs offered from the goods and
 * customer rows, tax and margin figures, a new quotation's defaults, and the state of the views
 * before a save. Goods and customer lookups open a short-lived probe session through seekRow,
 * while results go into the header and line views. goodsOffer feeds both the price proposal and
 * the line fill, and recomputeHeader does the arithmetic that prepareQuotationSave relies on.
 * Filling a line from its goods keeps what is there: a field is written when it is 0 or blank.
 */
#include "sales/quotrules.h"

#include "documents/documentlines.h"
#include "sales/quotrows.h"

#include "database/rules/currency.h"
#include "database/rules/paymentterms.h"
#include "database/rules/rounding.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/settings.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace sales {

namespace {

Decimal num(const engine::Cursor &c, const QString &f)
{
    return c.number(f);
}

} // namespace

int amountDecimals()
{
    return database::rules::decimalsFromSettings().amount;
}

GoodsOffer goodsOffer(engine::Database &db, const QString &goodno, const QString &ctmno)
{
    GoodsOffer o;
    engine::DataSession probe(db);
    engine::TableCursor *goods = seekRow(probe, u"GOODS"_s, u"goodn"_s, goodno);
    if (!goods)
        return o;
    o.found = true;
    o.listprice = num(*goods, u"listprice"_s);
    o.cost = runtime::getmark(328, 1) == u"0"_s ? num(*goods, u"scost"_s) : num(*goods, u"cost"_s);
    o.punit1 = goods->text(u"punit1"_s);
    o.punit2 = goods->text(u"punit2"_s);
    o.unit = goods->text(u"unit"_s);
    o.pquan1 = num(*goods, u"pquan1"_s);
    o.pquan2 = num(*goods, u"pquan2"_s);
    // A customer that is blank or not on file leaves level 0, which means the plain list price.
    // Levels 1 to 5 read their own field, level 3 being listprice3. With any other level
    // levelPrice stays 0, and proposeLinePrice then falls back to the list price.
    int level = 0;
    if (engine::TableCursor *ctm = seekRow(probe, u"CTM"_s, u"ctmn"_s, ctmno))
        level = int(ctm->number(u"outside"_s).unitsAt(0));
    if (level == 0)
        o.levelPrice = o.listprice;
    else if (level >= 1 && level <= 5)
        o.levelPrice = num(*goods, u"listprice%1"_s.arg(level));
    return o;
}

std::optional<Decimal> latestQuotedPrice(engine::Database &db, const QString &ctmno, const QString &goodno)
{
    // recno settles equal dates, so of two lines quoted for one day the one with the higher record
    // number wins. The query yields just that number; the price is then read through a table
    // cursor, which gives it as a Decimal.
    const QVariant recno = db.scalar(u"SELECT recno FROM QITEM WHERE goodno = ? AND ctmno = ? "
                                     u"ORDER BY datadate DESC, recno DESC LIMIT 1"_s,
                                     {engine::big5::rtrim(goodno), engine::big5::rtrim(ctmno)});
    if (!recno.isValid())
        return std::nullopt;
    engine::DataSession probe(db);
    engine::TableCursor *t = probe.useTable(u"QITEM"_s, u"_qitem"_s);
    if (!t || !t->go(recno.toLongLong()))
        return std::nullopt;
    // A stored price of 0 is returned as a price, so the caller's value_or does not turn to the
    // list price.
    return t->number(u"saleprice"_s);
}

LinePrice proposeLinePrice(engine::Database &db, const QString &mode, const QString &ctmno, const QString &goodno,
                           const LinePrice &current)
{
    const GoodsOffer offer = goodsOffer(db, goodno, ctmno);
    LinePrice out = current;
    // Price and cost are judged apart: a price already typed stays while a cost of 0 is still
    // filled. With a mode other than these three the price stays 0.
    if (current.price.isZero()) {
        if (mode == u"0"_s)
            out.price = offer.listprice;
        else if (mode == u"1"_s)
            out.price = latestQuotedPrice(db, ctmno, goodno).value_or(offer.listprice);
        else if (mode == u"2"_s)
            out.price = offer.levelPrice.isZero() ? offer.listprice : offer.levelPrice;
    }
    if (out.cost.isZero())
        out.cost = offer.cost;
    return out;
}

void fillLineFromGoods(engine::Database &db, engine::ViewCursor &lines, const QString &ctmno, bool takeCost)
{
    if (lines.eof())
        return;
    const GoodsOffer o = goodsOffer(db, lines.text(u"goodno"_s), ctmno);
    if (!o.found)
        return;
    const Decimal reference = runtime::getmark(274, 1) == u"0"_s ? o.listprice : o.levelPrice;
    // Both helpers test the line before writing, so running the fill again changes only what is
    // still 0 or blank. A 0 typed on purpose counts as not filled.
    auto zeroThen = [&](const QString &f, const Decimal &v) {
        if (lines.number(f).isZero())
            lines.setValue(f, fieldValue(v));
    };
    auto blankThen = [&](const QString &f, const QString &v) {
        if (lines.text(f).isEmpty())
            lines.setValue(f, v);
    };
    zeroThen(u"saleprice2"_s, reference);
    blankThen(u"punit1"_s, o.punit1);
    blankThen(u"punit2"_s, o.punit2);
    blankThen(u"unit"_s, o.unit);
    zeroThen(u"pquan1"_s, o.pquan1);
    zeroThen(u"pquan2"_s, o.pquan2);
    if (takeCost)
        zeroThen(u"cost"_s, o.cost);
}

HeaderTax headerTax(const Decimal &amount, const Decimal &totprofit, int taxmark, const Decimal &storedRate,
                    const Decimal &typedTax, int d)
{
    database::rules::TaxInput in;
    in.taxmark = taxmark;
    in.rate = database::rules::effectiveTaxRate(storedRate);
    in.amountDecimals = d;
    // Without this permission typedTax stays unset, so a tax handed in is ignored and the rule
    // computes it.
    if (runtime::taxMayBeTyped())
        in.typedTax = typedTax;
    // The subtotal goes in as a single line of quantity 1, so the shared tax rule serves without
    // the real lines.
    const database::rules::TaxResult r = computeTax(in, {{Decimal::fromInt(1), amount}});
    HeaderTax h;
    h.tax = r.tax;
    h.tamount = amount + r.tax;
    // Margin as a fraction to 4 places: a profit of 50 on 200 gives 0.25. A zero subtotal gives 0
    // and is not divided by.
    h.prate = amount.isZero() ? Decimal() : totprofit.divided(amount, 4).value_or(Decimal());
    return h;
}

std::vector<Decimal> recomputeHeader(engine::DataSession &session)
{
    engine::ViewCursor *header = session.viewCursor(QString::fromUtf16(kQuotHeader));
    engine::ViewCursor *lines = session.viewCursor(QString::fromUtf16(kQuotLines));
    if (!header || header->eof() || !lines)
        return {};
    const int d = database::rules::decimalsFromSettings().amount;
    // The walk below moves the current line, so its position is kept and put back; otherwise each
    // recompute would take the user away from the line being edited.
    const int keep = lines->position();
    std::vector<database::rules::TaxLine> taxLines;
    std::vector<database::rules::CostLine> costLines;
    for (bool more = lines->first(); more; more = lines->next()) {
        // Lines without goods count in no total and get no entry in the result. A caller matching
        // the returned taxes to lines by place must have dropped such lines first, as
        // prepareQuotationSave does.
        if (lines->text(u"goodno"_s).isEmpty())
            continue;
        const Decimal q = lines->number(u"tradeqty"_s);
        const Decimal p = lines->number(u"saleprice"_s);
        const Decimal c = lines->number(u"cost"_s);
        lines->setValue(u"profit"_s, fieldValue(p - c));
        taxLines.push_back({q, p});
        costLines.push_back({q, p, c});
    }
    if (keep >= 0)
        lines->goPosition(keep);

    database::rules::TaxInput in;
    in.taxmark = int(header->number(u"taxmark"_s).unitsAt(0));
    in.rate = database::rules::effectiveTaxRate(header->number(u"taxrate"_s));
    in.amountDecimals = d;
    if (runtime::taxMayBeTyped())
        in.typedTax = header->number(u"tax"_s);
    const database::rules::TaxResult tax = computeTax(in, taxLines);
    // The cost totals build on the subtotal the tax rule has just returned, so the tax has to be
    // computed first.
    const database::rules::CostTotals costs = database::rules::costTotals(costLines, tax.amount, d);
    header->setValue(u"amount"_s, fieldValue(tax.amount));
    header->setValue(u"tax"_s, fieldValue(tax.tax));
    header->setValue(u"tamount"_s, fieldValue(tax.tamount));
    header->setValue(u"tax2"_s, fieldValue(tax.tax2));
    header->setValue(u"totcost"_s, fieldValue(costs.totcost));
    header->setValue(u"totprofit"_s, fieldValue(costs.totprofit));
    header->setValue(u"prate"_s, fieldValue(costs.prate));
    return tax.taxamt;
}

void startNewQuotation(engine::ViewCursor &header)
{
    const QString kind = runtime::getmark(279, 1);
    // The setting counts from 0 and taxmark from 1: "1" stores 2. Any other setting leaves taxmark
    // as it is.
    if (kind == u"0"_s || kind == u"1"_s || kind == u"2"_s)
        header.setValue(u"taxmark"_s, fieldValue(Decimal::fromInt(kind.toInt() + 1)));
    header.setValue(u"taxrate"_s, fieldValue(database::rules::defaultTaxRate()));
    header.setValue(u"curtype"_s, database::rules::localCurrency());
    header.setValue(u"exrate"_s, fieldValue(Decimal::fromInt(1)));
}

bool fillFromCustomer(engine::Database &db, engine::ViewCursor &header, const QString &ctmno)
{
    engine::DataSession probe(db);
    engine::TableCursor *ctm = seekRow(probe, u"CTM"_s, u"ctmn"_s, ctmno);
    if (!ctm || header.eof())
        return false;
    header.setValue(u"addresss"_s, engine::big5::cut(ctm->text(u"addresss"_s), 50));
    header.setValue(u"payment"_s, database::rules::customerPaymentText(int(ctm->number(u"paytype"_s).unitsAt(0)),
                                                                       int(ctm->number(u"payday"_s).unitsAt(0)),
                                                                       ctm->text(u"paytrem"_s),
                                                                       int(ctm->number(u"debtday"_s).unitsAt(0))));
    return true;
}

std::optional<QString> deliveryAddressCode(engine::Database &db, const QString &ctmno, const QString &text)
{
    static const QStringList codes{u"#1"_s, u"#2"_s, u"#3"_s};
    static const QStringList fields{u"addresss"_s, u"addresss2"_s, u"addresss3"_s};
    // The two lists pair by position: "#2" is at index 1 and reads addresss2. A code for a
    // customer not on file yields an empty string, while nullopt says the text was no code.
    const int i = codes.indexOf(text.trimmed());
    if (i < 0)
        return std::nullopt;
    engine::DataSession probe(db);
    engine::TableCursor *ctm = seekRow(probe, u"CTM"_s, u"ctmn"_s, ctmno);
    return ctm ? engine::big5::cut(ctm->text(fields.at(i)), 50) : QString();
}

bool quotationNumberTaken(engine::Database &db, const QString &quotno, qint64 exceptRecno)
{
    // The quotation's own record is left out, so saving it again under its number does not count
    // as a clash.
    return db
        .scalar(u"SELECT 1 FROM QUOT WHERE quotno = ? AND recno <> ? LIMIT 1"_s,
                {engine::big5::rtrim(quotno), exceptRecno})
        .isValid();
}

// The steps depend on their order: blank lines go first so that the tax vector and the lines match
// place by place, then the header's values are stamped, the figures computed, and the numbers
// given last. No step in between may add, remove or reorder lines, because the place in the walk
// is the only link between the vectors and the rows.
void prepareQuotationSave(engine::DataSession &session)
{
    engine::ViewCursor *header = session.viewCursor(QString::fromUtf16(kQuotHeader));
    engine::ViewCursor *lines = session.viewCursor(QString::fromUtf16(kQuotLines));
    if (!header || header->eof() || !lines)
        return;
    const QStringList fromHeader{u"quotno"_s, u"ctmno"_s, u"datadate"_s, u"curtype"_s, u"exrate"_s};

    // Lines without goods go; every other line, quantity 0 included, stays.
    documents::dropLines(*lines, [](engine::ViewCursor &l) { return l.text(u"goodno"_s).isEmpty(); });

    struct Order
    {
        Decimal lineNo;
        size_t line; // its place in the walk
    };
    std::vector<Order> order;
    for (bool more = lines->first(); more; more = lines->next()) {
        for (const QString &f : fromHeader)
            lines->setValue(f, header->value(f));
        order.push_back({lines->number(u"line_no"_s), order.size()});
    }

    // The figures as the screen showed them, with each line's share of the tax.
    const std::vector<Decimal> taxamt = recomputeHeader(session);
    const Decimal rate = database::rules::effectiveTaxRate(header->number(u"taxrate"_s));
    size_t i = 0;
    for (bool more = lines->first(); more; more = lines->next(), ++i) {
        lines->setValue(u"taxamt"_s, fieldValue(taxamt.at(i)));
        lines->setValue(u"taxrate"_s, fieldValue(rate));
    }
    // Numbered by their numbers (lines still at 0 first), equal numbers in the grid's order.
    // Each line's new number written along one more walk: going back to each line would count the lines before it.
    std::stable_sort(order.begin(), order.end(), [](const Order &a, const Order &b) { return a.lineNo < b.lineNo; });
    std::vector<qint64> numbers(order.size());
    // Turns the sorted order back into walk order. Line numbers 1, 2, 0, 0 sort to places 2, 3, 0,
    // 1, so numbers becomes 3, 4, 1, 2: the two lines still at 0 lead and the numbered ones
    // follow.
    for (size_t n = 0; n < order.size(); ++n)
        numbers[order[n].line] = qint64(n) + 1;
    i = 0;
    for (bool more = lines->first(); more && i < numbers.size(); more = lines->next(), ++i)
        lines->setValue(u"line_no"_s, fieldValue(Decimal::fromInt(numbers[i])));
    lines->first();
}

const QStringList &copiedHeaderFields()
{
    static const QStringList f{u"ctmno"_s,   u"datadate"_s, u"discrate"_s, u"vaidity"_s,   u"curtype"_s,
                               u"payment"_s, u"exrate"_s,   u"rem"_s,      u"taxmark"_s,   u"amount"_s,
                               u"tax"_s,     u"tamount"_s,  u"totcost"_s,  u"totprofit"_s, u"prate"_s};
    return f;
}

bool copyStoredQuotation(engine::DataSession &session, const QString &quotno)
{
    engine::ViewCursor *header = session.viewCursor(QString::fromUtf16(kQuotHeader));
    engine::ViewCursor *lines = session.viewCursor(QString::fromUtf16(kQuotLines));
    if (!header || header->eof() || !lines)
        return false;
    engine::DataSession probe(session.database());
    engine::TableCursor *src = seekRow(probe, u"QUOT"_s, u"quotn"_s, quotno);
    if (!src)
        return false;
    for (const QString &f : copiedHeaderFields())
        header->setValue(f, src->value(f));
    const StoredRows stored = storedLines(session.database(), u"QITEM"_s, u"quotno"_s, quotno);
    // The lines come in with the source's quotno among their fields; prepareQuotationSave later
    // stamps the current header's number, customer and date over them.
    replaceLines(*lines, stored, {});
    lines->first();
    return true;
}

} // namespace sales
