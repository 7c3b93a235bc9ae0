#pragma once

#include "database/rules/stock.h"
#include "engine/decimal.h"
#include "framework/savedelete.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Database;
} // namespace engine

// Saving and deleting a stock-moving document (a sale, a return, a purchase, a transfer, a count, a placement …)
// as one unit: inside one transaction the stored version is read from the tables, the checks run on what is
// stored now, the stored moves are undone, the new ones applied and the header and lines written. A window hands
// over its views and never moves stock or credit itself, so the moves cannot run after the writes (stored and new
// moves would cancel out). What sets one kind of document apart is its DocumentKindRules.
namespace documents {

// A line as the unit reads it: the goods, the quantity and the line's own texts that the kind's steps name
// (its warehouse, a transfer's destination, the customer of a counter move); empty for a kind whose steps name
// none.
struct DocumentLine
{
    QString goodno;
    engine::Decimal tradeqty;
    QHash<QString, QString> fields; // by field name, as stored (trailing blanks removed)
};

// A document as the tables hold it, or as its views hold it before the save. The header's fields are those the
// kind names; a field the kind does not keep stays empty.
struct DocumentContent
{
    bool exists = false; // a stored header row was found (stored versions only)
    QString number;
    QString stno;    // the header's warehouse
    QString partner; // the header's customer or supplier
    QDate date;
    engine::Decimal total;
    std::vector<DocumentLine> lines;
};

// One warehouse-stock move of every line: `sign` × the line's quantity at the warehouse that the line's field
// `lineField` names (empty: the header's warehouse), in DGOODS (a missing row appended) and, unless `scope` is
// WarehouseOnly, in GOODS.quantity. A sale takes −1 at the header's warehouse; a transfer −1 at the line's `stno`
// and +1 at its `istno`, both warehouse only; a stock count +1 at the line's `stno`.
struct StockStep
{
    int sign = -1;
    QString lineField;
    database::rules::StockScope scope = database::rules::StockScope::WarehouseAndTotal;
};

// One counter-stock move of every line: `sign` × the line's quantity on the counter of the customer that the
// line's field `lineField` names (empty: the header's partner), in CGOODS.tradeqty of that customer and goods by
// a relative update (database::rules::moveCounterStock). Applying a line to a counter without a row appends one holding
// the move when `appendMissing`; undoing a stored line never appends. A placement puts +1 on the counter, a counter
// return and a consignment sale take −1.
struct CounterStep
{
    int sign = +1;
    QString lineField;
    bool appendMissing = true;
};

// What a document kind stores where and how it moves. The hooks run inside the transaction, after the stored
// version was read and before the buffered rows are written.
struct DocumentKindRules
{
    QString headerTable; // "OUTP"
    QString itemTable;   // "OPITEM"
    QString keyField = QStringLiteral("tradeno");
    int keyWidth = 10; // the number's width in both tables (a stock count's is 15)
    // The header's fields; an empty name: the kind keeps none (a stock count has no partner and no total).
    QString dateField = QStringLiteral("tradedate"); // a count: "datadate"
    QString partnerField = QStringLiteral("ctmno");  // a purchase or purchase return: "supno"
    QString totalField = QStringLiteral("tamount");
    QString warehouseField = QStringLiteral("stno");
    std::vector<StockStep> stock;     // the warehouse moves of each line, in this order
    std::vector<CounterStep> counter; // the counter moves of each line beside them
    // The goods' last date that the lines being saved move forward to the document's date (a sale: lastout).
    std::optional<database::rules::LastDate> lastDate;

    // The stock step, when a kind keeps more than quantities (purchases keep the average cost too): replaces
    // the warehouse steps and the last date. `stored` is the previous version (exists false for a new one).
    std::function<bool(engine::Database &db, const DocumentContent &stored, const DocumentContent &now, QString *error)>
        saveStock;
    std::function<bool(engine::Database &db, const DocumentContent &stored, QString *error)> deleteStock;
    // The stock refusal of the kind when the save asks for it (DocumentSaveOptions::checkStock): one message per
    // line or goods short. Empty: warehouseShortfalls.
    std::function<QStringList(engine::Database &db, const DocumentContent &stored, const DocumentContent &now)>
        shortfalls;
    // Moves the document's other figures (a sale: the customer's used credit): `stored` is the previous
    // version (exists false for a new one), `now` the version being saved.
    std::function<bool(engine::Database &db, const DocumentContent &stored, const DocumentContent &now, QString *error)>
        saveMoves;
    // The same on delete: `stored` is the version being deleted.
    std::function<bool(engine::Database &db, const DocumentContent &stored, QString *error)> deleteMoves;
    // Why a stored document may not be deleted (the message, kind letter first); empty: it may.
    std::function<QString(engine::Database &db, const QString &number)> deleteRefusal;
    // The message of a delete that failed inside its transaction (a counter return's: "S 刪除不成功,請重存!").
    QString deleteFailure = QStringLiteral("S存檔不成功,請重存!");
    // The databases the kind's moves write beside those of its own tables (a sale: ST, for the stock and the
    // credit). Only those files take part in the commit: one over every attached file needs a super-journal and
    // twice the disk syncs. Empty: every database is declared.
    QStringList writes;

    // The number as both tables store it: cut to the key's width, trailing blanks removed.
    QString storedKey(const QString &number) const;
};

// The stored version of document `number` read from the kind's tables (inside or outside a transaction).
std::optional<DocumentContent> storedDocument(engine::Database &db, const DocumentKindRules &kind,
                                              const QString &number, QString *error = nullptr);
// The version the views hold: the header view's current row and every line of detail view 1.
DocumentContent viewedDocument(const framework::DocumentViews &views, const DocumentKindRules &kind);

// The warehouse moves and the counter moves of a version by the kind's steps, in line order, step by step.
std::vector<database::rules::StockMove> stockMoves(const DocumentKindRules &kind, const DocumentContent &doc);
struct CounterMove
{
    QString ctmno;
    QString goodno;
    engine::Decimal quantity; // signed
};
std::vector<CounterMove> counterMoves(const DocumentKindRules &kind, const DocumentContent &doc);

// The stock refusal of a document leaving its header's warehouse: each goods with the document's total of it
// against the warehouse's stock (DGOODS) plus what the stored version took out of that same warehouse. One message
// per goods short, in the order of first appearance: "S 目前" + goods + "的庫存數不足" when the warehouse has no
// row for it and nothing comes back, else "S 目前" + goods + "的庫存數為" + stock + "不足". Empty: covered.
QStringList warehouseShortfalls(engine::Database &db, const DocumentContent &stored, const DocumentContent &now);
// The same refusal for a document taking goods off its partner's counter (a counter return): each goods summed
// against CGOODS.tradeqty of the header's customer (its first row), plus what the stored version took off that same
// customer's counter, with the same messages.
QStringList counterShortfalls(engine::Database &db, const DocumentContent &stored, const DocumentContent &now);
// The kind's stock refusal: its own, else warehouseShortfalls.
QStringList stockShortfalls(engine::Database &db, const DocumentKindRules &kind, const DocumentContent &stored,
                            const DocumentContent &now);

// Whether the settings refuse a document that a warehouse's stock would not cover (get2mark(358,1) is "1").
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
// (the number of a new document not yet stored; the stock when asked), undoes the stored version's stock and
// counter moves and applies those of the views' lines, moves the goods' last date, moves the kind's other
// figures, then writes the header and the lines. On failure nothing is written and every buffer keeps the user's
// entries.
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

} // namespace documents
