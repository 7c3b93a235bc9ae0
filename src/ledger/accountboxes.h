#pragma once

#include <QString>

namespace framework {
class KeyBoxProperties;
class pchoice_w;
class stdforms;
} // namespace framework

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace engine {
class ViewCursor;
}

namespace ledger {

// What every small ledger dialog starts with: its caption, application modality, and no key box, navigation bar
// or toolbar of the document windows.
void prepareDialog(framework::stdforms &dialog, const QString &caption);

// A box of an account code: looked up in the chart (`items` by `itemno`, tag `itemsn`) with the picker `seekitem`,
// eight characters wide. `anyText` takes a code the chart does not hold (a search text, a new account).
void bindAccountBox(framework::KeyBoxProperties &box, QLineEdit *text, bool anyText);

// A from–to range of account codes, "科目代號 從" … "至", preset with the lowest and the highest code.
void bindAccountRange(framework::pchoice_w &range);

// The document windows' two totals under their lines: the caption and two right-aligned display boxes bound to the
// header's `tpricea` and `tpriceb`, added to `row`; the boxes into `a` and `b`.
void addTotals(QWidget *parent, QHBoxLayout *row, const QString &caption, QLineEdit **a, QLineEdit **b);

// The phrase picker `seekphra` (empty start, top 5, left 20) over a memo cell: the phrase chosen appended to `field`
// of line `row`; false when the picker was quit.
bool appendPhrase(framework::stdforms *opener, engine::ViewCursor &lines, int row, const QString &field);

} // namespace ledger
