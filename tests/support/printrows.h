#pragma once

#include "documents/printtable.h"
#include "support/keyboard.h"

#include <QDate>
#include <QStringList>

namespace testsupport {

// A cell of a print table as the tests compare it: trimmed text, numbers without trailing zeros, dates as
// yyyy-MM-dd (empty when blank).
inline QString printCell(const documents::PrintRows &t, size_t row, const QString &field)
{
    const QVariant v = t.at(row, field);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? v.toDate().toString(u"yyyy-MM-dd") : QString();
    if (v.userType() == qMetaTypeId<engine::Decimal>())
        return plainNumber(v.value<engine::Decimal>().toString());
    return v.toString().trimmed();
}

// Every row of a print table as its fields' cells joined by blanks.
inline QStringList printRows(const documents::PrintRows &t, const QStringList &fields)
{
    QStringList out;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        QStringList parts;
        for (const QString &f : fields)
            parts << printCell(t, r, f);
        out << parts.join(u' ');
    }
    return out;
}

} // namespace testsupport
