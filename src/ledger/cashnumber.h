#pragma once

#include "runtime/numbering.h"

#include <QDate>

namespace engine {
class DataSession;
}

namespace ledger {

// The numbering of the receipts-and-payments documents (RC), by getNmark('5',371,1) with the head letter
// getNmark('5',372,1): "0" continuous (getbotno on RCSEQNO.casseqno, passing over numbers CASH holds); "2" the last
// three digits of the era year, month and day and a three-digit serial, no head (getbotn on CASHSEQNO.seqno, style
// '0'); any value above "2" the head, the last two digits of the era year and month and a four-digit serial (style
// '1'); anything else (a blank position too) typed by hand.
runtime::NumberStyle cashNumberStyle();
runtime::NumberResult cashDocumentNumber(engine::DataSession &session, runtime::NumberMode mode, const QDate &date);

} // namespace ledger
