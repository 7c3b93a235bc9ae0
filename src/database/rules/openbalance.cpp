#include "database/rules/openbalance.h"

namespace database::rules {

engine::Decimal getunpay(engine::Database &, const QString &)
{
    return {};
}

} // namespace database::rules
