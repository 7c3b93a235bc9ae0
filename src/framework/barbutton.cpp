/*
 * Fills a toolbar or navigation button from one record of UTF-16 texts; only caption and tip
 * follow the language, name and access key do not.
 */
#include "framework/barbutton.h"

#include "framework/framebox.h"

#include <QPushButton>

namespace framework {

void applyBarButtonText(QPushButton *button, const BarButtonText &text, bool english)
{
    button->setObjectName(QString::fromUtf16(text.name));
    button->setText(
        accessKeyCaption(QString::fromUtf16(english ? text.englishCaption : text.caption), QChar(text.key)));
    button->setToolTip(QString::fromUtf16(english ? text.englishTip : text.tip));
}

} // namespace framework
