#pragma once

// The windows that the document windows of several subsystems open by name: the customer query `outpcsfmt`
// (documents/outpcsfmt.h), the supplier's goods picker `getgoods1` (documents/getgoods1.h) and the bulk goods
// picker `ogoodadd` (documents/ogoodadd.h).
namespace documents {

// Registers the three under their names. Each subsystem whose windows open them calls it with its own windows,
// as it registers the finding windows of its kinds.
void registerSharedWindows();

} // namespace documents
