// The consignment sale window: its data and its header boxes (the shared ones of the counter windows, the sales
// number, billing month, placement, dates of payment, the amounts and the tax kind).

#include "consignment/upoi.h"

#include "consignment/upoirules.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/activitylog.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

const QString kHeader = kSaleHeader.toString();
const QString kLines = kSaleLines.toString();

// Gathers what the shared counter window must know to act as the sale window: views, key and date
// fields, messages, numbering and print names. It is a free function because its result is handed
// to the base constructor, before any member of upoi exists.
CounterWindow::Kind saleKind()
{
    CounterWindow::Kind k;
    k.header = kHeader;
    k.lines = kLines;
    k.keyField = u"upno"_s;
    k.dateField = u"tradedate"_s;
    k.numberKind = runtime::DocumentKind::ConsignmentSale;
    k.findKind = documents::DocKind::ConsignmentSale;
    k.numberVariable = u"cUpno"_s;
    k.print = u"pupoi"_s;
    k.logged = true;
    k.emptyDate = u"X寄櫃日期未輸入"_s;
    k.blankNumber = u"S 寄售銷貨單號無法為空白,故不可存檔"_s;
    k.saveOptions = consignmentSaleSaveOptions;
    k.priceRulePosition = 372;
    k.defaultCurrency = true;
    k.scannedQuantityCaption = u"銷貨數量"_s;
    k.lineRemark = u"getgname"_s;
    k.colourPrintPosition = 173;
    k.colourPrint = u"pupoicolor"_s;
    return k;
}

} // namespace

// The order matters: buildHeader and buildGrid create the widgets, and the layout takes them
// afterwards. The scan panel's pointer starts null and the header does not set it, so the grid
// must be built before the panel is added. The line grid alone has a stretch factor and takes the
// spare height.
upoi::upoi() : CounterWindow(u"upoi"_s, u"寄售銷貨管理系統"_s, saleKind())
{

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildGrid();
    layout->addWidget(documents::hotKeyHint(this, u"F6"_s));
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_scanPanel);
    buildToolbar(layout);
    resize(1000, 720);
}

// Works in two passes: first the boxes are made and wired, then they are placed row by row in
// three columns, `r` being the current row. A new box needs both, and a new row shifts those below
// it through `r`.
void upoi::buildHeader(QGridLayout *grid)
{
    buildNumberBox(u"寄售銷貨單"_s, u"seekupoi"_s, u"upoi"_s);
    buildDateBox(u"建檔日期"_s);
    QHBoxLayout *customerRow = buildCustomerRow();
    // Leaving the customer box runs customerLeft, which answers true on every path, so this check
    // does not hold the user in the box.
    m_customer->core()->afterValid = [this] { return customerLeft(); };
    QLineEdit *ctmname = customerDetail(u"ctmname"_s);
    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);

    m_cabino = placementNumberBox(u"寄售單號"_s);
    auto *copy = new QPushButton(u"帶寄出單"_s, this);
    copy->setObjectName(u"cabinetbtn"_s);
    copy->setToolTip(u"代入寄售出貨單資料"_s);
    // Without a focus policy a click leaves the focus in the box being typed in, so the click
    // itself causes no editingFinished there.
    copy->setFocusPolicy(Qt::NoFocus);
    connect(copy, &QPushButton::clicked, this, [this] { copyPlacement(); });

    m_address = textBox(u"送貨地址"_s, u"addresss"_s, false);
    auto *recpno = textBox(u"發票號碼"_s, u"recpno"_s, false);
    auto *remark = textBox(u"備　　註"_s, u"remark"_s, true);
    remark->text1()->setMaxLength(31);
    buildCodeLists();
    QWidget *currency = currencyRow();

    buildBilledBoxes(u"金額小計"_s, u"加 值 稅"_s, u"銷貨總計"_s);
    m_moneypay = amountBox(u"沖帳金額"_s, u"moneypay"_s);
    m_discount = amountBox(u"折讓金額"_s, u"discount"_s);
    for (framework::getkey *b : {m_moneypay, m_discount}) {
        // The object name doubles as the header field the value is written to, so renaming one of
        // these two boxes would send its amount to another field. The write comes when editing
        // ends, not at each key.
        const QString field = b->objectName();
        connect(b->text1(), &QLineEdit::editingFinished, this, [this, b, field] { writeBox(field, b->value()); });
    }

    // The address spans the last two columns of its row and the remark the first two of its own;
    // the other cells hold one box or one nested row.
    int r = 0;
    grid->addWidget(m_number, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendarButton());
    dateRow->addWidget(documents::hotKeyHint(this, u"F7"_s));
    grid->addLayout(dateRow, r, 1);
    grid->addWidget(labelled(u"銷貨單號"_s, m_billed.tradeno), r, 2);
    ++r;
    grid->addLayout(customerRow, r, 0);
    grid->addWidget(labelled(u"/"_s, ctmname), r, 1);
    grid->addWidget(monthsec, r, 2);
    ++r;
    auto *cabinoRow = new QHBoxLayout;
    cabinoRow->addWidget(m_cabino, 1);
    cabinoRow->addWidget(copy);
    grid->addLayout(cabinoRow, r, 0);
    grid->addWidget(m_address, r, 1, 1, 2);
    ++r;
    grid->addWidget(m_billed.paydate, r, 0);
    grid->addWidget(m_billed.paymdate, r, 1);
    grid->addWidget(recpno, r, 2);
    ++r;
    // The names beside their codes, as the placement and counter-return windows show them.
    grid->addLayout(codeAndName(u"業　　務"_s, m_salesno, m_salesname), r, 0);
    grid->addLayout(codeAndName(u"出庫庫別"_s, m_stno, m_stname), r, 1);
    grid->addWidget(currency, r, 2);
    ++r;
    grid->addWidget(remark, r, 0, 1, 2);
    grid->addWidget(m_taxmark, r, 2);
    ++r;
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(m_billed.tax, 1);
    taxRow->addWidget(m_billed.rate);
    taxRow->addWidget(m_billed.convert);
    grid->addWidget(m_billed.amount, r, 0);
    grid->addLayout(taxRow, r, 1);
    grid->addWidget(m_billed.tamount, r, 2);
    ++r;
    grid->addWidget(m_moneypay, r, 0);
    grid->addWidget(m_discount, r, 1);
    grid->addWidget(computeButton(), r, 2);
}

// Opens the sale's two views and the tables it looks things up in, each under the alias the rest
// of the window asks the session for. What follows needs the open session, so a failed opening
// leaves the numbering, the price rule and the placement box unset.
void upoi::load()
{
    const bool opened =
        loadData([](engine::DataSession &s) { consignmentSaleViews(s); }, {{u"STOCK"_s, u"stock"_s},
                                                                           {u"CTM"_s, u"ctm"_s},
                                                                           {u"GOODS"_s, u"goods"_s},
                                                                           {u"DGOODS"_s, u"dgoods"_s},
                                                                           {u"CGOODS"_s, u"cgoods"_s},
                                                                           {u"CURRENCY"_s, u"currency"_s},
                                                                           {u"SALES"_s, u"sales"_s},
                                                                           {u"OUTP"_s, u"outp"_s},
                                                                           {u"OPITEM"_s, u"opitem"_s},
                                                                           {u"CABINET"_s, u"cabinet"_s},
                                                                           {u"CABITEM"_s, u"cabitem"_s}});
    if (!opened)
        return;
    // The sales numbering holds for the life of the window, as the sale's own does.
    m_salesNumbering = runtime::numberStyle(runtime::DocumentKind::Sales);
    m_priceRule.latestFromSales = true;
    session()->setVariable(u"cUpno"_s, QString());
    // The placement box is fitted to the definition of `cabino`, which can be asked for only once
    // the header view is open; without the view or the field the box keeps its own settings.
    if (engine::ViewCursor *h = session()->viewCursor(kHeader))
        for (framework::fgetkey *b : {m_cabino})
            if (const engine::FieldDef *f = h->field(u"cabino"_s))
                framework::fitToField(b->text1(), *f);
}

// The billed boxes see the event first. Answering true ends it there: neither the base window nor
// the watched widget gets it.
bool upoi::eventFilter(QObject *watched, QEvent *e)
{
    if (billedBoxEvent(watched, e))
        return true;
    return CounterWindow::eventFilter(watched, e);
}

// Fills this window's boxes from the header row, after the base has filled its own. Without a row
// `h` is null and the amounts and the placement number are shown empty.
void upoi::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    CounterWindow::showOwnBoxes(header, row);
    engine::ViewCursor *h = row ? &header : nullptr;
    showBilledBoxes(h);
    const int a = m_amountDecimals;
    // Amounts are rounded to the amount decimals for showing: with 2 decimals, 12.346 appears as
    // 12.35. writeOwnBoxes later writes the box text, so it is the rounded figure that goes back
    // to the header.
    auto amount = [&](const QString &f) { return h ? h->number(f).round(a).toString(a) : QString(); };
    m_moneypay->setValue(amount(u"moneypay"_s));
    m_discount->setValue(amount(u"discount"_s));
    m_cabino->setValue(h ? h->text(u"cabino"_s) : QString());
}

// The counterpart of showOwnBoxes, and it must cover the same boxes: one that is shown but not
// written here would lose its typed text the next time the header is shown, unless it has a write
// of its own as the two amounts have.
void upoi::writeOwnBoxes()
{
    CounterWindow::writeOwnBoxes();
    writeBox(u"cabino"_s, m_cabino->value());
    writeBilledBoxes();
    writeBox(u"moneypay"_s, m_moneypay->value());
    writeBox(u"discount"_s, m_discount->value());
}

// Takes over the customer just typed: the code goes into the header, then the defaults from the
// customer's master record. Outside adding and editing it does nothing, so merely passing through
// the box changes no stored sale.
bool upoi::customerLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString code = engine::big5::key(m_customer->value(), 10);
    writeBox(u"ctmno"_s, code);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    // A blank code has already been written above, so clearing the box clears the customer of the
    // sale; the salesperson, address and billing month stay as they were.
    if (code.trimmed().isEmpty() || !h || h->eof()) {
        showCustomer(code);
        return true;
    }
    engine::Database &db = session()->database();
    // The customer always sets the salesperson; the address and the billing month only when they are blank.
    h->setValue(u"salesno"_s, documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, code, u"salesno"_s));
    const documents::CustomerAddresses addresses = documents::customerAddresses(db, code);
    m_address->setToolTip(addresses.tip());
    if (h->text(u"addresss"_s).trimmed().isEmpty())
        h->setValue(u"addresss"_s, addresses.address[0]);
    // Only the first four characters are tested, so a month text of four blanks followed by a
    // separator still counts as blank and is filled.
    if (h->text(u"monthsec"_s).left(4).trimmed().isEmpty()) {
        // A closing day that is blank or not a whole number becomes 0 here. The month is reckoned
        // from the sale's own date, not from today's.
        const int debtday = documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, code, u"debtday"_s).toInt();
        h->setValue(u"monthsec"_s, runtime::getdebtm(debtday, h->date(u"tradedate"_s)));
    }
    // The defaults were set on the row, not in the boxes. Showing them now keeps the next
    // writeOwnBoxes from putting the old box texts back over them.
    showHeader();
    return true;
}

// The billed defaults come second, so where both set the same field theirs stand.
void upoi::startDocument(engine::ViewCursor &h)
{
    CounterWindow::startDocument(h);
    takeBilledDefaults(h);
}

// Registers a maker, not a window: each call of it builds a fresh upoi. The name must be the one
// the window is opened by.
void registerUpoiWindow()
{
    framework::registerWindow(u"upoi"_s, [] { return new upoi; });
}

} // namespace consignment
