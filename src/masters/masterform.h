#pragma once

// The base of every master window (MasterForm) and the master table it edits (MasterTable); the customer and
// supplier windows build on it in partner.h.

#include "framework/stdforms.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

namespace framework {
class chkbox;
class cmdmenu;
class combo;
class fgetkey;
class fpointer;
class getkey;
class opkey;
} // namespace framework

namespace masters {

// The master table a master window edits one row at a time: opened through a row buffer in the order of
// the code's tag (not unique: the window keeps codes unique itself).
struct MasterTable
{
    QString table;    // "CTM"
    QString alias;    // "ctm"
    QString tag;      // "ctmn"
    QString keyField; // "ctmno"
    int keyWidth = 10;
};

// The base of the customer, supplier and goods windows: the row buffer, the code box with its own
// leaving check, the toolbar and navigation bar, and boxes bound to fields of the current row (shown on
// every refresh, written into the buffer as the user types, so that every button sees typed changes).
class MasterForm : public framework::stdforms
{
    Q_OBJECT
public:
    MasterForm(const QString &formSetName, MasterTable table, QWidget *parent = nullptr);

    engine::ViewCursor *row() const;
    const MasterTable &masterTable() const { return m_table; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    framework::fpointer *pointer() const { return m_pointer; }
    framework::fgetkey *codeBox() const { return m_code; }
    // The code in the code box, trimmed.
    QString typedCode() const;

    // Moves to the row whose code equals `code` (padded to the key's width), or to the first row when there
    // is none; refreshes the window. True when the code was found.
    bool moveToCode(const QString &code);
    // Whether a row other than the current one holds this code, as stored now (every workstation's rows).
    bool codeOnFile(const QString &code, bool exceptCurrent) const;
    // Copies these fields of the stored row with `code` into the current row; false when no row has it.
    bool copyFrom(const QString &code, const QStringList &fields);

    // A field of the current row (the buffer).
    QVariant field(const QString &name) const;
    QString text(const QString &name) const;
    // Writes a field of the current row and shows it again in its box.
    bool setField(const QString &name, const QVariant &value);

    // Boxes bound to fields: shown on refresh, written on the user's change.
    void bindLine(QLineEdit *box, const QString &field);
    void bindText(QPlainTextEdit *box, const QString &field);
    void bindSpin(QSpinBox *box, const QString &field);
    void bindOption(framework::opkey *box, const QString &field);
    void bindCheck(framework::chkbox *box, const QString &field);
    void bindCombo(framework::combo *box, const QString &field);
    QWidget *boxOf(const QString &field) const;
    // Shows a numeric field with this many decimals (the settings' decimals of quantities or prices)
    // instead of the field's own.
    void setShownDecimals(const QString &field, int decimals) { m_decimals[field.toLower()] = decimals; }
    // Reads every bound field of the current row into its box.
    void showRow();

    // Moves the window to the code that a search or browse window left in `variable` (the first row when
    // none matches), keeping the state.
    void showSearchResult(const QString &variable);

protected:
    void load() override;
    bool event(QEvent *e) override;

    // A labelled box bound to `field`, placed in `grid` at (row, col) over `span` columns.
    framework::getkey *addLine(QGridLayout *grid, int row, const QString &caption, const QString &field, int col,
                               int span = 1);
    // An editable drop-down list bound to `field` (named after it), for codes picked from a list or typed.
    framework::combo *addCombo(const QString &field);
    // Builds the code box, the navigation bar and the toolbar into `grid` rows chosen by the window.
    framework::fgetkey *makeCodeBox(const QString &caption, const QString &searchWindow);
    // The navigation bar and the toolbar on row `row` of `grid` across all its columns, and the help panel of
    // `helpTopic` under them (none for an empty topic: the window places its own).
    void makeBars(QGridLayout *grid, int row, const QString &helpTopic = {});

    // Save: the blank-code message (none: a blank code is a code, kept unique as any other), then `beforeSave`, then
    // the buffered row in one transaction in which the code is checked again against every workstation's rows.
    void save(const QString &blankMessage, const std::function<void()> &beforeSave);
    // Fits every bound box and the code box to its field (lengths, number and date masks); load() does it once
    // the table is open, a window with a load of its own calls it when its views are open.
    void fitBoxesToFields();
    // Extra tables of the window's session (opened after the master table).
    virtual void openTables() {}
    // After each refresh (names of related rows).
    virtual void afterShow() {}
    // The state changed (buttons that work only while adding or editing).
    virtual void stateChanged(int) {}

private:
    struct Binding
    {
        QPointer<QWidget> box;
        QString field;
    };
    void writeBox(const Binding &b);
    void readBox(const Binding &b);
    bool leaveCode();

    MasterTable m_table;
    framework::fgetkey *m_code = nullptr;
    framework::fpointer *m_pointer = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    QList<Binding> m_bindings;
    QHash<QString, int> m_decimals;
    bool m_showing = false;
};

} // namespace masters
