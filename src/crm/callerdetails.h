#pragma once

#include <QString>

#include <optional>

namespace engine {
class DataSession;
}

namespace crm {

// Whom a message concerns: a customer (CTM) or a supplier (SUP).
enum class CallerSide { Customer, Supplier };

// A message's copy of its caller's details, taken from the partner's row when the message is written.
struct CallerDetails
{
    QString name, address, tel, fax, attention, email;
};

// The details of the customer or supplier with `code` (name, company address, first telephone, first fax, contact
// and e-mail; a null value gives a blank); none for a blank code or one not on file. One rule for the message log,
// the board's dialog and the call windows.
std::optional<CallerDetails> callerDetails(engine::DataSession &session, CallerSide side, const QString &code);

// The message fields the details fill, in CallerDetails' order.
inline constexpr const char16_t *kCallerFields[] = {u"ctmname", u"address", u"tel", u"fax", u"attention", u"email"};

} // namespace crm
