#include "documents/docsearch.h"
#include "documents/docsearch_p.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace documents {

using detail::clearReplyVariable;
using detail::fieldOf;
using detail::partnerNameSql;

namespace {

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

// The same read whole at once: the list is what matched when the query ran.
engine::ViewCursor *openWholeSelection(engine::DataSession &session, const QString &sql, const BoundValues &values,
                                       std::vector<engine::FieldDef> computed, const QString &alias)
{
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    v.sql = sql;
    v.parameters = values.names();
    v.computedFields = std::move(computed);
    engine::ViewCursor *c = session.useQuery(v, alias, true);
    if (!c)
        return nullptr;
    c->setFetchSize(0);
    if (!c->requery()) {
        session.close(alias);
        return nullptr;
    }
    return c;
}

} // namespace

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

// The vouchers of a date range, both bounds as they stand (an emptied box is the empty date), in number order; every
// row read at once, so that a voucher saved meanwhile elsewhere does not join the list as it is scrolled.
engine::ViewCursor *openVoucherQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                     const QString &alias)
{
    const DocSpec &spec = docSpec(kind);
    BoundValues values(session);
    const QString from = query.from.isValid() ? query.from.toString(Qt::ISODate) : QString();
    const QString to = query.to.isValid() ? query.to.toString(Qt::ISODate) : QString();
    // Bound one after the other: the parameters follow the order of binding.
    const QString fromMark = values.bind(from);
    const QString toMark = values.bind(to);
    const QString sql = u"SELECT d.accno, d.accdate, d.memo, d.tpricea FROM %1 d WHERE d.accdate >= %2 AND "
                        u"d.accdate <= %3 ORDER BY d.accno, d.recno"_s.arg(spec.table, fromMark, toMark);
    return openWholeSelection(session, sql, values, {}, alias);
}

// The receipts-and-payments query: every document dated from `from` to `to`, both included, joined (left outer) to its
// lines, with each line's account name from COSTI; a document without lines is one row of empty line fields. In
// number order, each document's lines in line order; read whole when the query runs.
engine::ViewCursor *openReceiptPaymentQuery(engine::DataSession &session, const DocumentQuery &query,
                                            const QString &alias)
{
    const engine::Database &db = session.database();
    std::vector<engine::FieldDef> computed;
    QStringList cols{u"d.tradeno"_s, u"d.datadate"_s};
    for (const QString &f : {u"rem"_s, u"amount"_s, u"cashdate"_s, u"paybank"_s, u"checkno"_s, u"itemno"_s}) {
        const engine::FieldDef *def = fieldOf(db, u"CASHI"_s, f);
        if (!def)
            return nullptr;
        const bool number = def->type == engine::FieldType::Numeric;
        cols << u"IFNULL(l.%1, %2) AS %1"_s.arg(f, number ? u"0"_s : u"''"_s);
        computed.push_back(*def);
    }
    const engine::FieldDef *name = fieldOf(db, u"COSTI"_s, u"itemname"_s);
    if (!name)
        return nullptr;
    cols << u"IFNULL((SELECT c.itemname FROM COSTI c WHERE c.itemno = l.itemno AND l.itemno <> '' ORDER BY c.recno "
            u"LIMIT 1), '') AS itemname"_s;
    computed.push_back(*name);
    BoundValues values(session);
    const QString from = values.bind(query.from.isValid() ? query.from.toString(Qt::ISODate) : QString());
    const QString to = values.bind(query.to.isValid() ? query.to.toString(Qt::ISODate) : QString());
    const QString sql =
        u"SELECT %1 FROM CASH d LEFT JOIN CASHI l ON l.tradeno = d.tradeno WHERE d.datadate >= %2 "
        u"AND d.datadate <= %3 ORDER BY d.tradeno, d.recno, l.line_no, l.recno"_s.arg(cols.join(u", "_s), from, to);
    return openWholeSelection(session, sql, values, std::move(computed), alias);
}

// Every template in code order (the template query's blank code): its code and purpose name.
engine::ViewCursor *openTemplateQuery(engine::DataSession &session, const QString &alias)
{
    BoundValues values(session);
    return openSelection(session, u"SELECT d.modelno, d.mname FROM MODEL d ORDER BY d.modelno, d.recno"_s, values, {},
                         alias);
}

// The transfers of a posting run dated in the range (an empty end date lets nothing through, an empty start date
// sets no lower bound), of the customer whose code equals the one typed (trailing blanks aside) when one is given;
// the customer's name joined where on file, so a transfer of every customer (a blank code) is kept. By date alone.
engine::ViewCursor *openTransferQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                      const engine::FieldDef &name, const QString &alias)
{
    const DocSpec &spec = docSpec(kind);
    const engine::TableDef *header = session.database().table(spec.table);
    if (!header)
        return nullptr;
    BoundValues values(session);
    QStringList where;
    if (!query.to.isValid())
        where << u"0"_s;
    else
        where << u"d.datadate <= %1"_s.arg(values.bind(query.to.toString(Qt::ISODate)));
    if (query.from.isValid())
        where << u"d.datadate >= %1"_s.arg(values.bind(query.from.toString(Qt::ISODate)));
    const QString customer = engine::big5::rtrim(engine::big5::cut(query.customer, kNumberWidth));
    if (!customer.trimmed().isEmpty())
        where << u"d.%1 = %2"_s.arg(partnerSpec(kind).code, values.bind(customer));
    QStringList cols;
    if (spec.listFields.isEmpty())
        for (const engine::FieldDef &f : header->fields)
            cols << u"d."_s + f.name;
    else
        for (const QString &f : spec.listFields)
            cols << u"d."_s + f;
    std::vector<engine::FieldDef> computed;
    if (spec.listNamed) {
        cols << detail::partnerNameSql(kind, u"d"_s) + u" AS "_s + partnerSpec(kind).name;
        computed.push_back(name);
    }
    const QString sql = u"SELECT %1 FROM %2 d WHERE %3 ORDER BY d.datadate"_s.arg(cols.join(u", "_s), spec.table,
                                                                                  where.join(u" AND "_s));
    return openSelection(session, sql, values, computed, alias);
}

} // namespace

engine::ViewCursor *openDocumentQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                      const QString &alias)
{
    if (isPurchasing(kind))
        return openPurchaseQuery(session, kind, query, alias);
    if (isVoucher(kind))
        return openVoucherQuery(session, kind, query, alias);
    if (kind == DocKind::ReceiptPayment)
        return openReceiptPaymentQuery(session, query, alias);
    const DocSpec &spec = docSpec(kind);
    const engine::Database &db = session.database();
    const engine::FieldDef *name = fieldOf(db, u"CTM"_s, u"ctmname"_s);
    if (!name)
        return nullptr;
    if (isConsignment(kind))
        return openConsignmentQuery(session, kind, query, *name, alias);
    if (docSpec(kind).group == DocGroup::Template)
        return openTemplateQuery(session, alias);
    if (isTransfer(kind))
        return openTransferQuery(session, kind, query, *name, alias);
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
    // The template query's cancel: "NOSHO", five characters as wide as a template code.
    if (reply.left(5).compare(u"NOSHO"_s, Qt::CaseInsensitive) == 0)
        return {QueryReply::Cancelled, QString()};
    if (reply.trimmed().isEmpty())
        return {QueryReply::Nothing, QString()};
    return {QueryReply::Chosen, engine::big5::pad(reply, width)};
}

std::optional<QString> queryDocument(DocKind kind, framework::stdforms *opener)
{
    const DocSpec &spec = docSpec(kind);
    clearReplyVariable(spec, spec.replyVariable, opener);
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

} // namespace documents
