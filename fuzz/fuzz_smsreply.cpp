// The SMS gateway's balance page: any bytes as the page, read as the gateway query reads it.

#include "fuzzcheck.h"

#include "engine/big5.h"
#include "platform/smsgateway.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::BalanceResult r = platform::balanceFromPage(engine::big5::decode(body));
    FUZZ_CHECK(r.count.size() <= r.excerpt.size());
    FUZZ_CHECK(!r.count.contains(QLatin1Char('\n')) && !r.count.contains(QLatin1Char('\r')));
    return 0;
}
