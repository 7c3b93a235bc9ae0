// The reading of a view by key: a plain SELECT taken apart into its select list, source, condition and order
// (keysetOf), and the key values read from and bound into the page statements of a ViewCursor.

#include "engine/viewkeys.h"

#include "engine/big5.h"
#include "engine/schema.h"
#include "engine/statements.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

bool identStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
// A digit or a dollar sign continues a word but cannot start one, so the 1 of "?1" is passed over
// as a plain character and never reported as a word.
bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Walks the SQL text outside quotes, brackets and comments: `word` for each word at bracket depth 0 (upper
// case, start, end), `mark` for each parameter, `comma` for each comma at depth 0.
void scanSql(const QString &sql, const std::function<void(const QString &, qsizetype, qsizetype)> &word,
             const std::function<void(qsizetype)> &mark, const std::function<void(qsizetype)> &comma)
{
    const qsizetype n = sql.size();
    int depth = 0;
    // The loop header does not advance i: each branch must move it past what it consumed, or the
    // scan would never end. An unclosed quote or comment just runs to the end of the text.
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            for (++i; i < n; ++i)
                if (sql[i] == c) {
                    // A doubled quote stands for the quote character itself, so 'it''s' is passed
                    // over as one literal and not as two.
                    if (i + 1 < n && sql[i + 1] == c) {
                        ++i;
                        continue;
                    }
                    break;
                }
            ++i;
        } else if (c == u'[') {
            while (i < n && sql[i] != u']')
                ++i;
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(sql[i] == u'*' && sql[i + 1] == u'/'))
                ++i;
            i += 2;
        } else if (identStart(c)) {
            qsizetype j = i;
            while (j < n && identChar(sql[j]))
                ++j;
            // Words inside brackets are consumed but not reported. The FROM or ORDER of a subquery
            // therefore cannot be mistaken by keysetOf for a clause of the outer select.
            if (depth == 0 && word)
                word(sql.mid(i, j - i).toUpper(), i, j);
            i = j;
        } else {
            // A mark is reported at any depth, since a parameter inside brackets takes a number
            // like the others. A comma counts only at depth 0, which keeps "f(a, b)" together as
            // one order term.
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (c == u'?' && mark)
                mark(i);
            else if (c == u',' && depth == 0 && comma)
                comma(i);
            ++i;
        }
    }
}

int countMarks(const QString &sql)
{
    int n = 0;
    scanSql(sql, {}, [&](qsizetype) { ++n; }, {});
    return n;
}

// The parameters numbered in their order ("?" → "?1", "?2" …), so that conditions put before them keep
// them bound as they are.
QString numberMarks(const QString &sql)
{
    std::vector<qsizetype> at;
    scanSql(sql, {}, [&](qsizetype i) { at.push_back(i); }, {});
    QString out = sql;
    // The numbers go in from the last mark to the first, so the positions still to be used stay
    // valid. In "a = ? AND b = ?" the marks stand at 4 and 14: "2" goes in at 15, then "1" at 5. A
    // mark already followed by a digit is left as it is.
    for (size_t k = at.size(); k-- > 0;)
        if (at[k] + 1 >= out.size() || !out[at[k] + 1].isDigit())
            out.insert(at[k] + 1, QString::number(k + 1));
    return out;
}

} // namespace

// Takes a plain "SELECT list FROM … [WHERE …] [ORDER BY …]" apart; nullopt for anything else (grouping,
// DISTINCT, LIMIT, compound selects), which cannot be read by key.
std::optional<ViewCursor::Keyset> keysetOf(const ViewDef &view, const QString &viewSql)
{
    // The offsets gathered below belong to this numbered text, so each slice must be cut from it
    // and not from viewSql, whose positions may differ.
    const QString sql = numberMarks(viewSql);
    struct Word
    {
        QString text;
        qsizetype start, end;
    };
    std::vector<Word> words;
    scanSql(sql, [&](const QString &w, qsizetype a, qsizetype b) { words.push_back({w, a, b}); }, {}, {});
    if (words.size() < 2 || words[0].text != u"SELECT" || !sql.left(words[0].start).trimmed().isEmpty() ||
        words[1].text == u"DISTINCT" || words[1].text == u"ALL")
        return std::nullopt;
    const Word *from = nullptr, *where = nullptr, *order = nullptr;
    // Only words at bracket depth 0 reach this test, so a subquery in brackets passes, while a
    // second SELECT outside brackets refuses the view.
    static const QStringList refused{u"GROUP"_s,     u"HAVING"_s, u"WINDOW"_s, u"LIMIT"_s, u"UNION"_s,
                                     u"INTERSECT"_s, u"EXCEPT"_s, u"VALUES"_s, u"WITH"_s,  u"SELECT"_s};
    for (size_t i = 1; i < words.size(); ++i) {
        const Word &w = words[i];
        if (refused.contains(w.text))
            return std::nullopt;
        if (w.text == u"FROM" && !from)
            from = &w;
        else if (w.text == u"WHERE" && from && !where && !order)
            where = &w;
        else if (w.text == u"ORDER" && from && !order) {
            if (i + 1 >= words.size() || words[i + 1].text != u"BY")
                return std::nullopt;
            // This points at BY, not ORDER, so that the order's text starts right after it. The
            // pointers into words stay valid because nothing is added to the vector after the
            // scan.
            order = &words[i + 1];
        }
    }
    if (!from)
        return std::nullopt;
    ViewCursor::Keyset k;
    // Each clause runs to the start of the next one present. In "SELECT a FROM t WHERE b = ?1
    // ORDER BY a", WHERE spans 16 to 21 and ORDER starts at 29: the source is the text from 13 to
    // 16, and the condition is the 8 characters from 21, trimmed to "b = ?1".
    const qsizetype orderStart = order ? (order - 1)->start : sql.size(); // the ORDER word precedes BY
    const qsizetype fromEnd = where ? where->start : orderStart;
    k.list = sql.mid(words[0].end, from->start - words[0].end);
    k.from = sql.mid(from->end, fromEnd - from->end);
    if (where)
        k.where = sql.mid(where->end, orderStart - where->end).trimmed();
    k.listHasMarks = countMarks(k.list) > 0;
    // A parameter the view declares counts even when the text has no mark for it: two marks and
    // three declared parameters give 3.
    k.marks = std::max(countMarks(sql), int(view.parameters.size()));
    if (order) {
        const QString text = sql.mid(order->end);
        std::vector<qsizetype> commas;
        scanSql(text, {}, {}, [&](qsizetype at) { commas.push_back(at); });
        // The end of the text acts as a last comma, so the final term goes through the same loop
        // as the others.
        commas.push_back(text.size());
        qsizetype at = 0;
        static const QRegularExpression direction(u"\\s+(ASC|DESC)\\s*$"_s, QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression number(u"^\\d+$"_s);
        for (qsizetype c : commas) {
            QString item = text.mid(at, c - at).trimmed();
            at = c + 1;
            bool desc = false;
            const auto m = direction.match(item);
            if (m.hasMatch()) {
                desc = m.captured(1).compare(u"DESC"_s, Qt::CaseInsensitive) == 0;
                item = item.left(m.capturedStart()).trimmed();
            }
            // A bare number in ORDER BY names a column of the select list by position; used in a
            // condition it would be a constant. NULLS is looked for anywhere in the term, so a
            // name containing it is refused as well.
            if (item.isEmpty() || number.match(item).hasMatch() || item.contains(u"NULLS"_s, Qt::CaseInsensitive))
                return std::nullopt;
            k.order << item;
            k.desc.push_back(desc);
        }
    }
    // The tie-break: the base table's recno, named as the view's FROM names it.
    QString recno;
    if (!view.baseTable.isEmpty()) {
        recno = (view.baseAlias.isEmpty() ? view.baseTable : view.baseAlias) + u".recno"_s;
    } else {
        // Without a named base table, only a source of one table gives a tie-break: "orders o"
        // gives "o.recno" and "orders" gives "orders.recno". A join or a list of tables does not
        // match and leaves recno empty.
        static const QRegularExpression single(
            u"^\\s*([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_]*))?\\s*$"_s,
            QRegularExpression::CaseInsensitiveOption);
        const auto m = single.match(k.from);
        if (m.hasMatch())
            recno = (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)) + u".recno"_s;
    }
    auto isRecno = [](QString e) {
        e = e.remove(u'"').trimmed().toLower();
        return e == u"recno" || e.endsWith(u".recno"_s);
    };
    // Counted before the tie-break is added, so it covers the view's own terms only. "ORDER BY a"
    // gives 1 with two terms in order; "ORDER BY a, recno" gives 2 with two. keptOrderOf compares
    // the two counts.
    k.seekable = int(k.order.size());
    if (!k.order.isEmpty() && isRecno(k.order.last())) {
        k.recnoLast = true;
    } else if (!recno.isEmpty()) {
        k.order << recno;
        // order and desc must grow together, as keptOrderOf reads them by the same index and takes
        // the recno's direction from the last entry.
        k.desc.push_back(false);
        k.recnoLast = true;
    } else {
        return std::nullopt; // no unique tie-break: rows of equal keys could be skipped or repeated
    }
    return k;
}

// The storage class is taken from the value in this row, not from the column's declaration, and
// kept with the value so that bindKey can bind it back in the same class. For a NULL the type
// alone is recorded.
ViewCursor::KeyValue readKey(sqlite3_stmt *stmt, int col)
{
    ViewCursor::KeyValue v;
    v.type = sqlite3_column_type(stmt, col);
    switch (v.type) {
    case SQLITE_INTEGER:
        v.i = sqlite3_column_int64(stmt, col);
        break;
    case SQLITE_FLOAT:
        v.d = sqlite3_column_double(stmt, col);
        break;
    case SQLITE_NULL:
        break;
    default: {
        const void *p = v.type == SQLITE_BLOB ? sqlite3_column_blob(stmt, col)
                                              : static_cast<const void *>(sqlite3_column_text(stmt, col));
        // The pointer is fetched before the length, so the length is that of the form just read.
        // The bytes are copied because SQLite's buffer does not outlive the next step of the
        // statement.
        v.bytes = QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(stmt, col));
    }
    }
    return v;
}

void bindKey(sqlite3_stmt *stmt, int index, const ViewCursor::KeyValue &v)
{
    switch (v.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, index, v.i);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, index, v.d);
        break;
    case SQLITE_TEXT:
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the key may be changed or destroyed
        // before the statement is stepped.
        sqlite3_bind_text(stmt, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(stmt, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(stmt, index);
    }
}

// A caller's key value in the form SQLite stores it: text without trailing blanks, numbers as units.
ViewCursor::KeyValue keyValue(const QVariant &stored)
{
    ViewCursor::KeyValue v;
    switch (stored.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        v.type = SQLITE_INTEGER;
        v.i = stored.toLongLong();
        break;
    case QMetaType::Double:
        v.type = SQLITE_FLOAT;
        v.d = stored.toDouble();
        break;
    default:
        if (stored.metaType() == QMetaType::fromType<Decimal>()) {
            v.type = SQLITE_INTEGER;
            v.i = stored.value<Decimal>().units();
        } else if (stored.typeId() == QMetaType::QDate) {
            v.type = SQLITE_TEXT;
            // A valid date becomes text such as 2024-03-05, whose order as text is the order of
            // the days. An invalid date becomes empty text, not NULL.
            v.bytes = stored.toDate().isValid() ? stored.toDate().toString(Qt::ISODate).toUtf8() : QByteArray();
        } else {
            v.type = SQLITE_TEXT;
            v.bytes = big5::rtrim(stored.toString()).toUtf8();
        }
    }
    return v;
}

// Parameters bind in the stored form of what they are compared with: text trimmed, numbers as units.
void bindViewParameters(Statement &s, const QVariantList &params)
{
    // SQLite counts parameters from 1, so params[0] binds to "?1", the number numberMarks gives
    // the first mark.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params[i];
        if (p.metaType() == QMetaType::fromType<Decimal>())
            sqlite3_bind_int64(s.get(), i + 1, p.value<Decimal>().units());
        else
            s.bind(i + 1, p);
    }
}

} // namespace engine
