#include "consignment/upobrules.h"

#include "consignment/billedsale.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/settings.h"

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

// A line the return keeps: goods named and a quantity; its two fields found once by a walk over every line.
bool isKeptAt(const FieldAt &goodno, const FieldAt &tradeqty)
{
    return !goodno.isBlank() && !tradeqty.number().isZero();
}

bool isKept(engine::ViewCursor &d)
{
    return isKeptAt(FieldAt(d, u"goodno"_s), FieldAt(d, u"tradeqty"_s));
}

} // namespace

framework::DocumentViews counterReturnViews(engine::DataSession &session)
{
    return documents::documentViews(session, {u"UPOB_V"_s, kReturnHeader.toString()},
                                    {{u"UPITEM_V"_s, kReturnLines.toString()}}, u"upno"_s);
}

namespace {

// The dispatch lines a version's lines took back from get their quantity back (`sign` −1) or take it (+1).
bool moveReturned(engine::Database &db, const documents::DocumentContent &doc, int sign, QString *error)
{
    for (const documents::DocumentLine &l : doc.lines)
        if (!rules::moveReturnedQuantity(db, l.text(u"dsno"_s), int(l.number(u"dpkno"_s).unitsAt(0)),
                                         sign < 0 ? -l.tradeqty : l.tradeqty, error))
            return false;
    return true;
}

} // namespace

documents::DocumentKindRules counterReturnRules(const framework::DocumentViews &)
{
    documents::DocumentKindRules kind = consignmentKind(u"UPOB"_s, u"UPITEM"_s, u"upno"_s, u"tradedate"_s);
    // Every line carries its own customer and warehouse (the header's, copied in by the save), so the stored lines
    // are undone where they were applied: back into the warehouse, off the counter (a missing counter row appended
    // with the line's prices; an existing one keeps those of the last placement).
    kind.headerStamps = {u"ctmno"_s, u"stno"_s};
    kind.stock = {{+1, u"stno"_s, rules::StockScope::WarehouseAndTotal}};
    kind.counter = {
        documents::CounterStep(-1, u"ctmno"_s).withPrices({u"saleprice"_s, u"discrate"_s, u"saleprice2"_s}, true)};
    kind.lineTexts = {u"dsno"_s};
    kind.lineNumbers = {u"dpkno"_s};
    kind.saveMoves = [](engine::Database &db, const documents::DocumentContent &stored,
                        const documents::DocumentContent &now, QString *error) {
        return moveReturned(db, stored, -1, error) && moveReturned(db, now, +1, error);
    };
    kind.deleteMoves = [](engine::Database &db, const documents::DocumentContent &stored, QString *error) {
        return moveReturned(db, stored, -1, error);
    };
    kind.shortfalls = &documents::counterShortfalls;
    kind.deleteFailure = u"S 刪除不成功,請重存!"_s;
    return kind;
}

documents::DocumentSaveOptions counterReturnSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.checkStock = runtime::refusesShortCounterStock();
    o.extra.writes = {u"ST"_s, u"CS"_s};
    return o;
}

LineTotals counterReturnTotals(engine::ViewCursor &d, int amountDecimals)
{
    return lineTotals(d, amountDecimals, isKept);
}

void prepareCounterReturn(const framework::DocumentViews &views, int amountDecimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof() || h->bof() || !d)
        return;
    const FieldAt goodno(*d, u"goodno"_s), tradeqty(*d, u"tradeqty"_s);
    documents::dropLines(*d, [&](engine::ViewCursor &) { return !isKeptAt(goodno, tradeqty); });
    // The line number's place and the header's number, date, customer and warehouse with their places in a line,
    // found once for every line.
    const int lineNo = d->fieldIndex(u"line_no"_s);
    std::vector<std::pair<int, QVariant>> stamps;
    for (const QString &f : {u"upno"_s, u"tradedate"_s, u"ctmno"_s, u"stno"_s})
        if (const int at = d->fieldIndex(f); at >= 0)
            stamps.emplace_back(at, h->value(f));
    int n = 0;
    for (bool more = d->first(); more; more = d->next()) {
        const QVariant number = QVariant::fromValue(Decimal::fromInt(++n));
        if (lineNo >= 0)
            d->setValue(lineNo, number);
        for (const auto &[at, value] : stamps)
            d->setValue(at, value);
    }
    d->first();
    setHeaderTotals(*h, counterReturnTotals(*d, amountDecimals));
}

void setCounterReturnNumber(const framework::DocumentViews &views, const QString &number)
{
    documents::setDocumentNumber(views, u"upno"_s, number);
}

} // namespace consignment
