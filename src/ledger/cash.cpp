/*
 * Runs the entry window for receipt and payment documents, one header row over a grid of lines.
 * The boxes and the grid work on two buffered cursors, and load must open these and set the
 * numbering style before a document can be numbered or saved. Line edits end in recompute, which
 * carries the sums into the header. saveDocument then settles the number, drops unusable lines,
 * stamps the rest and hands both views to the framework. The window's state, adding, editing or
 * browsing, decides at each step whether boxes and totals may be written back.
 */
#include "ledger/cash.h"

#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "ledger/accountboxes.h"
#include "ledger/cashnumber.h"
#include "masters/gridcolumns.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QDebug>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
using framework::CursorModel;

namespace ledger {

namespace {

// Used for the document number and also for the customer code, so a change here alters the padding
// and lookups of both.
constexpr int kNumberWidth = 10;
constexpr int kAccountWidth = 8;

documents::DocumentWindow::Kind cashKind()
{
    documents::DocumentWindow::Kind k;
    k.header = u"cash_v"_s;
    k.lines = u"cashi_v"_s;
    k.keyField = u"tradeno"_s;
    k.dateField = u"datadate"_s;
    k.numberVariable = u"cTradeno"_s;
    k.findKind = documents::DocKind::ReceiptPayment;
    k.print = u"pcashfmt"_s;
    return k;
}

int amountDecimals()
{
    return runtime::amountDecimals();
}

} // namespace

cash::cash() : DocumentWindow(u"cash"_s, u"收支帳款管理系統"_s, cashKind())
{
    auto *layout = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    layout->addLayout(header);
    m_number = documents::documentNumberBox(this, u"收支單號"_s, u"seekcash"_s, u"CASH"_s, u"tradeno"_s,
                                            [this](const QString &n) { writeBox(u"tradeno"_s, n); });
    m_number->setPshoworder(u"cashn"_s);
    m_date = documents::documentDateBox(
        this, u"傳票日期"_s, u"datadate"_s, [this] { return dateLeft(); }, this);
    // What is typed in the boxes goes to the header first, because showHeader repaints them from
    // the header and would lose it. While adding under a numbering, a newly picked date also needs
    // a fresh preview, since the number is asked for by date.
    QWidget *calendar = aidButton(u"calendarbtn1"_s, u"萬年曆"_s, QString(), [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        writeBoxes();
        if (documents::pickDocumentDate(*this, m_kind.header, u"datadate"_s)) {
            if (pcondflag() == framework::CondAdding && numbered())
                previewNumber();
            showHeader();
        }
    });
    // Nothing writes the settlement and prepayment numbers of a document: the boxes show what is stored.
    m_cashino2 = documents::readOnlyBox(this, u"cashino2"_s);
    m_cashino = documents::readOnlyBox(this, u"cashino"_s);
    header->addWidget(m_number, 0, 0);
    header->addWidget(m_date, 0, 1);
    header->addWidget(calendar, 0, 2);
    header->addWidget(labelled(u"沖帳單號"_s, m_cashino2), 1, 0);
    header->addWidget(labelled(u"預收單號"_s, m_cashino), 1, 1);

    buildGrid();
    layout->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    addTotals(this, bottom, u"總    計"_s, &m_totalA, &m_totalB);
    layout->addLayout(bottom);
    addBottomBar(layout);
    resize(1100, 620);
}

// The columns must stand in the order of the Column enum: the masks, the pickers and the edit
// checks all address them by those positions.
void cash::buildGrid()
{
    makeLineGrid();
    const auto column = masters::gridColumn;
    CursorModel::Column account = column(QString(), u"科目名稱"_s, 140);
    account.editable = false;
    // The account name belongs to no field of the line. It is worked out from the line's code
    // whenever the cell is shown, so a changed code needs only a repaint.
    account.display = [this](const CursorModel &m, int row) {
        return accountName(m.value(row, u"itemno"_s).toString());
    };
    CursorModel::Column memo = column(u"rem"_s, u"摘要說明"_s, 200);
    memo.toolTip = u"按滑鼠左鍵二下,開片語視窗"_s;
    CursorModel::Column customer = column(u"ctmname"_s, u"客戶名稱"_s, 140);
    customer.editable = false;
    m_grid->setColumns({column(u"line_no"_s, u"項次"_s, 45), column(u"itemno"_s, u"科目代號"_s, 80), account, memo,
                        column(u"tpricea"_s, u"收入"_s, 100), column(u"tpriceb"_s, u"支出"_s, 100),
                        column(u"checkno"_s, u"支票號碼"_s, 90), column(u"cashdate"_s, u"兌現日期"_s, 90),
                        column(u"paybank"_s, u"付款銀行"_s, 120), column(u"amount"_s, u"票面金額"_s, 100),
                        column(u"ctmno"_s, u"客戶代號"_s, 80), customer});
    // One character per column, twelve in all; the zeros stand third and last, at the two name
    // columns that are not editable. A column added or moved needs the same change here.
    m_grid->setPbrowmark(u"110111111110"_s);
    CursorModel *model = m_grid->model();
    for (int c : {ColReceipt, ColPayment, ColFace})
        model->setColumnInputMask(c, runtime::getimk(14, amountDecimals()));
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, &cash::enterCell);
    connect(model, &CursorModel::cellEdited, this, &cash::cellEdited);
    // F2 and a double click open the pickers of the account and the customer; a double click on the memo the phrases.
    g->keyHandler = [this, g](QKeyEvent *e) {
        // F2 acts on the account and customer columns alone. The phrases of the memo open by
        // double click, where pick itself ignores the columns it has nothing for.
        const QModelIndex at = g->currentIndex();
        if (e->key() != Qt::Key_F2 || !at.isValid() || (at.column() != ColAccount && at.column() != ColCustomer))
            return false;
        pick(at.row(), at.column());
        return true;
    };
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { pick(i.row(), i.column()); });
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] { recompute(); });
}

void cash::load()
{
    engine::DataSession *s = openDocumentSession(
        [&](engine::DataSession &s) {
            QString error;
            // The header is buffered as a single row and the lines as a whole table, so edits to
            // several lines can wait together for one save. If the first view fails the second is
            // not tried; the failure is logged and the error text names the cause.
            if (!s.useView(u"CASH_V"_s, m_kind.header, engine::Buffering::Row, false, &error) ||
                !s.useView(u"CASHI_V"_s, m_kind.lines, engine::Buffering::Table, false, &error))
                qWarning().noquote() << "cash: cannot open the document views" << error;
        },
        {{u"CASH"_s, u"cash"_s, u"cashn"_s}, {u"COSTI"_s, u"costi"_s, u"itemn"_s}, {u"CTM"_s, u"ctm"_s, u"ctmn"_s}});
    // Without a session the numbering is left as it was, and the later steps that need a cursor
    // return early when header or lines gives null.
    if (!s)
        return;
    m_numbering.style = cashNumberStyle();
    m_numbering.head = runtime::getNmark(u'5', 372, 1).trimmed();
    s->setVariable(u"lcTradeno"_s, QString());
    fitBoxes({{m_date->text1(), u"datadate"_s}});
}

// True when the program supplies the number, false when the user types it. Preview, taking at save
// and the blank number check all turn on this.
bool cash::numbered() const
{
    return m_numbering.style != runtime::NumberStyle::Typed;
}

// The grid asks for this name each time it shows a cell, so answers are kept in m_names to spare a
// database query per repaint. An empty answer is kept too, and an entry stays for the life of the
// window. Trailing blanks are cut first, so a padded and an unpadded code share one entry.
QString cash::accountName(const QString &code)
{
    const QString key = engine::big5::rtrim(code);
    if (key.isEmpty() || !session())
        return {};
    if (const auto known = m_names.constFind(key); known != m_names.cend())
        return *known;
    const QString name =
        documents::masterText(session()->database(), u"COSTI"_s, u"itemno"_s, kAccountWidth, key, u"itemname"_s);
    m_names.insert(key, name);
    return name;
}

// --- the header -------------------------------------------------------------------------------------------

void cash::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    // Without a row the boxes are blanked, so nothing of the previous document stays on screen.
    // The totals come from the header's stored fields here and are not summed from the lines.
    m_cashino2->setText(row ? header.text(u"cashino2"_s) : QString());
    m_cashino->setText(row ? header.text(u"cashino"_s) : QString());
    const int d = amountDecimals();
    m_totalA->setText(row ? runtime::getcomma(header.number(u"tpricea"_s), 14, d) : QString());
    m_totalB->setText(row ? runtime::getcomma(header.number(u"tpriceb"_s), 14, d) : QString());
}

void cash::startDocument(engine::ViewCursor &header)
{
    // previewNumber reads this date from the header, so it has to be set before a new document's
    // number is previewed.
    header.setValue(u"datadate"_s, runtime::env()._xtoday);
}

// Asks for the next number in Preview mode and shows it in a locked box. The number shown is
// provisional: saveDocument asks again in Take mode and overwrites it. On a failed or typed result
// the header and the box stay as they are.
void cash::previewNumber()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return;
    const runtime::NumberResult r =
        cashDocumentNumber(*session(), runtime::NumberMode::Preview, h->date(u"datadate"_s));
    if (!r.ok() || r.typed)
        return;
    h->setValue(u"tradeno"_s, r.number);
    m_number->setValue(engine::big5::rtrim(r.number));
    m_number->text1()->setEnabled(false);
}

// Returns whether the date may be left. Only a new document whose numbering depends on the date
// goes through dateLeftNumbering, which can refuse. With typed or continuous numbering, or outside
// adding, the date does not affect the number and is just written to the header.
bool cash::dateLeft()
{
    if (pcondflag() == framework::CondAdding && numbered() && m_numbering.style != runtime::NumberStyle::Continuous) {
        if (!dateLeftNumbering(u"X進貨日期未輸入"_s))
            return false;
        m_toolbar->setEnabled(true);
        return true;
    }
    writeBox(u"datadate"_s, m_date->value());
    return true;
}

// --- the toolbar ------------------------------------------------------------------------------------------

void cash::newDocument()
{
    DocumentWindow::newDocument();
    // The base step may end without a new document, and then there is no fresh row to number or
    // total.
    if (pcondflag() != framework::CondAdding)
        return;
    // The date's leave step at once: a dated numbering previews its number for today as well.
    if (numbered())
        previewNumber();
    recompute();
}

void cash::afterUndo()
{
    showLines();
}

// Sums both amount columns over all lines. Receipts of 300 and 200 with a payment of 150 give 500
// in tpricea and 150 in tpriceb; with no lines both are zero.
void cash::recompute()
{
    engine::ViewCursor *l = lines();
    engine::ViewCursor *h = header();
    if (!l || !h || h->eof())
        return;
    Decimal a, b;
    // The loop moves the cursor that the grid also uses, so its place is noted here and restored
    // afterwards. A negative position means there was no current line to return to.
    const int at = l->position();
    for (bool more = l->first(); more; more = l->next()) {
        a = a + l->number(u"tpricea"_s);
        b = b + l->number(u"tpriceb"_s);
    }
    if (at >= 0)
        l->goPosition(at);
    // The sums reach the header only during entry. While browsing the header must not be changed,
    // so the boxes below show its stored totals even if the lines add up differently.
    if (framework::acceptsInput(pcondflag())) {
        h->setValue(u"tpricea"_s, QVariant::fromValue(a));
        h->setValue(u"tpriceb"_s, QVariant::fromValue(b));
    }
    const int d = amountDecimals();
    m_totalA->setText(runtime::getcomma(h->number(u"tpricea"_s), 14, d));
    m_totalB->setText(runtime::getcomma(h->number(u"tpriceb"_s), 14, d));
}

bool cash::saveDocument()
{
    engine::ViewCursor *h = header();
    engine::ViewCursor *l = lines();
    if (!framework::acceptsInput(pcondflag()) || !h || h->eof() || !l)
        return false;
    // A value still being typed in a cell is not in the cursor yet. It has to be committed before
    // the lines are checked and summed, or the save would miss it.
    if (m_grid->grid1()->openEditor())
        m_grid->grid1()->commitOpenEditor();
    writeBoxes();
    const bool adding = pcondflag() == framework::CondAdding;
    // 1. A new document of a numbering takes its number now; an edit keeps the one it has.
    QString number = engine::big5::pad(m_number->value(), kNumberWidth);
    if (adding && numbered()) {
        // Take mode uses the number up, so it runs only once the early checks have passed. The
        // date comes from the header, which writeBoxes has just brought up to date. If no number
        // is given the save stops before any line is touched.
        const runtime::NumberResult r =
            cashDocumentNumber(*session(), runtime::NumberMode::Take, h->date(u"datadate"_s));
        if (!r.ok() || r.number.isEmpty())
            return false;
        number = r.number;
    } else if (adding && engine::big5::rtrim(number).isEmpty()) {
        runtime::msgbox(u"W收支單號不可空白"_s);
        m_number->text1()->setFocus();
        return false;
    }
    if (adding) {
        h->setValue(u"tradeno"_s, number);
        m_number->setValue(engine::big5::rtrim(number));
    } else {
        // In an edit the header's stored number wins over the text in the box, so the lines keep
        // the key of their document.
        number = h->value(u"tradeno"_s).toString();
    }
    // 2. and 3. The lines numbered 0 or without an account go; the others take the number and the date.
    const QDate date = h->date(u"datadate"_s);
    // Runs from the last row to the first, so a deletion cannot shift rows still to be visited.
    // With rows 0, 1 and 2, removing row 1 leaves row 0 where it was.
    for (int i = int(l->rowCount()) - 1; i >= 0; --i)
        if (l->goPosition(i) &&
            (l->number(u"line_no"_s).isZero() || engine::big5::rtrim(l->text(u"itemno"_s)).isEmpty()))
            l->deleteRow();
    for (bool more = l->first(); more; more = l->next()) {
        l->setValue(u"tradeno"_s, number);
        l->setValue(u"datadate"_s, date);
    }
    reloadGrids();
    // Totals must be summed again after the deletions and before the save, because the header row
    // written next carries them.
    recompute();
    // 4. The framework's document save, one transaction on RC.
    framework::SaveHooks hooks;
    hooks.writes = {u"RC"_s};
    const framework::SaveResult saved = framework::saveDocument(m_toolbar->views(), hooks);
    if (!saved.saved) {
        // Every entry stays for a second try; a number taken stays used.
        m_toolbar->endSave(saved);
        showHeader();
        return false;
    }
    // Undoes the lock that previewNumber put on the box, so a number can be entered again.
    m_number->text1()->setEnabled(true);
    setEntryAids(false);
    m_toolbar->endSave(saved);
    if (engine::ViewCursor *d = lines())
        d->first();
    return true;
}

void cash::deleteDocument()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || h->bof())
        return;
    if (framework::messageWindow(u"是否確定刪除?"_s, runtime::MessageIcon::Question,
                                 {runtime::AnswerNo, runtime::AnswerYes}) != runtime::AnswerYes)
        return;
    // These values are read before the delete, while the header row still exists, and the hook
    // below holds its own copies of them.
    const QString number = h->text(u"tradeno"_s);
    const QString settled = h->text(u"cashino2"_s), prepaid = h->text(u"cashino"_s);
    framework::SaveHooks hooks;
    hooks.writes = {u"RC"_s};
    // The numbers the document took are free again, in the delete's transaction.
    hooks.afterWrites = [this, number, settled, prepaid](QString *message) {
        engine::Database &db = session()->database();
        // An empty number means the document took nothing from that table. The update matches both
        // the taken number and this document's own, so a row now held by another document is left
        // alone.
        for (const auto &[table, taken] : {std::pair{u"RCASHIN"_s, settled}, std::pair{u"PREOUT"_s, prepaid}}) {
            if (taken.isEmpty())
                continue;
            QString error;
            if (!db.exec(u"UPDATE %1 SET cashno = '' WHERE cashino = ? AND cashno = ?"_s.arg(table), {taken, number},
                         &error)) {
                qWarning().noquote() << "cash: delete:" << table << error;
                *message = u"S存檔不成功,請重存!"_s;
                // Returning false with a message reports the delete as failed, so the rows are not
                // left half freed.
                return false;
            }
        }
        return true;
    };
    m_toolbar->endDelete(framework::deleteDocument(m_toolbar->views(), hooks));
    setPcondflag(framework::CondBrowsing);
    showLines();
}

// --- the lines ----------------------------------------------------------------------------------------------

void cash::enterCell(int row, int column)
{
    // Entering the line number cell of an unnumbered line gives it its row position: the third
    // row, index 2, gets 3. This matters because saveDocument drops lines still numbered 0. A
    // number already there is kept.
    if (m_starting || row < 0 || column != ColLineNo)
        return;
    engine::ViewCursor *l = enteredLines(row);
    if (l && !l->eof() && l->number(u"line_no"_s).isZero()) {
        l->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
        m_grid->model()->reload();
    }
}

// Returns true only for a code that is filled in and on file. An empty code gives false without a
// message, so callers treat it as no code. An unknown one is reported and emptied, and the cell is
// kept for another try.
bool cash::checkCode(int row, int column, const QString &table, const QString &field, int width)
{
    engine::ViewCursor *l = enteredLines(row);
    if (!l)
        return false;
    const QString code = engine::big5::rtrim(l->text(field));
    if (code.isEmpty() || documents::onFile(session()->database(), table, field, width, code))
        return !code.isEmpty();
    framework::messageWindow(u"此資料不在檔內"_s, runtime::MessageIcon::Stop);
    // The cursor is put back on the row, as the lookup and the message window ran in between.
    l->goPosition(row);
    l->setValue(field, QString());
    m_grid->model()->reload();
    m_grid->grid1()->keepCell(row, column);
    return false;
}

void cash::cellEdited(int row, int column)
{
    engine::ViewCursor *l = enteredLines(row);
    if (!l)
        return;
    if (column == ColAccount) {
        checkCode(row, column, u"COSTI"_s, u"itemno"_s, kAccountWidth);
    } else if (column == ColCustomer) {
        const bool known = checkCode(row, column, u"CTM"_s, u"ctmno"_s, kNumberWidth);
        // The customer name is stored in the line, unlike the account name, so it must follow each
        // change of the code. An empty or unknown code clears it.
        if (l->goPosition(row))
            l->setValue(u"ctmname"_s, known ? documents::masterText(session()->database(), u"CTM"_s, u"ctmno"_s,
                                                                    kNumberWidth, l->text(u"ctmno"_s), u"ctmname"_s)
                                            : QString());
        m_grid->model()->reload();
    } else if (column == ColReceipt || column == ColPayment) {
        recompute();
    }
    // Repaints the account name, which is derived from the code and has no field of its own to
    // signal a change.
    m_grid->grid1()->viewport()->update();
}

void cash::pick(int row, int column)
{
    engine::ViewCursor *l = enteredLines(row);
    if (!l)
        return;
    if (column == ColAccount || column == ColCustomer) {
        const bool account = column == ColAccount;
        const QString field = account ? u"itemno"_s : u"ctmno"_s;
        const std::optional<QString> chosen =
            framework::callDialog(account ? u"seekcosti"_s : u"seekctm"_s, {l->text(field), 5, 5}, this);
        // A closed picker, a blank answer or one starting with NOSHOW leaves the line as it was.
        if (!chosen || chosen->trimmed().isEmpty() || chosen->startsWith(u"NOSHOW"_s))
            return;
        l->goPosition(row);
        // The choice is padded to the key width of its table and written straight to the cursor,
        // so the customer name is fetched here as well as in cellEdited.
        l->setValue(field, engine::big5::key(*chosen, account ? kAccountWidth : kNumberWidth));
        if (!account)
            l->setValue(u"ctmname"_s, documents::masterText(session()->database(), u"CTM"_s, u"ctmno"_s, kNumberWidth,
                                                            l->text(u"ctmno"_s), u"ctmname"_s));
    } else if (column == ColMemo) {
        if (!appendPhrase(this, *l, row, u"rem"_s))
            return;
    } else {
        return;
    }
    m_grid->model()->reload();
    m_grid->grid1()->activateCell(row, column);
}

} // namespace ledger
