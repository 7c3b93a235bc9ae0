#include "sales/cashonthespot.h"

#include "database/rules/receipts.h"
#include "database/rules/rounding.h"
#include "database/rules/settlement.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "runtime/numbering.h"
#include "sales/getmoney.h"
#include "sales/saleswindows.h"

#include <QDebug>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace sales {

CashOnTheSpotResult runCashOnTheSpot(framework::stdforms &window, const std::function<void()> &reread)
{
    using Status = CashOnTheSpotResult::Status;
    CashOnTheSpotResult result;
    if (window.pcondflag() != framework::CondBrowsing) {
        runtime::msgbox(u"S 此功能在查詢狀態下才可以使用"_s);
        return result;
    }
    const runtime::StyleChoice numbering = runtime::numberStyle(runtime::DocumentKind::Receipt);
    if (!numbering.ok() || numbering.style != runtime::NumberStyle::Continuous) {
        runtime::msgbox(u"S 此功能收款單單號需選擇自動流水號"_s);
        return result;
    }
    engine::DataSession *session = window.session();
    engine::ViewCursor *sale = session ? session->viewCursor(u"outp_v"_s) : nullptr;
    const bool onSale = sale && !sale->eof() && !sale->text(u"tradeno"_s).isEmpty();
    const Decimal open = onSale ? database::rules::openAmount(sale->number(u"tamount"_s), sale->number(u"moneypay"_s),
                                                              sale->number(u"discount"_s))
                                : Decimal();
    if (open.sign() <= 0) {
        runtime::msgbox(QString::fromUtf16(database::rules::kNothingOpen));
        return result;
    }
    const QString tradeno = sale->text(u"tradeno"_s);

    const std::optional<CashEntry> entry = askCash(window);
    if (!entry) {
        result.status = Status::Cancelled;
        return result;
    }

    // The number is taken before the transaction and never given back, so a failed save leaves a gap.
    result.status = Status::Failed;
    const runtime::NumberingKind &receipts = runtime::numberingKind(runtime::DocumentKind::Receipt);
    const runtime::NumberResult number =
        runtime::getbotno(*session, receipts.counterTable, receipts.counterField, numbering.head,
                          runtime::NumberMode::Take, QString(), receipts.documentTable, receipts.documentKey);
    if (!number.ok())
        return result; // the numbering routine has shown why
    result.cashino = number.number;

    engine::Database &db = session->database();
    database::rules::CashTaken taken;
    QString error;
    bool written = false;
    {
        engine::Transaction transaction(db);
        // The rule settles the sale as stored now, so what another workstation wrote meanwhile counts; the
        // cash handed over goes in, the rule works out the change against that sale.
        written = transaction.ok() &&
                  database::rules::takeCashOnTheSpot(db, tradeno, number.number, entry->handedOver(),
                                                     database::rules::decimalsFromSettings().amount, &taken, &error) &&
                  transaction.commit();
        if (!written && error.isEmpty())
            error = transaction.error();
    }
    if (!written) {
        qWarning().noquote() << "cash on the spot for" << tradeno << "failed:" << error;
        runtime::msgbox(u"S存檔不成功!"_s);
        return result;
    }
    result.status = Status::Taken;
    result.settled = taken.settled;
    result.change = taken.change;
    result.stillOpen = taken.remaining;
    if (reread)
        reread();
    runtime::msgbox(taken.remaining.sign() > 0 ? u"s此筆應收帳未沖完!"_s : u"s此筆收帳沖完!"_s);
    return result;
}

bool cashOnTheSpot(framework::stdforms &window, const std::function<void()> &reread)
{
    return runCashOnTheSpot(window, reread).status == CashOnTheSpotResult::Status::Taken;
}

void registerCashWindows()
{
    framework::registerWindow(u"getmoney"_s, [] { return new CashDialog; });
}

} // namespace sales
