/*
 * Carries a document billed by a generated sale through numbering, tax, save and delete.
 * takeSalesNumber puts a number into the views before the save; the hooks set by
 * billByGeneratedSale then settle which number counts, write the sale that saleOf builds, and find
 * it again for a delete. generatedSaleHeader, billedLineValues and billedDocumentTax derive the
 * sale's header, the line fields and the amounts from the document's own cursors.
 */
#include "consignment/billedsale.h"

#include "consignment/consignmentkinds.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "runtime/dates.h"
#include "runtime/settings.h"

#include <algorithm>

using namespace Qt::StringLiterals;
namespace rules = database::rules;

namespace consignment {

// Keeps a pointer, so the cursor must outlive this object. A negative index stands for a field the
// cursor lacks.
FieldAt::FieldAt(const engine::Cursor &c, const QString &name) : m_cursor(&c), m_index(c.fieldIndex(name)) {}

QVariant FieldAt::value() const
{
    return m_index < 0 ? QVariant() : m_cursor->value(m_index);
}

QString FieldAt::text() const
{
    return m_cursor->text(m_index);
}

engine::Decimal FieldAt::number() const
{
    return documents::numberAt(*m_cursor, m_index);
}

bool FieldAt::isBlank() const
{
    return documents::isBlankText(documents::heldText(*m_cursor, m_index));
}

// Header and line fields share their names. The values are read at the call, so a header changed
// afterwards, for instance by a new sales number, needs a new call.
std::vector<documents::FieldWrites::Value> billedLineValues(const engine::Cursor &h, const engine::ViewCursor &d,
                                                            const engine::Decimal &rate, const QString &keyField,
                                                            const QString &dateField)
{
    const auto header = [&](const QString &field) { return std::pair{field, h.value(field)}; };
    return documents::FieldWrites::values(d, {{u"taxrate"_s, QVariant::fromValue(rate)},
                                              header(keyField),
                                              header(dateField),
                                              header(u"ctmno"_s),
                                              header(u"tradeno"_s)});
}

// typedTax is filled only when the settings let the tax be typed; otherwise it keeps its initial
// state and a tax held in the header is not passed on.
rules::TaxInput billedTaxInput(const engine::Cursor &h, int amountDecimals)
{
    rules::TaxInput in;
    in.taxmark = int(h.number(u"taxmark"_s).unitsAt(0));
    in.rate = rules::effectiveConsignmentTaxRate(h.number(u"taxrate"_s));
    in.amountDecimals = amountDecimals;
    in.rounding = rules::TaxRounding::AmountDecimalsThenWhole;
    if (runtime::taxMayBeTyped())
        in.typedTax = h.number(u"tax"_s);
    return in;
}

rules::TaxResult billedDocumentTax(engine::ViewCursor &h, engine::ViewCursor &d, int amountDecimals,
                                   const std::function<std::optional<rules::TaxLine>(engine::ViewCursor &)> &lineOf)
{
    const rules::TaxInput in = billedTaxInput(h, amountDecimals);
    std::vector<rules::TaxLine> lines;
    // The walk moves the line cursor, so its place is kept and restored; a negative position means
    // there is none to return to. lineOf must leave the cursor on the line it was given.
    const int keep = d.position();
    for (bool more = d.first(); more; more = d.next())
        if (const std::optional<rules::TaxLine> line = lineOf(d))
            lines.push_back(*line);
    if (keep >= 0)
        d.goPosition(keep);
    return rules::computeTax(in, lines);
}

database::rules::GeneratedSale generatedSaleHeader(engine::Cursor &h, const QString &keyField, const QString &dateField,
                                                   const QString &tradeno)
{
    rules::GeneratedSale s;
    s.tradeno = tradeno;
    // Ties the sale to its document by key field and number, the number brought to key form at
    // width 10. deleteMoves builds the same pair, so the two must stay alike.
    s.source = {keyField, engine::big5::key(h.text(keyField), 10)};
    s.ctmno = h.text(u"ctmno"_s);
    s.salesno = h.text(u"salesno"_s);
    // Optional: a header without this field leaves the sale's address at its default.
    if (h.fieldIndex(u"addresss"_s) >= 0)
        s.addresss = h.text(u"addresss"_s);
    s.recpno = h.text(u"recpno"_s);
    s.stno = h.text(u"stno"_s);
    s.curtype = h.text(u"curtype"_s);
    s.monthsec = h.text(u"monthsec"_s);
    s.remark = h.text(u"remark"_s);
    s.pcashdate = h.date(u"paydate"_s).isValid() ? runtime::dtoc(h.date(u"paydate"_s)) : QString();
    s.tradedate = h.date(dateField);
    s.paymdate = h.date(u"paymdate"_s);
    s.exrate = h.number(u"exrate"_s);
    s.amount = h.number(u"amount"_s);
    s.tax = h.number(u"tax"_s);
    s.tamount = h.number(u"tamount"_s);
    s.tax2 = h.number(u"tax2"_s);
    s.taxrate = h.number(u"taxrate"_s);
    s.taxmark = int(h.number(u"taxmark"_s).unitsAt(0));
    return s;
}

void billByGeneratedSale(
    documents::DocumentKindRules &kind, const framework::DocumentViews &views,
    const std::function<database::rules::GeneratedSale(const QString &tradeno, const documents::DocumentContent &now)>
        &saleOf)
{
    const QString table = kind.headerTable;
    const QString key = kind.keyField;
    // The hooks run after this function has returned, so they hold copies of the views, the
    // callback and both names.
    kind.saveMoves = [views, saleOf, table, key](engine::Database &db, const documents::DocumentContent &,
                                                 const documents::DocumentContent &now, QString *error) {
        // An edit keeps the sales number the stored document was billed under, whatever the window shows.
        const std::optional<QString> stored = rules::storedSalesNumber(db, table, key, now.number, error);
        // No value means the look-up failed and the save stops; an empty value means the stored
        // document has no sales number yet.
        if (!stored)
            return false;
        engine::Cursor *h = views.headerCursor();
        // Stored "S1" with "S2" in the window bills under S1, and S1 is written back to the views.
        // With nothing stored, the header's S2 is used.
        const QString tradeno = !stored->isEmpty() ? *stored : h ? h->text(u"tradeno"_s).trimmed() : QString();
        if (tradeno.isEmpty())
            return rules::detail::fail(error, u"%1 %2 without a sales number"_s.arg(table, now.number));
        if (h && h->text(u"tradeno"_s).trimmed() != tradeno)
            documents::setDocumentNumber(views, u"tradeno"_s, tradeno);
        return rules::writeGeneratedSale(db, saleOf(tradeno, now), error);
    };
    // A failed look-up gives no refusal text here; deleteMoves repeats the look-up and then fails
    // with its error.
    kind.deleteRefusal = [table, key](engine::Database &db, const QString &number) {
        const std::optional<QString> tradeno = rules::storedSalesNumber(db, table, key, number, nullptr);
        return tradeno ? rules::generatedSaleDeleteRefusal(db, *tradeno) : QString();
    };
    kind.deleteMoves = [table, key](engine::Database &db, const documents::DocumentContent &stored, QString *error) {
        const std::optional<QString> tradeno = rules::storedSalesNumber(db, table, key, stored.number, error);
        return tradeno && rules::deleteGeneratedSale(db, *tradeno, {key, engine::big5::key(stored.number, 10)}, error);
    };
}

// False covers no header row, a number already present and a failed numbering alike, so it is not
// an error by itself; saveMoves refuses a document that still has no number.
bool takeSalesNumber(engine::DataSession &session, const framework::DocumentViews &views,
                     const runtime::StyleChoice &numbering, const QString &dateField)
{
    engine::Cursor *h = views.headerCursor();
    if (!h || h->eof() || !h->text(u"tradeno"_s).trimmed().isEmpty())
        return false;
    const runtime::NumberResult r = runtime::documentNumber(session, runtime::DocumentKind::Sales, numbering,
                                                            runtime::NumberMode::Take, h->date(dateField));
    if (!r.ok() || r.number.isEmpty())
        return false;
    documents::setDocumentNumber(views, u"tradeno"_s, r.number);
    return true;
}

} // namespace consignment
