/*
 * Finds the first figure that would outgrow its numeric field and answers with a refusal text
 * starting with "S", or with an empty string when nothing is refused. One check compares given
 * header values with the header view's field definitions. The other nets the stock moves of the
 * document on screen against those of its stored version, adds each net move to the stock now in
 * the database and tests the sum. Nothing is written, so both can run before a save.
 */
#include "documents/linelimits.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "framework/cursormodel.h"

#include <sqlite3.h>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace documents {

namespace detail = database::rules::detail;
using engine::Decimal;

QString headerFigureRefusal(const engine::ViewCursor &header, const std::vector<HeaderFigure> &figures)
{
    // A field that the view lacks, or one that is not numeric, passes without a test. The first
    // misfit returns, so the order of the figures decides which one is reported.
    for (const HeaderFigure &f : figures)
        if (const engine::FieldDef *def = header.field(f.field);
            def && def->type == engine::FieldType::Numeric && !f.value.fits(def->width, def->decimals))
            return u"S"_s + framework::CursorModel::widthRefusal(f.caption, f.value.toString(def->decimals), def->width,
                                                                 def->decimals);
    return QString();
}

namespace {

// Where a move lands: a warehouse's goods (DGOODS), the goods' total (GOODS), or a customer's counter (CGOODS).
enum class Place { Warehouse, Total, Counter };
// Key of the net moves. Place sorts first, so warehouse misfits are reported before totals and
// totals before counters; code stays empty for a total.
struct StockAt
{
    Place place;
    QString code, goodno; // the warehouse or the customer
    bool operator<(const StockAt &o) const
    {
        return std::tie(place, code, goodno) < std::tie(o.place, o.code, o.goodno);
    }
};

// The stock now (the first row as the moves find it), 0 without a row.
Decimal stockNow(engine::Database &db, const StockAt &at)
{
    engine::Statement st =
        db.prepare(at.place == Place::Total
                       ? u"SELECT quantity FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1"_s
                       : (at.place == Place::Counter
                              ? u"SELECT tradeqty FROM CGOODS WHERE ctmno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s
                              : u"SELECT quantity FROM DGOODS WHERE stno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s));
    // The total's statement has one placeholder and the other two have the code ahead of the
    // goods, so the goods' bind position differs.
    if (at.place == Place::Total) {
        st.bind(1, at.goodno);
    } else {
        st.bind(1, at.code);
        st.bind(2, at.goodno);
    }
    // The column holds thousandths: a stored 12500 reads as 12.500.
    return st.step() ? Decimal(sqlite3_column_int64(st.get(), 0), 3) : Decimal();
}

} // namespace

QString stockMoveRefusal(const framework::DocumentViews &views, const DocumentKindRules &kind)
{
    if (!views.session || kind.beforeStock || (kind.stock.empty() && kind.counter.empty()))
        return QString();
    engine::Database &db = views.session->database();
    const DocumentContent now = viewedDocument(views, kind);
    const std::optional<DocumentContent> stored = storedDocument(db, kind, now.number);
    // Codes are cut to field width and lose trailing blanks, so that padded and unpadded spellings
    // share one net entry.
    const auto key = [](const QString &text, int width) { return engine::big5::rtrim(engine::big5::cut(text, width)); };
    // The net move of each warehouse's goods, of each goods' total and of each counter's goods.
    std::map<StockAt, Decimal> net;
    auto add = [&](const DocumentContent &doc, int sign) {
        for (const database::rules::StockMove &m : stockMoves(kind, doc)) {
            const QString goodno = key(m.goodno, 20);
            const Decimal q = sign < 0 ? -m.quantity : m.quantity;
            net[{Place::Warehouse, key(m.stno, 10), goodno}] += q;
            if (m.scope != database::rules::StockScope::WarehouseOnly)
                net[{Place::Total, QString(), goodno}] += q;
        }
        for (const CounterMove &m : counterMoves(kind, doc))
            net[{Place::Counter, key(m.ctmno, 10), key(m.goodno, 20)}] += sign < 0 ? -m.quantity : m.quantity;
    };
    // The current stock already includes the stored version, so its moves are taken back. With -5
    // stored and -8 on screen, the net move is -3; goods dropped from the document get their old
    // move reversed.
    add(now, +1);
    if (stored && stored->exists)
        add(*stored, -1);
    for (const auto &[at, move] : net) {
        // Goods whose net move is zero are never refused, even if their stock is already too wide.
        if (move.isZero())
            continue;
        const engine::FieldDef *def =
            at.place == Place::Counter
                ? detail::fieldOf(db, u"CGOODS"_s, u"tradeqty"_s, nullptr)
                : detail::fieldOf(db, at.place == Place::Total ? u"GOODS"_s : u"DGOODS"_s, u"quantity"_s, nullptr);
        const Decimal after = stockNow(db, at) + move;
        // Without a field definition there is no limit to test, so the move passes.
        if (!def || after.fits(def->width, def->decimals))
            continue;
        if (at.place == Place::Counter)
            return u"S%1(客戶 %2)的寄售庫存數將為 %3,超過欄位寬度 N(%4,%5)"_s
                .arg(at.goodno, at.code, after.toString(def->decimals))
                .arg(def->width)
                .arg(def->decimals);
        return u"S%1%2的庫存數將為 %3,超過欄位寬度 N(%4,%5)"_s
            .arg(at.goodno, at.place == Place::Total || at.code.isEmpty() ? QString() : u"(庫別 "_s + at.code + u")"_s,
                 after.toString(def->decimals))
            .arg(def->width)
            .arg(def->decimals);
    }
    return QString();
}

} // namespace documents
