/*
 * Works out the rows of the opening documents in memory and leaves storing them to the caller.
 * readOpenBalances() condenses open documents into one balance per partner and currency, and
 * buildOpeningDocuments() turns those balances and the stock moves into headers and lines joined
 * by `tradeno`. Both should be given the same cut-off and settings, since the balances carry
 * neither with them. Ordered maps do the grouping, which also fixes the order in which document
 * numbers are drawn.
 */
#include "inventory/openingdocs.h"

#include "engine/big5.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/numbering.h"
#include "runtime/settings.h"

#include <map>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace inventory {

namespace {

constexpr int kStockDecimals = 3; // IPITEM.tradeqty is N(13,3)

// Orders pairs by the first code and then by the second. Entries with the same first code are
// therefore adjacent, which the warehouse loop in buildOpeningDocuments() relies on. Codes that
// compare equal in Big5 share one map entry.
struct CodeLess
{
    bool operator()(const std::pair<QString, QString> &a, const std::pair<QString, QString> &b) const
    {
        const int c = engine::big5::compare(a.first, b.first);
        return c != 0 ? c < 0 : engine::big5::compare(a.second, b.second) < 0;
    }
};

QVariant value(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// One number of the kind ("I" purchase, "O" sale) under its numbering settings; nullopt when refused.
std::optional<QString> drawNumber(engine::DataSession &session, const QString &kind, const QDate &cutoff)
{
    const runtime::NumberResult r = runtime::getseqno(session, kind, cutoff);
    // A result that reports success but carries a blank number is treated as refused too, so no
    // document is built without a number.
    if (!r.ok() || r.number.trimmed().isEmpty())
        return std::nullopt;
    return r.number;
}

// Balance groups while they are summed, in Big5 order of partner and currency.
struct Balance
{
    Decimal exrate;
    Decimal total;
};
using Balances = std::map<std::pair<QString, QString>, Balance, CodeLess>;

// Open documents of `table` dated on or before the cut-off, in stored order, added to their partner's group.
bool addOpen(engine::Database &db, const QString &table, const QString &partner, bool isReturn, const QDate &cutoff,
             int decimals, Balances &out, QString *error)
{
    // The rows are read by position below: 3 is the total, 4 the amount paid, 5 the discount, and
    // 6 the `paymark` that is requested only for returns. A new field belongs at the end, or the
    // indexes must change with it.
    QStringList fields{partner, u"curtype"_s, u"exrate"_s, u"tamount"_s, u"moneypay"_s, u"discount"_s};
    if (isReturn)
        fields << u"paymark"_s;
    // The record order matters beyond the listing: the first document of a group decides the
    // group's exchange rate.
    const auto rows = detail::selectRows(db, table, fields, u"WHERE tradedate <= ? ORDER BY recno"_s, {cutoff}, error);
    if (!rows)
        return false;
    for (const QVariantList &r : *rows) {
        Decimal balance;
        if (isReturn) {
            if (detail::number(r.at(6)) == Decimal::fromInt(2))
                continue;
            balance = -detail::number(r.at(3));
        } else {
            // A total of 1000 with 300 paid and 50 discount leaves 650 open. The zero test runs
            // before rounding, so with no decimals an open 0.4 still creates its group, though it
            // adds 0 to it.
            const Decimal open = detail::number(r.at(3)) - detail::number(r.at(4)) - detail::number(r.at(5));
            if (open.isZero())
                continue;
            balance = open.round(decimals);
        }
        const auto key = std::make_pair(detail::trimmed(r.at(0)), detail::trimmed(r.at(1)));
        // try_emplace leaves an existing group alone. If a partner's documents in one currency
        // carry the rates 30 and 31 in that order, the group keeps 30 while both balances are
        // added to its total.
        auto [it, added] = out.try_emplace(key, Balance{detail::number(r.at(2)), {}});
        it->second.total += balance;
    }
    return true;
}

// Makes one header and one line per balance, for either side; `kind` selects the number series and
// `partnerField` the partner's column. No balance is skipped here: an open sale of 1000 and a
// return of 1000 still give a document, over 0. A refused number drops all rows built so far.
std::optional<OpeningRows> balanceDocuments(engine::DataSession &session, const QString &kind,
                                            const QString &partnerField, const std::vector<OpenBalance> &balances,
                                            const QDate &cutoff, const OpeningSettings &s)
{
    OpeningRows out;
    const QString month = openingBillingMonth(cutoff, s.eraDates);
    for (const OpenBalance &b : balances) {
        const auto number = drawNumber(session, kind, cutoff);
        if (!number)
            return std::nullopt;
        // The balance goes into both `amount` and `tamount`, so the document shows no tax on top
        // of it. The line below repeats it as the price of quantity 1, which keeps line and header
        // equal.
        out.headers.push_back({{u"tradeno"_s, *number},
                               {partnerField, b.partner},
                               {u"curtype"_s, b.currency},
                               {u"exrate"_s, value(b.exrate)},
                               {u"taxmark"_s, 3},
                               {u"tradedate"_s, cutoff},
                               {u"monthsec"_s, month},
                               {u"amount"_s, value(b.total)},
                               {u"tamount"_s, value(b.total)}});
        out.lines.push_back({{u"tradeno"_s, *number},
                             {partnerField, b.partner},
                             {u"curtype"_s, b.currency},
                             {u"exrate"_s, value(b.exrate)},
                             {u"line_no"_s, value(Decimal::fromInt(1))},
                             {u"goodno"_s, s.balanceGoods},
                             {u"tradeqty"_s, value(Decimal::fromInt(1))},
                             {u"saleprice"_s, value(b.total)},
                             {u"tradedate"_s, cutoff}});
    }
    return out;
}

} // namespace

// Reads the settings once, so that all documents of a run are built from the same values. Codes
// are trimmed here and go into the rows as they stand.
OpeningSettings OpeningSettings::fromSettings()
{
    OpeningSettings s;
    s.stockSupplier = runtime::getNmark(u'8', 1, 10).trimmed();
    s.balanceGoods = runtime::getNmark(u'8', 11, 20).trimmed();
    s.localCurrency = runtime::getmark(335, 3).trimmed();
    s.amountDecimals = runtime::amountDecimals();
    s.eraDates = runtime::getmark(31, 1) == u"0"_s;
    s.today = runtime::env()._xtoday;
    return s;
}

// The remainder keeps the year at two digits when the era year passes 99: December 2011 is era
// year 100 and gives "0012". The zero padding keeps the result at four characters.
QString openingBillingMonth(const QDate &date, bool era)
{
    const int year = era ? date.year() - 1911 : date.year();
    return u"%1%2"_s.arg(year % 100, 2, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
}

bool readOpenBalances(engine::Database &db, const QDate &cutoff, const OpeningSettings &s, OpenBalances &out,
                      QString *error)
{
    // Both tables of a side feed one map, so a return lowers the balance of the same partner and
    // currency. The target list is replaced only after both reads succeed; a failed side leaves
    // its list as it was.
    const auto side = [&](const QString &documents, const QString &returns, const QString &partner,
                          std::vector<OpenBalance> &to) {
        Balances open;
        if (!addOpen(db, documents, partner, false, cutoff, s.amountDecimals, open, error) ||
            !addOpen(db, returns, partner, true, cutoff, s.amountDecimals, open, error))
            return false;
        to.clear();
        for (const auto &[key, b] : open)
            to.push_back({key.first, key.second, b.exrate, b.total});
        return true;
    };
    // Payables are not read when the receivables fail. If only the payables fail, `out.receivable`
    // is already filled, so `out` should be used only after a true result.
    return side(u"OUTP"_s, u"OUTBACK"_s, u"ctmno"_s, out.receivable) &&
           side(u"INP"_s, u"INPBACK"_s, u"supno"_s, out.payable);
}

// Draws numbers in a fixed order: stock purchases, then receivables, then payables. Stock and
// payables share the purchase series "I". The rows are returned only when all three parts succeed.
std::optional<OpeningDocuments> buildOpeningDocuments(engine::DataSession &session,
                                                      const std::vector<database::rules::StockMove> &stockMoves,
                                                      const OpenBalances &balances, const QDate &cutoff,
                                                      const OpeningSettings &s, QString *error)
{
    engine::Database &db = session.database();
    OpeningDocuments out;

    // Opening stock: the moves summed per warehouse and goods (a pair summing to zero or less keeps its line).
    std::map<std::pair<QString, QString>, Decimal, CodeLess> totals;
    // Each move is rounded to the stored precision before it is added, so two moves of 0.0004
    // total 0, not 0.001. Trailing blanks are removed so that padded and unpadded forms of a code
    // fall into one total.
    for (const database::rules::StockMove &m : stockMoves)
        totals[{engine::big5::rtrim(m.stno), engine::big5::rtrim(m.goodno)}] += m.quantity.round(kStockDecimals);
    // A line number is N(5,1): a warehouse holding more goods than one purchase can number gets further purchases.
    const engine::FieldDef *lineField = detail::fieldOf(db, u"IPITEM"_s, u"line_no"_s, error);
    if (!lineField)
        return std::nullopt;
    // The whole digits are the width less the decimals and the decimal point: N(5,1) leaves 5 - 1
    // - 1 = 3, so the power reaches 1000 and the largest line number is 999.
    int maxLines = 1;
    for (int d = 0; d < lineField->width - lineField->decimals - (lineField->decimals > 0 ? 1 : 0); ++d)
        maxLines *= 10;
    --maxLines;
    // One pass makes one purchase, and only the inner loop advances `it`, so `maxLines` must be at
    // least 1 for this loop to end. A warehouse with 1200 goods gets 999 lines on the first pass
    // and 201 on the second, under a new number.
    for (auto it = totals.begin(); it != totals.end();) {
        const QString stno = it->first.first;
        runtime::msgbox(u"C庫存結算處理中......."_s + stno);
        // Drawn before the lines because each line carries the number.
        const auto number = drawNumber(session, u"I"_s, cutoff);
        if (!number)
            return std::nullopt;
        int lineNo = 0;
        for (; it != totals.end() && it->first.first == stno && lineNo < maxLines; ++it)
            out.stock.lines.push_back({{u"tradeno"_s, *number},
                                       {u"line_no"_s, value(Decimal::fromInt(++lineNo))},
                                       {u"goodno"_s, it->first.second},
                                       {u"tradeqty"_s, value(it->second)},
                                       {u"tradedate"_s, cutoff},
                                       {u"supno"_s, s.stockSupplier},
                                       {u"curtype"_s, s.localCurrency},
                                       {u"exrate"_s, value(Decimal::fromInt(1))}});
        out.stock.headers.push_back({{u"tradeno"_s, *number},
                                     {u"stno"_s, stno},
                                     {u"tradedate"_s, s.today},
                                     {u"supno"_s, s.stockSupplier},
                                     {u"curtype"_s, s.localCurrency},
                                     {u"exrate"_s, value(Decimal::fromInt(1))}});
    }

    // The open balances of each side, one document per partner and currency.
    runtime::msgbox(u"C應收未收帳處理中......."_s);
    // A refusal here gives up the finished stock rows as well, and `error` is left untouched.
    auto sales = balanceDocuments(session, u"O"_s, u"ctmno"_s, balances.receivable, cutoff, s);
    if (!sales)
        return std::nullopt;
    out.receivables = std::move(*sales);
    runtime::msgbox(u"C應付未付帳處理中......."_s);
    auto purchases = balanceDocuments(session, u"I"_s, u"supno"_s, balances.payable, cutoff, s);
    if (!purchases)
        return std::nullopt;
    out.payables = std::move(*purchases);
    return out;
}

} // namespace inventory
