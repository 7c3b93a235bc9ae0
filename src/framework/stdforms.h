#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QAbstractButton;
class QEventLoop;
class QMdiSubWindow;
class QMenu;

namespace engine {
class Database;
class DataSession;
} // namespace engine

namespace script {
class ScriptHost;
}

namespace framework {

class WidgetFormAccess;
class stdforms;

// Window states (`pcondflag`): the one protocol every toolbar, key box, grid and input control obeys.
// Input controls accept input only while adding (1) or editing (3); key boxes skip their checks while
// undoing (7).
enum CondFlag : int {
    CondAdding = 1,
    CondBrowsing = 2,
    CondEditing = 3,
    CondDeleting = 4,
    CondUndoing = 7,
};
inline bool acceptsInput(int condflag)
{
    return condflag == CondAdding || condflag == CondEditing;
}

// The program's database, set by the start-up once it is open (tests set their own). Windows with a
// private data session open it on this database unless given another.
void setCurrentDatabase(engine::Database *db);
engine::Database *currentDatabase();

// What the start-up calls once the application exists: the runtime's active-window provider (the active
// window or MDI sub-window), the site programs' services, the platform's beep (runtime::beep) and the
// framework's own windows ("qvcalendar").
void installWindowServices();
// The window the user works in: the active top-level form set, else the main frame's active sub-window.
stdforms *activeForm();

// The English switch is runtime::englishCaptions() (getNmark('0',97,1) is "!"), the login switch
// runtime::loginOn() (getmark(40,1) is "1"; only then are rights flags consulted).

// The base of every window of the system (the form set `stdforms` together with its one form `Form1`).
// The widget itself is `Form1`: its object name is "Form1", its window title is the form's caption, and
// the window's controls are its descendants under the system's names (`fgetkey1`, `cmdmenu1` …), so a
// control path such as "form1.fgetkey1.text1" resolves by object name (without regard to case).
//
// A window derives from stdforms, builds its controls in its constructor, sets the properties where the
// defaults do not fit and overrides the hooks below. Opening runs, in this order: load() (a private data
// session: usePrivateSession()), formInit() (colour, adjustment program, opening log row, icon,
// placement), Init(args) (rights), then the window is shown and activate() runs (rights of the toolbar and
// print bar buttons; again at every activation).
//
// The window's close box (and Alt+F4, the desktop's logout) does what its quit button does: the toolbar's
// closebtn, else a button named closebtn, quitbtn or exitbtn; a window without one is released. While the
// quit button is off because entries are in hand, the close asks whether to give them up first.
class stdforms : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int pcondflag READ pcondflag WRITE setPcondflag NOTIFY pcondflagChanged)
    Q_PROPERTY(QString pkeyvalue READ pkeyvalue WRITE setPkeyvalue)
    Q_PROPERTY(QString puserright READ puserright WRITE setPuserright)
    Q_PROPERTY(QString pfuture1 READ pfuture1 WRITE setPfuture1)
    Q_PROPERTY(QString pfuture2 READ pfuture2 WRITE setPfuture2)
    Q_PROPERTY(QString pmenucol READ pmenucol)
    Q_PROPERTY(QString pmenurow READ pmenurow)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    // `formSetName` is the window's name as the system names it ("output", "seekctm"): it names the
    // adjustment program ("Scr_" + name), the open-window registry and the log rows.
    explicit stdforms(const QString &formSetName, QWidget *parent = nullptr);
    ~stdforms() override;

    QString formSetName() const { return m_formSetName; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // --- opening and closing ------------------------------------------------------------------------
    // Opens the window modeless: in the main frame's MDI area when there is one, else as a top-level
    // window. Returns false when Init refused (the window is then released).
    bool open(const QVariantList &args = {});
    // Opens the window modally and returns `pkeyvalue` once it is released (search windows: the chosen
    // key or "NOSHOW"; dialogs: whatever they leave there).
    QString exec(const QVariantList &args = {});
    bool isOpen() const { return m_opened && !m_released; }
    bool isModalWindow() const { return m_modal; }
    bool isReleased() const { return m_released; }
    // Closes the window and deletes it later; ends exec().
    void release();

    // Where a window may lie: an MDI sub-window in its area's viewport; a window of its own on the screen's
    // available area and over the main window's client area when the main window is shown.
    static QRect placementArea(const QWidget *frameWidget);
    // Narrows a window larger than `area` to it and moves it back inside (its window frame counted).
    static void keepInside(QWidget *frameWidget, const QRect &area);
    // The window frame's extra size (estimated for a window of its own not shown yet).
    static QSize decorationSize(const QWidget *frameWidget);

    // Open windows by form-set name (without regard to case); the last opened of that name. An open window
    // is also the runtime's public object of its name (runtime::publicObject, isnullobj).
    static stdforms *openWindow(const QString &formSetName);
    static QList<stdforms *> openWindows();

    // --- data session -------------------------------------------------------------------------------
    // A private session (document, master-data and report windows; called from load()): created on `db`
    // (currentDatabase() when null) and prepared by runtime::init(2).
    engine::DataSession *usePrivateSession(engine::Database *db = nullptr);
    // Tables opened in the window's session under their lower-case names, each in the order of its tag (a report
    // window's tables for its boxes and layouts); a table the folder lacks is left out.
    void useTablesInOrder(std::initializer_list<std::pair<QString, QString>> tablesAndTags);
    // The session of the opener (pickers, search windows, dialogs) or the shared default session.
    void useSession(engine::DataSession *session);
    engine::DataSession *session() const { return m_session; }
    bool hasPrivateSession() const { return m_ownSession != nullptr; }
    // The window that opened this one through callWindow() (null otherwise). A window that chooses no
    // session in load() works in its opener's session, else in the shared default session.
    stdforms *opener() const { return m_opener; }
    void setOpener(stdforms *opener) { m_opener = opener; }

    // --- window state -------------------------------------------------------------------------------
    int pcondflag() const { return m_pcondflag; }
    void setPcondflag(int value);
    bool pnewflag() const { return m_pnewflag; }
    void setPnewflag(bool v) { m_pnewflag = v; }
    bool pupdmode() const { return m_pupdmode; }
    void setPupdmode(bool v) { m_pupdmode = v; }
    bool pshowmark() const { return m_pshowmark; }
    void setPshowmark(bool v) { m_pshowmark = v; }

    // --- values exchanged with other windows and controls ----------------------------------------------
    QString pkeyvalue() const { return m_pkeyvalue; }
    void setPkeyvalue(const QString &v) { m_pkeyvalue = v; }
    qint64 pnowpos() const { return m_pnowpos; }
    void setPnowpos(qint64 v) { m_pnowpos = v; }
    qint64 pshowfind() const { return m_pshowfind; }
    void setPshowfind(qint64 v) { m_pshowfind = v; }
    QString pfuture1() const { return m_pfuture1; }
    void setPfuture1(const QString &v) { m_pfuture1 = v; }
    QString pfuture2() const { return m_pfuture2; }
    void setPfuture2(const QString &v) { m_pfuture2 = v; }
    QString pdispkey() const { return m_pdispkey; }
    void setPdispkey(const QString &v) { m_pdispkey = v; }
    bool pcsview() const { return m_pcsview; }
    void setPcsview(bool v) { m_pcsview = v; }
    QString peoffile() const { return m_peoffile; }
    void setPeoffile(const QString &v) { m_peoffile = v; }

    // --- control paths (empty: none) ---------------------------------------------------------------------
    QString pgetkey() const { return m_pgetkey; }
    void setPgetkey(const QString &v) { m_pgetkey = v; }
    QString ppointer() const { return m_ppointer; }
    void setPpointer(const QString &v) { m_ppointer = v; }
    QString pcmdmenu() const { return m_pcmdmenu; }
    void setPcmdmenu(const QString &v) { m_pcmdmenu = v; }
    // F5 … F12 focus targets; `key` is 5 … 12 (other numbers: empty / ignored).
    QString pfocus(int key) const;
    void setPfocus(int key, const QString &path);

    // The control a path names ("form1.fgetkey1.text1", first part the form; without regard to case); null
    // for an empty path or one that names nothing. A part is found among the descendants of the part before
    // it, the nearest first, so unnamed layout containers in between do not count.
    QWidget *control(const QString &path) const;
    // Moves the focus to the control a path names, when it exists, is visible and enabled, and (for an
    // input control) accepts input in the current state. False when nothing moved.
    bool focusPath(const QString &path);
    // Moves the focus to the first control after the one a path names, in the window's tab order, that takes an
    // entry now (InputGate::takesEntry): where a window's work starts when its main key box takes none (a number
    // the save draws). False when there is none.
    bool focusFirstEntryAfter(const QString &path);
    // F5 … F12 in an input control: the focus to pfocus(key).
    bool focusFunctionKey(int key);
    // F3 / F4 in an input control: presses the button with access key `key` ('S' save, 'U' undo) of the
    // toolbar that pcmdmenu names, after the current event (as a key put into the keyboard buffer). False
    // when pcmdmenu names no existing control.
    bool pressToolbarKey(QChar key);

    // Runs the leaving check ("Valid") of the control that has the focus, or reports the refusal of one
    // that is being given its focus back. Toolbar actions other than Undo call this first and do nothing
    // when it is false. Never blocks in state 7. An open cell editor of a grid is committed first, so the
    // action works on what the user typed.
    bool checkLeaving();
    // Puts the text of every grid's open cell editor into its row and runs the handlers of the changed cells
    // (the navigation bar and checkLeaving call it before they act).
    void commitGridEdits();

    // --- rights ---------------------------------------------------------------------------------------
    QString pmenucol() const { return m_pmenucol; }
    QString pmenurow() const { return m_pmenurow; }
    QString puserright() const { return m_puserright; }
    void setPuserright(const QString &v) { m_puserright = v; }
    // Login on and the flag at `position` (1 … 10) of puserright, blanks trimmed from both ends, is "0".
    bool rightDenied(int position) const;
    // The rights check of a button: when denied, the button is disabled and hidden for the window's life
    // (isRightHidden() stays true; enabling it later leaves it hidden).
    void applyButtonRight(QWidget *button, int position);
    static bool isRightHidden(const QWidget *button);
    // Shows or hides a button unless the rights hid it (toolbars use this instead of setVisible).
    static void setButtonVisible(QWidget *button, bool visible);

    // --- the document toolbar's view names (read by the toolbar and the navigation bar) --------------------
    QString ptablename() const { return m_ptablename; }
    void setPtablename(const QString &v) { m_ptablename = v; }
    // Detail views 1 … 10 (`pitemtable`, `pitemtable2` … `pitemtable9`, `pitemtablea`).
    QString pitemtable(int n = 1) const;
    void setPitemtable(int n, const QString &view);
    void setPitemtable(const QString &view) { setPitemtable(1, view); }
    // The ten detail positions in order, empty names included.
    QStringList pitemtables() const;
    QString pmainfield() const { return m_pmainfield; }
    void setPmainfield(const QString &v) { m_pmainfield = v; }
    bool potom() const { return m_potom; }
    void setPotom(bool v) { m_potom = v; }
    bool pviewdbf() const { return m_pviewdbf; }
    void setPviewdbf(bool v) { m_pviewdbf = v; }
    bool pdelask() const { return m_pdelask; }
    void setPdelask(bool v) { m_pdelask = v; }
    bool pkillmark() const { return m_pkillmark; }
    void setPkillmark(bool v) { m_pkillmark = v; }

    // --- appearance and adjustment ----------------------------------------------------------------------
    int pxytype() const { return m_pxytype; }
    void setPxytype(int v) { m_pxytype = v; }
    // Whether the window's title bar offers the maximise button (set before it opens; off by default: the
    // windows are laid out at one size).
    bool maximisable() const { return m_maximisable; }
    void setMaximisable(bool v) { m_maximisable = v; }
    int psetbackcolor() const { return m_psetbackcolor; }
    void setPsetbackcolor(int v) { m_psetbackcolor = v; }
    QString pscrprg() const { return m_pscrprg; }
    void setPscrprg(const QString &v) { m_pscrprg = v; }
    // The adjustment program's name: pscrprg, or "Scr_" + the form-set name.
    QString adjustmentProgramName() const;
    // Extra right-click entries 1 … 5: "prompt@command".
    QString pshortcut(int n) const;
    void setPshortcut(int n, const QString &entry);

    // The host of the window's site programs (made on first use; the form is `ooKey`, the cursors are the
    // window's session's).
    script::ScriptHost *scriptHost();
    // Runs a command text through the program interpreter in the window's context (right-click shortcuts);
    // an error shows the interpreter's message. False on error.
    bool runCommand(const QString &code, const QString &name = QString());

    // VFP colour number (red + 256 green + 65536 blue) to a colour, and character cells to pixels of the
    // window's font.
    static QColor colorFromRgb(qint64 rgb);
    QPoint cellsToPixels(qint64 row, qint64 column) const;

    // The right-click menu of the window's surface: the edit menu on the focused input control, then a
    // separator and the shortcuts pshortcut1 … pshortcut5 up to the first blank one (actions shortcut1 …).
    // Deleted when it closes.
    QMenu *contextMenu();

Q_SIGNALS:
    void pcondflagChanged(int condflag);
    // After release(), before the window goes.
    void released();

protected:
    // --- hooks per event (override; call the base where it does work) ------------------------------------
    // The window's Load: opens its data (usePrivateSession(), views). Default: nothing.
    virtual void load() {}
    // Form1 Init: background colour, adjustment program, "odm.ini" icon, opening log row, placement.
    virtual void formInit();
    // The form set's Init with the opening arguments: pad and bar rights (see the class comment). Return
    // false to refuse the opening (the window is released). Windows with arguments of their own replace it
    // and call initRights() for their first two arguments where they take rights.
    virtual bool Init(const QVariantList &args);
    // Form1 Activate: the rights check of the toolbar's and print bars' buttons.
    virtual void activate();
    // Form1 RightClick on the window's surface: shows contextMenu() at the mouse position.
    virtual void rightClick(const QPoint &globalPos);
    // Called by release() before the window closes.
    virtual void unload() {}

    // The three rights steps of Init for (pad, bar) or (function code, 0) or any other argument count.
    void initRights(const QVariantList &args);

    // What a close from the title bar does (see the class comment); windows with a quit of their own replace it.
    virtual void quitByClose();
    // The button the close presses (null: none).
    QAbstractButton *closingButton() const;

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool runOpening(const QVariantList &args);
    // Once shown: the window active (its sub-window the active one) and the keyboard focus inside it.
    void takeKeyboard();
    void place();
    void settlePlacement();
    QWidget *frameOf();
    void runAdjustmentProgram();

    QString m_formSetName;
    std::unique_ptr<engine::DataSession> m_ownSession;
    engine::DataSession *m_session = nullptr;
    std::unique_ptr<WidgetFormAccess> m_formAccess;
    std::unique_ptr<script::ScriptHost> m_script; // after m_formAccess: goes first
    QString *m_result = nullptr;                  // exec()'s result while it waits
    QPointer<QMdiSubWindow> m_subWindow;
    QPointer<stdforms> m_opener;
    QEventLoop *m_loop = nullptr;
    bool m_opened = false;
    bool m_released = false;
    bool m_modal = false;
    bool m_activating = false;
    bool m_closing = false;

    int m_pcondflag = CondBrowsing;
    bool m_pnewflag = false;
    bool m_pupdmode = false;
    bool m_pshowmark = false;
    QString m_pkeyvalue;
    qint64 m_pnowpos = 0;
    qint64 m_pshowfind = 0;
    QString m_pfuture1, m_pfuture2;
    QString m_pdispkey;
    bool m_pcsview = false;
    QString m_peoffile = QStringLiteral("@");
    QString m_pgetkey = QStringLiteral("form1.fgetkey1.text1");
    QString m_ppointer = QStringLiteral("form1.fpointer1");
    QString m_pcmdmenu = QStringLiteral("form1.cmdmenu1");
    std::array<QString, 8> m_pfocus; // F5 … F12
    QString m_pmenucol, m_pmenurow;
    QString m_puserright = QStringLiteral("          ");
    QString m_ptablename = QStringLiteral("outp_v");
    std::array<QString, 10> m_pitemtable;
    QString m_pmainfield = QStringLiteral("tradeno");
    bool m_potom = false;
    bool m_pviewdbf = false;
    bool m_pdelask = true;
    bool m_pkillmark = true;
    int m_pxytype = 0;
    bool m_maximisable = false;
    // Where place() centred the window (a window of its own without a position of its own); settlePlacement
    // centres it again at its final size unless Init moved it elsewhere.
    std::optional<QPoint> m_centredAt;
    // place() gave the window the size its contents asked (it had none of its own); settlePlacement grows it
    // to what they ask once Init has filled them.
    bool m_sizedByContents = false;
    int m_psetbackcolor = 1;
    QString m_pscrprg;
    std::array<QString, 5> m_pshortcut;
};

// Windows by the names the system calls them ("seekctm", "seekphra", "qvcalendar" …): each subsystem
// registers the windows it makes, so controls open search windows and pickers by the name in their
// properties (`pshowform`). Tests register stand-ins under the same names.
using WindowFactory = std::function<stdforms *()>;
void registerWindow(const QString &name, WindowFactory factory); // replaces one of the same name
void unregisterWindow(const QString &name);
bool isWindowRegistered(const QString &name);
stdforms *createWindow(const QString &name); // null when no window has that name
// Opens the window of that name modally with the arguments, its opener being `opener` (whose session a
// picker works in), and returns its pkeyvalue when it is released; nullopt when no window has that name.
std::optional<QString> callWindow(const QString &name, const QVariantList &args, stdforms *opener);
// callWindow for a window that a user's action opens: a window this version lacks shows missingWindowText()
// (and gives nullopt) instead of doing nothing.
std::optional<QString> callDialog(const QString &name, const QVariantList &args, stdforms *opener);

// How the menus and the launchers open a function's window by its registered name. The arguments are the
// menu pad and bar (Init turns them into the rights `puserright` from `_xUr`), optionally a third (a page), or
// none (all rights). One window per name: when a window of that name is open it is brought to the front
// instead of a second copy. A window whose constructor asks for application modality is opened modally (the
// call returns once it is released); every other one modeless in the main frame's MDI area. A name that no
// window has been registered under shows missingWindowText() as an information box instead of failing.
enum class WindowOpening {
    Opened,  // a new window opened (modal: opened and already released)
    Raised,  // the open window of that name was brought to the front
    Missing, // no window of that name in this version (the message was shown)
    Refused, // the window's Init refused the opening
};
enum class WindowModality { AsRegistered, Modal };
// `opener` is the window whose variables the opened one reads (its opener(); null: none).
WindowOpening openWindowNamed(const QString &name, const QVariantList &args = {},
                              WindowModality modality = WindowModality::AsRegistered, stdforms *opener = nullptr);
// The information box for a function whose window this version lacks (kind "S" first).
QString missingWindowText();
// The names of `names` that no window has been registered under (trimmed, lower case, each once, in order).
QStringList missingWindows(const QStringList &names);

// The form set a control stands on (its nearest stdforms ancestor, or the widget itself); null when none.
stdforms *formSetOf(const QObject *control);
// The window state a control obeys: its form set's pcondflag, else a "pcondflag" property of its top-level
// widget (a form outside a form set), else editing (3).
int condflagOf(const QObject *control);

} // namespace framework
