/*
 * Supplies the captions, grid columns and total fields that make the shared posting window the
 * receipts' form, built once and returned by const reference.
 */
#include "posting/postingrunwindow.h"

using namespace Qt::StringLiterals;

namespace posting {

const RunForm &receiptForm()
{
    // The customer column has an empty field name, unlike its neighbours, which name the field
    // they show. The four totals stand in the same order as the cash, cheque, discount and offset
    // total columns.
    static const RunForm f{
        .caption = u"應收沖帳資料轉帳管理系統"_s,
        .dateCaption = u"收款日期: 從"_s,
        .loadCaption = u"讀入沖帳資料"_s,
        .page = u"收款明細"_s,
        .thirdKind = u"合併客戶+帳款月份"_s,
        .picker = u"seekcashin"_s,
        .helpTopic = u"CH35"_s,
        .print = u"pcashiacc"_s,
        .find = documents::DocKind::ReceiptTransfer,
        .columns = {{u"cashino"_s, u"沖帳序號"_s, 90},
                    {u"datadate"_s, u"沖帳日期"_s, 80},
                    {QString(), u"客 戶"_s, 120},
                    {u"monthsec"_s, u"月份"_s, 50},
                    {u"cashpay"_s, u"現  金"_s, 90},
                    {u"checkpay"_s, u"期  票"_s, 90},
                    {u"dispay"_s, u"折  讓"_s, 80},
                    {u"totpay"_s, u"沖帳總額"_s, 100},
                    {u"tranmark"_s, u"選取"_s, 40},
                    {u"accno"_s, u"傳票編號"_s, 90},
                    {u"curtype"_s, u"幣別"_s, 40}},
        .totals = {u"cashtot"_s, u"checktot"_s, u"distot"_s, u"paytot"_s},
        .editableLines = true,
        .unbalancedLocks = false,
    };
    return f;
}

} // namespace posting
