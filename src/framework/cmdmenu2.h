#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QPushButton;

namespace engine {
class Cursor;
class ViewCursor;
} // namespace engine

namespace framework {

class stdforms;

// The master-data toolbar `cmdmenu2` of the windows that edit one table as a list in a grid (warehouses,
// currencies, goods kinds, units, phrases …): Save, Undo, Print, Close, Edit, Search and Adjust over the one
// buffered view `ptablename` of the form set's session. There is no New and no Delete: rows are added in the
// grid, removed with the grid's delete-row button, or dropped at save because their key was left blank
// (`pdelkey`). Edit opens the whole list (state 3); Save writes every buffered change in one transaction,
// overwriting what another workstation stored in those rows meanwhile; Undo throws every change away. Before a
// save removes rows whose stored key the user emptied, it asks once, naming how many; No removes nothing and
// leaves the list in editing. A save that fails rolls back and keeps every entry in the list, still in editing,
// so the user can save again or undo. Windows place it as `cmdmenu1`.
class cmdmenu2 : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString ptablename READ ptablename WRITE setPtablename)
    Q_PROPERTY(bool pviewdbf MEMBER pviewdbf)
public:
    // In the order of the bar.
    enum Button { Save, Undo, Print, Close, Edit, Search, Adjust };
    static constexpr int kButtons = 7;

    explicit cmdmenu2(QWidget *parent = nullptr);

    // savebtn, abortbtn, prnbtn, closebtn, editbtn, seabtn, showbtn.
    QPushButton *button(Button b) const { return m_buttons[size_t(b)]; }

    QString ptablename() const { return m_ptablename; }
    void setPtablename(const QString &alias) { m_ptablename = alias; }
    // The rows to drop before saving: those for which the condition holds. setPdelkey(fields): a row whose
    // value in any of the fields is empty ("stno=space(10)", "punit1=space(len(punit1)) or unit=…").
    using RowCondition = std::function<bool(const engine::Cursor &row)>;
    void setPdelkey(RowCondition condition) { m_pdelkey = std::move(condition); }
    void setPdelkey(const QStringList &fields);
    bool pviewdbf = true; // requery the view after a save or an undo
    // The code that must not repeat among the rows kept at save (empty: codes may repeat). A repeated code
    // refuses the save, naming it; nothing is dropped or written and the list stays in editing.
    void setPuniquekey(const QString &field) { m_puniquekey = field; }
    QString puniquekey() const { return m_puniquekey; }

    // Replaces a button's click (an empty handler puts the base back); click() runs it as the user does.
    void setClickHandler(Button b, std::function<void()> handler);
    void click(Button b);
    void run(Button b);

    void baseSave();
    void baseUndo();
    void basePrint();
    void baseClose();
    void baseEdit();
    void baseSearch();
    void baseAdjust();

    // The view the bar saves (null when ptablename names no open view of the session).
    engine::ViewCursor *view() const;
    stdforms *form() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The states of the buttons and the window after Edit (editing) or any other operation.
    void setMode(bool editing);
    void noteRecord();

    std::array<QPushButton *, kButtons> m_buttons{};
    std::array<std::function<void()>, kButtons> m_handlers;
    QString m_ptablename = QStringLiteral("sales_v");
    RowCondition m_pdelkey;
    QString m_puniquekey;
};

} // namespace framework
