// The counter count window: its data and its header boxes (the shared ones of the counter windows, the count's
// new discount, the sales number, the months, the dates of payment, the amounts and the tax kind, the customer's
// contact details).

#include "consignment/ctmgck.h"

#include "consignment/ctmgckrules.h"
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
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/activitylog.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/lookups.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

// Kept as one QString because the window description and customerLeft both find the header view by
// this alias. It has to name a view that load opens.
const QString kHeader = kCountHeader.toString();

// A free function, since the base class takes the description before any member of ctmgck exists.
CounterWindow::Kind countKind()
{
    CounterWindow::Kind k;
    k.header = kHeader;
    k.lines = kCountLines.toString();
    k.keyField = u"ctmgkno"_s;
    k.dateField = u"datadate"_s;
    k.numberKind = runtime::DocumentKind::CounterCount;
    k.findKind = documents::DocKind::CounterCount;
    // load empties the session variable of this same name, so the two spellings must stay equal.
    k.numberVariable = u"cCtmgkno"_s;
    k.print = u"pctmgck"_s;
    k.logged = true;
    // saveDocument compares its refusal with this text to decide whether the cursor goes to the
    // date box. The wording must therefore stay identical to the refusal countSaveRefusal gives
    // for an empty date.
    k.emptyDate = u"X盤點日期未輸入"_s;
    k.blankNumber = u"S 盤點單號無法為空白,故不可存檔"_s;
    k.saveOptions = counterCountSaveOptions;
    k.priceRulePosition = 375;
    k.defaultCurrency = true;
    // printsByColour tests this same position 383 and also needs 7/379 to be "1", so a changed
    // position has to be changed there too.
    k.colourPrintPosition = 383;
    k.colourPrint = u"pctmgckcor"_s;
    return k;
}

} // namespace

ctmgck::ctmgck() : CounterWindow(u"ctmgck"_s, u"客戶盤點管理系統"_s, countKind())
{

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    // Has to run before the button row is put together: m_colourBySize starts as null and
    // buildHeader does not set it.
    buildGrid();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(
        aidButton(u"recalbtn"_s, u"重新計算"_s, u"依新折數重新計算明細新單價"_s, [this] { spreadNewDiscount(); }));
    buttons->addWidget(aidButton(u"loadbtn"_s, u"帶入資料"_s, QString(), [this] { loadCounter(); }));
    buttons->addWidget(aidButton(u"ctmgckinbtn"_s, u"盤點機匯入"_s, QString(), [this] { importScannerFile(); }));
    buttons->addWidget(m_colourBySize);
    buttons->addStretch(1);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    buildToolbar(layout);
    resize(1000, 720);
}

// Makes the boxes first and places them afterwards, because the grid takes the pointers that the
// build calls leave in members. Moving a placement above its build call would hand the layout a
// null box. `r` is the current grid row, raised after each finished row of three columns.
void ctmgck::buildHeader(QGridLayout *grid)
{
    buildNumberBox(u"盤點單號"_s, u"seekctmgchk"_s, u"ctmgchk"_s);
    buildDateBox(u"盤點日期"_s);
    QHBoxLayout *customerRow = buildCustomerRow();
    m_customer->core()->afterValid = [this] { return customerLeft(); };
    // Makes a read-only box and records it with its field of ctm. showOwnBoxes fills whatever is
    // in that list, so a further contact field needs only another call here and a place in the
    // grid.
    auto detail = [this](const QString &field) {
        QLineEdit *box = documents::readOnlyBox(this, field);
        m_ctmDetails.append({box, field});
        return box;
    };
    QLineEdit *ctmname = detail(u"ctmname"_s);
    QLineEdit *attention = detail(u"attention"_s);
    QLineEdit *fax = detail(u"fax1"_s);
    QLineEdit *tel = detail(u"tel1"_s);
    m_discrate = new framework::getkey(u"新  折  數"_s, this);
    m_discrate->setObjectName(u"discrate"_s);
    m_discrate->text1()->setInputMask(QString());
    // The first character of setting 400 gives the decimals of the new discount: "2" gives 2,
    // while a blank or a non-digit gives 0 through toInt. With 0 the mask is "999", whole figures
    // of up to three digits. showOwnBoxes derives the decimals the same way, and the two must
    // agree or the shown figure would not suit the mask.
    const int discountDecimals = runtime::get2mark(400, 1).trimmed().left(1).toInt();
    framework::setNumericMask(m_discrate->text1(), discountDecimals == 0
                                                       ? QString(3, u'9')
                                                       : runtime::getimk(7, QString::number(discountDecimals)));
    // The header row gets the discount as soon as the box is left or Enter is pressed, without
    // waiting for writeOwnBoxes.
    connect(m_discrate->text1(), &QLineEdit::editingFinished, this,
            [this] { writeBox(u"discrate"_s, m_discrate->value()); });
    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);
    m_nwmonth = textBox(u"盤點月份"_s, u"nwmonth"_s, false);
    auto *recpno = textBox(u"發票號碼"_s, u"recpno"_s, false);
    auto *remark = textBox(u"備        註"_s, u"remark"_s, true);
    auto *totqty = figureBox(u"計算數量"_s, u"totqty"_s, m_qtyDecimals);
    // Not for typing: refreshTax sums the shortfalls of the kept lines into this field and would
    // overwrite an entry.
    totqty->text1()->setReadOnly(true);
    buildCodeLists();
    QWidget *currency = currencyRow();

    buildBilledBoxes(u"稅前總計"_s, u"營  業  稅"_s, u"應收金額"_s);

    int r = 0;
    grid->addWidget(m_number, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendarButton());
    grid->addLayout(dateRow, r, 1);
    grid->addWidget(labelled(u"銷貨單號"_s, m_billed.tradeno), r, 2);
    ++r;
    grid->addLayout(customerRow, r, 0);
    grid->addWidget(labelled(u"/"_s, ctmname), r, 1);
    grid->addWidget(monthsec, r, 2);
    ++r;
    grid->addWidget(labelled(u"聯  絡  人"_s, attention), r, 0);
    grid->addWidget(labelled(u"傳        真"_s, fax), r, 1);
    grid->addWidget(labelled(u"電        話"_s, tel), r, 2);
    ++r;
    auto *discountRow = new QHBoxLayout;
    discountRow->addWidget(m_discrate, 1);
    discountRow->addWidget(new QLabel(u"%"_s, this));
    grid->addLayout(discountRow, r, 0);
    grid->addWidget(m_nwmonth, r, 1);
    grid->addWidget(recpno, r, 2);
    ++r;
    grid->addWidget(labelled(u"業務代號"_s, m_salesno), r, 0);
    grid->addWidget(labelled(u"業務名稱"_s, m_salesname), r, 1);
    // The warehouse's name beside its code, as the placement and counter-return windows show it.
    grid->addLayout(codeAndName(u"庫　　別"_s, m_stno, m_stname), r, 2);
    ++r;
    grid->addWidget(m_billed.paydate, r, 0);
    grid->addWidget(m_billed.paymdate, r, 1);
    grid->addWidget(currency, r, 2);
    ++r;
    // Spans one row and two columns, which leaves the third column for the tax kind.
    grid->addWidget(remark, r, 0, 1, 2);
    grid->addWidget(labelled(u"稅        別"_s, m_taxmark), r, 2);
    ++r;
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(m_billed.tax, 1);
    taxRow->addWidget(m_billed.rate);
    taxRow->addWidget(m_billed.convert);
    grid->addWidget(m_billed.amount, r, 0);
    grid->addLayout(taxRow, r, 1);
    grid->addWidget(m_billed.tamount, r, 2);
    ++r;
    grid->addWidget(totqty, r, 0);
}

void ctmgck::load()
{
    const bool opened = loadData([](engine::DataSession &s) { counterCountViews(s); }, {{u"CGOODS"_s, u"cgoods"_s},
                                                                                        {u"CTM"_s, u"ctm"_s},
                                                                                        {u"GOODS"_s, u"goods"_s},
                                                                                        {u"SALES"_s, u"sales"_s},
                                                                                        {u"STOCK"_s, u"stock"_s},
                                                                                        {u"CURRENCY"_s, u"currency"_s},
                                                                                        {u"CABITEM"_s, u"cabitem"_s},
                                                                                        {u"OUTP"_s, u"outp"_s},
                                                                                        {u"OPITEM"_s, u"opitem"_s}});
    // After a failed opening the numbering and the year format keep their initial values, and the
    // session is not touched.
    if (!opened)
        return;
    // The sales numbering and the date format of the count month hold for the life of the window, as the count
    // numbering does.
    m_salesNumbering = runtime::numberStyle(runtime::DocumentKind::Sales);
    m_eraYears = runtime::getmark(31, 1) == u"0"_s;
    session()->setVariable(u"cCtmgkno"_s, QString());
}

// The billed boxes see an event first. Returning true ends its handling, so the base window gets
// only what they leave.
bool ctmgck::eventFilter(QObject *watched, QEvent *e)
{
    if (billedBoxEvent(watched, e))
        return true;
    return CounterWindow::eventFilter(watched, e);
}

void ctmgck::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    CounterWindow::showOwnBoxes(header, row);
    // A null pointer stands for "no row": the billed boxes are told so, and the discount, the
    // customer code and the contact boxes come out empty.
    engine::ViewCursor *h = row ? &header : nullptr;
    showBilledBoxes(h);
    const int d = runtime::get2mark(400, 1).trimmed().left(1).toInt();
    // Rounded to the decimals of the input mask: with one decimal, 85.26 is shown as 85.3.
    m_discrate->setValue(h ? h->number(u"discrate"_s).round(d).toString(d) : QString());
    const QString ctmno = h ? h->text(u"ctmno"_s) : QString();
    // The customer looked up once for the four boxes: the look-up leaves the session's ctm on the customer's row
    // (past its end when there is none), and the other boxes read their fields from it as a look-up would.
    const bool named = !ctmno.trimmed().isEmpty();
    const engine::Cursor *ctm = nullptr;
    for (const auto &[box, field] : m_ctmDetails) {
        QString text;
        // Only the first box goes through getname; `ctm` is then set, and the later ones read the
        // row it found. For an unknown customer the cursor is at its end, so they stay empty. A
        // blank code skips both branches and clears all four.
        if (named && !ctm) {
            text = runtime::getname(*session(), ctmno, u"ctm"_s, u"ctmno"_s, field).toString().trimmed();
            ctm = session()->cursor(u"ctm"_s);
        } else if (named && !ctm->eof())
            text = ctm->value(field).toString().trimmed();
        box->setText(text);
    }
}

// The counterpart of showOwnBoxes. The contact boxes are left out because their fields belong to
// the customer, not to the count.
void ctmgck::writeOwnBoxes()
{
    CounterWindow::writeOwnBoxes();
    writeBox(u"discrate"_s, m_discrate->value());
    writeBilledBoxes();
}

// Runs when the customer box is left. It returns true on every path, so an empty or unknown code
// never holds the user in the box.
bool ctmgck::customerLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString code = engine::big5::key(m_customer->value(), 10);
    // Written before the test for an empty code, so that clearing the box also clears the header's
    // customer, and showHeader then empties the contact boxes.
    writeBox(u"ctmno"_s, code);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (code.trimmed().isEmpty() || !h || h->eof()) {
        showHeader();
        return true;
    }
    engine::DataSession &s = *session();
    auto ctm = [&](const QString &field) {
        return int(rules::detail::number(runtime::getname(s, code, u"ctm"_s, u"ctmno"_s, field)).unitsAt(0));
    };
    const int debtday = ctm(u"debtday"_s);
    // A count without a valid date reckons its collection date from today.
    const QDate date = h->date(u"datadate"_s).isValid() ? h->date(u"datadate"_s) : runtime::env()._xtoday;
    // Every time the box is left: a collection date typed by hand is replaced again.
    h->setValue(u"paydate"_s, runtime::getprepay(debtday, date, ctm(u"payday"_s), ctm(u"paytype"_s)));
    // Unlike the collection date, the account month is filled only while its first four characters
    // are blank, so a month already there survives a change of customer.
    if (h->text(u"monthsec"_s).left(4).trimmed().isEmpty())
        h->setValue(u"monthsec"_s, runtime::getdebtm(debtday, h->date(u"datadate"_s)));
    // Brings the new dates and the customer's contact details into the boxes, since the values
    // above went only to the header row.
    showHeader();
    return true;
}

// The base's defaults come first, so that the date and month set here prevail over them.
void ctmgck::startDocument(engine::ViewCursor &h)
{
    CounterWindow::startDocument(h);
    const QDate today = runtime::env()._xtoday;
    h.setValue(u"datadate"_s, today);
    // Era years count from 1911: March 2025 gives 114 and so "11403", otherwise "2503". The month
    // is padded to two digits, which keeps January ("01") from being read as part of the year.
    const QString year = m_eraYears ? QString::number(today.year() - 1911) : QString::number(today.year()).right(2);
    h.setValue(u"nwmonth"_s, year + QString::number(today.month()).rightJustified(2, u'0'));
    takeBilledDefaults(h);
}

// Ties the window's name to a function that makes a new one at each call. The window is created
// without a parent, so whoever calls the function takes charge of it.
void registerCtmgckWindow()
{
    framework::registerWindow(u"ctmgck"_s, [] { return new ctmgck; });
}

} // namespace consignment
