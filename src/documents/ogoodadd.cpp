/*
 * Builds a search form over a work table and lets the user fill, tick and edit that table in a
 * grid. The constructor makes the controls, while Init finds the table through a session variable,
 * sets the default ranges and attaches the model, so Init has to succeed before filling makes
 * sense. Filling and ticking change the table itself through the picker functions, after which
 * showList brings model and grid up to date. The table is also the result: OK leaves its rows in
 * place and quit clears them.
 */
#include "documents/ogoodadd.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "masters/gridcolumns.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

namespace {

CursorModel::Column column(const QString &field, const QString &caption, int width, bool editable)
{
    CursorModel::Column c = masters::listColumn(field, caption, width);
    c.editable = editable;
    return c;
}

// The width limits the number of characters that can be typed, not the size of the box on screen.
framework::getkey *textBox(QWidget *parent, const QString &caption, const QString &name, int width)
{
    auto *box = new framework::getkey(caption, parent);
    box->setObjectName(name);
    box->text1()->setMaxLength(width);
    return box;
}

} // namespace

ogoodadd::ogoodadd() : stdforms(u"ogoodadd"_s)
{
    setCaption(u"貨品基本檔整批代入"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    // Without a close button the user leaves by OK or quit, which decide what happens to the list.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    layout->addLayout(boxes);
    int row = 0;

    // Controls are placed from top to bottom with a running row; the last widget of each line
    // advances it.
    m_range = new framework::pchoice_w(this);
    m_range->setCodeRange(u"貨品代號從"_s, u"goods"_s, u"goodn"_s, u"goodno"_s, u"seekgood"_s);
    boxes->addWidget(m_range, row++, 0, 1, 4);

    m_kindFrom = new framework::combo(this);
    m_kindFrom->setObjectName(u"combo1"_s);
    m_kindTo = new framework::combo(this);
    m_kindTo->setObjectName(u"combo2"_s);
    boxes->addWidget(new framework::slabel(u"貨品類別從"_s, this), row, 0);
    boxes->addWidget(m_kindFrom, row, 1);
    boxes->addWidget(new framework::slabel(u"至"_s, this), row, 2);
    boxes->addWidget(m_kindTo, row++, 3);

    m_name = textBox(this, u"貨品名稱"_s, u"getkey1"_s, 40);
    m_spec = textBox(this, u"規        格"_s, u"getkey2"_s, 40);
    boxes->addWidget(m_name, row, 0, 1, 2);
    boxes->addWidget(m_spec, row++, 2, 1, 2);

    m_supplier = new framework::fgetkey(this);
    m_supplier->setObjectName(u"fgetkey1"_s);
    m_supplier->setCaption(u"主供應商"_s);
    framework::KeyBoxSettings supplier;
    supplier.pshowform = u"seeksup"_s;
    supplier.pshowselect = u"sup"_s;
    supplier.pshoworder = u"supn"_s;
    supplier.pshowkey = u"supno"_s;
    m_supplier->setSettings(supplier);
    m_supplier->text1()->setMaxLength(10);
    boxes->addWidget(m_supplier, row++, 0, 1, 2);

    m_itemNumber = textBox(this, u"原廠貨號"_s, u"getkey3"_s, 25);
    m_barcode = textBox(this, u"條碼編號"_s, u"getkey4"_s, 25);
    boxes->addWidget(m_itemNumber, row, 0, 1, 2);
    boxes->addWidget(m_barcode, row++, 2, 1, 2);

    // The goods user fields: hidden until "自訂欄位" shows those the settings switch on.
    for (int n = 1; n <= 5; ++n) {
        // Names run on from the four boxes above, getkey5 to getkey9. Each box is created even
        // when its field is switched off, so that m_userFields can be indexed by field number less
        // one.
        framework::getkey *box = textBox(this, pickerUserField(n).caption, u"getkey%1"_s.arg(4 + n), 40);
        box->setVisible(false);
        // Two boxes share a line, each two columns wide: field 1 goes to column 0 and field 2 to
        // column 2 of the same row, field 3 to column 0 of the next, and field 5 stands alone on
        // the third.
        boxes->addWidget(box, row + (n - 1) / 2, (n - 1) % 2 * 2, 1, 2);
        m_userFields << box;
    }

    auto *buttons = new QHBoxLayout;
    m_fill = new framework::scmdbtn(u"資料代入"_s, this);
    m_fill->setObjectName(u"getbtn"_s);
    m_userButton = new framework::scmdbtn(u"自訂欄位"_s, this);
    m_userButton->setObjectName(u"udfbtn"_s);
    m_tickAll = new framework::scmdbtn(u"全選"_s, this);
    m_tickAll->setObjectName(u"allbtn"_s);
    m_untickAll = new framework::scmdbtn(u"取消"_s, this);
    m_untickAll->setObjectName(u"nonebtn"_s);
    for (framework::scmdbtn *b : {m_fill, m_userButton, m_tickAll, m_untickAll})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_fill, &QPushButton::clicked, this, &ogoodadd::fill);
    connect(m_userButton, &QPushButton::clicked, this, &ogoodadd::showUserFields);
    connect(m_tickAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(m_untickAll, &QPushButton::clicked, this, [this] { tickAll(false); });

    m_grid = new framework::sgrid(this);
    m_grid->setObjectName(u"Grid1"_s);
    // Enter in a cell commits what was typed before the next move.
    m_grid->keyHandler = [](QKeyEvent *) { return false; };
    layout->addWidget(m_grid, 1);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &ogoodadd::ok);
    connect(m_quit, &QPushButton::clicked, this, &ogoodadd::quit);
    resize(900, 560);
}

// Fails without a session, or when the variable names no open table; the ranges and the model are
// set up after these checks, so a failed start leaves m_model null.
bool ogoodadd::Init(const QVariantList &args)
{
    setPcondflag(framework::CondEditing);
    engine::DataSession *s = session();
    if (!s)
        return false;
    setPfuture1(args.value(0).toString());
    setPfuture2(args.value(1).toString());
    // The table to work on comes from this variable, not from the two arguments, which are just
    // kept in the form's properties.
    m_list = s->variable(u"cOldaliasy"_s).toString().trimmed();
    if (m_list.isEmpty() || !s->tableCursor(m_list))
        return false;
    const PickerBounds bounds = pickerBounds(s->database());
    m_range->xbeginno()->setText(bounds.firstGoods);
    m_range->xendno()->setText(bounds.lastGoods);
    // A blank entry leads the list so that a kind range can be left open; the lower bound starts
    // on it and the upper on the greatest kind.
    const QStringList kinds = QStringList{QString()} + goodsKinds(s->database());
    m_kindFrom->addItems(kinds);
    m_kindTo->addItems(kinds);
    m_kindFrom->setValue(QString());
    m_kindTo->setValue(bounds.greatestKind);
    m_model = new CursorModel(s, m_list, this);
    showColumns();
    showList();
    return true;
}

// Sets the grid's columns, starting with the tick box. User fields that are not switched on get no
// column, so the column count varies with the settings.
void ogoodadd::showColumns()
{
    CursorModel::Column tick = column(u"chktype"_s, u"選擇"_s, 40, true);
    tick.checkBox = true;
    QList<CursorModel::Column> columns{tick,
                                       column(u"goodno"_s, u"貨品代號"_s, 150, true),
                                       column(u"goodname"_s, u"貨品名稱"_s, 220, true),
                                       column(u"quantity"_s, u"目前庫存"_s, 100, true),
                                       column(u"tradeqty"_s, u"本次數量"_s, 100, true),
                                       column(u"unit"_s, u"單位"_s, 50, true),
                                       column(u"listprice"_s, u"標準售價"_s, 110, true)};
    for (int n = 1; n <= 5; ++n)
        if (const PickerUserField f = pickerUserField(n); f.shown)
            columns << column(u"udcname%1"_s.arg(n), f.caption, 120, true);
    m_model->setColumns(columns);
    m_grid->setCursorModel(m_model);
}

// Called after each change made to the table behind the model's back. The model has to reload
// before the grid, which takes its rows from it; an empty list has no cell to activate.
void ogoodadd::showList()
{
    if (engine::Cursor *c = session()->cursor(m_list))
        c->first();
    m_model->reload();
    m_grid->reloadRows();
    if (m_model->rowCount() > 0)
        m_grid->activateCell(0, 0);
}

// Checks the codes, gathers the boxes into one request, has the picker function fill the table and
// shows the result. Nothing is added when a check fails.
bool ogoodadd::fill()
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
    // A blank supplier is accepted and passed on as it is; a code that is typed must pass the
    // box's own check.
    if (!m_supplier->value().trimmed().isEmpty() && !m_supplier->valid()) {
        m_supplier->text1()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    PickerRequest r;
    r.goodsFrom = m_range->xbeginno()->text();
    r.goodsTo = m_range->xendno()->text();
    r.kindFrom = m_kindFrom->value();
    r.kindTo = m_kindTo->value();
    r.name = m_name->value();
    r.spec = m_spec->value();
    r.supno = m_supplier->value();
    r.sgoodno = m_itemNumber->value();
    r.barcode = m_barcode->value();
    // A hidden user field counts as empty, so it cannot filter unnoticed. Visibility is asked
    // relative to this form, which gives the right answer even while the form itself is not on
    // screen.
    for (int i = 0; i < 5; ++i)
        r.userFields[size_t(i)] = m_userFields[i]->isVisibleTo(this) ? m_userFields[i]->value() : QString();
    fillPickerTable(*s, m_list, r);
    showList();
    return true;
}

void ogoodadd::showUserFields()
{
    // Boxes of fields that are switched off stay hidden, and pressing the button again changes
    // nothing further.
    for (int n = 1; n <= 5; ++n)
        m_userFields[n - 1]->setVisible(pickerUserField(n).shown);
    // The height grows to at least 640 to make room for the added boxes; a taller window keeps its
    // size.
    resize(width(), qMax(height(), 640));
}

void ogoodadd::tickAll(bool ticked)
{
    if (!session())
        return;
    // Ticks are set in the table rather than through the model, so the list has to be shown anew,
    // which also moves the active cell back to the first row.
    tickPickerTable(*session(), m_list, ticked);
    showList();
}

// Rewinds the table to its first record before the form goes, so that whoever reads it next does
// not start at the row last edited. Unlike quit, it leaves the rows alone.
void ogoodadd::ok()
{
    if (engine::Cursor *c = session() ? session()->cursor(m_list) : nullptr)
        c->first();
    release();
}

// The list is emptied before the release, so a cancelled form leaves no picked rows behind.
void ogoodadd::quit()
{
    if (session())
        clearPickerTable(*session(), m_list);
    release();
}

void ogoodadd::quitByClose()
{
    // No close box: the desktop's close does what quit does.
    quit();
}

} // namespace documents
