#pragma once

#include "engine/decimal.h"

#include <QString>

#include <functional>

class QBoxLayout;
class QLineEdit;
class QWidget;

namespace framework {
class scmdbtn;
class stdforms;
class stextbox;
} // namespace framework

namespace documents {

// The number boxes and buttons of the small line dialogs (quantity calculators, tax rate, price, discount and
// cost): each box takes digits, a sign and a point only, within its input mask, and carries the caption its
// refusals name.

// A right-aligned number box named `name` under `parent`, limited by the mask ("99999.9999", as getimk makes
// them); `caption` is its tool tip and the name a refusal gives it.
framework::stextbox *numberBox(QWidget *parent, const QString &name, const QString &mask, const QString &caption);
// The box's number (0 for a blank or unfinished entry such as "-").
engine::Decimal boxNumber(const QLineEdit *box);
// Shows a number rounded to `decimals`.
void showNumber(QLineEdit *box, const engine::Decimal &value, int decimals);
// The stop message for a value that does not fit the field it goes to, naming the box; the focus goes to the
// box when it takes input. Always false, so a check can `return refuseTooWide(…)`.
bool refuseTooWide(QWidget *box, const QString &caption);

// A line dialog's window: modal, with its caption, and without the main key box, navigation bar and toolbar a
// document window has.
void prepareLineDialog(framework::stdforms *dialog, const QString &caption);

// The confirm (`surebtn`), quit (`quitbtn`) and, when `compute` is given, compute (`trybtn`) picture buttons on a
// row of their own at the end of `layout`, each running its action.
struct DialogButtons
{
    framework::scmdbtn *confirm = nullptr;
    framework::scmdbtn *quit = nullptr;
    framework::scmdbtn *compute = nullptr;
};
DialogButtons addDialogButtons(QWidget *window, QBoxLayout *layout, const std::function<void()> &confirm,
                               const std::function<void()> &quit, const std::function<void()> &compute = {});

// The one "離開" button (`Command1`) of a dialog that only shows or edits in place, at the right of a row of its
// own at the end of `layout`; it releases the dialog.
framework::scmdbtn *addLeaveButton(framework::stdforms *dialog, QBoxLayout *layout);

} // namespace documents
