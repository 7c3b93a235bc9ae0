/*
 * Shows the balance sheet of a single day in one of two arrangements, chosen once by the
 * constructor's argument. The base window supplies the day, the view and the stock figures; a run
 * gathers them into one query, has the builder for its arrangement work on it, and passes either
 * the result or a refusal message on to the base's output.
 */
#include "ledger/passet.h"

#include "database/rules/ledgerbalance.h"
#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace ledger {

passet::passet(Form form)
    : LedgerReportWindow(form == Report ? u"passeta"_s : u"passetb"_s,
                         {.caption = form == Report ? u"資產負債表查詢 [報告式]"_s : u"資產負債表查詢 [帳戶式]"_s,
                          .viewCaption = u"總計型態"_s,
                          .range = LedgerReportSpec::Day,
                          .rangeCaption = u"查詢日期  至"_s,
                          .stockSwitch = database::rules::periodicInventory,
                          .needsStockValues = true,
                          .stockMissing = QString::fromUtf16(kNoStockForSheet),
                          .layouts = {form == Report ? u"rpasseta"_s : u"rpassetb"_s}}),
      m_form(form)
{
}

void passet::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    // A day box without a digit is refused before any query is made: the output gets no run, only
    // the message and an empty layout name.
    if (dayBlank()) {
        output(std::nullopt, QString::fromUtf16(kNoDayGiven), {}, mode, first, last, exportProgram);
        return;
    }
    QString message;
    const BalanceQuery query{to(), generalView(), stock()};
    auto result =
        m_form == Report ? balanceSheetReport(*db, query, &message) : balanceSheetAccounts(*db, query, &message);
    // Builder and layout both follow m_form, so rows of one arrangement never go out through the
    // other's layout.
    output(std::move(result), message, m_form == Report ? u"rpasseta"_s : u"rpassetb"_s, mode, first, last,
           exportProgram);
}

} // namespace ledger
