#include "documents/printoutput.h"

#include "engine/session.h"
#include "framework/reportoutput.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace documents {

void outputPrintRows(framework::stdforms *form, const PrintRows &rows, const QVariantMap &values, const QString &layout,
                     int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = form ? form->session() : nullptr;
    if (!s)
        return;
    QString error;
    const QString alias = makePrintTable(*s, rows, &error);
    if (alias.isEmpty()) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    outputPrintAlias(form, alias, values, layout, mode, first, last, exportProgram);
    dropPrintTable(*s, alias);
}

void outputPrintAlias(framework::stdforms *form, const QString &alias, const QVariantMap &values, const QString &layout,
                      int mode, int first, int last, const QString &exportProgram, framework::ReportBatch *batch)
{
    engine::DataSession *s = form ? form->session() : nullptr;
    if (!s)
        return;
    framework::ReportCall call;
    call.form = form;
    call.session = s;
    call.values = values;
    call.values[u"nTotpage"_s] = -1;
    call.alias = alias;
    call.batch = batch;
    framework::xReport2(call, mode, layout, first, last, exportProgram);
}

} // namespace documents
