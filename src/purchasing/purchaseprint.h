#pragma once

#include "documents/printtable.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace engine {
class Cursor;
class Database;
} // namespace engine

// What the prints of the purchasing documents hand to the report output: the print table, the layout variables
// and the layout by the settings; no widgets.
namespace purchasing {

enum class PurchasePrintKind { Requisition, Purchase, Return };

// What sets one print apart.
struct PurchasePrintSpec
{
    QString window;        // "pinput"
    QString caption;       // "進貨單列印"
    QString numberCaption; // "進貨單號"
    QString headerTable;   // "INP"
    QString itemTable;     // "IPITEM"
    QString keyField;      // "tradeno"
    QString headerAlias;   // the document window's views: "inp_v" (empty: the print reads the stored rows)
    QString linesAlias;    // "ipitem_v"
};
const PurchasePrintSpec &purchasePrintSpec(PurchasePrintKind kind);

// The layout of a print: the requisition's `rpprepo`; the purchase's by get2mark(164,1) and the return's by
// get2mark(165,1): "0" the standard layout (`rpinpfmt2`, `rpibpfmt`), "1" the A5 one (`rpinpfmta5`,
// `rpibpfmta5`), any other value the pre-printed 300 form (`rpinpfmt300`, `rpibpfmt300`).
QString purchasePrintLayout(PurchasePrintKind kind);
// Every layout a print may use.
QStringList purchasePrintLayouts(PurchasePrintKind kind);

// The rows of a print each page holds: the purchase's and the return's fill their last page to ten.
inline constexpr int kPurchasePrintPage = 10;

// The print table of a purchase or a return from the document window's line view as it stands (in its order,
// the grid keeping its row), filled to a multiple of ten rows with the marker row "***以下空白***" first; a
// document without lines gets no rows.
documents::PrintRows purchasePrintRows(const engine::Database &db, PurchasePrintKind kind, engine::Cursor &lines);
// The print table of requisition `prepono` from its stored lines in the order stored, not filled.
documents::PrintRows requisitionPrintRows(engine::Database &db, const QString &prepono);

// Every field of a header row by name (the current row of a header view, or the stored row of a number, each
// field empty when it has none).
QVariantMap headerValues(const engine::Cursor &header);
QVariantMap storedHeaderValues(engine::Database &db, PurchasePrintKind kind, const QString &number);

// The layout variables of a print from its header's values: number, date, the supplier's code, name, telephone and
// fax (from SUP), currency, subtotal and tax; the requisition adds its total, payment terms, memo, salesperson
// (`cSalesname` ten blanks) and the decimals; the purchase and the return the amount in capital numerals
// (`cCapprice`, of subtotal plus tax), remark, invoice number, address, warehouse, billing month and delivery way;
// the purchase its payment terms and `cIIsod`, `cIIsos` (empty); the return the purchase returned and the order
// number.
QVariantMap purchasePrintValues(engine::Database &db, PurchasePrintKind kind, const QVariantMap &header);

} // namespace purchasing
