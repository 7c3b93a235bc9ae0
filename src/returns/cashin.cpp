// The receipt window `cashin`: a customer's receipt settling its sales and offsetting its returns.

#include "returns/cashin.h"

#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace returns {

// Sets up the receipt side of a settlement as one table of names, captions and field names for the
// shared SettlementWindow. receiptSide() builds that table, the constructor hands it to the base
// class, and the registration lets the framework make the window by its name. No handler is
// written here, so a receipt differs from the base window only through these values.
const documents::SettlementSideTexts &receiptSide()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and all callers share one object. Designated initialisers must keep the order in which
    // SettlementSideTexts declares its members, so a new entry goes in at its declared place.
    static const documents::SettlementSideTexts side{
        .side = documents::SettlementSide::Receipt,
        .setName = u"cashin"_s,
        .caption = u"銷貨應收沖帳管理系統"_s,
        .headerTable = u"CASHIN"_s,
        .lineTable = u"CASHTRA"_s,
        .offsetTable = u"CASHTRB"_s,
        .headerView = u"CASHIN_V"_s,
        .lineView = u"CASHTRA_V"_s,
        .offsetView = u"CASHTRB_V"_s,
        .headerAlias = u"cashin_v"_s,
        .lineAlias = u"cashtra_v"_s,
        .offsetAlias = u"cashtrb_v"_s,
        .numberAlias = u"cashin"_s,
        .numberSeek = u"seekcashin"_s,
        .partnerTable = u"CTM"_s,
        .partnerField = u"ctmno"_s,
        .partnerOrder = u"ctmn"_s,
        .partnerAlias = u"ctm"_s,
        .partnerName = u"ctmname"_s,
        .partnerCaption = u"客戶代號"_s,
        .partnerNameCaption = u"客戶名稱"_s,
        .partnerSeek = u"seekctm"_s,
        .partnerQueryTip = u"客戶資料查詢"_s,
        .documentTable = u"OUTP"_s,
        .documentAlias = u"outp"_s,
        .documentSeek = u"seekoutp"_s,
        .returnTable = u"OUTBACK"_s,
        .returnAlias = u"outback"_s,
        .returnSeek = u"seekoutpback"_s,
        .cashCaption = u"本次收現"_s,
        .prepayCaption = u"預收金額"_s,
        .loadCaption = u"代入未沖"_s,
        .chequeDialog = u"cashckin"_s,
        .chequeTip = u"應收票據輸入視窗"_s,
        .documentsPage = u"銷貨沖帳明細"_s,
        .returnsPage = u"退貨沖帳明細"_s,
        .documentNumber = u"銷貨單號"_s,
        .documentDate = u"銷貨日期"_s,
        .documentAmount = u"銷貨金額"_s,
        .documentOpen = u"目前未收額"_s,
        .returnDate = u"退貨日期"_s,
        .returnedDocument = u"出貨單號"_s,
        .returnOrder = u"訂單單號"_s,
        .returnOrderField = u"salcno"_s,
        .print = u"pcashin"_s,
        .search = u"cashinsfmt"_s,
        .browse = u"lookcashibrs"_s,
        .helpTopic = u"CH15"_s,
        .numberKind = runtime::DocumentKind::Receipt,
    };
    return side;
}

cashin::cashin() : SettlementWindow(receiptSide()) {}

void registerCashinWindow()
{
    // Every call of the factory makes a fresh window without a parent, and no pointer to it is
    // kept here.
    framework::registerWindow(u"cashin"_s, [] { return new cashin; });
}

} // namespace returns
