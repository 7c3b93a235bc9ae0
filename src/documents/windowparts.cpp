/*
 * Helpers that document windows share for the header's date and number and for moving to a
 * document. They work through the form's session on the view cursor named by the caller, and do
 * nothing when the session or that view is absent. The two date helpers also require the form to
 * be in a state that accepts input.
 */
#include "documents/windowparts.h"

#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/boxmasks.h"
#include "framework/calendar.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/wording.h"

#include <QEvent>

namespace documents {

// Fills a date only when focus enters its text field while it is blank, so an existing date is
// kept. True tells the caller that the date was set.
bool takeTodayOnEntry(const framework::stdforms &form, framework::getkey *date, const QObject *watched, const QEvent *e)
{
    if (!date || watched != date->text1() || e->type() != QEvent::FocusIn ||
        !framework::acceptsInput(form.pcondflag()) || !framework::isBlankDate(date->value()))
        return false;
    date->setValue(runtime::dtoc(runtime::env()._xtoday));
    return true;
}

void previewDocumentNumber(framework::stdforms &form, const QString &header, const QString &keyField,
                           const QString &dateField, runtime::DocumentKind kind, const runtime::StyleChoice &numbering,
                           framework::fgetkey *numberBox)
{
    engine::ViewCursor *h = form.session() ? form.session()->viewCursor(header) : nullptr;
    if (!h || h->eof())
        return;
    const runtime::NumberResult r =
        runtime::documentNumber(*form.session(), kind, numbering, runtime::NumberMode::Preview, h->date(dateField));
    // Header row and box get the same number, so they agree. A failed result or a numbering marked
    // as typed leaves both as they were.
    if (r.ok() && !r.typed) {
        h->setValue(keyField, r.number);
        numberBox->setValue(r.number);
    }
    numberBox->text1()->setEnabled(false);
}

bool goToDocument(framework::stdforms &form, const QString &header, const QString &keyField, int keyWidth,
                  const QString &number, const QStringList &lineViews)
{
    engine::ViewCursor *h = form.session() ? form.session()->viewCursor(header) : nullptr;
    if (!h)
        return false;
    h->requery();
    const bool found = h->locate(keyField, engine::big5::key(number, keyWidth));
    // On a miss the header goes to its first row, so false can still mean that the form now shows
    // another document.
    if (!found)
        h->first();
    // Requeried once the header stands on its final row, and before the form is refreshed from
    // both.
    for (const QString &alias : lineViews)
        if (engine::ViewCursor *d = form.session()->viewCursor(alias))
            d->requery();
    framework::refreshForm(&form);
    return found;
}

bool pickDocumentDate(framework::stdforms &form, const QString &header, const QString &dateField)
{
    using namespace Qt::StringLiterals;
    engine::ViewCursor *h = form.session() ? form.session()->viewCursor(header) : nullptr;
    if (!h || h->eof() || !framework::acceptsInput(form.pcondflag()))
        return false;
    const std::optional<QDate> date =
        framework::chooseDate(&form, h->date(dateField), runtime::libraryText(u"萬年曆"_s, u"Calendar"_s));
    // A cancelled choice leaves the header's date untouched.
    if (!date || !date->isValid())
        return false;
    h->setValue(dateField, *date);
    return true;
}

} // namespace documents
