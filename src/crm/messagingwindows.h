#pragma once

namespace crm {

// Registers the SMS and mail windows: `addmsg2`, `addmail` and the bulk runs `mailctm`, `mailsup`, `smsgctm`,
// `smsgsup`.
void registerMessagingWindows();

} // namespace crm
