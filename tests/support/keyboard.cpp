#include "support/keyboard.h"

#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "navigation/menus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace testsupport {

QWidget *focused()
{
    return QApplication::focusWidget();
}

namespace {

// The windows in the order they came to the front. When the window in front closes (a message box answered,
// a dialog left) a desktop's window manager gives the front back to the one before; the offscreen platform
// has none, so the harness does what it would.
class FrontWindows : public QObject
{
public:
    static FrontWindows &instance()
    {
        static FrontWindows *f = [] {
            auto *w = new FrontWindows;
            w->setParent(qApp);
            qApp->installEventFilter(w);
            return w;
        }();
        return *f;
    }
    QWidget *previous() const
    {
        for (auto it = m_order.crbegin(); it != m_order.crend(); ++it)
            if (*it && (*it)->isVisible())
                return *it;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow()) {
                m_order.removeAll(w);
                m_order.append(w);
            }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QWidget>> m_order;
};

QWidget *keyTarget()
{
    FrontWindows::instance();
    // With no window in front the shortcut map drops every key, so the one in front before comes back first,
    // also when it is a modal window left behind by the one that closed (a print window under its preview).
    if (QWidget *before = FrontWindows::instance().previous(); before && !QApplication::activeWindow()) {
        activate(before);
        // A window that comes back to the front gives its focus back a moment later.
        waitFor([before] { return focused() != nullptr || !before->focusWidget(); });
    } else if (!focused() && !QApplication::activeModalWidget()) {
        waitFor([] { return focused() != nullptr; });
    }
    QWidget *w = focused();
    if (!w)
        w = QApplication::activeModalWidget();
    if (!w)
        ADD_FAILURE() << "a key was pressed with no widget in focus";
    return w;
}

} // namespace

void key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *w = keyTarget())
        QTest::keyClick(w, k, modifiers);
}

void keys(std::initializer_list<Qt::Key> ks)
{
    for (Qt::Key k : ks)
        key(k);
}

namespace {

// One character to `w`, as a keyboard sends it; the key is let go where the focus is then, or to `w` itself
// when the keys go straight to it.
void typeChar(QWidget *w, QChar c, bool straight)
{
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7f) {
        QTest::keyClick(w, char(u));
    } else {
        // What an input method commits: a key without a key code, carrying the character.
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (QWidget *after = straight ? w : focused())
            QTest::sendKeyEvent(QTest::Release, after, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

void type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *w = keyTarget();
        if (!w)
            return;
        typeChar(w, c, false);
    }
}

void enter(const QString &text)
{
    type(text);
    key(Qt::Key_Return);
}

QString plainNumber(QString text)
{
    text = text.trimmed();
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

void alt(char letter)
{
    const char upper = letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter;
    key(Qt::Key(upper), Qt::AltModifier);
    // A button's mnemonic presses it down and clicks it a moment later (the toolkit's animated click): the
    // key is done when no button is down any more.
    waitFor([] {
        const QWidgetList all = QApplication::allWidgets();
        return std::none_of(all.begin(), all.end(), [](QWidget *w) {
            auto *b = qobject_cast<QAbstractButton *>(w);
            return b && b->isDown() && b->isVisible();
        });
    });
    settle();
}

void click(QWidget *widget, QPoint pos)
{
    if (!widget) {
        ADD_FAILURE() << "a click on no widget";
        return;
    }
    if (pos.isNull())
        pos = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

void clickCell(QAbstractItemView *view, int row, int column)
{
    if (!view || !view->model()) {
        ADD_FAILURE() << "a click on no list";
        return;
    }
    const QModelIndex index = view->model()->index(row, column);
    QPoint at;
    if (index.isValid()) {
        view->scrollTo(index);
        at = view->visualRect(index).center();
    } else if (auto *table = qobject_cast<QTableView *>(view); table && row >= view->model()->rowCount()) {
        const int rows = view->model()->rowCount();
        const int height = table->verticalHeader()->defaultSectionSize();
        const int below = rows > 0 ? table->rowViewportPosition(rows - 1) + table->rowHeight(rows - 1) : 0;
        at = QPoint(table->columnViewportPosition(column) + table->columnWidth(column) / 2,
                    below + (row - rows) * height + height / 2);
    }
    if (at.isNull() || (index.isValid() && view->visualRect(index).isEmpty())) {
        ADD_FAILURE() << "no cell " << row << "," << column << " on screen";
        return;
    }
    click(view->viewport(), at);
    settle();
}

void doubleClickCell(QAbstractItemView *view, int row, int column)
{
    clickCell(view, row, column);
    const QModelIndex index = view && view->model() ? view->model()->index(row, column) : QModelIndex();
    if (!index.isValid()) {
        ADD_FAILURE() << "a double-click on no cell " << row << "," << column;
        return;
    }
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void chooseByDoubleClick(framework::stdforms *window, framework::showgrid *list, int row, int column)
{
    doubleClickCell(list->grid1(), row, column);
    if (!window->isReleased())
        list->quit();
}

QString boxText(QWidget *root, const QString &objectName)
{
    QLineEdit *box = root ? root->findChild<QLineEdit *>(objectName) : nullptr;
    if (QWidget *holder = !box && root ? root->findChild<QWidget *>(objectName) : nullptr)
        box = holder->findChild<QLineEdit *>();
    if (!box) {
        ADD_FAILURE() << "no box " << objectName.toStdString();
        return {};
    }
    return box->text();
}

bool activate(QWidget *window)
{
    QWidget *top = window ? window->window() : nullptr;
    if (!top)
        return false;
    top->activateWindow();
    QApplication::setActiveWindow(top);
    return waitFor([top] { return top->isActiveWindow(); });
}

void retype(QWidget *box, const QString &text, Reach reach)
{
    if (reach == Reach::Focus) {
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text)
            typeChar(box, c, true);
        return;
    }
    click(box);
    if (!waitFor([box] { return box->hasFocus(); })) {
        ADD_FAILURE() << "the box " << box->objectName().toStdString() << " did not take the focus";
        return;
    }
    settle(); // an empty box selects its content once the click is done
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    type(text);
}

QWidget *cellEditor(const QAbstractItemView *view)
{
    QWidget *w = focused();
    return w && view && view->viewport()->isAncestorOf(w) ? w : nullptr;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, kEventTimeoutMs);
}

namespace {

bool focusIsIn(const QString &objectName)
{
    for (QWidget *w = focused(); w; w = w->parentWidget())
        if (w->objectName() == objectName)
            return true;
    return false;
}

} // namespace

bool waitForFocus(const QString &objectName)
{
    FrontWindows::instance();
    return waitFor([&] {
        // The window manager may take the front away from a window just after a dialog over it closed (its late
        // focus-out), leaving no window in front: the one in front before gets it back, as keyTarget gives it,
        // and with it the focus its window keeps.
        if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
            if (QWidget *before = FrontWindows::instance().previous()) {
                before->activateWindow();
                QApplication::setActiveWindow(before);
            }
        return focusIsIn(objectName);
    });
}

bool enterTo(const QString &objectName, int most)
{
    for (int i = 0; i < most && !focusIsIn(objectName); ++i) {
        key(Qt::Key_Return);
        settle();
    }
    return focusIsIn(objectName);
}

framework::stdforms *waitForWindow(const QString &name)
{
    framework::stdforms *found = nullptr;
    waitFor([&] {
        found = framework::stdforms::openWindow(name);
        return found && found->isVisible();
    });
    if (!found || !found->isVisible()) {
        ADD_FAILURE() << "window " << name.toStdString() << " did not open";
        return nullptr;
    }
    return found;
}

namespace {

QString plainPrompt(QString prompt)
{
    return prompt.remove(u"\\<"_s).remove(u'&').remove(u' ').remove(u'\u3000');
}

const navigation::BarDef *findBar(const QList<navigation::BarDef> &bars, const QString &wanted)
{
    for (const navigation::BarDef &b : bars) {
        if (b.kind != navigation::BarKind::SubMenu && plainPrompt(b.prompt).contains(wanted))
            return &b;
        if (const navigation::BarDef *inner = findBar(b.children, wanted))
            return inner;
    }
    return nullptr;
}

} // namespace

const navigation::BarDef *menuBar(const QString &menuName, const QString &barPrompt)
{
    FrontWindows::instance();
    const navigation::MenuDef *menu = navigation::menuDef(menuName);
    if (!menu) {
        ADD_FAILURE() << "no menu " << menuName.toStdString();
        return nullptr;
    }
    const QString wanted = plainPrompt(barPrompt);
    const navigation::BarDef *bar = nullptr;
    for (const navigation::PadDef &pad : menu->pads)
        if ((bar = findBar(pad.bars, wanted)))
            break;
    if (!bar) {
        ADD_FAILURE() << "no bar " << barPrompt.toStdString() << " in " << menuName.toStdString();
        return nullptr;
    }
    if (!bar->enabled()) {
        ADD_FAILURE() << "the bar " << barPrompt.toStdString() << " is disabled";
        return nullptr;
    }
    return bar;
}

framework::stdforms *openFromMenu(const QString &menuName, const QString &barPrompt)
{
    const navigation::BarDef *bar = menuBar(menuName, barPrompt);
    if (!bar)
        return nullptr;
    const QString name = bar->resolvedWindow();
    navigation::runBar(*bar);
    framework::stdforms *w = waitForWindow(name);
    if (w)
        activate(w);
    return w;
}

RealMessageBoxes::RealMessageBoxes() : m_previous(runtime::messageUi())
{
    runtime::setMessageUi(&m_ui);
    qApp->installEventFilter(this);
}

RealMessageBoxes::~RealMessageBoxes()
{
    qApp->removeEventFilter(this);
    runtime::setMessageUi(m_previous);
}

void RealMessageBoxes::answer(std::initializer_list<Answer> answers)
{
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

void RealMessageBoxes::onNextBox(std::function<void(QMessageBox *)> look)
{
    m_look = std::move(look);
}

bool RealMessageBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            m_texts << box->text();
            m_titles << box->windowTitle();
            Answer a;
            if (!m_answers.empty()) {
                a = m_answers.front();
                m_answers.pop_front();
            }
            QPointer<QMessageBox> guarded(box);
            if (QWidget *active = QApplication::activeWindow(); active != box)
                m_behind = active;
            // Answered from the box's own event loop, once it runs, as a user's key press would be.
            QTimer::singleShot(0, box, [this, guarded, a] {
                if (!guarded)
                    return;
                if (m_look) {
                    auto look = std::move(m_look);
                    m_look = nullptr;
                    look(guarded);
                }
                if (guarded)
                    QTest::keyClick(guarded, a.key, a.modifiers);
            });
        }
    }
    // When the box closes, the window behind it is active again, as a desktop's window manager makes it (the
    // offscreen platform does not), so the focus the program puts back reaches the keyboard again.
    if (event->type() == QEvent::Hide && qobject_cast<QMessageBox *>(watched) && m_behind && m_behind != watched) {
        QPointer<QWidget> behind = m_behind;
        auto reactivate = [behind, box = watched] {
            QWidget *active = QApplication::activeWindow();
            // Not over a window the answer opened (a dialog the program shows next is the one in front).
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != box && modal != behind)
                return;
            if (behind && behind->isVisible() && (!active || active == box)) {
                behind->activateWindow();
                QApplication::setActiveWindow(behind);
            }
        };
        reactivate();
        // Again once the platform has told of the box's window going away.
        QTimer::singleShot(0, behind, reactivate);
    }
    return QObject::eventFilter(watched, event);
}

namespace {

class ModalWatch : public QObject
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> action) : m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_action) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && w->isWindow() && w->isModal()) {
                auto action = std::move(m_action);
                m_action = nullptr;
                QPointer<QWidget> guarded(w);
                // Keys go to it once the desktop has brought it to the front, as they would for a user.
                QTimer::singleShot(0, w, [action, guarded] {
                    if (guarded)
                        waitFor([guarded] { return !guarded || guarded->isActiveWindow(); });
                    if (guarded)
                        action(guarded);
                });
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget *)> m_action;
};

} // namespace

void whenModalShows(std::function<void(QWidget *)> action)
{
    new ModalWatch(std::move(action));
}

void answerSearch(const QString &text)
{
    whenModalShows([text](QWidget *window) {
        // The first key box, or the box the window puts the focus in.
        QWidget *box = window->findChild<QWidget *>(u"fgetkey1"_s);
        QWidget *edit = box ? box->findChild<QLineEdit *>() : focused();
        if (!edit) {
            ADD_FAILURE() << "the search window has no box to type into";
            return;
        }
        click(edit);
        type(text);
        for (const char16_t *name : {u"okbtn", u"command1", u"cmdok"})
            if (auto *ok = window->findChild<QAbstractButton *>(QString::fromUtf16(name))) {
                click(ok);
                return;
            }
        key(Qt::Key_Return);
    });
}

} // namespace testsupport
