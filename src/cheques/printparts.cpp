/*
 * Builds the controls the cheque print windows have in common and judges the outcome of their
 * selections. The builders create a control with the form as its parent, set it up, add it to the
 * layout and return a pointer the window may keep but must not delete. selected() stands between a
 * selection and its output in a window's run().
 */
#include "cheques/printparts.h"

#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace cheques::detail {

framework::opkey *addOptions(framework::stdforms *form, QBoxLayout *layout, const QString &name, const QString &label,
                             const QStringList &options, int initial)
{
    // Created without a parent; addLayout() below hands the row over to the window's layout.
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(label, form));
    auto *group = new framework::opkey(form);
    group->setObjectName(name);
    group->setButtons(options);
    // The value is set after the buttons, so that the option to choose already exists. Options
    // count from 1.
    group->setValue(initial);
    row->addWidget(group, 1);
    layout->addLayout(row);
    return group;
}

// Needs no knowledge of the window's own class. The run hook is set by the addPrintBar() template,
// which calls this first.
framework::prtseter *makePrintBar(framework::stdforms *form, QBoxLayout *layout, const QString &name,
                                  const QStringList &layouts)
{
    auto *bar = new framework::prtseter(form);
    bar->setObjectName(name);
    bar->setLayouts(layouts);
    layout->addWidget(bar);
    return bar;
}

framework::fgetkey *addKeyBox(framework::stdforms *form, QBoxLayout *layout, const QString &name,
                              const QString &caption, const QString &alias, const QString &tag, const QString &key,
                              const QString &searchWindow, bool anyCode)
{
    auto *box = new framework::fgetkey(form);
    box->setObjectName(name);
    box->setCaption(caption);
    box->setPshowselect(alias);
    box->setPshoworder(tag);
    box->setPshowkey(key);
    box->setPshowform(searchWindow);
    box->text1()->setMaxLength(10);
    // Only switches the acceptance on; otherwise the box keeps its own default.
    if (anyCode)
        box->acceptMissingCodes(true);
    layout->addWidget(box);
    return box;
}

framework::pchoice_x *addDuePeriod(framework::stdforms *form, QBoxLayout *layout, const ChequeKind &kind)
{
    auto *period = new framework::pchoice_x(form);
    period->setObjectName(u"Pchoice_x1"_s);
    period->slabel1()->setText(u"查詢期間 從"_s);
    for (framework::stextbox *box : {period->xbeginno(), period->xendno()}) {
        box->pdispselect = kind.alias;
        box->pdispkey = u"cashdate"_s;
        framework::setDateMask(box);
    }
    // Both boxes read the same field of the same alias; this value alone makes one start at the
    // earliest date and the other at the latest.
    period->xbeginno()->pdispvalue = 1;
    period->xendno()->pdispvalue = 2;
    layout->addWidget(period);
    return period;
}

bool selected(const std::optional<documents::PrintRows> &rows, const QString &error, const QString &emptyMessage)
{
    // No value means the selection failed, while an empty list means it matched nothing. The error
    // gets its W prefix here, but emptyMessage must bring its own. After true the caller may
    // dereference rows.
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    if (rows->rows.empty()) {
        runtime::msgbox(emptyMessage);
        return false;
    }
    return true;
}

} // namespace cheques::detail
