// The placement window: its data, its header boxes with their defaults and checks, the number preview.

#include "consignment/cabinet.h"

#include "consignment/linedialogs.h"
#include "consignment/placementrules.h"
#include "database/rules/tablerows.h"
#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/calendar.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace consignment {

namespace {

const QString kHeader = kPlacementHeader.toString();
const QString kLines = kPlacementLines.toString();
const QString kAccessories = kPlacementAccessories.toString();

// Collects what the shared counter window needs to know about a placement: its views, key and date
// fields, number variable, captions and messages. The constructor passes the result to
// CounterWindow, and bulkFill reads the two view names back from m_kind.
CounterWindow::Kind placementKind()
{
    CounterWindow::Kind k;
    k.header = kHeader;
    k.lines = kLines;
    k.keyField = u"cabino"_s;
    k.dateField = u"datadate"_s;
    k.numberKind = runtime::DocumentKind::Placement;
    k.findKind = documents::DocKind::Placement;
    k.numberVariable = u"cCabino"_s;
    k.print = u"pcabinet"_s;
    k.emptyDate = u"X寄櫃日期未輸入"_s;
    k.blankNumber = u"S 寄櫃單號無法為空白,故不可存檔"_s;
    k.saveOptions = placementSaveOptions;
    k.priceRulePosition = 370;
    k.defaultCurrency = true;
    k.scannedQuantityCaption = u"上櫃數量"_s;
    k.lineRemark = u"cabrem"_s;
    k.colourPrintPosition = 171;
    k.colourPrint = u"pcabcolor"_s;
    return k;
}

} // namespace

// Builds the window from top to bottom. buildGrids has to run before the grids are added to the
// layout, since m_accessories is null until then. With stretch factors 3 and 1 the main grid takes
// three shares of the spare height for each one of the accessory grid.
cabinet::cabinet() : CounterWindow(u"cabinet"_s, u"寄售上櫃管理系統"_s, placementKind())
{
    setPitemtable(2, kAccessories);
    setPfocus(8, u"form1.salesno"_s);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildGrids();
    layout->addWidget(documents::hotKeyHint(this, u"F6"_s));
    layout->addWidget(m_grid, 3);
    layout->addWidget(m_accessories, 1);
    buildBarcodePanel(layout);
    buildToolbar(layout);
    m_pointer->setPgridname(2, u"form1.xbrowse2"_s);
    resize(1000, 700);
}

// Works in two passes: the boxes are created and wired first, then placed row by row with r as the
// row counter. Boxes that other methods use again are kept in members, while those needed only for
// the layout, such as sendtype and totqty, stay local.
void cabinet::buildHeader(QGridLayout *grid)
{
    buildNumberBox(u"寄櫃單號"_s, u"seekcabinet"_s, u"cabinet"_s);
    buildDateBox(u"上櫃日期"_s);
    QHBoxLayout *customerRow = buildCustomerRow();
    m_customer->core()->afterValid = [this] { return customerLeft(); };
    m_ctmname = customerDetail(u"ctmname"_s);
    m_tel1 = customerDetail(u"tel1"_s);
    m_attention = customerDetail(u"attention"_s);
    buildCodeLists();

    m_address = textBox(u"送貨地址"_s, u"addresss"_s, false);
    // QLineEdit emits editingFinished on Enter and again when the focus leaves, so addressLeft may
    // run twice for one entry and has to do nothing when there is nothing left to replace.
    connect(m_address->text1(), &QLineEdit::editingFinished, this, [this] { addressLeft(); });
    auto *sendtype = textBox(u"送貨方式"_s, u"sendtype"_s, true);
    auto *rem = textBox(u"備        註"_s, u"rem"_s, true);
    QWidget *currency = currencyRow();
    auto *totqty = figureBox(u"總  數  量"_s, u"totqty"_s, m_qtyDecimals);
    auto *tamount = figureBox(u"總  金  額"_s, u"tamount"_s, m_amountDecimals);
    // The detailed remark beside the remark and the bulk fill beside the totals: mouse aids, off the Enter walk.
    auto *detail = new QPushButton(u"..."_s, this);
    detail->setObjectName(u"rem2btn"_s);
    detail->setFocusPolicy(Qt::NoFocus);
    connect(detail, &QPushButton::clicked, this, [this] { editDetailedRemark(); });
    auto *fill = new QPushButton(this);
    fill->setObjectName(u"goodaddbtn"_s);
    fill->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    fill->setToolTip(u"整批代入資料做代入"_s);
    fill->setFocusPolicy(Qt::NoFocus);
    connect(fill, &QPushButton::clicked, this, [this] { bulkFill(); });
    m_addmark = new framework::chkbox(u"追加"_s, this);
    m_addmark->setObjectName(u"addmark"_s);
    // toggled also fires when showOwnBoxes ticks the box from the row, not just on a click. The
    // m_showing test keeps such a change from being written back, and acceptsInput keeps a click
    // from changing the row in a state that takes no entry.
    connect(m_addmark, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing && framework::acceptsInput(pcondflag()))
            writeBox(u"addmark"_s, on ? u"1"_s : u"0"_s);
    });

    int r = 0;
    grid->addWidget(m_number, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendarButton());
    dateRow->addWidget(documents::hotKeyHint(this, u"F7"_s));
    grid->addLayout(dateRow, r, 1);
    grid->addWidget(m_addmark, r, 2);
    ++r;
    grid->addLayout(customerRow, r, 0);
    grid->addWidget(labelled(u"客戶名稱"_s, m_ctmname), r, 1);
    grid->addWidget(labelled(u"電　　話"_s, m_tel1), r, 2);
    ++r;
    grid->addWidget(labelled(u"聯  絡  人"_s, m_attention), r, 0);
    grid->addWidget(m_address, r, 1, 1, 2);
    ++r;
    grid->addWidget(sendtype, r, 0);
    auto *remRow = new QHBoxLayout;
    remRow->addWidget(rem, 1);
    remRow->addWidget(detail);
    grid->addLayout(remRow, r, 1, 1, 2);
    ++r;
    auto *salesRow = new QHBoxLayout;
    salesRow->addWidget(labelled(u"業務代號"_s, m_salesno), 1);
    salesRow->addWidget(documents::hotKeyHint(this, u"F8"_s));
    salesRow->addWidget(labelled(u"業務名稱"_s, m_salesname), 1);
    grid->addLayout(salesRow, r, 0);
    auto *stockRow = new QHBoxLayout;
    stockRow->addWidget(labelled(u"庫別代號"_s, m_stno), 1);
    stockRow->addWidget(labelled(u"庫別名稱"_s, m_stname), 1);
    grid->addLayout(stockRow, r, 1);
    grid->addWidget(currency, r, 2);
    ++r;
    auto *totals = new QHBoxLayout;
    totals->addWidget(totqty);
    totals->addWidget(tamount);
    totals->addWidget(computeButton());
    totals->addWidget(fill);
    grid->addLayout(totals, r, 0, 1, 2);
}

void cabinet::load()
{
    const bool opened =
        loadData([](engine::DataSession &s) { placementViews(s); }, {{u"CTM"_s, u"ctm"_s},
                                                                     {u"GOODS"_s, u"goods"_s},
                                                                     {u"DGOODS"_s, u"dgoods"_s},
                                                                     {u"SALES"_s, u"sales"_s},
                                                                     {u"STOCK"_s, u"stock"_s},
                                                                     {u"CURRENCY"_s, u"currency"_s},
                                                                     {u"GKIND"_s, u"gkind"_s},
                                                                     {u"CGOODS"_s, u"cgoods"_s},
                                                                     {u"UPOI"_s, u"upoi"_s},
                                                                     {u"UPOITEM"_s, u"upoitem"_s},
                                                                     {u"CS_DSORDER"_s, u"cs_dsorder"_s}});
    // The number variable named in placementKind starts out empty, and is left alone when the
    // views could not be opened.
    if (opened)
        session()->setVariable(u"cCabino"_s, QString());
}

void cabinet::showOwnBoxes(engine::ViewCursor &h, bool row)
{
    CounterWindow::showOwnBoxes(h, row);
    // With no row the field is not read at all and the box is cleared. The field counts as a
    // number: the 1 written by the toggled handler ticks the box, as any other non-zero value
    // would.
    m_addmark->setChecked(row && !h.number(u"addmark"_s).isZero());
}

// --- the header's handlers --------------------------------------------------------------------------------

bool cabinet::customerLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    // The code is taken in its ten-wide key form and written to the row before anything is looked
    // up, so a cleared customer is stored as well. Blankness is tested on the trimmed text, as a
    // key may consist of spaces alone.
    const QString code = engine::big5::key(m_customer->value(), 10);
    writeBox(u"ctmno"_s, code);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (code.trimmed().isEmpty() || !h || h->eof()) {
        showCustomer(code);
        return true;
    }
    engine::Database &db = session()->database();
    const documents::CustomerAddresses addresses = documents::customerAddresses(db, code);
    m_address->setToolTip(addresses.tip());
    // Only blank fields take the customer's defaults. If the row already holds an address but no
    // salesperson, the address stays and the salesperson alone is filled in, also when one
    // customer replaces another.
    if (h->text(u"addresss"_s).trimmed().isEmpty())
        h->setValue(u"addresss"_s, addresses.address[0]);
    if (h->text(u"salesno"_s).trimmed().isEmpty())
        h->setValue(u"salesno"_s, documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, code, u"salesno"_s));
    // The defaults went straight into the row, past the boxes, so the header has to be shown again
    // for them to appear.
    showHeader();
    return true;
}

void cabinet::addressLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const QString text = m_address->value();
    const QString address = documents::addressShortcut(session()->database(), m_customer->value(), text, 60);
    if (address == text)
        return;
    // Setting a QLineEdit's text from code emits no editingFinished, so the box and the row are
    // each given the address here.
    m_address->setValue(address);
    writeBox(u"addresss"_s, address);
}

void cabinet::editDetailedRemark()
{
    // Read in any state, written only while the placement is entered.
    editLongRemark(pcondflag(), kHeader, u"rem2"_s, numberText(), this);
}

// Registers the window under the name that the constructor also passes to CounterWindow. The
// factory creates a new window at each call, so members such as m_enteredCell start afresh.
void registerCabinetWindow()
{
    framework::registerWindow(u"cabinet"_s, [] { return new cabinet; });
}

} // namespace consignment
