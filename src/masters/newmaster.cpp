#include "masters/newmaster.h"
#include "masters/goods.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

const QString kNoShow = u"NOSHOW"_s;

// A code as the code box holds it: blank-padded to the field's width.
QString padded(const QString &code, int width)
{
    return engine::big5::rtrim(code).leftJustified(width, u' ', true);
}

} // namespace

// --- QuickMasterDialog --------------------------------------------------------------------------------------

QuickMasterDialog::QuickMasterDialog(const QString &formSetName, const QString &caption, MasterTable table,
                                     QString codeVariable, QString blankMessage, QWidget *parent)
    : MasterForm(formSetName, std::move(table), parent), m_codeVariable(std::move(codeVariable)),
      m_blankMessage(std::move(blankMessage))
{
    setCaption(caption);
    setWindowModality(Qt::ApplicationModal);
}

void QuickMasterDialog::load() {}

void QuickMasterDialog::makeButtons(QGridLayout *grid, int rowNo)
{
    m_confirm = new framework::scmdbtn(this);
    m_confirm->setObjectName(u"okbtn"_s);
    m_confirm->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(m_confirm, &QPushButton::clicked, this, &QuickMasterDialog::confirm);
    m_quit = new framework::scmdbtn(this);
    m_quit->setObjectName(u"quitbtn"_s);
    m_quit->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(m_quit, &QPushButton::clicked, this, &QuickMasterDialog::quit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_quit);
    grid->addLayout(buttons, rowNo, 0, 1, grid->columnCount());
}

bool QuickMasterDialog::Init(const QVariantList &args)
{
    initRights(args);
    engine::ViewCursor *v = row();
    if (!v || v->eof()) {
        // The caller appends the row; without one there is nothing to fill.
        setPkeyvalue(kNoShow);
        return false;
    }
    setPcondflag(framework::CondAdding);
    setPnewflag(true);
    QString code = args.value(0).toString();
    if (code.isEmpty())
        code = session()->variable(m_codeVariable).toString();
    code = padded(code, masterTable().keyWidth);
    setField(masterTable().keyField, code);
    for (const QString &f : codeCopies())
        setField(f, code);
    setPkeyvalue(kNoShow);
    framework::refreshForm(this);
    return true;
}

void QuickMasterDialog::confirm()
{
    engine::ViewCursor *v = row();
    if (!v || v->eof())
        return finish(kNoShow);
    // The code as the box shows it, even when the box has not been left (a button takes no focus from it).
    const QString code = padded(codeBox()->value(), masterTable().keyWidth);
    setField(masterTable().keyField, code);
    // A cleared code would store a master row no document can name.
    if (code.trimmed().isEmpty()) {
        runtime::msgbox(m_blankMessage);
        codeBox()->setFocus();
        return;
    }
    engine::Database &db = session()->database();
    QString error;
    bool stored = db.begin({u"ST"_s}, &error);
    if (stored && codeOnFile(code, true)) {
        // Another workstation stored the same code since the code box was left: checked again under the
        // write lock, so of two new rows with one code only the first is stored.
        db.rollback();
        runtime::msgbox(u"W此編號已存在檔內"_s);
        codeBox()->setFocus();
        return;
    }
    // The new row alone, forced: nobody else can have changed a row that was never stored.
    stored = stored && v->tableUpdate(false, true, &error) && db.commit(&error);
    if (!stored) {
        if (db.inTransaction())
            db.rollback();
        qInfo().noquote() << "quick creation: not stored" << error;
        // Rolled back: the row keeps what the user typed and the dialog stays adding, so the user confirms
        // again (or quits, which drops the row).
        runtime::msgbox(u"S存檔不成功,請重試!"_s);
        codeBox()->setFocus();
        return;
    }
    // Nothing more is written into the view by the boxes (their leaving work runs as the dialog closes).
    setPcondflag(framework::CondBrowsing);
    v->requery();
    finish(code);
}

void QuickMasterDialog::quit()
{
    setPcondflag(framework::CondBrowsing);
    // The caller's blank row goes: it is never stored.
    if (engine::ViewCursor *v = row(); v && !v->eof())
        v->tableRevert(false);
    finish(kNoShow);
}

void QuickMasterDialog::finish(const QString &result)
{
    setPkeyvalue(result);
    release();
}

// --- QuickCustomerDialog ------------------------------------------------------------------------------------

QStringList QuickCustomerDialog::addressFields()
{
    return customerKind().addressFields;
}

QuickCustomerDialog::QuickCustomerDialog(QWidget *parent)
    : QuickMasterDialog(u"newctm"_s, u"客戶資料線上新增"_s, {u"CTM"_s, u"ctm_uv"_s, u"ctmn"_s, u"ctmno"_s, 10},
                        u"lcCtmno"_s, customerKind().blankSaveMessage, parent)
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        framework::getkey *box = addLine(grid, r, caption, field, col, span);
        box->penablephrase = false;
        return box;
    };
    grid->addWidget(makeCodeBox(u"客戶代號"_s, u"seekctm"_s), r, 0, 1, 2);
    line(u"統一編號"_s, u"idno"_s, 2);
    line(u"簡        稱"_s, u"shortname"_s, 3);
    ++r;
    auto *name = line(u"客戶名稱"_s, u"ctmname"_s, 0, 4);
    name->penablephrase = true;
    name->text1()->setProperty("leaveName", true);
    name->text1()->installEventFilter(this);
    ++r;
    const QStringList captions = customerKind().addressCaptions;
    for (int i = 0; i < addressFields().size(); ++i) {
        auto *box = line(i < 3 ? captions.at(i) : QString(), addressFields().at(i), 0, 4);
        box->text1()->setToolTip(customerKind().addressTooltip);
        box->text1()->installEventFilter(this);
        m_addressBoxes << box->text1();
        auto *pad = new framework::scmdbtn(u"..."_s, this);
        pad->setObjectName(u"addrbtn%1"_s.arg(i + 1));
        pad->setToolTip(u"按此鈕將出現地址輸入法"_s);
        connect(pad, &QPushButton::clicked, this, [this, i] { addressPad(i); });
        grid->addWidget(pad, r, 4);
        ++r;
    }
    line(u"負  責  人"_s, u"president"_s, 0);
    line(u"聯  絡  人"_s, u"attention"_s, 1);
    line(u"行        動"_s, u"mobtel"_s, 2);
    line(u"E_MAIL"_s, u"email"_s, 3);
    ++r;
    line(u"電        話"_s, u"tel1"_s, 0);
    line(u"/"_s, u"tel2"_s, 1);
    line(u"傳        真"_s, u"fax1"_s, 2);
    line(u"/"_s, u"fax2"_s, 3);
    ++r;
    {
        grid->addWidget(new QLabel(u"付款方式"_s, this), r, 0);
        auto *pay = new framework::opkey(this);
        pay->setObjectName(u"paytype"_s);
        pay->setButtons({u"貨到"_s, u"月結"_s});
        bindOption(pay, u"paytype"_s);
        grid->addWidget(pay, r, 1);
        auto *days = new framework::spin(this);
        days->setObjectName(u"payday"_s);
        days->setRange(0, 999);
        bindSpin(days, u"payday"_s);
        grid->addWidget(days, r, 2);
        grid->addWidget(new QLabel(u"天期票"_s, this), r, 3);
        ++r;
        grid->addWidget(new QLabel(u"結 帳 日"_s, this), r, 0);
        auto *debt = new framework::spin(this);
        debt->setObjectName(u"debtday"_s);
        debt->setRange(0, 31);
        bindSpin(debt, u"debtday"_s);
        grid->addWidget(debt, r, 1);
    }
    line(u"信用額度"_s, u"credit"_s, 2);
    line(u"郵遞區號"_s, u"areano"_s, 3);
    ++r;
    line(u"折       數"_s, u"discrate"_s, 0);
    grid->addWidget(new QLabel(u"%"_s, this), r, 1);
    line(u"區  域  別"_s, u"placeno"_s, 2);
    line(u"帳        號"_s, u"taccount"_s, 3);
    ++r;
    line(u"盤商等級"_s, u"outside"_s, 0)->text1()->setInputMask(u"9"_s);
    grid->addWidget(new QLabel(u"(0～ 5)"_s, this), r, 1);
    line(u"國  家  別"_s, u"countryno"_s, 2);
    ++r;
    {
        grid->addWidget(new QLabel(u"備        註"_s, this), r, 0);
        auto *rem = new framework::textget(this);
        rem->setObjectName(u"rem"_s);
        rem->penablephrase = true;
        bindText(rem, u"rem"_s);
        grid->addWidget(rem, r, 1, 1, 3);
        ++r;
    }
    const PartnerKind &kind = customerKind();
    for (int i = 0; i < 5; ++i) {
        auto *box = line(userFieldCaption(kind, i), u"udcname%1"_s.arg(i + 1), i % 4);
        box->setVisible(userFieldShown(kind, i));
        if (i == 3)
            ++r;
    }
    ++r;
    {
        grid->addWidget(new QLabel(u"業務代號"_s, this), r, 0);
        auto *sales = addCombo(u"salesno"_s);
        sales->installEventFilter(this);
        grid->addWidget(sales, r, 1);
        auto *salesName = new framework::getkey(u"業務名稱"_s, this);
        salesName->setObjectName(u"getsalesname"_s);
        m_salesName = salesName->text1();
        m_salesName->setReadOnly(true);
        grid->addWidget(salesName, r, 2, 1, 2);
        ++r;
    }
    makeButtons(grid, r);
}

bool QuickCustomerDialog::Init(const QVariantList &args)
{
    fillSalesList(session(), findChild<framework::combo *>(u"salesno"_s));
    return QuickMasterDialog::Init(args);
}

void QuickCustomerDialog::afterShow()
{
    if (m_salesName)
        m_salesName->setText(salesNameOf(session(), text(u"salesno"_s)));
}

bool QuickCustomerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched->property("leaveName").toBool())
        fillShortName(*this, u"ctmname"_s);
    if (event->type() == QEvent::FocusOut && watched->objectName() == u"salesno"_s) {
        auto *box = qobject_cast<framework::combo *>(watched);
        const QString name = box ? salesNameOf(session(), box->currentText()) : QString();
        if (m_salesName && !name.isEmpty())
            m_salesName->setText(name);
    }
    if (event->type() == QEvent::KeyPress) {
        const int index = m_addressBoxes.indexOf(qobject_cast<QLineEdit *>(watched));
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (index >= 0 && key >= Qt::Key_F3 && key <= Qt::Key_F12) {
            addressKey(index, key - Qt::Key_F1 + 1);
            return true; // in the address boxes the function keys mean only the address keys
        }
    }
    return QuickMasterDialog::eventFilter(watched, event);
}

// --- QuickGoodsDialog ---------------------------------------------------------------------------------------

QuickGoodsDialog::QuickGoodsDialog(QWidget *parent)
    : QuickMasterDialog(u"newgoods"_s, u"貨品資料線上新增"_s, {u"GOODS"_s, u"goods_uv"_s, u"goodn"_s, u"goodno"_s, 20},
                        u"lcGoodno"_s, u"S 貨品代號無法為空白,故不可存檔"_s, parent)
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        framework::getkey *box = addLine(grid, r, caption, field, col, span);
        box->penablephrase = false;
        return box;
    };
    grid->addWidget(makeCodeBox(u"貨品代號"_s, u"seekgood"_s), r, 0, 1, 2);
    line(u"貨品名稱"_s, u"goodname"_s, 2, 2);
    ++r;
    line(u"貨品規格"_s, u"spec"_s, 0, 2);
    {
        grid->addWidget(new QLabel(u"類別"_s, this), r, 2);
        grid->addWidget(addCombo(u"kindno"_s), r, 3);
    }
    ++r;
    line(u"安全庫存"_s, u"safeqty"_s, 0);
    line(u"存放位置"_s, u"stocks"_s, 1);
    line(u"平均成本"_s, u"cost"_s, 2);
    line(u"標準成本"_s, u"scost"_s, 3);
    ++r;
    line(u"計量單位"_s, u"unit"_s, 0);
    line(u"單位重量"_s, u"gw"_s, 1);
    line(u"折        數"_s, u"discrate"_s, 2);
    ++r;
    line(u"大  單  位"_s, u"punit1"_s, 0);
    line(u"換  算  值"_s, u"pquan1"_s, 1)->text1()->setInputMask(u"99999.9999"_s);
    line(u"中  單  位"_s, u"punit2"_s, 2);
    line(u"換  算  值"_s, u"pquan2"_s, 3)->text1()->setInputMask(u"99999.9999"_s);
    ++r;
    line(u"條碼編號"_s, u"gbarcode"_s, 0, 2);
    line(u"原廠貨號"_s, u"sgoodno"_s, 2, 2);
    ++r;
    {
        grid->addWidget(new QLabel(u"產品描述"_s, this), r, 0);
        auto *desc = new framework::textget(this);
        desc->setObjectName(u"desc2"_s);
        desc->penablephrase = false;
        bindText(desc, u"desc2"_s);
        grid->addWidget(desc, r, 1, 1, 3);
        ++r;
    }
    makeButtons(grid, r);
    // Quantities in the quantity decimals, costs in the unit-price decimals of the settings.
    setShownDecimals(u"safeqty"_s, runtime::quantityDecimals());
    for (const QString &f : {u"cost"_s, u"scost"_s})
        setShownDecimals(f, runtime::priceDecimals());
}

bool QuickGoodsDialog::Init(const QVariantList &args)
{
    fillKindList(session(), findChild<framework::combo *>(u"kindno"_s));
    // Costs hidden from a user who may not see them, as on the goods window.
    const bool costs = runtime::costsVisible();
    for (const QString &f : {u"cost"_s, u"scost"_s})
        if (auto *b = findChild<framework::getkey *>(u"get"_s + f))
            b->setVisible(costs);
    return QuickMasterDialog::Init(args);
}

// --- the callers' side ----------------------------------------------------------------------------------

namespace {

struct Master
{
    QString table, tag, keyField, view, alias, window, variable;
    int width;
};

const Master &masterOf(QuickBox box)
{
    static const Master customer{u"CTM"_s,    u"ctmn"_s,   u"ctmno"_s,   u"CTM_UV"_s,
                                 u"ctm_uv"_s, u"newctm"_s, u"lcCtmno"_s, 10};
    static const Master goods{u"GOODS"_s,    u"goodn"_s,    u"goodno"_s,   u"GOODS_UV"_s,
                              u"goods_uv"_s, u"newgoods"_s, u"lcGoodno"_s, 20};
    return box == QuickBox::DocumentCustomer ? customer : goods;
}

bool creationOffered(QuickBox box)
{
    switch (box) {
    case QuickBox::DocumentCustomer:
        return runtime::getmark(338, 1) != u"0"_s;
    case QuickBox::DocumentGoods:
        return runtime::get2mark(166, 1) != u"0"_s;
    case QuickBox::CountGoods:
        return runtime::getmark(334, 1) != u"0"_s && runtime::getmark(325, 1) == u"0"_s;
    case QuickBox::ReturnGoods:
        return false;
    }
    return false;
}

} // namespace

QuickResult offerQuickCreation(QuickBox box, const QString &typed, framework::stdforms *opener)
{
    const Master &m = masterOf(box);
    if (typed.trimmed().isEmpty())
        return {QuickResult::Found, QString()};
    // A text wider than the code (or, in barcode mode, than a barcode too) is no code on file, never the one its first
    // bytes name; nor can it be created, as its code would be cut.
    const std::optional<QString> fitted = engine::big5::fittedKey(typed, m.width);
    const std::optional<QString> barcode = engine::big5::fittedKey(typed, 25);
    const QString code = padded(fitted.value_or(QString()), m.width);
    engine::DataSession *session = opener ? opener->session() : nullptr;
    if (!session)
        return {};
    {
        engine::DataSession probe(session->database());
        engine::TableCursor *t = probe.useTable(m.table, u"quickprobe"_s);
        // Barcode mode: the goods lines of documents by 248, the count's by 325 (which then offers no creation).
        const bool barcodes =
            ((box == QuickBox::DocumentGoods || box == QuickBox::ReturnGoods) && runtime::getmark(248, 1) == u"1"_s) ||
            (box == QuickBox::CountGoods && runtime::getmark(325, 1) != u"0"_s);
        if (t && barcodes && barcode && t->setOrder(u"goodbc"_s) && t->seek({barcode->leftJustified(25, u' ')}))
            return {QuickResult::Found, padded(t->text(m.keyField), m.width)};
        if (t && fitted && t->setOrder(m.tag) && t->seek({code}))
            return {QuickResult::Found, code};
    }
    if (!fitted || !creationOffered(box)) {
        runtime::msgbox(u"S 資料不存在,請重新輸入"_s);
        return {};
    }
    if (runtime::msgbox(u"Y 資料不在檔內,是否新增?"_s) != runtime::AnswerYes)
        return {};
    const QString result = runQuickCreation(box, code, opener);
    if (result == kNoShow || result.trimmed().isEmpty())
        return {};
    return {QuickResult::Created, padded(result, m.width)};
}

QString runQuickCreation(QuickBox box, const QString &code, framework::stdforms *opener)
{
    const Master &m = masterOf(box);
    engine::DataSession *session = opener ? opener->session() : nullptr;
    if (!session)
        return kNoShow;
    engine::ViewCursor *view = session->viewCursor(m.alias);
    if (!view)
        view = session->useView(m.view, m.alias, engine::Buffering::Table);
    if (!view)
        return kNoShow;
    view->appendRow();
    session->setVariable(m.variable, code);
    return framework::callWindow(m.window, {code}, opener).value_or(kNoShow);
}

} // namespace masters
