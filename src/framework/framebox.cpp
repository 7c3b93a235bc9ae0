/*
 * Shared helpers for forms and controls: a message box built from a request, captions with access
 * keys, one comparison for field values of mixed types, and the refresh of a form. The refresh
 * sends one registered event type to the form and its widgets, so a control takes part by handling
 * that event. The helpers keep no state but the event type.
 */
#include "framework/framebox.h"

#include "engine/big5.h"
#include "engine/value.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace framework {

int messageWindow(const QString &text, runtime::MessageIcon icon, const QList<int> &buttons)
{
    runtime::MessageRequest r;
    r.english = runtime::englishCaptions();
    r.title = r.english ? u"Message window"_s : u"訊息視窗"_s;
    r.text = text.trimmed();
    r.icon = icon;
    r.buttons = buttons;
    r.kind = icon == runtime::MessageIcon::Question ? u'Y' : u'S';
    runtime::MessageUi *ui = runtime::messageUi();
    if (!ui) {
        qWarning().noquote() << "message without a message window:" << r.title << r.text;
        return runtime::NoAnswer;
    }
    const int answer = ui->ask(r);
    // An answer that is not among the buttons offered counts as no answer, so callers need test
    // only for what they offered.
    return buttons.contains(answer) ? answer : runtime::NoAnswer;
}

QString accessKeyCaption(const QString &caption, QChar key)
{
    const qsizetype at = caption.indexOf(key, 0, Qt::CaseInsensitive);
    // A key that is neither letter nor digit is put after the caption even where the caption holds
    // it.
    if (at >= 0 && key.isLetterOrNumber()) {
        QString s = caption;
        s.insert(at, u'&');
        return s;
    }
    return caption + u'&' + key;
}

int compareFieldValues(const QVariant &a, const QVariant &b)
{
    const QMetaType ta = a.metaType();
    // The order of the tests decides mixed pairs: one text makes both compare as texts, and
    // failing that one Decimal makes both numbers.
    if (ta == QMetaType::fromType<QString>() || b.metaType() == QMetaType::fromType<QString>())
        return engine::big5::compare(a.toString(), b.toString());
    if (ta == QMetaType::fromType<engine::Decimal>() || b.metaType() == QMetaType::fromType<engine::Decimal>()) {
        const auto da = engine::toDecimal(a), db = engine::toDecimal(b);
        // A value that gives no number sorts before every number; two such values are equal.
        if (!da || !db)
            return da ? 1 : (db ? -1 : 0);
        return *da < *db ? -1 : (*db < *da ? 1 : 0);
    }
    if (ta == QMetaType::fromType<QDate>()) {
        // The empty date sorts first.
        const QDate x = a.toDate(), y = b.toDate();
        if (!x.isValid() || !y.isValid())
            return x.isValid() ? 1 : (y.isValid() ? -1 : 0);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (ta == QMetaType::fromType<QDateTime>()) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        if (!x.isValid() || !y.isValid())
            return x.isValid() ? 1 : (y.isValid() ? -1 : 0);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const qlonglong x = a.toLongLong(), y = b.toLongLong();
    return x < y ? -1 : (y < x ? 1 : 0);
}

QEvent::Type formRefreshEventType()
{
    // Registered once, at the first call, so senders and handlers compare the same number.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void refreshForm(QWidget *form)
{
    if (!form)
        return;
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    // The form comes first, so its own handler runs before those of its controls.
    widgets.prepend(form);
    for (QWidget *w : widgets) {
        QEvent e(formRefreshEventType());
        QCoreApplication::sendEvent(w, &e);
    }
    // Each control repaints itself when what it shows changes; a repaint of the whole form would redraw every
    // caption, frame and button after each toolbar press.
}

} // namespace framework
