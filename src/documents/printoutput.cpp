#include "documents/printoutput.h"

#include "engine/session.h"
#include "framework/reportoutput.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace documents {

void outputPrintTable(framework::stdforms *form, const PrintRows &rows, const QVariantMap &values,
                      const QString &layout, int mode, int first, int last, const QString &exportProgram)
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
    outputPrintTable(form, alias, values, layout, mode, first, last, exportProgram);
    dropPrintTable(*s, alias);
}

void outputPrintTable(framework::stdforms *form, const QString &alias, const QVariantMap &values, const QString &layout,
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

DocumentPrintWindow::DocumentPrintWindow(const QString &name, QWidget *parent) : stdforms(name, parent)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setPcondflag(framework::CondEditing);
}

void DocumentPrintWindow::takeOpenerRights()
{
    stdforms *from = opener();
    if (from && !from->pmenurow().trimmed().isEmpty() && from->pmenurow().trimmed() != u"0"_s)
        initRights({from->pmenucol().toInt(), from->pmenurow().toInt()});
    else if (from)
        setPuserright(from->puserright());
    else
        initRights({});
}

void DocumentPrintWindow::output(PrintRows rows, QVariantMap values, const QString &layout, int mode, int first,
                                 int last, const QString &exportProgram)
{
    m_lastTable = std::move(rows);
    m_lastValues = std::move(values);
    m_lastLayout = layout;
    outputPrintTable(this, m_lastTable, m_lastValues, m_lastLayout, mode, first, last, exportProgram);
}

void DocumentPrintWindow::output(const QString &alias, QVariantMap values, const QString &layout, int mode, int first,
                                 int last, const QString &exportProgram)
{
    m_lastTable = {};
    m_lastValues = std::move(values);
    m_lastLayout = layout;
    outputPrintTable(this, alias, m_lastValues, m_lastLayout, mode, first, last, exportProgram);
}

void DocumentPrintWindow::forgetLast()
{
    m_lastTable = {};
    m_lastValues.clear();
    m_lastLayout.clear();
}

} // namespace documents
