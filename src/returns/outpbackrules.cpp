/*
 * Decides how a sales return is started, filled, priced, checked before its save and refused
 * deletion, working on the header and line cursors the caller hands in. Nothing here opens a
 * dialog: refusals and messages go back as text, and the question before lines are replaced comes
 * in as a callback. A return's lines come from goods accepted one at a time, from the copy of a
 * sale or from a list of ticked goods, and all three take missing prices from the same default
 * price rule. prepareSalesReturn then drops incomplete lines, computes the figures and writes them
 * into the views, so it has to run before those views are stored.
 */
#include "returns/outpbackrules.h"

#include "database/rules/billingmonth.h"
#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/documentlines.h"
#include "documents/fieldwrites.h"
#include "documents/salelines.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace returns {

namespace {

// Reads a flag or a day number from a raw row value through Decimal, as a count of whole units: a
// stored 2 comes back as 2 whatever decimals the field carries.
int wholeUnits(const QVariant &v)
{
    return int(rules::detail::number(v).unitsAt(0));
}

// The line fields a sale line hands over to a return line: every field of OBITEM that OPITEM has too.
QStringList sharedLineFields(const engine::Database &db)
{
    // The order follows OBITEM, and copySale uses this one list both to read the sale lines and to
    // write the return lines, so a value's position names its field. A field added to both tables
    // is carried over without a change here. The list is empty when either table is unknown.
    QStringList out;
    const engine::TableDef *returned = db.table(u"OBITEM"_s);
    const engine::TableDef *sold = db.table(u"OPITEM"_s);
    if (!returned || !sold)
        return out;
    for (const engine::FieldDef &f : returned->fields)
        if (sold->fieldIndex(f.name) >= 0)
            out << f.name;
    return out;
}

// A line the save keeps: goods, a quantity and a line number.
bool keptLine(engine::ViewCursor &d)
{
    // All three are needed: goods with quantity 5 but line number 0 is not kept. Only a quantity
    // of exactly zero counts as missing, so a negative one is kept.
    return !d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero() &&
           !d.number(u"line_no"_s).isZero();
}

// The header's amount: each line's quantity × price at the amount decimals, summed.
void sumAmount(engine::ViewCursor &header, engine::ViewCursor &lines, int amountDecimals)
{
    // Each line is brought to the amount decimals before it is added: two lines of 1 × 0.4 at 0
    // decimals give 0, not 0.8. Only the amount is written here; tax and tamount stay as they are.
    // The cursor ends on the first line.
    Decimal amount(0, amountDecimals);
    for (bool more = lines.first(); more; more = lines.next())
        amount += rules::lineAmount(lines.number(u"tradeqty"_s), lines.number(u"saleprice"_s), amountDecimals);
    header.setValue(u"amount"_s, QVariant::fromValue(amount));
    lines.first();
}

// Numbers every row from 1 in cursor order, blank rows included, which closes gaps. It leaves the
// cursor past the last row; the callers run sumAmount next, which brings it back to the first.
void renumber(engine::ViewCursor &lines)
{
    int n = 0;
    for (bool more = lines.first(); more; more = lines.next())
        lines.setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
}

// A blank billing month from the customer's closing day, for the return date or today.
void fillBillingMonth(engine::Cursor &header, int debtday, const QDate &today)
{
    if (!header.text(u"monthsec"_s).trimmed().isEmpty())
        return;
    const QDate date = header.date(u"tradedate"_s);
    header.setValue(u"monthsec"_s, rules::salesReturnBillingMonth(debtday, date.isValid() ? date : today));
}

// The values come back in the order of `fields`, so callers read them by position. A blank code or
// one wider than 10 finds nobody, and of several rows with the same code the lowest recno counts.
std::optional<QVariantList> customerRow(engine::Database &db, const QString &ctmno, const QStringList &fields)
{
    const std::optional<QString> code = engine::big5::fittedKey(ctmno, 10);
    if (!code || code->isEmpty())
        return std::nullopt;
    const auto rows =
        rules::detail::selectRows(db, u"CTM"_s, fields, u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {*code}, nullptr);
    if (!rows || rows->empty())
        return std::nullopt;
    return rows->front();
}

} // namespace

// Pairs each view with the alias it is opened under. The lines are the one detail given, which the
// functions below fetch as detail(1).
framework::DocumentViews salesReturnViews(engine::DataSession &session)
{
    return documents::documentViews(session, {u"OUTPBACK_V"_s, kReturnHeader.toString()},
                                    {{u"OBITEM_V"_s, kReturnLines.toString()}});
}

// Built on the first call and kept for the whole run, so the reference stays valid for callers
// that hold on to it. The +1 is the direction of the stock movement: returned goods are added to
// stock.
const documents::DocumentKindRules &salesReturnRules()
{
    static const documents::DocumentKindRules kind = [] {
        documents::DocumentKindRules k;
        k.headerTable = u"OUTBACK"_s;
        k.itemTable = u"OBITEM"_s;
        k.stock = {{+1, QString(), rules::StockScope::WarehouseAndTotal}};
        k.deleteRefusal = salesReturnDeleteRefusal;
        k.writes = {u"ST"_s};
        return k;
    }();
    return kind;
}

// An empty answer means no objection, which is also the answer when the number has no header row.
// A paymark of 2 or a filled accno is enough on its own to refuse.
QString salesReturnDeleteRefusal(engine::Database &db, const QString &tradeno)
{
    const auto rows = rules::detail::selectRows(db, u"OUTBACK"_s, {u"paymark"_s, u"accno"_s},
                                                u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s,
                                                {engine::big5::key(tradeno, 10)}, nullptr);
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    if (wholeUnits(r.at(0)) == 2 || !rules::detail::trimmed(r.at(1)).trimmed().isEmpty())
        return u"S 此銷退單已沖帳或已轉帳,不可刪除"_s;
    return {};
}

// The extra write area has to match `writes` in salesReturnRules, so that saving and deleting a
// return declare the same one.
documents::DocumentSaveOptions salesReturnSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.extra.writes = {u"ST"_s};
    return o;
}

// Paymark starts at 1, while the delete check refuses 2, and the rate of 1 belongs to the local
// currency set beside it. The date is filled only when numbers are made from dates; under other
// numbering it is left as it was.
void startNewSalesReturn(engine::Cursor &header, runtime::NumberStyle style, const QDate &today)
{
    if (header.eof() || header.bof())
        return;
    header.setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::defaultTaxMark())));
    header.setValue(u"paymark"_s, QVariant::fromValue(Decimal::fromInt(1)));
    header.setValue(u"taxrate"_s, QVariant::fromValue(rules::defaultTaxRate()));
    header.setValue(u"curtype"_s, rules::localCurrency());
    header.setValue(u"exrate"_s, QVariant::fromValue(Decimal::fromInt(1)));
    if (documents::numbersByDate(style))
        header.setValue(u"tradedate"_s, today);
}

// Fills only what is still blank, so an address or billing month already in the header survives a
// change of customer. False means the customer was not found or there is no header row, and then
// nothing was written.
bool takeReturnCustomer(engine::Database &db, engine::Cursor &header, const QString &ctmno, const QDate &today)
{
    const std::optional<QVariantList> c = customerRow(db, ctmno, {u"addresss"_s, u"debtday"_s});
    if (!c || header.eof() || header.bof())
        return false;
    if (header.text(u"addresss"_s).trimmed().isEmpty())
        header.setValue(u"addresss"_s, engine::big5::cut(rules::detail::trimmed(c->at(0)), 50));
    fillBillingMonth(header, wholeUnits(c->at(1)), today);
    return true;
}

// Without a header row only the decimals and the return-line flag are set, and the rest keeps its
// defaults.
documents::SalePreparation salesReturnPreparation(const engine::Cursor &header, int amountDecimals)
{
    documents::SalePreparation how;
    how.amountDecimals = amountDecimals;
    how.returnLines = true;
    if (header.eof() || header.bof())
        return how;
    how.taxmark = int(header.number(u"taxmark"_s).unitsAt(0));
    // One rate on screen and at the save: a stored rate of 0 counts as 5 in both.
    how.rate = rules::effectiveTaxRate(header.number(u"taxrate"_s));
    // The tax in the header is handed on only where the settings let it be typed; otherwise
    // typedTax stays unset and the tax is left to the tax rule.
    if (runtime::taxMayBeTyped())
        how.typedTax = header.number(u"tax"_s);
    return how;
}

// Changes the views in memory. An unchanged default result comes back when there is no header row
// to work on, and a refusal text when there are too many lines.
PreparedReturn prepareSalesReturn(const framework::DocumentViews &views, const documents::SalePreparation &how)
{
    PreparedReturn out;
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return out;
    // Counted before anything is dropped, so a refused return still has all its lines on screen,
    // incomplete ones included.
    int kept = 0;
    for (bool more = d->first(); more; more = d->next())
        kept += keptLine(*d) ? 1 : 0;
    if (kept > kMaxReturnLines) {
        d->first();
        out.refusal = u"S 銷退明細超過999筆,請分成多張銷退單"_s;
        return out;
    }
    // The kept lines keep their numbers: gaps stay.
    documents::dropLines(*d, [](engine::ViewCursor &l) { return !keptLine(l); });
    // The figures must be taken after the drop: their positions are row positions in the remaining
    // lines, and the loop below goes to those rows to write.
    const documents::SaleFigures f = documents::saleFigures(*d, how);
    // Header values repeated on each line, read once here so that all lines of a return agree with
    // their header.
    const QStringList copied{u"tradedate"_s, u"ctmno"_s, u"curtype"_s, u"exrate"_s};
    QVariantList values;
    for (const QString &field : copied)
        values << h->value(field);
    documents::FieldWrites w;
    for (size_t i = 0; i < f.positions.size(); ++i) {
        d->goPosition(f.positions[i]);
        for (qsizetype c = 0; c < copied.size(); ++c)
            w.set(*d, copied.at(c), values.at(c));
        // A line for which the tax rule returned no share gets 0 instead of a read past the end of
        // the list.
        w.set(*d, u"taxamt"_s, QVariant::fromValue(i < f.tax.taxamt.size() ? f.tax.taxamt[i] : Decimal()));
        w.set(*d, u"taxrate"_s, QVariant::fromValue(how.rate));
    }
    d->first();
    w.set(*h, u"amount"_s, QVariant::fromValue(f.tax.amount));
    w.set(*h, u"tax"_s, QVariant::fromValue(f.tax.tax));
    w.set(*h, u"tamount"_s, QVariant::fromValue(f.tax.tamount));
    w.set(*h, u"tax2"_s, QVariant::fromValue(f.tax.tax2));
    // Hands back the number of lines together with the writes that FieldWrites collected as
    // refused, for the caller to act on.
    out.prepared = {int(f.positions.size()), w.refused()};
    return out;
}

// Gives the goods code as stored, not as typed, since a barcode has to be turned into its code.
// `message` may be null and is set only when nothing was found.
std::optional<QString> returnedGoods(engine::Database &db, const QString &typed, QString *message)
{
    const QString text = engine::big5::rtrim(typed).trimmed();
    const bool barcodeFirst = runtime::getmark(248, 1) == u"1"_s;
    // `field` becomes part of the SQL text, so it must stay one of the fixed names passed below;
    // the typed text is bound as a parameter. When several goods share a barcode, the lowest goods
    // code wins.
    auto first = [&db, &text](const QString &field, int width) -> std::optional<QString> {
        // A text wider than the field is no code or barcode on file, never the one its first bytes name.
        const std::optional<QString> key = engine::big5::fittedKey(text, width);
        if (!key || key->isEmpty())
            return std::nullopt;
        const auto rows =
            rules::detail::selectRows(db, u"GOODS"_s, {u"goodno"_s},
                                      u"WHERE "_s + field + u" = ? ORDER BY goodno, recno LIMIT 1"_s, {*key}, nullptr);
        if (!rows || rows->empty())
            return std::nullopt;
        return rules::detail::trimmed(rows->front().at(0));
    };
    // A barcode that is not found falls through to the code. The widths differ: a text 22 wide can
    // match a barcode (25) but never a code (20).
    if (barcodeFirst)
        if (std::optional<QString> byBarcode = first(u"gbarcode"_s, 25))
            return byBarcode;
    if (std::optional<QString> byCode = first(u"goodno"_s, 20))
        return byCode;
    if (message)
        *message = barcodeFirst ? u"S 資料不存,在請重新輸入"_s : u"S 資料不存在,請重新輸入"_s;
    return std::nullopt;
}

// Fills only blank texts and zero numbers, so what the line already holds stays. Unknown goods
// leave the line untouched.
void takeReturnLineDefaults(engine::Database &db, engine::Cursor &line, const engine::Cursor &header, int priceDecimals)
{
    const QString goodno = line.text(u"goodno"_s);
    const std::optional<documents::GoodsFacts> goods = documents::goodsFacts(db, goodno);
    if (!goods)
        return;
    if (line.number(u"saleprice"_s).isZero())
        line.setValue(u"saleprice"_s, QVariant::fromValue(documents::defaultReturnPrice(
                                          db, runtime::getmark(290, 1), goodno, header.text(u"ctmno"_s))));
    for (const auto &[field, value] : {std::pair{u"punit1"_s, goods->punit1}, std::pair{u"punit2"_s, goods->punit2},
                                       std::pair{u"unit"_s, goods->unit}})
        if (line.text(field).trimmed().isEmpty())
            line.setValue(field, value);
    for (const auto &[field, value] : {std::pair{u"pquan1"_s, goods->pquan1}, std::pair{u"pquan2"_s, goods->pquan2}})
        if (line.number(field).isZero())
            line.setValue(field, QVariant::fromValue(value));
    // The goods' cost is converted with the header's exchange rate, so the header's currency must
    // be settled before a line takes its cost.
    if (line.number(u"cost"_s).isZero())
        line.setValue(u"cost"_s, QVariant::fromValue(rules::toDocumentCurrency(goods->cost, header.number(u"exrate"_s),
                                                                               priceDecimals)));
}

// --- the copy of a sale ---------------------------------------------------------------------------------------

std::vector<CustomerSale> customerSales(engine::Database &db, const QString &ctmno)
{
    std::vector<CustomerSale> out;
    const std::optional<QString> code = engine::big5::fittedKey(ctmno, 10);
    if (!code || code->isEmpty())
        return out;
    const auto rows =
        rules::detail::selectRows(db, u"OUTP"_s, {u"tradeno"_s, u"tradedate"_s, u"ctmno"_s, u"tamount"_s, u"recpno"_s},
                                  u"WHERE ctmno = ? ORDER BY tradedate, recno"_s, {*code}, nullptr);
    if (!rows || rows->empty())
        return out;
    // All the rows belong to one customer, so the name is looked up once and repeated; a customer
    // without a row gives an empty name.
    const std::optional<QVariantList> c = customerRow(db, *code, {u"ctmname"_s});
    const QString name = c ? rules::detail::trimmed(c->at(0)) : QString();
    for (const QVariantList &r : *rows)
        out.push_back({rules::detail::trimmed(r.at(0)), r.at(1).toDate(), rules::detail::trimmed(r.at(2)), name,
                       rules::detail::number(r.at(3)), rules::detail::trimmed(r.at(4))});
    return out;
}

// `road` tells where the number came from and decides which header fields are written and whose
// customer code prices a line. `copied` turns true only at the very end; any earlier return leaves
// the lines as they were.
SaleCopy copySale(const framework::DocumentViews &views, const QString &tradeno, SaleRoad road,
                  const std::function<bool()> &replaceLines, int amountDecimals, const QDate &today)
{
    SaleCopy result;
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof() || !views.session)
        return result;
    engine::Database &db = views.session->database();
    const std::optional<QString> number = engine::big5::fittedKey(tradeno, 10);
    const auto sale =
        number && !number->isEmpty()
            ? rules::detail::selectRows(db, u"OUTP"_s, {u"ctmno"_s, u"addresss"_s, u"curtype"_s, u"exrate"_s},
                                        u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {*number}, nullptr)
            : std::nullopt;
    if (!sale || sale->empty()) {
        result.message = u"S 無資料"_s;
        return result;
    }
    const QStringList fields = sharedLineFields(db);
    const auto sold = rules::detail::selectRows(db, u"OPITEM"_s, fields, u"WHERE tradeno = ? ORDER BY line_no, recno"_s,
                                                {*number}, nullptr);
    // Only a failed read stops here; a sale that has no lines goes on.
    if (!sold)
        return result;
    if (road == SaleRoad::CustomerList)
        h->setValue(u"otradeno"_s, *number);
    else {
        // The sale's customer, address and currency come with it; the customer's billing month fills a blank one.
        const QVariantList &s = sale->front();
        const QString ctmno = rules::detail::trimmed(s.at(0));
        h->setValue(u"ctmno"_s, ctmno);
        h->setValue(u"addresss"_s, s.at(1));
        h->setValue(u"curtype"_s, s.at(2));
        h->setValue(u"exrate"_s, s.at(3));
        if (const std::optional<QVariantList> c = customerRow(db, ctmno, {u"debtday"_s}))
            fillBillingMonth(*h, wholeUnits(c->at(0)), today);
    }
    // The clerk decides before the lines change.
    if (d->first() && !d->text(u"goodno"_s).trimmed().isEmpty() && !(replaceLines && replaceLines())) {
        // The header fields written above stay even when the clerk keeps the lines.
        d->first();
        return result;
    }
    // Deletes from the top until first() finds no row.
    while (d->first())
        d->deleteRow();
    const QString mode = runtime::getmark(290, 1);
    const QString headerCustomer = h->text(u"ctmno"_s);
    // These positions index straight into each sale line, so saleprice, goodno and ctmno must be
    // fields of both line tables.
    const qsizetype priceAt = fields.indexOf(u"saleprice"_s), goodsAt = fields.indexOf(u"goodno"_s),
                    customerAt = fields.indexOf(u"ctmno"_s);
    for (const QVariantList &line : *sold) {
        d->appendRow();
        for (qsizetype i = 0; i < fields.size(); ++i)
            d->setValue(fields.at(i), line.at(i));
        // A price from the sale is kept as sold; only a line sold at 0 takes the default return
        // price.
        if (!rules::detail::number(line.at(priceAt)).isZero())
            continue;
        // From the customer's list the price is looked up for the header's customer, from a typed
        // number for the customer on the sale line itself.
        const QString customer =
            road == SaleRoad::CustomerList ? headerCustomer : rules::detail::trimmed(line.at(customerAt));
        d->setValue(u"saleprice"_s, QVariant::fromValue(documents::defaultReturnPrice(
                                        db, mode, rules::detail::trimmed(line.at(goodsAt)), customer)));
    }
    // Spare rows for further typing. They are added before the renumbering and so get numbers too:
    // 3 sold lines and 2 spare ones become 1 to 5. Left without goods, they are dropped at the
    // save.
    for (int i = 0, blanks = documents::bulkFillReserve(); i < blanks; ++i)
        d->appendRow();
    renumber(*d);
    sumAmount(*h, *d, amountDecimals);
    result.copied = true;
    return result;
}

// --- the bulk fill --------------------------------------------------------------------------------------------

documents::BulkFillResult fillReturnLines(const framework::DocumentViews &views, const QString &picks,
                                          int amountDecimals)
{
    documents::BulkFillResult r;
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    engine::TableCursor *t = views.session ? views.session->tableCursor(picks) : nullptr;
    if (!h || !d || !t || h->eof() || h->bof())
        return r;
    // The goods code must stay first, because the price lookup below reads it as v.at(0). The sale
    // price is absent on purpose of that lookup, which sets it for every appended line.
    const QStringList taken{u"goodno"_s, u"tradeqty"_s, u"unit"_s, u"punit1"_s,    u"punit2"_s,
                            u"pquan1"_s, u"pquan2"_s,   u"cost"_s, u"saleprice2"_s};
    std::vector<QVariantList> ticked;
    // With this setting at "0" the list's scost goes into the line's cost in place of its cost
    // field.
    const bool standardCost = runtime::getmark(328, 1) == u"0"_s;
    for (bool more = t->first(); more; more = t->next()) {
        if (t->number(u"chktype"_s).isZero())
            continue;
        QVariantList v;
        for (const QString &f : taken)
            v << (f == u"cost"_s && standardCost ? t->value(u"scost"_s) : t->value(f));
        ticked.push_back(v);
    }
    // Leaves before the lines are touched, so a list with nothing ticked changes nothing.
    if (ticked.empty())
        return r;
    // Here a line numbered 0 survives if it has goods and a quantity, unlike at the save, because
    // the renumbering below gives it a number. From 5 lines with 2 incomplete, `dropped` is 2.
    const qint64 before = d->rowCount();
    documents::dropLines(
        *d, [](engine::ViewCursor &l) { return documents::hasNoGoods(l) || l.number(u"tradeqty"_s).isZero(); });
    r.dropped = int(before - d->rowCount());
    engine::Database &db = views.session->database();
    const QString mode = runtime::getmark(290, 1);
    const QString ctmno = h->text(u"ctmno"_s);
    for (const QVariantList &v : ticked) {
        d->appendRow();
        for (qsizetype i = 0; i < taken.size(); ++i)
            d->setValue(taken.at(i), v.at(i));
        d->setValue(u"saleprice"_s, QVariant::fromValue(documents::defaultReturnPrice(
                                        db, mode, rules::detail::trimmed(v.at(0)), ctmno)));
        ++r.appended;
    }
    renumber(*d);
    sumAmount(*h, *d, amountDecimals);
    return r;
}

} // namespace returns
