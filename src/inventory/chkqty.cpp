/*
 * Offers two stock rebuilds, the ledger import and closing as four buttons in one window. Both
 * rebuild buttons lead into runRebuild, which runs the given rule on the current database and
 * reports the outcome in a message box.
 */
#include "inventory/chkqty.h"

#include "database/builders.h"
#include "database/rules/counterstock.h"
#include "database/rules/stockrecalc.h"
#include "framework/basiccontrols.h"
#include "runtime/msgbox.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

chkqty::chkqty() : stdforms(u"chkqty"_s)
{
    setCaption(u"重新計算庫存數"_s);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    // The number goes into the object name alone, so 3 gives Scmdbtn3; the order on screen follows
    // the order of the calls.
    auto button = [&](const QString &caption, int n) {
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(u"Scmdbtn%1"_s.arg(n));
        layout->addWidget(b);
        return b;
    };
    m_stock = button(u"重新計算庫存"_s, 1);
    m_close = button(u"結束"_s, 2);
    m_ledgerImport = button(u"會計總帳匯入"_s, 3);
    m_counter = button(u"重新計算寄售庫存"_s, 4);
    connect(m_stock, &QPushButton::clicked, this, &chkqty::runStock);
    connect(m_counter, &QPushButton::clicked, this, &chkqty::runCounterStock);
    connect(m_ledgerImport, &QPushButton::clicked, this, [this] { framework::callDialog(u"accin"_s, {}, this); });
    connect(m_close, &QPushButton::clicked, this, [this] { release(); });
}

void chkqty::runStock()
{
    runRebuild(database::rules::recalculateStock, "stock recalculation");
}

void chkqty::runCounterStock()
{
    runRebuild(database::rules::rebuildCounterStock, "counter stock recalculation");
}

// Shared by both rebuilds, which differ in the rule passed and in the label used for the log.
// Without a current database it returns silently, with no message.
void chkqty::runRebuild(const Rebuild &rebuild, const char *what)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    QString error;
    const bool ok = rebuild(*db, &error, database::displayStatus);
    // The error detail goes to the log; the user sees the general failure text.
    if (!ok)
        qWarning("%s: %s", what, qPrintable(error));
    // "S 更新完成", or the failure after everything was rolled back: the run can simply be repeated.
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    runtime::msgbox(ok ? u"S 更新完成"_s : u"S存檔不成功,請重存!"_s);
}

} // namespace inventory
