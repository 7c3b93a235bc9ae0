/*
 * Describes the two sides of the cheque windows as constant records and runs the partner look-up
 * they share. receivableKind and payableKind each build one ChequeKind on first use and return a
 * reference to it, so windows can keep that reference for the life of the program.
 */
#include "cheques/chequekinds.h"

#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace cheques {

const ChequeKind &receivableKind()
{
    // The values are matched to ChequeKind's fields by position; nearly all are strings, so two
    // swapped entries would still compile.
    static const ChequeKind kind{
        database::rules::SettlementSide::Receipt,
        u"CHECKIN"_s,
        u"checkin"_s,
        u"checkino"_s,
        u"checkind"_s,
        u"ctmno"_s,
        u"CTM"_s,
        u"ctmn"_s,
        u"ctmname"_s,
        u"rem"_s,
        u"wdatadate"_s,
        u"checkin"_s,
        u"seekchkin"_s,
        u"chkinsfmt"_s,
        u"lookchkinbrs"_s,
        u"scr_checkin"_s,
        u"seekctm"_s,
        u"ctmsfmt"_s,
        {u"未兌"_s, u"兌現"_s, u"退票"_s},
        u"應收票據處理"_s,
        u"支票號碼"_s,
        u"收票日期"_s,
        u"客戶代號"_s,
        u"客戶名稱"_s,
        u"託收銀行"_s,
        u"銀行名稱"_s,
        u"託收日期"_s,
        QString(),
        u"S 支票號碼無法為空白,故不可存檔"_s,
    };
    return kind;
}

const ChequeKind &payableKind()
{
    // State 3 reads 作廢 here but 退票 on the receivable side, and only this side names a print
    // window.
    static const ChequeKind kind{
        database::rules::SettlementSide::Payment,
        u"CHECKOUT"_s,
        u"checkout"_s,
        u"checkouto"_s,
        u"checkoutd"_s,
        u"supno"_s,
        u"SUP"_s,
        u"supn"_s,
        u"supname"_s,
        u"remark"_s,
        u"indate"_s,
        u"checkout"_s,
        u"seekchkout"_s,
        u"chkoutsfmt"_s,
        u"lookchkoutbrs"_s,
        u"scr_checkout"_s,
        u"seeksup"_s,
        u"supssfmt"_s,
        {u"未兌"_s, u"兌現"_s, u"作廢"_s},
        u"應付票據處理"_s,
        u"票據號碼"_s,
        u"開票日期"_s,
        u"廠商代號"_s,
        u"廠商名稱"_s,
        u"付款銀行"_s,
        u"帳號簡稱"_s,
        u"轉帳日期"_s,
        u"pcheckout"_s,
        u"S 票據號碼無法為空白,故不可存檔"_s,
    };
    return kind;
}

QString blankChequeNumber()
{
    return QString(10, u' ');
}

QString queryPartner(const ChequeKind &kind, framework::stdforms *opener)
{
    // A dialog that returns no value counts as an empty code, and trimming lets the NOSHOW test
    // ignore padding.
    const QString code =
        framework::callDialog(kind.partnerQueryForm, {blankChequeNumber()}, opener).value_or(QString()).trimmed();
    return code == u"NOSHOW"_s ? QString() : code;
}

} // namespace cheques
