#include "consignment/goodsmovement.h"

#include "consignment/consignmentreports.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/value.h"
#include "runtime/settings.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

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

// A text column as stored (right-trimmed UTF-8).
QString storedText(sqlite3_stmt *st, int col)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
    return engine::big5::rtrim(QString::fromUtf8(p, sqlite3_column_bytes(st, col)));
}

// One kind of movement: where it is read and how its quantity is signed.
struct Source
{
    QChar kind;
    QString table, dateField, numberField, ctmField, label;
    enum Sign { Plus, Minus, Accessory, Count, Dispatch } sign;
};

// The signed quantity of a line (positive raises the counter stock) as an SQL expression in units of
// `*decimals`: the stored numbers are integers at their fields' decimals, so their sum in SQL is exact.
QString signedUnits(const engine::TableDef &t, const Source &src, int *decimals)
{
    const auto places = [&](const QString &f) { return t.field(f) ? t.field(f)->decimals : 0; };
    // A field's units at `d` decimals (d at least the field's own).
    const auto at = [&](const QString &f, int d) {
        QString e = u"l."_s + q(f);
        for (int i = places(f); i < d; ++i)
            e += u" * 10"_s;
        return e;
    };
    switch (src.sign) {
    case Source::Plus:
        *decimals = places(u"tradeqty"_s);
        return at(u"tradeqty"_s, *decimals);
    case Source::Minus:
        *decimals = places(u"tradeqty"_s);
        return u"-"_s + at(u"tradeqty"_s, *decimals);
    case Source::Accessory:
        // "+" goes back off the counter.
        *decimals = places(u"tradeqty"_s);
        return u"CASE WHEN l.ttype = '+' THEN -l.tradeqty ELSE l.tradeqty END"_s;
    case Source::Count:
        // The book stock less the counted one.
        *decimals = std::max(places(u"qtya"_s), places(u"qtyb"_s));
        return u"(%1 - %2)"_s.arg(at(u"qtyb"_s, *decimals), at(u"qtya"_s, *decimals));
    case Source::Dispatch:
        *decimals = places(u"dtqty"_s);
        return at(u"dtqty"_s, *decimals);
    }
    return {};
}

// The ranges every selection of a kind shares, with their values.
QString rangeCondition(const Source &src)
{
    return u"l.goodno BETWEEN ? AND ? AND l.%1 BETWEEN ? AND ?"_s.arg(q(src.ctmField));
}

QVariantList rangeParams(const MovementBounds &b)
{
    return {engine::big5::rtrim(b.goodsFrom), engine::big5::rtrim(b.goodsTo), engine::big5::rtrim(b.ctmFrom),
            engine::big5::rtrim(b.ctmTo)};
}

// The fields of a placement line that the line listing shows as the source line holds them: those the source
// shares with it, but for the ones every movement sets itself.
std::vector<std::pair<int, const engine::FieldDef *>> sharedFields(engine::Database &db, const engine::TableDef &t)
{
    std::vector<std::pair<int, const engine::FieldDef *>> out;
    const engine::TableDef *placement = db.table(u"CABITEM"_s);
    if (!placement)
        return out;
    static const QStringList own{u"goodno"_s, u"ctmno"_s, u"tradeqty"_s, u"tradedate"_s, u"tradeno"_s};
    for (const engine::FieldDef &f : t.fields)
        if (const int c = placement->fieldIndex(f.name); c >= 0 && !own.contains(f.name, Qt::CaseInsensitive))
            out.emplace_back(c, &f);
    return out;
}

// Reads the period's lines of one source within the ranges: only what the listings use, the line listing's
// shared fields too (`withFields`), in file order.
void gatherPeriod(engine::Database &db, const Source &src, const MovementBounds &b, bool withFields,
                  std::vector<Movement> &out)
{
    const engine::TableDef *t = db.table(src.table);
    if (!t)
        return;
    int decimals = 0;
    QStringList cols{u"l.goodno"_s, u"l."_s + q(src.ctmField), u"l."_s + q(src.dateField),
                     src.numberField.isEmpty() ? u"''"_s : u"l."_s + q(src.numberField),
                     signedUnits(*t, src, &decimals)};
    const bool dispatch = src.sign == Source::Dispatch;
    if (dispatch)
        cols << u"l.ictmno"_s << u"l.upbqty"_s << u"l.dtqty"_s << u"l.rem"_s;
    const auto shared = withFields ? sharedFields(db, *t) : decltype(sharedFields(db, *t)){};
    for (const auto &[c, f] : shared)
        cols << u"l."_s + q(f->name);
    const QString sql = u"SELECT %1 FROM %2 l WHERE %3 AND l.%4 BETWEEN ? AND ? ORDER BY l.recno"_s.arg(
        cols.join(u','), tableRef(db, src.table), rangeCondition(src), q(src.dateField));
    engine::Statement st = db.prepare(sql);
    if (!st)
        return;
    st.bindAll(rangeParams(b) << dateText(b.dateFrom) << dateText(b.dateTo));
    const engine::FieldDef date{u"date"_s, engine::FieldType::Date, 0, 0};
    const int first = dispatch ? 9 : 5;
    while (st.step()) {
        sqlite3_stmt *s = st.get();
        Movement m;
        m.kind = src.kind;
        m.goodno = storedText(s, 0);
        m.ctmno = storedText(s, 1);
        m.date = engine::readColumn(s, 2, date).toDate();
        m.tradeno = storedText(s, 3);
        m.qty = engine::Decimal(sqlite3_column_int64(s, 4), decimals);
        m.label = src.label;
        if (dispatch) {
            m.ctmno2 = storedText(s, 5);
            const engine::FieldDef &dtqty = *t->field(u"dtqty"_s);
            m.mark = detail::number(engine::readColumn(s, 6, *t->field(u"upbqty"_s))) >=
                             detail::number(engine::readColumn(s, 7, dtqty))
                         ? u"V"_s
                         : QString();
            m.rem = storedText(s, 8);
        }
        m.fields.reserve(shared.size());
        for (size_t i = 0; i < shared.size(); ++i)
            m.fields.emplace_back(shared[i].first, engine::readColumn(s, first + int(i), *shared[i].second));
        out.push_back(std::move(m));
    }
}

// Adds up, per goods and customer, one source's lines dated on or before `dayBefore` into `forward` (a sum per
// goods and customer, in the order each first comes, `at` finding it).
void gatherForward(engine::Database &db, const Source &src, const MovementBounds &b, const QString &dayBefore,
                   std::vector<Movement> &forward, QHash<QString, size_t> &at)
{
    const engine::TableDef *t = db.table(src.table);
    if (!t)
        return;
    int decimals = 0;
    const QString units = signedUnits(*t, src, &decimals);
    const QString ctm = u"l."_s + q(src.ctmField);
    // Grouped as the codes are stored (byte for byte), as the listing keeps them apart.
    const QString sql =
        u"SELECT l.goodno, %1, SUM(%2) FROM %3 l WHERE %4 AND l.%5 <= ? GROUP BY l.goodno COLLATE BINARY, %1 "
        u"COLLATE BINARY"_s.arg(ctm, units, tableRef(db, src.table), rangeCondition(src), q(src.dateField));
    engine::Statement st = db.prepare(sql);
    if (!st)
        return;
    st.bindAll(rangeParams(b) << dayBefore);
    while (st.step()) {
        const QString goodno = storedText(st.get(), 0), ctmno = storedText(st.get(), 1);
        const QString key = goodno + u'\x1f' + ctmno;
        auto it = at.constFind(key);
        if (it == at.constEnd()) {
            Movement f;
            f.kind = u'0';
            f.goodno = goodno;
            f.ctmno = ctmno;
            f.label = u"上期庫存"_s;
            it = at.insert(key, forward.size());
            forward.push_back(std::move(f));
        }
        forward[*it].qty += engine::Decimal(sqlite3_column_int64(st.get(), 2), decimals);
    }
}

// The names of the codes the movements name, each code's first master row read once.
void putNames(engine::Database &db, std::vector<Movement> &moves)
{
    const auto namesOf = [&](const QString &table, const QString &key, const QString &name, const QStringList &codes) {
        std::vector<QStringList> keys;
        for (const QString &c : codes)
            keys.push_back({c});
        QHash<QString, QString> out;
        if (const auto rows = detail::firstRowsOfKeys(db, table, {key}, keys, {name}, nullptr))
            for (size_t i = 0; i < rows->size(); ++i)
                if (!rows->at(i).isEmpty())
                    out.insert(codes.at(qsizetype(i)), engine::big5::rtrim(rows->at(i).at(0).toString()));
        return out;
    };
    QStringList goods, customers;
    {
        QSet<QString> seenGoods, seenCustomers;
        const auto note = [](QSet<QString> &seen, QStringList &list, const QString &code) {
            if (!seen.contains(code)) {
                seen.insert(code);
                list << code;
            }
        };
        for (const Movement &m : moves) {
            note(seenGoods, goods, m.goodno);
            note(seenCustomers, customers, m.ctmno);
            if (m.kind == u'6')
                note(seenCustomers, customers, m.ctmno2);
        }
    }
    const QHash<QString, QString> goodNames = namesOf(u"GOODS"_s, u"goodno"_s, u"goodname"_s, goods);
    const QHash<QString, QString> ctmNames = namesOf(u"CTM"_s, u"ctmno"_s, u"ctmname"_s, customers);
    for (Movement &m : moves) {
        m.goodname = goodNames.value(m.goodno);
        m.ctmname = ctmNames.value(m.ctmno);
        if (m.kind == u'6')
            m.ctmname2 = ctmNames.value(m.ctmno2);
    }
}

QByteArray key(const QString &text, int width)
{
    return engine::big5::encode(engine::big5::pad(text, width));
}

// The movements in the order of their keys (each made once), equal keys in the order gathered.
std::vector<const Movement *> sortedBy(const std::vector<Movement> &moves, bool (*take)(const Movement &),
                                       QByteArray (*keyOf)(const Movement &))
{
    std::vector<std::pair<QByteArray, const Movement *>> keyed;
    keyed.reserve(moves.size());
    for (const Movement &m : moves)
        if (take(m))
            keyed.emplace_back(keyOf(m), &m);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<const Movement *> out;
    out.reserve(keyed.size());
    for (const auto &k : keyed)
        out.push_back(k.second);
    return out;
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
    // Every kind read from one snapshot of the file.
    const engine::ReadTransaction read(db);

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
    for (const Source &s : period)
        gatherPeriod(db, s, b, !columns, out);

    // Brought forward: what happened on or before the day before the period, summed per goods and customer; the
    // day before an empty date is empty, and only the empty date is on or before it.
    std::vector<Source> earlier{placement, back, sale};
    if (counts)
        earlier.push_back(count);
    earlier.push_back(accessory);
    const QString dayBefore = b.dateFrom.isValid() ? dateText(b.dateFrom.addDays(-1)) : QString();
    std::vector<Movement> forward;
    QHash<QString, size_t> forwardAt;
    for (const Source &s : earlier)
        gatherForward(db, s, b, dayBefore, forward, forwardAt);
    out.insert(out.end(), std::make_move_iterator(forward.begin()), std::make_move_iterator(forward.end()));
    putNames(db, out);
    return out;
}

documents::PrintRows movementLines(engine::Database &db, const std::vector<Movement> &movements)
{
    documents::PrintRows t;
    t.def = documents::printTableDef(db, u"CABITEM"_s,
                                     {{u"goodname"_s, engine::FieldType::Char, 60, 0},
                                      {u"ctmname"_s, engine::FieldType::Char, 50, 0},
                                      {u"gmark2"_s, engine::FieldType::Char, 20, 0}});
    const std::vector<const Movement *> rows = sortedBy(
        movements, [](const Movement &m) { return m.kind != u'6' && !m.qty.isZero(); },
        [](const Movement &m) {
            return key(m.goodno, 20) + key(m.ctmno, 10) + dateText(m.date).toLatin1() + key(m.tradeno, 10);
        });
    const int goodno = t.column(u"goodno"_s), ctmno = t.column(u"ctmno"_s), qty = t.column(u"tradeqty"_s),
              date = t.column(u"tradedate"_s), tradeno = t.column(u"tradeno"_s), goodname = t.column(u"goodname"_s),
              ctmname = t.column(u"ctmname"_s), label = t.column(u"gmark2"_s);
    const QVariantList empty = t.emptyRow();
    t.rows.reserve(rows.size());
    for (const Movement *m : rows) {
        QVariantList row = empty;
        // The fields the source shares with a placement line, then the movement's own.
        for (const auto &[c, v] : m->fields)
            row[c] = v;
        row[goodno] = m->goodno;
        row[ctmno] = m->ctmno;
        row[qty] = QVariant::fromValue(m->qty);
        row[date] = m->date;
        row[tradeno] = m->tradeno;
        row[goodname] = m->goodname;
        row[ctmname] = m->ctmname;
        row[label] = m->label;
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
    const std::vector<const Movement *> rows = sortedBy(
        movements, [](const Movement &) { return true; },
        [](const Movement &m) {
            return key(m.goodno, 20) + key(m.ctmno, 10) + dateText(m.date).toLatin1() + QString(m.kind).toLatin1();
        });

    // Each kind's column (a date and a quantity) and the first of the date columns that send it to a new row when
    // taken: its own and those after it (a dispatch: the count's and its own).
    const auto column = [](QChar kind) { return kind == u'6' ? 6 : kind.digitValue(); };
    const auto firstBlocking = [](QChar kind) { return kind == u'6' ? 4 : kind.digitValue(); };
    std::array<int, 7> dateAt{}, qtyAt{};
    for (int k : {1, 2, 3, 4, 6}) {
        dateAt[size_t(k)] = t.column(u"tdate%1"_s.arg(k));
        qtyAt[size_t(k)] = t.column(u"qty%1"_s.arg(k));
    }
    const int goodno = t.column(u"goodno"_s), ctmno = t.column(u"ctmno"_s), ctmname = t.column(u"ctmname"_s),
              forward = t.column(u"qty5"_s), ctmno2 = t.column(u"ctmno2"_s), ctmname2 = t.column(u"ctmname2"_s),
              mark = t.column(u"gmark"_s), rem = t.column(u"rem"_s), balanceAt = t.column(u"qty7"_s);
    const QVariantList empty = t.emptyRow();
    engine::Decimal balance;
    // What the last row holds: its goods and customer, a quantity brought forward other than 0, the dates taken.
    const Movement *last = nullptr;
    bool lastForward = false;
    std::array<bool, 7> taken{};
    for (const Movement *m : rows) {
        const bool group = !last || last->goodno != m->goodno || last->ctmno != m->ctmno;
        if (group)
            balance = engine::Decimal();
        if (m->kind != u'6')
            balance += m->qty;
        bool fresh = m->kind == u'0' || group || lastForward;
        for (int k = firstBlocking(m->kind); !fresh && k <= 6; ++k)
            fresh = taken[size_t(k)];
        if (fresh) {
            t.rows.push_back(empty);
            lastForward = false;
            taken.fill(false);
        }
        last = m;
        QVariantList &r = t.rows.back();
        r[goodno] = m->goodno;
        r[ctmno] = m->ctmno;
        r[ctmname] = m->ctmname;
        if (m->kind == u'0') {
            r[forward] = QVariant::fromValue(m->qty);
            lastForward = !m->qty.isZero();
        } else {
            const auto k = size_t(column(m->kind));
            r[dateAt[k]] = m->date;
            r[qtyAt[k]] = QVariant::fromValue(m->qty);
            taken[k] = m->date.isValid();
            if (m->kind == u'6') {
                r[ctmno2] = m->ctmno2;
                r[ctmname2] = m->ctmname2;
                r[mark] = m->mark;
                r[rem] = m->rem;
            }
        }
        r[balanceAt] = QVariant::fromValue(balance);
    }
    return t;
}

} // namespace consignment
