#include "database/rules/phonegroup.h"

using namespace Qt::StringLiterals;

namespace database::rules {

QString dialText(const PartnerNumbers &numbers)
{
    QString text;
    for (const QString *n : {&numbers.tel1, &numbers.tel2, &numbers.mobtel}) {
        const QString t = n->trimmed();
        if (!t.isEmpty())
            text += t + u',';
    }
    return text + numbers.tellist.trimmed();
}

QStringList dialList(const PartnerNumbers &numbers)
{
    QStringList pieces = dialText(numbers).split(u',');
    pieces.removeLast(); // the text after the last comma (empty when the text ends with one)
    return pieces;
}

} // namespace database::rules
