/*
 * Lets script code reach the runtime and the widgets of one window through plain function objects
 * and a path-and-property interface. scriptServices() hands out forwarders to the runtime, while
 * WidgetFormAccess turns each path into a widget and then reads, writes or focuses it. get() and
 * set() share one order: a property declared by the widget's own framework class comes first, then
 * a fixed set of names mapped onto standard Qt widgets. Failure is reported by an empty QVariant
 * or by false, with a message from set() when the caller passes a place for it.
 */
#include "framework/scriptbinding.h"

#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "runtime/netlookups.h"
#include "runtime/osservices.h"
#include "runtime/settings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace framework {

script::ScriptServices scriptServices()
{
    script::ScriptServices s;
    s.getmark = [](int pos, int len) { return runtime::getmark(pos, len); };
    s.get2mark = [](int pos, int len) { return runtime::get2mark(pos, len); };
    s.getNmark = [](QChar key, int pos, int len) { return runtime::getNmark(key, pos, len); };
    s.msgbox = [](const QString &text) { return runtime::msgbox(text); };
    s.big2gb = [](const QString &text, bool simplify) { return runtime::big2gbText(text, simplify); };
    s.gb2big = [](const QString &text) { return runtime::gb2bigText(text); };
    s.b2dword = [](const QByteArray &bytes) { return runtime::b2dword(bytes); };
    s.getMarkStr = [](const QString &text, QChar separator, int n) { return runtime::getMarkStr(text, separator, n); };
    return s;
}

namespace {

// A property the system's own classes declare (the framework's and the windows' of every layer, not one of Qt's
// base classes), by name without regard to case; -1 when none.
int ownProperty(const QObject *o, const QString &name)
{
    // Qt numbers properties from the root class down to the most derived, and propertyCount()
    // includes inherited ones. Climbing past the namespaced classes ("framework::…") to the first
    // name without "::" therefore gives the index where the own properties start. If that base has
    // 60 properties, the search begins at 60. For a plain QLabel the base is the class itself, so
    // the range is empty and the result is -1. A widget class declared outside a namespace would
    // end the climb early and hide its properties.
    const QMetaObject *mo = o->metaObject();
    const QMetaObject *base = mo;
    while (base && QLatin1StringView(base->className()).contains("::"_L1))
        base = base->superClass();
    const int first = base ? base->propertyCount() : 0;
    for (int i = first; i < mo->propertyCount(); ++i)
        if (name.compare(QLatin1StringView(mo->property(i).name()), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

WidgetFormAccess::WidgetFormAccess(stdforms *form) : m_form(form) {}

QWidget *WidgetFormAccess::widget(const QString &path) const
{
    // The QPointer clears itself when the form is destroyed, so a script that outlives its window
    // finds no control instead of a dangling pointer.
    if (!m_form)
        return nullptr;
    // A blank path means the form itself; otherwise "a.b" is looked up as "form1.a.b".
    if (path.trimmed().isEmpty())
        return m_form;
    return m_form->control(u"form1."_s + path);
}

bool WidgetFormAccess::exists(const QString &path) const
{
    return widget(path) != nullptr;
}

QVariant WidgetFormAccess::get(const QString &path, const QString &property) const
{
    QWidget *w = widget(path);
    // A missing control and an unknown property both give an invalid QVariant; exists() tells them
    // apart.
    if (!w)
        return {};
    const QString p = property.toLower();
    // Checked before the fixed names, so a framework class that declares its own caption or value
    // replaces the generic handling below.
    if (const int i = ownProperty(w, p); i >= 0)
        return w->metaObject()->property(i).read(w);
    if (p == u"caption"_s) {
        if (w == m_form)
            return w->windowTitle();
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return b->text();
        if (auto *g = qobject_cast<QGroupBox *>(w))
            return g->title();
        return {};
    }
    if (p == u"value"_s) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            return e->toPlainText();
        if (auto *e = qobject_cast<QTextEdit *>(w))
            return e->toPlainText();
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
        // A button that cannot be checked falls through to the Qt property lookup, as a spinner
        // does.
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
            return b->isChecked();
        const QVariant v = w->property("value"); // spinners, sliders
        return v;
    }
    // isHidden() rather than !isVisible(): a control on a window or page not shown at the moment
    // still counts as visible unless it was hidden itself.
    if (p == u"visible"_s)
        return !w->isHidden();
    // Reads the control's own disabled flag, the one setEnabled() stores; isEnabled() would also
    // be false while only its container is disabled.
    if (p == u"enabled"_s)
        return !w->testAttribute(Qt::WA_ForceDisabled);
    if (p == u"left"_s)
        return w->x();
    if (p == u"top"_s)
        return w->y();
    if (p == u"width"_s)
        return w->width();
    if (p == u"height"_s)
        return w->height();
    return {};
}

bool WidgetFormAccess::set(const QString &path, const QString &property, const QVariant &value, QString *error)
{
    QWidget *w = widget(path);
    if (!w) {
        if (error)
            *error = u"no control %1"_s.arg(path);
        return false;
    }
    const QString p = property.toLower();
    auto refuse = [&] {
        if (error)
            *error = u"no property %1 of %2"_s.arg(property, path.isEmpty() ? u"the form"_s : path);
        return false;
    };
    // A declared property settles the matter: when it is read-only or the value does not convert,
    // the call fails without trying the fixed names.
    if (const int i = ownProperty(w, p); i >= 0) {
        QMetaProperty mp = w->metaObject()->property(i);
        if (!mp.isWritable() || !mp.write(w, value)) {
            if (error)
                *error = u"%1 of %2 cannot be set"_s.arg(property, path.isEmpty() ? u"the form"_s : path);
            return false;
        }
        return true;
    }
    const QString text = value.toString();
    if (p == u"caption"_s) {
        if (w == m_form)
            w->setWindowTitle(text);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(text);
        else
            return refuse();
        return true;
    }
    if (p == u"value"_s) {
        // The last resort tests that a "value" property exists first, because setProperty() on an
        // unknown name would quietly add a dynamic property to the widget.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(text);
        else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            e->setPlainText(text);
        else if (auto *e = qobject_cast<QTextEdit *>(w))
            e->setPlainText(text);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            c->setCurrentText(text);
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
            b->setChecked(value.toBool());
        else if (w->property("value").isValid())
            w->setProperty("value", value);
        else
            return refuse();
        return true;
    }
    if (p == u"visible"_s) {
        stdforms::setButtonVisible(w, value.toBool());
        return true;
    }
    if (p == u"enabled"_s) {
        w->setEnabled(value.toBool());
        return true;
    }
    bool ok = false;
    // Goes through double so that fractional input is accepted and cut toward zero: 120.7 becomes
    // 120. The ok flag matters to the four geometry names only; other names end in refuse()
    // whatever the value.
    const int n = int(value.toDouble(&ok));
    if (p == u"left"_s || p == u"top"_s || p == u"width"_s || p == u"height"_s) {
        if (!ok) {
            if (error)
                *error = u"%1 must be a number"_s.arg(property);
            return false;
        }
        // Each branch passes the current other coordinate or dimension back, so setting one leaves
        // the rest of the geometry alone.
        if (p == u"left"_s)
            w->move(n, w->y());
        else if (p == u"top"_s)
            w->move(w->x(), n);
        else if (p == u"width"_s)
            w->resize(n, w->height());
        else
            w->resize(w->width(), n);
        return true;
    }
    return refuse();
}

bool WidgetFormAccess::setFocus(const QString &path)
{
    if (!m_form)
        return false;
    if (path.trimmed().isEmpty()) {
        m_form->activateWindow();
        return true;
    }
    return m_form->focusPath(u"form1."_s + path);
}

} // namespace framework
