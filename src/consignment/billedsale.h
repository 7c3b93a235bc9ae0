#pragma once

#include "database/rules/generatedsale.h"
#include "database/rules/tax.h"
#include "documents/fieldwrites.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"
#include "runtime/numbering.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Cursor;
class DataSession;
class ViewCursor;
} // namespace engine

// What the consignment documents that bill a generated sales document share (a consignment sale, a counter
// count): the sales header taken from the document's header, and the kind's hooks that write, refuse and delete
// the sale inside the document's own transaction.
namespace consignment {

// A field of a cursor found by name once, read by its place on whatever row the cursor is on: a walk over a
// document's lines reads the same fields of every line, and the name's look-up is then made once, not once a line.
// A field the cursor lacks reads empty, as Cursor::value, text and number read it.
class FieldAt
{
public:
    FieldAt(const engine::Cursor &c, const QString &name);
    QVariant value() const;
    QString text() const;           // as Cursor::text: without trailing blanks
    engine::Decimal number() const; // as Cursor::number: 0 when not a number
    // Whether the value holds nothing but blanks (text().trimmed().isEmpty()), read without copying the text.
    bool isBlank() const;

private:
    const engine::Cursor *m_cursor;
    int m_index;
};

// The generated sale's header from the document's header `h` (its number in `keyField`, its date in `dateField`):
// customer, salesperson, address, invoice, warehouse, currency, billing month, remark, the collection date as
// text, the receipt date, the exchange rate, the amounts and taxes, the tax kind and rate; no lines.
database::rules::GeneratedSale generatedSaleHeader(engine::Cursor &h, const QString &keyField, const QString &dateField,
                                                   const QString &tradeno);

// The values a billed document's preparation writes alike into every line of `d`: the tax rate `rate`, then the
// header's number `keyField`, date `dateField`, customer and sales number, each normalized for its line field once.
std::vector<documents::FieldWrites::Value> billedLineValues(const engine::Cursor &h, const engine::ViewCursor &d,
                                                            const engine::Decimal &rate, const QString &keyField,
                                                            const QString &dateField);

// The amounts and taxes of a billed document over its lines in view order: the header's tax kind, the effective
// consignment rate of its taxrate (a stored 0 counts as 5), the typed tax when the settings let the tax be typed,
// the tax in whole units as the sales document keeps it. `lineOf` gives the current line's quantity and unit price,
// or nothing for a line the document does not keep.
database::rules::TaxResult
billedDocumentTax(engine::ViewCursor &h, engine::ViewCursor &d, int amountDecimals,
                  const std::function<std::optional<database::rules::TaxLine>(engine::ViewCursor &)> &lineOf);
// What billedDocumentTax reads of the header `h`, for a walk that gathers the lines' quantities and prices itself.
database::rules::TaxInput billedTaxInput(const engine::Cursor &h, int amountDecimals);

// Gives `kind` (its headerTable and keyField set) the hooks of a document billed by a generated sale: the save
// bills under the sales number the stored document has (the one the views hold for a new document, taken before
// the transaction), writes it back into the views when they show another, and writes `saleOf(tradeno, now)`, `now`
// the version being saved; the delete is refused while the sale is settled or posted, and removes it.
void billByGeneratedSale(
    documents::DocumentKindRules &kind, const framework::DocumentViews &views,
    const std::function<database::rules::GeneratedSale(const QString &tradeno, const documents::DocumentContent &now)>
        &saleOf);

// Takes the sales number of the document the views hold when its header has none yet (an edit bills under the one
// it had), by `numbering` for the header's date in `dateField`, before the save's transaction, and writes it into
// the header and the lines; whether one was taken (a save that fails after it clears it again: the number stays
// used, and may be another document's by then).
bool takeSalesNumber(engine::DataSession &session, const framework::DocumentViews &views,
                     const runtime::StyleChoice &numbering, const QString &dateField);

} // namespace consignment
