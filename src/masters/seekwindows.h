#pragma once

#include "framework/cursormodel.h"
#include "framework/stdforms.h"

namespace engine {
class DataSession;
}

namespace framework {
class showgrid;
class scmdbtn;
} // namespace framework

namespace masters {

// What every search window does on opening: opens the search view `view` (its parameter the session
// variable pkeyvalue, set to `start` for the requery and put back afterwards) under a free alias of the
// opener's session, at its first row, and shows it in `list` from its current row; the alias, or empty when
// the view cannot be opened. The window closes the alias when it goes.
QString showSearchView(engine::DataSession &session, const QString &view, const QString &start,
                       framework::showgrid *list);
// Shows the cursor of a list from its current row (reloaded), the active cell in `column`, the focus on the
// grid.
void showListFromCurrentRow(framework::showgrid *list, int column = 0);

// The master search windows `seekctm`, `seekgood`, `seeksup`, `seeksales`, `seekstock`, `seeksig`,
// `seekgunit`: one window, told apart by its member. Opened modally by a code box with (start value, top,
// left), it lists the master's search view from the start value on, in code order (Big5 byte order: A10
// before A2, capitals before small letters), paged so that a large master opens at once, in the opener's data
// session; the view is closed again when the window goes. A pick hands back the code at the key's full width
// (trailing blanks kept), quit "NOSHOW", OK on an empty list a blank code of that width. Every member keeps
// the base's form-set name `stdforms` (the adjustment program is Scr_stdforms).
class seekmaster : public framework::stdforms
{
    Q_OBJECT
public:
    explicit seekmaster(const QString &member);
    // A search window of another subsystem on the same protocol: its registered name, caption, search view and
    // list columns (the code first).
    seekmaster(const QString &member, const QString &caption, const QString &view,
               const QList<framework::CursorModel::Column> &columns);
    QString member() const { return m_member; }
    framework::showgrid *showgrid1() const { return m_list; }
    // The alias of the search view while the window is open.
    QString viewAlias() const { return m_alias; }

    // The members' names, in the order the system lists them.
    static QStringList members();

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    QString m_member;
    QString m_view;
    QString m_alias;
    framework::showgrid *m_list;
};

// The look-up lists `lookctm`, `lookgood`, `looksup`, `lookcsales`: opened modally with the alias of a cursor
// of the opener's session (the rows another window found, in its order), they show it and hand back the code
// of the chosen row (full width); quit hands back ten blanks (also for goods), `looksup` "NOSHOW". Each runs
// the adjustment program of its own name. `lookctm` opens adding and carries a hidden add button "新 增" that
// hands back what the quick customer window `newctm` returns (on a blank row it appends to the session's
// customer view `CTM_UV`).
class looklist : public framework::stdforms
{
    Q_OBJECT
public:
    explicit looklist(const QString &member);
    QString member() const { return m_member; }
    framework::showgrid *showgrid1() const { return m_list; }
    framework::scmdbtn *addButton() const { return m_add; }
    // The add button's work (only while adding or editing).
    void add();

    static QStringList members();

protected:
    bool Init(const QVariantList &args) override;

private:
    QString m_member;
    framework::showgrid *m_list;
    framework::scmdbtn *m_add = nullptr;
};

} // namespace masters
