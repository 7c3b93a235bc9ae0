#include "documents/docsearch.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/stdforms.h"
#include "masters/browsegrids.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace documents {

namespace {

const PartnerSpec kCustomers{u"CTM"_s, u"ctmno"_s, u"ctmname"_s, u"客戶代號"_s, u"客戶名稱"_s, u"seekctm"_s, u"ctmn"_s};
const PartnerSpec kSuppliers{u"SUP"_s, u"supno"_s, u"supname"_s, u"廠商代號"_s, u"廠商名稱"_s, u"seeksup"_s, u"supn"_s};
// A transfer's from-warehouse stands where the others have their partner.
const PartnerSpec kWarehouses{u"STOCK"_s,    u"stno"_s,      u"stname"_s, u"調撥庫別"_s,
                              u"庫別名稱"_s, u"seekstock"_s, u"stockn"_s};
// A number that does not fit `width` characters shows as asterisks, as the amount pictures do.
QString fitted(const QString &text, int width)
{
    return text.size() > width ? QString(width, u'*') : text.rightJustified(width);
}

// The parameters of a run-time selection: session variables of unique names, set for the requery (the cursor
// keeps the values it read) and removed again.
class BoundValues
{
public:
    explicit BoundValues(engine::DataSession &session) : m_session(session) {}
    ~BoundValues()
    {
        for (const QString &name : std::as_const(m_names))
            m_session.setVariable(name, QVariant());
    }
    BoundValues(const BoundValues &) = delete;
    BoundValues &operator=(const BoundValues &) = delete;

    // "?" for the value, remembered under a new parameter name.
    QString bind(const QVariant &value)
    {
        const QString name = u"__docsearch_%1"_s.arg(m_names.size() + 1);
        m_session.setVariable(name, value);
        m_names << name;
        return u"?"_s;
    }
    const QStringList &names() const { return m_names; }

private:
    engine::DataSession &m_session;
    QStringList m_names;
};

// The partner's name of a document row: the first partner of that code, blank when there is none.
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

engine::ViewCursor *openSelection(engine::DataSession &session, const QString &sql, const BoundValues &values,
                                  std::vector<engine::FieldDef> computed, const QString &alias)
{
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    v.sql = sql;
    v.parameters = values.names();
    v.computedFields = std::move(computed);
    return session.useQuery(v, alias);
}

} // namespace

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
     .listQuitEmpties = true},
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
     .listQuitEmpties = true,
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
    static_assert(std::size(kSpecs) == size_t(DocKind::Payment) + 1, "a DocSpec for every DocKind");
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

const PartnerSpec &partnerSpec(DocKind kind)
{
    switch (docSpec(kind).group) {
    case DocGroup::Purchasing:
        return kSuppliers;
    case DocGroup::Stock:
        return kWarehouses;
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

QString taxWord(const engine::Decimal &taxmark)
{
    if (taxmark == engine::Decimal::fromInt(1))
        return u"三聯"_s;
    if (taxmark == engine::Decimal::fromInt(2))
        return u"二聯"_s;
    return u"零稅"_s;
}

// --- the query windows ------------------------------------------------------------------------------------

namespace {

// The consignment query: the dates as they compare, the customer joined from CTM (outer for placements, whose
// short code is a prefix; inner for returns, whose code is exact).
engine::ViewCursor *openConsignmentQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                         const engine::FieldDef &name, const QString &alias)
{
    const DocSpec &spec = docSpec(kind);
    const bool placement = kind == DocKind::Placement;
    BoundValues values(session);
    auto dateText = [](const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); };
    QStringList where{u"d.%1 >= %2"_s.arg(spec.dateField, values.bind(dateText(query.from))),
                      u"d.%1 <= %2"_s.arg(spec.dateField, values.bind(dateText(query.to)))};
    // A count's query with an empty end date lets nothing through, a count kept without a date neither.
    if (kind == DocKind::CounterCount && !query.to.isValid())
        where << u"0"_s;
    // A placement's customer code counts over its length as typed: "C01" takes C01, C011 …, a whole code of
    // ten characters that customer alone. A return's is padded: that customer alone.
    const QString code = query.customer.left(kNumberWidth);
    if (!code.trimmed().isEmpty()) {
        if (placement) {
            const QString typed = engine::big5::cut(code, kNumberWidth);
            where << u"substr(m.ctmno || '%1', 1, %2) = %3"_s.arg(QString(kNumberWidth, u' '))
                         .arg(typed.size())
                         .arg(values.bind(typed));
        } else {
            where << u"d.ctmno = %1"_s.arg(values.bind(engine::big5::rtrim(code)));
        }
    }
    // The first customer of each code, as a seek on its tag finds it.
    const QString first = u"(SELECT c.ctmno, c.ctmname FROM CTM c WHERE c.recno = (SELECT MIN(c2.recno) FROM CTM c2 "
                          u"WHERE c2.ctmno = c.ctmno))"_s;
    if (kind == DocKind::ConsignmentSale || kind == DocKind::CounterCount) {
        // A consignment sale or a count lists its customer's name where the customer is on file, blank where not;
        // a count's list shows no customer code.
        const QString columns =
            kind == DocKind::ConsignmentSale ? u"d.upno, d.tradedate, d.ctmno"_s : u"d.ctmgkno, d.datadate"_s;
        const QString sql = u"SELECT %1, IFNULL(m.ctmname, '') AS ctmname FROM %2 d LEFT JOIN %3 m ON m.ctmno = "
                            u"d.ctmno WHERE %4 ORDER BY d.%5, d.recno"_s.arg(columns, spec.table, first,
                                                                             where.join(u" AND "_s), spec.dateField);
        return openSelection(session, sql, values, {name}, alias);
    }
    const QString sql =
        placement
            ? u"SELECT d.cabino, d.datadate, IFNULL(m.ctmno, '') AS ctmno, IFNULL(m.ctmname, '') AS ctmname, d.stno "
              u"FROM CABINET d LEFT JOIN %1 m ON m.ctmno = d.ctmno WHERE %2 ORDER BY d.cabino, d.recno"_s.arg(
                  first, where.join(u" AND "_s))
            : u"SELECT d.upno, d.tradedate, d.obtype, d.ctmno, m.ctmname FROM UPOB d JOIN %1 m ON m.ctmno = d.ctmno "
              u"WHERE %2 ORDER BY d.tradedate, d.recno"_s.arg(first, where.join(u" AND "_s));
    engine::FieldDef code10{u"ctmno"_s, engine::FieldType::Char, kNumberWidth, 0};
    return openSelection(session, sql, values,
                         placement ? std::vector<engine::FieldDef>{code10, name} : std::vector<engine::FieldDef>{name},
                         alias);
}

} // namespace

engine::ViewCursor *openDocumentQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                      const QString &alias)
{
    if (isPurchasing(kind))
        return openPurchaseQuery(session, kind, query, alias);
    const DocSpec &spec = docSpec(kind);
    const engine::Database &db = session.database();
    const engine::FieldDef *name = fieldOf(db, u"CTM"_s, u"ctmname"_s);
    if (!name)
        return nullptr;
    if (isConsignment(kind))
        return openConsignmentQuery(session, kind, query, *name, alias);
    BoundValues values(session);
    const QString t = u"d"_s;
    QStringList where;
    // A warehouse document's from-warehouse need not be on file; a customer must be.
    const bool stock = spec.group == DocGroup::Stock;
    if (!stock)
        where << u"EXISTS (SELECT 1 FROM CTM m WHERE m.ctmno = d.ctmno)"_s;
    // The date range: an empty end date lets nothing through, an empty start date sets no lower bound.
    if (!query.to.isValid())
        where << u"0"_s;
    else
        where << u"d.%1 <= %2"_s.arg(spec.dateField, values.bind(query.to.toString(Qt::ISODate)));
    if (query.from.isValid())
        where << u"d.%1 >= %2"_s.arg(spec.dateField, values.bind(query.from.toString(Qt::ISODate)));
    const QString customer = engine::big5::rtrim(engine::big5::cut(query.customer, kNumberWidth));
    if (!customer.trimmed().isEmpty())
        where << u"d.%1 = %2"_s.arg(partnerSpec(kind).code, values.bind(customer));
    QStringList cols;
    if (stock) {
        cols << u"d."_s + spec.key << u"d."_s + spec.dateField << u"d."_s + partnerSpec(kind).code;
    } else if (kind == DocKind::Sales) {
        auto contains = [&](const QString &field, const QString &typed) {
            const QString text = typed.trimmed();
            if (!text.isEmpty())
                where << u"instr(d.%1, %2) > 0"_s.arg(field, values.bind(text));
        };
        contains(u"addresss"_s, query.address);
        contains(u"remark"_s, query.remark);
        for (int i = 0; i < 5; ++i)
            contains(u"udfkey%1"_s.arg(i + 1), query.userFields[size_t(i)]);
        const QString invoice = engine::big5::rtrim(query.invoice);
        if (!invoice.trimmed().isEmpty())
            where << u"d.recpno = %1"_s.arg(values.bind(invoice));
        cols << u"d.tradeno"_s << u"d.tradedate"_s << u"d.ctmno"_s << partnerNameSql(kind, t) + u" AS ctmname"_s;
        for (const QString &f : {u"recpno"_s, u"addresss"_s, u"remark"_s, u"tamount"_s, u"tax"_s, u"monthsec"_s,
                                 u"udfkey1"_s, u"udfkey2"_s, u"udfkey3"_s, u"udfkey4"_s, u"udfkey5"_s})
            cols << u"d."_s + f;
    } else if (kind == DocKind::SalesReturn) {
        cols << u"d.tradeno"_s << u"d.tradedate"_s << u"d.ctmno"_s << partnerNameSql(kind, t) + u" AS ctmname"_s;
        for (const QString &f : {u"recpno"_s, u"amount"_s, u"tax"_s, u"monthsec"_s})
            cols << u"d."_s + f;
    } else if (kind == DocKind::Receipt) {
        cols << u"d.cashino"_s << u"d.datadate"_s << u"d.ctmno"_s << partnerNameSql(kind, t) + u" AS ctmname"_s
             << u"d.totpay"_s;
    } else {
        cols << u"d.quotno"_s << u"d.datadate"_s << u"d.ctmno"_s << partnerNameSql(kind, t) + u" AS ctmname"_s
             << u"d.amount"_s << u"d.tax"_s << u"d.tamount"_s << u"d.vaidity"_s;
    }
    const QString order = kind == DocKind::Quotation ? u"d.datadate"_s : u"d.%1, d.%2"_s.arg(spec.dateField, spec.key);
    const QString sql = u"SELECT %1 FROM %2 d WHERE %3 ORDER BY %4"_s.arg(cols.join(u", "_s), spec.table,
                                                                          where.join(u" AND "_s), order);
    return openSelection(session, sql, values,
                         stock ? std::vector<engine::FieldDef>{} : std::vector<engine::FieldDef>{*name}, alias);
}

engine::ViewCursor *openPurchaseQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                      const QString &alias)
{
    const DocSpec &spec = docSpec(kind);
    const engine::FieldDef *name = fieldOf(session.database(), u"SUP"_s, u"supname"_s);
    if (!name || !isPurchasing(kind))
        return nullptr;
    BoundValues values(session);
    QStringList where;
    // Both bounds as they stand: an emptied date box is the empty date, which only undated documents carry.
    const QString from = query.from.isValid() ? query.from.toString(Qt::ISODate) : QString();
    const QString to = query.to.isValid() ? query.to.toString(Qt::ISODate) : QString();
    where << u"d.%1 >= %2"_s.arg(spec.dateField, values.bind(from))
          << u"d.%1 <= %2"_s.arg(spec.dateField, values.bind(to));
    const QString supplier = engine::big5::cut(query.customer, kNumberWidth);
    if (kind == DocKind::Requisition || kind == DocKind::Payment) {
        // Only requisitions and payments of a supplier on file; a given supplier in full.
        where << u"EXISTS (SELECT 1 FROM SUP m WHERE m.supno = d.supno)"_s;
        if (!supplier.trimmed().isEmpty())
            where << u"d.supno = %1"_s.arg(values.bind(engine::big5::rtrim(supplier)));
    } else if (!supplier.trimmed().isEmpty()) {
        // Compared over the condition's own length, on the code as stored padded to its width: a short code finds
        // the longer codes that begin with it, a whole ten-character code only itself. Both sides without trailing
        // blanks, as bound texts are.
        where << u"rtrim(substr(d.supno || '%1', 1, %2)) = %3"_s.arg(
            QString(kNumberWidth, u' '), QString::number(supplier.size()), values.bind(engine::big5::rtrim(supplier)));
    }
    QStringList cols{u"d."_s + spec.key, u"d."_s + spec.dateField, u"d.supno"_s,
                     partnerNameSql(kind, u"d"_s) + u" AS supname"_s};
    const QStringList more =
        kind == DocKind::Requisition ? QStringList{u"salesno"_s, u"amount"_s, u"tax"_s, u"tamount"_s}
        : kind == DocKind::Purchase  ? QStringList{u"tamount"_s, u"recpno"_s}
        : kind == DocKind::Payment   ? QStringList{u"totpay"_s}
                                     : QStringList{u"recpno"_s, u"tamount"_s, u"tax"_s, u"monthsec"_s};
    for (const QString &f : more)
        cols << u"d."_s + f;
    const QString sql = u"SELECT %1 FROM %2 d WHERE %3 ORDER BY d.%4, d.%5"_s.arg(
        cols.join(u", "_s), spec.table, where.join(u" AND "_s), spec.dateField, spec.key);
    return openSelection(session, sql, values, {*name}, alias);
}

QueryReply readQueryReply(const QString &reply, int width)
{
    if (reply.left(6).compare(u"NOSHOW"_s, Qt::CaseInsensitive) == 0)
        return {reply.size() > 6 ? QueryReply::Cancelled : QueryReply::NoMatch, QString()};
    if (reply.trimmed().isEmpty())
        return {QueryReply::Nothing, QString()};
    return {QueryReply::Chosen, engine::big5::pad(reply, width)};
}

namespace {

// The opener's variable of a kind that keeps the finding's answer, blank before the window opens.
void clearReplyVariable(const DocSpec &spec, framework::stdforms *opener)
{
    if (engine::DataSession *s = opener ? opener->session() : nullptr; s && !spec.replyVariable.isEmpty())
        s->setVariable(spec.replyVariable, QString(spec.keyWidth, u' '));
}

} // namespace

std::optional<QString> queryDocument(DocKind kind, framework::stdforms *opener)
{
    const DocSpec &spec = docSpec(kind);
    clearReplyVariable(spec, opener);
    const std::optional<QString> reply =
        framework::callDialog(spec.queryWindow, {QString(spec.keyWidth, u' ')}, opener);
    if (!reply)
        return std::nullopt;
    const QueryReply r = readQueryReply(*reply, spec.keyWidth);
    // Some windows move on every reply but a cancel: blanks from a quit or empty list show the first document, as
    // a number no longer on file does.
    if (r.kind == QueryReply::Nothing && spec.blankShowsFirst)
        return QString();
    if (r.kind != QueryReply::Chosen)
        return std::nullopt;
    return r.number;
}

// --- the customer query ------------------------------------------------------------------------------------

int customerQueryBox(const CustomerQuery &query)
{
    const QString *boxes[] = {&query.code, &query.taxId, &query.telephone, &query.name, &query.address};
    for (int i = 0; i < 5; ++i)
        if (!boxes[i]->trimmed().isEmpty())
            return i;
    return -1;
}

std::optional<QString> customerByTaxId(engine::DataSession &session, const QString &taxId)
{
    // The box's text filled with blanks to the tax id's width: leading blanks are part of it.
    const QString id = engine::big5::rtrim(engine::big5::cut(taxId, 8));
    const QVariant code =
        session.database().scalar(u"SELECT ctmno FROM CTM WHERE idno = ? ORDER BY recno LIMIT 1"_s, {id});
    if (!code.isValid())
        return std::nullopt;
    return engine::big5::pad(code.toString(), kNumberWidth);
}

engine::ViewCursor *openCustomerQuery(engine::DataSession &session, int box, const QString &typed, const QString &alias)
{
    const engine::TableDef *ctm = session.database().table(u"CTM"_s);
    if (!ctm || box < 2 || box > 4)
        return nullptr;
    static const QStringList telephones{u"tel1"_s, u"tel2"_s, u"fax1"_s, u"fax2"_s, u"mobtel"_s};
    static const QStringList addresses{u"addressc"_s, u"addressr"_s, u"addresss"_s, u"addresss2"_s, u"addresss3"_s};
    const QStringList fields = box == 2 ? telephones : box == 3 ? QStringList{u"ctmname"_s} : addresses;
    BoundValues values(session);
    QStringList conds;
    for (const QString &f : fields) {
        const QString mark = values.bind(typed.trimmed());
        conds << (box == 2 ? u"instr(c.%1, %2) = 1"_s : u"instr(c.%1, %2) > 0"_s).arg(f, mark);
    }
    QStringList cols, order;
    for (const engine::FieldDef &f : ctm->fields)
        cols << u"c.\"%1\""_s.arg(f.name);
    for (const QString &f : fields)
        order << u"c."_s + f;
    const QString sql = u"SELECT %1 FROM CTM c WHERE (%2) ORDER BY %3"_s.arg(cols.join(u", "_s), conds.join(u" OR "_s),
                                                                             order.join(u", "_s));
    return openSelection(session, sql, values, {}, alias);
}

QString queryCustomer(framework::stdforms *opener, const QString &preset)
{
    return framework::callDialog(u"outpcsfmt"_s, {preset}, opener).value_or(preset);
}

std::optional<QString> querySupplier(framework::stdforms *opener)
{
    const QString code = framework::callDialog(u"supssfmt"_s, {QString(10, u' ')}, opener).value_or(u"NOSHOW"_s);
    if (code.startsWith(u"NOSHOW"_s))
        return std::nullopt;
    return code.trimmed().isEmpty() ? QString() : code;
}

// --- the browse grids ---------------------------------------------------------------------------------------

QList<BrowseSort> browseSorts(DocKind kind)
{
    if (kind == DocKind::Placement)
        return {{u"寄櫃單號"_s, u"cabino"_s, 0},    {u"上櫃日期"_s, u"skey_date"_s, 1}, {u"客戶代號"_s, u"ctmno"_s, 2},
                {u"客戶名稱"_s, u"ctmname"_s, 3},   {u"統一編號"_s, u"idno"_s, 4},      {u"庫別名稱"_s, u"stname"_s, 5},
                {u"業務姓名"_s, u"salesname"_s, 10}};
    if (kind == DocKind::CounterReturn)
        return {{u"退回單號"_s, u"upno"_s, 0},     {u"退貨日期"_s, u"skey_date"_s, 1}, {u"客戶代號"_s, u"ctmno"_s, 2},
                {u"客戶名稱"_s, u"ctmname"_s, 3},  {u"寄櫃單號"_s, u"cabino"_s, 4},    {u"庫別名稱"_s, u"stname"_s, 6},
                {u"業務姓名"_s, u"salesname"_s, 9}};
    if (kind == DocKind::ConsignmentSale)
        return {{u"寄售銷貨單號"_s, u"upno"_s, 0},   {u"建檔日期"_s, u"skey_date"_s, 1},
                {u"客戶代號"_s, u"ctmno"_s, 2},      {u"客戶名稱"_s, u"ctmname"_s, 3},
                {u"寄售單號"_s, u"cabino"_s, 4},     {u"庫別名稱"_s, u"stname"_s, 7},
                {u"業務姓名"_s, u"salesname"_s, 11}, {u"銷貨單號"_s, u"tradeno"_s, 15},
                {u"發票號碼"_s, u"recpno"_s, 16},    {u"送貨地址"_s, u"addresss"_s, 20}};
    if (kind == DocKind::CounterCount)
        return {{u"盤點單號"_s, u"ctmgkno"_s, 0},  {u"盤點日期"_s, u"skey_date"_s, 1}, {u"客戶代號"_s, u"ctmno"_s, 2},
                {u"客戶名稱"_s, u"ctmname"_s, 3},  {u"銷貨單號"_s, u"tradeno"_s, 4},   {u"庫別名稱"_s, u"stname"_s, 6},
                {u"業務姓名"_s, u"salesname"_s, 9}};
    if (kind == DocKind::Transfer)
        return {{u"調撥單號"_s, u"tradeno"_s, 0}, {u"調出庫別"_s, u"stno"_s, 1}};
    if (kind == DocKind::StockCount)
        return {{u"盤點單號"_s, u"tradeno"_s, 0}, {u"庫別代號"_s, u"stno"_s, 2}};
    switch (kind) {
    case DocKind::Requisition:
        return {{u"採購單號"_s, u"prepono"_s, 0},
                {u"下單日期"_s, u"skey_date"_s, 1},
                {u"廠商代號"_s, u"supno"_s, 2},
                {u"廠商名稱"_s, u"supname"_s, 3}};
    case DocKind::Purchase:
        return {{u"進貨單號"_s, u"tradeno"_s, 0},      {u"進貨日期"_s, u"skey_date"_s, 1},
                {u"廠商代號"_s, u"supno"_s, 2},        {u"廠商名稱"_s, u"supname"_s, 3},
                {u"帳款月份"_s, u"monthsec"_s, 4},     {u"發票號碼"_s, u"recpno"_s, 5},
                {u"傳票編號"_s, u"accno"_s, 15},       {u"傳票日期"_s, u"skey_accdate"_s, 16},
                {u"登入日期"_s, u"skey_indate"_s, 17}, {u"主要摘要"_s, u"memo"_s, 18}};
    case DocKind::SalesReturn:
        // The voucher dates sort as dates: a return never posted (no voucher) comes first.
        return {{u"銷退單號"_s, u"tradeno"_s, 0},        {u"銷退日期"_s, u"skey_date"_s, 1},
                {u"客戶代號"_s, u"ctmno"_s, 2},          {u"客戶名稱"_s, u"ctmname"_s, 3},
                {u"帳款月份"_s, u"monthsec"_s, 4},       {u"發票號碼"_s, u"recpno"_s, 5},
                {u"出貨單號"_s, u"otradeno"_s, 15},      {u"傳票編號"_s, u"accno"_s, 16},
                {u"傳票日期"_s, u"accdate"_s, 17, true}, {u"登入日期"_s, u"indate"_s, 18, true},
                {u"主要摘要"_s, u"memo"_s, 19}};
    case DocKind::PurchaseReturn:
        return {{u"進退單號"_s, u"tradeno"_s, 0},       {u"進退日期"_s, u"skey_date"_s, 1},
                {u"廠商代號"_s, u"supno"_s, 2},         {u"廠商名稱"_s, u"supname"_s, 3},
                {u"帳款月份"_s, u"monthsec"_s, 4},      {u"發票號碼"_s, u"recpno"_s, 5},
                {u"進貨單號"_s, u"otradeno"_s, 15},     {u"傳票編號"_s, u"accno"_s, 16},
                {u"傳票日期"_s, u"skey_accdate"_s, 17}, {u"登入日期"_s, u"skey_indate"_s, 18},
                {u"主要摘要"_s, u"memo"_s, 19}};
    case DocKind::Receipt:
    case DocKind::Payment: {
        // The voucher dates sort as dates: a document never posted (no voucher) comes first.
        const PartnerSpec &p = partnerSpec(kind);
        return {{u"沖帳單號"_s, u"cashino"_s, 0},
                {u"沖帳日期"_s, u"skey_date"_s, 1},
                {p.codeCaption, p.code, 2},
                {p.nameCaption, p.name, 3},
                {u"帳款月份"_s, u"monthsec"_s, 4},
                {u"支票號碼"_s, u"checkno"_s, 13},
                {u"傳票編號"_s, u"accno"_s, 20},
                {u"傳票日期"_s, u"accdate"_s, 21, true},
                {u"登入日期"_s, u"indate"_s, 22, true},
                {u"主要摘要"_s, u"memo"_s, 23}};
    }
    case DocKind::Sales:
    case DocKind::Quotation:
    case DocKind::Placement:
    case DocKind::CounterReturn:
    case DocKind::ConsignmentSale:
    case DocKind::CounterCount:
    case DocKind::Transfer:
    case DocKind::StockCount:
        break;
    }
    if (kind == DocKind::Quotation)
        return {{u"報價單號"_s, u"quotno"_s, 0},
                {u"報價日期"_s, u"skey_date"_s, 1},
                {u"客戶代號"_s, u"ctmno"_s, 2},
                {u"客戶名稱"_s, u"ctmname"_s, 3}};
    return {{u"銷貨單號"_s, u"tradeno"_s, 0},      {u"銷貨日期"_s, u"skey_date"_s, 1},
            {u"客戶代號"_s, u"ctmno"_s, 2},        {u"客戶名稱"_s, u"ctmname"_s, 3},
            {u"帳款月份"_s, u"monthsec"_s, 4},     {u"發票號碼"_s, u"recpno"_s, 5},
            {u"傳票編號"_s, u"accno"_s, 15},       {u"傳票日期"_s, u"skey_accdate"_s, 16},
            {u"登入日期"_s, u"skey_indate"_s, 17}, {u"主要摘要"_s, u"memo"_s, 18}};
}

QString dateKeySql(const QString &e, QChar format)
{
    const QString y = u"substr(%1, 1, 4)"_s.arg(e), m = u"substr(%1, 6, 2)"_s.arg(e), d = u"substr(%1, 9, 2)"_s.arg(e);
    QString text;
    switch (format.unicode()) {
    case u'1':
        text = u"%1 || '/' || %2 || '/' || %3"_s.arg(m, d, y);
        break;
    case u'2':
        text = u"%1 || '/' || %2 || '/' || %3"_s.arg(y, m, d);
        break;
    case u'3':
        text = u"%1 || '/' || %2 || '/' || %3"_s.arg(d, m, y);
        break;
    default: // the era year in four digits
        text = u"printf('%04d', CAST(%1 AS INTEGER) - 1911) || '.' || %2 || '.' || %3"_s.arg(y, m, d);
    }
    return u"CASE WHEN IFNULL(%1, '') = '' THEN '' ELSE %2 END"_s.arg(e, text);
}

std::optional<masters::BrowseList> documentBrowseList(engine::Database &db, DocKind kind)
{
    const DocSpec &spec = docSpec(kind);
    const PartnerSpec &partner = partnerSpec(kind);
    const engine::TableDef *header = db.table(spec.table);
    const engine::FieldDef *partnerName = fieldOf(db, partner.table, partner.name);
    if (!header || !partnerName)
        return std::nullopt;
    const QString mark = runtime::getmark(31, 1);
    const QChar format = mark.isEmpty() ? QChar(u'0') : mark.at(0);

    QList<masters::BrowseColumn> extras;
    auto add = [&](const engine::FieldDef &def, const QString &name, const QString &expression,
                   std::optional<masters::FirstRowLookup> lookup = std::nullopt) {
        engine::FieldDef f = def;
        f.name = name;
        extras << masters::BrowseColumn{f, expression, std::move(lookup)};
    };
    const engine::FieldDef key{u"skey"_s, engine::FieldType::Char, 10, 0};
    add(*partnerName, partner.name, partnerNameSql(kind, u"d"_s),
        masters::FirstRowLookup{partner.table, partner.code, partner.name, partner.code});
    add(key, u"skey_date"_s, dateKeySql(u"d."_s + spec.dateField, format));
    // A master's field of the document's row: the first row of its code, blank when there is none.
    auto master = [&](const QString &table, const QString &code, const QString &field, const QString &as) {
        const engine::FieldDef *def = fieldOf(db, table, field);
        if (!def)
            return false;
        add(*def, as,
            u"IFNULL((SELECT m.%1 FROM %2 m WHERE m.%3 = d.%3 ORDER BY m.recno LIMIT 1), '')"_s.arg(field, table, code),
            masters::FirstRowLookup{table, code, field, code});
        return true;
    };
    if (kind == DocKind::Placement) {
        for (const QString &f : {u"attention"_s, u"tel1"_s, u"fax1"_s, u"mobtel"_s, u"idno"_s})
            if (!master(u"CTM"_s, u"ctmno"_s, f, f))
                return std::nullopt;
    }
    if (isConsignment(kind)) {
        if (!master(u"SALES"_s, u"salesno"_s, u"salesname"_s, u"salesname"_s) ||
            !master(u"STOCK"_s, u"stno"_s, u"stname"_s, u"stname"_s))
            return std::nullopt;
        if (kind == DocKind::CounterReturn)
            add(*header->field(u"rem"_s), u"remark"_s, u"d.rem"_s);
        return masters::BrowseList{*header, u"d"_s, extras};
    }
    // The voucher the posting run made for the document, when the ledger is kept in this data folder.
    auto addVoucher = [&] {
        const engine::FieldDef date{u"accdate"_s, engine::FieldType::Date, 0, 0};
        const engine::FieldDef memo{u"memo"_s, engine::FieldType::Char, 50, 0};
        const engine::TableDef *acc = db.table(u"ACC"_s);
        const bool ledger = acc && acc->field(u"accno"_s) && acc->field(u"accdate"_s) && acc->field(u"indate"_s) &&
                            acc->field(u"memo"_s);
        const QString accTable = ledger ? engine::Database::schemaFor(db.databaseOf(u"ACC"_s)) + u".ACC"_s : QString();
        auto voucher = [&](const QString &field) {
            return ledger ? u"IFNULL((SELECT a.%1 FROM %2 a WHERE a.accno = d.accno AND d.accno <> '' ORDER BY "
                            u"a.recno LIMIT 1), '')"_s.arg(field, accTable)
                          : u"''"_s;
        };
        add(ledger ? *acc->field(u"accdate"_s) : date, u"accdate"_s, voucher(u"accdate"_s));
        add(ledger ? *acc->field(u"indate"_s) : date, u"indate"_s, voucher(u"indate"_s));
        add(ledger ? *acc->field(u"memo"_s) : memo, u"memo"_s, voucher(u"memo"_s));
        add(key, u"skey_accdate"_s, dateKeySql(voucher(u"accdate"_s), format));
        add(key, u"skey_indate"_s, dateKeySql(voucher(u"indate"_s), format));
    };
    // Receipts and payments are posted to vouchers too, and name no salesperson.
    if (kind == DocKind::Receipt || kind == DocKind::Payment)
        addVoucher();
    // Sales, sales returns, purchases and purchase returns are posted to vouchers and name a salesperson.
    if (kind == DocKind::Sales || kind == DocKind::SalesReturn || kind == DocKind::Purchase ||
        kind == DocKind::PurchaseReturn) {
        if (!master(u"SALES"_s, u"salesno"_s, u"salesname"_s, u"salesname"_s))
            return std::nullopt;
        addVoucher();
    }
    if (kind == DocKind::Transfer) {
        // The transfer window keeps what is typed in `rem`; `remark` only when that is empty.
        const engine::FieldDef remark{u"remtext"_s, engine::FieldType::Char, 200, 0};
        add(remark, u"remtext"_s,
            u"CASE WHEN trim(d.rem) <> '' THEN substr(d.rem, 1, 100) ELSE substr(d.remark, 1, 100) END"_s);
    }
    return masters::BrowseList{*header, u"d"_s, extras};
}

QString makeDocumentBrowseCursor(engine::DataSession &session, DocKind kind)
{
    const std::optional<masters::BrowseList> list = documentBrowseList(session.database(), kind);
    return list ? masters::openBrowseCursor(session, *list) : QString();
}

std::optional<QString> browseDocuments(DocKind kind, framework::stdforms *opener)
{
    engine::DataSession *s = opener ? opener->session() : nullptr;
    if (!s)
        return std::nullopt;
    const DocSpec &spec = docSpec(kind);
    clearReplyVariable(spec, opener);
    const QString table = makeDocumentBrowseCursor(*s, kind);
    if (table.isEmpty())
        return std::nullopt;
    const std::optional<QString> number =
        framework::callDialog(spec.browseWindow, {table, QString(spec.keyWidth, u' ')}, opener);
    masters::closeBrowseCursor(*s, table);
    if (!number || number->trimmed().isEmpty())
        return std::nullopt;
    return number;
}

} // namespace documents
