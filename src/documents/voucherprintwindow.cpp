/*
 * Shows the print window of the vouchers and sends its output requests to the builders of
 * voucherprint.h. The constructor fits the number box and print bar to the kind's spec, and Init
 * fills the box from the opener's session. The bar's hook then leads to run, which prints the one
 * voucher the header view stands on or hands a posting transfer to runTransfer for a batch of
 * vouchers. Data is built afresh from the session's cursors at each run, and the number in the box
 * plays no part in it.
 */
#include "documents/voucherprintwindow.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/keyboxes.h"
#include "framework/reportprinter.h"
#include "framework/reportwindows.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

// The base class gets the form-set name, which several kinds share, and falls back to the window's
// own name when the spec has none.
VoucherPrintWindow::VoucherPrintWindow(VoucherPrintKind kind, QWidget *parent)
    : DocumentPrintWindow(voucherPrintSpec(kind).formSet.isEmpty() ? voucherPrintSpec(kind).window
                                                                   : voucherPrintSpec(kind).formSet,
                          parent),
      m_kind(kind)
{
    const VoucherPrintSpec &spec = voucherPrintSpec(kind);
    setCaption(spec.caption);
    setPxytype(5); // centred
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(spec.numberCaption);
    const bool transfer = printsTransfer(kind);
    m_number->setPshowform(spec.numberSeek);
    // The posting prints look their number up by tranno in the transfer's table, the others by
    // accno in the opener's header view.
    m_number->setPshowselect(transfer ? spec.numberTable.toLower() : spec.headerAlias);
    m_number->setPshoworder(spec.numberTag);
    m_number->setPshowkey(transfer ? u"tranno"_s : u"accno"_s);
    m_number->text1()->setMaxLength(10);
    // It only shows the number: the voucher printed is always the one the voucher window shows (a transfer print's
    // box may take input, which still prints the run window's own transfer).
    m_number->setEnabled(spec.numberEnabled);
    layout->addWidget(m_number);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts(spec.layouts);
    if (!spec.adjustShown) {
        // hide() alone would leave the button enabled, so it is disabled as well.
        m_bar->button(u"prgsetbtn"_s)->setEnabled(false);
        m_bar->button(u"prgsetbtn"_s)->hide();
    }
    // The bar is a child of this window, so the captured pointer stays valid for as long as the
    // bar can call the hook.
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool VoucherPrintWindow::Init(const QVariantList &args)
{
    // Export, printer set-up and adjust follow the user's rights in the voucher window, as every document's print
    // does.
    takeOpenerRights();
    engine::DataSession *s = session();
    if (!s)
        return false;
    const VoucherPrintSpec &spec = voucherPrintSpec(m_kind);
    if (printsTransfer(m_kind)) {
        // The number the run window put into cTranno; an argument changes nothing.
        m_number->setValue(s->variable(spec.numberVariable).toString().left(10));
        return true;
    }
    // The number is sought in three steps: the argument, the opener's variable, then the header's
    // current row. A text of blanks counts as missing at each step. The cash print has no variable
    // and goes straight from the argument to the row. If all three fail, the box stays blank and
    // the window still opens.
    QString number = args.value(0).toString();
    const QString variable = m_kind == VoucherPrintKind::Transfer  ? u"cAccno"_s
                             : m_kind == VoucherPrintKind::History ? u"lcAccno"_s
                                                                   : QString();
    if (number.trimmed().isEmpty() && !variable.isEmpty())
        number = s->variable(variable).toString();
    if (engine::Cursor *header = s->cursor(spec.headerAlias);
        number.trimmed().isEmpty() && header && !header->eof() && !header->bof())
        number = header->text(u"accno"_s);
    // Cut to the ten characters the box accepts.
    m_number->setValue(number.left(10));
    return true;
}

void VoucherPrintWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    forgetLast();
    if (!s)
        return;
    if (printsTransfer(m_kind)) {
        runTransfer(mode, first, last, exportProgram);
        return;
    }
    const VoucherPrintSpec &spec = voucherPrintSpec(m_kind);
    // Read at each request, so a header cursor that has moved since the window opened prints its
    // new row.
    VoucherPrint p = voucherPrint(s->database(), m_kind, s->cursor(spec.headerAlias), s->cursor(spec.linesAlias),
                                  runtime::getNmark(u'3', 244, 1));
    // The layouts name each line's account through the opener's chart; one the output had to open is closed again.
    const bool chartOpen = s->cursor(u"items"_s) != nullptr;
    output(std::move(p.rows), std::move(p.values), p.layout, mode, first, last, exportProgram);
    // Looked up again because the output may not have opened the chart at all. A chart the opener
    // already had stays open.
    if (!chartOpen && s->cursor(u"items"_s))
        s->close(u"items"_s);
}

void VoucherPrintWindow::runTransfer(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    m_vouchers.clear();
    if (!s)
        return;
    const VoucherPrintSpec &spec = voucherPrintSpec(m_kind);
    // The whole list is built before the first output, so after a run that stops early
    // lastVouchers() also holds vouchers that were not put out.
    m_vouchers =
        transferVoucherPrints(s->database(), m_kind, s->cursor(spec.linesAlias), runtime::getNmark(u'3', 244, 1));
    const bool chartOpen = s->cursor(u"items"_s) != nullptr;
    framework::ReportBatch batch;
    for (const VoucherPrint &p : std::as_const(m_vouchers)) {
        if (batch.failed())
            break;
        QString error;
        // An empty alias means the table could not be made; the reason is shown and the remaining
        // vouchers are skipped.
        const QString alias = makePrintTable(*s, p.rows, &error);
        if (alias.isEmpty()) {
            runtime::msgbox(u"W"_s + error);
            break;
        }
        outputPrintTable(this, alias, p.values, p.layout, mode, first, last, exportProgram, &batch);
        // Each voucher's table is dropped before the next is made, so the session holds one at a
        // time.
        dropPrintTable(*s, alias);
    }
    // Reached after an early break as well, so the batch is finished however the loop ended.
    batch.finish();
    if (!chartOpen && s->cursor(u"items"_s))
        s->close(u"items"_s);
}

void registerVoucherPrintWindows()
{
    // Registered under the window name, not the form-set name: poutpacc and pcashiacc share the
    // form set paccfmt, which is also a window here. The kind is captured by value because the
    // factory runs after the loop variable is gone.
    for (VoucherPrintKind kind : allVoucherPrintKinds())
        if (!printsTransfer(kind))
            framework::registerWindow(voucherPrintSpec(kind).window, [kind] { return new VoucherPrintWindow(kind); });
}

void registerTransferPrintWindows()
{
    for (VoucherPrintKind kind : allVoucherPrintKinds())
        if (printsTransfer(kind))
            framework::registerWindow(voucherPrintSpec(kind).window, [kind] { return new VoucherPrintWindow(kind); });
}

} // namespace documents
