#include "database/rules/tablerows.h"

#include "engine/big5.h"
#include "engine/value.h"

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <optional>

using namespace Qt::StringLiterals;

namespace database::rules::detail {

QString jsonTextArray(const QStringList &texts)
{
    qsizetype size = 2;
    for (const QString &t : texts)
        size += t.size() + 3;
    QString out;
    out.reserve(size);
    out += u'[';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i)
            out += u',';
        out += u'"';
        const QString &text = texts.at(i);
        // A code without a character to escape, as nearly every one is, goes in whole.
        if (std::none_of(text.cbegin(), text.cend(),
                         [](QChar c) { return c == u'"' || c == u'\\' || c.unicode() < 0x20; })) {
            out += text;
            out += u'"';
            continue;
        }
        for (const QChar c : text) {
            if (c == u'"' || c == u'\\') {
                out += u'\\';
                out += c;
            } else if (c.unicode() < 0x20) {
                out += u"\\u00"_s;
                out += QChar(u"0123456789abcdef"[c.unicode() >> 4]);
                out += QChar(u"0123456789abcdef"[c.unicode() & 0xf]);
            } else {
                out += c;
            }
        }
        out += u'"';
    }
    out += u']';
    return out;
}

namespace {

// Fewer distinct keys than this are found by a seek each; more are walked (walkKeys).
constexpr size_t kWalkedKeys = 32;
// Rows the walk passes over without meeting a key before it seeks the next key instead: a run of the index the keys
// skip costs one seek, never a row each.
constexpr int kPassedRows = 8;

// The keys of one run (the same leading values) sorted and grouped as the index orders and compares them (the field's
// collation, which is the Big5 order on every C field): each distinct key's UTF-8 bytes, kept one after the other in
// `bytes`, and the places it has among the caller's keys, a run of `places`.
struct WalkedKeys
{
    struct Key
    {
        qsizetype at = 0; // in bytes
        int size = 0;
        size_t first = 0, count = 0; // in places
    };
    QByteArray bytes;
    std::vector<Key> keys;
    std::vector<size_t> places;

    const char *data(const Key &k) const { return bytes.constData() + k.at; }
};

// Appends `text` without its trailing blanks to `out` as UTF-8: the bytes QString::toUtf8 gives, a text of ASCII alone
// (as the codes mostly are) copied without the encoder.
void appendUtf8(QByteArray &out, QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    text = text.first(n);
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            out += text.toUtf8();
            return;
        }
    const qsizetype at = out.size();
    out.resize(at + n);
    char *to = out.data() + at;
    for (qsizetype i = 0; i < n; ++i)
        to[i] = char(text[i].unicode());
}

// The keys of firstRowsOfKeys: each key's value of a key field, none for a field past those it gives.
struct KeyValues
{
    const std::vector<QStringList> *lists = nullptr;
    const QStringList *single = nullptr; // keys of one value each

    size_t size() const { return lists ? lists->size() : size_t(single->size()); }
    bool empty() const { return size() == 0; }
    QStringView at(size_t i, qsizetype f) const
    {
        if (!lists)
            return f == 0 ? QStringView(single->at(qsizetype(i))) : QStringView();
        const QStringList &key = (*lists)[i];
        return f < key.size() ? QStringView(key.at(f)) : QStringView();
    }
};

WalkedKeys sortedKeys(const KeyValues &keys, const std::vector<size_t> &members, qsizetype last)
{
    struct Each
    {
        qsizetype at;
        int size;
        size_t place;
    };
    WalkedKeys out;
    std::vector<Each> each;
    each.reserve(members.size());
    for (const size_t i : members) {
        const qsizetype at = out.bytes.size();
        appendUtf8(out.bytes, keys.at(i, last));
        each.push_back({at, int(out.bytes.size() - at), i});
    }
    const char *bytes = out.bytes.constData();
    const auto order = [bytes](const Each &a, const Each &b) {
        return engine::big5::compareUtf8(bytes + a.at, a.size, bytes + b.at, b.size);
    };
    // Keys given in the index's order already (the distinct codes of a file written in code order) are not sorted
    // again; the sort is stable, so equal keys keep the order they were given in either way. Keys in order keep what
    // the check found, each key equal to the one before or not, for the grouping.
    std::vector<bool> sameAsBefore(each.size());
    for (size_t i = 1; i < each.size(); ++i) {
        const int c = order(each[i - 1], each[i]);
        if (c > 0) {
            std::stable_sort(each.begin(), each.end(), [&](const Each &a, const Each &b) { return order(a, b) < 0; });
            for (size_t j = 1; j < each.size(); ++j)
                sameAsBefore[j] = order(each[j - 1], each[j]) == 0;
            break;
        }
        sameAsBefore[i] = c == 0;
    }
    out.places.reserve(each.size());
    for (size_t i = 0; i < each.size(); ++i) {
        const Each &e = each[i];
        if (i == 0 || !sameAsBefore[i])
            out.keys.push_back({e.at, e.size, out.places.size(), 0});
        out.places.push_back(e.place);
        ++out.keys.back().count;
    }
    return out;
}

// Whether `sql` (a walk: the leading key fields equal, the last one from a value on, ordered by it and recno) reads an
// index that holds the leading fields and then the last one, in its own order: without one the walk would read past
// rows it never sees (another customer's) or sort the table first, and the keys are sought one by one instead.
bool walksAnIndex(engine::Database &db, const QString &sql, const QString &constraint)
{
    engine::Statement plan = db.prepare(u"EXPLAIN QUERY PLAN "_s + sql, nullptr);
    if (!plan)
        return false;
    bool indexed = false;
    while (plan.step()) {
        const QString detail = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan.get(), 3)));
        if (detail.contains(u"TEMP B-TREE"_s))
            return false;
        indexed = indexed || (detail.contains(u"INDEX"_s) && detail.contains(constraint));
    }
    return plan.ok() && indexed;
}

// Walks the rows of the run (its leading values bound at 2 …) from its first key on in the index's order, taking for
// each key the first row (by recno) whose last key field compares equal to it, as the seek of that key finds it; the
// statement is sought again at the next key whenever kPassedRows rows pass without one. Column 0 of `walk` is the last
// key field, the fields read follow.
bool walkKeys(engine::Statement &walk, const WalkedKeys &walked, const std::vector<const engine::FieldDef *> &defs,
              std::vector<QVariantList> &rows, QString *error)
{
    const std::vector<WalkedKeys::Key> &sorted = walked.keys;
    size_t next = 0;
    int passed = 0;
    bool seek = true;
    while (next < sorted.size()) {
        if (seek) {
            sqlite3_reset(walk.get());
            sqlite3_bind_text(walk.get(), 1, walked.data(sorted[next]), sorted[next].size, SQLITE_STATIC);
            seek = false;
            passed = 0;
        }
        if (!walk.step())
            break; // no row from here on: the keys left have none
        const char *stored = reinterpret_cast<const char *>(sqlite3_column_text(walk.get(), 0));
        const int storedBytes = sqlite3_column_bytes(walk.get(), 0);
        int c = 0;
        while (next < sorted.size() &&
               (c = engine::big5::compareUtf8(stored, storedBytes, walked.data(sorted[next]), sorted[next].size)) > 0)
            ++next; // a key past which the rows have gone: it has none
        if (next == sorted.size())
            break;
        if (c < 0) {
            seek = ++passed >= kPassedRows;
            continue;
        }
        QVariantList row;
        row.reserve(int(defs.size()));
        for (int i = 0; i < int(defs.size()); ++i)
            row << engine::readColumn(walk.get(), i + 1, *defs[size_t(i)]);
        for (size_t m = sorted[next].first; m < sorted[next].first + sorted[next].count; ++m)
            rows.at(walked.places[m]) = row;
        ++next;
        passed = 0;
    }
    sqlite3_reset(walk.get());
    return walk.ok() || fail(error, walk.error());
}

} // namespace

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

const engine::FieldDef *fieldOf(engine::Database &db, const QString &table, const QString &field, QString *error)
{
    const engine::TableDef *t = db.table(table);
    const engine::FieldDef *f = t ? t->field(field) : nullptr;
    if (!f)
        fail(error, u"unknown field %1.%2"_s.arg(table, field));
    return f;
}

bool requireTransaction(engine::Database &db, QString *error)
{
    if (db.inTransaction())
        return true;
    return fail(error, u"stock, credit and settlement changes need the save's transaction"_s);
}

std::optional<std::vector<QVariantList>> selectRows(engine::Database &db, const QString &table,
                                                    const QStringList &fields, const QString &whereOrder,
                                                    const QVariantList &params, QString *error)
{
    std::vector<const engine::FieldDef *> defs;
    // The hidden row identity can be selected like a field.
    static const engine::FieldDef recnoField{u"recno"_s, engine::FieldType::Integer, 4, 0};
    for (const QString &name : fields) {
        const engine::FieldDef *f = name == u"recno"_s ? &recnoField : fieldOf(db, table, name, error);
        if (!f)
            return std::nullopt;
        defs.push_back(f);
    }
    const QString sql = u"SELECT %1 FROM %2 %3"_s.arg(fields.join(u", "_s), table, whereOrder);
    engine::Statement st = db.prepare(sql, error);
    if (!st)
        return std::nullopt;
    st.bindAll(params);
    std::vector<QVariantList> rows;
    while (st.step()) {
        QVariantList row;
        row.reserve(int(defs.size()));
        for (int i = 0; i < int(defs.size()); ++i)
            row << engine::readColumn(st.get(), i, *defs[size_t(i)]);
        rows.push_back(std::move(row));
    }
    if (!st.ok()) {
        fail(error, st.error());
        return std::nullopt;
    }
    return rows;
}

std::optional<QHash<QString, QVariantList>> firstRowOfEach(engine::Database &db, const QString &table,
                                                           const QString &key, const QStringList &fields,
                                                           QString *error)
{
    const auto rows = selectRows(db, table, QStringList{key} + fields, u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return std::nullopt;
    QHash<QString, QVariantList> out;
    for (const QVariantList &r : *rows) {
        const QString value = trimmed(r.at(0));
        if (!out.contains(value))
            out.insert(value, r.mid(1));
    }
    return out;
}

namespace {

std::optional<std::vector<QVariantList>> rowsOfKeys(engine::Database &db, const QString &table,
                                                    const QStringList &keyFields, const KeyValues &keys,
                                                    const QStringList &fields, QString *error, KeyMatch match,
                                                    const QString &orderBy)
{
    std::vector<const engine::FieldDef *> defs;
    QStringList selected;
    for (const QString &name : fields) {
        const engine::FieldDef *f = fieldOf(db, table, name, error);
        if (!f)
            return std::nullopt;
        defs.push_back(f);
        selected << u"t."_s + f->name;
    }
    // A key of one value travels in one JSON array with the others. A key of several is bound as its leading values
    // and its last one in that array: the keys of one leading value (a warehouse, a customer) are read together.
    const bool flat = match == KeyMatch::Any || keyFields.size() == 1;
    const qsizetype leading = flat ? 0 : keyFields.size() - 1;
    QStringList terms;
    for (qsizetype i = 0; i < keyFields.size(); ++i) {
        const engine::FieldDef *f = fieldOf(db, table, keyFields.at(i), error);
        if (!f)
            return std::nullopt;
        terms << (i < leading ? u"%1 = ?%2"_s.arg(f->name).arg(i + 2) : u"%1 = k.value"_s.arg(f->name));
    }
    // Each key finds its row by the key fields' index: one field is read there, several by the row's recno (the
    // keys' order drives the join: CROSS JOIN keeps them outermost, so each key costs one look-up). A key of no row
    // gives no row (a join) or NULL (the fields are never NULL).
    const QString first = u"SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1"_s.arg(
        fields.size() == 1 ? defs.front()->name : u"recno"_s, table,
        terms.join(match == KeyMatch::All ? u" AND "_s : u" OR "_s), orderBy);
    const QString sql = fields.size() == 1
                            ? u"SELECT k.key, (%1) FROM json_each(?1) k"_s.arg(first)
                            : u"SELECT k.key, %1 FROM json_each(?1) k CROSS JOIN %2 t ON t.recno = (%3)"_s.arg(
                                  selected.join(u", "_s), table, first);
    // The keys by their leading values, in the order each first comes.
    std::vector<std::pair<QStringList, std::vector<size_t>>> runs;
    QHash<QStringList, size_t> runOf;
    if (leading == 0 && !keys.empty()) { // one run of every key
        runs.push_back({{}, std::vector<size_t>(keys.size())});
        std::iota(runs.front().second.begin(), runs.front().second.end(), size_t(0));
    }
    for (size_t i = 0; leading > 0 && i < keys.size(); ++i) {
        QStringList lead;
        for (qsizetype f = 0; f < leading; ++f)
            lead << engine::big5::rtrim(keys.at(i, f));
        auto at = runOf.constFind(lead);
        if (at == runOf.constEnd()) {
            at = runOf.insert(lead, runs.size());
            runs.push_back({lead, {}});
        }
        runs[*at].second.push_back(i);
    }
    // Many keys of one run are walked in the order of the index instead (walkKeys): one step a row where the keys lie
    // close together, as the collector's file of a counter or a warehouse has them, instead of a seek from the
    // index's root each.
    const engine::FieldDef *lastField =
        keyFields.isEmpty() ? nullptr : fieldOf(db, table, keyFields.constLast(), nullptr);
    std::optional<QString> walkSql;
    const auto walkable = [&](size_t distinct) {
        if (match != KeyMatch::All || orderBy != u"recno"_s || !lastField ||
            lastField->type != engine::FieldType::Char || distinct < kWalkedKeys)
            return false;
        if (!walkSql) {
            QStringList where, plan;
            for (qsizetype i = 0; i < leading; ++i) {
                const QString name = fieldOf(db, table, keyFields.at(i), nullptr)->name;
                where << u"t.%1 = ?%2"_s.arg(name).arg(i + 2);
                plan << name + u"=?"_s;
            }
            where << u"t.%1 >= ?1"_s.arg(lastField->name);
            plan << lastField->name + u">?"_s;
            const QString sql = u"SELECT t.%1, %2 FROM %3 t WHERE %4 ORDER BY t.%1, t.recno"_s.arg(
                lastField->name, selected.join(u", "_s), table, where.join(u" AND "_s));
            walkSql = walksAnIndex(db, sql, u'(' + plan.join(u" AND "_s) + u')') ? sql : QString();
        }
        return !walkSql->isEmpty();
    };
    std::vector<QVariantList> rows(keys.size());
    for (const auto &[lead, members] : runs) {
        if (members.size() >= kWalkedKeys) {
            const WalkedKeys sorted = sortedKeys(keys, members, leading);
            if (walkable(sorted.keys.size())) {
                engine::Statement walk = db.prepare(*walkSql, error);
                if (!walk)
                    return std::nullopt;
                for (qsizetype f = 0; f < leading; ++f)
                    walk.bind(int(f) + 2, lead.at(f));
                if (!walkKeys(walk, sorted, defs, rows, error))
                    return std::nullopt;
                continue;
            }
        }
        QStringList list;
        list.reserve(qsizetype(members.size()));
        for (const size_t i : members)
            list << engine::big5::rtrim(keys.at(i, leading));
        engine::Statement st = db.prepare(sql, error);
        if (!st)
            return std::nullopt;
        st.bind(1, jsonTextArray(list));
        for (qsizetype f = 0; f < leading; ++f)
            st.bind(int(f) + 2, lead.at(f));
        while (st.step()) {
            if (sqlite3_column_type(st.get(), 1) == SQLITE_NULL)
                continue;
            QVariantList &row = rows.at(members.at(size_t(sqlite3_column_int64(st.get(), 0))));
            row.reserve(int(defs.size()));
            for (int i = 0; i < int(defs.size()); ++i)
                row << engine::readColumn(st.get(), i + 1, *defs[size_t(i)]);
        }
        if (!st.ok()) {
            fail(error, st.error());
            return std::nullopt;
        }
    }
    return rows;
}

} // namespace

std::optional<std::vector<QVariantList>> firstRowsOfKeys(engine::Database &db, const QString &table,
                                                         const QStringList &keyFields,
                                                         const std::vector<QStringList> &keys,
                                                         const QStringList &fields, QString *error, KeyMatch match,
                                                         const QString &orderBy)
{
    return rowsOfKeys(db, table, keyFields, {&keys, nullptr}, fields, error, match, orderBy);
}

std::optional<std::vector<QVariantList>> firstRowsOfKeys(engine::Database &db, const QString &table,
                                                         const QString &keyField, const QStringList &keys,
                                                         const QStringList &fields, QString *error)
{
    return rowsOfKeys(db, table, {keyField}, {nullptr, &keys}, fields, error, KeyMatch::All, u"recno"_s);
}

std::vector<engine::Decimal> firstNumbersOfKeys(engine::Database &db, const QString &table,
                                                const QStringList &keyFields, const std::vector<QStringList> &keys,
                                                const QString &field)
{
    const auto rows = firstRowsOfKeys(db, table, keyFields, keys, {field}, nullptr);
    std::vector<engine::Decimal> out(keys.size());
    if (rows)
        for (size_t i = 0; i < out.size(); ++i)
            if (!rows->at(i).isEmpty())
                out[i] = number(rows->at(i).at(0));
    return out;
}

std::optional<qint64> firstRecno(engine::Database &db, const QString &table, const QString &where,
                                 const QVariantList &params, QString *error)
{
    engine::Statement st =
        db.prepare(u"SELECT recno FROM %1 WHERE %2 ORDER BY recno LIMIT 1"_s.arg(table, where), error);
    if (!st)
        return std::nullopt;
    st.bindAll(params);
    qint64 recno = 0;
    if (st.step())
        recno = sqlite3_column_int64(st.get(), 0);
    if (!st.ok()) {
        fail(error, st.error());
        return std::nullopt;
    }
    return recno;
}

std::optional<QStringList> missingKeys(engine::Database &db, const QString &table, const QString &field,
                                       const QStringList &keys, QString *error)
{
    const engine::FieldDef *f = fieldOf(db, table, field, error);
    if (!f)
        return std::nullopt;
    // The keys travel as one JSON array, so a document's lines are checked by one statement (outside a
    // transaction each statement takes and drops the file's lock) whatever their number; the comparison uses the
    // field's own collation, and with it the field's index.
    QStringList list;
    list.reserve(keys.size());
    for (const QString &k : keys) {
        // A key wider than the field goes whole: it equals no stored key, so it is missing, not found as its cut
        // prefix.
        std::optional<QString> fitted = engine::big5::fittedKey(k, f->width);
        list << (fitted ? std::move(*fitted) : engine::big5::rtrim(k));
    }
    engine::Statement st = db.prepare(
        u"SELECT value FROM json_each(?) WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = value)"_s.arg(table, f->name),
        error);
    if (!st)
        return std::nullopt;
    st.bind(1, jsonTextArray(list));
    QStringList missing;
    while (st.step())
        missing << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)),
                                     sqlite3_column_bytes(st.get(), 0));
    if (!st.ok()) {
        fail(error, st.error());
        return std::nullopt;
    }
    return missing;
}

std::optional<QStringList> moveKeys(const std::vector<MoveCode> &codes, QString *error)
{
    QStringList keys;
    keys.reserve(qsizetype(codes.size()));
    for (const MoveCode &c : codes) {
        // A code without trailing blanks (as the stored lines give them) is its own key: shared, not copied.
        const bool bare = c.text.isEmpty() || c.text.back() != u' ';
        const std::optional<QString> k =
            bare ? (engine::big5::width(c.text) > c.width ? std::nullopt : std::optional<QString>(c.text))
                 : engine::big5::fittedKey(c.text, c.width);
        if (!k) {
            fail(error, u"code %1 is not on file: it is wider than its field"_s.arg(c.text));
            return std::nullopt;
        }
        keys << *k;
    }
    return keys;
}

QString trimmed(const QVariant &value)
{
    return engine::big5::rtrim(value.toString());
}

engine::Decimal number(const QVariant &value)
{
    return engine::toDecimal(value).value_or(engine::Decimal());
}

} // namespace database::rules::detail
