#include "consignment/ctmgckrules.h"

#include "consignment/billedsale.h"
#include "database/rules/counterstock.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/dates.h"
#include "runtime/settings.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// Runs `each` over every line of `d`, the current line kept current.
template <typename F> void forEachLine(engine::ViewCursor &d, F each)
{
    const int keep = d.position();
    for (bool more = d.first(); more; more = d.next())
        each();
    if (keep >= 0)
        d.goPosition(keep);
}

// The lines of one goods folded into the first: the counted quantities added, the book quantity and the prices
// the first line's.
void foldDuplicateGoods(engine::ViewCursor &d)
{
    const FieldAt goodno(d, u"goodno"_s), qtyb(d, u"qtyb"_s);
    const int qtybAt = d.fieldIndex(u"qtyb"_s);
    for (bool folded = true; folded;) {
        folded = false;
        QHash<QString, int> first;
        // The lines' positions counted along the walk: asking the view for each would count the lines before it.
        bool more = d.first();
        for (int position = more ? d.position() : -1; more; more = d.next(), ++position) {
            const QString goods = goodno.text().trimmed();
            const auto at = first.constFind(goods);
            if (at == first.cend()) {
                first.insert(goods, position);
                continue;
            }
            const Decimal counted = qtyb.number();
            d.deleteRow();
            d.goPosition(*at);
            d.setValue(qtybAt, dec(qtyb.number() + counted));
            folded = true;
            break;
        }
    }
}

} // namespace

framework::DocumentViews counterCountViews(engine::DataSession &session)
{
    return documents::documentViews(session, {u"CTMGCHK_V"_s, kCountHeader.toString()},
                                    {{u"CGKITEM_V"_s, kCountLines.toString()}}, u"ctmgkno"_s);
}

bool isCountLineKept(engine::ViewCursor &d)
{
    return !d.text(u"goodno"_s).trimmed().isEmpty();
}

Decimal countShortfall(engine::ViewCursor &d)
{
    return d.number(u"qtya"_s) - d.number(u"qtyb"_s);
}

rules::TaxResult counterCountTax(engine::ViewCursor &h, engine::ViewCursor &d, int amountDecimals)
{
    // The lines of `d` walked, as isCountLineKept and countShortfall read them.
    const FieldAt goodno(d, u"goodno"_s), qtya(d, u"qtya"_s), qtyb(d, u"qtyb"_s), oprice(d, u"oprice"_s);
    return billedDocumentTax(h, d, amountDecimals, [&](engine::ViewCursor &) -> std::optional<rules::TaxLine> {
        if (goodno.isBlank())
            return std::nullopt;
        return rules::TaxLine{qtya.number() - qtyb.number(), oprice.number()};
    });
}

QString prepareCounterCount(const framework::DocumentViews &views, int amountDecimals, int priceDecimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof() || h->bof() || !d)
        return {};
    const FieldAt goodno(*d, u"goodno"_s);
    documents::dropLines(*d, [&](engine::ViewCursor &) { return goodno.isBlank(); }); // !isCountLineKept
    foldDuplicateGoods(*d);
    documents::FieldWrites w;
    Decimal totqty;
    const FieldAt priceAt(*d, u"price"_s), newdis(*d, u"newdis"_s), odis(*d, u"odis"_s), newpri(*d, u"newpri"_s),
        price1(*d, u"price1"_s), qtya(*d, u"qtya"_s), qtyb(*d, u"qtyb"_s), oprice(*d, u"oprice"_s);
    using Field = documents::FieldWrites::Field;
    const Field newdisTo = w.field(*d, u"newdis"_s), newpriTo = w.field(*d, u"newpri"_s),
                price1To = w.field(*d, u"price1"_s);
    // The tax's lines gathered on the same walk, as counterCountTax reads them: every line left holds a goods code,
    // and the walk writes none of the fields the tax reads.
    std::vector<rules::TaxLine> taxLines;
    for (bool more = d->first(); more; more = d->next()) {
        const Decimal price = priceAt.number();
        if (newdis.number().isZero())
            w.set(*d, newdisTo, odis.value());
        if (newpri.number().isZero()) {
            const Decimal p = (price * odis.number()).divided(Decimal::fromInt(100), 6).value_or(Decimal());
            w.set(*d, newpriTo, dec(p.round(priceDecimals)));
        }
        // Lines loaded from the counter carry no new list price: the counter keeps the one it had.
        if (price1.number().isZero())
            w.set(*d, price1To, dec(price));
        const Decimal shortfall = qtya.number() - qtyb.number(); // countShortfall
        totqty += shortfall;
        taxLines.push_back({shortfall, oprice.number()});
    }
    const rules::TaxResult t = rules::computeTax(billedTaxInput(*h, amountDecimals), taxLines);
    w.set(*h, u"totqty"_s, dec(totqty));
    w.set(*h, u"amount"_s, dec(t.amount));
    w.set(*h, u"tax"_s, dec(t.tax));
    w.set(*h, u"tamount"_s, dec(t.tamount));
    w.set(*h, u"tax2"_s, dec(t.tax2));
    // The values every line takes alike (billedLineValues), each read and normalized once: the walk writes only the
    // lines.
    const Field lineNo = w.field(*d, u"line_no"_s), taxamt = w.field(*d, u"taxamt"_s);
    const std::vector<documents::FieldWrites::Value> same =
        billedLineValues(*h, *d, t.rate, u"ctmgkno"_s, u"datadate"_s);
    size_t i = 0;
    for (bool more = d->first(); more; more = d->next(), ++i) {
        w.set(*d, lineNo, dec(Decimal::fromInt(int(i) + 1)));
        w.set(*d, taxamt, dec(t.taxamt.at(i)));
        w.set(*d, same);
    }
    d->first();
    return w.refused();
}

void setCounterCountNumber(const framework::DocumentViews &views, const QString &number)
{
    documents::setDocumentNumber(views, u"ctmgkno"_s, number);
}

void setCountSalesNumber(const framework::DocumentViews &views, const QString &tradeno)
{
    documents::setDocumentNumber(views, u"tradeno"_s, tradeno);
}

rules::GeneratedSale generatedSaleOfCount(const framework::DocumentViews &views, const QString &tradeno,
                                          const documents::DocumentContent *now)
{
    engine::Cursor *h = views.headerCursor();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof())
        return {};
    rules::GeneratedSale s = generatedSaleHeader(*h, u"ctmgkno"_s, u"datadate"_s, tradeno);
    if (!d)
        return s;
    const FieldAt goodno(*d, u"goodno"_s), qtya(*d, u"qtya"_s), qtyb(*d, u"qtyb"_s), price(*d, u"price"_s),
        oprice(*d, u"oprice"_s), cost(*d, u"cost"_s), odis(*d, u"odis"_s), taxrate(*d, u"taxrate"_s),
        taxamt(*d, u"taxamt"_s);
    // The viewed version's lines are the kept ones in view order, each with its goods as text() reads them and its
    // shortfall as its quantity (counterCountRules).
    size_t viewed = 0;
    forEachLine(*d, [&] {
        // The kept lines (isCountLineKept), each its shortfall (countShortfall).
        if (goodno.isBlank())
            return;
        const documents::DocumentLine *l = now && viewed < now->lines.size() ? &now->lines[viewed] : nullptr;
        ++viewed;
        s.lines.push_back({l ? l->goodno : goodno.text(), l ? l->tradeqty : qtya.number() - qtyb.number(),
                           price.number(), oprice.number(), cost.number(), odis.number(), QString(), taxrate.number(),
                           QString(), taxamt.number()});
    });
    // A version of other lines than these (never the unit's own) is not taken.
    if (now && viewed != now->lines.size())
        return generatedSaleOfCount(views, tradeno);
    return s;
}

documents::DocumentKindRules counterCountRules(const framework::DocumentViews &views)
{
    documents::DocumentKindRules kind = consignmentKind(u"CTMGCHK"_s, u"CGKITEM"_s, u"ctmgkno"_s, u"datadate"_s);
    // A line moves its shortfall, book − counted: the stored lines give theirs back to the counters of the
    // customers they were saved under, the kept lines of the views take theirs off the header customer's counter,
    // which keeps their new prices.
    kind.headerStamps = {u"ctmno"_s};
    kind.lineNumbers = {u"qtya"_s, u"qtyb"_s};
    kind.quantity = [](const documents::DocumentLine &l, documents::Version) {
        return l.number(u"qtya"_s) - l.number(u"qtyb"_s);
    };
    kind.keepsLine = [](const documents::DocumentLine &l) { return !l.goodno.trimmed().isEmpty(); };
    kind.counter = {documents::CounterStep(-1, u"ctmno"_s).withPrices({u"price1"_s, u"newdis"_s, u"newpri"_s})};
    billByGeneratedSale(kind, views, [views](const QString &tradeno, const documents::DocumentContent &now) {
        return generatedSaleOfCount(views, tradeno, &now);
    });
    return kind;
}

documents::DocumentSaveOptions counterCountSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.extra.writes = {u"ST"_s, u"CS"_s};
    return o;
}

QString countSaveRefusal(const framework::DocumentViews &views, const runtime::StyleChoice &countNumbering,
                         const runtime::StyleChoice &salesNumbering, bool isNew)
{
    if (salesNumbering.style == runtime::NumberStyle::Typed)
        return u"S 銷貨單號請設定為流水號"_s;
    engine::Cursor *h = views.headerCursor();
    if (!h || h->eof())
        return {};
    const bool numberTyped = !isNew || countNumbering.style == runtime::NumberStyle::Typed;
    if (numberTyped && h->text(u"ctmgkno"_s).trimmed().isEmpty())
        return u"S 盤點單號無法為空白,故不可存檔"_s;
    if (!h->date(u"datadate"_s).isValid())
        return u"X盤點日期未輸入"_s;
    // The stored lines are numbered in five places: the lines of the goods the save keeps must fit. Lines of one goods
    // count once, so only more lines than that can name too many goods.
    engine::ViewCursor *d = views.detail(1);
    int lines = 0;
    if (d)
        forEachLine(*d, [&] { ++lines; });
    if (lines > kMaxCountLines) {
        QSet<QString> goods;
        const FieldAt goodno(*d, u"goodno"_s);
        forEachLine(*d, [&] {
            if (const QString g = goodno.text().trimmed(); !g.isEmpty()) // isCountLineKept
                goods.insert(g);
        });
        if (goods.size() > kMaxCountLines)
            return u"S 盤點明細超過999筆,請分成多張盤點單"_s;
    }
    return {};
}

QDate countClosingDate()
{
    return runtime::getdate(runtime::getNmark(u'3', 278, 10));
}

QString closedCountRefusal(const QDate &date, bool deleting)
{
    const QDate closing = countClosingDate();
    if (!closing.isValid() || !date.isValid() || date > closing)
        return {};
    return u"S日期小於關帳日("_s + runtime::dtoc(closing) + (deleting ? u")無法刪除"_s : u")無法修改"_s);
}

} // namespace consignment
