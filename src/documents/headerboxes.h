#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QLineEdit;
class QObject;
class QWidget;

namespace engine {
class Cursor;
class Database;
class ViewCursor;
} // namespace engine
namespace framework {
class combo;
class CursorModel;
class fgetkey;
class getkey;
class stdforms;
} // namespace framework

// What the header boxes of every document window share: writing a box's text into its field, the code lists
// of the drop-down boxes, and the customer's three delivery addresses ("#1", "#2", "#3").
namespace documents {

// A display box of the header (a name looked up from a code): read-only, never in the focus chain.
QLineEdit *readOnlyBox(QWidget *parent, const QString &name);
// The number box "fgetkey1" of a document window: the main key `keyField`, ten characters, picked by `seekWindow`
// over `select` (F2, double-click); the number accepted goes to `written` (the window writes it into its header).
framework::fgetkey *documentNumberBox(QWidget *parent, const QString &caption, const QString &seekWindow,
                                      const QString &select, const QString &keyField,
                                      std::function<void(const QString &)> written);
// The date box of a document window, named after its field: the calendar on, the date mask, `valid` run when it is
// left (after the mask's own check of an impossible date), `filter` watching it.
framework::getkey *documentDateBox(QWidget *parent, const QString &caption, const QString &field,
                                   std::function<bool()> valid, QObject *filter);
// A caption beside a control, as one row of the header grid.
QWidget *labelled(QWidget *parent, const QString &caption, QWidget *control);
// The hint "F5", "F6" … beside the control its function key moves to: hidden when position 116 of the first
// settings string is "1", drawn in the point size of positions 117–118 (6 when that reads 0).
QWidget *hotKeyHint(QWidget *parent, const QString &key);

// Each box takes what its field of the header view holds: text up to the field's width, numbers in its mask.
// A field the view does not have leaves its box as it is.
void fitBoxesToFields(const engine::ViewCursor &header, const QList<QPair<QLineEdit *, QString>> &boxes);

// `field` of the GOODS row of line `row`'s goods code (a grid's display column: name, unit), trimmed; empty for a
// blank code or one not on file.
QString lineGoodsText(const framework::CursorModel &lines, int row, const QString &field);

// Every line numbered 0 takes its position (1, 2, 3 …) as its number, as entering its number cell would; the
// line view's current row is kept.
void numberUnnumberedLines(engine::ViewCursor &lines);

// The goods search of a line cell (`seekgood` from `current`): the code chosen, empty when the user quit.
QString chooseGoods(const QString &current, framework::stdforms *opener);

// The text of a box written into `field` of the header's current row by the field's type: text as typed,
// integers and numbers parsed (thousands separators ignored; an unreadable number is 0), dates in the
// window's date format. Nothing for a field the view does not have.
void writeFieldText(engine::ViewCursor &header, const QString &field, const QString &text);

// A currency chosen in the header: its code written, and its table rate while the header's rate is 0; false for
// a code not in CURRENCY (only the code written).
bool takeCurrency(engine::Database &db, engine::Cursor &header, const QString &code);
// Fills a drop-down box with "code name" of every row of `table` in code order (code alone when `name` is
// empty); nothing chosen.
void fillCodeList(framework::combo *box, engine::Database &db, const QString &table, const QString &code,
                  const QString &name);

// The name of a code in a master table (`field` of the first row whose `key` is the code), trimmed; empty when
// the code is blank or not on file.
QString masterText(engine::Database &db, const QString &table, const QString &key, int keyWidth, const QString &code,
                   const QString &field);

// Whether a code stands in a master table (a row whose `key` is the code); a code wider than `keyWidth` does not,
// never as the code its first bytes name.
bool onFile(engine::Database &db, const QString &table, const QString &key, int keyWidth, const QString &code);

// A customer's delivery addresses CTM.addresss, addresss2, addresss3 (trimmed); all empty for a code not on
// file.
struct CustomerAddresses
{
    QString address[3];
    // The address box's tip: "#1" + the first 15 characters of each, "#2", "#3".
    QString tip() const;
};
CustomerAddresses customerAddresses(engine::Database &db, const QString &ctmno);

// The address shortcut: a text beginning with "#1", "#2" or "#3" becomes that address of the customer (empty
// when the customer is not on file), cut to `width`; any other text is returned unchanged.
QString addressShortcut(engine::Database &db, const QString &ctmno, const QString &typed, int width);

} // namespace documents
