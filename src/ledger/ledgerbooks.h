#pragma once

#include "ledger/ledgerreports.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace report {
class SheetWriter;
}

// The books of the general ledger without their windows: the journal, the account ledger (one account's book,
// which the continuous ledger builds account by account), the cash book, the history memo search and the list of
// the continuous voucher print. Each run reads the chart and the voucher lines of a data folder and returns the
// table handed to its layout, in print order, with its named values, or refuses with the book's message. Every
// code, range and memo text typed is a bound value; memo tests are plain, case-sensitive substring tests
// (instr() on the stored text), never LIKE. Nothing here writes.
namespace ledger {

inline constexpr char16_t kNoData[] = u"S無資料";
inline constexpr char16_t kHistoryAcrossYears[] = u"S 歷史分類帳不可跨年";
inline constexpr char16_t kHistoryBlankCode[] = u"S科目代號不可空白,請輸入!!";
inline constexpr char16_t kOpeningMemo[] = u"上日結餘";
inline constexpr char16_t kCashOpeningMemo[] = u"上期結餘";

// --- the journal pacc, pacch -------------------------------------------------------------------------------------

struct JournalQuery
{
    QDate from, to;
    bool entryDate = false; // "依登錄日期": by the entry date of the voucher header
    QString memo;           // the open period's memo filter; blank: every voucher
    bool history = false;   // HACITEM / HACC, no filter, no totals
};
// One row per voucher line with every field of the line table and `hindate`, the header's entry date in
// entry-date mode; ordered by voucher date and number (the history journal in entry-date mode by the line's own
// entry date and number), equal keys in the order added. Values cPtype, dBeginno, dEndno, cPridec, and in the open
// period cMemo, nTotpricea, nTotpriceb. The open period's journal without a row refuses with kNoData; the history
// journal hands it over empty.
std::optional<ReportRun> journal(engine::Database &db, const JournalQuery &query, QString *message);

// --- the account ledger pditem, pditemh ---------------------------------------------------------------------------

struct BookQuery
{
    QString code; // as typed in the visible account box
    bool generalView = false;
    QDate from, to;
    bool history = false;
    QString year = {}; // the history ledger's year box: HITEMS.itemyear of the chart opening
};
// The book of fields accdate, accno, itemno, memo, pricea, priceb, presum, short: the opening row "上日結餘" dated
// the day before the start with the opening balance, then the account's (a general account: its group's) lines of
// the range and, under the voucher-line rule 3/297 "1", each line's memo continuation row, by date and voucher
// number; every balance by the chosen code's nature. Values lcItemno, lcItemname, lcShort, lnKtype, xBeginno,
// xEndno, nTotpricea, nTotpriceb, cPridec, and lcYearno in the history ledger, which refuses a range across years
// (kHistoryAcrossYears) and then a blank code (kHistoryBlankCode).
std::optional<ReportRun> accountBook(engine::Database &db, const BookQuery &query, QString *message);
// The history ledger's year of a date as HITEMS keeps it: the era year zero-padded to four digits under era dates
// (getmark(31,1) "0"), else the Western year.
QString historyYear(const QDate &day);

// The account ledger's export total row `pditem_e` as the spreadsheet writer's listdata takes it: the first cell
// "總計:共" + the row count right-aligned in four + " 筆"; the debit total in the fourth and the credit total in the
// fifth column where the export sums them (kind "S" or "T"), each in the column's decimals, fourteen wide; every
// other cell empty; each cell in its column's font and size.
QString pditemEndRow(const std::vector<SheetColumn> &columns, int rows, const engine::Decimal &debit,
                     const engine::Decimal &credit);
// The routine itself, run by the writer in place of an end program named "pditem_e".
void pditem_e(report::SheetWriter &writer);

// --- the continuous ledger pditem1 ---------------------------------------------------------------------------------

// The accounts of a range in code order: detail, every code from the first to the last; general, the codes ending
// "000" whose first four characters lie between the bounds' first four. A blank bound leaves its side open.
std::optional<QStringList> ledgerAccounts(engine::Database &db, const QString &first, const QString &last,
                                          bool generalView, QString *error);

// --- the cash book pcashlist ------------------------------------------------------------------------------------

struct CashQuery
{
    QDate from, to;
};
// Fields accdate, accno, itemname, memo1, pricea, priceb (N(14,2): any amount of a line), presum (N(15,0), whole
// units), deptno: the opening row "上期結餘" (only when the period has a line), then the cash vouchers' lines of the
// period and, with the cash mark in use, the transfer-voucher lines whose trimmed memo begins with it; by date, the
// cash voucher lines first on a date; balance + credit − debit. Values lcCashno, lcCashname, cDeptno, cDeptname,
// xBeginno, xEndno, lnCash, first_amt, cPridec.
std::optional<ReportRun> cashBook(engine::Database &db, const CashQuery &query, QString *message);

// --- the history memo search pdmemo ------------------------------------------------------------------------------

// Every HACITEM line whose memo contains the trimmed text (all of them when it is blank), by date, stored order
// within a date. Values lcMemo, cPridec.
std::optional<ReportRun> memoSearch(engine::Database &db, const QString &text, QString *message);

// --- the continuous voucher print ppriacc ---------------------------------------------------------------------------

// The ACC rows whose number lies from `first` to `last` as text (a blank bound open), in stored order: their recnos.
std::optional<std::vector<qint64>> voucherRange(engine::Database &db, const QString &first, const QString &last,
                                                QString *error);

} // namespace ledger
