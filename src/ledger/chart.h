#pragma once

#include "engine/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace engine {
class Database;
class DataSession;
} // namespace engine

// The chart of accounts' own logic, without widgets: what the chart window, its pickers and its add-account
// dialog read and write in ITEMS.
namespace ledger {

// `getitemsv`: the sum of a numeric field over the rows of the cursor `alias` (rows removed from it do not count),
// leaving the cursor at its first row; 0 for an empty cursor or one the session does not hold.
engine::Decimal getitemsv(engine::DataSession &session, const QString &alias, const QString &field);

// A range of account codes, both ends included, compared in byte order (trailing blanks aside); a blank end is
// the lowest code.
struct AccountRange
{
    QString from, to;
    bool contains(const QString &code) const;
};
// The sixteen characters itemsqry hands back: the from code and the to code, eight each. "NOSHOW" in front (the
// user quit) gives nullopt; so does an answer whose two halves are blank, which `*bothBlank` then tells.
std::optional<AccountRange> readAccountRange(const QString &answer, bool *bothBlank = nullptr);

// One account as the chart window edits it (the fields it maintains).
struct AccountRow
{
    QString itemno, itemname, sign, kindno;
    engine::Decimal remaina, remainb;
};

// The chart window's save of an edited range: rows with a blank code are dropped first; a code that the rows hold
// twice, or that an account outside the range holds, refuses the save ("S科目代號[" + code + "]重覆,請修正!!"), as
// do opening balances that, with those of every account outside the range, no longer balance
// ("W期初餘額借貸不平衡,無法存檔,請修正!!"). Otherwise, in one transaction in which the accounts outside the
// range are read: an account of the range whose code a row still holds gets the row's name, sign, class and
// balances, one whose code no row holds is deleted, and each other row is appended as a new account. The
// three progress notices show on the way; a refusal or a failed write ("S存檔不成功,請重存!") shows its message
// once the transaction is over, and nothing is written.
enum class ChartSave { Saved, Duplicate, Unbalanced, Failed };
struct ChartSaveResult
{
    ChartSave outcome = ChartSave::Failed;
    QString code;  // the repeated code
    QString error; // why the write failed
};
ChartSaveResult saveChart(engine::Database &db, const AccountRange &range, std::vector<AccountRow> rows);

// Accounts of ITEMS whose code begins with `prefix` (every account for an empty one), in code order.
qint64 countAccountsBeginning(engine::Database &db, const QString &prefix);

// `additems`' write: one new account with zero opening balances, unless the code (compared whole, trailing
// blanks aside) is on file or blank, both tested inside the transaction that writes it. Messages shown:
// "S此科目代號已存在無法新增,請修正!", "S科目代號空白,無法新增,請修正!", "S存檔不成功,請重存!".
enum class AddAccount { Added, Exists, Blank, Failed };
AddAccount addAccount(engine::Database &db, const AccountRow &row);

} // namespace ledger
