#pragma once

#include "documents/printtable.h"
#include "framework/stdforms.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QBoxLayout;

namespace framework {
class fgetkey;
class prtseter;
class ReportBatch;
} // namespace framework

// Handing a document's print table to the report output, and the rights a document's print window offers; the
// print windows of every document subsystem share them.
namespace documents {

// Hands one document's print table and layout variables to the report output: the table made in the window's
// session, `xReport2` with the output mode, the layout, the page range and the export program (mode 6 runs the
// export program in the script host, nowhere else), then the table erased again, also when the output failed.
void outputPrintTable(framework::stdforms *form, const PrintRows &rows, const QVariantMap &values,
                      const QString &layout, int mode, int first, int last, const QString &exportProgram);
// The same over a print table already in the window's session (`alias`); a document of a batch goes out with the
// batch (one printer job for all of them).
void outputPrintTable(framework::stdforms *form, const QString &alias, const QVariantMap &values, const QString &layout,
                      int mode, int first, int last, const QString &exportProgram,
                      framework::ReportBatch *batch = nullptr);

// A document's print window: modal, in the session of the document window that opened it, whose rights it
// offers (that window's pad and bar, or its rights when it has none) rather than every right.
class DocumentPrintWindow : public framework::stdforms
{
    Q_OBJECT
public:
    explicit DocumentPrintWindow(const QString &name, QWidget *parent = nullptr);

    // What the last output request handed to the output: the print table's rows, the variables and the layout.
    const PrintRows &lastTable() const { return m_lastTable; }
    QVariantMap lastValues() const { return m_lastValues; }
    QString lastLayout() const { return m_lastLayout; }

protected:
    // Called from Init: the print bar offers what the user may do in the opener.
    void takeOpenerRights();
    // The box "fgetkey1" that shows the number printed, disabled: the print always prints the document its opener
    // shows. `alias`, `tag` and `key` say where the number is on file (empty: left unsaid); `width`, when not 0,
    // the characters it holds.
    framework::fgetkey *addShownNumber(QBoxLayout *layout, const QString &caption, const QString &alias = {},
                                       const QString &tag = {}, const QString &key = {}, int width = 0);
    // The print bar "prtseter1" over `layouts`, its buttons calling `run` (mode, first page, last page, program).
    framework::prtseter *addPrintBar(QBoxLayout *layout, const QStringList &layouts,
                                     std::function<void(int, int, int, const QString &)> run);
    // One output request of the print bar: the table, the variables and the layout kept as the last ones and
    // handed to outputPrintTable.
    void output(PrintRows rows, QVariantMap values, const QString &layout, int mode, int first, int last,
                const QString &exportProgram);
    // The same over a print table the window made itself in its session (`alias`); no rows are kept.
    void output(const QString &alias, QVariantMap values, const QString &layout, int mode, int first, int last,
                const QString &exportProgram);
    // A run that sent nothing out: no last table, variables or layout.
    void forgetLast();

private:
    PrintRows m_lastTable;
    QVariantMap m_lastValues;
    QString m_lastLayout;
};

} // namespace documents
