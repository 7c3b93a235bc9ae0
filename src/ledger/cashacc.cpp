/*
 * Specialises the general voucher window for cash vouchers by adding a cash account to the header
 * and supplying the rules the base calls on during entry and save. A new voucher starts with an
 * account chosen by a ledger setting, which the button can replace. At save the lines are checked
 * before and after cleaning, an empty header memo is filled, and hooks write the voucher's copy
 * along with the window's own rows. Deleting removes that copy through a hook in the same way.
 */
#include "ledger/cashacc.h"

#include "database/rules/ledger.h"
#include "documents/headerboxes.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/xbrowse.h"
#include "ledger/chart.h"
#include "ledger/itemsfmt.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace rules = database::rules;

namespace ledger {

cashacc::cashacc()
    : VoucherWindow(u"cashacc"_s, u"現金收支傳票資料管理系統"_s, u"cashacc_v"_s, u"cacitem_v"_s, u"pcashacc"_s,
                    {.cash = true,
                     .find = documents::DocKind::CashVoucher,
                     .debitCaption = u"支 出 金 額"_s,
                     .creditCaption = u"收 入 金 額"_s,
                     .memoCaption = u"摘要"_s})
{
    auto *cash = new QWidget(this);
    auto *row = new QHBoxLayout(cash);
    row->setContentsMargins(0, 0, 0, 0);
    m_cashAccount = documents::readOnlyBox(this, u"caitemno"_s);
    m_cashButton = aidButton(u"cashbtn"_s, u"..."_s, QString(), [this] { chooseCashAccount(); });
    row->addWidget(labelled(u"現金科目"_s, m_cashAccount), 1);
    row->addWidget(m_cashButton);
    buildWindow({cash}, {});
    m_memo->text1()->installEventFilter(this);
    // The row buttons serve a new voucher only.
    connect(this, &stdforms::pcondflagChanged, this, [this](int state) {
        if (state == framework::CondEditing)
            for (QPushButton *b : {m_grid->scmdbtn1(), m_grid->scmdbtn2(), m_grid->scmdbtn3()})
                b->setEnabled(false);
    });
}

bool cashacc::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_memo->text1() && e->type() == QEvent::FocusIn && canEnter() && m_memo->value().trimmed().isEmpty())
        if (const std::optional<QString> first = memoOfLine(1)) {
            m_memo->setValue(*first);
            writeBox(u"memo"_s, *first);
        }
    return VoucherWindow::eventFilter(watched, e);
}

void cashacc::startDocument(engine::ViewCursor &header)
{
    VoucherWindow::startDocument(header);
    // Setting "0" gives the fixed code 1101-000, "1" the account found by the cash rules, and any
    // other value leaves the account empty for the user to choose.
    const QString rule = runtime::getNmark(u'3', 300, 1);
    header.setValue(u"caitemno"_s, rule == u"0"_s   ? u"1101-000"_s
                                   : rule == u"1"_s ? rules::cashAccount(rules::CashSwitch::DefaultAccounts)
                                                    : QString());
}

void cashacc::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    VoucherWindow::showOwnBoxes(header, row);
    m_cashAccount->setText(row ? header.text(u"caitemno"_s) : QString());
}

void cashacc::chooseCashAccount()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h)
        return;
    // The picker is limited to accounts beginning with this family. If there are none, the message
    // appears and the header keeps its account.
    const QString family = rules::cashAccountFamily(rules::CashSwitch::CashButton);
    if (countAccountsBeginning(session()->database(), family) == 0) {
        runtime::msgbox(u"S無此查詢資料"_s);
        return;
    }
    const QString variable = QString::fromUtf16(kItemnoVariable);
    // Blanked before the list opens, so that closing it without a choice cannot bring back an
    // earlier answer.
    session()->setVariable(variable, QString(rules::kAccountCodeWidth, u' '));
    listAccountsBeginning(this, family);
    const QString chosen = session()->variable(variable).toString().trimmed();
    // No choice still sets an account: the general one of the family replaces whatever the header
    // held.
    h->setValue(u"caitemno"_s, chosen.isEmpty() ? rules::generalAccount(family) : chosen);
    showHeader();
}

// --- the save's rules ---------------------------------------------------------------------------------------

QString cashacc::refusalBeforeClean(const std::vector<rules::VoucherAmounts> &lines) const
{
    // A line may carry a debit or a credit but not both: 100 and 0 passes, 100 and 50 is refused.
    // Amounts are judged in the form in which they would be stored.
    for (const rules::VoucherAmounts &l : lines)
        if (!rules::storedVoucherAmount(l.pricea).isZero() && !rules::storedVoucherAmount(l.priceb).isZero())
            return QString::fromUtf16(rules::kCashBothAmounts);
    return {};
}

QString cashacc::refusalAfterClean(const std::vector<rules::VoucherAmounts> &lines, bool *toLines) const
{
    *toLines = true;
    // The flag set above is true whether or not there is a refusal, so the caller must look at the
    // returned text to tell.
    return rules::cashLinesRefusal(lines);
}

void cashacc::fillHeader(engine::ViewCursor &header, const rules::VoucherTotals &totals)
{
    Q_UNUSED(totals)
    if (header.text(u"memo"_s).trimmed().isEmpty())
        header.setValue(u"memo"_s, memoOfLine(1).value_or(QString()));
}

framework::SaveHooks cashacc::saveHooks(bool adding, const QString &number)
{
    framework::SaveHooks hooks;
    engine::Database &db = session()->database();
    // A new voucher's number must be free in both tables, so its copy never replaces or joins another voucher.
    hooks.beforeWrites = [&db, adding, number](QString *message) {
        if (!adding)
            return true;
        // The answer has three outcomes: free, used, or no value when the check itself failed. The
        // used message is set only for the second, so a failed check keeps its own message; both
        // stop the save. An edit skips this, since its number is already in use by itself.
        const std::optional<bool> free = rules::voucherNumberFree(db, number, message);
        if (free && !*free)
            *message = QString::fromUtf16(rules::kVoucherNumberUsed);
        return free.value_or(false);
    };
    // Runs for new and edited vouchers alike, so the copy follows every save.
    hooks.afterWrites = [&db, number](QString *message) { return rules::writeCashVoucherCopy(db, number, message); };
    hooks.writes = {u"GA"_s};
    return hooks;
}

void cashacc::memoLeft(engine::ViewCursor &lines, int row)
{
    const QString mark = runtime::getNmark(u'3', 350, 1);
    const QString memo = lines.text(u"memo"_s);
    if (mark.trimmed().isEmpty() || !memo.startsWith(mark) || memo.size() <= mark.size() ||
        !memo.at(mark.size()).isDigit())
        return;
    QString digits;
    for (int i = mark.size(); i < memo.size() && memo.at(i).isDigit(); ++i)
        digits += memo.at(i);
    const int n = digits.toInt();
    const std::optional<QString> copied = memoOfLine(n);
    // The cursor is set to the edited row again after the other line was looked up. If that line
    // has no memo to give, the reference is cleared and the message names the digits typed.
    lines.goPosition(row);
    lines.setValue(u"memo"_s, copied.value_or(QString()));
    m_grid->model()->reload();
    if (!copied)
        runtime::msgbox(u"S 無項次"_s + digits + u"可複製"_s);
}

// --- delete -------------------------------------------------------------------------------------------------

void cashacc::deleteDocument()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || h->bof() || runtime::msgbox(u"Y確定刪除本筆資料"_s) != runtime::AnswerYes)
        return;
    // Read before the delete, because the hook needs the number when the header row may be gone.
    const QString number = h->text(u"accno"_s);
    framework::SaveHooks hooks;
    engine::Database &db = session()->database();
    hooks.afterWrites = [&db, number](QString *message) { return rules::deleteCashVoucherCopy(db, number, message); };
    hooks.writes = {u"GA"_s};
    framework::DeleteResult del = framework::deleteDocument(m_toolbar->views(), hooks);
    // A message from the hook is more exact and is kept; the general one fills in only when the
    // delete failed without any.
    if (!del.deleted && del.hookMessage.isEmpty())
        del.hookMessage = u"S存檔不成功,請重存!"_s;
    m_toolbar->endDelete(del);
    setPcondflag(framework::CondBrowsing);
    showLines();
}

} // namespace ledger
