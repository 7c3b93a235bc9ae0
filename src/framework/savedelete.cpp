#include "framework/savedelete.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/framebox.h"
#include "framework/stdforms.h"
#include "runtime/wording.h"

using namespace Qt::StringLiterals;

namespace framework {

namespace {

void addError(QString *to, const QString &what, const QString &error)
{
    if (!to->isEmpty())
        to->append(u"; "_s);
    to->append(what + u": "_s + error);
}

bool runHook(const std::function<bool(QString *)> &hook, QString *message)
{
    if (!hook)
        return true;
    QString m;
    if (hook(&m))
        return true;
    *message = m;
    return false;
}

// Writes the header: the current row with row buffering, every row with table buffering. A table opened
// directly has no buffer; its changes are written already.
bool writeHeader(engine::Cursor *header, bool force, QString *error)
{
    auto *view = dynamic_cast<engine::ViewCursor *>(header);
    if (!view)
        return true;
    return view->tableUpdate(view->buffering() == engine::Buffering::Table, force, error);
}

// The databases a save or delete of the unit writes: those of the header and detail tables and those the
// hooks declare; every database when hooks may write and declare nothing.
QStringList writeSet(const DocumentViews &views, const SaveHooks &hooks)
{
    engine::Database &db = views.session->database();
    if ((hooks.beforeWrites || hooks.afterWrites) && hooks.writes.isEmpty())
        return engine::Database::databaseNames();
    QStringList out = hooks.writes;
    auto add = [&](engine::Cursor *c) {
        QString table;
        if (auto *v = dynamic_cast<engine::ViewCursor *>(c))
            table = v->definition().baseTable;
        else if (auto *t = dynamic_cast<engine::TableCursor *>(c))
            table = t->tableName();
        const QString home = table.isEmpty() ? QString() : db.databaseOf(table);
        if (!home.isEmpty() && !out.contains(home, Qt::CaseInsensitive))
            out << home;
    };
    add(views.headerCursor());
    if (views.potom)
        for (int n = 1; n <= 10; ++n)
            add(views.detail(n));
    return out;
}

// Whether a detail view holds the lines of the header's document: its rows are chosen by parameters (the
// header's number), so every stored row its query gives belongs to the document and the save stores them whole.
bool holdsDocumentLines(const engine::ViewCursor &detail)
{
    return !detail.definition().parameters.isEmpty();
}

// Whether the unit saves a document: a header with its lines.
bool savesDocument(const DocumentViews &views)
{
    if (!views.potom)
        return false;
    for (int n = 1; n <= 10; ++n)
        if (engine::ViewCursor *d = views.detail(n); d && holdsDocumentLines(*d))
            return true;
    return false;
}

// A document header the window loaded that another workstation deleted meanwhile: the save of its lines would
// leave lines without a header, so it is refused.
bool headerDeleted(engine::Database &db, const DocumentViews &views)
{
    engine::ViewCursor *h = views.headerView();
    if (!h || h->eof() || h->recno() <= 0 || h->definition().baseTable.isEmpty())
        return false;
    return db.scalar(u"SELECT COUNT(*) FROM \"%1\" WHERE recno = ?"_s.arg(h->definition().baseTable), {h->recno()})
               .toLongLong() == 0;
}

// Makes the row with that recno current; false when the view does not show it. A view paged by key and
// ordered by the document's main field reads the main field as stored now (another workstation may have
// changed it) and looks only among the rows of that value, so a page or two are read at any depth; other
// views are walked from the first row.
bool findByRecno(engine::Database &db, engine::ViewCursor *view, const QString &mainField, qint64 recno)
{
    const engine::TableDef *base = db.table(view->definition().baseTable);
    const bool byKey = view->pagedByKey() && view->ordersFirstBy(mainField);
    if (byKey && base && base->fieldIndex(mainField) >= 0) {
        engine::TableCursor stored(db, *base, u"_reread"_s);
        if (!stored.go(recno))
            return false; // removed meanwhile
        const int f = view->fieldIndex(mainField);
        const QVariant key = stored.value(mainField);
        for (bool more = view->locate(mainField, key); more && compareFieldValues(view->value(f), key) == 0;
             more = view->next())
            if (view->recno() == recno)
                return true;
        return false;
    }
    for (bool more = view->first(); more; more = view->next())
        if (view->recno() == recno)
            return true;
    return false;
}

} // namespace

DocumentViews DocumentViews::of(const stdforms &form)
{
    DocumentViews v;
    v.session = form.session();
    v.header = form.ptablename();
    const QStringList items = form.pitemtables();
    for (int i = 0; i < 10 && i < items.size(); ++i)
        v.details[size_t(i)] = items.at(i).trimmed();
    v.mainField = form.pmainfield();
    v.potom = form.potom();
    v.pviewdbf = form.pviewdbf();
    return v;
}

engine::Cursor *DocumentViews::headerCursor() const
{
    if (!session || header.trimmed().isEmpty())
        return nullptr;
    return session->cursor(header.trimmed());
}

engine::ViewCursor *DocumentViews::headerView() const
{
    return dynamic_cast<engine::ViewCursor *>(headerCursor());
}

engine::ViewCursor *DocumentViews::detail(int n) const
{
    if (!session || !potom || n < 1 || n > 10)
        return nullptr;
    const QString &name = details[size_t(n - 1)];
    if (name.isEmpty())
        return nullptr;
    return session->viewCursor(name);
}

bool DocumentViews::requeryDetails(QString *error) const
{
    if (!followsDetails())
        return true;
    bool ok = true;
    for (int n = 1; n <= 10; ++n) {
        if (engine::ViewCursor *d = detail(n)) {
            QString e;
            if (!d->requery(&e)) {
                if (ok && error)
                    *error = e;
                ok = false;
            }
        }
    }
    return ok;
}

void DocumentViews::revert() const
{
    if (engine::ViewCursor *h = headerView())
        h->tableRevert(h->buffering() == engine::Buffering::Table);
    if (!followsDetails())
        return;
    for (int n = 1; n <= 10; ++n)
        if (engine::ViewCursor *d = detail(n))
            d->tableRevert(true);
}

void DocumentViews::rereadHeader() const
{
    engine::Cursor *h = headerCursor();
    if (auto *table = dynamic_cast<engine::TableCursor *>(h)) {
        table->refresh();
        return;
    }
    auto *view = dynamic_cast<engine::ViewCursor *>(h);
    if (!view)
        return;
    const qint64 recno = view->recno();
    view->tableRevert(true);
    view->requery();
    if (recno <= 0 || !findByRecno(session->database(), view, mainField.trimmed(), recno))
        view->last();
}

SaveResult saveDocument(const DocumentViews &views, const SaveHooks &hooks)
{
    SaveResult r;
    engine::Cursor *header = views.headerCursor();
    if (!header || !views.session) {
        r.code[0] = u'0';
        r.error = u"no header cursor %1"_s.arg(views.header);
        return r;
    }
    engine::Database &db = views.session->database();
    engine::Transaction tx(db, writeSet(views, hooks));
    if (!tx.ok()) {
        // Nothing could be written (another workstation holds the database longer than the wait).
        r.code[0] = u'0';
        r.error = tx.error();
        return r;
    }
    const bool document = savesDocument(views);
    if (document && headerDeleted(db, views)) {
        // An edit over a delete: the document is gone, and its lines are not stored again without it.
        r.code[0] = u'0';
        addError(&r.error, views.header, u"資料已被其他使用者變更或刪除"_s);
        return r;
    }
    if (!runHook(hooks.beforeWrites, &r.hookMessage))
        return r; // the transaction rolls back when it leaves the scope

    bool ok = true;
    QString e;
    if (views.potom) {
        if (!writeHeader(header, true, &e)) {
            r.code[0] = u'0';
            addError(&r.error, views.header, e);
            ok = false;
        }
        for (int n = 1; n <= 10; ++n) {
            engine::ViewCursor *d = views.detail(n);
            if (!d) {
                if (!views.details[size_t(n - 1)].isEmpty()) {
                    // A named detail view that is not open cannot be written.
                    r.code[n] = u'0';
                    addError(&r.error, views.details[size_t(n - 1)], u"not open"_s);
                    ok = false;
                }
                continue;
            }
            e.clear();
            // The last save wins whole: the stored lines become exactly the window's.
            if ((document && holdsDocumentLines(*d) && !d->prepareWholeSave(&e)) || !d->tableUpdate(true, true, &e)) {
                r.code[n] = u'0';
                addError(&r.error, views.details[size_t(n - 1)], e);
                ok = false;
            }
        }
    } else if (!writeHeader(header, false, &e)) {
        r.code[0] = u'0';
        addError(&r.error, views.header, e);
        ok = false;
    }
    if (!ok)
        return r;
    if (!runHook(hooks.afterWrites, &r.hookMessage))
        return r;
    if (!tx.commit()) {
        addError(&r.error, u"commit"_s, tx.error());
        return r;
    }
    r.saved = true;
    views.requeryDetails();
    return r;
}

DeleteResult deleteDocument(const DocumentViews &views, const SaveHooks &hooks)
{
    DeleteResult r;
    engine::Cursor *header = views.headerCursor();
    // A row to delete is a current row; the view is not counted for it (a count grows with the file).
    if (!header || !views.session || header->eof())
        return r;
    auto *headerView = dynamic_cast<engine::ViewCursor *>(header);
    auto *headerTable = dynamic_cast<engine::TableCursor *>(header);
    engine::Database &db = views.session->database();

    // Where the document stands in the header's order, to show the one that followed it.
    const engine::ViewCursor::Place place = headerView ? headerView->place() : engine::ViewCursor::Place{};
    bool ok = false;
    {
        engine::Transaction tx(db, writeSet(views, hooks));
        ok = tx.ok();
        if (!ok)
            r.error = tx.error();
        if (ok && !runHook(hooks.beforeWrites, &r.hookMessage))
            ok = false;
        QString e;
        // The lines go first, while the header's row still names the document they are chosen by.
        if (ok && views.followsDetails()) {
            for (int n = 1; n <= 10; ++n) {
                engine::ViewCursor *d = views.detail(n);
                if (!d)
                    continue;
                for (bool more = d->first(); more; more = d->next())
                    d->deleteRow();
                e.clear();
                // Every stored line of the document goes, those another workstation added since it was read too.
                if ((holdsDocumentLines(*d) && !d->prepareWholeSave(&e)) || !d->tableUpdate(true, true, &e)) {
                    addError(&r.error, views.details[size_t(n - 1)], e);
                    ok = false;
                }
            }
        }
        if (ok) {
            e.clear();
            if (headerView) {
                ok = headerView->deleteRow(&e) && headerView->tableUpdate(false, true, &e);
            } else if (headerTable) {
                ok = headerTable->deleteRow(&e);
            }
            if (!ok)
                addError(&r.error, views.header, e);
        }
        if (ok && !runHook(hooks.afterWrites, &r.hookMessage))
            ok = false;
        if (ok && !tx.commit()) {
            addError(&r.error, u"commit"_s, tx.error());
            ok = false;
        }
    }

    if (!ok) {
        // The document stays: its row and lines come back into the buffers as stored.
        if (headerView)
            headerView->tableRevert(false);
        if (views.followsDetails())
            for (int n = 1; n <= 10; ++n)
                if (engine::ViewCursor *d = views.detail(n))
                    d->tableRevert(true);
        header->last();
        views.requeryDetails();
        r.atLast = true;
        return r;
    }

    r.deleted = true;
    // The row that followed the deleted one, if any, reached by its key in the header's order (no count of the rows
    // before it, no read by offset), so a delete costs the same at any depth of the file; a table's pointer moved
    // on to the next row already. That page is read after the commit, as stored now: a view read by key has nothing
    // to read again; one holding every row is read again and the row found by its number.
    const bool hasNext = headerView ? headerView->goAfter(place) : !header->eof();
    if (!hasNext) {
        // The last row as stored now; a view read by key reads the rows at its end only.
        if (headerView && views.pviewdbf)
            headerView->requeryLast();
        else
            header->last();
        r.atLast = true;
    } else if (headerView && views.pviewdbf && place.key.empty()) {
        const int f = headerView->fieldIndex(views.mainField);
        const QVariant key = f >= 0 ? headerView->value(f) : QVariant();
        headerView->requery();
        if (f < 0 || !headerView->locate(views.mainField, key)) {
            headerView->last();
            r.atLast = true;
        }
    }
    views.requeryDetails();
    return r;
}

QString saveFailureText(const SaveResult &result)
{
    if (!result.hookMessage.isEmpty())
        return result.hookMessage;
    return runtime::libraryText(u"S存檔不成功!請檢查及重新輸入!("_s,
                                u"SSave unsuccessful,please check and re-input!!("_s) +
           result.code + u")"_s;
}

} // namespace framework
