#pragma once

#include <QString>

namespace engine {
class DataSession;
}

namespace runtime {

// Renumbers the lines of a voucher before it is saved, so that its line numbers run 1, 2, 3 … without gaps: the
// rows of the detail cursor are put in the order of their former line numbers (rows with equal numbers keep
// their present order), then numbered 1, 2, 3 … in that order, and the cursor is left on its first row.
//
// On a view (the detail views are table-buffered) nothing reaches the database until the caller's save commits.
// Rows already in line-number order and standing as the table stores them (stored rows by recno, then new rows)
// are renumbered in place, so the commit updates the stored lines instead of deleting and inserting them;
// otherwise every row is deleted and the rows are appended again in the new order, and the commit deletes the
// voucher's old line rows and inserts the renumbered ones. Either way the table then holds the lines in the new
// order by recno. On a table
// cursor the same happens at once, in one transaction of its own (nested in the caller's when one is open), so
// a failure leaves the table as it was. An empty cursor stays empty. False, with `error`, when the line field is
// missing, the alias is not open in the session or a row cannot be written.
bool chkline(engine::DataSession &session, const QString &alias, const QString &lineField, QString *error = nullptr);

} // namespace runtime
