/*
 * Readies a consignment sale held in a header view and a lines view for its save, and tells the
 * document kit how that save moves counter stock and writes the generated sales document.
 * prepareConsignmentSale drops, taxes, keys and numbers the lines; generatedSaleOf later reads the
 * stored taxamt and taxrate back, so the preparation has to come first. The test for a line that
 * counts is repeated as a view check, as row accessors and on DocumentLine. These forms must
 * change together, because taxes and viewed lines are matched to rows by position.
 */
#include "consignment/upoirules.h"

#include "consignment/billedsale.h"
#include "database/rules/counterstock.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

} // namespace

framework::DocumentViews consignmentSaleViews(engine::DataSession &session)
{
    return documents::documentViews(session, {u"UPOI_V"_s, kSaleHeader.toString()},
                                    {{u"UPOITEM_V"_s, kSaleLines.toString()}}, u"upno"_s);
}

// Judges the row `d` stands on and moves nothing. Goods of blanks alone count as none, and only a
// quantity of exactly zero drops a line, so a negative quantity is kept.
bool isSaleLineKept(engine::ViewCursor &d)
{
    return !d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero();
}

rules::TaxResult consignmentSaleTax(engine::ViewCursor &h, engine::ViewCursor &d, int amountDecimals)
{
    // The lines of `d` walked, as isSaleLineKept counts them.
    const FieldAt goodno(d, u"goodno"_s), tradeqty(d, u"tradeqty"_s), saleprice2(d, u"saleprice2"_s);
    // The accessors are bound to `d`, so the callback ignores its cursor argument and relies on
    // the walk moving `d` itself. An empty optional leaves the line out of the tax.
    return billedDocumentTax(h, d, amountDecimals, [&](engine::ViewCursor &) -> std::optional<rules::TaxLine> {
        const Decimal qty = tradeqty.number();
        if (goodno.isBlank() || qty.isZero())
            return std::nullopt;
        return rules::TaxLine{qty, saleprice2.number()};
    });
}

QString prepareConsignmentSale(const framework::DocumentViews &views, int amountDecimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    // Without a header row or a lines view nothing is changed, and the empty result reads as no
    // refusal.
    if (!h || h->eof() || h->bof() || !d)
        return {};
    const FieldAt goodno(*d, u"goodno"_s), tradeqty(*d, u"tradeqty"_s);
    // The lines isSaleLineKept would not keep.
    documents::dropLines(*d, [&](engine::ViewCursor &) { return goodno.isBlank() || tradeqty.number().isZero(); });
    // Taxed only after the drop, so that entry i of t.taxamt belongs to row i of the walk below.
    const rules::TaxResult t = consignmentSaleTax(*h, *d, amountDecimals);
    // One writer serves header and lines, so the first refusal holds for both and the walk needs
    // no check of its own; the result is read once at the end.
    documents::FieldWrites w;
    w.set(*h, u"amount"_s, dec(t.amount));
    w.set(*h, u"tax"_s, dec(t.tax));
    w.set(*h, u"tamount"_s, dec(t.tamount));
    w.set(*h, u"tax2"_s, dec(t.tax2));
    // The last line key given out so far; a null reads as 0, so the first key is 1. With imaxno 7
    // and line keys 3, 0, 0 the lines end with 3, 8, 9 and the header with 9.
    qint64 imaxno = h->value(u"imaxno"_s).toLongLong();
    // The values every line takes alike (billedLineValues), each read and normalized once: the walk writes only the
    // lines.
    using Field = documents::FieldWrites::Field;
    const Field pknoTo = w.field(*d, u"pkno"_s), lineNo = w.field(*d, u"line_no"_s), taxamt = w.field(*d, u"taxamt"_s);
    const std::vector<documents::FieldWrites::Value> same = billedLineValues(*h, *d, t.rate, u"upno"_s, u"tradedate"_s);
    const FieldAt pkno(*d, u"pkno"_s);
    size_t i = 0;
    for (bool more = d->first(); more; more = d->next(), ++i) {
        if (pkno.value().toLongLong() == 0)
            w.set(*d, pknoTo, ++imaxno);
        w.set(*d, lineNo, dec(Decimal::fromInt(int(i) + 1)));
        w.set(*d, taxamt, dec(t.taxamt.at(i)));
        w.set(*d, same);
    }
    d->first();
    // Written back after the walk, so a later save goes on from the last key given and does not
    // repeat one.
    w.set(*h, u"imaxno"_s, imaxno);
    return w.refused();
}

void setConsignmentSaleNumber(const framework::DocumentViews &views, const QString &number)
{
    documents::setDocumentNumber(views, u"upno"_s, number);
}

void setSaleSalesNumber(const framework::DocumentViews &views, const QString &tradeno)
{
    documents::setDocumentNumber(views, u"tradeno"_s, tradeno);
}

rules::GeneratedSale generatedSaleOf(const framework::DocumentViews &views, const QString &tradeno,
                                     const documents::DocumentContent *now)
{
    engine::Cursor *h = views.headerCursor();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof())
        return {};
    rules::GeneratedSale s = generatedSaleHeader(*h, u"upno"_s, u"tradedate"_s, tradeno);
    if (!d)
        return s;
    const FieldAt goodno(*d, u"goodno"_s), tradeqty(*d, u"tradeqty"_s), saleprice(*d, u"saleprice"_s),
        saleprice2(*d, u"saleprice2"_s), cost(*d, u"cost"_s), discrate(*d, u"discrate"_s), gmark(*d, u"gmark"_s),
        taxrate(*d, u"taxrate"_s), gtaxmark(*d, u"gtaxmark"_s), taxamt(*d, u"taxamt"_s);
    // The viewed version's lines are the kept ones in view order, each with its goods as text() reads them
    // (consignmentSaleRules).
    size_t viewed = 0;
    // The walk moves the view's cursor, so the caller's row is remembered here and restored
    // afterwards.
    const int keep = d->position();
    for (bool more = d->first(); more; more = d->next()) {
        // The kept lines, as isSaleLineKept counts them.
        const Decimal qty = tradeqty.number();
        if (goodno.isBlank() || qty.isZero())
            continue;
        // `viewed` counts kept lines only, not rows: with rows A, blank, B the goods of B come
        // from now->lines[1].
        const documents::DocumentLine *l = now && viewed < now->lines.size() ? &now->lines[viewed] : nullptr;
        ++viewed;
        // The values are matched by position, so their order must follow the members of the
        // generated line.
        s.lines.push_back({l ? l->goodno : goodno.text(), qty, saleprice.number(), saleprice2.number(), cost.number(),
                           discrate.number(), gmark.text(), taxrate.number(), gtaxmark.text(), taxamt.number()});
    }
    // Restored before the version check, so a second pass without `now` also starts from and
    // returns to the caller's row. That pass cannot recurse again, since it has no version to
    // compare.
    if (keep >= 0)
        d->goPosition(keep);
    // A version of other lines than these (never the unit's own) is not taken.
    if (now && viewed != now->lines.size())
        return generatedSaleOf(views, tradeno);
    return s;
}

documents::DocumentKindRules consignmentSaleRules(const framework::DocumentViews &views)
{
    documents::DocumentKindRules kind = consignmentKind(u"UPOI"_s, u"UPOITEM"_s, u"upno"_s, u"tradedate"_s);
    // The stored lines go back onto the counters of the customers they were saved under; the kept lines of the
    // views come off the header customer's counter, which keeps their prices.
    kind.headerStamps = {u"ctmno"_s};
    // Must agree with the line test in generatedSaleOf: if the two differed, the counts would not
    // match and the viewed version would be passed over.
    kind.keepsLine = [](const documents::DocumentLine &l) {
        return !l.goodno.trimmed().isEmpty() && !l.tradeqty.isZero();
    };
    kind.counter = {
        documents::CounterStep(-1, u"ctmno"_s).withPrices({u"saleprice"_s, u"discrate"_s, u"saleprice2"_s})};
    // The lambda outlives this call, so it captures `views` by value; a reference to the parameter
    // could dangle by the time the save runs it.
    billByGeneratedSale(kind, views, [views](const QString &tradeno, const documents::DocumentContent &now) {
        return generatedSaleOf(views, tradeno, &now);
    });
    kind.shortfalls = &documents::counterShortfalls;
    return kind;
}

documents::DocumentSaveOptions consignmentSaleSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.checkStock = runtime::refusesShortSaleStock();
    o.extra.writes = {u"ST"_s, u"CS"_s};
    return o;
}

} // namespace consignment
