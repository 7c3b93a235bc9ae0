/*
 * Runs the period-end closing from a small dialog. Init fills the period from the ledger, an event
 * filter on the end box fills it again when the user enters the box and looks up the stock values
 * when the user leaves it, and ok hands the end date to closePeriod. The period is asked from
 * closingPeriod at each step instead of being kept, so the boxes follow the vouchers as they
 * stand.
 */
#include "ledger/trans.h"

#include "database/rules/ledger.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/pchoice.h"
#include "ledger/accountboxes.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

// A move of the focus the user made (a key or the mouse), not one a message box or the window's activation made.
bool byTheUser(Qt::FocusReason reason)
{
    // Other reasons give false; the setFocus in Init, which passes OtherFocusReason, therefore
    // does not fill the period a second time.
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

trans::trans() : stdforms(u"trans"_s)
{
    prepareDialog(*this, u"期末結轉開帳處理"_s);
    auto *layout = new QVBoxLayout(this);
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"Pchoice_x1"_s);
    m_period->slabel1()->setText(u"期末結轉期間: 從"_s);
    for (framework::stextbox *box : {startBox(), endBox()})
        framework::setDateMask(box);
    // The period starts where the vouchers do: its start never takes input.
    startBox()->gate()->setAcceptRule([](int) { return false; });
    endBox()->installEventFilter(this);
    layout->addWidget(m_period);

    auto *stock = new QHBoxLayout;
    // Adds a caption and a read-only box to the stock row. The box is returned and the label
    // handed out through the pointer, because showStockBoxes has to hide and show the two
    // together.
    auto stockBox = [&](const QString &caption, framework::slabel **label) {
        *label = new framework::slabel(caption, this);
        auto *box = new framework::stextbox(this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        stock->addWidget(*label);
        stock->addWidget(box);
        return box;
    };
    m_opening = stockBox(u"期初存貨"_s, &m_openingLabel);
    m_opening->setObjectName(u"Text1"_s);
    m_closing = stockBox(u"期末存貨"_s, &m_closingLabel);
    m_closing->setObjectName(u"Text2"_s);
    stock->addStretch(1);
    layout->addLayout(stock);
    showStockBoxes(false, false);

    for (const QString &note : {u"說明:確定會計資料已經拷備留底,執行結轉開帳後,"_s, u"結轉期間傳票資料自動清除"_s})
        layout->addWidget(new framework::slabel(note, this));
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &trans::ok);
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

framework::stextbox *trans::startBox() const
{
    return m_period->xbeginno();
}

framework::stextbox *trans::endBox() const
{
    return m_period->xendno();
}

void trans::load()
{
    if (engine::Database *db = framework::currentDatabase())
        useSession(&db->defaultSession());
    setPcondflag(framework::CondEditing);
}

bool trans::Init(const QVariantList &)
{
    // load sets no session when there is no database, and fillPeriod uses the session without a
    // check of its own.
    if (!session())
        return false;
    fillPeriod();
    endBox()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool trans::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since only focus events carry a reason.
    if (watched == endBox() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        byTheUser(static_cast<QFocusEvent *>(event)->reason())) {
        if (event->type() == QEvent::FocusIn)
            fillPeriod();
        else
            showStock();
    }
    // The event goes on to the base class whether or not it was acted on here.
    return stdforms::eventFilter(watched, event);
}

// Overwrites both boxes: a user who goes back into the end box finds the latest date again, not
// the one typed before. Needs a session.
void trans::fillPeriod()
{
    const ClosingPeriod p = closingPeriod(session()->database());
    startBox()->setText(runtime::dtoc(p.start));
    endBox()->setText(runtime::dtoc(p.latest));
}

void trans::showStock()
{
    if (runtime::getNmark(u'3', 241, 1) != u"1"_s)
        return;
    // Hidden first, so that the figures of an earlier end date do not stay beside a new one that
    // is out of range or has no stock values.
    showStockBoxes(false, false);
    engine::Database &db = session()->database();
    const ClosingPeriod p = closingPeriod(db);
    // Both ends count as inside: with vouchers from 1 January to 31 March, 31 March is looked up
    // and 1 April is not.
    const QDate end = runtime::ctod(endBox()->text());
    // Outside the period nothing is looked up: OK says why it does not close.
    if (!p.start.isValid() || !end.isValid() || end < p.start || end > p.latest)
        return;
    const ClosingStock s = closingStock(db, p.start, end);
    const int decimals = database::rules::ledgerAmountDecimals();
    m_opening->setText(s.opening.toString(decimals));
    m_closing->setText(s.closing.toString(decimals));
    // The two values are shown independently, so an opening value found without a closing one
    // appears alone.
    showStockBoxes(s.openingFound, s.closingFound);
    for (const QString &m : s.messages)
        runtime::msgbox(m);
}

void trans::showStockBoxes(bool opening, bool closing)
{
    m_openingLabel->setVisible(opening);
    m_opening->setVisible(opening);
    m_closingLabel->setVisible(closing);
    m_closing->setVisible(closing);
}

void trans::ok()
{
    // The date box being left is checked first (an impossible date keeps the focus).
    if (!checkLeaving() || !session())
        return;
    m_last = closePeriod(session()->database(), runtime::ctod(endBox()->text()), runtime::env().programFolder());
    // InUse closes the window. After Done the window stays open and the period is read again,
    // since the closing changes which vouchers there are. Other outcomes leave the entries as they
    // were, and m_last keeps the result for lastResult.
    if (m_last.outcome == ClosingOutcome::InUse) {
        release();
        return;
    }
    if (m_last.outcome == ClosingOutcome::Done) {
        fillPeriod();
        showStockBoxes(false, false);
    }
}

} // namespace ledger
