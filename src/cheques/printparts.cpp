#include "cheques/printparts.h"

#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace cheques::detail {

framework::opkey *addOptions(framework::stdforms *form, QBoxLayout *layout, const QString &name, const QString &label,
                             const QStringList &options, int initial)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(label, form));
    auto *group = new framework::opkey(form);
    group->setObjectName(name);
    group->setButtons(options);
    group->setValue(initial);
    row->addWidget(group, 1);
    layout->addLayout(row);
    return group;
}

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
    if (anyCode)
        box->acceptMissingCodes(true);
    layout->addWidget(box);
    return box;
}

} // namespace cheques::detail
