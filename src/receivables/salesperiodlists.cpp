/*
 * Describes the selections behind the sales-side list windows as data: each entry pairs a query
 * (source table `l`, joins, columns, conditions, orders, layouts) with its window's title, tables
 * and ranges. The table is built once, on first use, and the two lookups at the end hand out
 * references into it. Conditions and inputs meet by key, so a key such as `sender` has to be
 * spelled alike here and where a window fills its inputs. The other functions work on rows already
 * selected: they total lines, split them by delivery person, or turn them into the goods by
 * customer matrix and its column names.
 */
#include "receivables/salesperiodlists.h"

#include "database/rules/currency.h"
#include "engine/big5.h"
#include "engine/value.h"
#include "runtime/settings.h"

#include <map>

using namespace Qt::StringLiterals;

namespace receivables {

namespace {

using documents::dateRange;
using documents::goodsRange;
using documents::ListColumn;
using documents::ListCondition;
using documents::ListJoin;
using documents::ListMember;
using documents::ListRange;
using documents::ListWindowSpec;
using documents::rangeCondition;

ListRange customers()
{
    return {ListRange::Codes, u"ctm"_s, u"客戶代號 從"_s, u"ctm"_s, u"ctmno"_s, u"ctmn"_s, u"seekctm"_s, 10};
}
// Conditions reach this range under the key `date`, whatever table or date field the list reads.
ListRange salesDates()
{
    return dateRange(u"銷貨期間 從"_s, u"outp"_s, u"tradedate"_s);
}
ListCondition contains(const QString &input, const QString &sql)
{
    return {ListCondition::Contains, input, sql};
}
// With `inner` false a line without a header stays in the list and its header columns are null;
// with true such a line drops out. Either way the header is known as `h`, which the conditions and
// orders rely on.
ListJoin header(const QString &table, bool inner = false)
{
    return {table, u"h"_s, u"h.tradeno = l.tradeno"_s, inner};
}
// Joins on the line's own ctmno, so the name belongs to the line's customer even when the header
// is missing.
ListJoin customer()
{
    return {u"CTM"_s, u"c"_s, u"c.ctmno = l.ctmno"_s};
}
// A name of its own keeps a header field apart from a field the line brings along: OUTP's amount
// is handed over as `iamount` and its recpno as `frecpno`. Without one the column takes the
// field's name.
ListColumn fromHeader(const QString &table, const QString &field, const QString &name = {})
{
    return {name.isEmpty() ? field : name, table, u"h"_s, field};
}
ListColumn customerName()
{
    return {u"ctmname"_s, u"CTM"_s, u"c"_s, u"ctmname"_s};
}
// The line amount beside a sale line, in place of the header's amount.
ListColumn lineAmount()
{
    return fromHeader(u"OUTP"_s, u"amount"_s, u"iamount"_s);
}

// Filled during static initialisation, so salesPeriodLists must not be called from another file's
// static initialiser, where this vector could still be empty.
const std::vector<std::pair<QString, QString>> kSalesTables{
    {u"GOODS"_s, u"goodn"_s}, {u"CTM"_s, u"ctmn"_s}, {u"OPITEM"_s, u"opitemn"_s}, {u"OUTP"_s, u"outpn"_s}};

// Works on a copy, so the shared four stay as they are; pdayog, with two more, ends up with six
// tables.
std::vector<std::pair<QString, QString>> salesTablesWith(std::vector<std::pair<QString, QString>> more)
{
    std::vector<std::pair<QString, QString>> out = kSalesTables;
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// The detail list of the deliveries and the salesperson's sales: sale lines with the header's tax and salesperson,
// by date, then number, the tax on each document's last line.
ListMember saleLinesByDate(const QString &name, const QString &layout)
{
    ListMember m;
    m.name = name;
    m.source = u"OPITEM"_s;
    // The join here is outer; pdayos replaces it with an inner one, while pdsender keeps it and so
    // still lists a line that has no header, unless the conditions on `h` exclude it.
    m.joins = {header(u"OUTP"_s)};
    m.columns = {fromHeader(u"OUTP"_s, u"tax"_s), fromHeader(u"OUTP"_s, u"salesno"_s)};
    m.orders = {u"l.tradedate, l.tradeno"_s};
    m.taxOnLastLine = u"tradeno"_s;
    m.layouts = {layout};
    return m;
}

// Builds the entries in the order in which they are later registered. Each member is copied by its
// push_back, so anything set on it afterwards would be lost.
std::vector<std::pair<ListMember, ListWindowSpec>> makeLists()
{
    std::vector<std::pair<ListMember, ListWindowSpec>> out;

    ListMember qc;
    qc.name = u"pdayqc"_s;
    qc.source = u"QITEM"_s;
    qc.joins = {{u"QUOT"_s, u"h"_s, u"h.quotno = l.quotno"_s}, customer()};
    qc.columns = {fromHeader(u"QUOT"_s, u"tax"_s), fromHeader(u"QUOT"_s, u"tamount"_s), customerName()};
    // The ranges test the line's own date, goods and customer, while the order below goes by the
    // quotation header's customer and date.
    qc.conditions = {rangeCondition(u"date"_s, u"l.datadate"_s), rangeCondition(u"goods"_s, u"l.goodno"_s),
                     rangeCondition(u"ctm"_s, u"l.ctmno"_s)};
    // Every line keeps its quotation's whole tax and total.
    qc.orders = {u"h.ctmno, h.datadate"_s};
    qc.relations = {u"GOODS:goodno"_s};
    qc.layouts = {u"rpdayqc"_s};
    out.push_back(
        {qc,
         {u"客戶歷史報價明細列印"_s,
          {{u"QUOT"_s, u"quotn"_s}, {u"QITEM"_s, u"qitemn"_s}, {u"CTM"_s, u"ctmn"_s}, {u"GOODS"_s, u"goodn"_s}},
          {dateRange(u"報價期間 從"_s, u"quot"_s, u"datadate"_s), goodsRange(), customers()}}});

    ListMember oc;
    oc.name = u"pdayoc"_s;
    oc.source = u"OPITEM"_s;
    oc.joins = {header(u"OUTP"_s), customer()};
    oc.columns = {fromHeader(u"OUTP"_s, u"tax"_s),
                  fromHeader(u"OUTP"_s, u"salesno"_s),
                  lineAmount(),
                  fromHeader(u"OUTP"_s, u"remark"_s),
                  fromHeader(u"OUTP"_s, u"recpno"_s, u"frecpno"_s),
                  customerName()};
    oc.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), rangeCondition(u"ctm"_s, u"l.ctmno"_s)};
    // Either order keeps a document's lines together, so its tax stays on its last line.
    oc.orders = {u"l.tradedate, l.tradeno"_s, u"l.ctmno, l.tradedate, l.tradeno"_s};
    // Captions and orders run in parallel: the first choice sorts by date and number, the second
    // puts the customer in front. Adding or moving one means doing the same to the other.
    oc.optionNames = {u"依日期"_s, u"依客戶"_s};
    oc.taxOnLastLine = u"tradeno"_s;
    oc.lineAmount = u"iamount"_s;
    oc.packageFormat = true;
    oc.relations = {u"CTM:ctmno"_s, u"GOODS:goodno"_s};
    oc.layouts = {u"rpdayoc"_s};
    ListWindowSpec ocSpec{u"客戶銷貨明細列印"_s, kSalesTables, {salesDates(), customers()}};
    ocSpec.optionCaption = u"排序方式"_s;
    out.push_back({oc, ocSpec});

    ListMember og;
    og.name = u"pdayog"_s;
    og.source = u"OPITEM"_s;
    og.joins = {header(u"OUTP"_s)};
    og.columns = {lineAmount(), fromHeader(u"OUTP"_s, u"tax"_s), fromHeader(u"OUTP"_s, u"salesno"_s)};
    og.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), rangeCondition(u"goods"_s, u"l.goodno"_s),
                     rangeCondition(u"ctm"_s, u"l.ctmno"_s), contains(u"rem"_s, u"l.rem"_s)};
    // The keys udfkey1 to udfkey5 are the ones pdayog::inputs fills, so both loops must cover the
    // same numbers. For k = 3 the list gains OUTP's udfkey3 as a column and a text condition on
    // h.udfkey3.
    for (int k = 1; k <= 5; ++k) {
        og.columns.push_back(fromHeader(u"OUTP"_s, u"udfkey%1"_s.arg(k)));
        // A line without a header has no user field to contain the text.
        og.conditions.push_back(contains(u"udfkey%1"_s.arg(k), u"h.udfkey%1"_s.arg(k)));
    }
    // Goods come first, so the lines of one document can lie far apart; that is why this list,
    // unlike pdayoc, names no field for tax on the last line.
    og.orders = {u"l.goodno, l.tradedate, l.ctmno"_s};
    og.lineAmount = u"iamount"_s;
    og.packageFormat = true;
    og.relations = {u"CTM:ctmno"_s, u"GOODS:goodno"_s};
    og.layouts = {u"rpdayog"_s};
    out.push_back({og,
                   {u"貨品銷貨明細列印"_s,
                    salesTablesWith({{u"SALES"_s, u"salesn"_s}, {u"DGOODS"_s, u"dgoodsg"_s}}),
                    {salesDates(), customers(), goodsRange(30)}}});

    ListMember ob;
    ob.name = u"pdayob"_s;
    ob.source = u"OBITEM"_s;
    ob.joins = {header(u"OUTBACK"_s)};
    ob.columns = {fromHeader(u"OUTBACK"_s, u"tax"_s), fromHeader(u"OUTBACK"_s, u"salesno"_s),
                  fromHeader(u"OUTBACK"_s, u"remark"_s)};
    ob.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), rangeCondition(u"ctm"_s, u"l.ctmno"_s),
                     rangeCondition(u"goods"_s, u"l.goodno"_s)};
    ob.orders = {u"l.tradedate, l.tradeno"_s};
    ob.taxOnLastLine = u"tradeno"_s;
    ob.relations = {u"CTM:ctmno"_s, u"GOODS:goodno"_s};
    ob.layouts = {u"rpdayob"_s};
    out.push_back({ob,
                   {u"期間銷退資料列印"_s,
                    {{u"GOODS"_s, u"goodn"_s}, {u"CTM"_s, u"ctmn"_s}, {u"OBITEM"_s, {}}, {u"OUTBACK"_s, {}}},
                    {dateRange(u"銷退期間 從"_s, u"outback"_s, u"tradedate"_s), customers(), goodsRange()}}});

    ListMember ci;
    ci.name = u"pdayci"_s;
    ci.source = u"CASHIN"_s;
    ci.joins = {customer()};
    ci.columns = {customerName()};
    ci.conditions = {rangeCondition(u"date"_s, u"l.datadate"_s), rangeCondition(u"ctm"_s, u"l.ctmno"_s)};
    // Both options hand over the same receipts in date order; only the layout differs.
    ci.orders = {u"l.datadate"_s};
    ci.optionNames = {u"一般"_s, u"票據"_s};
    // Runs parallel to the option captions: the first choice prints rpdayci, the second rpdaycck.
    ci.layouts = {u"rpdayci"_s, u"rpdaycck"_s};
    out.push_back({ci,
                   {u"期間收款明細表"_s,
                    {{u"CASHIN"_s, u"cashinn"_s}, {u"CTM"_s, u"ctmn"_s}, {u"CURRENCY"_s, u"curtypen"_s}},
                    {dateRange(u"查詢期間 從"_s, u"cashin"_s, u"datadate"_s), customers()}}});

    // The salesperson's code as the box holds it, against the stored code padded to its width: a code picked
    // whole matches that salesperson alone, a shorter text every code it begins; every line needs its header.
    ListMember os = saleLinesByDate(u"PDAYOS"_s, u"rpdayos"_s);
    os.joins = {header(u"OUTP"_s, true)};
    // The ten blanks fill a short code up to the box's width. A stored `A1` is compared as `A1`
    // followed by blanks, so a picked `A1` with its eight blanks does not match `A12`, whereas a
    // bare typed `A1` matches both.
    ListCondition salesperson{ListCondition::Prefix, u"sales"_s, u"(h.salesno || '          ')"_s};
    // Keeps the blanks of the input; without them a picked code would act as a mere beginning and
    // take in longer codes too.
    salesperson.asTyped = true;
    os.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), salesperson};
    os.relations = {u"CTM:ctmno"_s, u"GOODS:goodno"_s, u"SALES:salesno"_s};
    os.emptyMessage = u"S無資料"_s;
    os.values = salesLineTotals;
    out.push_back({os, {u"業務銷貨明細列印"_s, salesTablesWith({{u"SALES"_s, u"salesn"_s}}), {salesDates()}}});

    // The picking list's selection: lines with a header, by customer and goods; the window makes the matrix.
    ListMember oc2;
    oc2.name = u"pdayoc2"_s;
    oc2.source = u"OPITEM"_s;
    oc2.joins = {header(u"OUTP"_s, true), {u"GOODS"_s, u"g"_s, u"g.goodno = l.goodno"_s}, customer()};
    // The goods and customer names have to be part of the selection, because pickingList reads
    // them from these rows for the headings of the matrix.
    oc2.columns = {fromHeader(u"OUTP"_s, u"stno"_s),
                   fromHeader(u"OUTP"_s, u"salesno"_s),
                   fromHeader(u"OUTP"_s, u"sender"_s),
                   {u"goodname"_s, u"GOODS"_s, u"g"_s, u"goodname"_s},
                   customerName()};
    oc2.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s),
                      rangeCondition(u"ctm"_s, u"l.ctmno"_s),
                      rangeCondition(u"stock"_s, u"h.stno"_s),
                      {ListCondition::Equals, u"sales"_s, u"h.salesno"_s},
                      contains(u"sender"_s, u"h.sender"_s)};
    oc2.orders = {u"l.ctmno, l.goodno"_s};
    oc2.layouts = {u"rpdayoc2"_s};
    // The warehouse range must stay third: pdayoc2::load reaches it as range(2) to blank its
    // start.
    out.push_back(
        {oc2,
         {u"每日銷貨檢貨報表列印"_s,
          salesTablesWith({{u"SALES"_s, u"salesn"_s}, {u"STOCK"_s, u"stockn"_s}}),
          {salesDates(),
           customers(),
           {ListRange::Codes, u"stock"_s, u"庫別代號 從"_s, u"stock"_s, u"stno"_s, u"stockn"_s, u"seekstock"_s, 10}}}});

    // The deliveries: the detail list of lines and the totals list of headers, each person's sender contained.
    ListMember sender = saleLinesByDate(u"pdsender"_s, u"rpdsender"_s);
    // rowsBySender splits on this field. The totals list below needs no such column, since its
    // source is OUTP itself.
    sender.columns.push_back(fromHeader(u"OUTP"_s, u"sender"_s));
    sender.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), rangeCondition(u"ctm"_s, u"l.ctmno"_s),
                         contains(u"sender"_s, u"h.sender"_s)};
    sender.relations = {u"CTM:ctmno"_s, u"SALES:salesno"_s, u"GOODS:goodno"_s};
    sender.emptyMessage = u"S無資料"_s;
    // The adjuster offers both layouts under the captions of the window's check box.
    sender.layouts = {u"rpdsender"_s, u"rpdsendert"_s};
    // The pdsender window strips these captions and prints the first layout of the member it runs,
    // so this pair serves the adjustment window.
    sender.optionNames = {u"明細表"_s, u"總計表"_s};
    out.push_back(
        {sender,
         {u"送貨人員送貨明細表列印"_s, salesTablesWith({{u"SALES"_s, u"salesn"_s}}), {salesDates(), customers()}}});
    // Reads the headers directly, one row per document, so here `l` stands for OUTP and not for a
    // line table. Its condition keys match those of pdsender, because that window runs this list
    // with its own inputs.
    ListMember totals;
    totals.name = u"pdsendert"_s;
    totals.source = u"OUTP"_s;
    totals.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), rangeCondition(u"ctm"_s, u"l.ctmno"_s),
                         contains(u"sender"_s, u"l.sender"_s)};
    totals.orders = {u"l.tradedate, l.tradeno"_s};
    totals.relations = {u"CTM:ctmno"_s, u"SALES:salesno"_s};
    totals.emptyMessage = u"S無資料"_s;
    totals.layouts = {u"rpdsendert"_s};
    // The window part is empty because this list has no window of its own; registration skips it
    // by name.
    out.push_back({totals, {}});

    ListMember oc3;
    oc3.name = u"pdayoc3"_s;
    oc3.source = u"OPITEM"_s;
    oc3.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), rangeCondition(u"ctm"_s, u"l.ctmno"_s)};
    oc3.orders = {u"l.ctmno, l.goodno"_s};
    // The latest line of each customer and goods; of two on the latest date, the greater number.
    oc3.onePer = {u"l.ctmno"_s, u"l.goodno"_s};
    // Two sales of the same goods to one customer on the latest date, numbered 0007 and 0009,
    // leave the line of 0009.
    oc3.onePerOrder = u"l.tradedate DESC, l.tradeno DESC"_s;
    oc3.relations = {u"CTM:ctmno"_s, u"GOODS:goodno"_s};
    oc3.layouts = {u"rpdayoc3"_s};
    out.push_back({oc3, {u"期間客戶最近銷貨單價明細表"_s, kSalesTables, {salesDates(), customers()}}});
    return out;
}

} // namespace

QVariantMap salesLineTotals(const documents::PrintRows &rows)
{
    const int decimals = runtime::amountDecimals();
    engine::Decimal tax, amount;
    // A missing or unreadable field counts as zero. For the rate that zero then means 1, so a line
    // without a rate is taken at face value.
    auto number = [&](size_t i, const char *field) {
        return engine::toDecimal(rows.at(i, QString::fromLatin1(field))).value_or(engine::Decimal());
    };
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const engine::Decimal rate = number(i, "exrate");
        // Each line is rounded before it is added, so the result can differ from rounding the sum:
        // two taxes of 10.5 at rate 1 give 11 + 11 = 22, not 21. Summing over lines counts a
        // document's tax once because the lists that use this keep it on the last line.
        tax += database::rules::toLocal(number(i, "tax"), rate, 0);
        amount += database::rules::toLocal(number(i, "tradeqty") * number(i, "saleprice"), rate, decimals);
    }
    return {{u"nTaxamt"_s, QVariant::fromValue(tax)}, {u"nAmtamt"_s, QVariant::fromValue(amount)}};
}

// Makes one pass that appends each row to its person's group, the groups standing in order of
// first appearance, while a map remembers where each group is. Walking the map afterwards puts the
// groups in order without touching the order of rows within them.
std::vector<std::pair<QString, documents::PrintRows>> rowsBySender(const documents::PrintRows &rows)
{
    std::vector<std::pair<QString, documents::PrintRows>> out;
    // The comparison by Big5 code decides both the order and which names count as the same person.
    std::map<QString, size_t,
             decltype([](const QString &a, const QString &b) { return engine::big5::compare(a, b) < 0; })>
        at;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const QString sender = rows.at(i, u"sender"_s).toString().trimmed();
        auto it = at.find(sender);
        if (it == at.end()) {
            it = at.emplace(sender, out.size()).first;
            // Each group gets a copy of the column definition, so it can be printed as a table by
            // itself.
            out.push_back({sender, documents::PrintRows{rows.def, {}}});
        }
        out[it->second].second.rows.push_back(rows.rows[i]);
    }
    // For senders B, A, B the groups are B (rows 0 and 2) and A (row 1), and the map holds A at 1
    // and B at 0, which gives A, then B. Each index occurs once in the map, so a group is moved
    // out a single time.
    std::vector<std::pair<QString, documents::PrintRows>> sorted;
    for (const auto &[sender, index] : at)
        sorted.push_back(std::move(out[index]));
    return sorted;
}

std::optional<documents::CrossTab> pickingList(const documents::PrintRows &rows, QString *error)
{
    documents::CrossTabSpec spec;
    spec.rowKey = u"goodno"_s;
    spec.rowFields = {u"goodname"_s};
    spec.columnKey = u"ctmno"_s;
    spec.columnName = u"ctmname"_s;
    spec.value = u"tradeqty"_s;
    // Must agree with the loop in pickingValues, which names the same 15 columns.
    spec.columns = 15;
    spec.cell = {QString(), engine::FieldType::Numeric, 13, 3};
    return documents::crossTab(rows, spec, error);
}

QVariantMap pickingValues(const documents::CrossTab &matrix)
{
    QVariantMap values;
    // Runs over all 15 columns whatever the number of customers, so the layout finds each
    // variable. With three customers lcCn03 holds the third code, and lcCn04 onwards are empty
    // because value() past the end returns a default.
    for (int k = 1; k <= 15; ++k) {
        // Two digits with a leading zero: k = 7 gives lcCn07 and lcN07.
        const QString n = u"%1"_s.arg(k, 2, 10, QChar(u'0'));
        values[u"lcCn"_s + n] = matrix.columnKeys.value(k - 1);
        values[u"lcN"_s + n] = matrix.columnNames.value(k - 1);
    }
    return values;
}

const std::vector<std::pair<ListMember, ListWindowSpec>> &salesPeriodLists()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid and may be returned by the lookups below.
    static const auto lists = makeLists();
    return lists;
}

// Case does not matter, so `pdayos` finds the member named PDAYOS. An unknown name yields an empty
// member instead of an error, so a misspelt one shows up as a list without a source.
const ListMember &salesPeriodList(const QString &name)
{
    for (const auto &[m, spec] : salesPeriodLists())
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return m;
    static const ListMember none;
    return none;
}

// Returns an empty spec for an unknown name and also for pdsendert, which has a member but no
// window.
const ListWindowSpec &salesPeriodWindow(const QString &name)
{
    for (const auto &[m, spec] : salesPeriodLists())
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return spec;
    static const ListWindowSpec none;
    return none;
}

} // namespace receivables
