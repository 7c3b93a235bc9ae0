// The purchase window: its data, its header boxes with their defaults and checks, the number preview and the
// header tax rules.

#include "purchasing/input.h"

#include "database/rules/currency.h"
#include "database/rules/rounding.h"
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

#include <tuple>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

const QString kHeader = kPurchaseHeader.toString();
const QString kLines = kPurchaseLines.toString();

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

input::input() : stdforms(u"input"_s)
{
    setCaption(u"廠商進貨資料管理系統"_s);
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
    // The bulk fill and the copy of a requisition open their own windows while the purchase is entered.
    auto *lineButtons = new QHBoxLayout;
    for (const auto &[name, caption, tip, action] :
         {std::tuple{u"bulkfill"_s, u"整批代入"_s, u"整批代入資料做代入"_s, &input::bulkFill},
          std::tuple{u"prepobtn"_s, u"代請購(&Q)"_s, u"代入請購單資料"_s, &input::copyRequisition}}) {
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, action);
        lineButtons->addWidget(b);
    }
    lineButtons->addStretch(1);
    layout->addLayout(lineButtons);
    buildToolbar(layout);
    resize(1000, 700);
}

void input::buildToolbar(QVBoxLayout *layout)
{
    m_toolbar =
        addDocumentToolbar(*this, layout, u"CH17"_s,
                           {[this] { newPurchase(); }, [this] { editPurchase(); }, [this] { undoPurchase(); },
                            [this] { savePurchase(); }, [this] { deletePurchase(); }, [this] { searchPurchase(); },
                            [this] { printPurchase(); }, [this] { browsePurchases(); }});
}

void input::buildHeader(QGridLayout *grid)
{
    m_number = documents::documentNumberBox(this, u"進貨單號"_s, u"seekinp"_s, u"inp"_s, u"tradeno"_s,
                                            [this](const QString &number) { writeBox(u"tradeno"_s, number); });

    m_date = documents::documentDateBox(
        this, u"進貨日期"_s, u"tradedate"_s, [this] { return dateLeft(); }, this);

    m_supplier = new framework::fgetkey(this);
    m_supplier->setObjectName(u"fgetkey2"_s);
    m_supplier->setCaption(u"廠商代號"_s);
    m_supplier->setPshowform(u"seeksup"_s);
    m_supplier->setPshowselect(u"sup"_s);
    m_supplier->setPshoworder(u"supn"_s);
    m_supplier->setPshowkey(u"supno"_s);
    m_supplier->setPshowrow(4);
    m_supplier->text1()->setMaxLength(10);
    m_supplier->core()->afterValid = [this] { return supplierLeft(); };
    // A mouse aid beside the supplier box: the clerk's Enter and Tab walk the header past it.
    m_supplierQuery = new QPushButton(u"....."_s, this);
    m_supplierQuery->setObjectName(u"supquery"_s);
    m_supplierQuery->setToolTip(u"按右鍵可查詢廠商資料"_s);
    m_supplierQuery->setFocusPolicy(Qt::NoFocus);
    m_supplierQuery->setEnabled(false);
    connect(m_supplierQuery, &QPushButton::clicked, this, [this] { searchSupplier(); });

    m_supname = documents::readOnlyBox(this, u"supname"_s);
    m_attention = documents::readOnlyBox(this, u"attention"_s);
    m_tel1 = documents::readOnlyBox(this, u"tel1"_s);
    m_tel2 = documents::readOnlyBox(this, u"tel2"_s);
    m_mobtel = documents::readOnlyBox(this, u"mobtel"_s);

    auto textBox = [this](const QString &caption, const QString &field, bool phrase) {
        auto *b = new framework::getkey(caption, this);
        b->setObjectName(field);
        b->penablephrase = phrase;
        connect(b->text1(), &QLineEdit::editingFinished, this, [this, b, field] { writeBox(field, b->value()); });
        m_textBoxes.append({b, field});
        return b;
    };
    auto *recpno = textBox(u"發票號碼"_s, u"recpno"_s, false);
    m_address = textBox(u"交貨地址"_s, u"addresss"_s, true);
    auto *remark = textBox(u"備        註"_s, u"remark"_s, true);
    auto *sendtype = textBox(u"送貨方式"_s, u"sendtype"_s, true);
    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);
    auto *payment = textBox(u"付款方式"_s, u"payment"_s, true);
    m_exrate = textBox(u"匯率NT$"_s, u"exrate"_s, false);
    m_exrate->text1()->setInputMask(QString());

    // Mouse aids off the Enter walk: the address pad, the calendar, the tax-rate and price-conversion buttons.
    auto aid = [this](const QString &name, const QString &tip, auto action) {
        auto *b = new QPushButton(u"..."_s, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    auto *addressButton = aid(u"addrbtn"_s, u"按此鈕將出現地址輸入法"_s, [this] { addressPad(); });
    auto *calendar = aid(u"calendarbtn"_s, QString(), [this] { pickDate(); });
    calendar->setText(QString());
    calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *taxRate = aid(u"taxratebtn"_s, u"按此鈕可自行輸入稅率"_s, [this] { editTaxRate(); });
    taxRate->setVisible(rules::taxRatesPerDocument());
    auto *convert = aid(u"convertbtn"_s, u"將單價含稅轉未稅"_s, [this] { removeTaxFromPrices(); });
    convert->setVisible(rules::taxMayBeTyped());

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

    m_taxmark = new framework::opkey(this);
    m_taxmark->setObjectName(u"taxmark"_s);
    m_taxmark->setButtons({u"外加"_s, u"內含"_s, u"免稅"_s});
    connect(m_taxmark, &framework::opkey::valueChanged, this, [this](int v) {
        if (m_showing || !framework::acceptsInput(pcondflag()))
            return;
        writeBox(u"taxmark"_s, QString::number(v));
        applyHeaderTax();
    });
    m_amount = new framework::getkey(u"進貨小計"_s, this);
    m_amount->setObjectName(u"amount"_s);
    m_tax = new framework::getkey(u"加  值  稅"_s, this);
    m_tax->setObjectName(u"tax"_s);
    m_tax->text1()->setEnabled(rules::taxMayBeTyped());
    connect(m_tax->text1(), &QLineEdit::editingFinished, this, [this] { taxLeft(); });
    m_tamount = new framework::getkey(u"總計金額"_s, this);
    m_tamount->setObjectName(u"tamount"_s);
    for (framework::getkey *b : {m_amount, m_tamount})
        b->text1()->setReadOnly(true);

    // Enter and Tab walk the header in the order of the purchase form, not the order the boxes were made in.
    const QList<QWidget *> walk{m_number->text1(),  m_date->text1(),  recpno->text1(), m_supplier->text1(),
                                m_address->text1(), remark->text1(),  m_stno,          sendtype->text1(),
                                monthsec->text1(),  payment->text1(), m_curtype,       m_exrate->text1()};
    for (qsizetype i = 1; i < walk.size(); ++i)
        setTabOrder(walk.at(i - 1), walk.at(i));

    auto labelled = [this](const QString &caption, QWidget *w) { return documents::labelled(this, caption, w); };
    int r = 0;
    grid->addWidget(m_number, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendar);
    grid->addLayout(dateRow, r, 1);
    grid->addWidget(recpno, r, 2);
    ++r;
    auto *supplierRow = new QHBoxLayout;
    supplierRow->addWidget(m_supplier, 1);
    supplierRow->addWidget(m_supplierQuery);
    grid->addLayout(supplierRow, r, 0);
    grid->addWidget(labelled(u"廠商名稱"_s, m_supname), r, 1);
    grid->addWidget(labelled(u"聯  絡 人"_s, m_attention), r, 2);
    ++r;
    auto *phones = new QHBoxLayout;
    phones->addWidget(labelled(u"電        話"_s, m_tel1), 1);
    phones->addWidget(labelled(u"/"_s, m_tel2), 1);
    grid->addLayout(phones, r, 0, 1, 2);
    grid->addWidget(labelled(u"行動電話"_s, m_mobtel), r, 2);
    ++r;
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(addressButton);
    grid->addLayout(addressRow, r, 0, 1, 2);
    grid->addWidget(remark, r, 2);
    ++r;
    grid->addWidget(labelled(u"進貨庫別"_s, m_stno), r, 0);
    grid->addWidget(sendtype, r, 1);
    grid->addWidget(monthsec, r, 2);
    ++r;
    grid->addWidget(payment, r, 0, 1, 2);
    auto *currencyRow = new QWidget(this);
    auto *cl = new QHBoxLayout(currencyRow);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(labelled(u"幣        別"_s, m_curtype));
    cl->addWidget(m_exrate);
    currencyRow->setVisible(runtime::getmark(278, 1) == u"1"_s);
    grid->addWidget(currencyRow, r, 2);
    ++r;
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(m_taxmark);
    taxRow->addWidget(taxRate);
    taxRow->addWidget(convert);
    grid->addLayout(taxRow, r, 0);
    auto *totals = new QHBoxLayout;
    totals->addWidget(m_amount);
    totals->addWidget(m_tax);
    grid->addLayout(totals, r, 1);
    grid->addWidget(m_tamount, r, 2);
}

void input::load()
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return;
    purchaseViews(*s);
    for (const auto &[table, alias] : QList<QPair<QString, QString>>{{u"GOODS"_s, u"goods"_s},
                                                                     {u"DGOODS"_s, u"dgoods"_s},
                                                                     {u"STOCK"_s, u"stock"_s},
                                                                     {u"SUP"_s, u"sup"_s},
                                                                     {u"CURRENCY"_s, u"currency"_s},
                                                                     {u"GKIND"_s, u"gkind"_s}})
        s->useTable(table, alias);
    // The numbering style and head letter hold for the life of the window.
    m_numbering = runtime::numberStyle(runtime::DocumentKind::Purchase);
    s->setVariable(u"cTradeno"_s, QString(10, u' '));

    documents::fillCodeList(m_stno, s->database(), u"STOCK"_s, u"stno"_s, u"stname"_s);
    documents::fillCodeList(m_curtype, s->database(), u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    if (engine::ViewCursor *h = s->viewCursor(kHeader)) {
        QList<QPair<QLineEdit *, QString>> boxes{
            {m_number->text1(), u"tradeno"_s}, {m_supplier->text1(), u"supno"_s}, {m_tax->text1(), u"tax"_s}};
        for (const auto &[box, field] : m_textBoxes)
            boxes.append({box->text1(), field});
        documents::fitBoxesToFields(*h, boxes);
    }
}

bool input::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (engine::ViewCursor *h = session() ? session()->viewCursor(kHeader) : nullptr)
        h->first();
    requeryLines();
    framework::refreshForm(this);
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    return true;
}

bool input::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session())
        showHeader();
    return stdforms::event(e);
}

// --- showing and writing the header ---------------------------------------------------------------------

QString input::numberText() const
{
    return m_number->value();
}

void input::requeryLines()
{
    if (engine::ViewCursor *d = session() ? session()->viewCursor(kLines) : nullptr)
        d->requery();
}

void input::showHeader()
{
    engine::ViewCursor *h = session() ? session()->viewCursor(kHeader) : nullptr;
    if (!h)
        return;
    m_showing = true;
    const bool row = !h->eof() && !h->bof();
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    auto number = [&](const QString &f, int decimals) { return row ? decimalText(h->number(f), decimals) : QString(); };
    m_number->setValue(text(u"tradeno"_s));
    m_date->setValue(row ? runtime::dtoc(h->date(u"tradedate"_s)) : QString());
    m_supplier->setValue(text(u"supno"_s));
    for (const auto &[box, field] : m_textBoxes)
        box->setValue(field == u"exrate"_s ? number(field, 4) : text(field));
    m_stno->setValue(text(u"stno"_s));
    m_curtype->setValue(text(u"curtype"_s));
    m_taxmark->setValue(row ? int(h->number(u"taxmark"_s).unitsAt(0)) : 0);
    m_amount->setValue(number(u"amount"_s, m_amountDecimals));
    m_tax->setValue(number(u"tax"_s, 0));
    m_tamount->setValue(number(u"tamount"_s, m_amountDecimals));
    showSupplier(text(u"supno"_s));
    m_showing = false;
    if (m_grid->model())
        m_grid->model()->reload();
}

void input::showSupplier(const QString &supno)
{
    engine::Database &db = session()->database();
    const QList<QPair<QLineEdit *, QString>> boxes{{m_supname, u"supname"_s},
                                                   {m_attention, u"attention"_s},
                                                   {m_tel1, u"tel1"_s},
                                                   {m_tel2, u"tel2"_s},
                                                   {m_mobtel, u"mobtel"_s}};
    for (const auto &[box, field] : boxes)
        box->setText(documents::masterText(db, u"SUP"_s, u"supno"_s, 10, supno, field));
}

void input::writeBox(const QString &field, const QString &text)
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = session()->viewCursor(kHeader); h && !h->eof())
        documents::writeFieldText(*h, field, text);
}

void input::writeBoxes()
{
    writeBox(u"tradeno"_s, m_number->value());
    writeBox(u"tradedate"_s, m_date->value());
    writeBox(u"supno"_s, m_supplier->value());
    for (const auto &[box, field] : m_textBoxes)
        writeBox(field, box->value());
    writeBox(u"stno"_s, m_stno->value().section(u' ', 0, 0));
    writeBox(u"curtype"_s, m_curtype->value().section(u' ', 0, 0));
    writeBox(u"taxmark"_s, QString::number(m_taxmark->value()));
}

// --- the header's handlers --------------------------------------------------------------------------------

bool input::supplierLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString code = engine::big5::key(m_supplier->value(), 10);
    writeBox(u"supno"_s, code);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (h && !h->eof() && !code.trimmed().isEmpty())
        takeSupplier(session()->database(), *h, code, runtime::env()._xtoday);
    showHeader();
    return true;
}

bool input::dateLeft()
{
    writeBox(u"tradedate"_s, m_date->value());
    return dateLeftUnderNumbering(*this, kHeader, m_numbering.style, m_date, m_number, [this] { previewNumber(); });
}

void input::currencyLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    if (takeCurrency(session()->database(), *h, m_curtype->value().section(u' ', 0, 0)))
        showHeader();
}

void input::searchSupplier()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The query's own quit empties the box; a quit of the supplier list it opened leaves it.
    if (const std::optional<QString> code = documents::querySupplier(this))
        m_supplier->setValue(code->trimmed());
    m_supplier->text1()->setFocus();
}

void input::addressPad()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const std::optional<QString> text = framework::callDialog(u"getaddr"_s, {}, this);
    if (text && *text != u"NOSHOW"_s)
        m_address->setValue(m_address->value().trimmed() + *text);
    writeBox(u"addresss"_s, m_address->value());
    m_address->text1()->setFocus();
    m_address->text1()->end(false);
}

void input::pickDate()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const std::optional<QDate> date =
        framework::chooseDate(this, h->date(u"tradedate"_s), runtime::libraryText(u"萬年曆"_s, u"Calendar"_s));
    if (!date || !date->isValid())
        return;
    h->setValue(u"tradedate"_s, *date);
    // A date-numbered purchase shows the number of the date picked, as when the date is typed.
    if (pcondflag() == framework::CondAdding && documents::numbersByDate(m_numbering.style))
        previewNumber();
    showHeader();
}

void input::applyHeaderTax()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    taxOnSubtotal(*h, m_amountDecimals);
    showHeader();
}

void input::taxLeft()
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    typedTaxIntoTotal(*h, m_tax->value());
    showHeader();
}

void input::editTaxRate()
{
    writeBoxes();
    askTaxRate(u"getitax"_s, kHeader, this);
    showHeader();
}

void input::removeTaxFromPrices()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    convertPricesWithoutTax(m_toolbar->views(), rules::effectiveTaxRate(h->number(u"taxrate"_s)),
                            rules::decimalsFromSettings());
    showHeader();
}

void input::previewNumber()
{
    documents::previewDocumentNumber(*this, kHeader, u"tradeno"_s, u"tradedate"_s, runtime::DocumentKind::Purchase,
                                     m_numbering, m_number);
}

bool input::goTo(const QString &tradeno)
{
    return documents::goToDocument(*this, kHeader, u"tradeno"_s, 10, tradeno, {kLines});
}

void registerInputWindow()
{
    framework::registerWindow(u"input"_s, [] { return new input; });
}

} // namespace purchasing
