// The counter return window: its data and its header boxes (the shared ones of the counter windows, the placement
// number with its load button, the customer's details).

#include "consignment/upob.h"

#include "consignment/upobrules.h"
#include "documents/headerboxes.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

namespace {

const QString kHeader = kReturnHeader.toString();
const QString kLines = kReturnLines.toString();

// Gathers what sets the return apart from other counter documents into one value for the base
// class. It runs while the base constructor's arguments are being evaluated, so it must not depend
// on a window.
CounterWindow::Kind returnKind()
{
    CounterWindow::Kind k;
    k.header = kHeader;
    k.lines = kLines;
    k.keyField = u"upno"_s;
    k.dateField = u"tradedate"_s;
    k.numberKind = runtime::DocumentKind::CounterReturn;
    k.findKind = documents::DocKind::CounterReturn;
    k.numberVariable = u"cUpno"_s;
    k.print = u"pupob"_s;
    k.emptyDate = u"X退貨日期未輸入"_s;
    k.blankNumber = u"S 退回單號無法為空白,故不可存檔"_s;
    k.deleteFailure = u"S 刪除不成功,請重存!"_s;
    k.saveOptions = counterReturnSaveOptions;
    k.priceRulePosition = 371;
    k.defaultCurrency = false; // a return takes no currency or rate at New
    k.scannedQuantityCaption = u"銷貨數量"_s;
    k.lineRemark = u"upobrem"_s;
    k.colourPrintPosition = 172;
    k.colourPrint = u"pupobcolor"_s;
    return k;
}

} // namespace

upob::upob() : CounterWindow(u"upob"_s, u"寄櫃退回管理系統"_s, returnKind())
{

    // Passing `this` installs the layout on the window. The order of the calls below is the order
    // from top to bottom.
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildGrid();
    layout->addWidget(documents::hotKeyHint(this, u"F6"_s));
    // The stretch of 1 lets the line grid, rather than the header above it, take the extra height
    // when the window grows.
    layout->addWidget(m_grid, 1);
    buildBarcodePanel(layout);
    buildToolbar(layout);
    resize(1000, 680);
}

// Creates the boxes first and places them afterwards. Qt's default tab order follows the creation
// of the widgets, so unless it is set explicitly, moving a creation line changes how the keyboard
// walks through the header, while moving a grid position does not.
void upob::buildHeader(QGridLayout *grid)
{
    buildNumberBox(u"退回單號"_s, u"seekupob"_s, u"upob"_s);
    buildDateBox(u"退貨日期"_s);
    QHBoxLayout *customerRow = buildCustomerRow();
    // Leaving the customer box shows the customer's details; the return takes nothing else from the customer.
    m_customer->core()->afterValid = [this] {
        // The code is stored in the header before the details are shown, and both steps use the
        // box's value, so the record and the details refer to one customer. This handler must be
        // assigned after buildCustomerRow(), as it goes onto the customer box itself.
        writeBox(u"ctmno"_s, m_customer->value());
        showCustomer(m_customer->value());
        return true;
    };
    QLineEdit *ctmname = customerDetail(u"ctmname"_s);
    QLineEdit *addressc = customerDetail(u"addressc"_s);
    QLineEdit *tel1 = customerDetail(u"tel1"_s);
    QLineEdit *fax1 = customerDetail(u"fax1"_s);
    QLineEdit *attention = customerDetail(u"attention"_s);

    m_cabino = placementNumberBox(u"寄櫃單號"_s);
    m_loadPlacement = new QPushButton(this);
    m_loadPlacement->setObjectName(u"cabinetbtn"_s);
    m_loadPlacement->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_loadPlacement->setToolTip(u"按此鍵帶出寄櫃資料"_s);
    // A click leaves the keyboard focus in the box the user was in, and the button is left out of
    // the tab order.
    m_loadPlacement->setFocusPolicy(Qt::NoFocus);
    connect(m_loadPlacement, &QPushButton::clicked, this, [this] { loadPlacement(); });

    // Stands ahead of the placing section, which hands the warehouse and salesperson boxes to
    // codeAndName().
    buildCodeLists();
    auto *rem = textBox(u"備        註"_s, u"rem"_s, true);
    QWidget *currency = currencyRow();
    auto *totqty = figureBox(u"總  數  量"_s, u"totqty"_s, m_qtyDecimals);
    // The total quantity is for display and cannot be typed over; the amount box next to it is
    // left enabled.
    totqty->text1()->setEnabled(false);
    auto *tamount = figureBox(u"總  金  額"_s, u"tamount"_s, m_amountDecimals);

    // `r` is the current grid row, and each row fills three columns. Because it is counted up
    // between rows, a new row can be put in without renumbering those below.
    int r = 0;
    grid->addWidget(m_number, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendarButton());
    dateRow->addWidget(documents::hotKeyHint(this, u"F7"_s));
    grid->addLayout(dateRow, r, 1);
    auto *cabinoRow = new QHBoxLayout;
    cabinoRow->addWidget(m_cabino, 1);
    cabinoRow->addWidget(m_loadPlacement);
    grid->addLayout(cabinoRow, r, 2);
    ++r;
    grid->addLayout(customerRow, r, 0);
    grid->addWidget(labelled(u"客戶名稱"_s, ctmname), r, 1);
    grid->addWidget(labelled(u"電　　話"_s, tel1), r, 2);
    ++r;
    grid->addWidget(labelled(u"聯  絡  人"_s, attention), r, 0);
    grid->addWidget(labelled(u"公司地址"_s, addressc), r, 1);
    grid->addWidget(labelled(u"傳　　真"_s, fax1), r, 2);
    ++r;
    grid->addLayout(codeAndName(u"庫　　別"_s, m_stno, m_stname), r, 0);
    grid->addLayout(codeAndName(u"業務代號"_s, m_salesno, m_salesname), r, 1);
    grid->addWidget(currency, r, 2);
    ++r;
    // The remark spans the first two columns, leaving the third for the totals and the compute
    // button.
    grid->addWidget(rem, r, 0, 1, 2);
    auto *totals = new QHBoxLayout;
    totals->addWidget(totqty);
    totals->addWidget(tamount);
    totals->addWidget(computeButton());
    grid->addLayout(totals, r, 2);
}

// loadData() gets a callback that sets up the return's views in the session, and the tables paired
// with the aliases they are opened under.
void upob::load()
{
    const bool opened =
        loadData([](engine::DataSession &s) { counterReturnViews(s); }, {{u"CGOODS"_s, u"cgoods"_s},
                                                                         {u"CTM"_s, u"ctm"_s},
                                                                         {u"DGOODS"_s, u"dgoods"_s},
                                                                         {u"GOODS"_s, u"goods"_s},
                                                                         {u"SALES"_s, u"sales"_s},
                                                                         {u"STOCK"_s, u"stock"_s},
                                                                         {u"CURRENCY"_s, u"currency"_s},
                                                                         {u"CS_DSITEM"_s, u"cs_dsitem"_s},
                                                                         {u"CS_DSORDER"_s, u"cs_dsorder"_s}});
    // When loading fails, nothing below touches the session or the header view.
    if (!opened)
        return;
    // This is the variable that returnKind() names as numberVariable; it starts out blank.
    session()->setVariable(u"cUpno"_s, QString());
    // The placement number box takes its limits from the field definition instead of a fixed
    // width. That is known once the header view exists, so it is done here and not in
    // buildHeader().
    if (engine::ViewCursor *h = session()->viewCursor(kHeader))
        if (const engine::FieldDef *f = h->field(u"cabino"_s))
            framework::fitToField(m_cabino->text1(), *f);
}

// Counterpart of writeOwnBoxes(): a box added to one must be added to the other, or its value is
// shown without being stored. With no current row the placement number is blanked and the cursor
// is not read for it.
void upob::showOwnBoxes(engine::ViewCursor &h, bool row)
{
    CounterWindow::showOwnBoxes(h, row);
    m_cabino->setValue(row ? h.text(u"cabino"_s) : QString());
}

void upob::writeOwnBoxes()
{
    // The base class writes its shared boxes first; the placement number is the one box this
    // window adds.
    CounterWindow::writeOwnBoxes();
    writeBox(u"cabino"_s, m_cabino->value());
}

void registerUpobWindow()
{
    // Registering builds nothing: a new window is created each time the factory is called. The
    // name is the same one the constructor gives the base class.
    framework::registerWindow(u"upob"_s, [] { return new upob; });
}

} // namespace consignment
