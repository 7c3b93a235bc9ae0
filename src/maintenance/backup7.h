#pragma once

namespace maintenance {

// The weekly rotating backup of the launchers' backup hot spot: today's day folder on the backup disk receives
// the report, data and program folders and the settings file; then the program ends through its orderly exit
// (the open windows are asked first), after a completed and after a failed copy alike. False when it stopped
// before copying (no backup disk, the backup folder declined or not creatable); the program then goes on.
// `backupcld` is the same with the backup folder shown in square brackets in its messages.
bool backup7();
bool backupcld();

} // namespace maintenance
