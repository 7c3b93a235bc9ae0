/*
 * Prints transfer lines chosen by two warehouse ranges, a period and a description. load() gives
 * the window its session and tables, and the print bar's hook leads to run(). There query() takes
 * a snapshot of the controls, and both the rows and the heading values are built from that one
 * snapshot before they go to the output.
 */
#include "inventory/pdstno.h"

#include "documents/printoutput.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "inventory/ptran.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

namespace {

// Serves both ranges, so from- and to-warehouses are looked up in the same table by `stno` and
// share the ten-character limit.
framework::pchoice_w *warehouseRange(QWidget *parent, const QString &name, const QString &caption)
{
    auto *range = new framework::pchoice_w(parent);
    range->setObjectName(name);
    range->setCodeRange(caption, u"stock"_s, u"stockn"_s, u"stno"_s, u"seekstock"_s);
    for (framework::bgetkey *box : {range->xbeginno(), range->xendno()})
        box->setMaxLength(10);
    return range;
}

} // namespace

pdstno::pdstno() : stdforms(u"pdstno"_s)
{
    setCaption(u"期間調撥明細列印"_s);
    auto *layout = new QVBoxLayout(this);
    m_from = warehouseRange(this, u"pchoice_w1"_s, u"調出庫別 從"_s);
    m_to = warehouseRange(this, u"pchoice_w2"_s, u"調入庫別 從"_s);
    layout->addWidget(m_from);
    layout->addWidget(m_to);
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(u"調撥期間 從"_s);
    for (framework::stextbox *box : {m_period->xbeginno(), m_period->xendno()}) {
        box->pdispselect = u"tran"_s;
        box->pdispkey = u"tradedate"_s;
    }
    // 1 prefills the earliest `tradedate` of `tran` and 2 the latest, so the untouched period
    // spans every dated transfer.
    m_period->xbeginno()->pdispvalue = 1;
    m_period->xendno()->pdispvalue = 2;
    layout->addWidget(m_period);

    auto *desc = new QHBoxLayout;
    desc->addWidget(new framework::slabel(u"說明條件"_s, this));
    m_desc = new framework::stextbox(this);
    m_desc->setObjectName(u"stextbox1"_s);
    m_desc->setMaxLength(20);
    // query() passes this text on untrimmed, so an untouched box yields twenty blanks, not an
    // empty string.
    m_desc->setText(QString(20, u' '));
    desc->addWidget(m_desc, 1);
    layout->addLayout(desc);

    auto *order = new QHBoxLayout;
    order->addWidget(new framework::slabel(u"排序方式"_s, this));
    m_order = new framework::opkey(this);
    m_order->setObjectName(u"opkey1"_s);
    m_order->setButtons({u"依貨號"_s, u"依日期"_s});
    m_order->setValue(1);
    order->addWidget(m_order);
    order->addStretch(1);
    layout->addLayout(order);

    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({u"rpdstno"_s});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

void pdstno::load()
{
    // The private session has to come first, so that the tables below open in it and not in the
    // opener's.
    usePrivateSession();
    useTablesInOrder(
        {{u"GOODS"_s, u"goodn"_s}, {u"TRITEM"_s, u"tritemn"_s}, {u"STOCK"_s, u"stockn"_s}, {u"TRAN"_s, u"trann"_s}});
    runtime::refreshPublicDecimals();
    setPcondflag(framework::CondEditing);
}

bool pdstno::Init(const QVariantList &args)
{
    // Only the first two arguments count as rights; mid() accepts a shorter list and returns what
    // is there.
    initRights(args.mid(0, 2));
    return true;
}

PeriodTransferQuery pdstno::query() const
{
    PeriodTransferQuery q;
    q.stnoFrom = m_from->xbeginno()->text();
    q.stnoTo = m_from->xendno()->text();
    q.istnoFrom = m_to->xbeginno()->text();
    q.istnoTo = m_to->xendno()->text();
    q.dateFrom = runtime::ctod(m_period->xbeginno()->text());
    q.dateTo = runtime::ctod(m_period->xendno()->text());
    q.desc2 = m_desc->text();
    // Any value but 2 falls back to 1, the order by goods.
    q.order = m_order->value() == 2 ? 2 : 1;
    return q;
}

void pdstno::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    const PeriodTransferQuery q = query();
    // Table and values are stored before the check for rows, so after an empty run lastTable() and
    // lastValues() describe that run and not the one before. Without a session the method has
    // already returned, and both keep their earlier contents.
    m_lastTable = periodTransferRows(s->database(), q);
    m_lastValues = periodTransferValues(q);
    if (m_lastTable.rows.empty()) {
        runtime::msgbox(u"W無此資料"_s);
        return;
    }
    documents::outputPrintTable(this, m_lastTable, m_lastValues, u"rpdstno"_s, mode, first, last, exportProgram);
}

} // namespace inventory
