#pragma once

#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class DataSession;
}

namespace posting {

// One posting run without widgets: the documents of ST not posted yet are loaded into a document list, ticked,
// turned into voucher lines by a template of SG, and saved as vouchers of GA (through the ledger's voucher writer),
// the documents stamped with their voucher numbers and the transfer kept in SG, all in one transaction. A member
// table says which documents, fields, amounts, memo and texts a run has; the windows are thin forms over it.

// What a document's amounts are for a template line's source codes.
enum class Amount {
    None,
    BeforeTax,
    Tax,
    Total,
    Discount,
    Freight,
    Cash,          // a receipt's cash received
    Cheques,       // cheques received
    Returns,       // sales returns offset
    Advance,       // advance receipts applied
    TotalLessCash, // the total less the cash
};

// A source code of MODELI.dbno1/dbno2 and the document amount it names; codes not listed give 0.
struct AmountSource
{
    int code;
    Amount amount;
};

// A document amount and its field, named alike in the documents and in the transfer's tables.
struct AmountField
{
    Amount amount;
    QString field;
};

// Voucher forming: per document, all together, per partner (receipts: per partner and billing month).
enum class Kind {
    PerDocument = 1,
    All = 2,
    PerPartner = 3,
};

// What a voucher line's memo is made of, for a member's memo form.
struct MemoParts
{
    Kind kind = Kind::PerDocument;
    QString remark;  // the template line's remark without surrounding blanks
    QString name;    // the partner's name cut to 8 bytes and padded (memoName)
    QString number;  // the document number without trailing blanks
    QString month;   // the billing month, four characters
    QString invoice; // the invoice number without surrounding blanks
    bool convert = false;
    QString curtype;
    engine::Decimal rate; // the counted rate (0 counts as 1)
};
using MemoForm = QString (*)(const MemoParts &);

// The two-part invoice split of a tax-included total: the tax total − total ÷ 1.05 (at d decimals) in whole
// units, the amount total − tax, so that the two always add up to the total.
struct Split
{
    engine::Decimal amount, tax;
};
Split twoPartSplit(const engine::Decimal &total, int decimals);
// The purchase side's split: the tax five per cent of the tax-included total in whole units, the amount the total
// less it at d decimals (210 → 199/11).
Split purchaseTwoPartSplit(const engine::Decimal &total, int decimals);
using SplitRule = Split (*)(const engine::Decimal &total, int decimals);

// A posting run's member table.
struct RunMember
{
    QString name;                     // the window, e.g. "outpacc"
    QString documentTable;            // ST table of the documents, e.g. "OUTP"
    QString numberField;              // the document number, e.g. "tradeno"
    QString dateField;                // the document date, e.g. "tradedate"
    QString partnerField;             // the third kind's key, e.g. "ctmno"
    QString partnerTable;             // master of the partner's name, e.g. "CTM"
    QString partnerNameField;         // e.g. "ctmname"
    QString accountsTable;            // the partners' posting accounts in SG, e.g. "CTMITEM"
    QString invoiceField;             // the memo's invoice number ("recpno"); empty: none
    QString header, documents, lines; // the transfer's SG tables, e.g. OUTPACC, OUTPACC1, OUTPACC2
    QString counterField;             // TSEQNO field of the transfer numbers, e.g. "outpseqno"
    QString head;                     // head letter of the transfer numbers, e.g. "A"
    QString templateCode;             // the template a new transfer proposes, e.g. "01"
    QString acsource;                 // ACC.acsource of its vouchers, e.g. "銷貨轉帳"
    QString postedText;               // the refusal of a posted document, before its voucher number
    std::vector<AmountSource> sources;
    bool twoPartSplit = false; // get2mark(347,1) "1" recomputes the tax of tax-included documents at load
    SplitRule twoPartRule = ::posting::twoPartSplit; // by this rule
    // The document's amounts as read and listed; with conversion the total is the sum of `totalParts`.
    std::vector<AmountField> amounts;
    std::vector<Amount> totalParts;
    std::vector<AmountField> headerTotals; // the header's sums over the documents posted
    QString taxKindField;                  // the tax kind ("taxmark"); empty: none
    QString monthField;    // the billing month ("monthsec"): the third kind groups by partner and month; empty: none
    QString goodsLines;    // the document lines of the output-tax goods code ("OPITEM"); empty: no such tax
    int listDecimals = -1; // the amounts rounded to these decimals at load; -1: as stored
    MemoForm memo = nullptr;
    bool inputTax = false; // the goods-code tax is the input tax's (getNmark('4',366,1), its code 4/368)
};

// The sales posting run `outpacc`.
const RunMember &salesMember();

// The settings a run reads, in one place so that tests may set them directly.
struct RunSettings
{
    int decimals = 0;              // getmark(252,1): amount decimals d
    bool twoPart = false;          // get2mark(347,1) "1"
    bool kind1TransferDate = true; // getNmark('4',241,1) "0": kind 1 vouchers carry the transfer date
    bool convert = false;          // getNmark('4',247,1) "1": amounts converted by the document's rate
    QString format;                // getNmark('3',243,1): the voucher-number format
    bool goodsTax = false;         // getNmark('4',367,1) "1": the tax from the output-tax goods code's lines
    QString taxGoods;              // getNmark('4',378,10): that goods code
    bool inputGoodsTax = false;    // getNmark('4',366,1) "1": the input tax from the input-tax goods code's lines
    QString inputTaxGoods;         // getNmark('4',368,10): that goods code
    static RunSettings fromSettings();
};

// A row of the document list.
struct RunDocument
{
    QString number, partner, accno, curtype, invoice;
    QString month; // the billing month as stored (the lists keep its first four characters)
    QDate date;
    int taxmark = 0;
    engine::Decimal amount, tax, total, exrate, freight, discount;
    engine::Decimal cash, cheques, returns, advance;
    bool ticked = false;
    engine::Decimal value(Amount a) const;
    void set(Amount a, const engine::Decimal &value);
};

// A generated voucher line.
struct RunLine
{
    QString number, partner, accno, itemno, memo;
    QString month; // the billing month of its document or group (four characters; blank in kind 2)
    QString group; // the voucher it goes into: the document, nothing, or the partner (and month)
    QDate date;
    int lineNo = 0;
    engine::Decimal debit, credit;
};

// The memo's partner name: the first 8 Big5 bytes, never inside a character, padded with blanks to 8.
QString memoName(const QString &name);

struct SaveOutcome
{
    bool ok = false;
    QString message;      // the refusal or failure as the window shows it; empty when saved
    QString transfer;     // the transfer number taken (also when the transaction failed)
    QStringList vouchers; // the voucher numbers taken, in numbering order
    QString detail;       // what failed inside the transaction, for the log
};

class PostingRun
{
public:
    PostingRun(engine::DataSession &session, const RunMember &member, const RunSettings &settings);

    // Loads the documents dated from…to with a blank voucher number (of one partner when `partner` is not blank),
    // by date; every row unticked. False with `error` when the tables cannot be read.
    bool load(const QDate &from, const QDate &to, const QString &partner, QString *error);
    // The same of one billing month (all its characters) when `month` is not blank, for a member with one.
    bool load(const QDate &from, const QDate &to, const QString &partner, const QString &month, QString *error);
    // A number typed into row `row` (a new row past the end): the document fills the row as a load would. Returns
    // the refusal ("此資料不在檔內", or the posted text with the voucher number and ",請重新輸入"), empty when taken.
    QString typeDocument(int row, const QString &number);

    std::vector<RunDocument> &documents() { return m_documents; }
    void tick(int row, bool ticked);
    void tickAll(); // every row the opposite of the first row's tick
    // Sums over the ticked rows: amount, tax and total; a receipt's cash, cheques, discount and total.
    struct Totals
    {
        engine::Decimal amount, tax, total, cash, cheques, discount;
    };
    Totals totals() const;
    // The sum of one amount over the ticked rows, as listed.
    engine::Decimal tickedTotal(Amount a) const;

    // Makes the voucher lines anew from the template `templateCode` for the ticked rows. False with `error` when
    // the tables cannot be read.
    bool generate(const QString &templateCode, Kind kind, const QDate &transferDate, QString *error);
    std::vector<RunLine> &lines() { return m_lines; }
    // The clerk's line operations of a voucher grid that has them: a blank line, or a copy of line `row`, put after
    // it joins the voucher of that line (its document, partner, month and date); a deleted line leaves its voucher.
    // False when `row` holds no line. Save numbers each voucher's lines from 1 in their order.
    bool insertLine(int row, bool copy);
    bool deleteLine(int row);
    // The debit and credit totals of the lines, each line rounded to the amount decimals (the page's totals).
    std::pair<engine::Decimal, engine::Decimal> lineTotals() const;
    // The header's sums of the member's amounts over the ticked documents (amountt …, cashtot …).
    using FieldValues = std::vector<std::pair<QString, QVariant>>;
    FieldValues headerTotals() const;

    // Saves the transfer: refusals before any number is drawn, then the numbers, then one transaction over SG,
    // ST and GA.
    // Save asks to generate again when the ticks, the template or the kind changed since generating.
    SaveOutcome save(const QString &templateCode, Kind kind, const QDate &transferDate, const QDate &today);

    // The save in its parts, for a window that stores the transfer's SG rows through its own views:
    // the refusals before any number, then the transfer number and the voucher numbers drawn (ok when drawn);
    SaveOutcome prepareSave(const QString &templateCode, Kind kind);
    // the transfer's SG rows as the prepared save stores them (the ticked documents and every line, each with the
    // transfer number and its voucher number);
    struct TransferRows
    {
        FieldValues header;
        std::vector<FieldValues> documents, lines;
    };
    TransferRows transferRows(const QString &templateCode, const QDate &transferDate) const;
    // A document's and a line's fields in the transfer's tables, as listed (no transfer number; the tick and the
    // voucher number as the row holds them).
    FieldValues documentRow(const RunDocument &d) const;
    FieldValues lineRow(const RunLine &l) const;
    // inside the caller's transaction, which decides: every ticked document still unposted (else the posted
    // refusal), then the documents stamped and the vouchers written.
    bool checkUnposted(QString *error) const;
    bool post(const QDate &today, QString *error);

private:
    struct Group // one voucher's lines
    {
        QString key; // the document, nothing, or the partner
        QDate date;
        std::vector<int> lines;
        QString accno;
    };
    std::vector<Group> groups(Kind kind) const;
    // Each voucher's lines numbered 1, 2, 3 … in their order.
    void renumber();
    QString refusalBeforeNumbers(const std::vector<Group> &groups, const QString &templateCode, Kind kind) const;
    std::optional<QString> postedVoucher(const QString &number, QString *error) const;
    QString postedRefusal(const QString &accno) const;
    QStringList documentFields() const;
    void fillRowFrom(RunDocument &row, const QStringList &fields, const QVariantList &r) const;
    // Whether the member's goods-code tax is set on (the output tax's or the input tax's setting).
    bool goodsTaxApplies() const;
    // The tax of each document (all of them when `number` is blank) from its lines of the output-tax goods code.
    std::optional<std::map<QString, engine::Decimal>> goodsTaxes(const QString &number, QString *error) const;
    void applyGoodsTax(RunDocument &row, const std::map<QString, engine::Decimal> &taxes) const;
    QString groupKey(Kind kind, const RunDocument &doc) const;
    engine::Decimal amountFor(int code, const RunDocument &amounts) const;
    RunDocument converted(const RunDocument &doc) const;
    QString partnerName(const QString &partner) const;
    std::optional<std::pair<QString, QString>> partnerAccounts(const QString &partner) const;
    std::vector<QString> lineAccnos() const;
    // The voucher number of each voucher's group key, and a document's by its group.
    std::map<QString, QString> groupAccnos() const;
    QString documentAccno(const RunDocument &d, const std::map<QString, QString> &groupAccno) const;

    engine::DataSession &m_session;
    const RunMember &m_member;
    RunSettings m_settings;
    std::vector<RunDocument> m_documents;
    std::vector<RunLine> m_lines;
    // What the lines were generated from: Save asks to generate again when it changed.
    struct Generated
    {
        QString templateCode;
        Kind kind = Kind::PerDocument;
        std::vector<QString> ticked;
        bool made = false;
    } m_generated;
    // What prepareSave drew: the transfer number, the kind and the vouchers with their numbers.
    struct Prepared
    {
        QString tranno;
        Kind kind = Kind::PerDocument;
        std::vector<Group> vouchers;
    } m_prepared;
    QDate m_from, m_to;
    QString m_partner, m_month;
};

} // namespace posting
