/*
 * Lists the movements of counter stock over a period, on the frame of ConsignmentReport. The
 * frame's run first asks refusal for a goods bound, then select gathers the movements once and
 * shapes them as lines or as columns. The "橫式" box decides both the gathering and the shaping, so
 * the two have to follow the same flag.
 */
#include "consignment/pgctmio.h"

#include "consignment/goodsmovement.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

pgctmio::pgctmio() : ConsignmentReport(u"pgctmio"_s, u"寄售貨品進出狀況列印"_s)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(u"查詢期間 從"_s);
    m_period->xbeginno()->pdispvalue = 0;
    m_period->xendno()->pdispvalue = 0;
    layout->addWidget(m_period);
    addMasterRanges(true);
    // As with the salespeople of the line reports, 0 starts the lower customer bound blank.
    m_customers->xbeginno()->setPdispvalue(0);
    auto *row = new QHBoxLayout;
    m_continuous = new framework::chkbox(u"連續"_s, this);
    m_continuous->setObjectName(u"chkbox1"_s);
    m_landscape = new framework::chkbox(u"橫式"_s, this);
    m_landscape->setObjectName(u"chkbox2"_s);
    // Ticking one unticks the other.
    connect(m_continuous, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_landscape->setChecked(false);
    });
    connect(m_landscape, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_continuous->setChecked(false);
    });
    row->addWidget(m_continuous);
    row->addWidget(m_landscape);
    row->addStretch(1);
    layout->addLayout(row);
    // Without the groups choice m_groups stays null; select takes its layout from the two boxes
    // above instead.
    addPrintBar({u"rpgctmio"_s, u"rpgctmio2"_s, u"rpgctmio3"_s}, false);
}

void pgctmio::load()
{
    ConsignmentReport::load();
    // The upper date is preset to today, while the lower one is left as the panel has it.
    m_period->xendno()->setText(runtime::dtoc(runtime::env()._xtoday));
}

// One goods bound is enough to go on; only when both are blank does run show this message and
// stop.
QString pgctmio::refusal() const
{
    if (m_goods->xbeginno()->text().trimmed().isEmpty() && m_goods->xendno()->text().trimmed().isEmpty())
        return u"S 請輸入貨品代號"_s;
    return {};
}

documents::PrintRows pgctmio::select(QVariantMap &, QString &layout)
{
    MovementBounds b;
    b.dateFrom = runtime::ctod(m_period->xbeginno()->text());
    b.dateTo = runtime::ctod(m_period->xendno()->text());
    b.goodsFrom = m_goods->xbeginno()->text();
    b.goodsTo = m_goods->xendno()->text();
    b.ctmFrom = m_customers->xbeginno()->text();
    b.ctmTo = m_customers->xendno()->text();
    // Read once and used for gathering, layout and shaping alike. It is tested before "連續", which
    // matters only for the line listing.
    const bool columns = m_landscape->isChecked();
    const std::vector<Movement> moves = gatherMovements(session()->database(), b, columns);
    if (columns) {
        layout = u"rpgctmio3"_s;
        return movementColumns(moves);
    }
    layout = m_continuous->isChecked() ? u"rpgctmio2"_s : u"rpgctmio"_s;
    return movementLines(session()->database(), moves);
}

QString pgctmio::emptyMessage() const
{
    return u"W無此資料"_s;
}

} // namespace consignment
