#pragma once

// Who is calling: the rules the caller-ID timer and the launcher's caller strip share, without widgets.

#include <QString>

namespace engine {
class Database;
}

namespace navigation {

// The two launchers: the full layout (`funcsga8x6`) and the consignment layout (`funcs8x6`).
enum class Layout { Full, Consignment };

// Whether the one-second timer runs for a caller-ID mode (position 1 of settings string 5). The full layout
// stops it for "0", "1" and anything that sorts before "1" (a blank); the consignment layout only for "0".
bool callerTimerRuns(Layout layout, const QString &mode);
// Whether a tick polls the box ("2") rather than the telephone host's status table (every other mode).
inline bool pollsBox(const QString &mode)
{
    return mode == QStringLiteral("2");
}

// A number as the box gives it, cleaned: when its last character is not a digit, exactly that character is
// dropped (the box ends some numbers with a marker).
QString cleanCallerNumber(const QString &raw);

struct Partner
{
    enum Kind { Customer, Supplier, Unknown };
    Kind kind = Unknown;
    QString code, name, address, contact;
    // "客戶", "廠商" or "未知來電", as the incoming-call windows show it.
    QString typeText() const;
};

// The caller behind a number: the customer whose tel1, tel2, tellist or mobtel, each with every "-" removed,
// contains the number anywhere (the lowest customer code when several do); only when no customer matches, the
// supplier by the same rule (lowest supplier code); else Unknown. An empty number matches nobody. Deleted rows
// are never seen. The number is bound to the query as a value.
Partner findCaller(engine::Database &db, const QString &number);

} // namespace navigation
