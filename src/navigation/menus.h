#pragma once

// The system menus of the layouts and the launcher's pop-up menus, as data. Every bar that opens a window
// hands it two numbers, the menu pad and the bar's running number in that pad; the same pair is the bar's
// rights cell in `_xUr`. A bar is disabled while the window it opens is open or while the logged-in user's
// rights text for its cell begins with "0" (worked out each time its pop-up is shown). Windows are opened
// through the window registry by name (framework::openWindowNamed), so a function whose window this version
// lacks shows an information box.
//
// Menus: `mmenu` (full layout), `mmenu1` (consignment layout), `mmenu2` (ledger-only layout) and `mmenux`
// (sales, purchase and posting layout); the last two are installed by no layout code but are complete.
// Pop-ups: `sgsubmenu`, `gasubmenu`, `gamenu` (opened from the full-layout launcher), `ctmdemenu`,
// `supdemenu`, `gamenu2` (opened by nothing).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QMenu;
class QMenuBar;
class QWidget;

namespace navigation {

enum class BarKind {
    Window,   // opens `window` with (pad, bar), or (pad, bar, page) for the settings window
    Sales,    // the sales window chosen by the sales print format (the package-unit format: output1, else output)
    Password, // the password window chosen by the password mode (get2mark(346,1) "0": setpass, else usermark)
    SubMenu,  // opens `children` beside itself
    Help,     // the system help
    Exit,     // ends the program (every open window is asked first)
    Inert,    // a bar this layout gives no function
};

struct BarDef
{
    BarKind kind = BarKind::Window;
    QString prompt;
    QString window; // the window opened (Sales, Password: resolved when chosen)
    int pad = 0;    // the numbers handed to the window; 0: none
    int bar = 0;
    int page = 0;          // the settings window's page; 0: none
    QString testWindow;    // the window whose being open disables the bar (empty: none)
    bool testCell = false; // whether the rights of (pad, bar) can disable the bar
    bool separatorBefore = false;
    QList<BarDef> children;

    // The arguments of the window's Init.
    QVariantList args() const;
    // The window this bar opens now (Sales and Password read their settings).
    QString resolvedWindow() const;
    // Whether the bar is enabled now, by the open windows and the rights.
    bool enabled() const;
};

struct PadDef
{
    QString prompt;
    QList<BarDef> bars;
};

struct MenuDef
{
    QString name;
    QList<PadDef> pads; // a pop-up menu has one pad without a prompt
};

// A menu or pop-up by name (case ignored); null when there is none.
const MenuDef *menuDef(const QString &name);
QStringList menuNames();
// Every window name a menu or pop-up can open (sales and password bars give both), each once.
QStringList windowNames(const MenuDef &menu);

// Runs a bar's action.
void runBar(const BarDef &bar);

// Replaces the menu bar's pads by the menu's (removes every earlier pad) and keeps it shown. Each pop-up
// works out its bars' states when it is shown. The bars' actions carry object names "bar_<pad>_<n>" (cell
// numbers; help and exit "bar_help", "bar_exit").
void installMenu(QMenuBar *menuBar, const MenuDef &menu);
// A pop-up menu built afresh (deleted when it closes); its states are worked out when shown.
QMenu *buildPopup(const MenuDef &menu, QWidget *parent);

} // namespace navigation
