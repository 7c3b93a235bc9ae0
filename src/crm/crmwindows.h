#pragma once

namespace crm {

// Registers the windows of customer relations: the message log and its finders.
void registerWindows();

} // namespace crm
