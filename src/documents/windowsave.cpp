#include "documents/windowsave.h"

#include "database/rules/tablerows.h"
#include "documents/fieldwrites.h"
#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"

#include <QDebug>

#include <memory>

using namespace Qt::StringLiterals;
namespace rules = database::rules;

namespace documents {

namespace {

template <typename F, typename... Args> void call(const F &f, Args &&...args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

// Every goods code of the line views stands in GOODS: a document of an unknown code would move stock that no
// later save could give back. The codes of a view are looked up in one query (outside a transaction each look-up
// takes and drops the file's lock: a 200-line document made 200 of them); on a code not on file the view's
// pointer stays on its first line.
bool goodsOnFile(engine::DataSession &session, const QStringList &views)
{
    engine::Database &db = session.database();
    for (const QString &alias : views) {
        engine::ViewCursor *d = session.viewCursor(alias);
        if (!d)
            continue;
        QStringList goods;
        const int goodno = d->fieldIndex(u"goodno"_s);
        for (bool more = d->first(); more; more = d->next()) {
            // A code the line holds goes as it is held (its trailing blanks the look-up drops as text() does), shared
            // rather than copied.
            if (const QString g = heldText(*d, goodno); !isBlankText(g))
                goods << g;
        }
        const std::optional<QStringList> missing =
            rules::detail::missingKeys(db, u"GOODS"_s, u"goodno"_s, goods, nullptr);
        if (!missing)
            return false;
        if (!missing->isEmpty()) {
            for (bool more = d->first(); more; more = d->next())
                if (engine::big5::key(d->text(goodno), 20) == missing->first())
                    break;
            return false;
        }
        d->first();
    }
    return true;
}

// What the clerk calls a field of the document: the caption of its box, else of the grid column showing it.
QString fieldCaption(const framework::stdforms &form, const QString &field)
{
    QString caption;
    if (const QWidget *box = form.findChild<QWidget *>(field))
        caption = box->property("caption").toString();
    for (const framework::CursorModel *model : form.findChildren<framework::CursorModel *>()) {
        if (!caption.isEmpty())
            break;
        for (const framework::CursorModel::Column &c : model->columns())
            if (c.field.compare(field, Qt::CaseInsensitive) == 0 && !c.caption.trimmed().isEmpty()) {
                caption = c.caption;
                break;
            }
    }
    // A caption spaced out to the width of its neighbours ("加 值 稅") reads as one word in a message.
    caption.remove(u' ');
    return caption.isEmpty() ? field : caption;
}

void showAll(const QStringList &messages)
{
    for (const QString &m : messages)
        runtime::msgbox(m);
}

} // namespace

bool numbersByDate(runtime::NumberStyle s)
{
    return s == runtime::NumberStyle::Date || s == runtime::NumberStyle::YearMonth ||
           s == runtime::NumberStyle::ShortYearDate;
}

bool preparedFieldsFit(framework::stdforms &form, const QString &refused)
{
    if (refused.isEmpty())
        return true;
    runtime::msgbox(u"S"_s + fieldCaption(form, refused) + u"的數值超過欄位寬度,故不可存檔"_s);
    return false;
}

QString numberTakenOrFailed(const DocumentSaveResult &result)
{
    return result.numberTaken ? u"W此編號已存在檔內"_s : u"S存檔不成功,請重存!"_s;
}

bool saveDocumentWindow(const DocumentWindowSave &w)
{
    framework::stdforms &form = *w.form;
    const int state = form.pcondflag();
    if (!framework::acceptsInput(state) || !w.kind)
        return false;
    call(w.log, u"START"_s);
    call(w.writeEntries);
    engine::DataSession &session = *form.session();
    engine::ViewCursor *h = session.viewCursor(w.header);
    if (!h || h->eof())
        return false;
    const DocumentKindRules &kind = *w.kind;
    const bool adding = state == framework::CondAdding;
    const bool numbered = adding && w.numbering.style != runtime::NumberStyle::Typed;
    const bool byDate = numbered && numbersByDate(w.numbering.style);
    if (w.typedNumber.trimmed().isEmpty() && !byDate) {
        runtime::msgbox(w.blankNumber);
        return false;
    }
    if (!w.emptyDate.isEmpty() && byDate && !h->date(kind.dateField).isValid()) {
        runtime::msgbox(w.emptyDate);
        call(w.focus, SaveFocus::Date);
        return false;
    }
    engine::Database &db = session.database();
    const QString partner = kind.partnerField.isEmpty() ? QString() : h->text(kind.partnerField);
    if (!partner.trimmed().isEmpty() && !onFile(db, w.partnerTable, w.partnerKey, w.partnerWidth, partner)) {
        runtime::msgbox(w.notOnFile);
        call(w.focus, SaveFocus::Partner);
        return false;
    }
    if (!goodsOnFile(session, QStringList{w.lines} + w.goodsViews)) {
        runtime::msgbox(w.notOnFile);
        call(w.refresh);
        call(w.focus, SaveFocus::Lines);
        return false;
    }

    if (w.prepare && !w.prepare())
        return false;
    call(w.refresh);

    const framework::DocumentViews views = w.toolbar->views();
    DocumentSaveOptions options = w.options;
    std::shared_ptr<StockCheck> check;
    if (options.checkStock) {
        check = std::make_shared<StockCheck>(checkStockBeforeSave(db, kind, views, adding, h->text(kind.keyField)));
        if (!check->shortfalls.isEmpty()) {
            showAll(check->shortfalls);
            return false;
        }
        options.checked = check; // the unit checks again only when something it read changed
    }
    // The number is taken only now, so a refused save draws none.
    if (numbered) {
        const qint64 beforeDraw = db.changeStamp().changes;
        const runtime::NumberResult r = runtime::documentNumber(session, w.numberKind, w.numbering,
                                                                runtime::NumberMode::Take, h->date(kind.dateField));
        if (!r.ok())
            return false;
        // The draw writes its counter table alone, none of the files the check read (a new document's check reads
        // the stock only): its writes leave the check as it held.
        if (check && check->ownChanges == beforeDraw)
            check->ownChanges = db.changeStamp().changes;
        if (!r.typed && !r.number.isEmpty())
            call(w.setNumber, r.number);
        call(w.showNumber, h->text(kind.keyField));
    } else {
        call(w.setNumber, engine::big5::key(w.typedNumber, kind.keyWidth));
    }
    if (h->text(kind.keyField).trimmed().isEmpty()) {
        runtime::msgbox(w.blankNumber);
        return false;
    }

    const DocumentSaveResult result = saveStockDocument(views, kind, options);
    if (!result.save.saved) {
        if (!result.save.error.isEmpty())
            qInfo().noquote() << kind.headerTable << "not saved:" << result.save.code << result.save.error;
        if (!result.shortfalls.isEmpty())
            showAll(result.shortfalls);
        else
            runtime::msgbox(w.failureText ? w.failureText(result) : w.failed);
        // Every entry stays in the buffers so the document can be saved again; a drawn number stays used.
        call(w.log, u"REVERT"_s);
        call(w.refresh);
        return false;
    }
    // The saved row stays the current row of the header view (the navigation bar reads the view again in
    // number order before its next move); its lines were read again by the save.
    call(w.log, u"COMMIT"_s);
    call(w.saved);
    if (adding && runtime::msgbox(w.savedContinue) == runtime::AnswerYes) {
        form.setPcondflag(framework::CondBrowsing);
        call(w.startNew);
        return true;
    }
    form.setPnewflag(false);
    form.setPupdmode(false);
    form.setPcondflag(framework::CondBrowsing);
    w.toolbar->onoffcmd(framework::cmdmenu::idleSet());
    w.toolbar->onoffpor({u"ALL"_s});
    call(w.browsing);
    framework::refreshForm(&form);
    return true;
}

} // namespace documents
