#pragma once

namespace cheques {

// Registers the windows of the bank accounts and of the notes receivable and payable under their names.
void registerWindows();

} // namespace cheques
