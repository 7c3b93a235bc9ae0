#pragma once

#include <QString>

namespace runtime {

// Whether the text is one or more of the digits 0-9 and nothing else (no sign, blank or point): the check on
// counters, periods and field widths typed in the settings windows. Empty: false.
inline bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace runtime
