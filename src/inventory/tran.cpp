/*
 * Runs the entry window for goods moved between warehouses: the header names the warehouse they
 * leave, and each grid line names goods, a quantity and the warehouse they go to. The constructor
 * builds header, grid and barcode panel, and load() opens the session behind them. Boxes write to
 * the header view through writeBox(), while the grid edits the lines view through its model.
 * Handlers that change the line cursor directly reload the model afterwards, or the grid would go
 * on showing the old values. The edit handlers get their cursor from enteredLines() and do nothing
 * when it returns null.
 */
#include "inventory/tran.h"

#include "database/rules/tablerows.h"
#include "documents/docsearch.h"
#include "documents/headerboxes.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/calendar.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "inventory/transferlines.h"
#include "inventory/transferrules.h"
#include "runtime/activitylog.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace inventory {

namespace {

// The kind and the direct viewCursor() calls below share these names, so both reach the same two
// views.
const QString kHeader = kTransferHeader.toString();
const QString kLines = kTransferLines.toString();

// Collects what sets a transfer apart from other stock documents. The base calls `views`, `rules`
// and `prepare` through these pointers, so none of them may stay unset.
StockDocumentWindow::Kind transferKind()
{
    StockDocumentWindow::Kind k;
    k.header = kHeader;
    k.lines = kLines;
    k.numberKind = runtime::DocumentKind::Transfer;
    k.findKind = documents::DocKind::Transfer;
    k.print = u"ptran"_s;
    k.printReadsVariable = false;
    k.helpTopic = u"CH34"_s;
    // Every button writes its activity-log rows.
    k.logged = true;
    k.blankNumber = u"S 調撥單號無法為空白,故不可存檔"_s;
    k.saveOptions = transferSaveOptions;
    k.remarkField = u"rem"_s;
    k.views = transferViews;
    k.rules = transferRules;
    k.prepare = prepareTransfer;
    k.noDate = u"W調撥日期未輸入"_s;
    return k;
}

} // namespace

tran::tran() : StockDocumentWindow(u"tran"_s, u"貨品調撥管理系統"_s, transferKind())
{
    setPfocus(5, u"form1.stno"_s);

    auto *layout = new QVBoxLayout(this);
    buildHeader(layout);
    // Creates m_grid, so it has to run before the grid is put into the layout.
    buildGrid();
    layout->addWidget(m_grid, 1);
    buildBarcode(layout);
    addBottomBar(layout);
    // Enables the calendar button only in states that accept input, and follows each later change
    // of state.
    connect(this, &stdforms::pcondflagChanged, this,
            [this](int state) { m_calendar->setEnabled(framework::acceptsInput(state)); });
    resize(960, 680);
}

void tran::buildHeader(QLayout *layout)
{
    auto *grid = new QGridLayout;
    // The cast is unchecked: the caller must pass a box layout, as the constructor does with its
    // QVBoxLayout.
    static_cast<QBoxLayout *>(layout)->addLayout(grid);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"調撥單號"_s);
    framework::KeyBoxSettings number;
    number.pshowform = u"seektran"_s;
    number.pshowselect = u"tran"_s;
    number.pshoworder = u"trann"_s;
    number.pshowkey = u"tradeno"_s;
    number.pmainkey = true;
    m_number->setSettings(number);
    m_number->text1()->setMaxLength(10);
    // Copies the number to the header view once the box has accepted it; until then the view keeps
    // its old number.
    m_number->core()->afterValid = [this] {
        writeBox(u"tradeno"_s, m_number->value());
        return true;
    };

    m_date = new framework::getkey(u"調撥日期"_s, this);
    m_date->setObjectName(u"tradedate"_s);
    framework::setDateMask(m_date->text1());
    // eventFilter() below has no branch for this box, so its events go on to the base class.
    m_date->text1()->installEventFilter(this);
    connect(m_date->text1(), &QLineEdit::editingFinished, this, [this] { writeBox(u"tradedate"_s, m_date->value()); });
    m_calendar = new QPushButton(this);
    m_calendar->setObjectName(u"calendarbtn"_s);
    m_calendar->setFocusPolicy(Qt::NoFocus);
    m_calendar->setToolTip(u"萬年曆"_s);
    m_calendar->setFixedWidth(24);
    connect(m_calendar, &QPushButton::clicked, this, [this] {
        // Tested again here because the button is switched only when the state changes, and it
        // starts out enabled.
        if (!framework::acceptsInput(pcondflag()))
            return;
        if (const std::optional<QDate> d = framework::chooseDate(this, runtime::ctod(m_date->value()), u"萬年曆"_s)) {
            m_date->setValue(runtime::dtoc(*d));
            // Setting the text from code does not emit editingFinished, so the chosen date has to
            // be written to the header here. A cancelled calendar leaves both box and header
            // alone.
            writeBox(u"tradedate"_s, m_date->value());
        }
        framework::refreshForm(this);
    });

    // Creates the warehouse, salesperson and remark boxes that are placed in the grid layout
    // below.
    makeHeaderEntries();

    grid->addWidget(m_number, 0, 0, 1, 2);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_calendar);
    grid->addLayout(dateRow, 0, 2, 1, 2);
    grid->addWidget(new framework::slabel(u"調出庫別"_s, this), 1, 0);
    grid->addWidget(m_stno, 1, 1);
    grid->addWidget(new framework::slabel(u"人員代號"_s, this), 1, 2);
    grid->addWidget(m_salesno, 1, 3);
    grid->addWidget(new framework::slabel(u"備註"_s, this), 2, 0);
    grid->addWidget(m_remark, 2, 1, 1, 3);

    // The F-key hints, unless the settings hide them.
    auto *hints = new QHBoxLayout;
    // Blank or non-numeric text converts to 0, which is no valid point size, so the hints fall
    // back to 6 points; a setting of "9 " gives 9.
    const int size = runtime::getmark(117, 2).trimmed().toInt();
    for (const char16_t *text : {u"F5", u"F6", u"F7"}) {
        auto *l = new QLabel(QString::fromUtf16(text), this);
        QFont f = l->font();
        f.setPointSize(size > 0 ? size : 6);
        l->setFont(f);
        l->setVisible(runtime::getmark(116, 1) != u"1"_s);
        hints->addWidget(l);
        m_hints << l;
    }
    hints->addStretch(1);
    grid->addLayout(hints, 3, 0, 1, 4);
}

void tran::buildGrid()
{
    makeLineGrid();
    // The order must match the Col constants, which serve as column numbers here and in the
    // handlers. Goods name and unit have no field of their own: their text is worked out from the
    // line's goods whenever it is shown.
    QList<framework::CursorModel::Column> columns{
        {u"line_no"_s, u"項 次"_s, true, 50},
        {u"goodno"_s, u"貨品代號"_s, true, 150},
        {QString(), u"貨品名稱"_s, false, 220, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"goodname"_s); }},
        {u"tradeqty"_s, u"數量"_s, true, 100},
        {QString(), u"單位"_s, false, 50, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"unit"_s); }},
        {u"istno"_s, u"調入庫別"_s, true, 100},
        {u"desc2"_s, u"說明"_s, true, 160},
    };
    columns[ColLineNo].toolTip = u"按F2可開窗選擇"_s;
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"110101111110"_s);
    framework::CursorModel *model = m_grid->model();
    model->setColumnInputMask(ColQty, runtime::getimk(13, runtime::quantityDecimals()));
    connect(model, &framework::CursorModel::cellEdited, this,
            [this](int row, int column) { lineCellEdited(row, column); });
    connect(m_grid->grid1(), &framework::sgrid::afterRowColChange, this,
            [this](int row, int column) { cellEntered(row, column); });
    // Gives a number to lines that have none after rows were added or removed; numbers already
    // there stay.
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (engine::ViewCursor *d = enteredLines())
            documents::numberUnnumberedLines(*d);
    });
    // The copy button adds the copy at the end, without a key, and renumbers every line.
    disconnect(m_grid->scmdbtn3(), &QPushButton::clicked, nullptr, nullptr);
    // Must follow the disconnect, which drops every earlier connection of this signal. In the
    // other order it would cut this one too, and without the disconnect one click would also run
    // the earlier handlers.
    connect(m_grid->scmdbtn3(), &QPushButton::clicked, this, [this] { copyLine(); });

    framework::sgrid *g = m_grid->grid1();
    // F2 opens the code search only on the goods code and target warehouse columns. Returning
    // false leaves every other key to the grid.
    g->keyHandler = [this, g](QKeyEvent *e) {
        const QModelIndex at = g->currentIndex();
        if (e->key() == Qt::Key_F2 && at.isValid() && (at.column() == ColGoodno || at.column() == ColIstno)) {
            searchCode(at.row(), at.column());
            return true;
        }
        return false;
    };
    // Item views receive mouse and context menu events on their viewport, so a filter on the grid
    // itself would miss the right click.
    g->viewport()->installEventFilter(this);
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() == ColGoodno || at.column() == ColIstno)
            searchCode(at.row(), at.column());
    });

    m_warehouseFill = new framework::scmdbtn(u"代分倉"_s, m_grid);
    m_warehouseFill->setObjectName(u"stockfill"_s);
    m_warehouseFill->setToolTip(u"代入調出庫別庫存數"_s);
    connect(m_warehouseFill, &QPushButton::clicked, this, [this] { fillFromWarehouseStock(); });
    // Sets m_bulkFill, so it has to come before addGridButtons() reads that pointer.
    makeBulkFillButton([this] { bulkFill(); });
    m_barcode = new framework::scmdbtn(u"條碼(&B)"_s, m_grid);
    m_barcode->setObjectName(u"barcodebtn"_s);
    connect(m_barcode, &QPushButton::clicked, this, [this] { startBarcodeMode(); });
    addGridButtons({m_warehouseFill, m_bulkFill, m_barcode});
}

void tran::load()
{
    // The barcode panel's warehouse list is filled from the session's database, so it stays
    // unfilled when no session could be opened.
    if (engine::DataSession *s = openSession())
        documents::fillCodeList(m_scanTo, s->database(), u"STOCK"_s, u"stno"_s, u"stname"_s);
}

bool tran::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on a goods name opens the line's description.
    if (watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        if (at.isValid() && at.column() == ColName) {
            // The dialog is passed only the window state, not the line, so the cursor has to stand
            // on the clicked row before it opens.
            if (engine::ViewCursor *d = session()->viewCursor(kLines); d && d->goPosition(at.row())) {
                framework::callDialog(u"tritemrem"_s, {pcondflag()}, this);
                // Redraws the lines after the dialog and then puts the current cell back on the
                // goods name that was clicked.
                showLines();
                m_grid->grid1()->activateCell(at.row(), ColName);
            }
            // The click counts as handled on any goods name cell, even if no line was found;
            // clicks on other columns go on to the base.
            return true;
        }
    }
    // In barcode mode the focus that reaches the return button goes straight back to the barcode box.
    if (watched == m_scanReturn && e->type() == QEvent::FocusIn && m_scanning) {
        m_scanBox->text1()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return StockDocumentWindow::eventFilter(watched, e);
}

// --- the header -------------------------------------------------------------------------------------------

QString tran::fromWarehouseCode() const
{
    // Takes the text before the first space as the code and pads it to the key width of 10: "A01
    // MAIN" gives "A01" and seven blanks, and an empty box gives ten blanks.
    return engine::big5::pad(m_stno->value().section(u' ', 0, 0), 10);
}

// --- the lines ----------------------------------------------------------------------------------------------

void tran::lineCellEdited(int row, int column)
{
    // Only these two columns hold codes that must exist in a master table; other cells need no
    // check.
    if (column == ColGoodno || column == ColIstno)
        acceptCode(row, column);
}

bool tran::acceptCode(int row, int column)
{
    engine::ViewCursor *d = enteredLines(row);
    if (!d)
        return true;
    // One routine serves both columns: goods are looked up in GOODS with a 20-wide key, warehouses
    // in STOCK with a 10-wide one. The line calls its warehouse `istno`, the master `stno`.
    const bool goods = column == ColGoodno;
    const QString field = goods ? u"goodno"_s : u"istno"_s;
    const QString code = d->text(field);
    // A blank code passes without a lookup, so a cell can be cleared.
    if (code.trimmed().isEmpty() || documents::onFile(session()->database(), goods ? u"GOODS"_s : u"STOCK"_s,
                                                      goods ? u"goodno"_s : u"stno"_s, goods ? 20 : 10, code)) {
        // The reload also refreshes the name and unit columns, which depend on the goods code.
        m_grid->model()->reload();
        return true;
    }
    runtime::msgbox(u"S此資料不在檔內"_s);
    // The message box runs its own event loop, during which the cursor may move, so the row is
    // sought again before the refused code is blanked.
    d->goPosition(row);
    d->setValue(field, QString());
    m_grid->model()->reload();
    m_grid->model()->setCurrentRow(row);
    // Comes after the reload and the row change, so that the user ends up in the refused cell.
    m_grid->grid1()->keepCell(row, column);
    return false;
}

void tran::searchCode(int row, int column)
{
    engine::ViewCursor *d = enteredLines(row);
    if (!d)
        return;
    const bool goods = column == ColGoodno;
    const QString field = goods ? u"goodno"_s : u"istno"_s;
    const std::optional<QString> chosen =
        framework::callDialog(goods ? u"seekgood"_s : u"seekstock"_s, {d->text(field), 5, 5}, this);
    // A closed dialog, a blank choice or an answer starting with NOSHOW leaves the line as it was.
    if (!chosen || chosen->trimmed().isEmpty() || chosen->startsWith(u"NOSHOW"_s))
        return;
    // The cursor may have moved while the dialog was open, so it goes back to the row before the
    // code is written.
    d->goPosition(row);
    d->setValue(field, engine::big5::key(*chosen, goods ? 20 : 10));
    m_grid->model()->reload();
}

void tran::cellEntered(int row, int column)
{
    if (column != ColLineNo)
        return;
    // Without a header the lines are not asked for, so the single test of `d` covers both cursors.
    engine::ViewCursor *h = enteredHeader();
    engine::ViewCursor *d = h ? enteredLines(row) : nullptr;
    if (!d)
        return;
    // Rows count from 0 and line numbers from 1, so the third row (index 2) gets 3. A number
    // already entered is kept.
    if (d->number(u"line_no"_s).isZero())
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
    // Runs for numbered lines as well, because a line can have a number before it has its key.
    giveLineKey(*h, *d);
    m_grid->model()->reload();
}

void tran::copyLine()
{
    engine::ViewCursor *d = enteredLines();
    if (!d)
        return;
    const int row = m_grid->model()->currentRow();
    // The order of the tests matters: a negative row means no current line, and copyLineToEnd()
    // copies the line the cursor stands on, so goPosition() must have succeeded first.
    if (row < 0 || !d->goPosition(row) || !copyLineToEnd(*d))
        return;
    // The copy leaves the cursor on the new line; its position is taken before the reload and used
    // to open the goods code there.
    const int copy = d->position();
    m_grid->model()->reload();
    m_grid->grid1()->activateCell(copy, ColGoodno);
}

// --- the toolbar ---------------------------------------------------------------------------------------------

void tran::previewNumber()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    const runtime::NumberResult r = runtime::documentNumber(*session(), runtime::DocumentKind::Transfer, m_numbering,
                                                            runtime::NumberMode::Preview, h->date(u"tradedate"_s));
    // A previewed number goes into both header and box, and the box is locked. If the numbering
    // failed or `typed` is set, nothing changes and the box stays as it was.
    if (r.ok() && !r.typed) {
        h->setValue(u"tradeno"_s, r.number);
        m_number->setValue(r.number);
        m_number->text1()->setEnabled(false);
    }
}

// Clears the barcode panel's target warehouse to ten blanks, so the choice made for the last
// document does not carry over to the new one.
void tran::startDocument(engine::ViewCursor &header)
{
    Q_UNUSED(header)
    m_scanTo->setValue(QString(10, u' '));
}

void tran::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    // Installs the date check and the number setter; without this call a transfer would be saved
    // with neither.
    StockDocumentWindow::fillSave(w, views);
    w.notOnFile = u"S此資料不在檔內"_s;
    w.failureText = nullptr;
}

// Only a cancelled query gives nullopt. A blank result is passed on to goTo() on purpose, unlike
// in browseDocumentList().
void tran::searchDocument()
{
    // Quitting the result list shows the first transfer; cancelling the query changes nothing.
    if (const std::optional<QString> chosen = documents::queryDocument(documents::DocKind::Transfer, this))
        goTo(*chosen);
}

void tran::browseDocumentList()
{
    // Blanked before the list opens so that no earlier choice is left in it; afterwards it holds
    // the chosen number, or ten blanks if there was none.
    session()->setVariable(u"cTradeno"_s, QString(10, u' '));
    const std::optional<QString> chosen = documents::browseDocuments(documents::DocKind::Transfer, this);
    session()->setVariable(u"cTradeno"_s, chosen.value_or(QString(10, u' ')));
    // Closing the list or returning a blank number keeps the current transfer on screen.
    if (chosen && !chosen->trimmed().isEmpty())
        goTo(*chosen);
}

} // namespace inventory
