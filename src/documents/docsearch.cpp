#include "documents/docsearch.h"
#include "documents/docsearch_p.h"

#include "database/rules/ledger.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/masks.h"

using namespace Qt::StringLiterals;

namespace documents {

namespace {

const PartnerSpec kCustomers{u"CTM"_s, u"ctmno"_s, u"ctmname"_s, u"客戶代號"_s, u"客戶名稱"_s, u"seekctm"_s, u"ctmn"_s};
const PartnerSpec kSuppliers{u"SUP"_s, u"supno"_s, u"supname"_s, u"廠商代號"_s, u"廠商名稱"_s, u"seeksup"_s, u"supn"_s};
// A transfer's from-warehouse stands where the others have their partner.
const PartnerSpec kWarehouses{u"STOCK"_s,    u"stno"_s,      u"stname"_s, u"調撥庫別"_s,
                              u"庫別名稱"_s, u"seekstock"_s, u"stockn"_s};
// The vouchers name no partner.
const PartnerSpec kNoPartner{};
// A number that does not fit `width` characters shows as asterisks, as the amount pictures do.
QString fitted(const QString &text, int width)
{
    return text.size() > width ? QString(width, u'*') : text.rightJustified(width);
}

} // namespace

namespace detail {

QString partnerNameSql(DocKind kind, const QString &alias)
{
    const PartnerSpec &p = partnerSpec(kind);
    return u"IFNULL((SELECT m.%1 FROM %2 m WHERE m.%3 = %4.%3 ORDER BY m.recno LIMIT 1), '')"_s.arg(p.name, p.table,
                                                                                                    p.code, alias);
}

const engine::FieldDef *fieldOf(const engine::Database &db, const QString &table, const QString &field)
{
    const engine::TableDef *t = db.table(table);
    return t ? t->field(field) : nullptr;
}

void clearReplyVariable(const DocSpec &spec, const QString &variable, framework::stdforms *opener)
{
    if (engine::DataSession *s = opener ? opener->session() : nullptr; s && !variable.isEmpty())
        s->setVariable(variable, QString(spec.keyWidth, u' '));
}

} // namespace detail

namespace {

// Every kind's names, captions and behaviour, in the order of DocKind.
const DocSpec kSpecs[] = {
    {.kind = DocKind::Sales,
     .group = DocGroup::Sales,
     .table = u"OUTP"_s,
     .key = u"tradeno"_s,
     .dateField = u"tradedate"_s,
     .searchView = u"OUTP_SV"_s,
     .keyTag = u"outpn"_s,
     .seekWindow = u"seekoutp"_s,
     .queryWindow = u"outpsfmt"_s,
     .listWindow = u"lookoutp"_s,
     .browseWindow = u"lookoutpbrs"_s,
     .numberCaption = u"銷貨單號"_s,
     .dateCaption = u"銷貨日期"_s,
     .rangeCaption = u"查詢銷貨日期範圍"_s,
     .seekCaption = u"客戶銷貨單查詢視窗"_s,
     .queryCaption = u"客戶銷貨查詢處理"_s,
     .listCaption = u"銷貨單據瀏覽"_s,
     .browseCaption = u"客戶銷貨資料瀏覽"_s,
     .customerTip = u"按右鍵由客戶訂單抓取資料"_s,
     .quickFindCaption = u"速查"_s,
     .seekCentred = true,
     .partnerQuery = true,
     .salesConditions = true},
    {.kind = DocKind::Quotation,
     .group = DocGroup::Sales,
     .table = u"QUOT"_s,
     .key = u"quotno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"QUOT_SV"_s,
     .keyTag = u"quotn"_s,
     .seekWindow = u"seekquot"_s,
     .queryWindow = u"quosfmt"_s,
     .listWindow = u"lookquot"_s,
     .browseWindow = u"lookquotbrs"_s,
     .numberCaption = u"報價單號"_s,
     .dateCaption = u"報價日期"_s,
     .rangeCaption = u"查詢報價日期範圍"_s,
     .seekCaption = u"客戶報價查詢視窗"_s,
     .queryCaption = u"客戶報價查詢處理"_s,
     .listCaption = u"報價單據瀏覽"_s,
     .browseCaption = u"客戶報價資料瀏覽"_s,
     .customerTip = u"按右鍵可查詢客戶資料"_s,
     .quickFindCaption = u"速        查"_s,
     .numberCheck = NumberCheck::Refuse,
     .partnerQuery = true},
    // A requisition's search opens bare and its cancelled query hands back ten blanks.
    {.kind = DocKind::Requisition,
     .group = DocGroup::Purchasing,
     .table = u"PREPO"_s,
     .key = u"prepono"_s,
     .dateField = u"datadate"_s,
     .searchView = u"PREPO_SV"_s,
     .keyTag = u"prepon"_s,
     .seekWindow = u"seekprepo"_s,
     .queryWindow = u"preposfmt"_s,
     .listWindow = u"lookprepo"_s,
     .browseWindow = u"lookprepobrs"_s,
     .numberCaption = u"請購單號"_s,
     .dateCaption = u"下單日期"_s,
     .rangeCaption = u"查詢請購日期"_s,
     .seekCaption = u"廠商請購單瀏覽"_s,
     .queryCaption = u"廠商請購資料查詢"_s,
     .listCaption = u"廠商請購單瀏覽"_s,
     .browseCaption = u"廠商採購資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .queryFormSet = u"preposfmt"_s,
     .seekBare = true,
     .cancelReply = QString(kNumberWidth, u' ')},
    {.kind = DocKind::Purchase,
     .group = DocGroup::Purchasing,
     .table = u"INP"_s,
     .key = u"tradeno"_s,
     .dateField = u"tradedate"_s,
     .searchView = u"INP_SV"_s,
     .keyTag = u"inpn"_s,
     .seekWindow = u"seekinp"_s,
     .queryWindow = u"inpsfmt"_s,
     .listWindow = u"lookinp"_s,
     .browseWindow = u"lookinpbrs"_s,
     .numberCaption = u"進貨單號"_s,
     .dateCaption = u"進貨日期"_s,
     .rangeCaption = u"查詢進貨日期範圍"_s,
     .seekCaption = u"廠商進貨單查詢視窗"_s,
     .queryCaption = u"廠商進貨查詢處理"_s,
     .listCaption = u"進貨單據瀏覽"_s,
     .browseCaption = u"廠商進貨資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .seekFormSet = u"seekinp"_s,
     .partnerQuery = true},
    {.kind = DocKind::PurchaseReturn,
     .group = DocGroup::Purchasing,
     .table = u"INPBACK"_s,
     .key = u"tradeno"_s,
     .dateField = u"tradedate"_s,
     .searchView = u"INPBACK_SV"_s,
     .keyTag = u"inpbn"_s,
     .seekWindow = u"seekibp"_s,
     .queryWindow = u"ibpsfmt"_s,
     .listWindow = u"lookibp"_s,
     .browseWindow = u"lookinpbbrs"_s,
     .numberCaption = u"退貨單號"_s,
     .dateCaption = u"退貨日期"_s,
     .rangeCaption = u"查詢進退日期範圍"_s,
     .seekCaption = u"廠商退貨單查詢視窗"_s,
     .queryCaption = u"廠商退貨查詢處理"_s,
     .listCaption = u"退貨單據瀏覽"_s,
     .browseCaption = u"廠商進貨退回資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s},
    {.kind = DocKind::Placement,
     .group = DocGroup::Consignment,
     .table = u"CABINET"_s,
     .key = u"cabino"_s,
     .dateField = u"datadate"_s,
     .searchView = u"CABINET_SV"_s,
     .keyTag = u"cabinetn"_s,
     .seekWindow = u"seekcabinet"_s,
     .queryWindow = u"cabsfmt"_s,
     .listWindow = u"lookcab"_s,
     .browseWindow = u"lookcabbrs"_s,
     .numberCaption = u"上櫃單號"_s,
     .dateCaption = u"上櫃日期"_s,
     .rangeCaption = u"查詢上櫃日期範圍"_s,
     .seekCaption = u"寄櫃瀏覽視窗"_s,
     .queryCaption = u"客戶上櫃查詢處理"_s,
     .listCaption = u"上櫃單據瀏覽"_s,
     .browseCaption = u"上櫃資料瀏覽"_s,
     .quickFindCaption = u"速查"_s,
     .queryFormSet = u"cabsfmt"_s},
    // A cancelled return query and a quit return list hand back nothing at all.
    {.kind = DocKind::CounterReturn,
     .group = DocGroup::Consignment,
     .table = u"UPOB"_s,
     .key = u"upno"_s,
     .dateField = u"tradedate"_s,
     .searchView = u"UPOB_SV"_s,
     .keyTag = u"upobn"_s,
     .seekWindow = u"seekupob"_s,
     .queryWindow = u"upobsfmt"_s,
     .listWindow = u"lookupob"_s,
     .browseWindow = u"lookupobbrs"_s,
     .numberCaption = u"退回單號"_s,
     .dateCaption = u"日期"_s,
     .rangeCaption = u"查詢退貨日期範圍"_s,
     .seekCaption = u"上櫃退貨查詢"_s,
     .queryCaption = u"上櫃銷退貨查詢處理"_s,
     .listCaption = u"上櫃銷退單瀏覽"_s,
     .browseCaption = u"貨品退回資料瀏覽"_s,
     .quickFindCaption = u"速查"_s,
     .cancelReply = QString(),
     .listQuitReply = QString()},
    {.kind = DocKind::ConsignmentSale,
     .group = DocGroup::Consignment,
     .table = u"UPOI"_s,
     .key = u"upno"_s,
     .dateField = u"tradedate"_s,
     .searchView = u"UPOI_SV"_s,
     .keyTag = u"upoin"_s,
     .seekWindow = u"seekupoi"_s,
     .queryWindow = u"upoisfmt"_s,
     .listWindow = u"lookupoi"_s,
     .browseWindow = u"lookupoibrs"_s,
     .numberCaption = u"寄售銷貨單"_s,
     .dateCaption = u"建檔日期"_s,
     .rangeCaption = u"查詢寄銷日期範圍"_s,
     .seekCaption = u"寄售銷貨資料查詢"_s,
     .queryCaption = u"寄售銷貨查詢處理"_s,
     .listCaption = u"寄售銷貨單瀏覽"_s,
     .browseCaption = u"寄售銷貨資料瀏覽"_s,
     .quickFindCaption = u"速查"_s,
     .listQuitReply = QString(),
     .blankShowsFirst = true},
    // A count's search names each count's customer by getname in a CTM cursor of its own.
    {.kind = DocKind::CounterCount,
     .group = DocGroup::Consignment,
     .table = u"CTMGCHK"_s,
     .key = u"ctmgkno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"CTMGCHK_SV"_s,
     .keyTag = u"ctmgkn"_s,
     .seekWindow = u"seekctmgchk"_s,
     .queryWindow = u"ctmgsfmt"_s,
     .listWindow = u"lookctmg"_s,
     .browseWindow = u"lookctmgckbrs"_s,
     .numberCaption = u"盤點單號"_s,
     .dateCaption = u"盤點日期"_s,
     .rangeCaption = u"查詢盤點日期範圍"_s,
     .seekCaption = u"客戶盤點查詢視窗"_s,
     .queryCaption = u"上櫃盤點單號查詢"_s,
     .listCaption = u"上櫃盤點查詢視窗"_s,
     .browseCaption = u"客戶盤點資料瀏覽"_s,
     .quickFindCaption = u"速查"_s,
     .seekOwnCustomers = true,
     .blankShowsFirst = true},
    // A transfer number typed into the query must be stored (or blank) before the query goes on.
    {.kind = DocKind::Transfer,
     .group = DocGroup::Stock,
     .table = u"TRAN"_s,
     .key = u"tradeno"_s,
     .dateField = u"tradedate"_s,
     .searchView = u"TRAN_SV"_s,
     .keyTag = u"trann"_s,
     .seekWindow = u"seektran"_s,
     .queryWindow = u"transfmt"_s,
     .listWindow = u"looktran"_s,
     .browseWindow = u"looktranbrs"_s,
     .numberCaption = u"調撥單號"_s,
     .dateCaption = u"調撥日期"_s,
     .rangeCaption = u"查詢調撥日期範圍"_s,
     .seekCaption = u" 貨品調撥單瀏覽      "_s,
     .queryCaption = u"貨品調撥查詢處理"_s,
     .listCaption = u"貨品調撥單瀏覽"_s,
     .browseCaption = u"貨品調撥資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .numberCheck = NumberCheck::Stored,
     .blankShowsFirst = true,
     .replyVariable = u"cTradeno"_s},
    // A stock count is found by its number alone: the query has no list, its answer goes to cTradeno too.
    {.kind = DocKind::StockCount,
     .group = DocGroup::Stock,
     .table = u"SGOODS"_s,
     .key = u"tradeno"_s,
     .keyWidth = 15,
     .dateField = u"datadate"_s,
     .searchView = u"SGOODS_SV"_s,
     .keyTag = u"sgoodsn"_s,
     .seekWindow = u"seekchkst"_s,
     .queryWindow = u"chkstsfmt"_s,
     .browseWindow = u"lookchsbrs"_s,
     .numberCaption = u"盤點單號"_s,
     .dateCaption = u"盤點日期"_s,
     .seekCaption = u"貨品盤點查詢視窗"_s,
     .queryCaption = u"貨品盤點查詢"_s,
     .browseCaption = u"盤點資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .pickFromColumn = 2,
     .seekSize = {480, 380},
     .numberCheck = NumberCheck::Refuse,
     .numberOnly = true,
     .cancelReply = u"NOSHOW"_s,
     .blankShowsFirst = true,
     .replyVariable = u"cTradeno"_s,
     .plainSortBox = true,
     .browseSize = {640, 460}},
    // A return number not on file empties the query's customer and dates, and the box keeps the focus.
    {.kind = DocKind::SalesReturn,
     .group = DocGroup::Sales,
     .table = u"OUTBACK"_s,
     .key = u"tradeno"_s,
     .dateField = u"tradedate"_s,
     .searchView = u"OUTPBACK_SV"_s,
     .keyTag = u"outbn"_s,
     .seekWindow = u"seekoutpback"_s,
     .queryWindow = u"outpbacksfmt"_s,
     .listWindow = u"lookoutpback"_s,
     .browseWindow = u"lookoutbbrs"_s,
     .numberCaption = u"退貨單號"_s,
     .dateCaption = u"退貨日期"_s,
     .rangeCaption = u"查詢退貨日期範圍"_s,
     .seekCaption = u"客戶退貨單查詢視窗"_s,
     .queryCaption = u"客戶退貨查詢處理"_s,
     .listCaption = u"退貨單據瀏覽"_s,
     .browseCaption = u"客戶銷貨退回資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .numberCheck = NumberCheck::Cleared},
    // A receipt number not on file empties the query's customer and dates and keeps the focus; the answer of the
    // query, its list and the browse grid goes into the opener's cCashino too.
    {.kind = DocKind::Receipt,
     .group = DocGroup::Sales,
     .table = u"CASHIN"_s,
     .key = u"cashino"_s,
     .dateField = u"datadate"_s,
     .searchView = u"CASHIN_SV"_s,
     .keyTag = u"cashinn"_s,
     .seekWindow = u"seekcashin"_s,
     .queryWindow = u"cashinsfmt"_s,
     .listWindow = u"lookcashin"_s,
     .browseWindow = u"lookcashibrs"_s,
     .numberCaption = u"沖帳單號"_s,
     .dateCaption = u"沖帳日期"_s,
     .rangeCaption = u"查詢沖帳日期範圍"_s,
     .seekCaption = u"收款沖帳查詢"_s,
     .queryCaption = u"收款沖帳查詢處理"_s,
     .listCaption = u"收款沖帳瀏覽視窗"_s,
     .browseCaption = u"應收沖帳資料瀏覽"_s,
     .customerTip = u"客戶資料查詢"_s,
     .quickFindCaption = u"速        查"_s,
     .numberCheck = NumberCheck::Cleared,
     .partnerQuery = true,
     .replyVariable = u"cCashino"_s},
    // A payment number not on file is pointed out and still handed back.
    {.kind = DocKind::Payment,
     .group = DocGroup::Purchasing,
     .table = u"CASHOUT"_s,
     .key = u"cashino"_s,
     .dateField = u"datadate"_s,
     .searchView = u"CASHOUT_SV"_s,
     .keyTag = u"cashoutn"_s,
     .seekWindow = u"seekcashout"_s,
     .queryWindow = u"cashoutsfmt"_s,
     .listWindow = u"lookcashout"_s,
     .browseWindow = u"lookcashobrs"_s,
     .numberCaption = u"沖帳單號"_s,
     .dateCaption = u"沖帳日期"_s,
     .rangeCaption = u"查詢沖帳日期範圍"_s,
     .seekCaption = u"付款沖帳查詢"_s,
     .queryCaption = u"付款沖帳查詢處理"_s,
     .listCaption = u"付款沖帳瀏覽視窗"_s,
     .browseCaption = u"應付沖帳資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .replyVariable = u"cCashino"_s},
    // A voucher number typed into the query must be on file (or blank): the box's own check keeps the focus. The
    // answer of the query, its list and the browse grid goes into the opener's cAccno too.
    {.kind = DocKind::Voucher,
     .group = DocGroup::Ledger,
     .table = u"ACC"_s,
     .key = u"accno"_s,
     .dateField = u"accdate"_s,
     .searchView = u"ACC_SV"_s,
     .keyTag = u"accn"_s,
     .seekWindow = u"seekacc"_s,
     .queryWindow = u"accsfmt"_s,
     .listWindow = u"lookacc"_s,
     .browseWindow = u"lookaccbrs"_s,
     .numberCaption = u"傳票編號"_s,
     .dateCaption = u"傳票日期"_s,
     .rangeCaption = u"查詢傳票日期範圍"_s,
     .seekCaption = u"傳票選擇視窗"_s,
     .queryCaption = u"會計傳票查詢處理"_s,
     .listCaption = u"會計傳票瀏覽"_s,
     .browseCaption = u"轉帳傳票資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .numberCheck = NumberCheck::Refuse,
     .replyVariable = u"cAccno"_s},
    // The cash voucher's search and list take a row by a double-click on its date too.
    {.kind = DocKind::CashVoucher,
     .group = DocGroup::Ledger,
     .table = u"CASHACC"_s,
     .key = u"accno"_s,
     .dateField = u"accdate"_s,
     .searchView = u"CASHACC_SV"_s,
     .keyTag = u"cashaccn"_s,
     .seekWindow = u"seekcashacc"_s,
     .queryWindow = u"cashaccsfmt"_s,
     .listWindow = u"lookcashacc"_s,
     .browseWindow = u"lookcaccbrs"_s,
     .numberCaption = u"傳票編號"_s,
     .dateCaption = u"傳票日期"_s,
     .rangeCaption = u"查詢傳票日期範圍"_s,
     .seekCaption = u"現金收入,支出傳票選擇視窗"_s,
     .queryCaption = u"會計傳票查詢處理"_s,
     .listCaption = u"現金收入.支出傳票瀏覽"_s,
     .browseCaption = u"現金傳票資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .numberCheck = NumberCheck::Refuse,
     .replyVariable = u"cAccno"_s},
    // The vouchers of closed periods: the query's range runs from the first voucher up to today at first; a quit
    // query leaves the opener's cAccno empty (the history window stays where it was), a quit list hands back
    // "NOSHOW", which no voucher bears (the history window shows its first voucher).
    {.kind = DocKind::HistoryVoucher,
     .group = DocGroup::Ledger,
     .table = u"HACC"_s,
     .key = u"accno"_s,
     .dateField = u"accdate"_s,
     .searchView = u"HACC_SV"_s,
     .keyTag = u"haccn"_s,
     .seekWindow = u"seekhacc"_s,
     .queryWindow = u"haccsfmt"_s,
     .listWindow = u"lookhacc"_s,
     .browseWindow = u"lookhaccbrs"_s,
     .numberCaption = u"傳票編號"_s,
     .dateCaption = u"傳票日期"_s,
     .rangeCaption = u"查詢傳票日期範圍"_s,
     .seekCaption = u"傳票選擇視窗"_s,
     .queryCaption = u"歷史傳票查詢處理"_s,
     .listCaption = u"會計傳票瀏覽"_s,
     .browseCaption = u"歷史傳票資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .numberCheck = NumberCheck::Refuse,
     .rangeFromEmpty = true,
     .cancelReply = QString(),
     .listQuitReply = u"NOSHOW"_s,
     .replyVariable = u"cAccno"_s},
    // A template code not on file is pointed out and still handed back; the query's cancel hands back "NOSHO", its
    // list's quit "NOSHOW". A double-click on the purpose name takes the row too.
    {.kind = DocKind::Template,
     .group = DocGroup::Template,
     .table = u"MODEL"_s,
     .key = u"modelno"_s,
     .keyWidth = 5,
     .searchView = u"MODEL_SV"_s,
     .keyTag = u"modeln"_s,
     .seekWindow = u"seekmodel"_s,
     .queryWindow = u"modelsfmt"_s,
     .listWindow = u"lookmodel"_s,
     .browseWindow = u"lookmodelbrs"_s,
     .numberCaption = u"分錄代號"_s,
     .seekCaption = u"分錄代號選擇視窗"_s,
     .queryCaption = u"傳票分錄查詢處理"_s,
     .listCaption = u"傳票分錄資料瀏覽視窗"_s,
     .browseCaption = u"傳票分錄資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .pickFromColumn = 1,
     .seekSize = {480, 380},
     .cancelReply = u"NOSHO"_s,
     .listQuitReply = u"NOSHOW"_s,
     .replyVariable = u"cModelno"_s,
     .browseSize = {560, 460}},
    // The sales transfers: a number not on file is pointed out, the customer and dates emptied, and handed back.
    {.kind = DocKind::SalesTransfer,
     .group = DocGroup::Posting,
     .table = u"OUTPACC"_s,
     .key = u"tranno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"OUTPACC_SV"_s,
     .keyTag = u"outpaccn"_s,
     .seekWindow = u"seekopac"_s,
     .queryWindow = u"opacsfmt"_s,
     .listWindow = u"lookopac"_s,
     .browseWindow = u"lookopacbrs"_s,
     .numberCaption = u"轉帳單號"_s,
     .dateCaption = u"轉帳日期"_s,
     .rangeCaption = u"查詢轉帳日期範圍"_s,
     .seekCaption = u"銷貨轉帳資料查詢視窗"_s,
     .queryCaption = u"銷貨資料轉帳查詢處理"_s,
     .listCaption = u"銷貨資料轉帳瀏覽視窗"_s,
     .browseCaption = u"銷貨資料轉帳資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .listFormSet = u"lookopac"_s,
     .listFields = {u"tranno"_s, u"datadate"_s, u"ctmno"_s, u"bdate"_s, u"edate"_s},
     .replyVariable = u"cTranno"_s},
    // The sales-return transfers: the search view lists the numbers beginning with the start value as typed, in
    // stored order (OUTBACC_SV); the query's list holds every header field and the name, and shows no name.
    {.kind = DocKind::SalesReturnTransfer,
     .group = DocGroup::Posting,
     .table = u"OUTBACC"_s,
     .key = u"tranno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"OUTBACC_SV"_s,
     .keyTag = u"outbaccn"_s,
     .seekWindow = u"seekobac"_s,
     .queryWindow = u"obacsfmt"_s,
     .listWindow = u"lookobac"_s,
     .browseWindow = u"lookobacbrs"_s,
     .numberCaption = u"轉帳單號"_s,
     .dateCaption = u"轉帳日期"_s,
     .rangeCaption = u"查詢轉帳日期範圍"_s,
     .seekCaption = u"銷貨退回轉帳資料查詢視窗"_s,
     .queryCaption = u"銷退資料轉帳查詢處理"_s,
     .listCaption = u"銷貨退回資料轉帳瀏覽視窗"_s,
     .browseCaption = u"銷退資料轉帳資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .seekFormSet = u"seekobac"_s,
     .queryFormSet = u"obacsfmt"_s,
     .listFormSet = u"lookobac"_s,
     .replyVariable = u"cTranno"_s},
    // The receipt transfers: with the billing month; the query's list holds every header field and no name.
    {.kind = DocKind::ReceiptTransfer,
     .group = DocGroup::Posting,
     .table = u"CASHIACC"_s,
     .key = u"tranno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"CASHIACC_SV"_s,
     .keyTag = u"cashiacn"_s,
     .seekWindow = u"seekcashi"_s,
     .queryWindow = u"ciacsfmt"_s,
     .listWindow = u"lookcashi"_s,
     .browseWindow = u"lookciacbrs"_s,
     .numberCaption = u"轉帳單號"_s,
     .dateCaption = u"轉帳日期"_s,
     .rangeCaption = u"查詢轉帳日期範圍"_s,
     .seekCaption = u"應收沖帳轉帳資料查詢視窗"_s,
     .queryCaption = u"應收沖帳資料轉帳查詢處理"_s,
     .listCaption = u"應收沖帳資料轉帳瀏覽視窗"_s,
     .browseCaption = u"應收沖帳資料轉帳資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .seekFormSet = u"seekcashi"_s,
     .listFormSet = u"lookcashi"_s,
     .listNamed = false,
     .replyVariable = u"cTranno"_s},
    // The purchase-side transfers: the supplier in the customer's place; the query's list holds every header field
    // and no name. The purchase-return and payment runs stand on their first transfer after a blank answer.
    {.kind = DocKind::PurchaseTransfer,
     .group = DocGroup::Posting,
     .table = u"INPACC"_s,
     .key = u"tranno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"INPACC_SV"_s,
     .keyTag = u"inpaccn"_s,
     .seekWindow = u"seekipac"_s,
     .queryWindow = u"ipacsfmt"_s,
     .listWindow = u"lookipac"_s,
     .browseWindow = u"lookipacbrs"_s,
     .numberCaption = u"轉帳單號"_s,
     .dateCaption = u"轉帳日期"_s,
     .rangeCaption = u"查詢轉帳日期範圍"_s,
     .seekCaption = u"進貨轉帳資料查詢視窗"_s,
     .queryCaption = u"進貨資料轉帳查詢處理"_s,
     .listCaption = u"進貨資料轉帳瀏覽視窗"_s,
     .browseCaption = u"進貨資料轉帳資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .seekFormSet = u"seekipac"_s,
     .queryFormSet = u"ipacsfmt"_s,
     .listFormSet = u"lookipac"_s,
     .listNamed = false,
     .replyVariable = u"cTranno"_s,
     .supplierTransfer = true},
    {.kind = DocKind::PurchaseReturnTransfer,
     .group = DocGroup::Posting,
     .table = u"INPBACC"_s,
     .key = u"tranno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"INPBACC_SV"_s,
     .keyTag = u"inpbaccn"_s,
     .seekWindow = u"seekibac"_s,
     .queryWindow = u"ibacsfmt"_s,
     .listWindow = u"lookibac"_s,
     .browseWindow = u"lookibacbrs"_s,
     .numberCaption = u"轉帳單號"_s,
     .dateCaption = u"轉帳日期"_s,
     .rangeCaption = u"查詢轉帳日期範圍"_s,
     .seekCaption = u"進退轉帳資料查詢視窗"_s,
     .queryCaption = u"進貨退出資料轉帳查詢處理"_s,
     .listCaption = u"進貨退出資料轉帳瀏覽視窗"_s,
     .browseCaption = u"進退資料轉帳資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .listFormSet = u"lookibac"_s,
     .listNamed = false,
     .blankShowsFirst = true,
     .replyVariable = u"cTranno"_s,
     .supplierTransfer = true},
    {.kind = DocKind::PaymentTransfer,
     .group = DocGroup::Posting,
     .table = u"CASHOACC"_s,
     .key = u"tranno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"CASHOACC_SV"_s,
     .keyTag = u"cashoacn"_s,
     .seekWindow = u"seekcasho"_s,
     .queryWindow = u"coacsfmt"_s,
     .listWindow = u"lookcasho"_s,
     .browseWindow = u"lookcoacbrs"_s,
     .numberCaption = u"轉帳單號"_s,
     .dateCaption = u"轉帳日期"_s,
     .rangeCaption = u"查詢轉帳日期範圍"_s,
     .seekCaption = u"應付沖帳轉帳資料查詢視窗"_s,
     .queryCaption = u"應付沖帳資料轉帳查詢處理"_s,
     .listCaption = u"應付沖帳資料轉帳瀏覽視窗"_s,
     .browseCaption = u"應付沖帳資料轉帳資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .seekFormSet = u"seekcasho"_s,
     .listFormSet = u"lookcasho"_s,
     .listNamed = false,
     .blankShowsFirst = true,
     .replyVariable = u"cTranno"_s,
     .supplierTransfer = true},
    // The receipts-and-payments documents: their picker is the ledger's own; a number typed into the query must be
    // on file (or blank); a quit or empty list shows the first document.
    {.kind = DocKind::ReceiptPayment,
     .group = DocGroup::ReceiptPayment,
     .table = u"CASH"_s,
     .key = u"tradeno"_s,
     .dateField = u"datadate"_s,
     .searchView = u"CASH_SV"_s,
     .keyTag = u"cashn"_s,
     .seekWindow = u"seekcash"_s,
     .seekElsewhere = true,
     .queryWindow = u"cashsfmt"_s,
     .listWindow = u"lookcash"_s,
     .browseWindow = u"lookcashbrs"_s,
     .numberCaption = u"收支單號數支"_s,
     .dateCaption = u"傳票日期"_s,
     .rangeCaption = u"查詢傳票日期範圍"_s,
     .queryCaption = u"收支帳款查詢處理"_s,
     .listCaption = u"收支帳款資料瀏覽"_s,
     .browseCaption = u"收支帳款資料瀏覽"_s,
     .quickFindCaption = u"速        查"_s,
     .numberCheck = NumberCheck::Refuse,
     .blankShowsFirst = true,
     .replyVariable = u"lcTradeno"_s,
     .browseReplyVariable = u"cTradeno"_s},
};

} // namespace

QList<DocKind> allDocKinds()
{
    QList<DocKind> kinds;
    for (const DocSpec &spec : kSpecs)
        kinds << spec.kind;
    return kinds;
}

const DocSpec &docSpec(DocKind kind)
{
    static_assert(std::size(kSpecs) == size_t(DocKind::ReceiptPayment) + 1, "a DocSpec for every DocKind");
    return kSpecs[size_t(kind)];
}

QString fittedNumber(DocKind kind, const QString &text)
{
    const int width = docSpec(kind).keyWidth;
    return engine::big5::pad(engine::big5::cut(text, width), width);
}

bool isPurchasing(DocKind kind)
{
    return docSpec(kind).group == DocGroup::Purchasing;
}

bool isVoucher(DocKind kind)
{
    return docSpec(kind).group == DocGroup::Ledger;
}

bool isTransfer(DocKind kind)
{
    return docSpec(kind).group == DocGroup::Posting;
}

const PartnerSpec &partnerSpec(DocKind kind)
{
    switch (docSpec(kind).group) {
    case DocGroup::Purchasing:
        return kSuppliers;
    case DocGroup::Stock:
        return kWarehouses;
    case DocGroup::Ledger:
    case DocGroup::Template:
    case DocGroup::ReceiptPayment:
        return kNoPartner;
    case DocGroup::Posting:
        return docSpec(kind).supplierTransfer ? kSuppliers : kCustomers;
    case DocGroup::Sales:
    case DocGroup::Consignment:
        break;
    }
    return kCustomers;
}

bool isConsignment(DocKind kind)
{
    return docSpec(kind).group == DocGroup::Consignment;
}

QString seekAmountText(const engine::Decimal &amount, const engine::Decimal &tax)
{
    return fitted((amount + tax).toString(0), 10);
}

namespace {

// A number in a picture mask ("99999.99"): its width and decimals; asterisks when it does not fit.
QString maskedText(const engine::Decimal &value, const QString &mask)
{
    const qsizetype dot = mask.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(mask.size() - dot - 1);
    return fitted(value.toString(decimals), int(mask.size()));
}

} // namespace

QString amountText(const engine::Decimal &amount)
{
    return maskedText(amount, runtime::publicDecimals().cAmopic);
}

QString quantityText(const engine::Decimal &quantity)
{
    return maskedText(quantity, runtime::publicDecimals().cQtypic);
}

QString ledgerAmountText(const engine::Decimal &amount)
{
    return runtime::getcomma(amount, 14, database::rules::ledgerAmountDecimals());
}

QString taxWord(const engine::Decimal &taxmark)
{
    if (taxmark == engine::Decimal::fromInt(1))
        return u"三聯"_s;
    if (taxmark == engine::Decimal::fromInt(2))
        return u"二聯"_s;
    return u"零稅"_s;
}

} // namespace documents
