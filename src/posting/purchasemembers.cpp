/*
 * Builds the three descriptions that steer the shared posting run for purchases, purchase returns
 * and payments, with the two memo builders used by the first two. Each description is a
 * function-local static, made on the first call and handed out by const reference, so callers
 * share one unchanging instance. The return starts as a copy of the purchase and the payment as a
 * copy of receiptMember(), so a field they do not reassign follows its base. The memo functions
 * sit in the descriptions' `memo` field and work from MemoParts alone.
 */
#include "posting/purchasemembers.h"

#include "engine/big5.h"
#include "posting/postingmembers.h"

using namespace Qt::StringLiterals;

namespace posting {

QString purchaseMemo(const MemoParts &p)
{
    // Each optional part brings its own separator, so an absent one leaves no gap. Per document,
    // name ABC, number 7, invoice X9, currency USD and rate 31.1234 give "ABC-7-X9 USD 31.1234";
    // with any other kind the memo stops at "ABC-7".
    QString memo = p.name + u"-"_s + p.number;
    if (p.kind != Kind::PerDocument)
        return memo;
    if (!p.invoice.isEmpty())
        memo += u"-"_s + p.invoice;
    if (p.convert)
        memo += u" "_s + engine::big5::pad(p.curtype, 3) + u" "_s + p.rate.toString(4);
    return memo;
}

QString purchaseReturnMemo(const MemoParts &p)
{
    // The purchase form returns before its invoice and currency parts for these kinds, so only
    // name and number come back.
    if (p.kind != Kind::PerDocument)
        return purchaseMemo(p);
    // The return number at its stored width, no invoice number; converted, the currency and the rate right-aligned
    // in ten positions, two blanks before each.
    QString memo = p.name + u"-"_s + engine::big5::pad(p.number, 10);
    // The width 10 is a minimum: "31.1234" gets three more blanks in front, and a longer rate is
    // kept whole.
    if (p.convert)
        memo += u"  "_s + engine::big5::pad(p.curtype, 3) + u"  "_s + u"%1"_s.arg(p.rate.toString(4), 10);
    return memo;
}

const RunMember &purchaseMember()
{
    // Designated initialisers must follow the declaration order of RunMember, so a new field goes
    // in at its own place.
    static const RunMember m{
        .name = u"inpacc"_s,
        .documentTable = u"INP"_s,
        .numberField = u"tradeno"_s,
        .dateField = u"tradedate"_s,
        .partnerField = u"supno"_s,
        .partnerTable = u"SUP"_s,
        .partnerNameField = u"supname"_s,
        .accountsTable = u"SUPITEM"_s,
        .invoiceField = u"recpno"_s,
        .header = u"INPACC"_s,
        .documents = u"INPACC1"_s,
        .lines = u"INPACC2"_s,
        .counterField = u"inpseqno"_s,
        .head = u"C"_s,
        .templateCode = u"02"_s,
        .acsource = u"進貨轉帳"_s,
        .postedText = u"S此進貨單已轉過傳票"_s,
        .sources = {{1, Amount::BeforeTax}, {2, Amount::Tax}, {3, Amount::Total}},
        .twoPartSplit = true,
        .twoPartRule = purchaseTwoPartSplit,
        .amounts = {{Amount::BeforeTax, u"amount"_s}, {Amount::Tax, u"tax"_s}, {Amount::Total, u"tamount"_s}},
        .totalParts = {Amount::BeforeTax, Amount::Tax},
        .headerTotals = {{Amount::BeforeTax, u"amountt"_s}, {Amount::Tax, u"taxt"_s}, {Amount::Total, u"tamountt"_s}},
        .taxKindField = u"taxmark"_s,
        .monthField = {},
        .goodsLines = u"IPITEM"_s,
        .memo = purchaseMemo,
        .inputTax = true,
    };
    return m;
}

const RunMember &purchaseReturnMember()
{
    static const RunMember m = [] {
        // The supplier fields, amount sources, two-part split and input tax flag are not
        // reassigned below, so a change to them in purchaseMember() reaches the returns too.
        RunMember r = purchaseMember();
        r.name = u"inpbacc"_s;
        r.documentTable = u"INPBACK"_s;
        r.invoiceField.clear(); // a return's memo carries no invoice number
        r.header = u"INPBACC"_s;
        r.documents = u"INPBACC1"_s;
        r.lines = u"INPBACC2"_s;
        r.counterField = u"inpbseqno"_s;
        r.head = u"D"_s;
        r.templateCode = u"03"_s;
        r.acsource = u"進退轉帳"_s;
        r.postedText = u"S此進退單已轉過傳票"_s;
        r.goodsLines = u"IBITEM"_s;
        r.memo = purchaseReturnMemo;
        return r;
    }();
    return m;
}

const RunMember &paymentMember()
{
    static const RunMember m = [] {
        // The memo, number, date and amount fields stay as receiptMember() sets them, while
        // `sources` is replaced whole, not merged.
        RunMember p = receiptMember();
        p.name = u"cashoacc"_s;
        p.documentTable = u"CASHOUT"_s;
        p.partnerField = u"supno"_s;
        p.partnerTable = u"SUP"_s;
        p.partnerNameField = u"supname"_s;
        p.accountsTable = u"SUPITEM"_s;
        p.header = u"CASHOACC"_s;
        p.documents = u"CASHOAC1"_s;
        p.lines = u"CASHOAC2"_s;
        p.counterField = u"cashoseqno"_s;
        p.head = u"F"_s;
        p.templateCode = u"06"_s;
        p.acsource = u"付沖轉帳"_s;
        p.postedText = u"S此沖帳單已轉過傳票"_s;
        // The prepayment applied is source 9 here (8 is the receipts' advance).
        p.sources = {{3, Amount::Total},   {4, Amount::Cash},    {5, Amount::Cheques},       {6, Amount::Discount},
                     {7, Amount::Returns}, {9, Amount::Advance}, {21, Amount::TotalLessCash}};
        return p;
    }();
    return m;
}

} // namespace posting
