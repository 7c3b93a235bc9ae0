/*
 * Reads one partner's contact details by code from the customer or supplier table, with trailing
 * blanks removed. A failed read gives the same empty result as an unknown code, because the error
 * text stays local.
 */
#include "crm/callerdetails.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/session.h"

using namespace Qt::StringLiterals;

namespace crm {

std::optional<CallerDetails> callerDetails(engine::DataSession &session, CallerSide side, const QString &code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    const bool customer = side == CallerSide::Customer;
    QString error;
    // The columns must stay in the order of CallerDetails' members, which are filled by position
    // below. Where codes repeat, the lowest recno wins.
    const auto rows = database::rules::detail::selectRows(
        session.database(), customer ? u"CTM"_s : u"SUP"_s,
        {customer ? u"ctmname"_s : u"supname"_s, u"addressc"_s, u"tel1"_s, u"fax1"_s, u"attention"_s, u"email"_s},
        customer ? u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s : u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {key},
        &error);
    if (!rows || rows->empty())
        return std::nullopt;
    const QVariantList &r = rows->front();
    auto at = [&](int i) { return engine::big5::rtrim(r.value(i).toString()); };
    return CallerDetails{at(0), at(1), at(2), at(3), at(4), at(5)};
}

} // namespace crm
