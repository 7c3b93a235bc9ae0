// Numbers from outside: any text through Decimal::parse and into an N(w,d) field (w and d from the first byte),
// then arithmetic through the checked forms. What parse accepts must print and parse back to the same value.

#include "fuzzcheck.h"

#include "engine/decimal.h"
#include "engine/value.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using engine::Decimal;
    if (size == 0)
        return 0;
    const int width = 1 + data[0] % 20;
    const int decimals = (data[0] >> 5) % 10;
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype cut = all.indexOf(QLatin1Char('|'));
    const QString a = cut < 0 ? all : all.left(cut);
    const QString b = cut < 0 ? QString() : all.mid(cut + 1);

    const std::optional<Decimal> x = Decimal::parse(a);
    if (x) {
        const std::optional<Decimal> back = Decimal::parse(x->toString());
        FUZZ_CHECK(back && *back == *x && back->scale() == x->scale());
    }
    const engine::FieldDef field{QStringLiteral("n"), engine::FieldType::Numeric, width, decimals};
    QVariant stored;
    QString error;
    if (engine::normalize(a, field, &stored, &error))
        FUZZ_CHECK(stored.value<Decimal>().fits(width, decimals));
    else
        FUZZ_CHECK(!error.isEmpty());

    const std::optional<Decimal> y = Decimal::parse(b);
    if (x && y) {
        x->checkedAdd(*y);
        x->checkedSub(*y);
        x->checkedMul(*y);
        x->divided(*y, decimals);
        if (const auto r = x->rescaled(decimals))
            FUZZ_CHECK(*r == x->round(decimals));
    }
    return 0;
}
