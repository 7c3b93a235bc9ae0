#include "documents/stockdocument.h"

#include "database/rules/counterstock.h"
#include "database/rules/tablerows.h"
#include "documents/fieldwrites.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/settings.h"

#include <QSet>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace documents {

namespace {

Decimal numberOf(const QVariant &v)
{
    return rules::detail::number(v);
}

// The fields a line list is read with, each once, in the order the kind names them: texts, then numbers.
struct ListFields
{
    QStringList texts;
    QStringList numbers;
};
void addOnce(QStringList &out, const QString &field)
{
    if (!field.isEmpty() && !out.contains(field, Qt::CaseInsensitive))
        out << field;
}
ListFields fieldsOf(const DocumentKindRules &kind, LineList list)
{
    ListFields out;
    for (const StockStep &s : kind.stock)
        if (s.list == list) {
            addOnce(out.texts, s.lineField);
            addOnce(out.texts, s.directionField);
        }
    for (const CounterStep &s : kind.counter)
        if (s.list == list) {
            addOnce(out.texts, s.lineField);
            addOnce(out.texts, s.directionField);
            for (const QString &f : s.prices)
                addOnce(out.numbers, f);
        }
    const bool lines = list == LineList::Lines;
    for (const QString &f : lines ? kind.lineTexts : kind.accessoryTexts)
        addOnce(out.texts, f);
    for (const QString &f : kind.headerStamps)
        addOnce(out.texts, f);
    for (const QString &f : lines ? kind.lineNumbers : kind.accessoryNumbers)
        addOnce(out.numbers, f);
    return out;
}

// The header fields the kind keeps, each with where it goes in the content.
struct HeaderField
{
    QString name;
    enum Target { Warehouse, Partner, Date, Total } target;
};
std::vector<HeaderField> headerFields(const DocumentKindRules &kind)
{
    std::vector<HeaderField> out;
    const std::pair<QString, HeaderField::Target> all[] = {{kind.warehouseField, HeaderField::Warehouse},
                                                           {kind.partnerField, HeaderField::Partner},
                                                           {kind.dateField, HeaderField::Date},
                                                           {kind.totalField, HeaderField::Total}};
    for (const auto &[name, target] : all)
        if (!name.isEmpty())
            out.push_back({name, target});
    return out;
}

void setHeaderField(DocumentContent &doc, HeaderField::Target target, const QVariant &value)
{
    switch (target) {
    case HeaderField::Warehouse:
        doc.stno = rules::detail::trimmed(value);
        break;
    case HeaderField::Partner:
        doc.partner = rules::detail::trimmed(value);
        break;
    case HeaderField::Date:
        doc.date = value.toDate();
        break;
    case HeaderField::Total:
        doc.total = numberOf(value);
        break;
    }
}

// Stores the header's fields that the moves read (warehouse, partner, date, total) as the window holds them: the
// moves just made are those of the window's version, also where another workstation changed those fields since the
// window read the row and the window did not.
bool keepHeaderFieldsOfMoves(engine::Database &db, const framework::DocumentViews &views, const DocumentKindRules &kind,
                             QString *error)
{
    engine::ViewCursor *h = views.headerView();
    if (!h || h->eof() || h->bof() || h->recno() <= 0)
        return true; // a new header: written whole by the save
    std::vector<rules::detail::FieldValue> values;
    for (const HeaderField &f : headerFields(kind))
        values.push_back({f.name, h->value(f.name)});
    return values.empty() || rules::detail::setRow(db, kind.headerTable, h->recno(), values, error);
}

} // namespace

QString DocumentKindRules::storedKey(const QString &number) const
{
    return engine::big5::key(number, keyWidth);
}

namespace {

// The stored lines of `table` under the number `key`, with the fields the kind names for the list.
bool readStoredLines(engine::Database &db, const DocumentKindRules &kind, const QString &table, const QString &key,
                     const ListFields &fields, std::vector<DocumentLine> &out, QString *error)
{
    // The goods and quantity stand first, where the kind's lines carry them.
    QStringList names;
    for (const QString &f : {kind.goodsField, kind.quantityField})
        if (!f.isEmpty())
            names << f;
    const qsizetype lead = names.size();
    const auto rows = rules::detail::selectRows(db, table, names + fields.texts + fields.numbers,
                                                u"WHERE %1 = ? ORDER BY recno"_s.arg(kind.keyField), {key}, error);
    if (!rows)
        return false;
    out.reserve(rows->size());
    const qsizetype texts = fields.texts.size();
    for (const QVariantList &r : *rows) {
        DocumentLine line;
        qsizetype at = 0;
        if (!kind.goodsField.isEmpty())
            line.goodno = rules::detail::trimmed(r.at(at++));
        if (!kind.quantityField.isEmpty())
            line.tradeqty = numberOf(r.at(at++));
        line.textNames = fields.texts;
        line.numberNames = fields.numbers;
        line.texts.reserve(texts);
        for (qsizetype i = 0; i < texts; ++i)
            line.texts.append(rules::detail::trimmed(r.at(lead + i)));
        line.numbers.reserve(size_t(fields.numbers.size()));
        for (qsizetype i = 0; i < fields.numbers.size(); ++i)
            line.numbers.push_back(numberOf(r.at(lead + texts + i)));
        out.push_back(std::move(line));
    }
    return true;
}

// The lines of a line view with the fields the kind names for the list; the view's position is kept. Each field is
// looked up in the view once, not once a line.
void readViewedLines(const DocumentKindRules &kind, engine::ViewCursor &d, const ListFields &fields,
                     const QHash<QString, QString> &stamps, std::vector<DocumentLine> &out)
{
    const auto at = [&d](const QString &f) { return f.isEmpty() ? -1 : d.fieldIndex(f); };
    const int goods = at(kind.goodsField), quantity = at(kind.quantityField);
    // A stamped field takes the header's value on every line.
    std::vector<int> textAt;
    std::vector<const QString *> stamped;
    for (const QString &f : fields.texts) {
        textAt.push_back(at(f));
        const auto stamp = stamps.constFind(f);
        stamped.push_back(stamp != stamps.cend() ? &*stamp : nullptr);
    }
    std::vector<int> numbersAt;
    for (const QString &f : fields.numbers)
        numbersAt.push_back(at(f));
    const int keep = d.position();
    for (bool more = d.first(); more; more = d.next()) {
        DocumentLine line;
        if (!kind.goodsField.isEmpty())
            line.goodno = d.text(goods);
        if (!kind.quantityField.isEmpty())
            line.tradeqty = numberAt(d, quantity);
        line.textNames = fields.texts;
        line.numberNames = fields.numbers;
        line.texts.reserve(fields.texts.size());
        for (qsizetype i = 0; i < fields.texts.size(); ++i)
            line.texts.append(stamped[size_t(i)] ? *stamped[size_t(i)] : d.text(textAt[size_t(i)]));
        line.numbers.reserve(numbersAt.size());
        for (qsizetype i = 0; i < fields.numbers.size(); ++i)
            line.numbers.push_back(numberAt(d, numbersAt[size_t(i)]));
        out.push_back(std::move(line));
    }
    if (keep >= 0)
        d.goPosition(keep);
}

// The kind's quantity of each line, and on the viewed version only the lines the kind keeps.
void settle(const DocumentKindRules &kind, Version version, std::vector<DocumentLine> &lines)
{
    if (version == Version::Viewed && kind.keepsLine)
        std::erase_if(lines, [&kind](const DocumentLine &l) { return !kind.keepsLine(l); });
    if (kind.quantity)
        for (DocumentLine &l : lines)
            l.tradeqty = kind.quantity(l, version);
}

} // namespace

std::optional<DocumentContent> storedDocument(engine::Database &db, const DocumentKindRules &kind,
                                              const QString &number, QString *error)
{
    DocumentContent doc;
    const QString key = kind.storedKey(number);
    doc.number = key;
    const std::vector<HeaderField> fields = headerFields(kind);
    QStringList names;
    for (const HeaderField &f : fields)
        names << f.name;
    names << kind.headerNumbers;
    if (names.isEmpty())
        names << kind.keyField;
    const auto header = rules::detail::selectRows(
        db, kind.headerTable, names, u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(kind.keyField), {key}, error);
    if (!header)
        return std::nullopt;
    if (!header->empty()) {
        const QVariantList &h = header->front();
        doc.exists = true;
        for (size_t i = 0; i < fields.size(); ++i)
            setHeaderField(doc, fields[i].target, h.at(qsizetype(i)));
        for (qsizetype i = 0; i < kind.headerNumbers.size(); ++i)
            doc.figures.insert(kind.headerNumbers.at(i), numberOf(h.at(qsizetype(fields.size()) + i)));
    }
    if (!readStoredLines(db, kind, kind.itemTable, key, fieldsOf(kind, LineList::Lines), doc.lines, error) ||
        (!kind.accessoryTable.isEmpty() &&
         !readStoredLines(db, kind, kind.accessoryTable, key, fieldsOf(kind, LineList::Accessories), doc.accessories,
                          error)))
        return std::nullopt;
    settle(kind, Version::Stored, doc.lines);
    return doc;
}

DocumentContent viewedDocument(const framework::DocumentViews &views, const DocumentKindRules &kind)
{
    DocumentContent doc;
    QHash<QString, QString> stamps;
    if (engine::Cursor *h = views.headerCursor(); h && !h->eof() && !h->bof()) {
        doc.exists = true;
        doc.number = h->text(kind.keyField);
        for (const HeaderField &f : headerFields(kind)) {
            switch (f.target) {
            case HeaderField::Date:
                doc.date = h->date(f.name);
                break;
            case HeaderField::Total:
                doc.total = h->number(f.name);
                break;
            case HeaderField::Warehouse:
                doc.stno = h->text(f.name);
                break;
            case HeaderField::Partner:
                doc.partner = h->text(f.name);
                break;
            }
        }
        for (const QString &f : kind.headerNumbers)
            doc.figures.insert(f, h->number(f));
        for (const QString &f : kind.headerStamps)
            stamps.insert(f, engine::big5::rtrim(h->text(f)));
    }
    if (engine::ViewCursor *d = views.detail(1))
        readViewedLines(kind, *d, fieldsOf(kind, LineList::Lines), stamps, doc.lines);
    if (engine::ViewCursor *a = kind.accessoryTable.isEmpty() ? nullptr : views.detail(2))
        readViewedLines(kind, *a, fieldsOf(kind, LineList::Accessories), stamps, doc.accessories);
    settle(kind, Version::Viewed, doc.lines);
    return doc;
}

namespace {

const std::vector<DocumentLine> &listOf(const DocumentContent &doc, LineList list)
{
    return list == LineList::Lines ? doc.lines : doc.accessories;
}

// The sign a step gives a line: its own, or by the line's direction ("-" its own, anything else the opposite).
int signOf(int sign, const QString &directionField, const DocumentLine &l)
{
    if (directionField.isEmpty() || l.text(directionField).trimmed() == u"-"_s)
        return sign;
    return -sign;
}

} // namespace

std::vector<rules::StockMove> stockMoves(const DocumentKindRules &kind, const DocumentContent &doc)
{
    std::vector<rules::StockMove> out;
    out.reserve(doc.lines.size() * kind.stock.size());
    // Line by line, step by step, within each list.
    for (const LineList list : {LineList::Lines, LineList::Accessories})
        for (const DocumentLine &l : listOf(doc, list))
            for (const StockStep &s : kind.stock)
                if (s.list == list)
                    out.push_back({s.lineField.isEmpty() ? doc.stno : l.text(s.lineField), l.goodno,
                                   signOf(s.sign, s.directionField, l) < 0 ? -l.tradeqty : l.tradeqty, s.scope});
    return out;
}

std::vector<CounterMove> counterMoves(const DocumentKindRules &kind, const DocumentContent &doc)
{
    std::vector<CounterMove> out;
    out.reserve(doc.lines.size() * kind.counter.size());
    for (const LineList list : {LineList::Lines, LineList::Accessories})
        for (const DocumentLine &l : listOf(doc, list))
            for (const CounterStep &s : kind.counter)
                if (s.list == list)
                    out.push_back({s.lineField.isEmpty() ? doc.partner : l.text(s.lineField), l.goodno,
                                   signOf(s.sign, s.directionField, l) < 0 ? -l.tradeqty : l.tradeqty, &s, &l});
    return out;
}

bool moveDocumentStock(engine::Database &db, const DocumentKindRules &kind, const DocumentContent &stored,
                       const DocumentContent *now, QString *error, rules::GoodsWrites goods)
{
    // Each stock and counter row moves once, by what the stored version gave back and the new one takes.
    std::vector<rules::StockMove> moves = rules::negated(stockMoves(kind, stored));
    if (now) {
        std::vector<rules::StockMove> next = stockMoves(kind, *now);
        moves.insert(moves.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
    }
    if (now && kind.lastDate) {
        // The goods' last date moves with their quantity, once per goods.
        QSet<QString> seen;
        for (const DocumentLine &l : now->lines) {
            const QString goodno = engine::big5::key(l.goodno, 20);
            if (!seen.contains(goodno)) {
                seen.insert(goodno);
                goods.datedGoods << goodno;
            }
        }
        goods.lastDate = kind.lastDate;
        goods.date = now->date;
    }
    if (!rules::applyNetStockMoves(db, moves, error, goods))
        return false;
    if (!kind.counter.empty()) {
        std::vector<rules::CounterLineMove> undo, apply;
        for (const CounterMove &m : counterMoves(kind, stored))
            undo.push_back({m.ctmno, m.goodno, -m.quantity, rules::CounterMove::Undo, std::nullopt});
        if (now)
            for (const CounterMove &m : counterMoves(kind, *now)) {
                rules::CounterLineMove move{m.ctmno, m.goodno, m.quantity, rules::CounterMove::Undo, std::nullopt};
                if (m.step->appendMissing)
                    move.how =
                        m.step->pricesOnNewRows ? rules::CounterMove::ApplyPricingNewRows : rules::CounterMove::Apply;
                if (m.step->prices.size() == 3)
                    move.prices =
                        rules::CounterPrices{m.line->number(m.step->prices.at(0)), m.line->number(m.step->prices.at(1)),
                                             m.line->number(m.step->prices.at(2))};
                apply.push_back(std::move(move));
            }
        if (!rules::moveNetCounterStock(db, undo, apply, error))
            return false;
    }
    return true;
}

namespace {

// The stock refusal's one rule: each goods of `now` with the document's total of it against the stock that
// `stockOf` reads for all of them at once (nullopt: no row) plus what `back` gives back, in the order the goods first
// appear.
QStringList
shortfallsAgainst(const DocumentContent &now, const QHash<QString, Decimal> &back,
                  const std::function<std::vector<std::optional<Decimal>>(const QStringList &goods)> &stockOf)
{
    QStringList order;
    QHash<QString, Decimal> wanted;
    for (const DocumentLine &l : now.lines) {
        const QString g = engine::big5::key(l.goodno, 20);
        if (g.isEmpty() || l.tradeqty.isZero())
            continue;
        if (!wanted.contains(g))
            order << g;
        wanted[g] += l.tradeqty;
    }
    if (order.isEmpty())
        return {};
    const std::vector<std::optional<Decimal>> stocks = stockOf(order);
    QStringList messages;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString &g = order.at(i);
        const std::optional<Decimal> &stock = stocks[size_t(i)];
        if (!stock && !back.contains(g)) {
            messages << u"S 目前"_s + g.trimmed() + u"的庫存數不足"_s;
            continue;
        }
        const Decimal available = stock.value_or(Decimal()) + back.value(g);
        if (Decimal::compare(wanted.value(g), available) > 0)
            messages << u"S 目前"_s + g.trimmed() + u"的庫存數為"_s + available.round(0).toString(0).trimmed() +
                            u"不足"_s;
    }
    return messages;
}

// The first row's `field` of `table` for each goods where the key field `keyA` holds `a`, in one statement; nullopt
// for a goods without a row (every goods when the table cannot be read).
std::vector<std::optional<Decimal>> firstStocks(engine::Database &db, const QString &table, const QString &field,
                                                const QString &keyA, const QString &a, const QStringList &goods)
{
    std::vector<QStringList> keys;
    keys.reserve(size_t(goods.size()));
    for (const QString &g : goods)
        keys.push_back({a, g});
    const auto rows = rules::detail::firstRowsOfKeys(db, table, {keyA, u"goodno"_s}, keys, {field}, nullptr);
    std::vector<std::optional<Decimal>> out(size_t(goods.size()));
    if (rows)
        for (size_t i = 0; i < out.size(); ++i)
            if (!(*rows)[i].isEmpty())
                out[i] = numberOf((*rows)[i].at(0));
    return out;
}

// What the stored version of the same `code` (warehouse or customer) gives back, by goods.
QHash<QString, Decimal> givenBack(const DocumentContent &stored, const QString &storedCode, const QString &nowCode)
{
    QHash<QString, Decimal> back;
    if (stored.exists && engine::big5::key(storedCode, 10) == engine::big5::key(nowCode, 10))
        for (const DocumentLine &l : stored.lines)
            back[engine::big5::key(l.goodno, 20)] += l.tradeqty;
    return back;
}

} // namespace

QStringList warehouseShortfalls(engine::Database &db, const DocumentContent &stored, const DocumentContent &now)
{
    // What the stored version took out of the same warehouse comes back before the new lines go out.
    const QString stno = engine::big5::key(now.stno, 10);
    return shortfallsAgainst(now, givenBack(stored, stored.stno, now.stno), [&](const QStringList &goods) {
        return firstStocks(db, u"DGOODS"_s, u"quantity"_s, u"stno"_s, stno, goods);
    });
}

QStringList counterShortfalls(engine::Database &db, const DocumentContent &stored, const DocumentContent &now)
{
    // What the stored version took off the same customer's counter goes back onto it first.
    const QString ctmno = engine::big5::key(now.partner, 10);
    return shortfallsAgainst(now, givenBack(stored, stored.partner, now.partner), [&](const QStringList &goods) {
        return firstStocks(db, u"CGOODS"_s, u"tradeqty"_s, u"ctmno"_s, ctmno, goods);
    });
}

QStringList stockShortfalls(engine::Database &db, const DocumentKindRules &kind, const DocumentContent &stored,
                            const DocumentContent &now)
{
    return kind.shortfalls ? kind.shortfalls(db, stored, now) : warehouseShortfalls(db, stored, now);
}

namespace {

// The files (their schemas) that the kind's stock refusal reads: the kind's tables and the stock it checks against;
// empty for a kind's own refusal, which may read anything.
QStringList checkedSchemas(engine::Database &db, const DocumentKindRules &kind)
{
    using Check = QStringList (*)(engine::Database &, const DocumentContent &, const DocumentContent &);
    const Check *own = kind.shortfalls ? kind.shortfalls.target<Check>() : nullptr;
    QString stock;
    if (!kind.shortfalls || (own && *own == &warehouseShortfalls))
        stock = u"DGOODS"_s;
    else if (own && *own == &counterShortfalls)
        stock = u"CGOODS"_s;
    else
        return {};
    QStringList out;
    for (const QString &table : {kind.headerTable, kind.itemTable, kind.accessoryTable, stock}) {
        if (table.isEmpty())
            continue;
        const QString home = db.databaseOf(table);
        if (home.isEmpty())
            return {};
        if (const QString schema = engine::Database::schemaFor(home); !out.contains(schema))
            out << schema;
    }
    return out;
}

// Where each file stands: PRAGMA data_version, which changes with every commit of another connection to it (inside a
// transaction it is read where the transaction reads the file). nullopt when one cannot be read.
std::optional<std::vector<std::pair<QString, qint64>>> dataVersions(engine::Database &db, const QStringList &schemas)
{
    std::vector<std::pair<QString, qint64>> out;
    for (const QString &schema : schemas) {
        QString error;
        const QVariant v = db.scalar(u"PRAGMA %1.data_version"_s.arg(schema), {}, &error);
        if (!error.isEmpty() || !v.isValid())
            return std::nullopt;
        out.emplace_back(schema, v.toLongLong());
    }
    return out;
}

// What the stock refusal reads of the viewed version: its warehouse and partner, each line's goods and quantity.
bool sameForTheCheck(const DocumentContent &a, const DocumentContent &b)
{
    if (a.stno != b.stno || a.partner != b.partner || a.lines.size() != b.lines.size())
        return false;
    for (size_t i = 0; i < a.lines.size(); ++i)
        if (a.lines[i].goodno != b.lines[i].goodno || !(a.lines[i].tradeqty == b.lines[i].tradeqty))
            return false;
    return true;
}

// Whether the window's check, which found nothing short, still holds inside the unit: the same stored number, the same
// goods and quantities viewed, no write of this connection and no other connection's commit to the files it read since.
bool checkStillHolds(engine::Database &db, const DocumentKindRules &kind, const StockCheck &check,
                     const DocumentContent &now)
{
    if (check.versions.empty() || !check.shortfalls.isEmpty() || check.ownChanges != db.changeStamp().changes ||
        (check.stored && check.storedKey != kind.storedKey(now.number)) || !sameForTheCheck(check.now, now))
        return false;
    QStringList schemas;
    for (const auto &[schema, version] : check.versions)
        schemas << schema;
    const auto versions = dataVersions(db, schemas);
    return versions && *versions == check.versions;
}

} // namespace

StockCheck checkStockBeforeSave(engine::Database &db, const DocumentKindRules &kind,
                                const framework::DocumentViews &views, bool adding, const QString &number)
{
    StockCheck check;
    const QStringList schemas = checkedSchemas(db, kind);
    const auto before = dataVersions(db, schemas);
    check.ownChanges = db.changeStamp().changes;
    if (!adding) {
        check.storedKey = kind.storedKey(number);
        check.stored = storedDocument(db, kind, number);
    }
    check.now = viewedDocument(views, kind);
    check.shortfalls = stockShortfalls(db, kind, check.stored.value_or(DocumentContent{}), check.now);
    // Each statement of the check read the files as they stood when it ran: only when none changed in between did
    // the check see one state of them.
    const auto after = dataVersions(db, schemas);
    if (!schemas.isEmpty() && before && after && *before == *after && check.ownChanges == db.changeStamp().changes &&
        (adding || check.stored))
        check.versions = *after;
    return check;
}

DocumentSaveOptions stockSaveOptions(bool isNew)
{
    DocumentSaveOptions o;
    o.isNew = isNew;
    o.extra.writes = {u"ST"_s};
    return o;
}

QString settledReturnRefusal(engine::Database &db, const QString &table, const QString &tradeno, const QString &refusal)
{
    const auto rows =
        rules::detail::selectRows(db, table, {u"paymark"_s, u"accno"_s}, u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s,
                                  {engine::big5::key(tradeno, 10)}, nullptr);
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    if (rules::detail::number(r.at(0)).unitsAt(0) == 2 || !rules::detail::trimmed(r.at(1)).trimmed().isEmpty())
        return refusal;
    return {};
}

DocumentSaveResult saveStockDocument(const framework::DocumentViews &views, const DocumentKindRules &kind,
                                     const DocumentSaveOptions &options)
{
    DocumentSaveResult result;
    if (!views.session) {
        result.save.code[0] = u'0';
        return result;
    }
    engine::Database &db = views.session->database();
    const DocumentContent now = viewedDocument(views, kind);
    framework::SaveHooks hooks = options.extra;
    // A caller's hook that does not say what it writes keeps every database declared.
    if (!kind.writes.isEmpty() && (!hooks.writes.isEmpty() || (!hooks.beforeWrites && !hooks.afterWrites)))
        hooks.writes << kind.writes;
    const auto extraBefore = options.extra.beforeWrites;
    QString hookError;
    hooks.beforeWrites = [&](QString *message) {
        QString error;
        // The window's check holds still when nothing it read has changed: its stored version is what is stored.
        const StockCheck *checked = options.checkStock ? options.checked.get() : nullptr;
        const bool unchanged = checked && checkStillHolds(db, kind, *checked, now);
        std::optional<DocumentContent> read;
        const DocumentContent *stored = unchanged && checked->stored ? &*checked->stored : nullptr;
        if (!stored) {
            read = storedDocument(db, kind, now.number, &error);
            if (!read) {
                *message = u"S存檔不成功,請重存!"_s;
                return false;
            }
            stored = &*read;
        }
        if (options.isNew && stored->exists) {
            // Another workstation stored this number meanwhile: its document is not ours to undo.
            result.numberTaken = true;
            *message = u"S存檔不成功,請重存!"_s;
            return false;
        }
        // A new document's check counted no stored version back, which holds while none is stored.
        if (options.checkStock && !(unchanged && (checked->stored || !stored->exists))) {
            result.shortfalls = stockShortfalls(db, kind, *stored, now);
            if (!result.shortfalls.isEmpty()) {
                *message = result.shortfalls.first();
                return false;
            }
        }
        rules::GoodsWrites goods;
        const bool stockMoved = (!kind.beforeStock || kind.beforeStock(db, *stored, now, goods, &error)) &&
                                moveDocumentStock(db, kind, *stored, &now, &error, std::move(goods));
        if (!stockMoved || (kind.saveMoves && !kind.saveMoves(db, *stored, now, &error)) ||
            !keepHeaderFieldsOfMoves(db, views, kind, &error)) {
            hookError = error;
            *message = u"S存檔不成功,請重存!"_s;
            return false;
        }
        return !extraBefore || extraBefore(message);
    };
    result.save = framework::saveDocument(views, hooks);
    if (result.save.error.isEmpty())
        result.save.error = hookError;
    return result;
}

DocumentDeleteResult deleteStockDocument(const framework::DocumentViews &views, const DocumentKindRules &kind)
{
    DocumentDeleteResult result;
    if (!views.session)
        return result;
    engine::Database &db = views.session->database();
    // Only the number is taken from the window: the moves undone are those of the stored version, read inside the
    // transaction, so the window's lines are not read here.
    const engine::Cursor *h = views.headerCursor();
    const QString number = h && !h->eof() && !h->bof() ? h->text(kind.keyField) : QString();
    framework::SaveHooks hooks;
    hooks.writes = kind.writes;
    hooks.beforeWrites = [&](QString *message) {
        QString error;
        if (kind.deleteRefusal) {
            result.refusal = kind.deleteRefusal(db, number);
            if (!result.refusal.isEmpty()) {
                *message = result.refusal;
                return false;
            }
        }
        const std::optional<DocumentContent> stored = storedDocument(db, kind, number, &error);
        rules::GoodsWrites goods;
        if (!stored || (kind.beforeStock && !kind.beforeStock(db, *stored, DocumentContent(), goods, &error)) ||
            !moveDocumentStock(db, kind, *stored, nullptr, &error, std::move(goods)) ||
            (kind.deleteMoves && !kind.deleteMoves(db, *stored, &error))) {
            *message = kind.deleteFailure;
            return false;
        }
        return true;
    };
    result.del = framework::deleteDocument(views, hooks);
    return result;
}

} // namespace documents
