/*
 * Builds the data of the ledger's voucher prints without touching a window. A fixed table holds
 * what sets the kinds apart, such as their views, line table, layouts and number box, and both
 * builders read it. One builder turns the header's current row and its lines into a single output;
 * the other splits a posting transfer's line view into one output per voucher number. Both choose
 * a layout from the voucher format, copy the lines into print rows, add up debits and credits,
 * count the real lines and add filler rows where the print calls for them.
 */
#include "documents/voucherprint.h"

#include "database/rules/ledger.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/value.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <map>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

// The position in a list is the voucher format, "0" to "3", so reordering a list changes what a
// format prints. The lists must stay above kSpecs: objects of one source file are initialised in
// order of definition, and kSpecs copies them while it is being built.
const QStringList kTransferLayouts{u"rpaccfmt"_s, u"rpaccform"_s, u"rpaccfmta5"_s, u"rpaccfmta4"_s};
const QStringList kCashLayouts{u"rpcashaccfmt"_s, u"rpcashaccform"_s, u"rpcashaccfmtA5"_s, u"rpcashaccfmtA4"_s};
// The transfer prints know no A4 form: format "3" prints on the plain form, filled, as any other format does.
const QStringList kPostingLayouts{u"rpaccfmt"_s, u"rpaccform"_s, u"rpaccfmta5"_s};

// Indexed by the enum value, so the entries must stand in the order of VoucherPrintKind. A member
// left out of an entry keeps its default from VoucherPrintSpec: the format chooses the layout, the
// adjust button shows, cMemo is set and unfilled lines are not counted.
const VoucherPrintSpec kSpecs[] = {
    {.kind = VoucherPrintKind::Transfer,
     .window = u"paccfmt"_s,
     .caption = u"傳票列印視窗"_s,
     .headerAlias = u"acc_v"_s,
     .linesAlias = u"accitem_v"_s,
     .lineTable = u"ACITEM"_s,
     .layouts = kTransferLayouts,
     .adjustShown = false},
    {.kind = VoucherPrintKind::History,
     .window = u"phacc"_s,
     .caption = u"歷史傳票列印視窗"_s,
     .headerAlias = u"hacc_v"_s,
     .linesAlias = u"hacitem_v"_s,
     .lineTable = u"HACITEM"_s,
     .layouts = {u"rpaccfmt"_s},
     .formatChoosesLayout = false},
    {.kind = VoucherPrintKind::Cash,
     .window = u"pcashacc"_s,
     .caption = u"現金傳票列印視窗"_s,
     .headerAlias = u"cashacc_v"_s,
     .linesAlias = u"cacitem_v"_s,
     .lineTable = u"CACITEM"_s,
     .layouts = kCashLayouts,
     .setsMemo = false,
     .countsUnfilled = true},
    {.kind = VoucherPrintKind::SalesPosting,
     .window = u"poutpacc"_s,
     .caption = u"銷貨資料轉帳傳票列印"_s,
     .headerAlias = u"outpacc_v"_s,
     .linesAlias = u"outpacc2_v"_s,
     .lineTable = u"OUTPACC2"_s,
     .layouts = kPostingLayouts,
     .adjustShown = false,
     .formSet = u"paccfmt"_s,
     .numberCaption = u"轉帳單號"_s,
     .numberVariable = u"cTranno"_s,
     .numberSeek = u"seekopac"_s,
     .numberTable = u"OUTPACC"_s,
     .numberTag = u"outpaccn"_s},
    {.kind = VoucherPrintKind::SalesReturnPosting,
     .window = u"poutbacc"_s,
     .caption = u"銷貨退回資料轉帳傳票列印"_s,
     .headerAlias = u"outbacc_v"_s,
     .linesAlias = u"outbacc2_v"_s,
     .lineTable = u"OUTBACC2"_s,
     .layouts = kPostingLayouts,
     .adjustShown = false,
     .numberCaption = u"轉帳單號"_s,
     .numberVariable = u"cTranno"_s,
     .numberSeek = u"seekobac"_s,
     .numberTable = u"OUTBACC"_s,
     .numberTag = u"outbaccn"_s},
    {.kind = VoucherPrintKind::ReceiptPosting,
     .window = u"pcashiacc"_s,
     .caption = u"應收沖帳轉帳傳票列印"_s,
     .headerAlias = u"cashiacc_v"_s,
     .linesAlias = u"cashiac2_v"_s,
     .lineTable = u"CASHIAC2"_s,
     .layouts = kPostingLayouts,
     .adjustShown = false,
     .formSet = u"paccfmt"_s,
     .numberCaption = u"轉帳單號"_s,
     .numberVariable = u"cTranno"_s,
     .numberSeek = u"seekcashi"_s,
     .numberTable = u"CASHIACC"_s,
     .numberTag = u"cashiacn"_s},
    // pinpacc shares its form set (its adjustment and export programs) with the payments' pcashoacc; pinpbacc's
    // number box is left taking input, which still prints the run window's own transfer.
    {.kind = VoucherPrintKind::PurchasePosting,
     .window = u"pinpacc"_s,
     .caption = u"進貨轉帳列印視窗"_s,
     .headerAlias = u"inpacc_v"_s,
     .linesAlias = u"inpacc2_v"_s,
     .lineTable = u"INPACC2"_s,
     .layouts = kPostingLayouts,
     .adjustShown = false,
     .formSet = u"pcashoacc"_s,
     .numberCaption = u"轉帳單號"_s,
     .numberVariable = u"cTranno"_s,
     .numberSeek = u"seekipac"_s,
     .numberTable = u"INPACC"_s,
     .numberTag = u"inpaccn"_s},
    {.kind = VoucherPrintKind::PurchaseReturnPosting,
     .window = u"pinpbacc"_s,
     .caption = u"進貨退出資料轉帳傳票列印"_s,
     .headerAlias = u"inpbacc_v"_s,
     .linesAlias = u"inpbacc2_v"_s,
     .lineTable = u"INPBACC2"_s,
     .layouts = kPostingLayouts,
     .adjustShown = false,
     .formSet = u"paccfmt"_s,
     .numberCaption = u"轉帳單號"_s,
     .numberVariable = u"cTranno"_s,
     .numberSeek = u"seekibac"_s,
     .numberTable = u"INPBACC"_s,
     .numberTag = u"inpbaccn"_s,
     .numberEnabled = true},
    {.kind = VoucherPrintKind::PaymentPosting,
     .window = u"pcashoacc"_s,
     .caption = u"應付轉帳列印視窗"_s,
     .headerAlias = u"cashoacc_v"_s,
     .linesAlias = u"cashoac2_v"_s,
     .lineTable = u"CASHOAC2"_s,
     .layouts = kPostingLayouts,
     .adjustShown = false,
     .numberCaption = u"轉帳單號"_s,
     .numberVariable = u"cTranno"_s,
     .numberSeek = u"seekcasho"_s,
     .numberTable = u"CASHOACC"_s,
     .numberTag = u"cashoacn"_s},
    {.kind = VoucherPrintKind::Continuous,
     .window = u"ppriacc"_s,
     .caption = u"連續傳票列印"_s,
     .headerAlias = u"acc"_s,
     .linesAlias = QString(),
     .lineTable = u"ACITEM"_s,
     .layouts = kTransferLayouts,
     .countsUnfilled = true},
};

// Puts the Decimal itself into the variant, so an amount does not pass through a double on its way
// to the layout.
QVariant decimal(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}

} // namespace

const VoucherPrintSpec &voucherPrintSpec(VoucherPrintKind kind)
{
    // Checks the number of entries, not their order: a kind added before Continuous without an
    // entry fails to compile, but two swapped entries would pass and give each kind the other's
    // views. A kind added after Continuous needs the assertion to name it as the last.
    static_assert(std::size(kSpecs) == size_t(VoucherPrintKind::Continuous) + 1, "a spec for every voucher print");
    return kSpecs[size_t(kind)];
}

// Leaves out Continuous, which has a spec but is not among the windows registered from this list.
QList<VoucherPrintKind> allVoucherPrintKinds()
{
    return {VoucherPrintKind::Transfer,
            VoucherPrintKind::History,
            VoucherPrintKind::Cash,
            VoucherPrintKind::SalesPosting,
            VoucherPrintKind::SalesReturnPosting,
            VoucherPrintKind::ReceiptPosting,
            VoucherPrintKind::PurchasePosting,
            VoucherPrintKind::PurchaseReturnPosting,
            VoucherPrintKind::PaymentPosting};
}

// The other specs add no names of their own: kPostingLayouts repeats the first three of
// kTransferLayouts, and the history print uses the first.
QStringList voucherPrintLayouts()
{
    return kTransferLayouts + kCashLayouts;
}

VoucherPrint voucherPrint(const engine::Database &db, VoucherPrintKind kind, engine::Cursor *header,
                          engine::Cursor *lines, const QString &format)
{
    const VoucherPrintSpec &spec = voucherPrintSpec(kind);
    VoucherPrint out;
    // The layout of the format; the history print and any other format take the first.
    const int at = format.size() == 1 && spec.formatChoosesLayout ? int(u"0123"_s.indexOf(format)) : -1;
    // The size test above keeps a longer text such as "23" from matching inside "0123" and taking
    // layout 2. No match gives -1, which qMax turns into 0. Format "2" of a cash print takes
    // rpcashaccfmtA5, while the history print stays at -1 under every format.
    out.layout = spec.layouts.value(qMax(0, at));
    // With -1 for the history print this is false even under format "3", so its lines are filled
    // there too.
    const bool unfilled = at == 3;

    const int decimals = database::rules::ledgerAmountDecimals();
    out.values[u"cPridec"_s] = QString::number(decimals);
    out.values[u"cPripic"_s] = runtime::getimk(14, decimals);
    // The header's values, empty when the caller shows no voucher.
    const bool current = header && !header->eof() && !header->bof();
    // A null cursor, or one standing before the first or after the last row, is not read. The
    // values are still set, with an empty text, an invalid date or zero, so the layout finds its
    // variables.
    auto text = [&](const QString &field) { return current ? header->text(field) : QString(); };
    out.values[u"cAccno"_s] = text(u"accno"_s);
    out.values[u"cTitleno"_s] = text(u"titleno"_s);
    out.values[u"dAccdate"_s] = current ? header->date(u"accdate"_s) : QDate();
    out.values[u"dIndate"_s] = current ? header->date(u"indate"_s) : QDate();
    out.values[u"nPno"_s] = decimal(current ? header->number(u"pno"_s) : engine::Decimal());
    out.values[u"cCheckman"_s] = text(u"checkman"_s);
    out.values[u"cAcsource"_s] = text(u"acsource"_s);
    out.values[u"cTradeno"_s] = text(u"tradeno"_s);
    if (spec.setsMemo)
        out.values[u"cMemo"_s] = text(u"memo"_s);

    // Without a line view the rows still carry the table's field definitions, so the output has
    // its columns but no lines.
    out.rows = lines ? linesOfCursor(db, spec.lineTable, *lines) : PrintRows{printTableDef(db, spec.lineTable), {}};
    engine::Decimal debits, credits;
    for (size_t r = 0; r < out.rows.rows.size(); ++r) {
        // An amount that cannot be read as a decimal counts as zero and leaves the total
        // unchanged.
        debits += engine::toDecimal(out.rows.at(r, u"pricea"_s)).value_or(engine::Decimal());
        credits += engine::toDecimal(out.rows.at(r, u"priceb"_s)).value_or(engine::Decimal());
    }
    out.values[u"nTpricea"_s] = decimal(debits);
    out.values[u"nTpriceb"_s] = decimal(credits);
    // Taken before pageFill adds rows, so the filler is not counted as voucher lines.
    const int count = int(out.rows.rows.size());
    // Under format "3" the transfer print gets neither value, while the cash and continuous prints
    // get both.
    if (!unfilled || spec.countsUnfilled) {
        out.values[u"nTotrecno"_s] = count;
        // Rounds up to whole pages: 23 lines give (23 + 9) / 10 = 3, 10 lines give 1 and no lines
        // give 0.
        out.values[u"nTotalpage"_s] = (count + kVoucherPageLines - 1) / kVoucherPageLines;
    }
    // Must follow the totals and the count, which run over the same rows. 23 lines become 30 rows,
    // with the filler text in the 24th.
    if (!unfilled)
        pageFill(out.rows, kVoucherPageLines, u"memo"_s, QString::fromUtf16(kVoucherFillText));
    return out;
}

bool printsTransfer(VoucherPrintKind kind)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. The answer decides which builder the print window calls, what its
    // number box shows and which function registers it.
    switch (kind) {
    case VoucherPrintKind::SalesPosting:
    case VoucherPrintKind::SalesReturnPosting:
    case VoucherPrintKind::ReceiptPosting:
    case VoucherPrintKind::PurchasePosting:
    case VoucherPrintKind::PurchaseReturnPosting:
    case VoucherPrintKind::PaymentPosting:
        return true;
    case VoucherPrintKind::Transfer:
    case VoucherPrintKind::History:
    case VoucherPrintKind::Cash:
    case VoucherPrintKind::Continuous:
        break;
    }
    return false;
}

QList<VoucherPrint> transferVoucherPrints(const engine::Database &db, VoucherPrintKind kind, engine::Cursor *lines,
                                          const QString &format)
{
    const VoucherPrintSpec &spec = voucherPrintSpec(kind);
    QList<VoucherPrint> out;
    // No view gives an empty list. So does a view without lines, because the grouping below then
    // creates no entry.
    if (!lines)
        return out;
    const PrintRows all = linesOfCursor(db, spec.lineTable, *lines);
    // The voucher numbers in ascending order (the stored byte order of the padded numbers), each voucher's lines in
    // the view's order.
    std::map<QByteArray, std::vector<size_t>> vouchers;
    // Trailing blanks are cut first, so a padded and an unpadded copy of one number fall into the
    // same voucher. Lines numbered B, A, B give A with row 1 and B with rows 0 and 2, and A is
    // printed first.
    for (size_t r = 0; r < all.rows.size(); ++r)
        vouchers[engine::big5::encode(engine::big5::rtrim(all.at(r, u"accno"_s).toString()))].push_back(r);
    // Searches "0" to "2" only, matching the three entries of kPostingLayouts. Format "3" gives -1
    // and so the first layout, where index 3 would give an empty layout name.
    const int at = format.size() == 1 ? int(u"012"_s.indexOf(format)) : -1;
    const QString layout = spec.layouts.value(qMax(0, at));
    const int decimals = database::rules::ledgerAmountDecimals();
    for (const auto &[key, rows] : vouchers) {
        Q_UNUSED(key)
        VoucherPrint p;
        p.layout = layout;
        p.rows.def = all.def;
        // Copied rather than moved, since the totals and the first line's values are still read
        // from all below.
        for (size_t r : rows)
            p.rows.rows.push_back(all.rows[r]);
        // A group exists only because a line was put into it, so front() has a row. That line's
        // number, date and memo stand for the whole voucher; later lines are not compared with it.
        const size_t first = rows.front();
        engine::Decimal debits, credits;
        for (size_t r : rows) {
            debits += engine::toDecimal(all.at(r, u"pricea"_s)).value_or(engine::Decimal());
            credits += engine::toDecimal(all.at(r, u"priceb"_s)).value_or(engine::Decimal());
        }
        // The real lines: 12 of them give nTotrecno 12, nTotalpage (12 + 9) / 10 = 2 and 20 rows
        // once filled.
        const int count = int(rows.size());
        p.values = {{u"cAccno"_s, all.at(first, u"accno"_s).toString()},
                    {u"dAccdate"_s, all.at(first, u"accdate"_s).toDate()},
                    {u"dIndate"_s, runtime::env()._xtoday},
                    {u"cMemo"_s, all.at(first, u"memo"_s).toString()},
                    {u"nTpricea"_s, decimal(debits)},
                    {u"nTpriceb"_s, decimal(credits)},
                    {u"nTotalpage"_s, (count + kVoucherPageLines - 1) / kVoucherPageLines},
                    {u"cPridec"_s, QString::number(decimals)},
                    {u"cPripic"_s, runtime::getimk(14, decimals)},
                    // What only the ledger's own voucher head has, which the shared layouts print, stays empty.
                    {u"cTitleno"_s, QString()},
                    {u"nPno"_s, decimal(engine::Decimal())},
                    {u"cCheckman"_s, QString()},
                    {u"cAcsource"_s, QString()},
                    {u"cTradeno"_s, QString()},
                    {u"nTotrecno"_s, count}};
        // Runs under every format, unlike in voucherPrint. Sums and count come from all and rows,
        // so the filler does not reach them.
        pageFill(p.rows, kVoucherPageLines, u"memo"_s, QString::fromUtf16(kVoucherFillText));
        out << std::move(p);
    }
    return out;
}

} // namespace documents
