/*
 * Shows month sheets and hands a picked date back to the caller. EraCalendar ties a year box and a
 * month box to a QCalendarWidget in both directions, with m_setting silencing the echo. The form
 * qvcalendar wraps that sheet, and its result travels as text: choose writes it with dtoc and
 * chooseDate reads it with ctod. registerCalendarWindow makes the form known under the name
 * chooseDate asks for. showPerpetualCalendar puts the same sheet in a plain dialog that returns
 * nothing.
 */
#include "framework/calendar.h"

#include "framework/basiccontrols.h"
#include "framework/desktop.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

// When set, it answers in place of the calendar window. The pointer is borrowed and not deleted
// here, so its owner must set it back to null before destroying the object.
CalendarChooser *g_chooser = nullptr;

// Dates are shown with the era year unless the date format names a Western form ("1" … "3").
bool datesInEra()
{
    const QString format = runtime::getmark(31, 1);
    return format != u"1"_s && format != u"2"_s && format != u"3"_s;
}

QDate workingDate()
{
    // The program's working date comes first; the system date stands in only when that one is
    // invalid.
    const QDate today = runtime::env()._xtoday;
    return today.isValid() ? today : QDate::currentDate();
}

// The calendar of the date boxes: a month sheet with OK and quit.
class qvcalendar : public stdforms
{
public:
    qvcalendar() : stdforms(u"qvcalendar"_s)
    {
        setCaption(runtime::englishCaptions() ? u"Calendar"_s : u"日曆"_s);
        setPsetbackcolor(0);
        setPxytype(5);
        setPcondflag(CondEditing);
        auto *layout = new QVBoxLayout(this);
        m_sheet = new EraCalendar(this);
        layout->addWidget(m_sheet);
        auto *buttons = new QHBoxLayout;
        auto *ok = new scmdbtn(runtime::englishCaptions() ? u"OK"_s : u"確定"_s, this);
        ok->setObjectName(u"okbtn"_s);
        auto *quit = new scmdbtn(runtime::englishCaptions() ? u"Quit"_s : u"放棄"_s, this);
        quit->setObjectName(u"quitbtn"_s);
        buttons->addWidget(ok);
        buttons->addWidget(quit);
        layout->addLayout(buttons);
        connect(ok, &QPushButton::clicked, this, &qvcalendar::choose);
        // A double click or Enter on a day does the same as the OK button.
        connect(m_sheet, &EraCalendar::activated, this, &qvcalendar::choose);
        connect(quit, &QPushButton::clicked, this, [this] {
            setPkeyvalue(QString());
            release();
        });
    }

protected:
    bool Init(const QVariantList &args) override
    {
        // The arguments are read by position: the start date, then an optional title. A missing or
        // invalid start opens the sheet on the working date.
        const QDate start = args.isEmpty() ? QDate() : args.at(0).toDate();
        m_sheet->setSelectedDate(start.isValid() ? start : workingDate());
        // A document's date button opens the perpetual calendar's fixed sheet under its own title.
        const QString title = args.size() > 1 ? args.at(1).toString() : QString();
        if (!title.isEmpty()) {
            setCaption(title);
            setFixedSize(300, 192);
        }
        return true;
    }

private:
    void choose()
    {
        // chooseDate turns this text back into a date, so dtoc and ctod have to agree on the
        // format.
        setPkeyvalue(runtime::dtoc(m_sheet->selectedDate()));
        release();
    }
    EraCalendar *m_sheet;
};

} // namespace

// --- EraCalendar ---------------------------------------------------------------------------------------------

EraCalendar::EraCalendar(QWidget *parent) : QWidget(parent), m_era(datesInEra())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *nav = new QHBoxLayout;
    m_prev = new QToolButton(this);
    m_prev->setObjectName(u"prevmonth"_s);
    m_prev->setArrowType(Qt::LeftArrow);
    m_next = new QToolButton(this);
    m_next->setObjectName(u"nextmonth"_s);
    m_next->setArrowType(Qt::RightArrow);
    m_year = new QSpinBox(this);
    m_year->setObjectName(u"yearbox"_s);
    // The era year is the Western year less 1911, so 1 to 8088 and 1912 to 9999 span the same
    // years. The choice of era is made once, at construction; a sheet already built does not
    // follow a later change of the date format.
    m_year->setRange(m_era ? 1 : 1912, m_era ? 8088 : 9999);
    if (m_era)
        m_year->setPrefix(runtime::englishCaptions() ? u"ROC "_s : u"民國"_s);
    m_year->setSuffix(runtime::englishCaptions() ? QString() : u"年"_s);
    m_month = new QComboBox(this);
    m_month->setObjectName(u"monthbox"_s);
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(runtime::englishCaptions() ? QString::number(m) : u"%1月"_s.arg(m));
    nav->addWidget(m_prev);
    nav->addWidget(m_year, 1);
    nav->addWidget(m_month, 1);
    nav->addWidget(m_next);
    layout->addLayout(nav);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(u"calendar1"_s);
    m_calendar->setNavigationBarVisible(false);
    // The first day of era year 1, so the year box has no need of a zero or negative year.
    m_calendar->setMinimumDate(QDate(1912, 1, 1));
    m_calendar->setGridVisible(true);
    // Weekday headers as a Taiwanese calendar prints them (日 一 二 …), without week numbers.
    if (!runtime::englishCaptions())
        m_calendar->setLocale(desktopLocale());
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(m_calendar, 1);

    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        // The two boxes change one after the other. Going from December 2024 to January 2025, the
        // year box reaches 2025 while the month box still says 12; without the flag its handler
        // would turn the sheet to December 2025.
        m_setting = true;
        m_year->setValue(m_era ? year - runtime::EraYearOffset : year);
        m_month->setCurrentIndex(month - 1);
        m_setting = false;
    });
    connect(m_calendar, &QCalendarWidget::activated, this, &EraCalendar::activated);
    connect(m_year, &QSpinBox::valueChanged, this, [this](int shown) {
        if (!m_setting)
            showPage(m_era ? shown + runtime::EraYearOffset : shown, m_month->currentIndex() + 1);
    });
    // Takes the year from the sheet and not from the year box, so no era conversion is needed
    // here.
    connect(m_month, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_setting)
            showPage(m_calendar->yearShown(), index + 1);
    });
    // The arrows turn only the sheet; the boxes follow through currentPageChanged.
    connect(m_prev, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_next, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    setSelectedDate(workingDate());
}

QDate EraCalendar::selectedDate() const
{
    return m_calendar->selectedDate();
}

void EraCalendar::setSelectedDate(const QDate &date)
{
    m_calendar->setSelectedDate(date);
    m_calendar->setCurrentPage(date.year(), date.month());
    // The sheet sends no page change when it already shows this month, so the boxes are also set
    // directly. Otherwise a new sheet opened on the current month would keep their initial values.
    m_setting = true;
    m_year->setValue(m_era ? date.year() - runtime::EraYearOffset : date.year());
    m_month->setCurrentIndex(date.month() - 1);
    m_setting = false;
}

// In the era form this is the era year, 114 for 2025, and must be converted before it goes into a
// QDate.
int EraCalendar::shownYear() const
{
    return m_year->value();
}

// Names the month on show, not the selected day. May 2025 gives "民國114年5月" in the era form,
// "2025年5月" in the Western one, and "5/ROC 114" or "5/2025" in English.
QString EraCalendar::heading() const
{
    const int month = m_calendar->monthShown();
    if (runtime::englishCaptions())
        return u"%1/%2"_s.arg(month).arg(m_era ? u"ROC "_s + QString::number(shownYear())
                                               : QString::number(shownYear()));
    return (m_era ? u"民國"_s : QString()) + u"%1年%2月"_s.arg(shownYear()).arg(month);
}

// Expects a Western year and a month from 1 to 12; the year box's handler converts before calling.
void EraCalendar::showPage(int year, int month)
{
    m_calendar->setCurrentPage(year, month);
}

// --- the date of a box and the modal calendar ------------------------------------------------------------------

void setCalendarChooser(CalendarChooser *chooser)
{
    g_chooser = chooser;
}

std::optional<QDate> chooseDate(QWidget *parent, const QDate &start, const QString &title)
{
    // A chooser gets the parent and the start date but not the title.
    if (g_chooser)
        return g_chooser->chooseDate(parent, start);
    // The start date is passed even when invalid, because Init finds the title by its position
    // after it.
    QVariantList args{start};
    if (!title.isEmpty())
        args.append(title);
    const std::optional<QString> shown = callWindow(u"qvcalendar"_s, args, formSetOf(parent));
    if (!shown)
        return std::nullopt;
    // A window that gives nothing back and a text that is no date both end as nullopt, so an
    // invalid date does not reach the caller by this way.
    const QDate date = runtime::ctod(*shown);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void registerCalendarWindow()
{
    registerWindow(u"qvcalendar"_s, [] { return new qvcalendar; });
}

void showPerpetualCalendar(QWidget *parent)
{
    // The dialog lives on the stack: exec returns only after it is closed, and the sheet is
    // destroyed with it. CustomizeWindowHint drops the default title bar buttons, leaving those
    // listed.
    QDialog dialog(parent ? parent->window() : nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                                                            Qt::MSWindowsFixedSizeDialogHint);
    dialog.setObjectName(u"perpetualcalendar"_s);
    dialog.setWindowTitle(runtime::libraryText(u"萬年曆"_s, u"Calendar"_s));
    dialog.setWindowIcon(QApplication::windowIcon());
    if (parent) {
        // On the calling form's background.
        QPalette pal = dialog.palette();
        pal.setColor(QPalette::Window, parent->window()->palette().color(QPalette::Window));
        dialog.setPalette(pal);
        dialog.setAutoFillBackground(true);
    }
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *sheet = new EraCalendar(&dialog);
    sheet->setMinimumSize(300, 192);
    layout->addWidget(sheet);
    dialog.setModal(true);
    dialog.adjustSize();
    dialog.setFixedSize(dialog.sizeHint().expandedTo(QSize(300, 192)));
    // Comes after the size is fixed, because the dialog's own centre is subtracted. An 800 by 600
    // window at (100, 100) has its centre at (499, 399), so a 300 by 192 dialog goes to (350,
    // 304).
    if (QWidget *w = dialog.parentWidget())
        dialog.move(w->geometry().center() - dialog.rect().center());
    dialog.exec();
}

} // namespace framework
