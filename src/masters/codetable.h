#pragma once

#include "framework/stdforms.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace framework {
class cmdmenu2;
class fhelp;
class xbrowse;
} // namespace framework

namespace masters {

// What one code-table window edits: its view, its grid columns and which rows a save drops.
struct CodeTableMember
{
    struct Column
    {
        QString field; // empty: the fixed "=" between the two halves of a conversion
        QString caption;
        int width = 80;
    };
    QString name;    // registered name ("gkind", "stock" …)
    QString formSet; // form-set name (names the site program); usually the name
    QString caption;
    QString view;  // GKIND_V …
    QString alias; // the view's alias in the window's session
    QList<Column> columns;
    QString mask;       // `pbrowmark`: "0" marks a read-only column
    QStringList dropIf; // a kept row needs every one of these filled
    QString uniqueKey;  // the code that may not repeat (empty: codes keyed by line may repeat)
    QString topic;      // help topic
    bool modal = false;
};

// The six members: gkind, stock, curtype, sales, gunit, unitchg.
const QList<CodeTableMember> &codeTableMembers();
const CodeTableMember *codeTableMember(const QString &name);

// A code-table window: the whole table in the grid `xbrowse1` over a table-buffered view of its own session,
// edited as a whole with the list toolbar `cmdmenu1` (Save, Undo, Close, Edit; Print, Search and Adjust hidden).
// The conversion window also fills a zero line number with the row's position and offers the unit names of
// GUNIT in its unit columns; the currency window dates a changed rate with the working date.
class codetable : public framework::stdforms
{
    Q_OBJECT
public:
    explicit codetable(const CodeTableMember &member);
    framework::xbrowse *xbrowse1() const { return m_grid; }
    framework::cmdmenu2 *cmdmenu1() const { return m_toolbar; }
    framework::fhelp *fhelp1() const { return m_help; }
    const CodeTableMember &member() const { return m_member; }

protected:
    void load() override;

private:
    void fillLineNumber(int row);
    void cellEdited(int row, int column);

    CodeTableMember m_member;
    framework::xbrowse *m_grid;
    framework::cmdmenu2 *m_toolbar;
    framework::fhelp *m_help;
};

} // namespace masters
