/*
 * Supplies the report windows with captions by language, a helper for named buttons and one shared
 * slot for the last preview.
 */
#include "framework/reportwindowparts.h"

#include "framework/basiccontrols.h"
#include "runtime/msgbox.h"

#include <QLayout>

using namespace Qt::StringLiterals;

namespace framework::detail {

bool english()
{
    return runtime::englishCaptions();
}
QString tr2(const QString &zh, const QString &en)
{
    return english() ? en : zh;
}

QPushButton *addButton(QWidget *parent, QLayout *layout, const QString &name, const QString &caption)
{
    auto *b = new scmdbtn(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

// The QPointer turns null when its window is destroyed, so test it before use.
QPointer<stdforms> &lastPreview()
{
    static QPointer<stdforms> p;
    return p;
}

} // namespace framework::detail
