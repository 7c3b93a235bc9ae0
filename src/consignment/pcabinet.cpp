/*
 * Print windows for placements, returns and consignment sales, each as a plain line listing or as
 * a size matrix. ConsignmentPrint holds the shared course: Init shows the document number, the
 * print bar calls run, and run asks the subclass's build for the rows, the variables and the
 * layout name before handing them to output. The matrix variants turn their lines into a
 * SizeMatrix, which supplies both the rows and further variables. Rows are gathered anew on each
 * run, so a change of option or number counts from the next print.
 */
#include "consignment/pcabinet.h"

#include "consignment/consignmentprints.h"
#include "consignment/sizematrix.h"
#include "documents/printoutput.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

// Creates the vertical layout that addPrintBar and the subclass constructors cast layout() to, so
// it must remain a QVBoxLayout.
ConsignmentPrint::ConsignmentPrint(const QString &name, const QString &caption, const QString &numberCaption)
    : DocumentPrintWindow(name)
{
    setCaption(caption);
    setPxytype(5); // centred
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_number = addShownNumber(layout, numberCaption);
}

// Subclasses call this at the end of their constructors, after adding their own boxes to the same
// layout. The bar's callback leads to run, which reaches the subclass through build.
void ConsignmentPrint::addPrintBar(const QStringList &layouts)
{
    m_bar = DocumentPrintWindow::addPrintBar(
        static_cast<QVBoxLayout *>(layout()), layouts,
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
}

bool ConsignmentPrint::Init(const QVariantList &args)
{
    setPcondflag(framework::CondEditing);
    // The print offers what the user may do in the document window that opened it, not every right.
    takeOpenerRights();
    m_number->setValue(args.value(0).toString());
    // The window needs its opener's session, because build reads the document's cursors or
    // database through it.
    return session() != nullptr;
}

void ConsignmentPrint::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    documents::PrintRows table;
    // The decimals settings go in first and build adds its own variables to them; inserting a map
    // replaces the value of a key that is already there, so later variables win.
    QVariantMap values = runtime::decimalsVariables();
    QString layout;
    // When build returns false, for instance because a cursor is missing, nothing is output.
    if (!build(table, values, layout))
        return;
    output(std::move(table), std::move(values), layout, mode, first, last, exportProgram);
}

// --- pcabinet --------------------------------------------------------------------------------------------------

pcabinet::pcabinet() : ConsignmentPrint(u"pcabinet"_s, u"寄櫃單列印"_s, u"寄櫃單號"_s)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_noPrice = new framework::chkbox(u"不印單價"_s, this);
    m_noPrice->setObjectName(u"chkbox1"_s);
    layout->addWidget(m_noPrice);
    m_byLine = new framework::chkbox(u"依項次排序"_s, this);
    m_byLine->setObjectName(u"chkbox2"_s);
    layout->addWidget(m_byLine);
    // Both layouts are offered to the bar, with and without prices; which one a print uses is
    // decided in build by the same placementLayout call from the check box.
    addPrintBar({placementLayout(false), placementLayout(true)});
}

// Takes header and lines from the document window's open cursors, unlike pcabcolor, which reads
// the lines from the database by number.
bool pcabinet::build(documents::PrintRows &table, QVariantMap &values, QString &layout)
{
    engine::DataSession *s = session();
    engine::Cursor *header = s->cursor(u"cabinet_v"_s);
    engine::Cursor *lines = s->cursor(u"cabitem_v"_s);
    if (!header || !lines)
        return false;
    values.insert(placementVariables(s->database(), *header, true));
    table = placementPrintRows(s->database(), *lines, m_byLine->isChecked());
    layout = placementLayout(m_noPrice->isChecked());
    return true;
}

// --- pcabcolor -------------------------------------------------------------------------------------------------

pcabcolor::pcabcolor() : ConsignmentPrint(u"pcabcolor"_s, u"寄櫃單列印"_s, u"寄櫃單號"_s)
{
    addPrintBar({u"rpcabcolor"_s});
}

bool pcabcolor::build(documents::PrintRows &table, QVariantMap &values, QString &layout)
{
    engine::DataSession *s = session();
    engine::Cursor *header = s->cursor(u"cabinet_v"_s);
    if (!header)
        return false;
    // A header without a current row gives an empty number for the line query instead of a read
    // from a row that is not there.
    values.insert(placementVariables(s->database(), *header, false));
    // The stored lines: what the window has not saved yet is not printed.
    const QString cabino = header->eof() ? QString() : header->text(u"cabino"_s);
    const SizeMatrix m = buildSizeMatrix(storedPlacementLines(s->database(), cabino), printSeparator(),
                                         runtime::quantityDecimals(), runtime::amountDecimals());
    values.insert(m.variables());
    table = m.table;
    layout = u"rpcabcolor"_s;
    return true;
}

// --- pupob, pupobcolor -----------------------------------------------------------------------------------------

pupob::pupob(bool matrix)
    : ConsignmentPrint(matrix ? u"pupobcolor"_s : u"pupob"_s, u"貨品退回列印"_s, u"退回單號"_s), m_matrix(matrix)
{
    // Only the matrix window lets the number be changed, which works because build looks the
    // return up by the number in the box and not by the opener's cursor.
    if (matrix) {
        // Another return may be typed (it must be on file) or picked.
        m_number->setPshowselect(u"upob"_s);
        m_number->setPshoworder(u"upobn"_s);
        m_number->setPshowkey(u"upno"_s);
        m_number->setPshowform(u"seekupob"_s);
        m_number->setPshowrow(5);
        m_number->setPshowcol(10);
        m_number->setEnabled(true);
    }
    addPrintBar({matrix ? u"rpupobcolor"_s : u"rpupob"_s});
}

// Both variants start from the same stored rows, and the header variables are derived from those
// rows too, so header and lines always belong to the number shown.
bool pupob::build(documents::PrintRows &table, QVariantMap &values, QString &layout)
{
    engine::DataSession *s = session();
    const documents::PrintRows lines = returnPrintRows(s->database(), m_number->value());
    values.insert(returnVariables(lines));
    if (!m_matrix) {
        table = lines;
        documents::pageFill(table, 10); // the layout prints ten line rows a page
        layout = u"rpupob"_s;
        return true;
    }
    const SizeMatrix m =
        buildSizeMatrix(matrixLines(lines), printSeparator(), runtime::quantityDecimals(), runtime::amountDecimals());
    values.insert(m.variables());
    table = m.table;
    layout = u"rpupobcolor"_s;
    return true;
}

// --- pupoi, pupoicolor -----------------------------------------------------------------------------------------

pupoi::pupoi(bool matrix)
    : ConsignmentPrint(matrix ? u"pupoicolor"_s : u"pupoi"_s, u"寄售銷貨單列印"_s, u"寄售銷貨單"_s), m_matrix(matrix)
{
    addPrintBar({matrix ? u"rpupoicolor"_s : u"rpupoi"_s});
}

// The header variables come from the opener's cursor, while the lines are fetched from the
// database by that header's upno. An empty header passes an empty number. The flag that picks the
// layout also tells saleVariables which variant is being printed.
bool pupoi::build(documents::PrintRows &table, QVariantMap &values, QString &layout)
{
    engine::DataSession *s = session();
    engine::Cursor *header = s->cursor(u"upoi_v"_s);
    if (!header)
        return false;
    values.insert(saleVariables(s->database(), *header, !m_matrix));
    const documents::PrintRows lines =
        salePrintRows(s->database(), header->eof() ? QString() : header->text(u"upno"_s));
    if (!m_matrix) {
        table = lines;
        layout = u"rpupoi"_s;
        return true;
    }
    // The separator the colour-by-size entry builds the sale's goods codes with.
    const SizeMatrix m = buildSizeMatrix(matrixLines(lines), separatorOf(runtime::getNmark(u'8', 160, 1)),
                                         runtime::quantityDecimals(), runtime::amountDecimals());
    values.insert(m.variables());
    table = m.table;
    layout = u"rpupoicolor"_s;
    return true;
}

// The matrix flag given here also selects the window name inside the pupob and pupoi constructors,
// so the registered name and the flag have to change together.
void registerPrintWindows()
{
    framework::registerWindow(u"pcabinet"_s, [] { return new pcabinet; });
    framework::registerWindow(u"pcabcolor"_s, [] { return new pcabcolor; });
    framework::registerWindow(u"pupob"_s, [] { return new pupob(false); });
    framework::registerWindow(u"pupobcolor"_s, [] { return new pupob(true); });
    framework::registerWindow(u"pupoi"_s, [] { return new pupoi(false); });
    framework::registerWindow(u"pupoicolor"_s, [] { return new pupoi(true); });
}

} // namespace consignment
