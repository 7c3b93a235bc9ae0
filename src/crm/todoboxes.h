#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QGridLayout;
class QLineEdit;
class QSpinBox;

namespace framework {
class chkbox;
class fgetkey;
class getkey;
} // namespace framework
namespace masters {
class MasterForm;
}

namespace crm {

// The boxes of a to-do item that the to-do window `wkmsg` and the board's dialog `newwkmsg` share, bound to the
// fields of the form's row: the entry date and time, subject, kind, status, urgency (0–9), the three
// salespersons with their names, the planned completion, the taking-on and the closing dates and times, the
// handling time ("999999", whole minutes) and the four memos with the phrase book. An empty date box takes the
// working date and a blank time box the time of day when it receives the focus (while the form takes input); a
// calendar button beside a date acts only then, setting an empty date to the working date first.
class ToDoBoxes : public QObject
{
    Q_OBJECT
public:
    // Built into `grid` from `row` on (advanced past them); `entryCalendar`: a calendar button beside the entry
    // date too (the to-do window's; the dialog has none there).
    ToDoBoxes(masters::MasterForm *form, const QString &alias, QGridLayout *grid, int &row, bool entryCalendar);

    framework::getkey *entryDate() const { return m_date; }
    framework::getkey *entryTime() const { return m_time; }
    QSpinBox *urgency() const { return m_urgency; }
    QLineEdit *hours() const { return m_hours; }
    framework::fgetkey *salesBox(int n) const { return m_sales[n]; } // 0 entered by, 1 handler, 2 passed on to
    QLineEdit *salesName(int n) const { return m_names[n]; }
    framework::chkbox *closed() const { return m_closed; }

    // The names beside the salesperson codes as the row holds them (after each refresh).
    void showNames();
    // The masks the fields' own fitting does not give (the handling time's six digits), after fitting.
    void fitted();
    // The calendar of the entry date: what the window does after a date was picked there (its number preview).
    std::function<void()> entryDatePicked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickDate(const QString &field);
    void showName(int n, const QString &code);

    masters::MasterForm *m_form;
    QString m_alias;
    framework::getkey *m_date = nullptr;
    framework::getkey *m_time = nullptr;
    framework::getkey *m_dates[3] = {};
    framework::getkey *m_times[3] = {};
    QSpinBox *m_urgency = nullptr;
    QLineEdit *m_hours = nullptr;
    framework::fgetkey *m_sales[3] = {};
    QLineEdit *m_names[3] = {};
    framework::chkbox *m_closed = nullptr;
};

// A salesperson code box bound to `alias.field`: blank or a code of SALES ("此資料不在檔內"), `seeksales` on F2.
framework::fgetkey *salesCodeBox(QWidget *parent, const QString &alias, const QString &field, const QString &caption);

} // namespace crm
