#include "maintenance/core/settlement.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "runtime/msgbox.h"

#include <map>
#include <vector>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

struct Tables
{
    QString header, lines, returns, offsets;
    QString headerNotice, headerDone, returnNotice, returnDone; // empty: no notice
};

Tables tablesFor(SettlementSide side)
{
    if (side == SettlementSide::Receivables)
        return {u"OUTP"_s,          u"CASHTRA"_s,        u"OUTBACK"_s,  u"CASHTRB"_s,
                u"檢核 銷貨單號"_s, u"銷貨單檢核完畢"_s, u"銷退單號"_s, u"銷退單檢核完畢"_s};
    return {u"INP"_s,           u"CASHOTRA"_s,       u"INPBACK"_s,  u"CASHOTRB"_s,
            u"檢核 進貨單號"_s, u"進貨單檢核完畢"_s, u"進退單號"_s, QString()};
}

void notice(const QString &text)
{
    if (!text.isEmpty())
        runtime::msgbox(u"C"_s + text);
}

int decimalsOf(engine::Database &db, const QString &table, const QString &field)
{
    const engine::TableDef *t = db.table(table);
    const int i = t ? t->fieldIndex(field) : -1;
    return i >= 0 ? t->fields[size_t(i)].decimals : 0;
}

// A bound as the check reads it: the box's first 10 characters, blank-padded (numbers compare as text).
QString bound(const QString &text)
{
    return engine::big5::pad(engine::big5::cut(text, 10), 10);
}

struct Sums
{
    engine::Decimal tpay{0, 4}, tdis{0, 4};
};

// The sales (purchase) pass: headers of the range to 0, then each summed number's totals.
bool documentsPass(engine::Database &db, const Tables &t, const QString &from, const QString &to)
{
    const int lineDec = decimalsOf(db, t.lines, u"tpay"_s);
    const int headDec = decimalsOf(db, t.header, u"moneypay"_s);
    std::map<QString, Sums> sums; // in number order (the range's collation is the bytes' order)
    std::vector<QString> order;
    {
        engine::Statement st = db.prepare(u"SELECT tradeno, tpay, tdis FROM %1 WHERE tradeno BETWEEN ? AND ? "
                                          "ORDER BY tradeno"_s.arg(t.lines));
        if (!st)
            return false;
        st.bindAll({from, to});
        while (st.step()) {
            const QString no = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
            auto [it, added] = sums.try_emplace(no);
            if (added)
                order.push_back(no);
            it->second.tpay = it->second.tpay + engine::Decimal(sqlite3_column_int64(st.get(), 1), lineDec);
            it->second.tdis = it->second.tdis + engine::Decimal(sqlite3_column_int64(st.get(), 2), lineDec);
        }
        if (!st.ok())
            return false;
    }
    if (!db.exec(u"UPDATE %1 SET discount = 0, moneypay = 0 WHERE tradeno BETWEEN ? AND ?"_s.arg(t.header), {from, to}))
        return false;
    for (const QString &no : order) {
        notice(t.headerNotice + no.trimmed());
        const Sums &s = sums[no];
        const engine::Decimal paid = s.tpay - s.tdis;
        if (!db.exec(u"UPDATE %1 SET discount = ?, moneypay = ? WHERE tradeno = ?"_s.arg(t.header),
                     {qint64(s.tdis.unitsAt(headDec)), qint64(paid.unitsAt(headDec)), no}))
            return false;
    }
    notice(t.headerDone);
    return true;
}

bool returnsPass(engine::Database &db, const Tables &t, const QString &from, const QString &to)
{
    if (!db.exec(u"UPDATE %1 SET paymark = 1 WHERE tradeno BETWEEN ? AND ?"_s.arg(t.returns), {from, to}))
        return false;
    std::vector<QString> offset;
    {
        engine::Statement st = db.prepare(u"SELECT tradeno FROM %1 WHERE tradeno BETWEEN ? AND ? AND cashmark <> 0 "
                                          "ORDER BY tradeno"_s.arg(t.offsets));
        if (!st)
            return false;
        st.bindAll({from, to});
        while (st.step())
            offset.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))));
        if (!st.ok())
            return false;
    }
    for (const QString &no : offset) {
        notice(t.returnNotice + no.trimmed());
        if (!db.exec(u"UPDATE %1 SET paymark = 2 WHERE tradeno = ?"_s.arg(t.returns), {no}))
            return false;
    }
    notice(t.returnDone);
    return true;
}

} // namespace

bool runSettlementCheck(engine::Database &db, SettlementSide side, const SettlementRanges &ranges)
{
    const Tables t = tablesFor(side);
    bool documents = false, returns = false;
    {
        engine::Transaction tx(db);
        if (tx.ok()) {
            documents = documentsPass(db, t, bound(ranges.documentsFrom), bound(ranges.documentsTo));
            returns = documents && returnsPass(db, t, bound(ranges.returnsFrom), bound(ranges.returnsTo));
            if (documents && returns && !tx.commit())
                returns = false;
        }
    }
    if (!documents || !returns) {
        runtime::msgbox(u"S存檔不成功!請重存!("_s + (documents ? u'1' : u'0') + (returns ? u'1' : u'0') + u')');
        return false;
    }
    runtime::msgbox(u"S存檔完畢!"_s);
    return true;
}

} // namespace maintenance
