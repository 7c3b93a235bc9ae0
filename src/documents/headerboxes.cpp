/*
 * Gives document windows their common header controls and the lookups behind them. The builders
 * create a control under the given parent and return it for the window to place and connect;
 * entered text goes back to the header through writeFieldText. Lookups in master tables take the
 * first matching row by recno and give an empty text when there is none, so display columns need
 * no error path. Nothing is remembered in the file itself: each call works on the database, cursor
 * or widget passed in.
 */
#include "documents/headerboxes.h"

#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace documents {

void fitBoxesToFields(const engine::ViewCursor &header, const QList<QPair<QLineEdit *, QString>> &boxes)
{
    for (const auto &[box, field] : boxes)
        if (const engine::FieldDef *f = header.field(field))
            framework::fitToField(box, *f);
}

void numberUnnumberedLines(engine::ViewCursor &lines)
{
    // The walk moves the view's current row, so it is noted here and restored at the end; a
    // negative position means there is nothing to restore.
    const int keep = lines.position();
    // The lines' positions counted along the walk: asking the view for each would count the lines before it.
    bool more = lines.first();
    // Positions count from 0 and numbers from 1. Lines already numbered keep their number but
    // still count as a position: 0, 7, 0 becomes 1, 7, 3.
    for (int position = more ? lines.position() : -1; more; more = lines.next(), ++position)
        if (lines.number(u"line_no"_s).isZero())
            lines.setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(position + 1)));
    if (keep >= 0)
        lines.goPosition(keep);
}

// Nothing is cached: a call looks the code up anew through masterText, so a changed code shows its
// new text at the next call. A model without a session gives an empty text.
QString lineGoodsText(const framework::CursorModel &lines, int row, const QString &field)
{
    engine::DataSession *s = lines.session();
    return s ? masterText(s->database(), u"GOODS"_s, u"goodno"_s, 20, lines.value(row, u"goodno"_s).toString(), field)
             : QString();
}

// Two blanks separate name and remark. A line whose code is not on file shows the remark behind
// the two blanks alone.
QString lineGoodsNameAndRemark(const framework::CursorModel &lines, int row)
{
    const QString rem = lines.value(row, u"rem"_s).toString().trimmed();
    return lineGoodsText(lines, row, u"goodname"_s) + (rem.isEmpty() ? QString() : u"  "_s + rem);
}

framework::fgetkey *documentNumberBox(QWidget *parent, const QString &caption, const QString &seekWindow,
                                      const QString &select, const QString &keyField,
                                      std::function<void(const QString &)> written)
{
    auto *box = new framework::fgetkey(parent);
    box->setObjectName(u"fgetkey1"_s);
    box->setCaption(caption);
    box->setPshowform(seekWindow);
    box->setPshowselect(select);
    box->setPshoworder(QString());
    box->setPshowkey(keyField);
    box->setPshowrow(4);
    box->setPmainkey(true);
    box->text1()->setMaxLength(10);
    // The callback is kept in the box's hook, so what it captures must live as long as the box can
    // be validated. The hook answers true, so `written` cannot refuse a number.
    box->core()->afterValid = [box, written = std::move(written)] {
        if (written)
            written(box->value());
        return true;
    };
    return box;
}

framework::getkey *documentDateBox(QWidget *parent, const QString &caption, const QString &field,
                                   std::function<bool()> valid, QObject *filter)
{
    auto *box = new framework::getkey(caption, parent);
    box->setObjectName(field);
    box->penablecalendar = true;
    box->text1()->gate()->setValid(std::move(valid));
    framework::setDateMask(box->text1());
    box->text1()->installEventFilter(filter);
    return box;
}

QWidget *hotKeyHint(QWidget *parent, const QString &key)
{
    auto *hint = new framework::slabel(key, parent);
    hint->setObjectName(u"hint"_s + key.toLower());
    // A blank or unreadable setting converts to 0. The test below turns that and negative values
    // away, since QFont needs a point size above 0.
    const int size = runtime::getmark(117, 2).trimmed().toInt();
    QFont f = hint->font();
    f.setPointSize(size > 0 ? size : 6);
    hint->setFont(f);
    hint->setVisible(runtime::getmark(116, 1) != u"1"_s);
    return hint;
}

QLineEdit *readOnlyBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // A read-only line edit would still take the focus by Tab or click.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QWidget *labelled(QWidget *parent, const QString &caption, QWidget *control)
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new framework::slabel(caption, row));
    // The layout makes `row` the control's parent, so hiding or deleting `row` takes the control
    // along. The stretch of 1 gives the control the width the caption leaves.
    l->addWidget(control, 1);
    return row;
}

void gridRow(QGridLayout *grid, int row, int column, std::initializer_list<QWidget *> parts)
{
    // Created without a parent: addLayout hands it to the grid, which then owns it.
    auto *l = new QHBoxLayout;
    for (QWidget *part : parts)
        l->addWidget(part);
    grid->addLayout(l, row, column);
}

// Each call links one pair, so the pairs must run from first to last: three boxes take two calls,
// and a list of one or none does nothing.
void walkInOrder(const QList<QWidget *> &boxes)
{
    for (qsizetype i = 1; i < boxes.size(); ++i)
        QWidget::setTabOrder(boxes.at(i - 1), boxes.at(i));
}

QString chooseGoods(const QString &current, framework::stdforms *opener)
{
    const std::optional<QString> chosen = framework::callDialog(u"seekgood"_s, {current, 5, 5}, opener);
    // Three outcomes count as no choice and give the same empty answer: no result, a blank code,
    // and a text starting with NOSHOW.
    if (!chosen || chosen->trimmed().isEmpty() || chosen->startsWith(u"NOSHOW"_s))
        return QString();
    return *chosen;
}

bool chooseLineGoods(engine::ViewCursor &lines, int row, framework::stdforms *opener)
{
    const QString chosen = chooseGoods(lines.text(u"goodno"_s), opener);
    // The view is put on `row` only after the dialog has closed, so the code lands on that line
    // wherever the view stood meanwhile. If the move fails, nothing is written.
    if (chosen.isEmpty() || !lines.goPosition(row))
        return false;
    lines.setValue(u"goodno"_s, engine::big5::key(chosen, 20));
    return true;
}

void writeFieldText(engine::ViewCursor &h, const QString &field, const QString &text)
{
    const engine::FieldDef *f = h.field(field);
    if (!f)
        return;
    // Types not named in these branches are written as numbers by the last one: "1,234.50" loses
    // its comma and becomes 1234.50.
    if (f->type == engine::FieldType::Char || f->type == engine::FieldType::Memo)
        h.setValue(field, text);
    else if (f->type == engine::FieldType::Integer)
        h.setValue(field, text.trimmed().toInt());
    else if (f->type == engine::FieldType::Date)
        h.setValue(field, runtime::ctod(text));
    else
        h.setValue(field,
                   QVariant::fromValue(Decimal::parse(QString(text).remove(u',').trimmed()).value_or(Decimal())));
}

void fillCodeList(framework::combo *box, engine::Database &db, const QString &table, const QString &code,
                  const QString &name)
{
    const auto rows = detail::selectRows(db, table, name.isEmpty() ? QStringList{code} : QStringList{code, name},
                                         u"ORDER BY "_s + code, {}, nullptr);
    // Clearing and filling move the current index and would signal a change, which a window could
    // take for the user's choice. The reset to -1 stays inside the block because the first item
    // added becomes current by itself.
    box->blockSignals(true);
    box->clear();
    if (rows)
        for (const QVariantList &r : *rows)
            box->addItem(detail::trimmed(r.at(0)) + (r.size() > 1 ? u" "_s + detail::trimmed(r.at(1)) : QString()));
    box->setCurrentIndex(-1);
    box->blockSignals(false);
}

QString masterText(engine::Database &db, const QString &table, const QString &key, int keyWidth, const QString &code,
                   const QString &field)
{
    // A code too wide for the key gives no key and so an empty text, not the name of the code it
    // would be cut to. Table, key and field names become part of the SQL text, so they must come
    // from the program; only the code is bound.
    const std::optional<QString> k = engine::big5::fittedKey(code, keyWidth);
    if (!k || k->isEmpty())
        return QString();
    const auto rows =
        detail::selectRows(db, table, {field}, u"WHERE "_s + key + u" = ? ORDER BY recno LIMIT 1"_s, {*k}, nullptr);
    return rows && !rows->empty() ? detail::trimmed(rows->front().at(0)) : QString();
}

// A failed read counts as not on file. Unlike masterText, a blank code is not turned away here but
// looked up like another.
bool onFile(engine::Database &db, const QString &table, const QString &key, int keyWidth, const QString &code)
{
    const std::optional<QString> k = engine::big5::fittedKey(code, keyWidth);
    return k && detail::firstRecno(db, table, key + u" = ?"_s, {*k}, nullptr).value_or(0) != 0;
}

QString CustomerAddresses::tip() const
{
    return u"#1"_s + address[0].left(15) + u"#2"_s + address[1].left(15) + u"#3"_s + address[2].left(15);
}

CustomerAddresses customerAddresses(engine::Database &db, const QString &ctmno)
{
    CustomerAddresses a;
    const auto rows =
        detail::selectRows(db, u"CTM"_s, {u"addresss"_s, u"addresss2"_s, u"addresss3"_s},
                           u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(ctmno, 10)}, nullptr);
    if (rows && !rows->empty())
        for (int i = 0; i < 3; ++i)
            a.address[i] = detail::trimmed(rows->front().at(i));
    return a;
}

QString addressShortcut(engine::Database &db, const QString &ctmno, const QString &typed, int width)
{
    // The second character is read below, so a lone "#" must leave here as typed.
    if (!typed.startsWith(u'#') || typed.size() < 2)
        return typed;
    // The place in "123" is the index of the address: "2" gives 1, the second one. Only this
    // character counts, so "#2 rear door" is replaced whole by that address.
    const int which = QStringLiteral("123").indexOf(typed.at(1));
    if (which < 0)
        return typed;
    return engine::big5::key(customerAddresses(db, ctmno).address[which], width);
}

bool takeCurrency(engine::Database &db, engine::Cursor &header, const QString &code)
{
    if (header.eof() || header.bof())
        return false;
    // Written before the lookup, so the code stays in the header even when no rate is found and
    // the result is false.
    header.setValue(u"curtype"_s, code);
    const auto rows = database::rules::detail::selectRows(db, u"CURRENCY"_s, {u"exrate"_s},
                                                          u"WHERE curtype = ? ORDER BY recno LIMIT 1"_s,
                                                          {engine::big5::key(code, 3)}, nullptr);
    if (!rows || rows->empty())
        return false;
    header.setValue(u"exrate"_s,
                    QVariant::fromValue(database::rules::rateAfterChoosing(
                        header.number(u"exrate"_s), database::rules::detail::number(rows->front().at(0)))));
    return true;
}

} // namespace documents
