/*
 * Repeats by hand, on prepared SQLite statements, the save, edit and removal of a document and
 * times each, so that they can be set beside the same work done elsewhere. The constructor
 * prepares the statements; takeNew and then takeEdited copy a stored document before and after its
 * edit into m_new and m_edited, and run writes those copies back under a number of its own. Row
 * values are matched to column names by position, and quantities are whole units scaled by each
 * field's decimals. While m_checking is set, a stock move that changes no row refuses the step,
 * which save and edit answer with a rollback and an empty result. Other mismatches end in die,
 * because a figure taken from differing data would mean nothing.
 */
#include "documentfloor.h"

#include "floornumber.h"
#include "floorstatement.h"
#include "windowbench.h"

#include "engine/catalogue.h"
#include "engine/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

constexpr const char *kWho = "documentfloor";

// Carries the BEGIN, COMMIT and ROLLBACK of the steps. A failure dies with SQLite's own message,
// since the step would no longer be one transaction.
void exec(sqlite3 *h, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &message) != SQLITE_OK)
        die(kWho, QString::fromUtf8(message));
}

// The order of the catalogue's fields becomes the order of the SELECT and INSERT lists, so a
// column's index here is also its index in Row::values.
QStringList columnsOf(engine::Database &db, const QString &table)
{
    const engine::TableDef *t = db.table(table);
    if (!t)
        die(kWho, u"no table "_s + table);
    QStringList out;
    for (const engine::FieldDef &f : t->fields)
        out << f.name;
    return out;
}

// Units per whole quantity: a field with 2 decimals gives 100, so 1.25 is held as 125. With no
// decimals the loop does not run and the scale is 1.
qint64 scaleOf(engine::Database &db, const QString &table, const QString &field)
{
    const engine::TableDef *t = db.table(table);
    const engine::FieldDef *f = t ? t->field(field) : nullptr;
    if (!f)
        die(kWho, u"no field "_s + table + u'.' + field);
    qint64 scale = 1;
    for (int d = f->decimals; d > 0; --d)
        scale *= 10;
    return scale;
}

// The stored units an N(width, decimals) field holds, as "BETWEEN low AND high" of an update's guard: the digits
// before the point are the width less the decimals and their point, a minus sign takes one of them.
QString unitBounds(engine::Database &db, const QString &table, const QString &field)
{
    const engine::FieldDef *f = db.table(table)->field(field);
    // For N(10,2) the point and two decimals leave whole = 7. The upper bound is then nines(7) =
    // 10^9 - 1 units (9999999.99) and the lower one -nines(6) = -(10^8 - 1), as the sign takes one
    // digit.
    const int decimals = std::max(f->decimals, 0), whole = f->width - (decimals > 0 ? decimals + 1 : 0);
    const auto nines = [decimals](int digits) {
        qint64 v = 1;
        // Stops at 10^18, the largest power of ten a qint64 holds, so a very wide field gets a
        // tighter bound instead of an overflow.
        for (int i = 0; i < digits + decimals && i < 18; ++i)
            v *= 10;
        return digits < 1 ? qint64(0) : v - 1;
    };
    return u"BETWEEN %1 AND %2"_s.arg(-nines(whole - 1)).arg(nines(whole));
}

// A code appended to a JSON array of texts: whole, but a quote, a backslash or a control character escaped.
void appendJson(QByteArray &json, const QByteArray &code)
{
    // The first code opens the array and later ones add a comma. The closing bracket is left to
    // onFile, which also covers the case that no code came at all.
    json += json.isEmpty() ? '[' : ',';
    json += '"';
    // The cast to uchar matters: where char is signed, the bytes of a UTF-8 character are negative
    // and would be taken for control characters.
    const auto escaped = [](char c) { return c == '"' || c == '\\' || uchar(c) < 0x20; };
    if (std::none_of(code.cbegin(), code.cend(), escaped)) {
        json += code;
    } else {
        for (const char c : code) {
            if (!escaped(c)) {
                json += c;
                continue;
            }
            json += "\\u00";
            json += "0123456789abcdef"[(c >> 4) & 0xf];
            json += "0123456789abcdef"[c & 0xf];
        }
    }
    json += '"';
}

// A stored text without its trailing blanks (the file's codes compare so).
QByteArray rtrimmed(const QVariant &v)
{
    QByteArray b = v.toByteArray();
    qsizetype n = b.size();
    while (n > 0 && b[n - 1] == ' ')
        --n;
    b.truncate(n);
    return b;
}

// Puts each name in the place of % and joins the results: the names a and b with "%" = ? and a
// comma give "a" = ?, "b" = ?. The INSERT, SELECT and UPDATE lists are all built this way.
QString joined(const QStringList &names, const QString &each, const QString &glue)
{
    QStringList out;
    for (const QString &n : names)
        out << QString(each).replace(u"%"_s, n);
    return out.join(glue);
}

} // namespace

// A kept statement, reset for its next use.
DocumentFloor::Stmt &DocumentFloor::fresh(const std::unique_ptr<Stmt> &st)
{
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
    // comes before the caller binds.
    st->reset();
    return *st;
}

// Members are initialised in the order the class declares them, and the columns and scales are
// looked up through m_kind and m_quantityField, so those two must be declared first. The scale of
// CGOODS is looked up only if the kind has counter steps or the refusal is the counter's;
// otherwise 1 stands in and the field need not exist.
DocumentFloor::DocumentFloor(engine::Database &db, documents::DocumentKindRules kind, QString quantityField,
                             std::optional<GeneratedSaleLink> sale, FloorRefusal refusal, FloorChecks checks)
    : m_h(db.handle()), m_kind(std::move(kind)), m_quantityField(std::move(quantityField)),
      m_headerColumns(columnsOf(db, m_kind.headerTable)), m_lineColumns(columnsOf(db, m_kind.itemTable)),
      m_lineScale(scaleOf(db, m_kind.itemTable, m_quantityField)),
      m_warehouseScale(scaleOf(db, u"DGOODS"_s, u"quantity"_s)), m_goodsScale(scaleOf(db, u"GOODS"_s, u"quantity"_s)),
      m_counterScale(
          m_kind.counter.empty() && refusal != FloorRefusal::Counter ? 1 : scaleOf(db, u"CGOODS"_s, u"tradeqty"_s)),
      m_sale(std::move(sale)), m_refusal(refusal), m_checks(std::move(checks))
{
    // The sale's columns must be known before prepare(), which builds the sale's INSERT statements
    // from them.
    if (m_sale) {
        m_saleHeaderColumns = columnsOf(db, u"OUTP"_s);
        m_saleLineColumns = columnsOf(db, u"OPITEM"_s);
    }
    prepare();
    // The moves as the save must make them: a row whose sum would not fit its field is left alone (no change), which
    // refuses the save.
    m_fitWarehouse = statement(u"UPDATE DGOODS SET quantity = quantity + ?1 WHERE stno = ?2 AND goodno = ?3 AND "
                               u"quantity + ?1 %1"_s.arg(unitBounds(db, u"DGOODS"_s, u"quantity"_s)));
    // The guarded updates take their parameters in the same order as the plain ones from
    // prepare(), so move can pick either and bind alike. ?1 stands in both the sum and the guard
    // and is bound once.
    m_fitGoods = statement(u"UPDATE GOODS SET quantity = quantity + ?1 WHERE goodno = ?2 AND quantity + ?1 %1"_s.arg(
        unitBounds(db, u"GOODS"_s, u"quantity"_s)));
    if (!m_kind.counter.empty())
        m_fitCounter = statement(u"UPDATE CGOODS SET tradeqty = tradeqty + ?1 WHERE ctmno = ?2 AND goodno = ?3 AND "
                                 u"tradeqty + ?1 %1"_s.arg(unitBounds(db, u"CGOODS"_s, u"tradeqty"_s)));
    // The partner's position in the header is looked up here because onFile reads the code by
    // index; a kind whose partner field is not in its header table dies now instead of during a
    // timed step.
    if (!m_checks.partnerTable.isEmpty()) {
        m_partnerColumn = m_headerColumns.indexOf(m_kind.partnerField);
        if (m_partnerColumn < 0)
            die(kWho, u"no partner field "_s + m_kind.partnerField + u" in "_s + m_kind.headerTable);
        m_partner =
            statement(u"SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1"_s.arg(m_checks.partnerTable, m_checks.partnerKey));
    }
    // Gives back the codes that GOODS lacks, so the first row already means a refusal and no row
    // means that all are on file.
    if (m_checks.goods)
        m_missingGoods =
            statement(u"SELECT value FROM json_each(?) WHERE NOT EXISTS (SELECT 1 FROM GOODS WHERE goodno = value)"_s);
    // Reads from a stored sale the number of the document it was generated from, which onFile
    // compares with the document being written.
    if (m_sale)
        m_saleOwner = statement(u"SELECT \"%1\" FROM OUTP WHERE tradeno = ?"_s.arg(m_sale->source));
}

// Defined here and not in the class because the unique_ptr members need the complete Stmt where
// they are destroyed.
DocumentFloor::~DocumentFloor() = default;

std::unique_ptr<DocumentFloor::Stmt> DocumentFloor::statement(const QString &sql) const
{
    return std::make_unique<Stmt>(m_h, sql);
}

DocumentFloor::Insert DocumentFloor::insertInto(const QString &table, const QStringList &columns,
                                                const QStringList &numbers)
{
    Insert into;
    into.statement = statement(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, joined(columns, u"\"%\""_s, u", "_s),
                                                                        joined(columns, u"?"_s, u", "_s)));
    // One mark per column, in column order: 1 where insert must put the floor's number in place of
    // the copied value.
    for (const QString &c : columns)
        into.number.push_back(numbers.contains(c) ? 1 : 0);
    return into;
}

void DocumentFloor::prepare()
{
    // Runs once from the constructor, so that preparing these statements stays out of the times.
    // The columns, m_kind and m_sale must be set by then.
    const QString &header = m_kind.headerTable, &lines = m_kind.itemTable, &key = m_kind.keyField;
    QStringList headerNumbers{key};
    if (m_sale)
        headerNumbers << m_sale->link; // the floor's sale takes the floor's number
    m_insertHeader = insertInto(header, m_headerColumns, headerNumbers);
    m_insertLine = insertInto(lines, m_lineColumns, {key});
    if (m_sale) {
        m_insertSaleHeader = insertInto(u"OUTP"_s, m_saleHeaderColumns, {u"tradeno"_s, m_sale->source});
        m_insertSaleLine = insertInto(u"OPITEM"_s, m_saleLineColumns, {u"tradeno"_s});
        m_deleteSaleLines = statement(u"DELETE FROM OPITEM WHERE tradeno = ?"_s);
        m_deleteSale = statement(u"DELETE FROM OUTP WHERE tradeno = ?"_s);
    }
    // Lets save make sure that its number is free before it writes anything.
    m_taken = statement(u"SELECT recno FROM %1 WHERE %2 = ? LIMIT 1"_s.arg(header, key));
    const QString headerList = joined(m_headerColumns, u"\"%\""_s, u", "_s);
    m_header = statement(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(headerList, header, key));
    // The document with the next higher number, which readBack reads after a removal. Ordering by
    // recno as well settles which header comes first when a number is held twice.
    m_following =
        statement(u"SELECT %1 FROM %2 WHERE %3 > ? ORDER BY %3, recno LIMIT 1"_s.arg(headerList, header, key));
    // Selects the line columns without recno in front, so m_quantityColumn and m_goodsColumn index
    // its rows directly; remove depends on that.
    m_lines = statement(
        u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno"_s.arg(joined(m_lineColumns, u"\"%\""_s, u", "_s), lines, key));
    m_deleteLines = statement(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(lines, key));
    m_deleteHeader = statement(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(header, key));
    m_moveWarehouse = statement(u"UPDATE DGOODS SET quantity = quantity + ? WHERE stno = ? AND goodno = ?"_s);
    m_moveGoods = statement(u"UPDATE GOODS SET quantity = quantity + ? WHERE goodno = ?"_s);
    if (!m_kind.counter.empty())
        m_moveCounter = statement(u"UPDATE CGOODS SET tradeqty = tradeqty + ? WHERE ctmno = ? AND goodno = ?"_s);
    m_goodsColumn = m_lineColumns.indexOf(u"goodno"_s);
    m_quantityColumn = m_lineColumns.indexOf(m_quantityField);
    m_shownColumn = m_headerColumns.indexOf(key);
    // Each step's code: the line's field when the step names one, else the header's.
    const auto moveOf = [&](int sign, const QString &lineField, const QString &headerField) {
        // A step is reduced to a sign, a choice between line and header, and a column index, so
        // move needs no lookup by name while it is timed.
        Move m;
        m.sign = sign;
        m.fromLine = !lineField.isEmpty();
        m.field = m.fromLine ? m_lineColumns.indexOf(lineField) : m_headerColumns.indexOf(headerField);
        if (m.field < 0)
            die(kWho, u"no field "_s + (m.fromLine ? lineField : headerField) + u" of the kind's step"_s);
        return m;
    };
    // Steps for other line lists than Lines are left out, as the floor writes that one list. The
    // sequence of the steps is kept, since move applies them in turn.
    for (const documents::StockStep &s : m_kind.stock)
        if (s.list == documents::LineList::Lines) {
            m_stockMoves.push_back(moveOf(s.sign, s.lineField, m_kind.warehouseField));
            m_stockMoves.back().warehouseOnly = s.scope == database::rules::StockScope::WarehouseOnly;
        }
    for (const documents::CounterStep &s : m_kind.counter)
        if (s.list == documents::LineList::Lines)
            m_counterMoves.push_back(moveOf(s.sign, s.lineField, m_kind.partnerField));
}

// For statements whose text is known only at run time, such as an UPDATE of just the changed
// columns. The first use of a text prepares it and later uses share it, so asking for the same
// text again resets a statement that may still be in use: read it to its end first.
DocumentFloor::Stmt &DocumentFloor::cached(const QString &sql)
{
    std::unique_ptr<Stmt> &st = m_statements[sql];
    if (!st)
        st = std::make_unique<Stmt>(m_h, sql);
    st->reset();
    return *st;
}

// Prepares its two statements on the spot, as copying a document is not part of a timed step. A
// missing header dies; a document without lines is accepted and gives an empty list.
DocumentFloor::Document DocumentFloor::read(const QString &headerTable, const QString &itemTable,
                                            const QString &keyField, const QStringList &headerColumns,
                                            const QStringList &lineColumns, const QVariant &number) const
{
    Document doc;
    Stmt h(m_h, u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(
                    joined(headerColumns, u"\"%\""_s, u", "_s), headerTable, keyField));
    h.bind(1, number);
    if (!h.row())
        die(kWho, u"no stored "_s + headerTable + u' ' + number.toString());
    for (int i = 0; i < h.columns(); ++i)
        doc.header.values.push_back(h.value(i));
    Stmt l(m_h, u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno"_s.arg(joined(lineColumns, u"\"%\""_s, u", "_s),
                                                                       itemTable, keyField));
    l.bind(1, number);
    while (l.row()) {
        Row r;
        for (int i = 0; i < l.columns(); ++i)
            r.values.push_back(l.value(i));
        doc.lines.push_back(std::move(r));
    }
    return doc;
}

void DocumentFloor::takeSale(const Document &document, Document *sale)
{
    if (!m_sale)
        return;
    // The generated sale is found through the link field of the document's header, so the header
    // must have been read already.
    const QVariant number = document.header.values[size_t(m_headerColumns.indexOf(m_sale->link))];
    *sale = read(u"OUTP"_s, u"OPITEM"_s, u"tradeno"_s, m_saleHeaderColumns, m_saleLineColumns, number);
}

// Must come before takeEdited, which compares its line counts with the copies made here.
void DocumentFloor::takeNew(const QString &number)
{
    m_new =
        read(m_kind.headerTable, m_kind.itemTable, m_kind.keyField, m_headerColumns, m_lineColumns, number.toUtf8());
    takeSale(m_new, &m_newSale);
}

void DocumentFloor::takeEdited(const QString &number)
{
    m_edited =
        read(m_kind.headerTable, m_kind.itemTable, m_kind.keyField, m_headerColumns, m_lineColumns, number.toUtf8());
    // The edit steps pair lines by position, old line n with new line n, and neither insert nor
    // delete any. An edit that adds or drops a line cannot be repeated that way and stops here.
    if (m_edited.lines.size() != m_new.lines.size())
        die(kWho, u"the edit changed the number of lines: the floor edits lines in place"_s);
    takeSale(m_edited, &m_editedSale);
    if (m_editedSale.lines.size() != m_newSale.lines.size())
        die(kWho, u"the edit changed the number of the generated sale's lines: the floor edits them in place"_s);
}

// Unwraps the time of a step that run expects to pass. A refused step was rolled back and has no
// time to report, so it ends the benchmark.
double DocumentFloor::timed(std::optional<double> seconds, const char *step) const
{
    if (!seconds)
        die(kWho, u"the floor's checks refused its "_s + QLatin1String(step));
    return *seconds;
}

// The order is fixed: edit needs the document that save stored, and remove takes back the stock of
// the edited one. Each number is removed before the next is saved, so that the variants start from
// the same stock.
DocumentFloor::Times DocumentFloor::run(const QString &number, const QString &bareNumber, const QString &noCheckNumber)
{
    const QByteArray key = number.toUtf8();
    Times t;
    // The number is taken before the save's transaction, in a commit of its own, as the window's Save takes it.
    double numbering = 0;
    if (m_number) {
        const auto start = std::chrono::steady_clock::now();
        m_number->take();
        numbering = secondsSince(start);
    }
    // saveNoNumber is the save alone; save adds the time of taking a number, and the two are equal
    // when m_number is not set.
    t.saveNoNumber = timed(save(key, true), "save");
    t.save = numbering + t.saveNoNumber;
    t.edit = timed(edit(key, true), "edit");
    t.remove = remove(key);
    // The variant without checks, with the edit that trusts its copies instead of comparing whole
    // stored lines. Its removal is needed to restore the stock but is not reported.
    if (!bareNumber.isEmpty()) {
        const QByteArray bare = bareNumber.toUtf8();
        t.saveNoCheck = timed(save(bare, false), "save");
        t.editBare = editBare(bare);
        remove(bare);
    }
    // Edits by comparing whole stored lines but without the checks, so the difference between edit
    // and editNoCheck is the cost of the checks. The save here only provides the document.
    if (!noCheckNumber.isEmpty()) {
        const QByteArray plain = noCheckNumber.toUtf8();
        timed(save(plain, false), "save");
        t.editNoCheck = timed(edit(plain, false), "edit");
        remove(plain);
    }
    return t;
}

bool DocumentFloor::refusesMissing(const QString &number, Missing what, const QString &code)
{
    // The copy is changed for one save and must be put back afterwards, because later steps write
    // m_new again.
    const Document kept = m_new;
    qsizetype column = what == Missing::Goods ? m_goodsColumn : m_partnerColumn;
    if (column < 0 || (what == Missing::Goods && m_new.lines.empty()))
        die(kWho, u"the floor has no field for the missing code"_s);
    (what == Missing::Goods ? m_new.lines.front() : m_new.header).values[size_t(column)] = code.toUtf8();
    // The number must be free, as save dies on a taken one.
    const QByteArray key = number.toUtf8();
    const bool refused = !save(key, true);
    m_new = kept;
    const auto count = [&](const QString &table, const QString &field) {
        Stmt &c = cached(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(table, field));
        c.bind(1, key);
        c.row();
        return c.value(0).toLongLong();
    };
    // A refusal alone is not enough: header, lines and the generated sale are counted too, so a
    // save that refused but left rows behind also gives false.
    qint64 stored = count(m_kind.headerTable, m_kind.keyField) + count(m_kind.itemTable, m_kind.keyField);
    if (m_sale)
        stored += count(u"OUTP"_s, u"tradeno"_s) + count(u"OPITEM"_s, u"tradeno"_s);
    return refused && stored == 0;
}

// Applies one line's units to the places the kind's steps name. The direction is the product of
// two signs: `sign` is +1 to book and -1 to take back, m.sign is the step's own. On false, earlier
// updates of the same line may already stand, so the caller has to roll back.
bool DocumentFloor::move(const Row &line, const Row &header, qint64 units, int sign)
{
    // Returns before any update, so a line without a quantity cannot refuse the save even if its
    // goods have no stock row.
    if (units == 0)
        return true;
    if (m_goodsColumn < 0)
        die(kWho, u"no field goodno in "_s + m_kind.itemTable);
    const QVariant &goods = line.values[size_t(m_goodsColumn)];
    const auto codeOf = [&](const Move &m) -> const QVariant & {
        return (m.fromLine ? line : header).values[size_t(m.field)];
    };
    // With the checks a move that changes no row refuses the save: the sum would not fit its field (or the row is
    // not there, which the fixture's documents never meet).
    const auto moved = [this](Stmt &st) {
        // sqlite3_changes tells of the latest finished update, so it is read straight after
        // done(), before another statement runs. Without m_checking the answer is true whatever
        // changed.
        st.done();
        return !m_checking || sqlite3_changes(m_h) > 0;
    };
    for (const Move &m : m_stockMoves) {
        Stmt &d = fresh(m_checking ? m_fitWarehouse : m_moveWarehouse);
        // Multiplying before dividing keeps the decimals: 125 units at line scale 100 and
        // warehouse scale 1000 give 125 * 1000 / 100 = 1250. Dividing first would give 1000. Where
        // the target has fewer decimals, the division drops the rest toward zero.
        d.bind(1, sign * m.sign * units * m_warehouseScale / m_lineScale);
        d.bind(2, codeOf(m));
        d.bind(3, goods);
        if (!moved(d))
            return false;
        // A step for the warehouse alone leaves the goods' overall quantity in GOODS as it is.
        if (m.warehouseOnly)
            continue;
        Stmt &g = fresh(m_checking ? m_fitGoods : m_moveGoods);
        g.bind(1, sign * m.sign * units * m_goodsScale / m_lineScale);
        g.bind(2, goods);
        if (!moved(g))
            return false;
    }
    for (const Move &m : m_counterMoves) {
        Stmt &c = fresh(m_checking ? m_fitCounter : m_moveCounter);
        c.bind(1, sign * m.sign * units * m_counterScale / m_lineScale);
        c.bind(2, codeOf(m));
        c.bind(3, goods);
        if (!moved(c))
            return false;
    }
    return true;
}

// Answers whether the codes of a document may be stored, by reading only, so a refusal here has
// nothing of its own to undo. A check whose statement was not prepared is passed over.
bool DocumentFloor::onFile(const Document &document, const QByteArray &number)
{
    if (m_partner) {
        const QByteArray partner = rtrimmed(document.header.values[size_t(m_partnerColumn)]);
        // A blank partner code names nobody and is let through.
        if (!partner.isEmpty()) {
            Stmt &p = fresh(m_partner);
            p.bind(1, partner);
            const bool found = p.row();
            // Ends the read at its first row. A statement left standing on a row stays active in
            // SQLite, even past the COMMIT.
            p.reset();
            if (!found)
                return false;
        }
    }
    if (m_missingGoods || m_checks.mostGoods > 0) {
        // Every line's code in one array, looked up by one statement; a blank code names no goods. Only more lines
        // than the most goods can name too many of them.
        const bool counted = m_checks.mostGoods > 0 && qsizetype(document.lines.size()) > m_checks.mostGoods;
        QByteArray json;
        json.reserve(qsizetype(document.lines.size()) * 24);
        std::vector<QByteArray> codes;
        for (const Row &line : document.lines)
            if (QByteArray code = rtrimmed(line.values[size_t(m_goodsColumn)]); !code.isEmpty()) {
                // Comes before the code is moved into codes, which leaves the local value
                // unspecified.
                appendJson(json, code);
                if (counted)
                    codes.push_back(std::move(code));
            }
        if (counted) {
            // Sorting brings equal codes together so that unique can count the different ones.
            // With mostGoods at 3, the lines A, B, A, C, D hold 4 different goods and are refused,
            // while A, B, A, C hold 3 and pass.
            std::sort(codes.begin(), codes.end());
            if (std::unique(codes.begin(), codes.end()) - codes.begin() > m_checks.mostGoods)
                return false;
        }
        if (m_missingGoods) {
            // Closes the array that appendJson left open; if no line had a code, it becomes the
            // valid empty array.
            json += json.isEmpty() ? "[]" : "]";
            Stmt &g = fresh(m_missingGoods);
            g.bind(1, json);
            const bool missing = g.row();
            g.reset();
            if (missing)
                return false;
        }
    }
    if (m_saleOwner) {
        // The sales number is the floor's number: a stored sale under it must be this document's own.
        Stmt &o = fresh(m_saleOwner);
        o.bind(1, number);
        bool others = false;
        // Stops at the first sale that belongs to another document. No stored sale at all passes,
        // which is the case for a new number, and so does the document's own sale during an edit.
        while (!others && o.row())
            others = rtrimmed(o.value(0)) != number;
        o.reset();
        if (others)
            return false;
    }
    return true;
}

// Stores m_new under `number` and gives the seconds taken, or nothing if the checks refused it, in
// which case all is rolled back. The time runs from before BEGIN to the end of the read-back after
// COMMIT.
std::optional<double> DocumentFloor::save(const QByteArray &number, bool checked)
{
    const auto start = std::chrono::steady_clock::now();
    exec(m_h, "BEGIN");
    m_checking = checked;
    Stmt &taken = fresh(m_taken);
    taken.bind(1, number);
    if (taken.row())
        die(kWho, u"the floor's number is taken"_s);
    // The checks on codes come before the first insert. checkStock depends on the refusal kind and
    // not on `checked`, and it dies on a shortage instead of refusing.
    bool ok = !checked || onFile(m_new, number);
    if (ok && m_refusal != FloorRefusal::None)
        checkStock(m_new, nullptr, {});
    if (ok)
        insert(m_insertHeader, m_new.header, number);
    // The header goes first, then each line followed at once by its stock moves; the first refused
    // move ends the loop.
    for (size_t n = 0; ok && n < m_new.lines.size(); ++n) {
        const Row &line = m_new.lines[n];
        insert(m_insertLine, line, number);
        ok = move(line, m_new.header, line.values[size_t(m_quantityColumn)].toLongLong(), +1);
    }
    // Cleared on both ways out, as remove and editBare ignore what move returns and count on its
    // plain updates.
    m_checking = false;
    if (!ok) {
        exec(m_h, "ROLLBACK");
        return std::nullopt;
    }
    saveSale(number);
    exec(m_h, "COMMIT");
    readBack(number, false);
    return secondsSince(start);
}

void DocumentFloor::insert(Insert &into, const Row &row, const QByteArray &number)
{
    // The copied row still carries the number of the document it was read from; marked columns get
    // the floor's number instead. Parameters count from 1, the values from 0.
    Stmt &st = fresh(into.statement);
    for (size_t i = 0; i < row.values.size(); ++i)
        if (into.number[i])
            st.bind(int(i) + 1, number);
        else
            st.bind(int(i) + 1, row.values[i]);
    st.done();
}

void DocumentFloor::saveSale(const QByteArray &number)
{
    // Writes the sale's rows only and moves no stock for them.
    if (!m_sale)
        return;
    insert(m_insertSaleHeader, m_newSale.header, number);
    for (const Row &line : m_newSale.lines)
        insert(m_insertSaleLine, line, number);
}

void DocumentFloor::editSale(const QByteArray &number)
{
    if (!m_sale)
        return;
    // The sale's own number and its link back to the document differ between the copy and the
    // floor's rows by design, so they are kept out of the update.
    const QStringList own{u"tradeno"_s, m_sale->source};
    Stmt &stored = cached(u"SELECT recno FROM OPITEM WHERE tradeno = ? ORDER BY recno"_s);
    stored.bind(1, number);
    // The recnos are collected before any update, so the table is not changed while it is being
    // read. Their order pairs them with the lines of m_editedSale.
    std::vector<qint64> lines;
    while (stored.row())
        lines.push_back(stored.value(0).toLongLong());
    if (lines.size() != m_editedSale.lines.size())
        die(kWho, u"the floor's stored sales lines differ from the edit's"_s);
    for (size_t n = 0; n < lines.size(); ++n)
        updateChanged(u"OPITEM"_s, m_saleLineColumns, m_newSale.lines[n], m_editedSale.lines[n], u"recno"_s, lines[n],
                      own);
    updateChanged(u"OUTP"_s, m_saleHeaderColumns, m_newSale.header, m_editedSale.header, u"tradeno"_s, number, own);
}

void DocumentFloor::removeSale(const QByteArray &number)
{
    if (!m_sale)
        return;
    // Loops over pointers because a unique_ptr cannot be copied into the list.
    for (std::unique_ptr<Stmt> *st : {&m_deleteSaleLines, &m_deleteSale}) {
        Stmt &d = fresh(*st);
        d.bind(1, number);
        d.done();
    }
}

// Writes just the columns that differ between `was` and `now`, leaving out those in `own`. False
// means that nothing differed and no statement ran, which the callers take as a line to pass over.
bool DocumentFloor::updateChanged(const QString &table, const QStringList &columns, const Row &was, const Row &now,
                                  const QString &whereField, const QVariant &where, const QStringList &own)
{
    QStringList changed;
    std::vector<QVariant> values;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (!own.contains(columns.at(i)) && was.values[size_t(i)] != now.values[size_t(i)]) {
            changed << columns.at(i);
            values.push_back(now.values[size_t(i)]);
        }
    if (changed.isEmpty())
        return false;
    // The text depends on which columns changed, so each set of columns gets one kept statement.
    // The values are bound in column order and `where` takes the last place.
    Stmt &u =
        cached(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(table, joined(changed, u"\"%\" = ?"_s, u", "_s), whereField));
    int i = 1;
    for (const QVariant &v : values)
        u.bind(i++, v);
    u.bind(i, where);
    u.done();
    return true;
}

// Brings the document stored by save to the state of m_edited, comparing with the rows as they are
// stored now. Gives the seconds taken, or nothing after a rollback.
std::optional<double> DocumentFloor::edit(const QByteArray &number, bool checked)
{
    const auto start = std::chrono::steady_clock::now();
    exec(m_h, "BEGIN");
    // The stored header: gone, another workstation deleted the document, and the edit is refused.
    Stmt &header = cached(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(
        joined(m_headerColumns, u"\"%\""_s, u", "_s), m_kind.headerTable, m_kind.keyField));
    header.bind(1, number);
    if (!header.row())
        die(kWho, u"the floor's stored header is gone"_s);
    Row was;
    for (int i = 0; i < header.columns(); ++i)
        was.values.push_back(header.value(i));
    // Only one row was fetched, so the reset is what ends the read.
    header.reset();
    // The stored lines whole: each line is compared with what is stored now.
    Stmt &stored = cached(u"SELECT recno, %1 FROM %2 WHERE %3 = ? ORDER BY recno"_s.arg(
        joined(m_lineColumns, u"\"%\""_s, u", "_s), m_kind.itemTable, m_kind.keyField));
    stored.bind(1, number);
    std::vector<qint64> recnos;
    std::vector<Row> lines;
    while (stored.row()) {
        recnos.push_back(stored.value(0).toLongLong());
        Row line;
        // Starts at 1 because recno stands first in this SELECT; the remaining values then line up
        // with m_lineColumns.
        for (int i = 1; i < stored.columns(); ++i)
            line.values.push_back(stored.value(i));
        lines.push_back(std::move(line));
    }
    if (lines.size() != m_edited.lines.size())
        die(kWho, u"the floor's stored lines differ from the edit's"_s);
    bool ok = !checked || onFile(m_edited, number);
    // Hands over the old header and lines, so that checkStock can count what they give back.
    if (ok && m_refusal != FloorRefusal::None)
        checkStock(m_edited, &was, lines);
    m_checking = checked;
    const qsizetype q = m_lineColumns.indexOf(m_quantityField);
    for (size_t n = 0; ok && n < lines.size(); ++n) {
        const Row &now = m_edited.lines[n];
        // The key field is excluded since m_edited holds the number of the document it was copied
        // from; without that, every line would look changed and the floor's number would be
        // overwritten.
        if (!updateChanged(m_kind.itemTable, m_lineColumns, lines[n], now, u"recno"_s, recnos[n], {m_kind.keyField}))
            continue;
        // Moves the difference alone: from 10 to 12 moves 2 units, from 10 to 7 moves -3. A line
        // changed only in other fields gives 0, which move passes over.
        ok = move(now, m_edited.header, now.values[size_t(q)].toLongLong() - lines[n].values[size_t(q)].toLongLong(),
                  +1);
    }
    m_checking = false;
    if (!ok) {
        exec(m_h, "ROLLBACK");
        return std::nullopt;
    }
    // The sale's link is excluded like the key, because in the floor's header it holds the floor's
    // number.
    QStringList own{m_kind.keyField};
    if (m_sale)
        own << m_sale->link;
    updateChanged(m_kind.headerTable, m_headerColumns, was, m_edited.header, m_kind.keyField, number, own);
    editSale(number);
    exec(m_h, "COMMIT");
    readBack(number, false);
    return secondsSince(start);
}

// Makes sure that stock, or the partner's counter quantity, covers the document's totals. It dies
// on a shortage, because the copied document is expected to fit. A new document passes no old
// header, so nothing is given back.
void DocumentFloor::checkStock(const Document &document, const Row *was, const std::vector<Row> &stored)
{
    const bool counter = m_refusal == FloorRefusal::Counter;
    const qsizetype code = m_headerColumns.indexOf(counter ? m_kind.partnerField : m_kind.warehouseField);
    const QVariant &at = document.header.values[size_t(code)];
    const qsizetype goods = m_lineColumns.indexOf(u"goodno"_s), q = m_lineColumns.indexOf(m_quantityField);
    const qint64 scale = counter ? m_counterScale : m_warehouseScale;
    // Each goods' total in the order the goods first come, and what the stored lines gave back at the same place.
    std::vector<QByteArray> order;
    // The map sorts by code, so `order` keeps the sequence of the lines for the lookups below.
    std::map<QByteArray, std::pair<qint64, qint64>> sums; // wanted, given back (units of the line's field)
    for (const Row &line : document.lines) {
        const qint64 units = line.values[size_t(q)].toLongLong();
        const QByteArray g = line.values[size_t(goods)].toByteArray();
        if (units == 0 || g.trimmed().isEmpty())
            continue;
        const auto [it, added] = sums.try_emplace(g, 0, 0);
        if (added)
            order.push_back(g);
        it->second.first += units;
    }
    // Old quantities count as given back only if the document stays at the same warehouse or
    // partner, and only for goods it still holds.
    if (was && was->values[size_t(code)] == at)
        for (const Row &line : stored)
            if (const auto it = sums.find(line.values[size_t(goods)].toByteArray()); it != sums.end())
                it->second.second += line.values[size_t(q)].toLongLong();
    Stmt &first =
        cached(counter ? u"SELECT tradeqty FROM CGOODS WHERE ctmno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s
                       : u"SELECT quantity FROM DGOODS WHERE stno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s);
    for (const QByteArray &g : order) {
        first.reset();
        first.bind(1, at);
        first.bind(2, g);
        const bool row = first.row();
        const auto &[wanted, back] = sums.at(g);
        // With equal scales, 500 wanted against 200 in stock and 300 given back passes, as 500 is
        // not more than 500; 600 would die. A missing row counts as 0 in stock and is accepted
        // only if something is given back.
        if ((!row && back == 0) ||
            wanted * scale / m_lineScale > (row ? first.value(0).toLongLong() : 0) + back * scale / m_lineScale)
            die(kWho, u"the floor's edit is short of "_s + QString::fromUtf8(g));
    }
    first.reset();
}

// Reads just recno and quantity of the stored lines and takes m_new as their old state, so it
// holds only for a document that save has just written from m_new. It runs no checks.
double DocumentFloor::editBare(const QByteArray &number)
{
    const auto start = std::chrono::steady_clock::now();
    exec(m_h, "BEGIN");
    const qsizetype q = m_lineColumns.indexOf(m_quantityField);
    Stmt &stored = cached(u"SELECT recno, \"%1\" FROM %2 WHERE %3 = ? ORDER BY recno"_s.arg(
        m_quantityField, m_kind.itemTable, m_kind.keyField));
    stored.bind(1, number);
    std::vector<std::pair<qint64, qint64>> lines; // recno, quantity
    while (stored.row())
        lines.emplace_back(stored.value(0).toLongLong(), stored.value(1).toLongLong());
    if (lines.size() != m_edited.lines.size())
        die(kWho, u"the floor's stored lines differ from the edit's"_s);
    for (size_t n = 0; n < lines.size(); ++n) {
        const Row &was = m_new.lines[n], &now = m_edited.lines[n];
        if (!updateChanged(m_kind.itemTable, m_lineColumns, was, now, u"recno"_s, lines[n].first, {m_kind.keyField}))
            continue;
        move(now, m_edited.header, now.values[size_t(q)].toLongLong() - lines[n].second, +1);
    }
    QStringList own{m_kind.keyField};
    if (m_sale)
        own << m_sale->link;
    updateChanged(m_kind.headerTable, m_headerColumns, m_new.header, m_edited.header, m_kind.keyField, number, own);
    editSale(number);
    exec(m_h, "COMMIT");
    readBack(number, false);
    return secondsSince(start);
}

// Takes the stock moves back with the opposite sign, then deletes lines, header and sale. Header
// codes come from m_edited, so it expects the document as the edit left it.
double DocumentFloor::remove(const QByteArray &number)
{
    const auto start = std::chrono::steady_clock::now();
    exec(m_h, "BEGIN");
    Stmt &stored = fresh(m_lines);
    stored.bind(1, number);
    Row line;
    while (stored.row()) {
        line.values.clear();
        for (int i = 0; i < stored.columns(); ++i)
            line.values.push_back(stored.value(i));
        // The moves must come before the deletes, as the stored lines are what tells how much to
        // take back.
        move(line, m_edited.header, line.values[size_t(m_quantityColumn)].toLongLong(), -1);
    }
    for (std::unique_ptr<Stmt> *st : {&m_deleteLines, &m_deleteHeader}) {
        Stmt &d = fresh(*st);
        d.bind(1, number);
        d.done();
    }
    removeSale(number);
    exec(m_h, "COMMIT");
    readBack(number, true);
    return secondsSince(start);
}

// Fetches the document to be shown after the step: the same one after a save or edit, the next
// higher number after a removal. The values are dropped, but reading them is part of the time.
void DocumentFloor::readBack(const QByteArray &number, bool following)
{
    Stmt &h = fresh(following ? m_following : m_header);
    h.bind(1, number);
    QVariant shown;
    if (h.row()) {
        for (int i = 0; i < h.columns(); ++i)
            h.value(i);
        // After a removal the lines to read are those of the header just found, not of `number`.
        shown = h.value(int(m_shownColumn));
    }
    Stmt &l = fresh(m_lines);
    l.bind(1, shown);
    while (l.row())
        for (int i = 0; i < l.columns(); ++i)
            l.value(i);
}

} // namespace bench
