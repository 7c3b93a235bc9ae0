/*
 * Builds a small window with two date boxes and two buttons, and passes the dates to deleteHistory
 * when the delete button is clicked. load gives the window its own session, which deleteRange
 * needs before it can do anything. The outcome of the latest run is kept for the caller to read.
 */
#include "ledger/accdel.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ledger {

accdel::accdel() : stdforms(u"accdel"_s)
{
    setCaption(u"歷史傳票刪除處理"_s);
    auto *layout = new QVBoxLayout(this);
    m_period = new framework::pchoice_x(this);
    m_period->slabel1()->setText(u"刪除日期 從"_s);
    for (framework::stextbox *box : {m_period->xbeginno(), m_period->xendno()}) {
        framework::setDateMask(box);
        // Both boxes look at the same table and field; they differ only in pdispvalue, 1 for the
        // earliest date and 2 for the latest.
        box->pdispselect = u"HACITEM"_s;
        box->pdispkey = u"accdate"_s;
    }
    m_period->xbeginno()->pdispvalue = 1;
    m_period->xendno()->pdispvalue = 2;
    layout->addWidget(m_period);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &name, const QString &icon, const QString &tip) {
        auto *b = new framework::scmdbtn(this);
        b->setObjectName(name);
        b->setIcon(QIcon::fromTheme(icon));
        b->setToolTip(tip);
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch(1);
    m_delete = button(u"Scmdbtn1"_s, u"edit-delete"_s, u"刪除"_s);
    m_close = button(u"Scmdbtn2"_s, u"application-exit"_s, u"離開"_s);
    layout->addLayout(buttons);
    connect(m_delete, &QPushButton::clicked, this, &accdel::deleteRange);
    connect(m_close, &QPushButton::clicked, this, &stdforms::release);
    resize(460, 110);
}

void accdel::load()
{
    usePrivateSession();
    setPcondflag(framework::CondEditing);
}

void accdel::deleteRange()
{
    if (!session())
        return;
    // The dates go on as ctod reads them, without a check of their order here. The result replaces
    // that of the run before.
    m_last = deleteHistory(session()->database(), runtime::ctod(m_period->xbeginno()->text()),
                           runtime::ctod(m_period->xendno()->text()), runtime::env().programFolder());
}

} // namespace ledger
