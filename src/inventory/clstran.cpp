/*
 * Shows the carry-forward window and starts its runs. The constructor builds the date box and four
 * buttons; three of them lead to run with their own kind, the fourth closes the window. load must
 * have set up the private session before run can do anything, and run hands that session, the date
 * and the program folder to runCarryForward and keeps the result for lastResult.
 */
#include "inventory/clstran.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

clstran::clstran() : stdforms(u"clstran"_s)
{
    setCaption(u"資料帳款庫存結轉精靈處理"_s);
    auto *layout = new QVBoxLayout(this);
    auto *dateRow = new QHBoxLayout;
    m_date = new framework::getkey(u"結轉日期"_s, this);
    m_date->setObjectName(u"Getkey1"_s);
    m_date->penablecalendar = true;
    dateRow->addWidget(m_date);
    dateRow->addWidget(new framework::slabel(u"止"_s, this));
    dateRow->addStretch();
    layout->addLayout(dateRow);
    for (const QString &note :
         {u"說明:請先行做資料備份,再執行此功能"_s, u"資料結轉後,止日前的進貨,進退,銷貨,銷退,"_s,
          u"報價,請購資料自動清除"_s, u"期初庫存會轉一張進貨單"_s, u"前期未收轉入銷貨單;前期未付轉進貨單;"_s,
          u"資料刪除後,止日前的銷貨單及銷退單資料會清除"_s, u"資料刪除後,止日前的進貨單及進退單資料會清除"_s})
        layout->addWidget(new framework::slabel(note, this));
    auto *buttons = new QGridLayout;
    // `n` gives both the object name and the grid place, counted from 0: button 2 is Scmdbtn2 in
    // column 1.
    auto button = [&](const QString &caption, int n) {
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(u"Scmdbtn%1"_s.arg(n));
        buttons->addWidget(b, 0, n - 1);
        return b;
    };
    m_carry = button(u"執行結轉"_s, 1);
    m_sales = button(u"銷貨刪除"_s, 2);
    m_purchases = button(u"進貨刪除"_s, 3);
    m_close = button(u"結束作業"_s, 4);
    layout->addLayout(buttons);
    connect(m_carry, &QPushButton::clicked, this, [this] { run(CarryForwardKind::Full); });
    connect(m_sales, &QPushButton::clicked, this, [this] { run(CarryForwardKind::Sales); });
    connect(m_purchases, &QPushButton::clicked, this, [this] { run(CarryForwardKind::Purchases); });
    connect(m_close, &QPushButton::clicked, this, [this] { release(); });
}

void clstran::load()
{
    usePrivateSession();
    setPcondflag(framework::CondEditing);
    // The box holds the date as text; run converts it back with ctod, so the two conversions must
    // stay a pair.
    m_date->setValue(runtime::dtoc(runtime::env().now().date()));
}

void clstran::run(CarryForwardKind kind)
{
    const QString question = kind == CarryForwardKind::Full    ? u"Y是否做資料結轉處理(Y/N)?"_s
                             : kind == CarryForwardKind::Sales ? u"Y是否做銷貨單資料刪除(Y/N)?"_s
                                                               : u"Y是否做進貨資料山除處理(Y/N)?"_s;
    // Any answer but Yes ends here and leaves the result of the previous run in m_last.
    if (runtime::msgbox(question) != runtime::AnswerYes || !session())
        return;
    // The run opens what it needs itself: nothing of the window's session stays open across it.
    session()->closeAll();
    m_last = runCarryForward(*session(), kind, runtime::ctod(m_date->value()), runtime::env().programFolder());
    // Other outcomes, failures included, leave the window open for another try.
    if (m_last.outcome == CarryForwardOutcome::InUse)
        release();
}

} // namespace inventory
