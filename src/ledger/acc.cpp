/*
 * Runs the transfer voucher window on the frame that VoucherWindow supplies. The constructor adds
 * the copy and cheque buttons and takes over the grid's copy button; the overrides then add this
 * voucher's own rules to entry, saving, editing and deleting. Each setting mark is read where it
 * is needed, so apart from the visibility fixed in the constructor a changed setting takes effect
 * at the next action. Lines are changed through a cursor with a current row, so the methods note
 * their row first and go back to it before they write or leave.
 */
#include "ledger/acc.h"

#include "database/rules/ledger.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace ledger {

namespace {

// The cheque windows and the menu cells whose rights they take, by the menu layout.
struct ChequeWindow
{
    const char16_t *caption, *window;
    // One pair for each menu layout. openCheques picks the pair, asks the right with its two
    // numbers and hands the same two to the opened window.
    int full[2], consignment[2], ledgerOnly[2];
};
constexpr ChequeWindow kChequeWindows[] = {
    {u"應收票據", u"checkin", {14, 55}, {9, 48}, {5, 31}},
    {u"應付票據", u"checkout", {14, 59}, {9, 52}, {5, 35}},
    {u"收票兌現", u"ckcashin", {14, 56}, {9, 49}, {5, 32}},
    {u"付票兌現", u"ckcashou", {14, 60}, {9, 53}, {5, 36}},
};

QString headerMemoRule()
{
    return runtime::getNmark(u'3', 348, 1);
}

} // namespace

acc::acc()
    : VoucherWindow(u"acc"_s, u"傳票資料管理系統"_s, u"acc_v"_s, u"accitem_v"_s, u"paccfmt"_s,
                    {.find = documents::DocKind::Voucher,
                     .debitCaption = u"借 方 金 額"_s,
                     .creditCaption = u"貸 方 金 額"_s,
                     .memoCaption = u"主要摘要"_s})
{
    m_kind.helpTopic = u"CH23"_s;
    auto *copy = aidButton(u"copybtn"_s, u"複製"_s, u"按左鍵抓取範例傳票資料"_s, [this] { copySample(); });
    QList<QWidget *> buttons{copy};
    const bool cheques = runtime::getNmark(u'5', 178, 1) == u"1"_s;
    // The buttons are made even when the setting hides them, so a position in m_cheques is the
    // same as the row of kChequeWindows.
    for (int i = 0; i < 4; ++i) {
        auto *b = aidButton(u"chequebtn%1"_s.arg(i + 1), QString::fromUtf16(kChequeWindows[i].caption), QString(),
                            [this, i] { openCheques(i); });
        b->setVisible(cheques);
        m_cheques << b;
        buttons << b;
    }
    buildWindow({}, buttons);
    // The toolbar's delete with its question, after the refusal of a cash voucher's copy.
    setPdelask(true);
    m_memo->setVisible(headerMemoRule() != u"0"_s);
    m_memo->text1()->installEventFilter(this);
    // The grid's copy button copies by the line-copy setting.
    framework::scmdbtn *copyLineButton = m_grid->scmdbtn3();
    // Takes every receiver off the button's click. Without this one click would run the handler
    // already connected as well as copyLine, and the line would be copied twice.
    disconnect(copyLineButton, &QPushButton::clicked, nullptr, nullptr);
    connect(copyLineButton, &QPushButton::clicked, this, &acc::copyLine);
}

// The event goes on to the frame in each case, so the focus change itself is not held up. When
// memoOfLine has no value the box stays empty.
bool acc::eventFilter(QObject *watched, QEvent *e)
{
    // "顯示+預設": the empty main memo takes the first line's memo as it is entered.
    if (watched == m_memo->text1() && e->type() == QEvent::FocusIn && canEnter() && headerMemoRule() == u"1"_s &&
        m_memo->value().trimmed().isEmpty())
        if (const std::optional<QString> first = memoOfLine(1)) {
            m_memo->setValue(*first);
            writeBox(u"memo"_s, *first);
        }
    return VoucherWindow::eventFilter(watched, e);
}

// --- the save's rules ---------------------------------------------------------------------------------------

QString acc::refusalAfterClean(const std::vector<rules::VoucherAmounts> &lines, bool *toLines) const
{
    // The cash account rule applies only while this setting is "0". Its refusal returns before
    // toLines is set, so the caller can tell it from a refusal over the totals.
    if (runtime::getNmark(u'2', 128, 1) == u"0"_s)
        if (const QString refusal = rules::cashRuleRefusal(lines, runtime::getNmark(u'2', 127, 1),
                                                           rules::cashAccount(rules::CashSwitch::CashButton));
            !refusal.isEmpty())
            return refusal;
    *toLines = true;
    // toLines is already true here even if the totals agree, so it means something only together
    // with a refusal text that is not empty.
    return rules::transferTotalsRefusal(rules::voucherTotals(lines));
}

void acc::fillHeader(engine::ViewCursor &header, const rules::VoucherTotals &totals)
{
    Q_UNUSED(totals)
    const QString rule = headerMemoRule();
    const QString first = memoOfLine(1).value_or(QString());
    if (rule == u"0"_s || (rule == u"1"_s && header.text(u"memo"_s).trimmed().isEmpty()))
        header.setValue(u"memo"_s, first);
}

framework::SaveHooks acc::saveHooks(bool adding, const QString &number)
{
    framework::SaveHooks hooks;
    engine::Database &db = session()->database();
    // The number is captured by value but the database by reference, so the hooks may run only
    // while this window's session exists.
    hooks.beforeWrites = [&db, adding, number](QString *message) {
        if (adding) {
            const std::optional<bool> free = rules::voucherNumberFree(db, number, message);
            if (free && !*free)
                *message = QString::fromUtf16(rules::kVoucherNumberUsed);
            // An empty optional means that the lookup failed. It counts as not free, so the save
            // stops, and the message is left as voucherNumberFree set it.
            return free.value_or(false);
        }
        const std::optional<bool> copy = rules::isCashVoucherCopy(db, number, message);
        if (copy && *copy)
            *message = QString::fromUtf16(rules::kCashVoucherCopy);
        // A change goes ahead only on a definite "no copy"; a failed lookup stops it as well.
        return copy && !*copy;
    };
    hooks.afterWrites = [&db, number](QString *message) {
        return rules::checkStoredTransferVoucher(db, number, message);
    };
    hooks.writes = {u"GA"_s};
    return hooks;
}

// --- the lines ------------------------------------------------------------------------------------------------

void acc::memoLeft(engine::ViewCursor &lines, int row)
{
    const QString mark = runtime::getNmark(u'3', 350, 1);
    const QString memo = lines.text(u"memo"_s);
    // The test for an empty mark is needed because every text starts with the empty string, and a
    // plain memo "2" would then be taken for a line number.
    if (mark.trimmed().isEmpty() || !memo.startsWith(mark))
        return;
    bool ok = false;
    const int n = memo.mid(mark.size()).trimmed().toInt(&ok);
    const std::optional<QString> copied = ok ? memoOfLine(n) : std::nullopt;
    // The write goes to the current row, so the line that was left is made current again after
    // another line's memo has been looked up.
    lines.goPosition(row);
    if (copied)
        lines.setValue(u"memo"_s, *copied);
    m_grid->model()->reload();
}

void acc::amountEntered(engine::ViewCursor &lines, int column)
{
    // A proposal is made only while both amounts are 0, so an amount already entered is not
    // overwritten.
    if (runtime::getNmark(u'3', 349, 1) != u"1"_s || !lines.number(u"pricea"_s).isZero() ||
        !lines.number(u"priceb"_s).isZero())
        return;
    const int row = lines.position();
    const rules::VoucherTotals t = rules::voucherTotals(lineAmounts());
    // With debits of 500 and credits of 300 the credit column is offered 200. The debit column
    // would get -200, and the check below then leaves the line alone.
    const Decimal proposal = column == ColDebit ? t.priceb - t.pricea : t.pricea - t.priceb;
    if (proposal.sign() <= 0)
        return;
    lines.goPosition(row);
    lines.setValue(column == ColDebit ? u"pricea"_s : u"priceb"_s, QVariant::fromValue(proposal));
    m_grid->model()->reload();
    recompute();
}

void acc::copyLine()
{
    engine::ViewCursor *l = enteredLines();
    if (!l || l->eof() || l->rowCount() == 0)
        return;
    if (runtime::getNmark(u'3', 351, 1) != u"1"_s) {
        m_grid->copyRow();
        return;
    }
    // "停留在原項次上": a copy after the last line, numbered on from it; the clerk stays on the line copied.
    const int row = l->position();
    // Read before appendRow, which makes the new row the current one. line_no is left out because
    // the copy gets a number of its own.
    QVariantMap copied;
    for (const char16_t *f : {u"itemno", u"memo", u"pricea", u"priceb", u"deptno", u"caseno"})
        copied.insert(QString::fromUtf16(f), l->value(QString::fromUtf16(f)));
    l->goPosition(int(l->rowCount()) - 1);
    const Decimal last = l->number(u"line_no"_s);
    l->appendRow();
    for (auto it = copied.cbegin(); it != copied.cend(); ++it)
        l->setValue(it.key(), it.value());
    l->setValue(u"line_no"_s, QVariant::fromValue(last + Decimal::fromInt(1)));
    l->goPosition(row);
    m_grid->model()->reload();
    m_grid->grid1()->setFocus();
    m_grid->grid1()->activateCell(row, ColLineNo);
    recompute();
}

void acc::copySample()
{
    engine::ViewCursor *l = enteredLines();
    if (!l)
        return;
    // Blanked before the query opens, so that a number left from an earlier query cannot be taken
    // for this answer.
    session()->setVariable(u"cAccno"_s, QString(10, u' '));
    const std::optional<QString> reply = framework::callDialog(u"accsfmt"_s, {QString(10, u' ')}, this);
    if (!reply)
        return;
    // The chosen number can come back in two ways: as the dialog's reply or, if that is blank, in
    // the session variable.
    const QString answer = reply->trimmed().isEmpty() ? session()->variable(u"cAccno"_s).toString() : *reply;
    if (answer.startsWith(u"NOSHOW"_s))
        return;
    // The account of the first line decides whether the clerk is asked; when it is blank the lines
    // are replaced without the question.
    if (l->first() && !l->text(u"itemno"_s).trimmed().isEmpty() &&
        runtime::msgbox(u"Y此傳票已有資料,是否刪除重新抓入"_s) != runtime::AnswerYes)
        return;
    // Runs from the last row down, so a deletion does not shift the rows still to be visited.
    for (int i = int(l->rowCount()) - 1; i >= 0; --i)
        if (l->goPosition(i))
            l->deleteRow();
    // The sample's lines as they are stored; their number and date are the voucher's at save.
    QStringList fields;
    // The field list comes from the table definition, and the same list reads and writes each row.
    // The two therefore stay in step when a field is added.
    if (const engine::TableDef *t = session()->database().table(u"ACITEM"_s))
        for (const engine::FieldDef &f : t->fields)
            fields << f.name;
    const auto rows =
        rules::detail::selectRows(session()->database(), u"ACITEM"_s, fields,
                                  u"WHERE accno = ? ORDER BY line_no, recno"_s, {engine::big5::rtrim(answer)}, nullptr);
    for (const QVariantList &r : rows.value_or(std::vector<QVariantList>{})) {
        l->appendRow();
        for (int i = 0; i < fields.size(); ++i)
            l->setValue(fields.at(i), r.at(i));
    }
    l->first();
    m_grid->model()->reload();
    recompute();
}

// --- edit, delete, cheques --------------------------------------------------------------------------------------

bool acc::refusedAsCashCopy()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || h->bof())
        return false;
    // A failed lookup counts as "not a copy" here, so the edit may start; the beforeWrites hook
    // asks again and stops the save if it still cannot tell.
    if (!rules::isCashVoucherCopy(session()->database(), h->text(u"accno"_s), nullptr).value_or(false))
        return false;
    runtime::msgbox(QString::fromUtf16(rules::kCashVoucherCopy));
    return true;
}

void acc::editDocument()
{
    if (!refusedAsCashCopy())
        VoucherWindow::editDocument();
}

void acc::deleteDocument()
{
    if (refusedAsCashCopy())
        return;
    m_toolbar->baseDelete();
    setPcondflag(framework::CondBrowsing);
    showLines();
}

void acc::openCheques(int n)
{
    // The cheque windows open only while the voucher is being browsed. The bounds keep n inside
    // kChequeWindows.
    if (pcondflag() != framework::CondBrowsing || n < 0 || n > 3)
        return;
    const ChequeWindow &w = kChequeWindows[n];
    const QString window = QString::fromUtf16(w.window);
    // Without a login no right is asked and the window opens without the cell numbers.
    if (!runtime::loginOn()) {
        framework::callDialog(window, {}, this);
        return;
    }
    // The three marks are joined in this order: "0", "1", "0" give "010" and the consignment
    // cells, "100" the ledger-only cells, and any other combination the full menu's. For the first
    // button under "100" the cell is 5, 31.
    const QString layout = runtime::getmark(253, 1) + runtime::getmark(262, 1) + runtime::getmark(374, 1);
    const int *cell = layout == u"010"_s ? w.consignment : layout == u"100"_s ? w.ledgerOnly : w.full;
    // Without a stored rights string for the cell the right is not given.
    if (!runtime::env().ur(cell[0], cell[1]).startsWith(u'1')) {
        runtime::msgbox(u"S 使用權限不足,不可使用此功能"_s);
        return;
    }
    framework::callDialog(window, {cell[0], cell[1]}, this);
}

} // namespace ledger
