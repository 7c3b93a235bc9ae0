// The columns of the document search, list and browse windows for each kind of document (numbers, dates,
// partners, amounts in the amount mask, quantities in the quantity mask, the partner's name looked up per row),
// and the small pieces of window set-up the four windows share.

#include "documents/docsearchcolumns.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/boxmasks.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"
#include "masters/browsegrids.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "runtime/lookups.h"
#include "runtime/masks.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QBoxLayout>

#include <QHash>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

namespace {

CursorModel::Column col(const QString &field, const QString &caption, int width = 90)
{
    return masters::listColumn(field, caption, width);
}

std::optional<engine::Decimal> number(const CursorModel &m, int row, const QString &field)
{
    return engine::toDecimal(m.value(row, field));
}

// A number field shown by `text` (a mask of its own); blank where the field holds no number.
CursorModel::Column numberColumn(const QString &field, const QString &caption, QString (*text)(const engine::Decimal &),
                                 int width = 110)
{
    CursorModel::Column c = col(field, caption, width);
    c.display = [field, text](const CursorModel &m, int row) {
        const std::optional<engine::Decimal> d = number(m, row, field);
        return d ? text(*d) : QString();
    };
    return c;
}

// A money field in the amount mask cAmopic.
CursorModel::Column amountColumn(const QString &field, const QString &caption)
{
    return numberColumn(field, caption, amountText);
}

// A quantity in the quantity mask cQtypic.
CursorModel::Column quantityColumn(const QString &field, const QString &caption)
{
    return numberColumn(field, caption, quantityText);
}

// A voucher amount with thousands separators in the ledger's decimals.
CursorModel::Column ledgerAmountColumn(const QString &field, const QString &caption)
{
    return numberColumn(field, caption, ledgerAmountText, 130);
}

// A receipts-and-payments amount with thousands separators in the amount decimals (getmark(252,1)).
QString receiptPaymentAmountText(const engine::Decimal &amount)
{
    return runtime::getcomma(amount, 14, runtime::amountDecimals());
}

// The receipts-and-payments query's list: its lines with the document's number and date.
QList<CursorModel::Column> receiptPaymentListColumns()
{
    return {col(u"tradeno"_s, u"收支單號"_s),  col(u"datadate"_s, u"傳票日期"_s),
            col(u"itemno"_s, u"科目代號"_s),   col(u"itemname"_s, u"科目名稱"_s, 160),
            col(u"rem"_s, u"摘要說明"_s, 220), numberColumn(u"amount"_s, u"票面金額"_s, receiptPaymentAmountText),
            col(u"cashdate"_s, u"兌現日期"_s), col(u"paybank"_s, u"付款銀行"_s, 140),
            col(u"checkno"_s, u"支票號碼"_s)};
}

// The partner's name of a row whose view holds only the code: the first partner of the code, blank when there is
// none; each code looked up once. With `customers`, the alias of CTM that the window opened, a customer's name is
// looked up there by getname, as the count's search window does.
CursorModel::Column partnerNameColumn(const PartnerSpec &p, const QString &customers = QString())
{
    CursorModel::Column c = col(QString(), p.nameCaption, 220);
    auto names = std::make_shared<QHash<QString, QString>>();
    c.display = [names, customers, p](const CursorModel &m, int row) {
        const QString code = engine::big5::rtrim(m.value(row, p.code).toString());
        if (code.isEmpty() || !m.session())
            return QString();
        auto it = names->constFind(code);
        if (it == names->constEnd()) {
            engine::DataSession &s = *m.session();
            const QVariant name =
                customers.isEmpty()
                    ? s.database().scalar(
                          u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(p.name, p.table, p.code),
                          {code})
                    : runtime::getname(s, code, customers, p.code, p.name);
            it = names->insert(code, engine::big5::rtrim(name.toString()));
        }
        return *it;
    };
    return c;
}

CursorModel::Column customerNameColumn(const QString &customers = QString())
{
    return partnerNameColumn(partnerSpec(DocKind::Sales), customers);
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

// The browse grids of purchases, purchase returns and sales returns; a return also names the document it returns.
QList<CursorModel::Column> postedBrowseColumns(DocKind kind)
{
    const bool isReturn = kind != DocKind::Purchase;
    const bool sales = kind == DocKind::SalesReturn;
    QList<CursorModel::Column> c = kind == DocKind::PurchaseReturn
                                       ? headColumns(docSpec(kind), u"進退單號"_s, u"進退日期"_s)
                                   : sales ? headColumns(docSpec(kind), u"銷退單號"_s, u"銷退日期"_s)
                                           : headColumns(docSpec(kind));
    const QString total = sales ? u"銷貨總計"_s : isReturn ? u"進退總計"_s : u"進貨總計"_s;
    c << col(u"monthsec"_s, u"帳款月份"_s) << col(u"recpno"_s, u"發票號碼"_s) << col(u"stno"_s, u"出貨庫別"_s)
      << taxColumn(u"加值稅"_s) << col(u"curtype"_s, u"幣別"_s, 50) << col(u"exrate"_s, u"匯率"_s)
      << amountColumn(u"amount"_s, u"金額小計"_s) << amountColumn(u"tax"_s, u"營業稅"_s)
      << amountColumn(u"tamount"_s, total) << col(u"salesno"_s, u"業務代號"_s) << col(u"salesname"_s, u"業務人員"_s);
    if (isReturn)
        c << col(u"otradeno"_s, sales ? u"出貨單號"_s : u"進貨單號"_s);
    c << col(u"accno"_s, u"傳票編號"_s) << col(u"accdate"_s, u"傳票日期"_s) << col(u"indate"_s, u"登入日期"_s)
      << col(u"memo"_s, u"主要摘要"_s, 220);
    return c;
}

// The columns of a transfer's number search and query list: number, date, from-warehouse.
QList<CursorModel::Column> transferColumns()
{
    return {col(u"tradeno"_s, u"調撥單號 "_s), col(u"tradedate"_s, u"調撥日期"_s), col(u"stno"_s, u"調出庫別"_s)};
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

// The number search and the query list of receipts and payments: number, date, partner code and name, total.
QList<CursorModel::Column> cashColumns(DocKind kind, bool search)
{
    const PartnerSpec &p = partnerSpec(kind);
    const QString number = search ? u"沖款單號"_s : kind == DocKind::Receipt ? u"收款單號"_s : u"付款單號"_s;
    const QString name = kind == DocKind::Receipt ? u"客  戶  名  稱"_s : u"廠  商  名  稱"_s;
    return {col(u"cashino"_s, number), col(u"datadate"_s, u"沖帳日期"_s), col(p.code, p.codeCaption),
            col(p.name, name, 220), amountColumn(u"totpay"_s, search ? u"沖抵帳款額"_s : u"沖帳金額"_s)};
}

// The number search (`search`) and the query list of vouchers: number, date, main memo, total (the debits).
QList<CursorModel::Column> voucherColumns(bool search)
{
    return {col(u"accno"_s, search ? u"傳票編號"_s : u"傳票編號 "_s), col(u"accdate"_s, u"傳票日期"_s),
            col(u"memo"_s, search ? u"主       要       摘       要"_s : u"主     要     摘     要   "_s, 300),
            ledgerAmountColumn(u"tpricea"_s, u"傳票總金額"_s)};
}

// The browse grid of vouchers; a cash voucher's shows its company and names its totals paid and received.
QList<CursorModel::Column> voucherBrowseColumns(DocKind kind)
{
    QList<CursorModel::Column> c{col(u"accno"_s, u"傳票編號"_s), col(u"accdate"_s, u"傳票日期"_s),
                                 col(u"indate"_s, u"登入日期"_s), col(u"memo"_s, u"主要摘要"_s, 300),
                                 col(u"pno"_s, u"憑證張數"_s, 70)};
    if (kind == DocKind::CashVoucher)
        c << col(u"titleno"_s, u"公司代號"_s) << ledgerAmountColumn(u"tpricea"_s, u"支出金額"_s)
          << ledgerAmountColumn(u"tpriceb"_s, u"收入金額"_s);
    else
        c << ledgerAmountColumn(u"tpricea"_s, u"借方總計"_s) << ledgerAmountColumn(u"tpriceb"_s, u"貸方總計"_s);
    return c;
}

// The browse grids of receipts and payments: the header's amounts, its cheque and its voucher.
QList<CursorModel::Column> cashBrowseColumns(DocKind kind)
{
    QList<CursorModel::Column> c = headColumns(docSpec(kind));
    CursorModel::Column outplace = col(u"outplace"_s, u"外地"_s, 50);
    outplace.checkBox = true;
    c << col(u"monthsec"_s, u"帳款月份"_s) << col(u"curtype"_s, u"幣別"_s, 50) << col(u"exrate"_s, u"匯率"_s)
      << amountColumn(u"cashpay"_s, u"本次收現"_s) << amountColumn(u"checkpay"_s, u"期票"_s)
      << amountColumn(u"dispay"_s, u"折讓"_s) << amountColumn(u"prepay"_s, u"預收"_s)
      << amountColumn(u"backpay"_s, u"退貨"_s) << amountColumn(u"totpay"_s, u"沖帳總計"_s)
      << col(u"checkno"_s, u"支票號碼"_s) << col(u"paydate"_s, u"收票日期"_s) << col(u"cashdate"_s, u"兌現日期"_s)
      << col(u"paybank"_s, u"付款銀行"_s, 220) << col(u"cashday"_s, u"預估兌現天數"_s)
      << col(u"pcashdate"_s, u"預估兌現日"_s) << outplace << col(u"accno"_s, u"傳票編號"_s)
      << col(u"accdate"_s, u"傳票日期"_s) << col(u"indate"_s, u"登入日期"_s) << col(u"memo"_s, u"主要摘要"_s, 220);
    return c;
}

// The template windows: code and purpose name.
QList<CursorModel::Column> templateColumns()
{
    return {col(u"modelno"_s, u"分錄代號"_s, 80), col(u"mname"_s, u"用途名稱"_s, 300)};
}

// The transfers' number search (`search`, the customer's name looked up per row) and the query's list (the name its
// rows hold, where the kind's list shows one): number, date, customer, the run's first and last document date; the
// receipts' with the billing month.
QList<CursorModel::Column> transferColumns(DocKind kind, bool search)
{
    const PartnerSpec &p = partnerSpec(kind);
    QList<CursorModel::Column> c{col(u"tranno"_s, u"轉帳單號"_s), col(u"datadate"_s, u"轉帳日期"_s),
                                 col(p.code, p.codeCaption)};
    if (search)
        c << partnerNameColumn(p);
    else if (kind == DocKind::SalesTransfer)
        c << col(p.name, p.nameCaption, 220);
    c << col(u"bdate"_s, u"起始日"_s) << col(u"edate"_s, u"終止日"_s);
    if (kind == DocKind::ReceiptTransfer || kind == DocKind::PaymentTransfer)
        c << col(u"monthsec"_s, u"帳款月份"_s);
    return c;
}

// The transfers' browse grids: the range the run read named by the run's own documents.
QList<CursorModel::Column> transferBrowseColumns(DocKind kind)
{
    const QString word = kind == DocKind::SalesTransfer            ? u"銷貨日期"_s
                         : kind == DocKind::SalesReturnTransfer    ? u"銷退日期"_s
                         : kind == DocKind::PurchaseTransfer       ? u"進貨日期"_s
                         : kind == DocKind::PurchaseReturnTransfer ? u"進退日期"_s
                         : kind == DocKind::PaymentTransfer        ? u"付款日期"_s
                                                                   : u"收款日期"_s;
    const PartnerSpec &p = partnerSpec(kind);
    QList<CursorModel::Column> c{col(u"tranno"_s, u"轉帳單號"_s), col(u"datadate"_s, u"轉帳日期"_s),
                                 col(p.code, p.codeCaption),      col(p.name, p.nameCaption, 220),
                                 col(u"bdate"_s, word + u'從'),   col(u"edate"_s, word + u'止')};
    if (kind == DocKind::ReceiptTransfer || kind == DocKind::PaymentTransfer)
        c << col(u"monthsec"_s, u"帳款月份"_s);
    return c;
}

} // namespace

// `customers`: the count's search window's own alias of CTM.
QList<CursorModel::Column> seekColumns(DocKind kind, const QString &customers)
{
    if (kind == DocKind::Template)
        return templateColumns();
    if (isTransfer(kind))
        return transferColumns(kind, true);
    if (isVoucher(kind))
        return voucherColumns(true);
    if (kind == DocKind::Receipt || kind == DocKind::Payment)
        return cashColumns(kind, true);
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
    if (kind == DocKind::SalesReturn) {
        // The return's search shows its total with tax; its query's list the subtotal.
        c << amountColumn(u"tamount"_s, u"銷貨金額"_s) << col(u"recpno"_s, u"發票號碼"_s);
    } else if (kind == DocKind::Sales) {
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
    if (kind == DocKind::Template)
        return templateColumns();
    if (isTransfer(kind))
        return transferColumns(kind, false);
    if (isVoucher(kind))
        return voucherColumns(false);
    if (kind == DocKind::ReceiptPayment)
        return receiptPaymentListColumns();
    if (kind == DocKind::Receipt || kind == DocKind::Payment)
        return cashColumns(kind, false);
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
    else if (kind == DocKind::SalesReturn)
        c << amountColumn(u"amount"_s, u"銷貨金額"_s) << col(u"recpno"_s, u"發票號碼"_s);
    else
        c << amountColumn(u"tamount"_s, u"報價金額"_s) << col(u"vaidity"_s, u"有效日期"_s, 200);
    return c;
}

QList<CursorModel::Column> browseColumns(DocKind kind)
{
    if (kind == DocKind::Template)
        return templateColumns();
    if (isTransfer(kind))
        return transferBrowseColumns(kind);
    if (isVoucher(kind))
        return voucherBrowseColumns(kind);
    if (kind == DocKind::ReceiptPayment)
        return {col(u"tradeno"_s, u"收支單號"_s), col(u"datadate"_s, u"傳票日期"_s),
                col(u"itemno"_s, u"科目代號"_s),  col(u"itemname"_s, u"科目名稱"_s, 200),
                col(u"ctmno"_s, u"客戶代號"_s),   col(u"ctmname"_s, u"客戶名稱"_s, 220)};
    if (kind == DocKind::Receipt || kind == DocKind::Payment)
        return cashBrowseColumns(kind);
    if (kind == DocKind::Purchase || kind == DocKind::PurchaseReturn || kind == DocKind::SalesReturn)
        return postedBrowseColumns(kind);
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

} // namespace documents
