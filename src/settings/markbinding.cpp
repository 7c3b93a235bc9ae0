/*
 * Carries values between fixed stretches of the settings strings and the controls of a settings
 * window. PageBuilder creates the controls of a row and registers them with the window's
 * MarkBinder, whose load() fills them from memory and whose collect() turns them back into a list
 * of writes for applyMarks(). The strings stay untouched until that last call, so a window can do
 * other work between the two. Counter boxes go another way: CounterField writes straight into a
 * database row when its box is left, independent of the window's save.
 */
#include "settings/markbinding.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace settings {

// --- stored forms ------------------------------------------------------------------------------------------

int optionFromMark(const QString &stored, int optionCount)
{
    const QString s = stored.left(1);
    // isDigit() also accepts digits of other scripts; the upper bound leaves just 0 to 9.
    if (s.isEmpty() || !s.at(0).isDigit() || s.at(0).unicode() > u'9')
        return 1;
    // With three options a stored "2" opens option 3, while "5" gives 6, which is past the end,
    // and falls back to option 1.
    const int number = s.at(0).digitValue() + 1;
    return number <= optionCount ? number : 1;
}

QString markFromOption(int number)
{
    // Option 3 becomes "2" and no choice (0) becomes "0"; the remainder keeps the result one digit
    // wide, so option 10 gives "9".
    return QString::number(number > 0 ? (number - 1) % 10 : 0);
}

int spinFromMark(const QString &stored)
{
    const QString s = stored.left(1);
    return !s.isEmpty() && s.at(0) >= u'0' && s.at(0) <= u'9' ? s.at(0).digitValue() : 0;
}

QString markFromSpin(int value, bool zeroAsOne)
{
    if (zeroAsOne && value == 0)
        value = 1;
    return QString::number(qBound(0, value, 9));
}

bool checkFromMark(const QString &stored)
{
    return stored.left(1) == u"1"_s;
}

QString markFromCheck(bool ticked)
{
    return ticked ? u"1"_s : u"0"_s;
}

QString markFromText(const QString &text, int width)
{
    // The width counts Big5 bytes, in which a Chinese character takes two, so ten bytes hold five
    // of them. Blanks at both ends go before the padding, so leading ones are not kept.
    return engine::big5::pad(text.trimmed(), width);
}

// Writes run in list order, so a later entry for the same position wins. The caller still has to
// write the settings file afterwards.
void applyMarks(const std::vector<MarkWrite> &writes)
{
    auto &strings = runtime::Settings::instance();
    for (const MarkWrite &w : writes)
        strings.setMark(w.key, w.pos, w.width, w.value);
}

QString markName(QChar key, int pos)
{
    return u"mark%1_%2"_s.arg(key).arg(pos);
}

// --- binder --------------------------------------------------------------------------------------------------

void MarkBinder::bind(QWidget *control, MarkKind kind, QChar key, int pos, int width)
{
    if (control->objectName().isEmpty())
        control->setObjectName(markName(key, pos));
    // Duplicates are not refused: with two controls on one position, control() finds the first,
    // while the later one's value wins on saving. Bind a position once per window.
    m_bindings.push_back({control, kind, key, pos, width});
}

void MarkBinder::load() const
{
    for (const Binding &b : m_bindings) {
        if (!b.control)
            continue;
        const QString stored = runtime::getNmark(b.key, b.pos, b.width);
        switch (b.kind) {
        case MarkKind::Option: {
            auto *group = static_cast<framework::opkey *>(b.control.data());
            // The button count limits the digit, so the options must be set before loading.
            group->setValue(optionFromMark(stored, group->buttonCount()));
            break;
        }
        case MarkKind::Check:
            static_cast<framework::chkbox *>(b.control.data())->setChecked(checkFromMark(stored));
            break;
        case MarkKind::Spin:
        // A stored "0" still shows as 0 here; only collect() turns it into "1".
        case MarkKind::SpinAtLeastOne:
            static_cast<framework::spin *>(b.control.data())->setValue(spinFromMark(stored));
            break;
        case MarkKind::Text:
            static_cast<framework::stextbox *>(b.control.data())->setText(engine::big5::pad(stored, b.width));
            break;
        }
    }
}

// Reads the controls without touching the strings. A destroyed control leaves a null QPointer and
// yields no entry, so its bytes stay as they were.
std::vector<MarkWrite> MarkBinder::collect() const
{
    std::vector<MarkWrite> out;
    out.reserve(m_bindings.size());
    for (const Binding &b : m_bindings) {
        if (!b.control)
            continue;
        QString value;
        switch (b.kind) {
        case MarkKind::Option:
            value = markFromOption(static_cast<framework::opkey *>(b.control.data())->value());
            break;
        case MarkKind::Check:
            value = markFromCheck(static_cast<framework::chkbox *>(b.control.data())->isChecked());
            break;
        case MarkKind::Spin:
        case MarkKind::SpinAtLeastOne:
            value = markFromSpin(static_cast<framework::spin *>(b.control.data())->value(),
                                 b.kind == MarkKind::SpinAtLeastOne);
            break;
        case MarkKind::Text:
            value = markFromText(static_cast<framework::stextbox *>(b.control.data())->text(), b.width);
            break;
        }
        out.push_back({b.key, b.pos, b.width, value});
    }
    return out;
}

QWidget *MarkBinder::control(QChar key, int pos) const
{
    for (const Binding &b : m_bindings)
        if (b.key == key && b.pos == pos)
            return b.control;
    return nullptr;
}

// --- counter boxes ---------------------------------------------------------------------------------------------

CounterField::CounterField(framework::stextbox *box, QString table, QString field, QString tag)
    : QObject(box), m_box(box), m_table(std::move(table)), m_field(std::move(field)), m_tag(std::move(tag))
{
    framework::limitWidth(box, 10);
    box->setObjectName(u"counter_"_s + m_field);
    // editingFinished comes with Enter or loss of focus. This object is a child of the box, so the
    // handler does not outlive it.
    connect(box, &QLineEdit::editingFinished, this, [this] { commit(); });
}

engine::DataSession *CounterField::session() const
{
    engine::Database *db = framework::currentDatabase();
    return db ? &db->defaultSession() : nullptr;
}

// Puts the cursor on the counter row, opening the table if the session does not have it open. It
// runs before each load and each write, since the cursor is shared and other code may have moved
// it or changed its order.
bool CounterField::position(QString *error)
{
    engine::DataSession *s = session();
    if (!s)
        return false;
    engine::TableCursor *cursor = s->tableCursor(m_table);
    if (!cursor)
        cursor = s->useTable(m_table, m_table, error);
    if (!cursor)
        return false;
    if (!m_tag.isEmpty() && cursor->order().compare(m_tag, Qt::CaseInsensitive) != 0)
        cursor->setOrder(m_tag); // an unknown tag leaves the file order
    cursor->first();
    return true;
}

void CounterField::load()
{
    engine::DataSession *s = session();
    // The table is looked up first, so a missing one disables the box without an attempt to open
    // it.
    m_available = s && s->database().table(m_table) != nullptr && position(nullptr);
    m_box->setEnabled(m_available);
    m_shown = m_available ? s->tableCursor(m_table)->text(m_field) : QString();
    m_box->setText(m_shown);
}

bool CounterField::commit()
{
    if (!m_available || !m_box)
        return true;
    const QString typed = engine::big5::rtrim(m_box->text());
    if (typed == m_shown)
        return true;
    QString error;
    bool ok = position(&error);
    engine::DataSession *s = session();
    engine::TableCursor *cursor = ok ? s->tableCursor(m_table) : nullptr;
    // The row is locked for the write only, as the numbering routines lock it while they take a number.
    if (ok)
        ok = cursor->eof() ? runtime::appenddb(*s, m_table) : runtime::lockrdb(*s, m_table);
    if (ok)
        ok = cursor->setValue(m_field, typed, &error);
    // Unlocks after a failed write too, so the row is not left held while the message below waits
    // for the user.
    if (cursor)
        runtime::unlockdb(*s, m_table);
    // m_shown stays unchanged on failure, so leaving the box again retries the same number.
    if (!ok) {
        runtime::msgbox(u"W目前編號無法寫入(%1.%2) %3"_s.arg(m_table, m_field, error));
        return false;
    }
    cursor->refresh();
    m_shown = cursor->text(m_field);
    return true;
}

void CounterField::close()
{
    if (engine::DataSession *s = session(); s && s->isUsed(m_table))
        s->close(m_table);
}

// --- page layout -----------------------------------------------------------------------------------------------

namespace {

// A spinner whose arrows step within the page's range while typing takes any one digit: the stored form has
// room for one digit, and the readers of these positions bound the value themselves.
class StepSpin : public framework::spin
{
public:
    StepSpin(int minimum, int maximum, QWidget *parent) : spin(parent), m_min(minimum), m_max(maximum)
    {
        // The full digit range lets a stored value outside the page's limits show unchanged: with
        // limits 0 to 4, a stored 7 opens as 7 and is saved as 7 if left alone.
        setRange(0, 9);
    }
    // With limits 0 to 4, one step down from 7 computes 6 and lands on 4.
    void stepBy(int steps) override { setValue(qBound(m_min, value() + steps, m_max)); }

protected:
    // The base class would go by 0 to 9; here, at 7 with a maximum of 4, only the down arrow
    // works.
    StepEnabled stepEnabled() const override
    {
        StepEnabled e = StepNone;
        if (value() > m_min)
            e |= StepDownEnabled;
        if (value() < m_max)
            e |= StepUpEnabled;
        return e;
    }

private:
    int m_min, m_max;
};

} // namespace

// --- rows of a page ---------------------------------------------------------------------------------------------

PageBuilder::PageBuilder(QWidget *container, MarkBinder &binder, std::vector<CounterField *> *counters)
    : m_container(container), m_grid(new QGridLayout(container)), m_binder(binder), m_counters(counters)
{
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

PageBuilder PageBuilder::group(const QString &title)
{
    auto *box = new QGroupBox(title, m_container);
    m_grid->addWidget(box, m_row++, 0, 1, 4);
    // The inner builder has its own grid and row count but shares the binder and counter list, so
    // its controls load and save with the page.
    return PageBuilder(box, m_binder, m_counters);
}

QLabel *PageBuilder::label(const QString &text, int column, int span)
{
    auto *l = new framework::slabel(text, m_container);
    m_grid->addWidget(l, m_row, column, 1, span);
    // A full-width label closes its row; a narrower one leaves the row open for further cells, and
    // the caller then uses nextRow().
    if (column == 0 && span >= 4)
        ++m_row;
    return l;
}

void PageBuilder::note(const QString &text)
{
    auto *l = new framework::slabel(text, m_container);
    // place() has already moved to the next row, so the last control sits at m_row - 1. Call this
    // straight after adding a control, before another row is started.
    m_grid->addWidget(l, m_row - 1, 2, 1, 2);
}

namespace {

// Short option groups read across, long ones down; a box is as wide as its stored width.
void shape(QWidget *control, int width = 0)
{
    if (auto *group = qobject_cast<framework::opkey *>(control)) {
        if (auto *box = qobject_cast<QBoxLayout *>(group->layout()); box && group->buttonCount() <= 5)
            box->setDirection(QBoxLayout::LeftToRight);
    } else if (auto *line = qobject_cast<QLineEdit *>(control); line && width > 0) {
        // Two characters to spare, at most 62 in all: width 10 gives 12 average characters plus 12
        // pixels, width 100 gives 62 plus 12.
        line->setMaximumWidth(line->fontMetrics().averageCharWidth() * qMin(width + 2, 62) + 12);
    }
}

} // namespace

void PageBuilder::place(const QString &caption, QWidget *control)
{
    if (!caption.isEmpty())
        m_grid->addWidget(new framework::slabel(caption, m_container), m_row, 0);
    m_grid->addWidget(control, m_row, 1);
    m_last = control;
    ++m_row;
}

framework::opkey *PageBuilder::option(const QString &caption, const QStringList &options, QChar key, int pos)
{
    auto *group = new framework::opkey(m_container);
    group->setButtons(options);
    m_binder.bind(group, MarkKind::Option, key, pos);
    shape(group);
    place(caption, group);
    return group;
}

framework::stextbox *PageBuilder::text(const QString &caption, QChar key, int pos, int width, int typed,
                                       const QString &allowed)
{
    auto *box = new framework::stextbox(m_container);
    framework::limitWidth(box, typed > 0 ? typed : width, allowed);
    shape(box, width);
    m_binder.bind(box, MarkKind::Text, key, pos, width);
    place(caption, box);
    return box;
}

framework::chkbox *PageBuilder::check(const QString &caption, QChar key, int pos)
{
    auto *box = new framework::chkbox(QString(), m_container);
    m_binder.bind(box, MarkKind::Check, key, pos);
    place(caption, box);
    return box;
}

framework::spin *PageBuilder::spinner(const QString &caption, QChar key, int pos, int minimum, int maximum,
                                      bool zeroAsOne)
{
    auto *box = new StepSpin(minimum, maximum, m_container);
    box->setMaximumWidth(box->fontMetrics().averageCharWidth() * 4 + 40);
    m_binder.bind(box, zeroAsOne ? MarkKind::SpinAtLeastOne : MarkKind::Spin, key, pos);
    place(caption, box);
    return box;
}

// The box is not bound, so load() and collect() pass it by; the caller keeps the returned pointer
// and moves the value itself.
framework::stextbox *PageBuilder::plainText(const QString &caption, int width, const QString &name)
{
    auto *box = new framework::stextbox(m_container);
    box->setObjectName(name);
    framework::limitWidth(box, width);
    shape(box, width);
    place(caption, box);
    return box;
}

void PageBuilder::numberingHeader()
{
    const QStringList heads{u"單號名稱"_s, u"功能選擇"_s, u"起始字元"_s, u"目前編號"_s};
    for (int c = 0; c < heads.size(); ++c)
        m_grid->addWidget(new framework::slabel(heads[c], m_container), m_row, c);
    ++m_row;
}

framework::opkey *PageBuilder::numberingRow(const QString &caption, const QStringList &options, QChar typeKey,
                                            int typePos, QChar headKey, int headPos, const QString &table,
                                            const QString &field, const QString &tag)
{
    m_grid->addWidget(new framework::slabel(caption, m_container), m_row, 0);
    auto *group = new framework::opkey(m_container);
    group->setButtons(options);
    shape(group);
    m_binder.bind(group, MarkKind::Option, typeKey, typePos);
    m_grid->addWidget(group, m_row, 1);
    auto *head = new framework::stextbox(m_container);
    framework::limitWidth(head, 1);
    shape(head, 1);
    m_binder.bind(head, MarkKind::Text, headKey, headPos, 1);
    m_grid->addWidget(head, m_row, 2);
    // Without a table the fourth column stays empty. The counter box is not given to the binder,
    // as its value lives in the database row.
    if (!table.isEmpty()) {
        auto *box = new framework::stextbox(m_container);
        shape(box, 10);
        auto *counter = new CounterField(box, table, field, tag);
        if (m_counters)
            m_counters->push_back(counter);
        m_grid->addWidget(box, m_row, 3);
    }
    m_last = group;
    ++m_row;
    return group;
}

} // namespace settings
