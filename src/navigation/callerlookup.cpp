#include "navigation/callerlookup.h"

#include "engine/database.h"

#include <sqlite3.h>

#include <QDebug>

using namespace Qt::StringLiterals;

namespace navigation {

bool callerTimerRuns(Layout layout, const QString &mode)
{
    if (layout == Layout::Consignment)
        return mode != u"0"_s;
    return mode > u"1"_s;
}

QString cleanCallerNumber(const QString &raw)
{
    if (raw.isEmpty())
        return raw;
    const QChar last = raw.back();
    return last >= u'0' && last <= u'9' ? raw : raw.chopped(1);
}

QString Partner::typeText() const
{
    switch (kind) {
    case Customer:
        return u"客戶"_s;
    case Supplier:
        return u"廠商"_s;
    case Unknown:
        break;
    }
    return u"未知來電"_s;
}

namespace {

bool findIn(engine::Database &db, const QString &table, const QString &codeField, const QString &nameField,
            const QString &number, Partner &out)
{
    // instr() on the stored numbers with their hyphens removed: the number itself is a bound value, so no
    // character of it can act as a pattern.
    QStringList conds;
    for (const char16_t *f : {u"tel1", u"tel2", u"tellist", u"mobtel"})
        conds << u"instr(replace(\"%1\", '-', ''), ?1) > 0"_s.arg(QString::fromUtf16(f));
    const QString sql =
        u"SELECT \"%1\", \"%2\", \"addressc\", \"attention\" FROM \"%3\" WHERE %4 "
        u"ORDER BY \"%1\" COLLATE BIG5 LIMIT 1"_s.arg(codeField, nameField, table, conds.join(u" OR "_s));
    QString error;
    engine::Statement s = db.prepare(sql, &error);
    if (!s) {
        qWarning().noquote() << "caller look-up in" << table << "failed:" << error;
        return false;
    }
    s.bind(1, number);
    if (!s.step())
        return false;
    const auto text = [&](int col) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), col)));
    };
    out.code = text(0);
    out.name = text(1);
    out.address = text(2);
    out.contact = text(3);
    return true;
}

} // namespace

Partner findCaller(engine::Database &db, const QString &number)
{
    Partner p;
    if (number.isEmpty())
        return p;
    if (findIn(db, u"CTM"_s, u"ctmno"_s, u"ctmname"_s, number, p))
        p.kind = Partner::Customer;
    else if (findIn(db, u"SUP"_s, u"supno"_s, u"supname"_s, number, p))
        p.kind = Partner::Supplier;
    return p;
}

} // namespace navigation
