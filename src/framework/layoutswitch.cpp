#include "framework/layoutswitch.h"

#include "framework/inputboxes.h"
#include "runtime/osservices.h"
#include "runtime/settings.h"

#include <QFocusEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

// The settings that decide for the box: a getkey's own for its Text1.
const InputBoxSettings *settingsOf(QWidget *box)
{
    if (auto *owner = qobject_cast<getkey *>(box->parentWidget()); owner && owner->text1() == box)
        return owner;
    return dynamic_cast<const InputBoxSettings *>(box);
}

class LayoutSwitch : public QObject
{
public:
    explicit LayoutSwitch(QWidget *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != m_box || (type != QEvent::FocusIn && type != QEvent::FocusOut))
            return false;
        // Another window or a menu taking the focus for a while does not leave the box, nor does its return
        // enter it: the input method stays as the box set it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
            return false;
        const InputBoxSettings *settings = settingsOf(m_box);
        if (!settings || !settings->pimemode7 || runtime::getNmark(u'0', 129, 1) != u"!"_s)
            return false;
        if (type == QEvent::FocusOut) {
            runtime::activateKeyboardLayout(runtime::kUsEnglishLayout);
        } else {
            const auto *memo = qobject_cast<const textget *>(m_box);
            if (!memo || !memo->isReadOnly())
                runtime::activateKeyboardLayout(runtime::kPhoneticLayout);
        }
        return false;
    }

private:
    QWidget *m_box;
};

} // namespace

void switchLayoutsOnFocus(QWidget *box)
{
    new LayoutSwitch(box);
}

} // namespace framework
