/*
 * Builds and runs the standard sales window: entries go into the header cursor or the current line
 * cursor, and the totals are computed again from the cursors and shown. The constructor builds the
 * controls, load() opens the cursors, and Init() may then start a sale for a given customer. Line
 * handlers first put the line cursor on the row they are given, because later reads and writes go
 * to the current row. The screen totals, the check of a changed cell and the preparation of the
 * save share salePreparation(), so they use the same tax kind, rate and decimals. Numbering,
 * deletion and the save sequence belong to the base class, which this code supplies with rules and
 * callbacks.
 */
#include "sales/output.h"

#include "database/rules/openbalance.h"
#include "database/rules/paymentterms.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/docsearch.h"
#include "documents/documentlines.h"
#include "documents/headerboxes.h"
#include "documents/linelimits.h"
#include "documents/windowparts.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "sales/cashonthespot.h"
#include "sales/output1.h"
#include "sales/salelines.h"
#include "sales/salerules.h"
#include "sales/saleswindows.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace sales {

using documents::DocKind;
using documents::queryCustomer;

namespace {

// These are the aliases under which load() opens the views OUTP_V and OPITEM_V. viewCursor() looks
// the cursors up by the same text, so a handler using another spelling would not find its cursor.
const QString kHeader = u"outp_v"_s;
const QString kLines = u"opitem_v"_s;

using runtime::amountDecimals;
using runtime::priceDecimals;
using runtime::quantityDecimals;

// Rounds first and then prints with the same number of places: 12.347 with 2 places gives 12.35,
// and 12 gives 12.00.
QString decimalText(const Decimal &d, int decimals)
{
    return d.round(decimals).toString(decimals);
}

// A free function because its result is an argument of the base constructor, which runs before the
// members of output exist.
documents::DocumentWindow::Kind saleWindowKind()
{
    documents::DocumentWindow::Kind k;
    k.header = kHeader;
    k.lines = kLines;
    k.numberKind = runtime::DocumentKind::Sales;
    k.findKind = DocKind::Sales;
    k.logged = true;
    k.deleteStartBeforeRefusal = true;
    k.blankNumber = u"S 銷貨單號無法為空白,故不可存檔"_s;
    k.emptyDate = u"W銷貨日期未輸入"_s;
    return k;
}

} // namespace

// The order of building matters: buildGrid() shows or hides the cost total box, so buildHeader()
// must have created it by then, and the cash button must exist before the bottom bar takes it in.
output::output(const QString &formName) : DocumentWindow(formName, u"客戶銷貨資料管理系統"_s, saleWindowKind())
{
    setPfocus(5, u"form1.fgetkey1.text1"_s);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildGrid();
    layout->addWidget(m_grid, 1);

    m_cash = new QPushButton(u"收現金(&F)"_s, this);
    m_cash->setObjectName(u"cashbtn"_s);
    m_cash->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    m_cash->setToolTip(u"收現金"_s);
    // The navigation bar and the toolbar, then the cash button and the help panel.
    addBottomBar(layout, {m_cash});
    connect(m_cash, &QPushButton::clicked, this, [this] { takeCash(); });
    // The new state passed by the signal is ignored, since applyStateToControls() asks pcondflag()
    // itself.
    connect(this, &stdforms::pcondflagChanged, this, [this](int) { applyStateToControls(); });

    // Barcode reading, labels, calendar, focus buttons, the batch prices and the copy (outputextras.cpp).
    buildExtras(layout);
    resize(1000, 700);
}

void output::buildGrid()
{
    makeLineGrid();
    const int a = amountDecimals();
    // Computes a line's total from its cells whenever the grid asks, so neither the price total
    // nor the cost total is stored in the line or can go stale. The decimals are captured by value
    // because the grid calls this long after buildGrid() has returned.
    auto product = [a](const framework::CursorModel &m, int row, const QString &field) {
        const Decimal q = rules::detail::number(m.value(row, u"tradeqty"_s));
        const Decimal p = rules::detail::number(m.value(row, field));
        return decimalText(rules::lineAmount(q, p, a), a);
    };
    // The order must match the enum Column, whose values are used as indexes into this list and
    // into the grid. The columns with an empty field name have no field of their own and take
    // their text from a function.
    QList<framework::CursorModel::Column> columns{
        {u"line_no"_s, u"項次"_s, true, 50},
        {u"salcno"_s, u"訂單單號"_s, false, 0},
        {u"goodno"_s, u"貨品代號"_s, true, 140},
        {QString(), u"貨品名稱"_s, false, 200, false, documents::lineGoodsNameAndRemark},
        {QString(), u"單位"_s, false, 50, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"unit"_s); }},
        {u"tradeqty"_s, u"銷貨數量"_s, true, 90},
        {u"saleprice"_s, u"單     價"_s, true, 90},
        {QString(), u"總     價"_s, false, 100, false,
         [product](const framework::CursorModel &m, int row) { return product(m, row, u"saleprice"_s); }},
        {u"cost"_s, u"單位成本"_s, true, 90},
        {QString(), u"成本總計"_s, false, 100, false,
         [product](const framework::CursorModel &m, int row) { return product(m, row, u"cost"_s); }},
        {u"inote1"_s, u"註記1"_s, true, 120},
        {u"inote2"_s, u"註記2"_s, true, 120},
    };
    columns[ColName].toolTip = u"按右鍵輸入貨品備註"_s;
    columns[ColQty].toolTip = u"按右鍵可計算數量"_s;
    columns[ColPrice].toolTip = u"點左鍵兩下可選擇客戶歷史銷貨價格"_s;
    m_grid->setColumns(columns);
    // One digit per column in the same order, 1 where the list above has true and 0 where it has
    // false. A column added, moved or opened for entry needs both places changed.
    m_grid->setPbrowmark(u"101001101011"_s);
    framework::CursorModel *model = m_grid->model();
    model->setColumnInputMask(ColQty, runtime::getimk(13, QString::number(quantityDecimals())));
    model->setColumnInputMask(ColPrice, runtime::getimk(14, QString::number(priceDecimals())));
    model->setColumnInputMask(ColCost, runtime::getimk(14, QString::number(priceDecimals())));
    connect(model, &framework::CursorModel::cellEdited, this,
            [this](int row, int column) { lineCellEdited(row, column); });
    model->setCellCheck([this](int row, int column) { return lineRefusal(row, column); });
    connect(m_grid->grid1(), &framework::sgrid::afterRowColChange, this,
            [this](int row, int column) { cellEntered(row, column); });
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        // Both steps below write into the cursors, so they run only while the sale is being
        // entered.
        if (!framework::acceptsInput(pcondflag()))
            return;
        // A line added below the last takes its position as its number, as entering its number cell would.
        if (engine::ViewCursor *d = session()->viewCursor(kLines))
            documents::numberUnnumberedLines(*d);
        recomputeAmount();
    });

    // Costs appear only if the settings allow cost entry and, with login on, the user's mark is
    // not 0. With login off the mark is not looked at. The cost total box and both cost columns
    // follow this one flag.
    m_costsShown = !(runtime::loginOn() && runtime::env()._xcostmark.trimmed() == u"0"_s) && runtime::salesCostEntry();
    m_costamt->setVisible(m_costsShown);
    framework::sgrid *g = m_grid->grid1();
    // The column stays in the list though it is hidden, so the indexes of the columns after it
    // still agree with the enum.
    g->setColumnHidden(ColSalcno, true);
    g->setColumnHidden(ColCost, !m_costsShown);
    g->setColumnHidden(ColCostTotal, !m_costsShown);
    const bool notes = runtime::getNmark(u'8', 41, 1) == u"1"_s;
    g->setColumnHidden(ColNote1, !notes);
    g->setColumnHidden(ColNote2, !notes);

    // Enter is the panel's walk.
    setLineGridAids(
        ColGoodno, ColLineNo, ColPrice, [this](int row) { searchGoods(row); }, [this](int row) { recentPrice(row); });
    // Qt delivers a scroll area's context menu events to its viewport, so the filter has to sit
    // there and not on the grid itself.
    g->viewport()->installEventFilter(this);

    // The panel's own button: the bulk fill of lines from goods.
    m_lineButtons = new QHBoxLayout;
    auto *bulk = new framework::scmdbtn(u"整批代入"_s, m_grid);
    bulk->setObjectName(u"bulkfill"_s);
    bulk->setToolTip(u"整批代入資料做代入"_s);
    connect(bulk, &QPushButton::clicked, this, [this] { bulkFill(); });
    m_lineButtons->addWidget(bulk);
    if (auto *panel = qobject_cast<QBoxLayout *>(m_grid->layout()))
        panel->addLayout(m_lineButtons);
}

// Answers with the message to show, or an empty text to let the cell pass. The row is not used
// because the limits concern the sums over the whole sale.
QString output::lineRefusal(int, int column)
{
    // A quantity, price or cost that would leave a total or the warehouse's stock wider than its field.
    const QList<framework::CursorModel::Column> &columns = m_grid->model()->columns();
    // The cell is recognised by its field name and not by its index, so the test also holds for a
    // column list in another order. A column out of range or without a field counts as having
    // nothing to check.
    const QString field = column >= 0 && column < columns.size() ? columns.at(column).field : QString();
    if (field != u"tradeqty"_s && field != u"saleprice"_s && field != u"cost"_s)
        return QString();
    const std::optional<SaleFigures> f = figures();
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!f || !h)
        return QString();
    // The captions of the boxes go along with the figures, so a message can name the total as the
    // user sees it.
    const QString totals = documents::headerFigureRefusal(*h, {{u"amount"_s, m_amount->caption(), f->tax.amount},
                                                               {u"tax"_s, m_tax->caption(), f->tax.tax},
                                                               {u"tamount"_s, m_tamount->caption(), f->tax.tamount},
                                                               {u"costamt"_s, m_costamt->caption(), f->cost.totcost}});
    // A total that does not fit is reported first. Price and cost do not move stock, so only a
    // changed quantity goes on to the stock check.
    if (!totals.isEmpty() || field != u"tradeqty"_s)
        return totals;
    return documents::stockMoveRefusal(m_toolbar->views(), saleRules());
}

void output::lineCellEdited(int row, int column)
{
    // Only these four cells feed other values of the sale. The line number and the two notes are
    // complete once they are in the cursor.
    switch (column) {
    case ColGoodno:
        acceptGoods(row);
        break;
    case ColQty:
        quantityAccepted(row);
        break;
    case ColPrice:
        priceAccepted(row);
        break;
    case ColCost:
        costAccepted(row);
        break;
    default:
        break;
    }
}

void output::load()
{
    engine::DataSession *s = openDocumentSession(
        [](engine::DataSession &s) {
            s.useView(u"OUTP_V"_s, kHeader, engine::Buffering::Row);
            s.useView(u"OPITEM_V"_s, kLines, engine::Buffering::Table);
        },
        {{u"GOODS"_s, u"goods"_s, {}},
         {u"CTM"_s, u"ctm"_s, {}},
         {u"STOCK"_s, u"stock"_s, {}},
         {u"SITEM"_s, u"sitem"_s, {}},
         {u"DGOODS"_s, u"dgoods"_s, {}},
         {u"SIG"_s, u"sig"_s, {}},
         {u"CURRENCY"_s, u"currency"_s, {}},
         {u"GKIND"_s, u"gkind"_s, {}},
         {u"SALES"_s, u"sales"_s, {}},
         {u"CASHIN"_s, u"cashin"_s, {}},
         {u"CASHTRA"_s, u"cashtra"_s, {}},
         {u"PHRASE"_s, u"phrase"_s, {}}});
    if (!s)
        return;
    // Exists empty from the start, and customerLeft() later puts the accepted customer code into
    // it.
    s->setVariable(u"cCtmtemp"_s, QString());
    // Each box takes what its field holds: text up to the field's width, numbers in the field's mask.
    fitBoxes({{m_customer->text1(), u"ctmno"_s}, {m_tax->text1(), u"tax"_s}});
}

void output::formInit()
{
    // One of the two boxes is visible at a time. The phone box is hidden through its parent
    // widget, so whatever else stands in that parent disappears with it.
    DocumentWindow::formInit();
    // A site's start program may have asked for the open balance in place of the mobile phone.
    m_mobtel->parentWidget()->setVisible(!pshowunpay);
    m_unpay->setVisible(pshowunpay);
}

bool output::Init(const QVariantList &args)
{
    DocumentWindow::Init(args);
    // This must come before rightDenied(2) is asked below. With login on, the rights stay as the
    // base's Init() left them.
    if (args.size() >= 3 && !runtime::loginOn())
        setPuserright(u"1111111111"_s);
    const QString customer = args.size() >= 3 ? args.at(2).toString().trimmed() : QString();
    if (!customer.isEmpty() && !rightDenied(2)) {
        // Opened from the customer window: a new sale of that customer at once, the window modal.
        if (!isModalWindow())
            setWindowModality(Qt::ApplicationModal);
        // newDocument() comes first because customerLeft() needs a window that accepts input and a
        // header row to write to. Setting the box alone fills in nothing else, so the handler is
        // called as if the user had left the box, and the focus then moves on to the date.
        newDocument();
        m_customer->setValue(customer);
        customerLeft();
        m_date->text1()->setFocus();
    }
    return true;
}

bool output::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on a line cell opens that cell's dialog. The click belongs to the cell also when the dialog
    // was cancelled or the sale is only browsed, so the form's own menu does not follow it.
    if (watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        // The event's position is relative to the viewport, which is what indexAt() expects. A
        // click below the last line gives an invalid index and goes on to the base.
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        if (at.isValid() && hasLineAid(at.column())) {
            lineAid(at.row(), at.column());
            return true;
        }
    }
    // An empty sales date takes the working date when the user enters it (the base's filter).
    return DocumentWindow::eventFilter(watched, e);
}

// --- showing and writing the header ---------------------------------------------------------------------

Decimal output::headerNumber(const QString &field) const
{
    // Gives 0 without a session, a cursor or a current row, so a caller cannot tell a missing row
    // from a stored 0 and has to test the row itself before writing.
    engine::ViewCursor *h = session() ? session()->viewCursor(kHeader) : nullptr;
    return h && !h->eof() ? h->number(field) : Decimal();
}

QString output::numberText() const
{
    return m_number->value();
}

void output::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    // With `row` false no field is read: the boxes are emptied and the tick is removed.
    engine::ViewCursor *h = &header;
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    const int a = amountDecimals();
    m_customer->setValue(text(u"ctmno"_s));
    // The tax is shown without decimals whatever the setting for amounts is, while the three
    // totals below follow that setting.
    m_tax->setValue(row ? decimalText(h->number(u"tax"_s), 0) : QString());
    m_amount->setValue(row ? decimalText(h->number(u"amount"_s), a) : QString());
    m_tamount->setValue(row ? decimalText(h->number(u"tamount"_s), a) : QString());
    m_costamt->setValue(row ? decimalText(h->number(u"costamt"_s), a) : QString());
    m_stmark->setChecked(row && !h->number(u"stmark"_s).isZero());
    showCustomer(text(u"ctmno"_s));
}

void output::showCustomer(const QString &ctmno)
{
    // Name, contact, phones and identity number are read from the customer table each time, not
    // from the sale, so an old sale shows the customer's present data.
    const auto rows = rules::detail::selectRows(
        session()->database(), u"CTM"_s, {u"ctmname"_s, u"attention"_s, u"tel1"_s, u"tel2"_s, u"mobtel"_s, u"idno"_s},
        u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(ctmno, 10)}, nullptr);
    // A blank code counts as not found even if the table holds a row with a blank code.
    const bool found = rows && !rows->empty() && !ctmno.trimmed().isEmpty();
    // The boxes stand in the order of the fields selected above and are filled by position, so a
    // change to one list needs the same change in the other, and in the loop's count.
    QLineEdit *boxes[] = {m_ctmname, m_attention, m_tel1, m_tel2, m_mobtel, m_idno};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(found ? rules::detail::trimmed(rows->front().at(i)) : QString());
    showUnpay(ctmno);
}

void output::showUnpay(const QString &ctmno)
{
    // The balance is computed only where its box is shown, which spares the other windows the
    // query for each customer.
    if (pshowunpay)
        m_unpay->setValue(
            decimalText(rules::getunpay(session()->database(), engine::big5::key(ctmno, 10)), amountDecimals()));
}

void output::writeOwnBoxes()
{
    // The amount, the total and the cost total are not written from their boxes: recomputeAmount()
    // and recomputeCost() set those fields from the lines, and the boxes only show them.
    writeBox(u"ctmno"_s, m_customer->value());
    writeBox(u"stmark"_s, m_stmark->isChecked() ? u"1"_s : u"0"_s);
}

// This only switches the customer query off. Switching it on again is left to setEntryAids().
void output::applyStateToControls()
{
    // The cash button stays enabled in every state: outside browsing it says that it works only there.
    if (pcondflag() == framework::CondBrowsing)
        m_customerQuery->setEnabled(false);
}

void output::setEntryAids(bool on)
{
    m_customerQuery->setEnabled(on);
}

QWidget *output::partnerBox() const
{
    return m_customer->text1();
}

// --- the header's handlers --------------------------------------------------------------------------------

bool output::customerLeft()
{
    if (m_customer->core()->takeSearchMarker()) {
        // The search window has just handed the code back; its fill runs below as for a typed one.
    } else if (!framework::acceptsInput(pcondflag())) {
        // Outside entry, leaving the box writes nothing, and true lets the focus go.
        return true;
    }
    // An empty customer is accepted. The code and the customer's boxes are cleared, while values
    // an earlier customer brought into the header, such as the address, stay.
    const QString typed = m_customer->value();
    if (typed.trimmed().isEmpty()) {
        writeBox(u"ctmno"_s, QString());
        showCustomer(QString());
        return true;
    }
    // When no customer is accepted, the function returns before anything is written, so the header
    // keeps its former code and the focus stays in the box. The accepted code can differ from the
    // typed one, which is why the box, the header and the variable below all take the found code.
    const masters::QuickResult found = masters::offerQuickCreation(masters::QuickBox::DocumentCustomer, typed, this);
    if (!found.accepted())
        return false;
    const QString code = engine::big5::key(found.code, 10);
    m_customer->setValue(code);
    writeBox(u"ctmno"_s, code);
    session()->setVariable(u"cCtmtemp"_s, code);

    const auto rows = rules::detail::selectRows(session()->database(), u"CTM"_s,
                                                {u"salesno"_s, u"paytype"_s, u"payday"_s, u"paytrem"_s, u"debtday"_s,
                                                 u"addresss"_s, u"addresss2"_s, u"addresss3"_s},
                                                u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {code}, nullptr);
    if (!rows || rows->empty())
        return true;
    const QVariantList &c = rows->front();
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return true;
    // The index is the position in the select list above: n(1) is paytype, n(2) payday and n(4)
    // debtday. Reordering that list means changing these indexes too.
    const auto n = [&](int i) { return int(rules::detail::number(c.at(i)).unitsAt(0)); };
    // The salesperson, the address and monthsec are filled only when blank, so what was entered
    // before survives a change of customer. The payment text is replaced each time, as it is put
    // together from this customer's terms.
    if (h->text(u"salesno"_s).trimmed().isEmpty())
        h->setValue(u"salesno"_s, rules::detail::trimmed(c.at(0)));
    h->setValue(u"payment"_s, rules::customerPaymentText(n(1), n(2), rules::detail::trimmed(c.at(3)), n(4)));
    m_address->setToolTip(documents::customerAddresses(session()->database(), code).tip());
    if (h->text(u"addresss"_s).trimmed().isEmpty())
        h->setValue(u"addresss"_s, rules::detail::trimmed(c.at(5)));
    if (h->text(u"monthsec"_s).trimmed().isEmpty()) {
        // Counted from the date of the sale, or from the working date while the sale has no valid
        // date.
        const QDate date = h->date(u"tradedate"_s);
        h->setValue(u"monthsec"_s, runtime::getdebtm(n(4), date.isValid() ? date : runtime::env()._xtoday));
    }
    // The defaults went into the cursor only. Showing the header brings them into the boxes and
    // also looks up the customer's name and phones.
    showHeader();
    return true;
}

bool output::dateLeft()
{
    // The date is written even when empty, and the check follows afterwards.
    writeBox(u"tradedate"_s, m_date->value());
    // The date matters to the number only for a new sale numbered by date. A sale being changed,
    // or one numbered in another style, may leave the box with any content.
    if (pcondflag() != framework::CondAdding || !documents::numbersByDate(m_numbering.style))
        return true;
    if (!runtime::ctod(m_date->value()).isValid()) {
        runtime::msgbox(u"W銷貨日期未輸入"_s);
        return false;
    }
    // The number depends on the date in this style, so a changed date needs a new preview.
    previewNumber();
    return true;
}

void output::addressLeft()
{
    const QString text = m_address->value();
    if (!framework::acceptsInput(pcondflag()))
        return;
    // An unchanged text means there was no shortcut to replace, and nothing is left to do here.
    const QString address = documents::addressShortcut(session()->database(), m_customer->value(), text, 50);
    if (address == text)
        return;
    // The field is written with what the box gives back, not with the local text, so the two agree
    // even if the box alters what it is given.
    m_address->setValue(address);
    writeBox(u"addresss"_s, m_address->value());
}

void output::currencyLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The code is the part before the first blank: an entry "USD dollar" gives "USD".
    const QString code = m_curtype->value().section(u' ', 0, 0);
    writeBox(u"curtype"_s, code);
    // A rate other than 0 counts as already chosen and is kept. The currency table is read only
    // for a rate of 0.
    if (!headerNumber(u"exrate"_s).isZero())
        return;
    const auto rows =
        rules::detail::selectRows(session()->database(), u"CURRENCY"_s, {u"exrate"_s},
                                  u"WHERE curtype = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(code, 3)}, nullptr);
    if (!rows || rows->empty())
        return;
    if (engine::ViewCursor *h = session()->viewCursor(kHeader); h && !h->eof())
        h->setValue(u"exrate"_s, rows->front().at(0));
    showHeader();
}

// Works from the amount already in the header without adding up the lines, which is enough when
// only the tax kind or the rate has changed. After a change to the lines recomputeAmount() is
// needed instead, since this leaves the amount untouched.
void output::applyHeaderTax()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    rules::TaxInput in;
    in.taxmark = int(h->number(u"taxmark"_s).unitsAt(0));
    in.rate = rules::effectiveTaxRate(h->number(u"taxrate"_s));
    in.amountDecimals = amountDecimals();
    // The tax in the header is passed on only where the settings let the user type it. Otherwise
    // it is left unset and the rule works from the kind and the rate.
    if (runtime::taxMayBeTyped())
        in.typedTax = h->number(u"tax"_s);
    const Decimal amount = h->number(u"amount"_s);
    // The rule on the amount alone: one line of quantity 1 at the amount.
    const rules::TaxResult r = rules::computeTax(in, {{Decimal::fromInt(1), amount}});
    h->setValue(u"tax"_s, QVariant::fromValue(r.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(amount + r.tax));
    showHeader();
}

// --- the lines ---------------------------------------------------------------------------------------------

bool output::acceptGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const QString typed = d->text(u"goodno"_s);
    // A blank code is no error: the line stays as it is and no defaults are fetched.
    if (typed.trimmed().isEmpty())
        return true;
    const masters::QuickResult found = masters::offerQuickCreation(masters::QuickBox::DocumentGoods, typed, this);
    // The row is set again because the quick creation may have opened a window in between, and the
    // writes below go to the line the cursor stands on.
    d->goPosition(row);
    if (!found.accepted()) {
        // The refused code is blanked in the cursor first and the grid is reloaded from it. The
        // current row and cell are set after the reload, so that it cannot undo them.
        d->setValue(u"goodno"_s, QString());
        m_grid->model()->reload();
        m_grid->model()->setCurrentRow(row);
        m_grid->grid1()->keepCell(row, ColGoodno);
        return false;
    }
    const QString code = engine::big5::key(found.code, 20);
    d->setValue(u"goodno"_s, code);
    engine::Database &db = session()->database();
    // Only a price of 0 is replaced, so a line already priced keeps its price when its goods code
    // changes.
    if (d->number(u"saleprice"_s).isZero())
        d->setValue(u"saleprice"_s,
                    QVariant::fromValue(defaultSalePrice(db, runtime::getmark(271, 1), code, h->text(u"ctmno"_s))));
    // False asks for the reference price at the customer's dealer level. It also sets the cost, so
    // recomputeCost() has to come after it.
    takeLineDefaults(row, false);
    m_grid->model()->reload();
    recomputeAmount();
    recomputeCost();
    return true;
}

bool output::searchGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    // A chosen code takes the same path as a typed one. When nothing was chosen, acceptGoods() is
    // not called and the line stays as it was.
    return documents::chooseLineGoods(*d, row, this) && acceptGoods(row);
}

void output::takeLineDefaults(int row, bool listOnly)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !d->goPosition(row) || d->text(u"goodno"_s).trimmed().isEmpty())
        return;
    engine::Database &db = session()->database();
    const std::optional<GoodsFacts> goods = goodsFacts(db, d->text(u"goodno"_s));
    // The cost is replaced whenever lineCost() gives one, also over a cost typed earlier. It
    // receives the lookup's result even when the goods were not found, and if it gives nothing the
    // line keeps its cost.
    if (const std::optional<Decimal> cost = lineCost(goods, h->number(u"exrate"_s), priceDecimals()))
        d->setValue(u"cost"_s, QVariant::fromValue(*cost));
    // With listOnly the dealer level is not looked up and 0 is passed in its place.
    if (d->number(u"saleprice2"_s).isZero())
        d->setValue(u"saleprice2"_s, QVariant::fromValue(referencePrice(
                                         goods, listOnly ? 0 : dealerLevel(db, h->text(u"ctmno"_s)), listOnly)));
    if (!goods)
        return;
    // Each unit is filled on its own, so a line with its unit typed but punit1 blank still gets
    // punit1.
    for (const auto &[field, value] : QList<QPair<QString, QString>>{
             {u"punit1"_s, goods->punit1}, {u"punit2"_s, goods->punit2}, {u"unit"_s, goods->unit}})
        if (d->text(field).trimmed().isEmpty())
            d->setValue(field, value);
    // When this setting is 1, pquan1 and pquan2 are left as they are in the line, even at 0.
    if (runtime::getNmark(u'3', 1, 1) != u"1"_s) {
        if (d->number(u"pquan1"_s).isZero())
            d->setValue(u"pquan1"_s, QVariant::fromValue(goods->pquan1));
        if (d->number(u"pquan2"_s).isZero())
            d->setValue(u"pquan2"_s, QVariant::fromValue(goods->pquan2));
    }
}

void output::cellEntered(int row, int column)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    // Entering the quantity cell can replace the line's cost, so the cost total is computed again
    // at once, before any quantity is typed.
    if (column == ColQty) {
        takeLineDefaults(row, true);
        recomputeCost();
    } else if (column == ColLineNo && d->number(u"line_no"_s).isZero()) {
        // Rows count from 0 and line numbers from 1, so the third row, row 2, gets number 3. A
        // number already there is kept.
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
        m_grid->model()->reload();
    }
}

void output::quantityAccepted(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    // This only warns; the quantity is kept. With a stock of 10 and a safety stock of 4, selling 7
    // leaves 3 and warns, while selling 6 leaves exactly 4 and does not. Goods not found count as
    // 0 for both figures, so a quantity of 1 warns. The test is for new sales, because a stored
    // one has already moved the stock.
    if (pcondflag() == framework::CondAdding && runtime::getmark(372, 1) != u"1"_s) {
        const std::optional<GoodsFacts> g = goodsFacts(session()->database(), d->text(u"goodno"_s));
        const Decimal stock = g ? g->quantity : Decimal();
        const Decimal safe = g ? g->safeqty : Decimal();
        if (Decimal::compare(stock - d->number(u"tradeqty"_s), safe) < 0)
            runtime::msgbox(u"S注意!銷貨後,庫存量將小於安全庫存"_s);
    }
    recomputeAmount();
    recomputeCost();
}

void output::priceAccepted(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    // A warning only, which the setting can switch off. A price equal to the cost passes without
    // it. The price has no part in the cost total, so only the amounts are computed again.
    if (runtime::getmark(373, 1) != u"1"_s && Decimal::compare(d->number(u"saleprice"_s), d->number(u"cost"_s)) < 0)
        runtime::msgbox(u"S 銷貨價低於標準成本"_s);
    recomputeAmount();
}

void output::costAccepted(int)
{
    // The cost total is a sum over the lines, so the row that changed does not matter.
    recomputeCost();
}

std::optional<SaleFigures> output::figures() const
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof())
        return std::nullopt;
    // The figures are computed afresh from all the lines each time and not adjusted by a
    // difference, so removed or reordered lines need no special treatment. Nothing is written to
    // the header here; the callers do that, or only check the result.
    return saleFigures(*d, salePreparation());
}

void output::recomputeAmount()
{
    const std::optional<SaleFigures> f = figures();
    if (!f)
        return;
    // What the save will store: the lines it keeps, the header tax rule with the tax box as it stands.
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    // The three fields are written together from one result, so the header never shows a total
    // that belongs to another amount or tax.
    h->setValue(u"amount"_s, QVariant::fromValue(f->tax.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(f->tax.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(f->tax.tamount));
    showHeader();
}

void output::recomputeCost()
{
    const std::optional<SaleFigures> f = figures();
    if (!f)
        return;
    session()->viewCursor(kHeader)->setValue(u"costamt"_s, QVariant::fromValue(f->cost.totcost));
    // Only this box is refreshed, not the whole header. The value is read back from the cursor, so
    // the box shows what the field holds.
    m_costamt->setValue(decimalText(headerNumber(u"costamt"_s), amountDecimals()));
}

// --- the toolbar ---------------------------------------------------------------------------------------------

void output::startDocument(engine::ViewCursor &h)
{
    h.setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::defaultTaxMark())));
    h.setValue(u"taxrate"_s, QVariant::fromValue(rules::defaultTaxRate()));
    // The local currency comes from the settings, with NTD when that entry is blank.
    const QString local = runtime::getmark(335, 3).trimmed();
    h.setValue(u"curtype"_s, local.isEmpty() ? u"NTD"_s : local);
    h.setValue(u"exrate"_s, QVariant::fromValue(Decimal::fromInt(1)));
    // Under date numbering the number needs a date at once. In the other styles the date is left
    // for the user to enter.
    if (documents::numbersByDate(m_numbering.style))
        h.setValue(u"tradedate"_s, runtime::env()._xtoday);
}

void output::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    // The log note is the first character of the number's head, a # and the numbering style: head
    // "AB" with style 2 gives "A#2". A style of 5 or more is logged as 1, which keeps the index
    // inside the five digits.
    const QString note = m_numbering.head.left(1) + u"#"_s +
                         QString(u"01234"_s.at(int(m_numbering.style) < 5 ? int(m_numbering.style) : 1));
    // The note is captured by value, so the log rows carry the numbering as it stood when the save
    // was set up.
    w.log = [this, note](const QString &mark) { log(u"savebtn"_s, mark, note); };
    w.options.isNew = pcondflag() == framework::CondAdding;
    w.options.checkStock = checksShortStock();
    w.prepare = [this] { return prepareLinesForSave(); };
    // The views are copied into the callback because it runs after this function has returned.
    w.setNumber = [views](const QString &number) { documents::setDocumentNumber(views, u"tradeno"_s, number); };
    // A refused line leaves the focus where it is.
    w.focus = [focus = w.focus](documents::SaveFocus f) {
        // The base's own focus callback was copied into the capture before being replaced, so this
        // call reaches the base's version and not itself.
        if (f != documents::SaveFocus::Lines)
            focus(f);
    };
}

bool output::prepareLinesForSave()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    // Without a header row there is nothing to prepare, and false stops the save.
    if (!h || h->eof())
        return false;
    // prepareSale() gets the same settings as figures(), so the save follows the rules behind the
    // totals on screen. Fields it refuses are handed to preparedFieldsFit(), whose answer decides
    // whether the save goes on.
    return documents::preparedFieldsFit(*this, prepareSale(*session(), kHeader, kLines, salePreparation()).refused);
}

SalePreparation output::salePreparation() const
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    SalePreparation how;
    // Without a header row the defaults of the structure are returned, so a caller has to check
    // the row itself, as figures() and prepareLinesForSave() do.
    if (!h || h->eof())
        return how;
    how.taxmark = int(h->number(u"taxmark"_s).unitsAt(0));
    // One rate on screen and at the save: a stored rate of 0 counts as 5 in both.
    how.rate = rules::effectiveTaxRate(h->number(u"taxrate"_s));
    how.amountDecimals = amountDecimals();
    // The typed tax is left unset where typing is not allowed, so that a tax stored earlier in the
    // header does not take the place of the computed one.
    if (runtime::taxMayBeTyped())
        how.typedTax = h->number(u"tax"_s);
    return how;
}

bool output::checksShortStock() const
{
    return runtime::refusesShortStock();
}

QString output::deleteRefusal(const QString &number) const
{
    return saleRules().deleteRefusal(session()->database(), number);
}

documents::DocumentKindRules output::kindRules(const framework::DocumentViews &) const
{
    return saleRules();
}

void output::printDocument()
{
    // Set before the dialog opens, so the number is already in the session when the print window
    // starts.
    session()->setVariable(u"lcTradeno"_s, numberText());
    framework::callDialog(u"poutput"_s, {pmenucol().toInt(), pmenurow().toInt(), numberText()}, this);
}

void output::takeCash()
{
    // Refused with its message outside browsing (the sale being entered is not stored yet).
    const QString number = numberText();
    // The number was read before the call, so the window returns to the same sale afterwards and
    // shows it as stored.
    if (cashOnTheSpot(*this))
        goTo(number);
}

void registerOutputWindows()
{
    // Windows are opened by this name, and each call of the function creates a new one. The
    // five-line window is registered along with it, so one call makes both available.
    framework::registerWindow(u"output"_s, [] { return new output; });
    registerFiveLineOutputWindow();
}

} // namespace sales
