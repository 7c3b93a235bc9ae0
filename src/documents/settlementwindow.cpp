// The settlement window of a receipt or a payment: its header boxes, the two pages of lines, the look-ups of the
// partner and of the documents the lines name.

#include "documents/settlementwindow.h"

#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
#include "documents/docsearch.h"
#include "documents/documentlines.h"
#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace documents {

namespace {

DocumentSaveOptions settlementSaveOptions(bool isNew)
{
    DocumentSaveOptions o;
    o.isNew = isNew;
    return o;
}

// Turns a side's texts into the description the document base works from; key, date and variable
// names are the same for both sides. The constructor calls it while the base is being initialised,
// so it takes the side as a parameter: m_side is not yet bound then.
DocumentWindow::Kind settlementKind(const SettlementSideTexts &t)
{
    DocumentWindow::Kind k;
    k.header = t.headerAlias;
    k.lines = t.lineAlias;
    k.keyField = u"cashino"_s;
    k.dateField = u"datadate"_s;
    k.numberKind = t.numberKind;
    k.numberVariable = u"cCashino"_s;
    k.print = t.print;
    k.helpTopic = t.helpTopic;
    k.blankNumber = u"S 沖帳單號無法為空白,故不可存檔"_s;
    k.emptyDate = u"X沖帳日期未輸入"_s;
    k.partnerTable = t.partnerTable;
    k.partnerKey = t.partnerField;
    k.saveOptions = settlementSaveOptions;
    return k;
}

// The fields of a settled document or return that the grids show, in this order.
const QStringList kDocumentFields{u"tradedate"_s, u"tamount"_s, u"moneypay"_s, u"discount"_s};
// Positions in these two lists matter: buildPages picks a field by its index. Index 0 is the date
// in both, but index 1 is the amount of a document and the original number of a return, whose
// amount is at index 2. The side's return order field is not listed here because its name varies;
// documentValue appends it.
const QStringList kReturnFields{u"tradedate"_s, u"otradeno"_s, u"tamount"_s};

} // namespace

// Keeps a reference to the side, which must therefore outlive the window. The amount decimals are
// read before buildHeader and buildPages because both format with them, and the entry aids are
// switched on only after buildHeader has made their buttons.
SettlementWindow::SettlementWindow(const SettlementSideTexts &side)
    : DocumentWindow(side.setName, side.caption, settlementKind(side)), m_side(side)
{
    setPitemtable(2, m_side.offsetAlias);
    setPfocus(5, u"form1.fgetkey1.text1"_s);
    m_amountDecimals = runtime::amountDecimals();
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildPages(layout);
    addBottomBar(layout);
    m_pointer->setPgridname(2, u"form1.xbrowse2"_s);
    setEntryAids(true);
    resize(1000, 700);
}

// --- building -----------------------------------------------------------------------------------------------

void SettlementWindow::buildHeader(QGridLayout *grid)
{
    m_number = documentNumberBox(this, u"沖帳序號"_s, m_side.numberSeek, m_side.numberAlias, u"cashino"_s,
                                 [this](const QString &number) { writeBox(u"cashino"_s, number); });
    m_date = documentDateBox(
        this, u"沖帳日期"_s, u"datadate"_s, [this] { return dateLeftNumbering(m_kind.emptyDate); }, this);
    auto *calendar = aidButton(u"calendarbtn"_s, QString(), QString(), [this] { pickDate(); });
    calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    // The box holds only the partner's code. partnerLeft moves it into the header row when the box
    // is left, and showOwnBoxes fills the name beside it.
    m_partner = new framework::fgetkey(this);
    m_partner->setObjectName(u"fgetkey2"_s);
    m_partner->setCaption(m_side.partnerCaption);
    m_partner->setPshowform(m_side.partnerSeek);
    m_partner->setPshowselect(m_side.partnerAlias);
    m_partner->setPshoworder(m_side.partnerOrder);
    m_partner->setPshowkey(m_side.partnerField);
    m_partner->setPshowrow(4);
    m_partner->text1()->setMaxLength(10);
    m_partner->core()->afterValid = [this] { return partnerLeft(); };
    // A mouse aid beside the partner box: Enter and Tab walk the header past it.
    m_partnerQuery = aidButton(u"partnerquery"_s, u"....."_s, m_side.partnerQueryTip, [this] { queryPartner(); });
    m_partnerName = readOnlyBox(this, m_side.partnerName);

    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);
    m_curtype = codeList(u"curtype"_s, u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(m_curtype); });
    m_exrate = textBox(u"匯率NT$"_s, u"exrate"_s, false, 4);
    m_exrate->text1()->setInputMask(QString());
    auto *currency = new QWidget(this);
    auto *currencyRow = new QHBoxLayout(currency);
    currencyRow->setContentsMargins(0, 0, 0, 0);
    currencyRow->addWidget(labelled(u"幣        別"_s, m_curtype));
    currencyRow->addWidget(m_exrate);
    // Without foreign currencies the pair is hidden but still built, so code that uses the
    // currency or rate box needs no test for null. The row then keeps the local currency and rate
    // 1 that startDocument gave it.
    currency->setVisible(rules::foreignCurrenciesUsed());

    // The captioned button heading the amounts has no action.
    auto *heading = new framework::scmdbtn(u"本次收款"_s, this);
    heading->setObjectName(u"paybtn"_s);
    heading->setFocusPolicy(Qt::NoFocus);
    const std::pair<QString, QString> amounts[] = {{m_side.cashCaption, u"cashpay"_s},
                                                   {u"期票金額"_s, u"checkpay"_s},
                                                   {u"折讓金額"_s, u"dispay"_s},
                                                   {m_side.prepayCaption, u"prepay"_s},
                                                   {u"退貨金額"_s, u"backpay"_s}};
    // The order of this list is used twice more below: for the tab order and for the places in the
    // grid. Leaving any of these boxes recalculates the total.
    for (const auto &[caption, field] : amounts) {
        framework::getkey *box = textBox(caption, field, false, m_amountDecimals);
        connect(box->text1(), &QLineEdit::editingFinished, this, [this] { amountLeft(); });
        m_amounts << box;
    }
    m_totpay = textBox(u"沖帳總計"_s, u"totpay"_s, false, m_amountDecimals);
    // The total is derived by amountLeft, so it can neither be typed into nor reached by keyboard
    // or mouse.
    m_totpay->text1()->setReadOnly(true);
    m_totpay->text1()->setFocusPolicy(Qt::NoFocus);
    auto *remark = memoBox(u"remark"_s);

    auto *cheque = aidButton(u"chequebtn"_s, u"票據明細"_s, m_side.chequeTip, [this] { openChequeDetails(); });
    m_load = aidButton(u"loadbtn"_s, m_side.loadCaption, u"按左鍵,可自動抓取未沖帳資料"_s, [this] { loadOpenItems(); });
    m_spread = aidButton(u"spreadbtn"_s, u"自動沖帳"_s, u"按左鍵,自動沖帳"_s, [this] { spreadTotal(); });

    // The keyboard order of the header, from the number to the remark. The loop below links each
    // box to the one before it, so a new entry box has to be put in this list at its place to be
    // reached in turn.
    QList<QWidget *> walk{m_number->text1(), m_date->text1(), m_partner->text1(),
                          monthsec->text1(), m_curtype,       m_exrate->text1()};
    for (framework::getkey *b : std::as_const(m_amounts))
        walk << b->text1();
    walk << remark;
    for (qsizetype i = 1; i < walk.size(); ++i)
        setTabOrder(walk.at(i - 1), walk.at(i));

    // Puts any number of widgets side by side in one grid cell; the fold expression adds them from
    // left to right.
    auto row = [grid](int r, int c, auto... parts) {
        auto *l = new QHBoxLayout;
        (l->addWidget(parts), ...);
        grid->addLayout(l, r, c);
    };
    int r = 0;
    grid->addWidget(m_number, r, 0);
    row(r, 1, m_date, calendar);
    grid->addWidget(currency, r, 2);
    ++r;
    row(r, 0, m_partner, m_partnerQuery);
    grid->addWidget(labelled(m_side.partnerNameCaption, m_partnerName), r, 1);
    grid->addWidget(monthsec, r, 2);
    ++r;
    grid->addWidget(heading, r, 0);
    row(r, 1, cheque, m_load, m_spread);
    ++r;
    // Three boxes to a row: indexes 0 to 2 fill the first row, and indexes 3 and 4 go to columns 0
    // and 1 of the second. That leaves column 2 of the second row for the total, so a sixth amount
    // would land on it.
    for (int i = 0; i < m_amounts.size(); ++i)
        grid->addWidget(m_amounts.at(i), r + i / 3, i % 3);
    grid->addWidget(m_totpay, r + 1, 2);
    r += 2;
    grid->addWidget(labelled(u"備        註"_s, remark), r, 0, 1, 3);
}

void SettlementWindow::buildPages(QVBoxLayout *layout)
{
    m_pages = new framework::stdpage(this, false);
    m_pages->setObjectName(u"pageframe1"_s);
    QWidget *documentsPage = m_pages->addPage(m_side.documentsPage);
    QWidget *returnsPage = m_pages->addPage(m_side.returnsPage);
    const QString amountMask = runtime::getimk(14, QString::number(m_amountDecimals));
    const int d = m_amountDecimals;
    const QString documents = m_side.documentTable, returns = m_side.returnTable;
    // Makes the reader of a display column that is not stored in the line. Each reader takes the
    // row's tradeno and looks up the named field of that document or return. It captures table,
    // field and decimals by value because the grid calls it long after buildPages has returned.
    auto shown = [this, d](const QString &table, int field, bool open) {
        return [this, d, table, field, open](const framework::CursorModel &m, int row) -> QString {
            const QString tradeno = m.value(row, u"tradeno"_s).toString();
            const QVariant v = documentValue(
                table, tradeno, (table == m_side.documentTable ? kDocumentFields : kReturnFields).at(field));
            // A row with no number yet, or with a number that is not on file, shows an empty cell
            // instead of a zero.
            if (!v.isValid())
                return {};
            if (v.typeId() == QMetaType::QDate)
                return runtime::dtoc(v.toDate());
            // Field 1 of a return is a document number and must stay text; passing it through the
            // number formatting would spoil it. Dates have already been handled, so what remains
            // is an amount.
            if (!open)
                return field == 1 && table == m_side.returnTable ? v.toString().trimmed()
                                                                 : rules::detail::number(v).round(d).toString(d);
            // The open amount is worked out from three stored fields, not read from one. Only the
            // documents' list has moneypay and discount, so open may be set only for that table.
            const Decimal amount = rules::detail::number(documentValue(table, tradeno, u"tamount"_s));
            const Decimal moneypay = rules::detail::number(documentValue(table, tradeno, u"moneypay"_s));
            const Decimal discount = rules::detail::number(documentValue(table, tradeno, u"discount"_s));
            return rules::openAmount(amount, moneypay, discount).round(d).toString(d);
        };
    };

    m_grid = makeLineGrid();
    // The columns must stay in the order of DocumentColumn, since the masks below use ColTdis and
    // ColTpay and numberCellEdited expects the number in column 0. Columns without a field name
    // are computed by their reader; the other three are bound to fields of the line.
    m_grid->setColumns({
        {u"tradeno"_s, m_side.documentNumber, true, 110},
        {QString(), m_side.documentDate, false, 90, false, shown(documents, 0, false)},
        {QString(), m_side.documentAmount, false, 110, false, shown(documents, 1, false)},
        {QString(), m_side.documentOpen, false, 110, false, shown(documents, 1, true)},
        {u"tdis"_s, u"本筆折讓金額"_s, true, 110},
        {u"tpay"_s, u"沖帳總額(含折讓)"_s, true, 130},
    });
    // One character for each column, in column order: the ones stand at positions 0, 4 and 5, the
    // columns bound to a line field. Adding or moving a column means changing this string too.
    m_grid->setPbrowmark(u"100011"_s);
    m_grid->model()->setColumnInputMask(ColTdis, amountMask);
    m_grid->model()->setColumnInputMask(ColTpay, amountMask);

    m_returns = new framework::xbrowse(this);
    m_returns->setObjectName(u"xbrowse2"_s);
    m_returns->setPbrowselect(m_side.offsetAlias);
    // In the order of ReturnColumn. The order number has its own reader because its field name
    // comes from the side and has no index in kReturnFields.
    m_returns->setColumns({
        {u"tradeno"_s, u"退貨單號"_s, true, 110},
        {QString(), m_side.returnDate, false, 90, false, shown(returns, 0, false)},
        {QString(), m_side.returnedDocument, false, 110, false, shown(returns, 1, false)},
        {QString(), m_side.returnOrder, false, 110, false,
         [this](const framework::CursorModel &m, int row) {
             return documentValue(m_side.returnTable, m.value(row, u"tradeno"_s).toString(), m_side.returnOrderField)
                 .toString()
                 .trimmed();
         }},
        {QString(), u"退貨金額"_s, false, 110, false, shown(returns, 2, false)},
        {u"cashmark"_s, u"是否沖帳"_s, true, 80, true},
    });
    m_returns->setPbrowmark(u"100001"_s);

    for (const auto &[g, table] : {std::pair{m_grid, documents}, std::pair{m_returns, returns}}) {
        // Named copies for the handler to capture by value, as it runs after the loop variables
        // are gone. Each grid is paired with the table its numbers are checked against.
        framework::xbrowse *grid = g;
        const QString t = table;
        connect(grid->model(), &framework::CursorModel::cellEdited, this,
                [this, grid, t](int row, int column) { numberCellEdited(grid, t, row, column); });
    }
    for (const auto &[page, grid] : {std::pair{documentsPage, m_grid}, std::pair{returnsPage, m_returns}}) {
        auto *l = new QVBoxLayout(page);
        l->addWidget(grid);
    }
    layout->addWidget(m_pages, 1);
}

// --- opening ------------------------------------------------------------------------------------------------

void SettlementWindow::load()
{
    const SettlementSideTexts &t = m_side;
    // Opens the header and its two line views on cashino, together with the tables behind the
    // search windows and look-ups, under the aliases buildHeader gave the boxes.
    const bool opened = openDocumentSession(
        [&t](engine::DataSession &s) {
            documentViews(s, {t.headerView, t.headerAlias}, {{t.lineView, t.lineAlias}, {t.offsetView, t.offsetAlias}},
                          u"cashino"_s);
        },
        {{t.headerTable, t.numberAlias, QString()},
         {t.partnerTable, t.partnerAlias, t.partnerOrder},
         {t.documentTable, t.documentAlias, QString()},
         {t.returnTable, t.returnAlias, QString()},
         {u"CURRENCY"_s, u"currency"_s, QString()}});
    // When the session did not open, there are no tables to fit the boxes to, so the window stays
    // as it was built.
    if (opened) {
        runtime::refreshPublicDecimals();
        fitBoxes({{m_partner->text1(), t.partnerField}});
    }
}

// --- showing and writing the header ---------------------------------------------------------------------------

void SettlementWindow::showOwnBoxes(engine::ViewCursor &h, bool row)
{
    // Dropping the cached documents here makes the grids read them again, so another settlement,
    // or the same one after a save, does not show old amounts.
    m_documentRows.clear();
    const QString partner = row ? h.text(m_side.partnerField) : QString();
    m_partner->setValue(partner);
    // The name comes from the partner's master table, not from the header row, so it follows the
    // code and shows the name as stored now.
    m_partnerName->setText(
        masterText(session()->database(), m_side.partnerTable, m_side.partnerField, 10, partner, m_side.partnerName));
}

void SettlementWindow::writeOwnBoxes()
{
    // The code goes through the same ten-wide key as in partnerLeft, so both ways of writing it
    // store the same form.
    writeBox(m_side.partnerField, engine::big5::key(m_partner->value(), 10));
}

void SettlementWindow::setEntryAids(bool on)
{
    m_partnerQuery->setEnabled(on);
    m_load->setEnabled(on);
    m_spread->setEnabled(on);
}

QWidget *SettlementWindow::partnerBox() const
{
    return m_partner->text1();
}

// Reads through a cache: the first request for a number fetches all the fields its grid shows in
// one query, and the others are answered from memory. For a document row, the date column runs the
// query and the amount and open columns reuse it. The result is an invalid variant when the number
// is blank or not on file, or the field is not in the table's list.
QVariant SettlementWindow::documentValue(const QString &table, const QString &tradeno, const QString &field) const
{
    const QString code = engine::big5::key(tradeno, 10);
    if (code.isEmpty())
        return {};
    // Cached rows are found by position, so this list must come out the same for a table at every
    // call.
    const QStringList fields = (table == m_side.documentTable ? kDocumentFields : kReturnFields) +
                               (table == m_side.returnTable ? QStringList{m_side.returnOrderField} : QStringList());
    const QString key = table + u'\t' + code;
    auto found = m_documentRows.constFind(key);
    if (found == m_documentRows.cend()) {
        // If several records carry the number, the one with the lowest recno counts. A miss or a
        // failed query is stored as an empty list, so repainting does not query again until the
        // cache is cleared.
        const auto rows = rules::detail::selectRows(session()->database(), table, fields,
                                                    u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {code}, nullptr);
        found = m_documentRows.insert(key, rows && !rows->empty() ? rows->front() : QVariantList());
    }
    const qsizetype at = fields.indexOf(field);
    return at >= 0 && at < found->size() ? found->at(at) : QVariant();
}

// --- the header's handlers -----------------------------------------------------------------------------------

bool SettlementWindow::partnerLeft()
{
    // Outside adding and editing the box may be left but writes nothing. The handler returns true
    // in every case, so an unknown code does not hold the focus.
    if (!framework::acceptsInput(pcondflag()))
        return true;
    // The row is written before the redraw because the boxes are filled from the row; the other
    // way round, the typed code would be replaced by the old one.
    writeBox(m_side.partnerField, engine::big5::key(m_partner->value(), 10));
    showHeader();
    return true;
}

void SettlementWindow::queryPartner()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The two queries report a cancel differently: the customer's gives a blank code, the
    // supplier's an empty optional. In both cases the box keeps what it held.
    if (m_side.side == SettlementSide::Receipt) {
        if (const QString code = queryCustomer(this); !code.trimmed().isEmpty())
            m_partner->setValue(code.trimmed());
    } else if (const std::optional<QString> code = querySupplier(this)) {
        m_partner->setValue(code->trimmed());
    }
    // Only the box has changed so far. With the focus in it, leaving it runs partnerLeft, which
    // writes the code to the header and brings up the name.
    m_partner->text1()->setFocus();
}

void SettlementWindow::pickDate()
{
    if (!pickDocumentDate(*this, m_kind.header, m_kind.dateField))
        return;
    // Where numbers are formed from the date, a new date means a new number, so the preview is
    // renewed. A document being edited keeps its number.
    if (pcondflag() == framework::CondAdding && numbersByDate(m_numbering.style))
        previewNumber();
    showHeader();
}

void SettlementWindow::openChequeDetails()
{
    // Puts what is typed in the boxes into the header row first, since the dialog works on that
    // row and the redraw afterwards would otherwise bring back older values.
    writeBoxes();
    // The dialog edits the cheque fields of the header row in place, in the window's state.
    framework::callDialog(m_side.chequeDialog, {pcondflag()}, this);
    showHeader();
}

void SettlementWindow::amountLeft()
{
    engine::ViewCursor *h = enteredHeader();
    // Ignores the signal while the window itself is filling the boxes, and when no header is open
    // for entry.
    if (m_showing || !h)
        return;
    auto amount = [h](const char16_t *f) { return h->number(QString::fromUtf16(f)); };
    // The amounts are read from the header row, not from the box texts, and the result goes to the
    // same row before the redraw shows it.
    h->setValue(u"totpay"_s,
                QVariant::fromValue(rules::settlementTotal(amount(u"cashpay"), amount(u"checkpay"), amount(u"dispay"),
                                                           amount(u"prepay"), amount(u"backpay"))));
    showHeader();
}

void SettlementWindow::numberCellEdited(framework::xbrowse *grid, const QString &table, int row, int column)
{
    engine::ViewCursor *d = grid->view();
    // Only the number column is checked; edits of discount, amount or mark pass through. The
    // cursor must stand on the edited row before its number is read.
    if (column != 0 || !d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    const QString code = engine::big5::key(d->text(u"tradeno"_s), 10);
    // Cleared before the check so that the reload reads the documents afresh, including one saved
    // elsewhere since the last look.
    m_documentRows.clear();
    // An empty cell is accepted, so a number can be wiped out. A failed query counts as not found,
    // because the missing result becomes 0.
    if (!code.isEmpty() &&
        !rules::detail::firstRecno(session()->database(), table, u"tradeno = ?"_s, {code}, nullptr).value_or(0)) {
        runtime::msgbox(u"S此資料不在檔內"_s);
        // The row is sought again because the cursor may have moved while the message was up; the
        // number must be cleared on the refused row and no other.
        d->goPosition(row);
        d->setValue(u"tradeno"_s, QString());
        grid->model()->reload();
        // Comes after the reload, so the user is back in the emptied cell to type another number.
        grid->grid1()->keepCell(row, 0);
        return;
    }
    grid->model()->reload();
}

// --- the toolbar --------------------------------------------------------------------------------------------

void SettlementWindow::startDocument(engine::ViewCursor &header)
{
    // Both are set together: the local currency has rate 1 to itself, and these values stand when
    // the currency boxes are hidden.
    header.setValue(u"curtype"_s, rules::localCurrency());
    header.setValue(u"exrate"_s, QVariant::fromValue(Decimal::fromInt(1)));
}

void SettlementWindow::newDocument()
{
    m_pages->setCurrentIndex(0);
    DocumentWindow::newDocument();
}

QString SettlementWindow::deleteRefusal(const QString &number) const
{
    return settlementDeleteRefusal(session()->database(), m_side.headerTable, number);
}

DocumentKindRules SettlementWindow::kindRules(const framework::DocumentViews &views) const
{
    SettlementHeaderHooks hooks;
    // The cheque is read when the rules ask for it, not now, so changes made in the meantime
    // count. The hook captures the window, which must still exist when it runs.
    hooks.cheque = [this] { return chequeHeader(); };
    // The views are captured by value, so the hook writes to the header of the views these rules
    // were made for. A header without a creditback field is left alone.
    hooks.creditTaken = [views](const Decimal &creditback) {
        // Written with the header: what an edit or a delete of the receipt gives back.
        if (engine::ViewCursor *h = views.headerView(); h && h->field(u"creditback"_s))
            h->setValue(u"creditback"_s, QVariant::fromValue(creditback));
    };
    return settlementKindRules(m_side, std::move(hooks));
}

rules::ChequeHeader SettlementWindow::chequeHeader() const
{
    rules::ChequeHeader c;
    // Without a current header row the default, empty cheque is returned. The cheque fields are
    // those that openChequeDetails lets its dialog edit in this same row.
    if (engine::ViewCursor *h = header(); h && !h->eof() && !h->bof()) {
        c.cashino = h->text(u"cashino"_s);
        c.partner = h->text(m_side.partnerField);
        c.datadate = h->date(u"datadate"_s);
        c.checkno = h->text(u"checkno"_s);
        c.checkpay = h->number(u"checkpay"_s);
        c.cashdate = h->date(u"cashdate"_s);
        c.paybank = h->text(u"paybank"_s);
        c.outplace = h->value(u"outplace"_s).toBool();
    }
    return c;
}

void SettlementWindow::goToChosen(const QString &window)
{
    // Blanked first, so that a number left by an earlier search is not taken for the answer when
    // the dialog is cancelled.
    session()->setVariable(u"cCashino"_s, QString(10, u' '));
    const std::optional<QString> chosen = framework::callDialog(window, {}, this);
    // A dialog may answer by its return value or by setting cCashino; the return value wins. If it
    // is present but blank, the variable is not consulted and the window stays where it is, as it
    // does for an answer starting with NOSHOW.
    const QString number = chosen.value_or(session()->variable(u"cCashino"_s).toString());
    if (!number.trimmed().isEmpty() && !number.startsWith(u"NOSHOW"_s))
        goTo(number);
}

void SettlementWindow::searchDocument()
{
    goToChosen(m_side.search);
}

void SettlementWindow::browseDocumentList()
{
    goToChosen(m_side.browse);
}

} // namespace documents
