#pragma once

#include "database/rules/stock.h"
#include "database/rules/tablerows.h"
#include "engine/session.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace inventory {

// The opening documents of the carry-forward: what the documents it deletes carry into the new period, built
// before anything is deleted and appended by the run after its deletions.
//  - opening stock: one purchase per warehouse (header dated the working date, lines dated the cut-off), one line
//    per goods with the warehouse's stock as quantity, no prices; a warehouse with more goods than the line number
//    N(5,1) can count (999) gets a further purchase for each further 999 goods;
//  - opening receivables: one sale per customer and currency holding the open balance as one line of the
//    opening-balance goods (quantity 1, price the balance), exempt (taxmark 3);
//  - opening payables: the same per supplier and currency, as purchases.

using Row = std::vector<database::rules::detail::FieldValue>;

struct OpeningSettings
{
    QString stockSupplier;  // getNmark('8',1,10): supplier of the opening-stock purchases
    QString balanceGoods;   // getNmark('8',11,20): goods of the opening balances
    QString localCurrency;  // getmark(335,3)
    int amountDecimals = 0; // getmark(252,1)
    bool eraDates = true;   // getmark(31,1) "0"
    QDate today;            // the working date
    static OpeningSettings fromSettings();
};

// Headers and lines of one kind of opening document, in the order they are appended.
struct OpeningRows
{
    std::vector<Row> headers;
    std::vector<Row> lines;
};

struct OpeningDocuments
{
    OpeningRows stock;       // INP, IPITEM
    OpeningRows receivables; // OUTP, OPITEM
    OpeningRows payables;    // INP, IPITEM
};

// The billing month of a date: two digits of the year (the era year when `era`) and two of the month; January
// 2024 gives "1301" in era mode and "2401" otherwise.
QString openingBillingMonth(const QDate &date, bool era);

// An open balance group: its partner and currency, the first row's exchange rate, the summed balance.
struct OpenBalance
{
    QString partner, currency;
    engine::Decimal exrate;
    engine::Decimal total;
};
// The open balances of both sides, each in the order of partner and currency (Big5).
struct OpenBalances
{
    std::vector<OpenBalance> receivable; // sales and sales returns, by customer
    std::vector<OpenBalance> payable;    // purchases and purchase returns, by supplier
};
// Reads the open sales, purchases and returns dated on or before `cutoff`: documents whose total less paid and
// discount is not 0 (rounded to the amount decimals) or, for returns, those not offset (paymark other than 2) with
// their whole total negated, summed per partner and currency. False with `error` when a read fails. Only reads: the
// caller may hold a read transaction around it.
bool readOpenBalances(engine::Database &db, const QDate &cutoff, const OpeningSettings &settings, OpenBalances &out,
                      QString *error);

// Builds the three kinds from `stockMoves` (the moves of the lines the run deletes) and the open balances,
// drawing one number per document with getseqno (taken at once: a later failure does not give them back). Progress
// notices as the build goes ("庫存結算處理中......." and the warehouse, "應收未收帳處理中.......",
// "應付未付帳處理中......."). nullopt when a number is refused (getseqno has said why) or a field is missing
// (`error`).
std::optional<OpeningDocuments> buildOpeningDocuments(engine::DataSession &session,
                                                      const std::vector<database::rules::StockMove> &stockMoves,
                                                      const OpenBalances &balances, const QDate &cutoff,
                                                      const OpeningSettings &settings, QString *error);

} // namespace inventory
