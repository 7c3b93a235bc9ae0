#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace engine {
class Database;
class DataSession;
} // namespace engine
namespace framework {
class stdforms;
}

// The bulk goods picker `ogoodadd` of the inventory and consignment windows (the warehouse transfer, the
// warehouse stock count, the consignment sale), without widgets: the caller's side of it and the search behind
// its "資料代入". The caller makes an empty work table (a tick, every goods field, the pick's quantity and two
// prices, and the caller's own columns), names it in `cOldaliasy`, opens the picker with the table's file name
// and alias and, when it closes, takes the ticked rows; each caller completes the rows its own way and erases the
// table. The picker writes nothing but the work table.
//
// Typed text never becomes SQL: "contains" is instr() on the stored text, "begins with" a comparison of the
// stored text's beginning, "equals" the field's own comparison (trailing blanks aside); a typed "%", "_" or "*"
// matches itself.
namespace documents {

// The work table's fields: `chktype` N(1), every GOODS field under its own name and type, `tradeqty` shaped as
// GOODS.safeqty, `saleprice2` and `saleprice` shaped as GOODS.listprice, then `extra` (the stock count's
// `baseqty` and `factqty`). Empty when ST has no GOODS table.
std::vector<engine::FieldDef> pickerTableFields(const engine::Database &db,
                                                const std::vector<engine::FieldDef> &extra = {});

// A made work table: its file name (a path in the temporary folder) and the alias it is open under.
struct PickerTable
{
    QString file;
    QString alias;
    bool ok() const { return !alias.isEmpty(); }
};
// Makes the empty work table under a unique name of the temporary folder and opens it in `session`; not ok with
// `error` when it cannot be made.
PickerTable createPickerTable(engine::DataSession &session, const std::vector<engine::FieldDef> &extra = {},
                              QString *error = nullptr);

// What one press of "資料代入" selects, as the picker's boxes hold it (texts as typed).
struct PickerRequest
{
    QString goodsFrom, goodsTo;        // goods codes, both included (a blank bound leaves its side open)
    QString kindFrom, kindTo;          // goods kinds: a blank upper bound sets no kind filter at all
    QString name;                      // goodname contains it (trimmed)
    QString spec;                      // spec contains it (trimmed)
    QString supno;                     // supno equals it (10 characters)
    QString sgoodno;                   // sgoodno equals it (30 characters)
    QString barcode;                   // gbarcode equals it (25 characters)
    std::array<QString, 5> userFields; // udcname1 … 5 begin with it (trimmed); blank for a hidden box
};
// Appends to the work table `alias` every goods that passes the request, unticked, in goods-code order, with
// `tradeqty` 0 and both prices the goods' list price; the rows already listed stay (a second search lists its
// goods again). Returns how many were appended; -1 with `error` on a database failure.
int fillPickerTable(engine::DataSession &session, const QString &alias, const PickerRequest &request,
                    QString *error = nullptr);
// Ticks ("全選") or unticks ("取消") every row.
void tickPickerTable(engine::DataSession &session, const QString &alias, bool ticked);
// Empties the work table (the picker's quit).
void clearPickerTable(engine::DataSession &session, const QString &alias);

// What the picker's boxes show when it opens: the first and the last goods code in code order and the greatest
// goods kind.
struct PickerBounds
{
    QString firstGoods, lastGoods, greatestKind;
};
PickerBounds pickerBounds(engine::Database &db);
// The goods kinds of the kind lists: every GKIND code once, in code order.
QStringList goodsKinds(engine::Database &db);

// A goods user field of the picker (1 … 5): its caption (get2mark(180 + 8 × (n − 1), 8), "自定(Cn)" when blank)
// and whether its switch (get2mark(219 + n, 1)) shows its box and its list column.
struct PickerUserField
{
    QString caption;
    bool shown = false;
};
PickerUserField pickerUserField(int n);

// The caller's whole hand-over, from `opener`'s session: the work table made (with `extra`), `cOldaliasy` set, the
// picker opened with (file, alias) and waited for. An empty table on return (quit, nothing searched or found):
// "S 無資料代入" is shown, the table erased and the result is not ok. Otherwise the unticked rows are deleted and
// the table, holding only the pick (maybe no row), is returned open; the caller completes its rows and erases it
// (runtime::erasetemp with the file).
PickerTable runGoodsPicker(framework::stdforms *opener, const std::vector<engine::FieldDef> &extra = {});

} // namespace documents
