#include "documents/docsearchwindows.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/lookups.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

namespace {

const QColor kSortHeader(236, 236, 255), kSortCells(128, 255, 128), kPlainHeader(236, 233, 216);

CursorModel::Column col(const QString &field, const QString &caption, int width = 90)
{
    return masters::listColumn(field, caption, width);
}

std::optional<engine::Decimal> number(const CursorModel &m, int row, const QString &field)
{
    return engine::toDecimal(m.value(row, field));
}

// A money field in the amount mask cAmopic.
CursorModel::Column amountColumn(const QString &field, const QString &caption)
{
    CursorModel::Column c = col(field, caption, 110);
    c.display = [field](const CursorModel &m, int row) {
        const std::optional<engine::Decimal> d = number(m, row, field);
        return d ? amountText(*d) : QString();
    };
    return c;
}

// A quantity in the quantity mask cQtypic.
CursorModel::Column quantityColumn(const QString &field, const QString &caption)
{
    CursorModel::Column c = col(field, caption, 110);
    c.display = [field](const CursorModel &m, int row) {
        const std::optional<engine::Decimal> d = number(m, row, field);
        return d ? quantityText(*d) : QString();
    };
    return c;
}

// The customer's name of a row whose view holds only the code: the first customer of the code, blank when
// there is none; each code looked up once. With `customers`, the alias of CTM that the window opened, the name is
// looked up there by getname, as the count's search window does.
CursorModel::Column customerNameColumn(const QString &customers = QString())
{
    CursorModel::Column c = col(QString(), u"客戶名稱"_s, 220);
    auto names = std::make_shared<QHash<QString, QString>>();
    c.display = [names, customers](const CursorModel &m, int row) {
        const QString code = engine::big5::rtrim(m.value(row, u"ctmno"_s).toString());
        if (code.isEmpty() || !m.session())
            return QString();
        auto it = names->constFind(code);
        if (it == names->constEnd()) {
            engine::DataSession &s = *m.session();
            const QVariant name =
                customers.isEmpty()
                    ? s.database().scalar(u"SELECT ctmname FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {code})
                    : runtime::getname(s, code, customers, u"ctmno"_s, u"ctmname"_s);
            it = names->insert(code, engine::big5::rtrim(name.toString()));
        }
        return *it;
    };
    return c;
}

// A yes/no field: "是" for 1, "否" otherwise.
CursorModel::Column yesNoColumn(const QString &field, const QString &caption)
{
    CursorModel::Column c = col(field, caption, 50);
    c.display = [field](const CursorModel &m, int row) {
        return number(m, row, field).value_or(engine::Decimal()) == engine::Decimal::fromInt(1) ? u"是"_s : u"否"_s;
    };
    return c;
}

CursorModel::Column taxColumn(const QString &caption)
{
    CursorModel::Column c = col(u"taxmark"_s, caption, 50);
    c.display = [](const CursorModel &m, int row) {
        return taxWord(number(m, row, u"taxmark"_s).value_or(engine::Decimal()));
    };
    return c;
}

// The first four columns every list of document numbers shares: number, date, partner code and name.
QList<CursorModel::Column> headColumns(const DocSpec &spec, const QString &numberCaption = QString(),
                                       const QString &dateCaption = QString())
{
    const PartnerSpec &p = partnerSpec(spec.kind);
    return {col(spec.key, numberCaption.isEmpty() ? spec.numberCaption : numberCaption),
            col(spec.dateField, dateCaption.isEmpty() ? spec.dateCaption : dateCaption), col(p.code, p.codeCaption),
            col(p.name, p.nameCaption, 220)};
}

// The amount caption of a purchasing kind's search window and lists.
QString purchaseAmountCaption(DocKind kind, bool search)
{
    if (kind == DocKind::Requisition)
        return search ? u"採購金額"_s : u"請購金額"_s;
    return kind == DocKind::Purchase ? u"進貨金額"_s : u"退貨金額"_s;
}

// The purchasing kinds' search windows and lists: the amount, then the invoice number (the requisitions' lists:
// the salesperson; their search window nothing more).
QList<CursorModel::Column> purchaseColumns(DocKind kind, bool search)
{
    QList<CursorModel::Column> c = headColumns(docSpec(kind));
    c << amountColumn(u"tamount"_s, purchaseAmountCaption(kind, search));
    if (kind != DocKind::Requisition)
        c << col(u"recpno"_s, u"發票號碼"_s);
    else if (!search)
        c << col(u"salesno"_s, u"業務代號"_s);
    return c;
}

// The browse grids of purchases and purchase returns; a return also names the purchase it returns.
QList<CursorModel::Column> purchaseBrowseColumns(DocKind kind)
{
    const bool isReturn = kind == DocKind::PurchaseReturn;
    QList<CursorModel::Column> c =
        isReturn ? headColumns(docSpec(kind), u"進退單號"_s, u"進退日期"_s) : headColumns(docSpec(kind));
    c << col(u"monthsec"_s, u"帳款月份"_s) << col(u"recpno"_s, u"發票號碼"_s) << col(u"stno"_s, u"出貨庫別"_s)
      << taxColumn(u"加值稅"_s) << col(u"curtype"_s, u"幣別"_s, 50) << col(u"exrate"_s, u"匯率"_s)
      << amountColumn(u"amount"_s, u"金額小計"_s) << amountColumn(u"tax"_s, u"營業稅"_s)
      << amountColumn(u"tamount"_s, isReturn ? u"進退總計"_s : u"進貨總計"_s) << col(u"salesno"_s, u"業務代號"_s)
      << col(u"salesname"_s, u"業務人員"_s);
    if (isReturn)
        c << col(u"otradeno"_s, u"進貨單號"_s);
    c << col(u"accno"_s, u"傳票編號"_s) << col(u"accdate"_s, u"傳票日期"_s) << col(u"indate"_s, u"登入日期"_s)
      << col(u"memo"_s, u"主要摘要"_s, 220);
    return c;
}

// The columns of a transfer's number search and query list: number, date, from-warehouse.
QList<CursorModel::Column> transferColumns()
{
    return {col(u"tradeno"_s, u"調撥單號 "_s), col(u"tradedate"_s, u"調撥日期"_s), col(u"stno"_s, u"調出庫別"_s)};
}

// `customers`: the count's search window's own alias of CTM.
QList<CursorModel::Column> seekColumns(DocKind kind, const QString &customers)
{
    if (isPurchasing(kind))
        return purchaseColumns(kind, true);
    if (kind == DocKind::Placement)
        return {col(u"cabino"_s, u"上櫃單號"_s), col(u"datadate"_s, u"上櫃日期"_s), col(u"ctmno"_s, u"客戶代號"_s),
                customerNameColumn(), col(u"stno"_s, u"出庫倉庫"_s)};
    if (kind == DocKind::CounterReturn)
        return {col(u"upno"_s, u"退回單號"_s), col(u"tradedate"_s, u"日期"_s), col(u"ctmno"_s, u"客戶代號"_s),
                customerNameColumn()};
    if (kind == DocKind::ConsignmentSale)
        return {col(u"upno"_s, u"寄售銷貨單號"_s), col(u"tradedate"_s, u"建檔日期"_s), col(u"ctmno"_s, u"客戶代號"_s),
                customerNameColumn(), col(u"tradeno"_s, u"銷貨單號"_s)};
    if (kind == DocKind::CounterCount)
        return {col(u"ctmgkno"_s, u"盤點單號"_s), col(u"datadate"_s, u"盤點日期"_s), customerNameColumn(customers)};
    if (kind == DocKind::Transfer)
        return transferColumns();
    if (kind == DocKind::StockCount)
        return {col(u"tradeno"_s, u"盤點單號"_s, 140), col(u"datadate"_s, u"盤點日期"_s), col(u"stno"_s, u"庫 別"_s)};
    QList<CursorModel::Column> c = headColumns(docSpec(kind));
    if (kind == DocKind::Sales) {
        CursorModel::Column amount = col(u"amount"_s, u"銷貨金額"_s, 100);
        amount.display = [](const CursorModel &m, int row) {
            return seekAmountText(number(m, row, u"amount"_s).value_or(engine::Decimal()),
                                  number(m, row, u"tax"_s).value_or(engine::Decimal()));
        };
        c << amount << col(u"recpno"_s, u"發票號碼"_s);
    } else {
        c << amountColumn(u"tamount"_s, u"報價金額"_s) << col(u"salesno"_s, u"業務代號"_s);
    }
    return c;
}

QList<CursorModel::Column> listColumns(DocKind kind)
{
    if (isPurchasing(kind))
        return purchaseColumns(kind, false);
    if (kind == DocKind::Placement)
        return {col(u"cabino"_s, u"上櫃單號"_s), col(u"datadate"_s, u"上櫃日期"_s), col(u"ctmno"_s, u"客戶代號"_s),
                col(u"ctmname"_s, u"客戶名稱"_s, 220), col(u"stno"_s, u"出貨倉庫"_s)};
    if (kind == DocKind::CounterReturn)
        return {col(u"upno"_s, u"上櫃銷退單號"_s), col(u"tradedate"_s, u"建檔日期"_s), col(u"obtype"_s, u"形態"_s, 50),
                col(u"ctmno"_s, u"客戶代號"_s), col(u"ctmname"_s, u"客戶名稱"_s, 220)};
    if (kind == DocKind::ConsignmentSale)
        return {col(u"upno"_s, u"寄售銷貨單號"_s), col(u"tradedate"_s, u"建檔日期"_s), col(u"ctmno"_s, u"客戶代號"_s),
                col(u"ctmname"_s, u"客戶名稱"_s, 220)};
    if (kind == DocKind::CounterCount)
        return {col(u"ctmgkno"_s, u"盤點單號"_s), col(u"datadate"_s, u"盤點日期"_s),
                col(u"ctmname"_s, u"客戶名稱"_s, 220)};
    if (kind == DocKind::Transfer)
        return transferColumns();
    if (kind == DocKind::StockCount)
        return {}; // its query lists nothing
    QList<CursorModel::Column> c = headColumns(docSpec(kind));
    if (kind == DocKind::Sales)
        c << amountColumn(u"tamount"_s, u"銷貨金額"_s) << col(u"recpno"_s, u"發票號碼"_s);
    else
        c << amountColumn(u"tamount"_s, u"報價金額"_s) << col(u"vaidity"_s, u"有效日期"_s, 200);
    return c;
}

// The browse grids of counter returns and counts, one layout: number, date, customer code and name, the document
// named (the placement returned from, the sale a count billed), warehouse code and name, total, quantity,
// salesperson's name and code, remark. `captions`: of the number, the date, the document named, the total, the
// quantity and the remark.
QList<CursorModel::Column> counterBrowseColumns(DocKind kind, const QString &named, const QString &remark,
                                                const std::array<QString, 6> &captions)
{
    const DocSpec &spec = docSpec(kind);
    return {col(spec.key, captions[0]),
            col(spec.dateField, captions[1]),
            col(u"ctmno"_s, u"客戶代號"_s),
            col(u"ctmname"_s, u"客戶名稱"_s, 220),
            col(named, captions[2]),
            col(u"stno"_s, u"庫　　別"_s),
            col(u"stname"_s, u"庫別名稱"_s, 150),
            amountColumn(u"tamount"_s, captions[3]),
            quantityColumn(u"totqty"_s, captions[4]),
            col(u"salesname"_s, u"業務姓名"_s),
            col(u"salesno"_s, u"業務人員"_s),
            col(remark, captions[5], 220)};
}

QList<CursorModel::Column> browseColumns(DocKind kind)
{
    if (kind == DocKind::Purchase || kind == DocKind::PurchaseReturn)
        return purchaseBrowseColumns(kind);
    if (kind == DocKind::Requisition)
        return headColumns(docSpec(kind), u"採購單號"_s)
               << col(u"payment"_s, u"付款條件"_s, 200) << col(u"curtype"_s, u"幣別"_s, 50)
               << col(u"exrate"_s, u"匯率"_s) << taxColumn(u"稅別"_s) << amountColumn(u"amount"_s, u"金額小計"_s)
               << amountColumn(u"tax"_s, u"稅額"_s) << amountColumn(u"tamount"_s, u"金額總計"_s);
    if (kind == DocKind::Placement)
        return {col(u"cabino"_s, u"寄櫃單號"_s),
                col(u"datadate"_s, u"上櫃日期"_s),
                col(u"ctmno"_s, u"客戶代號"_s),
                col(u"ctmname"_s, u"客戶名稱"_s, 220),
                col(u"idno"_s, u"統一編號"_s),
                col(u"stname"_s, u"庫別名稱"_s, 150),
                col(u"salesno"_s, u"業務員"_s),
                amountColumn(u"tamount"_s, u"總金額"_s),
                quantityColumn(u"totqty"_s, u"總數量"_s),
                col(u"stno"_s, u"庫別"_s),
                col(u"salesname"_s, u"業務姓名"_s),
                yesNoColumn(u"addmark"_s, u"追加"_s)};
    if (kind == DocKind::CounterReturn)
        return counterBrowseColumns(kind, u"cabino"_s, u"rem"_s,
                                    {u"退回單號"_s, u"退貨日期"_s, u"寄櫃單號"_s, u"總金額"_s, u"總數量"_s, u"備註"_s});
    if (kind == DocKind::CounterCount)
        return counterBrowseColumns(
            kind, u"tradeno"_s, u"remark"_s,
            {u"盤點單號"_s, u"盤點日期"_s, u"銷貨單號"_s, u"應收金額"_s, u"計算數量"_s, u"付款明細"_s});
    if (kind == DocKind::ConsignmentSale) {
        // The tax kind in the consignment sale's own words.
        CursorModel::Column kind = col(u"taxmark"_s, u"加值稅"_s, 50);
        kind.display = [](const CursorModel &m, int row) {
            const qint64 mark = number(m, row, u"taxmark"_s).value_or(engine::Decimal()).unitsAt(0);
            return mark == 1 ? u"外加"_s : mark == 2 ? u"內含"_s : mark == 3 ? u"免稅"_s : QString();
        };
        return {col(u"upno"_s, u"寄售銷貨單號"_s),
                col(u"tradedate"_s, u"建檔日期"_s),
                col(u"ctmno"_s, u"客戶代號"_s),
                col(u"ctmname"_s, u"客戶名稱"_s, 220),
                col(u"cabino"_s, u"寄售單號"_s),
                col(u"tkindno"_s, u"單據類別"_s),
                col(u"stno"_s, u"出貨庫別"_s),
                col(u"stname"_s, u"庫別名稱"_s, 150),
                col(u"curtype"_s, u"幣別"_s, 50),
                col(u"exrate"_s, u"匯率"_s),
                col(u"salesno"_s, u"業務人員"_s),
                col(u"salesname"_s, u"業務姓名"_s),
                amountColumn(u"amount"_s, u"金額小計"_s),
                amountColumn(u"tax"_s, u"營業稅"_s),
                amountColumn(u"tamount"_s, u"銷貨總計"_s),
                col(u"tradeno"_s, u"銷貨單號"_s),
                col(u"recpno"_s, u"發票號碼"_s),
                col(u"monthsec"_s, u"帳款月份"_s),
                col(u"paydate"_s, u"預收兌現日"_s),
                col(u"paymdate"_s, u"應收帳款日"_s),
                col(u"addresss"_s, u"送貨地址"_s, 220),
                kind};
    }
    if (kind == DocKind::Transfer)
        return {col(u"tradeno"_s, u"調撥單號"_s), col(u"stno"_s, u"調出庫別"_s), col(u"tradedate"_s, u"調撥日期"_s),
                col(u"remtext"_s, u"備註"_s, 400)};
    if (kind == DocKind::StockCount)
        return {col(u"tradeno"_s, u"盤點單號"_s, 140), col(u"datadate"_s, u"盤點日期"_s), col(u"stno"_s, u"庫別代號"_s),
                col(u"stname"_s, u"庫別名稱"_s, 200)};
    QList<CursorModel::Column> c = headColumns(docSpec(kind));
    if (kind == DocKind::Sales) {
        c << col(u"monthsec"_s, u"帳款月份"_s) << col(u"recpno"_s, u"發票號碼"_s) << col(u"stno"_s, u"出貨庫別"_s)
          << taxColumn(u"加值稅"_s) << col(u"curtype"_s, u"幣別"_s, 50) << col(u"exrate"_s, u"匯率"_s)
          << amountColumn(u"amount"_s, u"金額小計"_s) << col(u"tax"_s, u"營業稅"_s)
          << amountColumn(u"tamount"_s, u"銷貨總計"_s) << col(u"salesno"_s, u"業務代號"_s)
          << col(u"salesname"_s, u"業務人員"_s) << col(u"accno"_s, u"傳票編號"_s) << col(u"accdate"_s, u"傳票日期"_s)
          << col(u"indate"_s, u"登入日期"_s) << col(u"memo"_s, u"主要摘要"_s, 220);
        return c;
    }
    c << col(u"vaidity"_s, u"有效日期"_s, 200) << col(u"payment"_s, u"付款方式"_s, 200)
      << col(u"curtype"_s, u"幣別"_s, 50) << col(u"exrate"_s, u"匯率NT$"_s) << taxColumn(u"稅別"_s)
      << amountColumn(u"amount"_s, u"報價小計"_s) << amountColumn(u"tax"_s, u"稅金"_s)
      << amountColumn(u"tamount"_s, u"合計"_s) << amountColumn(u"totcost"_s, u"成本小計"_s)
      << amountColumn(u"totprofit"_s, u"毛利"_s) << col(u"prate"_s, u"毛利率"_s);
    return c;
}

// A double-click on the kind's later columns takes the row too, as one on the number does.
void pickFromLaterColumns(framework::showgrid *list, int from)
{
    if (from < 0)
        return;
    QObject::connect(list->grid1(), &QAbstractItemView::doubleClicked, list, [list, from](const QModelIndex &at) {
        if (at.column() >= from) {
            list->grid1()->activateCell(at.row(), 0);
            list->choose();
        }
    });
}

framework::showgrid *addList(framework::stdforms *w, QBoxLayout *layout, const QList<CursorModel::Column> &columns)
{
    auto *list = new framework::showgrid(w);
    list->setColumns(columns);
    layout->addWidget(list, 1);
    return list;
}

void noToolbar(framework::stdforms *w)
{
    w->setPgetkey(QString());
    w->setPpointer(QString());
    w->setPcmdmenu(QString());
}

} // namespace

// --- docseek -------------------------------------------------------------------------------------------------

docseek::docseek(DocKind kind) : stdforms(docSpec(kind).seekFormSet), m_kind(kind)
{
    const DocSpec &spec = docSpec(kind);
    setCaption(spec.seekCaption);
    noToolbar(this);
    if (spec.seekCentred)
        setPxytype(5);
    // Customers' names looked up in a CTM of the window's own leave the opener's cursors where they are.
    if (spec.seekOwnCustomers)
        m_customers = runtime::tempfile(u'C');
    auto *layout = new QVBoxLayout(this);
    m_list = addList(this, layout, seekColumns(kind, m_customers));
    pickFromLaterColumns(m_list, spec.pickFromColumn);
    resize(spec.seekSize);
}

bool docseek::Init(const QVariantList &args)
{
    const DocSpec &spec = docSpec(m_kind);
    const QString start = args.value(0).toString();
    setPkeyvalue(start);
    if (!spec.seekCentred && args.size() >= 3)
        move(cellsToPixels(args.at(1).toLongLong(), args.at(2).toLongLong()));
    engine::DataSession *s = session();
    if (!s)
        return false;
    if (!m_customers.isEmpty())
        s->useTable(u"CTM"_s, m_customers);
    m_alias = masters::showSearchView(*s, spec.searchView, start, m_list);
    return !m_alias.isEmpty();
}

void docseek::formInit()
{
    // A bare search has no window colour, no adjustment program, no entry row.
    if (!docSpec(m_kind).seekBare)
        stdforms::formInit();
}

void docseek::unload()
{
    if (session() && !m_alias.isEmpty())
        session()->close(m_alias);
    if (session() && !m_customers.isEmpty())
        session()->close(m_customers);
}

// --- docquery ------------------------------------------------------------------------------------------------

docquery::docquery(DocKind kind) : stdforms(docSpec(kind).queryFormSet), m_kind(kind)
{
    const DocSpec &spec = docSpec(kind);
    const PartnerSpec &partner = partnerSpec(kind);
    setCaption(spec.queryCaption);
    noToolbar(this);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(spec.numberCaption);
    framework::KeyBoxSettings number;
    number.pshowform = spec.seekWindow;
    number.pshowselect = spec.table.toLower();
    number.pshoworder = spec.keyTag;
    number.pshowkey = spec.key;
    number.pshowrow = 3;
    number.pshowcol = 5;
    m_number->setSettings(number);
    m_number->text1()->setMaxLength(spec.keyWidth);
    if (spec.numberOnly) {
        // The number alone: its box's own check refuses a number not on file, OK hands back what it holds.
        setPcondflag(framework::CondEditing);
        layout->addWidget(m_number);
        std::tie(m_ok, m_cancel) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
        connect(m_ok, &QPushButton::clicked, this, &docquery::ok);
        connect(m_cancel, &QPushButton::clicked, this, &docquery::cancel);
        resize(420, 110);
        return;
    }
    if (spec.numberCheck != NumberCheck::Refuse) {
        // A number not on file is only pointed out; OK still hands it back.
        m_number->setPexitcond([](const QString &) {
            framework::messageWindow(runtime::libraryText(u"此資料不在檔內"_s, u"Numbers are not file"_s),
                                     runtime::MessageIcon::Stop);
            return true;
        });
    }
    m_number->core()->afterValid = [this] {
        numberLeft();
        return true;
    };
    if (spec.numberCheck == NumberCheck::Stored) {
        // The number must be stored (or blank) before the query goes on.
        m_number->core()->replaceValid = [this] {
            const DocSpec &spec = docSpec(m_kind);
            const QString typed = engine::big5::rtrim(engine::big5::cut(m_number->value(), spec.keyWidth));
            if (!typed.trimmed().isEmpty() && session() &&
                !session()
                     ->database()
                     .scalar(u"SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1"_s.arg(spec.table, spec.key), {typed})
                     .isValid()) {
                runtime::msgbox(u"S此編號不存在檔內"_s);
                return false;
            }
            numberLeft();
            return true;
        };
    }
    m_number->text1()->installEventFilter(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    grid->addWidget(m_number, row++, 0, 1, 4);

    auto *range = new framework::slabel(spec.rangeCaption, this);
    m_from = new framework::stextbox(this);
    m_from->setObjectName(u"text1"_s);
    m_to = new framework::stextbox(this);
    m_to->setObjectName(u"text2"_s);
    framework::setDateMask(m_from);
    framework::setDateMask(m_to);
    grid->addWidget(range, row, 0);
    grid->addWidget(new framework::slabel(u"從:"_s, this), row, 1);
    grid->addWidget(m_from, row, 2);
    grid->addWidget(new framework::slabel(u"至:"_s, this), row, 3);
    grid->addWidget(m_to, row++, 4);

    m_customer = new framework::fgetkey(this);
    m_customer->setObjectName(u"fgetkey2"_s);
    m_customer->setCaption(partner.codeCaption);
    framework::KeyBoxSettings customer;
    customer.pshowform = partner.seekWindow;
    customer.pshowselect = partner.table.toLower();
    customer.pshoworder = partner.tag;
    customer.pshowkey = partner.code;
    customer.pshowrow = 3;
    customer.pshowcol = 20;
    m_customer->setSettings(customer);
    m_customer->core()->keepCase = true;
    m_customer->text1()->setMaxLength(kNumberWidth);
    m_customer->core()->afterValid = [this] {
        showCustomerName();
        return true;
    };
    connect(m_customer->text1(), &QLineEdit::textChanged, this, [this] { showCustomerName(); });
    m_customerQuery = new framework::scmdbtn(u"....."_s, this);
    m_customerQuery->setObjectName(u"command3"_s);
    m_customerQuery->setToolTip(spec.customerTip);
    m_customerQuery->setVisible(spec.partnerQuery);
    connect(m_customerQuery, &QPushButton::clicked, this, &docquery::askCustomer);
    grid->addWidget(m_customer, row, 0, 1, 3);
    grid->addWidget(m_customerQuery, row++, 3);

    m_name = new framework::stextbox(this);
    m_name->setObjectName(u"text3"_s);
    m_name->setEnabled(false);
    grid->addWidget(new framework::slabel(partner.nameCaption, this), row, 0);
    grid->addWidget(m_name, row++, 1, 1, 4);

    if (spec.salesConditions) {
        auto textBox = [&](const QString &caption, const QString &name, int width, bool phrase) {
            auto *box = new framework::getkey(caption, this);
            box->setObjectName(name);
            box->penablephrase = phrase;
            box->text1()->setMaxLength(width);
            grid->addWidget(box, row++, 0, 1, 5);
            return box;
        };
        m_address = textBox(u"送貨地址"_s, u"getkey1"_s, 50, true);
        connect(m_address->text1(), &QLineEdit::editingFinished, this, &docquery::addressShortcut);
        m_remark = textBox(u"備        註"_s, u"getkey2"_s, 50, true);
        m_invoice = textBox(u"發票號碼"_s, u"getkey3"_s, 10, false);
        // The document user fields: each shown only where the settings switch it on, under its own caption.
        for (int i = 0; i < 5; ++i) {
            const int at = 101 + 9 * i;
            framework::getkey *box =
                textBox(engine::big5::rtrim(runtime::getNmark(u'5', at + 1, 8)), u"getkey%1"_s.arg(4 + i), 40, true);
            box->setVisible(runtime::getNmark(u'5', at, 1) == u"1"_s);
            m_userFields << box;
        }
        auto *buttons = new QHBoxLayout;
        m_ok = new framework::scmdbtn(u"確定"_s, this);
        m_ok->setObjectName(u"command1"_s);
        m_cancel = new framework::scmdbtn(u"取消"_s, this);
        m_cancel->setObjectName(u"command2"_s);
        buttons->addStretch(1);
        buttons->addWidget(m_ok);
        buttons->addWidget(m_cancel);
        layout->addLayout(buttons);
    } else {
        std::tie(m_ok, m_cancel) = framework::addConfirmQuitRow(this, layout, u"command1"_s, u"command2"_s);
    }
    // Enter in a box searches; cancel never waits for a box's check (a half-typed date).
    m_ok->setDefault(true);
    framework::InputGate::markNeverBlocked(m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &docquery::ok);
    connect(m_cancel, &QPushButton::clicked, this, &docquery::cancel);
}

bool docquery::Init(const QVariantList &args)
{
    setPkeyvalue(args.isEmpty() ? QString(docSpec(m_kind).keyWidth, u' ') : args.at(0).toString());
    setPcondflag(framework::CondEditing);
    if (!m_from)
        return session() != nullptr;
    const QString today = runtime::dtoc(runtime::env()._xtoday);
    m_from->setText(today);
    m_to->setText(today);
    return session() != nullptr;
}

bool docquery::eventFilter(QObject *watched, QEvent *event)
{
    if (m_customer && watched == m_number->text1() && event->type() == QEvent::FocusIn)
        setConditionsEnabled(true);
    return stdforms::eventFilter(watched, event);
}

void docquery::setConditionsEnabled(bool enabled)
{
    m_customer->setEnabled(enabled);
    m_from->setEnabled(enabled);
    m_to->setEnabled(enabled);
}

void docquery::numberLeft()
{
    const QString number = m_number->value();
    if (!number.trimmed().isEmpty() && session()) {
        const DocSpec &spec = docSpec(m_kind);
        const PartnerSpec &partner = partnerSpec(m_kind);
        engine::Database &db = session()->database();
        const QString stored = engine::big5::rtrim(engine::big5::cut(number, spec.keyWidth));
        const QString customer = db.scalar(u"SELECT %3 FROM %1 WHERE %2 = ? ORDER BY recno LIMIT 1"_s.arg(
                                               spec.table, spec.key, partner.code),
                                           {stored})
                                     .toString();
        const QVariant date = db.scalar(
            u"SELECT %3 FROM %1 WHERE %2 = ? ORDER BY recno LIMIT 1"_s.arg(spec.table, spec.key, spec.dateField),
            {stored});
        const QDate when = date.isValid() ? QDate::fromString(date.toString(), Qt::ISODate) : QDate();
        // A number not on file empties the partner and both dates. A supplier comes as its whole ten-character
        // code, which the query then compares in full.
        m_customer->setValue(isPurchasing(m_kind) && !customer.isEmpty()
                                 ? engine::big5::pad(engine::big5::cut(customer, kNumberWidth), kNumberWidth)
                                 : customer);
        const QString name = customer.isEmpty() ? QString() : partnerName(customer).value_or(QString());
        m_name->setText(name);
        m_from->setText(runtime::dtoc(when));
        m_to->setText(runtime::dtoc(when));
    }
    setConditionsEnabled(number.trimmed().isEmpty());
}

std::optional<QString> docquery::partnerName(const QString &code) const
{
    if (!session())
        return std::nullopt;
    const PartnerSpec &p = partnerSpec(m_kind);
    const QVariant name = session()->database().scalar(
        u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(p.name, p.table, p.code),
        {engine::big5::rtrim(code)});
    return name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
}

void docquery::showCustomerName()
{
    const QString code = m_customer->value().left(kNumberWidth);
    if (code.trimmed().isEmpty())
        return;
    if (const std::optional<QString> name = partnerName(code))
        m_name->setText(*name);
}

void docquery::addressShortcut()
{
    const QString text = m_address->value();
    if (!text.startsWith(u'#') || !session())
        return;
    static const QStringList fields{u"addresss"_s, u"addresss2"_s, u"addresss3"_s};
    const int n = text.size() >= 2 ? QStringLiteral("123").indexOf(text.at(1)) : -1;
    if (n < 0)
        return; // any other text after "#" stays as typed
    const QString code = engine::big5::rtrim(m_customer->value().left(kNumberWidth));
    const QVariant address =
        code.trimmed().isEmpty()
            ? QVariant()
            : session()->database().scalar(
                  u"SELECT %1 FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1"_s.arg(fields[n]), {code});
    m_address->setValue(address.isValid() ? engine::big5::rtrim(address.toString()) : QString());
}

void docquery::askCustomer()
{
    if (isPurchasing(m_kind)) {
        // The supplier query's own quit hands back the blanks it was given and so clears the box; a quit of the
        // supplier list it opened hands back "NOSHOW" and leaves the box as it was.
        if (const std::optional<QString> code = querySupplier(this))
            m_customer->setValue(*code);
    } else {
        const QString code = queryCustomer(this);
        if (!code.trimmed().isEmpty())
            m_customer->setValue(code);
    }
    m_customer->text1()->setFocus(Qt::OtherFocusReason);
}

void docquery::answer(const QString &reply)
{
    setPkeyvalue(reply);
    finish();
}

void docquery::finish()
{
    const DocSpec &spec = docSpec(m_kind);
    if (session() && !spec.replyVariable.isEmpty())
        session()->setVariable(spec.replyVariable, pkeyvalue());
    release();
}

void docquery::ok()
{
    if (docSpec(m_kind).numberOnly) {
        answer(fittedNumber(m_kind, m_number->value()));
        return;
    }
    if (!checkLeaving())
        return;
    // A customer code not on file is refused by its box, also when OK is clicked from another box.
    if (m_customer->isEnabled() && !m_customer->value().trimmed().isEmpty() && !m_customer->valid())
        return;
    const QString number = fittedNumber(m_kind, m_number->value());
    if (!number.trimmed().isEmpty()) {
        answer(number);
        return;
    }
    engine::DataSession *s = session();
    if (!s)
        return;
    DocumentQuery q;
    q.from = runtime::ctod(m_from->text());
    q.to = runtime::ctod(m_to->text());
    q.customer = m_customer->value().left(kNumberWidth);
    const DocSpec &spec = docSpec(m_kind);
    if (spec.salesConditions) {
        q.address = m_address->value();
        q.remark = m_remark->value();
        q.invoice = m_invoice->value();
        for (int i = 0; i < 5; ++i)
            q.userFields[size_t(i)] = m_userFields[i]->isVisibleTo(this) ? m_userFields[i]->value() : QString();
    }
    const QString alias = runtime::tempfile(u'C');
    engine::ViewCursor *v = openDocumentQuery(*s, m_kind, q, alias);
    if (v) {
        // A sales query that matches nothing says so; every other kind opens its list, empty or not.
        if (spec.salesConditions && !v->first()) {
            runtime::msgbox(u"W查無此銷貨資料"_s);
            setPkeyvalue(u"NOSHOW"_s);
        } else if (const std::optional<QString> chosen =
                       framework::callWindow(spec.listWindow, {alias, pkeyvalue()}, this)) {
            setPkeyvalue(*chosen);
        }
        s->close(alias);
    }
    finish();
}

void docquery::cancel()
{
    answer(docSpec(m_kind).cancelReply);
}

// --- doclist -------------------------------------------------------------------------------------------------

doclist::doclist(DocKind kind, const QString &formSetName) : stdforms(formSetName), m_kind(kind)
{
    setCaption(docSpec(kind).listCaption);
    noToolbar(this);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_list = addList(this, layout, listColumns(kind));
    m_list->chooseHandler = [this] {
        const int row = m_list->model()->currentRow();
        setPkeyvalue(fittedNumber(m_kind, m_list->keyValue(row)));
        setPshowmark(true);
        release();
    };
    m_list->quitHandler = [this] {
        setPkeyvalue(docSpec(m_kind).listQuitEmpties ? QString() : m_preset);
        release();
    };
    resize(760, 380);
}

bool doclist::Init(const QVariantList &args)
{
    const QString alias = args.value(0).toString().trimmed();
    // The lists of a query hand back ten blanks when quit; a list under a form-set name of its own (a document's
    // copy source) hands back empty text.
    const QString quitValue = formSetName() == u"stdforms"_s ? QString(docSpec(m_kind).keyWidth, u' ') : QString();
    m_preset = args.size() >= 2 ? args.at(1).toString() : quitValue;
    setPkeyvalue(m_preset);
    engine::Cursor *c = session() && !alias.isEmpty() ? session()->cursor(alias) : nullptr;
    if (!c)
        return false;
    c->first();
    m_list->setRecordSource(alias);
    masters::showListFromCurrentRow(m_list);
    return true;
}

// --- docbrowse -----------------------------------------------------------------------------------------------

docbrowse::docbrowse(DocKind kind) : stdforms(u"stdforms"_s), m_kind(kind)
{
    const DocSpec &spec = docSpec(kind);
    setCaption(spec.browseCaption);
    noToolbar(this);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_sort = new framework::combo(this);
    m_sort->setObjectName(u"combo1"_s);
    if (!spec.plainSortBox) {
        m_sort->setEditable(true);
        m_sort->setInsertPolicy(QComboBox::NoInsert);
    }
    for (const BrowseSort &s : browseSorts(kind))
        m_sort->addItem(s.caption, s.key);
    m_find = new framework::getkey(spec.quickFindCaption, this);
    m_find->setObjectName(u"getkey1"_s);
    top->addWidget(new framework::slabel(u"排序欄位"_s, this));
    top->addWidget(m_sort);
    top->addSpacing(20);
    top->addWidget(m_find, 1);
    layout->addLayout(top);
    m_list = addList(this, layout, browseColumns(kind));
    m_list->chooseHandler = [this] {
        const int row = m_list->model()->currentRow();
        setPkeyvalue(row < 0 ? m_preset : fittedNumber(m_kind, m_list->keyValue(row)));
        const QString &variable = docSpec(m_kind).replyVariable;
        if (row >= 0 && session() && !variable.isEmpty())
            session()->setVariable(variable, pkeyvalue());
        release();
    };
    m_list->quitHandler = [this] {
        setPkeyvalue(m_preset);
        release();
    };
    pickFromLaterColumns(m_list, spec.pickFromColumn);
    connect(m_sort, &QComboBox::activated, this, &docbrowse::sortBy);
    if (m_sort->lineEdit())
        connect(m_sort->lineEdit(), &QLineEdit::editingFinished, this, [this] { sortByText(m_sort->currentText()); });
    connect(m_find->text1(), &QLineEdit::editingFinished, this, &docbrowse::quickFind);
    resize(spec.browseSize);
}

bool docbrowse::Init(const QVariantList &args)
{
    m_table = args.value(0).toString().trimmed();
    m_preset = args.size() >= 2 ? args.at(1).toString() : QString(docSpec(m_kind).keyWidth, u' ');
    setPkeyvalue(m_preset);
    setPcondflag(framework::CondEditing);
    if (!session() || m_table.isEmpty() || !session()->viewCursor(m_table))
        return false;
    if (!docSpec(m_kind).plainSortBox)
        m_list->model()->clearRowColors(); // the sorted column marks the grid, not the current row
    sortBy(0);
    return true;
}

void docbrowse::unload()
{
    if (session() && !m_table.isEmpty())
        session()->close(m_table);
}

void docbrowse::unmark()
{
    if (docSpec(m_kind).plainSortBox)
        return;
    CursorModel *model = m_list->model();
    for (const BrowseSort &s : browseSorts(m_kind))
        model->setColumnColors(s.column, QColor(Qt::white), kPlainHeader);
    m_highlighted = -1;
}

void docbrowse::showFirst(int column)
{
    engine::ViewCursor *v = session() ? session()->viewCursor(m_table) : nullptr;
    if (v)
        v->first();
    CursorModel *model = m_list->model();
    model->reload();
    m_list->grid1()->reloadRows();
    if (model->rowCount() > 0)
        m_list->grid1()->activateCell(0, qMax(0, column));
    m_list->grid1()->setFocus(Qt::OtherFocusReason);
}

void docbrowse::sortBy(int choice)
{
    engine::DataSession *s = session();
    const QList<BrowseSort> sorts = browseSorts(m_kind);
    if (!s || choice < 0 || choice >= sorts.size())
        return;
    unmark();
    m_choice = choice;
    m_sort->setCurrentIndex(choice);
    const BrowseSort &sort = sorts[choice];
    // The document date as shown follows the date itself under most formats: its tag then serves the order.
    const DocSpec &spec = docSpec(m_kind);
    const QString mark = runtime::getmark(31, 1);
    m_dateFormat = mark.isEmpty() ? QChar(u'0') : mark.at(0);
    m_byDate = sort.key == u"skey_date" &&
               masters::datesShowInTimeOrder(s->database(), spec.table, spec.dateField, m_dateFormat);
    if (!masters::sortBrowseCursor(*s, m_table, m_byDate ? spec.dateField : sort.key))
        return;
    m_list->setRecordSource(m_table);
    if (!spec.plainSortBox)
        m_list->model()->setColumnColors(sort.column, kSortCells, kSortHeader);
    m_highlighted = sort.column;
    showFirst(sort.column);
}

void docbrowse::sortByText(const QString &entry)
{
    const QList<BrowseSort> sorts = browseSorts(m_kind);
    for (int i = 0; i < sorts.size(); ++i)
        if (sorts[i].caption == entry.trimmed()) {
            if (i != m_choice || m_highlighted < 0)
                sortBy(i);
            return;
        }
    unmark();
    showFirst(0);
}

void docbrowse::quickFind()
{
    const QChar format = m_dateFormat;
    masters::quickSeekList(
        m_list, m_find->value(), browseSorts(m_kind).value(m_choice).column,
        m_byDate ? masters::SeekKey([format](const QString &text) { return masters::firstDateShownFrom(text, format); })
                 : masters::SeekKey());
}

// --- registration --------------------------------------------------------------------------------------------

void registerDocumentSearchWindows(DocKind kind)
{
    const DocSpec &spec = docSpec(kind);
    framework::registerWindow(spec.seekWindow, [kind] { return new docseek(kind); });
    framework::registerWindow(spec.queryWindow, [kind] { return new docquery(kind); });
    if (!spec.listWindow.isEmpty())
        framework::registerWindow(spec.listWindow, [kind] { return new doclist(kind); });
    framework::registerWindow(spec.browseWindow, [kind] { return new docbrowse(kind); });
}

} // namespace documents
