/*
 * Runs a dialog in which the user gathers goods into a temporary list, ticks rows and types
 * quantities in a grid over it. The constructor creates just the boxes its kind needs, so the
 * pointers of the others stay null and later code tests for that. Init must find the list through
 * the session before the model exists, and fill and tickAll do nothing without that model. Both
 * change the list's table first, then reload the model, then the grid. ok and quit both release
 * the window, but quit clears the list first.
 */
#include "documents/bulkfilldialog.h"

#include "documents/bulkfill.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "masters/gridcolumns.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

namespace {

// Starts from the shared list column and overrides only whether it takes input, so width and
// caption behave as in the other lists.
CursorModel::Column column(const QString &field, const QString &caption, int width, bool editable)
{
    CursorModel::Column c = masters::listColumn(field, caption, width);
    c.editable = editable;
    return c;
}

// Placement leaves the switch and takes the general caption at the end. With no default label, a
// compiler can warn when a new Kind has no case here.
QString quantityCaption(goodadd::Kind kind)
{
    switch (kind) {
    case goodadd::Kind::Sales:
    case goodadd::Kind::SalesReturn:
        return u"本次出貨數"_s;
    case goodadd::Kind::Quotation:
        return u"本次報價數"_s;
    case goodadd::Kind::Requisition:
        return u"本次請購數"_s;
    case goodadd::Kind::Purchase:
        return u"本次進貨數"_s;
    case goodadd::Kind::Placement:
        break;
    }
    return u"本次數量"_s;
}

} // namespace

// m_fromLines decides whether the source buttons and the date boxes are created. A Purchase
// dialog, for example, leaves m_source, m_dateFrom and m_dateTo null, so they may be touched only
// behind that flag.
goodadd::goodadd(Kind kind)
    : stdforms(u"stdforms"_s), m_kind(kind), m_sales(kind == Kind::Sales),
      m_fromLines(kind == Kind::Sales || kind == Kind::SalesReturn)
{
    setCaption(u"貨品基本檔整批代入"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    if (m_fromLines) {
        auto *row = new QHBoxLayout;
        row->addWidget(new framework::slabel(u"資料選擇方式"_s, this));
        m_source = new framework::opkey(this);
        m_source->setObjectName(u"opkey1"_s);
        // The order matters: buttons count from 1, and fill reads 2 as sales and 3 as returns. The
        // third button is added for sales returns only, so a Sales dialog offers 1 and 2.
        QStringList sources{u"貨品基本檔"_s, u"銷貨資料檔"_s};
        if (kind == Kind::SalesReturn)
            sources << u"銷退資料檔"_s;
        m_source->setButtons(sources);
        m_source->setValue(1);
        row->addWidget(m_source);
        row->addWidget(new framework::slabel(u"銷貨日期從"_s, this));
        m_dateFrom = new framework::stextbox(this);
        m_dateFrom->setObjectName(u"bdate"_s);
        m_dateFrom->penablecalendar = true;
        row->addWidget(m_dateFrom);
        row->addWidget(new framework::slabel(u"至"_s, this));
        m_dateTo = new framework::stextbox(this);
        m_dateTo->setObjectName(u"edate"_s);
        m_dateTo->penablecalendar = true;
        row->addWidget(m_dateTo);
        row->addStretch(1);
        layout->addLayout(row);
    }
    auto *row = new QHBoxLayout;
    m_range = new framework::pchoice_w(this);
    m_range->setCodeRange(u"貨品代號從"_s, u"goods"_s, u"goodn"_s, u"goodno"_s, u"seekgood"_s);
    row->addWidget(m_range);
    // For the other kinds m_name stays null, which fill takes as having no name part to pass on.
    if (m_sales || m_kind == Kind::Purchase) {
        row->addWidget(new framework::slabel(u"貨品名稱"_s, this));
        m_name = new framework::stextbox(this);
        m_name->setObjectName(u"goodname"_s);
        row->addWidget(m_name);
    }
    m_fill = new framework::scmdbtn(u"資料代入"_s, this);
    m_fill->setObjectName(u"getbtn"_s);
    connect(m_fill, &QPushButton::clicked, this, &goodadd::fill);
    row->addWidget(m_fill);
    // Both buttons share tickAll and differ only in the value written, 1 to tick and 0 to untick.
    if (m_kind == Kind::Placement) {
        m_selectAll = new framework::scmdbtn(u"全選"_s, this);
        m_selectAll->setObjectName(u"allbtn"_s);
        connect(m_selectAll, &QPushButton::clicked, this, [this] { tickAll(1); });
        m_clear = new framework::scmdbtn(u"取消"_s, this);
        m_clear->setObjectName(u"clearbtn"_s);
        connect(m_clear, &QPushButton::clicked, this, [this] { tickAll(0); });
        row->addWidget(m_selectAll);
        row->addWidget(m_clear);
    }
    row->addStretch(1);
    layout->addLayout(row);

    m_grid = new framework::sgrid(this);
    m_grid->setObjectName(u"Grid1"_s);
    // Enter in a cell commits what was typed (through the grid's own key handling) before the next move.
    m_grid->keyHandler = [](QKeyEvent *) { return false; };
    layout->addWidget(m_grid, 1);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &goodadd::ok);
    connect(m_quit, &QPushButton::clicked, this, &goodadd::quit);
    resize(860, 480);
}

// Returns false when the list cannot be found, and then no model is made. The opener must
// therefore set cOldaliasy and open the list before this dialog starts.
bool goodadd::Init(const QVariantList &)
{
    // The boxes, the option group and the check boxes take input while editing.
    setPcondflag(framework::CondEditing);
    engine::DataSession *s = session();
    // Without a session the name stays empty, so the test below stops at isEmpty and never reaches
    // s through a null pointer.
    m_list = s ? s->variable(u"cOldaliasy"_s).toString().trimmed() : QString();
    if (m_list.isEmpty() || !s->tableCursor(m_list))
        return false;
    if (m_fromLines) {
        // Both ends start on the working date, so an untouched period covers that single day.
        const QString today = runtime::dtoc(runtime::env()._xtoday);
        m_dateFrom->setText(today);
        m_dateTo->setText(today);
    }
    m_model = new CursorModel(s, m_list, this);
    CursorModel::Column tick = column(u"chktype"_s, u"選擇"_s, 40, true);
    tick.checkBox = true;
    // A return takes the unit and the prices of the goods as listed: only the tick and the quantity are typed.
    const bool overtyped = m_kind != Kind::SalesReturn;
    m_model->setColumns(
        {tick, column(u"goodno"_s, u"貨品代號"_s, 150, false), column(u"goodname"_s, u"貨品名稱"_s, 220, false),
         column(u"quantity"_s, u"目前庫存"_s, 100, false), column(u"tradeqty"_s, quantityCaption(m_kind), 100, true),
         column(u"unit"_s, u"單位"_s, 50, overtyped), column(u"listprice"_s, u"標準售價"_s, 110, overtyped)});
    m_grid->setCursorModel(m_model);
    m_range->prefill();
    return true;
}

// Checks the boxes first and changes the list only when they all pass, so a refused entry leaves
// the rows as they were.
bool goodadd::fill()
{
    engine::DataSession *s = session();
    if (!s || !m_model)
        return false;
    // A code that is not blank must be on file ("此資料不在檔內", the box keeps the focus).
    for (framework::bgetkey *box : {m_range->xbeginno(), m_range->xendno()})
        if (!box->text().trimmed().isEmpty() && !box->valid()) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    // A document date that is typed must be a date; a blank one leaves its side of the period open.
    const int source = m_fromLines ? m_source->value() : 1;
    if (source >= 2)
        for (framework::stextbox *box : {m_dateFrom, m_dateTo})
            if (!box->text().trimmed().isEmpty() && !runtime::ctod(box->text()).isValid()) {
                runtime::msgbox(u"S 日期輸入錯誤,請重新輸入"_s);
                box->setFocus(Qt::OtherFocusReason);
                return false;
            }
    BulkListRequest r;
    r.goodsFrom = m_range->xbeginno()->text();
    r.goodsTo = m_range->xendno()->text();
    if (m_fromLines) {
        // Anything but 2 or 3 falls back to the goods master. The customer and the dates are
        // filled in for that source too, although the dates were not checked.
        r.source = source == 3 ? BulkSource::Returns : source == 2 ? BulkSource::Sales : BulkSource::Goods;
        r.ctmno = s->variable(u"cCtmtemp"_s).toString();
        r.dateFrom = runtime::ctod(m_dateFrom->text());
        r.dateTo = runtime::ctod(m_dateTo->text());
    }
    if (m_name)
        r.namePart = m_name->text();
    // The rows are written to the table behind the model, so the model has to reload before the
    // grid rebuilds its rows from it.
    fillBulkList(*s, m_list, r);
    m_model->reload();
    m_grid->reloadRows();
    // An empty list has no cell 0,0 to activate.
    if (m_model->rowCount() > 0)
        m_grid->activateCell(0, 0);
    return true;
}

void goodadd::tickAll(int tick)
{
    engine::TableCursor *t = session() ? session()->tableCursor(m_list) : nullptr;
    if (!t || !m_model)
        return;
    // One statement without a condition covers the whole table, whatever row the cursor is on. A
    // table name cannot be a bound parameter, so it is quoted into the text, while the tick is
    // bound.
    session()->database().exec(u"UPDATE \"%1\" SET chktype = ?"_s.arg(t->tableName()), {tick});
    t->first();
    m_model->reload();
    m_grid->reloadRows();
    if (m_model->rowCount() > 0)
        m_grid->activateCell(0, 0);
}

// Puts the cursor on the first row before closing, so whoever reads the list next starts at the
// top and not at the row last edited.
void goodadd::ok()
{
    if (engine::Cursor *c = session() ? session()->cursor(m_list) : nullptr)
        c->first();
    release();
}

// The list is cleared while the window is still alive, because its session and m_list are needed
// for that.
void goodadd::quit()
{
    if (session())
        clearBulkList(*session(), m_list);
    release();
}

} // namespace documents
