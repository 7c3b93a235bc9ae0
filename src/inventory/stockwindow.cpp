#include "inventory/stockwindow.h"

#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "inventory/stocklines.h"
#include "runtime/activitylog.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

StockDocumentWindow::StockDocumentWindow(const QString &setName, const QString &caption, Kind kind)
    : stdforms(setName), m_kind(std::move(kind))
{
    setCaption(caption);
    setPtablename(m_kind.header);
    setPitemtable(m_kind.lines);
    setPmainfield(u"tradeno"_s);
    setPotom(true);
    setPviewdbf(true);
    setPdelask(false);
    setPxytype(2);
    setPfocus(6, u"form1.xbrowse1.grid1"_s);
    setPfocus(7, u"form1."_s + m_kind.dateField + u".text1"_s);
}

void StockDocumentWindow::makeHeaderEntries()
{
    auto comboBox = [this](const QString &field) {
        auto *c = new framework::combo(this);
        c->setObjectName(field);
        c->setEditable(true);
        connect(c, &framework::combo::valueChanged, this,
                [this, field](const QString &v) { writeBox(field, v.section(u' ', 0, 0)); });
        return c;
    };
    m_stno = comboBox(u"stno"_s);
    m_salesno = comboBox(u"salesno"_s);
    m_remark = new framework::textget(this);
    m_remark->setObjectName(m_kind.remarkField);
    m_remark->penablephrase = true;
    m_remark->setMaximumHeight(60);
    connect(m_remark, &QPlainTextEdit::textChanged, this,
            [this] { writeBox(m_kind.remarkField, m_remark->toPlainText()); });
    connect(this, &stdforms::pcondflagChanged, this,
            [this](int state) { m_remark->setReadOnly(!framework::acceptsInput(state)); });
}

void StockDocumentWindow::makeLineGrid()
{
    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(m_kind.lines);
}

void StockDocumentWindow::makeBulkFillButton(const std::function<void()> &fill)
{
    m_bulkFill = new framework::scmdbtn(u"..."_s, m_grid);
    m_bulkFill->setObjectName(u"bulkfill"_s);
    m_bulkFill->setToolTip(u"整批代入資料做代入"_s);
    connect(m_bulkFill, &QPushButton::clicked, this, fill);
}

void StockDocumentWindow::addGridButtons(std::initializer_list<framework::scmdbtn *> buttons)
{
    auto *row = new QHBoxLayout;
    for (framework::scmdbtn *b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    if (auto *panel = qobject_cast<QBoxLayout *>(m_grid->layout()))
        panel->addLayout(row);
}

void StockDocumentWindow::addBottomBar(QVBoxLayout *layout, const QString &helpTopic, const Actions &actions)
{
    auto *bottom = new QHBoxLayout;
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(u"tradeno"_s);
    m_pointer->setPgridname(1, u"form1.xbrowse1"_s);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    auto *help = new framework::fhelp(this);
    if (!helpTopic.isEmpty())
        help->setProperty("ptopic", helpTopic);
    bottom->addWidget(m_pointer);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    bottom->addWidget(help);
    layout->addLayout(bottom);

    using framework::cmdmenu;
    m_toolbar->setClickHandler(cmdmenu::New, actions.add);
    m_toolbar->setClickHandler(cmdmenu::Edit, actions.edit);
    m_toolbar->setClickHandler(cmdmenu::Undo, actions.undo);
    m_toolbar->setClickHandler(cmdmenu::Save, actions.save);
    m_toolbar->setClickHandler(cmdmenu::Delete, actions.remove);
    m_toolbar->setClickHandler(cmdmenu::Search, actions.search);
    m_toolbar->setClickHandler(cmdmenu::Print, actions.print);
    m_pointer->setClickHandler(framework::fpointer::Browse, actions.browse);
}

engine::DataSession *StockDocumentWindow::openSession()
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return nullptr;
    const framework::DocumentViews views = m_kind.views(*s);
    m_rules = m_kind.rules(views);
    for (const auto &[table, alias] : QList<QPair<QString, QString>>{
             {u"DGOODS"_s, u"dgoods"_s}, {u"GOODS"_s, u"goods"_s}, {u"STOCK"_s, u"stock"_s}, {u"SALES"_s, u"sales"_s}})
        s->useTable(table, alias);
    m_numbering = runtime::numberStyle(m_kind.numberKind);
    runtime::refreshPublicDecimals();
    documents::fillCodeList(m_stno, s->database(), u"STOCK"_s, u"stno"_s, u"stname"_s);
    documents::fillCodeList(m_salesno, s->database(), u"SALES"_s, u"salesno"_s, u"salesname"_s);
    s->setVariable(u"cTradeno"_s, QString(m_kind.numberWidth, u' '));
    return s;
}

bool StockDocumentWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (engine::ViewCursor *h = session() ? session()->viewCursor(m_kind.header) : nullptr)
        h->first();
    reloadLines();
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    framework::refreshForm(this);
    return true;
}

bool StockDocumentWindow::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session())
        showHeader();
    return stdforms::event(e);
}

engine::ViewCursor *StockDocumentWindow::enteredLines(int row) const
{
    engine::ViewCursor *d = session() ? session()->viewCursor(m_kind.lines) : nullptr;
    if (!d || !framework::acceptsInput(pcondflag()) || (row >= 0 && !d->goPosition(row)))
        return nullptr;
    return d;
}

engine::ViewCursor *StockDocumentWindow::enteredHeader() const
{
    engine::ViewCursor *h = session() ? session()->viewCursor(m_kind.header) : nullptr;
    return h && !h->eof() && framework::acceptsInput(pcondflag()) ? h : nullptr;
}

// --- the header -------------------------------------------------------------------------------------------

void StockDocumentWindow::showHeader()
{
    engine::ViewCursor *h = session() ? session()->viewCursor(m_kind.header) : nullptr;
    if (!h)
        return;
    m_showing = true;
    const bool row = !h->eof() && !h->bof();
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    m_number->setValue(text(u"tradeno"_s));
    m_date->setValue(row ? runtime::dtoc(h->date(m_kind.dateField)) : QString());
    m_stno->setValue(text(u"stno"_s));
    m_salesno->setValue(text(u"salesno"_s));
    const QString remark = row ? h->value(m_kind.remarkField).toString() : QString();
    if (m_remark->toPlainText() != remark)
        m_remark->setPlainText(remark);
    m_showing = false;
    if (m_grid->model())
        m_grid->model()->reload();
}

void StockDocumentWindow::writeBox(const QString &field, const QString &text)
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = session()->viewCursor(m_kind.header); h && !h->eof())
        documents::writeFieldText(*h, field, text);
}

void StockDocumentWindow::writeBoxes()
{
    writeBox(u"tradeno"_s, m_number->value());
    writeBox(m_kind.dateField, m_date->value());
    writeBox(u"stno"_s, m_stno->value().section(u' ', 0, 0));
    writeBox(u"salesno"_s, m_salesno->value().section(u' ', 0, 0));
    writeBox(m_kind.remarkField, m_remark->toPlainText());
}

void StockDocumentWindow::log(const QString &button, const QString &mark)
{
    runtime::insertlog(caption(), m_number->value(), button, mark, QString(), QString(), u"DBF"_s);
}

void StockDocumentWindow::reloadLines()
{
    if (engine::ViewCursor *d = session() ? session()->viewCursor(m_kind.lines) : nullptr) {
        d->requery();
        d->first();
    }
    if (m_grid->model())
        m_grid->model()->reload();
}

// --- the toolbar ---------------------------------------------------------------------------------------------

void StockDocumentWindow::previewNumber()
{
    documents::previewDocumentNumber(*this, m_kind.header, u"tradeno"_s, m_kind.dateField, m_kind.numberKind,
                                     m_numbering, m_number);
}

bool StockDocumentWindow::startNewDocument(const std::function<void()> &beforeShow)
{
    m_toolbar->baseNew();
    if (pcondflag() != framework::CondAdding)
        return false;
    m_number->text1()->setEnabled(true);
    if (m_numbering.style == runtime::NumberStyle::Continuous)
        previewNumber();
    if (beforeShow)
        beforeShow();
    showHeader();
    return true;
}

void StockDocumentWindow::undoDocument(const std::function<void()> &beforeShow)
{
    m_toolbar->baseUndo();
    m_number->text1()->setEnabled(true);
    if (beforeShow)
        beforeShow();
    showHeader();
}

documents::DocumentWindowSave StockDocumentWindow::saveSteps(std::function<void()> startNew)
{
    documents::DocumentWindowSave w;
    w.form = this;
    w.toolbar = m_toolbar;
    w.header = m_kind.header;
    w.lines = m_kind.lines;
    w.blankNumber = m_kind.blankNumber;
    w.numberKind = m_kind.numberKind;
    w.numbering = m_numbering;
    w.typedNumber = m_number->value();
    w.kind = &m_rules;
    w.options = m_kind.saveOptions(pcondflag() == framework::CondAdding);
    w.writeEntries = [this] { writeBoxes(); };
    w.log = [this](const QString &mark) { log(u"savebtn"_s, mark); };
    w.prepare = [this] {
        // A document without a date is refused whatever the numbering, before any number is taken.
        engine::ViewCursor *h = session()->viewCursor(m_kind.header);
        if (!h || !h->date(m_kind.dateField).isValid()) {
            runtime::msgbox(m_kind.noDate);
            m_date->text1()->setFocus();
            return false;
        }
        m_kind.prepare(m_toolbar->views());
        return true;
    };
    w.setNumber = [this](const QString &number) { setDocumentNumber(m_toolbar->views(), number); };
    w.showNumber = [this](const QString &number) { m_number->setValue(number); };
    w.refresh = [this] {
        m_grid->model()->reload();
        showHeader();
    };
    w.focus = [this](documents::SaveFocus f) {
        if (f == documents::SaveFocus::Date)
            m_date->text1()->setFocus();
        else
            m_grid->grid1()->setFocus();
    };
    w.saved = [this] { m_number->text1()->setEnabled(true); };
    w.startNew = std::move(startNew);
    return w;
}

void StockDocumentWindow::deleteDocument(bool logged)
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof() || h->bof())
        return;
    if (logged)
        log(u"delbtn"_s, u"START"_s);
    if (runtime::msgbox(u"Y確定刪除本筆資料"_s) != runtime::AnswerYes) {
        if (logged)
            log(u"delbtn"_s, u"ABORT"_s);
        return;
    }
    const QString number = m_number->value();
    const documents::DocumentDeleteResult result = documents::deleteStockDocument(m_toolbar->views(), m_rules);
    framework::DeleteResult del = result.del;
    if (!del.deleted && del.hookMessage.isEmpty())
        del.hookMessage = u"S存檔不成功,請重存!"_s;
    m_toolbar->endDelete(del);
    setPcondflag(framework::CondBrowsing);
    if (logged)
        runtime::insertlog(caption(), number, u"delbtn"_s, del.deleted ? u"COMMIT"_s : u"REVERT"_s, QString(),
                           QString(), u"DBF"_s);
    framework::refreshForm(this);
}

} // namespace inventory
