#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QPushButton;

namespace engine {
class Cursor;
}

namespace framework {

class stdforms;

// The navigation bar `fpointer`: first, previous, next and last row of the window's header (a table or a
// view of the window's session), and a browse button whose click each window supplies. After every move the
// detail views (`potom`) are requeried and put on their first row, and the form is refreshed. Windows place
// it as `fpointer1` (the path the form set's ppointer names).
//
// A header view (`pviewdbf`) is requeried before every move, so the moves run in key order over the rows
// other workstations saved meanwhile; Previous and Next find the current row again by `pmainkey`.
class fpointer : public QFrame
{
    Q_OBJECT
public:
    explicit fpointer(QWidget *parent = nullptr);

    enum Button { Top, Back, Next, End, Browse };
    QPushButton *button(Button b) const { return m_buttons[size_t(b)]; }

    // --- properties ---------------------------------------------------------------------------------------
    QString ptablename() const { return m_ptablename; }
    void setPtablename(const QString &v) { m_ptablename = v; }
    bool pviewdbf() const { return m_pviewdbf; }
    void setPviewdbf(bool v) { m_pviewdbf = v; }
    QString pmainkey() const { return m_pmainkey; }
    void setPmainkey(const QString &v) { m_pmainkey = v; }
    bool potom() const { return m_potom; }
    void setPotom(bool v) { m_potom = v; }
    // Detail views 1 … 10 (`pitemtable`, `pitemtable2` … `pitemtablea`); empty names are skipped.
    QString pitemtable(int n = 1) const;
    void setPitemtable(int n, const QString &view);
    void setPitemtable(const QString &view) { setPitemtable(1, view); }
    // Grid panels that show the detail views (1 … 10); the bar takes no action on them.
    QString pgridname(int n = 1) const;
    void setPgridname(int n, const QString &path);
    // Takes the header, its key field, the two switches and the detail views from the form set's toolbar
    // settings (ptablename, pmainfield, pviewdbf, potom, pitemtable …), as document windows set both alike.
    void takeViewsFrom(const stdforms &form);

    // --- methods ----------------------------------------------------------------------------------------
    // Mode 1 (at the first row): first and previous off, next and last on; 2 (at the last row) the reverse;
    // 3 all four on; any other mode changes nothing. The browse button is not touched.
    void onoffbtn(int mode);
    // Every control of the bar on or off (the toolbar's New, Edit and Undo).
    void setControlsEnabled(bool enabled);

    // The moves (the buttons' clicks); false when the move stopped early (empty header).
    bool moveFirst();
    bool moveLast();
    bool movePrevious();
    bool moveNext();
    // A window replaces a move by setting a handler (which may call the move above); the browse button
    // does nothing until the window gives it one.
    void setClickHandler(Button b, std::function<void()> handler);
    // Runs the button's handler, or its move.
    void click(Button b);

Q_SIGNALS:
    // After a move that reached a row (the window shows the row's values).
    void moved();

private:
    stdforms *form() const;
    engine::Cursor *header() const;
    // The end of every move that reached a row: detail views requeried and on their first row, the form
    // refreshed.
    void finishMove();
    bool findCurrentAgain(engine::Cursor *header);
    bool moveEnd(bool first);

    std::array<QPushButton *, 5> m_buttons{};
    std::array<std::function<void()>, 5> m_handlers;

    QString m_ptablename = QStringLiteral("outp_v");
    bool m_pviewdbf = false;
    QString m_pmainkey = QStringLiteral("ctmno");
    bool m_potom = false;
    std::array<QString, 10> m_pitemtable{QStringLiteral("opitem_v")};
    std::array<QString, 10> m_pgridname{QStringLiteral("form1.xbrowse1")};
};

} // namespace framework
