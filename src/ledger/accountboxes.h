#pragma once

#include <QString>

namespace framework {
class KeyBoxProperties;
class pchoice_w;
class stdforms;
} // namespace framework

class QLineEdit;

namespace ledger {

// What every small ledger dialog starts with: its caption, application modality, and no key box, navigation bar
// or toolbar of the document windows.
void prepareDialog(framework::stdforms &dialog, const QString &caption);

// A box of an account code: looked up in the chart (`items` by `itemno`, tag `itemsn`) with the picker `seekitem`,
// eight characters wide. `anyText` takes a code the chart does not hold (a search text, a new account).
void bindAccountBox(framework::KeyBoxProperties &box, QLineEdit *text, bool anyText);

// A from–to range of account codes, "科目代號 從" … "至", preset with the lowest and the highest code.
void bindAccountRange(framework::pchoice_w &range);

} // namespace ledger
