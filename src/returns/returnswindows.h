#pragma once

namespace returns {

// Registers the windows of sales returns and customer receipts under their names.
void registerWindows();

} // namespace returns
