/*
 * Runs the quotation window: it builds the form, opens the header and line views, and handles
 * entry, search, copying, pricing and saving. Typing writes straight into the header view, and
 * leaving certain boxes runs a leave method that looks up or works out further values. Changes to
 * prices or tax go through recompute, which refigures the header and shows it. Nearly all state
 * lives in the two view cursors, header() and lines(). The editing methods therefore first check
 * that a row is there and that pcondflag() accepts input. showQuotation brings lines, form, grid
 * and number preview back in step after larger changes.
 */
#include "sales/quot.h"

#include "documents/docsearch.h"
#include "documents/headerboxes.h"
#include "sales/goodspicks.h"
#include "sales/quotdialogs.h"
#include "sales/quotrows.h"
#include "sales/quotrules.h"
#include "sales/saleswindows.h"

#include "database/rules/currency.h"
#include "database/rules/rounding.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/numbering.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace sales {

namespace {

// Describes the quotation to the shared DocumentWindow; the base reads its tables, key and date
// fields, numbering and print dialog from here.
documents::DocumentWindow::Kind quotationKind()
{
    documents::DocumentWindow::Kind k;
    k.header = QString::fromUtf16(kQuotHeader);
    k.lines = QString::fromUtf16(kQuotLines);
    k.keyField = u"quotno"_s;
    k.dateField = u"datadate"_s;
    k.numberKind = runtime::DocumentKind::Quotation;
    k.findKind = documents::DocKind::Quotation;
    k.numberVariable = u"cQuotno"_s;
    k.print = u"pquot"_s;
    k.helpTopic = u"CH12"_s;
    // The toolbar's own delete with its question: a quotation has no moves to undo.
    k.ownDelete = false;
    return k;
}

} // namespace

using documents::browseDocuments;
using documents::DocKind;
using documents::queryCustomer;
using documents::queryDocument;
using documents::runBulkFill;

QuotWindow::QuotWindow() : DocumentWindow(u"quot"_s, u"客戶報價管理系統"_s, quotationKind())
{
    // The quotation walks its boxes as the form set orders them: no focus of its own for the grid or the date.
    setPfocus(6, QString());
    setPfocus(7, QString());
    build();
    // The number box's lock, the preview and the rows shown depend on the editing state, so the
    // boxes are shown again when it changes.
    connect(this, &stdforms::pcondflagChanged, this, [this] {
        if (engine::ViewCursor *h = header())
            showOwnBoxes(*h, !h->eof() && !h->bof());
    });
}

// Looks first for a getkey named "get" plus the field and returns its inner text box, then for a
// plain line edit named like the field. Asked for "addresss" it finds "getaddresss". The result is
// null when neither exists.
QLineEdit *QuotWindow::box(const QString &field) const
{
    if (auto *g = findChild<framework::getkey *>(u"get"_s + field))
        return g->text1();
    return findChild<QLineEdit *>(field);
}

QPushButton *QuotWindow::ownButton(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

bool QuotWindow::costsShown() const
{
    return runtime::costsVisible();
}

bool QuotWindow::continuousNumbers()
{
    return runtime::numberStyle(runtime::DocumentKind::Quotation).style == runtime::NumberStyle::Continuous;
}

void QuotWindow::load()
{
    // The header view is buffered by row and the line view by table, so edits to several lines can
    // wait together for the save. If the first view fails the second is not tried, and the failure
    // is logged.
    engine::DataSession *s = openDocumentSession(
        [](engine::DataSession &s) {
            QString error;
            if (!s.useView(u"QUOT_V"_s, QString::fromUtf16(kQuotHeader), engine::Buffering::Row, false, &error) ||
                !s.useView(u"QITEM_V"_s, QString::fromUtf16(kQuotLines), engine::Buffering::Table, false, &error))
                qWarning().noquote() << "quot: cannot open the quotation views" << error;
        },
        {{u"GOODS"_s, u"goods"_s, u"goodn"_s},
         {u"CTM"_s, u"ctm"_s, u"ctmn"_s},
         {u"CURRENCY"_s, u"currency"_s, u"curtypen"_s},
         {u"SALES"_s, u"sales"_s, u"salesn"_s},
         {u"GKIND"_s, u"gkind"_s, QString()}});
    if (!s)
        return;
    // Quotation numbers are continuous or typed: no other numbering style applies to them.
    if (!continuousNumbers())
        m_numbering.style = runtime::NumberStyle::Typed;
    // The header is put on its first row before the lines are requeried, so they are read with a
    // current header in place.
    header()->first();
    lines()->requery();
    fitBoxes({{m_date->text1(), u"datadate"_s}});
}

bool QuotWindow::Init(const QVariantList &args)
{
    // The rights of the cell and the boxes read again; the views were read as the window loaded.
    return stdforms::Init(args);
}

// Makes a captioned box tied to a header field. With negative `decimals` the field joins
// m_fieldDecimals, and showOwnBoxes then formats it with the decimals of its field definition.
framework::getkey *QuotWindow::line(QGridLayout *grid, int row, const QString &caption, const QString &field, int col,
                                    int span, int decimals)
{
    auto *b = textBox(caption, field, false, decimals);
    // Named as the form set's programs know it; written as it is typed, so the header holds it before it is left.
    b->setObjectName(u"get"_s + field);
    // textEdited fires only for the user's typing, not for setText, so showing a value does not
    // write it back into the header.
    connect(b->text1(), &QLineEdit::textEdited, this, [this, b, field] { writeBox(field, b->value()); });
    if (decimals < 0)
        m_fieldDecimals << field;
    grid->addWidget(b, row, col, 1, span);
    return b;
}

// Writes the field and shows the header at once; without a current header row it does nothing.
void QuotWindow::setField(const QString &field, const QVariant &value)
{
    if (engine::ViewCursor *h = header(); h && !h->eof()) {
        h->setValue(field, value);
        showHeader();
    }
}

// Runs in place of the box's own check when the number box is left. Returning false happens before
// writeSource, so a number already on file is not written to its source from here.
bool QuotWindow::leaveNumber()
{
    framework::KeyBoxCore *core = m_number->core();
    // A number taken from the search window passes without a look-up, except that a new number must not be on
    // file however it was entered.
    core->takeSearchMarker();
    engine::ViewCursor *h = header();
    if (pcondflag() == framework::CondAdding && h && !m_number->value().trimmed().isEmpty() &&
        quotationNumberTaken(session()->database(), m_number->value(), h->recno())) {
        runtime::msgbox(u"W此編號已存在檔內"_s);
        return false;
    }
    core->writeSource();
    return true;
}

void QuotWindow::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    int r = 0;
    // Places a widget on the row `r` has at the time of the call, since `r` is captured by
    // reference. Each ++r therefore has to follow the last widget of its row.
    auto place = [&](QWidget *w, int col, int span = 1) { grid->addWidget(w, r, col, 1, span); };
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        return this->line(grid, r, caption, field, col, span);
    };
    // Creates the button and appends it to m_actionButtons but does not place it. The code below
    // reaches it through m_actionButtons.last(), which is right only until the next button() call.
    auto button = [&](const QString &caption, const QString &name, void (QuotWindow::*work)()) {
        auto *b = new framework::scmdbtn(this);
        b->setText(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, work);
        m_actionButtons << b;
        return b;
    };

    // The header's top as the sales window lays it out: three columns, each caption beside its box, the mouse aids
    // small beside the box they serve.
    auto *top = new QGridLayout;
    for (int c = 0; c < 3; ++c)
        top->setColumnStretch(c, 1);
    auto display = [this](const QString &name) { return documents::readOnlyBox(this, name); };
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"報價單號"_s);
    m_number->setPshowform(u"seekquot"_s);
    m_number->setPshowselect(u"QUOT"_s);
    m_number->setPshoworder(u"quotn"_s);
    m_number->setPshowkey(u"quotno"_s);
    m_number->setPmainkey(true);
    m_number->setControlSource(u"quot_v.quotno"_s);
    // The number is checked against the stored rows, not the window's own buffer: the buffer's new row holds the
    // typed number already.
    m_number->core()->replaceValid = [this] { return leaveNumber(); };
    m_number->setPshowrow(5);
    m_number->setPshowcol(10);
    top->addWidget(m_number, 0, 0);
    // The date box takes the working date when it is entered empty (the base's filter).
    m_date = new framework::getkey(u"報價日期"_s, this);
    m_date->setObjectName(u"getdatadate"_s);
    connect(m_date->text1(), &QLineEdit::textEdited, this, [this] { writeBox(u"datadate"_s, m_date->value()); });
    m_date->text1()->installEventFilter(this);
    top->addWidget(m_date, 0, 1);

    m_customer = new framework::fgetkey(this);
    m_customer->setObjectName(u"fgetkey2"_s);
    m_customer->setCaption(u"客戶代號"_s);
    m_customer->setSettings({u"seekctm"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, 4, 20, false, {}});
    m_customer->setControlSource(u"quot_v.ctmno"_s);
    // The lambda takes the place of the key box's own check, so leaveCustomer alone decides
    // whether the box may be left.
    m_customer->core()->replaceValid = [this] { return leaveCustomer(); };
    // A mouse aid beside the customer box: the clerk's Enter and Tab walk the header past it.
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(m_customer, 1);
    customerRow->addWidget(button(u"....."_s, u"ctmquery"_s, &QuotWindow::customerQuery));
    m_actionButtons.last()->setFocusPolicy(Qt::NoFocus);
    top->addLayout(customerRow, 1, 0);
    top->addWidget(labelled(u"客戶名稱"_s, display(u"ctmname"_s)), 1, 1);
    top->addWidget(labelled(u"聯絡人"_s, display(u"attention"_s)), 1, 2);
    top->addWidget(labelled(u"電        話"_s, display(u"tel1"_s)), 2, 0);
    top->addWidget(labelled(u"手機"_s, display(u"mobtel"_s)), 2, 1);
    top->addWidget(labelled(u"統一編號"_s, display(u"idno"_s)), 2, 2);
    top->addWidget(labelled(u"公司地址"_s, display(u"addressc"_s)), 3, 0, 1, 3);
    auto *address = this->line(top, 4, u"送貨地址"_s, u"addresss"_s, 0, 1);
    address->penablephrase = true;
    connect(address->text1(), &QLineEdit::editingFinished, this, &QuotWindow::leaveAddress);
    // line() has already put the box into `top`; it is taken out again so that it can share a row
    // layout with the address button.
    top->removeWidget(address);
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(address, 1);
    addressRow->addWidget(button(u"..."_s, u"addrbtn"_s, &QuotWindow::addressPad));
    m_actionButtons.last()->setToolTip(u"按此鈕將出現地址輸入法"_s);
    top->addLayout(addressRow, 4, 0, 1, 3);
    m_sales = codeList(u"salesno"_s, u"SALES"_s, u"salesno"_s, QString());
    m_salesName = display(u"salesname"_s);
    // showOwnBoxes looks the name up from this box's value, so a newly chosen code shows its name
    // at once.
    connect(m_sales, &framework::combo::valueChanged, this, [this] {
        if (engine::ViewCursor *h = header())
            showOwnBoxes(*h, !h->eof() && !h->bof());
    });
    auto *salesRow = new QHBoxLayout;
    salesRow->addWidget(labelled(u"業務代號"_s, m_sales), 1);
    salesRow->addWidget(labelled(u"業務名稱"_s, m_salesName), 1);
    top->addLayout(salesRow, 5, 0, 1, 2);
    grid->addLayout(top, r, 0, 1, 6);
    ++r;
    line(u"有效日期"_s, u"vaidity"_s, 0, 2)->penablephrase = true;
    line(u"付款方式"_s, u"payment"_s, 2, 2)->penablephrase = true;
    ++r;
    {
        place(new framework::slabel(u"備        註"_s, this), 0);
        auto *rem = memoBox(u"rem"_s);
        rem->penablephrase = false;
        grid->addWidget(rem, r, 1, 1, 4);
        ++r;
    }
    auto *discount = line(u"折數"_s, u"discrate"_s, 0);
    // Hidden, not left out: the field is in m_fieldDecimals, and showOwnBoxes uses box(field) for
    // a numeric field there without testing for null.
    discount->setVisible(runtime::getmark(245, 1) == u"4"_s);
    connect(discount->text1(), &QLineEdit::editingFinished, this, &QuotWindow::leaveDiscount);
    // Without this mark the currency controls are still created but stay hidden, for the same
    // reason as the discount box.
    const bool foreign = runtime::getmark(278, 1) == u"1"_s;
    {
        auto *label = new framework::slabel(u"幣        別"_s, this);
        label->setVisible(foreign);
        place(label, 1);
        m_currency = codeList(u"curtype"_s, u"CURRENCY"_s, u"curtype"_s, QString());
        m_currency->setVisible(foreign);
        place(m_currency, 2);
        connect(m_currency, &framework::combo::valueChanged, this, &QuotWindow::leaveCurrency);
        auto *rate = line(u"匯率NT$"_s, u"exrate"_s, 3);
        rate->setVisible(foreign);
    }
    ++r;
    {
        place(new framework::slabel(u"稅別"_s, this), 0);
        place(taxKindBox(), 1, 2);
        // Passing the amount decimals keeps this field out of m_fieldDecimals, so showOwnBoxes
        // does not format it with the field definition's decimals.
        auto *tax = this->line(grid, r, u"稅額"_s, u"tax"_s, 3, 1, amountDecimals());
        connect(tax->text1(), &QLineEdit::editingFinished, this, &QuotWindow::leaveTax);
        button(u"..."_s, u"taxratebtn"_s, &QuotWindow::taxRateButton)
            ->setVisible(database::rules::taxRatesPerDocument());
        grid->addWidget(m_actionButtons.last(), r, 4);
        button(u"..."_s, u"pricebtn"_s, &QuotWindow::priceConversion)->setToolTip(u"將單價含稅轉未稅"_s);
        m_actionButtons.last()->setVisible(runtime::taxMayBeTyped());
        grid->addWidget(m_actionButtons.last(), r, 5);
        ++r;
    }
    // These five boxes show worked-out figures and cannot be typed in. The profit rate has four
    // decimals, the others the decimals of amounts.
    for (const auto &[caption, field, col] : {std::tuple{u"報價小計"_s, u"amount"_s, 0},
                                              {u"成本小計"_s, u"totcost"_s, 1},
                                              {u"毛    利"_s, u"totprofit"_s, 2},
                                              {u"毛 利 率"_s, u"prate"_s, 3},
                                              {u"合計"_s, u"tamount"_s, 4}}) {
        auto *b = this->line(grid, r, caption, field, col, 1, field == u"prate"_s ? 4 : amountDecimals());
        b->text1()->setReadOnly(true);
        b->text1()->setEnabled(field != u"tamount"_s);
        b->setProperty("figure", true);
    }
    ++r;
    // The user fields only a site's opening program shows.
    for (int i = 1; i <= 5; ++i)
        line(u"自定%1"_s.arg(i), u"udfkey%1"_s.arg(i), i - 1)->setVisible(false);
    ++r;

    buildGrid();
    grid->addWidget(m_grid, r, 0, 1, 6);
    ++r;
    button(u"整批"_s, u"bulkbtn"_s, &QuotWindow::bulkFill)->setToolTip(u"整批代入資料做代入"_s);
    place(m_actionButtons.last(), 0);
    button(u"覆製"_s, u"copybtn"_s, &QuotWindow::copyOlder)->setShortcut(QKeySequence(u"Alt+Q"_s));
    place(m_actionButtons.last(), 1);
    // The navigation bar, the toolbar and the help panel (topic CH12) under the grid.
    addBottomBar(layout);
}

// Fills the boxes that depend on other tables, settings or the editing state. `row` is false when
// the header stands on no row, and the numeric boxes are then blanked.
void QuotWindow::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    engine::ViewCursor *h = &header;
    if (!session())
        return;
    // Fields that are not numeric are passed over here. A numeric field must have its box, as the
    // pointer is used directly.
    for (const QString &field : std::as_const(m_fieldDecimals))
        if (const engine::FieldDef *def = h->field(field); def && def->type == engine::FieldType::Numeric)
            box(field)->setText(row ? h->number(field).toString(def->decimals) : QString());
    // The look-ups use a session of their own, apart from the window's. The cursors found in it
    // serve only while `probe` lives, which is until the end of this method.
    engine::DataSession probe(session()->database());
    engine::TableCursor *ctm = h->eof() ? nullptr : seekRow(probe, u"CTM"_s, u"ctmn"_s, h->text(u"ctmno"_s));
    // Only read-only boxes that do not sit inside a getkey are filled. An entry box of the same
    // name therefore keeps its text. Without a customer row the boxes are emptied.
    for (const auto &[name, field] : {std::pair{u"ctmname"_s, u"ctmname"_s},
                                      {u"idno"_s, u"idno"_s},
                                      {u"attention"_s, u"attention"_s},
                                      {u"tel1"_s, u"tel1"_s},
                                      {u"mobtel"_s, u"mobtel"_s},
                                      {u"addressc"_s, u"addressc"_s}})
        if (auto *b = findChild<QLineEdit *>(name, Qt::FindChildrenRecursively); b && b->isReadOnly())
            if (!qobject_cast<framework::getkey *>(b->parentWidget()))
                b->setText(ctm ? ctm->text(field) : QString());
    // Seeks by the box's value, not the header's field, so the name follows the box as soon as its
    // value changes.
    engine::TableCursor *sales = h->eof() ? nullptr : seekRow(probe, u"SALES"_s, u"salesn"_s, m_sales->value());
    m_salesName->setText(sales ? sales->text(u"salesname"_s) : QString());
    // Shown with four decimals, the same number build() gives this box.
    if (auto *prate = box(u"prate"_s); prate && !h->eof())
        prate->setText(h->number(u"prate"_s).toString(4));
    // Asked again each time the boxes are shown, so a change in the right to see costs takes
    // effect without rebuilding the window.
    for (const char16_t *f : {u"totcost", u"totprofit", u"prate"})
        if (auto *g = findChild<framework::getkey *>(u"get"_s + QString::fromUtf16(f)))
            g->setVisible(costsShown());
    if (auto *tax = box(u"tax"_s))
        tax->setReadOnly(!runtime::taxMayBeTyped());
    // The clerk cannot type the number while a quotation with continuous numbering is being added;
    // saveDocument enables the box again before it takes the number.
    m_number->setEnabled(!(continuousNumbers() && pcondflag() == framework::CondAdding));
    // Comes last, so the preview lies over whatever was put into the number box before.
    showPreview();
}

// Puts the lines on their first row, since methods such as leaveDiscount leave that cursor at the
// end, and then redraws form and grid. The preview follows the refresh because the refresh shows
// the header's own number, which is still blank during an addition.
void QuotWindow::showQuotation()
{
    if (engine::ViewCursor *l = lines())
        l->first();
    framework::refreshForm(this);
    m_grid->grid1()->reloadRows();
    showPreview();
}

// Drops the preview of the previous addition, so that its number cannot appear on the new
// quotation before previewNumber runs.
void QuotWindow::startDocument(engine::ViewCursor &header)
{
    startNewQuotation(header);
    m_preview.clear();
}

// Asks for the next number in preview mode. saveDocument asks again in take mode and uses that
// answer, so the number stored may differ from the one shown here.
void QuotWindow::previewNumber()
{
    m_preview = runtime::getbotno(*session(), u"stseqno"_s, u"quoseqno"_s, runtime::getmark(280, 1),
                                  runtime::NumberMode::Preview, QString(), u"quot"_s, u"quotno"_s)
                    .number;
    showPreview();
}

void QuotWindow::showPreview()
{
    // The box shows the number field, blank until the save takes the number: the preview is put over it.
    engine::ViewCursor *h = header();
    // All conditions matter: once the header has a number of its own, the preview no longer covers
    // it.
    if (continuousNumbers() && pcondflag() == framework::CondAdding && h && !h->eof() && h->text(u"quotno"_s).isEmpty())
        m_number->setValue(m_preview);
}

// Settles the number first, then prepares the data, then writes. A false return means nothing was
// saved, whether for a blank number, a failed numbering or a refused write.
bool QuotWindow::saveDocument()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return false;
    const bool adding = pcondflag() == framework::CondAdding;
    // A blank number is refused except when adding with continuous numbers, where the number is
    // taken just below.
    if (!(adding && continuousNumbers()) && m_number->value().trimmed().isEmpty()) {
        runtime::msgbox(u"S 報價單號無法為空白,故不可存檔"_s);
        return false;
    }
    m_number->setEnabled(true);
    // The number is taken only while the header's field is empty. If the header already holds one,
    // for instance after a save that failed, no second number is used up.
    if (adding && continuousNumbers() && h->text(u"quotno"_s).isEmpty()) {
        const runtime::NumberResult n = runtime::getbotno(*session(), u"stseqno"_s, u"quoseqno"_s,
                                                          runtime::numberStyle(runtime::DocumentKind::Quotation).head,
                                                          runtime::NumberMode::Take, QString(), u"quot"_s, u"quotno"_s);
        if (!n.ok())
            return false;
        h->setValue(u"quotno"_s, n.number);
        m_number->setValue(n.number);
    } else if (adding) {
        // Copies the box into the header, because the check under the lock below reads the number
        // from there.
        h->setValue(u"quotno"_s, m_number->value());
    }
    // Comes after the number is settled, so the preparation works on a header that already carries
    // it.
    prepareQuotationSave(*session());
    framework::SaveHooks hooks;
    // Quotation numbers are not kept unique by the table; two workstations typing the same new number would
    // both pass the box's check, so the number is looked for again under the save's write lock.
    hooks.beforeWrites = [this, h, adding](QString *message) {
        if (adding && quotationNumberTaken(session()->database(), h->text(u"quotno"_s), h->recno())) {
            *message = u"W此編號已存在檔內"_s;
            return false;
        }
        return true;
    };
    hooks.writes = {u"ST"_s};
    const framework::SaveResult saved = framework::saveDocument(toolbar()->views(), hooks);
    // The toolbar is told the outcome whether or not the save succeeded, and the window is redrawn
    // in both cases.
    toolbar()->endSave(saved);
    showQuotation();
    return saved.saved;
}

// Goes to the quotation whose number the session variable holds. A blank value, or one starting
// with "NOSHOW", means that nothing was chosen, and the window stays where it is.
void QuotWindow::moveToQuotation(const QString &variable)
{
    const QString code = session()->variable(variable).toString();
    if (code.trimmed().isEmpty() || code.startsWith(u"NOSHOW"_s))
        return;
    goTo(code);
    showQuotation();
}

void QuotWindow::searchDocument()
{
    // A search without an answer stores ten blanks, which moveToQuotation takes as no choice. The
    // variable is therefore overwritten each time and cannot keep an earlier number.
    session()->setVariable(u"cQuotno"_s, queryDocument(DocKind::Quotation, this).value_or(QString(10, u' ')));
    moveToQuotation(u"cQuotno"_s);
}

void QuotWindow::browseDocumentList()
{
    session()->setVariable(u"cQuotno"_s, browseDocuments(DocKind::Quotation, this).value_or(QString(10, u' ')));
    moveToQuotation(u"cQuotno"_s);
}

void QuotWindow::printDocument()
{
    framework::callDialog(u"pquot"_s, {}, this);
    showQuotation();
}

void QuotWindow::copyOlder()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // No reply and a blank reply both leave the current quotation untouched.
    const std::optional<QString> reply = framework::callDialog(u"quotadd"_s, {}, this);
    if (!reply || reply->trimmed().isEmpty())
        return;
    // The copy comes first, then the totals from the copied lines, then the display; another order
    // would show old figures.
    copyStoredQuotation(*session(), *reply);
    recompute();
    showQuotation();
}

void QuotWindow::customerQuery()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const QString code = queryCustomer(this);
    if (code.trimmed().isEmpty())
        return;
    // Only the box is changed here. The focus goes to it, and the customer's details are filled in
    // when leaveCustomer runs as the box is left.
    m_customer->setValue(code);
    m_customer->text1()->setFocus();
}

// A code picked in the search window carries a marker and skips the offer to create a customer.
// Any other code goes through that offer; if it is not accepted, false is returned and the header
// is not filled from it.
bool QuotWindow::leaveCustomer()
{
    framework::KeyBoxCore *core = m_customer->core();
    if (!core->takeSearchMarker()) {
        const masters::QuickResult r =
            masters::offerQuickCreation(masters::QuickBox::DocumentCustomer, m_customer->value(), this);
        if (!r.accepted())
            return false;
        // The offer may come back with another code, which replaces the typed one before anything
        // is written.
        if (!r.code.isEmpty())
            m_customer->setValue(r.code);
    }
    core->writeSource();
    // With an empty box the customer's details are not filled in again, so what the header holds
    // stays.
    if (engine::ViewCursor *h = header(); h && !h->eof() && !m_customer->value().trimmed().isEmpty()) {
        h->setValue(u"ctmno"_s, m_customer->value());
        fillFromCustomer(session()->database(), *h, m_customer->value());
    }
    showHeader();
    return true;
}

// Text starting with '#' is taken as a code for one of the current customer's delivery addresses.
// Typing "#2" looks that text up under the header's ctmno; if nothing is found the text stays as
// typed.
void QuotWindow::leaveAddress()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const QString text = box(u"addresss"_s)->text();
    if (!text.startsWith(u'#'))
        return;
    if (const std::optional<QString> a = deliveryAddressCode(session()->database(), h->text(u"ctmno"_s), text))
        setField(u"addresss"_s, *a);
}

void QuotWindow::addressPad()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const QString reply = framework::callDialog(u"getaddr"_s, {}, this).value_or(QString());
    QLineEdit *a = box(u"addresss"_s);
    // Appends the reply to the typed address after removing its trailing blanks. A dialog without
    // a reply adds nothing, but the trimmed text is still written.
    setField(u"addresss"_s, engine::big5::rtrim(a->text()) + reply);
    a->setFocus();
    // Puts the cursor at the end without selecting, so further typing continues the address
    // instead of replacing it.
    a->end(false);
}

// Prices the lines that have no sale price yet from the discount rate. Lines with a price are
// passed over, so typed prices survive, and a second run does not discount a line twice.
void QuotWindow::leaveDiscount()
{
    engine::ViewCursor *h = header();
    engine::ViewCursor *l = lines();
    if (!h || h->eof() || !l || !framework::acceptsInput(pcondflag()))
        return;
    const Decimal rate = h->number(u"discrate"_s);
    const int p = database::rules::decimalsFromSettings().price;
    for (bool more = l->first(); more; more = l->next()) {
        if (!l->number(u"saleprice"_s).isZero())
            continue;
        const GoodsOffer o = goodsOffer(session()->database(), l->text(u"goodno"_s), h->text(u"ctmno"_s));
        if (!o.found)
            continue;
        // Mark 274 chooses the base: '0' takes the list price, any other value the level price.
        // The rate is a percentage: a base of 200 at a rate of 85 gives 200 * 85 * 0.01 = 170,
        // rounded to the price decimals.
        const Decimal base = runtime::getmark(274, 1) == u"0"_s ? o.listprice : o.levelPrice;
        l->setValue(u"saleprice"_s, fieldValue((base * rate * Decimal::fromString(u"0.01"_s)).round(p)));
    }
    recompute();
    showQuotation();
}

// Proposes the currency's stored rate only while the exchange rate is zero. Once a rate is there,
// choosing another currency does not change it.
void QuotWindow::leaveCurrency()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()) || !h->number(u"exrate"_s).isZero())
        return;
    engine::DataSession probe(session()->database());
    if (engine::TableCursor *c = seekRow(probe, u"CURRENCY"_s, u"curtypen"_s, m_currency->value().left(3)))
        setField(u"exrate"_s, c->value(u"exrate"_s));
}

// The typed tax is already in the header through the box's textEdited connection, so only the
// dependent figures are worked out here.
void QuotWindow::leaveTax()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    recompute();
}

// Does nothing outside adding and editing, so looking through stored quotations does not change
// their figures.
void QuotWindow::recompute()
{
    if (!session() || !framework::acceptsInput(pcondflag()))
        return;
    recomputeHeader(*session());
    showHeader();
}

void QuotWindow::taxRateButton()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // The dialog's reply is not used; the rate is read from the header after it closes.
    framework::callDialog(u"getquottax"_s, {}, this);
    const Decimal rate = h->number(u"taxrate"_s);
    const Decimal amount = h->number(u"amount"_s);
    // Only the tax kind TaxAdded gives a tax here, any other gives zero. A rate of 5 on an amount
    // of 1000 gives 5 * 0.01 * 1000 = 50, and the total below becomes 1050.
    const Decimal tax = int(h->number(u"taxmark"_s).unitsAt(0)) == database::rules::TaxAdded
                            ? (rate * Decimal::fromString(u"0.01"_s) * amount).round(amountDecimals())
                            : Decimal();
    h->setValue(u"tax"_s, fieldValue(tax));
    h->setValue(u"tamount"_s, fieldValue(amount + h->number(u"tax"_s)));
    recompute();
}

// Turns prices that include tax into prices without it. The lines are walked twice: once to
// collect quantities and prices, once to write the new prices back.
void QuotWindow::priceConversion()
{
    engine::ViewCursor *h = header();
    engine::ViewCursor *l = lines();
    if (!h || h->eof() || !l || !framework::acceptsInput(pcondflag()))
        return;
    std::vector<database::rules::TaxLine> taxLines;
    for (bool more = l->first(); more; more = l->next())
        taxLines.push_back({l->number(u"tradeqty"_s), l->number(u"saleprice"_s)});
    const database::rules::PricesWithoutTax r =
        database::rules::removeTaxFromPrices(taxLines, database::rules::effectiveTaxRate(h->number(u"taxrate"_s)),
                                             database::rules::decimalsFromSettings().price, amountDecimals());
    // The prices are matched to the lines by position, so both walks must meet the same lines in
    // the same order. Nothing between them may add, remove or sort lines.
    size_t i = 0;
    for (bool more = l->first(); more; more = l->next(), ++i)
        l->setValue(u"saleprice"_s, fieldValue(r.prices.at(i)));
    h->setValue(u"amount"_s, fieldValue(r.amount));
    h->setValue(u"tax"_s, fieldValue(r.tax));
    h->setValue(u"tamount"_s, fieldValue(r.tamount));
    // The prices no longer contain the tax, so the quotation is switched to the kind that adds it
    // on top.
    h->setValue(u"taxmark"_s, fieldValue(Decimal::fromInt(database::rules::TaxAdded)));
    // The tax just worked out stands as a typed one (the button shows only when the tax may be typed); the
    // profits and the total follow the new prices as the save will store them.
    recompute();
    showQuotation();
}

void QuotWindow::bulkFill()
{
    // The callback lets the bulk fill have the header figures worked out again through this
    // window's own recompute.
    runBulkFill(this, quotationBulkFill(), [this] { recompute(); });
    showQuotation();
}

// The window is registered with a function that makes a new QuotWindow each time it is called; the
// quotation's dialogs are registered along with it.
void registerQuotationWindows()
{
    framework::registerWindow(u"quot"_s, [] { return new QuotWindow; });
    registerQuotationDialogs();
}

} // namespace sales
