/*
 * Fills a counter return being entered from a stored placement. The fields to copy are worked out
 * from CABITEM's definition and the return's line view, so a field both sides name alike is
 * carried without being listed here. Both tables are read before either view is changed; only then
 * is the header stamped and are the lines replaced.
 */
#include "consignment/upobload.h"

#include "consignment/consignmentkinds.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QStringList>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace consignment {

bool loadPlacementIntoReturn(engine::Database &db, engine::Cursor &header, engine::ViewCursor &lines,
                             const QString &cabinoText, QString *error)
{
    const engine::TableDef *placed = db.table(u"CABITEM"_s);
    if (!placed) {
        if (error)
            *error = u"CABITEM"_s;
        return false;
    }
    const QString cabino = engine::big5::rtrim(engine::big5::cut(cabinoText, 10));
    // The like-named fields, but the return's own number and line number, which the save gives.
    QStringList from, to;
    for (const engine::FieldDef &f : placed->fields) {
        // The remark is the one field that changes name. `from` and `to` grow together, so column
        // i of a row read belongs to `to[i]`.
        const QString target = f.name == u"rem"_s ? u"rem1"_s : f.name;
        if (target == u"upno"_s || target == u"line_no"_s || target == u"dsno"_s || !lines.field(target))
            continue;
        from << f.name;
        to << target;
    }
    const auto rows =
        detail::selectRows(db, u"CABITEM"_s, from, u"WHERE cabino = ? ORDER BY line_no, recno"_s, {cabino}, error);
    const auto head = detail::selectRows(db, u"CABINET"_s, {u"ctmno"_s, u"stno"_s, u"salesno"_s},
                                         u"WHERE cabino = ? ORDER BY recno LIMIT 1"_s, {cabino}, error);
    // Past this point the views are changed, so both reads must have succeeded.
    if (!rows || !head)
        return false;
    if (!head->empty()) {
        header.setValue(u"ctmno"_s, head->front().at(0));
        header.setValue(u"stno"_s, head->front().at(1));
        header.setValue(u"salesno"_s, head->front().at(2));
    }
    // The old lines go even when no placement line was found, which leaves the return empty.
    documents::dropLines(lines, [](engine::ViewCursor &) { return true; });
    int n = 0;
    for (const QVariantList &row : *rows) {
        lines.appendRow();
        for (int i = 0; i < to.size(); ++i)
            lines.setValue(to.at(i), row.at(i));
        lines.setValue(u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(++n)));
    }
    lines.first();
    return true;
}

} // namespace consignment
