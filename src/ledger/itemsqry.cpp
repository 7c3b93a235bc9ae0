/*
 * Asks for a first and a last account code and returns both as one string, or NOSHOW when the user
 * quits.
 */
#include "ledger/itemsqry.h"

#include "database/rules/ledger.h"
#include "engine/big5.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "ledger/accountboxes.h"

#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace ledger {

itemsqry::itemsqry() : stdforms(u"itemsqry"_s)
{
    prepareDialog(*this, u"請選擇欲查詢之科目代號"_s);
    auto *layout = new QVBoxLayout(this);
    m_range = new framework::pchoice_w(this);
    bindAccountRange(*m_range);
    layout->addWidget(m_range);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &itemsqry::ok);
    connect(m_quit, &QPushButton::clicked, this, [this] {
        setPkeyvalue(u"NOSHOW"_s);
        release();
    });
}

bool itemsqry::Init(const QVariantList &)
{
    setPcondflag(framework::CondEditing);
    // Set in advance, so that closing the window without either button gives the same answer as
    // quitting.
    setPkeyvalue(u"NOSHOW"_s);
    m_range->prefill();
    m_range->xbeginno()->setFocus(Qt::OtherFocusReason);
    return session() != nullptr;
}

void itemsqry::ok()
{
    // The box being left is checked first: a code not in the chart keeps the window open.
    if (!checkLeaving())
        return;
    const int width = database::rules::kAccountCodeWidth;
    // Padding gives both codes a fixed place in the answer. Joined without it, "11" and "1199"
    // would become "111199", which no longer shows where the first code ends.
    setPkeyvalue(engine::big5::pad(m_range->xbeginno()->text(), width) +
                 engine::big5::pad(m_range->xendno()->text(), width));
    release();
}

} // namespace ledger
