#pragma once

#include "database/rules/stock.h"
#include "database/rules/tax.h"
#include "engine/decimal.h"
#include "framework/savedelete.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Database;
class DataSession;
class ViewCursor;
} // namespace engine

// Saving and deleting a stock- and credit-moving document (a sale; returns, purchases and consignment
// documents follow the same pattern with their own kind) as one unit: inside one transaction the stored
// version is read from the tables, the checks run on what is stored now, the stored moves are undone, the new
// ones applied and the header and lines written. A window hands over its views and never moves stock or
// credit itself, so the moves cannot run after the writes (stored and new moves would cancel out).
namespace documents {

struct DocumentLine
{
    QString goodno;
    engine::Decimal tradeqty;
};

// A document as the tables hold it, or as its views hold it before the save.
struct DocumentContent
{
    bool exists = false; // a stored header row was found (stored versions only)
    QString number;
    QString stno;
    QString ctmno;
    QDate date;
    engine::Decimal tamount;
    std::vector<DocumentLine> lines;
};

// What a document kind stores where and how it moves. The hooks run inside the transaction, after the stored
// version was read and before the buffered rows are written.
struct DocumentKindRules
{
    QString headerTable; // "OUTP"
    QString itemTable;   // "OPITEM"
    QString keyField = QStringLiteral("tradeno");
    database::rules::StockDocument stock = database::rules::StockDocument::Sale;
    // The stock step, when a kind keeps more than quantities (purchases keep the average cost too): replaces
    // saveDocumentStock / deleteDocumentStock of `stock`. Empty: those.
    std::function<bool(engine::Database &db, const DocumentContent &now, QString *error)> saveStock;
    std::function<bool(engine::Database &db, const DocumentContent &stored, QString *error)> deleteStock;
    // Moves the document's other figures (a sale: the customer's used credit): `stored` is the previous
    // version (exists false for a new one), `now` the version being saved.
    std::function<bool(engine::Database &db, const DocumentContent &stored, const DocumentContent &now, QString *error)>
        saveMoves;
    // The same on delete: `stored` is the version being deleted.
    std::function<bool(engine::Database &db, const DocumentContent &stored, QString *error)> deleteMoves;
    // Why a stored document may not be deleted (the message, kind letter first); empty: it may.
    std::function<QString(engine::Database &db, const QString &number)> deleteRefusal;
};

// The rules of a sale: OUTP/OPITEM, stock out of the header's warehouse, the customer's used credit.
const DocumentKindRules &saleRules();

// The stored version of document `number` read from the kind's tables (inside or outside a transaction).
std::optional<DocumentContent> storedDocument(engine::Database &db, const DocumentKindRules &kind,
                                              const QString &number, QString *error = nullptr);
// The version the views hold: the header view's current row and every line of detail view 1.
DocumentContent viewedDocument(const framework::DocumentViews &views,
                               const QString &keyField = QStringLiteral("tradeno"));

// The stock refusal of a document leaving its warehouse: each goods with the document's total of it against
// the warehouse's stock (DGOODS) plus what the stored version took out of that same warehouse. One message per
// goods short, in the order of first appearance: "S 目前" + goods + "的庫存數不足" when the warehouse has no row
// for it and nothing comes back, else "S 目前" + goods + "的庫存數為" + stock + "不足". Empty: covered.
QStringList stockShortfalls(engine::Database &db, const DocumentContent &stored, const DocumentContent &now);

// Whether the settings refuse a sale that a warehouse's stock would not cover (get2mark(358,1) is "1").
bool refusesShortStock();

struct DocumentSaveOptions
{
    bool isNew = false;         // a new document: a stored row of the number fails the save
    bool checkStock = false;    // the stock refusal decides inside the transaction
    framework::SaveHooks extra; // further work of the caller in the same unit (afterWrites, writes …)
};

struct DocumentSaveResult
{
    framework::SaveResult save;
    // The stock refusal's messages when it failed the unit (nothing written).
    QStringList shortfalls;
    bool numberTaken = false; // a new document found its number stored by another workstation
};

// Saves the document the views hold as one unit (framework::saveDocument): reads the stored version, checks
// (the number of a new document not yet stored; the stock when asked), undoes the stored stock moves and
// applies those of the views' lines (GOODS.quantity and lastout, DGOODS, a missing DGOODS row appended), moves
// the kind's other figures, then writes the header and the lines. On failure nothing is written and every
// buffer keeps the user's entries.
DocumentSaveResult saveStockDocument(const framework::DocumentViews &views, const DocumentKindRules &kind,
                                     const DocumentSaveOptions &options);

struct DocumentDeleteResult
{
    framework::DeleteResult del;
    QString refusal; // the kind's refusal found inside the transaction (nothing deleted)
};

// Deletes the header view's current document as one unit: the refusal checked again on the stored row, the
// stored moves undone, then the rows deleted.
DocumentDeleteResult deleteStockDocument(const framework::DocumentViews &views, const DocumentKindRules &kind);

// --- the sale's own computation before it is saved ----------------------------------------------------------

struct SalePreparation
{
    int taxmark = 1;
    engine::Decimal rate; // the rate in per cent, as the screen shows it (rules::effectiveTaxRate)
    int amountDecimals = 0;
    std::optional<engine::Decimal> typedTax; // set when the tax may be typed: the tax box
};

// The figures of the sale the views hold, from the lines its save keeps (goods and a quantity), in line-number
// order (equal numbers keep their order): the header's amount, tax, tamount, tax2 and each kept line's taxamt by
// the header tax rule, and the cost total. The screen shows these as the save stores them.
struct SaleFigures
{
    database::rules::TaxResult tax;
    database::rules::CostTotals cost;
    std::vector<int> positions; // the kept lines' positions in the line view, in that order
};
SaleFigures saleFigures(engine::ViewCursor &lines, const SalePreparation &how);

// Readies the sale the views hold for its save: drops the lines without goods or with quantity 0; numbers the
// others 1, 2, 3 … in line-number order (equal numbers keep their order); copies the header's date, customer,
// currency and rate into them; sets the header's costamt, amount, tax, tamount and tax2 and each line's
// taxamt and taxrate by the header tax rule. Returns the lines kept.
int prepareSale(engine::DataSession &session, const QString &headerAlias, const QString &itemAlias,
                const SalePreparation &how);

// After the number was taken: the header and every line get it.
void setDocumentNumber(engine::DataSession &session, const QString &headerAlias, const QString &itemAlias,
                       const QString &number);

} // namespace documents
