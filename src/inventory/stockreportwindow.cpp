/*
 * Asks for ranges and options in a window and prints a stock report from them. A concrete window's
 * constructor stacks the shared panels from top to bottom in the order of its calls, load() then
 * opens the tables and sets the defaults, and the print bar calls run(). That method has the
 * virtual select() turn the boxes into rows, variables and a layout name, and hands these to the
 * report output. What select() delivered stays in the m_last members, also when nothing is
 * printed.
 */
#include "inventory/stockreportwindow.h"

#include "documents/printoutput.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "inventory/stockreports.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

StockReportWindow::StockReportWindow(const QString &name, const QString &caption) : stdforms(name)
{
    setCaption(caption);
    // Installs itself as the window's layout. It must exist before any panel is added, because
    // box() casts layout() to this type without a check.
    new QVBoxLayout(this);
}

QVBoxLayout *StockReportWindow::box() const
{
    return static_cast<QVBoxLayout *>(layout());
}

void StockReportWindow::addGoodsRange(const QString &caption)
{
    m_goods = new framework::pchoice_w(this);
    m_goods->setObjectName(u"pchoice_w1"_s);
    m_goods->setCodeRange(caption, u"goods"_s, u"goodn"_s, u"goodno"_s, u"seekgood"_s);
    box()->addWidget(m_goods);
}

void StockReportWindow::addWarehouseRange()
{
    m_warehouses = new framework::pchoice_w(this);
    m_warehouses->setObjectName(u"pchoice_w2"_s);
    m_warehouses->setCodeRange(u"庫別代號 從"_s, u"stock"_s, u"stockn"_s, u"stno"_s, u"seekstock"_s);
    // Warehouse codes hold at most 10 characters, so both ends of the range are limited; the goods
    // boxes keep their own length.
    for (framework::bgetkey *b : {m_warehouses->xbeginno(), m_warehouses->xendno()})
        b->setMaxLength(10);
    box()->addWidget(m_warehouses);
}

void StockReportWindow::addRow(const QString &caption, QWidget *control)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(caption, this));
    row->addWidget(control, 1);
    box()->addLayout(row);
}

void StockReportWindow::addPrintBar(const QStringList &layouts)
{
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts(layouts);
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    box()->addWidget(m_bar);
}

void StockReportWindow::fillKinds(framework::combo *kinds)
{
    // The blank entry goes in first, so index 0 below selects "no kind", and the list still has
    // that entry when GKIND cannot be opened.
    kinds->addItem(QString());
    if (engine::TableCursor *c = session()->useTable(u"GKIND"_s, u"gkind"_s))
        for (bool more = c->first(); more && !c->eof(); more = c->next())
            kinds->addItem(c->text(u"kindno"_s).trimmed());
    kinds->setCurrentIndex(0);
}

void StockReportWindow::load()
{
    usePrivateSession();
    useTablesInOrder({{u"GOODS"_s, u"goodn"_s}, {u"STOCK"_s, u"stockn"_s}});
    runtime::refreshPublicDecimals();
    setPcondflag(framework::CondEditing);
}

bool StockReportWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    return true;
}

QString StockReportWindow::emptyMessage() const
{
    return u"W無此資料"_s;
}

void StockReportWindow::showError(const QString &error) const
{
    runtime::msgbox(u"S"_s + error);
}

void StockReportWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    // Without a session the results of the previous run stay as they were.
    if (!session())
        return;
    // The decimals go in before select(), which adds its own variables to the same map.
    QVariantMap values = runtime::decimalsVariables();
    QString layout;
    std::optional<documents::PrintRows> rows = select(values, layout);
    // Stored before the checks below, so a stopped run shows an empty table instead of the rows of
    // the run before it.
    m_lastTable = rows ? *rows : documents::PrintRows{};
    m_lastValues = values;
    m_lastLayout = layout;
    if (!rows)
        return;
    // An empty emptyMessage() switches this stop off, and a table without rows then goes on to the
    // output, as pmonthg wants.
    if (rows->rows.empty() && !emptyMessage().isEmpty()) {
        runtime::msgbox(emptyMessage());
        return;
    }
    documents::outputPrintTable(this, *rows, values, layout, mode, first, last, exportProgram);
}

// --- pmonthg ---------------------------------------------------------------------------------------------------

pmonthg::pmonthg() : StockReportWindow(u"pmonthg"_s, u"貨品存貨進銷存明細表"_s)
{
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(u"本期期間 從"_s);
    m_period->xbeginno()->pdispvalue = 0;
    m_period->xendno()->pdispvalue = 0;
    box()->addWidget(m_period);
    addGoodsRange();
    m_zeros = new framework::opkey(this);
    m_zeros->setObjectName(u"opkey1"_s);
    m_zeros->setButtons({u"顯示"_s, u"全部為零不顯示"_s, u" 本期結存為零不顯示"_s});
    // The buttons count from 1 in the order of their captions, so the window starts with goods of
    // zero stock shown.
    m_zeros->setValue(1);
    addRow(u"結存為零"_s, m_zeros);
    addPrintBar({u"rpmonthg"_s});
}

void pmonthg::load()
{
    StockReportWindow::load();
    // The default period depends on today's date and on whether the setting reads "0". It is
    // written as text, which select() turns back into dates.
    const auto [from, to] = periodSummaryDefault(runtime::env()._xtoday, runtime::getmark(31, 1) == u"0"_s);
    m_period->xbeginno()->setText(runtime::dtoc(from));
    m_period->xendno()->setText(runtime::dtoc(to));
}

std::optional<documents::PrintRows> pmonthg::select(QVariantMap &values, QString &layout)
{
    PeriodSummaryBounds b;
    b.dateFrom = runtime::ctod(m_period->xbeginno()->text());
    b.dateTo = runtime::ctod(m_period->xendno()->text());
    b.goodsFrom = m_goods->xbeginno()->text();
    b.goodsTo = m_goods->xendno()->text();
    // Keeps the cast within the three choices: a value of 0 becomes 1 and a 4 would become 3.
    b.zeros = SummaryZeros(std::clamp(m_zeros->value(), 1, 3));
    values[u"ldBdate"_s] = b.dateFrom;
    values[u"ldEdate"_s] = b.dateTo;
    values[u"lcBgoodno"_s] = b.goodsFrom;
    values[u"lcEgoodno"_s] = b.goodsTo;
    values[u"lnChk"_s] = int(b.zeros);
    // Set before the rows are read, so lastLayout() names the layout even when the read fails.
    layout = u"rpmonthg"_s;
    QString error;
    auto rows = periodSummaryRows(session()->database(), b, &error);
    // The message is shown here because run() ends silently on nullopt.
    if (!rows)
        showError(error);
    return rows;
}

QString pmonthg::emptyMessage() const
{
    return {}; // an empty period prints an empty report
}

} // namespace inventory
