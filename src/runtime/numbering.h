#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace engine {
class DataSession;
}

namespace runtime {

// Document numbering: continuous numbers (a head letter and a five-digit serial in a one-row counter table,
// `getbotno`), date-based numbers (a period prefix from the document's date and a serial per period in a
// per-period counter table, `getbotn`; the ledger's vouchers through `getgaccno`, which also passes over numbers
// its vouchers carry) and the numbers of documents made without a window (`getseqno`).
//
// Protocol of the document windows: a new document previews its number (NumberMode::Preview writes
// nothing and takes no lock, so two windows may show the same number); the save takes it
// (NumberMode::Take) after the window's own checks and BEFORE it opens the save transaction. A take holds
// the counter table's file lock from before the counter is read until after it is written, and its write is
// committed at once: the number is never given back, so a failed save leaves a gap. A take inside an open
// transaction is refused (its rollback would hand the number out twice).
//
// Every routine reports a failure with its message through msgbox (already shown when it returns): a
// missing counter table, a counter holding something other than digits, a period whose serials are used up
// (the next number would run into another period), a numbering setting that is not a digit, a blank date.

enum class NumberMode : char {
    Preview = '0',  // the number the next take would give; nothing written
    Take = '1',     // the number taken: written into the counter under its file lock
    GiveBack = '2', // unused by the system: puts the counter back by one when `previous` is the last taken
};

struct NumberResult
{
    QString number;         // head letter (if any) and number; empty when typed by hand or refused
    QString message;        // why no number was given, without the kind letter (already shown); empty when ok
    bool typed = false;     // the kind's style is typed by hand: the window's number box stays open
    QStringList block = {}; // a block take of ledger voucher numbers: every number drawn, in order (`number` the first)
    bool ok() const { return message.isEmpty(); }
};

// The next number under a date prefix from a per-period counter table (one row per period: the prefix and
// the serial of the last number taken, no head letter). `head` is put in front and never stored; `digits` is
// the serial's width (2, 3 or 4); `style` '0' or '1' (both give the prefix and the serial one higher than
// the greatest stored for the period; '0' is meant for ten-character numbers). The greatest row of the
// period (exact text comparison, the first of equal rows) is the one rewritten; a period without rows gets a
// new row. A row that holds only the bare prefix counts as serial 0 and is rewritten.
NumberResult getbotn(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                     NumberMode mode, const QString &previous, const QString &prefix, int digits, QChar style);

// The next ledger voucher number, on the counter table of getbotn's kind (`SEQNO`: one row per period prefix, the
// prefix and the serial without the head letter, so numbers of different head letters in one period share one
// serial; the table's other fields, the stock-count counter among them, are left as they are). A take also passes
// over every number that a voucher of ACC already carries under the same head letter (a posted voucher, a number
// typed by hand) and stores the first free one; the preview reads without a lock and does not look at ACC, so the
// number it shows may be taken before the save. Past the period's capacity no number is given.
NumberResult getgaccno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                       NumberMode mode, const QString &previous, const QString &prefix, int digits);

// How a voucher-number take passes over the numbers ACC already holds.
struct VoucherNumberOptions
{
    // false (the voucher windows): the next candidate each time; true (the posting runs): one further after the
    // first used number, two after the second, three after the third … (n and n+1 used: n+3 next).
    bool growingSteps = false;
    // A take draws this many numbers of the date's period at once, each as a take of its own would give it, under one
    // hold of the counter's lock and with one write of the counter (the posting runs' saves); the voucher windows
    // draw one. A block that would run past the period's capacity is refused whole, nothing written.
    int count = 1;
};
NumberResult getgaccno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                       NumberMode mode, const QString &previous, const QString &prefix, int digits,
                       const VoucherNumberOptions &options);

// The next continuous number: `head` (one character; blank gives a blank first character) and the stored
// serial (characters 2 to 6 of the counter's first row; a blank counter counts as 0, whatever head letter it
// carries) plus one, five digits, skipping numbers that already stand in `documentTable.keyField`. A take
// writes the number, head included, into the counter field (adding the row to an empty table). Past
// 99999 no number is given.
NumberResult getbotno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                      NumberMode mode, const QString &previous, const QString &documentTable, const QString &keyField);

// What a kind's continuous numbering does beyond getbotno's rule.
struct ContinuousOptions
{
    // Never below the stored numbers of the form: the greatest serial among the stored keys that are, trimmed,
    // exactly the head letter and five digits is passed over too (numbers of that form typed by hand, a counter
    // set back), in the same take under the counter's lock, and the counter follows. A counter ahead stands. A
    // blank head letter finds no such number. The stock count numbers this way.
    bool afterGreatestStored = false;
};
NumberResult getbotno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                      NumberMode mode, const QString &previous, const QString &documentTable, const QString &keyField,
                      const ContinuousOptions &options);

// --- posting transfers and templates ---------------------------------------------------------------------
// The numbers of the posting database SG from its one-row counter table (`TSEQNO`), on the protocol above (a take
// holds the counter's file lock from the read to the write, is committed at once, refused inside an open
// transaction and never given back: GiveBack is refused). A counter table without its row gets a blank one under
// the file lock first, in a preview as well (outside a transaction).

// The next transfer number of a posting run: `head` (one letter) and five digits. The base is characters 2 to 6
// of the counter (whatever head letter it stores; blank counts as 0), the first candidate base + 1 kept to five
// digits (99999 is followed by 00000); while `headerTable.keyField` holds the candidate the search steps on one
// further each time (n, n+1, n+3, n+6 …, kept to five digits). Once the steps have gone round the whole number
// space without a free number it stops, refused, nothing written. A take writes the number, head included.
NumberResult getbno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                    NumberMode mode, const QString &previous, const QString &headerTable, const QString &keyField);

// The next posting template code: the counter plus one, two digits (blank gives 01), passing over every code the
// templates (`MODEL.modelno`) already hold (a counter set back, a code typed in), so a new template never joins an
// old one's lines. Past 99 no code is given, in a preview as in a take.
NumberResult getmno(engine::DataSession &session, const QString &table, const QString &field, NumberMode mode,
                    const QString &previous);

// The number of a purchase ("I") or sale ("O") dated `date` that the carry-forward creates, taken at once
// by the numbering settings of that kind; typed by hand: empty text (ok).
NumberResult getseqno(engine::DataSession &session, const QString &kind, const QDate &date);

// --- document kinds ------------------------------------------------------------------------------------

enum class DocumentKind {
    Quotation,
    Sales,
    SalesReturn,
    Receipt,
    Requisition,
    Purchase,
    PurchaseReturn,
    Payment,
    Transfer,
    StockCount,
    Placement,
    CounterReturn,
    ConsignmentSale,
    CounterCount,
    Message,
    ToDo,
};

enum class NumberStyle {
    Continuous,    // '0' "流水號": head letter + five-digit serial (A00012)
    Typed,         // '1' "自定"/"自行輸入": typed in the window's number box (also a blank setting)
    Date,          // '2' "年月日": four-digit year, month, day, two-digit serial (0113030501)
    YearMonth,     // '3' "年月": head letter, two-digit year, month, four-digit serial (A13030001)
    ShortYearDate, // '4' "年月日(年3碼)": three-digit year, month, day, three-digit serial (1130305001)
    TwoYearDate, // the ledger's '3' "年月日+流水號(年2碼)": two-digit year, month, day, four-digit serial (1301050001)
};

// Where a document kind's numbering settings and counters are.
struct NumberingKind
{
    DocumentKind kind;
    QString name;  // the window that draws these numbers, e.g. "output"
    QChar typeKey; // settings string of the numbering type ('1' the first string)
    int typePos;
    QChar headKey; // settings string of the head letter
    int headPos;
    QString counterTable; // continuous counter: one-row table and field
    QString counterField;
    QString documentTable; // where numbers of this kind are stored
    QString documentKey;
    QString periodTable;   // per-period counter (field `seqno`); empty: the kind has no date styles
    QChar highestType;     // '0': continuous or typed only; '3' or '4': the highest date style honoured
    QString yearMonthHead; // a fixed head of the year-month style ("B" for purchases); empty: the head letter
};
const std::vector<NumberingKind> &numberingKinds();
const NumberingKind &numberingKind(DocumentKind kind);

struct StyleChoice
{
    NumberStyle style = NumberStyle::Typed;
    QString head;    // the head letter the number starts with (continuous and year-month styles)
    QString message; // the setting is not a digit (not shown); empty when ok
    bool ok() const { return message.isEmpty(); }
};
// The style and head letter the settings give a kind: a blank type is typed by hand; a kind without date
// styles takes any type but '0' as typed; a type above the kind's highest behaves as the highest.
StyleChoice numberStyle(DocumentKind kind);
// The numbering type of a kind exactly as stored (one character), for the checks that name a type itself.
QString numberTypeMark(DocumentKind kind);

// The period prefix of a date style for `date`: the year is the Republic of China era year (Western year
// less 1911) only when getmark(31,1) is "0", else the Western year; four digits padded with zeros (Date),
// the last two (YearMonth, TwoYearDate) or three (ShortYearDate) digits; month and day two digits each (YearMonth
// has no day). Empty with `error` for a blank date, a date before the era's first year or a year of more than four
// digits.
QString periodPrefix(NumberStyle style, const QDate &date, QString *error = nullptr);

// The number of a new document of `kind` dated `date` (the date matters only for date styles), previewed or
// taken by the kind's settings; typed by hand: ok, `typed` set, no number.
NumberResult documentNumber(engine::DataSession &session, DocumentKind kind, NumberMode mode, const QDate &date);
// The same by a style choice read earlier (a window reads its kind's `numberStyle` once when it opens, so a
// change of the settings applies to windows opened afterwards); the choice's head letter is the one used.
NumberResult documentNumber(engine::DataSession &session, DocumentKind kind, const StyleChoice &choice, NumberMode mode,
                            const QDate &date);

// The number of a message recorded at once (the incoming-call pop-ups, the unidentified-caller and partner message
// windows): taken at once by the message numbering, with today's date by the workstation's clock (env().now()).
// Typed by hand (style "1", a blank setting): ok, `typed` set, no number: the caller refuses or records nothing. A
// setting that is not a digit is refused with its message (already shown): nothing is recorded either.
NumberResult messageNumberAtOnce(engine::DataSession &session);

// --- ledger vouchers -------------------------------------------------------------------------------------

// The number of a ledger voucher dated `date`: the one entry of the transfer and cash voucher windows and the
// posting runs, which share the register SEQNO. The format is the ledger's setting getNmark('3',243,1): "0" the head
// letter ("A", or getNmark('4',32,1) when getNmark('4',31,1) is "!"), two-digit year and month, four-digit serial
// (A13010001); "2" four-digit year, month and day, two-digit serial (0113010501); "3" two-digit year, month and
// day, four-digit serial (1301050001); any other value typed by hand (ok, `typed` set, no number). Years are era
// years when getmark(31,1) is "0". A preview for the voucher date accepted while adding, a take at save, before the
// save transaction.
NumberResult ledgerVoucherNumber(engine::DataSession &session, NumberMode mode, const QDate &date);
NumberResult ledgerVoucherNumber(engine::DataSession &session, NumberMode mode, const QDate &date,
                                 const VoucherNumberOptions &options);
// The period prefix a voucher dated `date` is numbered under by the ledger's format (vouchers of one prefix share a
// block take); empty for numbers typed by hand or a date no number can be given for.
QString ledgerVoucherPeriod(const QDate &date);

} // namespace runtime
