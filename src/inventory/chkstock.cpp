/*
 * Runs the stock count window on top of a shared document window, which is handed the count's
 * views, number settings and rules, while this code adds the header boxes, the line grid and the
 * reactions to its cells. Cell work reaches its line through enteredLines and stops when that
 * gives null; the rule functions then compute on the line cursor, and a model reload makes the
 * grid show what they wrote. Leaving a cell is noticed only when the next one is entered, so the
 * last row and column are remembered between the two. The fill buttons replace, append or import
 * lines through the same cursors.
 */
#include "inventory/chkstock.h"

#include "documents/docsearch.h"
#include "documents/documentlines.h"
#include "documents/goodspicker.h"
#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "inventory/chkstockrules.h"
#include "inventory/stocklines.h"
#include "masters/browsegrids.h"
#include "masters/newmaster.h"
#include "runtime/activitylog.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace inventory {

namespace {

const QString kHeader = kCountHeader.toString();
const QString kLines = kCountLines.toString();

// Gathered in one place because the constructor passes it to the base before any box or grid
// exists. The views, rules and prepare step are only handed over here, not run.
StockDocumentWindow::Kind countKind()
{
    StockDocumentWindow::Kind k;
    k.header = kHeader;
    k.lines = kLines;
    k.dateField = u"datadate"_s;
    k.numberWidth = kCountNumberWidth;
    k.numberKind = runtime::DocumentKind::StockCount;
    // The leading S, like the W of noDate below, is the message's kind letter and not part of its
    // text, so it has to stay first.
    k.blankNumber = u"S 盤點單號無法為空白,故不可存檔"_s;
    k.saveOptions = countSaveOptions;
    k.remarkField = u"remark"_s;
    k.views = countViews;
    k.rules = countRules;
    k.prepare = prepareCount;
    k.noDate = u"W盤點日期未輸入"_s;
    return k;
}

} // namespace

chkstock::chkstock() : StockDocumentWindow(u"chkstock"_s, u"貨品盤點管理系統"_s, countKind())
{
    // buildGrid has to come before addWidget, which needs m_grid set up. The stretch of 1 lets the
    // grid grow with the window.
    auto *layout = new QVBoxLayout(this);
    buildHeader(layout);
    buildGrid();
    layout->addWidget(m_grid, 1);
    addBottomBar(layout);
    resize(960, 640);
}

void chkstock::buildHeader(QLayout *layout)
{
    auto *grid = new QGridLayout;
    // The cast is unchecked, so the caller must pass a box layout; the constructor passes its
    // QVBoxLayout.
    static_cast<QBoxLayout *>(layout)->addLayout(grid);
    m_number = documents::documentNumberBox(this, u"盤點單號"_s, u"seekchkst"_s, u"sgoods"_s, u"tradeno"_s,
                                            [this](const QString &number) { writeBox(u"tradeno"_s, number); });
    m_number->setPshoworder(u"sgoodsn"_s);
    m_number->text1()->setMaxLength(kCountNumberWidth);
    m_date = documents::documentDateBox(
        this, u"盤點日期"_s, u"datadate"_s, [] { return true; }, this);
    // editingFinished comes on Return or when the box loses focus, so a half-typed date is not
    // written to the header at each keystroke.
    connect(m_date->text1(), &QLineEdit::editingFinished, this, [this] { writeBox(u"datadate"_s, m_date->value()); });

    // Has to run before the lines below: they use m_stno, m_salesno and m_remark, which this class
    // never assigns itself.
    makeHeaderEntries();
    // The counter box is locked only when both marks are "1"; with 377 at "1" and 381 at anything
    // else it stays open. The marks are read once, while the window is built.
    m_salesno->setEnabled(!(runtime::get2mark(377, 1) == u"1"_s && runtime::get2mark(381, 1) == u"1"_s));

    grid->addWidget(m_number, 0, 0, 1, 2);
    grid->addWidget(m_date, 0, 2, 1, 2);
    grid->addWidget(documents::labelled(this, u"代入庫別"_s, m_stno), 1, 0, 1, 2);
    grid->addWidget(documents::labelled(this, u"盤點人員"_s, m_salesno), 1, 2, 1, 2);
    grid->addWidget(documents::labelled(this, u"備　　註"_s, m_remark), 2, 0, 1, 4);
}

void chkstock::buildGrid()
{
    makeLineGrid();
    // The order must match enum Column, since the handlers know a column by its index alone. The
    // name column has no field of its own: its text is worked out for each row from the line's
    // goods.
    QList<framework::CursorModel::Column> columns{
        {u"goodno"_s, u"貨品代號"_s, true, 150},
        {QString(), u"貨品名稱"_s, false, 220, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"goodname"_s); }},
        {u"stno"_s, u"庫     別"_s, true, 90},
        {u"baseqty"_s, u"目前庫存"_s, true, 100},
        {u"factqty"_s, u"實際盤點"_s, true, 100},
        {u"tradeqty"_s, u"盤盈(+)/虧(-)"_s, false, 110},
        {u"cost"_s, u"成本"_s, true, 100},
        {u"pkno"_s, u"序"_s, false, 50},
    };
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"10111110"_s);
    framework::CursorModel *model = m_grid->model();
    // The three quantity columns share the quantity decimals setting, while the cost below follows
    // the price decimals.
    for (int c : {ColBase, ColFact, ColDiff})
        model->setColumnInputMask(c, runtime::getimk(13, runtime::quantityDecimals()));
    model->setColumnInputMask(ColCost, runtime::getimk(14, runtime::priceDecimals()));
    connect(model, &framework::CursorModel::cellEdited, this, [this](int row, int column) { cellEdited(row, column); });
    connect(m_grid->grid1(), &framework::sgrid::afterRowColChange, this, [this](int row, int column) {
        // The old cell is finished before the new one is taken over. Going from the warehouse to
        // the book quantity of row 2 runs cellLeft(2, ColStno), then cellEntered(2, ColBase). At
        // -1 there is no cell to leave.
        if (m_lastRow >= 0)
            cellLeft(m_lastRow, m_lastColumn);
        m_lastRow = row;
        m_lastColumn = column;
        cellEntered(row, column);
    });

    framework::sgrid *g = m_grid->grid1();
    g->keyHandler = [this, g](QKeyEvent *e) {
        const QModelIndex at = g->currentIndex();
        // F2 on a goods or warehouse cell returns true even when nothing is chosen; other keys and
        // cells return false.
        if (e->key() == Qt::Key_F2 && at.isValid() && (at.column() == ColGoodno || at.column() == ColStno)) {
            engine::ViewCursor *d = enteredLines(at.row());
            if (!d)
                return true;
            const bool goods = at.column() == ColGoodno;
            const QString chosen =
                goods ? documents::chooseGoods(d->text(u"goodno"_s), this)
                      : framework::callDialog(u"seekstock"_s, {d->text(u"stno"_s), 5, 5}, this).value_or(QString());
            // A blank answer, or NOSHOW from a window that was quit, leaves the line as it is. The
            // row is sought again because the line cursor may have moved while the dialog was
            // open.
            if (!chosen.trimmed().isEmpty() && !chosen.startsWith(u"NOSHOW"_s) && d->goPosition(at.row())) {
                // The widths are those of the two codes, 20 for goods and 10 for a warehouse. No
                // book quantity is fetched here; that follows in cellLeft once the warehouse cell
                // is left.
                d->setValue(goods ? u"goodno"_s : u"stno"_s, engine::big5::key(chosen, goods ? 20 : 10));
                m_grid->model()->reload();
            }
            return true;
        }
        return false;
    };
    // Qt delivers a scroll area's mouse and context menu events to its viewport, so a filter on
    // the grid itself would miss them.
    g->viewport()->installEventFilter(this);

    makeBulkFillButton([this] { bulkFill(); });
    m_warehouseLoad = new framework::scmdbtn(u"代庫別"_s, m_grid);
    m_warehouseLoad->setObjectName(u"stockload"_s);
    m_warehouseLoad->setToolTip(u"按左鍵由庫別抓取資料"_s);
    connect(m_warehouseLoad, &QPushButton::clicked, this, [this] { loadWarehouseStock(); });
    m_readBarcode = new framework::scmdbtn(u"▌▌▌"_s, m_grid);
    m_readBarcode->setObjectName(u"Readbarcode"_s);
    m_readBarcode->setToolTip(u"盤點資料匯入"_s);
    connect(m_readBarcode, &QPushButton::clicked, this, [this] { readBarcodes(); });
    addGridButtons({m_bulkFill, m_warehouseLoad, m_readBarcode});
}

void chkstock::load()
{
    openSession();
}

bool chkstock::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on a goods cell opens the goods picker over every goods.
    if (watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        // The event's position is in viewport coordinates, which is what indexAt expects.
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        if (at.isValid() && at.column() == ColGoodno) {
            pickGoods(at.row());
            return true;
        }
    }
    return StockDocumentWindow::eventFilter(watched, e);
}

// --- the header -------------------------------------------------------------------------------------------

QString chkstock::warehouseCode() const
{
    // The box value can carry more text after the code, so everything from the first blank on is
    // dropped: "A01 Main" gives "A01". A value without a blank is returned whole, an empty one
    // stays empty.
    return m_stno->value().section(u' ', 0, 0);
}

// --- the lines ----------------------------------------------------------------------------------------------

void chkstock::cellEdited(int row, int column)
{
    engine::ViewCursor *d = enteredLines(row);
    if (!d)
        return;
    if (column == ColGoodno) {
        const masters::QuickResult r =
            masters::offerQuickCreation(masters::QuickBox::CountGoods, d->text(u"goodno"_s), this);
        // Back to the edited row before either branch writes, since the creation dialog may have
        // moved the cursor.
        d->goPosition(row);
        if (r.accepted()) {
            d->setValue(u"goodno"_s, r.code);
        } else {
            d->setValue(u"goodno"_s, QString());
            m_grid->model()->reload();
            m_grid->model()->setCurrentRow(row);
            // The cell is held last, after the reload and the row change, so the user is back on
            // the emptied goods cell.
            m_grid->grid1()->keepCell(row, column);
            return;
        }
    } else if (column == ColStno) {
        const QString code = d->text(u"stno"_s);
        // A blank warehouse passes without a look-up; any other code must be in STOCK, or the cell
        // is emptied and held.
        if (!code.trimmed().isEmpty() && !documents::onFile(session()->database(), u"STOCK"_s, u"stno"_s, 10, code)) {
            runtime::msgbox(u"S此資料不在檔內"_s);
            d->goPosition(row);
            d->setValue(u"stno"_s, QString());
            m_grid->model()->reload();
            m_grid->grid1()->keepCell(row, column);
            return;
        }
    } else if (column == ColBase) {
        updateDifference(*d);
    } else if (column == ColFact) {
        countedQuantityLeft(session()->database(), *d);
    } else if (column == ColCost) {
        // The refusal is judged on the whole line. Unlike a refused goods or warehouse code, the
        // cost is not blanked; the cell is just held.
        const QString refusal = lotRefusal(session()->database(), *d);
        if (!refusal.isEmpty()) {
            runtime::msgbox(refusal);
            m_grid->grid1()->keepCell(row, column);
            return;
        }
    }
    m_grid->model()->reload();
}

void chkstock::cellLeft(int row, int column)
{
    engine::ViewCursor *d = enteredLines(row);
    if (!d)
        return;
    // The warehouse cell takes the book quantity whenever it is left, changed or not.
    if (column == ColStno)
        takeBookQuantity(session()->database(), *d);
    // Must follow takeBookQuantity, because the difference rests on the book quantity. With 8
    // counted against a book quantity of 10 it is -2; if the new warehouse holds 15, it becomes
    // -7.
    if (column == ColStno || column == ColBase)
        updateDifference(*d);
    else if (column == ColFact)
        countedQuantityLeft(session()->database(), *d);
    m_grid->model()->reload();
}

void chkstock::cellEntered(int row, int column)
{
    engine::ViewCursor *h = enteredHeader();
    // The key below needs the header as well as the line, so without an entered header nothing is
    // done.
    engine::ViewCursor *d = h ? enteredLines(row) : nullptr;
    if (!d)
        return;
    if (column == ColDiff)
        updateDifference(*d);
    // Runs for each cell entered, not just on a change of row, so it meets the same line
    // repeatedly.
    giveLineKey(*h, *d);
    m_grid->model()->reload();
}

void chkstock::pickGoods(int row)
{
    engine::ViewCursor *d = enteredLines(row);
    if (!d)
        return;
    // The picker answers through the session variable, not its return value. Blanking it first
    // keeps an earlier pick from being taken for a new one when the picker is closed without a
    // choice.
    session()->setVariable(u"cSelsupno"_s, QString(10, u' '));
    session()->setVariable(u"cSelgoodno"_s, QString(20, u' '));
    framework::callDialog(u"getgoods1"_s, {}, this);
    const QString chosen = session()->variable(u"cSelgoodno"_s).toString();
    if (chosen.trimmed().isEmpty() || !d->goPosition(row))
        return;
    d->setValue(u"goodno"_s, engine::big5::key(chosen, 20));
    m_grid->model()->reload();
}

// --- the fills ----------------------------------------------------------------------------------------------

void chkstock::loadWarehouseStock()
{
    engine::ViewCursor *d = enteredLines();
    engine::ViewCursor *h = enteredHeader();
    if (!d || !h)
        return;
    // Asks only when the first line names a goods; an empty count, or one starting with a blank
    // line, is filled without a question.
    if (d->first() && !documents::hasNoGoods(*d) &&
        runtime::msgbox(u"Y此盤點單已有資料,是否刪除重新抓入"_s) != runtime::AnswerYes)
        return;
    // Read before anything is replaced, so a warehouse with no stock lines leaves the present
    // count untouched.
    const std::vector<CountLine> lines = warehouseStockLines(session()->database(), warehouseCode());
    if (lines.empty()) {
        runtime::msgbox(u"W無此資料"_s);
        return;
    }
    replaceCountLines(*h, *d, lines);
    m_grid->model()->reload();
}

void chkstock::bulkFill()
{
    engine::ViewCursor *d = enteredLines();
    engine::ViewCursor *h = enteredHeader();
    if (!d || !h)
        return;
    using engine::FieldType;
    const documents::PickerTable pick = documents::runGoodsPicker(
        this, {{u"baseqty"_s, FieldType::Numeric, 13, 4}, {u"factqty"_s, FieldType::Numeric, 13, 4}});
    if (!pick.ok())
        return;
    // The codes are copied out first because the picker's temporary table is erased below. If its
    // cursor cannot be found, the list stays empty.
    QStringList goods;
    if (engine::TableCursor *t = session()->tableCursor(pick.alias))
        for (bool more = t->first(); more; more = t->next())
            goods << t->text(u"goodno"_s);
    appendPickedCountGoods(session()->database(), *h, *d, goods, warehouseCode());
    runtime::erasetemp(*session(), pick.file);
    m_grid->model()->reload();
    framework::refreshForm(this);
}

void chkstock::readBarcodes()
{
    engine::ViewCursor *d = enteredLines();
    engine::ViewCursor *h = enteredHeader();
    if (!d || !h)
        return;
    // Puts the line cursor on the grid's current row before the import window opens; -1 means no
    // row is current, and the cursor stays where it is.
    const int current = m_grid->model()->currentRow();
    if (current >= 0)
        d->goPosition(current);
    // The answer is ignored, and the keying below runs even after a cancelled import. It is needed
    // because an import in merge mode appends its new lines without a key.
    framework::callDialog(u"chkstockin"_s, {}, this);
    // Whatever the import did, the lines are keyed 1 … n in the grid's order.
    keyLinesInOrder(*h, *d);
    m_grid->model()->reload();
}

// --- the toolbar ---------------------------------------------------------------------------------------------

void chkstock::setEntryAids(bool on)
{
    // Switching on and off reset alike. m_lastColumn may keep its old value, as it is read only
    // while m_lastRow is 0 or more.
    Q_UNUSED(on)
    // The cell left is told from the next cell entered only within one entry.
    m_lastRow = -1;
}

void chkstock::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    // The base fills everything first; the changes below would be overwritten if it ran after
    // them.
    StockDocumentWindow::fillSave(w, views);
    // No line is refused for goods not on file: imported codes that match no goods are counted as read, and move
    // only their DGOODS row.
    w.lines.clear();
    w.log = [this](const QString &mark) {
        // A count logs its saves only, each once: committed or reverted.
        if (mark == u"COMMIT"_s || mark == u"REVERT"_s)
            log(u"savebtn"_s, mark);
    };
}

void chkstock::searchDocument()
{
    // No value means nothing was chosen, and the window stays on its present count;
    // browseDocumentList works the same way.
    if (const std::optional<QString> chosen = documents::queryDocument(documents::DocKind::StockCount, this))
        goTo(*chosen);
}

void chkstock::browseDocumentList()
{
    if (const std::optional<QString> chosen = documents::browseDocuments(documents::DocKind::StockCount, this))
        goTo(*chosen);
}

void chkstock::printDocument()
{
    // Both variables must be set before the print window opens. The number goes along as an
    // argument too, while the warehouse travels only through lcStno.
    session()->setVariable(u"lcTradeno"_s, m_number->value());
    session()->setVariable(u"lcStno"_s, warehouseCode());
    framework::callDialog(u"pchkstock"_s, {m_number->value()}, this);
}

} // namespace inventory
