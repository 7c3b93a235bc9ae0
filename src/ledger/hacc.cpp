/*
 * Sets up the shared voucher window for looking at history vouchers only. The constructor passes
 * the read-only options, formats the amounts and takes the editing buttons away; a voucher is then
 * reached by an argument at opening or by the search. The total boxes have two sources: the
 * header's stored totals when a voucher is shown, and a fresh sum of the lines when an amount cell
 * is left.
 */
#include "ledger/hacc.h"

#include "documents/docsearch.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace rules = database::rules;

namespace ledger {

namespace {

// An amount as every box and cell of the window shows it: thousands separators, the ledger's decimals.
QString amountText(const engine::Decimal &amount)
{
    return documents::ledgerAmountText(amount).trimmed();
}

} // namespace

hacc::hacc()
    : VoucherWindow(u"hacc"_s, u"歷史傳票資料查詢處理"_s, u"hacc_v"_s, u"hacitem_v"_s, u"phacc"_s,
                    {.find = documents::DocKind::HistoryVoucher,
                     .debitCaption = u"借 方 金 額"_s,
                     .creditCaption = u"貸 方 金 額"_s,
                     .memoCaption = u"主要摘要"_s,
                     .readOnly = true})
{
    m_sample = aidButton(u"copybtn"_s, u"範例傳票"_s, u"按左鍵抓取範例傳票資料"_s, [] {});
    m_sample->setEnabled(false);
    buildWindow({}, {m_sample});
    // The amounts with thousands separators.
    QList<framework::CursorModel::Column> columns = m_grid->model()->columns();
    // `columns` is a copy, so nothing changes until `setColumns`. The display function outlives it
    // and therefore keeps its own copy of the field name; it alters only the text shown, not the
    // amount in the cursor.
    for (const int c : {int(ColDebit), int(ColCredit)}) {
        const QString field = columns[c].field;
        columns[c].display = [field](const framework::CursorModel &m, int row) {
            return amountText(m.value(row, field).value<engine::Decimal>());
        };
        columns[c].editable = false;
    }
    m_grid->setColumns(columns);
    using framework::cmdmenu;
    // Hiding is not relied on alone: the click handlers are emptied as well, so a click that still
    // arrives does nothing.
    for (const cmdmenu::Button b : {cmdmenu::New, cmdmenu::Edit, cmdmenu::Delete, cmdmenu::Save, cmdmenu::Undo}) {
        setButtonVisible(m_toolbar->button(b), false);
        m_toolbar->setClickHandler(b, [] {});
    }
    connect(m_grid->grid1(), &framework::sgrid::afterRowColChange, this, &hacc::cellMoved);
}

bool hacc::Init(const QVariantList &args)
{
    if (!VoucherWindow::Init(args))
        return false;
    // The voucher number is the third argument and is used only once the base window has opened.
    if (args.size() >= 3)
        goTo(args.at(2).toString());
    return true;
}

void hacc::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    // The base runs first so that the texts set below are the ones that stay.
    VoucherWindow::showOwnBoxes(header, row);
    m_totalA->setText(row ? amountText(header.number(u"tpricea"_s)) : QString());
    m_totalB->setText(row ? amountText(header.number(u"tpriceb"_s)) : QString());
}

void hacc::cellMoved(int row, int column)
{
    // The column being left must be saved before the fields are overwritten. Moving to another row
    // within the debit column also counts as leaving a debit cell. At first it is -1, which is
    // neither amount column, so the first move sums nothing.
    const int left = m_column;
    const bool moved = row != m_row || column != m_column;
    m_row = row;
    m_column = column;
    if (!moved || (left != ColDebit && left != ColCredit))
        return;
    const rules::VoucherTotals t = rules::voucherTotals(lineAmounts());
    if (left == ColDebit)
        m_totalA->setText(amountText(t.pricea));
    else
        m_totalB->setText(amountText(t.priceb));
}

void hacc::searchDocument()
{
    // Emptied first, or the number from an earlier search would pass for this one's answer.
    session()->setVariable(u"cAccno"_s, QString());
    if (!framework::callDialog(documents::docSpec(m_voucher.find).queryWindow, {QString()}, this))
        return;
    const QString answer = session()->variable(u"cAccno"_s).toString();
    if (!answer.trimmed().isEmpty())
        goTo(answer);
    else
        framework::refreshForm(this);
}

// --- the save's rules: never used, the window saves nothing -----------------------------------------------------

QString hacc::refusalAfterClean(const std::vector<rules::VoucherAmounts> &lines, bool *toLines) const
{
    Q_UNUSED(lines)
    Q_UNUSED(toLines)
    return {};
}

void hacc::fillHeader(engine::ViewCursor &header, const rules::VoucherTotals &totals)
{
    Q_UNUSED(header)
    Q_UNUSED(totals)
}

framework::SaveHooks hacc::saveHooks(bool adding, const QString &number)
{
    Q_UNUSED(adding)
    Q_UNUSED(number)
    return {};
}

void hacc::memoLeft(engine::ViewCursor &lines, int row)
{
    Q_UNUSED(lines)
    Q_UNUSED(row)
}

} // namespace ledger
