// The purchase window: its header boxes and the Enter walk through them, its grid's columns, what its supplier,
// new purchases and entered cells take, the address pad.

#include "purchasing/input.h"

#include "documents/headerboxes.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "purchasing/purchaserules.h"
#include "runtime/env.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// Called in the constructor's initialiser, before the base class is built, so it uses nothing of
// the window. The shared supplier window gets from here what is particular to a purchase.
SupplierDocumentWindow::Kind purchaseKind()
{
    SupplierDocumentWindow::Kind k;
    k.header = kPurchaseHeader.toString();
    k.lines = kPurchaseLines.toString();
    k.numberKind = runtime::DocumentKind::Purchase;
    k.findKind = documents::DocKind::Purchase;
    k.print = u"pinput"_s;
    k.helpTopic = u"CH17"_s;
    k.taxDialog = u"getitax"_s;
    k.quantityDialog = u"getiqty"_s;
    k.lineRemark = u"inprem"_s;
    // Barcode first under barcode matching, then the code; a code not on file may be created from here.
    k.goodsBox = masters::QuickBox::DocumentGoods;
    k.defaultPrice = defaultPurchasePrice;
    // The right-click dialogs open only while the purchase is entered.
    k.rightClickWhileBrowsing = false;
    k.blankNumber = u"S 進貨單號無法為空白,故不可存檔"_s;
    k.emptyDate = u"W進貨日期未輸入"_s;
    k.saveOptions = purchaseSaveOptions;
    // Positions in the grid that buildGrid sets up, in the order line number, goods, name,
    // quantity, price, total. ColPono and ColUnit are left out. A column moved in the grid has to
    // be moved in the enum too.
    k.columns = {input::ColLineNo, input::ColGoodno, input::ColName, input::ColQty, input::ColPrice, input::ColTotal};
    return k;
}

} // namespace

// buildBody is called from this constructor's body, where virtual calls reach input's own
// buildHeader and buildGrid; from the base constructor they would not.
input::input() : SupplierDocumentWindow(u"input"_s, u"廠商進貨資料管理系統"_s, purchaseKind())
{
    buildBody(nullptr, {{u"bulkfill"_s, u"整批代入"_s, u"整批代入資料做代入"_s, [this] { bulkFill(); }},
                        {u"prepobtn"_s, u"代請購(&Q)"_s, u"代入請購單資料"_s, [this] { copyRequisition(); }}});
}

// Makes the boxes first, sets the Enter walk next and places them in the layout last. The later
// steps use pointers held in members, so a new box has to be made before the walk list is put
// together.
void input::buildHeader(QGridLayout *grid)
{
    buildKeyBoxes(u"進貨單號"_s, u"seekinp"_s, u"inp"_s, u"進貨日期"_s);
    buildSupplierQuery(u"按右鍵可查詢廠商資料"_s);
    buildSupplierName();
    // These four are filled by showSupplierBoxes from the supplier's record in SUP, not from the
    // purchase header.
    m_attention = documents::readOnlyBox(this, u"attention"_s);
    m_tel1 = documents::readOnlyBox(this, u"tel1"_s);
    m_tel2 = documents::readOnlyBox(this, u"tel2"_s);
    m_mobtel = documents::readOnlyBox(this, u"mobtel"_s);

    auto *recpno = textBox(u"發票號碼"_s, u"recpno"_s, false);
    // Kept in a member, unlike the neighbouring boxes, because the address pad's button needs it
    // after this method has returned.
    m_address = textBox(u"交貨地址"_s, u"addresss"_s, true);
    auto *remark = textBox(u"備        註"_s, u"remark"_s, true);
    auto *sendtype = textBox(u"送貨方式"_s, u"sendtype"_s, true);
    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);
    auto *payment = textBox(u"付款方式"_s, u"payment"_s, true);
    textBox(u"匯率NT$"_s, u"exrate"_s, false);

    // Mouse aids off the Enter walk: the address pad, the calendar, the tax-rate and price-conversion buttons.
    auto *addressButton = aidButton(u"addrbtn"_s, u"..."_s, u"按此鈕將出現地址輸入法"_s,
                                    [this] { addressFromPad(m_address, u"addresss"_s); });
    auto *calendar = calendarButton();
    auto *taxRate = taxRateButton();
    auto *convert = convertButton();
    buildStockList();
    buildCurrencyList();
    buildTaxKind();
    buildTotals(u"進貨小計"_s, u"加  值  稅"_s);

    // Enter and Tab walk the header in the order of the purchase form, not the order the boxes were made in.
    const QList<QWidget *> walk{m_number->text1(),  m_date->text1(),  recpno->text1(), m_supplier->text1(),
                                m_address->text1(), remark->text1(),  m_stno,          sendtype->text1(),
                                monthsec->text1(),  payment->text1(), m_curtype,       m_exrate->text1()};
    documents::walkInOrder(walk);

    // The form has three columns, and r moves on after each row. Inner rows give the box stretch 1
    // and its button none, so spare width goes to the box.
    int r = 0;
    grid->addWidget(m_number, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendar);
    grid->addLayout(dateRow, r, 1);
    grid->addWidget(recpno, r, 2);
    ++r;
    auto *supplierRow = new QHBoxLayout;
    supplierRow->addWidget(m_supplier, 1);
    supplierRow->addWidget(m_supplierQuery);
    grid->addLayout(supplierRow, r, 0);
    grid->addWidget(labelled(u"廠商名稱"_s, m_supname), r, 1);
    grid->addWidget(labelled(u"聯  絡 人"_s, m_attention), r, 2);
    ++r;
    auto *phones = new QHBoxLayout;
    phones->addWidget(labelled(u"電        話"_s, m_tel1), 1);
    phones->addWidget(labelled(u"/"_s, m_tel2), 1);
    grid->addLayout(phones, r, 0, 1, 2);
    grid->addWidget(labelled(u"行動電話"_s, m_mobtel), r, 2);
    ++r;
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(addressButton);
    grid->addLayout(addressRow, r, 0, 1, 2);
    grid->addWidget(remark, r, 2);
    ++r;
    grid->addWidget(labelled(u"進貨庫別"_s, m_stno), r, 0);
    grid->addWidget(sendtype, r, 1);
    grid->addWidget(monthsec, r, 2);
    ++r;
    grid->addWidget(payment, r, 0, 1, 2);
    grid->addWidget(currencyRow(u"幣        別"_s), r, 2);
    ++r;
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(m_taxmark);
    taxRow->addWidget(taxRate);
    taxRow->addWidget(convert);
    grid->addLayout(taxRow, r, 0);
    auto *totals = new QHBoxLayout;
    totals->addWidget(m_amount);
    totals->addWidget(m_tax);
    grid->addLayout(totals, r, 1);
    grid->addWidget(m_tamount, r, 2);
}

// The list must follow enum Column position by position, because the tooltips, the hidden column
// and the positions in purchaseKind all index into it. An entry added at the front alone would put
// the quantity tooltip, index 4, on the goods name.
void input::buildGrid()
{
    QList<framework::CursorModel::Column> columns{
        {u"line_no"_s, u"項次"_s, true, 50},       {u"pono"_s, u"採購單號"_s, false, 0},
        {u"goodno"_s, u"貨品代號"_s, true, 140},   nameColumn(u"貨品名稱"_s, 220, u"  "_s),
        {u"tradeqty"_s, u"進貨數量 "_s, true, 90}, unitColumn(),
        {u"saleprice"_s, u"單價"_s, true, 90},     totalColumn(u"總價"_s),
    };
    columns[ColName].toolTip = u"按右鍵輸入貨品備註"_s;
    columns[ColQty].toolTip = u"按右鍵可計算數量"_s;
    columns[ColPrice].toolTip = u"點左鍵兩下可選擇最近進貨進價"_s;
    // The mask has eight characters, as many as there are columns; the zeros fall on name, unit
    // and total, which the column helpers build. A change to the columns needs a matching change
    // here.
    buildLineGrid(columns, u"11101010"_s);
    // Hidden and not left out, so that the positions after it agree with the enum.
    m_grid->grid1()->setColumnHidden(ColPono, true);
}

// purchaseViews opens the header and the lines; the list adds six tables with their aliases. An
// alias must match what cursors are later asked for: bulkFill looks for goods.
void input::load()
{
    loadData([](engine::DataSession &s) { purchaseViews(s); }, {{u"GOODS"_s, u"goods"_s, QString()},
                                                                {u"DGOODS"_s, u"dgoods"_s, QString()},
                                                                {u"STOCK"_s, u"stock"_s, QString()},
                                                                {u"SUP"_s, u"sup"_s, QString()},
                                                                {u"CURRENCY"_s, u"currency"_s, QString()},
                                                                {u"GKIND"_s, u"gkind"_s, QString()}});
}

void input::startDocument(engine::ViewCursor &header)
{
    startNewPurchase(header, m_numbering.style, runtime::env()._xtoday);
}

void input::takeSupplierInto(engine::ViewCursor &header, const QString &supno)
{
    takeSupplier(session()->database(), header, supno, runtime::env()._xtoday);
}

// The texts are looked up in SUP on each call, so they follow the supplier's record and not a copy
// in the purchase. Without a row the header is not read and the lookup gets an empty code.
void input::showSupplierBoxes(engine::ViewCursor &header, bool row)
{
    engine::Database &db = session()->database();
    const QString supno = row ? header.text(u"supno"_s) : QString();
    const QList<QPair<QLineEdit *, QString>> boxes{
        {m_attention, u"attention"_s}, {m_tel1, u"tel1"_s}, {m_tel2, u"tel2"_s}, {m_mobtel, u"mobtel"_s}};
    for (const auto &[box, field] : boxes)
        box->setText(documents::masterText(db, u"SUP"_s, u"supno"_s, 10, supno, field));
}

// lines is read where it stands, so it must already be on row. A line with goods priced 0 gets the
// offer and true; one priced 12, or one without goods, is left alone with false.
bool input::ownCellEntered(engine::ViewCursor &lines, const engine::ViewCursor &header, int row, int column)
{
    Q_UNUSED(header)
    if (column != ColGoodno || !lines.number(u"saleprice"_s).isZero() || lines.text(u"goodno"_s).trimmed().isEmpty())
        return false;
    offerDefaultPrice(row);
    return true;
}

// Registers a factory under the same name that the constructor passes to its base; each call of
// the factory makes a new window.
void registerInputWindow()
{
    framework::registerWindow(u"input"_s, [] { return new input; });
}

} // namespace purchasing
