#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace runtime {

// Users and their rights. Each user has, per menu function, a rights string of ten flags ("1" allows, "0"
// denies); the login loads the user's strings into the rights array `_xUr` (Env::ur, 60 pads × 200 bars).
// A cell the login did not fill holds no text (a null QString) and allows everything. When the login switch
// is off nobody logs in and no flag is consulted anywhere.

// Flag positions (1-based, as the editor's columns count them): 1 "可用" the menu bar and the launcher hot spot,
// 2 "新增" New (report windows: the printer button), 3 "查詢" Search (screen preview), 4 "修改" Edit (report to
// file), 5 "刪除" Delete (printer set-up), 6 "列印" Print (data export), 7 "調整" Adjust (program adjustment);
// 8-10 are not read. The window base class (framework::stdforms) reads the window's flags.

// The login switch: position 40 of the first settings string is "1".
bool loginOn();

// The menu bar skip test: true (the bar is disabled) only when the login switch is on, the cell [pad, bar]
// holds text and that text begins with "0". Pads and bars outside the array are unfilled cells.
bool isgetright(int pad, int bar);

// Whether the logged-in user may see costs: false only when the login switch is on and `_xcostmark` is 0.
bool costsVisible();

// The cell a function code names: characters 1-2 the pad, 4-5 the bar, each read as a number the way the
// language's VAL reads text (leading blanks, an optional sign, the digits up to the first other character;
// no digit: 0). Character 3 is not read.
std::pair<int, int> funnoCell(const QString &funno);

// One rights row of a user as the login reads it.
struct RightsRow
{
    QString funno;
    QString usright;
};

// Fills `_xUr` from a user's rights rows, in table order: each row's `usright` goes into the cell its
// `funno` names; a row outside 1-60 × 1-200 is skipped; when two rows name one cell the later one wins. Every
// other cell is left unfilled.
void fillRights(const std::vector<RightsRow> &rows);

// --- open windows and the active window -------------------------------------------------------------------

// The public object of an open window, by its form-set name (without regard to case). The form-set base
// registers itself when it opens; the entry empties by itself when the object is destroyed. nullptr removes.
void setPublicObject(const QString &formSetName, QObject *object);
QObject *publicObject(const QString &formSetName);

// The other menu bar skip test: true while a public object of the form-set name that begins `path` (the part
// before the first dot, e.g. "setpass" of "setpass.form1.name") exists, that is while that window is open.
bool isnullobj(const QString &path);

// Who says which window is active (the window framework installs it; without it there is none).
void setActiveWindowProvider(std::function<QObject *()> provider);

// The value of the property `path` names relative to the active window: "caption" is a property of the
// window itself, "text1.enabled" of its object text1, objects separated by dots and each looked for (as a
// child, then anywhere below) before the property is read; names compare without regard to case. false when
// there is no active window, an object along the path does not exist or the last object lacks the property.
QVariant isSenabled(const QString &path);

} // namespace runtime
