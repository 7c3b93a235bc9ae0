/*
 * Sends a document's print table to the report output and gives the print windows the pieces they
 * share. A request enters one of the two output methods, which record it and call the matching
 * outputPrintTable. The variant taking rows makes a temporary table in the form's session, passes
 * its alias to the variant taking an alias, and erases the table afterwards. The alias variant
 * packs a ReportCall for xReport2 and leaves removing the table to its caller.
 */
#include "documents/printoutput.h"

#include "engine/session.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "runtime/msgbox.h"

#include <QBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace documents {

void outputPrintTable(framework::stdforms *form, const PrintRows &rows, const QVariantMap &values,
                      const QString &layout, int mode, int first, int last, const QString &exportProgram)
{
    // Without a form or a session nothing is printed and no message appears.
    engine::DataSession *s = form ? form->session() : nullptr;
    if (!s)
        return;
    QString error;
    // An empty alias means no table was made; makePrintTable has already removed what it began, so
    // only the message remains to be shown.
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
    // Set after the caller's variables are copied in, so it replaces an nTotpage they bring; the
    // caller's own map stays unchanged.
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
    // A menu row other than blank or 0 decides: row "3" with column "2" passes 2 and 3, column
    // first. Otherwise the opener's puserright is taken over as it stands.
    if (from && !from->pmenurow().trimmed().isEmpty() && from->pmenurow().trimmed() != u"0"_s)
        initRights({from->pmenucol().toInt(), from->pmenurow().toInt()});
    else if (from)
        setPuserright(from->puserright());
    else
        initRights({});
}

framework::fgetkey *DocumentPrintWindow::addShownNumber(QBoxLayout *layout, const QString &caption,
                                                        const QString &alias, const QString &tag, const QString &key,
                                                        int width)
{
    auto *box = new framework::fgetkey(this);
    box->setObjectName(u"fgetkey1"_s);
    box->setCaption(caption);
    if (!alias.isEmpty()) {
        box->setPshowselect(alias);
        box->setPshoworder(tag);
        box->setPshowkey(key);
        box->setPshowform(QString());
    }
    // A width of 0 leaves the box's own length limit in place.
    if (width > 0)
        box->text1()->setMaxLength(width);
    box->setEnabled(false);
    layout->addWidget(box);
    return box;
}

framework::prtseter *DocumentPrintWindow::addPrintBar(QBoxLayout *layout, const QStringList &layouts,
                                                      std::function<void(int, int, int, const QString &)> run)
{
    auto *bar = new framework::prtseter(this);
    bar->setObjectName(u"prtseter1"_s);
    bar->setLayouts(layouts);
    bar->setRunHook(std::move(run));
    layout->addWidget(bar);
    return bar;
}

void DocumentPrintWindow::output(PrintRows rows, QVariantMap values, const QString &layout, int mode, int first,
                                 int last, const QString &exportProgram)
{
    // Kept before the output starts, so the request can be read back even when its table could not
    // be made. The nTotpage entry is not among the kept variables, as it goes into a copy.
    m_lastTable = std::move(rows);
    m_lastValues = std::move(values);
    m_lastLayout = layout;
    outputPrintTable(this, m_lastTable, m_lastValues, m_lastLayout, mode, first, last, exportProgram);
}

void DocumentPrintWindow::output(const QString &alias, QVariantMap values, const QString &layout, int mode, int first,
                                 int last, const QString &exportProgram)
{
    // Emptied so that rows of an earlier request do not stand beside this request's variables and
    // layout. The table behind the alias stays for the window to erase.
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
