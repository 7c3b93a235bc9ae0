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

const DocSpec kSales{DocKind::Sales,
                     u"OUTP"_s,
                     u"tradeno"_s,
                     u"tradedate"_s,
                     u"OUTP_SV"_s,
                     u"outpn"_s,
                     u"seekoutp"_s,
                     u"outpsfmt"_s,
                     u"lookoutp"_s,
                     u"lookoutpbrs"_s,
                     u"銷貨單號"_s,
                     u"銷貨日期"_s,
                     u"查詢銷貨日期範圍"_s,
                     u"客戶銷貨單查詢視窗"_s,
                     u"客戶銷貨查詢處理"_s,
                     u"銷貨單據瀏覽"_s,
                     u"客戶銷貨資料瀏覽"_s,
                     u"按右鍵由客戶訂單抓取資料"_s,
                     u"速查"_s};

const DocSpec kQuotations{DocKind::Quotation,    u"QUOT"_s,
                          u"quotno"_s,           u"datadate"_s,
                          u"QUOT_SV"_s,          u"quotn"_s,
                          u"seekquot"_s,         u"quosfmt"_s,
                          u"lookquot"_s,         u"lookquotbrs"_s,
                          u"報價單號"_s,         u"報價日期"_s,
                          u"查詢報價日期範圍"_s, u"客戶報價查詢視窗"_s,
                          u"客戶報價查詢處理"_s, u"報價單據瀏覽"_s,
                          u"客戶報價資料瀏覽"_s, u"按右鍵可查詢客戶資料"_s,
                          u"速        查"_s};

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

// The customer's name of a document row: the first customer of that code, blank when there is none.
QString customerNameSql(const QString &alias)
{
    return u"IFNULL((SELECT m.ctmname FROM CTM m WHERE m.ctmno = %1.ctmno ORDER BY m.recno LIMIT 1), '')"_s.arg(alias);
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

const DocSpec &docSpec(DocKind kind)
{
    return kind == DocKind::Sales ? kSales : kQuotations;
}

QString seekAmountText(const engine::Decimal &amount, const engine::Decimal &tax)
{
    return fitted((amount + tax).toString(0), 10);
}

QString amountText(const engine::Decimal &amount)
{
    const QString mask = runtime::publicDecimals().cAmopic;
    const qsizetype dot = mask.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(mask.size() - dot - 1);
    return fitted(amount.toString(decimals), int(mask.size()));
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

engine::ViewCursor *openDocumentQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                      const QString &alias)
{
    const DocSpec &spec = docSpec(kind);
    const engine::Database &db = session.database();
    const engine::FieldDef *name = fieldOf(db, u"CTM"_s, u"ctmname"_s);
    if (!name)
        return nullptr;
    BoundValues values(session);
    const QString t = u"d"_s;
    QStringList where;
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
        where << u"d.ctmno = %1"_s.arg(values.bind(customer));
    QStringList cols;
    if (kind == DocKind::Sales) {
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
        cols << u"d.tradeno"_s << u"d.tradedate"_s << u"d.ctmno"_s << customerNameSql(t) + u" AS ctmname"_s;
        for (const QString &f : {u"recpno"_s, u"addresss"_s, u"remark"_s, u"tamount"_s, u"tax"_s, u"monthsec"_s,
                                 u"udfkey1"_s, u"udfkey2"_s, u"udfkey3"_s, u"udfkey4"_s, u"udfkey5"_s})
            cols << u"d."_s + f;
    } else {
        cols << u"d.quotno"_s << u"d.datadate"_s << u"d.ctmno"_s << customerNameSql(t) + u" AS ctmname"_s
             << u"d.amount"_s << u"d.tax"_s << u"d.tamount"_s << u"d.vaidity"_s;
    }
    const QString order = kind == DocKind::Sales ? u"d.tradedate, d.tradeno"_s : u"d.datadate"_s;
    const QString sql = u"SELECT %1 FROM %2 d WHERE %3 ORDER BY %4"_s.arg(cols.join(u", "_s), spec.table,
                                                                          where.join(u" AND "_s), order);
    return openSelection(session, sql, values, {*name}, alias);
}

QueryReply readQueryReply(const QString &reply)
{
    if (reply.left(6).compare(u"NOSHOW"_s, Qt::CaseInsensitive) == 0)
        return {reply.size() > 6 ? QueryReply::Cancelled : QueryReply::NoMatch, QString()};
    if (reply.trimmed().isEmpty())
        return {QueryReply::Nothing, QString()};
    return {QueryReply::Chosen, engine::big5::pad(reply, kNumberWidth)};
}

std::optional<QString> queryDocument(DocKind kind, framework::stdforms *opener)
{
    const std::optional<QString> reply =
        framework::callDialog(docSpec(kind).queryWindow, {QString(kNumberWidth, u' ')}, opener);
    if (!reply)
        return std::nullopt;
    const QueryReply r = readQueryReply(*reply);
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

// --- the browse grids ---------------------------------------------------------------------------------------

QList<BrowseSort> browseSorts(DocKind kind)
{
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
    const engine::TableDef *header = db.table(spec.table);
    const engine::FieldDef *ctmname = fieldOf(db, u"CTM"_s, u"ctmname"_s);
    if (!header || !ctmname)
        return std::nullopt;
    const QString mark = runtime::getmark(31, 1);
    const QChar format = mark.isEmpty() ? QChar(u'0') : mark.at(0);

    QList<masters::BrowseColumn> extras;
    auto add = [&](const engine::FieldDef &def, const QString &name, const QString &expression) {
        engine::FieldDef f = def;
        f.name = name;
        extras << masters::BrowseColumn{f, expression};
    };
    const engine::FieldDef key{u"skey"_s, engine::FieldType::Char, 10, 0};
    add(*ctmname, u"ctmname"_s, customerNameSql(u"d"_s));
    add(key, u"skey_date"_s, dateKeySql(u"d."_s + spec.dateField, format));
    if (kind == DocKind::Sales) {
        const engine::FieldDef *salesname = fieldOf(db, u"SALES"_s, u"salesname"_s);
        if (!salesname)
            return std::nullopt;
        add(*salesname, u"salesname"_s,
            u"IFNULL((SELECT s.salesname FROM SALES s WHERE s.salesno = d.salesno ORDER BY s.recno LIMIT 1), '')"_s);
        // The voucher the posting run made for the sale, when the ledger is kept in this data folder.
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
    const QString table = makeDocumentBrowseCursor(*s, kind);
    if (table.isEmpty())
        return std::nullopt;
    const std::optional<QString> number =
        framework::callDialog(docSpec(kind).browseWindow, {table, QString(kNumberWidth, u' ')}, opener);
    masters::closeBrowseCursor(*s, table);
    if (!number || number->trimmed().isEmpty())
        return std::nullopt;
    return number;
}

} // namespace documents
