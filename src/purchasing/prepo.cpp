// The requisition window: its data, its header boxes with their defaults and checks, the header tax rules.

#include "purchasing/prepo.h"

#include "database/rules/currency.h"
#include "database/rules/rounding.h"
#include "database/rules/tax.h"
#include "documents/bulkfill.h"
#include "documents/docsearch.h"
#include "documents/headerboxes.h"
#include "documents/windowparts.h"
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
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "purchasing/prepodialogs.h"
#include "purchasing/preporules.h"
#include "purchasing/purchaserules.h"
#include "purchasing/purchasetax.h"
#include "runtime/dates.h"
#include "runtime/env.h"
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

const QString kHeader = kRequisitionHeader.toString();
const QString kLines = kRequisitionLines.toString();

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

prepo::prepo() : stdforms(u"prepo"_s)
{
    setCaption(u"請購管理系統"_s);
    setPtablename(kHeader);
    setPitemtable(kLines);
    setPmainfield(u"prepono"_s);
    setPotom(true);
    setPviewdbf(true);
    setPxytype(2);
    setPfocus(5, u"form1.fgetkey1.text1"_s);
    setPfocus(6, u"form1.xbrowse1.grid1"_s);
    setPfocus(7, u"form1.datadate.text1"_s);
    m_qtyDecimals = digitAt(250);
    m_priceDecimals = digitAt(251);
    m_amountDecimals = digitAt(252);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildGrid();
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid, 1);
    gridRow->addWidget(documents::hotKeyHint(this, u"F6"_s), 0, Qt::AlignTop);
    layout->addLayout(gridRow, 1);
    auto *lineButtons = new QHBoxLayout;
    auto *bulk = new framework::scmdbtn(u"整批代入"_s, this);
    bulk->setObjectName(u"bulkfill"_s);
    bulk->setToolTip(u"整批代入資料做代入"_s);
    connect(bulk, &QPushButton::clicked, this, [this] { bulkFill(); });
    lineButtons->addWidget(bulk);
    lineButtons->addStretch(1);
    layout->addLayout(lineButtons);
    buildToolbar(layout);
    resize(1000, 700);
}

engine::ViewCursor *prepo::header() const
{
    return session() ? session()->viewCursor(kRequisitionHeader.toString()) : nullptr;
}

engine::ViewCursor *prepo::lines() const
{
    return session() ? session()->viewCursor(kRequisitionLines.toString()) : nullptr;
}

void prepo::buildToolbar(QVBoxLayout *layout)
{
    auto *bottom = new QHBoxLayout;
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(u"prepono"_s);
    m_pointer->setPgridname(1, u"form1.xbrowse1"_s);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    auto *help = new framework::fhelp(this);
    help->ptopic = u"CH16"_s;
    bottom->addWidget(m_pointer);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    bottom->addWidget(help);
    layout->addLayout(bottom);

    using framework::cmdmenu;
    m_toolbar->setClickHandler(cmdmenu::New, [this] { newRequisition(); });
    m_toolbar->setClickHandler(cmdmenu::Edit, [this] { editRequisition(); });
    m_toolbar->setClickHandler(cmdmenu::Undo, [this] { undoRequisition(); });
    m_toolbar->setClickHandler(cmdmenu::Save, [this] { saveRequisition(); });
    m_toolbar->setClickHandler(cmdmenu::Search, [this] { searchRequisition(); });
    m_toolbar->setClickHandler(cmdmenu::Print, [this] { printRequisition(); });
    m_pointer->setClickHandler(framework::fpointer::Browse, [this] { browseRequisitions(); });
}

void prepo::buildHeader(QGridLayout *grid)
{
    m_number = documents::documentNumberBox(this, u"請購單號"_s, u"seekprepo"_s, u"prepo"_s, u"prepono"_s,
                                            [this](const QString &number) { writeBox(u"prepono"_s, number); });
    m_date = documents::documentDateBox(
        this, u"下單日期"_s, u"datadate"_s,
        [this] {
            writeBox(u"datadate"_s, m_date->value());
            return true;
        },
        this);

    m_supplier = new framework::fgetkey(this);
    m_supplier->setObjectName(u"fgetkey2"_s);
    m_supplier->setCaption(u"廠商代號"_s);
    m_supplier->setSettings({u"seeksup"_s, u"sup"_s, u"supn"_s, u"supno"_s, 4, 20, false, {}});
    m_supplier->text1()->setMaxLength(10);
    m_supplier->core()->afterValid = [this] { return supplierLeft(); };
    m_supplierQuery = new QPushButton(u"....."_s, this);
    m_supplierQuery->setObjectName(u"supquery"_s);
    m_supplierQuery->setFocusPolicy(Qt::NoFocus);
    m_supplierQuery->setEnabled(false);
    connect(m_supplierQuery, &QPushButton::clicked, this, [this] { searchSupplier(); });
    m_supname = documents::readOnlyBox(this, u"supname"_s);

    m_payment = new framework::getkey(u"付款條件"_s, this);
    m_payment->setObjectName(u"payment"_s);
    m_payment->penablephrase = true;
    connect(m_payment->text1(), &QLineEdit::editingFinished, this,
            [this] { writeBox(u"payment"_s, m_payment->value()); });
    m_exrate = new framework::getkey(u"匯率NT$"_s, this);
    m_exrate->setObjectName(u"exrate"_s);
    m_exrate->text1()->setInputMask(QString());
    connect(m_exrate->text1(), &QLineEdit::editingFinished, this, [this] { writeBox(u"exrate"_s, m_exrate->value()); });
    m_curtype = new framework::combo(this);
    m_curtype->setObjectName(u"curtype"_s);
    m_curtype->setEditable(true);
    connect(m_curtype, &framework::combo::valueChanged, this,
            [this](const QString &v) { writeBox(u"curtype"_s, v.section(u' ', 0, 0)); });
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });

    auto aid = [this](const QString &name, const QString &tip, auto action) {
        auto *b = new QPushButton(u"..."_s, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    auto *calendar = aid(u"calendarbtn"_s, QString(), [this] { pickDate(); });
    calendar->setText(QString());
    calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *taxRate = aid(u"taxratebtn"_s, u"按此鈕可自行輸入稅率"_s, [this] { editTaxRate(); });
    taxRate->setVisible(rules::taxRatesPerDocument());
    auto *convert = aid(u"convertbtn"_s, u"將單價含稅轉未稅"_s, [this] { removeTaxFromPrices(); });
    convert->setVisible(rules::taxMayBeTyped());

    m_taxmark = new framework::opkey(this);
    m_taxmark->setObjectName(u"taxmark"_s);
    m_taxmark->setButtons({u"外加"_s, u"內含"_s, u"免稅"_s});
    connect(m_taxmark, &framework::opkey::valueChanged, this, [this](int v) {
        if (m_showing || !framework::acceptsInput(pcondflag()))
            return;
        writeBox(u"taxmark"_s, QString::number(v));
        applyHeaderTax();
    });
    m_amount = new framework::getkey(u"金額小計"_s, this);
    m_amount->setObjectName(u"amount"_s);
    m_tax = new framework::getkey(QString(), this);
    m_tax->setObjectName(u"tax"_s);
    m_tax->text1()->setEnabled(rules::taxMayBeTyped());
    connect(m_tax->text1(), &QLineEdit::editingFinished, this, [this] { taxLeft(); });
    m_tamount = new framework::getkey(u"總計金額"_s, this);
    m_tamount->setObjectName(u"tamount"_s);
    for (framework::getkey *b : {m_amount, m_tamount})
        b->text1()->setReadOnly(true);
    m_rem = new framework::textget(this);
    m_rem->setObjectName(u"rem"_s);
    m_rem->penablephrase = true;
    m_rem->setMaximumHeight(60);
    connect(m_rem, &QPlainTextEdit::textChanged, this, [this] { writeBox(u"rem"_s, m_rem->toPlainText()); });

    const QList<QWidget *> walk{m_number->text1(),  m_date->text1(), m_supplier->text1(),
                                m_payment->text1(), m_curtype,       m_exrate->text1()};
    for (qsizetype i = 1; i < walk.size(); ++i)
        setTabOrder(walk.at(i - 1), walk.at(i));

    int r = 0;
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(documents::hotKeyHint(this, u"F5"_s));
    grid->addLayout(numberRow, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendar);
    dateRow->addWidget(documents::hotKeyHint(this, u"F7"_s));
    grid->addLayout(dateRow, r, 1);
    ++r;
    auto *supplierRow = new QHBoxLayout;
    supplierRow->addWidget(m_supplier, 1);
    supplierRow->addWidget(m_supplierQuery);
    grid->addLayout(supplierRow, r, 0);
    grid->addWidget(documents::labelled(this, u"廠商名稱"_s, m_supname), r, 1);
    ++r;
    grid->addWidget(m_payment, r, 0);
    auto *currencyRow = new QWidget(this);
    auto *cl = new QHBoxLayout(currencyRow);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(documents::labelled(this, u"幣      別"_s, m_curtype));
    cl->addWidget(m_exrate);
    currencyRow->setVisible(runtime::getmark(278, 1) == u"1"_s);
    grid->addWidget(currencyRow, r, 1);
    ++r;
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(documents::labelled(this, u"稅別"_s, m_taxmark));
    taxRow->addWidget(m_tax);
    taxRow->addWidget(taxRate);
    taxRow->addWidget(convert);
    grid->addLayout(taxRow, r, 0);
    auto *totals = new QHBoxLayout;
    totals->addWidget(m_amount);
    totals->addWidget(m_tamount);
    grid->addLayout(totals, r, 1);
    ++r;
    grid->addWidget(documents::labelled(this, u"備        註"_s, m_rem), r, 0, 1, 2);
}

void prepo::load()
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return;
    requisitionViews(*s);
    for (const auto &[table, alias, tag] : {std::tuple{u"GOODS"_s, u"goods"_s, u"goodn"_s},
                                            {u"SUP"_s, u"sup"_s, u"supn"_s},
                                            {u"CURRENCY"_s, u"currency"_s, u"curtypen"_s}})
        if (engine::TableCursor *t = s->useTable(table, alias))
            t->setOrder(tag);
    m_numbering = runtime::numberStyle(runtime::DocumentKind::Requisition);
    s->setVariable(u"cPrepono"_s, QString(10, u' '));
    documents::fillCodeList(m_curtype, s->database(), u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    if (engine::ViewCursor *h = s->viewCursor(kHeader))
        documents::fitBoxesToFields(*h, {{m_number->text1(), u"prepono"_s},
                                         {m_supplier->text1(), u"supno"_s},
                                         {m_payment->text1(), u"payment"_s},
                                         {m_tax->text1(), u"tax"_s}});
}

bool prepo::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (engine::ViewCursor *h = header())
        h->first();
    showLines();
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    return true;
}

bool prepo::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session())
        showHeader();
    return stdforms::event(e);
}

// --- showing and writing the header ---------------------------------------------------------------------

void prepo::showHeader()
{
    engine::ViewCursor *h = header();
    if (!h)
        return;
    m_showing = true;
    const bool row = !h->eof() && !h->bof();
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    auto number = [&](const QString &f, int decimals) { return row ? decimalText(h->number(f), decimals) : QString(); };
    m_number->setValue(text(u"prepono"_s));
    m_date->setValue(row ? runtime::dtoc(h->date(u"datadate"_s)) : QString());
    m_supplier->setValue(text(u"supno"_s));
    m_supname->setText(
        documents::masterText(session()->database(), u"SUP"_s, u"supno"_s, 10, text(u"supno"_s), u"supname"_s));
    m_payment->setValue(text(u"payment"_s));
    m_curtype->setValue(text(u"curtype"_s));
    m_exrate->setValue(number(u"exrate"_s, 4));
    m_taxmark->setValue(row ? int(h->number(u"taxmark"_s).unitsAt(0)) : 0);
    m_amount->setValue(number(u"amount"_s, m_amountDecimals));
    m_tax->setValue(number(u"tax"_s, 0));
    m_tamount->setValue(number(u"tamount"_s, m_amountDecimals));
    if (m_rem->toPlainText() != text(u"rem"_s))
        m_rem->setPlainText(row ? h->value(u"rem"_s).toString() : QString());
    m_rem->setReadOnly(!framework::acceptsInput(pcondflag()));
    m_showing = false;
    if (m_grid->model())
        m_grid->model()->reload();
}

void prepo::showLines()
{
    if (engine::ViewCursor *d = lines()) {
        d->requery();
        d->first();
    }
    framework::refreshForm(this);
}

void prepo::writeBox(const QString &field, const QString &text)
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = header(); h && !h->eof())
        documents::writeFieldText(*h, field, text);
}

void prepo::writeBoxes()
{
    writeBox(u"datadate"_s, m_date->value());
    writeBox(u"supno"_s, m_supplier->value());
    writeBox(u"payment"_s, m_payment->value());
    writeBox(u"curtype"_s, m_curtype->value().section(u' ', 0, 0));
    writeBox(u"exrate"_s, m_exrate->value());
    writeBox(u"taxmark"_s, QString::number(m_taxmark->value()));
}

// --- the header's handlers --------------------------------------------------------------------------------

bool prepo::supplierLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString code = engine::big5::key(m_supplier->value(), 10);
    writeBox(u"supno"_s, code);
    engine::ViewCursor *h = header();
    if (h && !h->eof() && !code.trimmed().isEmpty())
        takeRequisitionSupplier(session()->database(), *h, code);
    showHeader();
    return true;
}

void prepo::currencyLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return;
    const QString code = m_curtype->value().section(u' ', 0, 0);
    writeBox(u"curtype"_s, code);
    const QString listed =
        documents::masterText(session()->database(), u"CURRENCY"_s, u"curtype"_s, 3, code.left(3), u"exrate"_s);
    if (listed.isEmpty())
        return;
    const Decimal rate = rules::rateAfterChoosing(h->number(u"exrate"_s), Decimal::parse(listed).value_or(Decimal()));
    h->setValue(u"exrate"_s, QVariant::fromValue(rate));
    showHeader();
}

void prepo::searchSupplier()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // A code other than "NOSHOW" goes into the box, which then has the focus and checks it when left.
    if (const std::optional<QString> code = documents::querySupplier(this))
        m_supplier->setValue(code->trimmed());
    m_supplier->text1()->setFocus();
}

void prepo::pickDate()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const std::optional<QDate> date =
        framework::chooseDate(this, h->date(u"datadate"_s), runtime::libraryText(u"萬年曆"_s, u"Calendar"_s));
    if (date && date->isValid())
        h->setValue(u"datadate"_s, *date);
    showHeader();
}

void prepo::applyHeaderTax()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return;
    applyRequisitionTax(*h, m_amountDecimals);
    showHeader();
}

void prepo::taxLeft()
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return;
    const Decimal tax = Decimal::parse(m_tax->value().remove(u',').trimmed()).value_or(Decimal()).round(0);
    h->setValue(u"tax"_s, QVariant::fromValue(tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(h->number(u"amount"_s) + tax));
    showHeader();
}

void prepo::editTaxRate()
{
    writeBoxes();
    askTaxRate(u"getpotax"_s, kHeader, this);
    showHeader();
}

void prepo::removeTaxFromPrices()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    convertPricesWithoutTax(m_toolbar->views(), rules::effectiveTaxRate(h->number(u"taxrate"_s)),
                            rules::decimalsFromSettings());
    showHeader();
}

void prepo::bulkFill()
{
    writeBoxes();
    if (documents::runBulkFill(this, requisitionBulkFill()) == documents::BulkFillOutcome::NotEditing)
        return;
    showHeader();
}

void prepo::previewNumber()
{
    documents::previewDocumentNumber(*this, kHeader, u"prepono"_s, u"datadate"_s, runtime::DocumentKind::Requisition,
                                     m_numbering, m_number);
}

bool prepo::goTo(const QString &prepono)
{
    return documents::goToDocument(*this, kHeader, u"prepono"_s, 10, prepono, {kLines});
}

void registerRequisitionWindow()
{
    framework::registerWindow(u"prepo"_s, [] { return new prepo; });
    registerRequisitionDialogs();
}

} // namespace purchasing
