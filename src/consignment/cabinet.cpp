// The placement window: its data, its header boxes with their defaults and checks, the number preview.

#include "consignment/cabinet.h"

#include "consignment/placementrules.h"
#include "database/rules/tablerows.h"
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
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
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

namespace consignment {

namespace {

const QString kHeader = kPlacementHeader.toString();
const QString kLines = kPlacementLines.toString();
const QString kAccessories = kPlacementAccessories.toString();

int digitAt(int position)
{
    const QString s = runtime::getmark(position, 1).trimmed();
    return s.isEmpty() ? 0 : s.left(1).toInt();
}

QString padded(const QString &text, int width)
{
    return engine::big5::rtrim(engine::big5::cut(text, width));
}

} // namespace

cabinet::cabinet() : stdforms(u"cabinet"_s)
{
    setCaption(u"寄售上櫃管理系統"_s);
    setPtablename(kHeader);
    setPitemtable(1, kLines);
    setPitemtable(2, kAccessories);
    setPmainfield(u"cabino"_s);
    setPotom(true);
    setPviewdbf(true);
    setPdelask(false);
    setPxytype(2);
    setPfocus(5, u"form1.fgetkey2.text1"_s);
    setPfocus(6, u"form1.xbrowse1.grid1"_s);
    setPfocus(7, u"form1.datadate.text1"_s);
    setPfocus(8, u"form1.salesno"_s);
    m_qtyDecimals = digitAt(250);
    m_priceDecimals = digitAt(251);
    m_amountDecimals = digitAt(252);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    buildGrids();
    layout->addWidget(m_grid, 3);
    layout->addWidget(m_accessories, 1);
    buildBarcodePanel(layout);
    buildToolbar(layout);
    connect(this, &stdforms::pcondflagChanged, this, [this](int state) {
        if (!framework::acceptsInput(state))
            closeBarcodePanel();
    });
    resize(1000, 700);
}

void cabinet::buildToolbar(QVBoxLayout *layout)
{
    auto *bottom = new QHBoxLayout;
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(u"cabino"_s);
    m_pointer->setPgridname(1, u"form1.xbrowse1"_s);
    m_pointer->setPgridname(2, u"form1.xbrowse2"_s);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    bottom->addWidget(m_pointer);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    bottom->addWidget(new framework::fhelp(this));
    layout->addLayout(bottom);

    using framework::cmdmenu;
    m_toolbar->setClickHandler(cmdmenu::New, [this] { newPlacement(); });
    m_toolbar->setClickHandler(cmdmenu::Edit, [this] { editPlacement(); });
    m_toolbar->setClickHandler(cmdmenu::Undo, [this] { undoPlacement(); });
    m_toolbar->setClickHandler(cmdmenu::Save, [this] { savePlacement(); });
    m_toolbar->setClickHandler(cmdmenu::Delete, [this] { deletePlacement(); });
    m_toolbar->setClickHandler(cmdmenu::Search, [this] { searchPlacement(); });
    m_toolbar->setClickHandler(cmdmenu::Print, [this] { printPlacement(); });
    m_pointer->setClickHandler(framework::fpointer::Browse, [this] { browsePlacements(); });
}

void cabinet::buildHeader(QGridLayout *grid)
{
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"寄櫃單號"_s);
    m_number->setPshowform(u"seekcabinet"_s);
    m_number->setPshowselect(u"cabinet"_s);
    m_number->setPshoworder(QString());
    m_number->setPshowkey(u"cabino"_s);
    m_number->setPshowrow(4);
    m_number->setPmainkey(true);
    m_number->text1()->setMaxLength(10);
    m_number->core()->afterValid = [this] {
        writeBox(u"cabino"_s, m_number->value());
        return true;
    };

    m_date = new framework::getkey(u"上櫃日期"_s, this);
    m_date->setObjectName(u"datadate"_s);
    m_date->penablecalendar = true;
    m_date->text1()->gate()->setValid([this] { return dateLeft(); });
    framework::setDateMask(m_date->text1());
    m_date->text1()->installEventFilter(this);

    m_customer = new framework::fgetkey(this);
    m_customer->setObjectName(u"fgetkey2"_s);
    m_customer->setCaption(u"客戶代號"_s);
    m_customer->setPshowrow(4);
    m_customer->text1()->setMaxLength(10);
    m_customer->core()->afterValid = [this] { return customerLeft(); };
    // Mouse aids beside the customer box: the clerk's Enter and Tab walk the header past them.
    m_customerSearch = new QPushButton(u"....."_s, this);
    m_customerSearch->setObjectName(u"ctmquery"_s);
    m_customerSearch->setToolTip(u"按此鈕可查詢客戶資料"_s);
    m_customerSearch->setFocusPolicy(Qt::NoFocus);
    connect(m_customerSearch, &QPushButton::clicked, this, [this] { searchCustomer(); });
    m_customerMaster = new QPushButton(this);
    m_customerMaster->setObjectName(u"ctmbtn"_s);
    m_customerMaster->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    m_customerMaster->setToolTip(u"按此可查詢增修客戶基本資料"_s);
    m_customerMaster->setFocusPolicy(Qt::NoFocus);
    connect(m_customerMaster, &QPushButton::clicked, this, [this] { openCustomerMaster(); });

    m_ctmname = documents::readOnlyBox(this, u"ctmname"_s);
    m_tel1 = documents::readOnlyBox(this, u"tel1"_s);
    m_attention = documents::readOnlyBox(this, u"attention"_s);
    m_salesname = documents::readOnlyBox(this, u"salesname"_s);
    m_stname = documents::readOnlyBox(this, u"stname"_s);

    auto textBox = [this](const QString &caption, const QString &field, bool phrase) {
        auto *b = new framework::getkey(caption, this);
        b->setObjectName(field);
        b->penablephrase = phrase;
        connect(b->text1(), &QLineEdit::editingFinished, this, [this, b, field] { writeBox(field, b->value()); });
        m_textBoxes.append({b, field});
        return b;
    };
    m_address = textBox(u"送貨地址"_s, u"addresss"_s, false);
    connect(m_address->text1(), &QLineEdit::editingFinished, this, [this] { addressLeft(); });
    auto *sendtype = textBox(u"送貨方式"_s, u"sendtype"_s, true);
    auto *rem = textBox(u"備        註"_s, u"rem"_s, true);
    m_exrate = textBox(u"匯率NT$"_s, u"exrate"_s, false);
    m_exrate->text1()->setInputMask(QString());
    m_totqty = textBox(u"總  數  量"_s, u"totqty"_s, false);
    m_tamount = textBox(u"總  金  額"_s, u"tamount"_s, false);
    // The calendar beside the date and the detailed remark beside the remark: mouse aids, off the Enter walk.
    auto *calendar = new QPushButton(this);
    calendar->setObjectName(u"calendarbtn"_s);
    calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    calendar->setFocusPolicy(Qt::NoFocus);
    connect(calendar, &QPushButton::clicked, this, [this] { pickDate(); });
    auto *detail = new QPushButton(u"..."_s, this);
    detail->setObjectName(u"rem2btn"_s);
    detail->setFocusPolicy(Qt::NoFocus);
    connect(detail, &QPushButton::clicked, this, [this] { editDetailedRemark(); });
    auto *compute = new framework::scmdbtn(u"計算"_s, this);
    compute->setObjectName(u"computebtn"_s);
    compute->setToolTip(u"計算總數量及總金額"_s);
    compute->setFocusPolicy(Qt::NoFocus);
    connect(compute, &QPushButton::clicked, this, [this] {
        if (framework::acceptsInput(pcondflag()))
            recomputeTotals();
    });

    auto comboBox = [this](const QString &name, QLineEdit *nameBox, const QString &table, const QString &key,
                           const QString &nameField) {
        auto *c = new framework::combo(this);
        c->setObjectName(name);
        c->setEditable(true);
        connect(c, &framework::combo::valueChanged, this,
                [this, name, nameBox, table, key, nameField](const QString &v) {
                    const QString code = v.section(u' ', 0, 0);
                    writeBox(name, code);
                    if (nameBox)
                        nameBox->setText(documents::masterText(session()->database(), table, key, 10, code, nameField));
                });
        return c;
    };
    m_salesno = comboBox(u"salesno"_s, m_salesname, u"SALES"_s, u"salesno"_s, u"salesname"_s);
    m_stno = comboBox(u"stno"_s, m_stname, u"STOCK"_s, u"stno"_s, u"stname"_s);
    m_curtype = comboBox(u"curtype"_s, nullptr, QString(), QString(), QString());
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });
    m_addmark = new framework::chkbox(u"追加"_s, this);
    m_addmark->setObjectName(u"addmark"_s);
    connect(m_addmark, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing && framework::acceptsInput(pcondflag()))
            writeBox(u"addmark"_s, on ? u"1"_s : u"0"_s);
    });

    auto labelled = [this](const QString &caption, QWidget *w) { return documents::labelled(this, caption, w); };
    int r = 0;
    grid->addWidget(m_number, r, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(calendar);
    grid->addLayout(dateRow, r, 1);
    grid->addWidget(m_addmark, r, 2);
    ++r;
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(m_customer, 1);
    customerRow->addWidget(m_customerSearch);
    customerRow->addWidget(m_customerMaster);
    grid->addLayout(customerRow, r, 0);
    grid->addWidget(labelled(u"客戶名稱"_s, m_ctmname), r, 1);
    grid->addWidget(labelled(u"電　　話"_s, m_tel1), r, 2);
    ++r;
    grid->addWidget(labelled(u"聯  絡  人"_s, m_attention), r, 0);
    grid->addWidget(m_address, r, 1, 1, 2);
    ++r;
    grid->addWidget(sendtype, r, 0);
    auto *remRow = new QHBoxLayout;
    remRow->addWidget(rem, 1);
    remRow->addWidget(detail);
    grid->addLayout(remRow, r, 1, 1, 2);
    ++r;
    auto *salesRow = new QHBoxLayout;
    salesRow->addWidget(labelled(u"業務代號"_s, m_salesno), 1);
    salesRow->addWidget(labelled(u"業務名稱"_s, m_salesname), 1);
    grid->addLayout(salesRow, r, 0);
    auto *stockRow = new QHBoxLayout;
    stockRow->addWidget(labelled(u"庫別代號"_s, m_stno), 1);
    stockRow->addWidget(labelled(u"庫別名稱"_s, m_stname), 1);
    grid->addLayout(stockRow, r, 1);
    auto *currencyRow = new QWidget(this);
    auto *cl = new QHBoxLayout(currencyRow);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(labelled(u"幣        別"_s, m_curtype));
    cl->addWidget(m_exrate);
    currencyRow->setVisible(runtime::getmark(278, 1) == u"1"_s);
    grid->addWidget(currencyRow, r, 2);
    ++r;
    auto *totals = new QHBoxLayout;
    totals->addWidget(m_totqty);
    totals->addWidget(m_tamount);
    totals->addWidget(compute);
    grid->addLayout(totals, r, 0, 1, 2);
}

void cabinet::load()
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return;
    placementViews(*s);
    for (const auto &[table, alias] : QList<QPair<QString, QString>>{{u"CTM"_s, u"ctm"_s},
                                                                     {u"GOODS"_s, u"goods"_s},
                                                                     {u"DGOODS"_s, u"dgoods"_s},
                                                                     {u"SALES"_s, u"sales"_s},
                                                                     {u"STOCK"_s, u"stock"_s},
                                                                     {u"CURRENCY"_s, u"currency"_s},
                                                                     {u"GKIND"_s, u"gkind"_s},
                                                                     {u"CGOODS"_s, u"cgoods"_s},
                                                                     {u"UPOI"_s, u"upoi"_s},
                                                                     {u"UPOITEM"_s, u"upoitem"_s},
                                                                     {u"CS_DSORDER"_s, u"cs_dsorder"_s}})
        s->useTable(table, alias);
    // The numbering style, head letter and price rule hold for the life of the window.
    m_numbering = runtime::numberStyle(runtime::DocumentKind::Placement);
    m_priceRule = database::rules::ConsignmentPriceRule::fromSettings(370);
    s->setVariable(u"cCabino"_s, QString());

    documents::fillCodeList(m_salesno, s->database(), u"SALES"_s, u"salesno"_s, u"salesname"_s);
    documents::fillCodeList(m_stno, s->database(), u"STOCK"_s, u"stno"_s, u"stname"_s);
    documents::fillCodeList(m_curtype, s->database(), u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    if (engine::ViewCursor *h = s->viewCursor(kHeader)) {
        QList<QPair<QLineEdit *, QString>> boxes{{m_number->text1(), u"cabino"_s}, {m_customer->text1(), u"ctmno"_s}};
        for (const auto &[box, field] : m_textBoxes)
            boxes.append({box->text1(), field});
        documents::fitBoxesToFields(*h, boxes);
    }
}

bool cabinet::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (engine::ViewCursor *h = session() ? session()->viewCursor(kHeader) : nullptr)
        h->first();
    requeryLines();
    framework::refreshForm(this);
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    return true;
}

bool cabinet::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session())
        showHeader();
    return stdforms::event(e);
}

// --- showing and writing the header ---------------------------------------------------------------------

QString cabinet::numberText() const
{
    return m_number->value();
}

void cabinet::requeryLines()
{
    if (!session())
        return;
    for (const QString &alias : {kLines, kAccessories})
        if (engine::ViewCursor *d = session()->viewCursor(alias))
            d->requery();
}

void cabinet::showHeader()
{
    engine::ViewCursor *h = session() ? session()->viewCursor(kHeader) : nullptr;
    if (!h)
        return;
    m_showing = true;
    const bool row = !h->eof() && !h->bof();
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    auto number = [&](const QString &f, int decimals) {
        return row ? h->number(f).round(decimals).toString(decimals) : QString();
    };
    m_number->setValue(text(u"cabino"_s));
    m_date->setValue(row ? runtime::dtoc(h->date(u"datadate"_s)) : QString());
    m_customer->setValue(text(u"ctmno"_s));
    for (const auto &[box, field] : m_textBoxes) {
        if (field == u"exrate"_s)
            box->setValue(number(field, 4));
        else if (field == u"totqty"_s)
            box->setValue(number(field, m_qtyDecimals));
        else if (field == u"tamount"_s)
            box->setValue(number(field, m_amountDecimals));
        else
            box->setValue(text(field));
    }
    m_salesno->setValue(text(u"salesno"_s));
    m_stno->setValue(text(u"stno"_s));
    m_curtype->setValue(text(u"curtype"_s));
    m_addmark->setChecked(row && h->number(u"addmark"_s).isZero() == false);
    showCustomer(text(u"ctmno"_s));
    engine::Database &db = session()->database();
    m_salesname->setText(documents::masterText(db, u"SALES"_s, u"salesno"_s, 10, text(u"salesno"_s), u"salesname"_s));
    m_stname->setText(documents::masterText(db, u"STOCK"_s, u"stno"_s, 10, text(u"stno"_s), u"stname"_s));
    m_showing = false;
    for (framework::xbrowse *g : {m_grid, m_accessories})
        if (g->model())
            g->model()->reload();
}

void cabinet::showCustomer(const QString &ctmno)
{
    engine::Database &db = session()->database();
    m_ctmname->setText(documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, ctmno, u"ctmname"_s));
    m_tel1->setText(documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, ctmno, u"tel1"_s));
    m_attention->setText(documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, ctmno, u"attention"_s));
}

void cabinet::writeBox(const QString &field, const QString &text)
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = session()->viewCursor(kHeader); h && !h->eof())
        documents::writeFieldText(*h, field, text);
}

void cabinet::writeBoxes()
{
    writeBox(u"cabino"_s, m_number->value());
    writeBox(u"datadate"_s, m_date->value());
    writeBox(u"ctmno"_s, m_customer->value());
    for (const auto &[box, field] : m_textBoxes)
        if (field != u"totqty"_s && field != u"tamount"_s)
            writeBox(field, box->value());
    writeBox(u"salesno"_s, m_salesno->value().section(u' ', 0, 0));
    writeBox(u"stno"_s, m_stno->value().section(u' ', 0, 0));
    writeBox(u"curtype"_s, m_curtype->value().section(u' ', 0, 0));
}

// --- the header's handlers --------------------------------------------------------------------------------

bool cabinet::customerLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString code = padded(m_customer->value(), 10);
    writeBox(u"ctmno"_s, code);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (code.trimmed().isEmpty() || !h || h->eof()) {
        showCustomer(code);
        return true;
    }
    engine::Database &db = session()->database();
    const documents::CustomerAddresses addresses = documents::customerAddresses(db, code);
    m_address->setToolTip(addresses.tip());
    if (h->text(u"addresss"_s).trimmed().isEmpty())
        h->setValue(u"addresss"_s, addresses.address[0]);
    if (h->text(u"salesno"_s).trimmed().isEmpty())
        h->setValue(u"salesno"_s, documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, code, u"salesno"_s));
    showHeader();
    return true;
}

bool cabinet::dateLeft()
{
    writeBox(u"datadate"_s, m_date->value());
    if (pcondflag() != framework::CondAdding || !documents::numbersByDate(m_numbering.style))
        return true;
    // OK goes back to the date; Cancel goes on with the empty date, whose preview is empty.
    if (!runtime::ctod(m_date->value()).isValid() && runtime::msgbox(u"X寄櫃日期未輸入"_s) == runtime::AnswerOk)
        return false;
    previewNumber();
    return true;
}

void cabinet::addressLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const QString text = m_address->value();
    const QString address = documents::addressShortcut(session()->database(), m_customer->value(), text, 60);
    if (address == text)
        return;
    m_address->setValue(address);
    writeBox(u"addresss"_s, address);
}

void cabinet::currencyLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    const QString code = m_curtype->value().section(u' ', 0, 0);
    writeBox(u"curtype"_s, code);
    if (!h->number(u"exrate"_s).isZero())
        return;
    const QString rate =
        documents::masterText(session()->database(), u"CURRENCY"_s, u"curtype"_s, 3, code.left(3), u"exrate"_s);
    h->setValue(u"exrate"_s, QVariant::fromValue(Decimal::parse(rate).value_or(Decimal())));
    showHeader();
}

void cabinet::openCustomerMaster()
{
    // The customer window's own rights cell decides, as its menu bar does.
    if (runtime::isgetright(5, 1)) {
        runtime::msgbox(u"W無此權限查詢客戶檔,請洽資訊管理人員!"_s);
        return;
    }
    framework::callDialog(u"ctm"_s, {5, 1, m_customer->value().trimmed()}, this);
    showCustomer(m_customer->value());
}

void cabinet::searchCustomer()
{
    if (!framework::acceptsInput(pcondflag())) {
        runtime::msgbox(u"W此功能需於增修模式下方能執行!"_s);
        return;
    }
    session()->setVariable(u"cCtmno"_s, QString(10, u' '));
    framework::callDialog(u"outpcsfmt"_s, {}, this);
    const QString code = session()->variable(u"cCtmno"_s).toString();
    if (!code.trimmed().isEmpty()) {
        m_customer->setValue(code.trimmed());
        customerLeft();
    }
    m_customer->text1()->setFocus();
}

void cabinet::pickDate()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const std::optional<QDate> date =
        framework::chooseDate(this, h->date(u"datadate"_s), runtime::libraryText(u"萬年曆"_s, u"Calendar"_s));
    if (!date || !date->isValid())
        return;
    h->setValue(u"datadate"_s, *date);
    // A date-numbered placement shows the number of the date picked, as when the date is typed.
    if (pcondflag() == framework::CondAdding && documents::numbersByDate(m_numbering.style))
        previewNumber();
    showHeader();
}

void cabinet::editDetailedRemark()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    const std::optional<QString> text =
        framework::callDialog(u"editrem"_s, {pcondflag(), h->text(u"rem2"_s), numberText()}, this);
    // Read in any state, written only while the placement is entered.
    if (text && !text->startsWith(u"NOSHOW"_s) && framework::acceptsInput(pcondflag()))
        h->setValue(u"rem2"_s, *text);
}

void cabinet::previewNumber()
{
    documents::previewDocumentNumber(*this, kHeader, u"cabino"_s, u"datadate"_s, runtime::DocumentKind::Placement,
                                     m_numbering, m_number);
}

bool cabinet::goTo(const QString &cabino)
{
    return documents::goToDocument(*this, kHeader, u"cabino"_s, 10, cabino, {kLines, kAccessories});
}

void registerCabinetWindow()
{
    framework::registerWindow(u"cabinet"_s, [] { return new cabinet; });
}

} // namespace consignment
