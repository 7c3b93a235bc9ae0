#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The ordinary sales document (OUTP/OPITEM) that a consignment document bills: a consignment sale (OUTP.upno) or a
// counter count (OUTP.ctmgkno). It carries stmark 1, which keeps it out of the stock recalculation and the stock
// reports: the goods left the warehouse when they were placed on the counter, so neither GOODS, DGOODS nor the
// customer's used credit move with it. It is written and deleted only inside the consignment document's own
// transaction (the functions refuse to run outside one), and its receipt fields and posted voucher belong to the
// sales side: a later save rewrites the header's billing fields and replaces the lines, nothing else.
namespace database::rules {

// Which consignment document a generated sale belongs to: the OUTP field naming it and its number.
struct SaleSource
{
    QString field;  // "upno" (consignment sale) or "ctmgkno" (counter count)
    QString number; // trailing blanks removed
};

// One line of the generated sale, as the consignment line holds it after its save's line steps. The sales lines
// keep the unit price in saleprice and the list price in saleprice2, so the writer exchanges the two.
struct GeneratedSaleLine
{
    QString goodno;
    engine::Decimal tradeqty;
    engine::Decimal listPrice; // the consignment line's saleprice
    engine::Decimal unitPrice; // the consignment line's saleprice2
    engine::Decimal cost;
    engine::Decimal discrate;
    QString gmark;
    engine::Decimal taxrate;
    QString gtaxmark;
    engine::Decimal taxamt;
};

struct GeneratedSale
{
    QString tradeno; // the sales number
    SaleSource source;
    QString ctmno, salesno, addresss, recpno, stno, curtype, monthsec, remark;
    QString pcashdate; // the prepayment date as text in the settings' date format
    QDate tradedate, paymdate;
    engine::Decimal exrate, amount, tax, tamount, tax2, taxrate;
    int taxmark = 1;
    std::vector<GeneratedSaleLine> lines; // written in this order, numbered 1 … n
};

// Writes the sale: the OUTP row of the number takes the header's fields (appended when there is none; imaxno the
// number of lines, stmark 1); the OPITEM rows of the number become the lines, as deleting them all and appending
// the lines would leave them (detail::rewriteRows: written in place, only the fields that differ). A stored OUTP
// row of the number that another document made, or an ordinary sale, is never overwritten: false with error.
bool writeGeneratedSale(engine::Database &db, const GeneratedSale &sale, QString *error);

// Deletes the OUTP row and the OPITEM rows of `tradeno` when the OUTP row belongs to `source` (a row of the
// number that another document made is left as it is; its lines too). A blank number deletes nothing.
bool deleteGeneratedSale(engine::Database &db, const QString &tradeno, const SaleSource &source, QString *error);

// Why a sale of these settlement figures may not be deleted: settled by a receipt (moneypay or discount not 0) or
// posted (accno set): "S 此銷貨單已沖帳或已轉帳,不可刪除"; empty when it may.
QString settledSaleRefusal(const engine::Decimal &moneypay, const engine::Decimal &discount, const QString &accno);

// Why the generated sale `tradeno` may not go with its consignment document: settled by a receipt (moneypay or
// discount not 0) or posted (accno set): "S 此銷貨單已沖帳或已轉帳,不可刪除", the sales window's own refusal.
// Empty when it may, or when there is no such sale.
QString generatedSaleDeleteRefusal(engine::Database &db, const QString &tradeno);

// The sales number a consignment document stored, read from its header row (`table` by `keyField`); empty when
// the document is not stored or has none.
std::optional<QString> storedSalesNumber(engine::Database &db, const QString &table, const QString &keyField,
                                         const QString &number, QString *error);

} // namespace database::rules
