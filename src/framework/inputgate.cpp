#include "framework/inputgate.h"

#include "framework/stdforms.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

QPointer<QWidget> s_refocus;
bool s_checking = false;
const char *const kNeverBlocked = "veziz_neverBlocked";
const char *const kGateReadOnly = "veziz_gateReadOnly";
const char *const kKeepEnter = "veziz_keepEnter";

// Whether the style draws a box without the focus read-only as it draws it taking input: the same frame, base and
// text, as the platform's style does (only a focused box taking input shows a cursor). Asked once for each style,
// palette and frame, by drawing a box of them both ways; a style sheet may draw read-only boxes otherwise, and its
// boxes are not asked.
bool readOnlyLooksAlike(const QLineEdit &box)
{
    QStyle *style = box.style();
    if (!style || qstrcmp(style->metaObject()->className(), "QStyleSheetStyle") == 0)
        return false;
    // By style, forgotten with it: another style may come to stand at its address.
    static QHash<const QStyle *, QHash<QByteArray, bool>> known;
    if (!known.contains(style))
        QObject::connect(style, &QObject::destroyed, [style] { known.remove(style); });
    QByteArray name;
    const qint64 palette = box.palette().cacheKey();
    name.append(reinterpret_cast<const char *>(&palette), sizeof(palette));
    name.append(box.hasFrame() ? '1' : '0');
    QHash<QByteArray, bool> &ofStyle = known[style];
    if (const auto it = ofStyle.constFind(name); it != ofStyle.cend())
        return *it;
    QLineEdit probe;
    if (style != QApplication::style())
        probe.setStyle(style);
    probe.setPalette(box.palette());
    probe.setFrame(box.hasFrame());
    probe.setText(u"0.00 \u5546\u54c1"_s);
    probe.resize(80, 22);
    auto drawn = [&probe] {
        QImage image(probe.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        probe.render(&image);
        return image;
    };
    const QImage taking = drawn();
    probe.setReadOnly(true);
    const bool alike = drawn() == taking;
    ofStyle.insert(name, alike);
    return alike;
}

// A box going read-only or taking input again: every gated box of a document window goes read-only after each
// Save and back for each New and Edit. A box the clerk cannot see change (without the focus, a clear button or a
// placeholder, in a style that draws both alike) is not repainted for it.
void setLineReadOnly(QLineEdit *box, bool readOnly)
{
    const bool unseen = box->updatesEnabled() && !box->hasFocus() && !box->isClearButtonEnabled() &&
                        box->placeholderText().isEmpty() && readOnlyLooksAlike(*box);
    if (unseen)
        box->setAttribute(Qt::WA_UpdatesDisabled, true);
    box->setReadOnly(readOnly);
    if (unseen)
        box->setAttribute(Qt::WA_UpdatesDisabled, false);
}

// Text boxes are made read-only while they refuse input (so nothing pastes into them either); a box the
// window made read-only itself stays so.
void setGateReadOnly(QWidget *w, bool readOnly)
{
    auto apply = [w, readOnly](auto *box) {
        auto set = [box](bool on) {
            if constexpr (std::is_same_v<decltype(box), QLineEdit *>)
                setLineReadOnly(box, on);
            else
                box->setReadOnly(on);
        };
        if (readOnly && !box->isReadOnly()) {
            set(true);
            w->setProperty(kGateReadOnly, true);
        } else if (!readOnly && w->property(kGateReadOnly).toBool()) {
            set(false);
            w->setProperty(kGateReadOnly, false);
        }
    };
    if (auto *e = qobject_cast<QLineEdit *>(w))
        apply(e);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        apply(e);
    else if (auto *e = qobject_cast<QTextEdit *>(w))
        apply(e);
    else if (auto *e = qobject_cast<QAbstractSpinBox *>(w))
        apply(e);
}

bool isFunctionKey(int key)
{
    return key >= Qt::Key_F3 && key <= Qt::Key_F12;
}

// The one-line controls in which Enter goes on to the next control: text boxes, drop-down lists, spinners,
// check boxes and options (not buttons, which Enter presses, nor multi-line boxes, where it breaks the line).
bool entersLikeTab(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
        qobject_cast<const QComboBox *>(w))
        return true;
    const auto *b = qobject_cast<const QAbstractButton *>(w);
    return b && b->isCheckable() && !qobject_cast<const QPushButton *>(w);
}

// A cell editor: Enter belongs to its grid.
bool insideItemView(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

// The default button of the control's window (the OK of a search window), when it can be pressed.
QPushButton *defaultButton(QWidget *control)
{
    QWidget *window = formSetOf(control);
    if (!window)
        window = control->window();
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *b : buttons)
        if (b->isDefault() && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

} // namespace

InputGate::InputGate(QWidget *control, Options options)
    : QObject(control), m_control(control), m_options(options), m_designPolicy(control->focusPolicy())
{
    setObjectName(u"inputgate"_s);
    control->installEventFilter(this);
}

InputGate::~InputGate() = default;

InputGate *InputGate::of(const QWidget *control)
{
    const QWidget *w = control;
    while (w && w->focusProxy())
        w = w->focusProxy();
    for (; w; w = w->parentWidget()) {
        if (auto *gate = w->findChild<InputGate *>(QString(), Qt::FindDirectChildrenOnly))
            return gate;
        if (qobject_cast<const stdforms *>(w))
            break;
    }
    return nullptr;
}

bool InputGate::accepts() const
{
    if (!m_control)
        return false;
    if (!(m_options & FocusRule))
        return true;
    const int state = condflagOf(m_control);
    return m_rule ? m_rule(state) : acceptsInput(state);
}

void InputGate::apply()
{
    if (!m_control || !(m_options & FocusRule))
        return;
    const bool ok = accepts();
    const bool restricted = m_control->property("veziz_gateRestricted").toBool();
    if (!ok) {
        if (!restricted) {
            m_designPolicy = m_control->focusPolicy();
            m_control->setProperty("veziz_gateRestricted", true);
        }
        m_control->setFocusPolicy(Qt::NoFocus);
    } else if (restricted) {
        m_control->setFocusPolicy(Qt::FocusPolicy(m_designPolicy));
        m_control->setProperty("veziz_gateRestricted", false);
    }
    setGateReadOnly(m_control, !ok);
}

bool InputGate::checkBeforeAction()
{
    if (!m_valid || !m_control || condflagOf(m_control) == CondUndoing)
        return true;
    if (m_refusedOnLeave) {
        // The focus-out of this gesture has refused and said so; do not ask a second time. A refusal that an
        // action never consumed (Undo is never blocked and does not ask) is stale once the window's state has
        // changed: the next action checks afresh instead of being swallowed.
        m_refusedOnLeave = false;
        if (condflagOf(m_control) == m_refusedState)
            return false;
    }
    if (s_checking)
        return false;
    s_checking = true;
    const bool ok = m_valid();
    s_checking = false;
    return ok;
}

void InputGate::markNeverBlocked(QWidget *widget)
{
    if (widget)
        widget->setProperty(kNeverBlocked, true);
}

bool InputGate::isNeverBlocked(const QWidget *widget)
{
    return widget && widget->property(kNeverBlocked).toBool();
}

void InputGate::keepEnter(QWidget *widget)
{
    if (widget)
        widget->setProperty(kKeepEnter, true);
}

bool InputGate::takesEntry(const QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
        qobject_cast<const QPushButton *>(widget))
        return false;
    if (const auto *e = qobject_cast<const QLineEdit *>(widget); e && e->isReadOnly())
        return false;
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(widget); e && e->isReadOnly())
        return false;
    if (const auto *e = qobject_cast<const QTextEdit *>(widget); e && e->isReadOnly())
        return false;
    if (const auto *e = qobject_cast<const QAbstractSpinBox *>(widget); e && e->isReadOnly())
        return false;
    const InputGate *gate = of(widget);
    return !gate || gate->accepts();
}

QWidget *InputGate::refocusPending()
{
    return s_refocus;
}
bool InputGate::checking()
{
    return s_checking;
}

bool InputGate::handleKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier || !isFunctionKey(event->key()))
        return false;
    stdforms *form = formSetOf(m_control);
    if (event->key() == Qt::Key_F3 || event->key() == Qt::Key_F4) {
        if (form)
            form->pressToolbarKey(event->key() == Qt::Key_F3 ? u'S' : u'U');
    } else if (form) {
        form->focusFunctionKey(event->key() - Qt::Key_F1 + 1);
    }
    return true;
}

bool InputGate::handleEnter(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || mods != Qt::NoModifier)
        return false;
    QWidget *w = m_control;
    if (!w || !(m_options & FocusRule) || w->property(kKeepEnter).toBool() || !entersLikeTab(w) || insideItemView(w))
        return false;
    if (QPushButton *b = defaultButton(w)) {
        b->click();
        return true;
    }
    // A one-line box first finishes its entry as its own Enter does (returnPressed, editingFinished: what the
    // windows hang their checks and writes on), straight to the box so the key goes to no parent; then, unless
    // that moved the focus or closed the window, the focus goes on.
    QPointer<QWidget> guard(w);
    if (qobject_cast<QLineEdit *>(w)) {
        static_cast<QObject *>(w)->event(event);
        if (!guard || QApplication::focusWidget() != w || !w->isVisible())
            return true;
    }
    // As the Tab key: the leaving check runs on the way out, and a refusal keeps the focus here. Enter walks the
    // boxes that take an entry: the push buttons beside them (a "....." query, an address or calendar button) are
    // passed over, as Enter on one would press it, and so are the boxes that only show a value (a customer's name
    // beside its code), where Enter would do nothing.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
    for (int i = 0; i < 32; ++i) {
        QWidget *now = QApplication::focusWidget();
        if (!now || now == w || takesEntry(now) || !w->window()->isAncestorOf(now))
            break;
        QKeyEvent next(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(now, &next);
    }
    return true;
}

void InputGate::focusLeft(int reason)
{
    if (!m_valid || !m_control)
        return;
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return; // the focus went to another window or a menu: the control is not being left
    if (s_checking || s_refocus)
        return; // a message of a check is open, or a refused control is getting its focus back
    if (condflagOf(m_control) == CondUndoing)
        return;
    if (isNeverBlocked(QApplication::focusWidget()))
        return;
    const stdforms *form = formSetOf(m_control);
    if (!m_control->isVisible() || (form && form->isReleased()))
        return;
    s_checking = true;
    const bool ok = m_valid();
    s_checking = false;
    if (ok || !m_control)
        return;
    m_refusedOnLeave = true;
    m_refusedState = condflagOf(m_control);
    s_refocus = m_control;
    QPointer<QWidget> c = m_control;
    QMetaObject::invokeMethod(
        this,
        [c] {
            if (c && c->isVisible())
                c->setFocus(Qt::OtherFocusReason);
            s_refocus = nullptr;
        },
        Qt::QueuedConnection);
}

bool InputGate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    const bool gated = m_options & FocusRule;
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange:
    case QEvent::Show:
        apply();
        break;
    case QEvent::ShortcutOverride: {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((m_options & FunctionKeys) && isFunctionKey(k->key()) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            event->accept(); // the map's keys stay with the control
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        if (m_keyHandler && m_keyHandler(k))
            return true;
        if ((m_options & FunctionKeys) && handleKey(k))
            return true;
        if (accepts() && handleEnter(k))
            return true;
        if (gated && !accepts()) {
            const bool copy = k->matches(QKeySequence::Copy);
            return !(k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape || copy);
        }
        m_refusedOnLeave = false;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *m = static_cast<QMouseEvent *>(event);
        if (gated && m->button() != Qt::RightButton && !accepts())
            return true;
        break;
    }
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Drop:
        if (gated && !accepts())
            return true;
        break;
    case QEvent::FocusOut:
        focusLeft(static_cast<QFocusEvent *>(event)->reason());
        break;
    default:
        break;
    }
    return false;
}

} // namespace framework
