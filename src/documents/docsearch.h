#pragma once

// The searches behind the number search windows, the query windows, the customer query and the browse grids
// of sales and quotations, without widgets: what each kind of document is called and stored as, the
// selections (every condition a bound value), the browse copy and its sort keys, and the texts the lists show.
//
// Typed text never becomes SQL. "Contains" is instr() on the stored text (letters in the case stored),
// "begins with" instr() = 1, "equals" the field's own comparison (trailing blanks aside); a typed "%", "_" or
// "*" matches itself.

#include "engine/catalogue.h"
#include "engine/decimal.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace engine {
class Database;
class DataSession;
class ViewCursor;
} // namespace engine

namespace masters {
struct BrowseList;
}

namespace framework {
class stdforms;
}

namespace documents {

// The kinds of document the windows search: sales (OUTP), quotations (QUOT) and sales returns (OUTBACK);
// requisitions (PREPO), purchases (INP) and purchase returns (INPBACK), whose partner is a supplier; placements
// (CABINET), counter returns (UPOB), consignment sales (UPOI) and counter counts (CTMGCHK); transfers (TRAN) and
// stock counts (SGOODS), whose partner is a warehouse. A further kind adds its value here and its DocSpec
// (docsearch.cpp), its columns and sort choices (docsearchcolumns.cpp, docsearchbrowse.cpp) and, where its query
// conditions differ from those of its group, its selection (openDocumentQuery, docsearchqueries.cpp).
enum class DocKind {
    Sales,
    Quotation,
    Requisition,
    Purchase,
    PurchaseReturn,
    // The consignment documents of CS: placements (CABINET) and counter returns (UPOB).
    Placement,
    CounterReturn,
    // Consignment sales (UPOI): listed with the sales number they billed.
    ConsignmentSale,
    // Counter counts (CTMGCHK): listed with the customer's name.
    CounterCount,
    // Warehouse transfers (TRAN): the from-warehouse stands where the others have the customer; no customer query.
    Transfer,
    // Warehouse stock counts (SGOODS): numbers of 15 characters; the query asks for the number only, no list.
    StockCount,
    // Sales returns (OUTBACK): customers, listed with the sale they return; their vouchers as the sales' are.
    SalesReturn,
    // Receipts (CASHIN) of customers and payments (CASHOUT) to suppliers: the settlement windows' documents, found
    // by number, date and partner, their answer also in the opener's cCashino; posted to vouchers as the sales are.
    Receipt,
    Payment,
    // The ledger's vouchers (GA): transfer vouchers (ACC), cash vouchers (CASHACC) and the vouchers of closed
    // periods (HACC). No partner: found by number and date, their answer also in the opener's cAccno; amounts in
    // the ledger's decimals.
    Voucher,
    CashVoucher,
    HistoryVoucher,
    // The posting templates (MODEL of SG): five-character codes, no date, no partner; the query is the code box with
    // the template's purpose name, a blank code listing every template; answers also in the opener's cModelno.
    Template,
    // The transfers of the sales-side posting runs (SG): sales (OUTPACC), sales returns (OUTBACC) and receipts
    // (CASHIACC), found by number, transfer date and customer (blank when the run took every customer, so the
    // customer is joined where on file); their answers also in the opener's cTranno.
    SalesTransfer,
    SalesReturnTransfer,
    ReceiptTransfer,
    // The transfers of the purchase-side posting runs: purchases (INPACC), purchase returns (INPBACC) and payments
    // (CASHOACC), as the sales side's with the supplier in the customer's place.
    PurchaseTransfer,
    PurchaseReturnTransfer,
    PaymentTransfer,
    // The receipts-and-payments documents of RC (CASH, lines CASHI): no partner on the header, found by number and
    // date; the query lists their lines, the browse grid every line with its account's and customer's names. The
    // query's answer is also in the opener's lcTradeno, the browse's in its cTradeno.
    ReceiptPayment,
};
// Every kind, in the order above.
QList<DocKind> allDocKinds();

// The family a kind belongs to: its partner (customers, suppliers, warehouses) and the shape of its query.
enum class DocGroup {
    Sales,       // sales and quotations: customers
    Purchasing,  // requisitions, purchases, purchase returns: suppliers
    Consignment, // the CS documents: customers, dates as they compare, no customer query button
    Stock,       // transfers and stock counts: warehouses
    Ledger,      // the vouchers: no partner, the query a number or a date range
    Template,    // the posting templates: no partner, no date, the query a code or every template
    // the posting runs' transfers: customers (the purchase side's suppliers), the partner of a transfer need not be
    // on file
    Posting,
    // the receipts-and-payments documents: no partner, the query a number or a date range, their lists of lines
    ReceiptPayment,
};

// How the query window's number box treats a number that is not on file.
enum class NumberCheck {
    Warn,   // "此資料不在檔內" is shown; OK still hands the number back
    Refuse, // the box's own check refuses it (the search window opens)
    Stored, // "此編號不存在檔內" and the box keeps the focus; a blank box passes
    // "此資料不在檔內" (the box's own check, which keeps the focus), and the partner and the dates are emptied
    Cleared,
};

// What a kind of document is called and stored as, the names of its windows and how they behave. Written with
// designated initialisers (docsearch.cpp); the flags default to what most kinds do.
struct DocSpec
{
    DocKind kind{};
    DocGroup group{};
    QString table{};      // OUTP, QUOT
    QString key{};        // tradeno, quotno
    int keyWidth = 10;    // the number's width: boxes, lists and replies keep it whole
    QString dateField{};  // tradedate, datadate
    QString searchView{}; // OUTP_SV, QUOT_SV
    QString keyTag{};     // the tag on the number

    QString seekWindow{}; // seekoutp, seekquot
    // The number search is a plain picker its subsystem registers itself (the query's number box still opens it).
    bool seekElsewhere = false;
    QString queryWindow{};  // outpsfmt, quosfmt
    QString listWindow{};   // lookoutp, lookquot; empty when the query lists nothing
    QString browseWindow{}; // lookoutpbrs, lookquotbrs
    // A kind may lack a search or a query window (empty names): its other windows are registered alone.

    QString numberCaption{}, dateCaption{}, rangeCaption{};
    QString seekCaption{}, queryCaption{}, listCaption{}, browseCaption{};
    QString customerTip{}; // the customer query button's tool tip
    QString quickFindCaption{};

    // The form-set names the search and the query run their start-up under (adjustment programs, log rows).
    QString seekFormSet = QStringLiteral("stdforms");
    QString queryFormSet = QStringLiteral("stdforms");

    // The search window: centred whatever position its key box asks for; opened bare (no window colour, no
    // adjustment program, no entry row); naming each row's customer through a CTM cursor of its own.
    bool seekCentred = false;
    bool seekBare = false;
    bool seekOwnCustomers = false;
    // A double-click on this column or a later one takes the row too (-1: only where every list takes it).
    int pickFromColumn = -1;
    QSize seekSize{720, 380};

    // The query window: the number box's check; the number box alone (no dates, no partner, no list: OK hands the
    // number back as typed); the partner query button "....."; the sale's further conditions (delivery address,
    // remark, invoice, user fields), whose query says "查無此銷貨資料" when nothing matches.
    NumberCheck numberCheck = NumberCheck::Warn;
    bool numberOnly = false;
    bool partnerQuery = false;
    bool salesConditions = false;
    // The query's from date starts empty, so the range runs from the first document on (else at today's date, as
    // the to date does).
    bool rangeFromEmpty = false;
    // What a cancelled query hands back.
    QString cancelReply = QStringLiteral("NOSHOW    ");
    // What the list of a query's result hands back on quit; none: the preset it was given.
    std::optional<QString> listQuitReply{};
    // The form-set name the query's list runs its start-up under.
    QString listFormSet = QStringLiteral("stdforms");
    // The fields of the header the query's list holds besides the partner's name (empty: the kind's group's own);
    // `listNamed`: the list holds the partner's name (ctmname).
    QStringList listFields{};
    bool listNamed = true;
    // The document window moves to its first document when the query hands back blanks (a list quit or empty).
    bool blankShowsFirst = false;
    // The opener's session variable the query's and the browse's answer is also put into (empty: none).
    QString replyVariable{};
    // The browse's own variable where it differs from the query's (empty: replyVariable).
    QString browseReplyVariable{};
    const QString &browseVariable() const
    {
        return browseReplyVariable.isEmpty() ? replyVariable : browseReplyVariable;
    }

    // The browse grid: the sort box a fixed pick list and the sorted column not coloured (else a typed entry
    // chooses too and the sorted column shows in light blue and green).
    bool plainSortBox = false;
    QSize browseSize{960, 500};
    // A transfer of the purchase side: its partner is a supplier.
    bool supplierTransfer = false;
};
const DocSpec &docSpec(DocKind kind);

// The partner a kind's documents name: customers (sales, quotations) or suppliers (the purchasing kinds); the
// vouchers name none (every field empty).
struct PartnerSpec
{
    QString table;       // CTM, SUP, STOCK (a transfer's from-warehouse)
    QString code;        // ctmno, supno: the header's field and the master's
    QString name;        // ctmname, supname
    QString codeCaption; // "客戶代號", "廠商代號"
    QString nameCaption; // "客戶名稱", "廠商名稱"
    QString seekWindow;  // seekctm, seeksup
    QString tag;         // ctmn, supn
};
const PartnerSpec &partnerSpec(DocKind kind);
// Whether the kind is a consignment document (CS): its query lists whatever matches (also nothing), names no
// customer query button and takes its date range as the dates compare (the empty date before every other).
bool isConsignment(DocKind kind);
// Requisitions, purchases and purchase returns.
bool isPurchasing(DocKind kind);
// The ledger's vouchers (no partner).
bool isVoucher(DocKind kind);
// The posting runs' transfers.
bool isTransfer(DocKind kind);
// The width of a partner's code, and of most document numbers.
constexpr int kNumberWidth = 10;
// A number cut and filled to the kind's width.
QString fittedNumber(DocKind kind, const QString &text);

// --- texts of the lists -------------------------------------------------------------------------------------

// The sales search's amount: amount plus tax rounded to a whole number, right-aligned in ten characters;
// asterisks when it does not fit (ten thousand million or more).
QString seekAmountText(const engine::Decimal &amount, const engine::Decimal &tax);
// An amount in the amount mask `cAmopic` (its width and decimals); asterisks when it does not fit.
QString amountText(const engine::Decimal &amount);
// A quantity in the quantity mask `cQtypic`, the same way.
QString quantityText(const engine::Decimal &quantity);
// A ledger amount with thousands separators in the ledger's decimals (getpiccomma(14, getNmark('3',242,1))).
QString ledgerAmountText(const engine::Decimal &amount);
// The tax kind as the browse grids say it: 1 "三聯", 2 "二聯", anything else "零稅".
QString taxWord(const engine::Decimal &taxmark);

// --- the query windows ------------------------------------------------------------------------------------

// The conditions of a query window after the number box was left blank. Texts as typed (the selection trims
// what it compares); the quotation query uses only the dates and the customer.
struct DocumentQuery
{
    QDate from, to;
    QString customer;
    QString address, remark, invoice;
    std::array<QString, 5> userFields;
};

// Opens under `alias` in `session` the documents of the query: headers whose customer is on file, dated from
// `from` to `to` (an empty `to` matches nothing, an empty `from` sets no lower bound), of that customer when
// one is given (the code compared in full), and, for sales, whose delivery address, remark and user fields
// contain the trimmed texts and whose invoice number equals its text. Sales in date and number order with
// tradeno, tradedate, ctmno, ctmname, recpno, addresss, remark, tamount, tax, monthsec, udfkey1-5; quotations
// in date order with quotno, datadate, ctmno, ctmname, amount, tax, tamount, vaidity. The purchasing kinds are
// openPurchaseQuery's. Null when it cannot be opened.
// Placements: every header dated from `from` to `to` as the dates compare (the empty date before every other),
// the customer joined from CTM where it is on file (a placement of a missing customer listed with a blank code
// and name, and only while no customer is asked for), of the customers whose code equals `customer` over its
// length (a short code: every code beginning with it; a full ten-character code: that customer alone), in
// number order with cabino, datadate, ctmno (CTM's), ctmname, stno. Counter returns: only those whose customer is
// on file, of that customer exactly when one is given, in date order with upno, tradedate, obtype, ctmno,
// ctmname. Consignment sales and counter counts: dated as placements, of that customer exactly when one is
// given, the customer's name where it is on file (blank where not), in date order with upno, tradedate, ctmno,
// ctmname (counts: ctmgkno, datadate, ctmname). Transfers: `customer` is the
// from-warehouse (compared whole, trailing blanks aside), no customer need be on file; in date and number order
// with tradeno, tradedate, stno. Vouchers: every header dated from `from` to `to`, both included (an empty date is
// the empty date), in number order with accno, accdate, memo, tpricea; read whole when the query runs, so the list
// is what matched at that moment.
engine::ViewCursor *openDocumentQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                      const QString &alias);
// The query of a purchasing kind: headers dated from `query.from` to `query.to`, both included (an empty date is
// the empty date, so empty bounds find only undated documents), in date and number order. A requisition's
// supplier must be on file and, when a supplier is given, equal it padded to ten characters; a purchase's or a
// return's supplier need not be on file (a blank name), and a given supplier is compared over its own length, so
// a code typed short also finds the longer codes that begin with it. Columns: requisitions prepono, datadate,
// supno, supname, salesno, amount, tax, tamount; purchases tradeno, tradedate, supno, supname, tamount, recpno;
// returns tradeno, tradedate, supno, supname, recpno, tamount, tax, monthsec.
engine::ViewCursor *openPurchaseQuery(engine::DataSession &session, DocKind kind, const DocumentQuery &query,
                                      const QString &alias);

// What a query window handed back, read: the fixed-width reply and what the opener does with it.
struct QueryReply
{
    enum Kind {
        Chosen,    // a document number: show it (the first document when it is no longer there)
        Nothing,   // ten blanks: the list was quit
        Cancelled, // "NOSHOW" and four blanks: the query window was cancelled
        NoMatch,   // "NOSHOW": no sale matched
    };
    Kind kind;
    QString number; // Chosen: the number, filled to the width
};
QueryReply readQueryReply(const QString &reply, int width = kNumberWidth);

// The query window of the kind opened from `opener` (its session, its open views), as the document window's
// search button opens it: the number to move to, or nullopt when nothing was chosen (or the window is not in
// this version: the registry's missing-window message has been shown). The window's messages have been shown.
// For the kinds whose blanks show the first document (DocSpec::blankShowsFirst) a list quit or empty gives the empty
// number. A kind's reply variable is blank before the window opens and holds the window's answer after it.
std::optional<QString> queryDocument(DocKind kind, framework::stdforms *opener);

// --- the customer query ------------------------------------------------------------------------------------

// The five boxes of the customer query, as typed.
struct CustomerQuery
{
    QString code, taxId, telephone, name, address;
};
// The first box, in the order code, tax id, telephone, name, address, whose trimmed text is not empty: 0 … 4;
// -1 when all are blank.
int customerQueryBox(const CustomerQuery &query);
// The code a tax id finds without a list: the first customer entered whose idno equals the text filled with
// blanks to 8 characters (leading blanks count); nullopt when nobody has it.
std::optional<QString> customerByTaxId(engine::DataSession &session, const QString &taxId);
// The customers the telephone (box 2: any of tel1, tel2, fax1, fax2, mobtel begins with the trimmed text),
// name (3: ctmname contains it) or address (4: any of the company, invoice and three delivery addresses
// contains it) box finds, every CTM field, ordered by the fields searched; opened under `alias`.
engine::ViewCursor *openCustomerQuery(engine::DataSession &session, int box, const QString &typed,
                                      const QString &alias);

// The customer query window opened from `opener`: the code chosen, or `preset` when nothing was.
QString queryCustomer(framework::stdforms *opener, const QString &preset = QString(10, u' '));
// The supplier query window `supssfmt` opened from `opener` with ten blanks: the code chosen, or blank when the
// query itself was quit; nullopt when the supplier list it opened was quit ("NOSHOW"), which leaves the box.
std::optional<QString> querySupplier(framework::stdforms *opener);

// --- the browse grids ---------------------------------------------------------------------------------------

// One sort choice of a browse grid: its entry, the field of the browse cursor it orders by, the column it
// belongs to.
struct BrowseSort
{
    QString caption;
    QString key;
    int column; // 0-based
    // The key is a date (a voucher's) sorted as the date itself, the empty date first: the quick find reads the
    // typed text as a date in the settings' format, and a text that is no date finds nothing (past the last row).
    bool dateKey = false;
};
QList<BrowseSort> browseSorts(DocKind kind);

// The SQL text of a stored date (yyyy-MM-dd, '' for the empty date) as the date boxes show it in date format
// `format` (getmark(31,1)); the empty date gives ''.
QString dateKeySql(const QString &expression, QChar format);

// What a browse grid lists: every header of the kind with all its fields, the partner's name, for sales, sales
// returns, purchases and purchase returns the salesperson's name and the voucher's date, entry date and memo (from the
// ledger's ACC when the ledger database holds it, else empty), for transfers the remark shown (`remtext`: the first
// 100 characters of the remark typed, `rem`, or of `remark` when `rem` is empty), and the displayed-date sort keys
// (in the date format of getmark(31,1)). Receipts and payments: the voucher's date, entry date and memo as well.
// Vouchers: every header with the displayed texts of its date and entry date (`skey_accdate`, `skey_indate`).
std::optional<masters::BrowseList> documentBrowseList(engine::Database &db, DocKind kind);
// The browse cursor over that list (masters::openBrowseCursor) under a new unique name, which is returned (empty
// on failure). The caller closes it (masters::closeBrowseCursor) after the grid.
QString makeDocumentBrowseCursor(engine::DataSession &session, DocKind kind);

// The browse button's whole protocol from a document window: the browse cursor made, the grid opened with a
// blank answer (the kind's reply variable blank too), the cursor closed; the chosen number, or nullopt when nothing
// was chosen.
std::optional<QString> browseDocuments(DocKind kind, framework::stdforms *opener);

} // namespace documents
