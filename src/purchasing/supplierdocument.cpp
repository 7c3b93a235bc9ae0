/*
 * Works out the tax of a supplier document, writes it into header and lines, and fills in defaults
 * during entry. For a save, purchasePreparation reads the tax kind and rate from the header into a
 * plain struct, supplierDocumentFigures computes from it without changing a field, and
 * stampSupplierDocument writes the result. The last two are tied by position alone: the n-th tax
 * amount goes to the n-th line, so the lines must already stand in the order used for the figures.
 */
#include "purchasing/supplierdocument.h"

#include "database/rules/billingmonth.h"
#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
#include "documents/fieldwrites.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/settings.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

// The header tax rule's input for a document prepared as `how`: whole units of tax.
rules::TaxInput taxInput(const PurchasePreparation &how)
{
    rules::TaxInput in;
    in.taxmark = how.taxmark;
    in.rate = how.rate;
    in.amountDecimals = how.amountDecimals;
    in.rounding = rules::TaxRounding::Whole;
    in.typedTax = how.typedTax;
    return in;
}

} // namespace

int wholeUnits(const QVariant &v)
{
    return int(rules::detail::number(v).unitsAt(0));
}

PurchasePreparation purchasePreparation(const engine::Cursor &header, int amountDecimals)
{
    PurchasePreparation how;
    how.amountDecimals = amountDecimals;
    // Without a current row the defaults of the struct stand: tax added on top, and no typed tax.
    if (header.eof() || header.bof())
        return how;
    how.taxmark = int(header.number(u"taxmark"_s).unitsAt(0));
    how.rate = rules::effectiveTaxRate(header.number(u"taxrate"_s));
    // An unset `typedTax` differs from a typed 0: it is filled only when typing is allowed, and
    // then even with 0.
    if (runtime::taxMayBeTyped())
        how.typedTax = header.number(u"tax"_s);
    return how;
}

bool keptLine(const engine::ViewCursor &d)
{
    return !d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero();
}

rules::TaxResult supplierDocumentFigures(engine::ViewCursor &d, const PurchasePreparation &how, LineOrder order)
{
    struct Line
    {
        Decimal lineNo, tradeqty, saleprice;
    };
    std::vector<Line> lines;
    // The walk moves the cursor, so the row is remembered and restored below; a negative position
    // means there is none to return to.
    const int keep = d.position();
    for (bool more = d.first(); more; more = d.next())
        if (keptLine(d))
            lines.push_back({d.number(u"line_no"_s), d.number(u"tradeqty"_s), d.number(u"saleprice"_s)});
    if (keep >= 0)
        d.goPosition(keep);
    // The sort works on the copies, not on the view. It is stable, so lines numbered 2, 1, 1 come
    // out as the first 1, the second 1 and then 2, which keeps the tax amounts in step with lines
    // renumbered the same way.
    if (order == LineOrder::ByLineNumber)
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line &a, const Line &b) { return Decimal::compare(a.lineNo, b.lineNo) < 0; });
    std::vector<rules::TaxLine> taxLines;
    taxLines.reserve(lines.size());
    for (const Line &l : lines)
        taxLines.push_back({l.tradeqty, l.saleprice});
    return rules::computeTax(taxInput(how), taxLines);
}

QString stampSupplierDocument(const framework::DocumentViews &views, const PurchasePreparation &how,
                              const rules::TaxResult &f, const QString &keyField, const QString &dateField)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return {};
    const QStringList copied{keyField, dateField, u"supno"_s, u"curtype"_s, u"exrate"_s};
    // Read once before the loop, in the order of `copied`, so that each line receives the same
    // values by index.
    QVariantList values;
    for (const QString &field : copied)
        values << h->value(field);
    documents::FieldWrites w;
    // Counts every row of the view, whereas the figures hold kept lines only; lines to be dropped
    // must therefore be gone before this call, or the tax amounts shift to the wrong rows.
    size_t n = 0;
    for (bool more = d->first(); more; more = d->next(), ++n) {
        for (qsizetype i = 0; i < copied.size(); ++i)
            w.set(*d, copied.at(i), values.at(i));
        w.set(*d, u"taxrate"_s, QVariant::fromValue(how.rate));
        // A row beyond the figures gets 0 instead of reading past the end.
        w.set(*d, u"taxamt"_s, QVariant::fromValue(n < f.taxamt.size() ? f.taxamt[n] : Decimal()));
    }
    d->first();
    w.set(*h, u"amount"_s, QVariant::fromValue(f.amount));
    w.set(*h, u"tax"_s, QVariant::fromValue(f.tax));
    w.set(*h, u"tamount"_s, QVariant::fromValue(f.tamount));
    w.set(*h, u"tax2"_s, QVariant::fromValue(f.tax2));
    return w.refused();
}

documents::DocumentSaveOptions supplierDocumentSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.extra.writes = {u"ST"_s};
    return o;
}

QString supplierDocumentSaveRefusal(const QString &number, const QDate &tradedate, runtime::NumberStyle style,
                                    bool adding, const QString &blankNumber, const QString &noDate)
{
    // With date numbering a blank number is fine on a new document but needs a valid date. An
    // existing document never counts as numbered by date here, so its blank number is refused.
    const bool numberedByDate = adding && documents::numbersByDate(style);
    if (number.trimmed().isEmpty() && !numberedByDate)
        return blankNumber;
    if (numberedByDate && !tradedate.isValid())
        return noDate;
    return {};
}

void startNewSupplierDocument(engine::Cursor &header, runtime::NumberStyle style, const QDate &today)
{
    if (header.eof() || header.bof())
        return;
    header.setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::defaultTaxMark())));
    header.setValue(u"curtype"_s, rules::localCurrency());
    header.setValue(u"exrate"_s, QVariant::fromValue(Decimal::fromInt(1)));
    header.setValue(u"taxrate"_s, QVariant::fromValue(rules::defaultTaxRate()));
    if (documents::numbersByDate(style))
        header.setValue(u"tradedate"_s, today);
}

void fillBillingMonth(engine::Cursor &header, int debtday, const QDate &today)
{
    if (rules::billingMonthUnset(header.text(u"monthsec"_s)))
        header.setValue(u"monthsec"_s, rules::supplierBillingMonth(debtday, header.date(u"tradedate"_s), today));
}

Decimal costInCurrency(engine::Database &db, const QString &goodno, const Decimal &exrate, int priceDecimals)
{
    const auto row =
        rules::detail::selectRows(db, u"GOODS"_s, {u"cost"_s}, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                                  {engine::big5::key(goodno, 20)}, nullptr);
    if (!row || row->empty())
        return Decimal();
    // A cost of 300 at an exchange rate of 30 gives a price of 10.
    return rules::toDocumentCurrency(rules::detail::number(row->front().at(0)), exrate, priceDecimals);
}

Decimal defaultSupplierPrice(engine::Database &db, const QString &mode, const QString &goodno, const QString &supno,
                             const Decimal &exrate, int priceDecimals)
{
    if (mode == u"0"_s)
        return costInCurrency(db, goodno, exrate, priceDecimals);
    if (mode == u"1"_s) {
        // The record number decides between equal dates: of two lines dated the same day, recno 8
        // wins over recno 5. The price is returned as the line holds it; `exrate` and
        // `priceDecimals` serve only mode "0".
        const auto row =
            rules::detail::selectRows(db, u"IPITEM"_s, {u"saleprice"_s},
                                      u"WHERE goodno = ? AND supno = ? ORDER BY tradedate DESC, recno DESC LIMIT 1"_s,
                                      {engine::big5::key(goodno, 20), engine::big5::key(supno, 10)}, nullptr);
        return row && !row->empty() ? rules::detail::number(row->front().at(0)) : Decimal();
    }
    return Decimal();
}

Decimal priceAfterOffer(const Decimal &linePrice, const Decimal &offered)
{
    return linePrice.isZero() ? offered : linePrice;
}

void takeGoodsUnits(engine::Database &db, engine::Cursor &line)
{
    // The order of the columns matters: the values are picked by position below, the three units
    // at 0 to 2 and the two factors at 3 and 4.
    const auto rows = rules::detail::selectRows(
        db, u"GOODS"_s, {u"punit1"_s, u"punit2"_s, u"unit"_s, u"pquan1"_s, u"pquan2"_s},
        u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(line.text(u"goodno"_s), 20)}, nullptr);
    if (!rows || rows->empty())
        return;
    const QVariantList &g = rows->front();
    const QStringList units{u"punit1"_s, u"punit2"_s, u"unit"_s};
    for (int i = 0; i < units.size(); ++i)
        if (line.text(units.at(i)).trimmed().isEmpty())
            line.setValue(units.at(i), rules::detail::trimmed(g.at(i)));
    const QStringList factors{u"pquan1"_s, u"pquan2"_s};
    for (int i = 0; i < factors.size(); ++i)
        if (line.number(factors.at(i)).isZero())
            line.setValue(factors.at(i), QVariant::fromValue(rules::detail::number(g.at(3 + i))));
}

Decimal linesSubtotal(engine::ViewCursor &lines, int amountDecimals)
{
    Decimal amount;
    const int keep = lines.position();
    // Each line is rounded before it is added: three lines of 1 × 1.4 at 0 decimals give 1 + 1 + 1
    // = 3, not 4.
    for (bool more = lines.first(); more; more = lines.next())
        amount += rules::lineAmount(lines.number(u"tradeqty"_s), lines.number(u"saleprice"_s), amountDecimals);
    if (keep >= 0)
        lines.goPosition(keep);
    return amount;
}

void taxOnSubtotal(engine::Cursor &header, int amountDecimals)
{
    if (header.eof() || header.bof())
        return;
    // The rule on the subtotal alone: one line of quantity 1 at the subtotal.
    const Decimal amount = header.number(u"amount"_s);
    // An amount of 1000 is passed as 1 × 1000, so the tax comes from the same computeTax rule as
    // in a save, without reading the lines.
    const rules::TaxResult r =
        rules::computeTax(taxInput(purchasePreparation(header, amountDecimals)), {{Decimal::fromInt(1), amount}});
    header.setValue(u"tax"_s, QVariant::fromValue(r.tax));
    header.setValue(u"tamount"_s, QVariant::fromValue(amount + r.tax));
}

void typedTaxIntoTotal(engine::Cursor &header, const QString &typed)
{
    if (header.eof() || header.bof())
        return;
    // "1,234.4" is read as 1234.4 and rounded to 1234; text that is not a number counts as 0. The
    // commas are removed from a copy, so the caller's text stays as typed.
    const Decimal tax = Decimal::parse(QString(typed).remove(u',').trimmed()).value_or(Decimal()).round(0);
    header.setValue(u"tax"_s, QVariant::fromValue(tax));
    header.setValue(u"tamount"_s, QVariant::fromValue(header.number(u"amount"_s) + tax));
}

} // namespace purchasing
