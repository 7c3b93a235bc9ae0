#include "ledger/ledgerwindows.h"

#include "documents/adjustwindows.h"
#include "documents/docsearchwindows.h"
#include "documents/voucherprintwindow.h"
#include "framework/stdforms.h"
#include "ledger/acc.h"
#include "ledger/accdel.h"
#include "ledger/accin.h"
#include "ledger/additems.h"
#include "ledger/bookwindows.h"
#include "ledger/cash.h"
#include "ledger/cashacc.h"
#include "ledger/hacc.h"
#include "ledger/items.h"
#include "ledger/itemsfmt.h"
#include "ledger/itemsqry.h"
#include "ledger/ledgeradjust.h"
#include "ledger/ledgerreports.h"
#include "ledger/passet.h"
#include "ledger/pcashfmt.h"
#include "ledger/pincome.h"
#include "ledger/pitems.h"
#include "ledger/ptrial.h"
#include "ledger/totst.h"
#include "ledger/trans.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "report/sheetwriter.h"

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

// A picker over a search view: a code column and one more, handing back the code.
struct Picker
{
    QString name, caption, view, code, codeCaption, field, fieldCaption;
};

void registerPickers(std::initializer_list<Picker> pickers)
{
    for (const Picker &p : pickers)
        framework::registerWindow(p.name, [p] {
            return new masters::seekmaster(
                p.name, p.caption, p.view,
                {masters::listColumn(p.code, p.codeCaption, 90), masters::listColumn(p.field, p.fieldCaption, 260)});
        });
}

} // namespace

void registerWindows()
{
    framework::registerWindow(u"items"_s, [] { return new items; });
    framework::registerWindow(u"pitems"_s, [] { return new pitems; });
    // The pickers of the account and class boxes: the search windows' protocol over the ledger's search views.
    registerPickers({
        {u"seekitem"_s, u"明細科目選擇視窗"_s, u"ITEMS_SV"_s, u"itemno"_s, u"科目代號"_s, u"itemname"_s,
         u"科  目  名  稱"_s},
        {u"seekitem1"_s, u"總科目選擇視窗"_s, u"ITEMS1_SV"_s, u"itemno"_s, u"科目代號"_s, u"itemname"_s,
         u"科  目  名  稱"_s},
        {u"seekkind"_s, u"科目類別選擇視窗"_s, u"KIND_SV"_s, u"kindno"_s, u"類別代號"_s, u"kindname"_s,
         u"類  別  名  稱"_s},
    });
    framework::registerWindow(u"itemsfmt"_s, [] { return new itemsfmt; });
    framework::registerWindow(u"lookitems"_s, [] { return new lookitems; });
    framework::registerWindow(u"itemsqry"_s, [] { return new itemsqry; });
    framework::registerWindow(u"additems"_s, [] { return new additems; });
    framework::registerWindow(u"totst"_s, [] { return new totst; });
    // The voucher windows.
    framework::registerWindow(u"acc"_s, [] { return new acc; });
    framework::registerWindow(u"cashacc"_s, [] { return new cashacc; });
    // The vouchers' finding windows (seekacc, accsfmt, lookacc, lookaccbrs; seekcashacc, cashaccsfmt, lookcashacc,
    // lookcaccbrs; seekhacc, haccsfmt, lookhacc, lookhaccbrs) and the single-voucher prints (paccfmt, phacc,
    // pcashacc), all of the document kit.
    for (documents::DocKind kind :
         {documents::DocKind::Voucher, documents::DocKind::CashVoucher, documents::DocKind::HistoryVoucher})
        documents::registerDocumentSearchWindows(kind);
    documents::registerVoucherPrintWindows();

    // The statements: the trial balance, the income statement and the two balance sheets, each with its
    // adjustment window, and the trial balance's export end routine.
    framework::registerWindow(u"ptrial"_s, [] { return new ptrial; });
    framework::registerWindow(u"pincome"_s, [] { return new pincome; });
    framework::registerWindow(u"passeta"_s, [] { return new passet(passet::Report); });
    framework::registerWindow(u"passetb"_s, [] { return new passet(passet::Accounts); });
    report::registerSheetRoutine(u"ptrial_e"_s, ptrial_e);

    // The books: journals, ledgers, the cash book, the memo search and the continuous voucher print, with the
    // account ledger's export end routine.
    registerBookWindows();
    // The adjustment windows of every ledger window (the statements' among them).
    for (const documents::AdjustMember &adjust : adjustMembers())
        framework::registerWindow(adjust.name, [adjust] { return new documents::AdjustWindow(adjust); });

    // The history vouchers: their window, only reading, and their deletion by date range.
    framework::registerWindow(u"hacc"_s, [] { return new hacc; });
    framework::registerWindow(u"accdel"_s, [] { return new accdel; });

    // The receipts-and-payments document's pickers over RC: documents, accounts, prepayments.
    registerPickers({
        {u"seekcash"_s, u"收支單選擇視窗"_s, u"CASH_SV"_s, u"tradeno"_s, u"收支單號"_s, u"datadate"_s, u"傳票日期"_s},
        {u"seekcosti"_s, u"科目選擇視窗"_s, u"COSTI_SV"_s, u"itemno"_s, u"科目代號"_s, u"itemname"_s,
         u"科  目  名  稱"_s},
        {u"seekpaycha"_s, u"預收單選擇視窗"_s, u"PAYCHARGE_SV"_s, u"cashino"_s, u"預收單號"_s, u"datadate"_s,
         u"日期"_s},
    });

    // The ledger import (opened by the stock recalculation's button) and the receipts-and-payments family.
    framework::registerWindow(u"accin"_s, [] { return new accin; });
    framework::registerWindow(u"cash"_s, [] { return new cash; });
    // Its finders (cashsfmt, lookcash, lookcashbrs; seekcash is the picker above), all of the document kit, and its
    // print.
    documents::registerDocumentSearchWindows(documents::DocKind::ReceiptPayment);
    framework::registerWindow(u"pcashfmt"_s, [] { return new pcashfmt; });

    // The period-end closing.
    framework::registerWindow(u"trans"_s, [] { return new trans; });
}

} // namespace ledger
