/*
 * Builds the entry windows of three goods reports and turns what is entered into the queries
 * declared in goodslists.h. Each constructor lays out the controls and gives the print bar its
 * layout names, load() fills in what is not fixed at construction, and select() reads the
 * controls, runs the query and sets `values` and `layout` for printing. When a query fails,
 * select() shows the error itself before it returns nullopt.
 */
#include "inventory/goodslistwindows.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "inventory/goodslists.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

namespace {

// Button values count from 1 in the order of `captions`, so `value` is the button chosen at the
// start: 3 with the three unit captions preselects the last one.
framework::opkey *choice(QWidget *parent, const QString &name, const QStringList &captions, int value)
{
    auto *o = new framework::opkey(parent);
    o->setObjectName(name);
    o->setButtons(captions);
    o->setValue(value);
    return o;
}

} // namespace

// --- pgqty -----------------------------------------------------------------------------------------------------

pgqty::pgqty() : StockReportWindow(u"pgqty"_s, u"貨品庫存報表列印"_s)
{
    addGoodsRange();
    m_kind = new framework::combo(this);
    m_kind->setObjectName(u"combo1"_s);
    m_kind->setEditable(true);
    addRow(u"貨品類別"_s, m_kind);
    // The caption order is tied to StockUnit, because select() casts the button number straight to
    // that enum. Reordering the captions alone would print the wrong unit.
    m_unit = choice(this, u"opkey1"_s, {u"大單位"_s, u"中單位"_s, u"單 位"_s}, 3);
    addRow(u"單位種類"_s, m_unit);
    m_zero = choice(this, u"opkey2"_s, {u"是"_s, u"否"_s}, 1);
    addRow(u"庫存為零是否列印"_s, m_zero);
    m_stop = choice(this, u"opkey3"_s, {u"是"_s, u"否"_s}, 1);
    addRow(u"停產是否列印"_s, m_stop);
    addPrintBar({u"rpgqty"_s});
}

void pgqty::load()
{
    StockReportWindow::load();
    fillKinds(m_kind);
}

std::optional<documents::PrintRows> pgqty::select(QVariantMap &values, QString &layout)
{
    GoodsStockBounds b;
    b.goodsFrom = m_goods->xbeginno()->text();
    b.goodsTo = m_goods->xendno()->text();
    b.kind = m_kind->currentText();
    // The clamp keeps the cast within 1 to 3: a box with no choice, value 0, is read as 1, the
    // first button.
    b.unit = StockUnit(std::clamp(m_unit->value(), 1, 3));
    // Only button 2 switches a group off, so a box without a choice still prints it. The same test
    // serves the discontinued goods.
    b.printZero = m_zero->value() != 2;
    b.printDiscontinued = m_stop->value() != 2;
    layout = u"rpgqty"_s;
    QString error;
    auto list = goodsStockList(session()->database(), b, &error);
    if (!list) {
        showError(error);
        return std::nullopt;
    }
    // The message answers an empty selection; filters that leave nothing print an empty report.
    if (!list->selected) {
        runtime::msgbox(u"W無此資料"_s);
        return std::nullopt;
    }
    values[u"xBeginno"_s] = b.goodsFrom;
    values[u"xEndno"_s] = b.goodsTo;
    // The report gets the kind at a fixed width of 10 characters, so "A12" is followed by seven
    // blanks, while the query above received the text as entered.
    values[u"cKindno"_s] = b.kind.trimmed().left(10).leftJustified(10, u' ');
    values[u"cUnit"_s] = stockUnitName(b.unit);
    // These totals come from the whole selection, so they need not equal the sum of the printed
    // rows when a filter has dropped some.
    values[u"nTotcost"_s] = QVariant::fromValue(list->totalCost);
    values[u"nTotprice"_s] = QVariant::fromValue(list->totalPrice);
    return list->rows;
}

// Blank because select() has already answered an empty selection; rows that are empty only through
// the filters must go on to print.
QString pgqty::emptyMessage() const
{
    return {};
}

// --- pdgtot ----------------------------------------------------------------------------------------------------

pdgtot::pdgtot() : StockReportWindow(u"pdgtot"_s, u"庫存總值明細表"_s)
{
    addGoodsRange(u"貸品代號 從"_s);
    m_zero = choice(this, u"opkey1"_s, {u"是"_s, u"否"_s}, 1);
    addRow(u"庫存為零列印"_s, m_zero);
    m_format = choice(this, u"opkey2"_s, {u"貨品名稱"_s, u"貨品名稱+規格"_s}, 1);
    addRow(u"列印格式"_s, m_format);
    addPrintBar({u"rpdgtot"_s, u"rpdgtot1"_s});
}

std::optional<documents::PrintRows> pdgtot::select(QVariantMap &values, QString &layout)
{
    const QString from = m_goods->xbeginno()->text(), to = m_goods->xendno()->text();
    // The values and the layout are set before the query and depend only on settings and controls,
    // not on the rows found.
    values[u"cCosdec"_s] = runtime::namedMark(runtime::Named::AmountDecimals);
    values[u"cBgoodno"_s] = from;
    values[u"cEgoodno"_s] = to;
    layout = stockValueLayout(m_format->value() == 2);
    QString error;
    // A failed query gives nullopt and an error, whereas a query that finds nothing gives an empty
    // row set, for which emptyMessage() holds the text.
    auto rows = stockValueRows(session()->database(), from, to, m_zero->value() != 2, &error);
    if (!rows)
        showError(error);
    return rows;
}

QString pdgtot::emptyMessage() const
{
    return u"W無資料"_s;
}

// --- pgsaftqty -------------------------------------------------------------------------------------------------

pgsaftqty::pgsaftqty() : StockReportWindow(u"pgsaftqty"_s, u"貨品安全庫存明細表列印"_s)
{
    addGoodsRange();
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(u"過慮條件:庫存數小於安全存量數"_s, this));
    m_threshold = new framework::stextbox(this);
    m_threshold->setObjectName(u"stextbox1"_s);
    row->addWidget(m_threshold, 1);
    row->addWidget(new framework::slabel(u"(0表庫存數小於安全庫存數所有貨品)"_s, this));
    box()->addLayout(row);
    addPrintBar({u"rpgsaftqty"_s});
}

void pgsaftqty::load()
{
    StockReportWindow::load();
    // The mask takes its decimals from the quantity setting when the window loads; select() hands
    // the same mask to the report as `cQtypic`.
    framework::setNumericMask(m_threshold, runtime::getimk(13, runtime::quantityDecimals()));
    m_threshold->setText(u"0"_s);
}

std::optional<documents::PrintRows> pgsaftqty::select(QVariantMap &values, QString &layout)
{
    const QString from = m_goods->xbeginno()->text(), to = m_goods->xendno()->text();
    // Blank or unreadable text counts as a threshold of zero instead of stopping the report. With
    // 5 entered, goods with a safety stock of 20 are listed at a quantity of 15 but not at 16.
    const engine::Decimal threshold =
        engine::Decimal::parse(m_threshold->text().trimmed()).value_or(engine::Decimal());
    values[u"cQtypic"_s] = runtime::getimk(13, runtime::quantityDecimals());
    values[u"xBeginno"_s] = from;
    values[u"xEndno"_s] = to;
    values[u"nSafeqty"_s] = QVariant::fromValue(threshold);
    layout = u"rpgsaftqty"_s;
    QString error;
    auto rows = safetyStockRows(session()->database(), from, to, threshold, &error);
    if (!rows)
        showError(error);
    return rows;
}

// Each entry is a factory that builds a new window per call, under the same name the window's
// constructor passes to its base.
void registerGoodsListWindows()
{
    framework::registerWindow(u"pgqty"_s, [] { return new pgqty; });
    framework::registerWindow(u"pdgtot"_s, [] { return new pdgtot; });
    framework::registerWindow(u"pgsaftqty"_s, [] { return new pgsaftqty; });
}

} // namespace inventory
