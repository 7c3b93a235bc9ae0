#pragma once

#include "documents/printtable.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace engine {
class Cursor;
class Database;
} // namespace engine

// The single-voucher print of the ledger: the voucher a voucher window shows (its header view's current row and its
// line view), its lines filled to whole pages of ten, and the header's values for the layout. Its members are the
// transfer vouchers' `paccfmt`, the closed periods' `phacc` and the cash vouchers' `pcashacc`; the posting runs'
// transfer prints use it too, which is why it lives in the kit. Nothing in this file touches a widget.
namespace documents {

enum class VoucherPrintKind {
    Transfer, // paccfmt over acc_v / accitem_v
    History,  // phacc over hacc_v / hacitem_v, always rpaccfmt
    Cash,     // pcashacc over cashacc_v / cacitem_v: the cash voucher's own lines, never its copy's cash line
    // The posting runs' transfer prints: every voucher of the run's current transfer, one after another, from the
    // run's voucher-line view (poutpacc over outpacc2_v, poutbacc over outbacc2_v, pcashiacc over cashiac2_v).
    SalesPosting,
    SalesReturnPosting,
    ReceiptPosting,
    // The purchase side's: pinpacc over inpacc2_v, pinpbacc over inpbacc2_v, pcashoacc over cashoac2_v.
    PurchasePosting,
    PurchaseReturnPosting,
    PaymentPosting,
    // ppriacc, the continuous print of a range of transfer vouchers: each voucher as paccfmt prints it, its lines
    // counted also on the A4 form
    Continuous,
};

// What a member is called, reads and prints.
struct VoucherPrintSpec
{
    VoucherPrintKind kind;
    QString window;      // paccfmt, phacc, pcashacc
    QString caption;     // 傳票列印視窗 …
    QString headerAlias; // the caller's header view: acc_v, hacc_v, cashacc_v
    QString linesAlias;  // accitem_v, hacitem_v, cacitem_v
    QString lineTable;   // ACITEM, HACITEM, CACITEM: the print table's fields
    // The layouts of the voucher formats "0" to "3" of getNmark('3',244,1); any other format takes the first.
    QStringList layouts;
    bool formatChoosesLayout = true; // the history print always takes rpaccfmt and always fills
    bool adjustShown = true;         // the program-adjust button ("程式調整")
    bool setsMemo = true;            // cMemo (the cash print leaves it out)
    // Under format "3" the lines are not filled; the cash print still counts them (nTotrecno, nTotalpage).
    bool countsUnfilled = false;
    // The form-set name (names the adjustment and export programs); empty: the window's name.
    QString formSet{};
    // The transfer prints: the number box's caption, the variable it shows, its search window and table, and whether
    // it takes input (none does: what is typed there would never change what is printed).
    QString numberCaption = QStringLiteral("傳票編號");
    QString numberVariable{};
    QString numberSeek{}, numberTable{}, numberTag{};
    bool numberEnabled = false;
};
const VoucherPrintSpec &voucherPrintSpec(VoucherPrintKind kind);
QList<VoucherPrintKind> allVoucherPrintKinds();

// The eight shipped voucher layouts.
QStringList voucherPrintLayouts();

// The text of the row that follows a voucher's last line when its last page is filled.
inline constexpr char16_t kVoucherFillText[] = u"***   以   下   空   白   ***";
// The lines a voucher's page holds.
inline constexpr int kVoucherPageLines = 10;

// One output of a voucher print: the table, the layout's values and the layout.
struct VoucherPrint
{
    PrintRows rows;
    QVariantMap values;
    QString layout;
};

// The voucher at the header cursor's current row with every line of `lines`, under voucher format `format`
// (getNmark('3',244,1)): the layout of the format; the lines copied by field name, filled to a multiple of ten (the
// filler text in `memo`, then empty rows) unless the format is "3" and the member fills nothing there; and the
// values cPridec, cPripic, cAccno, cTitleno, dAccdate, dIndate, nPno, cCheckman, cAcsource, cTradeno, cMemo (not the
// cash print's), nTpricea, nTpriceb (the lines' sums), nTotrecno and nTotalpage (the real lines and their pages of
// ten; not set where the lines are not filled, except by the cash print). A null or finished header cursor gives
// empty header values, and null `lines` no lines.
VoucherPrint voucherPrint(const engine::Database &db, VoucherPrintKind kind, engine::Cursor *header,
                          engine::Cursor *lines, const QString &format);

// Whether the member prints a posting transfer's vouchers.
bool printsTransfer(VoucherPrintKind kind);
// The vouchers of a posting transfer, one output each: the lines of `lines` (the run's voucher-line view) grouped by
// voucher number in ascending order, each voucher's lines in the view's order (line order), filled to a multiple of
// ten whatever the format; the layout by voucher format `format` ("0" rpaccfmt, "1" rpaccform, "2" rpaccfmta5, any
// other rpaccfmt) and the values cAccno, dAccdate and cMemo (of the voucher's first line), dIndate (the working
// date), nTpricea, nTpriceb, nTotalpage (the lines' pages of ten), nTotrecno, cPridec and cPripic; the values of the
// ledger's voucher head that the shared layouts print (cTitleno, nPno, cCheckman, cAcsource, cTradeno) empty. No
// lines: no vouchers.
QList<VoucherPrint> transferVoucherPrints(const engine::Database &db, VoucherPrintKind kind, engine::Cursor *lines,
                                          const QString &format);

} // namespace documents
