/*
 * Turns sales and return lines into grouped report rows with net quantities, amounts and costs.
 * Each report first builds its output definition from the sales query, then streams the sales
 * lines and, when wanted, the return lines into a GroupTable, which keeps one row and one set of
 * sums per key. Figures that need finished sums, such as averages, shares, rankings and current
 * cost amounts, are filled in only after take() has handed over the sorted rows. Sales and return
 * queries have definitions of their own, so fields are matched by name at the start of each
 * stream. A failed step returns false or an empty optional, and the callers pass it straight up
 * with the error text.
 */
#include "receivables/profitreports.h"

#include "database/rules/currency.h"
#include "documents/periodlist.h"
#include "documents/salestatistics.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "receivables/rowvalues.h"
#include "runtime/settings.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace receivables {

namespace {

using documents::ListCondition;
using documents::ListInputs;
using documents::ListMember;
using documents::ListRow;
using documents::PrintRows;
using engine::Decimal;

// A value that does not read as a number counts as zero, so an empty field of a missing header or
// goods adds nothing and does not stop the run.
Decimal numberOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(Decimal());
}

// Text that is not a number gives 0 decimals, since toInt() falls back to 0.
int decimalsAt(int position)
{
    return runtime::getmark(position, 1).toInt();
}

// Has to agree with the line table chosen beside it: OPITEM lines join OUTP, OBITEM lines join
// OUTBACK.
QString header(bool returns)
{
    return returns ? u"OUTBACK"_s : u"OUTP"_s;
}

// The sales or return lines of the profit reports in their stored order (which gives each group its first line):
// the header's salesperson, sender (sales only), tax kind, rate and tax, and the goods' moving-average cost, each
// empty when the header or the goods is missing.
ListMember profitLines(bool returns, std::vector<ListCondition> conditions)
{
    ListMember m;
    m.name = u"profit"_s;
    m.source = returns ? u"OBITEM"_s : u"OPITEM"_s;
    const QString h = header(returns);
    m.joins = {{h, u"h"_s, u"h.tradeno = l.tradeno"_s}, {u"GOODS"_s, u"g"_s, u"g.goodno = l.goodno"_s}};
    m.columns = {{u"salesno"_s, h, u"h"_s, u"salesno"_s}};
    // Return lines carry no sender, so a group whose first line is a return keeps the empty value
    // from emptyRow() there.
    if (!returns)
        m.columns.push_back({u"sender"_s, h, u"h"_s, u"sender"_s});
    m.columns.push_back({u"taxmark"_s, h, u"h"_s, u"taxmark"_s});
    m.columns.push_back({u"taxrate2"_s, h, u"h"_s, u"taxrate"_s});
    m.columns.push_back({u"tax2"_s, h, u"h"_s, u"tax2"_s});
    // The alias keeps the goods' cost apart from the line's own `cost`; valuedLines reads both and
    // chooses between them for returns.
    m.columns.push_back({u"goodcost"_s, u"GOODS"_s, u"g"_s, u"cost"_s});
    m.conditions = std::move(conditions);
    return m;
}

// Groups of lines by key fields: a group's row takes the fields of its first line by name and sums the figures
// given with each line; a sum too wide for its field is refused naming it.
class GroupTable
{
public:
    // Figures reach add() without names and are matched to `summed` by position, so {tradeqty,
    // saleprice, saleprice2} needs {quantity, amount, cost} in that order.
    GroupTable(engine::TableDef def, QStringList keys, QStringList summed)
        : m_out{std::move(def), {}}, m_keys(std::move(keys)), m_summed(std::move(summed))
    {
    }
    // The lines of another query follow: their fields are found again by name.
    void beginLines() { m_lineDef = nullptr; }
    // Finds or opens the group of the line's key, then adds the figures to its sums. Only the
    // first line of a group gives it the descriptive fields; later ones change nothing but the
    // sums.
    void add(const ListRow &line, const std::vector<Decimal> &figures)
    {
        // The field positions are looked up once per query, at its first line, rather than for
        // each line.
        if (!m_lineDef)
            mapLine(line.def());
        // The separator after each part keeps composite keys apart: goods "A1" in warehouse "2"
        // and goods "A" in warehouse "12" would both read "A12" without it.
        QString key;
        for (const int c : m_lineKeys)
            key += line.at(c).toString() + QChar(u'\x1f');
        auto it = m_rowOf.find(key);
        if (it == m_rowOf.end()) {
            QVariantList row = m_out.emptyRow();
            // This also copies the first line's own values into the summed fields; they are
            // placeholders until take() overwrites them.
            for (const auto &[to, from] : m_copy)
                row[to] = line.at(from);
            m_out.rows.push_back(std::move(row));
            m_sums.emplace_back(m_summed.size());
            // The map holds an index and not a pointer, because adding rows may move the vector's
            // storage.
            it = m_rowOf.insert(key, m_out.rows.size() - 1);
        }
        std::vector<Decimal> &sums = m_sums[*it];
        // The shorter list sets the limit: a surplus figure is dropped, and a sum without a figure
        // stays as it started.
        for (size_t i = 0; i < figures.size() && i < sums.size(); ++i)
            sums[i] += figures[i];
    }
    bool empty() const { return m_out.rows.empty(); }
    // The groups with their sums, in the order of `order` fields (equal keys in the order they were first met).
    std::optional<PrintRows> take(const QStringList &order, QString *error)
    {
        // The sums must be written before the sort, since m_sums follows the order in which groups
        // were opened and no longer matches the rows once they move.
        for (size_t r = 0; r < m_out.rows.size(); ++r)
            for (qsizetype i = 0; i < m_summed.size(); ++i) {
                const engine::FieldDef *f = m_out.def.field(m_summed[i]);
                QVariant stored;
                // normalize() serves here as a check that the sum fits its field; its result is
                // not used, and the row gets the sum itself.
                if (!f || !engine::normalize(QVariant::fromValue(m_sums[r][size_t(i)]), *f, &stored, error))
                    return std::nullopt;
                m_out.set(r, m_summed[i], decimalValue(m_sums[r][size_t(i)]));
            }
        documents::sortRowsByFields(m_out, order);
        // The rows are moved out, so a GroupTable can be taken from only once and takes no more
        // lines afterwards.
        return std::move(m_out);
    }

private:
    // Pairs each output field with the position of the same name in the query. Output fields the
    // query lacks get no pair and stay empty in the groups it opens.
    void mapLine(const engine::TableDef &def)
    {
        // Only the address is kept, so beginLines() has to be called before the next query, or its
        // lines would be read with the old positions.
        m_lineDef = &def;
        m_lineKeys.clear();
        for (const QString &k : m_keys)
            m_lineKeys.push_back(def.fieldIndex(k));
        m_copy.clear();
        for (int c = 0; c < int(m_out.def.fields.size()); ++c)
            if (const int from = def.fieldIndex(m_out.def.fields[size_t(c)].name); from >= 0)
                m_copy.emplace_back(c, from);
    }
    PrintRows m_out;
    QStringList m_keys, m_summed;
    // The index serves both m_out.rows and m_sums, which grow together and must stay parallel.
    QHash<QString, size_t> m_rowOf;
    std::vector<std::vector<Decimal>> m_sums;
    const engine::TableDef *m_lineDef = nullptr;
    std::vector<int> m_lineKeys;
    // Pairs of output position and line position, in that order.
    std::vector<std::pair<int, int>> m_copy;
};

// How a return line is costed when the goods' moving-average cost may stand in for its own.
enum class ReturnCost { StoredOrGoods, Goods };

// Streams the sales lines and then (when asked) the return lines of the conditions, each valued by the statistics
// valuation, into `groups` with its figures: quantity, amount and cost amount.
bool valuedLines(engine::DataSession &session, std::vector<ListCondition> conditions, const ListInputs &inputs,
                 bool withReturns, ReturnCost returnCost, GroupTable &groups, QString *error)
{
    // Any mark other than "0" makes the valuation take tax into account.
    const bool withTax = runtime::getmark(329, 1) != u"0"_s;
    const int d = decimalsAt(252);
    // Sales go first, so goods or partners with both kinds of line take their descriptive fields
    // from a sale; a return supplies them only where the group has no sale.
    for (const bool returns : {false, true}) {
        if (returns && !withReturns)
            break;
        // The conditions are copied and not moved, because the second pass needs them again.
        const ListMember m = profitLines(returns, conditions);
        groups.beginLines();
        // Positions belong to one query and start unknown in each pass: the return query has no
        // sender column, so its later columns may sit elsewhere.
        int qty = -1, price = -1, cost = -1, rate = -1, kind = -1, taxrate = -1, goodcost = -1;
        const bool ok = documents::streamList(
            session, m, inputs,
            [&](const ListRow &row) {
                if (qty < 0) {
                    const engine::TableDef &def = row.def();
                    qty = def.fieldIndex(u"tradeqty"_s);
                    price = def.fieldIndex(u"saleprice"_s);
                    cost = def.fieldIndex(u"cost"_s);
                    rate = def.fieldIndex(u"exrate"_s);
                    kind = def.fieldIndex(u"taxmark"_s);
                    taxrate = def.fieldIndex(u"taxrate2"_s);
                    goodcost = def.fieldIndex(u"goodcost"_s);
                }
                documents::StatisticsLine line{numberOf(row.at(qty)),
                                               numberOf(row.at(price)),
                                               numberOf(row.at(cost)),
                                               numberOf(row.at(rate)),
                                               int(numberOf(row.at(kind)).unitsAt(0)),
                                               numberOf(row.at(taxrate))};
                if (returns) {
                    // The sign is turned before the valuation, so the valuation and the summed
                    // quantity both work with the negative: a return of 3 adds -3 to the group.
                    line.quantity = -line.quantity;
                    // With a goods cost of 12, a return stored at 10 is costed at 10 under
                    // StoredOrGoods and at 12 under Goods; one stored at 0 is costed at 12 under
                    // both.
                    if (returnCost == ReturnCost::Goods || line.cost.isZero())
                        line.cost = numberOf(row.at(goodcost));
                }
                const documents::LineValue v = documents::statisticsValuation(line, withTax, d);
                groups.add(row, {line.quantity, v.amount, v.cost});
                return true;
            },
            error);
        if (!ok)
            return false;
    }
    return true;
}

// The sales query's definition serves the whole report; return lines are fitted into it by field
// name.
std::optional<engine::TableDef> profitDef(engine::DataSession &session, QString *error)
{
    return documents::listTableDef(session, profitLines(false, {}), error);
}

// The lines of pdcgpro: the line's quantities, price, cost and customer, the header's tax, tax kind, rate and
// warehouse, the goods' name, unit and both costs, the customer's name, and the line amount the run fills.
ListMember goodsSalesLines(bool returns)
{
    ListMember m;
    m.name = u"pdcgpro"_s;
    m.source = returns ? u"OBITEM"_s : u"OPITEM"_s;
    m.fields = {u"goodno"_s, u"tradeqty"_s, u"pqty1"_s, u"pqty2"_s, u"pqty4"_s, u"saleprice"_s, u"cost"_s, u"ctmno"_s};
    const QString h = header(returns);
    m.joins = {{h, u"h"_s, u"h.tradeno = l.tradeno"_s},
               {u"CTM"_s, u"c"_s, u"c.ctmno = l.ctmno"_s},
               {u"GOODS"_s, u"g"_s, u"g.goodno = l.goodno"_s}};
    // The first column names no table or field and brings its own definition, 16 wide with 4
    // decimals, against which the summed amounts are later checked.
    m.columns = {{u"gamount"_s, {}, {}, {}, {u"gamount"_s, engine::FieldType::Numeric, 16, 4}},
                 {u"tax"_s, h, u"h"_s, u"tax"_s},
                 {u"taxmark"_s, h, u"h"_s, u"taxmark"_s},
                 {u"exrate"_s, h, u"h"_s, u"exrate"_s},
                 {u"stno"_s, h, u"h"_s, u"stno"_s},
                 {u"goodname"_s, u"GOODS"_s, u"g"_s, u"goodname"_s},
                 {u"gunit"_s, u"GOODS"_s, u"g"_s, u"unit"_s},
                 {u"ctmname"_s, u"CTM"_s, u"c"_s, u"ctmname"_s},
                 {u"goodcost"_s, u"GOODS"_s, u"g"_s, u"cost"_s},
                 {u"goodscost"_s, u"GOODS"_s, u"g"_s, u"scost"_s}};
    // The condition names are the keys under which the streaming function supplies the from and to
    // values, so the two lists must change together.
    m.conditions = {{ListCondition::Range, u"date"_s, u"l.tradedate"_s},
                    {ListCondition::Range, u"goods"_s, u"l.goodno"_s},
                    {ListCondition::Range, u"ctm"_s, u"l.ctmno"_s},
                    {ListCondition::Range, u"stock"_s, u"h.stno"_s}};
    // The order decides which line is a group's first: for goods sold to customers 1 and 2, the
    // row shows the number and name of customer 1.
    m.orders = {u"l.ctmno, l.goodno"_s};
    return m;
}

// Streams pdcgpro's lines into `groups` with the figures tradeqty, gamount, pqty1, pqty2 and pqty4; return lines
// (when asked for) negative.
bool goodsSalesLines(engine::DataSession &session, const GoodsSalesInputs &in, GroupTable &groups, QString *error)
{
    const ListInputs inputs{{{u"date"_s, {in.dateFrom, in.dateTo}},
                             {u"goods"_s, {in.goodsFrom, in.goodsTo}},
                             {u"ctm"_s, {in.ctmFrom, in.ctmTo}},
                             {u"stock"_s, {in.stockFrom, in.stockTo}}},
                            1};
    const int d = decimalsAt(252);
    for (const bool returns : {false, true}) {
        if (returns && !in.withReturns)
            break;
        // Applied to the finished figures, so a return's amount is converted and rounded as a
        // positive one and then deducted.
        const Decimal sign = Decimal::fromInt(returns ? -1 : 1);
        groups.beginLines();
        const bool ok = documents::streamList(
            session, goodsSalesLines(returns), inputs,
            [&](const ListRow &row) {
                const Decimal q = numberOf(row.at(u"tradeqty"_s));
                // No tax adjustment, and not the line's stored cost.
                const Decimal amount =
                    database::rules::toLocal(q * numberOf(row.at(u"saleprice"_s)), numberOf(row.at(u"exrate"_s)), d);
                // The order of these five figures must be that of kGoodsSalesSums.
                groups.add(row, {sign * q, sign * amount, sign * numberOf(row.at(u"pqty1"_s)),
                                 sign * numberOf(row.at(u"pqty2"_s)), sign * numberOf(row.at(u"pqty4"_s))});
                return true;
            },
            error);
        if (!ok)
            return false;
    }
    return true;
}

// Names the fields for the figures goodsSalesLines hands to add(), position by position.
const QStringList kGoodsSalesSums{u"tradeqty"_s, u"gamount"_s, u"pqty1"_s, u"pqty2"_s, u"pqty4"_s};

} // namespace

// The price fields of the line are reused for totals: saleprice receives the net amount and
// saleprice2 the net cost amount. The unit cost is worked out from those totals at the end, so it
// is weighted by quantity.
std::optional<PrintRows> goodsProfit(engine::DataSession &session, const GoodsProfitInputs &in, QString *error)
{
    std::optional<engine::TableDef> def = profitDef(session, error);
    if (!def)
        return std::nullopt;
    GroupTable groups(*def, {u"goodno"_s}, {u"tradeqty"_s, u"saleprice"_s, u"saleprice2"_s});
    const ListInputs inputs{{{u"goods"_s, {in.goodsFrom, in.goodsTo}}, {u"date"_s, {in.dateFrom, in.dateTo}}}, 1};
    // Returns are always deducted here, at their stored cost where there is one.
    if (!valuedLines(
            session,
            {{ListCondition::Range, u"goods"_s, u"l.goodno"_s}, {ListCondition::Range, u"date"_s, u"l.tradedate"_s}},
            inputs, true, ReturnCost::StoredOrGoods, groups, error))
        return std::nullopt;
    std::optional<PrintRows> rows = groups.take({u"goodno"_s}, error);
    if (!rows)
        return std::nullopt;
    const int priceDecimals = decimalsAt(251);
    for (size_t r = 0; r < rows->rows.size(); ++r) {
        const Decimal qty = numberOf(rows->at(r, u"tradeqty"_s));
        const Decimal costAmount = numberOf(rows->at(r, u"saleprice2"_s));
        // A cost amount of 100 over quantity 4 gives 25. When sales and returns cancel to quantity
        // 0, dividing by 1 leaves the remaining cost amount itself as the average.
        const Decimal average =
            costAmount.divided(qty.isZero() ? Decimal::fromInt(1) : qty, priceDecimals).value_or(Decimal());
        QVariant stored;
        // At quantity 0 a whole cost amount lands in a unit cost field, so the fit is checked
        // again; a value too wide ends the report with the error.
        if (!engine::normalize(QVariant::fromValue(average), *rows->def.field(u"cost"_s), &stored, error))
            return std::nullopt;
        rows->set(r, u"cost"_s, decimalValue(average));
    }
    return rows;
}

// Works in two passes over the groups, because each group's shares depend on totals known only
// after the last group: the first pass adds up and collects the ranking data, the second writes
// the percentages.
std::optional<GroupProfit> groupProfit(engine::DataSession &session, const GroupProfitInputs &in, QString *error)
{
    std::optional<engine::TableDef> def = profitDef(session, error);
    if (!def)
        return std::nullopt;
    const bool customers = in.group == ProfitGroup::Customer;
    const QString key = customers ? u"ctmno"_s : u"salesno"_s;
    GroupTable groups(*def, {key}, {u"tradeqty"_s, u"saleprice"_s, u"saleprice2"_s});
    const ListInputs inputs{{{u"group"_s, {in.from, in.to}}, {u"date"_s, {in.dateFrom, in.dateTo}}}, 1};
    // The customer is the line's own; the salesperson the header's, so a line without a header is left out.
    const QString group = customers ? u"l.ctmno"_s : u"h.salesno"_s;
    // For customers the withReturns input is ignored and returns always count; for salespeople it
    // decides, and their returns never use the stored cost.
    if (!valuedLines(session,
                     {{ListCondition::Range, u"group"_s, group}, {ListCondition::Range, u"date"_s, u"l.tradedate"_s}},
                     inputs, customers || in.withReturns, customers ? ReturnCost::StoredOrGoods : ReturnCost::Goods,
                     groups, error))
        return std::nullopt;
    std::optional<PrintRows> rows = groups.take({key}, error);
    if (!rows)
        return std::nullopt;
    Decimal totalAmount, totalCost, totalProfit;
    std::vector<documents::RankedGroup> ranked;
    for (size_t r = 0; r < rows->rows.size(); ++r) {
        const Decimal amount = numberOf(rows->at(r, u"saleprice"_s));
        const Decimal cost = numberOf(rows->at(r, u"saleprice2"_s));
        totalAmount += amount;
        totalCost += cost;
        totalProfit += amount - cost;
        // One entry per row in the same order, so an index into `ranked` is also an index into the
        // rows.
        ranked.push_back({amount, cost, documents::marginRate(amount, cost)});
    }
    for (size_t r = 0; r < rows->rows.size(); ++r) {
        // With groups of 150 less 100 and 50 less 40, the first has margin 50, set against the
        // total cost 140 for pqty2 and the total margin 60 for pqty4.
        const Decimal margin = ranked[r].amount - ranked[r].cost;
        rows->set(r, u"pqty1"_s, decimalValue(ranked[r].rate));
        rows->set(r, u"pqty2"_s, decimalValue(documents::signedPercent(margin, totalCost)));
        rows->set(r, u"pqty4"_s, decimalValue(documents::signedPercent(margin, totalProfit)));
    }
    // The ranking yields positions and not rows; the loop below moves the rows in that order, so
    // each position may occur only once.
    const std::vector<size_t> order = in.byRate ? documents::rankByRate(ranked) : documents::rankByMargin(ranked);
    GroupProfit out{{rows->def, {}}, {}};
    out.rows.rows.reserve(order.size());
    for (const size_t i : order)
        out.rows.rows.push_back(std::move(rows->rows[i]));
    out.values = {{u"nTotamo"_s, decimalValue(totalAmount)},
                  {u"nTotcost"_s, decimalValue(totalCost)},
                  {u"nTotprof"_s, decimalValue(totalProfit)}};
    return out;
}

std::optional<PrintRows> goodsSales(engine::DataSession &session, const GoodsSalesInputs &in, QString *error)
{
    std::optional<engine::TableDef> def = documents::listTableDef(session, goodsSalesLines(false), error);
    if (!def)
        return std::nullopt;
    // Nothing is revalued after the grouping, so the cost in a row is merely that of the goods'
    // first line.
    GroupTable groups(*def, {u"goodno"_s}, kGoodsSalesSums);
    if (!goodsSalesLines(session, in, groups, error))
        return std::nullopt;
    return groups.take({u"goodno"_s}, error);
}

std::optional<std::vector<WarehouseSales>> warehouseSales(engine::DataSession &session, const GoodsSalesInputs &in,
                                                          QString *error)
{
    std::optional<engine::TableDef> def = documents::listTableDef(session, goodsSalesLines(false), error);
    if (!def)
        return std::nullopt;
    // With the warehouse in the key, goods sold from two warehouses give two rows.
    GroupTable groups(*def, {u"goodno"_s, u"stno"_s}, kGoodsSalesSums);
    if (!goodsSalesLines(session, in, groups, error))
        return std::nullopt;
    // Warehouse comes first in the sort because the loop below opens a new section whenever stno
    // changes; unsorted rows would split one warehouse into several.
    std::optional<PrintRows> rows = groups.take({u"stno"_s, u"goodno"_s}, error);
    if (!rows)
        return std::nullopt;
    // The goods' current cost, whatever the lines stored; no rate applies.
    const bool standard = runtime::getmark(328, 1) == u"0"_s;
    const int d = decimalsAt(252);
    std::vector<WarehouseSales> out;
    engine::Database &db = session.database();
    for (size_t r = 0; r < rows->rows.size(); ++r) {
        const Decimal cost = numberOf(rows->at(r, standard ? u"goodscost"_s : u"goodcost"_s));
        // Net quantity 12 at cost 3.456 makes 41.472, which becomes 41.47 at 2 decimals.
        const Decimal amount = (numberOf(rows->at(r, u"tradeqty"_s)) * cost).round(d);
        QVariant stored;
        if (!engine::normalize(QVariant::fromValue(amount), *rows->def.field(u"gamount"_s), &stored, error))
            return std::nullopt;
        rows->set(r, u"cost"_s, decimalValue(cost));
        // Replaces the sales amount summed during the stream, so gamount means cost here and sales
        // in goodsSales.
        rows->set(r, u"gamount"_s, decimalValue(amount));
        const QString stno = rows->at(r, u"stno"_s).toString();
        if (out.empty() || out.back().stno != stno) {
            // The code is trimmed only for the lookup. With duplicate codes the lowest recno
            // supplies the name.
            const QString name =
                db.scalar(u"SELECT stname FROM STOCK WHERE stno = ? ORDER BY recno LIMIT 1"_s, {stno.trimmed()})
                    .toString();
            out.push_back({stno, name, {rows->def, {}}});
        }
        // The row is moved away last, after its code and figures have been read.
        out.back().rows.rows.push_back(std::move(rows->rows[r]));
    }
    return out;
}

// The static is built on the first call and lives until the program ends, so callers may keep the
// reference.
const documents::HeaderTotalsSpec &customerTotalsSpec()
{
    static const documents::HeaderTotalsSpec spec{u"ctmno"_s, u"CTM"_s,  u"ctmname"_s, u"OUTP"_s, u"OUTBACK"_s,
                                                  u"outp"_s,  u"outb"_s, u"outtax"_s,  false};
    return spec;
}

} // namespace receivables
