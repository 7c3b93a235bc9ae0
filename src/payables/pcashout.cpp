#include "payables/pcashout.h"

#include "documents/settlementprintwindow.h"
#include "payables/cashout.h"

using namespace Qt::StringLiterals;

namespace payables {

const documents::SettlementPrintTexts &paymentPrint()
{
    static const documents::SettlementPrintTexts texts{
        .side = &paymentSide(),
        .window = u"pcashout"_s,
        .caption = u"應付沖帳資料列印"_s,
        .layout = u"rpcashout"_s,
        .documentsTitle = u"進貨資料"_s,
        .partnerVariable = u"csupno"_s,
        .partnerNameVariable = u"csupname"_s,
        .wholeAmounts = false,
        .numberMustExist = false,
    };
    return texts;
}

void registerPaymentPrintWindow()
{
    documents::registerSettlementPrint(paymentPrint());
}

} // namespace payables
