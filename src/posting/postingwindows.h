#pragma once

namespace posting {

// Registers the posting windows under their names: the templates `model`, the partners' accounts `ctmitem` and
// `supitem`, their prints and adjustment windows, the template finders and the sales-side transfers' finders and
// voucher prints.
void registerWindows();

} // namespace posting
