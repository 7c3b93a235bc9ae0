/*
 * Gathers what the printed cash document needs from the two cursors: the lines copied into a print
 * table, the header's values and the totals. The sums and the line count are taken before the
 * table is padded to whole pages, so the filler rows enter neither.
 */
#include "ledger/cashprint.h"

#include "documents/voucherprint.h"
#include "engine/cursor.h"
#include "engine/value.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace ledger {

CashPrint cashPrint(const engine::Database &db, engine::Cursor *header, engine::Cursor *lines)
{
    CashPrint out;
    const bool current = header && !header->eof() && !header->bof();
    out.values[u"cAmodec"_s] = QString::number(runtime::amountDecimals());
    out.values[u"cTradeno"_s] = current ? header->text(u"tradeno"_s) : QString();
    out.values[u"dDatadate"_s] = current ? header->date(u"datadate"_s) : QDate();
    out.rows = lines ? documents::linesOfCursor(db, u"CASHI"_s, *lines)
                     : documents::PrintRows{documents::printTableDef(db, u"CASHI"_s), {}};
    engine::Decimal receipts, payments;
    for (size_t r = 0; r < out.rows.rows.size(); ++r) {
        // An amount that does not convert counts as zero, so one empty cell cannot spoil the sum.
        receipts += engine::toDecimal(out.rows.at(r, u"tpricea"_s)).value_or(engine::Decimal());
        payments += engine::toDecimal(out.rows.at(r, u"tpriceb"_s)).value_or(engine::Decimal());
    }
    out.values[u"nTpricea"_s] = QVariant::fromValue(receipts);
    out.values[u"nTpriceb"_s] = QVariant::fromValue(payments);
    const int count = int(out.rows.rows.size());
    out.values[u"nTotrecno"_s] = count;
    // With ten lines to a page, 11 lines give (11 + 9) / 10 = 2 pages, 10 give 1 and none give 0.
    out.values[u"nTotalpage"_s] = (count + documents::kVoucherPageLines - 1) / documents::kVoucherPageLines;
    out.values[u"nTotpage"_s] = -1;
    documents::pageFill(out.rows, documents::kVoucherPageLines, u"rem"_s,
                        QString::fromUtf16(documents::kVoucherFillText));
    return out;
}

} // namespace ledger
