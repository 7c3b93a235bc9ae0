#include "database/rules/rounding.h"

#include "runtime/settings.h"

namespace database::rules {

namespace {

int digit(const QString &mark)
{
    const QChar c = mark.isEmpty() ? QChar(u'0') : mark.at(0);
    return c.isDigit() ? c.digitValue() : 0;
}

} // namespace

Decimals decimalsFromSettings()
{
    return {digit(runtime::getmark(250, 1)), digit(runtime::getmark(251, 1)), digit(runtime::getmark(252, 1))};
}

} // namespace database::rules
