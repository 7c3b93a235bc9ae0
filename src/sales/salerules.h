#pragma once

#include "documents/salefigures.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

// The sale as a kind of stock document, and its own computation before it is saved.
namespace sales {

// The rules of a sale: OUTP/OPITEM, stock out of the header's warehouse (GOODS.lastout moving forward to the
// sale's date), the customer's used credit, and the refusal to delete a sale that another document generated or
// that was settled or posted.
const documents::DocumentKindRules &saleRules();

// The sale's figures and its preparation for the save (documents/salefigures.h), which the sales return shares.
using documents::prepareSale;
using documents::SaleFigures;
using documents::saleFigures;
using documents::SalePreparation;

// Readies a sale of the five-line window for its save: the lines converted from their package units and numbered by
// the five-line rules (prepareFiveLineSave), the header's date, customer, currency and rate copied into the kept
// lines, the dropped lines removed, and the header's amount, tax and tamount set. False with the refusal's message
// in `error` (nothing changed).
bool prepareFiveLineSale(engine::ViewCursor &header, engine::ViewCursor &lines, int amountDecimals, QString *error);

} // namespace sales
