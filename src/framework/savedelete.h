#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace engine {
class Cursor;
class DataSession;
class ViewCursor;
} // namespace engine

namespace framework {

class stdforms;

// The buffered cursors that one document toolbar saves, reverts and deletes as a unit: the header
// (`ptablename`) and, when `potom` is set, up to ten detail views (`pitemtable` … `pitemtablea`, empty
// names skipped). The cursors are aliases of `session`; the header is normally a view with row buffering,
// the details views with table buffering.
struct DocumentViews
{
    engine::DataSession *session = nullptr;
    QString header;
    std::array<QString, 10> details;
    QString mainField;     // `pmainfield`: finds the row again after a delete
    bool potom = false;    // the details belong to the unit
    bool pviewdbf = false; // the header is a view: requeried where a table would simply be reread

    // The toolbar's settings of a form set, on its session.
    static DocumentViews of(const stdforms &form);

    engine::Cursor *headerCursor() const;
    engine::ViewCursor *headerView() const; // null when the header is not open as a view
    // Detail view 1 … 10; null when the position is empty, the unit has no details (`potom` false) or the
    // alias is not open as a view.
    engine::ViewCursor *detail(int n) const;
    // Whether detail views are reverted and requeried with the header (`potom` and `pviewdbf`).
    bool followsDetails() const { return potom && pviewdbf; }

    // Requeries every named detail view (when followsDetails()); false with the first error.
    bool requeryDetails(QString *error = nullptr) const;
    // Puts the buffers back: the header (every row with table buffering, else the current row) and, when
    // followsDetails(), every row of each detail view.
    void revert() const;
    // Drops the header's buffer and reads its current row again as it is stored now (after a save that
    // another workstation's change refused: the buffer's original values are stale, so every later save of
    // the row would fail again). The same row stays current; the last row when it is gone.
    void rereadHeader() const;
};

// Work a window adds to the unit of its save or delete, inside the same transaction: reading the stored
// rows that the save replaces (before the buffered writes) and relative updates of the figures the
// document moves (after them). A hook returns false with a message for the user to fail the whole unit.
struct SaveHooks
{
    std::function<bool(QString *message)> beforeWrites;
    std::function<bool(QString *message)> afterWrites;
    // The databases ("ST", "CS" …) the hooks write. With hooks and no list the unit may write any database
    // (each takes its write lock and its part in the commit); a list, or no hooks, limits the unit's write
    // locks and commit to these and the databases of the header and detail tables.
    QStringList writes;
};

struct SaveResult
{
    bool saved = false;
    // One character per write, header first, then detail views 1 … 10: "0" failed, "1" written or not
    // attempted ("11011111111": the second detail view failed).
    QString code = QStringLiteral("11111111111");
    // A hook's message when a hook failed the unit (shown by the caller in place of the code message).
    QString hookMessage;
    // The engine's reasons for the failed writes (for the log and the tests; not shown by the toolbar).
    QString error;
};

// Writes the document in one transaction, attempting every write even after one failed:
// - `potom` set: the header (every row with table buffering, the current row otherwise) and every row of
//   each named detail view, all forced, so of two workstations saving one document the later wins. A detail
//   view whose rows the header chooses (a view with parameters: the document's lines) is stored whole: the
//   lines another workstation added meanwhile are removed, those it removed stored again, every line written
//   with all its fields (ViewCursor::prepareWholeSave). A document whose stored header another workstation
//   deleted meanwhile is refused ("資料已被其他使用者變更或刪除" in `error`), so no line outlives its header;
// - `potom` not set: the header alone, not forced, so a row another workstation changed since it was read
//   fails the save.
// On failure the transaction is rolled back and every buffer keeps the user's entries (the engine keeps
// them on rollback), so the user can correct the document and save again; nothing is reverted and no
// cursor moves. On success it commits and, when followsDetails(), requeries the detail views.
SaveResult saveDocument(const DocumentViews &views, const SaveHooks &hooks = {});

// The message of a refused save for the user: a hook's message, else "S存檔不成功!請檢查及重新輸入!(" with the code and
// ")" (the English wording in English mode).
QString saveFailureText(const SaveResult &result);

struct DeleteResult
{
    bool deleted = false;
    QString hookMessage; // a hook's message when a hook failed the unit
    QString error;       // the engine's reasons
    // After a delete: whether the row now shown is the last one (the deleted row was the last, or none
    // is left).
    bool atLast = false;
};

// Deletes the header's current row and, when followsDetails(), every row of each named detail view, all
// written forced in one transaction; a detail view of the document's lines loses every stored line of the
// number, also those another workstation added after the view was read. On failure: rolled back, the header's current
// row and the detail views reverted, the header on its last row, the detail views requeried. On success the header
// shows the row that followed the deleted one (a header view read by key reads the page after the deleted row's key
// once; one holding every row is requeried and the row found again by `mainField`, the last row when it is gone), or
// the last row when the deleted one was the last; the detail views are requeried.
// A header without a current row deletes nothing and reports failure with an empty error.
DeleteResult deleteDocument(const DocumentViews &views, const SaveHooks &hooks = {});

} // namespace framework
