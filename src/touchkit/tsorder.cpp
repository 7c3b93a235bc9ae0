/*
 * Builds a full-screen touch ordering window and takes an order through new, edit, save and undo.
 * The constructors lay out the tile containers beside the order side, load opens the order views,
 * and Init fills the tiles, shows the latest order and hands over to m_table when the arguments
 * name a table. The condition flag read through pcondflag is the shared state: adding or editing
 * decides which buttons work and whether a save or a quantity change is accepted. After a new,
 * saved or undone order the grid is reloaded and showState brings the buttons and the line count
 * into step.
 */
#include "touchkit/tsorder.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"
#include "touchkit/floor/tableorder.h"
#include "touchkit/menubook/menubook.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/tables/touchdata.h"
#include "touchkit/totals/ordertotals.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

// Delegates first, because the containers go into m_menu and the order side into m_page, which the
// other constructor creates. connectMenuBook runs last, when the containers and the boxes exist.
tsorder::tsorder(QWidget *parent, int menuTiles, int kindTiles, int dishTiles)
    : tsorder(u"tsorder"_s, u"觸控點菜"_s, parent)
{
    pmtotbtn = menuTiles;
    pktotbtn = kindTiles;
    pgtotbtn = dishTiles;
    const auto point = [](QWidget *parent) { return new pointbtn(parent); };
    m_menu->addWidget(addContainer(
        u"menuctn"_s, u"mbtn"_s, menuTiles, [](QWidget *p) { return new mmenubtn(p); }, point, 5));
    m_menu->addWidget(addContainer(
        u"kindctn"_s, u"kbtn"_s, kindTiles, [](QWidget *p) { return new kmenubtn(p); }, point, 5));
    // Only this container has a stretch factor, so it takes the spare height of the column ahead
    // of the two above it.
    m_menu->addWidget(addContainer(
                          u"goodctn"_s, u"gbtn"_s, dishTiles, [](QWidget *p) { return new gmenubtn(p); }, point, 5),
                      1);
    buildOrderSide();
    connectMenuBook(*this);
}

tsorder::tsorder(const QString &formSetName, const QString &caption, QWidget *parent) : tshost(formSetName, parent)
{
    setCaption(caption);
    setPtablename(u"outp_v"_s);
    setPitemtable(1, u"opitem_v"_s);
    setPotom(true);
    setPviewdbf(true);
    setPgetkey(u"form1.fgetkey2.text1"_s);
    psqlquery = serverRoadSetting();

    m_page = new QHBoxLayout(this);
    m_menu = new QVBoxLayout;
    // The tiles get 3 parts of the width and buildOrderSide adds the order side with 2, so about
    // 600 and 400 of 1000 pixels before margins and minimum sizes.
    m_page->addLayout(m_menu, 3);
}

// Sets m_lines, m_customer and the button pointers, which newOrder, saveOrder, undoOrder and
// showState use without a null check.
void tsorder::buildOrderSide()
{
    auto *order = new QVBoxLayout;
    m_customer = addCustomerBox(order);
    m_lines = addOrderGrid(order);
    auto *boxes = new QGridLayout;
    m_amount = addOrderBox(boxes, u"getkey6"_s, u"金額"_s, 0, 0);
    m_tax = addOrderBox(boxes, u"getkey7"_s, u"稅額"_s, 0, 1);
    // The clerk types the tax kind ("三聯" adds the tax to the amount); the totals follow at the next line.
    m_taxKind = addOrderBox(boxes, u"getkey11"_s, u"稅別"_s, 1, 0, true);
    addOrderTexts(boxes, {{1, u"品名"}, {3, u"總計"}, {4, u"折讓"}, {5, u"總數量"}, {8, u"筆數"}, {10, u"數量"}}, 2);
    order->addLayout(boxes);
    auto *buttons = new QHBoxLayout;
    m_new = addOrderButton(buttons, u"newbtn"_s, u"新增(&A)"_s, [this] { newOrder(); });
    m_save = addOrderButton(buttons, u"savebtn"_s, u"存檔(&S)"_s, [this] { saveOrder(); });
    m_undo = addOrderButton(buttons, u"undobtn"_s, u"放棄(&U)"_s, [this] { undoOrder(); });
    m_keypad = addOrderButton(buttons, u"shape7"_s, u"數量(&Q)"_s, [this] { quantityKeypad(); });
    order->addLayout(buttons);
    m_page->addLayout(order, 2);
}

tsorder::~tsorder() = default;

void tsorder::load()
{
    useOrderViews();
}

// Stops at the first step that fails. The latest order is shown before the table is looked at, so
// a window opened without a table ends on that order.
bool tsorder::Init(const QVariantList &args)
{
    if (!tshost::Init(args) || !fillScreen())
        return false;
    // The latest order shown with its lines.
    if (!showLatestOrder())
        return false;
    m_lines->setPbrowselect(u"opitem_v"_s);
    showState();
    // Opened for a table (output4): the table's order, or a new one for it.
    if ((m_table = TableOrder::fromArgs(args)))
        return m_table->open(*this);
    return true;
}

bool tsorder::fillScreen()
{
    // The first fill of the books, then the first book as if touched.
    if (!fillMenuBooks(*this))
        return false;
    // A missing container, a missing first tile or an empty menu number skips the touch, and the
    // fill still counts as successful.
    if (TileContainer *books = container(u"menuctn"_s))
        if (auto *first = books->tileAs<mmenubtn>(1); first && !first->ptsmenuno.isEmpty())
            touchMenu(*this, *first);
    return true;
}

// A refusal returns before the reload, so the grid and the buttons stay as they were.
bool tsorder::newOrder()
{
    if (!orderNew(m_customer->value()))
        return false;
    m_lines->model()->reload();
    showState();
    return true;
}

bool tsorder::saveOrder()
{
    if (pcondflag() != framework::CondAdding && pcondflag() != framework::CondEditing)
        return false;
    // A table's order carries its table, and its save writes the table's row in the same transaction.
    if (m_table && !m_table->prepare(*this))
        return false;
    // Without a table, empty hooks go in and the order is saved alone. A refusal leaves the
    // condition flag's buttons and the grid untouched here.
    if (!orderSave(m_customer->value(), m_table ? m_table->hooks(*this) : framework::SaveHooks{}))
        return false;
    m_lines->model()->reload();
    showState();
    // A table's saved order goes back to the floor plan.
    if (m_table)
        release();
    return true;
}

void tsorder::undoOrder()
{
    orderUndo();
    m_lines->model()->reload();
    showState();
}

// Needs a current line and an order being added or edited; otherwise the key does nothing.
void tsorder::quantityKeypad()
{
    engine::ViewCursor *lines = session()->viewCursor(u"opitem_v"_s);
    if (!lines || lines->eof() || (pcondflag() != framework::CondAdding && pcondflag() != framework::CondEditing))
        return;
    const int field = lines->fieldIndex(u"tradeqty"_s);
    // The keypad starts from a whole number; a quantity that cannot be read as a decimal starts it
    // at 0.
    const int now = int(engine::toDecimal(lines->value(field)).value_or(engine::Decimal()).unitsAt(0));
    const bool mobile = xMobilemark == 1;
    const std::optional<QString> typed =
        framework::callDialog(mobile ? u"mtqtyadd"_s : u"tqtyadd"_s, {mobile ? 0 : 113, mobile ? 0 : 447, now}, this);
    // Cancelling gives no value, and text that is not a number converts to 0, so both leave the
    // line alone, as "0" and "-3" do.
    if (!typed || typed->toInt() <= 0)
        return;
    QString error;
    // A refused value shows the engine's message and leaves before the totals and the grid are
    // refreshed.
    if (!lines->setValue(field, QVariant::fromValue(engine::Decimal::fromInt(typed->toInt())), &error)) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    totals::refreshTotals(*this);
    m_lines->grid1()->reloadRows();
}

void tsorder::showState()
{
    const bool editing = pcondflag() == framework::CondAdding || pcondflag() == framework::CondEditing;
    m_new->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_undo->setEnabled(editing);
    showTotals();
}

void tsorder::showTotals()
{
    // Without a session or an open opitem_v the count box is blank, while an order with no lines
    // shows 0.
    engine::ViewCursor *lines = session() ? session()->viewCursor(u"opitem_v"_s) : nullptr;
    if (auto *count = findChild<framework::stextbox *>(u"stextbox8"_s))
        count->setText(lines ? QString::number(lines->rowCount()) : QString());
}

} // namespace touchkit
