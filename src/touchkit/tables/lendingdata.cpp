// The server-only lending tiles' reads on the server road: the members' names of me_meb.
#include "touchkit/tables/touchdata.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"


using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace touchkit {

std::optional<QString> TouchData::membersName(const QString &ctmno, QString *error)
{
    if (!m_server)
        return memberName(ctmno, error);
    // The members keep the customer master's layout: their rows read in its shapes.
    const auto rows = onServer("CTM", {u"ctmname"_s},
                               u"SELECT ctmname FROM %1 WHERE ctmno = ? ORDER BY recno LIMIT 1"_s.arg(table("MEB")),
                               {engine::big5::rtrim(ctmno)}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : detail::trimmed(rows->front()[0]);
}

} // namespace touchkit
