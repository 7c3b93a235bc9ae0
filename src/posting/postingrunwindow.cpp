/*
 * Presents one posting run as a window whose captions, columns and header boxes come from a member
 * table and a form table. While a transfer is being added, a PostingRun object holds the documents
 * and voucher lines; the view cursors and grids are copies refilled from it. Load, tick, typed
 * number and generate go to the run first, then the rows and totals are shown again. Row numbers
 * of the grids are used as indexes into the run, so both must keep the same order. Save draws the
 * numbers, puts the transfer's rows into the views, and posts documents and vouchers inside the
 * framework's save.
 */
#include "posting/postingrunwindow.h"

#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "posting/codecells.h"
#include "posting/transferdelete.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/numbering.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
using framework::CursorModel;

namespace posting {

namespace {

const QString kSaveFailed = u"S存檔不成功,請重存!"_s;
// Compared with the message prepareSave returns, so it must stay equal, character for character,
// to the run's refusal text. If the two differ, the message still appears but saveDocument no
// longer opens the voucher page or locks the buttons.
const QString kUnbalanced = u"W借貸金額不平衡"_s;

QVariant v(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// Derives the view names from the member's tables: header OUTPACC gives outpacc_v and documents
// OUTPACC1 gives outpacc1_v. The base window's "lines" are therefore the document list; the
// voucher lines are a further view, which the constructor adds with setPitemtable.
documents::DocumentWindow::Kind runKind(const RunMember &member, const RunForm &form)
{
    documents::DocumentWindow::Kind k;
    k.header = member.header.toLower() + u"_v"_s;
    k.lines = member.documents.toLower() + u"_v"_s;
    k.keyField = u"tranno"_s;
    k.dateField = u"datadate"_s;
    k.findKind = form.find;
    k.numberVariable = u"cTranno"_s;
    k.print = form.print;
    k.helpTopic = form.helpTopic;
    return k;
}

// Writes into the cursor's current row, so a caller filling a list must call appendRow first, or
// the previous row is overwritten.
void setRow(engine::Cursor &c, const PostingRun::FieldValues &values)
{
    for (const auto &[field, value] : values)
        c.setValue(field, value);
}

// Deletes the first row again and again until none is left. A row that cannot be deleted ends the
// loop, since the count would not fall and the loop would not end; the rows still there then stay
// in the view.
void clearRows(engine::ViewCursor &view)
{
    while (view.rowCount() > 0 && view.first())
        if (!view.deleteRow())
            break;
}

} // namespace

// The column with an empty field is the partner's name, looked up from the master by buildPages.
// The names in totals must be header fields, since showOwnBoxes reads them from the header row.
// The object is a function static, so references to it stay valid as long as the program runs.
const RunForm &salesForm()
{
    static const RunForm f{
        .caption = u"銷貨資料轉帳管理系統"_s,
        .dateCaption = u"銷貨日期: 從"_s,
        .loadCaption = u"讀入銷貨資料"_s,
        .page = u"銷貨明細"_s,
        .thirdKind = u"合併客戶"_s,
        .picker = u"seekoutp"_s,
        .helpTopic = u"CH33"_s,
        .print = u"poutpacc"_s,
        .find = documents::DocKind::SalesTransfer,
        .columns = {{u"tradeno"_s, u"銷貨單號"_s, 90},
                    {u"tradedate"_s, u"銷貨日期"_s, 80},
                    {QString(), u"客 戶"_s, 120},
                    {u"taxmark"_s, u"稅別"_s, 40},
                    {u"amount"_s, u"未稅金額"_s, 100},
                    {u"tax"_s, u"稅 金"_s, 90},
                    {u"tamount"_s, u"銷貨總額"_s, 100},
                    {u"tranmark"_s, u"選取"_s, 40},
                    {u"accno"_s, u"傳票編號"_s, 90},
                    {u"curtype"_s, u"幣別"_s, 40}},
        .totals = {u"amountt"_s, u"taxt"_s, u"tamountt"_s},
        .unbalancedLocks = false,
    };
    return f;
}

// A copy of the sales form with its own captions, picker, help topic, print and find kinds. A
// change to salesForm reaches this form too, unless the field is set again below.
const RunForm &returnForm()
{
    static const RunForm f = [] {
        RunForm r = salesForm();
        r.caption = u"銷貨退回資料轉帳管理系統"_s;
        r.dateCaption = u"銷退日期: 從"_s;
        r.loadCaption = u"讀入退貨資料"_s;
        r.page = u"銷退明細"_s;
        r.picker = u"seekoutpback"_s;
        r.helpTopic = u"CH14"_s;
        r.print = u"poutbacc"_s;
        r.find = documents::DocKind::SalesReturnTransfer;
        // Only the captions change, for example 銷貨單號 to 銷退單號; captions without the word, such as
        // 稅別, stay, and so do the field names.
        for (RunColumn &c : r.columns)
            c.caption.replace(u"銷貨"_s, u"銷退"_s);
        // After an unbalanced save the load and generate buttons are then disabled by
        // saveDocument, where the sales form leaves them enabled.
        r.unbalancedLocks = true;
        return r;
    }();
    return f;
}

// Here the clerk may change the voucher lines' date, line number, account and amounts, and insert,
// copy or delete lines. The run takes these edits through takeLine and lineEdited.
const RunForm &purchaseForm()
{
    static const RunForm f{
        .caption = u"進貨資料轉帳管理系統"_s,
        .dateCaption = u"進貨日期: 從"_s,
        .loadCaption = u"讀入資料"_s,
        .page = u"進貨明細"_s,
        .thirdKind = u"合併廠商"_s,
        .picker = u"seekinp"_s,
        .helpTopic = u"CH36"_s,
        .print = u"pinpacc"_s,
        .find = documents::DocKind::PurchaseTransfer,
        .columns = {{u"tradeno"_s, u"進貨單號"_s, 90},
                    {u"tradedate"_s, u"進貨日期"_s, 80},
                    {QString(), u"廠 商"_s, 120},
                    {u"taxmark"_s, u"稅別"_s, 40},
                    {u"amount"_s, u"未稅金額"_s, 100},
                    {u"tax"_s, u"稅 金"_s, 90},
                    {u"tamount"_s, u"進貨總額"_s, 100},
                    {u"tranmark"_s, u"選取"_s, 40},
                    {u"accno"_s, u"傳票編號"_s, 90},
                    {u"curtype"_s, u"幣別"_s, 40}},
        .totals = {u"amountt"_s, u"taxt"_s, u"tamountt"_s},
        .editableLines = true,
        .lineButtons = true,
    };
    return f;
}

// Built from the purchase form, so the voucher lines stay editable, but lineButtons is turned off
// below: cells can be changed while lines cannot be added or removed.
const RunForm &purchaseReturnForm()
{
    static const RunForm f = [] {
        RunForm r = purchaseForm();
        r.caption = u"進貨退出資料轉帳管理系統"_s;
        r.dateCaption = u"進退日期: 從"_s;
        r.loadCaption = u"讀入退貨資料"_s;
        r.page = u"進退明細"_s;
        r.picker = u"seekibp"_s;
        r.helpTopic = u"CH37"_s;
        r.print = u"pinpbacc"_s;
        r.find = documents::DocKind::PurchaseReturnTransfer;
        for (RunColumn &c : r.columns)
            c.caption.replace(u"進貨"_s, u"進退"_s);
        r.lineButtons = false;
        return r;
    }();
    return f;
}

// Differs from the goods forms in its amounts (cash, cheques, discount and total in place of
// amount, tax and total) and in the billing month column. Four total boxes are made for it instead
// of three.
const RunForm &paymentForm()
{
    static const RunForm f{
        .caption = u"應付沖帳資料轉帳管理系統"_s,
        .dateCaption = u"付款日期: 從"_s,
        .loadCaption = u"讀入資料"_s,
        .page = u"付款明細"_s,
        .thirdKind = u"合併廠商+帳款月份"_s,
        .picker = u"seekcashout"_s,
        .helpTopic = u"CH38"_s,
        .print = u"pcashoacc"_s,
        .find = documents::DocKind::PaymentTransfer,
        .columns = {{u"cashino"_s, u"沖帳序號"_s, 90},
                    {u"datadate"_s, u"沖帳日期"_s, 80},
                    {QString(), u"廠 商"_s, 120},
                    {u"monthsec"_s, u"月份"_s, 50},
                    {u"cashpay"_s, u"現  金"_s, 90},
                    {u"checkpay"_s, u"期  票"_s, 90},
                    {u"dispay"_s, u"折  讓"_s, 80},
                    {u"totpay"_s, u"沖帳總額"_s, 100},
                    {u"tranmark"_s, u"選取"_s, 40},
                    {u"accno"_s, u"傳票編號"_s, 90},
                    {u"curtype"_s, u"幣別"_s, 40}},
        .totals = {u"cashtot"_s, u"checktot"_s, u"distot"_s, u"paytot"_s},
        .editableLines = true,
    };
    return f;
}

// The lambda captures both tables by reference and runs when the window is opened, so they must
// outlive the registration. The function statics of the form functions do; a local table would
// dangle.
void registerRunWindow(const RunMember &member, const RunForm &form)
{
    framework::registerWindow(member.name, [&member, &form] { return new postingrun(member, form); });
}

// The order matters: setButtons uses the load, generate and tick-all buttons, which buildHeader
// and buildPages create, so it can run only after both.
postingrun::postingrun(const RunMember &member, const RunForm &form)
    : DocumentWindow(member.name, form.caption, runKind(member, form)), m_member(member), m_form(form)
{
    setPitemtable(2, viewOf(member.lines));
    auto *layout = new QVBoxLayout(this);
    buildHeader(layout);
    buildPages(layout);
    addBottomBar(layout);
    // A transfer is a record of what was posted: never edited.
    for (framework::cmdmenu::Button b : {framework::cmdmenu::Edit, framework::cmdmenu::Adjust})
        setButtonVisible(m_toolbar->button(b), false);
    // Leaving the adding state by whatever path turns the run's buttons off here. The way on again
    // is newDocument, which enables them once a run exists.
    connect(this, &stdforms::pcondflagChanged, this, [this](int state) {
        if (state != framework::CondAdding)
            setButtons(false);
    });
    setButtons(false);
    resize(1000, 640);
}

postingrun::~postingrun() = default;

// Each box is tied to a header field: leaving or editing it writes the field, and showOwnBoxes
// fills it back from the row. The month box is made only for members with a month field, so code
// using m_month tests it first.
void postingrun::buildHeader(QVBoxLayout *layout)
{
    auto *header = new QGridLayout;
    layout->addLayout(header);
    const documents::DocSpec &spec = documents::docSpec(m_form.find);
    m_number = documents::documentNumberBox(this, spec.numberCaption, spec.seekWindow, spec.table, u"tranno"_s,
                                            [this](const QString &n) { writeBox(u"tranno"_s, n); });
    m_number->setPshoworder(spec.keyTag);
    const auto dateBox = [this](const QString &caption, const QString &field) {
        return documents::documentDateBox(
            this, caption, field,
            [this, field] {
                // The box is looked up by its object name when the callback runs, because it does
                // not exist yet while the callback is being made. If it is not found, a blank date
                // is written.
                auto *box = findChild<framework::getkey *>(field);
                writeBox(field, box ? box->value() : QString());
                return true;
            },
            this);
    };
    const auto calendar = [this](const QString &name, const QString &field) {
        // The calendar writes its date to the header field itself; showHeader then brings it into
        // the box. In a state that takes no input the button does nothing.
        return aidButton(name, u"萬年曆"_s, QString(), [this, field] {
            if (framework::acceptsInput(pcondflag()) && documents::pickDocumentDate(*this, m_kind.header, field))
                showHeader();
        });
    };
    m_date = dateBox(spec.dateCaption, u"datadate"_s);
    m_from = dateBox(m_form.dateCaption, u"bdate"_s);
    m_to = dateBox(u"至"_s, u"edate"_s);

    const documents::PartnerSpec &partner = documents::partnerSpec(m_form.find);
    m_partner = new framework::fgetkey(this);
    m_partner->setObjectName(m_member.partnerField);
    m_partner->setCaption(partner.codeCaption);
    m_partner->setSettings({partner.seekWindow,
                            m_member.partnerTable.toLower(),
                            m_member.partnerTable.toLower() + u"n"_s,
                            m_member.partnerField,
                            4,
                            20,
                            false,
                            {}});
    // Refers to m_partnerName, which is created only further down. This works because the lambda
    // captures the window and reads the pointer when the clerk leaves the box, not now.
    m_partner->core()->afterValid = [this] {
        writeBox(m_member.partnerField, m_partner->value());
        m_partnerName->setText(documents::masterText(session()->database(), m_member.partnerTable,
                                                     m_member.partnerField, kPartnerWidth, m_partner->value(),
                                                     m_member.partnerNameField));
        return true;
    };
    m_partnerName = documents::readOnlyBox(this, m_member.partnerNameField);
    m_load = aidButton(u"loadbtn"_s, m_form.loadCaption, QString(), [this] { loadDocuments(); });
    if (!m_member.monthField.isEmpty()) {
        m_month = new framework::getkey(u"帳款月份"_s, this);
        m_month->setObjectName(m_member.monthField);
        // textEdited is Qt's signal for typing; text set by the program does not raise it. Each
        // keystroke goes to the header at once, while filling the box does not write back.
        connect(m_month->text1(), &QLineEdit::textEdited, this,
                [this](const QString &text) { writeBox(m_member.monthField, text); });
    }

    documents::gridRow(header, 0, 0, {m_number});
    documents::gridRow(header, 0, 1, {m_date, calendar(u"calendarbtn1"_s, u"datadate"_s)});
    documents::gridRow(
        header, 1, 0, {m_from, calendar(u"calendarbtn2"_s, u"bdate"_s), m_to, calendar(u"calendarbtn3"_s, u"edate"_s)});
    if (m_month)
        documents::gridRow(header, 1, 1, {m_partner, labelled(partner.nameCaption, m_partnerName), m_month, m_load});
    else
        documents::gridRow(header, 1, 1, {m_partner, labelled(partner.nameCaption, m_partnerName), m_load});
}

// Builds two pages: the document list, which feeds the run's documents, and the voucher lines
// generated from them. Both grids report edits through cellEdited, to listEdited and lineEdited,
// which carry them into the run.
void postingrun::buildPages(QVBoxLayout *layout)
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"pageframe1"_s);
    layout->addWidget(m_pages, 1);

    // The document list: only the number and the tick take input.
    auto *first = new QWidget(m_pages);
    auto *firstLayout = new QVBoxLayout(first);
    makeLineGrid();
    QList<CursorModel::Column> columns;
    QString mask;
    for (const RunColumn &c : m_form.columns) {
        CursorModel::Column col = editColumn(c.field, c.caption, c.width);
        // The name column has no field of its own and is looked up by the partner code of the row.
        // It replaces the plain column before the settings below, so that the read-only rule
        // applies to it as well.
        if (c.field.isEmpty())
            col = masterNameColumn(c.caption, m_member.partnerField, m_member.partnerTable, m_member.partnerField,
                                   m_member.partnerNameField, c.width);
        col.checkBox = c.field == u"tranmark"_s;
        if (c.field != m_member.numberField && !col.checkBox)
            col.editable = false;
        if (col.checkBox)
            col.toolTip = QString();
        // One character per column, 1 where input is taken, in step with the editable flags set
        // above. The sales columns, with the number first and the tick eighth, give 1000000100.
        mask += c.field == m_member.numberField || col.checkBox ? u'1' : u'0';
        columns << col;
    }
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(mask);
    for (QPushButton *b : {m_grid->scmdbtn1(), m_grid->scmdbtn2(), m_grid->scmdbtn3()})
        b->hide();
    watchCodeCells(m_grid, {{listColumn(m_member.numberField), m_member.numberField, m_member.documentTable,
                             m_member.numberField, 10, m_form.picker}});
    connect(m_grid->model(), &CursorModel::cellEdited, this, &postingrun::listEdited);
    firstLayout->addWidget(m_grid, 1);
    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(u"合計:"_s, first));
    // m_totals keeps the boxes in the order of m_form.totals, and showOwnBoxes pairs the two by
    // position.
    for (const QString &field : m_form.totals) {
        QLineEdit *box = documents::readOnlyBox(first, field);
        m_totals << box;
        totals->addWidget(box);
    }
    m_tickAll = aidButton(u"selectall"_s, u"..."_s, u"整批選擇"_s, [this] { tickAll(); });
    totals->addWidget(m_tickAll);
    firstLayout->addLayout(totals);
    m_pages->addTab(first, m_form.page);

    // The voucher lines: the memo takes input.
    auto *second = new QWidget(m_pages);
    auto *secondLayout = new QVBoxLayout(second);
    m_lineGrid = new framework::xbrowse(second);
    m_lineGrid->setObjectName(u"xbrowse2"_s);
    m_lineGrid->setPbrowselect(viewOf(m_member.lines));
    m_lineGrid->pbrowgrid = u"form1.xbrowse2.grid1"_s;
    const auto readOnly = [](CursorModel::Column c) {
        c.editable = false;
        return c;
    };
    // Leaves a column editable for forms with editable lines and makes it read-only for the
    // others. The voucher number is read-only in both cases, because it is drawn by the save, and
    // the memo takes input in both.
    const auto fixed = [this, readOnly](CursorModel::Column c) { return m_form.editableLines ? c : readOnly(c); };
    // lineEdited, takeLine's companion for single cells, chooses the field by column position.
    // Moving, adding or removing a column here therefore needs the Col constants and both masks
    // below changed with it.
    m_lineGrid->setColumns(
        {readOnly(editColumn(u"accno"_s, u"傳票編號"_s, 90)), fixed(editColumn(u"accdate"_s, u"傳票日期"_s, 80)),
         fixed(editColumn(u"line_no"_s, u"項次"_s, 40)), fixed(editColumn(u"itemno"_s, u"科目代號"_s, 80)),
         masterNameColumn(u"科目名稱"_s, u"itemno"_s, u"ITEMS"_s, u"itemno"_s, u"itemname"_s, 120),
         editColumn(u"memo"_s, u"摘     要"_s, 220), fixed(editColumn(u"pricea"_s, u"借方金額"_s, 100)),
         fixed(editColumn(u"priceb"_s, u"貸方金額"_s, 100))});
    // One character per column again: 01110111 closes the voucher number and the account name, and
    // 00000100 opens the memo alone.
    m_lineGrid->setPbrowmark(m_form.editableLines ? u"01110111"_s : u"00000100"_s);
    if (m_form.editableLines)
        watchCodeCells(m_lineGrid, {{ColItemno, u"itemno"_s, u"ITEMS"_s, u"itemno"_s, kAccountWidth, u"seekitem"_s}});
    framework::scmdbtn *const buttons[] = {m_lineGrid->scmdbtn1(), m_lineGrid->scmdbtn2(), m_lineGrid->scmdbtn3()};
    for (int i = 0; i < 3; ++i) {
        if (!m_form.lineButtons) {
            buttons[i]->hide();
            continue;
        }
        // The run keeps the lines and their vouchers: the grid's own row operations give way to its.
        disconnect(buttons[i], &QPushButton::clicked, m_lineGrid, nullptr);
        connect(buttons[i], &QPushButton::clicked, this, [this, i] { lineOperation(i); });
    }
    connect(m_lineGrid->model(), &CursorModel::cellEdited, this, &postingrun::lineEdited);
    secondLayout->addWidget(m_lineGrid, 1);
    auto *bottom = new QHBoxLayout;
    m_template = new framework::fgetkey(second);
    m_template->setObjectName(u"modelno"_s);
    m_template->setCaption(u"分錄代號"_s);
    m_template->setSettings({u"seekmodel"_s, u"model"_s, u"modeln"_s, u"modelno"_s, 4, 20, false, {}});
    m_template->core()->afterValid = [this] {
        writeBox(u"modelno"_s, m_template->value());
        return true;
    };
    m_kindBox = new framework::opkey(second);
    m_kindBox->setObjectName(u"trantype"_s);
    m_kindBox->setButtons({u"依單據別"_s, u"合併所有"_s, m_form.thirdKind});
    // The box also changes when a header is being shown; m_showing keeps such a change from being
    // written back as if the clerk had chosen it.
    connect(m_kindBox, &framework::opkey::valueChanged, this, [this](int k) {
        if (!m_showing)
            writeBox(u"trantype"_s, QString::number(k));
    });
    m_generate = aidButton(u"genbtn"_s, u"產生傳票"_s, QString(), [this] { generateLines(); });
    m_debitTotal = documents::readOnlyBox(second, u"tpricea"_s);
    m_creditTotal = documents::readOnlyBox(second, u"tpriceb"_s);
    bottom->addWidget(m_template);
    bottom->addWidget(labelled(u"傳票產生"_s, m_kindBox));
    bottom->addWidget(m_generate);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(u"合計:"_s, second));
    bottom->addWidget(m_debitTotal);
    bottom->addWidget(m_creditTotal);
    secondLayout->addLayout(bottom);
    m_pages->addTab(second, u"傳票明細"_s);
}

// Returns -1 when the form has no such column. An empty field name would find the partner name
// column, so callers pass real field names.
int postingrun::listColumn(const QString &field) const
{
    for (int i = 0; i < m_form.columns.size(); ++i)
        if (m_form.columns[i].field == field)
            return i;
    return -1;
}

void postingrun::load()
{
    const QString headerView = m_kind.header.toUpper(), documentsView = m_kind.lines.toUpper();
    const QString linesView = viewOf(m_member.lines).toUpper();
    const documents::DocSpec &spec = documents::docSpec(m_form.find);
    // The lower-case names and the tags ending in n opened here are the ones given to the partner
    // and template boxes in setSettings; the two places must agree.
    engine::DataSession *s = openDocumentSession(
        [&](engine::DataSession &s) {
            QString error;
            // The first view that fails ends the chain, and the views after it are not opened. The
            // failure is only logged, so the methods that use the document and line cursors test
            // them for null.
            if (!s.useView(headerView, m_kind.header, engine::Buffering::Row, false, &error) ||
                !s.useView(documentsView, m_kind.lines, engine::Buffering::Table, false, &error) ||
                !s.useView(linesView, viewOf(m_member.lines), engine::Buffering::Table, false, &error))
                qWarning().noquote() << objectName() << "cannot open the transfer views" << error;
        },
        {{spec.table, spec.table, spec.keyTag},
         {m_member.partnerTable, m_member.partnerTable.toLower(), m_member.partnerTable.toLower() + u"n"_s},
         {u"MODEL"_s, u"model"_s, u"modeln"_s},
         {u"ITEMS"_s, u"items"_s, u"itemsn"_s}});
    if (!s)
        return;
    // The transfer number comes from its own counter at New and at Save, never from the documents' numbering.
    m_numbering.style = runtime::NumberStyle::Typed;
    header()->first();
    fitBoxes({{m_date->text1(), u"datadate"_s},
              {m_from->text1(), u"bdate"_s},
              {m_to->text1(), u"edate"_s},
              {m_partner->text1(), m_member.partnerField},
              {m_template->text1(), u"modelno"_s}});
    if (m_month)
        fitBoxes({{m_month->text1(), m_member.monthField}});
}

// Null before the session is open. The view holds what the grid shows, while the data that counts
// during adding is in m_run.
engine::ViewCursor *postingrun::documentView() const
{
    return session() ? session()->viewCursor(m_kind.lines) : nullptr;
}

engine::ViewCursor *postingrun::lineView() const
{
    return session() ? session()->viewCursor(viewOf(m_member.lines)) : nullptr;
}

void postingrun::setButtons(bool on)
{
    m_load->setEnabled(on);
    m_generate->setEnabled(on);
    m_tickAll->setEnabled(on);
}

// --- the header ---------------------------------------------------------------------------------------------------

void postingrun::previewNumber()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !session())
        return;
    // The number shown is provisional. saveDocument replaces it with the one prepareSave draws,
    // which can be another if a number was taken in the meantime. When the preview fails, field
    // and box keep what they held.
    const runtime::NumberResult r =
        runtime::getbno(*session(), u"TSEQNO"_s, m_member.counterField, m_member.head, runtime::NumberMode::Preview,
                        QString(), m_member.header, u"tranno"_s);
    if (!r.ok())
        return;
    h->setValue(u"tranno"_s, r.number);
    m_number->setValue(r.number);
}

// The defaults of a new transfer: today for the transfer date and for both ends of the document
// range, one voucher per document, and the member's proposed template code padded to 5.
void postingrun::startDocument(engine::ViewCursor &header)
{
    const QDate today = runtime::env()._xtoday;
    for (const QString &field : {u"datadate"_s, u"bdate"_s, u"edate"_s})
        header.setValue(field, today);
    header.setValue(u"trantype"_s, v(Decimal::fromInt(int(posting::Kind::PerDocument))));
    header.setValue(u"modelno"_s, engine::big5::pad(m_member.templateCode, 5));
}

// Without a row every box is blanked and the kind box gets 0, so that nothing of the transfer
// shown before remains.
void postingrun::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    const auto date = [&](const QString &f) { return row ? runtime::dtoc(header.date(f)) : QString(); };
    m_from->setValue(date(u"bdate"_s));
    m_to->setValue(date(u"edate"_s));
    const QString partner = row ? header.text(m_member.partnerField) : QString();
    m_partner->setValue(partner);
    m_partnerName->setText(session() ? documents::masterText(session()->database(), m_member.partnerTable,
                                                             m_member.partnerField, kPartnerWidth, partner,
                                                             m_member.partnerNameField)
                                     : QString());
    if (m_month)
        m_month->setValue(row ? header.text(m_member.monthField) : QString());
    m_template->setValue(row ? header.text(u"modelno"_s) : QString());
    if (m_month)
        m_month->setValue(row ? header.text(m_member.monthField) : QString());
    m_kindBox->setValue(row ? int(header.number(u"trantype"_s).unitsAt(0)) : 0);
    const int d = runtime::amountDecimals();
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(row ? header.number(m_form.totals[i]).toString(d) : QString());
    m_debitTotal->setText(row ? header.number(u"tpricea"_s).toString(d) : QString());
    m_creditTotal->setText(row ? header.number(u"tpriceb"_s).toString(d) : QString());
}

// The reverse of showOwnBoxes for this window's boxes. It matters when a button is pressed while a
// box holds a value not yet written, since load, generate and save read these values from the
// header and not from the boxes.
void postingrun::writeOwnBoxes()
{
    writeBox(u"bdate"_s, m_from->value());
    writeBox(u"edate"_s, m_to->value());
    writeBox(m_member.partnerField, m_partner->value());
    if (m_month)
        writeBox(m_member.monthField, m_month->value());
    writeBox(u"modelno"_s, m_template->value());
    writeBox(u"trantype"_s, QString::number(m_kindBox->value()));
    if (m_month)
        writeBox(m_member.monthField, m_month->value());
}

QString postingrun::templateCode() const
{
    engine::ViewCursor *h = header();
    return h && !h->eof() ? h->text(u"modelno"_s) : QString();
}

// Every value other than 2 and 3, including the 0 of an empty box, counts as one voucher per
// document.
posting::Kind postingrun::forming() const
{
    const int k = m_kindBox->value();
    return k == 2 ? posting::Kind::All : k == 3 ? posting::Kind::PerPartner : posting::Kind::PerDocument;
}

// --- the toolbar ----------------------------------------------------------------------------------------------------

void postingrun::newDocument()
{
    // The base window may decline to start a new transfer, so the state is tested afterwards;
    // without the adding state no run is made.
    DocumentWindow::newDocument();
    if (pcondflag() != framework::CondAdding || !session())
        return;
    // The settings are read once here and kept by the run, so a setting changed while this
    // transfer is open takes effect with the next New.
    m_run = std::make_unique<PostingRun>(*session(), m_member, RunSettings::fromSettings());
    previewNumber();
    m_number->text1()->setEnabled(false);
    setButtons(true);
    showHeader();
    m_date->text1()->setFocus();
}

void postingrun::undoDocument()
{
    DocumentWindow::undoDocument();
    m_run.reset();
}

void postingrun::afterUndo()
{
    setButtons(false);
    showLines();
}

// A value still in an open cell editor has not reached the model or the run. Committing it raises
// cellEdited first, so the action that follows works with what the clerk sees, and refilling the
// grid does not drop it.
void postingrun::commitEditors()
{
    for (framework::xbrowse *g : {m_grid, m_lineGrid})
        if (g->grid1()->openEditor())
            g->grid1()->commitOpenEditor();
}

// Works in three stages: collect open edits and let the run check them and draw the numbers, copy
// the resulting transfer into the views, then let the framework write the views with the run's
// posting in the same transaction. Returns false with the transfer still being added when a stage
// refuses.
bool postingrun::saveDocument()
{
    engine::ViewCursor *h = enteredHeader();
    engine::ViewCursor *docs = documentView();
    engine::ViewCursor *lines = lineView();
    if (pcondflag() != framework::CondAdding || !h || !docs || !lines || !m_run)
        return false;
    commitEditors();
    writeBoxes();
    // Takes every line from the grid once more, so that the run checks and stores the same values
    // that are on the screen.
    for (int row = 0; row < int(m_run->lines().size()); ++row)
        takeLine(row);
    const QString code = templateCode();
    const QDate date = h->date(u"datadate"_s);
    // Refusals come back before a number is drawn. Once this returns ok the numbers are used up,
    // even if the save below fails.
    const SaveOutcome drawn = m_run->prepareSave(code, forming());
    if (!drawn.ok) {
        if (!drawn.message.isEmpty())
            runtime::msgbox(drawn.message);
        if (drawn.message == kUnbalanced) {
            // The return run's lines can then no longer be loaded or made again: Save again or Undo.
            if (m_form.unbalancedLocks) {
                m_load->setEnabled(false);
                m_generate->setEnabled(false);
            }
            m_pages->setCurrentIndex(1);
            m_lineGrid->grid1()->setFocus();
            m_lineGrid->grid1()->activateCell(0, 0);
        }
        return false;
    }

    // The transfer as the save stores it: the header, the ticked documents and the lines, each with its numbers.
    const PostingRun::TransferRows rows = m_run->transferRows(code, date);
    // Refilling the views must not look like the clerk's edits: listEdited and lineEdited return
    // at once while this is set.
    m_filling = true;
    setRow(*h, rows.header);
    // The list also holds documents that were not ticked. It is emptied and filled with the rows
    // to be stored, otherwise the unticked ones would be saved with the transfer.
    clearRows(*docs);
    for (const PostingRun::FieldValues &d : rows.documents) {
        docs->appendRow();
        setRow(*docs, d);
    }
    clearRows(*lines);
    for (const PostingRun::FieldValues &l : rows.lines) {
        lines->appendRow();
        setRow(*lines, l);
    }
    m_filling = false;
    m_number->setValue(drawn.transfer);

    engine::Database &db = session()->database();
    const QDate today = runtime::env()._xtoday;
    framework::SaveHooks hooks;
    // Inside the save's transaction, which decides: a document posted meanwhile refuses the whole transfer.
    hooks.beforeWrites = [this](QString *message) { return m_run->checkUnposted(message); };
    // Runs after the views are written and before the transaction ends, so a failure in stamping
    // the documents or writing the vouchers also undoes the transfer's own rows.
    hooks.afterWrites = [this, today](QString *message) { return m_run->post(today, message); };
    // The posting writes the documents' table and the vouchers without going through this window's
    // views, so their databases are named here to be part of the transaction.
    hooks.writes = {db.databaseOf(m_member.documentTable), db.databaseOf(u"ACC"_s)};
    const framework::SaveResult saved = framework::saveDocument(m_toolbar->views(), hooks);
    if (!saved.saved) {
        qInfo().noquote() << objectName() << "not saved:" << saved.code << saved.error << saved.hookMessage;
        // The refusal of a posted document is the member's text followed by a voucher number, so
        // it is recognised by its beginning and shown whole. Other failures show the general text,
        // with the cause in the log.
        const bool posted = saved.hookMessage.startsWith(m_member.postedText);
        runtime::msgbox(posted ? saved.hookMessage : kSaveFailed);
        // The transfer stays being added, as it was before the save, so Save can be tried again (the numbers drawn
        // stay used).
        h->setValue(u"tranno"_s, QString());
        previewNumber();
        // The views now hold only the ticked documents and lines carrying the drawn numbers. Both
        // are rebuilt from the run, which brings the unticked documents back for the next attempt.
        showDocuments();
        showRunLines();
        showHeader();
        return false;
    }
    m_run.reset();
    m_number->text1()->setEnabled(true);
    if (runtime::msgbox(u"Y存檔完成,是否繼續"_s) == runtime::AnswerYes) {
        // Back to browsing before New, so that the next transfer starts from the normal state; the
        // change turns the buttons off and newDocument turns them on again with its own run.
        setPcondflag(framework::CondBrowsing);
        newDocument();
        return true;
    }
    setPnewflag(false);
    setPupdmode(false);
    setPcondflag(framework::CondBrowsing);
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    m_toolbar->onoffpor({u"ALL"_s});
    goTo(drawn.transfer);
    return true;
}

void postingrun::deleteDocument()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || h->bof())
        return;
    if (framework::messageWindow(runtime::libraryText(u"是否確定刪除?"_s, u"Are you sure you deleted?"_s),
                                 runtime::MessageIcon::Question,
                                 {runtime::AnswerNo, runtime::AnswerYes}) != runtime::AnswerYes)
        return;
    // Kept before the delete, because the search for the transfer to show next needs it after the
    // row is gone.
    const QString tranno = h->text(u"tranno"_s);
    QString error;
    if (!deleteTransfer(session()->database(), m_member, tranno, &error)) {
        qInfo().noquote() << objectName() << "not deleted:" << error;
        runtime::msgbox(runtime::libraryText(u"S存檔不成功!請重存!"_s, u"SSave unsuccessful re-deposit!"_s));
        return;
    }
    // The transfer that followed the deleted one is shown, the last when it was the last.
    h->requery();
    bool found = false;
    // Stops at the first number greater than the deleted one, which is the next transfer as long
    // as the view is ordered by number. With A1, A2 and A4, deleting A2 shows A4; deleting A4
    // finds none, and the last, A2, is shown.
    for (bool more = h->first(); more; more = h->next())
        if (engine::big5::compare(h->text(u"tranno"_s), tranno) > 0) {
            found = true;
            break;
        }
    if (!found)
        h->last();
    showLines();
}

// --- loading, ticking, generating -----------------------------------------------------------------------------------

void postingrun::loadDocuments()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h || !m_run)
        return;
    // The run is given the header's fields, so what the boxes hold is written there first. If the
    // load fails, the grid keeps its rows and the reason goes to the log.
    writeBoxes();
    QString error;
    const QString month = m_member.monthField.isEmpty() ? QString() : h->text(m_member.monthField);
    if (!m_run->load(h->date(u"bdate"_s), h->date(u"edate"_s), h->text(m_member.partnerField), month, &error)) {
        qWarning().noquote() << objectName() << "cannot load the documents" << error;
        return;
    }
    showDocuments();
    m_pages->setCurrentIndex(0);
    m_grid->grid1()->setFocus();
    m_grid->grid1()->activateCell(0, 0);
}

void postingrun::showDocuments()
{
    engine::ViewCursor *docs = documentView();
    if (!docs || !m_run)
        return;
    // Rebuilds the whole view in the run's order, so that grid row i is documents()[i]; listEdited
    // relies on this when it passes its row to tick and typeDocument.
    m_filling = true;
    clearRows(*docs);
    for (const RunDocument &d : m_run->documents()) {
        docs->appendRow();
        setRow(*docs, m_run->documentRow(d));
    }
    docs->first();
    m_filling = false;
    m_grid->model()->reload();
}

void postingrun::showTotals()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h || !m_run)
        return;
    // The sums go into the header row and reach the total boxes through showHeader, so the figures
    // shown are the ones the header holds.
    for (const auto &[field, value] : m_run->headerTotals())
        h->setValue(field, value);
    showHeader();
}

void postingrun::tickAll()
{
    if (!enteredHeader() || !m_run)
        return;
    commitEditors();
    m_run->tickAll();
    showDocuments();
    showTotals();
    m_grid->grid1()->setFocus();
    m_grid->grid1()->activateCell(0, listColumn(u"tranmark"_s));
}

void postingrun::listEdited(int row, int column)
{
    engine::ViewCursor *docs = documentView();
    if (m_filling || !m_run || !docs || !enteredHeader() || column < 0 || column >= m_form.columns.size())
        return;
    const QString field = m_form.columns[column].field;
    const QVariant value = m_grid->model()->value(row, field);
    if (field == u"tranmark"_s) {
        // A tick changes only the row's flag and the sums, so the list is not rebuilt as it is for
        // a typed number.
        m_run->tick(row, value.toBool());
        showTotals();
        m_grid->grid1()->activateCell(row, column);
        return;
    }
    if (field != m_member.numberField)
        return;
    const QString number = engine::big5::rtrim(value.toString());
    if (number.isEmpty())
        return;
    const QString refusal = m_run->typeDocument(row, number);
    if (!refusal.isEmpty())
        runtime::msgbox(refusal);
    // A refused number leaves its row as it was, the number blanked; a row the list did not hold yet stays blank.
    showDocuments();
    // Typing into row 3 of a list with rows 0 to 2 and being refused leaves three rows after the
    // rebuild. A blank row is added so that row 3 exists again and the cursor can return to it; an
    // accepted number has already made the run's list long enough.
    if (row >= int(m_run->documents().size())) {
        docs->appendRow();
        m_grid->model()->reload();
    }
    showTotals();
    m_grid->grid1()->activateCell(row, column);
}

void postingrun::generateLines()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h || !m_run)
        return;
    commitEditors();
    writeBoxes();
    QString error;
    // Lines are made anew, so memos and amounts changed by hand since the last generation are
    // replaced. When it fails, the page and the lines shown stay as they are.
    if (!m_run->generate(templateCode(), forming(), h->date(u"datadate"_s), &error)) {
        qWarning().noquote() << objectName() << "cannot generate the lines" << error;
        return;
    }
    showRunLines();
    m_pages->setCurrentIndex(1);
    m_lineGrid->grid1()->setFocus();
    m_lineGrid->grid1()->activateCell(0, ColMemo);
}

void postingrun::showRunLines()
{
    engine::ViewCursor *lines = lineView();
    engine::ViewCursor *h = enteredHeader();
    if (!lines || !h || !m_run)
        return;
    // As with the documents, grid row i must be lines()[i], because edits and line operations
    // address the run by the grid's row.
    m_filling = true;
    clearRows(*lines);
    for (const RunLine &l : m_run->lines()) {
        lines->appendRow();
        setRow(*lines, m_run->lineRow(l));
    }
    lines->first();
    m_filling = false;
    m_lineGrid->model()->reload();
    showLineTotals();
}

void postingrun::showLineTotals()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h || !m_run)
        return;
    const auto [debit, credit] = m_run->lineTotals();
    h->setValue(u"tpricea"_s, v(debit));
    h->setValue(u"tpriceb"_s, v(credit));
    showHeader();
}

void postingrun::takeLine(int row)
{
    if (!m_run || row < 0 || row >= int(m_run->lines().size()))
        return;
    const CursorModel *m = m_lineGrid->model();
    RunLine &l = m_run->lines()[row];
    l.memo = engine::big5::rtrim(m->value(row, u"memo"_s).toString());
    // Where the other cells are read-only, the run's own values are kept and just the memo is
    // taken from the grid.
    if (!m_form.editableLines)
        return;
    l.date = m->value(row, u"accdate"_s).toDate();
    l.lineNo = m->value(row, u"line_no"_s).value<Decimal>().toString(0).toInt();
    l.itemno = engine::big5::rtrim(m->value(row, u"itemno"_s).toString());
    l.debit = m->value(row, u"pricea"_s).value<Decimal>();
    l.credit = m->value(row, u"priceb"_s).value<Decimal>();
}

// Carries one changed cell into the run. The debit and credit cases leave the switch and refresh
// the totals; the others return early, since they do not affect the sums.
void postingrun::lineEdited(int row, int column)
{
    if (m_filling || !m_run || row < 0 || row >= int(m_run->lines().size()))
        return;
    RunLine &l = m_run->lines()[row];
    const QVariant value = m_lineGrid->model()->value(row, m_lineGrid->model()->columns().at(column).field);
    switch (column) {
    case ColMemo:
        l.memo = engine::big5::rtrim(value.toString());
        return;
    case ColAccdate:
        l.date = value.toDate();
        return;
    case ColLineNo:
        l.lineNo = int(value.value<Decimal>().unitsAt(0));
        return;
    case ColItemno:
        l.itemno = engine::big5::rtrim(value.toString());
        return;
    case ColDebit:
        l.debit = value.value<Decimal>();
        break;
    case ColCredit:
        l.credit = value.value<Decimal>();
        break;
    default:
        return;
    }
    showLineTotals();
}

// The operation is the button's position: 0 inserts a blank line, 1 deletes the line, 2 inserts a
// copy. The run changes its lines first and the grid is rebuilt from them, so both stay in step.
void postingrun::lineOperation(int operation)
{
    if (pcondflag() != framework::CondAdding || !m_run || m_run->lines().empty())
        return;
    commitEditors();
    // Without a current cell the index is -1, and the first line is used instead.
    const int row = qMax(0, m_lineGrid->grid1()->currentIndex().row());
    const bool done = operation == 1 ? m_run->deleteLine(row) : m_run->insertLine(row, operation == 2);
    if (!done)
        return;
    showRunLines();
    // An insert moves to the new line below. A delete stays on the same row or goes to the new
    // last one: deleting row 4 of five lines gives 3. Deleting the only line gives -1, which qMax
    // below turns into 0.
    const int to = operation == 1 ? qMin(row, int(m_run->lines().size()) - 1) : row + 1;
    m_lineGrid->grid1()->setFocus();
    m_lineGrid->grid1()->activateCell(qMax(0, to), operation == 0 ? ColItemno : ColMemo);
}

} // namespace posting
