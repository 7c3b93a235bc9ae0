#pragma once

#include "cheques/chequekinds.h"
#include "documents/printtable.h"

#include <QString>
#include <QStringList>

#include <optional>

class QBoxLayout;

namespace framework {
class fgetkey;
class pchoice_x;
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

// The period "查詢期間 從" … "至" of date boxes starting at the earliest and the latest due date of `kind`'s cheques.
framework::pchoice_x *addDuePeriod(framework::stdforms *form, QBoxLayout *layout, const ChequeKind &kind);
// A selection's outcome: false after showing its error, or `emptyMessage` when it selected nothing.
bool selected(const std::optional<documents::PrintRows> &rows, const QString &error, const QString &emptyMessage);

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
