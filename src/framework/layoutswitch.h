#pragma once

class QWidget;

namespace framework {

// The keyboard-layout switch of an input box (stextbox, textget, and getkey through its Text1): while
// position 129 of settings string 0 is "!" and the box's pimemode7 is on, the desktop's Chinese input method
// goes on as the box takes the focus (a textget only while it is editable) and off as the box loses it,
// through runtime::activateKeyboardLayout. The boxes install it on themselves when they are made.
void switchLayoutsOnFocus(QWidget *box);

} // namespace framework
