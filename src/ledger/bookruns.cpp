/*
 * Holds the runs that print a series of books or vouchers, the cash book and memo search windows,
 * and the registration of the book windows. Each run() takes the current database, fetches its
 * data and passes the result to output(). pditem1 and ppriacc call output() once per account or
 * voucher with a shared ReportBatch, which finish() closes after the loop; pcashlist and pdmemo
 * make one report without a batch. registerBookWindows() makes the windows available by name.
 */
#include "documents/voucherprint.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/partnerrun.h"
#include "framework/pchoice.h"
#include "framework/reportprinter.h"
#include "framework/stdforms.h"
#include "ledger/accountboxes.h"
#include "ledger/bookwindows.h"
#include "ledger/ledgeradjust.h"
#include "report/sheetwriter.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

// Three layouts are declared because run() chooses among them: `rpditem3` for monthly subtotals,
// otherwise the one pairLayout() derives from `rpditem`.
LedgerReportSpec continuousSpec()
{
    LedgerReportSpec s;
    s.caption = u"連續分類明細帳查詢"_s;
    s.rangeCaption = u"查詢期間 從"_s;
    s.fillOnEntry = false;
    s.openTable = u"ACITEM"_s;
    s.layouts = {u"rpditem"_s, u"rpditem2"_s, u"rpditem3"_s};
    return s;
}

// Makes a range of account codes with its own picker. bindAccountRange() sets `seekitem` on both
// ends, so the picker has to be replaced after that call, not before.
framework::pchoice_w *accountRange(QWidget *parent, const QString &name, const QString &picker)
{
    auto *range = new framework::pchoice_w(parent);
    range->setObjectName(name);
    bindAccountRange(*range);
    for (framework::bgetkey *b : {range->xbeginno(), range->xendno()}) {
        b->setPshowform(picker);
        b->setPdispvalue(0); // blank when the window opens
    }
    return range;
}

} // namespace

// --- the continuous ledger ---------------------------------------------------------------------------------------

pditem1::pditem1() : LedgerReportWindow(u"pditem1"_s, continuousSpec())
{
    // Detail and general accounts have separate ranges because their pickers differ. Both exist
    // for the life of the window, and showKind() switches between them, so codes typed in one are
    // still there after switching back.
    m_detail = accountRange(this, u"Pchoice_w1"_s, u"seekitem"_s);
    m_general = accountRange(this, u"Pchoice_w2"_s, u"seekitem1"_s);
    for (framework::pchoice_w *range : {m_detail, m_general}) {
        auto *row = new QHBoxLayout;
        row->addWidget(range);
        row->addStretch(1);
        addRow(row);
    }
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(u"[F4可中斷]"_s, this));
    m_monthly = new framework::chkbox(this);
    m_monthly->setObjectName(u"Check1"_s);
    m_monthly->setText(u"月份小計"_s);
    row->addWidget(m_monthly);
    row->addStretch(1);
    addRow(row);
    connect(viewGroup(), &framework::opkey::valueChanged, this, &pditem1::showKind);
    // The signal reports later changes of the view; this call brings the two ranges into line with
    // the view the window opens with.
    showKind();
}

void pditem1::showKind()
{
    const bool general = generalView();
    m_detail->setVisible(!general);
    // The range out of use is disabled as well as hidden, and run() reads the one that belongs to
    // the current view.
    m_detail->setEnabled(!general);
    m_general->setVisible(general);
    m_general->setEnabled(general);
}

// Outputs one ledger per account in the range. The accounts are listed first, so the total is
// known for the progress text and for `nTotrecno`.
void pditem1::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    beginRun();
    const bool general = generalView();
    framework::pchoice_w *range = general ? m_general : m_detail;
    const QString bitemno = range->xbeginno()->text(), eitemno = range->xendno()->text();
    QString error;
    const auto accounts = ledgerAccounts(*db, bitemno, eitemno, general, &error);
    // A missing list means the read failed. An empty one is no error: the loop is skipped and the
    // batch finished without a book.
    if (!accounts) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    const bool leaveOutEmpty = runtime::getNmark(u'3', 250, 1) == u"1"_s;
    // Monthly subtotals take precedence over the paper setting, as pairLayout() is not consulted
    // when the box is checked.
    const QString layout = m_monthly->isChecked() ? u"rpditem3"_s : pairLayout(u"rpditem"_s);
    const int count = int(accounts->size());
    framework::PartnerRun partners(this);
    framework::ReportBatch batch;
    for (int i = 0; i < count; ++i) {
        // The numbers are padded to five places so that the text keeps its width while it counts.
        // A false result from next() ends the series.
        if (!partners.next(u"目前正在整理第"_s + u"%1"_s.arg(i + 1, 5) + u"筆／共"_s + u"%1"_s.arg(count, 5) + u"筆"_s))
            break;
        QString message;
        std::optional<ReportRun> book = accountBook(*db, {accounts->at(i), general, from(), to()}, &message);
        // A failed book ends the series with its message, but finish() still runs for the books
        // already handed over.
        if (!book) {
            runtime::msgbox(message);
            break;
        }
        // "不印空帳": a book of its opening row alone is not output.
        if (!leaveOutEmpty || book->table.rows.size() > 1) {
            book->values.insert(u"cBitemno"_s, bitemno);
            book->values.insert(u"cEitemno"_s, eitemno);
            // The number is the account's place in the list, not a count of the books output. With
            // three accounts and the second left out as empty, the books carry 1 and 3 of 3.
            book->values.insert(u"nRecno"_s, i + 1);
            book->values.insert(u"nTotrecno"_s, count);
            // The values have to be inserted before this call, since the book is moved away. The
            // message is empty because failures were dealt with above.
            output(std::move(book), QString(), layout, mode, first, last, exportProgram, &batch);
        }
        if (batch.failed() || !partners.goOn())
            break;
    }
    batch.finish();
}

// --- the cash book -----------------------------------------------------------------------------------------------

pcashlist::pcashlist()
    : LedgerReportWindow(u"pcashlist"_s, {.caption = u"現金帳"_s,
                                          .viewButtons = {},
                                          .range = LedgerReportSpec::Period,
                                          .rangeCaption = u"查詢期間: 從"_s,
                                          .fillOnEntry = false,
                                          .openOnToday = true,
                                          .tables = {{u"CACITEM"_s, u"cacitemd"_s}},
                                          .layouts = {u"rpcashlist"_s}})
{
}

// The result is not tested here: output() gets it together with the message, so a missing result
// and its reason arrive in one call.
void pcashlist::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    QString message;
    auto result = cashBook(*db, {from(), to()}, &message);
    output(std::move(result), message, u"rpcashlist"_s, mode, first, last, exportProgram);
}

// --- the history memo search -------------------------------------------------------------------------------------

pdmemo::pdmemo()
    : LedgerReportWindow(u"pdmemo"_s, {.caption = u"歷史傳票摘要查詢"_s,
                                       .viewButtons = {},
                                       .range = LedgerReportSpec::NoRange,
                                       .tables = {{u"HACC"_s, u"haccn"_s}, {u"HACITEM"_s, u"hacitemd"_s}},
                                       .layouts = {u"rpdmemo"_s}})
{
    // This window has no date range, so the text in this box is the one criterion that run()
    // passes on.
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(u"查詢摘要"_s, this));
    m_memo = new framework::stextbox(this);
    m_memo->setObjectName(u"Text1"_s);
    m_memo->setMaxLength(50);
    row->addWidget(m_memo, 1);
    addRow(row);
}

void pdmemo::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    QString message;
    auto result = memoSearch(*db, m_memo->text(), &message);
    output(std::move(result), message, u"rpdmemo"_s, mode, first, last, exportProgram);
}

// --- the continuous voucher print --------------------------------------------------------------------------------

ppriacc::ppriacc()
    : LedgerReportWindow(u"ppriacc"_s,
                         {.caption = u"連續傳票列印"_s,
                          .viewButtons = {},
                          .range = LedgerReportSpec::NoRange,
                          .tables = {{u"ACC"_s, u"accn"_s}},
                          .layouts = documents::voucherPrintSpec(documents::VoucherPrintKind::Continuous).layouts})
{
    m_numbers = new framework::pchoice_w(this);
    m_numbers->setObjectName(u"Pchoice_w1"_s);
    // The range runs over voucher numbers in `acc`, hence its own picker and a length of 10 in
    // place of the account code width.
    m_numbers->setCodeRange(u"傳票代號 從"_s, u"acc"_s, u"accn"_s, u"accno"_s, u"seekacc"_s);
    for (framework::bgetkey *b : {m_numbers->xbeginno(), m_numbers->xendno()})
        b->setMaxLength(10);
    auto *row = new QHBoxLayout;
    row->addWidget(m_numbers);
    row->addStretch(1);
    addRow(row);
}

// Prints the vouchers of the range one by one. Headers come from a cursor on ACC moved by record
// number; the lines come from a query opened again for each voucher.
void ppriacc::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::Database *db = framework::currentDatabase();
    engine::DataSession *s = session();
    if (!db || !s)
        return;
    beginRun();
    QString error;
    const auto vouchers = voucherRange(*db, m_numbers->xbeginno()->text(), m_numbers->xendno()->text(), &error);
    const engine::TableDef *lineDef = db->table(u"ACITEM"_s);
    engine::TableCursor *headers = s->useTable(u"ACC"_s);
    if (!vouchers || !lineDef || !headers) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    // The lines of the voucher in line-number order, as the voucher window's line view holds them.
    QStringList fields;
    // The columns are taken from the table definition, so the query returns the fields of ACITEM
    // under their own names and follows changes of the table.
    for (const engine::FieldDef &f : lineDef->fields)
        fields << f.name;
    engine::ViewDef linesOf;
    // `recno` settles the order of lines that share a line number, which keeps the printout the
    // same from run to run.
    linesOf.sql = u"SELECT %1 FROM ACITEM WHERE accno = ? ORDER BY line_no, recno"_s.arg(fields.join(u", "_s));
    // The parameter is the name of a session variable, not a value. The loop sets that variable
    // before each useQuery(), so one definition serves every voucher.
    linesOf.parameters << u"cPriaccno"_s;
    const QString alias = u"ppriacc_lines"_s;
    const QString format = runtime::getNmark(u'3', 244, 1);
    framework::ReportBatch batch;
    for (qint64 recno : *vouchers) {
        // A header that cannot be reached is passed over, and the series goes on with the next
        // voucher.
        if (!headers->go(recno))
            continue;
        // This must come before useQuery(), or the lines of the previous voucher would be fetched.
        s->setVariable(u"cPriaccno"_s, headers->text(u"accno"_s));
        engine::ViewCursor *lines = s->useQuery(linesOf, alias, false, &error);
        if (!lines) {
            runtime::msgbox(u"W"_s + error);
            break;
        }
        documents::VoucherPrint print =
            documents::voucherPrint(*db, documents::VoucherPrintKind::Continuous, headers, lines, format);
        // The print is built by now, so the lines are no longer needed; closing them frees the
        // alias for the next voucher.
        s->close(alias);
        // Rows and values are moved out of `print`, while its layout is a separate member and
        // stays valid in the same call.
        output(ReportRun{std::move(print.rows), std::move(print.values)}, QString(), print.layout, mode, first, last,
               exportProgram, &batch);
        if (batch.failed())
            break;
    }
    batch.finish();
}

// --- registration ------------------------------------------------------------------------------------------------

void registerBookWindows()
{
    // The flag selects the current (false) or the history (true) form of one class, so the two
    // names must keep matching the ones the constructors of pacc and pditem pass on. A factory
    // makes a new window at every call.
    framework::registerWindow(u"pacc"_s, [] { return new pacc(false); });
    framework::registerWindow(u"pacch"_s, [] { return new pacc(true); });
    framework::registerWindow(u"pditem"_s, [] { return new pditem(false); });
    framework::registerWindow(u"pditemh"_s, [] { return new pditem(true); });
    framework::registerWindow(u"pditem1"_s, [] { return new pditem1; });
    framework::registerWindow(u"pcashlist"_s, [] { return new pcashlist; });
    framework::registerWindow(u"pdmemo"_s, [] { return new pdmemo; });
    framework::registerWindow(u"ppriacc"_s, [] { return new ppriacc; });
    report::registerSheetRoutine(u"pditem_e"_s, pditem_e);
}

} // namespace ledger
