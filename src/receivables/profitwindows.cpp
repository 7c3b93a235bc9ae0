/*
 * Provides the windows of the profit and sales-total reports, which collect ranges and options,
 * run the matching calculation and send its rows to output. Helper functions describe each
 * window's ranges, tables and layouts for the base class, and the run() methods read the entries
 * back by the input names given there, so both sides must use the same names. When a calculation
 * fails, run() shows its error and puts nothing out. Registration at the end ties window names to
 * factories, for the reports and for the windows that adjust their layouts.
 */
#include "receivables/profitwindows.h"

#include "documents/adjustwindows.h"
#include "documents/printoutput.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportprinter.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace receivables {

namespace {

using documents::ListMember;
using documents::ListRange;
using documents::ListWindowSpec;

// The second value, "goods", is the input name under which run() finds the chosen codes.
ListRange goodsRange()
{
    return {ListRange::Codes, u"goods"_s, u"貨品代號 從"_s, u"goods"_s, u"goodno"_s, u"goodn"_s, u"seekgood"_s, 20};
}
// The input name is left to the caller because the windows read it differently: "ctm" in pdcgpro,
// "group" in the customer profit window and "partner" in the header totals.
ListRange customerRange(const QString &input)
{
    return {ListRange::Codes, input, u"客戶代號 從"_s, u"ctm"_s, u"ctmno"_s, u"ctmn"_s, u"seekctm"_s, 10};
}
// The caption varies, but the input is always called "date".
ListRange salesDates(const QString &caption)
{
    return {ListRange::Dates, u"date"_s, caption, u"outp"_s, u"tradedate"_s, {}, {}, 10};
}

// The order of `layouts` matters where a window picks one by index, as GroupProfitWindow::run
// does.
ListMember member(const QString &name, QStringList layouts, const QString &empty, QStringList relations)
{
    ListMember m;
    m.name = name;
    m.layouts = std::move(layouts);
    m.emptyMessage = empty;
    m.relations = std::move(relations);
    return m;
}

ListMember profitMember()
{
    return member(u"pprofit"_s, {u"rpprofit"_s}, u"W無此資料"_s, {u"GOODS:goodno"_s});
}
ListMember goodsSalesMember()
{
    ListMember m = member(u"pdcgpro"_s, {u"rpdcgpro"_s, u"rpdcgpro2"_s}, u"S 查無資料"_s, {});
    return m;
}
// The order is fixed by run(), which takes option 2 as ranking by margin rate.
const QStringList kRanking{u"依銷售利潤"_s, u"依毛利率"_s};
// Each name stands at the position of its layout in psaltot1: the first prints with rpsaltot1, the
// second with rpsaltot2.
const QStringList kFormats{u"顯示成本"_s, u"不顯示成本"_s};
ListMember groupMember(ProfitGroup group)
{
    ListMember m = group == ProfitGroup::Customer
                       ? member(u"pctmtotc"_s, {u"rpctmtotc"_s}, u"W無此資料"_s, {u"CTM:ctmno"_s})
                       : member(u"psaltot1"_s, {u"rpsaltot1"_s, u"rpsaltot2"_s}, u"W無此資料"_s, {u"SALES:salesno"_s});
    m.optionNames = kRanking;
    return m;
}

// Both kinds name their code range "group", so one run() can read it whether it holds customers or
// salespeople.
ListWindowSpec groupSpec(ProfitGroup group)
{
    ListWindowSpec spec;
    spec.optionCaption = u"資料排名"_s;
    if (group == ProfitGroup::Customer) {
        spec.caption = u"客戶毛利總計分析表"_s;
        spec.tables = {{u"GOODS"_s, u"goodn"_s},   {u"OPITEM"_s, u"opitemn"_s}, {u"CTM"_s, u"ctmn"_s},
                       {u"SALES"_s, u"salesn"_s},  {u"OUTP"_s, u"outpd"_s},     {u"OUTBACK"_s, u"outbn"_s},
                       {u"OBITEM"_s, u"obitemn"_s}};
        spec.ranges = {customerRange(u"group"_s), salesDates(u"鎖售期間 從"_s)};
    } else {
        spec.caption = u"業務銷售利潤統計表"_s;
        spec.tables = {{u"GOODS"_s, u"goodn"_s},    {u"SALES"_s, u"salesn"_s},  {u"CTM"_s, u"ctmn"_s},
                       {u"OUTP"_s, u"outpn"_s},     {u"OUTBACK"_s, u"outbn"_s}, {u"OPITEM"_s, u"opitemng"_s},
                       {u"OBITEM"_s, u"obitemng"_s}};
        spec.ranges = {
            {ListRange::Codes, u"group"_s, u"業務代號 從"_s, u"sales"_s, u"salesno"_s, u"salesn"_s, u"seeksales"_s, 10},
            salesDates(u"銷售期間 從"_s)};
        // Only the salesperson window is modal; the customer window keeps the default.
        spec.modal = true;
    }
    return spec;
}

std::pair<ListMember, ListWindowSpec> customerTotalsWindow()
{
    return documents::headerTotalsWindow(u"poutptot"_s, u"期間銷貨總計報表"_s, u"rpoutptot"_s, u"S 查無資料"_s,
                                         customerRange(u"partner"_s),
                                         {{u"CTM"_s, u"ctmn"_s}, {u"OUTBACK"_s, {}}, {u"OUTP"_s, {}}});
}

// Index 0 is the start of a range and 1 its end. An unknown name or index gives an invalid value,
// which turns into an empty string or a null date.
QVariant value(const documents::ListInputs &in, const QString &input, int i)
{
    return in.values.value(input).value(i);
}

// The parent owns the box, so the pointers kept by the windows are not to be deleted.
framework::chkbox *checkBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new framework::chkbox(parent);
    box->setObjectName(name);
    box->setText(text);
    return box;
}

} // namespace

pprofit::pprofit()
    : PeriodListWindow(
          profitMember(),
          {u"鎖貨毛利分析表列印"_s,
           {{u"GOODS"_s, u"goodn"_s}, {u"OPITEM"_s, u"opitemn"_s}, {u"CTM"_s, u"ctmn"_s}, {u"OUTP"_s, u"outpn"_s}},
           {goodsRange(), salesDates(u"銷售期間 從"_s)}})
{
}

void pprofit::run(int mode, int first, int last, const QString &exportProgram)
{
    const documents::ListInputs in = inputs();
    QString error;
    // The values fill GoodsProfitInputs by position: goods from and to, then dates from and to.
    std::optional<documents::PrintRows> rows =
        goodsProfit(*session(),
                    {value(in, u"goods"_s, 0).toString(), value(in, u"goods"_s, 1).toString(),
                     value(in, u"date"_s, 0).toDate(), value(in, u"date"_s, 1).toDate()},
                    &error);
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    output(std::move(*rows), u"rpprofit"_s, mode, first, last, exportProgram);
}

// The warehouse range has to stay fourth in the list, since the constructor body reaches it as
// range(3) and casts it to the code range control.
pdcgpro::pdcgpro()
    : PeriodListWindow(goodsSalesMember(), {u"貨品銷貨總計報表"_s,
                                            {{u"GOODS"_s, u"goodn"_s},
                                             {u"OPITEM"_s, u"opitemn"_s},
                                             {u"CTM"_s, u"ctmn"_s},
                                             {u"OUTP"_s, u"outpn"_s},
                                             {u"STOCK"_s, u"stockn"_s}},
                                            {salesDates(u"銷貨期間 從"_s),
                                             customerRange(u"ctm"_s),
                                             goodsRange(),
                                             {ListRange::Codes, u"stock"_s, u"庫別代號 從"_s, u"stock"_s, u"stno"_s,
                                              u"stockn"_s, u"seekstock"_s, 10}},
                                            {},
                                            true})
{
    m_withReturns = checkBox(u"Chkbox1"_s, u"含退貨"_s, this);
    m_withCost = checkBox(u"Chkbox2"_s, u"印成本"_s, this);
    addInput(m_withReturns);
    addInput(m_withCost);
    // The warehouses start from no code at all, so that every warehouse up to the last is in.
    static_cast<framework::pchoice_w *>(range(3))->xbeginno()->setPdispvalue(0);
}

// The cost box decides between two outputs: without it, one table over all warehouses with sales
// amounts; with it, one table per warehouse with cost amounts.
void pdcgpro::run(int mode, int first, int last, const QString &exportProgram)
{
    // Cleared before anything can fail, so the list never shows the warehouses of an earlier run.
    m_lastWarehouses.clear();
    const documents::ListInputs in = inputs();
    GoodsSalesInputs sales;
    sales.dateFrom = value(in, u"date"_s, 0).toDate();
    sales.dateTo = value(in, u"date"_s, 1).toDate();
    sales.ctmFrom = value(in, u"ctm"_s, 0).toString();
    sales.ctmTo = value(in, u"ctm"_s, 1).toString();
    sales.goodsFrom = value(in, u"goods"_s, 0).toString();
    sales.goodsTo = value(in, u"goods"_s, 1).toString();
    sales.stockFrom = value(in, u"stock"_s, 0).toString();
    sales.stockTo = value(in, u"stock"_s, 1).toString();
    sales.withReturns = m_withReturns->isChecked();
    QString error;
    if (!m_withCost->isChecked()) {
        std::optional<documents::PrintRows> rows = goodsSales(*session(), sales, &error);
        if (!rows) {
            runtime::msgbox(u"W"_s + error);
            return;
        }
        // The layout is named here directly and does not depend on the order of the member's
        // layouts.
        output(std::move(*rows), u"rpdcgpro"_s, mode, first, last, exportProgram);
        return;
    }
    std::optional<std::vector<WarehouseSales>> warehouses = warehouseSales(*session(), sales, &error);
    if (!warehouses) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    // Each warehouse a complete output of its own, all of them one printer job.
    framework::ReportBatch batch;
    // If no warehouse has lines, the loop prints nothing and the batch is simply finished.
    for (WarehouseSales &w : *warehouses) {
        // Built afresh for each warehouse, because the layout takes the warehouse's name from
        // these variables.
        QVariantMap values = runtime::decimalsVariables();
        values[u"lcStname"_s] = w.stname;
        // An empty alias means the table could not be made; the loop then stops, but warehouses
        // already put out remain in the batch.
        const QString alias = documents::makePrintTable(*session(), w.rows, &error);
        if (alias.isEmpty()) {
            runtime::msgbox(u"W"_s + error);
            break;
        }
        documents::outputPrintTable(this, alias, values, u"rpdcgpro2"_s, mode, first, last, exportProgram, &batch);
        // Dropped before the batch is checked for failure, so the temporary table goes away on
        // that path too.
        documents::dropPrintTable(*session(), alias);
        // The rows and name are moved only now, after their last use above. A warehouse whose
        // output failed is still listed.
        m_lastWarehouses.push_back(std::move(w));
        if (batch.failed())
            break;
    }
    // Reached after an early break as well, so the batch is finished however the loop ended.
    batch.finish();
}

// The customer window stops after the base class set-up and has neither a format choice nor a
// returns box; run() therefore tests both pointers before using them.
GroupProfitWindow::GroupProfitWindow(ProfitGroup group)
    : PeriodListWindow(groupMember(group), groupSpec(group)), m_group(group)
{
    if (group == ProfitGroup::Customer)
        return;
    // Label and choice share one widget so that addInput() places them as a single entry.
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new framework::slabel(u"報表格式"_s, row));
    m_format = new framework::opkey(row);
    m_format->setObjectName(u"Opkey2"_s);
    m_format->setButtons(kFormats);
    // Button values count from 1, so the window opens with the first format.
    m_format->setValue(1);
    line->addWidget(m_format);
    addInput(row);
    m_withReturns = checkBox(u"Chkbox1"_s, u"含退貨"_s, this);
    addInput(m_withReturns);
}

void GroupProfitWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    const documents::ListInputs in = inputs();
    GroupProfitInputs profit;
    profit.group = m_group;
    profit.from = value(in, u"group"_s, 0).toString();
    profit.to = value(in, u"group"_s, 1).toString();
    profit.dateFrom = value(in, u"date"_s, 0).toDate();
    profit.dateTo = value(in, u"date"_s, 1).toDate();
    profit.byRate = in.option == 2;
    // Without a returns box the value is true, in line with customer totals that always deduct
    // returns.
    profit.withReturns = !m_withReturns || m_withReturns->isChecked();
    QString error;
    std::optional<GroupProfit> groups = groupProfit(*session(), profit, &error);
    if (!groups) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    // The button value becomes a list index by taking off 1: format 2 gives index 1, rpsaltot2.
    // Without a format choice the first layout is used.
    const QString layout = member().layouts.value(m_format ? m_format->value() - 1 : 0);
    // The grand totals go along as report variables, since the rows hold only the groups.
    output(std::move(groups->rows), layout, mode, first, last, exportProgram, groups->values);
}

// The description is built twice, once for each half of the pair, as the base class takes member
// and window spec separately.
poutptot::poutptot()
    : HeaderTotalsWindow(customerTotalsWindow().first, customerTotalsWindow().second, customerTotalsSpec())
{
}

// Registers factories only; a window is created when its factory is called.
void registerProfitWindows()
{
    framework::registerWindow(u"pprofit"_s, [] { return new pprofit; });
    framework::registerWindow(u"pdcgpro"_s, [] { return new pdcgpro; });
    // Two window names share one class, and the group passed here decides captions, tables, ranges
    // and extra controls.
    framework::registerWindow(u"pctmtotc"_s, [] { return new GroupProfitWindow(ProfitGroup::Customer); });
    framework::registerWindow(u"psaltot1"_s, [] { return new GroupProfitWindow(ProfitGroup::Salesperson); });
    framework::registerWindow(u"poutptot"_s, [] { return new poutptot; });
    using documents::reportAdjustMember;
    // The format names are given only for psaltot1, the one member in this list with two layouts.
    QList<documents::AdjustMember> adjusters{
        reportAdjustMember(u"pprofit"_s, {u"rpprofit"_s}), reportAdjustMember(u"pctmtotc"_s, {u"rpctmtotc"_s}),
        reportAdjustMember(u"psaltot1"_s, {u"rpsaltot1"_s, u"rpsaltot2"_s}, kFormats),
        reportAdjustMember(u"poutptot"_s, {u"rpoutptot"_s})};
    // The layout of pdcgpro by its own check box "印成本", as the window chooses it.
    documents::AdjustMember goods = reportAdjustMember(u"pdcgpro"_s, {u"rpdcgpro"_s});
    goods.checks = {u"印成本"_s};
    // With a single box, 1 means ticked and selects the cost layout, matching what pdcgpro::run
    // prints.
    goods.layout = [](int ticked) { return ticked == 1 ? u"rpdcgpro2"_s : u"rpdcgpro"_s; };
    adjusters << goods;
    // The lambda captures the member by value, because the list is local and gone by the time a
    // window is opened.
    for (const documents::AdjustMember &a : std::as_const(adjusters))
        framework::registerWindow(a.name, [a] { return new documents::AdjustWindow(a); });
}

} // namespace receivables
