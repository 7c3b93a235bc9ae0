// The purchase return window: its data, its header boxes with their defaults and checks, the number preview and
// the header tax rules.

#include "purchasing/inpback.h"

#include "database/rules/tax.h"
#include "documents/docsearch.h"
#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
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
#include "purchasing/inpbackrules.h"
#include "purchasing/purchaserules.h"
#include "purchasing/purchasetax.h"
#include "purchasing/supplierwindow.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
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
namespace rules = database::rules;

namespace purchasing {

namespace {

const QString kHeader = kReturnHeader.toString();
const QString kLines = kReturnLines.toString();

int digitAt(int position)
{
    const QString s = runtime::getmark(position, 1).trimmed();
    return s.isEmpty() ? 0 : s.left(1).toInt();
}

QString decimalText(const Decimal &d, int decimals)
{
    return d.round(decimals).toString(decimals);
}

} // namespace

inpback::inpback() : stdforms(u"inpback"_s)
{
    setCaption(u"廠商進貨退出資料管理系統"_s);
    setUpSupplierDocumentForm(*this, kHeader, kLines);
    m_qtyDecimals = digitAt(250);
    m_priceDecimals = digitAt(251);
    m_amountDecimals = digitAt(252);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildGrid();
    layout->addWidget(m_grid, 1);
    buildToolbar(layout);
    resize(1000, 700);
}

void inpback::buildToolbar(QVBoxLayout *layout)
{
    m_toolbar = addDocumentToolbar(*this, layout, u"CH18"_s,
                                   {[this] { newReturn(); }, [this] { editReturn(); }, [this] { undoReturn(); },
                                    [this] { saveReturn(); }, [this] { deleteReturn(); }, [this] { searchReturn(); },
                                    [this] { printReturn(); }, [this] { browseReturns(); }});
}

void inpback::buildHeader(QGridLayout *grid)
{
    m_number = documents::documentNumberBox(this, u"退貨單號"_s, u"seekibp"_s, u"inpback"_s, u"tradeno"_s,
                                            [this](const QString &number) { writeBox(u"tradeno"_s, number); });
    m_date = documents::documentDateBox(
        this, u"退貨日期"_s, u"tradedate"_s, [this] { return dateLeft(); }, this);

    auto keyBox = [this](const QString &name, const QString &caption, const QString &seek, const QString &table,
                         const QString &order, const QString &key) {
        auto *b = new framework::fgetkey(this);
        b->setObjectName(name);
        b->setCaption(caption);
        b->setPshowform(seek);
        b->setPshowselect(table);
        b->setPshoworder(order);
        b->setPshowkey(key);
        b->setPshowrow(4);
        b->text1()->setMaxLength(10);
        return b;
    };
    m_supplier = keyBox(u"fgetkey2"_s, u"廠商代號"_s, u"seeksup"_s, u"sup"_s, u"supn"_s, u"supno"_s);
    m_supplier->core()->afterValid = [this] { return supplierLeft(); };
    // The purchase given back: a number must be in INP, a blank one is no purchase.
    m_purchase = keyBox(u"otradeno"_s, u"進貨單號"_s, u"seekinp"_s, u"inp"_s, u"inpn"_s, u"tradeno"_s);
    m_purchase->core()->afterValid = [this] {
        writeBox(u"otradeno"_s, engine::big5::key(m_purchase->value(), 10));
        return true;
    };

    // Mouse aids beside the boxes: the clerk's Enter and Tab walk the header past them.
    auto aid = [this](const QString &name, const QString &caption, const QString &tip, auto action) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    m_supplierQuery = aid(u"supquery"_s, u"....."_s, u"廠商多重查詢"_s, [this] { searchSupplier(); });
    m_loadPurchase = aid(u"loadinp"_s, u"代入進貨單資料"_s, u"代入進貨單資料"_s, [this] { loadPurchaseLines(); });
    setEntryAids(false);
    auto *calendar = aid(u"calendarbtn"_s, QString(), QString(), [this] { pickDate(); });
    calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *taxRate = aid(u"taxratebtn"_s, u"..."_s, u"按此鈕可自行輸入稅率"_s, [this] { editTaxRate(); });
    taxRate->setVisible(rules::taxRatesPerDocument());
    auto *convert = aid(u"convertbtn"_s, u"..."_s, u"將單價含稅轉未稅"_s, [this] { removeTaxFromPrices(); });
    convert->setVisible(rules::taxMayBeTyped());

    m_supname = documents::readOnlyBox(this, u"supname"_s);
    auto textBox = [this](const QString &caption, const QString &field, bool phrase) {
        auto *b = new framework::getkey(caption, this);
        b->setObjectName(field);
        b->penablephrase = phrase;
        connect(b->text1(), &QLineEdit::editingFinished, this, [this, b, field] { writeBox(field, b->value()); });
        m_textBoxes.append({b, field});
        return b;
    };
    auto *recpno = textBox(u"發票號碼"_s, u"recpno"_s, false);
    auto *address = textBox(u"進貨地址"_s, u"addresss"_s, true);
    auto *remark = textBox(u"備        註"_s, u"remark"_s, true);
    auto *sendtype = textBox(u"退貨方式"_s, u"sendtype"_s, true);
    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);
    m_exrate = textBox(u"匯率NT$"_s, u"exrate"_s, false);
    m_exrate->text1()->setInputMask(QString());

    auto comboBox = [this](const QString &name) {
        auto *c = new framework::combo(this);
        c->setObjectName(name);
        c->setEditable(true);
        connect(c, &framework::combo::valueChanged, this,
                [this, name](const QString &v) { writeBox(name, v.section(u' ', 0, 0)); });
        return c;
    };
    m_stno = comboBox(u"stno"_s);
    m_curtype = comboBox(u"curtype"_s);
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });

    auto options = [this](const QString &name, const QStringList &captions, auto chosen) {
        auto *o = new framework::opkey(this);
        o->setObjectName(name);
        o->setButtons(captions);
        connect(o, &framework::opkey::valueChanged, this, [this, name, chosen](int v) {
            if (m_showing || !framework::acceptsInput(pcondflag()))
                return;
            writeBox(name, QString::number(v));
            chosen();
        });
        return o;
    };
    m_taxmark = options(u"taxmark"_s, {u"外加"_s, u"內含"_s, u"免稅"_s}, [this] { applyHeaderTax(); });
    m_paymark = options(u"paymark"_s, {u"未沖帳"_s, u"已沖帳"_s}, [] {});
    m_amount = new framework::getkey(u"退貨小計"_s, this);
    m_amount->setObjectName(u"amount"_s);
    m_tax = new framework::getkey(QString(), this);
    m_tax->setObjectName(u"tax"_s);
    m_tax->text1()->setEnabled(rules::taxMayBeTyped());
    connect(m_tax->text1(), &QLineEdit::editingFinished, this, [this] { taxLeft(); });
    m_tamount = new framework::getkey(u"總計金額"_s, this);
    m_tamount->setObjectName(u"tamount"_s);
    for (framework::getkey *b : {m_amount, m_tamount})
        b->text1()->setReadOnly(true);

    // Enter and Tab walk the header in the order of the return form, not the order the boxes were made in.
    const QList<QWidget *> walk{m_number->text1(), m_date->text1(),   recpno->text1(),     m_supplier->text1(),
                                address->text1(),  remark->text1(),   m_purchase->text1(), m_stno,
                                sendtype->text1(), monthsec->text1(), m_curtype,           m_exrate->text1()};
    for (qsizetype i = 1; i < walk.size(); ++i)
        setTabOrder(walk.at(i - 1), walk.at(i));

    auto labelled = [this](const QString &caption, QWidget *w) { return documents::labelled(this, caption, w); };
    auto row = [grid](int r, int c, auto... parts) {
        auto *l = new QHBoxLayout;
        (l->addWidget(parts), ...);
        grid->addLayout(l, r, c);
    };
    int r = 0;
    grid->addWidget(m_number, r, 0);
    row(r, 1, m_date, calendar);
    grid->addWidget(recpno, r, 2);
    ++r;
    row(r, 0, m_supplier, m_supplierQuery);
    grid->addWidget(labelled(u"廠商名稱"_s, m_supname), r, 1);
    row(r, 2, m_purchase, m_loadPurchase);
    ++r;
    grid->addWidget(address, r, 0, 1, 2);
    grid->addWidget(remark, r, 2);
    ++r;
    grid->addWidget(labelled(u"退貨庫別"_s, m_stno), r, 0);
    grid->addWidget(sendtype, r, 1);
    grid->addWidget(monthsec, r, 2);
    ++r;
    grid->addWidget(labelled(u"沖       帳"_s, m_paymark), r, 0);
    auto *currencyRow = new QWidget(this);
    auto *cl = new QHBoxLayout(currencyRow);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(labelled(u"幣      別"_s, m_curtype));
    cl->addWidget(m_exrate);
    currencyRow->setVisible(runtime::getmark(278, 1) == u"1"_s);
    grid->addWidget(currencyRow, r, 2);
    ++r;
    row(r, 0, labelled(u"稅別"_s, m_taxmark), taxRate, convert);
    row(r, 1, m_amount, m_tax);
    grid->addWidget(m_tamount, r, 2);
}

void inpback::load()
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return;
    purchaseReturnViews(*s);
    // The print layouts relate the lines to GOODS and read the supplier from SUP; INP and IPITEM are only read.
    for (const auto &[table, alias] : QList<QPair<QString, QString>>{{u"GOODS"_s, u"goods"_s},
                                                                     {u"DGOODS"_s, u"dgoods"_s},
                                                                     {u"STOCK"_s, u"stock"_s},
                                                                     {u"SUP"_s, u"sup"_s},
                                                                     {u"CURRENCY"_s, u"currency"_s},
                                                                     {u"INP"_s, u"inp"_s},
                                                                     {u"IPITEM"_s, u"ipitem"_s}})
        s->useTable(table, alias);
    // The numbering style and head letter hold for the life of the window.
    m_numbering = runtime::numberStyle(runtime::DocumentKind::PurchaseReturn);
    s->setVariable(u"cTradeno"_s, QString(10, u' '));

    documents::fillCodeList(m_stno, s->database(), u"STOCK"_s, u"stno"_s, u"stname"_s);
    documents::fillCodeList(m_curtype, s->database(), u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    if (engine::ViewCursor *h = s->viewCursor(kHeader)) {
        QList<QPair<QLineEdit *, QString>> boxes{{m_number->text1(), u"tradeno"_s},
                                                 {m_supplier->text1(), u"supno"_s},
                                                 {m_purchase->text1(), u"otradeno"_s},
                                                 {m_tax->text1(), u"tax"_s}};
        for (const auto &[box, field] : m_textBoxes)
            boxes.append({box->text1(), field});
        documents::fitBoxesToFields(*h, boxes);
    }
}

bool inpback::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (engine::ViewCursor *h = session() ? session()->viewCursor(kHeader) : nullptr)
        h->first();
    requeryLines();
    framework::refreshForm(this);
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    return true;
}

bool inpback::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session())
        showHeader();
    return stdforms::event(e);
}

// --- showing and writing the header ---------------------------------------------------------------------

void inpback::requeryLines()
{
    if (engine::ViewCursor *d = session() ? session()->viewCursor(kLines) : nullptr)
        d->requery();
}

void inpback::showHeader()
{
    engine::ViewCursor *h = session() ? session()->viewCursor(kHeader) : nullptr;
    if (!h)
        return;
    m_showing = true;
    const bool row = !h->eof() && !h->bof();
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    auto number = [&](const QString &f, int decimals) { return row ? decimalText(h->number(f), decimals) : QString(); };
    auto option = [&](const QString &f) { return row ? int(h->number(f).unitsAt(0)) : 0; };
    m_number->setValue(text(u"tradeno"_s));
    m_date->setValue(row ? runtime::dtoc(h->date(u"tradedate"_s)) : QString());
    m_supplier->setValue(text(u"supno"_s));
    m_purchase->setValue(text(u"otradeno"_s));
    for (const auto &[box, field] : m_textBoxes)
        box->setValue(field == u"exrate"_s ? number(field, 4) : text(field));
    m_stno->setValue(text(u"stno"_s));
    m_curtype->setValue(text(u"curtype"_s));
    m_taxmark->setValue(option(u"taxmark"_s));
    m_paymark->setValue(option(u"paymark"_s));
    m_amount->setValue(number(u"amount"_s, m_amountDecimals));
    m_tax->setValue(number(u"tax"_s, 0));
    m_tamount->setValue(number(u"tamount"_s, m_amountDecimals));
    m_supname->setText(
        documents::masterText(session()->database(), u"SUP"_s, u"supno"_s, 10, text(u"supno"_s), u"supname"_s));
    m_showing = false;
    if (m_grid->model())
        m_grid->model()->reload();
}

void inpback::writeBox(const QString &field, const QString &text)
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = session()->viewCursor(kHeader); h && !h->eof())
        documents::writeFieldText(*h, field, text);
}

void inpback::writeBoxes()
{
    writeBox(u"tradeno"_s, m_number->value());
    writeBox(u"tradedate"_s, m_date->value());
    writeBox(u"supno"_s, m_supplier->value());
    writeBox(u"otradeno"_s, engine::big5::key(m_purchase->value(), 10));
    for (const auto &[box, field] : m_textBoxes)
        writeBox(field, box->value());
    writeBox(u"stno"_s, m_stno->value().section(u' ', 0, 0));
    writeBox(u"curtype"_s, m_curtype->value().section(u' ', 0, 0));
    writeBox(u"taxmark"_s, QString::number(m_taxmark->value()));
    writeBox(u"paymark"_s, QString::number(m_paymark->value()));
}

void inpback::setEntryAids(bool on)
{
    m_supplierQuery->setEnabled(on);
    m_loadPurchase->setEnabled(on);
}

// --- the header's handlers --------------------------------------------------------------------------------

bool inpback::supplierLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString code = engine::big5::key(m_supplier->value(), 10);
    writeBox(u"supno"_s, code);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (h && !h->eof() && !code.trimmed().isEmpty())
        takeReturnSupplier(session()->database(), *h, code, runtime::env()._xtoday);
    showHeader();
    return true;
}

bool inpback::dateLeft()
{
    writeBox(u"tradedate"_s, m_date->value());
    return dateLeftUnderNumbering(*this, kHeader, m_numbering.style, m_date, m_number, [this] { previewNumber(); });
}

void inpback::currencyLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (h && !h->eof() && takeCurrency(session()->database(), *h, m_curtype->value().section(u' ', 0, 0)))
        showHeader();
}

void inpback::searchSupplier()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The query's own quit empties the box; a quit of the supplier list it opened leaves it.
    if (const std::optional<QString> code = documents::querySupplier(this))
        m_supplier->setValue(code->trimmed());
    m_supplier->text1()->setFocus();
}

void inpback::pickDate()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const std::optional<QDate> date =
        framework::chooseDate(this, h->date(u"tradedate"_s), runtime::libraryText(u"萬年曆"_s, u"Calendar"_s));
    if (!date || !date->isValid())
        return;
    h->setValue(u"tradedate"_s, *date);
    if (pcondflag() == framework::CondAdding && documents::numbersByDate(m_numbering.style))
        previewNumber();
    showHeader();
}

void inpback::applyHeaderTax()
{
    if (engine::ViewCursor *h = session()->viewCursor(kHeader); h && !h->eof()) {
        taxOnSubtotal(*h, m_amountDecimals);
        showHeader();
    }
}

void inpback::taxLeft()
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = session()->viewCursor(kHeader); h && !h->eof()) {
        typedTaxIntoTotal(*h, m_tax->value());
        showHeader();
    }
}

void inpback::editTaxRate()
{
    writeBoxes();
    askTaxRate(u"getibtax"_s, kHeader, this);
    showHeader();
}

void inpback::removeTaxFromPrices()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // The rate of the header tax rule: the return's own only where rates are kept per document.
    convertPricesWithoutTax(m_toolbar->views(), purchasePreparation(*h, m_amountDecimals).rate,
                            rules::decimalsFromSettings());
    showHeader();
}

void inpback::previewNumber()
{
    documents::previewDocumentNumber(*this, kHeader, u"tradeno"_s, u"tradedate"_s,
                                     runtime::DocumentKind::PurchaseReturn, m_numbering, m_number);
}

bool inpback::goTo(const QString &tradeno)
{
    return documents::goToDocument(*this, kHeader, u"tradeno"_s, 10, tradeno, {kLines});
}

void registerInpbackWindow()
{
    framework::registerWindow(u"inpback"_s, [] { return new inpback; });
}

} // namespace purchasing
