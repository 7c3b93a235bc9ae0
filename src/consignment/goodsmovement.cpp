#include "consignment/goodsmovement.h"

#include "consignment/consignmentreports.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/value.h"
#include "runtime/settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace consignment {

namespace {

QString q(const QString &name)
{
    return u'"' + name + u'"';
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString();
}

// One kind of movement: where it is read and how its quantity is signed.
struct Source
{
    QChar kind;
    QString table, dateField, numberField, ctmField, label;
    enum Sign { Plus, Minus, Accessory, Count, Dispatch } sign;
};

// Reads the lines of one source whose date passes `dateCondition` (bound to `dateParams`) within the ranges.
void gather(engine::Database &db, const Source &src, const QString &dateCondition, const QVariantList &dateParams,
            const MovementBounds &b, std::vector<Movement> &out)
{
    const engine::TableDef *t = db.table(src.table);
    if (!t)
        return;
    QStringList cols;
    for (const engine::FieldDef &f : t->fields)
        cols << u"l."_s + q(f.name);
    const QString first = u"LEFT JOIN %1 %2 ON %2.recno = (SELECT min(x.recno) FROM %1 x WHERE x.%3 = %4)"_s;
    QString sql =
        u"SELECT %1, g.goodname, c.ctmname, c2.ctmname FROM %2 l "_s.arg(cols.join(u','), tableRef(db, src.table)) +
        first.arg(tableRef(db, u"GOODS"_s), u"g"_s, u"goodno"_s, u"l.goodno"_s) + u' ' +
        first.arg(tableRef(db, u"CTM"_s), u"c"_s, u"ctmno"_s, u"l."_s + q(src.ctmField)) + u' ' +
        first.arg(tableRef(db, u"CTM"_s), u"c2"_s, u"ctmno"_s,
                  src.sign == Source::Dispatch ? u"l.ictmno"_s : u"NULL"_s) +
        u" WHERE l.goodno BETWEEN ? AND ? AND l.%1 BETWEEN ? AND ? AND "_s.arg(q(src.ctmField)) +
        dateCondition.arg(u"l."_s + q(src.dateField)) + u" ORDER BY l.recno"_s;
    engine::Statement st = db.prepare(sql);
    if (!st)
        return;
    QVariantList params{engine::big5::rtrim(b.goodsFrom), engine::big5::rtrim(b.goodsTo),
                        engine::big5::rtrim(b.ctmFrom), engine::big5::rtrim(b.ctmTo)};
    params << dateParams;
    st.bindAll(params);
    const engine::FieldDef nameField{u"name"_s, engine::FieldType::Char, 60, 0};
    const int n = int(t->fields.size());
    while (st.step()) {
        Movement m;
        for (int i = 0; i < n; ++i)
            m.fields[t->fields[size_t(i)].name] = engine::readColumn(st.get(), i, t->fields[size_t(i)]);
        const auto text = [&](const QString &f) { return engine::big5::rtrim(m.fields.value(f).toString()); };
        const auto num = [&](const QString &f) { return detail::number(m.fields.value(f)); };
        const auto name = [&](int col) {
            return sqlite3_column_type(st.get(), col) == SQLITE_NULL
                       ? QString()
                       : engine::big5::rtrim(engine::readColumn(st.get(), col, nameField).toString());
        };
        m.kind = src.kind;
        m.goodno = text(u"goodno"_s);
        m.ctmno = text(src.ctmField);
        m.goodname = name(n);
        m.ctmname = name(n + 1);
        m.tradeno = text(src.numberField);
        m.label = src.label;
        m.date = m.fields.value(src.dateField).toDate();
        switch (src.sign) {
        case Source::Plus:
            m.qty = num(u"tradeqty"_s);
            break;
        case Source::Minus:
            m.qty = -num(u"tradeqty"_s);
            break;
        case Source::Accessory:
            m.qty = text(u"ttype"_s) == u"+"_s ? -num(u"tradeqty"_s) : num(u"tradeqty"_s);
            break;
        case Source::Count:
            m.qty = -(num(u"qtya"_s) - num(u"qtyb"_s));
            break;
        case Source::Dispatch:
            m.qty = num(u"dtqty"_s);
            m.ctmno2 = text(u"ictmno"_s);
            m.ctmname2 = name(n + 2);
            m.mark = num(u"upbqty"_s) >= num(u"dtqty"_s) ? u"V"_s : QString();
            m.rem = text(u"rem"_s);
            break;
        }
        out.push_back(std::move(m));
    }
}

QByteArray key(const QString &text, int width)
{
    return engine::big5::encode(engine::big5::pad(text, width));
}

} // namespace

std::vector<Movement> gatherMovements(engine::Database &db, const MovementBounds &b, bool columns)
{
    const Source placement{u'1', u"CABITEM"_s, u"datadate"_s, u"cabino"_s, u"ctmno"_s, u"寄售上櫃"_s, Source::Plus};
    const Source accessory{u'1',       u"CABITEMBL"_s,    u"datadate"_s,    QString(),
                           u"ctmno"_s, u"寄售上櫃配件"_s, Source::Accessory};
    const Source back{u'2', u"UPITEM"_s, u"tradedate"_s, u"upno"_s, u"ctmno"_s, u"寄售退回"_s, Source::Minus};
    const Source sale{u'3', u"UPOITEM"_s, u"tradedate"_s, u"upno"_s, u"ctmno"_s, u"寄售銷貨"_s, Source::Minus};
    const Source count{u'4', u"CGKITEM"_s, u"datadate"_s, u"ctmgkno"_s, u"ctmno"_s, u"寄售盤點"_s, Source::Count};
    const Source dispatch{u'6', u"CS_DSITEM"_s, u"datadate"_s, QString(), u"octmno"_s, u"配貨"_s, Source::Dispatch};
    const bool counts = runtime::getNmark(u'5', 151, 1) == u"1"_s;

    // The period, in the order each listing appends its kinds.
    std::vector<Movement> out;
    std::vector<Source> period =
        columns ? std::vector<Source>{placement, back, sale} : std::vector<Source>{placement, back, sale, accessory};
    if (counts)
        period.push_back(count);
    if (columns) {
        period.push_back(accessory);
        period.push_back(dispatch);
    }
    const QString between = u"%1 BETWEEN ? AND ?"_s;
    for (const Source &s : period)
        gather(db, s, between, {dateText(b.dateFrom), dateText(b.dateTo)}, b, out);

    // Brought forward: what happened on or before the day before the period, summed per goods and customer; the
    // day before an empty date is empty, and only the empty date is on or before it.
    std::vector<Movement> before;
    std::vector<Source> earlier{placement, back, sale};
    if (counts)
        earlier.push_back(count);
    earlier.push_back(accessory);
    const QString dayBefore = b.dateFrom.isValid() ? dateText(b.dateFrom.addDays(-1)) : QString();
    for (const Source &s : earlier)
        gather(db, s, u"%1 <= ?"_s, {dayBefore}, b, before);
    std::map<std::pair<QByteArray, QByteArray>, size_t> sums;
    std::vector<Movement> forward;
    for (Movement &m : before) {
        const auto k = std::pair{key(m.goodno, 20), key(m.ctmno, 10)};
        auto it = sums.find(k);
        if (it == sums.end()) {
            Movement f;
            f.kind = u'0';
            f.goodno = m.goodno;
            f.ctmno = m.ctmno;
            f.goodname = m.goodname;
            f.ctmname = m.ctmname;
            f.label = u"上期庫存"_s;
            sums.emplace(k, forward.size());
            forward.push_back(std::move(f));
            it = sums.find(k);
        }
        forward[it->second].qty += m.qty;
    }
    out.insert(out.end(), forward.begin(), forward.end());
    return out;
}

documents::PrintRows movementLines(engine::Database &db, const std::vector<Movement> &movements)
{
    documents::PrintRows t;
    t.def = documents::printTableDef(db, u"CABITEM"_s,
                                     {{u"goodname"_s, engine::FieldType::Char, 60, 0},
                                      {u"ctmname"_s, engine::FieldType::Char, 50, 0},
                                      {u"gmark2"_s, engine::FieldType::Char, 20, 0}});
    std::vector<const Movement *> rows;
    for (const Movement &m : movements)
        if (m.kind != u'6' && !m.qty.isZero())
            rows.push_back(&m);
    const auto sortKey = [](const Movement *m) {
        return key(m->goodno, 20) + key(m->ctmno, 10) + dateText(m->date).toLatin1() + key(m->tradeno, 10);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Movement *a, const Movement *b) { return sortKey(a) < sortKey(b); });
    for (const Movement *m : rows) {
        QVariantList row = t.emptyRow();
        // The fields the source shares with a placement line, then the movement's own.
        for (auto it = m->fields.begin(); it != m->fields.end(); ++it)
            if (const int c = t.column(it.key()); c >= 0)
                row[c] = it.value();
        const auto put = [&](const QString &f, const QVariant &v) { row[t.column(f)] = v; };
        put(u"goodno"_s, m->goodno);
        put(u"ctmno"_s, m->ctmno);
        put(u"tradeqty"_s, QVariant::fromValue(m->qty));
        put(u"tradedate"_s, m->date);
        put(u"tradeno"_s, m->tradeno);
        put(u"goodname"_s, m->goodname);
        put(u"ctmname"_s, m->ctmname);
        put(u"gmark2"_s, m->label);
        t.rows.push_back(std::move(row));
    }
    return t;
}

documents::PrintRows movementColumns(const std::vector<Movement> &movements)
{
    documents::PrintRows t;
    const auto c = [](const char16_t *n, int w) {
        return engine::FieldDef{QString::fromUtf16(n), engine::FieldType::Char, w, 0};
    };
    const auto d = [](const char16_t *n) {
        return engine::FieldDef{QString::fromUtf16(n), engine::FieldType::Date, 0, 0};
    };
    const auto n = [](const char16_t *n) {
        return engine::FieldDef{QString::fromUtf16(n), engine::FieldType::Numeric, 14, 4};
    };
    t.def.fields = {c(u"goodno", 20), c(u"ctmno", 10), c(u"ctmname", 50), d(u"tdate1"),       n(u"qty1"),
                    d(u"tdate2"),     n(u"qty2"),      d(u"tdate3"),      n(u"qty3"),         d(u"tdate4"),
                    n(u"qty4"),       n(u"qty5"),      c(u"ctmno2", 10),  c(u"ctmname2", 50), d(u"tdate6"),
                    n(u"qty6"),       c(u"gmark", 1),  n(u"qty7"),        c(u"rem", 60)};
    std::vector<const Movement *> rows;
    for (const Movement &m : movements)
        rows.push_back(&m);
    const auto sortKey = [](const Movement *m) {
        return key(m->goodno, 20) + key(m->ctmno, 10) + dateText(m->date).toLatin1() + QString(m->kind).toLatin1();
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Movement *a, const Movement *b) { return sortKey(a) < sortKey(b); });

    // The columns each kind writes and the date columns that send it to a new row.
    const std::map<QChar, std::pair<int, QList<int>>> columns{{u'1', {1, {1, 2, 3, 4, 6}}},
                                                              {u'2', {2, {2, 3, 4, 6}}},
                                                              {u'3', {3, {3, 4, 6}}},
                                                              {u'4', {4, {4, 6}}},
                                                              {u'6', {6, {4, 6}}}};
    engine::Decimal balance;
    QString group;
    for (const Movement *m : rows) {
        const QString thisGroup = m->goodno + u'\x1f' + m->ctmno;
        if (thisGroup != group) {
            group = thisGroup;
            balance = engine::Decimal();
        }
        if (m->kind != u'6')
            balance += m->qty;
        const auto at = [&t](size_t r, const QString &f) { return t.at(r, f); };
        bool fresh = m->kind == u'0' || t.rows.empty();
        if (!fresh) {
            const size_t last = t.rows.size() - 1;
            fresh = engine::big5::rtrim(at(last, u"goodno"_s).toString()) != m->goodno ||
                    engine::big5::rtrim(at(last, u"ctmno"_s).toString()) != m->ctmno ||
                    !detail::number(at(last, u"qty5"_s)).isZero();
            for (int blocking : columns.at(m->kind).second)
                if (at(last, u"tdate%1"_s.arg(blocking)).toDate().isValid())
                    fresh = true;
        }
        if (fresh)
            t.rows.push_back(t.emptyRow());
        const size_t r = t.rows.size() - 1;
        t.set(r, u"goodno"_s, m->goodno);
        t.set(r, u"ctmno"_s, m->ctmno);
        t.set(r, u"ctmname"_s, m->ctmname);
        if (m->kind == u'0') {
            t.set(r, u"qty5"_s, QVariant::fromValue(m->qty));
        } else {
            const int col = columns.at(m->kind).first;
            t.set(r, u"tdate%1"_s.arg(col), m->date);
            t.set(r, u"qty%1"_s.arg(col), QVariant::fromValue(m->qty));
            if (m->kind == u'6') {
                t.set(r, u"ctmno2"_s, m->ctmno2);
                t.set(r, u"ctmname2"_s, m->ctmname2);
                t.set(r, u"gmark"_s, m->mark);
                t.set(r, u"rem"_s, m->rem);
            }
        }
        t.set(r, u"qty7"_s, QVariant::fromValue(balance));
    }
    return t;
}

} // namespace consignment
