/*
 * Holds the fixed descriptions of the two boards and the rules that depend on them. boardSpec() is
 * the common source: openBoardList() takes the table, alias and filter fields from it, and
 * dialogRowWritable() takes the list of fields a dialog may write. The colour functions work in
 * two steps, first choosing a property name for a row and then turning that property's text into a
 * colour. No state is kept here apart from constant tables built on first use.
 */
#include "crm/boardrules.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"

using namespace Qt::StringLiterals;

namespace crm {

namespace {

// The message number tradeno is not in this list, so dialogRowWritable() refuses a save in which
// it has changed.
QStringList messageWrites()
{
    QStringList f{u"kindno"_s,    u"gsno"_s,     u"ctmno"_s,    u"ctmname"_s, u"address"_s,   u"email"_s,
                  u"goodno"_s,    u"whyno"_s,    u"askmemo"_s,  u"wksos"_s,   u"tradedate"_s, u"tradetime"_s,
                  u"tel"_s,       u"fax"_s,      u"psalesno"_s, u"wkhour"_s,  u"clsmark"_s,   u"clsdate"_s,
                  u"attention"_s, u"datatype"_s, u"tsalesno"_s, u"salesno"_s, u"sdatadate"_s, u"goodname"_s,
                  u"clsdata"_s,   u"rdate"_s,    u"datatime"_s, u"impmark"_s, u"applyno"_s,   u"svokdate"_s,
                  u"oktime"_s};
    // Adds ck01 to ck42. The number is padded to two digits, so 7 becomes ck07.
    for (int i = 1; i <= 42; ++i)
        f << u"ck%1"_s.arg(i, 2, 10, QChar(u'0'));
    for (int i = 1; i <= 5; ++i)
        f << u"note%1"_s.arg(i);
    f << u"fixtime"_s << u"supno"_s;
    return f;
}

} // namespace

// The specs are function-local statics, so the returned reference stays valid for the rest of the
// program and callers may keep it.
const BoardSpec &boardSpec(BoardKind kind)
{
    static const BoardSpec messages{BoardKind::Messages,      u"SVEVENT"_s,    u"svevent_tv"_s, u"clsmark"_s,
                                    {u"tel"_s, u"ctmname"_s}, u"newsvevent"_s, messageWrites()};
    // The number, the entry date and the entry time are never written by the to-do dialog.
    static const BoardSpec todos{BoardKind::ToDos,
                                 u"WKMSG"_s,
                                 u"wkmsg_tv"_s,
                                 u"okmark"_s,
                                 {u"wksub"_s, u"kindno"_s},
                                 u"newwkmsg"_s,
                                 {u"kindno"_s, u"tsalesno"_s, u"salesno"_s, u"chsalesno"_s, u"wkmemo"_s, u"wksub"_s,
                                  u"ntflister"_s, u"keepmemo"_s, u"okmemo"_s, u"okdate"_s, u"oktime"_s, u"wkhour"_s,
                                  u"pshipdate"_s, u"pshiptime"_s, u"rcdate"_s, u"rctime"_s, u"msgtype"_s, u"okmark"_s,
                                  u"impmark"_s}};
    return kind == BoardKind::Messages ? messages : todos;
}

const QList<std::pair<QString, QString>> &boardPalette(BoardKind kind)
{
    static const QList<std::pair<QString, QString>> todos{
        {u"prgb0"_s, u"255,255,255"_s}, {u"prgb1"_s, u"255,255,255"_s}, {u"prgb2"_s, u"255,255,255"_s},
        {u"prgb3"_s, u"255,255,255"_s}, {u"prgb4"_s, u"255,148,40"_s},  {u"prgb5"_s, u"255,184,113"_s},
        {u"prgb6"_s, u"104,255,180"_s}, {u"prgb7"_s, u"255,255,151"_s}, {u"prgb8"_s, u"255,155,205"_s},
        {u"prgb9"_s, u"255,0,0"_s}};
    // Starts from a copy of the to-do palette, so a colour changed there changes on both boards.
    // The to-do table must stay declared first, because this initialiser reads it.
    static const QList<std::pair<QString, QString>> messages = [] {
        QList<std::pair<QString, QString>> p = todos;
        p.append({u"prgba"_s, u"186,254,239"_s});
        return p;
    }();
    return kind == BoardKind::Messages ? messages : todos;
}

// Importance is tested first, so a missed call with importance 4 takes prgb4 and not prgba. Values
// outside 1 to 9, such as 0 or 12, count as no importance.
QString paletteProperty(BoardKind kind, qint64 impmark, const QString &askmemo)
{
    if (impmark >= 1 && impmark <= 9)
        return u"prgb%1"_s.arg(impmark);
    if (kind == BoardKind::Messages && askmemo.startsWith(u"未接來電"_s))
        return u"prgba"_s;
    return u"prgb0"_s;
}

// Blanks around a number are accepted, so "255, 148, 40" is read like "255,148,40". "255,148" and
// "256,0,0" give no colour.
std::optional<QColor> paletteColour(const QString &rgb)
{
    const QStringList parts = rgb.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || v[i] < 0 || v[i] > 255)
            return std::nullopt;
    }
    return QColor(v[0], v[1], v[2]);
}

// Builds on the stored view of open rows. The filters are joined on with AND, so that view's
// statement must already have a WHERE clause. Its own parameters are not carried over, and
// numbering starts at ?1.
engine::ViewCursor *openBoardList(engine::DataSession &session, BoardKind kind, const BoardFilters &filters,
                                  const QDate &today, QString *error)
{
    const BoardSpec &spec = boardSpec(kind);
    const engine::ViewDef *open = session.database().view(spec.table + u"_TV"_s);
    if (!open) {
        if (error)
            *error = spec.table + u"_TV"_s;
        return nullptr;
    }
    // The open rows' statement with the filters as further conditions before its order.
    QString sql = open->sql;
    const qsizetype order = sql.lastIndexOf(u" ORDER BY "_s);
    QStringList conditions;
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    // Numbers each value by its place in the parameter list: the first filter in use is ?1 with
    // variable __board_1, the next ?2, whichever filters those are.
    const auto bind = [&](const QString &condition, const QVariant &value) {
        const QString name = u"__board_%1"_s.arg(v.parameters.size() + 1);
        v.parameters << name;
        session.setVariable(name, value);
        conditions << condition.arg(spec.table, u"?%1"_s.arg(v.parameters.size()));
    };
    // A salesperson by the whole code, each text contained as typed (instr: letter case counts, "%" and "_" are
    // themselves), the age exactly N days before the working date.
    if (const QString code = filters.salesperson.trimmed(); !code.isEmpty())
        bind(u"%1.salesno = %2"_s, code);
    // The inner arg() puts "%1" and "%2" back as they are and fills in only the field name,
    // leaving the table and the parameter number for bind().
    for (int i = 0; i < 2; ++i)
        if (const QString text = filters.texts[i].trimmed(); !text.isEmpty())
            bind(u"instr(%1.%3, %2) > 0"_s.arg(u"%1"_s, u"%2"_s, spec.textFields[i]), text);
    // With days 3 and a working date on the 10th, only rows dated the 7th pass, not those of the
    // 8th or 9th.
    if (filters.days > 0)
        bind(u"%1.tradedate = %2"_s, today.addDays(-filters.days).toString(Qt::ISODate));
    if (!conditions.isEmpty()) {
        const QString extra = u" AND "_s + conditions.join(u" AND "_s);
        // The conditions go in before the last ORDER BY, or at the end when the statement has
        // none.
        sql = order < 0 ? sql + extra : sql.left(order) + extra + sql.mid(order);
    }
    v.sql = sql;
    engine::ViewCursor *list = session.useQuery(v, spec.alias, false, error);
    if (list)
        list->first();
    return list;
}

// The stored row is checked first, as comparing fields makes no sense once it is gone. The caller
// may pass a null message if it needs only the answer.
bool dialogRowWritable(engine::Database &db, const engine::ViewCursor &row, const BoardSpec &spec,
                       const QString &goneMessage, QString *message)
{
    const auto fail = [message](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    if (row.eof() || row.recno() <= 0 ||
        !db.scalar(u"SELECT 1 FROM \"%1\" WHERE recno = ?"_s.arg(spec.table), {row.recno()}).isValid())
        return fail(goneMessage);
    for (int i = 0; i < int(row.fields().size()); ++i) {
        const engine::FieldDef &f = row.fields()[size_t(i)];
        if (spec.writes.contains(f.name, Qt::CaseInsensitive))
            continue;
        // Both values are compared in their stored form, so a difference that would disappear on
        // writing does not count as a change.
        if (engine::storedForm(row.value(i), f) != engine::storedForm(row.originalValue(i), f))
            return fail(u"S"_s + f.name + u"不可在此變更"_s);
    }
    return true;
}

} // namespace crm
