#include "framework/stdforms.h"

#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/calendar.h"
#include "framework/editmenu.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/mainframe.h"
#include "framework/scriptbinding.h"
#include "framework/sgrid.h"
#include "runtime/activitylog.h"
#include "runtime/beep.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "runtime/wording.h"
#include "script/scripthost.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QJSEngine>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <deque>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

engine::Database *g_database = nullptr;

QHash<QString, WindowFactory> &factories()
{
    static QHash<QString, WindowFactory> map;
    return map;
}

// Open windows, oldest first.
std::deque<QPointer<stdforms>> &openList()
{
    static std::deque<QPointer<stdforms>> list;
    return list;
}

const QString kAllRights = u"1111111111"_s;

// The pad or bar as the two-character text of Init: its last two digits with a leading zero.
QString twoDigits(qint64 n)
{
    return u"%1"_s.arg(qAbs(n) % 100, 2, 10, QChar(u'0'));
}

// The toolbar and print-bar buttons whose rights the form checks at each activation, with their flags.
struct RightButton
{
    const char16_t *bar;
    const char16_t *button;
    int position;
};
const RightButton kRightButtons[] = {
    {u"cmdmenu1", u"newbtn", 2},     {u"cmdmenu1", u"seabtn", 3},     {u"cmdmenu1", u"editbtn", 4},
    {u"cmdmenu1", u"delbtn", 5},     {u"cmdmenu1", u"prnbtn", 6},     {u"cmdmenu1", u"showbtn", 7},
    {u"prtseter1", u"prtbtn", 2},    {u"prtseter1", u"prvbtn", 3},    {u"prtseter1", u"trsbtn", 4},
    {u"prtseter1", u"prtsetbtn", 5}, {u"prtseter1", u"exportbtn", 6}, {u"prtseter1", u"prgsetbtn", 7},
    {u"prtseter2", u"prtbtn", 2},    {u"prtseter2", u"prvbtn", 3},    {u"prtseter2", u"trsbtn", 4},
    {u"prtseter2", u"prtsetbtn", 5}, {u"prtseter2", u"exportbtn", 6}, {u"prtseter2", u"prgsetbtn", 7},
};

const char *const kRightHidden = "veziz_rightHidden";

// The nearest descendant of `parent` with that object name (without regard to case), breadth first.
QWidget *findNamed(QWidget *parent, const QString &name)
{
    std::deque<QWidget *> queue{parent};
    while (!queue.empty()) {
        QWidget *w = queue.front();
        queue.pop_front();
        for (QObject *child : w->children()) {
            auto *cw = qobject_cast<QWidget *>(child);
            if (!cw)
                continue;
            if (cw->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return cw;
            queue.push_back(cw);
        }
    }
    return nullptr;
}

} // namespace

namespace {

// An Alt letter is a hot key, never text: one whose button is off (or that no button has) would otherwise type its
// letter into the box that has the focus, as the toolkit takes an unclaimed key with text as typing.
class AltKeysTypeNothing : public QObject
{
public:
    static void install()
    {
        static QPointer<AltKeysTypeNothing> installed;
        if (installed || !qApp)
            return;
        installed = new AltKeysTypeNothing;
        installed->setParent(qApp);
        qApp->installEventFilter(installed);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Alt is AltGr on some keyboards, which does type characters.
        const Qt::KeyboardModifiers mods = key->modifiers();
        return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) &&
               !key->text().isEmpty() && key->text().at(0).isPrint();
    }
};

} // namespace

void setCurrentDatabase(engine::Database *db)
{
    g_database = db;
}

stdforms *activeForm()
{
    if (auto *f = qobject_cast<stdforms *>(QApplication::activeModalWidget()))
        return f;
    if (auto *f = qobject_cast<stdforms *>(QApplication::activeWindow()))
        return f;
    if (MainFrame *frame = MainFrame::instance(); frame && frame->mdiArea())
        if (QMdiSubWindow *sub = frame->mdiArea()->activeSubWindow())
            return qobject_cast<stdforms *>(sub->widget());
    return nullptr;
}

void installWindowServices()
{
    runtime::setActiveWindowProvider([]() -> QObject * { return activeForm(); });
    script::setDefaultServices(scriptServices());
    runtime::setBeepHandler([] { QApplication::beep(); });
    registerCalendarWindow();
}
engine::Database *currentDatabase()
{
    return g_database;
}

void registerWindow(const QString &name, WindowFactory factory)
{
    factories().insert(name.toLower(), std::move(factory));
}
void unregisterWindow(const QString &name)
{
    factories().remove(name.toLower());
}
bool isWindowRegistered(const QString &name)
{
    return factories().contains(name.trimmed().toLower());
}

stdforms *createWindow(const QString &name)
{
    const QString key = name.trimmed().toLower();
    const auto it = factories().constFind(key);
    stdforms *w = it == factories().cend() ? nullptr : (*it)();
    if (w)
        w->setProperty("veziz_windowName", key); // the name it was made under (its form set may differ)
    return w;
}

std::optional<QString> callWindow(const QString &name, const QVariantList &args, stdforms *opener)
{
    stdforms *w = createWindow(name);
    if (!w)
        return std::nullopt;
    w->setOpener(opener);
    return w->exec(args);
}

std::optional<QString> callDialog(const QString &name, const QVariantList &args, stdforms *opener)
{
    std::optional<QString> reply = callWindow(name, args, opener);
    if (!reply)
        runtime::msgbox(missingWindowText());
    return reply;
}

QString missingWindowText()
{
    return runtime::libraryText(u"S此項功能本版本尚未提供,敬請期待!"_s,
                                u"SThis function is not available in this version."_s);
}

WindowOpening openWindowNamed(const QString &name, const QVariantList &args, WindowModality modality, stdforms *opener)
{
    const QString key = name.trimmed().toLower();
    // A window made under another name that shares this form-set name (the currency window's form set is
    // the salespersons') is not this function's window.
    const auto madeAs = [&key](const stdforms *w) {
        const QString made = w->property("veziz_windowName").toString();
        return made.isEmpty() || made == key;
    };
    stdforms *open = qobject_cast<stdforms *>(runtime::publicObject(key));
    if (!open || !open->isOpen() || !madeAs(open)) {
        open = nullptr;
        for (stdforms *w : stdforms::openWindows())
            if (w && w->isOpen() && w->formSetName().compare(key, Qt::CaseInsensitive) == 0 && madeAs(w))
                open = w; // the last opened
    }
    if (open) {
        if (QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget()); sub && sub->mdiArea()) {
            sub->showNormal();
            sub->mdiArea()->setActiveSubWindow(sub);
        }
        open->raise();
        open->activateWindow();
        return WindowOpening::Raised;
    }
    stdforms *w = createWindow(name);
    if (!w) {
        qWarning().noquote() << "no window is registered under" << name;
        runtime::msgbox(missingWindowText());
        return WindowOpening::Missing;
    }
    w->setOpener(opener);
    // A window whose form-set name is not the name it was opened under is known under both while it is open,
    // so the menus' open-window test and the one-copy rule see it.
    if (w->formSetName().compare(key, Qt::CaseInsensitive) != 0) {
        runtime::setPublicObject(key, w);
        QObject::connect(w, &stdforms::released, w, [key, w] {
            if (runtime::publicObject(key) == w)
                runtime::setPublicObject(key, nullptr);
        });
    }
    if (modality == WindowModality::Modal || w->windowModality() != Qt::NonModal) {
        w->exec(args);
        // exec() releases a refused window itself; an accepted one has been released by the user.
        return WindowOpening::Opened;
    }
    return w->open(args) ? WindowOpening::Opened : WindowOpening::Refused;
}

QStringList missingWindows(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names) {
        const QString key = n.trimmed().toLower();
        if (!key.isEmpty() && !isWindowRegistered(key) && !out.contains(key))
            out << key;
    }
    return out;
}

stdforms *formSetOf(const QObject *control)
{
    for (const QObject *o = control; o; o = o->parent())
        if (auto *f = qobject_cast<const stdforms *>(o))
            return const_cast<stdforms *>(f);
    return nullptr;
}

int condflagOf(const QObject *control)
{
    if (stdforms *f = formSetOf(control))
        return f->pcondflag();
    if (auto *w = qobject_cast<const QWidget *>(control)) {
        const QVariant v = w->window()->property("pcondflag");
        if (v.isValid())
            return v.toInt();
    }
    return CondEditing;
}

stdforms::stdforms(const QString &formSetName, QWidget *parent) : QWidget(parent), m_formSetName(formSetName)
{
    setObjectName(u"Form1"_s);
    setAttribute(Qt::WA_DeleteOnClose, false);
    AltKeysTypeNothing::install();
    pressFocusedButtonsOnEnter();
    m_pfocus[0] = u"form1.fgetkey1"_s;
    m_pfocus[1] = u"form1.xbrowse1.grid1"_s;
    m_pfocus[2] = u"form1.getkey1"_s;
    m_pitemtable[0] = u"opitem_v"_s;
}

stdforms::~stdforms()
{
    if (m_loop)
        m_loop->quit();
    // The script host holds the form access, which points back at this window.
    m_script.reset();
}

// --- opening and closing --------------------------------------------------------------------------------

bool stdforms::runOpening(const QVariantList &args)
{
    load();
    // The decimals of quantities, prices and amounts as the settings give them now.
    runtime::refreshPublicDecimals();
    if (!m_session) {
        if (m_opener && m_opener->session())
            m_session = m_opener->session();
        else if (engine::Database *db = currentDatabase())
            m_session = &db->defaultSession();
    }
    formInit();
    if (m_released)
        return false;
    if (!Init(args) || m_released) {
        release();
        return false;
    }
    m_opened = true;
    openList().push_back(this);
    runtime::setPublicObject(m_formSetName, this);
    return true;
}

bool stdforms::open(const QVariantList &args)
{
    m_modal = false;
    MainFrame *frame = MainFrame::instance();
    if (frame && frame->mdiArea() && !parentWidget()) {
        m_subWindow = new QMdiSubWindow;
        m_subWindow->setWidget(this);
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_subWindow->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        m_subWindow->setWindowFlag(Qt::WindowMaximizeButtonHint, m_maximisable);
        frame->mdiArea()->addSubWindow(m_subWindow);
        connect(m_subWindow, &QMdiSubWindow::aboutToActivate, this, [this] { activate(); });
    } else if (!parentWidget()) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
        setWindowFlag(Qt::WindowMaximizeButtonHint, m_maximisable);
    }
    if (!runOpening(args))
        return false;
    settlePlacement();
    if (m_subWindow)
        m_subWindow->show();
    show();
    activate();
    takeKeyboard();
    return true;
}

QString stdforms::exec(const QVariantList &args)
{
    m_modal = true;
    setParent(MainFrame::instance(),
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    QString result;
    m_result = &result;
    if (!runOpening(args))
        return m_released ? result : m_pkeyvalue;
    if (m_released)
        return result;
    settlePlacement();
    show();
    activate();
    if (m_released)
        return result;
    takeKeyboard();
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    return result;
}

void stdforms::takeKeyboard()
{
    // The window in front of the launcher, the menu or the window that opened it, so its toolbar's Alt keys and
    // Esc reach it at once (the launcher or the opener would otherwise keep the keyboard).
    if (m_subWindow && m_subWindow->mdiArea())
        m_subWindow->mdiArea()->setActiveSubWindow(m_subWindow);
    // A pop-up that takes no focus (the incoming-call notice) leaves the keyboard where it is.
    if (window()->windowFlags() & Qt::WindowDoesNotAcceptFocus) {
        window()->raise();
        return;
    }
    window()->raise();
    window()->activateWindow();
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        return;
    // The control the window's Init gave the focus, else the main key box when it takes the focus now, else the
    // first control the Tab key reaches.
    if (QWidget *chosen = focusWidget(); chosen && chosen != this && chosen->isVisible() && chosen->isEnabled() &&
                                         chosen->focusPolicy() != Qt::NoFocus) {
        chosen->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (focusPath(m_pgetkey))
        return;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void stdforms::release()
{
    if (m_released)
        return;
    unload();
    m_released = true;
    if (m_result)
        *m_result = m_pkeyvalue;
    m_result = nullptr;
    Q_EMIT released();
    if (runtime::publicObject(m_formSetName) == this)
        runtime::setPublicObject(m_formSetName, nullptr);
    hide();
    if (m_loop) {
        m_loop->quit();
        m_loop = nullptr;
    }
    if (m_subWindow)
        m_subWindow->deleteLater();
    else
        deleteLater();
}

stdforms *stdforms::openWindow(const QString &formSetName)
{
    auto &list = openList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && (*it)->isOpen() && (*it)->formSetName().compare(formSetName, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

QList<stdforms *> stdforms::openWindows()
{
    QList<stdforms *> out;
    auto &list = openList();
    std::erase_if(list, [](const QPointer<stdforms> &p) { return p.isNull(); });
    for (const auto &p : list)
        if (p->isOpen())
            out << p.data();
    return out;
}

void stdforms::closeEvent(QCloseEvent *event)
{
    // When the program exits, a window that is not adding or editing lets itself be closed; one with entries
    // in hand keeps the program running.
    MainFrame *frame = MainFrame::instance();
    if (m_released || (frame && frame->isExiting() && !acceptsInput(m_pcondflag))) {
        if (!m_released) {
            unload();
            m_released = true;
            if (runtime::publicObject(m_formSetName) == this)
                runtime::setPublicObject(m_formSetName, nullptr);
        }
        event->accept();
        return;
    }
    event->ignore();
    if (!m_opened || m_closing || (frame && frame->isExiting()))
        return;
    // The close box, Alt+F4 and the desktop's logout do what the window's quit button does.
    m_closing = true;
    QPointer<stdforms> guard(this);
    quitByClose();
    if (!guard)
        return;
    m_closing = false;
    if (m_released)
        event->accept();
}

QAbstractButton *stdforms::closingButton() const
{
    if (QWidget *bar = control(m_pcmdmenu))
        if (auto *b = qobject_cast<QAbstractButton *>(findNamed(bar, u"closebtn"_s)))
            return b;
    for (const QString &name : {u"closebtn"_s, u"quitbtn"_s, u"exitbtn"_s})
        if (auto *b = qobject_cast<QAbstractButton *>(findNamed(const_cast<stdforms *>(this), name)))
            return b;
    return nullptr;
}

void stdforms::quitByClose()
{
    QAbstractButton *quit = closingButton();
    const auto usable = [](QAbstractButton *b) { return b && b->isEnabled() && !b->isHidden(); };
    if (!quit) {
        release();
        return;
    }
    if (usable(quit)) {
        quit->click();
        return;
    }
    // The quit button is off while entries are in hand: leaving then means giving them up, as Undo does.
    if (!acceptsInput(m_pcondflag))
        return;
    const QString ask = runtime::libraryText(u"Y「%1」的資料尚未存檔,確定不存檔關閉視窗?"_s.arg(caption()),
                                             u"Y%1 has unsaved entries. Close without saving?"_s.arg(caption()));
    if (runtime::msgbox(ask) != runtime::AnswerYes)
        return;
    QPointer<QAbstractButton> quitGuard(quit);
    QWidget *bar = control(m_pcmdmenu);
    if (auto *undo = bar ? qobject_cast<QAbstractButton *>(findNamed(bar, u"abortbtn"_s)) : nullptr; usable(undo))
        undo->click();
    if (m_released)
        return;
    if (usable(quitGuard))
        quitGuard->click();
    else
        release();
}

bool stdforms::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_opened && !m_released)
        activate();
    return QWidget::event(event);
}

// --- data session ---------------------------------------------------------------------------------------

engine::DataSession *stdforms::usePrivateSession(engine::Database *db)
{
    if (!db)
        db = currentDatabase();
    if (!db)
        return nullptr;
    m_ownSession = std::make_unique<engine::DataSession>(*db, m_formSetName);
    m_session = m_ownSession.get();
    runtime::init(2);
    if (m_script)
        m_script->setSession(m_session);
    return m_session;
}

void stdforms::useTablesInOrder(std::initializer_list<std::pair<QString, QString>> tablesAndTags)
{
    if (!m_session)
        return;
    for (const auto &[table, tag] : tablesAndTags)
        if (engine::TableCursor *c = m_session->useTable(table, table.toLower()))
            c->setOrder(tag);
}

void stdforms::useSession(engine::DataSession *session)
{
    m_ownSession.reset();
    m_session = session;
    if (m_script)
        m_script->setSession(m_session);
}

// --- state ----------------------------------------------------------------------------------------------

void stdforms::setPcondflag(int value)
{
    const bool changed = value != m_pcondflag;
    m_pcondflag = value;
    for (InputGate *gate : findChildren<InputGate *>())
        gate->apply();
    if (changed)
        Q_EMIT pcondflagChanged(value);
}

// --- paths and keys -------------------------------------------------------------------------------------

QString stdforms::pfocus(int key) const
{
    return key >= 5 && key <= 12 ? m_pfocus[size_t(key - 5)] : QString();
}

void stdforms::setPfocus(int key, const QString &path)
{
    if (key >= 5 && key <= 12)
        m_pfocus[size_t(key - 5)] = path;
}

QWidget *stdforms::control(const QString &path) const
{
    const QStringList parts = path.trimmed().split(u'.', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    QWidget *w = const_cast<stdforms *>(this);
    int i = 0;
    // The path starts at the form; a path that names the form set first ("output.form1…") is taken as well.
    if (parts.at(0).compare(objectName(), Qt::CaseInsensitive) == 0)
        i = 1;
    else if (parts.size() > 1 && parts.at(0).compare(m_formSetName, Qt::CaseInsensitive) == 0 &&
             parts.at(1).compare(objectName(), Qt::CaseInsensitive) == 0)
        i = 2;
    else
        return nullptr;
    for (; i < parts.size() && w; ++i)
        w = findNamed(w, parts.at(i));
    return w;
}

bool stdforms::focusPath(const QString &path)
{
    QWidget *target = control(path);
    if (!target)
        return false;
    QWidget *focusTarget = target->focusProxy() ? target->focusProxy() : target;
    while (focusTarget->focusProxy())
        focusTarget = focusTarget->focusProxy();
    if (!focusTarget->isVisible() || !focusTarget->isEnabled())
        return false;
    if (InputGate *gate = InputGate::of(focusTarget); gate && !gate->accepts())
        return false;
    if (focusTarget->focusPolicy() == Qt::NoFocus && !InputGate::of(focusTarget)) {
        // A container without a proxy (a grid panel): its first child that takes the focus.
        for (QWidget *child : focusTarget->findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus && child->isVisible() && child->isEnabled()) {
                focusTarget = child;
                break;
            }
    }
    focusTarget->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool stdforms::focusFirstEntryAfter(const QString &path)
{
    QWidget *from = control(path);
    if (!from)
        return false;
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (isAncestorOf(w) && InputGate::takesEntry(w)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    return false;
}

bool stdforms::focusFunctionKey(int key)
{
    const QString path = pfocus(key);
    return !path.trimmed().isEmpty() && focusPath(path);
}

bool stdforms::pressToolbarKey(QChar key)
{
    QWidget *bar = control(m_pcmdmenu);
    if (!bar)
        return false;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key.toUpper().unicode())));
    QPointer<QWidget> guard(bar);
    // After the current event, as a key put into the keyboard buffer.
    QMetaObject::invokeMethod(
        bar,
        [guard, wanted] {
            if (!guard)
                return;
            for (QAbstractButton *b : guard->findChildren<QAbstractButton *>()) {
                const bool match = QKeySequence::mnemonic(b->text()) == wanted || b->shortcut() == wanted;
                if (match && b->isEnabled() && b->isVisible()) {
                    b->click();
                    return;
                }
            }
        },
        Qt::QueuedConnection);
    return true;
}

void stdforms::commitGridEdits()
{
    for (sgrid *g : findChildren<sgrid *>())
        g->commitOpenEditor();
}

bool stdforms::checkLeaving()
{
    if (m_pcondflag == CondUndoing)
        return true;
    commitGridEdits();
    QWidget *w = InputGate::refocusPending();
    if (!w || !isAncestorOf(w))
        w = QApplication::focusWidget();
    if (!w || !isAncestorOf(w))
        return true;
    InputGate *gate = InputGate::of(w);
    return !gate || !gate->hasValid() || gate->checkBeforeAction();
}

// --- rights ---------------------------------------------------------------------------------------------

void stdforms::initRights(const QVariantList &args)
{
    if (args.size() == 2) {
        const qint64 pad = args.at(0).toLongLong();
        const qint64 bar = args.at(1).toLongLong();
        if (bar == 0) {
            // A function code and bar 0: rights by function code, a table nothing in this system fills.
            m_pmenucol = args.at(0).toString();
            m_pmenurow = u"0"_s;
            if (runtime::loginOn())
                m_puserright = kAllRights;
            return;
        }
        m_pmenucol = twoDigits(pad);
        m_pmenurow = twoDigits(bar);
        if (runtime::loginOn()) {
            m_puserright = kAllRights;
            const QString cell = runtime::env().ur(int(pad), int(bar));
            if (pad >= 1 && pad <= runtime::Env::kRightsRows && bar >= 1 && bar <= runtime::Env::kRightsColumns &&
                !cell.isEmpty())
                m_puserright = cell;
        }
        return;
    }
    m_puserright = kAllRights;
}

bool stdforms::rightDenied(int position) const
{
    if (!runtime::loginOn() || position < 1)
        return false;
    const QString flags = m_puserright.trimmed();
    return position <= flags.size() && flags.at(position - 1) == u'0';
}

void stdforms::applyButtonRight(QWidget *button, int position)
{
    if (!button || !rightDenied(position))
        return;
    button->setProperty(kRightHidden, true);
    button->setEnabled(false);
    button->setVisible(false);
}

bool stdforms::isRightHidden(const QWidget *button)
{
    return button && button->property(kRightHidden).toBool();
}

void stdforms::setButtonVisible(QWidget *button, bool visible)
{
    if (button)
        button->setVisible(visible && !isRightHidden(button));
}

QString stdforms::pitemtable(int n) const
{
    return n >= 1 && n <= 10 ? m_pitemtable[size_t(n - 1)] : QString();
}

void stdforms::setPitemtable(int n, const QString &view)
{
    if (n >= 1 && n <= 10)
        m_pitemtable[size_t(n - 1)] = view;
}

QStringList stdforms::pitemtables() const
{
    return QStringList(m_pitemtable.begin(), m_pitemtable.end());
}

// --- appearance and adjustment --------------------------------------------------------------------------

QString stdforms::adjustmentProgramName() const
{
    return m_pscrprg.trimmed().isEmpty() ? u"Scr_"_s + m_formSetName : m_pscrprg.trimmed();
}

QString stdforms::pshortcut(int n) const
{
    return n >= 1 && n <= 5 ? m_pshortcut[size_t(n - 1)] : QString();
}

void stdforms::setPshortcut(int n, const QString &entry)
{
    if (n >= 1 && n <= 5)
        m_pshortcut[size_t(n - 1)] = entry;
}

script::ScriptHost *stdforms::scriptHost()
{
    if (!m_script) {
        m_formAccess = std::make_unique<WidgetFormAccess>(this);
        m_script = std::make_unique<script::ScriptHost>(scriptServices());
        m_script->setForm(m_formAccess.get(), u"ooKey"_s);
        m_script->setSession(m_session);
        // The public decimals and masks as the window loaded them.
        const runtime::PublicDecimals &d = runtime::publicDecimals();
        QJSValue global = m_script->jsEngine().globalObject();
        const std::pair<const char16_t *, const QString *> values[] = {
            {u"cQtydec", &d.cQtydec}, {u"cPridec", &d.cPridec}, {u"cAmodec", &d.cAmodec},
            {u"cQtypic", &d.cQtypic}, {u"cPripic", &d.cPripic}, {u"cAmopic", &d.cAmopic}};
        for (const auto &[name, value] : values)
            global.setProperty(QString::fromUtf16(name), *value);
    }
    return m_script.get();
}

bool stdforms::runCommand(const QString &code, const QString &name)
{
    script::ScriptHost *host = scriptHost();
    if (host->run(code, name.isEmpty() ? m_formSetName : name))
        return true;
    runtime::msgbox(u"W"_s + host->lastError()->text());
    return false;
}

QColor stdforms::colorFromRgb(qint64 rgb)
{
    return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff));
}

QPoint stdforms::cellsToPixels(qint64 row, qint64 column) const
{
    const QFontMetrics fm(font());
    return QPoint(int(column * fm.averageCharWidth()), int(row * fm.height()));
}

void stdforms::runAdjustmentProgram()
{
    const QString folder = QDir(runtime::env().programFolder()).filePath(u"prg"_s);
    const QString file = script::ScriptHost::findProgram(folder, adjustmentProgramName());
    if (file.isEmpty())
        return; // a missing program is no error
    const QString shown = u"prg/"_s + QFileInfo(file).fileName();
    script::ScriptHost *host = scriptHost();
    if (host->runFile(file, shown))
        return;
    qWarning().noquote() << "adjustment program failed:" << host->lastError()->text();
    runtime::msgbox(runtime::libraryText(u"W調整程式"_s + shown + u"有誤,請修正"_s,
                                         u"WAdjustment program "_s + shown + u" errors,please modify"_s));
}

QWidget *stdforms::frameOf()
{
    return m_subWindow ? static_cast<QWidget *>(m_subWindow.data()) : this;
}

QRect stdforms::placementArea(const QWidget *frameWidget)
{
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(frameWidget); sub && sub->mdiArea())
        return sub->mdiArea()->viewport()->rect();
    if (!frameWidget->isWindow())
        return frameWidget->parentWidget() ? frameWidget->parentWidget()->rect() : QRect();
    // A window of its own opens on the screen, over the main window's client area (below its menu), never
    // under a panel of the desktop.
    QScreen *s = frameWidget->screen() ? frameWidget->screen() : QGuiApplication::primaryScreen();
    QRect area = s ? s->availableGeometry() : QRect();
    MainFrame *frame = MainFrame::instance();
    if (frame && frame->isVisible() && frame->mdiArea() && frame != frameWidget) {
        const QWidget *client = frame->mdiArea();
        const QRect inFrame(client->mapToGlobal(QPoint(0, 0)), client->size());
        if (const QRect both = area.isValid() ? area.intersected(inFrame) : inFrame; both.isValid())
            area = both;
    }
    return area;
}

namespace {

// The width at which a window's title bar shows its whole caption: for a sub-window of the main window as the
// sub-window lays out its title bar (its icon, its buttons and its border); for a window of its own, whose title
// the window manager draws, the caption with room for the title bar's buttons.
int titledWidth(const QWidget *frameWidget)
{
    const QString caption = frameWidget->windowTitle();
    const QStyle *style = frameWidget->style();
    auto *sub = qobject_cast<const QMdiSubWindow *>(frameWidget);
    if (!sub)
        return frameWidget->fontMetrics().horizontalAdvance(caption) * 5 / 4 +
               4 * style->pixelMetric(QStyle::PM_TitleBarHeight);
    QStyleOptionTitleBar title;
    title.initFrom(sub);
    title.subControls = QStyle::SC_All;
    title.titleBarFlags = sub->windowFlags();
    title.titleBarState = sub->windowState();
    title.text = caption;
    constexpr int probe = 2000;
    title.rect = QRect(0, 0, probe, style->pixelMetric(QStyle::PM_TitleBarHeight, &title, sub));
    const int label = style->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarLabel, sub).width();
    constexpr int borders = 2 * 4 + 4; // the sub-window's frame around its title bar, and a little air
    return probe - label + QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption) +
           borders;
}

} // namespace

void stdforms::place()
{
    const runtime::Env &e = runtime::env();
    QWidget *frameWidget = frameOf();
    const QRect area = placementArea(frameWidget);
    if (m_pxytype >= 1 && m_pxytype <= 4) {
        const qint64 tops[] = {e._xtop1, e._xtop2, e._xtop3, e._xtop4};
        const qint64 lefts[] = {e._xleft1, e._xleft2, e._xleft3, e._xleft4};
        const QPoint at = cellsToPixels(tops[m_pxytype - 1], lefts[m_pxytype - 1]);
        frameWidget->move(frameWidget->isWindow() ? area.topLeft() + at : at);
    } else if (m_pxytype == 5 || (frameWidget->isWindow() && !frameWidget->testAttribute(Qt::WA_Moved))) {
        // Centred; so is a window of its own that has no position of its own. Either at the size it was given
        // (a list sized to show its columns), else at the size its contents ask.
        const bool sized = frameWidget->testAttribute(Qt::WA_Resized);
        if (!sized)
            frameWidget->adjustSize();
        m_sizedByContents = !sized;
        // Sized by its contents (a column of buttons), the window is still as wide as its caption and the
        // title bar's buttons, so the caption shows whole; so is a sub-window of the main window, whatever
        // size the main window's area gave it.
        const bool sub = qobject_cast<QMdiSubWindow *>(frameWidget);
        if (!sized || sub)
            if (const int titled = titledWidth(frameWidget); frameWidget->width() < titled)
                frameWidget->resize(titled, frameWidget->height());
        QRect r = frameWidget->frameGeometry();
        r.moveCenter(area.center());
        frameWidget->move(r.topLeft());
        m_centredAt = frameWidget->pos();
    }
    keepInside(frameWidget, area);
}

// Init may have resized the window (a fixed sheet) or moved it: a centred window is centred again at its final
// size, and every window is kept inside.
void stdforms::settlePlacement()
{
    QWidget *frameWidget = frameOf();
    // Init may have added to the contents (an option group given its options) after the window took the size
    // they asked: it grows to what they ask now, so nothing is squeezed until a later layout pass grows it.
    if (m_sizedByContents) {
        if (layout())
            layout()->activate();
        const QSize wanted = frameWidget->sizeHint().expandedTo(frameWidget->minimumSize());
        if (frameWidget->width() < wanted.width() || frameWidget->height() < wanted.height())
            frameWidget->resize(frameWidget->size().expandedTo(wanted));
    }
    const QRect area = placementArea(frameWidget);
    // The move keeps Qt's "moved" mark on the window, so the window opens where it was put rather than where
    // the platform would put a new window.
    if (m_pxytype == 5 || (m_centredAt && frameWidget->pos() == *m_centredAt)) {
        QRect r = frameWidget->frameGeometry();
        r.moveCenter(area.center());
        frameWidget->move(r.topLeft());
        m_centredAt = frameWidget->pos();
    }
    keepInside(frameWidget, area);
}

QSize stdforms::decorationSize(const QWidget *frameWidget)
{
    if (!frameWidget->isWindow() || frameWidget->isVisible())
        return frameWidget->frameGeometry().size() - frameWidget->geometry().size();
    if (frameWidget->windowFlags() & Qt::FramelessWindowHint)
        return {}; // a pop-up without a frame has none to make room for
    // Not shown yet: the window manager's frame is not known, so room for a title bar and borders is kept.
    const QStyle *style = frameWidget->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return QSize(2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
}

// A window wider or taller than the area (a wide document window on a small monitor) is narrowed to it and
// moved back inside, so its buttons stay within reach.
void stdforms::keepInside(QWidget *frameWidget, const QRect &area)
{
    if (!area.isValid())
        return;
    if (!frameWidget->isVisible() && !frameWidget->testAttribute(Qt::WA_Resized))
        frameWidget->adjustSize(); // the size it is about to be shown at
    const QSize frameExtra = decorationSize(frameWidget);
    QRect r(frameWidget->pos(), frameWidget->size() + frameExtra);
    if (r.width() > area.width() || r.height() > area.height()) {
        frameWidget->resize(std::min(r.width(), area.width()) - frameExtra.width(),
                            std::min(r.height(), area.height()) - frameExtra.height());
        r.setSize(frameWidget->size() + frameExtra);
    }
    const int x = std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width()));
    const int y = std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height()));
    if (x != r.left() || y != r.top())
        frameWidget->move(x, y);
}

// --- hooks ----------------------------------------------------------------------------------------------

void stdforms::formInit()
{
    if (m_psetbackcolor != 0 && runtime::env()._xformrgb > 0) {
        QPalette p = palette();
        p.setColor(QPalette::Window, colorFromRgb(runtime::env()._xformrgb));
        setPalette(p);
        setAutoFillBackground(true);
    }
    runAdjustmentProgram();
    const QDir program(runtime::env().programFolder());
    if (QFile::exists(program.filePath(u"odm.ini"_s)))
        setWindowIcon(QIcon(program.filePath(u"jpg/qvemail.ico"_s)));
    if (runtime::getmark(104, 1) == u"1"_s && QFile::exists(runtime::activityLogPath()))
        runtime::insertlog(caption(), runtime::libraryText(u"進入處理"_s, u"Enter ther form"_s), objectName(),
                           QString(), QString(), QString(), u"DBF"_s);
    place();
}

bool stdforms::Init(const QVariantList &args)
{
    initRights(args);
    // Bound boxes read their fields again (the form set's Refresh).
    refreshForm(this);
    return true;
}

void stdforms::activate()
{
    if (m_activating || !runtime::loginOn())
        return;
    m_activating = true;
    for (const RightButton &rb : kRightButtons) {
        QWidget *bar = findNamed(this, QString::fromUtf16(rb.bar));
        if (QWidget *button = bar ? findNamed(bar, QString::fromUtf16(rb.button)) : nullptr)
            applyButtonRight(button, rb.position);
    }
    m_activating = false;
}

void stdforms::contextMenuEvent(QContextMenuEvent *event)
{
    rightClick(event->globalPos());
    event->accept();
}

void stdforms::rightClick(const QPoint &globalPos)
{
    contextMenu()->exec(globalPos);
}

QMenu *stdforms::contextMenu()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused))
        focused = nullptr;
    QMenu *menu = createEditMenu(focused, {}, this);
    // The shortcuts follow while they are not blank: the first blank one ends the list.
    bool separated = false;
    for (int n = 1; n <= 5; ++n) {
        const QString entry = pshortcut(n);
        if (entry.trimmed().isEmpty())
            break;
        const qsizetype at = entry.indexOf(u'@');
        const QString prompt = at < 0 ? entry : entry.left(at);
        const QString command = at < 0 ? QString() : entry.mid(at + 1).trimmed();
        if (!separated) {
            menu->addSeparator();
            separated = true;
        }
        QAction *a = menu->addAction(prompt);
        a->setObjectName(u"shortcut%1"_s.arg(n));
        connect(a, &QAction::triggered, this,
                [this, command, n] { runCommand(command, u"%1.pshortcut%2"_s.arg(m_formSetName).arg(n)); });
    }
    return menu;
}

} // namespace framework
