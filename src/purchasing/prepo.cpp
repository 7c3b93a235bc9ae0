// The requisition window: its header boxes and the Enter walk through them, its grid's columns, what its supplier,
// new requisitions and entered cells take, the remark and the bulk fill.

#include "purchasing/prepo.h"

#include "documents/bulkfill.h"
#include "documents/headerboxes.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/newmaster.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/prepodialogs.h"
#include "purchasing/preporules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace purchasing {

namespace {

// A free function, because its result is an argument to the base constructor, which runs before
// prepo's own members exist.
SupplierDocumentWindow::Kind requisitionKind()
{
    SupplierDocumentWindow::Kind k;
    k.header = kRequisitionHeader.toString();
    k.lines = kRequisitionLines.toString();
    k.keyField = u"prepono"_s;
    k.dateField = u"datadate"_s;
    k.numberKind = runtime::DocumentKind::Requisition;
    k.findKind = documents::DocKind::Requisition;
    k.numberVariable = u"cPrepono"_s;
    k.printReadsVariable = false;
    k.print = u"pprepo"_s;
    k.helpTopic = u"CH16"_s;
    k.taxDialog = u"getpotax"_s;
    k.quantityDialog = u"getpoqty"_s;
    k.lineRemark = u"preitemrem"_s;
    // Barcode first under barcode matching, then the code; a code not on file may be created from here.
    k.goodsBox = masters::QuickBox::DocumentGoods;
    // The units come when the quantity is entered; no default price, no price history, the toolbar's delete.
    k.unitsWithGoods = false;
    k.latestPrices = false;
    k.ownDelete = false;
    k.blankNumber = u"S 請購單號無法為空白,故不可存檔"_s;
    // Apart from the leading -1, the positions come from prepo::Column: code 0, name 1, quantity
    // 3, price 5, total 6. They are right only while buildGrid lists its columns in the order of
    // that enum.
    k.columns = {-1, prepo::ColGoodno, prepo::ColName, prepo::ColQty, prepo::ColPrice, prepo::ColTotal};
    return k;
}

} // namespace

prepo::prepo() : SupplierDocumentWindow(u"prepo"_s, u"請購管理系統"_s, requisitionKind())
{
    // A virtual call made during the base constructor would not reach prepo's overrides, so the
    // body is built from here, where they are in force.
    buildBody(documents::hotKeyHint(this, u"F6"_s),
              {{u"bulkfill"_s, u"整批代入"_s, u"整批代入資料做代入"_s, [this] { bulkFill(); }}});
}

// The first half creates the boxes and the second half places them. The build calls come first
// because the walk and the rows below use members such as m_number, m_supplier and m_curtype.
void prepo::buildHeader(QGridLayout *grid)
{
    buildKeyBoxes(u"請購單號"_s, u"seekprepo"_s, u"prepo"_s, u"下單日期"_s);
    buildSupplierQuery(QString());
    buildSupplierName();
    auto *payment = textBox(u"付款條件"_s, u"payment"_s, true);
    textBox(u"匯率NT$"_s, u"exrate"_s, false);
    buildCurrencyList();
    auto *calendar = calendarButton();
    auto *taxRate = taxRateButton();
    auto *convert = convertButton();
    buildTaxKind();
    buildTotals(u"金額小計"_s, QString());
    m_rem = memoBox(u"rem"_s);

    // Enter follows this list, not the order of creation: the rate box is made before the currency
    // list but visited after it. The tax boxes, the totals and the remark are not in the walk.
    const QList<QWidget *> walk{m_number->text1(), m_date->text1(), m_supplier->text1(),
                                payment->text1(),  m_curtype,       m_exrate->text1()};
    documents::walkInOrder(walk);

    // r is the grid row, and rows 0 to 3 each fill columns 0 and 1. The remark lands in row 4 and
    // spans both columns, so a new row above it needs its own increment.
    int r = 0;
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(documents::hotKeyHint(this, u"F5"_s));
    grid->addLayout(numberRow, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendar);
    dateRow->addWidget(documents::hotKeyHint(this, u"F7"_s));
    grid->addLayout(dateRow, r, 1);
    ++r;
    auto *supplierRow = new QHBoxLayout;
    supplierRow->addWidget(m_supplier, 1);
    supplierRow->addWidget(m_supplierQuery);
    grid->addLayout(supplierRow, r, 0);
    grid->addWidget(labelled(u"廠商名稱"_s, m_supname), r, 1);
    ++r;
    grid->addWidget(payment, r, 0);
    grid->addWidget(currencyRow(u"幣      別"_s), r, 1);
    ++r;
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(labelled(u"稅別"_s, m_taxmark));
    taxRow->addWidget(m_tax);
    taxRow->addWidget(taxRate);
    taxRow->addWidget(convert);
    grid->addLayout(taxRow, r, 0);
    auto *totals = new QHBoxLayout;
    totals->addWidget(m_amount);
    totals->addWidget(m_tamount);
    grid->addLayout(totals, r, 1);
    ++r;
    grid->addWidget(labelled(u"備        註"_s, m_rem), r, 0, 1, 2);
}

void prepo::buildGrid()
{
    // The order here must match prepo::Column, since ColQty indexes this list just below and
    // ownCellEntered compares column numbers with the same enum. A column added or moved has to
    // change in both places.
    QList<framework::CursorModel::Column> columns{
        {u"goodno"_s, u"貨 品 代 號"_s, true, 140},
        nameColumn(u"貨   品   名   稱"_s, 240, QString()),
        {u"shipdate"_s, u"預訂交期"_s, true, 90},
        {u"tradeqty"_s, u"數      量"_s, true, 90},
        unitColumn(),
        {u"saleprice"_s, u"單      價"_s, true, 90},
        totalColumn(u"總       價"_s),
    };
    columns[ColQty].toolTip = u"按右鍵可計算數量"_s;
    buildLineGrid(columns, u"1011010"_s);
}

void prepo::load()
{
    // The requisition's views are set up in the session that loadData passes to the callback,
    // beside the lookup tables GOODS, SUP and CURRENCY under their lower-case aliases.
    loadData([](engine::DataSession &s) { requisitionViews(s); }, {{u"GOODS"_s, u"goods"_s, u"goodn"_s},
                                                                   {u"SUP"_s, u"sup"_s, u"supn"_s},
                                                                   {u"CURRENCY"_s, u"currency"_s, u"curtypen"_s}});
}

void prepo::startDocument(engine::ViewCursor &header)
{
    startNewRequisition(header);
}

void prepo::takeSupplierInto(engine::ViewCursor &header, const QString &supno)
{
    // Needs an open session, because the supplier's data is looked up through its database.
    takeRequisitionSupplier(session()->database(), header, supno);
}

// The result tells the caller whether the cell was dealt with here. A quantity is handled on each
// entry, a price only when it is zero, and other columns return false.
bool prepo::ownCellEntered(engine::ViewCursor &lines, const engine::ViewCursor &header, int row, int column)
{
    Q_UNUSED(row)
    if (column == ColQty) {
        // This is where a line gets its units, since unitsWithGoods is false and choosing the
        // goods does not bring them.
        fillLineUnits(session()->database(), lines);
        return true;
    }
    // Zero stands for a price still to be proposed. An entered 12 stays as typed and returns
    // false, while 0 is replaced by a price worked out from the goods code and the header's
    // exchange rate.
    if (column == ColPrice && lines.number(u"saleprice"_s).isZero()) {
        lines.setValue(u"saleprice"_s, QVariant::fromValue(priceOnEnteringPrice(
                                           session()->database(), lines.text(u"goodno"_s), header.number(u"exrate"_s),
                                           Decimal(), m_priceDecimals)));
        return true;
    }
    return false;
}

void prepo::bulkFill()
{
    // The boxes go into the header row first, so that text still being typed is not lost when
    // showHeader fills the boxes again from that row.
    writeBoxes();
    // Only NotEditing skips the refresh; after any other outcome the header is shown again.
    if (documents::runBulkFill(this, requisitionBulkFill()) == documents::BulkFillOutcome::NotEditing)
        return;
    showHeader();
}

void registerRequisitionWindow()
{
    // The factory makes a new window at each call. The requisition's dialogs are registered in the
    // same step, so one call at start-up covers both.
    framework::registerWindow(u"prepo"_s, [] { return new prepo; });
    registerRequisitionDialogs();
}

} // namespace purchasing
