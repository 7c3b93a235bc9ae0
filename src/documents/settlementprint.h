#pragma once

#include "documents/printtable.h"
#include "documents/settlementdocument.h"
#include "engine/decimal.h"

#include <QString>
#include <QVariantMap>

namespace engine {
class Database;
} // namespace engine

// The print of one receipt or payment (`pcashin`, `pcashout`): an eight-column table of text fields holding the
// documents it settled and the returns it offset, in sections, and the header's values for the layout. Nothing in
// this file touches a widget.
namespace documents {

// What a side's print names beside its settlement window's side.
struct SettlementPrintTexts
{
    const SettlementSideTexts *side = nullptr;
    QString window;         // pcashin, pcashout
    QString caption;        // 應收沖帳資料列印
    QString layout;         // rpcashin
    QString documentsTitle; // 銷貨資料, 進貨資料
    // The layout's names of the partner's code and name: cCtmno, cCtmname / csupno, csupname.
    QString partnerVariable, partnerNameVariable;
    // The receipt writes its amounts as whole numbers right-aligned in 10 characters; the payment with the amount
    // decimals.
    bool wholeAmounts = false;
    // The receipt's number box refuses a number not on file; the payment's takes it and prints nothing.
    bool numberMustExist = false;
};

// The section title rows carry this in field08.
inline constexpr char16_t kSectionMark[] = u"01";

// The table's eight fields field01 … field08, C(20) each.
engine::TableDef settlementPrintDef();

// An amount as the print writes it: rounded to `decimals`, then a whole number right-aligned in 10 (`whole`) or
// the number with `decimals` decimals.
QString settlementAmountText(const engine::Decimal &amount, int decimals, bool whole);

// The table of settlement `number` (cut to 10): the documents' section (title, headings, one row per stored line
// in stored order with its document's date, total and open amount as stored now — blank when the document is gone
// —, the line's discount and amount, the totals of what is written), then the returns' section likewise; a section
// only when it has lines. Empty when the settlement has neither.
PrintRows settlementPrintRows(engine::Database &db, const SettlementPrintTexts &texts, const QString &number,
                              int amountDecimals);

// The header's values for the layout: cCashino, dDatadate, the partner's code and name, cCurtype, nExrate,
// cMonthsec, nCashpay, nCheckpay, nDispay, nPrepay, nBackpay, nTotpay; empty when the number is not on file.
QVariantMap settlementPrintValues(engine::Database &db, const SettlementPrintTexts &texts, const QString &number);

} // namespace documents
