#pragma once

#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace engine {
class Database;
}

// The one reader of dated stock movements behind the stock reports. The stock figures count the same document
// lines by different rules (which kinds, which date, whether consignment-generated sales count); those rules are
// the table `figureRules`, so each report keeps its own figure without a selection of its own. The stock
// recalculation reads its lines elsewhere: it needs no dates. Nothing in this file touches a widget.
namespace inventory {

enum class MoveKind {
    Sale,           // OPITEM, − out of OUTP.stno
    Purchase,       // IPITEM, + into INP.stno
    PurchaseReturn, // IBITEM, − out of INPBACK.stno
    SalesReturn,    // OBITEM, + into OUTBACK.stno
    Count,          // SGITEM (counted − book), + into its own stno, dated by SGOODS.datadate
    TransferOut,    // TRITEM, − out of its stno
    TransferIn,     // TRITEM, + into its istno
    Placement,      // CABITEM, − out of CABINET.stno
    CounterReturn,  // UPITEM, + into UPOB.stno
    Accessory,      // CABITEMBL, − when ttype is "-", + otherwise, out of or into CABINET.stno
};

// The stock figures that read dated lines.
enum class StockFigure {
    Recomputed, // the per-warehouse stock recomputed as at a date
    Movements,  // one goods' movements over a period
    Summary,    // the period summary over all warehouses
};

// How one figure takes one kind of line.
enum class KindUse {
    Not,         // not counted
    HeaderDate,  // counted by its header's date
    LineDate,    // counted by the line's own date
    OpeningOnly, // counted by the line's date before the period only, never listed inside it
};

// One figure's rule: how it takes each kind, whether sales of OUTP.stmark 1 count, and whether a line without
// its header counts (sales lines without a header never do).
struct FigureRule
{
    KindUse use(MoveKind kind) const;
    bool stmarkOneSales = false;
    bool headerRequired = false;
    std::vector<std::pair<MoveKind, KindUse>> kinds;
};
const FigureRule &figureRule(StockFigure figure);

// What a reading selects; every bound inclusive. A blank warehouse range selects every warehouse.
struct MoveBounds
{
    QString goodsFrom, goodsTo; // equal: one goods, read through the (goods, date) indexes of the line tables
    QString stnoFrom, stnoTo;
    QDate dateFrom;             // invalid: no lower limit
    QDate dateTo;               // invalid: no upper limit
    bool warehouses = false;    // the warehouse range applies
};

// One line as a figure takes it: the quantity signed (+ into the warehouse, − out of it), the warehouse and date
// the rule names, the document number and, when asked, the partner's name and every field of the line.
struct LineMove
{
    MoveKind kind;
    QString goodno, stno, tradeno, partner;
    QDate date;
    engine::Decimal qty;
    QVariantMap fields;
};

// The lines of the kinds `kinds` (in that order, each in file order) that `figure` counts within `bounds`;
// an OpeningOnly kind is read like a LineDate one (the caller bounds it before the period). nullopt with
// `error` when a table cannot be read.
std::optional<std::vector<LineMove>> readMoves(engine::Database &db, StockFigure figure,
                                               const std::vector<MoveKind> &kinds, const MoveBounds &bounds,
                                               bool withFields, QString *error = nullptr);
// The signed quantities of the lines `readMoves` gives, added up per kind and goods (and warehouse when
// `byWarehouse`) by the database. With `splitAt` valid, the lines dated before it are in `before`, the others in
// `inside`; without it every line is in `inside`. A part without lines is nullopt; a goods without any is left out.
struct MoveTotal
{
    MoveKind kind;
    QString goodno, stno; // stno blank unless byWarehouse
    std::optional<engine::Decimal> before, inside;
};
std::optional<std::vector<MoveTotal>> sumMoves(engine::Database &db, StockFigure figure,
                                               const std::vector<MoveKind> &kinds, const MoveBounds &bounds,
                                               bool byWarehouse, const QDate &splitAt = QDate(),
                                               QString *error = nullptr);
// Every kind the figure counts, in the kind order above.
std::vector<MoveKind> countedKinds(StockFigure figure, bool withOpeningOnly);

} // namespace inventory
