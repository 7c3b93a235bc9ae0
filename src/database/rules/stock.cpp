#include "database/rules/stock.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"

#include <QHash>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

// Header and item tables of the documents whose lines move stock at the header's warehouse.
struct DocumentTables
{
    const char *header;
    const char *items;
    int sign;
};

std::optional<DocumentTables> headerDocument(StockDocument kind)
{
    switch (kind) {
    case StockDocument::Sale:
        return DocumentTables{"OUTP", "OPITEM", -1};
    case StockDocument::SalesReturn:
        return DocumentTables{"OUTBACK", "OBITEM", +1};
    case StockDocument::Purchase:
        return DocumentTables{"INP", "IPITEM", +1};
    case StockDocument::PurchaseReturn:
        return DocumentTables{"INPBACK", "IBITEM", -1};
    case StockDocument::Transfer:
    case StockDocument::StockCount:
        break;
    }
    return std::nullopt;
}

} // namespace

namespace {

// Moves the first DGOODS row of the pair (keys as stored) by `delta`, or appends one holding it.
bool moveWarehouseRow(engine::Database &db, const QString &stno, const QString &goodno, const Decimal &delta,
                      QString *error)
{
    const auto pair = detail::firstRecno(db, u"DGOODS"_s, u"stno = ? AND goodno = ?"_s, {stno, goodno}, error);
    if (!pair)
        return false;
    if (*pair != 0)
        return delta.isZero() || detail::addToRow(db, u"DGOODS"_s, *pair, {{u"quantity"_s, delta}}, error);
    const engine::FieldDef *q = detail::fieldOf(db, u"DGOODS"_s, u"quantity"_s, error);
    if (!q)
        return false;
    if (!delta.fits(q->width, q->decimals))
        return detail::fail(error, u"DGOODS.quantity would become %1, wider than its field"_s.arg(delta.toString()));
    return detail::appendRow(db, u"DGOODS"_s,
                             {{u"stno"_s, stno}, {u"goodno"_s, goodno}, {u"quantity"_s, QVariant::fromValue(delta)}},
                             error);
}

// Moves GOODS.quantity of the goods' first row by `delta`; a goods without a row is left alone.
bool moveGoodsTotal(engine::Database &db, const QString &goodno, const Decimal &delta, QString *error)
{
    const auto goods = detail::firstRecno(db, u"GOODS"_s, u"goodno = ?"_s, {goodno}, error);
    if (!goods)
        return false;
    return *goods == 0 || detail::addToRow(db, u"GOODS"_s, *goods, {{u"quantity"_s, delta}}, error);
}

} // namespace

bool applyStockMove(engine::Database &db, const QString &stnoText, const QString &goodnoText, const Decimal &delta,
                    StockScope scope, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    // Keys as the fields store them, so a row appended here is found by the next move of the same pair; a code
    // wider than its field is no code on file, never the goods or warehouse its cut prefix names.
    const std::optional<QStringList> keys = detail::moveKeys({{stnoText, 10}, {goodnoText, 20}}, error);
    if (!keys)
        return false;
    if (!moveWarehouseRow(db, keys->at(0), keys->at(1), delta, error))
        return false;
    return scope == StockScope::WarehouseOnly || moveGoodsTotal(db, keys->at(1), delta, error);
}

bool applyNetStockMoves(engine::Database &db, const std::vector<StockMove> &moves, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    struct Net
    {
        QString stno, goodno;
        Decimal quantity;
    };
    std::vector<Net> rows, totals;
    QHash<QString, size_t> rowAt, totalAt;
    for (const StockMove &m : moves) {
        const std::optional<QStringList> keys = detail::moveKeys({{m.stno, 10}, {m.goodno, 20}}, error);
        if (!keys)
            return false;
        const QString pair = keys->at(0) + QChar(0x1f) + keys->at(1);
        auto row = rowAt.constFind(pair);
        if (row == rowAt.cend()) {
            row = rowAt.insert(pair, rows.size());
            rows.push_back({keys->at(0), keys->at(1), {}});
        }
        rows[*row].quantity += m.quantity;
        if (m.scope == StockScope::WarehouseOnly)
            continue;
        auto total = totalAt.constFind(keys->at(1));
        if (total == totalAt.cend()) {
            total = totalAt.insert(keys->at(1), totals.size());
            totals.push_back({QString(), keys->at(1), {}});
        }
        totals[*total].quantity += m.quantity;
    }
    for (const Net &r : rows)
        if (!moveWarehouseRow(db, r.stno, r.goodno, r.quantity, error))
            return false;
    for (const Net &t : totals)
        if (!t.quantity.isZero() && !moveGoodsTotal(db, t.goodno, t.quantity, error))
            return false;
    return true;
}

bool applyStockMoves(engine::Database &db, const std::vector<StockMove> &moves, QString *error)
{
    for (const StockMove &m : moves)
        if (!applyStockMove(db, m.stno, m.goodno, m.quantity, m.scope, error))
            return false;
    return true;
}

std::vector<StockMove> negated(const std::vector<StockMove> &moves)
{
    std::vector<StockMove> out = moves;
    for (StockMove &m : out)
        m.quantity = -m.quantity;
    return out;
}

std::vector<StockMove> documentMoves(StockDocument kind, const QString &headerStno, const std::vector<StockLine> &lines)
{
    std::vector<StockMove> out;
    for (const StockLine &l : lines) {
        switch (kind) {
        case StockDocument::Transfer:
            out.push_back({l.stno, l.goodno, -l.tradeqty, StockScope::WarehouseOnly});
            out.push_back({l.istno, l.goodno, l.tradeqty, StockScope::WarehouseOnly});
            break;
        case StockDocument::StockCount:
            out.push_back({l.stno, l.goodno, l.tradeqty, StockScope::WarehouseAndTotal});
            break;
        default:
            out.push_back({headerStno, l.goodno, headerDocument(kind)->sign < 0 ? -l.tradeqty : l.tradeqty,
                           StockScope::WarehouseAndTotal});
            break;
        }
    }
    return out;
}

std::optional<std::vector<StockMove>> storedMoves(engine::Database &db, StockDocument kind, const QString &tradeno,
                                                  QString *error)
{
    std::vector<StockLine> lines;
    QString headerStno;
    if (const auto doc = headerDocument(kind)) {
        const auto header = detail::selectRows(db, QString::fromLatin1(doc->header), {u"stno"_s},
                                               u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {tradeno}, error);
        if (!header)
            return std::nullopt;
        if (!header->empty())
            headerStno = detail::trimmed(header->front().at(0));
        const auto rows = detail::selectRows(db, QString::fromLatin1(doc->items), {u"goodno"_s, u"tradeqty"_s},
                                             u"WHERE tradeno = ? ORDER BY recno"_s, {tradeno}, error);
        if (!rows)
            return std::nullopt;
        for (const QVariantList &r : *rows)
            lines.push_back({detail::trimmed(r.at(0)), detail::number(r.at(1)), {}, {}});
    } else {
        const bool transfer = kind == StockDocument::Transfer;
        const QStringList fields = transfer ? QStringList{u"goodno"_s, u"tradeqty"_s, u"stno"_s, u"istno"_s}
                                            : QStringList{u"goodno"_s, u"tradeqty"_s, u"stno"_s};
        const auto rows = detail::selectRows(db, transfer ? u"TRITEM"_s : u"SGITEM"_s, fields,
                                             u"WHERE tradeno = ? ORDER BY recno"_s, {tradeno}, error);
        if (!rows)
            return std::nullopt;
        for (const QVariantList &r : *rows)
            lines.push_back({detail::trimmed(r.at(0)), detail::number(r.at(1)), detail::trimmed(r.at(2)),
                             transfer ? detail::trimmed(r.at(3)) : QString()});
    }
    return documentMoves(kind, headerStno, lines);
}

bool saveDocumentStock(engine::Database &db, StockDocument kind, const QString &tradeno,
                       const std::vector<StockMove> &moves, const QDate &date, QString *error)
{
    if (kind == StockDocument::Purchase)
        return detail::fail(error, u"purchases keep their average cost: savePurchaseStock"_s);
    if (!detail::requireTransaction(db, error))
        return false;
    const auto stored = storedMoves(db, kind, tradeno, error);
    if (!stored || !applyStockMoves(db, negated(*stored), error) || !applyStockMoves(db, moves, error))
        return false;
    if (kind == StockDocument::Sale)
        for (const StockMove &m : moves)
            if (!moveLastDate(db, m.goodno, LastDate::LastOut, date, error))
                return false;
    return true;
}

bool deleteDocumentStock(engine::Database &db, StockDocument kind, const QString &tradeno, QString *error)
{
    if (kind == StockDocument::Purchase)
        return detail::fail(error, u"purchases keep their average cost: deletePurchaseStock"_s);
    if (!detail::requireTransaction(db, error))
        return false;
    const auto stored = storedMoves(db, kind, tradeno, error);
    return stored && applyStockMoves(db, negated(*stored), error);
}

bool moveLastDate(engine::Database &db, const QString &goodno, LastDate which, const QDate &date, QString *error)
{
    if (!date.isValid())
        return true;
    if (!detail::requireTransaction(db, error))
        return false;
    const QString field = which == LastDate::LastOut ? u"lastout"_s : u"lastin"_s;
    // The goods' first row by recno, as the stock moves find it; the empty date is '' and sorts before every
    // date, so it is always replaced.
    return db.exec(u"UPDATE GOODS SET %1 = ? WHERE recno = (SELECT recno FROM GOODS WHERE goodno = ? ORDER BY recno "
                   "LIMIT 1) AND %1 < ?"_s.arg(field),
                   {date, goodno, date}, error);
}

} // namespace database::rules
