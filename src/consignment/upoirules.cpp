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

bool isSaleLineKept(engine::ViewCursor &d)
{
    return !d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero();
}

rules::TaxResult consignmentSaleTax(engine::ViewCursor &h, engine::ViewCursor &d, int amountDecimals)
{
    return billedDocumentTax(h, d, amountDecimals, [](engine::ViewCursor &l) -> std::optional<rules::TaxLine> {
        if (!isSaleLineKept(l))
            return std::nullopt;
        return rules::TaxLine{l.number(u"tradeqty"_s), l.number(u"saleprice2"_s)};
    });
}

QString prepareConsignmentSale(const framework::DocumentViews &views, int amountDecimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof() || h->bof() || !d)
        return {};
    documents::dropLines(*d, [](engine::ViewCursor &l) { return !isSaleLineKept(l); });
    const rules::TaxResult t = consignmentSaleTax(*h, *d, amountDecimals);
    documents::FieldWrites w;
    w.set(*h, u"amount"_s, dec(t.amount));
    w.set(*h, u"tax"_s, dec(t.tax));
    w.set(*h, u"tamount"_s, dec(t.tamount));
    w.set(*h, u"tax2"_s, dec(t.tax2));
    qint64 imaxno = h->value(u"imaxno"_s).toLongLong();
    size_t i = 0;
    for (bool more = d->first(); more; more = d->next(), ++i) {
        if (d->value(u"pkno"_s).toLongLong() == 0)
            w.set(*d, u"pkno"_s, ++imaxno);
        w.set(*d, u"line_no"_s, dec(Decimal::fromInt(int(i) + 1)));
        w.set(*d, u"taxamt"_s, dec(t.taxamt.at(i)));
        w.set(*d, u"taxrate"_s, dec(t.rate));
        for (const QString &f : {u"upno"_s, u"tradedate"_s, u"ctmno"_s, u"tradeno"_s})
            w.set(*d, f, h->value(f));
    }
    d->first();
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

rules::GeneratedSale generatedSaleOf(const framework::DocumentViews &views, const QString &tradeno)
{
    engine::Cursor *h = views.headerCursor();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof())
        return {};
    rules::GeneratedSale s = generatedSaleHeader(*h, u"upno"_s, u"tradedate"_s, tradeno);
    if (!d)
        return s;
    const int keep = d->position();
    for (bool more = d->first(); more; more = d->next())
        if (isSaleLineKept(*d))
            s.lines.push_back({d->text(u"goodno"_s), d->number(u"tradeqty"_s), d->number(u"saleprice"_s),
                               d->number(u"saleprice2"_s), d->number(u"cost"_s), d->number(u"discrate"_s),
                               d->text(u"gmark"_s), d->number(u"taxrate"_s), d->text(u"gtaxmark"_s),
                               d->number(u"taxamt"_s)});
    if (keep >= 0)
        d->goPosition(keep);
    return s;
}

documents::DocumentKindRules consignmentSaleRules(const framework::DocumentViews &views)
{
    documents::DocumentKindRules kind = consignmentKind(u"UPOI"_s, u"UPOITEM"_s, u"upno"_s, u"tradedate"_s);
    // The stored lines go back onto the counters of the customers they were saved under; the kept lines of the
    // views come off the header customer's counter, which keeps their prices.
    kind.headerStamps = {u"ctmno"_s};
    kind.keepsLine = [](const documents::DocumentLine &l) {
        return !l.goodno.trimmed().isEmpty() && !l.tradeqty.isZero();
    };
    kind.counter = {
        documents::CounterStep(-1, u"ctmno"_s).withPrices({u"saleprice"_s, u"discrate"_s, u"saleprice2"_s})};
    billByGeneratedSale(kind, views, [views](const QString &tradeno) { return generatedSaleOf(views, tradeno); });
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
