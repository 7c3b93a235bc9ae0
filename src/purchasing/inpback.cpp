// The purchase return window: its header boxes and the Enter walk through them, its grid's columns, what its
// supplier, new returns and entered cells take, the purchase given back.

#include "purchasing/inpback.h"

#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/newmaster.h"
#include "purchasing/inpbackrules.h"
#include "runtime/env.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace purchasing {

namespace {

// The settings that turn the shared supplier window into the return window. A free function builds
// them because they are an argument of the base constructor, which runs before any member of
// inpback exists.
SupplierDocumentWindow::Kind returnKind()
{
    SupplierDocumentWindow::Kind k;
    k.header = kReturnHeader.toString();
    k.lines = kReturnLines.toString();
    k.numberKind = runtime::DocumentKind::PurchaseReturn;
    k.findKind = documents::DocKind::PurchaseReturn;
    k.print = u"pinpback"_s;
    k.helpTopic = u"CH18"_s;
    k.taxDialog = u"getibtax"_s;
    k.quantityDialog = u"getibqty"_s;
    k.lineRemark = u"inpbrem"_s;
    // Barcode first under barcode matching, then the code; goods sent back are never created from here.
    k.goodsBox = masters::QuickBox::ReturnGoods;
    k.defaultPrice = defaultReturnPrice;
    k.blankNumber = u"S 進貨退回單號無法為空白,故不可存檔"_s;
    k.emptyDate = u"W退貨日期未輸入"_s;
    // These positions come from the Column enum, so they hold only while the grid's column list
    // keeps the enum's order.
    k.columns = {inpback::ColLineNo, inpback::ColGoodno, inpback::ColName,
                 inpback::ColQty,    inpback::ColPrice,  inpback::ColTotal};
    return k;
}

} // namespace

inpback::inpback() : SupplierDocumentWindow(u"inpback"_s, u"廠商進貨退出資料管理系統"_s, returnKind())
{
    // Called here and not in the base constructor, since virtual calls made while the base is
    // under construction do not reach this class's overrides.
    buildBody(nullptr, {});
}

// Works in three passes: the boxes are made, then the keyboard order is set, then the boxes are
// laid out. The three orders are independent, so moving a box on screen does not change the Enter
// walk.
void inpback::buildHeader(QGridLayout *grid)
{
    buildKeyBoxes(u"退貨單號"_s, u"seekibp"_s, u"inpback"_s, u"退貨日期"_s);
    // The purchase given back: a number must be in INP, a blank one is no purchase.
    m_purchase = new framework::fgetkey(this);
    m_purchase->setObjectName(u"otradeno"_s);
    m_purchase->setCaption(u"進貨單號"_s);
    m_purchase->setPshowform(u"seekinp"_s);
    m_purchase->setPshowselect(u"inp"_s);
    m_purchase->setPshoworder(u"inpn"_s);
    m_purchase->setPshowkey(u"tradeno"_s);
    m_purchase->setPshowrow(4);
    m_purchase->text1()->setMaxLength(10);
    // Once the number is accepted it goes into the header row as a key of width 10, the same form
    // writeOwnBoxes uses, so the field looks alike whichever way it was written.
    m_purchase->core()->afterValid = [this] {
        writeBox(u"otradeno"_s, engine::big5::key(m_purchase->value(), 10));
        return true;
    };

    // Mouse aids beside the boxes: the clerk's Enter and Tab walk the header past them.
    buildSupplierQuery(u"廠商多重查詢"_s);
    m_loadPurchase = aidButton(u"loadinp"_s, u"代入進貨單資料"_s, u"代入進貨單資料"_s, [this] { loadPurchaseLines(); });
    // Must come after the load button is made: the override in this class uses m_loadPurchase
    // without a null test.
    setEntryAids(false);
    auto *calendar = calendarButton();
    auto *taxRate = taxRateButton();
    auto *convert = convertButton();

    buildSupplierName();
    auto *recpno = textBox(u"發票號碼"_s, u"recpno"_s, false);
    auto *address = textBox(u"進貨地址"_s, u"addresss"_s, true);
    auto *remark = textBox(u"備        註"_s, u"remark"_s, true);
    auto *sendtype = textBox(u"退貨方式"_s, u"sendtype"_s, true);
    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);
    textBox(u"匯率NT$"_s, u"exrate"_s, false);
    buildStockList();
    buildCurrencyList();

    buildTaxKind();
    m_paymark = new framework::opkey(this);
    m_paymark->setObjectName(u"paymark"_s);
    m_paymark->setButtons({u"未沖帳"_s, u"已沖帳"_s});
    // Only a change made while the window takes input reaches the header row. The m_showing test
    // holds back changes that come from displaying a row, which would otherwise be written back as
    // if entered.
    connect(m_paymark, &framework::opkey::valueChanged, this, [this](int v) {
        if (!m_showing && framework::acceptsInput(pcondflag()))
            writeBox(u"paymark"_s, QString::number(v));
    });
    buildTotals(u"退貨小計"_s, QString());

    // Enter and Tab walk the header in the order of the return form, not the order the boxes were made in.
    const QList<QWidget *> walk{m_number->text1(), m_date->text1(),   recpno->text1(),     m_supplier->text1(),
                                address->text1(),  remark->text1(),   m_purchase->text1(), m_stno,
                                sendtype->text1(), monthsec->text1(), m_curtype,           m_exrate->text1()};
    documents::walkInOrder(walk);

    // The grid has three columns and `r` counts its rows by hand. The address spans the first two
    // columns, so the remark follows in column 2, and the row of the offset mark and the currency
    // leaves column 1 empty.
    int r = 0;
    grid->addWidget(m_number, r, 0);
    documents::gridRow(grid, r, 1, {m_date, calendar});
    grid->addWidget(recpno, r, 2);
    ++r;
    documents::gridRow(grid, r, 0, {m_supplier, m_supplierQuery});
    grid->addWidget(labelled(u"廠商名稱"_s, m_supname), r, 1);
    documents::gridRow(grid, r, 2, {m_purchase, m_loadPurchase});
    ++r;
    grid->addWidget(address, r, 0, 1, 2);
    grid->addWidget(remark, r, 2);
    ++r;
    grid->addWidget(labelled(u"退貨庫別"_s, m_stno), r, 0);
    grid->addWidget(sendtype, r, 1);
    grid->addWidget(monthsec, r, 2);
    ++r;
    grid->addWidget(labelled(u"沖       帳"_s, m_paymark), r, 0);
    grid->addWidget(currencyRow(u"幣      別"_s), r, 2);
    ++r;
    documents::gridRow(grid, r, 0, {labelled(u"稅別"_s, m_taxmark), taxRate, convert});
    documents::gridRow(grid, r, 1, {m_amount, m_tax});
    grid->addWidget(m_tamount, r, 2);
}

void inpback::buildGrid()
{
    // The list must follow the Column enum entry by entry: the tool tips below, the positions in
    // returnKind and the price test in ownCellEntered all index by it.
    QList<framework::CursorModel::Column> columns{
        {u"line_no"_s, u"項次"_s, true, 50},
        {u"goodno"_s, u"貨 品 代 號"_s, true, 140},
        nameColumn(u"貨   品   名   稱"_s, 220, u"  "_s),
        unitColumn(),
        {u"tradeqty"_s, u"退貨數量"_s, true, 90},
        {u"saleprice"_s, u"單    價"_s, true, 90},
        totalColumn(u"總       價"_s),
    };
    columns[ColName].toolTip = u"按右鍵輸入貨品備註"_s;
    columns[ColQty].toolTip = u"按右鍵可計算數量"_s;
    columns[ColPrice].toolTip = u"點左鍵兩下可選擇最近進貨進價"_s;
    buildLineGrid(columns, u"1100110"_s);
}

// Gives the base loader the function that makes the return's views, the tables with their aliases,
// and the purchase box paired with its field. The aliases are looked up by name elsewhere, as
// `inp` is by the purchase number box, so renaming one means changing its users too.
void inpback::load()
{
    // The print layouts relate the lines to GOODS and read the supplier from SUP; INP and IPITEM are only read.
    loadData([](engine::DataSession &s) { purchaseReturnViews(s); },
             {{u"GOODS"_s, u"goods"_s, QString()},
              {u"DGOODS"_s, u"dgoods"_s, QString()},
              {u"STOCK"_s, u"stock"_s, QString()},
              {u"SUP"_s, u"sup"_s, QString()},
              {u"CURRENCY"_s, u"currency"_s, QString()},
              {u"INP"_s, u"inp"_s, QString()},
              {u"IPITEM"_s, u"ipitem"_s, QString()}},
             {{m_purchase->text1(), u"otradeno"_s}});
}

void inpback::startDocument(engine::ViewCursor &header)
{
    // The numbering style and the working date are passed in, so the rule function does not have
    // to know the window.
    startNewPurchaseReturn(header, m_numbering.style, runtime::env()._xtoday);
}

void inpback::takeSupplierInto(engine::ViewCursor &header, const QString &supno)
{
    takeReturnSupplier(session()->database(), header, supno, runtime::env()._xtoday);
}

// With no row to show, the purchase number is blanked and the mark goes back to 0, the first
// button, so nothing of the return shown before stays on screen.
void inpback::showSupplierBoxes(engine::ViewCursor &header, bool row)
{
    m_purchase->setValue(row ? header.text(u"otradeno"_s) : QString());
    m_paymark->setValue(row ? int(header.number(u"paymark"_s).unitsAt(0)) : 0);
}

void inpback::writeOwnBoxes()
{
    // The base writes the shared boxes first; the two fields below belong to this window alone.
    SupplierDocumentWindow::writeOwnBoxes();
    writeBox(u"otradeno"_s, engine::big5::key(m_purchase->value(), 10));
    writeBox(u"paymark"_s, QString::number(m_paymark->value()));
}

void inpback::setEntryAids(bool on)
{
    SupplierDocumentWindow::setEntryAids(on);
    m_loadPurchase->setEnabled(on);
}

// Returns true only when it has filled in a price, so false means the line was left as it was. The
// row number is not used: the fields are read from the row where `lines` stands, so the caller
// must have positioned the cursor. A line priced 12.5 is left alone, as is a line without goods; a
// line with goods priced 0 is filled.
bool inpback::ownCellEntered(engine::ViewCursor &lines, const engine::ViewCursor &header, int row, int column)
{
    Q_UNUSED(row)
    if (column != ColPrice || !lines.number(u"saleprice"_s).isZero() || lines.text(u"goodno"_s).trimmed().isEmpty())
        return false;
    lines.setValue(u"saleprice"_s, QVariant::fromValue(priceOnEnteringPrice(
                                       session()->database(), lines.text(u"goodno"_s), header.number(u"exrate"_s),
                                       lines.number(u"saleprice"_s), m_priceDecimals)));
    return true;
}

void registerInpbackWindow()
{
    // The factory makes a new window on each call, with no parent, so whoever calls it takes
    // charge of the object.
    framework::registerWindow(u"inpback"_s, [] { return new inpback; });
}

} // namespace purchasing
