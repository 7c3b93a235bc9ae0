/*
 * Collects the limits of the stock-by-warehouse report and turns them into rows, print values and
 * a layout name. The constructor builds the controls, load() fills those that depend on stored
 * data and today's date, and select() reads them all into one WarehouseStockBounds. The printed
 * headings come from that same record, so paper and query share one set of limits.
 */
#include "inventory/stockreportwindow.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "inventory/stockreports.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

pdgqty::pdgqty() : StockReportWindow(u"pdgqty"_s, u"貨品分倉庫存列印"_s)
{
    addGoodsRange();
    addWarehouseRange();
    m_kind = new framework::combo(this);
    m_kind->setObjectName(u"combo1"_s);
    m_kind->setEditable(true);
    addRow(u"貨品類別"_s, m_kind);
    m_unit = new framework::opkey(this);
    m_unit->setObjectName(u"opkey1"_s);
    m_unit->setButtons({u"大單位"_s, u"中單位"_s, u"單 位"_s});
    // The third button, 單 位, is preset; select() casts this number straight to StockUnit.
    m_unit->setValue(3);
    addRow(u"單位種類"_s, m_unit);
    m_mode = new framework::opkey(this);
    m_mode->setObjectName(u"opkey2"_s);
    m_mode->setButtons({u"庫存為零不印"_s, u"停產不印"_s});
    m_mode->setValue(2);
    addRow(u"列印方式"_s, m_mode);
    auto *ticks = new QHBoxLayout;
    m_weight = new framework::chkbox(u"列印重量"_s, this);
    m_weight->setObjectName(u"chkbox1"_s);
    m_noSubtotals = new framework::chkbox(u"不印小計"_s, this);
    m_noSubtotals->setObjectName(u"chkbox2"_s);
    m_recompute = new framework::chkbox(u"重新計算庫存量"_s, this);
    m_recompute->setObjectName(u"chkbox3"_s);
    // The weight layout has no form without subtotals.
    connect(m_weight, &QCheckBox::toggled, this, [this](bool on) {
        // The tick is cleared as well as the box disabled, because select() reads isChecked() and
        // a greyed box would still report its tick. Unticking the weight enables the box again but
        // does not bring the old tick back.
        if (on)
            m_noSubtotals->setChecked(false);
        m_noSubtotals->setEnabled(!on);
    });
    for (QWidget *w : {static_cast<QWidget *>(m_weight), static_cast<QWidget *>(m_noSubtotals),
                       static_cast<QWidget *>(m_recompute)})
        ticks->addWidget(w);
    ticks->addStretch(1);
    box()->addLayout(ticks);
    m_endDate = new framework::getkey(u"計算止日"_s, this);
    m_endDate->setObjectName(u"getkey1"_s);
    m_endDate->penablecalendar = true;
    framework::setDateMask(m_endDate->text1());
    box()->addWidget(m_endDate);
    addPrintBar({u"rpdgqty"_s, u"rpdgqtyw"_s, u"rpdgqty2"_s});
}

void pdgqty::load()
{
    StockReportWindow::load();
    fillKinds(m_kind);
    m_endDate->setValue(runtime::dtoc(runtime::env()._xtoday));
}

std::optional<documents::PrintRows> pdgqty::select(QVariantMap &values, QString &layout)
{
    WarehouseStockBounds b;
    b.goodsFrom = m_goods->xbeginno()->text();
    b.goodsTo = m_goods->xendno()->text();
    b.stnoFrom = m_warehouses->xbeginno()->text();
    b.stnoTo = m_warehouses->xendno()->text();
    b.kind = m_kind->currentText();
    // Values outside 1 to 3 are pulled to the nearest end before the cast, so 0 becomes 1.
    b.unit = StockUnit(std::clamp(m_unit->value(), 1, 3));
    b.filter = m_mode->value() == 1 ? StockFilter::DropZero : StockFilter::DropDiscontinued;
    b.recompute = m_recompute->isChecked();
    b.endDate = runtime::ctod(m_endDate->value());
    // Only the printed values use this trimmed, ten-character form; the query gets the text as
    // entered. "AB " prints as "AB" in cK and as "AB" plus eight blanks in cKindno, while a blank
    // kind prints 全部.
    const QString kind = b.kind.trimmed().left(10);
    values[u"cUnit"_s] = stockUnitName(b.unit);
    values[u"cK"_s] = kind.isEmpty() ? u"全部"_s : kind;
    values[u"cKindno"_s] = kind.leftJustified(10, u' ');
    values[u"xBeginno"_s] = b.goodsFrom;
    values[u"xEndno"_s] = b.goodsTo;
    values[u"xBstno"_s] = b.stnoFrom;
    values[u"xEstno"_s] = b.stnoTo;
    values[u"dEnddate"_s] = b.endDate;
    layout = warehouseStockLayout(m_weight->isChecked(), m_noSubtotals->isChecked());
    QString error;
    auto rows = warehouseStockRows(session()->database(), b, &error);
    // Only a failed read shows an error here; an empty result goes back to the caller as rows.
    if (!rows)
        showError(error);
    return rows;
}

} // namespace inventory
