#pragma once

#include "runtime/msgbox.h"

#include <QEvent>
#include <QList>
#include <QString>
#include <QVariant>

class QWidget;

namespace framework {

// A message box of the framework's own that is none of msgbox's kinds: the text with the icon and the
// buttons given (the first is the default button), titled "訊息視窗" ("Message window" in English mode).
// Returns the answer, 0 when there is no message window.
int messageWindow(const QString &text, runtime::MessageIcon icon, const QList<int> &buttons = {runtime::AnswerOk});

// A button caption with its access key (pressed with Alt): the key's letter is marked where the caption
// holds it, otherwise the letter is shown after the caption ("新增" with A: "新增&A"; "Save" with S: "&Save").
QString accessKeyCaption(const QString &caption, QChar key);

// Three-way comparison of two values of one field: texts in Big5 order with trailing blanks ignored (as the
// views sort them), numbers, dates and times by value.
int compareFieldValues(const QVariant &a, const QVariant &b);

// Refreshing a form ("Refresh Form1"): the form and every widget on it receive an event of this type, and a
// control that shows a field of a cursor reads the field of the cursor's current row again (the key boxes do;
// a window shows its other values by handling the event on itself).
QEvent::Type formRefreshEventType();
void refreshForm(QWidget *form);

} // namespace framework
