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

using documents::browseDocuments;
using documents::DocKind;
using documents::queryCustomer;
using documents::queryDocument;
using documents::runBulkFill;

QuotWindow::QuotWindow() : MasterForm(u"quot"_s, {u"QUOT"_s, u"quot_v"_s, u"quotn"_s, u"quotno"_s, 10})
{
    setCaption(u"客戶報價管理系統"_s);
    setPxytype(2);
    setPitemtable(QString::fromUtf16(kQuotLines));
    setPotom(true);
    setPviewdbf(true);
    build();
}

engine::ViewCursor *QuotWindow::lines() const
{
    return session() ? session()->viewCursor(QString::fromUtf16(kQuotLines)) : nullptr;
}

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
    usePrivateSession();
    engine::DataSession *s = session();
    QString error;
    if (!s->useView(u"QUOT_V"_s, QString::fromUtf16(kQuotHeader), engine::Buffering::Row, false, &error) ||
        !s->useView(u"QITEM_V"_s, QString::fromUtf16(kQuotLines), engine::Buffering::Table, false, &error))
        qWarning().noquote() << "quot: cannot open the quotation views" << error;
    for (const auto &[table, tag] : {std::pair{u"GOODS"_s, u"goodn"_s},
                                     {u"CTM"_s, u"ctmn"_s},
                                     {u"CURRENCY"_s, u"curtypen"_s},
                                     {u"SALES"_s, u"salesn"_s},
                                     {u"GKIND"_s, QString()}})
        if (engine::TableCursor *t = s->useTable(table, table.toLower()); t && !tag.isEmpty())
            t->setOrder(tag);
    header()->first();
    lines()->requery();
    fitBoxesToFields();
    // The lists of the salesperson and currency boxes.
    if (engine::TableCursor *t = s->tableCursor(u"sales"_s))
        for (bool ok = t->first(); ok && !t->eof(); ok = t->next())
            m_sales->addItem(t->text(u"salesno"_s));
    if (engine::TableCursor *t = s->tableCursor(u"currency"_s))
        for (bool ok = t->first(); ok && !t->eof(); ok = t->next())
            m_currency->addItem(t->text(u"curtype"_s));
}

void QuotWindow::build()
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    auto place = [&](QWidget *w, int col, int span = 1) { grid->addWidget(w, r, col, 1, span); };
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        return addLine(grid, r, caption, field, col, span);
    };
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
    auto labelled = [this](const QString &caption, QWidget *w) { return documents::labelled(this, caption, w); };
    auto display = [this](const QString &name) { return documents::readOnlyBox(this, name); };
    auto *number = makeCodeBox(u"報價單號"_s, u"seekquot"_s);
    number->setPshowrow(5);
    number->setPshowcol(10);
    top->addWidget(number, 0, 0);
    auto *date = addLine(top, 0, u"報價日期"_s, u"datadate"_s, 1);
    date->text1()->installEventFilter(this);
    date->text1()->setProperty("dateBox", true);

    m_customer = new framework::fgetkey(this);
    m_customer->setObjectName(u"fgetkey2"_s);
    m_customer->setCaption(u"客戶代號"_s);
    m_customer->setSettings({u"seekctm"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, 4, 20, false, {}});
    m_customer->setControlSource(u"quot_v.ctmno"_s);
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
    auto *address = addLine(top, 4, u"送貨地址"_s, u"addresss"_s, 0, 1);
    address->penablephrase = true;
    connect(address->text1(), &QLineEdit::editingFinished, this, &QuotWindow::leaveAddress);
    top->removeWidget(address);
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(address, 1);
    addressRow->addWidget(button(u"..."_s, u"addrbtn"_s, &QuotWindow::addressPad));
    m_actionButtons.last()->setToolTip(u"按此鈕將出現地址輸入法"_s);
    top->addLayout(addressRow, 4, 0, 1, 3);
    m_sales = addCombo(u"salesno"_s);
    m_salesName = display(u"salesname"_s);
    connect(m_sales, &framework::combo::valueChanged, this, [this] { afterShow(); });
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
        auto *rem = new framework::textget(this);
        rem->setObjectName(u"rem"_s);
        rem->setMaximumHeight(60);
        bindText(rem, u"rem"_s);
        grid->addWidget(rem, r, 1, 1, 4);
        ++r;
    }
    auto *discount = line(u"折數"_s, u"discrate"_s, 0);
    discount->setVisible(runtime::getmark(245, 1) == u"4"_s);
    connect(discount->text1(), &QLineEdit::editingFinished, this, &QuotWindow::leaveDiscount);
    const bool foreign = runtime::getmark(278, 1) == u"1"_s;
    {
        auto *label = new framework::slabel(u"幣        別"_s, this);
        label->setVisible(foreign);
        place(label, 1);
        m_currency = addCombo(u"curtype"_s);
        m_currency->setVisible(foreign);
        place(m_currency, 2);
        connect(m_currency, &framework::combo::valueChanged, this, &QuotWindow::leaveCurrency);
        auto *rate = line(u"匯率NT$"_s, u"exrate"_s, 3);
        rate->setVisible(foreign);
    }
    ++r;
    {
        place(new framework::slabel(u"稅別"_s, this), 0);
        m_taxmark = new framework::opkey(this);
        m_taxmark->setObjectName(u"taxmark"_s);
        m_taxmark->setButtons({u"外加"_s, u"內含"_s, u"免稅"_s});
        bindOption(m_taxmark, u"taxmark"_s);
        connect(m_taxmark, &framework::opkey::valueChanged, this, &QuotWindow::taxKindChanged);
        place(m_taxmark, 1, 2);
        auto *tax = line(u"稅額"_s, u"tax"_s, 3);
        connect(tax->text1(), &QLineEdit::editingFinished, this, &QuotWindow::leaveTax);
        button(u"..."_s, u"taxratebtn"_s, &QuotWindow::taxRateButton)
            ->setVisible(database::rules::taxRatesPerDocument());
        grid->addWidget(m_actionButtons.last(), r, 4);
        button(u"..."_s, u"pricebtn"_s, &QuotWindow::priceConversion)->setToolTip(u"將單價含稅轉未稅"_s);
        m_actionButtons.last()->setVisible(runtime::taxMayBeTyped());
        grid->addWidget(m_actionButtons.last(), r, 5);
        ++r;
    }
    for (const auto &[caption, field, col] : {std::tuple{u"報價小計"_s, u"amount"_s, 0},
                                              {u"成本小計"_s, u"totcost"_s, 1},
                                              {u"毛    利"_s, u"totprofit"_s, 2},
                                              {u"毛 利 率"_s, u"prate"_s, 3},
                                              {u"合計"_s, u"tamount"_s, 4}}) {
        auto *b = line(caption, field, col);
        b->text1()->setReadOnly(true);
        b->text1()->setEnabled(field != u"tamount"_s);
        b->setProperty("figure", true);
        setShownDecimals(field, field == u"prate"_s ? 4 : amountDecimals());
    }
    setShownDecimals(u"tax"_s, amountDecimals());
    ++r;
    // The user fields only a site's opening program shows.
    for (int i = 1; i <= 5; ++i)
        line(u"自定%1"_s.arg(i), u"udfkey%1"_s.arg(i), i - 1)->setVisible(false);
    ++r;

    buildGrid();
    grid->addWidget(m_browse, r, 0, 1, 6);
    ++r;
    button(u"整批"_s, u"bulkbtn"_s, &QuotWindow::bulkFill)->setToolTip(u"整批代入資料做代入"_s);
    place(m_actionButtons.last(), 0);
    button(u"覆製"_s, u"copybtn"_s, &QuotWindow::copyOlder)->setShortcut(QKeySequence(u"Alt+Q"_s));
    place(m_actionButtons.last(), 1);
    auto *help = new framework::fhelp(this);
    help->setObjectName(u"fhelp1"_s);
    help->ptopic = u"CH12"_s;
    place(help, 2);
    ++r;
    makeBars(grid, r);

    pointer()->setClickHandler(framework::fpointer::Browse, [this] { browseList(); });
    toolbar()->setClickHandler(framework::cmdmenu::New, [this] { newQuotation(); });
    toolbar()->setClickHandler(framework::cmdmenu::Search, [this] { search(); });
    toolbar()->setClickHandler(framework::cmdmenu::Save, [this] { save(); });
    toolbar()->setClickHandler(framework::cmdmenu::Print, [this] { print(); });
    toolbar()->setClickHandler(framework::cmdmenu::Undo, [this] {
        toolbar()->baseUndo();
        showLines();
    });
}

void QuotWindow::afterShow()
{
    engine::ViewCursor *h = header();
    if (!h || !session())
        return;
    engine::DataSession probe(session()->database());
    engine::TableCursor *ctm = h->eof() ? nullptr : seekRow(probe, u"CTM"_s, u"ctmn"_s, h->text(u"ctmno"_s));
    for (const auto &[name, field] : {std::pair{u"ctmname"_s, u"ctmname"_s},
                                      {u"idno"_s, u"idno"_s},
                                      {u"attention"_s, u"attention"_s},
                                      {u"tel1"_s, u"tel1"_s},
                                      {u"mobtel"_s, u"mobtel"_s},
                                      {u"addressc"_s, u"addressc"_s}})
        if (auto *b = findChild<QLineEdit *>(name, Qt::FindChildrenRecursively); b && b->isReadOnly())
            if (!qobject_cast<framework::getkey *>(b->parentWidget()))
                b->setText(ctm ? ctm->text(field) : QString());
    engine::TableCursor *sales = h->eof() ? nullptr : seekRow(probe, u"SALES"_s, u"salesn"_s, m_sales->value());
    m_salesName->setText(sales ? sales->text(u"salesname"_s) : QString());
    if (auto *prate = box(u"prate"_s); prate && !h->eof())
        prate->setText(h->number(u"prate"_s).toString(4));
    for (const char16_t *f : {u"totcost", u"totprofit", u"prate"})
        if (auto *g = findChild<framework::getkey *>(u"get"_s + QString::fromUtf16(f)))
            g->setVisible(costsShown());
    if (auto *tax = box(u"tax"_s))
        tax->setReadOnly(!runtime::taxMayBeTyped());
    if (auto *number = codeBox())
        number->setEnabled(!(continuousNumbers() && pcondflag() == framework::CondAdding));
}

void QuotWindow::stateChanged(int)
{
    afterShow();
}

bool QuotWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The date box takes the working date when it is entered empty.
    if (event->type() == QEvent::FocusIn && watched->property("dateBox").toBool() &&
        framework::acceptsInput(pcondflag()) && header() && !header()->eof() &&
        !header()->date(u"datadate"_s).isValid())
        setField(u"datadate"_s, runtime::env()._xtoday);
    return MasterForm::eventFilter(watched, event);
}

void QuotWindow::showLines()
{
    if (engine::ViewCursor *l = lines())
        l->first();
    framework::refreshForm(this);
    m_browse->grid1()->reloadRows();
    showPreview();
}

void QuotWindow::newQuotation()
{
    toolbar()->baseNew();
    if (engine::ViewCursor *h = header(); h && !h->eof())
        startNewQuotation(*h);
    m_preview.clear();
    if (continuousNumbers() && header() && !header()->eof())
        m_preview = runtime::getbotno(*session(), u"stseqno"_s, u"quoseqno"_s,
                                      runtime::numberStyle(runtime::DocumentKind::Quotation).head,
                                      runtime::NumberMode::Preview, QString(), u"quot"_s, u"quotno"_s)
                        .number;
    framework::refreshForm(this);
    showPreview();
}

void QuotWindow::showPreview()
{
    // The box shows the number field, blank until the save takes the number: the preview is put over it.
    engine::ViewCursor *h = header();
    if (continuousNumbers() && pcondflag() == framework::CondAdding && h && !h->eof() && h->text(u"quotno"_s).isEmpty())
        codeBox()->setValue(m_preview);
}

void QuotWindow::save()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return;
    const bool adding = pcondflag() == framework::CondAdding;
    if (!(adding && continuousNumbers()) && typedCode().isEmpty()) {
        runtime::msgbox(u"S 報價單號無法為空白,故不可存檔"_s);
        return;
    }
    codeBox()->setEnabled(true);
    if (adding && continuousNumbers() && h->text(u"quotno"_s).isEmpty()) {
        const runtime::NumberResult n = runtime::getbotno(*session(), u"stseqno"_s, u"quoseqno"_s,
                                                          runtime::numberStyle(runtime::DocumentKind::Quotation).head,
                                                          runtime::NumberMode::Take, QString(), u"quot"_s, u"quotno"_s);
        if (!n.ok())
            return;
        h->setValue(u"quotno"_s, n.number);
        codeBox()->setValue(n.number);
    } else if (adding) {
        h->setValue(u"quotno"_s, codeBox()->value());
    }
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
    toolbar()->endSave(framework::saveDocument(toolbar()->views(), hooks));
    showLines();
}

void QuotWindow::moveToQuotation(const QString &variable)
{
    const QString code = session()->variable(variable).toString();
    if (code.trimmed().isEmpty() || code.startsWith(u"NOSHOW"_s))
        return;
    header()->requery();
    moveToCode(code);
    lines()->requery();
    showLines();
}

void QuotWindow::search()
{
    session()->setVariable(u"cQuotno"_s, queryDocument(DocKind::Quotation, this).value_or(QString(10, u' ')));
    moveToQuotation(u"cQuotno"_s);
}

void QuotWindow::browseList()
{
    session()->setVariable(u"cQuotno"_s, browseDocuments(DocKind::Quotation, this).value_or(QString(10, u' ')));
    moveToQuotation(u"cQuotno"_s);
}

void QuotWindow::print()
{
    framework::callDialog(u"pquot"_s, {}, this);
    showLines();
}

void QuotWindow::copyOlder()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const std::optional<QString> reply = framework::callDialog(u"quotadd"_s, {}, this);
    if (!reply || reply->trimmed().isEmpty())
        return;
    copyStoredQuotation(*session(), *reply);
    recompute();
    showLines();
}

void QuotWindow::customerQuery()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const QString code = queryCustomer(this);
    if (code.trimmed().isEmpty())
        return;
    m_customer->setValue(code);
    m_customer->text1()->setFocus();
}

bool QuotWindow::leaveCustomer()
{
    framework::KeyBoxCore *core = m_customer->core();
    if (!core->takeSearchMarker()) {
        const masters::QuickResult r =
            masters::offerQuickCreation(masters::QuickBox::DocumentCustomer, m_customer->value(), this);
        if (!r.accepted())
            return false;
        if (!r.code.isEmpty())
            m_customer->setValue(r.code);
    }
    core->writeSource();
    if (engine::ViewCursor *h = header(); h && !h->eof() && !m_customer->value().trimmed().isEmpty()) {
        h->setValue(u"ctmno"_s, m_customer->value());
        fillFromCustomer(session()->database(), *h, m_customer->value());
    }
    showRow();
    afterShow();
    return true;
}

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
    setField(u"addresss"_s, engine::big5::rtrim(a->text()) + reply);
    a->setFocus();
    a->end(false);
}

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
        const Decimal base = runtime::getmark(274, 1) == u"0"_s ? o.listprice : o.levelPrice;
        l->setValue(u"saleprice"_s, fieldValue((base * rate * Decimal::fromString(u"0.01"_s)).round(p)));
    }
    recompute();
    showLines();
}

void QuotWindow::leaveCurrency()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()) || !h->number(u"exrate"_s).isZero())
        return;
    engine::DataSession probe(session()->database());
    if (engine::TableCursor *c = seekRow(probe, u"CURRENCY"_s, u"curtypen"_s, m_currency->value().left(3)))
        setField(u"exrate"_s, c->value(u"exrate"_s));
}

void QuotWindow::leaveTax()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    recompute();
}

void QuotWindow::taxKindChanged()
{
    if (framework::acceptsInput(pcondflag()))
        recompute();
}

void QuotWindow::recompute()
{
    if (!session() || !framework::acceptsInput(pcondflag()))
        return;
    recomputeHeader(*session());
    showRow();
    afterShow();
}

void QuotWindow::taxRateButton()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    framework::callDialog(u"getquottax"_s, {}, this);
    const Decimal rate = h->number(u"taxrate"_s);
    const Decimal amount = h->number(u"amount"_s);
    const Decimal tax = int(h->number(u"taxmark"_s).unitsAt(0)) == database::rules::TaxAdded
                            ? (rate * Decimal::fromString(u"0.01"_s) * amount).round(amountDecimals())
                            : Decimal();
    h->setValue(u"tax"_s, fieldValue(tax));
    h->setValue(u"tamount"_s, fieldValue(amount + h->number(u"tax"_s)));
    recompute();
}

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
    size_t i = 0;
    for (bool more = l->first(); more; more = l->next(), ++i)
        l->setValue(u"saleprice"_s, fieldValue(r.prices.at(i)));
    h->setValue(u"amount"_s, fieldValue(r.amount));
    h->setValue(u"tax"_s, fieldValue(r.tax));
    h->setValue(u"tamount"_s, fieldValue(r.tamount));
    h->setValue(u"taxmark"_s, fieldValue(Decimal::fromInt(database::rules::TaxAdded)));
    // The tax just worked out stands as a typed one (the button shows only when the tax may be typed); the
    // profits and the total follow the new prices as the save will store them.
    recompute();
    showLines();
}

void QuotWindow::bulkFill()
{
    runBulkFill(this, quotationBulkFill(), [this] { recompute(); });
    showLines();
}

void registerQuotationWindows()
{
    framework::registerWindow(u"quot"_s, [] { return new QuotWindow; });
    registerQuotationDialogs();
}

} // namespace sales
