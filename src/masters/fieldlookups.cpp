#include "masters/fieldlookups.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/tables.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace masters {

QString getspnote(QChar separator, const QString &text, int n)
{
    if (n < 1)
        return QString();
    QString s = text.trimmed();
    if (!s.endsWith(separator))
        s += separator;
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = s.indexOf(separator, start);
        if (at < 0)
            return QString();
        start = at + 1;
    }
    const qsizetype end = s.indexOf(separator, start);
    return end < 0 ? QString() : s.mid(start, end - start);
}

bool ctmadd(engine::DataSession &session)
{
    const QString alias = u"ctmadd_ctm"_s;
    engine::TableCursor *ctm = runtime::openonly(session, u"CTM"_s, alias);
    if (!ctm)
        return false;
    bool ok = true;
    for (int i = 1; i <= 99 && ok; ++i) {
        const QString code = u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
        QString error;
        ok = ctm->appendBlank(&error) &&
             ctm->replace(QVariantMap{{u"ctmno"_s, code}, {u"ctmname"_s, u"範例商行股份有限公司"_s + code}}, &error);
    }
    session.close(alias);
    return ok;
}

} // namespace masters
