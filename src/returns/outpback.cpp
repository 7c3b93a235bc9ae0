// The sales return window: its header boxes and the Enter walk through them, its grid's columns, what its
// customer, date, currency and new returns take, its save and delete through the kit with the return's rules.

#include "returns/outpback.h"

#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/docsearch.h"
#include "documents/documentlines.h"
#include "documents/headerboxes.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "returns/outpbackrules.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace returns {

namespace {

// Builds the sales return window on the shared DocumentWindow: the constructor makes the header
// boxes first and then the line grid, and load() opens the session with the views and tables they
// read. Handlers write what the clerk enters into the header cursor and then call showHeader(), so
// the boxes repeat what the cursor holds. enteredHeader() and enteredLines() can give null, and
// each handler that asks for them tests this before touching a row. Saving goes through the hooks
// set in fillSave(), which prepare the return and put its number into the views. The return's own
// rules are called from here, while this code ties them to boxes, buttons and messages.
QString decimalText(const Decimal &d, int decimals)
{
    return d.round(decimals).toString(decimals);
}

// Gathers what sets a sales return apart from other documents for the base constructor. It is a
// free function because it runs while the base is being constructed, before any member of this
// window exists.
documents::DocumentWindow::Kind returnWindowKind()
{
    documents::DocumentWindow::Kind k;
    k.header = kReturnHeader.toString();
    k.lines = kReturnLines.toString();
    k.numberKind = runtime::DocumentKind::SalesReturn;
    k.findKind = documents::DocKind::SalesReturn;
    k.print = u"poutpback"_s;
    k.helpTopic = u"CH34"_s;
    k.logged = true;
    k.blankNumber = u"S 銷退單號無法為空白,故不可存檔"_s;
    // An empty date under date numbering meets the numbering's own refusal at the save: no number is drawn.
    k.saveOptions = salesReturnSaveOptions;
    return k;
}

} // namespace

// The order matters: buildHeader() and buildGrid() make the buttons that setEntryAids(false) then
// disables, so that call has to come after both. The grid is the only item added here with a
// stretch factor, which gives it the spare height.
outpback::outpback() : DocumentWindow(u"outpback"_s, u"客戶銷貨退貨資料管理系統"_s, returnWindowKind())
{
    setPfocus(5, u"form1.fgetkey1.text1"_s);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildGrid();
    layout->addWidget(m_grid, 1);
    addBottomBar(layout);
    setEntryAids(false);
    resize(1000, 700);
}

void outpback::buildHeader(QGridLayout *grid)
{
    m_number = documents::documentNumberBox(this, u"退貨單號"_s, u"seekoutpback"_s, u"outback"_s, u"tradeno"_s,
                                            [this](const QString &number) { writeBox(u"tradeno"_s, number); });
    m_date = documents::documentDateBox(
        this, u"退貨日期"_s, u"tradedate"_s, [this] { return dateLeft(); }, this);

    m_customer = new framework::fgetkey(this);
    m_customer->setObjectName(u"fgetkey2"_s);
    m_customer->setCaption(u"客戶代號"_s);
    m_customer->setPshowrow(4);
    m_customer->text1()->setMaxLength(10);
    m_customer->core()->replaceValid = [this] { return customerLeft(); };
    // Mouse aids beside the boxes: the clerk's Enter and Tab walk the header past them.
    m_customerQuery = aidButton(u"ctmquery"_s, u"..."_s, u"按右鍵可查詢客戶資料"_s, [this] {
        // A click on the query button reaches this code in whatever state the window is, so the
        // state is tested before a customer can be changed.
        if (!framework::acceptsInput(pcondflag()))
            return;
        const QString code = documents::queryCustomer(this);
        // A query closed without a choice gives a blank code, and the customer already in the box
        // then stays.
        if (!code.trimmed().isEmpty()) {
            m_customer->setValue(code.trimmed());
            // Called directly so that the picked code is written and its customer's data taken at
            // once, without waiting for the clerk to leave the box.
            customerLeft();
        }
        m_customer->text1()->setFocus();
    });
    m_ctmname = documents::readOnlyBox(this, u"ctmname"_s);

    // The sale taken back: a number must be in OUTP, a blank one is no sale.
    m_sale = new framework::fgetkey(this);
    m_sale->setObjectName(u"otradeno"_s);
    m_sale->setCaption(u"出貨單號"_s);
    m_sale->setPshowform(u"seekoutp"_s);
    m_sale->setPshowselect(u"outp"_s);
    m_sale->setPshoworder(u"outpn"_s);
    m_sale->setPshowkey(u"tradeno"_s);
    m_sale->setPshowrow(4);
    m_sale->text1()->setMaxLength(10);
    // Unlike the customer's replaceValid, this runs after the box's own check and only stores the
    // number as a key of width 10. It copies no lines; that happens through the button beside the
    // box.
    m_sale->core()->afterValid = [this] {
        writeBox(u"otradeno"_s, engine::big5::key(m_sale->value(), 10));
        return true;
    };
    m_copySale = aidButton(u"copyoutp"_s, u"代入銷貨單"_s, u"代入銷貨單資料"_s, [this] { copySaleLines(); });

    auto *recpno = textBox(u"發票號碼"_s, u"recpno"_s, false);
    m_address = textBox(u"取貨地址"_s, u"addresss"_s, true);
    auto *remark = textBox(u"備        註"_s, u"remark"_s, true);
    auto *sendtype = textBox(u"送貨方式"_s, u"sendtype"_s, true);
    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);
    auto *stno = codeList(u"stno"_s, u"STOCK"_s, u"stno"_s, u"stname"_s);
    m_salesno = codeList(u"salesno"_s, u"SALES"_s, u"salesno"_s, u"salesname"_s);
    m_salesname = documents::readOnlyBox(this, u"salesname"_s);
    // The list's value may carry the name after the code, so only the part before the first blank
    // is looked up: "A01 Sales" searches for "A01".
    connect(m_salesno, &framework::combo::valueChanged, this, [this](const QString &v) {
        m_salesname->setText(documents::masterText(session()->database(), u"SALES"_s, u"salesno"_s, 10,
                                                   v.section(u' ', 0, 0), u"salesname"_s));
    });
    m_curtype = codeList(u"curtype"_s, u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    // The signal comes on Enter and when the focus leaves, so currencyLeft() can run again for an
    // unchanged currency.
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });
    m_exrate = textBox(u"匯率NT$"_s, u"exrate"_s, false, 4);
    // An empty string removes the input mask, so the rate can be typed without fixed digit
    // positions.
    m_exrate->text1()->setInputMask(QString());

    taxKindBox();
    m_paymark = new framework::opkey(this);
    m_paymark->setObjectName(u"paymark"_s);
    m_paymark->setButtons({u"未沖"_s, u"已沖"_s});
    connect(m_paymark, &framework::opkey::valueChanged, this, [this](int v) {
        // Showing a record sets this box from code as well. Without the m_showing test such a
        // value would be written back as though the clerk had chosen it.
        if (!m_showing && framework::acceptsInput(pcondflag()))
            writeBox(u"paymark"_s, QString::number(v));
    });
    m_tax = new framework::getkey(u"加  值  稅"_s, this);
    m_tax->setObjectName(u"tax"_s);
    // When the settings do not allow a typed tax the box is disabled, and a matching test below
    // hides the button that takes included tax out of the prices.
    m_tax->text1()->setEnabled(runtime::taxMayBeTyped());
    m_tax->text1()->installEventFilter(this);
    connect(m_tax->text1(), &QLineEdit::editingFinished, this, [this] {
        engine::ViewCursor *h = enteredHeader();
        if (!h)
            return;
        // Thousands commas are removed before parsing and the tax is kept in whole units:
        // "1,234.6" becomes 1235. Empty or unreadable text counts as 0.
        const Decimal tax = Decimal::parse(QString(m_tax->value()).remove(u',').trimmed()).value_or(Decimal()).round(0);
        h->setValue(u"tax"_s, QVariant::fromValue(tax));
        // The total has to follow the typed tax at once: an amount of 10000 with a tax of 500
        // gives 10500. The amount itself is left alone, as the lines have not changed.
        h->setValue(u"tamount"_s, QVariant::fromValue(h->number(u"amount"_s) + tax));
        showHeader();
    });
    auto *taxRate = aidButton(u"taxratebtn"_s, u"..."_s, u"將單價含稅轉未稅"_s, [this] { editDocumentTaxRate(); });
    taxRate->setVisible(rules::taxRatesPerDocument());
    auto *convert =
        aidButton(u"convertbtn"_s, u"..."_s, u"將單價含稅轉未稅"_s, [this] { removeIncludedTaxFromPrices(); });
    convert->setVisible(runtime::taxMayBeTyped());
    m_amount = new framework::getkey(u"金額小計"_s, this);
    m_amount->setObjectName(u"amount"_s);
    m_tamount = new framework::getkey(u"退貨總計"_s, this);
    m_tamount->setObjectName(u"tamount"_s);
    // Both figures are results, so they can be selected and copied but not typed over.
    for (framework::getkey *b : {m_amount, m_tamount})
        b->text1()->setReadOnly(true);

    // Enter and Tab walk the header in the order of the return form, not the order the boxes were made in.
    const QList<QWidget *> walk{m_number->text1(),  m_date->text1(),   recpno->text1(), m_customer->text1(),
                                m_address->text1(), remark->text1(),   m_sale->text1(), stno,
                                sendtype->text1(),  monthsec->text1(), m_salesno,       m_curtype,
                                m_exrate->text1()};
    // Each call places one box directly after the one before it, so the pairs must be linked from
    // front to back. The thirteen boxes need twelve links, which is why the loop starts at 1.
    for (qsizetype i = 1; i < walk.size(); ++i)
        setTabOrder(walk.at(i - 1), walk.at(i));

    // Puts several widgets side by side in one grid cell, in the order they are passed.
    auto row = [grid](int r, int c, auto... parts) {
        auto *l = new QHBoxLayout;
        (l->addWidget(parts), ...);
        grid->addLayout(l, r, c);
    };
    int r = 0;
    grid->addWidget(m_number, r, 0);
    grid->addWidget(m_date, r, 1);
    grid->addWidget(recpno, r, 2);
    ++r;
    row(r, 0, m_customer, m_customerQuery);
    grid->addWidget(labelled(u"客戶名稱"_s, m_ctmname), r, 1);
    row(r, 2, m_sale, m_copySale);
    ++r;
    grid->addWidget(m_address, r, 0, 1, 2);
    grid->addWidget(remark, r, 2);
    ++r;
    grid->addWidget(labelled(u"出貨庫別"_s, stno), r, 0);
    grid->addWidget(sendtype, r, 1);
    grid->addWidget(monthsec, r, 2);
    ++r;
    row(r, 0, labelled(u"業務人員"_s, m_salesno), labelled(u"業務名稱"_s, m_salesname));
    grid->addWidget(labelled(u"沖帳狀況"_s, m_paymark), r, 1);
    auto *currencyRow = new QWidget(this);
    auto *cl = new QHBoxLayout(currencyRow);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(labelled(u"幣        別"_s, m_curtype));
    cl->addWidget(m_exrate);
    // The whole row is hidden, caption included, when foreign currencies are not used. The boxes
    // still exist, so code that reads or fills them needs no extra test.
    currencyRow->setVisible(rules::foreignCurrenciesUsed());
    grid->addWidget(currencyRow, r, 2);
    ++r;
    row(r, 0, m_taxmark, taxRate);
    row(r, 1, m_amount, m_tax, convert);
    grid->addWidget(m_tamount, r, 2);
}

void outpback::buildGrid()
{
    makeLineGrid();
    // Copied by value into the amount column's function below, which runs long after this method
    // has returned.
    const int a = runtime::amountDecimals();
    // Columns with an empty field name are not bound to a line field: their text comes from the
    // attached function each time the model asks for it.
    QList<framework::CursorModel::Column> columns{
        {u"line_no"_s, u"項次"_s, true, 50},
        {u"goodno"_s, u"貨 品 代 號"_s, true, 140},
        {QString(), u"貨    品   名   稱"_s, false, 220, false,
         [](const framework::CursorModel &m, int row) {
             // The goods name is followed by two blanks and the line's remark; a remark of blanks
             // only adds nothing.
             const QString rem = m.value(row, u"rem"_s).toString().trimmed();
             return documents::lineGoodsText(m, row, u"goodname"_s) + (rem.isEmpty() ? QString() : u"  "_s + rem);
         }},
        {QString(), u"單位"_s, false, 50, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"unit"_s); }},
        {u"tradeqty"_s, u"退貨數量 "_s, true, 90},
        {u"saleprice"_s, u"單    價"_s, true, 90},
        {QString(), u"總       價"_s, false, 100, false,
         [a](const framework::CursorModel &m, int row) {
             // Worked out from the quantity and price of the row on display, so there is no stored
             // line total to keep in step with them.
             return decimalText(rules::lineAmount(rules::detail::number(m.value(row, u"tradeqty"_s)),
                                                  rules::detail::number(m.value(row, u"saleprice"_s)), a),
                                a);
         }},
        {u"cost"_s, u"單位成本"_s, true, 90},
    };
    // The Col constants are positions in the list above. Moving or inserting a column means
    // changing them too, because the masks, the edit handler and the right-click dialogs use the
    // same positions.
    columns[ColName].toolTip = u"按右鍵輸入貨品備註"_s;
    columns[ColQty].toolTip = u"按滑鼠右鍵可計算數量"_s;
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"11001101"_s);
    framework::CursorModel *model = m_grid->model();
    model->setColumnInputMask(ColQty, runtime::getimk(13, QString::number(runtime::quantityDecimals())));
    model->setColumnInputMask(ColPrice, runtime::getimk(14, QString::number(runtime::priceDecimals())));
    model->setColumnInputMask(ColCost, runtime::getimk(14, QString::number(runtime::priceDecimals())));
    // A new goods code goes through acceptGoods(), while a quantity or price only needs new
    // totals. A changed cost leads to neither, since it has no part in the line's amount.
    connect(model, &framework::CursorModel::cellEdited, this, [this](int row, int column) {
        if (column == ColGoodno)
            acceptGoods(row);
        else if (column == ColQty || column == ColPrice)
            recomputeAmount();
    });
    connect(m_grid->grid1(), &framework::sgrid::afterRowColChange, this,
            [this](int row, int column) { cellEntered(row, column); });
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        engine::ViewCursor *d = enteredLines();
        if (!d)
            return;
        // With no line left there is nothing to number, but the totals below are still recomputed,
        // so removing the final line is reflected in the header.
        if (d->last())
            numberNewLine(d->position());
        recomputeAmount();
    });

    // Costs show only to a user who may see them, and only when the settings show them in returns.
    m_costsShown = runtime::costsVisible() && runtime::getmark(272, 1) != u"0"_s;
    framework::sgrid *g = m_grid->grid1();
    // The column is hidden rather than left out, so the column positions are the same for every
    // user.
    g->setColumnHidden(ColCost, !m_costsShown);

    setLineGridAids(
        ColGoodno, ColLineNo, ColPrice, [this](int row) { searchGoods(row); }, [this](int row) { recentPrice(row); });
    // In a Qt scroll area the mouse and context-menu events arrive at the viewport, not at the
    // grid widget, so the filter sits there and eventFilter() compares with the same object.
    g->viewport()->installEventFilter(this);

    m_bulkFill = new QPushButton(u"整批代入"_s, m_grid);
    m_bulkFill->setObjectName(u"bulkfill"_s);
    m_bulkFill->setToolTip(u"整批代入資料做代入"_s);
    // A click must not take the focus, so the cell or box the clerk was in keeps it.
    m_bulkFill->setFocusPolicy(Qt::NoFocus);
    connect(m_bulkFill, &QPushButton::clicked, this, [this] { bulkFill(); });
    // The button joins the grid's own layout only if that is a box layout; otherwise the cast
    // gives null and the button stays a plain child of the grid.
    if (auto *panel = qobject_cast<QBoxLayout *>(m_grid->layout()))
        panel->addWidget(m_bulkFill);
}

void outpback::load()
{
    // The views of the return are opened together with the master and document tables under their
    // aliases. A null session ends the loading here, before fitBoxes() would need the fields'
    // widths.
    engine::DataSession *s =
        openDocumentSession([](engine::DataSession &s) { salesReturnViews(s); }, {{u"GOODS"_s, u"goods"_s, {}},
                                                                                  {u"DGOODS"_s, u"dgoods"_s, {}},
                                                                                  {u"CTM"_s, u"ctm"_s, {}},
                                                                                  {u"STOCK"_s, u"stock"_s, {}},
                                                                                  {u"OUTP"_s, u"outp"_s, {}},
                                                                                  {u"OPITEM"_s, u"opitem"_s, {}},
                                                                                  {u"CURRENCY"_s, u"currency"_s, {}},
                                                                                  {u"SALES"_s, u"sales"_s, {}}});
    if (!s)
        return;
    // Each box takes what its field holds: text up to the field's width, numbers in the field's mask.
    fitBoxes({{m_customer->text1(), u"ctmno"_s}, {m_sale->text1(), u"otradeno"_s}, {m_tax->text1(), u"tax"_s}});
}

// The filter is put on the tax box before buildGrid() makes the grid, and events can arrive during
// construction. For that reason m_grid may be read only inside the context-menu branch.
bool outpback::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on a line cell opens that cell's dialog, on the tax box the tax-rate dialog. The click
    // belongs to the cell also when the dialog was cancelled, so the form's own menu does not follow it.
    if (e->type() == QEvent::ContextMenu) {
        if (watched == m_grid->grid1()->viewport()) {
            const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
            // Clicks on other columns or below the last row are not consumed and go on to the
            // base.
            if (at.isValid() && (at.column() == ColGoodno || at.column() == ColName || at.column() == ColQty)) {
                lineAid(at.row(), at.column());
                return true;
            }
        } else if (watched == m_tax->text1()) {
            taxFromRate();
            return true;
        }
    }
    // An empty return date takes the working date when the clerk enters it (the base's filter).
    return DocumentWindow::eventFilter(watched, e);
}

// --- showing and writing the header -------------------------------------------------------------------------

void outpback::showOwnBoxes(engine::ViewCursor &h, bool row)
{
    // Without a row each box is emptied and the settlement mark goes to 0, so nothing of the
    // previous return stays visible. The tax is shown without decimals, matching the rounding of a
    // typed tax, while the two amounts use the decimals from the settings.
    const int a = runtime::amountDecimals();
    m_customer->setValue(row ? h.text(u"ctmno"_s) : QString());
    m_sale->setValue(row ? h.text(u"otradeno"_s) : QString());
    m_paymark->setValue(row ? int(h.number(u"paymark"_s).unitsAt(0)) : 0);
    m_tax->setValue(row ? decimalText(h.number(u"tax"_s), 0) : QString());
    m_amount->setValue(row ? decimalText(h.number(u"amount"_s), a) : QString());
    m_tamount->setValue(row ? decimalText(h.number(u"tamount"_s), a) : QString());
    showCustomerName(row ? h.text(u"ctmno"_s) : QString());
}

void outpback::showCustomerName(const QString &ctmno)
{
    // A blank code skips the look-up and clears the name.
    m_ctmname->setText(ctmno.trimmed().isEmpty() ? QString()
                                                 : documents::masterText(session()->database(), u"CTM"_s, u"ctmno"_s,
                                                                         10, ctmno, u"ctmname"_s));
}

// Stores the boxes that belong to this window alone. The tax is not among them because its own
// handler writes it when the box is left, and the two amounts are read-only results.
void outpback::writeOwnBoxes()
{
    writeBox(u"ctmno"_s, engine::big5::key(m_customer->value(), 10));
    writeBox(u"otradeno"_s, engine::big5::key(m_sale->value(), 10));
    writeBox(u"paymark"_s, QString::number(m_paymark->value()));
}

// Switches the mouse aids that fill in data. A button that has not been made is skipped, and the
// two tax buttons are not governed here.
void outpback::setEntryAids(bool on)
{
    for (QPushButton *b : {m_customerQuery, m_copySale, m_bulkFill})
        if (b)
            b->setEnabled(on);
}

QWidget *outpback::partnerBox() const
{
    return m_customer->text1();
}

// --- the header's handlers ----------------------------------------------------------------------------------

bool outpback::customerLeft()
{
    // The marker is taken before the other tests, so a code handed back by the search window
    // passes once and the next departure from the box is checked as usual.
    if (m_customer->core()->takeSearchMarker()) {
        // The search window has just handed the code back: accepted without the look-up, filled below.
    } else if (!framework::acceptsInput(pcondflag())) {
        // Outside entry the clerk may leave the box freely, and nothing is looked up or written.
        return true;
    } else {
        const masters::QuickResult found =
            masters::offerQuickCreation(masters::QuickBox::DocumentCustomer, m_customer->value(), this);
        // False refuses the departure; the header still holds its former customer because nothing
        // has been written yet.
        if (!found.accepted())
            return false;
        // The accepted code can differ from the typed text, so the box takes it before the key is
        // made from it.
        m_customer->setValue(found.code);
    }
    const QString code = engine::big5::key(m_customer->value(), 10);
    writeBox(u"ctmno"_s, code);
    engine::ViewCursor *h = enteredHeader();
    // A blank customer is stored as blank, but no customer data is fetched for it.
    if (h && !code.isEmpty()) {
        m_address->setToolTip(documents::customerAddresses(session()->database(), code).tip());
        // This changes the header cursor and not the boxes, so showHeader() has to follow it.
        takeReturnCustomer(session()->database(), *h, code, runtime::env()._xtoday);
    }
    showHeader();
    return true;
}

bool outpback::dateLeft()
{
    writeBox(u"tradedate"_s, m_date->value());
    // Only a new return numbered by date needs a valid date here; in the other cases the date is
    // stored and the clerk moves on.
    if (pcondflag() != framework::CondAdding || !documents::numbersByDate(m_numbering.style))
        return true;
    if (!runtime::ctod(m_date->value()).isValid()) {
        // OK goes back to the date; Cancel goes on with no date, which the numbering refuses at the save.
        return runtime::msgbox(u"X退貨日期未輸入"_s) == runtime::AnswerCancel;
    }
    // The number depends on the date in this style, so it is previewed again after each accepted
    // date.
    previewNumber();
    return true;
}

void outpback::currencyLeft()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h)
        return;
    // The list shows the code with its rate, and only the code is stored: "USD 31.5" gives "USD".
    const QString code = m_curtype->value().section(u' ', 0, 0);
    writeBox(u"curtype"_s, code);
    // Should a code occur more than once, the row with the lowest recno decides, so the same rate
    // is found each time.
    const auto rows =
        rules::detail::selectRows(session()->database(), u"CURRENCY"_s, {u"exrate"_s},
                                  u"WHERE curtype = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(code, 3)}, nullptr);
    // A failed query and an unknown code both leave the rate as it was. Otherwise the rule gets
    // the present rate as well as the table's and decides which one stands.
    if (rows && !rows->empty())
        h->setValue(u"exrate"_s, QVariant::fromValue(rules::rateAfterChoosing(
                                     h->number(u"exrate"_s), rules::detail::number(rows->front().at(0)))));
    showHeader();
}

// --- the toolbar ----------------------------------------------------------------------------------------------

void outpback::startDocument(engine::ViewCursor &h)
{
    // Date and numbering style are passed in, so the rule fills the new header without reading the
    // window's state.
    startNewSalesReturn(h, m_numbering.style, runtime::env()._xtoday);
}

documents::SalePreparation outpback::preparation() const
{
    engine::ViewCursor *h = header();
    // With no header row an empty preparation is returned instead of reading a null cursor.
    return h ? salesReturnPreparation(*h, runtime::amountDecimals()) : documents::SalePreparation{};
}

void outpback::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    // The views are captured by value because the function runs after fillSave() has returned.
    // preparation() is called inside it, so it sees the header as it stands at the save and not as
    // it was when the hook was set.
    w.prepare = [this, views] {
        const PreparedReturn p = prepareSalesReturn(views, preparation());
        // A refusal by the rules is shown to the clerk and false is returned before the fields are
        // checked for fit.
        if (!p.refusal.isEmpty()) {
            runtime::msgbox(p.refusal);
            return false;
        }
        return documents::preparedFieldsFit(*this, p.prepared.refused);
    };
    // Kept apart from the preparation, so the number can be put into the views at its own moment
    // in the save.
    w.setNumber = [views](const QString &number) { documents::setDocumentNumber(views, u"tradeno"_s, number); };
}

QString outpback::deleteRefusal(const QString &number) const
{
    // The check reads the database by number and does not rely on the rows in the window.
    return salesReturnDeleteRefusal(session()->database(), number);
}

documents::DocumentKindRules outpback::kindRules(const framework::DocumentViews &) const
{
    return salesReturnRules();
}

void outpback::searchDocument()
{
    // The return's search-condition window hands back a number, or "NOSHOW" followed by blanks; the log row
    // follows its closing.
    session()->setVariable(u"cTradeno"_s, QString(10, u' '));
    const std::optional<QString> chosen = documents::queryDocument(documents::DocKind::SalesReturn, this);
    // Logged whether or not a number was chosen, and before goTo() moves the window to another
    // return.
    log(u"seabtn"_s);
    if (chosen)
        goTo(*chosen);
}

void registerOutpbackWindow()
{
    // The factory makes a new window at each call, so no state is carried over from one opened
    // earlier.
    framework::registerWindow(u"outpback"_s, [] { return new outpback; });
}

} // namespace returns
