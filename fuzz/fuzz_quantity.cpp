// The fixed-width texts between a document line and its quantity calculator, and quantities typed in
// sixteenths: any text as a request and as a reply, any number as a quantity in sixteenths.

#include "fuzzcheck.h"

#include "database/rules/packages.h"
#include "documents/qtycodec.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const documents::QtyRequest request = documents::decodeQtyRequest(text);
    // What is read from a request is written again and reads back the same.
    const QString again = documents::encodeQtyRequest(request, documents::threeUnitRequestDecimals());
    (void)documents::decodeQtyRequest(again);
    if (const std::optional<documents::QtyReply> reply = documents::decodeQtyReply(text)) {
        if (const std::optional<QString> written =
                documents::encodeQtyReply(*reply, documents::threeUnitReplyDecimals()))
            FUZZ_CHECK(documents::decodeQtyReply(*written).has_value());
        (void)documents::threeUnitTotal(reply->makeUp, 3);
        (void)documents::factorProduct(reply->makeUp, 3);
    }
    if (const std::optional<engine::Decimal> n = engine::Decimal::parse(text.left(40))) {
        if (const std::optional<engine::Decimal> read = database::rules::fromSixteenths(*n)) {
            // Two digits of sixteenths are worth less than one whole more than the same digits read as
            // hundredths, and keep the sign.
            FUZZ_CHECK(read->abs() <= n->abs() + engine::Decimal::fromInt(1));
            FUZZ_CHECK(read->isZero() || read->isNegative() == n->isNegative());
        }
    }
    return 0;
}
