#pragma once

// The keystroke harness of the window tests: a clerk's keys go to the widget that has the focus, Alt letters
// through the shortcut map, mouse clicks take the focus as a real click does, and real message boxes open and
// are answered by keys when they show. Everything waits for an event or a state, never for a fixed time.
//
//     testsupport::RealMessageBoxes boxes;            // the program's own QMessageBoxes, answered by Enter
//     auto *w = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨單"_s);
//     testsupport::type(u"C001"_s);                     // into whatever has the focus
//     testsupport::key(Qt::Key_Return);
//     testsupport::alt('S');                           // the toolbar's 存檔(&S)
//     EXPECT_EQ(boxes.texts().last(), u"存檔完畢!"_s);

#include "framework/msgboxui.h"
#include "framework/stdforms.h"
#include "support/waitlimit.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>

#include <deque>
#include <functional>

class QAbstractItemView;

namespace framework {
class showgrid;
}
namespace navigation {
struct BarDef;
}
class QMessageBox;

namespace testsupport {

// The widget with the keyboard focus (null when none).
QWidget *focused();
// Keys to the focused widget, as a keyboard sends them; a key with no focused widget fails the test. When the
// window in front closed and none took its place, the one in front before it comes back first, as a desktop's
// window manager does.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void keys(std::initializer_list<Qt::Key> ks);
// Text typed key by key into the focused widget (Chinese characters come as the input method commits them).
void type(const QString &text);
// Types into the focused box or cell, then Enter to leave it for the next one (an empty text only passes it).
void enter(const QString &text);
// Alt+letter, through the shortcut map as a desktop sends it.
void alt(char letter);
// A left click in the middle of the widget (or at `pos`); the widget takes the focus as with a real mouse.
void click(QWidget *widget, QPoint pos = {});
// A left click in the middle of cell (row, column) of a list or grid, in its viewport, as the mouse does it (the
// view takes the focus; a row scrolled away is scrolled to first). A row of a table not there yet (the first line
// of an empty grid, which the grid adds as it is entered) is clicked where it will be drawn, below the last one.
void clickCell(QAbstractItemView *view, int row, int column);
// That click, then a double-click on the same cell (a list that chooses the row of any column).
void doubleClickCell(QAbstractItemView *view, int row, int column);
// The double-click on a cell of a picker window's list; the window quit through the list's quit button when it is
// still open after it (a check of the choice then fails instead of the test waiting on the window).
void chooseByDoubleClick(framework::stdforms *window, framework::showgrid *list, int row, int column);
// The text a box shows: the line edit of that object name inside `root`, or the one inside the widget of that
// name (a labelled box); fails the test when there is none.
QString boxText(QWidget *root, const QString &objectName);
// Brings a window to the front as a click on its title bar does, and waits until it is the active window.
bool activate(QWidget *window);
// How retype reaches its box: with the mouse, as a clerk does (the box takes the focus, the keys go where the
// focus is), or by giving it the focus and sending the keys to the box itself, which also reaches a box of a
// window that is not in front.
enum class Reach { Mouse, Focus };
// Into a box, what it holds replaced by the keys typed (Ctrl+A, Delete, then the text key by key), as a clerk
// retypes a box; with the mouse, fails the test when the box does not take the focus.
void retype(QWidget *box, const QString &text, Reach reach = Reach::Mouse);
// A number's text as the tests compare it: without trailing zeros ("0.4000" → "0.4", "12.0" → "12").
QString plainNumber(QString text);
// The cell editor of a view when it has the keyboard focus (null when no cell is being edited).
QWidget *cellEditor(const QAbstractItemView *view);
// Lets posted events run (queued focus moves, deferred deletes) without waiting for time.
void settle();
// Waits until the condition holds; false after kEventTimeoutMs (the caller's EXPECT says what was awaited).
bool waitFor(const std::function<bool()> &condition);
// Waits for the focus to be on a widget of that object name (or inside it).
bool waitForFocus(const QString &objectName);
// Presses Enter until the focus is on the widget of that object name (or inside it), at most `most` times:
// the header walked box by box as a clerk does. False when it was not reached.
bool enterTo(const QString &objectName, int most = 30);
// The open, shown window of that registered name, waited for.
framework::stdforms *waitForWindow(const QString &name);

// The bar of a system menu whose prompt contains `barPrompt` (its hot-key marks and blanks ignored; the first such
// bar), failing the test when there is none or it is disabled. A modal window is opened by navigation::runBar on
// it, which returns once the window has closed (the walk runs in whenModalShows).
const navigation::BarDef *menuBar(const QString &menuName, const QString &barPrompt);
// Chooses a bar of a system menu as the user does (its prompt, hot-key marks and blanks ignored; the first
// bar whose prompt contains `barPrompt`), through the one window registry, and returns the window it opened.
framework::stdforms *openFromMenu(const QString &menuName, const QString &barPrompt);
template <typename W> W *openFromMenu(const QString &menuName, const QString &barPrompt)
{
    return qobject_cast<W *>(openFromMenu(menuName, barPrompt));
}

// The program's own message boxes (framework::MessageBoxUi) for the lifetime of the object, answered when
// they show: each answer is a key pressed in the box (Enter: its default, the first button; Esc; Alt+Y …);
// with no answer queued, Enter. Records each box as kind-less text, in order. Once a box has closed, the window
// under it is active again, as on a desktop. Puts the previous UI back.
class RealMessageBoxes : public QObject
{
public:
    RealMessageBoxes();
    ~RealMessageBoxes() override;

    struct Answer
    {
        Qt::Key key = Qt::Key_Return;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    void answer(std::initializer_list<Answer> answers);
    // The boxes shown over `host` (the main window), as the program's start-up hosts them.
    void setHost(QWidget *host) { m_ui.setHost(host); }
    // Runs once in the next box, before it is answered (to look at it); the box stays open until then.
    void onNextBox(std::function<void(QMessageBox *)> look);
    QStringList texts() const { return m_texts; }
    QStringList titles() const { return m_titles; }
    int count() const { return int(m_texts.size()); }
    bool waitForBoxes(int n)
    {
        return waitFor([this, n] { return count() >= n; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    framework::MessageBoxUi m_ui;
    runtime::MessageUi *m_previous;
    std::deque<Answer> m_answers;
    std::function<void(QMessageBox *)> m_look;
    QPointer<QWidget> m_behind; // the active window when the last box opened
    QStringList m_texts;
    QStringList m_titles;
};

// Runs `action` on the next modal widget that shows (a dialog a key opened), from inside its event loop, once
// it is the active window.
void whenModalShows(std::function<void(QWidget *)> action);

// Answers the next search or condition window that opens (from the toolbar's Search): the text typed into its
// first key box (`fgetkey1`, clicked into; else the box that has the focus) and its OK button clicked
// (`okbtn`, `command1` or `cmdok`; else Enter).
void answerSearch(const QString &text);

} // namespace testsupport
