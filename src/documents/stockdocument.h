#pragma once

#include "database/rules/stock.h"
#include "engine/decimal.h"
#include "framework/savedelete.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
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

// A line as the unit reads it: the goods, the quantity and the line's own fields that the kind names (its
// warehouse, a transfer's destination, the customer of a counter move, prices, links): texts without trailing
// blanks, numbers as decimals; a field the kind does not name is not read.
struct DocumentLine
{
    QString goodno;
    engine::Decimal tradeqty;
    // The text fields (as stored, trailing blanks removed) and the numeric fields, each in the order of its names;
    // every line of a version shares its lists of names, so a line makes no table of its own.
    QStringList textNames;
    QStringList texts;
    QStringList numberNames;
    std::vector<engine::Decimal> numbers;

    // A field the kind does not name reads empty (0).
    QString text(const QString &field) const
    {
        const qsizetype i = textNames.indexOf(field);
        return i < 0 ? QString() : texts.at(i);
    }
    engine::Decimal number(const QString &field) const
    {
        const qsizetype i = numberNames.indexOf(field);
        return i < 0 ? engine::Decimal() : numbers[size_t(i)];
    }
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
    QHash<QString, engine::Decimal> figures; // the header's further numeric fields the kind names
    std::vector<DocumentLine> lines;
    std::vector<DocumentLine> accessories; // the second line list (a placement's accessory lines)
};

// Which of a document's line lists a step moves.
enum class LineList { Lines, Accessories };

// One warehouse-stock move of every line: `sign` × the line's quantity at the warehouse that the line's field
// `lineField` names (empty: the header's warehouse), in DGOODS (a missing row appended) and, unless `scope` is
// WarehouseOnly, in GOODS.quantity. A sale takes −1 at the header's warehouse; a transfer −1 at the line's `stno`
// and +1 at its `istno`, both warehouse only; a stock count +1 at the line's `stno`. With `directionField` a line
// whose field holds "-" takes `sign` and any other line the opposite (a placement's accessory lines).
struct StockStep
{
    StockStep(int sign = -1, QString lineField = {},
              database::rules::StockScope scope = database::rules::StockScope::WarehouseAndTotal)
        : sign(sign), lineField(std::move(lineField)), scope(scope)
    {
    }
    // The step over the accessory lines, signed by their direction field.
    StockStep &onAccessories(QString direction)
    {
        list = LineList::Accessories;
        directionField = std::move(direction);
        return *this;
    }

    int sign = -1;
    QString lineField;
    database::rules::StockScope scope = database::rules::StockScope::WarehouseAndTotal;
    LineList list = LineList::Lines;
    QString directionField;
};

// One counter-stock move of every line: `sign` × the line's quantity on the counter of the customer that the
// line's field `lineField` names (empty: the header's partner), in CGOODS.tradeqty of that customer and goods by
// a relative update. Applying a line to a counter without a row appends one holding the move when
// `appendMissing`; undoing a stored line never appends. A placement puts +1 on the counter, a counter return and
// a consignment sale take −1. `prices` names the line's three fields (list price, discount, unit price) that an
// applied line leaves in the counter row; `pricesOnNewRows`: only in a row the move appends (a counter return).
struct CounterStep
{
    CounterStep(int sign = +1, QString lineField = {}, bool appendMissing = true)
        : sign(sign), lineField(std::move(lineField)), appendMissing(appendMissing)
    {
    }
    CounterStep &onAccessories(QString direction)
    {
        list = LineList::Accessories;
        directionField = std::move(direction);
        return *this;
    }
    // The line's list price, discount and unit price fields that an applied line leaves in the counter row.
    CounterStep &withPrices(QStringList fields, bool onNewRowsOnly = false)
    {
        prices = std::move(fields);
        pricesOnNewRows = onNewRowsOnly;
        return *this;
    }

    int sign = +1;
    QString lineField;
    bool appendMissing = true;
    LineList list = LineList::Lines;
    QString directionField;
    QStringList prices;
    bool pricesOnNewRows = false;
};

// Which version of a document a line belongs to.
enum class Version { Stored, Viewed };

// What a document kind stores where and how it moves. The unit reads the stored version once inside the
// transaction and the viewed one once from the views, each with the fields the kind names, and hands both to
// the steps and hooks, which never read the views or the stored rows themselves. The hooks run inside the
// transaction, after the stored version was read and before the buffered rows are written.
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
    // The lines' goods and quantity; empty: the lines carry none (a receipt's settlement lines).
    QString goodsField = QStringLiteral("goodno");
    QString quantityField = QStringLiteral("tradeqty");
    QStringList headerNumbers; // further numeric header fields the hooks read (a purchase: its tax and rate)
    // The line fields the hooks read beside those the steps name: texts and numbers.
    QStringList lineTexts;
    QStringList lineNumbers;
    // Line fields the save stamps from the header's field of the same name, in both line lists: the viewed
    // version takes the header's value (what the save writes), the stored version the line's own.
    QStringList headerStamps;
    // The second line list: its table (detail view 2 in the views) and the fields it reads; empty: none.
    QString accessoryTable;
    QStringList accessoryTexts;
    QStringList accessoryNumbers;
    // The quantity the steps move for a line when it is not its tradeqty (a count's difference); the fields
    // it reads are named in lineNumbers.
    std::function<engine::Decimal(const DocumentLine &line, Version version)> quantity;
    // The viewed lines the save moves and hands on (empty: every line); the stored version keeps all of its.
    std::function<bool(const DocumentLine &line)> keepsLine;
    std::vector<StockStep> stock;     // the warehouse moves of each line, in this order
    std::vector<CounterStep> counter; // the counter moves of each line beside them
    // The goods' last date that the lines being saved move forward to the document's date (a sale: lastout).
    std::optional<database::rules::LastDate> lastDate;

    // Runs before the steps move the stock, on what is stored now (a purchase moves the average cost by the
    // goods' quantities before its lines); what it puts into `goods` the stock moves write into the goods' GOODS
    // rows with their quantities (a purchase's new average costs).
    std::function<bool(engine::Database &db, const DocumentContent &stored, const DocumentContent &now,
                       database::rules::GoodsWrites &goods, QString *error)>
        beforeStock;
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
    const CounterStep *step = nullptr;
    const DocumentLine *line = nullptr;
};
std::vector<CounterMove> counterMoves(const DocumentKindRules &kind, const DocumentContent &doc);

// Undoes the stored version's moves and applies those of `now` (none: a delete), each warehouse, total and
// counter row moved once by its net move, and moves the goods' last date of the lines of `now`: the GOODS row of
// each goods written once, with its quantity, its last date and what `goods` gives it (beforeStock's).
bool moveDocumentStock(engine::Database &db, const DocumentKindRules &kind, const DocumentContent &stored,
                       const DocumentContent *now, QString *error, database::rules::GoodsWrites goods = {});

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

// The stock refusal as a window checks it before its save unit (outside the transaction, so that every shortfall
// shows without the unit, its log and a number drawn), with what it read and where the files it read stood then
// (PRAGMA data_version of each, and this connection's own changes).
struct StockCheck
{
    QStringList shortfalls;
    // What the check read: the stored version (an edit; none for a new document) under its key, the viewed one.
    QString storedKey;
    std::optional<DocumentContent> stored;
    DocumentContent now;
    // The files the check read with their data versions, the same before and after it; empty: the check is not
    // taken again (the kind's own check, which may read anything, or a file that changed while it read).
    std::vector<std::pair<QString, qint64>> versions;
    qint64 ownChanges = -1;
};
// The stock refusal of the version the views hold against the stored document `number` (none when `adding`), as
// stockShortfalls gives it, before the unit.
StockCheck checkStockBeforeSave(engine::Database &db, const DocumentKindRules &kind,
                                const framework::DocumentViews &views, bool adding, const QString &number);

struct DocumentSaveOptions
{
    bool isNew = false;      // a new document: a stored row of the number fails the save
    bool checkStock = false; // the stock refusal decides inside the transaction
    // The window's check before the unit (checkStockBeforeSave), which found nothing short: when none of the files it
    // read has changed since (another workstation's commit or this connection's write) and the views hold the same
    // goods and quantities, the unit takes its stored version and its result instead of reading and checking again.
    std::shared_ptr<const StockCheck> checked;
    framework::SaveHooks extra; // further work of the caller in the same unit (afterWrites, writes …)
};

// The save options of a document whose unit writes ST only: new or not (a new document whose number another
// workstation stored meanwhile fails inside the transaction, which keeps typed numbers unique too), no stock refusal.
DocumentSaveOptions stockSaveOptions(bool isNew);

// Why stored return `tradeno` of `table` may not be deleted: a settlement offset it (`paymark` 2) or posting
// stamped it with a voucher (`accno` not blank), so the settlement's line and the voucher never name a return that
// is gone: `refusal`. Empty: it may (or it is not stored).
QString settledReturnRefusal(engine::Database &db, const QString &table, const QString &tradeno,
                             const QString &refusal);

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
