#include "masters/goods.h"

#include "masters/browsegrids.h"

#include "database/rules/packages.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/getimage.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

constexpr int kPhotoWidth = 50; // photopath C(50)

const QStringList &goodsCopyFields()
{
    static const QStringList f{u"goodname"_s,  u"spec"_s,    u"kindno"_s, u"unit"_s,     u"punit1"_s,
                               u"punit2"_s,    u"gw"_s,      u"gwunit"_s, u"pquan1"_s,   u"pquan2"_s,
                               u"listprice"_s, u"safeqty"_s, u"stocks"_s, u"cost"_s,     u"desc2"_s,
                               u"supno"_s,     u"model"_s,   u"size1"_s,  u"gbarcode"_s, u"sgoodno"_s};
    return f;
}

// A result in the session made of rows of a catalogued table: an in-memory copy under a unique name, open
// under that name. Empty when it cannot be made.
QString makeResult(engine::DataSession &session, const QString &table, const QString &where, const QVariantList &params,
                   const QString &order)
{
    engine::Database &db = session.database();
    const engine::TableDef *def = db.table(table);
    if (!def)
        return {};
    engine::TableDef copy = *def;
    copy.name = db.uniqueTempName(u"_MR"_s);
    QString error;
    if (!db.createCursorTable(copy, &error))
        return {};
    QStringList cols;
    for (const engine::FieldDef &f : def->fields)
        cols << u"\""_s + f.name + u"\""_s;
    const QString schema = engine::Database::schemaFor(db.databaseOf(def->name));
    db.exec(
        u"INSERT INTO temp.\"%1\" (%2) SELECT %2 FROM %3.\"%4\"%5 ORDER BY %6"_s.arg(
            copy.name, cols.join(u','), schema, def->name, where.isEmpty() ? QString() : u" WHERE "_s + where, order),
        params, &error);
    if (!error.isEmpty())
        qWarning().noquote() << "goods window: result of" << table << error;
    if (!session.useTable(copy.name, copy.name)) {
        db.dropTempTable(copy.name);
        return {};
    }
    return copy.name;
}

void dropResult(engine::DataSession &session, const QString &name)
{
    if (name.isEmpty())
        return;
    session.close(name);
    session.database().dropTempTable(name);
}

} // namespace

GoodsWindow::GoodsWindow(QWidget *parent)
    : MasterForm(u"goods"_s, {u"GOODS"_s, u"goods"_s, u"goodn"_s, u"goodno"_s, 20}, parent)
{
    setCaption(u"貨品基本資料管理系統"_s);
    setPxytype(2);
    build();
}

QLineEdit *GoodsWindow::box(const QString &field) const
{
    auto *b = findChild<framework::getkey *>(u"get"_s + field);
    return b ? b->text1() : nullptr;
}

void GoodsWindow::build()
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        auto *b = new framework::getkey(caption, this);
        b->setObjectName(u"get"_s + field);
        bindLine(b->text1(), field);
        grid->addWidget(b, r, col, 1, span);
        return b;
    };
    auto ownButton = [&](const QString &caption, const QString &name, const std::function<void()> &work) {
        auto *b = new framework::scmdbtn(this);
        b->setText(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, work);
        return b;
    };

    grid->addWidget(makeCodeBox(u"貨品代號"_s, u"seekgood"_s), r, 0, 1, 2);
    codeBox()->setPshowselect(u"GOODS"_s);
    line(u"貨品名稱"_s, u"goodname"_s, 2, 2)->penablephrase = true;
    ++r;
    line(u"貨品規格"_s, u"spec"_s, 0, 2)->penablephrase = true;
    {
        grid->addWidget(new QLabel(u"類別"_s, this), r, 2);
        grid->addWidget(addCombo(u"kindno"_s), r, 3);
    }
    ++r;
    line(u"計量單位"_s, u"unit"_s, 0);
    line(u"單位重量"_s, u"gw"_s, 1);
    line(QString(), u"gwunit"_s, 2)->text1()->setToolTip(u"重量單位,如KG"_s);
    ++r;
    for (int which = 1; which <= 2; ++which) {
        line(which == 1 ? u"大  單  位"_s : u"中  單  位"_s, u"punit%1"_s.arg(which), 0);
        line(u"換  算  值"_s, u"pquan%1"_s.arg(which), 1);
        auto *pick = ownButton(u"..."_s, u"unitbtn%1"_s.arg(which), [this, which] { pickUnit(which); });
        pick->setToolTip(u"抓出計量單位換算值"_s);
        grid->addWidget(pick, r, 2);
        ++r;
    }
    line(u"目前庫存"_s, u"quantity"_s, 0)->text1()->setReadOnly(true);
    line(u"安全庫存"_s, u"safeqty"_s, 1);
    line(u"存放位置"_s, u"stocks"_s, 2);
    ++r;
    line(u"最近入庫"_s, u"lastin"_s, 0);
    line(u"最近出庫"_s, u"lastout"_s, 1);
    ++r;
    line(u"平均成本"_s, u"cost"_s, 0);
    line(u"標準成本"_s, u"scost"_s, 1);
    line(u"標準售價"_s, u"listprice"_s, 2);
    line(u"折        數"_s, u"discrate"_s, 3);
    ++r;
    {
        const bool dealer = runtime::getmark(274, 1) == u"1"_s;
        auto *label = new QLabel(u"盤商價"_s, this);
        label->setObjectName(u"dealerlabel"_s);
        label->setVisible(dealer);
        grid->addWidget(label, r, 0);
        ++r;
        for (int level = 1; level <= 5; ++level) {
            const QString levelName = runtime::getmark(294 + 2 * level, 2);
            auto *b = line(u"%1 %2"_s.arg(level).arg(levelName), u"listprice%1"_s.arg(level), (level - 1) % 4);
            b->setVisible(dealer);
            if (level == 4)
                ++r;
        }
        ++r;
    }
    {
        grid->addWidget(makeSupplierBox(), r, 0, 1, 2);
        auto *name = new framework::getkey(u"廠商名稱"_s, this);
        name->setObjectName(u"getsupname"_s);
        name->text1()->setReadOnly(true);
        m_supName = name->text1();
        grid->addWidget(name, r, 2, 1, 2);
        ++r;
    }
    line(u"條碼編號"_s, u"gbarcode"_s, 0)->penablephrase = true;
    line(u"原廠貨號"_s, u"sgoodno"_s, 1)->penablephrase = true;
    line(u"廠牌"_s, u"model"_s, 2)->penablephrase = true;
    line(u"型別"_s, u"size1"_s, 3)->penablephrase = true;
    ++r;
    {
        auto *stop = new framework::chkbox(u"停產"_s, this);
        stop->setObjectName(u"stopmark"_s);
        bindCheck(stop, u"stopmark"_s);
        grid->addWidget(stop, r, 0);
        auto *nobar = new framework::chkbox(u"不列條碼"_s, this);
        nobar->setObjectName(u"bmark"_s);
        bindCheck(nobar, u"bmark"_s);
        grid->addWidget(nobar, r, 1);
        ++r;
    }
    {
        grid->addWidget(new QLabel(u"產品描述"_s, this), r, 0);
        auto *desc = new framework::textget(this);
        desc->setObjectName(u"desc2"_s);
        desc->penablephrase = true;
        bindText(desc, u"desc2"_s);
        grid->addWidget(desc, r, 1, 1, 3);
        ++r;
    }
    for (int i = 0; i < 5; ++i) {
        const QString setCaption = runtime::get2mark(180 + 8 * i, 8);
        auto *b = line(setCaption.trimmed().isEmpty() ? u"自定(C%1)"_s.arg(i + 1) : setCaption,
                       u"udcname%1"_s.arg(i + 1), i % 4);
        b->setVisible(runtime::get2mark(220 + i, 1) == u"1"_s);
        if (i == 3)
            ++r;
    }
    ++r;
    m_picture = new framework::getimage(this);
    m_picture->setObjectName(u"getimage1"_s);
    m_picture->image1()->installEventFilter(this);
    grid->addWidget(m_picture, r, 0, 1, 4);
    connect(m_picture->getkey1()->text1(), &QLineEdit::textChanged, this, [this](const QString &path) {
        if (framework::acceptsInput(pcondflag()) && path != text(u"photopath"_s).trimmed())
            setPicturePath(path);
    });
    ++r;
    auto *buttons = new QHBoxLayout;
    auto *copyButton = ownButton(framework::accessKeyCaption(u"複製"_s, u'Q'), u"copybtn"_s, [this] { copy(); });
    copyButton->setToolTip(u"按此鈕可拷貝已存在資料"_s);
    copyButton->setShortcut(QKeySequence(u"Alt+Q"_s));
    buttons->addWidget(copyButton);
    buttons->addWidget(ownButton(u"詳細規格"_s, u"descbtn"_s, [this] { detailedSpec(1); }));
    auto *stock = ownButton(u"分倉庫存"_s, u"stockbtn"_s, [this] { warehouseStock(); });
    stock->setToolTip(u"查詢各個分倉庫存"_s);
    buttons->addWidget(stock);
    buttons->addWidget(ownButton(u"MORE"_s, u"morebtn"_s, [this] { more(); }));
    grid->addLayout(buttons, r, 0, 1, 4);
    ++r;
    makeBars(grid, r, u"CH05"_s);

    // Stock in the quantity decimals, costs and prices in the unit-price decimals of the settings.
    const int qtyDecimals = runtime::quantityDecimals(), priceDecimals = runtime::priceDecimals();
    for (const QString &f : {u"quantity"_s, u"safeqty"_s})
        setShownDecimals(f, qtyDecimals);
    for (const QString &f : {u"cost"_s, u"scost"_s, u"listprice"_s, u"listprice1"_s, u"listprice2"_s, u"listprice3"_s,
                             u"listprice4"_s, u"listprice5"_s})
        setShownDecimals(f, priceDecimals);

    framework::cmdmenu *bar = toolbar();
    bar->setClickHandler(framework::cmdmenu::Save, [this] { save(u"S 貨品代號無法為空白,故不可存檔"_s, {}); });
    bar->setClickHandler(framework::cmdmenu::Search, [this] { search(); });
    bar->setClickHandler(framework::cmdmenu::Print, [this] {
        framework::openWindowNamed(u"pgoods"_s, {}, framework::WindowModality::Modal, this);
    });
    pointer()->setClickHandler(framework::fpointer::Browse, [this] { browse(); });
}

framework::fgetkey *GoodsWindow::makeSupplierBox()
{
    m_supplier = new framework::fgetkey(this);
    m_supplier->setObjectName(u"fgetkey2"_s);
    m_supplier->setCaption(u"主供應商"_s);
    m_supplier->setPshowform(u"seeksup"_s);
    m_supplier->setPshowselect(u"SUP"_s);
    m_supplier->setPshoworder(u"supn"_s);
    m_supplier->setPshowkey(u"supno"_s);
    m_supplier->setControlSource(u"goods.supno"_s);
    m_supplier->core()->replaceValid = [this] { return leaveSupplier(); };
    return m_supplier;
}

bool GoodsWindow::leaveSupplier()
{
    framework::KeyBoxCore *core = m_supplier->core();
    const bool fromSearch = core->takeSearchMarker();
    core->writeSource();
    const QString code = m_supplier->value();
    if (!fromSearch && !code.trimmed().isEmpty() && framework::acceptsInput(pcondflag())) {
        // Any code is accepted; one not on file is only pointed out.
        if (!session()
                 ->database()
                 .scalar(u"SELECT 1 FROM sup WHERE supno = ? LIMIT 1"_s, {engine::big5::rtrim(code)})
                 .isValid())
            runtime::msgbox(u"S 廠商資料未建檔"_s);
    }
    showSupplierName();
    return true;
}

void GoodsWindow::showSupplierName()
{
    const QString code = engine::big5::rtrim(text(u"supno"_s));
    const QVariant name =
        code.isEmpty() ? QVariant()
                       : session()->database().scalar(u"SELECT supname FROM sup WHERE supno = ? LIMIT 1"_s, {code});
    m_supName->setText(name.toString());
}

void fillKindList(engine::DataSession *session, framework::combo *box)
{
    engine::TableCursor *kinds = session && box ? session->useTable(u"GKIND"_s, u"gkind"_s) : nullptr;
    if (!kinds)
        return;
    for (bool more = kinds->first(); more; more = kinds->next())
        box->addItem(kinds->text(u"kindno"_s));
    box->setCurrentIndex(-1);
}

void GoodsWindow::openTables()
{
    fillKindList(session(), findChild<framework::combo *>(u"kindno"_s));
}

bool GoodsWindow::Init(const QVariantList &args)
{
    initRights(args);
    // Costs hidden from a user who may not see them; the values stay in the row.
    const bool costs = runtime::costsVisible();
    for (const QString &f : {u"cost"_s, u"scost"_s})
        if (auto *b = findChild<framework::getkey *>(u"get"_s + f))
            b->setVisible(costs);
    moveToCode(QString());
    return true;
}

void GoodsWindow::afterShow()
{
    showSupplierName();
    QLineEdit *path = m_picture->getkey1()->text1();
    const QString stored = text(u"photopath"_s).trimmed();
    if (path->text() != stored) {
        const QSignalBlocker block(path);
        path->setText(stored);
    }
    m_picture->showPicture();
}

bool GoodsWindow::setPicturePath(const QString &path)
{
    if (engine::big5::width(path) > kPhotoWidth) {
        // A longer path would be stored cut and the picture never found again.
        runtime::msgbox(u"W照片檔名的路徑超過 %1 個字元,無法存入,請將圖檔移至較短的路徑"_s.arg(kPhotoWidth));
        framework::refreshForm(this);
        return false;
    }
    setField(u"photopath"_s, path);
    m_picture->showPicture();
    return true;
}

void GoodsWindow::copy()
{
    if (!framework::acceptsInput(pcondflag()) || !checkLeaving())
        return;
    if (typedCode().isEmpty()) {
        runtime::msgbox(u"S請先輸入貨品代號"_s);
        return;
    }
    const QString code = framework::callWindow(u"goodref"_s, {}, this).value_or(QString());
    if (code.trimmed().isEmpty())
        return;
    copyFrom(code, goodsCopyFields());
}

void GoodsWindow::pickUnit(int which)
{
    if (!framework::acceptsInput(pcondflag()) || !checkLeaving())
        return;
    const QString unit = text(u"unit"_s);
    if (unit.trimmed().isEmpty()) {
        runtime::msgbox(u"S 未輸入計量單位"_s);
        return;
    }
    const QString list = makeResult(*session(), u"UNITCHG"_s, u"unit = ?"_s, {engine::big5::rtrim(unit)}, u"recno"_s);
    engine::TableCursor *rows = list.isEmpty() ? nullptr : session()->tableCursor(list);
    if (!rows || rows->rowCount() == 0) {
        dropResult(*session(), list);
        runtime::msgbox(u"S 單位換算資料中,無庫存單位為"_s + engine::big5::pad(unit, 4) + u"的資料"_s);
        return;
    }
    rows->first();
    session()->setVariable(u"cPunit1"_s, QString());
    session()->setVariable(u"nPquan1"_s, QVariant::fromValue(engine::Decimal()));
    session()->setVariable(u"nPquan2"_s, QVariant::fromValue(engine::Decimal()));
    session()->setVariable(u"cSelectAlias"_s, list);
    framework::callWindow(u"lookunitchg"_s, {list}, this);
    const QString picked = session()->variable(u"cPunit1"_s).toString();
    // Left without a choice the picker hands back an empty unit: the row stays as it was.
    if (!picked.trimmed().isEmpty()) {
        const auto quantity = [this](const QString &name) {
            const QVariant v = session()->variable(name);
            return v.canConvert<engine::Decimal>() ? v.value<engine::Decimal>()
                                                   : engine::Decimal::fromString(v.toString());
        };
        setField(u"punit%1"_s.arg(which), picked);
        setField(u"pquan%1"_s.arg(which), QVariant::fromValue(database::rules::conversionRatio(
                                              quantity(u"nPquan1"_s), quantity(u"nPquan2"_s), 4)));
    }
    dropResult(*session(), list);
}

void GoodsWindow::warehouseStock()
{
    const QString list =
        makeResult(*session(), u"DGOODS"_s, u"goodno = ?"_s, {engine::big5::rtrim(codeBox()->value())}, u"stno"_s);
    engine::TableCursor *rows = list.isEmpty() ? nullptr : session()->tableCursor(list);
    if (!rows || rows->rowCount() == 0) {
        dropResult(*session(), list);
        runtime::msgbox(u"S 無分倉庫存"_s);
        return;
    }
    rows->first();
    session()->setVariable(u"cSelectAlias"_s, list);
    framework::callWindow(u"looksqty"_s, {}, this);
    dropResult(*session(), list);
}

void GoodsWindow::search()
{
    const QString blank(20, u' ');
    const std::optional<QString> chosen = framework::callWindow(u"goodsfmt"_s, {blank}, this);
    session()->setVariable(u"cGoodno"_s, chosen.value_or(blank));
    showSearchResult(u"cGoodno"_s);
}

void GoodsWindow::browse()
{
    // Every goods with its main supplier's name, in a copy the browse grid sorts.
    const std::optional<QString> chosen = browseMaster(u"lookgoodbrs"_s, this);
    session()->setVariable(u"cGoodno"_s, chosen.value_or(QString(20, u' ')));
    // A browse left by its quit button or its close box chose nothing: the window stays on its row.
    if (chosen && !chosen->trimmed().isEmpty())
        showSearchResult(u"cGoodno"_s);
}

void GoodsWindow::more()
{
    framework::callWindow(u"goodsn"_s, {pcondflag()}, this);
    framework::refreshForm(this);
}

void GoodsWindow::openPicture()
{
    framework::callWindow(u"goodspg"_s, {pcondflag()}, this);
    framework::refreshForm(this);
}

void GoodsWindow::detailedSpec(int page)
{
    const QString f = page == 1 ? u"desc12"_s : u"desc11"_s;
    const QString edited =
        framework::callWindow(u"editdesc"_s, {pcondflag(), text(f), codeBox()->value()}, this).value_or(QString());
    if (framework::acceptsInput(pcondflag()))
        setField(f, edited);
}

bool GoodsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture->image1() && event->type() == QEvent::MouseButtonDblClick) {
        openPicture();
        return true;
    }
    return MasterForm::eventFilter(watched, event);
}

// --- satellites ---------------------------------------------------------------------------------------------

RowPage *makeGoodsMore()
{
    auto *page = new RowPage(u"goodsn"_s, u"貨品基本資料"_s, u"goods"_s,
                             {{u"產品類別"_s, u"kindno"_s},
                              {u"毛重(GW)"_s, u"gw"_s},
                              {u"廠商進價"_s, u"cost"_s},
                              {u"標準售價"_s, u"listprice"_s},
                              {u"包裝方式"_s, u"packing"_s},
                              {u"包裝數量"_s, u"pquan"_s},
                              {u"材積Meas"_s, u"meas"_s},
                              {u"淨重(NW)"_s, u"nw"_s},
                              {u"單位材積"_s, u"measunit"_s},
                              {u"商標"_s, u"mark1"_s},
                              {u"關稅率%"_s, u"grate"_s},
                              {u"建檔日期"_s, u"datadate"_s},
                              {u"來源"_s, u"dts"_s},
                              {u"英文單位"_s, u"unitf"_s}},
                             u"離開"_s);
    page->fillDateOnFocus(u"datadate"_s);
    page->box(u"dts"_s)->setReadOnly(true);
    // The supplier's price is a cost: hidden by the same rule as on the first page.
    if (auto *cost = page->findChild<framework::getkey *>(u"getcost"_s))
        cost->setVisible(runtime::costsVisible());
    return page;
}

DescriptionEditor::DescriptionEditor(QWidget *parent) : stdforms(u"editdesc"_s, parent)
{
    setCaption(u"產品規格說明"_s);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(u"edit1"_s);
    layout->addWidget(m_text);
    auto *ok = new framework::scmdbtn(this);
    ok->setObjectName(u"okbtn"_s);
    ok->setText(u"確定"_s);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] {
        setPkeyvalue(m_text->toPlainText());
        release();
    });
}

bool DescriptionEditor::Init(const QVariantList &args)
{
    const int state = args.value(0).toInt();
    setPcondflag(framework::acceptsInput(state) ? state : framework::CondBrowsing);
    m_text->setPlainText(args.value(1).toString());
    m_text->setReadOnly(!framework::acceptsInput(state));
    setCaption(args.value(2).toString().trimmed() + u" 貨品規格說明"_s);
    setPkeyvalue(args.value(1).toString());
    return true;
}

PictureWindow::PictureWindow(QWidget *parent) : stdforms(u"goodspg"_s, parent)
{
    setCaption(u"圖片放大檢視視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_picture = new framework::getimage(this);
    m_picture->setObjectName(u"getimage1"_s);
    m_picture->setMinimumSize(480, 360);
    layout->addWidget(m_picture);
    auto *close = new framework::scmdbtn(this);
    close->setObjectName(u"closebtn"_s);
    close->setText(u"離開"_s);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] { release(); });
}

bool PictureWindow::Init(const QVariantList &args)
{
    setPcondflag(args.isEmpty() ? framework::CondBrowsing : args.at(0).toInt());
    auto *goods = qobject_cast<GoodsWindow *>(opener());
    QLineEdit *path = m_picture->getkey1()->text1();
    path->setText(goods ? goods->text(u"photopath"_s).trimmed() : QString());
    m_picture->showPicture();
    connect(path, &QLineEdit::textChanged, this, [this, path](const QString &p) {
        auto *g = qobject_cast<GoodsWindow *>(opener());
        if (g && framework::acceptsInput(pcondflag()) && !g->setPicturePath(p)) {
            const QSignalBlocker block(path);
            path->setText(g->text(u"photopath"_s).trimmed());
        }
    });
    return true;
}

WarehouseStockList::WarehouseStockList(QWidget *parent) : stdforms(u"looksqty"_s, parent)
{
    setCaption(u"分倉庫存查詢"_s);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setObjectName(u"showgrid1"_s);
    layout->addWidget(m_list);
    // Choosing a row only closes the list: it hands nothing back.
    m_list->chooseHandler = [this] { release(); };
    m_list->quitHandler = [this] { release(); };
}

bool WarehouseStockList::Init(const QVariantList &)
{
    m_list->setColumns({{u"stno"_s, u"庫別代號"_s, false, 120}, {u"quantity"_s, u"分倉庫存"_s, false, 140}});
    // The goods window's result list, shown from its first row (the list's model is made here).
    return m_list->showCursor(session(), session() ? session()->variable(u"cSelectAlias"_s).toString() : QString());
}

NewGoodsCode::NewGoodsCode(QWidget *parent) : stdforms(u"goodadd"_s, parent)
{
    setCaption(u"貨品基本資料新增輸入"_s);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(u"貨品代號"_s);
    m_code->setPshowform(u"seekgood"_s);
    m_code->setPshowselect(u"GOODS"_s);
    m_code->setPshoworder(u"goodn"_s);
    m_code->setPshowkey(u"goodno"_s);
    m_code->setPquickseek(true);
    m_code->setPmainkey(true);
    layout->addWidget(m_code);
    auto *buttons = new QHBoxLayout;
    auto *okButton = new framework::scmdbtn(this);
    okButton->setObjectName(u"okbtn"_s);
    okButton->setText(u"確定"_s);
    auto *quitButton = new framework::scmdbtn(this);
    quitButton->setObjectName(u"quitbtn"_s);
    quitButton->setText(u"放棄"_s);
    buttons->addWidget(okButton);
    buttons->addWidget(quitButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(quitButton, &QPushButton::clicked, this, [this] { quit(); });
}

void NewGoodsCode::load()
{
    // Its own session: the look-up opens GOODS there under its own name.
    usePrivateSession();
}

bool NewGoodsCode::Init(const QVariantList &)
{
    setPcondflag(framework::CondAdding);
    setPkeyvalue(QString());
    return true;
}

void NewGoodsCode::ok()
{
    if (!m_code->valid())
        return;
    setPkeyvalue(engine::big5::pad(m_code->value(), 20));
    release();
}

void NewGoodsCode::quit()
{
    setPkeyvalue(QString());
    release();
}

} // namespace masters
