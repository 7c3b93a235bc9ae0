/*
 * Describes the sales, return and receipt postings as data for one common run: which tables and
 * fields to read, which amounts the source codes stand for, and how the memo is worded. Each
 * RunMember carries a pointer to its memo function, so the run needs no case for the kind of
 * document. The memo functions depend on their MemoParts alone.
 */
#include "posting/postingmembers.h"

#include "engine/big5.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

// A document number at its stored width of ten characters, trailing blanks included.
QString stored(const QString &number)
{
    return engine::big5::pad(number, 10);
}

// Padding to three characters keeps the rate after it at a fixed place.
QString currency(const MemoParts &p)
{
    return engine::big5::pad(p.curtype, 3);
}

// The rate right-aligned in ten positions with four decimals ("   30.0000").
QString alignedRate(const MemoParts &p)
{
    // The width only pads: a rate longer than ten characters is kept whole.
    return u"%1"_s.arg(p.rate.toString(4), 10);
}

} // namespace

// Only the per-document form shows the invoice and the currency; the others end with the padded
// number. Name X, number 123 and invoice AB give "X-123-AB", and converted from USD at 30 "
// X-123-ABUSD 30.0000". The number is not padded here, unlike in the other two memos.
QString salesMemo(const MemoParts &p)
{
    if (p.kind != Kind::PerDocument)
        return p.name + u"-"_s + stored(p.number);
    QString memo = p.name + u"-"_s + p.number;
    if (!p.invoice.isEmpty())
        memo += u"-"_s + p.invoice;
    if (p.convert)
        memo = u"  "_s + memo + currency(p) + u" "_s + p.rate.toString(4);
    return memo;
}

// The number keeps its ten characters in each kind, so the currency starts at the same distance
// from the dash. For USD at 30 the two blanks and the aligned rate put five blanks between "USD"
// and "30.0000".
QString returnMemo(const MemoParts &p)
{
    QString memo = p.name + u"-"_s + stored(p.number);
    if (p.kind == Kind::PerDocument && p.convert)
        memo += currency(p) + u"  "_s + alignedRate(p);
    return memo;
}

// Remark, name and month are joined without separators, so a remark must bring its own. Kind::All
// leaves the month out, and the currency and rate appear only for a converted single document.
QString receiptMemo(const MemoParts &p)
{
    const QString month = p.kind == Kind::All ? QString() : p.month;
    QString memo = p.remark + p.name + month + u"-"_s + stored(p.number);
    if (p.kind == Kind::PerDocument && p.convert)
        memo += u" "_s + currency(p) + u" "_s + alignedRate(p);
    return memo;
}

// Designated initializers must follow the declaration order of RunMember, and a field left out
// keeps its default. The numbers in sources agree with amountSourceName(): 3 is the total, 6 the
// discount, 10 the freight.
const RunMember &salesMember()
{
    static const RunMember m{
        .name = u"outpacc"_s,
        .documentTable = u"OUTP"_s,
        .numberField = u"tradeno"_s,
        .dateField = u"tradedate"_s,
        .partnerField = u"ctmno"_s,
        .partnerTable = u"CTM"_s,
        .partnerNameField = u"ctmname"_s,
        .accountsTable = u"CTMITEM"_s,
        .invoiceField = u"recpno"_s,
        .header = u"OUTPACC"_s,
        .documents = u"OUTPACC1"_s,
        .lines = u"OUTPACC2"_s,
        .counterField = u"outpseqno"_s,
        .head = u"A"_s,
        .templateCode = u"01"_s,
        .acsource = u"銷貨轉帳"_s,
        .postedText = u"S此銷貨單已轉過傳票"_s,
        .sources = {{1, Amount::BeforeTax},
                    {2, Amount::Tax},
                    {3, Amount::Total},
                    {6, Amount::Discount},
                    {10, Amount::Freight}},
        .twoPartSplit = true,
        .amounts = {{Amount::BeforeTax, u"amount"_s}, {Amount::Tax, u"tax"_s}, {Amount::Total, u"tamount"_s}},
        .totalParts = {Amount::BeforeTax, Amount::Tax},
        .headerTotals = {{Amount::BeforeTax, u"amountt"_s}, {Amount::Tax, u"taxt"_s}, {Amount::Total, u"tamountt"_s}},
        .taxKindField = u"taxmark"_s,
        .monthField = {},
        .goodsLines = u"OPITEM"_s,
        .memo = salesMemo,
    };
    return m;
}

// Starts as a copy of the sales member, so whatever is not reassigned, such as the partner fields,
// amounts, header totals, tax kind and two-part split, follows any change made there. The list of
// sources is replaced as a whole, which drops the sales codes 6 and 10. The lambda runs once, at
// the first call, and itself makes sure the sales member is built.
const RunMember &returnMember()
{
    static const RunMember m = [] {
        RunMember r = salesMember();
        r.name = u"outbacc"_s;
        r.documentTable = u"OUTBACK"_s;
        r.invoiceField.clear(); // a return's memo carries no invoice number
        r.header = u"OUTBACC"_s;
        r.documents = u"OUTBACC1"_s;
        r.lines = u"OUTBACC2"_s;
        r.counterField = u"outbseqno"_s;
        r.head = u"B"_s;
        r.templateCode = u"04"_s;
        r.acsource = u"銷退轉帳"_s;
        r.postedText = u"S此銷退單已轉過傳票"_s;
        // Posted as stored, positive: the template's sides alone say debit and credit.
        r.sources = {{1, Amount::BeforeTax}, {2, Amount::Tax}, {3, Amount::Total}};
        r.goodsLines = u"OBITEM"_s;
        r.memo = returnMemo;
        return r;
    }();
    return m;
}

// Written out in full because it shares little beyond the customer fields with sales. Invoice, tax
// kind and goods lines are empty, as a receipt names no such fields or table, while monthField is
// filled only here. Advance and returns count among the total's parts but have no header total of
// their own.
const RunMember &receiptMember()
{
    static const RunMember m{
        .name = u"cashiacc"_s,
        .documentTable = u"CASHIN"_s,
        .numberField = u"cashino"_s,
        .dateField = u"datadate"_s,
        .partnerField = u"ctmno"_s,
        .partnerTable = u"CTM"_s,
        .partnerNameField = u"ctmname"_s,
        .accountsTable = u"CTMITEM"_s,
        .invoiceField = {},
        .header = u"CASHIACC"_s,
        .documents = u"CASHIAC1"_s,
        .lines = u"CASHIAC2"_s,
        .counterField = u"cashiseqno"_s,
        .head = u"E"_s,
        .templateCode = u"05"_s,
        .acsource = u"收沖轉帳"_s,
        .postedText = u"S此沖帳單已轉過傳票"_s,
        .sources = {{3, Amount::Total},
                    {4, Amount::Cash},
                    {5, Amount::Cheques},
                    {6, Amount::Discount},
                    {7, Amount::Returns},
                    {8, Amount::Advance},
                    {21, Amount::TotalLessCash}},
        .amounts = {{Amount::Cash, u"cashpay"_s},
                    {Amount::Cheques, u"checkpay"_s},
                    {Amount::Discount, u"dispay"_s},
                    {Amount::Advance, u"prepay"_s},
                    {Amount::Returns, u"backpay"_s},
                    {Amount::Total, u"totpay"_s}},
        // Converted, the total settled is the sum of its five converted parts, not the converted total.
        .totalParts = {Amount::Cash, Amount::Cheques, Amount::Discount, Amount::Advance, Amount::Returns},
        .headerTotals = {{Amount::Cash, u"cashtot"_s},
                         {Amount::Cheques, u"checktot"_s},
                         {Amount::Discount, u"distot"_s},
                         {Amount::Total, u"paytot"_s}},
        .taxKindField = {},
        .monthField = u"monthsec"_s,
        .goodsLines = {},
        .listDecimals = 2, // the receipt list keeps two decimals
        .memo = receiptMemo,
    };
    return m;
}

} // namespace posting
