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
    for (const HeaderFigure &f : figures)
        if (const engine::FieldDef *def = header.field(f.field);
            def && def->type == engine::FieldType::Numeric && !f.value.fits(def->width, def->decimals))
            return u"S"_s + framework::CursorModel::widthRefusal(f.caption, f.value.toString(def->decimals), def->width,
                                                                 def->decimals);
    return QString();
}

namespace {

// Where a move lands: a warehouse's goods (DGOODS), or the goods' total (GOODS).
struct StockAt
{
    bool total;
    QString stno, goodno;
    bool operator<(const StockAt &o) const
    {
        return std::tie(total, stno, goodno) < std::tie(o.total, o.stno, o.goodno);
    }
};

// The stock now (the first row as the moves find it), 0 without a row.
Decimal stockNow(engine::Database &db, const StockAt &at)
{
    engine::Statement st =
        db.prepare(at.total ? u"SELECT quantity FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1"_s
                            : u"SELECT quantity FROM DGOODS WHERE stno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s);
    if (at.total) {
        st.bind(1, at.goodno);
    } else {
        st.bind(1, at.stno);
        st.bind(2, at.goodno);
    }
    return st.step() ? Decimal(sqlite3_column_int64(st.get(), 0), 3) : Decimal();
}

} // namespace

QString stockMoveRefusal(const framework::DocumentViews &views, const DocumentKindRules &kind)
{
    if (!views.session || kind.beforeStock || kind.stock.empty())
        return QString();
    engine::Database &db = views.session->database();
    const DocumentContent now = viewedDocument(views, kind);
    const std::optional<DocumentContent> stored = storedDocument(db, kind, now.number);
    // The net move of each warehouse's goods, and of each goods' total (a null warehouse).
    std::map<StockAt, Decimal> net;
    auto add = [&net](const std::vector<database::rules::StockMove> &moves, int sign) {
        for (const database::rules::StockMove &m : moves) {
            const QString stno = engine::big5::rtrim(engine::big5::cut(m.stno, 10));
            const QString goodno = engine::big5::rtrim(engine::big5::cut(m.goodno, 20));
            const Decimal q = sign < 0 ? -m.quantity : m.quantity;
            net[{false, stno, goodno}] += q;
            if (m.scope != database::rules::StockScope::WarehouseOnly)
                net[{true, QString(), goodno}] += q;
        }
    };
    add(stockMoves(kind, now), +1);
    if (stored && stored->exists)
        add(stockMoves(kind, *stored), -1);
    for (const auto &[at, move] : net) {
        if (move.isZero())
            continue;
        const engine::FieldDef *def = detail::fieldOf(db, at.total ? u"GOODS"_s : u"DGOODS"_s, u"quantity"_s, nullptr);
        const Decimal after = stockNow(db, at) + move;
        if (def && !after.fits(def->width, def->decimals))
            return u"S%1%2的庫存數將為 %3,超過欄位寬度 N(%4,%5)"_s
                .arg(at.goodno, at.total || at.stno.isEmpty() ? QString() : u"(庫別 "_s + at.stno + u")"_s,
                     after.toString(def->decimals))
                .arg(def->width)
                .arg(def->decimals);
    }
    return QString();
}

} // namespace documents
