#pragma once

#include "documents/printoutput.h"
#include "documents/storedrows.h"
#include "framework/stdforms.h"
#include "sales/printtable.h"

#include <QVariantMap>

#include <functional>
#include <vector>

class QBoxLayout;

namespace framework {
class ReportBatch;
class chkbox;
class fgetkey;
class prtseter;
} // namespace framework

namespace sales {

// The print table of a batch of documents: one table for the whole run, emptied and filled again for each
// document, so that the run changes the session's tables once and not twice a document (each change makes the
// engine prepare its statements again). Erased when the object goes.
class BatchPrintTable
{
public:
    explicit BatchPrintTable(engine::DataSession &session) : m_session(session) {}
    ~BatchPrintTable();
    BatchPrintTable(const BatchPrintTable &) = delete;
    BatchPrintTable &operator=(const BatchPrintTable &) = delete;

    // The table now holding `rows` (made at the first document); empty with `error` when it cannot be filled.
    QString fill(const documents::StoredPrintRows &rows, QString *error = nullptr);

private:
    engine::DataSession &m_session;
    QString m_alias;
    std::vector<engine::FieldDef> m_fields;
    QString m_insert; // the statement writing its rows
};

// The print windows of the sales windows: `poutput` ("銷貨單列印選擇") for the standard sales window and
// `poutput1` for the five-line one. Each prints the current row of the opener's `outp_v` with its lines in
// `opitem_v`, working in the opener's session; the number box shows the opener's `lcTradeno` (the five-line
// window passes it as the argument) and cannot change the document. Every output request builds a fresh print
// table. The rights are the opener's (its pad and bar).
class poutput : public documents::DocumentPrintWindow
{
    Q_OBJECT
    Q_PROPERTY(int xpage_line READ xpageLine WRITE setXpageLine)
public:
    explicit poutput(PrintKind kind = PrintKind::Single, QWidget *parent = nullptr);

    framework::fgetkey *numberBox() const { return m_number; }
    framework::chkbox *noPriceBox() const { return m_noPrice; } // null in the five-line print
    framework::prtseter *printBar() const { return m_bar; }
    // The page size of the plain formats (the window's adjustment program may set it; 0 means 10).
    int xpageLine() const { return m_xpageLine; }
    void setXpageLine(int lines) { m_xpageLine = lines; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    PrintKind m_kind;
    int m_xpageLine = 0;
    framework::fgetkey *m_number;
    framework::chkbox *m_noPrice = nullptr;
    framework::prtseter *m_bar;
};

// The check box 不印單價 with its explanatory label, in a row of the window's layout.
framework::chkbox *addNoPriceRow(QWidget *window, QBoxLayout *layout);
// The print bar `prtseter1` of a sales print window under the window's layout: the sales layouts offered, each
// output button calling `run` with the mode, the page range and the export program.
framework::prtseter *
addSalesPrintBar(QWidget *window, QBoxLayout *layout,
                 const std::function<void(int mode, int first, int last, const QString &program)> &run);

} // namespace sales
