#pragma once

#include "script/scripthost.h"

#include <QPointer>

class QWidget;

namespace framework {

class stdforms;

// The services of the site programs bound to the runtime: getmark, get2mark, getNmark, msgbox, big2gb, gb2big,
// b2dword and getMarkStr.
script::ScriptServices scriptServices();

// A window's form and controls as a site program sees them (script::FormAccess on widgets). Paths are those
// of stdforms::control() without the leading "form1". Properties of every control: caption (label, button,
// group title, the form's title, or a control's own caption), value (a control's own value, else the text of a
// text box, the current text of a combo box, the check of a check box, the value of a spinner), visible,
// enabled, left, top, width, height (pixels, relative to the control's container). Besides, the properties a
// framework class declares itself (the form set's pcondflag, pkeyvalue …, an input box's penablephrase …).
class WidgetFormAccess : public script::FormAccess
{
public:
    explicit WidgetFormAccess(stdforms *form);

    bool exists(const QString &path) const override;
    QVariant get(const QString &path, const QString &property) const override;
    bool set(const QString &path, const QString &property, const QVariant &value, QString *error) override;
    bool setFocus(const QString &path) override;

private:
    QWidget *widget(const QString &path) const;
    QPointer<stdforms> m_form;
};

} // namespace framework
