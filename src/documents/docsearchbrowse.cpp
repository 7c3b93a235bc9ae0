/*
 * Builds the browse grids' rows and sort choices for each kind of document, and runs the window
 * that picks one. browseDocuments clears the opener's reply variable, has makeDocumentBrowseCursor
 * turn the list from documentBrowseList into a cursor, shows the window on it and closes the
 * cursor again. A list is the kind's header table under the alias `d` plus extra columns given as
 * SQL expressions over `d`. browseSorts is tied to it by name: a sort on a field the header lacks,
 * such as `skey_date`, works on an extra column of that name, so the two change together.
 */
#include "documents/docsearch.h"
#include "documents/docsearch_p.h"

#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "masters/browsegrids.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace documents {

using detail::clearReplyVariable;
using detail::fieldOf;
using detail::partnerNameSql;

// --- the browse grids ---------------------------------------------------------------------------------------

QList<BrowseSort> browseSorts(DocKind kind)
{
    // Each sort holds its caption, the field it orders by and the position, from 0, of its column
    // in browseColumns(kind). Here `salesname` is 10 because ten columns, from `cabino` to `stno`,
    // stand before it in the placement grid. Inserting or moving a grid column means renumbering
    // the sorts behind it.
    if (kind == DocKind::Placement)
        return {{u"寄櫃單號"_s, u"cabino"_s, 0},    {u"上櫃日期"_s, u"skey_date"_s, 1}, {u"客戶代號"_s, u"ctmno"_s, 2},
                {u"客戶名稱"_s, u"ctmname"_s, 3},   {u"統一編號"_s, u"idno"_s, 4},      {u"庫別名稱"_s, u"stname"_s, 5},
                {u"業務姓名"_s, u"salesname"_s, 10}};
    if (kind == DocKind::CounterReturn)
        return {{u"退回單號"_s, u"upno"_s, 0},     {u"退貨日期"_s, u"skey_date"_s, 1}, {u"客戶代號"_s, u"ctmno"_s, 2},
                {u"客戶名稱"_s, u"ctmname"_s, 3},  {u"寄櫃單號"_s, u"cabino"_s, 4},    {u"庫別名稱"_s, u"stname"_s, 6},
                {u"業務姓名"_s, u"salesname"_s, 9}};
    // The gaps in the numbers are grid columns without a sort: 5 and 6 are the document type and
    // the warehouse code, 12 to 14 the amounts.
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
    if (isVoucher(kind))
        // The dates by their displayed text (so under the month-first and day-first formats not by time).
        return {{u"傳票編號"_s, u"accno"_s, 0},
                {u"傳票日期"_s, u"skey_accdate"_s, 1},
                {u"登入日期"_s, u"skey_indate"_s, 2},
                {u"主要摘要"_s, u"memo"_s, 3}};
    // The warehouse code is 1 here because this grid shows it before the date; the date itself
    // offers no sort.
    if (kind == DocKind::Transfer)
        return {{u"調撥單號"_s, u"tradeno"_s, 0}, {u"調出庫別"_s, u"stno"_s, 1}};
    if (kind == DocKind::ReceiptPayment)
        return {{u"收支單號"_s, u"tradeno"_s, 0}, {u"傳票日期"_s, u"skey_date"_s, 1},
                {u"科目代號"_s, u"itemno"_s, 2},  {u"科目名稱"_s, u"itemname"_s, 3},
                {u"客戶代號"_s, u"ctmno"_s, 4},   {u"客戶名稱"_s, u"ctmname"_s, 5}};
    if (kind == DocKind::Template)
        return {{u"分錄代號"_s, u"modelno"_s, 0}, {u"用途名稱"_s, u"mname"_s, 1}};
    // These are the posting runs' transfers, a different group from DocKind::Transfer above. The
    // partner's code, name and captions come from partnerSpec, so one list serves them all.
    if (isTransfer(kind)) {
        // The transfer date by its displayed text; the partner of a transfer that names none, or one not on file,
        // has an empty name and comes first.
        const PartnerSpec &p = partnerSpec(kind);
        return {{u"轉帳單號"_s, u"tranno"_s, 0},
                {u"轉帳日期"_s, u"skey_date"_s, 1},
                {p.codeCaption, p.code, 2},
                {p.nameCaption, p.name, 3}};
    }
    // The warehouse code is 2, not 1: the count's date stands between the two columns and has no
    // sort.
    if (kind == DocKind::StockCount)
        return {{u"盤點單號"_s, u"tradeno"_s, 0}, {u"庫別代號"_s, u"stno"_s, 2}};
    // The switch has no default and names the remaining kinds one by one, so a compiler that warns
    // about unhandled enumerators points here when a kind is added. Those that break out were
    // answered above or are answered below.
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
    // The purchase document returned takes position 15, which moves the voucher's columns one
    // further than in the purchase grid: the voucher number is 16 here and 15 there. Unlike the
    // sales return's, these voucher dates sort by their displayed text.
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
    case DocKind::Voucher:
    case DocKind::CashVoucher:
    case DocKind::HistoryVoucher:
    case DocKind::Template:
    case DocKind::SalesTransfer:
    case DocKind::SalesReturnTransfer:
    case DocKind::ReceiptTransfer:
    case DocKind::PurchaseTransfer:
    case DocKind::PurchaseReturnTransfer:
    case DocKind::PaymentTransfer:
    case DocKind::ReceiptPayment:
        break;
    }
    if (kind == DocKind::Quotation)
        return {{u"報價單號"_s, u"quotno"_s, 0},
                {u"報價日期"_s, u"skey_date"_s, 1},
                {u"客戶代號"_s, u"ctmno"_s, 2},
                {u"客戶名稱"_s, u"ctmname"_s, 3}};
    // What is left is the sale. A new kind without a branch of its own would also end here and get
    // sorts on fields its table may not have.
    return {{u"銷貨單號"_s, u"tradeno"_s, 0},      {u"銷貨日期"_s, u"skey_date"_s, 1},
            {u"客戶代號"_s, u"ctmno"_s, 2},        {u"客戶名稱"_s, u"ctmname"_s, 3},
            {u"帳款月份"_s, u"monthsec"_s, 4},     {u"發票號碼"_s, u"recpno"_s, 5},
            {u"傳票編號"_s, u"accno"_s, 15},       {u"傳票日期"_s, u"skey_accdate"_s, 16},
            {u"登入日期"_s, u"skey_indate"_s, 17}, {u"主要摘要"_s, u"memo"_s, 18}};
}

// Returns SQL that turns the date expression `e` into the text the date is shown as, for sorting
// by that text. It cuts by position, so `e` must yield year, month and day at characters 1, 6 and
// 9, as in 2024-03-05. `e` is written into the result four times, so a subquery passed in is
// repeated as often.
QString dateKeySql(const QString &e, QChar format)
{
    const QString y = u"substr(%1, 1, 4)"_s.arg(e), m = u"substr(%1, 6, 2)"_s.arg(e), d = u"substr(%1, 9, 2)"_s.arg(e);
    QString text;
    switch (format.unicode()) {
    // Month first: 2024-03-05 becomes 03/05/2024, which sorts before 12/31/2023 although it is the
    // later day.
    case u'1':
        text = u"%1 || '/' || %2 || '/' || %3"_s.arg(m, d, y);
        break;
    case u'2':
        text = u"%1 || '/' || %2 || '/' || %3"_s.arg(y, m, d);
        break;
    case u'3':
        text = u"%1 || '/' || %2 || '/' || %3"_s.arg(d, m, y);
        break;
    // 2024-03-05 becomes 0113.03.05, since 2024 - 1911 = 113. The padding to four digits keeps
    // text order equal to time order across the year 100: 0099 comes before 0100, whereas 99 would
    // come after 100.
    default: // the era year in four digits
        text = u"printf('%04d', CAST(%1 AS INTEGER) - 1911) || '.' || %2 || '.' || %3"_s.arg(y, m, d);
    }
    // A null or empty date gives an empty key, which sorts first, instead of a text made of bare
    // separators or a negative year.
    return u"CASE WHEN IFNULL(%1, '') = '' THEN '' ELSE %2 END"_s.arg(e, text);
}

namespace {

// The receipts-and-payments browse: every line of CASHI with its fields, the account's name from COSTI, the
// customer's name from CTM (not the one the line keeps) and the date's displayed text.
std::optional<masters::BrowseList> receiptPaymentBrowseList(engine::Database &db)
{
    const engine::TableDef *lines = db.table(u"CASHI"_s);
    const engine::FieldDef *account = fieldOf(db, u"COSTI"_s, u"itemname"_s);
    const engine::FieldDef *customer = fieldOf(db, u"CTM"_s, u"ctmname"_s);
    if (!lines || !account || !customer)
        return std::nullopt;
    // The catalogue's definition is copied because a field is taken out of it. The line's own
    // `ctmname` has to go, as the column looked up from CTM below is added under the same name.
    engine::TableDef table = *lines;
    std::erase_if(table.fields, [](const engine::FieldDef &f) { return f.name == u"ctmname"; });
    // The first character of this setting chooses the date format for dateKeySql; an empty setting
    // counts as '0', which leads to the era year.
    const QString mark = runtime::getmark(31, 1);
    const QChar format = mark.isEmpty() ? QChar(u'0') : mark.at(0);
    auto lookup = [](const QString &table, const QString &code, const QString &field) {
        return masters::FirstRowLookup{table, code, field, code, true};
    };
    // The code field has the same name in the master and in the line, so one argument serves both
    // sides of the comparison. The lowest `recno` wins among duplicate codes, and the test on `d`
    // keeps a blank code from matching a master row whose code is blank too.
    auto first = [](const QString &table, const QString &code, const QString &field) {
        return u"IFNULL((SELECT m.%1 FROM %2 m WHERE m.%3 = d.%3 AND d.%3 <> '' ORDER BY m.recno LIMIT 1), '')"_s.arg(
            field, table, code);
    };
    // Ten characters hold the key in each format: two separators, four digits of year and two each
    // of month and day.
    const engine::FieldDef key{u"skey_date"_s, engine::FieldType::Char, 10, 0};
    return masters::BrowseList{table,
                               u"d"_s,
                               {masters::BrowseColumn{*account, first(u"COSTI"_s, u"itemno"_s, u"itemname"_s),
                                                      lookup(u"COSTI"_s, u"itemno"_s, u"itemname"_s)},
                                masters::BrowseColumn{*customer, first(u"CTM"_s, u"ctmno"_s, u"ctmname"_s),
                                                      lookup(u"CTM"_s, u"ctmno"_s, u"ctmname"_s)},
                                masters::BrowseColumn{key, dateKeySql(u"d.datadate"_s, format)}}};
}

} // namespace

std::optional<masters::BrowseList> documentBrowseList(engine::Database &db, DocKind kind)
{
    // Answered first because this browse reads lines with two looked-up names, which the
    // header-and-partner scheme below does not cover.
    if (kind == DocKind::ReceiptPayment)
        return receiptPaymentBrowseList(db);
    const DocSpec &spec = docSpec(kind);
    const PartnerSpec &partner = partnerSpec(kind);
    const engine::TableDef *header = db.table(spec.table);
    const engine::FieldDef *partnerName = fieldOf(db, partner.table, partner.name);
    // Vouchers and templates may pass with a null `partnerName`, and both return before it is
    // dereferenced below. Code placed ahead of those returns must not use it.
    if (!header || (!partnerName && !isVoucher(kind) && kind != DocKind::Template))
        return std::nullopt;
    // A template names no partner and has no date: its own fields alone.
    if (kind == DocKind::Template)
        return masters::BrowseList{*header, u"d"_s, {}};
    const QString mark = runtime::getmark(31, 1);
    const QChar format = mark.isEmpty() ? QChar(u'0') : mark.at(0);

    QList<masters::BrowseColumn> extras;
    // Adds a column with the type and width of `def` under another name. That lets the single
    // `key` definition serve all the date keys, each renamed as it is added.
    auto add = [&](const engine::FieldDef &def, const QString &name, const QString &expression,
                   std::optional<masters::FirstRowLookup> lookup = std::nullopt) {
        engine::FieldDef f = def;
        f.name = name;
        extras << masters::BrowseColumn{f, expression, std::move(lookup)};
    };
    const engine::FieldDef key{u"skey"_s, engine::FieldType::Char, 10, 0};
    if (isVoucher(kind)) {
        // A voucher names no partner; its two dates sort by their displayed text.
        add(key, u"skey_accdate"_s, dateKeySql(u"d.accdate"_s, format));
        add(key, u"skey_indate"_s, dateKeySql(u"d.indate"_s, format));
        return masters::BrowseList{*header, u"d"_s, extras};
    }
    add(*partnerName, partner.name, partnerNameSql(kind, u"d"_s),
        masters::FirstRowLookup{partner.table, partner.code, partner.name, partner.code});
    // The kinds keep their date in different fields, `tradedate` or `datadate` for instance; the
    // key has one name for all, which browseSorts relies on.
    add(key, u"skey_date"_s, dateKeySql(u"d."_s + spec.dateField, format));
    // A master's field of the document's row: the first row of its code, blank when there is none.
    auto master = [&](const QString &table, const QString &code, const QString &field, const QString &as) {
        // A field missing from the catalogue yields false, and the callers then give up the whole
        // list, so a grid never opens with such a column absent. The SQL and the lookup name the
        // same table, code and field and have to be kept in step.
        const engine::FieldDef *def = fieldOf(db, table, field);
        if (!def)
            return false;
        add(*def, as,
            u"IFNULL((SELECT m.%1 FROM %2 m WHERE m.%3 = d.%3 ORDER BY m.recno LIMIT 1), '')"_s.arg(field, table, code),
            masters::FirstRowLookup{table, code, field, code});
        return true;
    };
    if (kind == DocKind::Placement) {
        // Of these customer fields the grid shows only `idno`, which it also sorts by; the others
        // travel in the cursor without a column in browseColumns.
        for (const QString &f : {u"attention"_s, u"tel1"_s, u"fax1"_s, u"mobtel"_s, u"idno"_s})
            if (!master(u"CTM"_s, u"ctmno"_s, f, f))
                return std::nullopt;
    }
    // The consignment kinds end here with the names of salesperson and warehouse; they get no
    // voucher columns.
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
        // The ledger counts as present only when ACC has all four fields. Otherwise the same
        // columns are still made, blank and with the substitute definitions above, so the grid's
        // columns and sorts find their fields either way.
        const bool ledger = acc && acc->field(u"accno"_s) && acc->field(u"accdate"_s) && acc->field(u"indate"_s) &&
                            acc->field(u"memo"_s);
        // The table is qualified with the schema of the database that holds ACC, which need not be
        // the one the documents are in.
        const QString accTable = ledger ? engine::Database::schemaFor(db.databaseOf(u"ACC"_s)) + u".ACC"_s : QString();
        auto voucher = [&](const QString &field) {
            // The test on `d.accno` leaves a document without a voucher number blank, even if ACC
            // holds a row with a blank number.
            return ledger ? u"IFNULL((SELECT a.%1 FROM %2 a WHERE a.accno = d.accno AND d.accno <> '' ORDER BY "
                            u"a.recno LIMIT 1), '')"_s.arg(field, accTable)
                          : u"''"_s;
        };
        add(ledger ? *acc->field(u"accdate"_s) : date, u"accdate"_s, voucher(u"accdate"_s));
        add(ledger ? *acc->field(u"indate"_s) : date, u"indate"_s, voucher(u"indate"_s));
        add(ledger ? *acc->field(u"memo"_s) : memo, u"memo"_s, voucher(u"memo"_s));
        // Both forms of the dates are needed: sales returns, receipts and payments sort by
        // `accdate` and `indate` themselves, while sales, purchases and purchase returns sort by
        // these text keys.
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
        // A `rem` that is null or only spaces falls through to `remark`, because a comparison with
        // null is not true in SQL. Either text is cut to its first 100 characters.
        add(remark, u"remtext"_s,
            u"CASE WHEN trim(d.rem) <> '' THEN substr(d.rem, 1, 100) ELSE substr(d.remark, 1, 100) END"_s);
    }
    // Kinds matched by none of the branches above, such as quotations and requisitions, arrive
    // with just the partner's name and the date key added.
    return masters::BrowseList{*header, u"d"_s, extras};
}

// Returns the name of the opened cursor, or an empty string when the catalogue lacks a table or
// field the list needs. The caller closes the cursor with masters::closeBrowseCursor.
QString makeDocumentBrowseCursor(engine::DataSession &session, DocKind kind)
{
    const std::optional<masters::BrowseList> list = documentBrowseList(session.database(), kind);
    return list ? masters::openBrowseCursor(session, *list) : QString();
}

// Returns the number picked, or nothing when there is no session, when the list cannot be built or
// when the window is left without a choice; the caller cannot tell these apart.
std::optional<QString> browseDocuments(DocKind kind, framework::stdforms *opener)
{
    engine::DataSession *s = opener ? opener->session() : nullptr;
    if (!s)
        return std::nullopt;
    const DocSpec &spec = docSpec(kind);
    // Cleared before the cursor is built, so an earlier answer does not linger in the opener when
    // the list fails or the user cancels.
    clearReplyVariable(spec, spec.browseVariable(), opener);
    const QString table = makeDocumentBrowseCursor(*s, kind);
    if (table.isEmpty())
        return std::nullopt;
    // The window receives the cursor's name and a blank number as wide as the kind's key.
    const std::optional<QString> number =
        framework::callDialog(spec.browseWindow, {table, QString(spec.keyWidth, u' ')}, opener);
    // Closed before the answer is looked at, so that a cancelled window releases the cursor as
    // well; it cannot be closed sooner, since the window works on it.
    masters::closeBrowseCursor(*s, table);
    if (!number || number->trimmed().isEmpty())
        return std::nullopt;
    // Trimming served only the test for blank; the number goes back just as the window gave it,
    // with any padding.
    return number;
}

} // namespace documents
