/*
 * Saves and deletes documents that move stock, with the sale as the kind defined here, and works
 * out a sale's figures before it is saved. A DocumentKindRules value names the tables and carries
 * the steps that differ by kind; saveStockDocument and deleteStockDocument wrap those steps in a
 * beforeWrites hook and pass it to the framework. Inside the hook the database's version of the
 * document is read afresh, so that what it moved can be set against what the form now shows.
 * prepareSale belongs before the save, because the save takes the total from the header that
 * prepareSale fills.
 */
#include "sales/salesave.h"

#include "database/rules/credit.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/settings.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace sales {

namespace {

// Cuts first and trims after, so blanks that the cut leaves at the end go too. Callers here use
// width 10 for document, customer and warehouse keys and 20 for goods.
QString keyText(const QString &text, int width)
{
    return engine::big5::rtrim(engine::big5::cut(text, width));
}

Decimal numberOf(const QVariant &v)
{
    return rules::detail::number(v);
}

// Sales that consignment sales and counter counts generated are deleted through those documents; a settled or
// posted sale would leave receipt lines or a voucher pointing at nothing.
QString saleDeleteRefusal(engine::Database &db, const QString &number)
{
    const auto rows =
        rules::detail::selectRows(db, u"OUTP"_s, {u"upno"_s, u"ctmgkno"_s, u"moneypay"_s, u"discount"_s, u"accno"_s},
                                  u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {keyText(number, 10)}, nullptr);
    // An empty text means no objection. A failed read ends here as well; deleteStockDocument reads
    // the document again afterwards and stops if that read fails.
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    const QString upno = rules::detail::trimmed(r.at(0)).trimmed();
    if (!upno.isEmpty())
        return u"S 若要刪除此單據,請將寄櫃銷貨單號:"_s + upno + u" 刪除即可"_s;
    const QString ctmgkno = rules::detail::trimmed(r.at(1)).trimmed();
    if (!ctmgkno.isEmpty())
        return u"S 若要刪除此單據,請將寄櫃盤點單號:"_s + ctmgkno + u" 刪除即可"_s;
    // Any one of the three is enough to refuse. The generating documents are tested first, so a
    // sale that came from one is sent back to it even when it is settled too.
    if (!numberOf(r.at(2)).isZero() || !numberOf(r.at(3)).isZero() ||
        !rules::detail::trimmed(r.at(4)).trimmed().isEmpty())
        return u"S 此銷貨單已沖帳或已轉帳,不可刪除"_s;
    return {};
}

std::vector<rules::StockLine> stockLines(const DocumentContent &doc)
{
    std::vector<rules::StockLine> out;
    out.reserve(doc.lines.size());
    for (const DocumentLine &l : doc.lines)
        out.push_back({l.goodno, l.tradeqty, {}, {}});
    return out;
}

} // namespace

const DocumentKindRules &saleRules()
{
    // Built once and shared by reference. saveStock and deleteStock stay unset, which makes the
    // save and delete below fall back on the common stock rules for StockDocument::Sale.
    static const DocumentKindRules rulesOfSale = [] {
        DocumentKindRules k;
        k.headerTable = u"OUTP"_s;
        k.itemTable = u"OPITEM"_s;
        k.stock = rules::StockDocument::Sale;
        k.saveMoves = [](engine::Database &db, const DocumentContent &, const DocumentContent &now, QString *error) {
            // The stored total comes off the customer it was saved under (an edit that changed the customer
            // gives the old one its credit back) and the new total goes onto the document's customer.
            return rules::saveSaleCredit(db, keyText(now.number, 10), keyText(now.ctmno, 10), now.tamount, error);
        };
        k.deleteMoves = [](engine::Database &db, const DocumentContent &stored, QString *error) {
            return rules::deleteSaleCredit(db, keyText(stored.number, 10), error);
        };
        k.deleteRefusal = saleDeleteRefusal;
        return k;
    }();
    return rulesOfSale;
}

// Keeps three outcomes apart: nullopt when a read failed, exists false when the number has no
// header row, and a filled document otherwise. The lines are read in the last two cases alike.
std::optional<DocumentContent> storedDocument(engine::Database &db, const DocumentKindRules &kind,
                                              const QString &number, QString *error)
{
    DocumentContent doc;
    const QString key = keyText(number, 10);
    doc.number = key;
    const auto header =
        rules::detail::selectRows(db, kind.headerTable, {u"stno"_s, u"ctmno"_s, u"tradedate"_s, u"tamount"_s},
                                  u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(kind.keyField), {key}, error);
    if (!header)
        return std::nullopt;
    if (!header->empty()) {
        const QVariantList &h = header->front();
        doc.exists = true;
        doc.stno = rules::detail::trimmed(h.at(0));
        doc.ctmno = rules::detail::trimmed(h.at(1));
        doc.date = h.at(2).toDate();
        doc.tamount = numberOf(h.at(3));
    }
    const auto lines = rules::detail::selectRows(db, kind.itemTable, {u"goodno"_s, u"tradeqty"_s},
                                                 u"WHERE %1 = ? ORDER BY recno"_s.arg(kind.keyField), {key}, error);
    if (!lines)
        return std::nullopt;
    for (const QVariantList &l : *lines)
        doc.lines.push_back({rules::detail::trimmed(l.at(0)), numberOf(l.at(1))});
    return doc;
}

// The form's version of what storedDocument reads from the tables. The number is taken as the view
// holds it, so callers put it through keyText before using it as a key.
DocumentContent viewedDocument(const framework::DocumentViews &views, const QString &keyField)
{
    DocumentContent doc;
    if (engine::Cursor *h = views.headerCursor(); h && !h->eof() && !h->bof()) {
        doc.exists = true;
        doc.number = h->text(keyField);
        doc.stno = h->text(u"stno"_s);
        doc.ctmno = h->text(u"ctmno"_s);
        doc.date = h->date(u"tradedate"_s);
        doc.tamount = h->number(u"tamount"_s);
    }
    if (engine::ViewCursor *d = views.detail(1)) {
        // The walk moves the detail cursor, so its position is noted first and put back after.
        const int keep = d->position();
        for (bool more = d->first(); more; more = d->next())
            doc.lines.push_back({d->text(u"goodno"_s), d->number(u"tradeqty"_s)});
        if (keep >= 0)
            d->goPosition(keep);
    }
    return doc;
}

bool refusesShortStock()
{
    return runtime::get2mark(358, 1) == u"1"_s;
}

// Returns one message for each goods that falls short, and an empty list when all is covered. With
// 2 on hand, 5 in the stored version and 8 on the form, 2 + 5 = 7 is available and 8 is refused; 7
// would pass.
QStringList stockShortfalls(engine::Database &db, const DocumentContent &stored, const DocumentContent &now)
{
    // The document's total of each goods, in the order the goods first appear.
    QStringList order;
    QHash<QString, Decimal> wanted;
    for (const DocumentLine &l : now.lines) {
        // Quantities are summed by goods before comparing: two lines of 4 against a stock of 6
        // would each pass alone, but together they ask for 8.
        const QString g = keyText(l.goodno, 20);
        if (g.isEmpty() || l.tradeqty.isZero())
            continue;
        if (!wanted.contains(g))
            order << g;
        wanted[g] += l.tradeqty;
    }
    // What the stored version took out of the same warehouse comes back before the new lines go out.
    QHash<QString, Decimal> back;
    // After a change of warehouse the old quantities return to the old one and cannot cover the
    // new lines, so nothing is added back.
    if (stored.exists && keyText(stored.stno, 10) == keyText(now.stno, 10))
        for (const DocumentLine &l : stored.lines)
            back[keyText(l.goodno, 20)] += l.tradeqty;

    QStringList messages;
    const QString stno = keyText(now.stno, 10);
    for (const QString &g : order) {
        const auto row =
            rules::detail::selectRows(db, u"DGOODS"_s, {u"quantity"_s},
                                      u"WHERE stno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s, {stno, g}, nullptr);
        const bool hasRow = row && !row->empty();
        // Without a stock row and without anything coming back there is no figure to show, so the
        // message leaves it out. If only the row is missing, the stock on hand counts as zero.
        if (!hasRow && !back.contains(g)) {
            messages << u"S 目前"_s + g.trimmed() + u"的庫存數不足"_s;
            continue;
        }
        const Decimal available = (hasRow ? numberOf(row->front().at(0)) : Decimal()) + back.value(g);
        // The comparison uses the unrounded quantity; rounding to a whole number is for the
        // message only.
        if (Decimal::compare(wanted.value(g), available) > 0)
            messages << u"S 目前"_s + g.trimmed() + u"的庫存數為"_s + available.round(0).toString(0).trimmed() +
                            u"不足"_s;
    }
    return messages;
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
    // Taken once, before the framework starts writing; the shortage check, the stock moves and the
    // credit all work from this one snapshot.
    const DocumentContent now = viewedDocument(views, kind.keyField);
    framework::SaveHooks hooks = options.extra;
    // The stock and credit moves write ST beside the document's own tables: only those files take part in the
    // commit (a commit over every attached file needs a super-journal and twice the disk syncs). A caller's hook
    // that does not say what it writes keeps every database declared.
    if (!hooks.writes.isEmpty() || (!options.extra.beforeWrites && !options.extra.afterWrites))
        hooks.writes << u"ST"_s;
    // Copied out because hooks.beforeWrites is replaced next; the new hook calls the caller's one
    // as its last step.
    const auto extraBefore = options.extra.beforeWrites;
    QString hookError;
    hooks.beforeWrites = [&](QString *message) {
        QString error;
        // Read within the hook rather than when the form opened, so a version saved by another
        // workstation in between is the one whose moves are undone.
        const std::optional<DocumentContent> stored = storedDocument(db, kind, now.number, &error);
        if (!stored) {
            *message = u"S存檔不成功,請重存!"_s;
            return false;
        }
        if (options.isNew && stored->exists) {
            // Another workstation stored this number meanwhile: its document is not ours to undo.
            result.numberTaken = true;
            *message = u"S存檔不成功,請重存!"_s;
            return false;
        }
        if (options.checkStock) {
            // The message carries the first shortage only; the caller finds the whole list in the
            // result.
            result.shortfalls = stockShortfalls(db, *stored, now);
            if (!result.shortfalls.isEmpty()) {
                *message = result.shortfalls.first();
                return false;
            }
        }
        // A kind's own saveStock takes the place of the common rule. Credit moves only after the
        // stock has moved, since the test below stops at the first failure.
        const bool stockMoved =
            kind.saveStock ? kind.saveStock(db, now, &error)
                           : rules::saveDocumentStock(db, kind.stock, keyText(now.number, 10),
                                                      rules::documentMoves(kind.stock, now.stno, stockLines(now)),
                                                      now.date, &error);
        if (!stockMoved || (kind.saveMoves && !kind.saveMoves(db, *stored, now, &error))) {
            hookError = error;
            *message = u"S存檔不成功,請重存!"_s;
            return false;
        }
        // By now stock and credit have been moved, so the caller's hook sees them in their new
        // state and can still stop the save by returning false.
        return !extraBefore || extraBefore(message);
    };
    result.save = framework::saveDocument(views, hooks);
    // The user's message is a general one; the detailed text from the stock or credit step is
    // passed on here, unless the framework has an error of its own.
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
    const DocumentContent shown = viewedDocument(views, kind.keyField);
    framework::SaveHooks hooks;
    hooks.writes = {u"ST"_s}; // the stock and credit given back, beside the document's own tables
    hooks.beforeWrites = [&](QString *message) {
        QString error;
        if (kind.deleteRefusal) {
            // Asked before anything is given back. The text is also kept in the result, which lets
            // the caller tell a refusal from a failed delete.
            result.refusal = kind.deleteRefusal(db, shown.number);
            if (!result.refusal.isEmpty()) {
                *message = result.refusal;
                return false;
            }
        }
        // The kind's steps get the stored version, not the one on the form: edits that were not
        // saved have moved nothing and must not be given back.
        const std::optional<DocumentContent> stored = storedDocument(db, kind, shown.number, &error);
        if (!stored ||
            !(kind.deleteStock ? kind.deleteStock(db, *stored, &error)
                               : rules::deleteDocumentStock(db, kind.stock, keyText(shown.number, 10), &error)) ||
            (kind.deleteMoves && !kind.deleteMoves(db, *stored, &error))) {
            *message = u"S存檔不成功,請重存!"_s;
            return false;
        }
        return true;
    };
    result.del = framework::deleteDocument(views, hooks);
    return result;
}

// --- the sale's computation ---------------------------------------------------------------------------------

SaleFigures saleFigures(engine::ViewCursor &d, const SalePreparation &how)
{
    // Only reads the lines. positions[i] belongs to the i-th tax line, and prepareSale relies on
    // that pairing when it writes the tax back.
    SaleFigures out;
    const int keep = d.position();
    struct Line
    {
        int position;
        Decimal lineNo;
    };
    std::vector<Line> lines;
    for (bool more = d.first(); more; more = d.next())
        if (!d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero())
            lines.push_back({d.position(), d.number(u"line_no"_s)});
    // Stable, so lines with equal numbers keep their order in the view.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line &a, const Line &b) { return Decimal::compare(a.lineNo, b.lineNo) < 0; });
    std::vector<rules::TaxLine> taxLines;
    std::vector<rules::CostLine> costLines;
    for (const Line &l : lines) {
        d.goPosition(l.position);
        out.positions.push_back(l.position);
        taxLines.push_back({d.number(u"tradeqty"_s), d.number(u"saleprice"_s)});
        costLines.push_back({d.number(u"tradeqty"_s), d.number(u"saleprice"_s), d.number(u"cost"_s)});
    }
    if (keep >= 0)
        d.goPosition(keep);
    rules::TaxInput in;
    in.taxmark = how.taxmark;
    in.rate = how.rate;
    in.amountDecimals = how.amountDecimals;
    in.typedTax = how.typedTax;
    out.tax = rules::computeTax(in, taxLines);
    // Needs the amount that computeTax has just worked out, so the tax comes first.
    out.cost = rules::costTotals(costLines, out.tax.amount, how.amountDecimals);
    return out;
}

// Returns the number of lines kept; 0 also stands for a missing view or a header without a row.
int prepareSale(engine::DataSession &session, const QString &headerAlias, const QString &itemAlias,
                const SalePreparation &how)
{
    engine::ViewCursor *h = session.viewCursor(headerAlias);
    engine::ViewCursor *d = session.viewCursor(itemAlias);
    if (!h || !d || h->eof())
        return 0;
    // Lines without goods or quantity go; the rest keep their place by line number.
    for (qint64 guard = d->rowCount(); guard >= 0; --guard) {
        bool removed = false;
        for (bool more = d->first(); more; more = d->next()) {
            if (d->text(u"goodno"_s).trimmed().isEmpty() || d->number(u"tradeqty"_s).isZero()) {
                // After a deletion the scan starts again from the first row instead of relying on
                // where the cursor lands. The guard bounds the rounds: 3 rows allow 4, enough for
                // three deletions and a last pass that finds nothing.
                d->deleteRow();
                removed = true;
                break;
            }
        }
        if (!removed)
            break;
    }
    const SaleFigures f = saleFigures(*d, how);
    const QVariant date = h->value(u"tradedate"_s);
    const QVariant ctmno = h->value(u"ctmno"_s);
    const QVariant curtype = h->value(u"curtype"_s);
    const QVariant exrate = h->value(u"exrate"_s);
    int n = 0;
    for (size_t i = 0; i < f.positions.size(); ++i) {
        d->goPosition(f.positions[i]);
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        d->setValue(u"tradedate"_s, date);
        d->setValue(u"ctmno"_s, ctmno);
        d->setValue(u"curtype"_s, curtype);
        d->setValue(u"exrate"_s, exrate);
        d->setValue(u"taxamt"_s, QVariant::fromValue(i < f.tax.taxamt.size() ? f.tax.taxamt[i] : Decimal()));
        d->setValue(u"taxrate"_s, QVariant::fromValue(how.rate));
    }
    d->first();
    // Of these totals, tamount is the one viewedDocument reads and the sale's saveMoves puts on
    // the customer's credit.
    h->setValue(u"costamt"_s, QVariant::fromValue(f.cost.totcost));
    h->setValue(u"amount"_s, QVariant::fromValue(f.tax.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(f.tax.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(f.tax.tamount));
    h->setValue(u"tax2"_s, QVariant::fromValue(f.tax.tax2));
    return n;
}

// Header and lines are looked up by the same key, so both get the number; changing the header
// alone would leave the lines under the old one. The detail cursor ends on its first row.
void setDocumentNumber(engine::DataSession &session, const QString &headerAlias, const QString &itemAlias,
                       const QString &number)
{
    if (engine::ViewCursor *h = session.viewCursor(headerAlias); h && !h->eof())
        h->setValue(u"tradeno"_s, number);
    if (engine::ViewCursor *d = session.viewCursor(itemAlias)) {
        for (bool more = d->first(); more; more = d->next())
            d->setValue(u"tradeno"_s, number);
        d->first();
    }
}

} // namespace sales
