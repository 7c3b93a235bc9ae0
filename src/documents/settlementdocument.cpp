/*
 * Describes a settlement to the general document save as a set of table names, field names and
 * callbacks. When a save runs, saveMoves converts the window's content with settlementOf() and
 * passes it to the settlement rules, then to the cheque step. Deleting takes the same two steps
 * the other way round, and settlementDeleteRefusal() answers beforehand whether it may happen.
 */
#include "documents/settlementdocument.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"

using namespace Qt::StringLiterals;
namespace rules = database::rules;

namespace documents {

QString settlementDeleteRefusal(engine::Database &db, const QString &headerTable, const QString &cashino)
{
    const auto rows =
        rules::detail::selectRows(db, headerTable, {u"accno"_s}, u"WHERE cashino = ? ORDER BY recno LIMIT 1"_s,
                                  {engine::big5::key(cashino, 10)}, nullptr);
    // Blanks in accno count as no voucher, and a number not on file is not refused either.
    if (rows && !rows->empty() && !rules::detail::trimmed(rows->front().at(0)).isEmpty())
        return QString::fromUtf16(kPostedSettlement);
    return {};
}

rules::Settlement settlementOf(const DocumentContent &doc)
{
    rules::Settlement s;
    s.cashino = doc.number;
    s.partner = doc.partner;
    s.totpay = doc.total;
    for (const DocumentLine &l : doc.lines)
        s.lines.push_back({l.text(u"tradeno"_s), l.number(u"tpay"_s), l.number(u"tdis"_s)});
    // An offset line with cashmark 1 adds its tradeno to the returns; one with 0 is left out.
    for (const DocumentLine &o : doc.accessories)
        if (!o.number(u"cashmark"_s).isZero())
            s.offsetReturns << o.text(u"tradeno"_s);
    return s;
}

// The callbacks outlive this call, so they hold copies of the side, the table name and the hooks,
// not references to `t`.
DocumentKindRules settlementKindRules(const SettlementSideTexts &t, SettlementHeaderHooks hooks)
{
    const SettlementSide side = t.side;
    DocumentKindRules k;
    k.headerTable = t.headerTable;
    k.itemTable = t.lineTable;
    k.accessoryTable = t.offsetTable;
    k.keyField = u"cashino"_s;
    k.dateField = u"datadate"_s;
    k.partnerField = t.partnerField;
    k.totalField = u"totpay"_s;
    k.warehouseField.clear();
    k.goodsField.clear();
    k.quantityField.clear();
    k.lineTexts = {u"tradeno"_s};
    k.lineNumbers = {u"tpay"_s, u"tdis"_s};
    k.accessoryTexts = {u"tradeno"_s};
    k.accessoryNumbers = {u"cashmark"_s};
    k.writes = {u"ST"_s, u"CK"_s}; // the cheque register beside the settled documents
    // The settlement rules read the stored receipt or payment themselves, inside this same transaction, so what
    // is undone is what is stored now, not what the window once read.
    k.saveMoves = [side, hooks](engine::Database &db, const DocumentContent &, const DocumentContent &now,
                                QString *error) {
        engine::Decimal creditback;
        if (!rules::saveSettlement(db, side, settlementOf(now), &creditback, error))
            return false;
        // The credit is handed over before the cheque hook is called, so the cheque header is
        // built after creditTaken has run. Without a cheque hook the cheque step is skipped and
        // the save succeeds.
        if (hooks.creditTaken)
            hooks.creditTaken(creditback);
        return !hooks.cheque || rules::saveCheque(db, side, hooks.cheque(), error);
    };
    k.deleteMoves = [side](engine::Database &db, const DocumentContent &stored, QString *error) {
        // The cheque goes first; if that fails, && stops before the settlement is touched and
        // `error` keeps the cause.
        return rules::deleteCheque(db, side, stored.number, error) &&
               rules::deleteSettlement(db, side, stored.number, error);
    };
    k.deleteRefusal = [table = t.headerTable](engine::Database &db, const QString &number) {
        return settlementDeleteRefusal(db, table, number);
    };
    return k;
}

} // namespace documents
