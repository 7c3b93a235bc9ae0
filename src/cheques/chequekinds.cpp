#include "cheques/chequekinds.h"

using namespace Qt::StringLiterals;

namespace cheques {

const ChequeKind &receivableKind()
{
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
        u"cCtmno"_s,
        {u"未兌"_s, u"兌現"_s, u"退票"_s},
    };
    return kind;
}

const ChequeKind &payableKind()
{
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
        u"cSupno"_s,
        {u"未兌"_s, u"兌現"_s, u"作廢"_s},
    };
    return kind;
}

QString blankChequeNumber()
{
    return QString(10, u' ');
}

} // namespace cheques
