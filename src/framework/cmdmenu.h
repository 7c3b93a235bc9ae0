#pragma once

#include "framework/savedelete.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QPushButton;

namespace framework {

class fpointer;
class stdforms;

// The document toolbar `cmdmenu` of every window that edits records one at a time: New, Search, Edit,
// Delete, Close, Save, Undo, Print and Adjust over the form set's header (`ptablename`) and detail views
// (`pitemtable` … `pitemtablea`, with `potom`, `pviewdbf`, `pmainfield`, `pdelask` of the form set). It moves
// the window between the states of `pcondflag`. Windows place it as `cmdmenu1` (the form set's pcmdmenu).
//
// A window extends a button by replacing its click (setClickHandler); the replacement calls the base
// behaviour (baseNew() …) where it should. A window that saves or deletes in a transaction of its own calls
// saveDocument()/deleteDocument() (savedelete.h) with its hooks and ends with endSave()/endDelete(), as the
// base does.
//
// Every action but Undo first runs the leaving check of the control that has the focus and does nothing
// when it refuses; Undo is never held back.
class cmdmenu : public QFrame
{
    Q_OBJECT
public:
    // In the order of the bar.
    enum Button { New, Search, Edit, Delete, Close, Save, Undo, Print, Adjust };
    static constexpr int kButtons = 9;

    explicit cmdmenu(QWidget *parent = nullptr);

    // newbtn, seabtn, editbtn, delbtn, closebtn, savebtn, abortbtn, prnbtn, showbtn.
    QPushButton *button(Button b) const { return m_buttons[size_t(b)]; }

    // --- button sets --------------------------------------------------------------------------------------
    // Eight codes, each a button letter or digit (N/1 New, S/2 Search, E/3 Edit, D/4 Delete, C/8 Close, I/5
    // Save, A/6 Undo, P/7 Print and Adjust) and "0" to disable, anything else (or nothing) to enable; an
    // unknown letter is ignored. "ALL" first: the idle set, whatever follows. A button hidden by the rights or
    // by the adjust switch stays hidden when enabled.
    void onoffcmd(const QStringList &codes);
    // Four codes for the navigation bar that the form set's ppointer names: T/1 first, B/2 previous, N/3
    // next, E/4 last; a code that enables also enables the browse button. "ALL" first: all four on.
    void onoffpor(const QStringList &codes);
    static const QStringList &idleSet();    // N1 S1 E1 D1 C1 I0 A0 P1
    static const QStringList &editingSet(); // N0 S0 E0 D0 C0 I1 A1 P0
    static const QStringList &busySet();    // all eight off

    // --- clicks -------------------------------------------------------------------------------------------
    // Replaces a button's click (an empty handler puts the base back).
    void setClickHandler(Button b, std::function<void()> handler);
    // The button's click as the user makes it: the leaving check (not for Undo), then the window's
    // handler or the base behaviour.
    void click(Button b);
    // The window's handler or the base behaviour, without the leaving check (Save's "continue" runs New
    // or Edit through it).
    void run(Button b);

    // The base behaviours.
    void baseNew();
    void baseSearch();
    void baseEdit();
    void baseDelete();
    void baseClose();
    void baseSave();
    void baseUndo();
    void basePrint();
    void baseAdjust();

    // Called by the base Search and Print between the busy and the idle set; empty by default (windows
    // replace the buttons' clicks instead).
    std::function<void()> seekprg;
    std::function<void()> printprg;

    // The end of a save as the base makes it: on failure the message with the failure code (or the
    // hook's message), the window staying as it was so the user corrects and saves again (a new row of a
    // table opened directly, written when New appended it, is removed instead and the window browses); a
    // later Undo shows the row as it is stored now, not the buffer's stale original; on success the
    // question "Y存檔完畢!是否繼續" (unless 1/113 is "1"): Yes runs New again after adding or Edit again
    // after editing, No (or no question) browsing state with the idle set and the navigation bar on.
    void endSave(const SaveResult &result);
    // The end of a delete as the base makes it: the failure message, or the navigation bar set for the row
    // now shown; the idle set. The state stays 4.
    void endDelete(const DeleteResult &result);

    // The form set's header and detail views in its session.
    DocumentViews views() const;
    stdforms *form() const;
    fpointer *pointer() const; // the bar that ppointer names; null when none

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setState(int condflag, bool newflag, bool updmode);
    void notePosition();
    void focusMainKey();
    // After New and Edit (editing) or Undo: the form refreshed, the toolbar's editing or idle set, the
    // navigation bar off while editing, the focus on the main key.
    void showMode(stdforms *f, bool editing);
    // Search and Print: browsing state, the busy set while the window's program runs, then the idle set.
    void runBusy(const std::function<void()> &program);
    void writeLog(const QString &button);

    std::array<QPushButton *, kButtons> m_buttons{};
    std::array<std::function<void()>, kButtons> m_handlers;
    // The last save of the row in hand failed: Undo reads the row again as stored.
    bool m_saveFailed = false;
};

// The adjust button of the toolbars: opens the window's adjustment window (pscrprg, or "Scr_" + the form-set
// name) with the form-set name; when there is none, the standard adjustment window "scr_stdadj", told the
// program's name in the session variable cAdjPrgname.
void openAdjustmentWindow(stdforms *f);

} // namespace framework
