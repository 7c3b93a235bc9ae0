/*
 * Keeps the lines of a stock count consistent while they are edited, loaded and readied for
 * saving. Each rule works on the current row of a view, and the quantities are tied by tradeqty =
 * factqty − baseqty. The loads build CountLine values from DGOODS and GOODS and append them, then
 * give the new rows their keys. prepareCount belongs before the save: it brings the number, the
 * differences and the keys of all lines up to date, whatever edits came before. countRules tells
 * the save unit how a line moves stock.
 */
#include "inventory/chkstockrules.h"

#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "inventory/stocklines.h"
#include "inventory/transferlines.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;
namespace detail = database::rules::detail;

namespace inventory {

namespace {

void setNumber(engine::ViewCursor &lines, const QString &field, const Decimal &value)
{
    lines.setValue(field, QVariant::fromValue(value));
}

// The first GOODS row of a code: empty for a code not on file, a code wider than its field among them.
std::vector<QVariantList> goodsRow(engine::Database &db, const QString &field, const QString &goodno)
{
    // A code that does not fit 20 characters is not looked up at all. A failed read ends in the
    // same empty result as a code not on file, so callers see a cost of 0 in both cases.
    const std::optional<QString> key = engine::big5::fittedKey(goodno, 20);
    const auto rows =
        key ? detail::selectRows(db, u"GOODS"_s, {field}, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {*key}, nullptr)
            : std::nullopt;
    return rows.value_or(std::vector<QVariantList>{});
}

} // namespace

framework::DocumentViews countViews(engine::DataSession &session)
{
    return documents::documentViews(session, {u"SGOODS_V"_s, kCountHeader.toString()},
                                    {{u"SGITEM_V"_s, kCountLines.toString()}});
}

// The stored lines are read inside the save's transaction too, under the full number. A line moves its difference
// at its own warehouse: as stored its tradeqty, as the window holds it counted − book.
documents::DocumentKindRules countRules(const framework::DocumentViews &)
{
    documents::DocumentKindRules kind = stockDocumentRules(u"SGOODS"_s, u"SGITEM"_s, kCountNumberWidth, u"datadate"_s);
    // The sign +1 adds the difference as it stands: counted 12 against book 10 raises the stock by
    // 2, counted 8 lowers it by 2.
    kind.stock = {{+1, u"stno"_s, rules::StockScope::WarehouseAndTotal}};
    kind.lineNumbers = {u"factqty"_s, u"baseqty"_s};
    // A viewed line is computed from its two quantities, so its movement does not depend on
    // tradeqty being current. A stored line must use the tradeqty it was saved with, since that is
    // what undoing it has to take back.
    kind.quantity = [](const documents::DocumentLine &l, documents::Version version) {
        return version == documents::Version::Viewed ? l.number(u"factqty"_s) - l.number(u"baseqty"_s) : l.tradeqty;
    };
    return kind;
}

documents::DocumentSaveOptions countSaveOptions(bool isNew)
{
    return documents::stockSaveOptions(isNew);
}

// The places hold for the view they were taken from; do not use them on a view with other fields.
DifferenceFields::DifferenceFields(const engine::Cursor &lines)
    : tradeqty(lines.fieldIndex(u"tradeqty"_s)), factqty(lines.fieldIndex(u"factqty"_s)),
      baseqty(lines.fieldIndex(u"baseqty"_s))
{
}

void updateDifference(engine::ViewCursor &lines)
{
    updateDifference(lines, DifferenceFields(lines));
}

void updateDifference(engine::ViewCursor &lines, const DifferenceFields &at)
{
    // Past either end there is no current line to write to.
    if (!lines.eof() && !lines.bof())
        lines.setValue(at.tradeqty, QVariant::fromValue(lines.number(at.factqty) - lines.number(at.baseqty)));
}

// Changes baseqty and perhaps factqty but leaves tradeqty alone; countedQuantityLeft or
// prepareCount brings the difference up to date afterwards.
void takeBookQuantity(engine::Database &db, engine::ViewCursor &lines)
{
    if (lines.eof() || lines.bof())
        return;
    const Decimal book = warehouseQuantity(db, lines.text(u"stno"_s), lines.text(u"goodno"_s));
    setNumber(lines, u"baseqty"_s, book);
    // A counted 0 is taken as not yet entered: with book 7, a counted 0 becomes 7 while a counted
    // 5 stays 5.
    if (lines.number(u"factqty"_s).isZero())
        setNumber(lines, u"factqty"_s, book);
}

Decimal averageCost(engine::Database &db, const QString &goodno)
{
    const auto row = goodsRow(db, u"cost"_s, goodno);
    return row.empty() ? Decimal() : detail::number(row.front().at(0));
}

std::vector<Decimal> averageCosts(engine::Database &db, const QStringList &goods)
{
    std::vector<QStringList> keys;
    keys.reserve(size_t(goods.size()));
    for (const QString &goodno : goods)
        keys.push_back({goodno});
    // The lookup takes keys of several fields, hence a list of one code per goods. The results
    // stand at the same positions as `goods`, which appendPickedCountGoods relies on.
    return detail::firstNumbersOfKeys(db, u"GOODS"_s, {u"goodno"_s}, keys, u"cost"_s);
}

void countedQuantityLeft(engine::Database &db, engine::ViewCursor &lines)
{
    if (lines.eof() || lines.bof())
        return;
    // Done before the cost test, so that a line which already has a cost still gets its new
    // difference.
    updateDifference(lines);
    // A cost already on the line, typed or loaded, is kept.
    if (!lines.number(u"cost"_s).isZero())
        return;
    const QString field = runtime::getmark(328, 1) == u"1"_s ? u"cost"_s : u"scost"_s;
    const auto row = goodsRow(db, field, lines.text(u"goodno"_s));
    setNumber(lines, u"cost"_s, row.empty() ? Decimal() : detail::number(row.front().at(0)));
}

QString lotRefusal(engine::Database &db, engine::ViewCursor &lines)
{
    if (runtime::getNmark(u'8', 74, 1) != u"1"_s || lines.eof() || lines.bof())
        return {};
    const QString lot = lines.text(u"lotno"_s).trimmed();
    const engine::TableDef *bgoods = db.table(u"BGOODS"_s);
    // The check applies only where BGOODS belongs to ST and has all three fields of the condition;
    // otherwise the line passes.
    if (lot.isEmpty() || !bgoods || db.databaseOf(u"BGOODS"_s) != u"ST"_s || !bgoods->field(u"goodno"_s) ||
        !bgoods->field(u"stno"_s) || !bgoods->field(u"lotno"_s))
        return {};
    const QString goodno = lines.text(u"goodno"_s), stno = lines.text(u"stno"_s);
    // The lot is searched for as the line holds it; the trimmed form serves the blank test and the
    // message.
    const auto found = detail::firstRecno(db, u"BGOODS"_s, u"goodno = ? AND stno = ? AND lotno = ?"_s,
                                          {goodno, stno, lines.text(u"lotno"_s)}, nullptr);
    // A read that yields no value counts as 0, the same as no row, and leads to the refusal.
    if (found.value_or(0) != 0)
        return {};
    return u"S 此貨品批號庫存不在檔內,貨品代號:%1 庫別:%2 批號:%3"_s.arg(goodno.trimmed(), stno.trimmed(), lot);
}

void prepareCount(const framework::DocumentViews &views)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof() || h->bof() || !d)
        return;
    // Dropped before the walk, so that lines without goods use up no keys of the header's imaxno.
    documents::dropLines(*d, documents::hasNoGoods);
    // The fields' places and the header's number found once for all the lines.
    const QVariant number = h->value(u"tradeno"_s);
    const int tradeno = d->fieldIndex(u"tradeno"_s);
    const DifferenceFields difference(*d);
    const LineKeyFields key(*h, *d);
    for (bool more = d->first(); more; more = d->next()) {
        d->setValue(tradeno, number);
        updateDifference(*d, difference);
        // Lines that already have a key keep it; only new ones draw the next number.
        giveLineKey(*h, *d, key);
    }
    d->first();
}

std::vector<CountLine> warehouseStockLines(engine::Database &db, const QString &stno)
{
    const QString warehouse = engine::big5::key(stno, 10);
    // The condition and the parameter list below switch on the same test, since the placeholder
    // needs exactly one value and the unfiltered read none.
    const QString where =
        warehouse.isEmpty() ? u"ORDER BY goodno, stno, recno"_s : u"WHERE stno = ? ORDER BY goodno, stno, recno"_s;
    const auto rows = detail::selectRows(db, u"DGOODS"_s, {u"goodno"_s, u"stno"_s, u"quantity"_s}, where,
                                         warehouse.isEmpty() ? QVariantList{} : QVariantList{warehouse}, nullptr);
    std::vector<CountLine> out;
    // A failed read gives an empty list, just as a warehouse without rows does.
    if (!rows)
        return out;
    // The goods' costs in one pass: the first row of each code, as a seek finds it.
    const auto costs = detail::firstRowOfEach(db, u"GOODS"_s, u"goodno"_s, {u"cost"_s}, nullptr);
    out.reserve(rows->size());
    for (const QVariantList &r : *rows) {
        // Trimmed so that it matches the keys of the cost lookup; goods missing there keep the
        // default cost of 0.
        const QString goodno = detail::trimmed(r.at(0));
        const Decimal quantity = detail::number(r.at(2));
        Decimal cost;
        if (costs)
            if (const auto it = costs->constFind(goodno); it != costs->constEnd())
                cost = detail::number(it->at(0));
        // The stock goes in as both book and counted quantity, so the line starts with a
        // difference of 0.
        out.push_back({goodno, detail::trimmed(r.at(1)), quantity, quantity, cost});
    }
    return out;
}

void appendCountLine(engine::ViewCursor &view, const CountLine &line)
{
    // The new row must exist and be current before the values are set, as they are written to the
    // current row.
    view.appendRow();
    view.setValue(u"goodno"_s, line.goodno);
    view.setValue(u"stno"_s, line.stno);
    setCountQuantities(view, line);
}

void setCountQuantities(engine::ViewCursor &view, const CountLine &line)
{
    setNumber(view, u"baseqty"_s, line.baseqty);
    setNumber(view, u"factqty"_s, line.factqty);
    // Computed here rather than taken from the caller, so a loaded line satisfies the difference
    // rule from the start.
    setNumber(view, u"tradeqty"_s, line.factqty - line.baseqty);
    setNumber(view, u"cost"_s, line.cost);
}

void replaceCountLines(engine::ViewCursor &header, engine::ViewCursor &view, const std::vector<CountLine> &lines)
{
    // The condition holds for every row, which empties the view.
    documents::dropLines(view, [](engine::ViewCursor &) { return true; });
    for (const CountLine &l : lines)
        appendCountLine(view, l);
    // Keys are given after all lines are in, because the numbering runs over the whole view: three
    // lines get 1, 2, 3.
    keyLinesInOrder(header, view);
}

void appendPickedCountGoods(engine::Database &db, engine::ViewCursor &header, engine::ViewCursor &view,
                            const QStringList &goods, const QString &stno)
{
    documents::dropLines(view, documents::hasNoGoods);
    const QString warehouse = engine::big5::key(stno, 10);
    // Every goods' stock and cost, all of them in one read.
    QStringList codes;
    // `codes`, `pairs`, `stock` and `costs` all run parallel to `goods`; the append loop joins
    // them by index.
    std::vector<std::pair<QString, QString>> pairs;
    for (const QString &goodno : goods) {
        codes << engine::big5::key(goodno, 20); // picked from GOODS: each fits its field
        pairs.push_back({warehouse, codes.last()});
    }
    std::vector<Decimal> stock, costs;
    {
        // One read transaction makes stock and costs come from the same state of the data. Its
        // block ends before the view is changed.
        engine::ReadTransaction read(db);
        stock = warehouseQuantities(db, pairs);
        costs = averageCosts(db, codes);
    }
    for (qsizetype i = 0; i < goods.size(); ++i) {
        appendCountLine(view, {goods.at(i).trimmed(), warehouse, stock[size_t(i)], stock[size_t(i)], costs[size_t(i)]});
        // Keyed one by one, unlike replaceCountLines, because the lines kept have their keys
        // already: with imaxno at 5, two picked goods get 6 and 7.
        giveLineKey(header, view);
    }
    view.first();
}

} // namespace inventory
