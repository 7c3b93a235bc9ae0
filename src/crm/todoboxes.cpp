/*
 * Builds the boxes into a caller's grid, binds them to fields of the form's row and then helps the
 * user fill them. The constructor creates the widgets and installs this object as event filter on
 * the date and time boxes, so a focus change reaches eventFilter before the box, while the
 * calendar buttons call pickDate. Both write to the row through the form rather than into the box.
 * Salesperson names are not bound: showName looks them up, from the box's value when a code is
 * left and from the row's value in showNames.
 */
#include "crm/todoboxes.h"

#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/masterform.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/lookups.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

// The date and time arrays are walked with one index, so entry 2 pairs okdate with oktime. The
// same index picks m_dates and m_times, and reordering one array alone would pair a date with
// another step's time.
const QString kDateFields[3] = {u"pshipdate"_s, u"rcdate"_s, u"okdate"_s};
const QString kTimeFields[3] = {u"pshiptime"_s, u"rctime"_s, u"oktime"_s};
const QString kSalesFields[3] = {u"tsalesno"_s, u"salesno"_s, u"chsalesno"_s};

} // namespace

// The control source joins alias and field, so alias wkmsg and field salesno give wkmsg.salesno,
// while the object name is the field alone. The box belongs to the given parent.
framework::fgetkey *salesCodeBox(QWidget *parent, const QString &alias, const QString &field, const QString &caption)
{
    auto *box = new framework::fgetkey(parent);
    box->setObjectName(field);
    box->setCaption(caption);
    box->setPshowform(u"seeksales"_s);
    box->setPshowselect(u"SALES"_s);
    box->setPshoworder(u"salesn"_s);
    box->setPshowkey(u"salesno"_s);
    box->setControlSource(alias + u"."_s + field);
    return box;
}

ToDoBoxes::ToDoBoxes(masters::MasterForm *form, const QString &alias, QGridLayout *grid, int &r, bool entryCalendar)
    : QObject(form), m_form(form), m_alias(alias)
{
    // Leaves r alone so that several boxes can share a row; the code below moves r on when a row
    // is full. The captures are references to the constructor's arguments, so these helpers must
    // not outlive it.
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        auto *box = new framework::getkey(caption, form);
        box->setObjectName(u"get"_s + field);
        form->bindLine(box->text1(), field);
        grid->addWidget(box, r, col, 1, span);
        return box;
    };
    // The click handler copies the field name because it runs long after the constructor has
    // returned. Without a focus policy, a click on the button leaves the focus in the box being
    // edited.
    auto calendar = [&](const QString &field, int col) {
        auto *b = new framework::scmdbtn(u"..."_s, form);
        b->setObjectName(u"cal"_s + field);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, field] { pickDate(field); });
        grid->addWidget(b, r, col, Qt::AlignLeft);
    };
    auto dateBox = [&](const QString &caption, const QString &field, int col) {
        framework::getkey *box = line(caption, field, col);
        framework::setDateMask(box->text1());
        box->text1()->installEventFilter(this);
        return box;
    };
    auto timeBox = [&](const QString &caption, const QString &field, int col) {
        framework::getkey *box = line(caption, field, col);
        box->text1()->installEventFilter(this);
        return box;
    };

    m_date = dateBox(u"建檔日期"_s, u"tradedate"_s, 1);
    if (entryCalendar)
        calendar(u"tradedate"_s, 2);
    m_time = timeBox(u"建檔時間"_s, u"tradetime"_s, 3);
    ++r;
    line(u"待辦主旨"_s, u"wksub"_s, 0, 4);
    ++r;
    line(u"待辦類別"_s, u"kindno"_s, 0);
    line(u"處理狀況"_s, u"msgtype"_s, 1);
    auto *urgency = new QWidget(form);
    auto *urgencyRow = new QHBoxLayout(urgency);
    urgencyRow->setContentsMargins(0, 0, 0, 0);
    urgencyRow->addWidget(new QLabel(u"急迫度"_s, urgency));
    m_urgency = new QSpinBox(urgency);
    m_urgency->setObjectName(u"impmark"_s);
    m_urgency->setRange(0, 9);
    form->bindSpin(m_urgency, u"impmark"_s);
    urgencyRow->addWidget(m_urgency);
    urgencyRow->addWidget(new QLabel(u"(0~9)"_s, urgency));
    grid->addWidget(urgency, r, 3);
    ++r;
    const QString salesCaptions[3] = {u"建檔人員"_s, u"處理人員"_s, u"轉交人員"_s};
    for (int i = 0; i < 3; ++i) {
        m_sales[i] = salesCodeBox(form, alias, kSalesFields[i], salesCaptions[i]);
        // The code just left: the box's own value (the row takes it after this check).
        m_sales[i]->core()->afterValid = [this, i] {
            showName(i, m_sales[i]->value());
            return true;
        };
        grid->addWidget(m_sales[i], r, 0);
        // A display box only: it is read-only, is skipped by Tab and has no binding, so its text
        // changes only through showName.
        m_names[i] = new QLineEdit(form);
        m_names[i]->setObjectName(kSalesFields[i] + u"name"_s);
        m_names[i]->setReadOnly(true);
        m_names[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(m_names[i], r, 1);
        ++r;
    }
    const QString dateCaptions[3] = {u"預計完成"_s, u"接單日期"_s, u"結案日期"_s};
    const QString timeCaptions[3] = {u"預計時間"_s, u"接單時間"_s, u"結案時間"_s};
    for (int i = 0; i < 3; ++i) {
        // The check box takes a row of its own ahead of the closing date, so r advances twice in
        // this pass.
        if (i == 2) {
            m_closed = new framework::chkbox(u"已結案"_s, form);
            m_closed->setObjectName(u"okmark"_s);
            form->bindCheck(m_closed, u"okmark"_s);
            grid->addWidget(m_closed, r, 0);
            ++r;
        }
        m_dates[i] = dateBox(dateCaptions[i], kDateFields[i], 0);
        calendar(kDateFields[i], 2);
        m_times[i] = timeBox(timeCaptions[i], kTimeFields[i], 1);
        ++r;
    }
    framework::getkey *hours = line(u"處理時數"_s, u"wkhour"_s, 0);
    m_hours = hours->text1();
    grid->addWidget(new QLabel(u"(分)"_s, form), r, 1, Qt::AlignLeft);
    form->setShownDecimals(u"wkhour"_s, 0);
    ++r;
    const std::pair<QString, QString> memos[] = {{u"待辦內容"_s, u"wkmemo"_s},
                                                 {u"通知人員"_s, u"ntflister"_s},
                                                 {u"處理說明"_s, u"keepmemo"_s},
                                                 {u"結案說明"_s, u"okmemo"_s}};
    for (const auto &[caption, field] : memos) {
        grid->addWidget(new QLabel(caption, form), r, 0, Qt::AlignLeft | Qt::AlignTop);
        auto *memo = new framework::textget(form);
        memo->setObjectName(field);
        memo->penablephrase = true;
        form->bindText(memo, field);
        grid->addWidget(memo, r, 1, 1, 3);
        ++r;
    }
}

// Needs the form's own field fitting done first; wkmsg::load calls it after MasterForm::load for
// that reason.
void ToDoBoxes::fitted()
{
    // A whole number of at most six digits.
    framework::setNumericMask(m_hours, u"999999"_s);
}

void ToDoBoxes::showNames()
{
    for (int i = 0; i < 3; ++i)
        showName(i, m_form->text(kSalesFields[i]));
}

// A missing session or a blank code clears the name, so the previous person's name does not stay
// beside an emptied code.
void ToDoBoxes::showName(int n, const QString &code)
{
    engine::DataSession *s = m_form->session();
    const QString key = code.trimmed();
    m_names[n]->setText(
        !s || key.isEmpty()
            ? QString()
            : engine::big5::rtrim(runtime::getfldname(*s, key, u"sales"_s, u"salesno"_s, u"salesname"_s).toString()));
}

// Handles only focus arriving while the form takes input, so moving through the boxes of a
// displayed item does not change its row. The event always goes on to the base filter, and the box
// still gets its focus.
bool ToDoBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || !framework::acceptsInput(m_form->pcondflag()))
        return QObject::eventFilter(watched, event);
    // Each box must stand at the same index as its field name in the array that follows.
    framework::getkey *const dates[] = {m_date, m_dates[0], m_dates[1], m_dates[2]};
    const QString dateFields[] = {u"tradedate"_s, kDateFields[0], kDateFields[1], kDateFields[2]};
    for (int i = 0; i < 4; ++i)
        if (documents::takeTodayOnEntry(*m_form, dates[i], watched, event))
            m_form->setField(dateFields[i], runtime::env()._xtoday);
    framework::getkey *const times[] = {m_time, m_times[0], m_times[1], m_times[2]};
    const QString timeFields[] = {u"tradetime"_s, kTimeFields[0], kTimeFields[1], kTimeFields[2]};
    // The test reads the row's field, so a stored time is kept. A blank one takes the clock with
    // leading zeros, for example 09:05:07.
    for (int i = 0; i < 4; ++i)
        if (watched == times[i]->text1() && m_form->text(timeFields[i]).trimmed().isEmpty())
            m_form->setField(timeFields[i], runtime::env().now().time().toString(u"HH:mm:ss"_s));
    return QObject::eventFilter(watched, event);
}

void ToDoBoxes::pickDate(const QString &field)
{
    if (!framework::acceptsInput(m_form->pcondflag()))
        return;
    if (!m_form->field(field).toDate().isValid())
        m_form->setField(field, runtime::env()._xtoday);
    const bool picked = documents::pickDocumentDate(*m_form, m_alias, field);
    // The callback is optional, hence the test before the call. The refresh comes after it, so
    // anything it sets in the row, such as a previewed number, is shown as well.
    if (picked && field == u"tradedate"_s && entryDatePicked)
        entryDatePicked();
    framework::refreshForm(m_form);
}

} // namespace crm
