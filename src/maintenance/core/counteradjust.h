#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace engine {
class DataSession;
}

namespace maintenance {

// The per-period counters the counter adjustment corrects by hand: sales, sales returns, purchases and
// purchase returns, each a table of `seqno` rows holding the last number taken in one period, without head
// letter ("91010057": era year 91, January, serial 57; "0091010120": 1 January of year 91, serial 20).
struct CounterKind
{
    QString label; // "銷貨單號"
    QString table; // "OSEQNO"
};
const std::array<CounterKind, 4> &counterKinds();

// How a period is identified: its first 4 characters (year and month) or its first 8 (year, month and day).
enum class PeriodForm { YearMonth, Date };
int periodLength(PeriodForm form);
// The length of a whole counter number of the form: 8 for year and month, 10 for a date.
int numberLength(PeriodForm form);

// The `seqno` of the first row, in file order, of each kind's table whose first 4 or 8 characters equal the
// period's; empty for a kind without one.
std::array<QString, 4> findCounters(engine::DataSession &session, const QString &period, PeriodForm form);

// Whether a typed number has the form of the counters: digits only, as long as the form's numbers. nullopt
// when it has; otherwise the message ("W銷貨單號格式錯誤,請輸入八碼數字").
std::optional<QString> counterNumberFault(const QString &label, const QString &number, PeriodForm form);

// Writes a typed number into its kind's table under the table's file lock: over the first row whose `seqno`
// begins with the number's period, or, when there is none and `addMissing` says yes, as a new row. False
// when nothing was written.
bool writeCounter(engine::DataSession &session, const QString &table, const QString &number, PeriodForm form,
                  const std::function<bool()> &addMissing);

} // namespace maintenance
