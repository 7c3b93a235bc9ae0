#pragma once

#include <QString>
#include <QStringList>

class QBoxLayout;

namespace framework {
class fgetkey;
class opkey;
class prtseter;
class stdforms;
} // namespace framework

// The pieces the cheque prints share, built the same way in each window.
namespace cheques::detail {

// A labelled option group in a row of its own, its first option chosen.
framework::opkey *addOptions(framework::stdforms *form, QBoxLayout *layout, const QString &name, const QString &label,
                             const QStringList &options, int initial = 1);
// The print bar running `form`'s run(mode, first, last, program) over `layouts`.
template <typename Form>
framework::prtseter *addPrintBar(Form *form, QBoxLayout *layout, const QString &name, const QStringList &layouts);
framework::prtseter *makePrintBar(framework::stdforms *form, QBoxLayout *layout, const QString &name,
                                  const QStringList &layouts);
// A key box over an alias of the window's session: its search window, tag and key; a code not on file refused
// ("此資料不在檔內") unless `anyCode`.
framework::fgetkey *addKeyBox(framework::stdforms *form, QBoxLayout *layout, const QString &name,
                              const QString &caption, const QString &alias, const QString &tag, const QString &key,
                              const QString &searchWindow, bool anyCode);

} // namespace cheques::detail

#include "framework/reportwindows.h"

template <typename Form>
framework::prtseter *cheques::detail::addPrintBar(Form *form, QBoxLayout *layout, const QString &name,
                                                  const QStringList &layouts)
{
    framework::prtseter *bar = makePrintBar(form, layout, name, layouts);
    bar->setRunHook(
        [form](int mode, int first, int last, const QString &program) { form->run(mode, first, last, program); });
    return bar;
}
