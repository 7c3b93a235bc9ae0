#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

namespace {

// Receipt and payment headers are twins: the same fields in the same order, the partner in third place
// (ctmno of a receipt, supno of a payment). totpay is the sum of the five parts cashpay … backpay.
std::vector<engine::FieldDef> cashHeaderFields(const char *partner)
{
    return {
        C("cashino", 10),     D("datadate"),      C(partner, 10),     C("monthsec", 10),  N("cashpay", 14, 4),
        N("checkpay", 14, 4), N("dispay", 14, 4), N("totpay", 14, 4), C("curtype", 3),    N("prepay", 14, 4),
        N("backpay", 14, 4),  M("remark"),        C("accno", 10),     N("exrate", 10, 4), C("checkno", 10),
        N("amount", 14, 4),   D("cashdate"),      C("paybank", 40),   D("paydate"),       L("outplace"),
        N("cashday", 3, 0),   D("pcashdate"),
    };
}

} // namespace

// Receipts (CASHIN with its settlement lines CASHTRA and return offsets CASHTRB) and payments (CASHOUT,
// CASHOTRA, CASHOTRB), with the receipt window's views; the payment views are declared with the purchasing
// views. No tag is unique: receipt numbers stay unique through the numbering and the number box.
void addCash(engine::DatabaseDef &db)
{
    // A receipt's last field creditback is what its save took off the customer's used credit, so that an edit or
    // a delete gives back exactly that (0 for cash taken on the spot, which takes nothing).
    std::vector<engine::FieldDef> receipt = cashHeaderFields("ctmno");
    receipt.push_back(N("creditback", 14, 4));
    const engine::TableDef cashin = addTable(db, "CASHIN", receipt);
    db.tags.push_back(tag("cashind", "CASHIN", {"datadate"}));
    db.tags.push_back(tag("cashinn", "CASHIN", {"cashino"}));

    // One row per sale settled: tpay is the amount written off, its discount part tdis included.
    const engine::TableDef cashtra =
        addTable(db, "CASHTRA", {C("cashino", 10), C("tradeno", 10), N("tpay", 14, 4), N("tdis", 14, 4)});
    db.tags.push_back(tag("cashtran", "CASHTRA", {"cashino"}));

    // One row per sales return set off whole by the receipt.
    const engine::TableDef cashtrb = addTable(db, "CASHTRB", {C("cashino", 10), C("tradeno", 10), L("cashmark")});
    db.tags.push_back(tag("cashtrbn", "CASHTRB", {"cashino"}));

    // Payment lines keep the discount before the amount, the reverse of the receipt lines.
    addTable(db, "CASHOTRA", {C("cashino", 10), C("tradeno", 10), N("tdis", 14, 4), N("tpay", 14, 4)});
    db.tags.push_back(tag("cashotran", "CASHOTRA", {"cashino"}));

    addTable(db, "CASHOTRB", {C("cashino", 10), C("tradeno", 10), L("cashmark")});
    db.tags.push_back(tag("cashotrbn", "CASHOTRB", {"cashino"}));

    addTable(db, "CASHOUT", cashHeaderFields("supno"));
    db.tags.push_back(tag("cashoutd", "CASHOUT", {"datadate"}));
    db.tags.push_back(tag("cashoutn", "CASHOUT", {"cashino"}));

    const engine::TableDef ctm = declaredTable(db, u"CTM"_s);
    db.views.push_back(editableView(u"CASHIN_V"_s, cashin, {u"cashino"_s}, {u"cashino"_s}));
    db.views.push_back(itemView(u"CASHTRA_V"_s, cashtra, u"cashino"_s, u"CASHIN_V.cashino"_s, {u"tradeno"_s},
                                {u"cashino"_s, u"tradeno"_s}));
    db.views.push_back(itemView(u"CASHTRB_V"_s, cashtrb, u"cashino"_s, u"CASHIN_V.cashino"_s, {u"tradeno"_s},
                                {u"cashino"_s, u"tradeno"_s}));
    db.views.push_back(
        searchViewWithName(u"CASHIN_SV"_s, cashin, u"cashino"_s, ctm, u"ctmno"_s, u"ctmno"_s, u"ctmname"_s));
}

} // namespace database::st
