#pragma once

#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"

#include <QChar>
#include <QGridLayout>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

namespace engine {
class DataSession;
}

namespace settings {

// How the settings windows keep their controls in the settings strings. Every control owns one stretch of
// one string (key, 1-based Big5 byte position, width) and passes its value by the rule of its kind; the
// positions a window does not bind keep their bytes.
enum class MarkKind {
    Option,         // option group: one digit, the option's number − 1; a blank or non-digit opens option 1
    Check,          // check box: "1" ticked, "0" cleared
    Spin,           // spinner: its value as one digit; blank opens as 0
    SpinAtLeastOne, // spinner whose 0 is written as "1" (the advanced settings' line counts)
    Text,           // text box: opens with the stored bytes; saved trimmed and filled with blanks to its width
};

// --- the stored forms, one pair per kind -------------------------------------------------------------------
int optionFromMark(const QString &stored, int optionCount); // 1-based option number
QString markFromOption(int number);                         // "0" for option 1 (and for none)
int spinFromMark(const QString &stored);
QString markFromSpin(int value, bool zeroAsOne = false);
bool checkFromMark(const QString &stored);
QString markFromCheck(bool ticked);
QString markFromText(const QString &text, int width); // trimmed, cut and padded to `width` Big5 bytes

// A value a save writes into a settings string.
struct MarkWrite
{
    QChar key;
    int pos;
    int width;
    QString value;
};
// Writes the values into the settings strings in memory (the other bytes of each string stay).
void applyMarks(const std::vector<MarkWrite> &writes);

// The controls of a window bound to settings positions.
class MarkBinder
{
public:
    struct Binding
    {
        QPointer<QWidget> control;
        MarkKind kind;
        QChar key;
        int pos;
        int width;
    };

    void bind(QWidget *control, MarkKind kind, QChar key, int pos, int width = 1);
    // Every control shows the value its position holds in memory.
    void load() const;
    // The stored form of every control.
    std::vector<MarkWrite> collect() const;
    // The control bound at (key, pos); null when none.
    QWidget *control(QChar key, int pos) const;
    const std::vector<Binding> &bindings() const { return m_bindings; }

private:
    std::vector<Binding> m_bindings;
};

// A "目前編號" box: shows a counter field of a one-row counter table and writes a changed value into that row
// as soon as the box is left, whatever the window does afterwards. The table is opened in the shared default
// session under its own name; a table the data folder lacks leaves the box disabled.
class CounterField : public QObject
{
    Q_OBJECT
public:
    CounterField(framework::stextbox *box, QString table, QString field, QString tag = {});
    framework::stextbox *box() const { return m_box; }
    QString table() const { return m_table; }
    QString field() const { return m_field; }
    // Opens the table (when the data folder has it) and shows the field of its first row.
    void load();
    // Writes the box into the row when it differs from what the row held; false when it could not be written.
    bool commit();
    // Closes the table's cursor in the default session.
    void close();

private:
    engine::DataSession *session() const;
    bool position(QString *error);

    QPointer<framework::stextbox> m_box;
    QString m_table, m_field, m_tag;
    QString m_shown;
    bool m_available = false;
};

// Lays out the rows of a settings page (caption, control, note) and binds each control as it is made.
class PageBuilder
{
public:
    PageBuilder(QWidget *container, MarkBinder &binder, std::vector<CounterField *> *counters = nullptr);

    // A framed group spanning the row; its rows are laid out by the builder returned.
    PageBuilder group(const QString &title);
    QLabel *label(const QString &text, int column = 0, int span = 1);
    void note(const QString &text); // beside the last control
    void nextRow() { ++m_row; }
    int row() const { return m_row; }

    framework::opkey *option(const QString &caption, const QStringList &options, QChar key, int pos);
    // A text box of `width` stored bytes; `typed` limits the typing when it differs (an input mask), `allowed`
    // the characters.
    framework::stextbox *text(const QString &caption, QChar key, int pos, int width, int typed = -1,
                              const QString &allowed = {});
    framework::chkbox *check(const QString &caption, QChar key, int pos);
    framework::spin *spinner(const QString &caption, QChar key, int pos, int minimum, int maximum,
                             bool zeroAsOne = false);
    // A text box without a binding (public values), `width` bytes.
    framework::stextbox *plainText(const QString &caption, int width, const QString &name);

    // A numbering row: caption, numbering type, head letter (one character) and, when `table` is given, the
    // live counter box.
    void numberingHeader();
    framework::opkey *numberingRow(const QString &caption, const QStringList &options, QChar typeKey, int typePos,
                                   QChar headKey, int headPos, const QString &table = {}, const QString &field = {},
                                   const QString &tag = {});

    QGridLayout *grid() const { return m_grid; }
    QWidget *container() const { return m_container; }
    MarkBinder &binder() const { return m_binder; }
    QWidget *lastControl() const { return m_last; }

private:
    void place(const QString &caption, QWidget *control);

    QWidget *m_container;
    QGridLayout *m_grid;
    MarkBinder &m_binder;
    std::vector<CounterField *> *m_counters;
    QWidget *m_last = nullptr;
    int m_row = 0;
};

// The object name of the control bound at (key, pos): "mark<key>_<pos>" ("mark1_31", "mark5_53").
QString markName(QChar key, int pos);

} // namespace settings
