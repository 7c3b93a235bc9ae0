/*
 * Lets one test body run over many kinds of document through a table of strings and function
 * pointers. A test opens a kind's cursors with `views`, fills the fields the row names, and calls
 * `save` or `remove`; each `save` runs the kind's prepare step, where it has one, before writing.
 * Kinds that move stock figures pass through saveStock() and removeStock(), the others go straight
 * to the framework, and both ways end in an Outcome. Prepare results are checked with EXPECT_TRUE,
 * so a refusal there fails the test but the save is still tried.
 */
#pragma once

// Every kind of document the program saves, as the document tests drive it without a window: where each keeps its
// number, date and partner, the field its lines count by, what its window does to the lines before a save (the
// kind's own prepare), and its save and delete through the document kit (or, for a kind that moves no figures,
// through framework::saveDocument).

#include "consignment/ctmgckrules.h"
#include "consignment/placementrules.h"
#include "consignment/upobrules.h"
#include "consignment/upoirules.h"
#include "database/rules/tax.h"
#include "documents/documentlines.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/savedelete.h"
#include "inventory/chkstockrules.h"
#include "inventory/transferrules.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/preporules.h"
#include "purchasing/purchaserules.h"
#include "purchasing/supplierdocument.h"
#include "sales/salerules.h"
#include "support/toolbox.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>
#include <utility>

namespace documentkinds {

using namespace Qt::StringLiterals;
using engine::Decimal;
using Values = QList<std::pair<QString, QVariant>>;

using testsupport::num;

// A save or delete as the test reads it: done, or the reasons it was not.
struct Outcome
{
    // Taken from the saved or deleted flag of the result, and the only member that tells success
    // from failure.
    bool done = false;
    // The parts are joined with blanks whether or not they hold text, so a successful save with no
    // messages still gives two blanks here. An empty string is therefore no test for success.
    QString why;
};

inline Outcome ofSave(const framework::SaveResult &r)
{
    return {r.saved, r.code + u' ' + r.error + u' ' + r.hookMessage};
}
inline Outcome ofSave(const documents::DocumentSaveResult &r)
{
    // Judges the save by the framework's part of the result alone.
    return ofSave(r.save);
}
inline Outcome ofDelete(const framework::DeleteResult &r)
{
    return {r.deleted, r.error + u' ' + r.hookMessage};
}

// Takes the options by value, so the caller's own copy keeps its stock check. saveStock() applies
// this to what each kind passes in, including the kinds whose module builds its own save options.
inline documents::DocumentSaveOptions unitOptions(documents::DocumentSaveOptions o)
{
    o.checkStock = false; // the race is the subject here, not the stock refusal
    return o;
}

// For the stock kinds that take no options from their own module here: the two sales and the
// purchase return.
inline documents::DocumentSaveOptions plainOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.extra.writes = {u"ST"_s};
    return o;
}

// What sets one kind apart: where it keeps its number, date and partner, the field its lines count by and what
// else a line needs, what its window does to the lines before a save, and its save and delete.
struct Kind
{
    // The rows of kKinds are filled by position, so a new member belongs at the end with a default
    // value; put anywhere else, it would shift the values of the rows. PrintTo() shows this name.
    const char *name;
    // The table of the document's lines, not of its header: OPITEM for a sale, whose header view
    // is on OUTP_V.
    QString itemTable;
    QString keyField;
    QString dateField;
    QString partnerField; // empty: the kind keeps none
    QString partner;
    // The stock count (factqty) and the counter count (qtyb) are the kinds that count by another
    // field.
    QString quantityField = u"tradeqty"_s;
    // A plain function pointer, so a lambda given in a row must capture nothing. The same holds
    // for `save` and `remove`.
    framework::DocumentViews (*views)(engine::DataSession &) = nullptr;
    // Header values a new document needs beyond its number, date and partner; empty for the kinds
    // that need none.
    Values headerOfNew = {};
    Values lineExtras = {};
    Outcome (*save)(const framework::DocumentViews &, bool isNew) = nullptr;
    Outcome (*remove)(const framework::DocumentViews &) = nullptr;
    // False for the quotation and the requisition, which are saved and deleted through the
    // framework directly.
    bool movesFigures = true;      // saved through the stock-document unit
    QStringList quantityAlso = {}; // fields the window fills with the same quantity (a five-line sale's pqty1)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kind.
// Without it a failing case would be shown as raw bytes instead of its name.
inline void PrintTo(const Kind &k, std::ostream *os)
{
    *os << k.name;
}

inline Outcome saveStock(const framework::DocumentViews &v, const documents::DocumentKindRules &rules,
                         const documents::DocumentSaveOptions &o)
{
    return ofSave(documents::saveStockDocument(v, rules, unitOptions(o)));
}
inline Outcome removeStock(const framework::DocumentViews &v, const documents::DocumentKindRules &rules)
{
    // A stock delete can also be turned down with a refusal of its own, which stands apart from
    // the framework's error and hook message; it is added last so that the test sees that reason
    // too.
    const documents::DocumentDeleteResult r = documents::deleteStockDocument(v, rules);
    return {r.del.deleted, r.del.error + u' ' + r.del.hookMessage + u' ' + r.refusal};
}

// Shared by the sale and the five line sale, which differ in their line fields and in the prepare
// step, not in their tables.
inline framework::DocumentViews saleViews(engine::DataSession &s)
{
    return documents::documentViews(s, {u"OUTP_V"_s, u"outp_v"_s}, {{u"OPITEM_V"_s, u"opitem_v"_s}});
}

// Built from the header cursor at the moment of the save, so the header has to be filled in before
// `save` is called.
inline purchasing::PurchasePreparation preparationOf(const framework::DocumentViews &v)
{
    return purchasing::purchasePreparation(*v.headerCursor(), 0);
}

// The rows hold strings and decimals and are therefore built at run time during static
// initialisation; code that itself runs before main() in another source file cannot count on
// finding them filled.
inline const Kind kKinds[] = {
    {"sale",
     u"OPITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     saleViews,
     {},
     {},
     [](const framework::DocumentViews &v, bool isNew) {
         // No prepare step here: the lines are saved as the test wrote them.
         return saveStock(v, sales::saleRules(), plainOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, sales::saleRules()); }},
    {"five line sale",
     u"OPITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     saleViews,
     {},
     {{u"pquan1"_s, num("1")}, {u"pquan2"_s, num("1")}, {u"saleprice2"_s, num("10")}},
     [](const framework::DocumentViews &v, bool isNew) {
         // The sale views have a single detail, and detail(1) is that one. This step is what sets
         // the row apart from the plain sale; rules, options and delete are the same.
         QString error;
         EXPECT_TRUE(sales::prepareFiveLineSale(*v.headerView(), *v.detail(1), 0, &error)) << qPrintable(error);
         return saveStock(v, sales::saleRules(), plainOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, sales::saleRules()); },
     true,
     {u"pqty1"_s}},
    {"quotation",
     u"QITEM"_s,
     u"quotno"_s,
     u"datadate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     [](engine::DataSession &s) {
         // The number field is passed by name because a quotation is numbered by quotno, matching
         // the row's keyField; the sale views, numbered by tradeno, leave this argument out.
         return documents::documentViews(s, {u"QUOT_V"_s, u"quot_v"_s}, {{u"QITEM_V"_s, u"qitem_v"_s}}, u"quotno"_s);
     },
     {},
     {},
     [](const framework::DocumentViews &v, bool) {
         // The hooks are the same for a new and a changed quotation, so the isNew argument goes
         // unnamed.
         framework::SaveHooks hooks;
         hooks.writes = {u"ST"_s};
         return ofSave(framework::saveDocument(v, hooks));
     },
     [](const framework::DocumentViews &v) { return ofDelete(framework::deleteDocument(v)); },
     false},
    {"requisition",
     u"POITEM"_s,
     u"prepono"_s,
     u"datadate"_s,
     u"supno"_s,
     u"S001"_s,
     u"tradeqty"_s,
     purchasing::requisitionViews,
     {},
     {},
     [](const framework::DocumentViews &v, bool isNew) {
         // Runs before the hooks are made, since those are built from the same views on the next
         // line.
         EXPECT_TRUE(purchasing::prepareRequisition(v, 0).refused.isEmpty());
         return ofSave(framework::saveDocument(v, purchasing::requisitionSaveHooks(v, isNew)));
     },
     [](const framework::DocumentViews &v) { return ofDelete(framework::deleteDocument(v)); },
     false},
    {"purchase",
     u"IPITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     u"supno"_s,
     u"S001"_s,
     u"tradeqty"_s,
     purchasing::purchaseViews,
     {},
     {{u"saleprice"_s, num("10")}},
     [](const framework::DocumentViews &v, bool isNew) {
         // The preparation comes first, and the rules are then built from the prepared views. The
         // delete builds its rules from the views afresh, without preparing anything.
         EXPECT_TRUE(purchasing::preparePurchase(v, preparationOf(v)).refused.isEmpty());
         return saveStock(v, purchasing::purchaseRules(v), purchasing::purchaseSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, purchasing::purchaseRules(v)); }},
    {"purchase return",
     u"IBITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     u"supno"_s,
     u"S001"_s,
     u"tradeqty"_s,
     purchasing::purchaseReturnViews,
     {},
     {{u"saleprice"_s, num("10")}},
     [](const framework::DocumentViews &v, bool isNew) {
         // Unlike the purchase, the return has rules that do not depend on the views, so save and
         // delete ask for them without an argument.
         EXPECT_TRUE(purchasing::preparePurchaseReturn(v, preparationOf(v)).refused.isEmpty());
         return saveStock(v, purchasing::purchaseReturnRules(), plainOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, purchasing::purchaseReturnRules()); }},
    {"transfer",
     u"TRITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     QString(),
     QString(),
     u"tradeqty"_s,
     inventory::transferViews,
     {},
     {{u"istno"_s, u"W2"_s}},
     [](const framework::DocumentViews &v, bool isNew) {
         // A transfer has no partner, so both partner strings are empty and a test must not write
         // that field. Each line needs istno instead, here W2.
         inventory::prepareTransfer(v);
         return saveStock(v, inventory::transferRules(v), inventory::transferSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, inventory::transferRules(v)); }},
    {"stock count",
     u"SGITEM"_s,
     u"tradeno"_s,
     u"datadate"_s,
     QString(),
     QString(),
     u"factqty"_s,
     inventory::countViews,
     {},
     {{u"stno"_s, u"W1"_s}, {u"baseqty"_s, num("0")}},
     [](const framework::DocumentViews &v, bool isNew) {
         // The quantity under test goes into factqty, while baseqty starts at 0 and stno at W1
         // through the line extras.
         inventory::prepareCount(v);
         return saveStock(v, inventory::countRules(v), inventory::countSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, inventory::countRules(v)); }},
    {"placement",
     u"CABITEM"_s,
     u"cabino"_s,
     u"datadate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     consignment::placementViews,
     {},
     {{u"saleprice"_s, num("120")}, {u"discrate"_s, num("100")}, {u"saleprice2"_s, num("120")}},
     [](const framework::DocumentViews &v, bool isNew) {
         // The prices in the line extras agree with each other: a saleprice of 120 at a discrate
         // of 100 gives a saleprice2 of 120.
         consignment::preparePlacement(v, 0);
         return saveStock(v, consignment::placementRules(v), consignment::placementSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, consignment::placementRules(v)); }},
    {"counter return",
     u"UPITEM"_s,
     u"upno"_s,
     u"tradedate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     consignment::counterReturnViews,
     {},
     {},
     [](const framework::DocumentViews &v, bool isNew) {
         consignment::prepareCounterReturn(v, 0);
         return saveStock(v, consignment::counterReturnRules(v), consignment::counterReturnSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, consignment::counterReturnRules(v)); }},
    {"consignment sale",
     u"UPOITEM"_s,
     u"upno"_s,
     u"tradedate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     consignment::consignmentSaleViews,
     {{u"tradeno"_s, u"SD0001"_s}},
     {{u"saleprice2"_s, num("100")}},
     [](const framework::DocumentViews &v, bool isNew) {
         // The prepare step returns a text that is empty when it has nothing to object to. The
         // document's own number is in upno; the tradeno SD0001 set in the header is a separate
         // field.
         EXPECT_TRUE(consignment::prepareConsignmentSale(v, 0).isEmpty());
         return saveStock(v, consignment::consignmentSaleRules(v), consignment::consignmentSaleSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, consignment::consignmentSaleRules(v)); }},
    {"counter count",
     u"CGKITEM"_s,
     u"ctmgkno"_s,
     u"datadate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"qtyb"_s,
     consignment::counterCountViews,
     {{u"tradeno"_s, u"SD0001"_s}, {u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(database::rules::TaxAdded))}},
     {{u"qtya"_s, num("10")}, {u"price"_s, num("100")}, {u"odis"_s, num("85")}, {u"oprice"_s, num("85")}},
     [](const framework::DocumentViews &v, bool isNew) {
         // The line extras are consistent here as well: a price of 100 at an odis of 85 gives an
         // oprice of 85. The quantity under test is qtyb, next to a fixed qtya of 10, and the
         // header must carry a taxmark besides the tradeno.
         EXPECT_TRUE(consignment::prepareCounterCount(v, 0, 0).isEmpty());
         return saveStock(v, consignment::counterCountRules(v), consignment::counterCountSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, consignment::counterCountRules(v)); }},
};

} // namespace documentkinds
