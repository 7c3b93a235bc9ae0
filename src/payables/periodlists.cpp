#include "payables/periodlists.h"

using namespace Qt::StringLiterals;

namespace payables {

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

ListRange suppliers(const QString &input = u"sup"_s)
{
    return {ListRange::Codes, input, u"廠商代號 從"_s, u"sup"_s, u"supno"_s, u"supn"_s, u"seeksup"_s, 10};
}

std::vector<std::pair<ListMember, ListWindowSpec>> makeLists()
{
    std::vector<std::pair<ListMember, ListWindowSpec>> out;

    ListMember prepo;
    prepo.name = u"pdayprepo"_s;
    prepo.source = u"POITEM"_s;
    // The line's own date, while the date boxes start from the requisitions' dates.
    prepo.conditions = {rangeCondition(u"goods"_s, u"l.goodno"_s), rangeCondition(u"sup"_s, u"l.supno"_s),
                        rangeCondition(u"date"_s, u"l.datadate"_s)};
    prepo.orders = {u"l.prepono, l.datadate"_s};
    prepo.relations = {u"SUP:supno"_s, u"GOODS:goodno"_s};
    prepo.layouts = {u"rpdayprepo"_s};
    out.push_back(
        {prepo,
         {u"期間廠商採購明細列印"_s,
          {{u"GOODS"_s, u"goodn"_s}, {u"SUP"_s, u"supn"_s}, {u"PREPO"_s, u"prepon"_s}, {u"POITEM"_s, u"poitemng"_s}},
          {goodsRange(), suppliers(), dateRange(u"查詢日期 從"_s, u"prepo"_s, u"datadate"_s)}}});

    ListMember ia = purchaseLineList(u"pdayia"_s, u"IPITEM"_s, u"INP"_s);
    ia.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), rangeCondition(u"sup"_s, u"l.supno"_s)};
    out.push_back(
        {ia,
         {u"期間進貨資料列印"_s,
          {{u"IPITEM"_s, u"ipitemn"_s}, {u"INP"_s, u"inpn"_s}, {u"SUP"_s, u"supn"_s}, {u"GOODS"_s, u"goodn"_s}},
          {dateRange(u"進貨期間 從"_s, u"inp"_s, u"tradedate"_s), suppliers()}}});

    ListMember ig;
    ig.name = u"pdayig"_s;
    ig.source = u"IPITEM"_s;
    // Every line carries its document's whole tax.
    ig.joins = {{u"INP"_s, u"h"_s, u"h.tradeno = l.tradeno"_s}};
    ig.columns = {{u"tax"_s, u"INP"_s, u"h"_s, u"tax"_s}};
    ig.conditions = {rangeCondition(u"date"_s, u"l.tradedate"_s), rangeCondition(u"goods"_s, u"l.goodno"_s),
                     rangeCondition(u"sup"_s, u"l.supno"_s)};
    ig.orders = {u"l.goodno, l.tradedate, l.supno"_s};
    ig.relations = {u"SUP:supno"_s, u"GOODS:goodno"_s};
    ig.layouts = {u"rpdayig"_s};
    out.push_back(
        {ig,
         {u"貨品進貨明細列印"_s,
          {{u"GOODS"_s, u"goodn"_s}, {u"INP"_s, u"inpn"_s}, {u"IPITEM"_s, u"ipitemn"_s}, {u"SUP"_s, u"supn"_s}},
          {dateRange(u"進貨期間 從"_s, u"inp"_s, u"tradedate"_s), suppliers(), goodsRange()}}});

    ListMember ib = purchaseLineList(u"pdayib"_s, u"IBITEM"_s, u"INPBACK"_s);
    ib.conditions = {rangeCondition(u"sup"_s, u"l.supno"_s), rangeCondition(u"goods"_s, u"l.goodno"_s),
                     rangeCondition(u"date"_s, u"l.tradedate"_s)};
    ib.emptyMessage = u"s 查無資料"_s;
    out.push_back(
        {ib,
         {u"期間進貨退出資料列印"_s,
          {{u"SUP"_s, u"supn"_s}, {u"GOODS"_s, u"goodn"_s}, {u"INPBACK"_s, u"inpbn"_s}, {u"IBITEM"_s, u"ibitemn"_s}},
          {suppliers(), goodsRange(), dateRange(u"進退期間 從"_s, u"inpback"_s, u"tradedate"_s)}}});

    ListMember sis;
    sis.name = u"pdaysis"_s;
    sis.source = u"CASHOUT"_s;
    sis.joins = {{u"SUP"_s, u"s"_s, u"s.supno = l.supno"_s}};
    sis.columns = {{u"supname"_s, u"SUP"_s, u"s"_s, u"supname"_s}};
    sis.conditions = {rangeCondition(u"date"_s, u"l.datadate"_s), rangeCondition(u"sup"_s, u"l.supno"_s)};
    // All four options hand over the same payments; only the order and the layout differ.
    sis.orders = {u"l.datadate"_s, u"l.datadate, l.supno"_s, u"l.datadate, l.supno"_s, u"l.datadate"_s};
    sis.optionNames = {u"依日小計"_s, u"依廠商做小計"_s, u"一般"_s, u"票據"_s};
    sis.layouts = {u"rpdaysid"_s, u"rpdaysis"_s, u"rpdaysig"_s, u"rpdaysick"_s};
    out.push_back({sis,
                   {u"期間付款明細表"_s,
                    {{u"CURRENCY"_s, u"curtypen"_s}, {u"CASHOUT"_s, u"cashoutn"_s}, {u"SUP"_s, u"supn"_s}},
                    {dateRange(u"查詢期間 從"_s, u"cashout"_s, u"datadate"_s), suppliers()}}});
    return out;
}

} // namespace

ListMember purchaseLineList(const QString &name, const QString &source, const QString &header)
{
    ListMember m;
    m.name = name;
    m.source = source;
    m.joins = {{u"SUP"_s, u"s"_s, u"s.supno = l.supno"_s},
               {u"GOODS"_s, u"g"_s, u"g.goodno = l.goodno"_s},
               {header, u"h"_s, u"h.tradeno = l.tradeno"_s}};
    m.columns = {{u"supname"_s, u"SUP"_s, u"s"_s, u"supname"_s},
                 {u"goodname"_s, u"GOODS"_s, u"g"_s, u"goodname"_s},
                 {u"gunit"_s, u"GOODS"_s, u"g"_s, u"unit"_s},
                 {u"tax"_s, header, u"h"_s, u"tax"_s}};
    m.orders = {u"l.tradedate, l.tradeno"_s};
    m.taxOnLastLine = u"tradeno"_s;
    m.relations = {u"GOODS:goodno"_s};
    m.layouts = {u"r"_s + name};
    return m;
}

const std::vector<std::pair<ListMember, ListWindowSpec>> &periodLists()
{
    static const auto lists = makeLists();
    return lists;
}

void registerPeriodListWindows()
{
    documents::registerPeriodListWindows(periodLists());
}

} // namespace payables
