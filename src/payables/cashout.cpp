// The payment window `cashout`: a payment to a supplier settling its purchases and offsetting its returns.

#include "payables/cashout.h"

#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace payables {

const documents::SettlementSideTexts &paymentSide()
{
    static const documents::SettlementSideTexts side{
        .side = documents::SettlementSide::Payment,
        .setName = u"cashout"_s,
        .caption = u"進貨應付沖帳管理系統"_s,
        .headerTable = u"CASHOUT"_s,
        .lineTable = u"CASHOTRA"_s,
        .offsetTable = u"CASHOTRB"_s,
        .headerView = u"CASHOUT_V"_s,
        .lineView = u"CASHOTRA_V"_s,
        .offsetView = u"CASHOTRB_V"_s,
        .headerAlias = u"cashout_v"_s,
        .lineAlias = u"cashotra_v"_s,
        .offsetAlias = u"cashotrb_v"_s,
        .numberAlias = u"cashout"_s,
        .numberSeek = u"seekcashout"_s,
        .partnerTable = u"SUP"_s,
        .partnerField = u"supno"_s,
        .partnerOrder = u"supn"_s,
        .partnerAlias = u"sup"_s,
        .partnerName = u"supname"_s,
        .partnerCaption = u"廠商代號"_s,
        .partnerNameCaption = u"廠商名稱"_s,
        .partnerSeek = u"seeksup"_s,
        .partnerQueryTip = u"廠商資料查詢視窗"_s,
        .documentTable = u"INP"_s,
        .documentAlias = u"inp"_s,
        .documentSeek = u"seekinp"_s,
        .returnTable = u"INPBACK"_s,
        .returnAlias = u"inpback"_s,
        .returnSeek = u"seekibp"_s,
        .cashCaption = u"本次付現"_s,
        .prepayCaption = u"預付金額"_s,
        .loadCaption = u"代入帳款"_s,
        .chequeDialog = u"cashckot"_s,
        .chequeTip = u"應付票據輸入視窗"_s,
        .documentsPage = u"進貨沖帳明細"_s,
        .returnsPage = u"進退沖帳明細"_s,
        .documentNumber = u"進貨單號"_s,
        .documentDate = u"進貨日期"_s,
        .documentAmount = u"進貨金額"_s,
        .documentOpen = u"目前未付額"_s,
        .returnDate = u"退貨日期"_s,
        .returnedDocument = u"進貨單號"_s,
        .returnOrder = u"採購單號"_s,
        .returnOrderField = u"pono"_s,
        .print = u"pcashout"_s,
        .search = u"cashoutsfmt"_s,
        .browse = u"lookcashobrs"_s,
        .helpTopic = u"CH19"_s,
        .numberKind = runtime::DocumentKind::Payment,
    };
    return side;
}

cashout::cashout() : SettlementWindow(paymentSide()) {}

void registerCashoutWindow()
{
    framework::registerWindow(u"cashout"_s, [] { return new cashout; });
}

} // namespace payables
