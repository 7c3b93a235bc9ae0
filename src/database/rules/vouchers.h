#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace database::rules {

// The ledger's vouchers: the transfer vouchers of ACC/ACITEM and the cash vouchers of CASHACC/CACITEM with their
// ledger copies in ACC/ACITEM. The line clean-up, the totals and the refusals the voucher windows show before a
// number is drawn, and one writer that every window and posting run saves and deletes vouchers through. The writer
// works inside the caller's transaction (which writes GA) and checks the rows it leaves there, so an unbalanced
// voucher, an over-long one or a copy over another voucher is never committed.

// `line_no` is N(5,1): a voucher holds at most 999 lines; a cash voucher 998, since its copy adds the cash line.
constexpr int kMaxVoucherLines = 999;
constexpr int kMaxCashVoucherLines = kMaxVoucherLines - 1;

// The windows' own texts of what the voucher rules refuse.
inline constexpr char16_t kVoucherBlank[] = u"W不可空白";
inline constexpr char16_t kVoucherUnbalanced[] = u"W借貸金額不平衡";
inline constexpr char16_t kVoucherNegative[] = u"W借貸金額不可為負數,不可存檔";
inline constexpr char16_t kCashBothAmounts[] = u"S不可收入與支出都有金額";
inline constexpr char16_t kCashNegative[] = u"W收入與支出金額不可皆為負數,不可存檔";
inline constexpr char16_t kVoucherNumberUsed[] = u"W此編號已存在檔內";
inline constexpr char16_t kCashVoucherCopy[] = u"S此傳票為現金傳票,請由現金傳票管理系統修改";

// What a line amounts to for the rules: its account, memo and the two amounts (debit and credit of a transfer
// voucher, payment and receipt of a cash voucher).
struct VoucherAmounts
{
    QString itemno;
    QString memo;
    engine::Decimal pricea, priceb;
};

// An amount as the voucher tables store it (two decimals, halves away from zero): every total and check sums
// these, so what is shown balanced is stored balanced whatever the ledger's decimals on screen.
engine::Decimal storedVoucherAmount(const engine::Decimal &amount);

// The account of a line as the save keeps it: a code that is only the mask's hyphen becomes empty.
QString cleanedVoucherAccount(const QString &itemno);
// Whether the save drops the line by the line setting getNmark('3',297,1) (its account cleaned first): "0" lines
// without an account or without an amount; "1" lines with an account and no amount, and lines with an amount and
// no account (memo-only lines stay); "2" lines with neither; any other value none. An amount is the sum of the two.
bool dropsVoucherLine(const QString &rule, const VoucherAmounts &line);

// The sums of the two amount columns, each line's amounts stored first.
struct VoucherTotals
{
    engine::Decimal pricea, priceb;
};
VoucherTotals voucherTotals(const std::vector<VoucherAmounts> &lines);

// A transfer voucher's totals: both 0 kVoucherBlank, unequal kVoucherUnbalanced, equal below zero
// kVoucherNegative; empty when it may be saved.
QString transferTotalsRefusal(const VoucherTotals &totals);
// A cash voucher's lines: a line with both amounts kCashBothAmounts, no amount at all kVoucherBlank, sums of which
// none is above 0 kCashNegative; empty when it may be saved.
QString cashLinesRefusal(const std::vector<VoucherAmounts> &lines);
// The transfer voucher's cash rule: with the cash mark `mark` set (not blank, not "0"), the net of the lines whose
// trimmed memo begins with the mark must equal the net of the lines on `cashAccount` (both as absolute
// differences); else "S現金傳票中，現金科目須等於對方科目(有作 [" + mark + "]號) 的合計". Empty when it holds.
QString cashRuleRefusal(const std::vector<VoucherAmounts> &lines, const QString &mark, const QString &cashAccount);
// More lines than a voucher of the kind holds: the refusal naming the limit; else empty.
QString lineCountRefusal(int lines, bool cashVoucher);

// The cash line of a cash voucher's ledger copy: credit the net payment, debit the net receipt, both 0 when the
// two are equal.
VoucherTotals cashLineAmounts(const VoucherTotals &cashTotals);

// --- the writer ------------------------------------------------------------------------------------------------

// A voucher as the writer takes it: the header's fields and each line's fields by name (of ACC and ACITEM for a
// transfer voucher, of CASHACC and CACITEM for a cash voucher); `accno` among the header's. Values go through the
// fields' rules: a value that does not fit refuses the save naming the field.
struct VoucherRows
{
    QVariantMap header;
    std::vector<QVariantMap> lines;
};

// Whether a new voucher may take the number: no ACC and no CASHACC row holds it. nullopt with `error` when the
// tables cannot be read. Called inside the save's transaction, where the answer holds until the commit.
std::optional<bool> voucherNumberFree(engine::Database &db, const QString &accno, QString *error);
// Whether the ACC voucher of that number is a cash voucher's ledger copy (CASHACC holds the number).
std::optional<bool> isCashVoucherCopy(engine::Database &db, const QString &accno, QString *error);

// The stored transfer voucher of that number checked as the caller's transaction holds it: at most 999 lines, the
// stored debits and credits equal, above zero and equal to the header's totals. False with the refusal in `error`.
bool checkStoredTransferVoucher(engine::Database &db, const QString &accno, QString *error);
// The same of a stored cash voucher: at most 998 lines, none with both amounts, some amount above zero, the header's
// totals the sums of the lines.
bool checkStoredCashVoucher(engine::Database &db, const QString &accno, QString *error);

// A transfer voucher written whole: a new one refused when its number is not free; the voucher's stored header and
// lines replaced by these (an edit keeps its number); the stored rows checked. A cash voucher's copy is refused
// (kCashVoucherCopy).
bool saveTransferVoucher(engine::Database &db, const VoucherRows &voucher, bool isNew, QString *error);
// Removes the transfer voucher's header and lines; a cash voucher's copy is refused (kCashVoucherCopy).
bool deleteTransferVoucher(engine::Database &db, const QString &accno, QString *error);

// The ledger copy of the stored cash voucher of that number, made anew from CASHACC and CACITEM as the caller's
// transaction holds them: the copy's old rows removed, one ACC header (number, company, dates, attachments, memo,
// both totals the larger of the voucher's two), every cash line in ACITEM field by field under the same names,
// and after them, when there are lines, the cash line on the header's cash account with the header's memo (dates,
// department, case, cheque and the two posting codes from the first line). The copy is then checked as a transfer
// voucher. The cash voucher itself is checked first.
bool writeCashVoucherCopy(engine::Database &db, const QString &accno, QString *error);
// A cash voucher written whole with its ledger copy: a new one refused when its number is not free; its stored
// rows replaced by these; the copy made anew.
bool saveCashVoucher(engine::Database &db, const VoucherRows &voucher, bool isNew, QString *error);
// Removes the ledger copy of the cash voucher (the caller removes the voucher itself, as the window's delete does).
bool deleteCashVoucherCopy(engine::Database &db, const QString &accno, QString *error);
// Removes the cash voucher and its ledger copy.
bool deleteCashVoucher(engine::Database &db, const QString &accno, QString *error);

} // namespace database::rules
