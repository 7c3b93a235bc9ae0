#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QComboBox;
class QSpinBox;
class QToolButton;

namespace framework {

// The month sheet of the system: the platform's calendar control under a navigation row of its own, so the year
// is shown and typed in the era of the date format (getmark(31,1) other than "1"-"3": the era year, Western year
// less 1911), as users read dates everywhere else.
class EraCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit EraCalendar(QWidget *parent = nullptr);
    QCalendarWidget *calendar() const { return m_calendar; }
    QDate selectedDate() const;
    void setSelectedDate(const QDate &date);
    // Whether the year box counts in the era.
    bool eraYears() const { return m_era; }
    // The year as the navigation row shows it (the era year when eraYears()).
    int shownYear() const;
    // The month heading: "民國115年12月" in the era, "2026年12月" otherwise ("12/2026" in English mode).
    QString heading() const;

Q_SIGNALS:
    void activated(const QDate &date);

private:
    void showPage(int year, int month);

    QCalendarWidget *m_calendar;
    QToolButton *m_prev;
    QToolButton *m_next;
    QSpinBox *m_year;
    QComboBox *m_month;
    bool m_era;
    bool m_setting = false;
};

// Picking a date in a modal calendar. The date buttons and date boxes of the windows ask through here; tests
// install a fake that answers without a window.
class CalendarChooser
{
public:
    virtual ~CalendarChooser() = default;
    // The chosen date, or nullopt when the user quit.
    virtual std::optional<QDate> chooseDate(QWidget *parent, const QDate &start) = 0;
};
void setCalendarChooser(CalendarChooser *chooser); // nullptr: the calendar window "qvcalendar"
// The date chosen in the modal calendar, starting at `start` (today's working date when empty); nullopt when
// quit. Without a fake this opens the window registered as "qvcalendar" in the session of parent's window; a
// `title` opens it as the perpetual calendar of a document's date: that title, 300 × 192, centred.
std::optional<QDate> chooseDate(QWidget *parent, const QDate &start, const QString &title = QString());

// The calendar window registered as "qvcalendar": (date[, title]) in, the chosen date as the date boxes show it
// out, empty when quit.
void registerCalendarWindow();

// The help panel's perpetual calendar "萬年曆" ("Calendar"): a modal window that only shows dates (nothing picked
// is handed back), 300 × 192, centred, fixed border, a maximise but no minimise button, the program's icon, on
// the calling form's background colour. Returns when it is closed.
void showPerpetualCalendar(QWidget *parent);

} // namespace framework
